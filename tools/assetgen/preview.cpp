/*
 * Reassembles rooms and hidden-object levels from the pictures of a finished pack, so what is seen
 * is the written files and not the painters' output. Positions and drawing order come from the
 * same tables the generator uses. The pack must be complete first: a picture that cannot be loaded
 * makes its preview throw. Rooms, levels and the list of pieces are separate jobs on the thread
 * pool.
 */
#include "preview.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "asset_names.h"
#include "canvas.h"
#include "job_pool.h"
#include "placement_table.h"
#include "room_art.h"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// Design y runs upwards and canvas y downwards, so a design height is subtracted from this.
constexpr double kFrameHeight = 768;

// One picture of the pack, loaded for drawing.
class PackPicture {
public:
    // On failure cairo hands back an error surface rather than null. It is released here by hand,
    // because the destructor does not run for an object whose constructor throws.
    explicit PackPicture(const fs::path& path) : surface_(cairo_image_surface_create_from_png(path.c_str())) {
        if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface_);
            throw std::runtime_error("cannot load " + path.string());
        }
    }
    ~PackPicture() { cairo_surface_destroy(surface_); }
    PackPicture(const PackPicture&) = delete;
    PackPicture& operator=(const PackPicture&) = delete;

    /// Draws the picture centred on (x, y) in the design frame (y up), as the
    /// game places its sprites.
    void drawCentredAt(cairo_t* cr, double x, double y) const {
        const double w = cairo_image_surface_get_width(surface_);
        const double h = cairo_image_surface_get_height(surface_);
        // Cairo wants the top left corner. A 100 by 60 picture centred on (512, 384) is placed at
        // 462 across and 768 - 384 - 30 = 354 down.
        cairo_set_source_surface(cr, surface_, x - w / 2, kFrameHeight - y - h / 2);
        cairo_paint(cr);
    }

private:
    cairo_surface_t* surface_;
};

// Loads the picture for this one drawing and frees it at the end of the statement.
void drawFromPack(cairo_t* cr, const fs::path& pack, const std::string& name, double x, double y) {
    PackPicture(pack / name).drawCentredAt(cr, x, y);
}

// Look 0 shows only the items that stand in the room before any decoration.
int variantShown(const RoomTable& room, int item, int look) {
    // From look 1 on, the items of the room all wear the same look.
    if (look > 0) {
        return look;
    }
    // A result of -1 tells writeRoomPreview() to leave the item out.
    return hasDefaultLook(room, item) ? 0 : -1;
}

void writeRoomPreview(const fs::path& pack, const fs::path& out, int room, int look) {
    const RoomTable& table = roomTable(room);
    Canvas canvas(1024, int(kFrameHeight));
    cairo_t* cr = canvas.cr();
    fillRounded(cr, canvas.box(), 0, rgb(40, 35, 35));
    for (const int item : drawingOrder(room)) {
        // drawingOrder() uses 0 for the background, which has no entry in the items table and is
        // placed by its own centre.
        if (item == 0) {
            drawFromPack(cr, pack, formatName(kRoomBackgroundFormat, room), 512, backgroundCentreY(table));
            continue;
        }
        const int variant = variantShown(table, item, look);
        if (variant >= 0) {
            const DesignPoint at = table.items[item - 1].at;
            drawFromPack(cr, pack, formatName(kItemFormat, room, item, variant), at.x, at.y);
        }
    }
    canvas.savePng((out / formatName("room%d_look%d.png", room, look)).string());
}

void writeHiddenPreview(const fs::path& pack, const fs::path& out, int level) {
    Canvas canvas(1024, int(kFrameHeight));
    cairo_t* cr = canvas.cr();
    drawFromPack(cr, pack, formatName(kHiddenBackgroundFormat, level), 512, kFrameHeight / 2);
    // Objects are drawn in number order, so a later one covers an earlier one where they overlap.
    for (int object = 1; object <= kObjectsPerHiddenLevel; ++object) {
        const ObjectPlace place = getObjectPosition(level, object);
        drawFromPack(cr, pack, formatName(kHiddenObjectFormat, level, object), place.x, place.y);
    }
    canvas.savePng((out / formatName("hidden_%02d.png", level)).string());
}

void writePieceList(const fs::path& out) {
    std::ofstream list(out / "pieces.txt");
    for (const auto& name : singlePictureNames()) {
        list << name << '\n';
    }
    for (int frame = 1; frame <= kLoadingLabelFrames; ++frame) {
        list << formatName(kLoadingLabelFormat, frame) << '\n';
    }
    for (int room = 1; room <= kRoomCount; ++room) {
        list << formatName(kRoomButtonFormat, room) << '\n';
    }
    for (const auto& name : particleTextureNames()) {
        list << name << '\n';
    }
    if (!list) {
        throw std::runtime_error("cannot write " + (out / "pieces.txt").string());
    }
}

}  // namespace

std::vector<std::string> writePreviews(const std::string& packFolder, const std::string& outFolder,
                                       unsigned threads) {
    // The jobs capture these two paths by reference; as locals they last until runJobs() has
    // returned.
    const fs::path pack = packFolder;
    const fs::path out = outFolder;
    std::error_code error;
    fs::create_directories(out, error);
    // create_directories returns false for a folder that already exists without setting the error,
    // so the error is tested and not the result.
    if (error) {
        return {"cannot create " + out.string() + ": " + error.message()};
    }
    std::vector<Job> jobs;
    for (int room = 1; room <= kRoomCount; ++room) {
        // The upper bound is included: look 0 comes in addition to the kVariantsPerItem looks.
        for (int look = 0; look <= kVariantsPerItem; ++look) {
            jobs.push_back([&pack, &out, room, look] { writeRoomPreview(pack, out, room, look); });
        }
    }
    for (int level = 1; level <= kHiddenLevels; ++level) {
        jobs.push_back([&pack, &out, level] { writeHiddenPreview(pack, out, level); });
    }
    jobs.push_back([&out] { writePieceList(out); });
    return runJobs(jobs, threads);
}

}  // namespace assetgen
