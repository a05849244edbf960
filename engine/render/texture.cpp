#include "engine/render/texture.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
#include <thread>

#include "atlas_packer.h"
#include "engine/services/asset_file.h"
#include "engine/services/log.h"
#include "font_cache.h"
#include "gl_objects.h"
#include "picture_coverage.h"
#include "surface.h"

namespace engine {

namespace {

TextureCache* g_currentCache = nullptr;

// Premultiplies in place; true when every pixel is fully opaque. Each channel
// becomes round(c · a / 255), as (t + (t >> 8)) >> 8 with t = c · a + 128 (exact
// for 8-bit values); red and blue go together in the two halves of one word,
// where neither can carry into the other.
bool premultiply(std::vector<std::uint8_t>& pixels) {
    bool opaque = true;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const std::uint32_t a = pixels[i + 3];
        if (a == 255) continue;
        opaque = false;
        std::uint32_t word;
        std::memcpy(&word, &pixels[i], 4);
        std::uint32_t rb = (word & 0x00ff00ffu) * a + 0x00800080u;
        rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
        std::uint32_t g = ((word >> 8) & 0xffu) * a + 0x80u;
        g = ((g + (g >> 8)) >> 8) & 0xffu;
        word = rb | (g << 8) | (word & 0xff000000u);
        std::memcpy(&pixels[i], &word, 4);
    }
    return opaque;
}

bool allOpaque(const std::uint8_t* rgba, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i)
        if (rgba[i * 4 + 3] != 255) return false;
    return true;
}

// A decoded picture, premultiplied, before it goes to GL.
struct Picture {
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    bool opaque = false;
    std::shared_ptr<const PictureCoverage> coverage;
};

// A picture file decoded, or why it could not be.
struct DecodedPicture {
    std::optional<Picture> picture;
    bool missing = false;
    std::string reason;  // why a file that is there gives no picture ("" when it does not decode)
};

DecodedPicture decodePicture(const std::string& path, int maxSide) {
    DecodedPicture result;
    const AssetBytes file = readAssetFile(path, kMaxPictureFileBytes);
    if (!file.bytes) {
        result.missing = file.fault == AssetFault::Missing;
        result.reason = describeAssetFault(file.fault, kMaxPictureFileBytes);
        return result;
    }
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(file.bytes->data()), file.bytes->size());
    // Refused from its header, before the decoder sets aside room for every
    // pixel it claims: a few bytes can claim gigabytes.
    const std::optional<PictureDimensions> size = readPngSize(bytes);
    if (!size) return result;
    if (size->width > std::uint32_t(maxSide) || size->height > std::uint32_t(maxSide)) {
        result.reason = std::to_string(size->width) + " x " + std::to_string(size->height) +
                        " pixels, more than the GL's largest texture side " + std::to_string(maxSide);
        return result;
    }
    SurfacePtr rgba = decodePngAsRgba(bytes);
    if (!rgba) return result;
    Picture picture{copyPixels(*rgba), rgba->w, rgba->h, false, nullptr};
    picture.opaque = premultiply(picture.pixels);
    if (!picture.opaque)
        picture.coverage = measureCoverage(picture.pixels.data(), picture.width, picture.height);
    result.picture = std::move(picture);
    return result;
}

// Each thread holds a decoded picture and its converted copy at once, and keeps
// what it freed for its next picture: past four, more threads only cost memory.
constexpr unsigned kMostDecodingThreads = 4;

// Decodes `paths` side by side on the machine's cores: a hidden-object level
// asks for sixty pictures at once, and each decodes on its own (the decoder
// works on one picture's own state; only the upload to GL waits for the main
// thread). The results keep the order of `paths`.
std::vector<DecodedPicture> decodePictures(const std::vector<std::string>& paths, int maxSide) {
    std::vector<DecodedPicture> pictures(paths.size());
    if (paths.empty()) return pictures;
    IMG_Init(IMG_INIT_PNG);  // the decoder's one-time set-up, before any worker needs it
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i; (i = next++) < paths.size();) pictures[i] = decodePicture(paths[i], maxSide);
    };
    const unsigned workers = std::min(
        {std::max(1u, std::thread::hardware_concurrency()), kMostDecodingThreads, unsigned(paths.size())});
    std::vector<std::thread> threads;
    try {
        while (threads.size() + 1 < workers) threads.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: the ones started, and this one, share the rest.
    }
    work();
    for (std::thread& t : threads) t.join();
    return pictures;
}

