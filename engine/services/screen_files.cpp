#include "engine/services/screen_files.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

std::unique_ptr<ScreenFilesSource>& installedSource() {
    static std::unique_ptr<ScreenFilesSource> source;
    return source;
}

}  // namespace

void setScreenFilesSource(std::unique_ptr<ScreenFilesSource> source) {
    installedSource() = std::move(source);
}

bool areScreenFilesReady(const std::string& key) {
    const auto& source = installedSource();
    return !source || source->isReady(key);
}

float getScreenFilesProgress(const std::string& key) {
    if (areScreenFilesReady(key)) return 1.0f;
    return std::clamp(installedSource()->getProgress(key), 0.0f, 1.0f);
}

void requestScreenFiles(const std::string& key) {
    if (!areScreenFilesReady(key)) installedSource()->request(key);
}

}  // namespace engine
