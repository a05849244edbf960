#pragma once
// GL textures and the texture cache by file name. Pictures load from the
// asset folder (PNG through libpng on the desktop, SDL2_image in the browser
// and for JPEG) and are premultiplied by alpha on upload.
// A missing or unreadable file is logged once by name ("missing asset NAME")
// and yields null; drawing a null texture draws nothing. A file that is there
// but is not a readable PNG is logged once as "bad picture NAME".
//
// Pictures that are drawn together can be declared an atlas: the first time
// one of them is asked for, all of them are loaded into shared GL textures,
// so that drawing them needs no texture change. A picture keeps its name and
// size; only where it lies in the GL texture (getUv) differs.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/types.h"

namespace engine {

/// Where a picture lies in its GL texture, in texture coordinates (v = 0 the top row).
struct TextureArea {
    float left = 0, top = 0, right = 1, bottom = 1;
};

struct PictureCoverage;  // which parts are empty or solid (engine/render)
class SheetSpace;        // an atlas sheet's rows left free (engine/render)
struct SheetPlace;       // a slot held in them
struct DecodedPicture;   // a picture file decoded, or why not (engine/render)
struct Picture;          // its pixels

class Texture {
public:
    /// From raw RGBA8 (not premultiplied), rows top-down.
    static std::shared_ptr<Texture> fromRgba(const std::uint8_t* rgba, int w, int h);
    /// From RGBA8 already premultiplied by alpha, rows top-down.
    static std::shared_ptr<Texture> fromPremultipliedRgba(const std::uint8_t* rgba, int w, int h);
    /// The picture of `w` × `h` pixels at (x, y) (top left) inside `sheet`, whose
    /// pixels there have alpha 255 everywhere when `opaque`.
    static std::shared_ptr<Texture> inside(std::shared_ptr<const Texture> sheet, int x, int y, int w, int h,
                                           bool opaque);
    /// A copy of the premultiplied picture `rgba` (w × h) on the atlas sheet
    /// `neighbour` is in, in the rows the sheet keeps free: drawn next to
    /// `neighbour`, it needs no texture change. Null where `neighbour` is in no
    /// sheet or the sheet has no room; its slot is given back when it goes.
    static std::shared_ptr<Texture> placeBeside(const Texture& neighbour, const std::uint8_t* rgba, int w,
                                                int h);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();
    /// The GL texture the picture is in (an atlas sheet goes to GL when this is
    /// first asked for: when something on it is first drawn).
    unsigned getName() const { return sheet_ ? sheet_->uploadedName() : uploadedName(); }
    Size getSize() const { return {float(width_), float(height_)}; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    /// The GL texture's own size (the atlas sheet's for a picture inside one).
    int getSheetWidth() const { return sheet_ ? sheet_->width_ : width_; }
    int getSheetHeight() const { return sheet_ ? sheet_->height_ : height_; }
    const TextureArea& getUv() const { return uv_; }
    /// True when every pixel has alpha 255: drawn at full opacity it needs no blending.
    bool isOpaque() const { return opaque_; }
    /// The atlas sheet the picture is in; null for a texture of its own.
    const Texture* getSheet() const { return sheet_.get(); }
    /// Its empty and solid parts, for pictures loaded from the pack that have
    /// enough of them to be worth drawing part by part; null otherwise.
    const PictureCoverage* getCoverage() const { return coverage_.get(); }
    /// What to draw the picture from when it comes right after `neighbour`: a
    /// small picture of its own (one line of the sheets' free rows high) is
    /// copied once onto the atlas sheet `neighbour` is in, where it has room,
    /// and drawn from there from then on, needing no texture change; anything
    /// else is itself.
    const Texture& drawnAfter(const Texture* neighbour) const;

private:
    friend class TextureCache;
    Texture() = default;
    /// An atlas sheet of `w` × `h` pixels that `makePixels` puts together
    /// (premultiplied) when something on it is first drawn. Never opaque itself:
    /// what is drawn from it is its pictures, each knowing whether it is.
    static std::shared_ptr<Texture> madeWhenDrawn(std::function<std::vector<std::uint8_t>()> makePixels,
                                                  int w, int h);
    unsigned uploadedName() const;
    /// Its pixels now lie at (x, y) in `sheet`: its own texture goes.
    void moveInto(std::shared_ptr<const Texture> sheet, int x, int y);
    mutable unsigned name_ = 0;
    mutable std::function<std::vector<std::uint8_t>()> pixelsWhenDrawn_;  // a sheet's, until it goes to GL
    int width_ = 0, height_ = 0;
    bool opaque_ = false;
    TextureArea uv_;
    std::shared_ptr<const Texture> sheet_;  // the atlas sheet holding the pixels, if any
    std::shared_ptr<const PictureCoverage> coverage_;
    std::shared_ptr<SheetSpace> space_;        // a sheet's rows left free for pictures placed later
    std::shared_ptr<const SheetPlace> place_;  // where a picture placed later lies (after sheet_: goes first)
    mutable std::vector<std::uint8_t> pixelsForSheet_;  // a small picture's, premultiplied, until copied
    mutable std::shared_ptr<Texture> onSheet_;          // its copy on a sheet
};

class FontCache;
class PicturesDecodedAhead;  // engine/render

class TextureCache {
public:
    explicit TextureCache(std::string assetDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    /// The cache of the running game.
    static TextureCache* current();
    static void setCurrent(TextureCache* cache);

    /// Loads once per name; null (logged once) when it cannot be loaded: a
    /// name that failed is not read again (until clear()). A picture is
    /// refused before it is decoded when its header claims more pixels than
    /// 4096 x 4096, or a side longer than the GL's largest texture.
    std::shared_ptr<Texture> get(const std::string& fileName);
    /// The full path of an asset file (for fonts, particle files, sounds).
    std::string pathOf(const std::string& fileName) const { return pathIn(dir_, fileName); }
    /// The path of `fileName` in the asset folder `dir` ("": the file name alone).
    static std::string pathIn(const std::string& dir, const std::string& fileName);
    /// Drops the loaded pictures (and forgets which files failed).
    void clear();

    /// Pictures decoded ahead of time (the first screen's, while the GL
    /// started): get() uploads them from there instead of decoding them again.
    /// They go once taken, or with the first screen (releaseUnused).
    void adoptDecodedAhead(std::unique_ptr<PicturesDecodedAhead> pictures);

    /// Rows a sheet may keep free below its pictures, for the labels and small
    /// pictures of their own drawn among them (Texture::placeBeside): a line or
    /// two of the game's text. A small picture is one that fits them.
    static constexpr int kLabelRows = 96;
    /// Declares pictures that are drawn together: the first get() of any of them
    /// loads them all into shared atlas sheets, each keeping `spareRows` rows
    /// free (at most kLabelRows; none for an atlas nothing is drawn among). A
    /// name in two atlases belongs to the first; missing or bad ones are left to
    /// get(), which reports them.
    void addAtlas(std::vector<std::string> fileNames, int spareRows = kLabelRows);
    /// Moves those of `pictures` that the cache loaded as textures of their own
    /// onto one new sheet (more where one is not enough), where drawing them one
    /// after another needs no texture change: for the large pictures a screen
    /// shows together that no atlas can declare, as which of them it shows is
    /// known only when it comes in (a room's items in the looks picked). Each
    /// keeps its size and pixels; pictures on a sheet already, a picture too
    /// large for a sheet and pictures the cache did not load stay as they are.
    /// Nothing moves with atlases off.
    void gatherOntoOneSheet(const std::vector<const Texture*>& pictures);
    /// Off: every picture gets a GL texture of its own (the reference pictures
    /// the screenshot tests compare with). Takes effect for pictures loaded later.
    void setAtlasesEnabled(bool on) { atlasesEnabled_ = on; }
    /// Lets go of the pictures nothing outside the cache holds (an atlas once
    /// none of its pictures is held), the least recently asked for first, until
    /// those left unheld fit the keep budget; returns how many it let go. Failed
    /// names stay remembered, so each is still reported once.
    std::size_t releaseUnused();
    /// Pixel bytes of unheld pictures kept for a scene that may ask again (the
    /// next round of the same hidden-object level): cheaper than loading them anew.
    void setKeepBudget(std::size_t bytes) { keepBudget_ = bytes; }
    /// Pixel bytes of the GL textures the cache holds now.
    std::size_t getResidentBytes() const;

    /// Warns `line` through engine::warn the first time it is asked for; the
    /// asset loaders use it so each bad file is reported once.
    void warnOnce(const std::string& line);
    /// Remembers an asset file found missing or bad by a loader that keeps no
    /// copy of what it read (particle files), so that it is not read again.
    void rememberRefused(const std::string& fileName) { refused_.insert(fileName); }
    bool isRefused(const std::string& fileName) const { return refused_.count(fileName) != 0; }
    /// The opened fonts by (file, size), shared by all labels.
    FontCache& getFonts();

    /// How many pictures the cache holds loaded (names that failed not counted);
    /// the harness reports it, so tests can see the cache stay bounded.
    std::size_t countLoaded() const;

private:
    std::shared_ptr<Texture> loadAlone(const std::string& fileName);
    void loadAtlas(std::size_t atlas);
    /// `sheet` with its rows below `packedHeight` kept for pictures placed later.
    static std::shared_ptr<Texture> sheetWithSpace(std::shared_ptr<Texture> sheet, int packedHeight);
    void keepSmallForSheets(Texture& texture, Picture& picture);
    std::vector<DecodedPicture> decodeFiles(const std::vector<std::string>& fileNames);

    std::string dir_;
    struct Entry {
        std::shared_ptr<Texture> texture;
        std::uint64_t lastAsked = 0;
    };
    std::unordered_map<std::string, Entry> textures_;
    std::uint64_t asks_ = 0;
    std::size_t keepBudget_ = std::size_t{24} << 20;
    std::unordered_set<std::string> warned_;
    std::unordered_set<std::string> refused_;
    std::unordered_map<std::string, std::string> failedInAtlas_;  // name -> its warning, until asked for
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<PicturesDecodedAhead> ahead_;
    struct Atlas {
        std::vector<std::string> names;
        int spareRows = 0;
    };
    std::vector<Atlas> atlases_;
    std::unordered_map<std::string, std::size_t> atlasOf_;  // picture name -> index in atlases_
    bool atlasesEnabled_ = true;
};

}  // namespace engine
