#pragma once
// The screen kit: how every screen builds its pieces. Sprites, labels, push
// buttons, particle systems and a pop-up's black backdrop are each added to
// their parent in one call; the pop-up type grows in and shrinks away the one
// way all pop-ups do; closed pieces wait parked far off-screen; a sequence's
// call-back steps, the numbered picture names and the harness's position
// field are written once here.

#include <functional>
#include <string>

#include "app/layout.h"
#include "engine/core/actions.h"
#include "engine/core/node.h"
#include "engine/render/button.h"
#include "engine/render/label.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"

namespace engine {
class StateWriter;
}

// --- parking ---------------------------------------------------------------------

/// Far outside the window: where a closed pop-up, a found object, an idle
/// coin and an answered exit pop-up's pieces wait.
inline constexpr engine::Vec2 kParked{10000.0f, 10000.0f};
/// Further still: where a particle system waits before its first burst.
inline constexpr engine::Vec2 kParkedFar{512000.0f, 384000.0f};

/// The one test of "is it open" for a pop-up or a piece of one: it has a size
/// and is not parked.
bool isShowing(const engine::Node* piece);

// --- action steps ----------------------------------------------------------------

/// A step of a sequence that calls `fn`.
engine::RefPtr<engine::FiniteTimeAction> call(std::function<void()> fn);
/// A step that plays the effect `file` the way every screen does (playEffect).
engine::RefPtr<engine::FiniteTimeAction> playing(const char* file);

// --- pieces ------------------------------------------------------------------------

/// A picture name with up to three numbers ("Vel_Use_%d_%d_%d.png").
std::string numberedPicture(const char* format, int a, int b = 0, int c = 0);

/// A sprite of `picture` at `at` with `scale` (layout.scale() for a picture
/// drawn at design size), added to `parent` at z-order `z`.
engine::Sprite* addSprite(engine::Node& parent, const std::string& picture, engine::Vec2 at,
                          engine::Vec2 scale = {1.0f, 1.0f}, int z = 0);
/// A full-window background: at the window centre with the layout scale.
engine::Sprite* addBackground(engine::Node& parent, const Layout& layout, const std::string& picture,
                              int z = 0);
/// A label in the game's font ("HO_arialbd.ttf").
engine::Label* addLabel(engine::Node& parent, const std::string& text, float fontSize, engine::Vec2 at,
                        engine::Color4F colour = {});
/// A push button; `onTouch` (if any) hears its phases. The caller sets its tag.
engine::Button* addButton(engine::Node& parent, const std::string& picture, engine::Vec2 at,
                          engine::Vec2 scale, engine::Button::Callback onTouch = {});
/// A pop-up's black backdrop over the whole window: a button with no
/// call-back and no zoom, that only takes the touches landing on it.
engine::Button* addBackdrop(engine::Node& popup, const Layout& layout);

enum class Emission {
    Running,  // emits from the start
    Stopped,  // emits nothing until its first resetSystem
};
/// A particle system of `file` at `at` (a scene position, not multiplied by
/// the layout) with the layout scale, added at z-order `z`.
engine::ParticleSystem* addParticles(engine::Node& parent, const Layout& layout, const char* file,
                                     engine::Vec2 at, int z, Emission emission);

// --- the pop-up --------------------------------------------------------------------

/// A pop-up: a full-window layer whose pieces are given in its own space,
/// which is the scene's while it is open. It waits closed at scale 0.
///   open   at the origin, it grows to full size over 0.2 s, the entry sound at 0.0 s
///   close  it shrinks to nothing over 0.2 s (the sound at 0.0 s), then is parked
class Popup : public engine::Layer {
public:
    struct Options {
        /// Each opening or closing first stops one still under way, so the
        /// pop-up ends where the last call sent it; without, both run on.
        bool stopsRunningFirst = false;
        /// Waits parked until its first opening; without, at the origin.
        bool startsParked = false;
    };

    /// A closed pop-up added to `parent` at z-order `z` (null when the
    /// layer's set-up fails); the parent owns it.
    static Popup* addTo(engine::Node& parent, int z, Options options);

    void open();
    void close();
    bool isOpen() const { return isShowing(this); }

private:
    explicit Popup(Options options) : options_(options) {}
    void start(engine::RefPtr<engine::Sequence> steps);

    Options options_;
};

// --- what the harness sees ---------------------------------------------------------

/// A node's centre in the design frame, as the harness reports positions.
engine::Vec2 designCentre(const engine::Node* node);
/// That centre as the harness prints a position ("x y", two decimals).
std::string positionText(const engine::Node* node);
/// The `state` field `name` holding the position of `node`.
void positionField(engine::StateWriter& out, const std::string& name, const engine::Node* node);
