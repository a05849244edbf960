// The demo program in a real window on a virtual display of its own, with no
// window manager: what the screen shows while the game is in the background
// (covered, uncovered, resized) and after F11.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <thread>

#include "demo_run.h"
#include "virtual_display.h"

namespace engine::testing_support {
namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kBackground = rgb(kBackgroundColour.r, kBackgroundColour.g, kBackgroundColour.b);
constexpr std::uint32_t kButton = rgb(kButtonColour.r, kButtonColour.g, kButtonColour.b);
constexpr std::uint32_t kBlack = rgb(0, 0, 0);
constexpr std::uint32_t kCoverColour = rgb(255, 0, 255);

class WindowOnAVirtualDisplay : public ::testing::Test {
protected:
    /// What the pack holds beyond the demo's own pictures.
    virtual void addToPack() {}
    /// Options for the window beyond the pack and the data folder.
    virtual std::vector<std::string> extraOptions() const { return {}; }

    void SetUp() override {
        addToPack();
        display_ = std::make_unique<VirtualDisplay>(1600, 1200);
        if (display_->name().empty()) GTEST_SKIP() << "Xvfb could not start (scripts/test installs xvfb)";
        std::vector<std::string> options{"--assets", folder_.assets().string(), "--data-dir",
                                         folder_.data().string()};
        for (const std::string& option : extraOptions()) options.push_back(option);
        program_ = std::make_unique<WindowedProgram>(CASOLARA_DEMO_PROGRAM, options, display_->name(),
                                                     folder_.root() / "errors.txt");
        x_ = std::make_unique<XClient>(display_->name());
        ASSERT_TRUE(x_->isOpen());
        window_ = x_->findWindow("Casolara", 30s);
        ASSERT_NE(window_, 0u) << "no window: " << program_->errors();
        ASSERT_TRUE(waitUntil([this] { return shows(grab(), 10, 10, kBackground); }, 30s))
            << "the first frame was not drawn: " << program_->errors();
    }

    void TearDown() override {
        program_.reset();  // before the display goes
        x_.reset();
        display_.reset();
    }

    ScreenPicture grab() { return x_->grab(window_); }

    static bool shows(const ScreenPicture& picture, int x, int y, std::uint32_t colour) {
        return x < picture.width && y < picture.height && picture.at(x, y) == colour;
    }

    // Focus goes to a little window of the test's own, away from the game's;
    // once the game has said it is in the background, its last frame is the
    // one that stands still on the screen.
    ScreenPicture sendToBackground() {
        x_->focus(window_);
        focusWindow_ = x_->openCover({0, 0, 8, 8}, kCoverColour);
        x_->focus(focusWindow_);
        EXPECT_TRUE(
            waitUntil([&] { return program_->errors().find("demo background\n") != std::string::npos; }, 20s))
            << "the game was not sent to the background: " << program_->errors();
        ScreenPicture still;
        const bool settled = waitUntil(
            [&] {
                still = grab();
                std::this_thread::sleep_for(50ms);
                return grab() == still;
            },
            20s);
        EXPECT_TRUE(settled) << "the picture still moves in the background";
        return still;
    }

    void bringBack() { x_->focus(window_); }

