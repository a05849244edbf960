#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

#include "atlas_packer.h"
#include "engine/render/texture.h"
#include "engine/services/log.h"
#include "font_cache.h"
#include "gl_objects.h"
#include "picture_decoding.h"
#include "pictures_decoded_ahead.h"
#include "sheet_space.h"

namespace engine {

namespace {

TextureCache* g_currentCache = nullptr;

// Copies `picture` onto a sheet of `sheetWidth` pixels a row at (x, y), with
// its edge pixels repeated once around it.
void copyWithBorder(const Picture& picture, std::vector<std::uint8_t>& sheet, int sheetWidth, int x, int y) {
    const auto rowBytes = std::size_t(picture.width) * 4;
    const auto sheetRow = [&](int row) {
        return sheet.data() + (std::size_t(row) * std::size_t(sheetWidth)) * 4;
    };
    // The clamp maps rows outside the picture to its first or last row: with a border of 1 and
    // height 4, rows -1 to 4 read 0, 0, 1, 2, 3, 3. Border rows get side pixels too, which fills
    // the corners. The place needs kAtlasBorder free pixels on every side, or these writes reach a
    // neighbour or leave the sheet.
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

// The widest picture of its own that is copied into a sheet's free rows.
constexpr int kSmallPictureWidth = 512;

int withSpareRows(int packedHeight, int spareRows) {
    return packedHeight + spareRows <= kAtlasSheetSide ? packedHeight + spareRows : packedHeight;
}

// The pictures of one atlas sheet and where each goes on it.
struct SheetMaking {
    int width = 0, height = 0;
    std::vector<Picture> pictures;
    std::vector<AtlasPlace> places;

    std::vector<std::uint8_t> makePixels() const {
        std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4, 0);
        for (std::size_t i = 0; i < pictures.size(); ++i)
            copyWithBorder(pictures[i], pixels, width, places[i].x, places[i].y);
        return pixels;
    }
};

}  // namespace

std::shared_ptr<Texture> TextureCache::sheetWithSpace(std::shared_ptr<Texture> sheet, int packedHeight) {
    if (sheet->height_ > packedHeight)
        sheet->space_ = std::make_shared<SheetSpace>(sheet->width_, packedHeight, sheet->height_);
    return sheet;
}

TextureCache::TextureCache(std::string assetDir)
    : dir_(std::move(assetDir)), fonts_(std::make_unique<FontCache>()) {}

TextureCache::~TextureCache() {
    // Only the current cache resets the pointer, so destroying another one leaves the current one
    // in place.
    if (g_currentCache == this) g_currentCache = nullptr;
}

TextureCache* TextureCache::current() {
    return g_currentCache;
}
void TextureCache::setCurrent(TextureCache* cache) {
    g_currentCache = cache;
}

std::string TextureCache::pathIn(const std::string& dir, const std::string& fileName) {
    if (dir.empty()) return fileName;
    // An absolute fileName replaces dir, as the path operator defines it.
    return (std::filesystem::path(dir) / fileName).string();
}

std::shared_ptr<Texture> TextureCache::get(const std::string& fileName) {
    // Hits count as well. Entries created during this call get the same number, so a freshly
    // loaded atlas ranks as just asked for in full.
    ++asks_;
    if (auto it = textures_.find(fileName); it != textures_.end()) {
        it->second.lastAsked = asks_;
        return it->second.texture;
    }
    if (auto atlas = atlasOf_.find(fileName); atlasesEnabled_ && atlas != atlasOf_.end()) {
        loadAtlas(atlas->second);
        // Looked up again because loadAtlas() skips pictures it cannot decode; such a name falls
        // through to loadAlone(), which reports it.
        if (auto it = textures_.find(fileName); it != textures_.end()) return it->second.texture;
    }
    std::shared_ptr<Texture> texture = loadAlone(fileName);
    // A failed name stays cached as null, so it is tried (and reported) once.
    textures_.emplace(fileName, Entry{texture, asks_});
    return texture;
}

void TextureCache::adoptDecodedAhead(std::unique_ptr<PicturesDecodedAhead> pictures) {
    // Takes ownership and drops whatever an earlier batch still held.
    ahead_ = std::move(pictures);
}

// The files decoded as decodePictures would, those decoded ahead taken from there.
std::vector<DecodedPicture> TextureCache::decodeFiles(const std::vector<std::string>& fileNames) {
    const int maxSide = gl::maxTextureSide();
    std::vector<DecodedPicture> decoded(fileNames.size());
    std::vector<std::string> paths;
    std::vector<std::size_t> left;  // where each of `paths` goes in `decoded`
    bool tookAhead = false;
    for (std::size_t i = 0; i < fileNames.size(); ++i) {
        if (std::optional<DecodedPicture> ahead =
                ahead_ ? ahead_->take(pathOf(fileNames[i]), maxSide) : std::nullopt) {
            decoded[i] = std::move(*ahead);
            tookAhead = true;
            continue;
        }
        paths.push_back(pathOf(fileNames[i]));
        left.push_back(i);
    }
    if (tookAhead && ahead_->isSpent()) ahead_.reset();
    std::vector<DecodedPicture> rest = decodePictures(paths, maxSide);
    for (std::size_t k = 0; k < rest.size(); ++k) decoded[left[k]] = std::move(rest[k]);
    return decoded;
}

namespace {

// "missing asset X", "bad picture X", "bad picture X (why)".
std::string describeFailure(const std::string& fileName, const DecodedPicture& decoded) {
    if (decoded.missing) return "missing asset " + fileName;
    if (decoded.reason.empty()) return "bad picture " + fileName;
    return "bad picture " + fileName + " (" + decoded.reason + ")";
}

}  // namespace

std::shared_ptr<Texture> TextureCache::loadAlone(const std::string& fileName) {
    // A picture its atlas could not load was read then: it is reported, not read again.
    if (auto failed = failedInAtlas_.find(fileName); failed != failedInAtlas_.end()) {
        warnOnce(failed->second);
        failedInAtlas_.erase(failed);
        return nullptr;
    }
    DecodedPicture decoded = std::move(decodeFiles({fileName}).front());
    if (!decoded.picture) {
        warnOnce(describeFailure(fileName, decoded));
        return nullptr;
    }
    Picture& picture = *decoded.picture;
    std::shared_ptr<Texture> texture =
        Texture::fromPremultipliedRgba(picture.pixels.data(), picture.width, picture.height);
    texture->coverage_ = std::move(picture.coverage);
    keepSmallForSheets(*texture, picture);
    return texture;
}

// A small picture of its own keeps its pixels, to be copied onto the sheet of
// what is drawn before it (Texture::drawnAfter).
void TextureCache::keepSmallForSheets(Texture& texture, Picture& picture) {
    if (!atlasesEnabled_ || texture.coverage_ || picture.height + 2 * kAtlasBorder > kLabelRows ||
        picture.width > kSmallPictureWidth)
        return;
    texture.pixelsForSheet_ = std::move(picture.pixels);
}

// Every picture of the atlas that is not loaded yet and can be read goes onto
// its sheets; the rest are left for get() to report when it is asked for them.
void TextureCache::loadAtlas(std::size_t atlas) {
    std::vector<std::string> wanted;
    for (const std::string& name : atlases_[atlas].names)
        if (textures_.count(name) == 0 && failedInAtlas_.count(name) == 0) wanted.push_back(name);
    std::vector<std::string> names;
    std::vector<Picture> pictures;
    std::vector<DecodedPicture> decoded = decodeFiles(wanted);
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        if (!decoded[i].picture) {
            failedInAtlas_.emplace(wanted[i], describeFailure(wanted[i], decoded[i]));
            continue;
        }
        names.push_back(wanted[i]);
        pictures.push_back(std::move(*decoded[i].picture));
    }
    std::vector<PictureSize> sizes;
    for (const Picture& p : pictures) sizes.push_back({p.width, p.height});
    const AtlasLayout layout = packAtlas(sizes);

