#pragma once
// The modal message box: SDL's on the desktop; headless, a `box` line.

#include <string>

namespace engine {

void showMessageBox(const std::string& text, const std::string& title);

}  // namespace engine
