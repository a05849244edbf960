#pragma once
// Pictures decoded on worker threads before the texture cache asks for them:
// the first screen's, while the GL context starts, so that the main thread
// only uploads them once the GL is up. The cache takes each one when it is
// first asked for; what it takes is what decoding it then would have given.
// A picture that did not decode here (missing, broken, too large) is decoded
// again when asked for, so that its warning is the one it always was, printed
// at the moment it always was.

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "picture_decoding.h"

namespace engine {

class PicturesDecodedAhead {
public:
    /// The longest side decoded ahead: any GL the game runs on takes it, and a
    /// header claiming more is left to the cache, which knows the GL's own limit.
    static constexpr int kMostSide = 4096;

    /// Starts decoding the files at `paths`; the calling thread goes on at once.
    explicit PicturesDecodedAhead(std::vector<std::string> paths);
    /// Waits for the workers still decoding.
    ~PicturesDecodedAhead();
    PicturesDecodedAhead(const PicturesDecodedAhead&) = delete;
    PicturesDecodedAhead& operator=(const PicturesDecodedAhead&) = delete;

    /// The picture of the file at `path`, waiting for the workers if they are
    /// still at it; nothing when it was not decoded ahead, was taken before,
    /// gave no picture, or has a side longer than `maxSide`.
    std::optional<Picture> take(const std::string& path, int maxSide);
    /// True once every picture that decoded has been taken.
    bool isSpent();

private:
    void waitForWorkers();

    std::vector<std::string> paths_;
    std::future<std::vector<DecodedPicture>> decoding_;
    std::vector<DecodedPicture> decoded_;
};

}  // namespace engine
