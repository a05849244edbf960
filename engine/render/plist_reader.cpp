#include "plist_reader.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <string_view>

#include "particle_file_check.h"

namespace engine {

namespace {

struct PlistFree {
    void operator()(void* node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// The dictionary iterator and the keys come from malloc.
struct MallocFree {
    void operator()(void* p) const { std::free(p); }
};

// The length of the UTF-8 sequence that `lead` starts and the lowest code
// point it may carry (shorter forms of a code point are not UTF-8); 0 for a
// byte that starts none.
struct Utf8Lead {
    int length;
    std::uint32_t lowest;
};
Utf8Lead utf8Lead(unsigned char lead) {
    if (lead < 0x80) return {1, 0};
    if ((lead & 0xE0) == 0xC0) return {2, 0x80};
    if ((lead & 0xF0) == 0xE0) return {3, 0x800};
    if ((lead & 0xF8) == 0xF0) return {4, 0x10000};
    return {0, 0};
}

// Property lists hold their text as Unicode. Text that is not UTF-8 (or that
// holds a NUL, which no C string of the engine can carry) is a damaged file:
// written back, libplist would cut it at the first bad byte.
bool isCleanText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const Utf8Lead form = utf8Lead(lead);
        if (lead == 0 || form.length == 0 || i + form.length > text.size()) return false;
        std::uint32_t code = form.length == 1 ? lead : lead & (0x7F >> form.length);
        for (int k = 1; k < form.length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < form.lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += form.length;
    }
    return true;
}

std::optional<PlistValue> valueOf(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t on = 0;
            plist_get_bool_val(node, &on);
            return on ? 1.0 : 0.0;
        }
        case PLIST_UINT: {
            // Negative integers are held as their two's complement.
            std::uint64_t bits = 0;
            plist_get_uint_val(node, &bits);
            return double(static_cast<std::int64_t>(bits));
        }
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            return value;
        }
        case PLIST_STRING: {
            std::uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            std::string value(text ? text : "", text ? length : 0);
            if (!isCleanText(value)) return std::nullopt;
            return value;
        }
        case PLIST_DATA: {
            std::uint64_t length = 0;
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(plist_get_data_ptr(node, &length));
            return bytes ? PlistData(bytes, bytes + length) : PlistData();
        }
        case PLIST_DATE:
            return PlistOther{};
        default:  // arrays, dictionaries, archiver references
            return std::nullopt;
    }
}

}  // namespace

std::optional<PlistDict> readPlistDict(std::string_view bytes) {
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max() || !isSafePlist(bytes)) return std::nullopt;
    plist_t parsed = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &parsed);
    const PlistPtr root(parsed);
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT) return std::nullopt;

    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(root.get(), &iterator);
    const std::unique_ptr<void, MallocFree> ownIterator(iterator);
    if (!iterator) return std::nullopt;
    PlistDict dict;
    for (;;) {
        char* key = nullptr;
        plist_t node = nullptr;
        plist_dict_next_item(root.get(), iterator, &key, &node);
        const std::unique_ptr<char, MallocFree> ownKey(key);
        if (!node) break;
        std::optional<PlistValue> value = valueOf(node);
        if (!key || !value || !isCleanText(key)) return std::nullopt;
        dict.insert_or_assign(key, std::move(*value));
    }
    return dict;
}

}  // namespace engine
