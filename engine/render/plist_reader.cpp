#include "plist_reader.h"

#include <array>

namespace engine {

namespace {

// A cursor over the XML text that reads one element at a time.
class XmlCursor {
public:
    explicit XmlCursor(std::string_view text) : s_(text) {}

    /// Skips white space, comments, the XML declaration and the DOCTYPE.
    void skipMisc() {
        for (;;) {
            while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
            if (startsWith("<?")) {
                skipPast("?>");
            } else if (startsWith("<!--")) {
                skipPast("-->");
            } else if (startsWith("<!")) {
                skipPast(">");
            } else {
                return;
            }
        }
    }

    /// Reads `<name ...>` or `<name/>`; returns the name (empty on failure).
    std::string_view openTag(bool& selfClosing) {
        skipMisc();
        if (!startsWith("<") || startsWith("</")) return {};
        const std::size_t end = s_.find('>', pos_);
        if (end == std::string_view::npos) return {};
        std::string_view inside = s_.substr(pos_ + 1, end - pos_ - 1);
        selfClosing = !inside.empty() && inside.back() == '/';
        if (selfClosing) inside.remove_suffix(1);
        pos_ = end + 1;
        const std::size_t nameEnd = inside.find_first_of(" \t\r\n");
        return inside.substr(0, nameEnd);
    }

    /// Reads `</name>`.
    bool closeTag(std::string_view name) {
        skipMisc();
        const std::string expected = "</" + std::string(name);
        if (!startsWith(expected)) return false;
        pos_ += expected.size();
        while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
        if (pos_ >= s_.size() || s_[pos_] != '>') return false;
        ++pos_;
        return true;
    }

    /// Reads text up to the next tag, decoding the five standard entities.
    std::optional<std::string> text() {
        const std::size_t end = s_.find('<', pos_);
        if (end == std::string_view::npos) return std::nullopt;
        std::string out = decode(s_.substr(pos_, end - pos_));
        pos_ = end;
        return out;
    }

    bool peekClose() {
        skipMisc();
        return startsWith("</");
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    bool startsWith(std::string_view p) const { return s_.substr(pos_, p.size()) == p; }
    void skipPast(std::string_view end) {
        const std::size_t at = s_.find(end, pos_);
        pos_ = at == std::string_view::npos ? s_.size() : at + end.size();
    }
    static std::string decode(std::string_view raw) {
        static constexpr std::array<std::pair<std::string_view, char>, 5> kEntities{
            {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}}};
        std::string out;
        for (std::size_t i = 0; i < raw.size();) {
            bool replaced = false;
            if (raw[i] == '&') {
                for (const auto& [entity, ch] : kEntities) {
                    if (raw.substr(i, entity.size()) == entity) {
                        out += ch;
                        i += entity.size();
                        replaced = true;
                        break;
                    }
                }
            }
            if (!replaced) out += raw[i++];
        }
        return out;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

std::string trim(const std::string& s) {
    const std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// One value element after a key: <real>, <integer>, <string>, <true/>, <false/>.
std::optional<std::string> readValue(XmlCursor& xml) {
    bool selfClosing = false;
    const std::string_view tag = xml.openTag(selfClosing);
    if (selfClosing) {
        if (tag == "true") return "1";
        if (tag == "false") return "0";
        if (tag == "string") return "";
        return std::nullopt;
    }
    if (tag != "real" && tag != "integer" && tag != "string" && tag != "date") return std::nullopt;
    std::optional<std::string> value = xml.text();
    if (!value || !xml.closeTag(tag)) return std::nullopt;
    return tag == "string" ? *value : trim(*value);
}

}  // namespace

std::optional<PlistDict> readPlistDict(std::string_view text) {
    XmlCursor xml(text);
    bool selfClosing = false;
    if (xml.openTag(selfClosing) != "plist" || selfClosing) return std::nullopt;
    std::string_view dictTag = xml.openTag(selfClosing);
    if (dictTag != "dict") return std::nullopt;
    PlistDict dict;
    if (!selfClosing) {
        while (!xml.peekClose()) {
            bool keyClosed = false;
            if (xml.openTag(keyClosed) != "key" || keyClosed) return std::nullopt;
            std::optional<std::string> key = xml.text();
            if (!key || !xml.closeTag("key")) return std::nullopt;
            std::optional<std::string> value = readValue(xml);
            if (!value) return std::nullopt;
            dict[*key] = std::move(*value);
        }
        if (!xml.closeTag("dict")) return std::nullopt;
    }
    if (!xml.closeTag("plist")) return std::nullopt;
    return dict;
}

}  // namespace engine
