#include "virtual_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

// POSIX leaves it to the program to declare this. The array ends with a null pointer, which the
// loops below rely on.
extern char** environ;

namespace engine::testing_support {

namespace {

// Builds the null-terminated array that exec expects. The pointers lead into the given strings,
// which must outlive the result and stay unchanged.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

void stopProcess(pid_t& pid) {
    // Needed before kill: a pid of 0 would signal this process's whole group and -1 nearly every
    // process of the user.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    // Waits for the child to end, so that no zombie remains and its display or files are no longer
    // in use.
    waitpid(pid, nullptr, 0);
    pid = 0;
}

// This process's environment with the display and sound device of the test.
std::vector<std::string> environmentFor(const std::string& display) {
    // The test's values come first and the inherited ones are left out, so each name occurs once:
    // DISPLAY=:0 outside and ":7" here give only DISPLAY=:7. The Wayland and video driver settings
    // are dropped as well, as they could lead SDL away from this X display.
    std::vector<std::string> environment = {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!entry.starts_with("DISPLAY=") && !entry.starts_with("WAYLAND_DISPLAY=") &&
            !entry.starts_with("SDL_AUDIODRIVER=") && !entry.starts_with("SDL_VIDEODRIVER="))
            environment.push_back(entry);
    }
    return environment;
}

// Starts `args` with `environment`, its standard streams on `in`, `out` and
// `err` and `extra` as descriptor 3 (when not -1). The child dies with this
// process, so a test stopped half way leaves no display or game behind.
pid_t startChild(std::vector<std::string> args, std::vector<std::string> environment, int in, int out,
                 int err, int extra) {
    // Made before the fork, so the child has no memory to allocate before exec. In a process with
    // several threads, a lock held by another thread at the fork would stay locked in the child.
    std::vector<char*> argv = pointersTo(args), envp = pointersTo(environment);
    const pid_t parent = getpid();
    const pid_t child = fork();
    // The parent leaves here, with 0 for a failed fork, which the callers treat as no child.
    if (child != 0) return child < 0 ? 0 : child;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal covers only a parent that dies after prctl. If it was gone before that, the
    // child already has another parent and ends itself.
    if (getppid() != parent) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (extra >= 0) dup2(extra, 3);
    // Returns only on failure. The _exit after it skips exit handlers and the flushing of buffers
    // copied from the parent, which would otherwise print the test's output twice.
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
}

std::vector<std::string> currentEnvironment() {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    return environment;
}

// Records X errors (an off-screen grab, a window gone) instead of ending the test.
int ignoreXError(Display*, XErrorEvent*) {
    // Xlib ignores this value. Having a handler at all is what matters, as the default one ends
    // the process; the callers go by the results of their X calls.
    return 0;
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
    int fromServer[2];
    if (pipe(fromServer) != 0) return;
    const int devNull = open("/dev/null", O_RDWR);
    // With -displayfd, Xvfb picks a free display number itself and writes it to descriptor 3 once
    // it is ready, so tests running side by side do not compete for a number.
    pid_ = startChild({"Xvfb", "-displayfd", "3", "-screen", "0",
                       std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"},
                      currentEnvironment(), devNull, devNull, devNull, fromServer[1]);
    close(devNull);
    // The parent's copy of the write end has to go before the read: while it is open, the read
    // would wait forever if Xvfb ended without writing.
    close(fromServer[1]);
    char number[16] = {};
    // One byte is held back so the buffer stays zero-terminated for strcspn. A reply of "99" and a
    // line end becomes ":99".
    if (pid_ > 0 && read(fromServer[0], number, sizeof number - 1) > 0)
        name_.assign(1, ':').append(number, std::strcspn(number, "\n"));
    close(fromServer[0]);
    // Without a name the server is of no use, so an empty name goes together with no running
    // child.
    if (name_.empty()) stopProcess(pid_);
}

VirtualDisplay::~VirtualDisplay() {
    stopProcess(pid_);
}

WindowedProgram::WindowedProgram(const std::string& program, const std::vector<std::string>& args,
                                 const std::string& display, const std::filesystem::path& errorFile)
    : errorFile_(errorFile) {
    const int devNull = open("/dev/null", O_RDWR);
    // Emptied at each start, so errors() shows only what this program wrote.
    const int errors = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = startChild(argv, environmentFor(display), devNull, devNull, errors, -1);
    // The child has its own copies of both descriptors.
    close(devNull);
    close(errors);
}

WindowedProgram::~WindowedProgram() {
    stopProcess(pid_);
}

std::string WindowedProgram::errors() const {
    std::ifstream in(errorFile_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WindowedProgram::isRunning() {
    // With WNOHANG, waitpid gives 0 only while the child runs. The call that finds it ended also
    // collects it; later calls get -1 and still answer false.
    return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0;
}

XClient::XClient(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    // The handler applies to the whole process, not just to this connection, and stays set after
    // the client is gone.
    XSetErrorHandler(ignoreXError);
}

XClient::~XClient() {
    if (display_) XCloseDisplay(display_);
}

// Looks only at direct children of the root window, for a visible one with exactly this title, and
// polls until the time is up. Returns 0 if none appears.
unsigned long XClient::findWindow(const std::string& title, std::chrono::seconds patience) {
    Window found = 0;
    waitUntil(
        [&] {
            Window root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
                return false;
            for (unsigned i = 0; i < count && !found; ++i) {
                XWindowAttributes attributes;
                char* name = nullptr;
                // A window can vanish between the listing and these calls. They then return 0 and
                // the window is passed over.
                if (XGetWindowAttributes(display_, children[i], &attributes) &&
                    attributes.map_state == IsViewable && XFetchName(display_, children[i], &name) && name) {
                    if (title == name) found = children[i];
                    XFree(name);
                }
            }
            if (children) XFree(children);
            return found != 0;
        },
        patience);
    return found;
}

WindowBox XClient::boxOf(unsigned long window) {
    XWindowAttributes attributes;
    // A window that is gone gives an empty box, which grab turns into an empty picture.
    if (!XGetWindowAttributes(display_, window, &attributes)) return {};
    int x = 0, y = 0;
    Window child = 0;
    // A window's own position is relative to its parent; this gives its top left corner on the
    // screen.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

ScreenPicture XClient::grab(unsigned long window) {
    const WindowBox box = boxOf(window);
    ScreenPicture picture;
    if (box.width <= 0 || box.height <= 0) return picture;
    // Reads the root window and not the window itself, so anything lying on top, such as a window
    // from openCover, is in the picture. An area reaching off the screen makes this fail and
    // leaves the picture empty.
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), box.x, box.y, unsigned(box.width),
                              unsigned(box.height), AllPlanes, ZPixmap);
    if (!image) return picture;
    picture.width = box.width;
    picture.height = box.height;
    picture.pixels.reserve(std::size_t(box.width) * std::size_t(box.height));
    // Row by row from the top: in a picture 4 wide, pixel (1, 2) is at index 2 * 4 + 1 = 9. The
    // mask keeps the 24 colour bits.
    for (int y = 0; y < box.height; ++y)
        for (int x = 0; x < box.width; ++x)
            picture.pixels.push_back(std::uint32_t(XGetPixel(image, x, y)) & 0xffffff);
    XDestroyImage(image);
    return picture;
}

std::vector<unsigned long> XClient::iconOf(unsigned long window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> icon;
    // The length limit counts 32-bit items, so up to 1048576 of them are read.
    if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_ICON", False), 0, 1 << 20, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands 32-bit items as longs, sign-extended.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        // With 64-bit longs, 0xff000000 arrives as 0xffffffffff000000; the mask restores it.
        for (unsigned long i = 0; i < count; ++i) icon.push_back(values[i] & 0xffffffffu);
    }
    if (data) XFree(data);
    return icon;
}

void XClient::focus(unsigned long window) {
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
}

// The caller takes the window down again with close().
unsigned long XClient::openCover(const WindowBox& box, std::uint32_t colour) {
    const Window cover = XCreateSimpleWindow(display_, DefaultRootWindow(display_), box.x, box.y,
                                             unsigned(box.width), unsigned(box.height), 0, 0, colour);
    XMapRaised(display_, cover);
    XSync(display_, False);
    return cover;
}

void XClient::close(unsigned long window) {
    XDestroyWindow(display_, window);
    XSync(display_, False);
}

void XClient::resize(unsigned long window, int width, int height) {
    XResizeWindow(display_, window, unsigned(width), unsigned(height));
    XSync(display_, False);
}

void XClient::sendToWindow(unsigned long window, long mask, void* event) {
    // Xlib takes a whole XEvent, so the pointer must lead to one, not to a smaller event struct.
    XSendEvent(display_, window, True, mask, static_cast<XEvent*>(event));
    XSync(display_, False);
}

void XClient::pressKey(unsigned long window, unsigned long keysym) {
    XEvent event{};
    XKeyEvent& key = event.xkey;
    key.display = display_;
    key.window = window;
    key.root = DefaultRootWindow(display_);
    key.time = CurrentTime;
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(display_, keysym);
    key.type = KeyPress;
    sendToWindow(window, KeyPressMask, &event);
    // Only the type differs between press and release, so the same event is sent twice.
    key.type = KeyRelease;
    sendToWindow(window, KeyReleaseMask, &event);
}

// The pointer moves there first: SDL presses its button where the last motion left it.
void XClient::click(unsigned long window, int x, int y) {
    pressButton(window, x, y);
    releaseButton(window, x, y);
}

void XClient::pressButton(unsigned long window, int x, int y) {
    XEvent motion{};
    motion.xmotion.type = MotionNotify;
    motion.xmotion.display = display_;
    motion.xmotion.window = window;
    motion.xmotion.root = DefaultRootWindow(display_);
    motion.xmotion.time = CurrentTime;
    motion.xmotion.same_screen = True;
    motion.xmotion.x = x;
    motion.xmotion.y = y;
    sendToWindow(window, PointerMotionMask, &motion);
    sendButton(window, x, y, true);
}

void XClient::releaseButton(unsigned long window, int x, int y) {
    sendButton(window, x, y, false);
}

void XClient::sendButton(unsigned long window, int x, int y, bool press) {
    XEvent event{};
    XButtonEvent& button = event.xbutton;
    button.display = display_;
    button.window = window;
    button.root = DefaultRootWindow(display_);
    button.time = CurrentTime;
    button.same_screen = True;
    button.x = x;
    button.y = y;
    button.button = Button1;
    button.type = press ? ButtonPress : ButtonRelease;
    button.state = press ? 0 : Button1Mask;
    sendToWindow(window, press ? ButtonPressMask : ButtonReleaseMask, &event);
}

void XClient::sync() {
    // Waits until the X server has handled the requests, which does not mean that the program has
    // handled its events.
    XSync(display_, False);
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        // Asks once more at the deadline, so a condition that came true during the last sleep
        // still counts, and even a patience of zero gets an answer.
        if (std::chrono::steady_clock::now() >= deadline) return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace engine::testing_support