    DemoFolder folder_;
    std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<WindowedProgram> program_;
    std::unique_ptr<XClient> x_;
    unsigned long window_ = 0;
    unsigned long focusWindow_ = 0;
};

TEST_F(WindowOnAVirtualDisplay, APausedWindowUncoveredShowsItsLastFrameAgainAndStaysPaused) {
    const ScreenPicture paused = sendToBackground();
    const WindowBox box = x_->boxOf(window_);
    const unsigned long cover = x_->openCover({box.x + 200, box.y + 150, 500, 400}, kCoverColour);
    ASSERT_TRUE(waitUntil([&] { return shows(grab(), 400, 300, kCoverColour); }, 10s));
    x_->close(cover);

    // The same frame, not a later one: nothing moved while it was redrawn.
    EXPECT_TRUE(waitUntil([&] { return grab() == paused; }, 10s))
        << "the uncovered part was not drawn again (at its centre: " << std::hex << grab().at(400, 300)
        << ")";

    bringBack();
    EXPECT_TRUE(waitUntil([&] { return !(grab() == paused); }, 10s)) << "the game did not run again";
}

// Widened or heightened by 200 pixels the frame keeps its scale: the same
// picture, centred between black bars of 100 pixels.
TEST_F(WindowOnAVirtualDisplay, APausedWindowResizedShowsItsLastFrameFittedToTheNewSize) {
    const ScreenPicture paused = sendToBackground();
    struct Case {
        int width, height, left, top;
    };
    for (const Case& c : {Case{1224, 768, 100, 0}, Case{1024, 968, 0, 100}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        x_->resize(window_, c.width, c.height);
        const auto fitted = [&] {
            const ScreenPicture now = grab();
            if (now.width != c.width || now.height != c.height) return false;
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    const bool inside =
                        x >= c.left && x < c.left + paused.width && y >= c.top && y < c.top + paused.height;
                    const std::uint32_t wanted = inside ? paused.at(x - c.left, y - c.top) : kBlack;
                    if (now.at(x, y) != wanted) return false;
                }
            return true;
        };
        EXPECT_TRUE(waitUntil(fitted, 10s)) << "at (" << c.left / 2 << ", " << c.top / 2 << "): " << std::hex
                                            << grab().at(c.left / 2, c.top / 2);
    }
}

// Without a window manager nothing makes the window fullscreen: it keeps its
// size, and the picture must go on filling exactly that, with the mouse on it.
// (No focus is given: SDL drops a click that comes just after one.)
TEST_F(WindowOnAVirtualDisplay, FullscreenThatTheWindowDoesNotGetKeepsThePictureFittedToTheWindow) {
    x_->pressKey(window_, XK_F11);
    // The button, where the picture shows it (its centre is 200 above the bottom of 768).
    x_->click(window_, 512, 768 - 200);
    ASSERT_TRUE(waitUntil([&] { return program_->errors().find("demo tap 1\n") != std::string::npos; }, 10s))
        << "the click did not land on the button: " << program_->errors();

    const WindowBox box = x_->boxOf(window_);
    ASSERT_EQ(box.width, 1024);
    ASSERT_EQ(box.height, 768);
    const auto fitted = [&] {
        const ScreenPicture now = grab();
        return shows(now, 2, 2, kBackground) && shows(now, 1021, 2, kBackground) &&
               shows(now, 2, 765, kBackground) && shows(now, 1021, 765, kBackground) &&
               shows(now, 512, 768 - 200, kButton) && shows(now, 512 - 99, 768 - 200, kButton) &&
               shows(now, 512 - 101, 768 - 200, kBackground);
    };
    EXPECT_TRUE(waitUntil(fitted, 10s)) << "bottom left corner: " << std::hex << grab().at(2, 765);
}

// M mutes: the crossed-out speaker stands in the bottom-left corner (its red
// stroke through its centre, 24 pixels in from each edge) until M unmutes.
TEST_F(WindowOnAVirtualDisplay, MShowsTheMuteMarkInTheBottomLeftCornerUntilPressedAgain) {
    const auto markShown = [&] {
        const std::uint32_t centre = grab().at(24, 768 - 24);
        return (centre >> 16) > 200 && ((centre >> 8) & 0xff) < 80;
    };
    const auto cornerClear = [&] {
        const ScreenPicture now = grab();
        for (int y = 768 - 44; y < 768 - 4; y += 4)
            for (int x = 4; x < 44; x += 4)
                if (!shows(now, x, y, kBackground)) return false;
        return true;
    };
    ASSERT_TRUE(cornerClear());
    x_->focus(window_);
    x_->pressKey(window_, XK_m);
    EXPECT_TRUE(waitUntil(markShown, 10s)) << "the corner's centre: " << std::hex << grab().at(24, 768 - 24);
    x_->pressKey(window_, XK_m);
    EXPECT_TRUE(waitUntil(cornerClear, 10s)) << "the mark is still there after unmuting";
}

// Grown by a quarter while it runs (as far as the screen has room), the window
// draws its picture anew at the size it has now, not the picture it started
// with stretched: the button (200 × 80 about (512, 200)) has grown by a quarter
// in place and its edges fall cleanly between two pixels, with nothing blended
// across them. A click lands on it where the bigger picture shows it.
TEST_F(WindowOnAVirtualDisplay, AWindowResizedWhileRunningDrawsAtItsNewSize) {
    constexpr int kWidth = 1280, kHeight = 960;  // 1024 × 768 times 5/4
    constexpr int kLeft = 640 - 125, kRight = 640 + 125, kTop = kHeight - 300, kBottom = kHeight - 200;
    constexpr int kRow = kHeight - 250, kColumn = 640;  // through the button's centre
    x_->resize(window_, kWidth, kHeight);
    const auto drawnAtSize = [&] {
        const ScreenPicture now = grab();
        if (now.width != kWidth || now.height != kHeight) return false;
        if (!shows(now, 2, 2, kBackground) || !shows(now, kWidth - 3, kHeight - 3, kBackground)) return false;
        for (int x = kLeft - 40; x < kRight + 40; ++x)
            if (now.at(x, kRow) != (x >= kLeft && x < kRight ? kButton : kBackground)) return false;
        for (int y = kTop - 40; y < kBottom + 40; ++y)
            if (now.at(kColumn, y) != (y >= kTop && y < kBottom ? kButton : kBackground)) return false;
        return true;
    };
    if (!waitUntil(drawnAtSize, 10s)) {
        const ScreenPicture now = grab();
        ASSERT_EQ(now.width, kWidth);
        ASSERT_EQ(now.height, kHeight);
        FAIL() << "across the button's left edge: " << std::hex << now.at(kLeft - 1, kRow) << " "
               << now.at(kLeft, kRow) << ", across its top edge: " << now.at(kColumn, kTop - 1) << " "
               << now.at(kColumn, kTop);
    }

    x_->click(window_, kRight - 20, kRow);
    EXPECT_TRUE(waitUntil([&] { return program_->errors().find("demo tap 1\n") != std::string::npos; }, 10s))
        << "the click did not land on the button: " << program_->errors();
}

TEST_F(WindowOnAVirtualDisplay, APackWithoutAnIconGivesAWindowWithout) {
    EXPECT_TRUE(x_->iconOf(window_).empty());
}

class WindowWithAnIcon : public WindowOnAVirtualDisplay {
protected:
    void addToPack() override { writeSolidPng(folder_.assets() / "casolara-icon.png", 24, 16, kIconColour); }
    static constexpr Color3B kIconColour{30, 160, 90};
};

TEST_F(WindowWithAnIcon, ShowsThePacksIcon) {
    const std::vector<unsigned long> icon = x_->iconOf(window_);
    ASSERT_EQ(icon.size(), 2u + 24u * 16u);
    EXPECT_EQ(icon[0], 24u);
    EXPECT_EQ(icon[1], 16u);
    const unsigned long opaque = 0xff000000ul | rgb(kIconColour.r, kIconColour.g, kIconColour.b);
    for (std::size_t i = 2; i < icon.size(); ++i) ASSERT_EQ(icon[i], opaque) << "pixel " << i - 2;
}

// The window's own count of its frames (--report-frames): frames run, frames
// to be shown, frames drawn and presented, those redrawn only in part, and
// those held back while only idle animations moved.
struct FrameCount {
    unsigned long long frames = 0, shown = 0, presented = 0, inPart = 0, heldBack = 0;
};

class WindowFrames : public WindowOnAVirtualDisplay {
protected:
    std::vector<std::string> extraOptions() const override { return {"--report-frames"}; }

