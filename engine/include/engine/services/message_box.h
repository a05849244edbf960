#pragma once
// The modal message box. The platform installs how boxes are shown at the start
// of a run (on the desktop and in the browser a box drawn over the game, in the
// look the game gives it; headless, a `box` line); until it does, and once it
// has taken its presenter back, a box is printed as its line.

#include <functional>
#include <string>

namespace engine {

/// Shows `text` under `title` through the installed presenter. A drawn box
/// returns at once and holds the game still from the next frame until the
/// player closes it; a system box returns once closed; headless, at once.
void showMessageBox(const std::string& text, const std::string& title);

using MessageBoxPresenter = std::function<void(const std::string& text, const std::string& title)>;
/// Replaces how boxes are shown; null restores the default, the box line.
void setMessageBoxPresenter(MessageBoxPresenter presenter);
/// The headless presenter: one `box` line "TITLE\tTEXT" through emitLine.
void printMessageBoxLine(const std::string& text, const std::string& title);

/// How drawn boxes look: the font they write in (a file of the asset pack) and
/// their colours as 0xRRGGBB. The game gives its own at start-up.
struct MessageBoxLook {
    std::string fontFile;
    unsigned frame = 0x8c502d;   // the board's rim
    unsigned inside = 0xfff8e4;  // where the words are
    unsigned ink = 0x873213;     // the words
    unsigned button = 0x2e7d22;  // the OK button, its word white
};
void setMessageBoxLook(MessageBoxLook look);
const MessageBoxLook& getMessageBoxLook();

}  // namespace engine
