#pragma once
// The name a `scene` or `state` line gives a screen: the class of the scene's
// first child (the screen's layer), demangled and without its namespace.

#include <string>

namespace engine {

class Node;

/// "Main_Screen" for a scene whose first child is a Main_Screen; the scene's
/// own class when it has no children; "-" for null.
std::string getLayerClassName(const Node* scene);

}  // namespace engine
