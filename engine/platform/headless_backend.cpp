#include "headless_backend.h"

#include <cstdlib>
#include <ctime>
#include <ostream>
#include <random>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/services/log.h"
#include "harness.h"
#include "headless_context.h"
#include "pictures_decoded_ahead.h"
#include "renderer_probes.h"
#include "run_services.h"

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

std::uint32_t chooseSeed(const RunOptions& options) {
    if (options.seed) return *options.seed;
    return std::random_device{}() ^ static_cast<std::uint32_t>(std::time(nullptr));
}

// Effects end by themselves on the simulated clock, as they would in real time on the desktop.
double followSimulatedClock() {
    return Engine::exists() ? Engine::current().getTime() : 0.0;
}

}  // namespace

int runHeadless(const GameHooks& hooks, const RunOptions& options, std::istream& script, std::ostream& out,
                std::ostream& err) {
    HarnessOutput output(out);  // first, so that every warning of the launch is printed too
    std::string error;
    const std::optional<RunFolders> folders = prepareRunFolders(options, error);
    if (!folders) {
        err << error << "\n";
        output.printLine("error", error);
        return 1;
    }

    // Decoded while EGL starts, the longest step of a start; uploaded once the GL is up.
    std::unique_ptr<PicturesDecodedAhead> firstPictures =
        startDecodingAhead(folders->assets, hooks.firstPictures);
    std::unique_ptr<Application> app = hooks.createApp();
    app->initGLContextAttrs();
    std::unique_ptr<HeadlessContext> context;
    try {
        context = std::make_unique<HeadlessContext>(options.width, options.height);
    } catch (const std::runtime_error& e) {
        err << "casolara: " << e.what() << "\n";
        return 1;
    }

    const TracingSwitch tracing(options.trace);
    RunServices services(folders->assets, folders->data, Size(float(options.width), float(options.height)),
                         createSilentAudio(folders->assets, followSimulatedClock));
    services.renderer.setDefaultFramebuffer(context->getFramebuffer());
    RendererProbes::setPlainDrawing(services.renderer, options.plainRender);
    // The screen's framebuffer keeps its pixels: a frame redraws only what changed.
    services.renderer.setRedrawRule(options.fullRedraw ? RedrawRule::EveryFrame : RedrawRule::ChangedParts);
    services.textures.setAtlasesEnabled(!options.plainRender);
    services.textures.adoptDecodedAhead(std::move(firstPictures));
    const std::time_t epoch = options.epoch ? static_cast<std::time_t>(*options.epoch) : std::time(nullptr);
    Harness harness(*app, services, hooks,
                    {options.drawEveryFrame, [&context] { context->present(); }, epoch}, output);

    const std::uint32_t seed = chooseSeed(options);
    services.engine.getRandom().seed(seed);
    std::srand(seed);

    writeStoreSeeds(services.store, options);
    app->applicationDidFinishLaunching();

    int code = 0;
    if (options.autoplay)
        code = hooks.autoplay(harness, {seed, options.shots, options.monkey});
    else if (!harness.runScript(script))
        code = 2;  // the script could not be run whole, as when it cannot be opened
    return code;
}

}  // namespace engine
