#include "engine/services/message_box.h"

#include <SDL.h>

#include <utility>

#include "engine/services/log.h"

namespace engine {
namespace {

MessageBoxPresenter& installedPresenter() {
    static MessageBoxPresenter presenter;
    return presenter;
}

void showSdlMessageBox(const std::string& text, const std::string& title) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) != 0) {
        // No display to open a box on: the message must not be lost.
        printMessageBoxLine(text, title);
    }
}

}  // namespace

void setMessageBoxPresenter(MessageBoxPresenter presenter) {
    installedPresenter() = std::move(presenter);
}

void printMessageBoxLine(const std::string& text, const std::string& title) {
    emitLine(LogKind::Box, title + "\t" + text);
}

void showMessageBox(const std::string& text, const std::string& title) {
    const MessageBoxPresenter& presenter = installedPresenter();
    if (presenter)
        presenter(text, title);
    else
        showSdlMessageBox(text, title);
}

}  // namespace engine
