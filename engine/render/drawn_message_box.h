#pragma once
// The message box drawn by the game over its own picture: a board in the look
// the game gives (MessageBoxLook) with the title, the text at a size a player
// reads and an OK button, over the scene dimmed. While it is open the engine
// holds the game still and gives every touch and key to it alone; OK (pressed
// and released on it) or the back key (Escape) closes it. A box asked for
// while one is open waits and opens when that one closes.
//
// A run installs one for its whole length (the desktop window, the browser):
// it is then the message box presenter and the engine's modal; it takes both
// back when it goes, before the engine does.

#include <deque>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/node.h"

namespace engine {

class DrawnMessageBox final : public Modal {
public:
    explicit DrawnMessageBox(Engine& engine);
    ~DrawnMessageBox() override;
    DrawnMessageBox(const DrawnMessageBox&) = delete;
    DrawnMessageBox& operator=(const DrawnMessageBox&) = delete;

    /// Opens the box, or queues it behind the one open; returns at once.
    void show(const std::string& text, const std::string& title);

    bool isOpen() const override { return root_ != nullptr; }
    void onTouch(TouchPhase phase, Vec2 point) override;
    void onKeyReleased(int keyCode) override;

    /// Where the OK button is, in the design frame (an empty rectangle while closed).
    Rect getOkBox() const;
    /// The text and title on the board now (empty while closed).
    const std::pair<std::string, std::string>& getShown() const { return shown_; }

private:
    void open(const std::string& text, const std::string& title);
    void close();

    Engine& engine_;
    RefPtr<Node> root_;  // on the engine's overlay while a box is open
    Node* ok_ = nullptr;
    bool okPressed_ = false;
    std::pair<std::string, std::string> shown_;
    std::deque<std::pair<std::string, std::string>> waiting_;
};

}  // namespace engine
