#include "frame_runner.h"

#include <algorithm>
#include <cstdio>

#include "frame.h"

namespace engine {

FrameRunner::FrameRunner(RunServices& services, FrontendSurface& surface, const FrameRules& rules)
    : services_(services), surface_(surface), rules_(rules) {
    services.renderer.setRedrawRule(rules.fullRedraw ? RedrawRule::EveryFrame : RedrawRule::ChangedParts);
    // A full redraw every frame goes straight onto the surface, as the
    // reference the kept picture is compared with; so do the frames redrawn
    // in part where the surface's buffer keeps the last one.
    if (!rules.fullRedraw && (rules.keptPicture || !surface.keepsBackBuffer()))
        kept_ = std::make_unique<KeptFrame>();
}

bool FrameRunner::runFrame(int dueFrames) {
    Engine& engine = services_.engine;
    for (int i = 0; i < dueFrames && !engine.hasEnded(); ++i) {
        engine.step(static_cast<float>(engine.getAnimationInterval()));
        countFrame();
    }
    const bool wanted = dueFrames > 0 || (rules_.redrawLostAtOnce && pictureLost_);
    if (!wanted || engine.hasEnded() || holdsBackAtRest(dueFrames)) return false;
    showFrame();
    return true;
}

void FrameRunner::redrawLostPicture() {
    if (pictureLost_) showFrame();
}

// While only idle animations move (the title's jumps), every second frame
// is neither drawn nor presented: the animation keeps its timing, shown at
// half the rate, for half the cost of presenting on a software GL. The
// first frame with anything else in it (a touch above all) is shown at once.
// A full redraw (the reference the other ways are compared with) shows every frame.
bool FrameRunner::holdsBackAtRest(int framesStepped) {
    stepsSincePresented_ = std::min(stepsSincePresented_ + static_cast<unsigned>(framesStepped), 2u);
    const bool holds =
        !rules_.fullRedraw && services_.engine.isAtRest() && !pictureLost_ && stepsSincePresented_ < 2;
    if (holds) ++heldBack_;
    return holds;
}

// Draws the engine's state as it is; nothing advances here. A frame that
// shows the picture already on the screen is neither drawn nor presented,
// unless the surface lost it (uncovered, resized).
void FrameRunner::showFrame() {
    Renderer& renderer = services_.renderer;
    const Size pixels = surface_.getPixelSize();
    const bool intoKept = chooseWhereToDraw(pixels);
    // The surface's buffer holds nothing once lost; the kept picture stays.
    if (pictureLost_ && !intoKept) renderer.forgetLastFrame();
    drawFrame(services_.engine, renderer, pixels);
    ++shown_;
    if (renderer.getLastRedraw().kind != Redraw::Nothing || pictureLost_) {
        if (intoKept) renderer.copyFrame(kept_->getTexture(), pixels, 0);
        surface_.present();
        ++presented_;
        stepsSincePresented_ = 0;
        if (renderer.getLastRedraw().kind == Redraw::Part) ++presentedInPart_;
    }
    pictureLost_ = false;
}

// Into the kept picture, redrawn only where it changed; or, without one,
// straight into the surface's buffer: redrawn there only where it changed
// when the buffer keeps the last frame, whole when a full redraw is asked
// for, and whole when changed at a size the context cannot keep a picture of.
bool FrameRunner::chooseWhereToDraw(Size pixels) {
    Renderer& renderer = services_.renderer;
    if (!kept_) return false;
    const bool fresh = kept_->fit(pixels);
    const bool usable = kept_->isUsable();
    renderer.setDefaultFramebuffer(usable ? kept_->getFramebuffer() : 0);
    renderer.setRedrawRule(usable ? RedrawRule::ChangedParts : RedrawRule::WhenChanged);
    if (fresh) renderer.forgetLastFrame();
    return usable;
}

// With --report-frames, once a second: how many frames ran, how many of
// them were to be shown (the others caught up with the clock), how many
// of those were drawn and presented, how many of these were redrawn only
// in the part that changed, and how many were held back at rest.
void FrameRunner::countFrame() {
    ++stepped_;
    if (rules_.reportFrames && stepped_ % 60 == 0)
        std::fprintf(stderr, "frames %llu shown %llu presented %llu in part %llu held back at rest %llu\n",
                     stepped_, shown_, presented_, presentedInPart_, heldBack_);
}

}  // namespace engine
