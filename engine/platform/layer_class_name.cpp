/*
 * Names a scene by the runtime type of its first child, or its own when it has none: typeid gives
 * the mangled name, demangle() makes it readable and withoutNamespace() cuts the front off.
 */
#include "layer_class_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/node.h"

namespace engine {

namespace {

std::string demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

// "engine::demo::DemoLayer" -> "DemoLayer"; template arguments are left alone.
std::string withoutNamespace(const std::string& name) {
    // "a::B<c::D>" gives "B<c::D>": the "::" inside the brackets is at depth 1 and leaves start at
    // 3.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

}  // namespace

std::string getLayerClassName(const Node* scene) {
    if (!scene) return "-";
    const Node* named = scene->getChildren().empty() ? scene : scene->getChildren().front().get();
    return withoutNamespace(demangle(typeid(*named).name()));
}

}  // namespace engine
