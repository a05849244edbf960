#pragma once
// One frame of an SDL frontend, whatever drives it (the desktop's loop, the
// browser's animation frames): the engine stepped by the frames due, the
// picture drawn (only where it changed, where the surface or a kept picture
// holds the last one) and presented, or held back while only idle animations
// move.

#include <memory>

#include "frontend_surface.h"
#include "kept_frame.h"
#include "run_services.h"

namespace engine {

struct FrameRules {
    /// Every frame drawn and presented whole, straight onto the surface
    /// (--full-redraw, and the browser, which composes the canvas itself).
    bool fullRedraw = false;
    /// Into a picture kept offscreen even where the surface keeps its buffer.
    bool keptPicture = false;
    /// Once a second, the frame counts on standard error (--report-frames).
    bool reportFrames = false;
    /// A lost picture is drawn again by the next call, without waiting for a
    /// frame to be due (the browser, where a call is an animation frame).
    bool redrawLostAtOnce = false;
};

class FrameRunner {
public:
    /// Sets the renderer's redraw rule for the run. `services` and `surface`
    /// must outlive the runner.
    FrameRunner(RunServices& services, FrontendSurface& surface, const FrameRules& rules);

    /// Steps the engine by `dueFrames` frames, then shows the result unless it
    /// is held back at rest; true when a frame was shown.
    bool runFrame(int dueFrames);
    /// In the background: the last frame drawn again where the surface lost
    /// it, the game not advanced.
    void redrawLostPicture();
    /// The surface shows no whole frame until one is drawn (uncovered, resized).
    void notePictureLost() { pictureLost_ = true; }
    bool hasShownAFrame() const { return shown_ > 0; }

private:
    bool holdsBackAtRest(int framesStepped);
    void showFrame();
    bool chooseWhereToDraw(Size pixels);
    void countFrame();

    RunServices& services_;
    FrontendSurface& surface_;
    const FrameRules rules_;
    std::unique_ptr<KeptFrame> kept_;
    unsigned long long stepped_ = 0, shown_ = 0, presented_ = 0, presentedInPart_ = 0, heldBack_ = 0;
    unsigned stepsSincePresented_ = 2;  // frames stepped since the last one presented
    bool pictureLost_ = false;          // the surface shows no whole frame until one is drawn
};

}  // namespace engine
