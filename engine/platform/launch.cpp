#include "launch.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <utility>

#include "pictures_decoded_ahead.h"

namespace engine {

std::uint32_t RunContext::chooseSeed() const {
    return static_cast<std::uint32_t>(std::time(nullptr));
}

std::unique_ptr<LaunchedGame> launchGame(const GameHooks& hooks, const RunOptions& options,
                                         std::unique_ptr<RunContext> context) {
    std::string error;
    std::optional<RunFolders> folders = prepareRunFolders(options, error);
    if (!folders) {
        context->sayCannotStart(error);
        return nullptr;
    }
    auto game =
        std::make_unique<LaunchedGame>(LaunchedGame{std::move(*folders), nullptr, nullptr, nullptr, nullptr});
    const std::string& assets = game->folders.assets;

    // Decoded while the context opens, the longest step of a start; uploaded once the GL is up.
    std::unique_ptr<PicturesDecodedAhead> firstPictures =
        context->decodesAhead() ? startDecodingAhead(assets, hooks.firstPictures) : nullptr;
    game->app = hooks.createApp();
    game->app->initGLContextAttrs();
    if (!context->open(game->app->getGLContextAttrs())) return nullptr;
    game->context = std::move(context);

    game->services = std::make_unique<RunServices>(
        assets, game->folders.data, game->context->getFramePixels(), game->context->createAudio(assets));
    RunServices& services = *game->services;
    game->context->prepareServices(services);
    services.textures.adoptDecodedAhead(std::move(firstPictures));
    game->driver = game->context->makeDriver(*game->app, services, game->folders);

    const std::uint32_t seed = game->context->chooseSeed();
    services.engine.getRandom().seed(seed);
    std::srand(seed);
    game->driver->beforeLaunch();
    game->app->applicationDidFinishLaunching();
    game->driver->afterLaunch();
    return game;
}

}  // namespace engine