// Copies `picture` onto a sheet of `sheetWidth` pixels a row at (x, y), with
// its edge pixels repeated once around it.
void copyWithBorder(const Picture& picture, std::vector<std::uint8_t>& sheet, int sheetWidth, int x, int y) {
    const auto rowBytes = std::size_t(picture.width) * 4;
    const auto sheetRow = [&](int row) {
        return sheet.data() + (std::size_t(row) * std::size_t(sheetWidth)) * 4;
    };
    for (int row = -kAtlasBorder; row < picture.height + kAtlasBorder; ++row) {
        const int from = std::clamp(row, 0, picture.height - 1);
        const std::uint8_t* src = picture.pixels.data() + std::size_t(from) * rowBytes;
        std::uint8_t* dst = sheetRow(y + row) + std::size_t(x) * 4;
        std::memcpy(dst, src, rowBytes);
        for (int b = 1; b <= kAtlasBorder; ++b) {
            std::memcpy(dst - b * 4, src, 4);
            std::memcpy(dst + rowBytes + std::size_t(b - 1) * 4, src + rowBytes - 4, 4);
        }
    }
}

}  // namespace

std::shared_ptr<Texture> Texture::fromRgba(const std::uint8_t* rgba, int w, int h) {
    std::vector<std::uint8_t> pixels(rgba, rgba + std::size_t(w) * std::size_t(h) * 4);
    premultiply(pixels);
    return Texture::fromPremultipliedRgba(pixels.data(), w, h);
}

std::shared_ptr<Texture> Texture::fromPremultipliedRgba(const std::uint8_t* rgba, int w, int h) {
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = w;
    t->height_ = h;
    t->opaque_ = rgba && allOpaque(rgba, std::size_t(w) * std::size_t(h));
    t->name_ = gl::createTexture(w, h, rgba);
    return t;
}

std::shared_ptr<Texture> Texture::inside(std::shared_ptr<const Texture> sheet, int x, int y, int w, int h,
                                         bool opaque) {
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = w;
    t->height_ = h;
    t->opaque_ = opaque;
    const auto sw = float(sheet->width_), sh = float(sheet->height_);
    t->uv_ = {float(x) / sw, float(y) / sh, float(x + w) / sw, float(y + h) / sh};
    t->sheet_ = std::move(sheet);
    return t;
}

Texture::~Texture() {
    gl::deleteObject(gl::ObjectKind::Texture, name_);
}

TextureCache::TextureCache(std::string assetDir)
    : dir_(std::move(assetDir)), fonts_(std::make_unique<FontCache>()) {}

TextureCache::~TextureCache() {
    if (g_currentCache == this) g_currentCache = nullptr;
}

TextureCache* TextureCache::current() {
    return g_currentCache;
}
void TextureCache::setCurrent(TextureCache* cache) {
    g_currentCache = cache;
}

std::string TextureCache::pathOf(const std::string& fileName) const {
    if (dir_.empty()) return fileName;
    return (std::filesystem::path(dir_) / fileName).string();
}

std::shared_ptr<Texture> TextureCache::get(const std::string& fileName) {
    ++asks_;
    if (auto it = textures_.find(fileName); it != textures_.end()) {
        it->second.lastAsked = asks_;
        return it->second.texture;
    }
    if (auto atlas = atlasOf_.find(fileName); atlasesEnabled_ && atlas != atlasOf_.end()) {
        loadAtlas(atlas->second);
        if (auto it = textures_.find(fileName); it != textures_.end()) return it->second.texture;
    }
    std::shared_ptr<Texture> texture = loadAlone(fileName);
    // A failed name stays cached as null, so it is tried (and reported) once.
    textures_.emplace(fileName, Entry{texture, asks_});
    return texture;
}

std::shared_ptr<Texture> TextureCache::loadAlone(const std::string& fileName) {
    DecodedPicture decoded = decodePicture(pathOf(fileName), gl::maxTextureSide());
    if (!decoded.picture) {
        warnOnce(decoded.missing          ? "missing asset " + fileName
                 : decoded.reason.empty() ? "bad picture " + fileName
                                          : "bad picture " + fileName + " (" + decoded.reason + ")");
        return nullptr;
    }
    Picture& picture = *decoded.picture;
    std::shared_ptr<Texture> texture =
        Texture::fromPremultipliedRgba(picture.pixels.data(), picture.width, picture.height);
    texture->coverage_ = std::move(picture.coverage);
    return texture;
}

