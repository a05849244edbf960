#include "web_page.h"

extern "C" {
int casolara_page_screenReady(const char* key);
double casolara_page_screenProgress(const char* key);
void casolara_page_awaitScreen(const char* key);
void casolara_page_savedSettings();
int casolara_page_isStopped();
void casolara_page_console(int level, const char* line);
void casolara_page_firstFrame();
int casolara_page_isTurnedAway();
}

namespace engine::web {
namespace {

class PageScreenFiles final : public ScreenFilesSource {
public:
    bool isReady(const std::string& key) override { return casolara_page_screenReady(key.c_str()) != 0; }
    float getProgress(const std::string& key) override {
        return static_cast<float>(casolara_page_screenProgress(key.c_str()));
    }
    void request(const std::string& key) override { casolara_page_awaitScreen(key.c_str()); }
};

// The console's levels as the page's bridge numbers them.
enum ConsoleLevel { kConsoleLog = 0, kConsoleWarn = 1, kConsoleError = 2 };

}  // namespace

std::unique_ptr<ScreenFilesSource> makePageScreenFiles() {
    return std::make_unique<PageScreenFiles>();
}
void noteSettingsSaved() {
    casolara_page_savedSettings();
}
bool isPlayStopped() {
    return casolara_page_isStopped() != 0;
}
void writeConsoleLine(LogKind kind, const std::string& line) {
    // A message box tells the player something went wrong (a save that failed):
    // an error. Trace lines and the game's own lines are ordinary log lines.
    switch (kind) {
        case LogKind::Warn:
            casolara_page_console(kConsoleWarn, ("warn\t" + line).c_str());
            break;
        case LogKind::Box:
            casolara_page_console(kConsoleError, ("box\t" + line).c_str());
            break;
        case LogKind::Log:
            casolara_page_console(kConsoleLog, line.c_str());
            break;
        default:
            casolara_page_console(kConsoleLog, (std::string(logKindName(kind)) + "\t" + line).c_str());
            break;
    }
}
void reportFirstFrame() {
    casolara_page_firstFrame();
}

bool isTurnedAway() {
    return casolara_page_isTurnedAway() != 0;
}

}  // namespace engine::web
