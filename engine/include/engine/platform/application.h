#pragma once
// The application base the game derives from.
//
// The platform creates the drawing surface before it calls
// applicationDidFinishLaunching(), so on the desktop the window already exists
// when the game asks for its view: createView() then names it (the window
// title). hasView() stays false until the game has created its view.

#include <optional>
#include <string>

namespace engine {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8,
        multisamplingCount = 0;
};

/// The platform's window as the application sees it: told the view's name.
class ViewHost {
public:
    virtual ~ViewHost() = default;
    virtual void setViewName(const std::string& name) = 0;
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
    void createView(const std::string& name) {
        viewName_ = name;
        if (viewHost_) viewHost_->setViewName(name);
    }

    /// The platform attaches its window (borrowed; null detaches it).
    void attachViewHost(ViewHost* host) { viewHost_ = host; }

private:
    GLContextAttrs attrs_;
    std::optional<std::string> viewName_;
    ViewHost* viewHost_ = nullptr;
};

}  // namespace engine