    // Each sheet is put together when something on it is first drawn, from its
    // pictures, which it keeps until then.
    std::vector<std::shared_ptr<SheetMaking>> makings;
    std::vector<std::shared_ptr<const Texture>> sheets;
    for (AtlasLayout::SheetSize size : layout.sheets) {
        auto making = std::make_shared<SheetMaking>();
        making->width = size.width;
        making->height = withSpareRows(size.height, atlases_[atlas].spareRows);
        sheets.push_back(sheetWithSpace(
            Texture::madeWhenDrawn([making] { return making->makePixels(); }, making->width, making->height),
            size.height));
        makings.push_back(std::move(making));
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        Picture& p = pictures[i];
        const std::optional<AtlasPlace>& place = layout.places[i];
        std::shared_ptr<Texture> texture =
            place ? Texture::inside(sheets[place->sheet], place->x, place->y, p.width, p.height, p.opaque)
                  : Texture::fromPremultipliedRgba(p.pixels.data(), p.width, p.height);
        texture->coverage_ = std::move(p.coverage);
        textures_.emplace(names[i], Entry{std::move(texture), asks_});
        if (place) {
            makings[place->sheet]->pictures.push_back(std::move(p));
            makings[place->sheet]->places.push_back(*place);
        }
    }
}

void TextureCache::addAtlas(std::vector<std::string> fileNames, int spareRows) {
    const std::size_t index = atlases_.size();
    for (const std::string& name : fileNames) atlasOf_.emplace(name, index);
    atlases_.push_back({std::move(fileNames), std::clamp(spareRows, 0, kLabelRows)});
}

