#pragma once
// The one launch of the game, whatever runs it (the desktop's window, the
// headless harness, the browser's canvas): the folders, the application, the
// run's GL context, the services over it, the frame driver, the seed and the
// first scene. Each way of running brings only its context and its driver.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/application.h"
#include "engine/platform/main_entry.h"
#include "run_options.h"
#include "run_services.h"

namespace engine {

/// What drives the frames once the game has launched: a loop, the browser's
/// animation frames, the harness's script or the player bot.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    /// Just before the game builds its first scene.
    virtual void beforeLaunch() {}
    /// Just after it.
    virtual void afterLaunch() {}
    /// Drives the frames; returns the exit code (at once on a page, whose
    /// browser then calls the frames back for as long as it lives).
    virtual int run() = 0;
};

/// The GL context of a way of running, with what the launch asks of it.
class RunContext {
public:
    virtual ~RunContext() = default;
    /// Says why the run cannot start (no data folder to hold).
    virtual void sayCannotStart(const std::string& line) = 0;
    /// Whether the first screen's pictures are decoded on worker threads
    /// while the context opens (a page has no threads).
    virtual bool decodesAhead() const { return true; }
    /// Opens the context the application asks for and makes it current;
    /// false (having said why) when there is none.
    virtual bool open(const GLContextAttrs& attrs) = 0;
    /// The frame the game lays itself out for, in pixels.
    virtual Size getFramePixels() const = 0;
    virtual std::unique_ptr<Audio> createAudio(const std::string& assetDir) = 0;
    /// The services set up for this context, before anything is drawn.
    virtual void prepareServices(RunServices&) {}
    /// The frame driver, made over the services before the game launches.
    virtual std::unique_ptr<FrameDriver> makeDriver(Application& app, RunServices& services,
                                                    const RunFolders& folders) = 0;
    /// The seed of the game's random numbers (and of rand()).
    virtual std::uint32_t chooseSeed() const;
};

/// Everything a run holds, in the order it goes: the driver first, then the
/// services (the scenes with the engine), the context, the app, the folders.
struct LaunchedGame {
    RunFolders folders;
    std::unique_ptr<Application> app;
    std::unique_ptr<RunContext> context;
    std::unique_ptr<RunServices> services;
    std::unique_ptr<FrameDriver> driver;
};

/// Launches the game in `context`: its first scene is built and the driver is
/// ready to run. Nothing when the run cannot start (the context said why).
std::unique_ptr<LaunchedGame> launchGame(const GameHooks& hooks, const RunOptions& options,
                                         std::unique_ptr<RunContext> context);

}  // namespace engine
