#include "plist_reader.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>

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
            return std::string(text ? text : "", text ? length : 0);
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
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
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
        if (!key || !value) return std::nullopt;
        dict.insert_or_assign(key, std::move(*value));
    }
    return dict;
}

}  // namespace engine
