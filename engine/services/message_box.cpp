#include "engine/services/message_box.h"

#include <utility>

#include "engine/services/log.h"

namespace engine {
namespace {

MessageBoxPresenter& installedPresenter() {
    static MessageBoxPresenter presenter;
    return presenter;
}

MessageBoxLook& currentLook() {
    static MessageBoxLook look;
    return look;
}

}  // namespace

void setMessageBoxLook(MessageBoxLook look) {
    currentLook() = std::move(look);
}

const MessageBoxLook& getMessageBoxLook() {
    return currentLook();
}

void setMessageBoxPresenter(MessageBoxPresenter presenter) {
    installedPresenter() = std::move(presenter);
}

void printMessageBoxLine(const std::string& text, const std::string& title) {
    // Box is no trace kind, so the line comes out with tracing off too.
    emitLine(LogKind::Box, title + "\t" + text);
}

void showMessageBox(const std::string& text, const std::string& title) {
    const MessageBoxPresenter& presenter = installedPresenter();
    if (presenter)
        presenter(text, title);
    else
        printMessageBoxLine(text, title);
}

}  // namespace engine
