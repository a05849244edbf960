#include "harness.h"

#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>

#include "engine/core/clock.h"
#include "engine/services/log.h"
#include "engine/services/message_box.h"
#include "frame.h"
#include "layer_class_name.h"

namespace engine {

namespace {

// Appends reported fields to a list owned by the caller, which must outlive the writer. The using
// declaration brings back the base class's other field overloads, which the override would
// otherwise hide.
class CollectingWriter final : public StateWriter {
public:
    explicit CollectingWriter(StateFields& fields) : fields_(fields) {}
    void field(const std::string& name, const std::string& value) override {
        fields_.emplace_back(name, value);
    }
    using StateWriter::field;

private:
    StateFields& fields_;
};

}  // namespace

// The sink captures this, so the object has to stay in place until the destructor removes the
// sink.
HarnessOutput::HarnessOutput(std::ostream& out) : out_(out) {
    setLogSink([this](LogKind kind, const std::string& line) { printLine(logKindName(kind), line); });
}

HarnessOutput::~HarnessOutput() {
    setLogSink(nullptr);
    flush();
}

// Callable from several threads: the lock covers the clock pointer, the stream and the observer,
// so lines never mix.
void HarnessOutput::printLine(std::string_view kind, std::string_view text) {
    std::function<void(std::string_view, std::string_view)> observer;
    {
        const std::lock_guard lock(mutex_);
        char stamp[32];
        // Without a clock the stamp is stoppedAt_: 0.000 before the harness exists, its last time
        // afterwards. A clock at 1.5 gives "1.500".
        std::snprintf(stamp, sizeof stamp, "%.3f\t", clock_ ? *clock_ : stoppedAt_);
        out_ << stamp << kind;
        if (!text.empty()) out_ << '\t' << text;
        out_ << '\n';
        // Every line out at once: a driver reading the output sees it, and a
        // run killed at any moment leaves every line it printed.
        out_.flush();
        // Copied under the lock, so setObserver may replace the observer while this copy is being
        // called. The mutex is not recursive: calling it with the lock held would deadlock as soon
        // as it printed a line.
        observer = observer_;
    }
    if (observer) observer(kind, text);  // outside the lock: it may print a line itself
}

void HarnessOutput::setObserver(std::function<void(std::string_view, std::string_view)> observer) {
    const std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

// Saves the reading before letting go of the pointer, which points into the harness. A second call
// finds no clock and keeps the saved time.
void HarnessOutput::stopClock() {
    const std::lock_guard lock(mutex_);
    if (clock_) stoppedAt_ = *clock_;
    clock_ = nullptr;
}

void HarnessOutput::flush() {
    const std::lock_guard lock(mutex_);
    out_.flush();
}

Harness::Harness(Application& app, RunServices& services, const GameHooks& hooks,
                 const HarnessSettings& settings, HarnessOutput& output)
    : app_(app), services_(services), hooks_(hooks), settings_(settings), output_(output) {
    // A whole second is reached on the frame that completes it, despite rounding in the sum.
    setTimeSource([this] { return settings_.epoch + static_cast<std::time_t>(std::floor(clock_ + 1e-6)); });
    output_.setClock(&clock_);
    setMessageBoxPresenter(printMessageBoxLine);
    services_.engine.onSceneChanged = [](Scene* scene) {
        emitLine(LogKind::Scene, getLayerClassName(scene));
    };
}

// The time source captures this and the output points at clock_, so both must be let go before the
// members are destroyed. The observer goes first, so it gets no line printed during the rest of
// the teardown.
Harness::~Harness() {
    output_.setObserver(nullptr);
    output_.flush();
    services_.engine.onSceneChanged = nullptr;
    setMessageBoxPresenter(nullptr);
    output_.stopClock();
    setTimeSource(nullptr);
}

bool Harness::runScript(std::istream& in) {
    std::string line;
    // number is the line about to be read, counted from 1, so a read failure names number - 1, the
    // last line read whole. A game that has ended stops the loop before another line is read.
    for (long long number = 1; !hasEnded(); ++number) {
        const LineRead read = readScriptLine(in, line);
        if (read == LineRead::End) return true;
        if (read != LineRead::Line) {
            printLine("error", read == LineRead::TooLong
                                   ? "script line " + std::to_string(number) + " is longer than " +
                                         std::to_string(kMaxScriptLineBytes) + " bytes: the run ends there"
                                   : "the script cannot be read on after line " + std::to_string(number - 1));
            return false;
        }
        const bool goOn = runLine(line);
        output_.flush();  // a driver reading our output sees each command's lines at once
        if (!goOn) break;
    }
    return true;
}

bool Harness::runLine(const std::string& line) {
    const auto command = parseCommand(line);
    // The line as the script holds it, but for its control bytes: a NUL or an
    // escape sequence would cut or garble the output a driver reads.
    if (!command) {
        printLine("error", escapeControlBytes(line));
        return !hasEnded();
    }
    if (!runCommand(*command)) printLine("error", escapeControlBytes(line));
    return !quit_ && !hasEnded();
}

// False when the command could not be carried out (reported as an error line).
bool Harness::runCommand(const Command& command) {
    switch (command.kind) {
        case CommandKind::Nothing:
            return true;
        case CommandKind::Wait:
            wait(command.seconds);
            return true;
        case CommandKind::Tap:
            tap(command.point);
            return true;
        case CommandKind::Down:
            touchDown(command.point);
            return true;
        case CommandKind::Move:
            touchMove(command.point);
            return true;
        case CommandKind::Up:
            touchUp(command.point);
            return true;
        case CommandKind::Pinch:
            pinch(command.point, command.amount);
            return true;
        case CommandKind::Wheel:
            turnWheel(command.point, command.amount);
            return true;
        case CommandKind::Key:
            releaseKey(command.keyCode);
            return true;
        case CommandKind::Background:
            enterBackground();
            return true;
        case CommandKind::Foreground:
            enterForeground();
            return true;
        case CommandKind::Screenshot:
            return screenshot(command.path);
        case CommandKind::Store:
            for (const auto& [key, value] : readStore()) printLine("store", key + "\t" + value);
            return true;
        case CommandKind::State:
            for (const auto& [name, value] : readState()) printLine("state", name + "\t" + value);
            return true;
        case CommandKind::Sync:
            printLine("sync", "");
            return true;
        case CommandKind::Quit:
            quit_ = true;
            return true;
    }
    return false;
}

bool Harness::hasEnded() const {
    return services_.engine.hasEnded();
}

// The interval is read anew for each frame, so a change made during a step counts from the next
// one. Frames passed in the background use up the count too, so a wait still finishes there.
void Harness::advanceFrames(long long frames) {
    Engine& engine = services_.engine;
    for (long long i = 0; i < frames && !engine.hasEnded(); ++i) {
        const double interval = engine.getAnimationInterval();
        // Moved before the step, so lines printed during the step carry the time at which this
        // frame completes.
        clock_ += interval;
        if (!engine.isAnimating()) continue;  // in the background: time passes, nothing runs
        engine.step(static_cast<float>(interval));
        if (settings_.drawEveryFrame) drawAndPresent();
    }
}

void Harness::drawAndPresent() {
    drawFrame(services_.engine, services_.renderer, framePixels());
    if (settings_.presentFrame) settings_.presentFrame();
}

void Harness::wait(double seconds) {
    // Rounds to the nearest whole frame: at an interval of 1/60, 0.5 seconds is 30 frames, while
    // 0.005 is 0.3 of a frame and advances nothing. The count is fixed here, even if the interval
    // changes during the wait.
    advanceFrames(std::llround(seconds / services_.engine.getAnimationInterval()));
}

Size Harness::framePixels() const {
    return services_.engine.getFrameSize();
}

Vec2 Harness::toWindowPixels(Vec2 p) const {
    // The design frame has its origin bottom left; the window top left.
    const Engine& engine = services_.engine;
    const Size design = engine.getWinSize();
    const Size frame = engine.getFrameSize();
    // With a 480x320 design and a 960x640 frame, (100, 300) becomes (200, 40): x is scaled, y is
    // flipped and then scaled.
    return {p.x * frame.width / design.width, (design.height - p.y) * frame.height / design.height};
}

// Each phase gets a frame of its own, so a tap takes two frames and its end never shares a step
// with its beginning.
void Harness::queueTouchAndStep(TouchPhase phase, Vec2 designPoint) {
    services_.engine.queueTouch(phase, toWindowPixels(designPoint));
    advanceFrames(1);
}

void Harness::tap(Vec2 point) {
    touchDown(point);
    touchUp(point);
}

void Harness::touchDown(Vec2 point) {
    queueTouchAndStep(TouchPhase::Began, point);
}
void Harness::touchMove(Vec2 point) {
    queueTouchAndStep(TouchPhase::Moved, point);
}
void Harness::touchUp(Vec2 point) {
    queueTouchAndStep(TouchPhase::Ended, point);
}

// Two fingers that stay centred on `point` and spread by the same factor each frame.
void Harness::pinch(Vec2 point, float scale) {
    const float step = std::pow(scale, 1.0f / kPinchFrames);
    const Vec2 centre = toWindowPixels(point);
    for (int i = 0; i < kPinchFrames && !hasEnded(); ++i) {
        services_.engine.queuePinch(centre, centre, step);
        advanceFrames(1);
    }
}

void Harness::turnWheel(Vec2 point, float steps) {
    services_.engine.queueWheel(toWindowPixels(point), steps);
    advanceFrames(1);
}

void Harness::releaseKey(int code) {
    services_.engine.queueKeyReleased(code);
    advanceFrames(1);
}

// Unlike touches and keys, the notifications advance no frame; time moves on with the next command
// that does.
void Harness::enterBackground() {
    sendEnterBackground(app_, *services_.audio);
}
void Harness::enterForeground() {
    sendEnterForeground(app_, *services_.audio);
}

// The engine's three fields come first, in a fixed order, then the game's own. Without a running
// scene the game is not asked.
StateFields Harness::readState() {
    StateFields fields;
    Scene* scene = services_.engine.getRunningScene();
    fields.emplace_back("screen", getLayerClassName(scene));
    fields.emplace_back("textures", std::to_string(services_.textures.countLoaded()));
    fields.emplace_back("scenes", std::to_string(services_.engine.getSceneCount()));
    if (scene && hooks_.reportState) {
        CollectingWriter writer(fields);
        hooks_.reportState(writer);
    }
    return fields;
}

std::map<std::string, std::string> Harness::readStore() {
    return services_.store.entries();
}

// Draws afresh because frames normally go undrawn, so the framebuffer may hold an older picture.
// Neither the clock nor the game advances.
bool Harness::screenshot(const std::string& path) {
    const Size pixels = framePixels();
    drawFrame(services_.engine, services_.renderer, pixels);
    return saveScreenshot(path, static_cast<int>(pixels.width), static_cast<int>(pixels.height));
}

}  // namespace engine
