#pragma once
// The sign that the sound is muted: a small crossed-out speaker in the frame's
// bottom-left corner (clear of every screen's buttons: the top bar's, the
// panels' and the menus'), drawn by the engine over the scene while the
// player has muted the sound (M on the desktop and in the browser).

#include "engine/core/engine.h"
#include "engine/render/sprite.h"

namespace engine {

class MuteMark {
public:
    explicit MuteMark(Engine& engine) : engine_(engine) {}
    ~MuteMark();
    MuteMark(const MuteMark&) = delete;
    MuteMark& operator=(const MuteMark&) = delete;

    /// Shows the sign while `muted`, takes it away otherwise.
    void show(bool muted);
    bool isShown() const { return sign_ != nullptr; }

private:
    Engine& engine_;
    RefPtr<Sprite> sign_;  // on the engine's overlay while shown
};

}  // namespace engine
