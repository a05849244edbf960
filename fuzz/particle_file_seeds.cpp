// Writes the seeds of the particle_file fuzz target into a folder: each of the
// game's particle files as the asset generator writes it (XML), the same as a
// binary property list, and both again carrying their picture inside
// ("textureImageData": gzip, base64 text in XML, data in binary) instead of
// naming it. Generated at build time, so no binary blob is kept in the tree.
//   particle_file_seeds OUTPUT_DIR

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "particle_files.h"
#include "plist_write.h"

namespace {

namespace fs = std::filesystem;
using engine::fuzz::PlistFormat;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A gzip stream (not zlib's own header), as the particle editors embed a picture.
engine::PlistData gzipped(const std::string& bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    engine::PlistData out(deflateBound(&stream, bytes.size()) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("deflate did not finish");
    out.resize(stream.total_out);
    return out;
}

std::string base64(const engine::PlistData& bytes) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = std::uint32_t(bytes[i]) << 16;
        if (n > 1) group |= std::uint32_t(bytes[i + 1]) << 8;
        if (n > 2) group |= bytes[i + 2];
        for (std::size_t k = 0; k < 4; ++k) text += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=';
        if (i % 57 == 54) text += '\n';  // the editors break the text into lines
    }
    return text;
}

// The system's settings as a dictionary, read back from the generator's text.
engine::PlistDict settingsOf(const assetgen::ParticleRecipe& recipe) {
    const std::optional<engine::PlistDict> dict = engine::readPlistDict(assetgen::particleFileText(recipe));
    if (!dict) throw std::runtime_error(std::string("unreadable particle file ") + recipe.fileName);
    return *dict;
}

void writeSeeds(const assetgen::ParticleRecipe& recipe, const fs::path& out) {
    const std::string stem = fs::path(recipe.fileName).stem().string();
    writeBytes(out / (stem + ".plist"), assetgen::particleFileText(recipe));
    engine::PlistDict dict = settingsOf(recipe);
    writeBytes(out / (stem + ".bplist"),
               engine::fuzz::writePlist(engine::fuzz::plistOf(dict).get(), PlistFormat::Binary));

    const fs::path picture = out / "picture.png";
    assetgen::drawParticleTexture(recipe.texture, picture);
    const engine::PlistData carried = gzipped(readBytes(picture));
    fs::remove(picture);
    dict.erase("textureFileName");
    dict["textureImageData"] = base64(carried);
    writeBytes(out / (stem + "_carried.plist"),
               engine::fuzz::writePlist(engine::fuzz::plistOf(dict).get(), PlistFormat::Xml));
    dict["textureImageData"] = carried;
    writeBytes(out / (stem + "_carried.bplist"),
               engine::fuzz::writePlist(engine::fuzz::plistOf(dict).get(), PlistFormat::Binary));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: particle_file_seeds OUTPUT_DIR\n");
        return 2;
    }
    const fs::path out = argv[1];
    fs::create_directories(out);
    for (const assetgen::ParticleRecipe& recipe : assetgen::particleRecipes()) writeSeeds(recipe, out);
    return 0;
}