    // The last count reported, once at least `frames` frames have run.
    FrameCount countAfter(unsigned long long frames) {
        FrameCount last;
        EXPECT_TRUE(waitUntil(
            [&] {
                last = lastCount();
                return last.frames >= frames;
            },
            30s))
            << program_->errors();
        return last;
    }

    FrameCount lastCount() const {
        const std::string log = program_->errors();
        FrameCount count;
        const std::size_t at = log.rfind("frames ");
        if (at != std::string::npos)
            std::sscanf(log.c_str() + at,
                        "frames %llu shown %llu presented %llu in part %llu held back at rest %llu",
                        &count.frames, &count.shown, &count.presented, &count.inPart, &count.heldBack);
        return count;
    }
};

// Nothing moves on the demo screen without its star: once its first
// pictures are up, its frames still run but none is drawn or presented.
class WindowAtRest : public WindowFrames {
protected:
    void addToPack() override { std::filesystem::remove(folder_.assets() / "demo_star.png"); }
};

TEST_F(WindowAtRest, PresentsNoFramesWhileItsFramesRun) {
    const FrameCount settled = countAfter(lastCount().frames + 60);
    const FrameCount later = countAfter(settled.frames + 120);
    EXPECT_GT(later.shown, settled.shown) << "its frames ran";
    EXPECT_EQ(later.presented, settled.presented) << "a frame at rest was presented";
    // Clicked, its button changes: that frame is presented, and it is at rest again.
    x_->click(window_, 512, 768 - 200);
    EXPECT_TRUE(waitUntil([&] { return program_->errors().find("demo tap 1\n") != std::string::npos; }, 20s));
    const FrameCount tapped = countAfter(lastCount().frames + 120);
    EXPECT_GT(tapped.presented, later.presented);
    const FrameCount still = countAfter(tapped.frames + 120);
    EXPECT_EQ(still.presented, tapped.presented);
}

TEST_F(WindowFrames, WithSomethingMovingPresentsEveryFrameItShows) {
    const FrameCount settled = countAfter(lastCount().frames + 60);
    const FrameCount later = countAfter(settled.frames + 120);
    EXPECT_GT(later.shown, settled.shown);
    EXPECT_EQ(later.presented - settled.presented, later.shown - settled.shown);
}

// With the star gone, only the demo's idle animation moves (a picture bobbing
// up and down): the window shows every second frame of it, while the frames
// still run, until a touch; held down, every frame is presented again.
class WindowWithOnlyAnIdleAnimation : public WindowFrames {
protected:
    void addToPack() override {
        std::filesystem::remove(folder_.assets() / "demo_star.png");
        writeSolidPng(folder_.assets() / "demo_idle.png", 24, 24, {40, 200, 90});
    }