// Every picture of the atlas that is not loaded yet and can be read goes onto
// its sheets; the rest are left for get() to load alone (and report).
void TextureCache::loadAtlas(std::size_t atlas) {
    std::vector<std::string> wanted, paths;
    for (const std::string& name : atlases_[atlas]) {
        if (textures_.count(name) != 0) continue;
        wanted.push_back(name);
        paths.push_back(pathOf(name));
    }
    std::vector<std::string> names;
    std::vector<Picture> pictures;
    std::vector<DecodedPicture> decoded = decodePictures(paths, gl::maxTextureSide());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        if (!decoded[i].picture) continue;
        names.push_back(wanted[i]);
        pictures.push_back(std::move(*decoded[i].picture));
    }
    std::vector<PictureSize> sizes;
    for (const Picture& p : pictures) sizes.push_back({p.width, p.height});
    const AtlasLayout layout = packAtlas(sizes);

    std::vector<std::shared_ptr<const Texture>> sheets;
    for (const AtlasLayout::SheetSize& size : layout.sheets) {
        std::vector<std::uint8_t> pixels(std::size_t(size.width) * std::size_t(size.height) * 4, 0);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const std::optional<AtlasPlace>& place = layout.places[i];
            if (place && place->sheet == sheets.size())
                copyWithBorder(pictures[i], pixels, size.width, place->x, place->y);
        }
        sheets.push_back(Texture::fromPremultipliedRgba(pixels.data(), size.width, size.height));
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        Picture& p = pictures[i];
        const std::optional<AtlasPlace>& place = layout.places[i];
        std::shared_ptr<Texture> texture =
            place ? Texture::inside(sheets[place->sheet], place->x, place->y, p.width, p.height, p.opaque)
                  : Texture::fromPremultipliedRgba(p.pixels.data(), p.width, p.height);
        texture->coverage_ = std::move(p.coverage);
        textures_.emplace(names[i], Entry{std::move(texture), asks_});
    }
}

void TextureCache::addAtlas(std::vector<std::string> fileNames) {
    const std::size_t index = atlases_.size();
    for (const std::string& name : fileNames) atlasOf_.emplace(name, index);
    atlases_.push_back(std::move(fileNames));
}

namespace {

// What the cache lets go of as one: a picture of its own, or a whole atlas.
struct Releasable {
    std::vector<std::string> names;
    std::size_t bytes = 0;
    std::uint64_t lastAsked = 0;
    bool held = false;
};

std::size_t pixelBytes(const Texture& t) {
    return std::size_t(t.getSheetWidth()) * std::size_t(t.getSheetHeight()) * 4;
}

}  // namespace

std::size_t TextureCache::releaseUnused() {
    std::unordered_map<std::size_t, Releasable> atlases;  // by atlas index
    std::vector<Releasable> units;
    std::unordered_set<const Texture*> sheetsCounted;
    for (const auto& [name, entry] : textures_) {
        if (!entry.texture) continue;  // a failed name: kept, so it is reported once
        // Held by the cache alone: its entry is the only owner.
        const bool held = entry.texture.use_count() > 1;
        const auto atlas = atlasOf_.find(name);
        Releasable* unit = nullptr;
        if (entry.texture->getSheet() && atlas != atlasOf_.end()) {
            unit = &atlases[atlas->second];
            if (sheetsCounted.insert(entry.texture->getSheet()).second)
                unit->bytes += pixelBytes(*entry.texture);
        } else {
            unit = &units.emplace_back();
            unit->bytes = pixelBytes(*entry.texture);
        }
        unit->names.push_back(name);
        unit->held = unit->held || held;
        unit->lastAsked = std::max(unit->lastAsked, entry.lastAsked);
    }
    for (auto& [index, unit] : atlases) units.push_back(std::move(unit));
    std::erase_if(units, [](const Releasable& u) { return u.held; });
    std::sort(units.begin(), units.end(),
              [](const Releasable& a, const Releasable& b) { return a.lastAsked < b.lastAsked; });
    std::size_t unheldBytes = 0;
    for (const Releasable& u : units) unheldBytes += u.bytes;
    std::size_t released = 0;
    for (const Releasable& u : units) {
        if (unheldBytes <= keepBudget_) break;
        for (const std::string& name : u.names) textures_.erase(name);
        released += u.names.size();
        unheldBytes -= u.bytes;
    }
    return released;
}

std::size_t TextureCache::getResidentBytes() const {
    std::unordered_set<const Texture*> counted;
    std::size_t bytes = 0;
    for (const auto& [name, entry] : textures_) {
        if (!entry.texture) continue;
        const Texture* own = entry.texture->getSheet() ? entry.texture->getSheet() : entry.texture.get();
        if (counted.insert(own).second) bytes += pixelBytes(*own);
    }
    return bytes;
}

void TextureCache::clear() {
    textures_.clear();
    warned_.clear();
    refused_.clear();
}

void TextureCache::warnOnce(const std::string& line) {
    if (warned_.insert(line).second) warn("%s", line.c_str());
}

FontCache& TextureCache::getFonts() {
    return *fonts_;
}

std::size_t TextureCache::countLoaded() const {
    return std::size_t(std::count_if(textures_.begin(), textures_.end(),
                                     [](const auto& t) { return t.second.texture != nullptr; }));
}

}  // namespace engine
