#include "pictures_decoded_ahead.h"

#include <algorithm>
#include <utility>

namespace engine {

PicturesDecodedAhead::PicturesDecodedAhead(std::vector<std::string> paths) : paths_(std::move(paths)) {
    prepareDecoder();  // here, before the workers, as the main thread's other decoding does
    decoding_ = std::async(std::launch::async,
                           [paths = paths_] { return decodePictures(paths, kMostSide); });
}

PicturesDecodedAhead::~PicturesDecodedAhead() {
    if (decoding_.valid()) decoding_.wait();
}

void PicturesDecodedAhead::waitForWorkers() {
    if (decoding_.valid()) decoded_ = decoding_.get();
}

std::optional<Picture> PicturesDecodedAhead::take(const std::string& path, int maxSide) {
    const auto at = std::find(paths_.begin(), paths_.end(), path);
    if (at == paths_.end()) return std::nullopt;
    waitForWorkers();
    std::optional<Picture>& picture = decoded_[std::size_t(at - paths_.begin())].picture;
    std::optional<Picture> taken = std::exchange(picture, std::nullopt);
    if (taken && (taken->width > maxSide || taken->height > maxSide)) return std::nullopt;
    return taken;
}

bool PicturesDecodedAhead::isSpent() {
    waitForWorkers();
    return std::none_of(decoded_.begin(), decoded_.end(), [](const DecodedPicture& d) { return d.picture; });
}

}  // namespace engine
