#pragma once
// The modal message box: SDL's on the desktop; headless, a `box` line.

#include <functional>
#include <string>

namespace engine {

/// Shows `text` under `title` through the installed presenter and returns
/// when the player has closed it (desktop) or at once (headless).
void showMessageBox(const std::string& text, const std::string& title);

using MessageBoxPresenter = std::function<void(const std::string& text, const std::string& title)>;
/// Replaces how boxes are shown; null restores the default, SDL's simple
/// message box (which prints the box line when no box can be opened).
void setMessageBoxPresenter(MessageBoxPresenter presenter);
/// The headless presenter: one `box` line "TITLE\tTEXT" through emitLine.
void printMessageBoxLine(const std::string& text, const std::string& title);

}  // namespace engine