namespace {

// What the cache lets go of as one: a picture of its own, or a whole atlas.
struct Releasable {
    std::vector<std::string> names;
    std::size_t bytes = 0;
    std::uint64_t lastAsked = 0;
    // True when at least one of the names is in use outside the cache, which keeps the whole unit.
    bool held = false;
};

// Four bytes a pixel: 1024 by 1024 comes to 4,194,304 bytes.
std::size_t pixelBytes(const Texture& t) {
    return std::size_t(t.getSheetWidth()) * std::size_t(t.getSheetHeight()) * 4;
}

}  // namespace

std::size_t TextureCache::releaseUnused() {
    ahead_.reset();  // what the first screen did not ask for, it never will
    std::unordered_map<std::size_t, Releasable> atlases;      // by atlas index
    std::unordered_map<const Texture*, Releasable> gathered;  // by sheet (gatherOntoOneSheet)
    std::vector<Releasable> units;
    std::unordered_set<const Texture*> sheetsCounted;
    for (const auto& [name, entry] : textures_) {
        if (!entry.texture) continue;  // a failed name: kept, so it is reported once
        // Held by the cache alone: its entry is the only owner.
        const bool held = entry.texture.use_count() > 1;
        const auto atlas = atlasOf_.find(name);
        const Texture* sheet = entry.texture->getSheet();
        Releasable* unit = nullptr;
        if (sheet) {
            unit = atlas != atlasOf_.end() ? &atlases[atlas->second] : &gathered[sheet];
            if (sheetsCounted.insert(sheet).second) unit->bytes += pixelBytes(*entry.texture);
        } else {
            unit = &units.emplace_back();
            unit->bytes = pixelBytes(*entry.texture);
        }
        unit->names.push_back(name);
        unit->held = unit->held || held;
        unit->lastAsked = std::max(unit->lastAsked, entry.lastAsked);
    }
    for (auto& [index, unit] : atlases) units.push_back(std::move(unit));
    for (auto& [sheet, unit] : gathered) units.push_back(std::move(unit));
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
        // Pictures on one sheet resolve to the same pointer, so that sheet is counted once.
        const Texture* own = entry.texture->getSheet() ? entry.texture->getSheet() : entry.texture.get();
        if (counted.insert(own).second) bytes += pixelBytes(*own);
    }
    return bytes;
}

void TextureCache::clear() {
    textures_.clear();
    failedInAtlas_.clear();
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
    // Null entries are names that failed to load, so they are left out.
    return std::size_t(std::count_if(textures_.begin(), textures_.end(),
                                     [](const auto& t) { return t.second.texture != nullptr; }));
}

}  // namespace engine
