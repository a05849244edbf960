#pragma once
// A virtual X display (Xvfb) of a test's own, the demo program in a window on
// it, and an X client that looks at the screen and plays the window manager's
// and the user's part: focus, covering windows, resizing, keys and clicks.
// There is no window manager, so what the test asks of the X server happens
// as asked.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct _XDisplay;  // Xlib's Display

namespace engine::testing_support {

/// Xvfb with one screen of `width` × `height`, on a display number it picks
/// itself (so tests side by side never share one).
class VirtualDisplay {
public:
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// ":N", or empty when Xvfb could not start.
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = 0;
    std::string name_;
};

/// A program run with DISPLAY set to `display`, no sound device, its
/// standard error kept in a file (the window run's log goes there).
class WindowedProgram {
public:
    WindowedProgram(const std::string& program, const std::vector<std::string>& args,
                    const std::string& display, const std::filesystem::path& errorFile);
    ~WindowedProgram();
    WindowedProgram(const WindowedProgram&) = delete;
    WindowedProgram& operator=(const WindowedProgram&) = delete;

    /// What the program has written to standard error so far.
    std::string errors() const;
    bool isRunning();

private:
    pid_t pid_ = 0;
    std::filesystem::path errorFile_;
};

/// Pixels as the screen shows them, 0xRRGGBB, rows top down.
struct ScreenPicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    bool operator==(const ScreenPicture&) const = default;
};

/// The colour as 0xRRGGBB.
constexpr std::uint32_t rgb(int r, int g, int b) {
    return std::uint32_t(r << 16 | g << 8 | b);
}

struct WindowBox {
    int x = 0, y = 0, width = 0, height = 0;  // on the screen
};

class XClient {
public:
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool isOpen() const { return display_ != nullptr; }
    /// The top-level window titled `title`; 0 when none appears in time.
    unsigned long findWindow(const std::string& title, std::chrono::seconds patience);
    WindowBox boxOf(unsigned long window);
    /// What the screen shows where `window` is.
    ScreenPicture grab(unsigned long window);

    /// The window's icon as the window manager reads it (_NET_WM_ICON: width,
    /// height, then 0xAARRGGBB pixels); empty when it has none.
    std::vector<unsigned long> iconOf(unsigned long window);
    /// Gives `window` the keyboard focus.
    void focus(unsigned long window);
    /// A plain window of the test's own, mapped over `box` and filled with `colour`.
    unsigned long openCover(const WindowBox& box, std::uint32_t colour);
    void close(unsigned long window);
    void resize(unsigned long window, int width, int height);
    /// Presses and releases the key (an X keysym) in `window`.
    void pressKey(unsigned long window, unsigned long keysym);
    /// Presses and releases the left button at (x, y) of `window`.
    void click(unsigned long window, int x, int y);
    /// The two halves of a click, for a button held down in between.
    void pressButton(unsigned long window, int x, int y);
    void releaseButton(unsigned long window, int x, int y);
    void sync();

private:
    void sendButton(unsigned long window, int x, int y, bool press);
    void sendToWindow(unsigned long window, long mask, void* event);

    ::_XDisplay* display_ = nullptr;
};

/// Polls `condition` every few milliseconds until it holds or `patience` has
/// gone by; what the condition was at the end.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience);

}  // namespace engine::testing_support
