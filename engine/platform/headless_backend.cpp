#include "headless_backend.h"

#include <ctime>
#include <ostream>
#include <random>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/services/log.h"
#include "harness.h"
#include "headless_context.h"
#include "launch.h"
#include "renderer_probes.h"

namespace engine {

namespace {

// Tracing is process-wide; the run turns it off again however it ends.
struct TracingSwitch {
    explicit TracingSwitch(bool on) { setTracing(on); }
    ~TracingSwitch() { setTracing(false); }
};

void writeStoreSeeds(SettingsStore& store, const RunOptions& options) {
    for (const StoreSeed& seed : options.stores) {
        if (seed.isBool)
            store.setBoolForKey(seed.key, seed.value != 0);
        else
            store.setIntegerForKey(seed.key, seed.value);
    }
    if (!options.stores.empty()) store.flush();
}

std::uint32_t chooseHarnessSeed(const RunOptions& options) {
    if (options.seed) return *options.seed;
    return std::random_device{}() ^ static_cast<std::uint32_t>(std::time(nullptr));
}

// Effects end by themselves on the simulated clock, as they would in real time on the desktop.
double followSimulatedClock() {
    return Engine::exists() ? Engine::current().getTime() : 0.0;
}

// The harness (or the player bot) driving the frames on the simulated clock.
class HarnessDriver final : public FrameDriver {
public:
    HarnessDriver(Application& app, RunServices& services, const GameHooks& hooks, const RunOptions& options,
                  HeadlessContext& context, HarnessOutput& output, std::uint32_t seed, std::istream& script)
        : services_(services),
          hooks_(hooks),
          options_(options),
          seed_(seed),
          script_(script),
          harness_(app, services, hooks,
                   {options.drawEveryFrame, [&context] { context.present(); }, chooseEpoch(options)},
                   output) {}

    void beforeLaunch() override { writeStoreSeeds(services_.store, options_); }

    int run() override {
        if (options_.autoplay) return hooks_.autoplay(harness_, {seed_, options_.shots, options_.monkey});
        // 2: the script could not be run whole, as when it cannot be opened.
        return harness_.runScript(script_) ? 0 : 2;
    }

private:
    static std::time_t chooseEpoch(const RunOptions& options) {
        return options.epoch ? static_cast<std::time_t>(*options.epoch) : std::time(nullptr);
    }

    RunServices& services_;
    const GameHooks& hooks_;
    const RunOptions& options_;
    const std::uint32_t seed_;
    std::istream& script_;
    Harness harness_;
};

// No window: an EGL context with a framebuffer of the window size as the screen.
class HeadlessRun final : public RunContext {
public:
    HeadlessRun(const GameHooks& hooks, const RunOptions& options, std::istream& script,
                HarnessOutput& output, std::ostream& err)
        : hooks_(hooks), options_(options), script_(script), output_(output), err_(err) {}

    void sayCannotStart(const std::string& line) override {
        err_ << line << "\n";
        output_.printLine("error", line);
    }

    bool open(const GLContextAttrs&) override {
        try {
            context_ = std::make_unique<HeadlessContext>(options_.width, options_.height);
        } catch (const std::runtime_error& e) {
            err_ << "casolara: " << e.what() << "\n";
            return false;
        }
        tracing_ = std::make_unique<TracingSwitch>(options_.trace);
        return true;
    }

    Size getFramePixels() const override { return Size(float(options_.width), float(options_.height)); }

    std::unique_ptr<Audio> createAudio(const std::string& assetDir) override {
        return createSilentAudio(assetDir, followSimulatedClock);
    }

    void prepareServices(RunServices& services) override {
        services.renderer.setDefaultFramebuffer(context_->getFramebuffer());
        RendererProbes::setPlainDrawing(services.renderer, options_.plainRender);
        // The screen's framebuffer keeps its pixels: a frame redraws only what changed.
        services.renderer.setRedrawRule(options_.fullRedraw ? RedrawRule::EveryFrame
                                                            : RedrawRule::ChangedParts);
        services.textures.setAtlasesEnabled(!options_.plainRender);
    }

    std::unique_ptr<FrameDriver> makeDriver(Application& app, RunServices& services,
                                            const RunFolders&) override {
        return std::make_unique<HarnessDriver>(app, services, hooks_, options_, *context_, output_, seed_,
                                               script_);
    }

    std::uint32_t chooseSeed() const override { return seed_; }

private:
    const GameHooks& hooks_;
    const RunOptions& options_;
    std::istream& script_;
    HarnessOutput& output_;
    std::ostream& err_;
    const std::uint32_t seed_ = chooseHarnessSeed(options_);
    std::unique_ptr<HeadlessContext> context_;
    std::unique_ptr<TracingSwitch> tracing_;  // after the context, so that it ends first
};

}  // namespace

int runHeadless(const GameHooks& hooks, const RunOptions& options, std::istream& script, std::ostream& out,
                std::ostream& err) {
    HarnessOutput output(out);  // first, so that every warning of the launch is printed too
    std::unique_ptr<LaunchedGame> game =
        launchGame(hooks, options, std::make_unique<HeadlessRun>(hooks, options, script, output, err));
    return game ? game->driver->run() : 1;
}

}  // namespace engine
