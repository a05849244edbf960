#pragma once
// The modal message box. The platform installs how boxes are shown at the start
// of a run (the desktop's window box; headless, a `box` line); until it does,
// and once it has taken its presenter back, a box is printed as its line.

#include <functional>
#include <string>

namespace engine {

/// Shows `text` under `title` through the installed presenter and returns
/// when the player has closed it (desktop) or at once (headless).
void showMessageBox(const std::string& text, const std::string& title);

using MessageBoxPresenter = std::function<void(const std::string& text, const std::string& title)>;
/// Replaces how boxes are shown; null restores the default, the box line.
void setMessageBoxPresenter(MessageBoxPresenter presenter);
/// The headless presenter: one `box` line "TITLE\tTEXT" through emitLine.
void printMessageBoxLine(const std::string& text, const std::string& title);

}  // namespace engine
