#include "pictures_decoded_ahead.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace engine {

PicturesDecodedAhead::PicturesDecodedAhead(std::vector<std::string> paths)
    : paths_(std::move(paths)),
      decoded_(paths_.size()),
      done_(paths_.size(), false),
      taken_(paths_.size(), false) {
    const unsigned workers = std::min(
        {std::max(1u, std::thread::hardware_concurrency()), kMostDecodingThreads, unsigned(paths_.size())});
    try {
        while (workers_.size() < workers) workers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        // No more threads to be had: the ones started share the pictures.
    }
    if (workers_.empty()) work();  // no thread at all: here, then
}

PicturesDecodedAhead::~PicturesDecodedAhead() {
    next_ = paths_.size();  // what no worker has begun is not needed any more
    for (std::thread& t : workers_) t.join();
}

// Each worker takes the next picture in the order given (the order the screen
// asks for them, so that the first is ready first).
void PicturesDecodedAhead::work() {
    for (std::size_t i; (i = next_++) < paths_.size();) {
        DecodedPicture picture = decodePicture(paths_[i], kMostSide);
        const std::lock_guard lock(mutex_);
        decoded_[i] = std::move(picture);
        done_[i] = true;
        finished_.notify_all();
    }
}

std::optional<DecodedPicture> PicturesDecodedAhead::take(const std::string& path, int maxSide) {
    const auto at = std::find(paths_.begin(), paths_.end(), path);
    if (at == paths_.end()) return std::nullopt;
    const auto i = std::size_t(at - paths_.begin());
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return done_[i]; });
    if (taken_[i]) return std::nullopt;
    taken_[i] = true;
    DecodedPicture taken = std::exchange(decoded_[i], {});
    const std::optional<Picture>& picture = taken.picture;
    if (picture && (picture->width > maxSide || picture->height > maxSide)) return std::nullopt;
    if (taken.longestSide > 0 && taken.longestSide <= maxSide) return std::nullopt;
    return taken;
}

void PicturesDecodedAhead::waitForAll() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return std::all_of(done_.begin(), done_.end(), [](bool d) { return d; }); });
}

bool PicturesDecodedAhead::isSpent() {
    const std::lock_guard lock(mutex_);
    return std::all_of(taken_.begin(), taken_.end(), [](bool t) { return t; });
}

}  // namespace engine
