#pragma once
// Pictures decoded on worker threads before the texture cache asks for them:
// the first screen's, while the GL context starts, so that the main thread
// only uploads them once the GL is up. The cache takes each one when it is
// first asked for; what it takes is what decoding it then would have given.
// A picture that did not decode here (missing, broken, too many pixels) is
// not read again: the cache takes why, and warns of it when the picture is
// asked for, as it would have had it decoded the file then. Only a picture
// refused here for a side longer than the GL may take is left to the cache,
// which knows the GL's own limit.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "picture_decoding.h"

namespace engine {

class PicturesDecodedAhead {
public:
    /// The longest side decoded ahead: any GL the game runs on takes it, and a
    /// header claiming more is left to the cache, which knows the GL's own limit.
    static constexpr int kMostSide = 4096;

    /// Starts decoding the files at `paths`, in that order, on worker threads;
    /// the calling thread goes on at once.
    explicit PicturesDecodedAhead(std::vector<std::string> paths);
    /// Waits for the pictures being decoded; those not begun are left.
    ~PicturesDecodedAhead();
    PicturesDecodedAhead(const PicturesDecodedAhead&) = delete;
    PicturesDecodedAhead& operator=(const PicturesDecodedAhead&) = delete;

    /// What decoding the file at `path` gave (a picture, or why none), waiting
    /// for it if it is still being decoded; nothing when it was not decoded
    /// ahead, was taken before, or when its sides were weighed against
    /// another limit than `maxSide` (a picture longer than it, or one refused
    /// here for a side that `maxSide` takes): the cache decodes that one itself.
    std::optional<DecodedPicture> take(const std::string& path, int maxSide);
    /// True once every picture is decoded and taken.
    bool isSpent();
    /// Waits until every picture is decoded.
    void waitForAll();

private:
    void work();

    const std::vector<std::string> paths_;
    std::atomic<std::size_t> next_ = 0;  // the next picture a worker takes on
    std::mutex mutex_;                   // guards what follows
    std::condition_variable finished_;   // a picture was decoded
    std::vector<DecodedPicture> decoded_;
    std::vector<bool> done_;
    std::vector<bool> taken_;
    std::vector<std::thread> workers_;  // last: they go first, while all above is still there
};

}  // namespace engine
