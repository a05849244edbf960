#pragma once
// The application base the game derives from, and the run loops.

#include <memory>
#include <optional>
#include <string>

namespace engine {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8,
        multisamplingCount = 0;
};

class Application {
public:
    virtual ~Application() = default;
    /// Called once when the engine has started; the game builds its first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    /// Asked before the drawing surface is created.
    virtual void initGLContextAttrs() {}
    const GLContextAttrs& getGLContextAttrs() const { return attrs_; }
    void setGLContextAttrs(const GLContextAttrs& a) { attrs_ = a; }

    /// The view: created by the game under a name (the window title).
    bool hasView() const { return viewName_.has_value(); }
    void createView(const std::string& name) { viewName_ = name; }

private:
    GLContextAttrs attrs_;
    std::optional<std::string> viewName_;
};

struct DesktopOptions {
    std::string assetDir;
    std::string dataDir;
    int width = 1024, height = 768;
};
/// Opens the SDL2 window and runs the game until it ends. Returns the exit code.
int runDesktop(Application& app, const DesktopOptions& options);

}  // namespace engine
