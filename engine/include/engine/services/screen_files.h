#pragma once
// Whether a screen's files are there to read. On the desktop and in the
// headless run the whole pack is on disk from the start: every screen is
// ready at once. In the browser the pack arrives in packages after the first
// frame; the page knows which packages each screen reads (by the screen's
// key: "title", "room_select", "loading", "room1" … "room5", "hidden1" …
// "hidden30") and the platform installs it as the source of these answers.

#include <memory>
#include <string>

namespace engine {

/// Where the answers come from: the platform whose files arrive late.
class ScreenFilesSource {
public:
    virtual ~ScreenFilesSource() = default;
    virtual bool isReady(const std::string& key) = 0;
    /// The share of the screen's bytes that is in, 0 to 1.
    virtual float getProgress(const std::string& key) = 0;
    /// Asks for the screen's files before any other.
    virtual void request(const std::string& key) = 0;
};

/// Installs the source (null: every screen ready, as on the desktop).
void setScreenFilesSource(std::unique_ptr<ScreenFilesSource> source);

/// True when every file screen `key` reads is there.
bool areScreenFilesReady(const std::string& key);
/// How much of the screen's files is in, 0 to 1 (1 once ready).
float getScreenFilesProgress(const std::string& key);
/// Asks that the screen's files come before any other (nothing when ready).
void requestScreenFiles(const std::string& key);

}  // namespace engine