    // What the window did between two counts a whole number of seconds apart.
    struct Stretch {
        unsigned long long frames, shown, presented, heldBack;
    };
    Stretch measure(unsigned long long frames) {
        const FrameCount from = countAfter(lastCount().frames + 60);
        const FrameCount to = countAfter(from.frames + frames);
        return {to.frames - from.frames, to.shown - from.shown, to.presented - from.presented,
                to.heldBack - from.heldBack};
    }
};

TEST_F(WindowWithOnlyAnIdleAnimation, PresentsEverySecondFrameAtRestAndEveryFrameFromTheFirstTouch) {
    // (On a loaded machine the loop may run two frames at a time and show the
    // second: less is held back then, and the rate is no higher.)
    const Stretch rest = measure(180);
    // The demo's one-second timer makes one frame a second count as more than idle.
    const unsigned long long ticks = rest.frames / 60 + 1;
    EXPECT_LE(rest.presented, rest.frames / 2 + ticks) << rest.presented << " of " << rest.frames;
    EXPECT_GE(rest.presented, rest.frames / 6) << "the idle animation was not shown";

    // Held down on the background, away from the button: every frame to be
    // shown is shown and presented, none held back.
    x_->pressButton(window_, 100, 100);
    std::this_thread::sleep_for(100ms);
    const Stretch held = measure(120);
    EXPECT_EQ(held.heldBack, 0u);
    EXPECT_EQ(held.presented, held.shown);
    EXPECT_GE(held.shown, held.frames / 2);

    x_->releaseButton(window_, 100, 100);
    std::this_thread::sleep_for(100ms);
    const Stretch again = measure(120);
    EXPECT_LE(again.presented, again.frames / 2 + again.frames / 60 + 1)
        << again.presented << " of " << again.frames;
    EXPECT_GT(again.heldBack, 0u);
}

// The star (32 × 32, at design height 400) sweeps to and fro across rows
// 352–384 of the window; nothing else is drawn in the band around them.
constexpr int kStarBandTop = 336, kStarBandBottom = 400, kStarSide = 32;
constexpr std::uint32_t kStar = rgb(250, 220, 40);

// Where a picture differs from the background inside the star's band.
struct StarSeen {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    int starPixels = 0;  // of the star's own colour, untouched by its edges
};

StarSeen findStar(const ScreenPicture& picture) {
    StarSeen seen;
    for (int y = kStarBandTop; y < kStarBandBottom; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y) == kBackground) continue;
            seen.left = std::min(seen.left, x);
            seen.right = std::max(seen.right, x);
            seen.top = std::min(seen.top, y);
            seen.bottom = std::max(seen.bottom, y);
            if (picture.at(x, y) == kStar) ++seen.starPixels;
        }
    return seen;
}

