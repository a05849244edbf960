/*
 * Turns a dictionary into a libplist node tree, then the tree into XML or binary bytes; the tree
 * stays with its owner and can be written in both formats.
 */
#pragma once
// Property lists written back with libplist, for the particle-file fuzz target
// (a dictionary it read must read back the same) and its seed writer.

#include <plist/plist.h>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "plist_reader.h"

namespace engine::fuzz {

// Freeing the root frees its whole tree, so only a root belongs in this pointer.
struct PlistFree {
    void operator()(void* node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

inline plist_t plistNodeOf(const PlistValue& value) {
    if (const double* number = std::get_if<double>(&value)) return plist_new_real(*number);
    // The copy ends at the first NUL, so a text comes back whole only if it holds none.
    if (const std::string* text = std::get_if<std::string>(&value)) return plist_new_string(text->c_str());
    if (const PlistData* data = std::get_if<PlistData>(&value))
        return plist_new_data(reinterpret_cast<const char*>(data->data()), data->size());
    // Any other kind becomes one fixed date: the kind survives, not a value.
    return plist_new_date(0, 0);
}

inline PlistPtr plistOf(const PlistDict& dict) {
    PlistPtr root(plist_new_dict());
    // The dictionary takes over each new node, which must not be freed separately.
    for (const auto& [key, value] : dict) plist_dict_set_item(root.get(), key.c_str(), plistNodeOf(value));
    return root;
}

enum class PlistFormat { Xml, Binary };

inline std::string writePlist(plist_t root, PlistFormat format) {
    char* bytes = nullptr;
    std::uint32_t length = 0;
    if (format == PlistFormat::Xml) {
        plist_to_xml(root, &bytes, &length);
    } else {
        plist_to_bin(root, &bytes, &length);
    }
    // Copied by length, since binary output may contain NULs; a null buffer gives an empty string.
    std::string out(bytes ? bytes : "", bytes ? length : 0);
    if (format == PlistFormat::Xml) {
        plist_to_xml_free(bytes);
    } else {
        plist_to_bin_free(bytes);
    }
    return out;
}

}  // namespace engine::fuzz
