/*
 * Shows a message through SDL without a parent window, and prints it when SDL reports failure.
 */
#include "desktop_message_box.h"

#include <SDL.h>

#include "engine/services/message_box.h"

namespace engine {

void showDesktopMessageBox(const std::string& text, const std::string& title) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) != 0)
        printMessageBoxLine(text, title);
}

}  // namespace engine