// One star and nothing else in the band: a part of the frame left
// undrawn would leave a trail of the star behind it.
void expectOneStar(const ScreenPicture& picture, const char* which) {
    const StarSeen star = findStar(picture);
    SCOPED_TRACE(std::string(which) + ": star from x " + std::to_string(star.left) + " to " +
                 std::to_string(star.right) + ", y " + std::to_string(star.top) + " to " +
                 std::to_string(star.bottom));
    ASSERT_GE(star.right, star.left) << "no star";
    EXPECT_LE(star.right - star.left + 1, kStarSide + 2);
    EXPECT_LE(star.bottom - star.top + 1, kStarSide + 2);
    EXPECT_GE(star.starPixels, (kStarSide - 1) * (kStarSide - 1));
}

class WindowRedrawnInParts : public WindowFrames {
protected:
    // What the window shows, pictures taken while the star moves, against a
    // run that redraws every frame whole.
    void expectPartsShowWhatAFullRedrawShows() {
        DemoFolder referenceFolder;
        VirtualDisplay referenceDisplay(1600, 1200);
        ASSERT_FALSE(referenceDisplay.name().empty());
        WindowedProgram reference(CASOLARA_DEMO_PROGRAM,
                                  {"--assets", referenceFolder.assets().string(), "--data-dir",
                                   referenceFolder.data().string(), "--full-redraw"},
                                  referenceDisplay.name(), referenceFolder.root() / "errors.txt");
        XClient referenceX(referenceDisplay.name());
        const unsigned long referenceWindow = referenceX.findWindow("Casolara", 30s);
        ASSERT_NE(referenceWindow, 0u) << reference.errors();
        ScreenPicture whole;
        ASSERT_TRUE(waitUntil(
            [&] {
                whole = referenceX.grab(referenceWindow);
                return shows(whole, 10, 10, kBackground) && findStar(whole).starPixels > 0;
            },
            30s));
        expectOneStar(whole, "redrawn whole");

        const FrameCount before = countAfter(lastCount().frames + 60);
        std::set<int> starPlaces;
        for (int shot = 0; shot < 8; ++shot) {
            SCOPED_TRACE("picture " + std::to_string(shot));
            std::this_thread::sleep_for(70ms);
            const ScreenPicture parts = grab();
            ASSERT_EQ(parts.width, whole.width);
            ASSERT_EQ(parts.height, whole.height);
            expectOneStar(parts, "redrawn in parts");
            starPlaces.insert(findStar(parts).left);
            for (int y = 0; y < parts.height; ++y) {
                if (y == kStarBandTop) y = kStarBandBottom;
                for (int x = 0; x < parts.width; ++x)
                    ASSERT_EQ(parts.at(x, y), whole.at(x, y)) << "at (" << x << ", " << y << ")";
            }
        }
        EXPECT_GE(starPlaces.size(), 4u) << "the star did not move";
        const FrameCount after = countAfter(before.frames + 30);
        EXPECT_GT(after.inPart - before.inPart, (after.presented - before.presented) / 2)
            << "the star's frames were not redrawn in part";
    }
};

// The window redraws the moving star's part alone (in its own buffer, where EGL
// keeps it over a swap): what the screen shows is what a run that redraws
// every frame whole shows, the star wherever it has got to in either.
TEST_F(WindowRedrawnInParts, ShowsWhatAFullRedrawShowsWhileTheStarMoves) {
    expectPartsShowWhatAFullRedrawShows();
}

// The same through the picture kept offscreen and copied onto the window, the
// way a window is drawn where EGL keeps nothing of its buffer over a swap.
class WindowRedrawnInPartsOfAKeptPicture : public WindowRedrawnInParts {
protected:
    std::vector<std::string> extraOptions() const override { return {"--report-frames", "--kept-picture"}; }
};

TEST_F(WindowRedrawnInPartsOfAKeptPicture, ShowsWhatAFullRedrawShowsWhileTheStarMoves) {
    expectPartsShowWhatAFullRedrawShows();
}

}  // namespace
}  // namespace engine::testing_support
