/*
 * Decides whether a path may take a pack: an absent or empty folder is stamped with the marker,
 * and that stamp is what lets a later run into the same folder succeed at once.
 */
#include "pack_folder.h"

#include <fstream>
#include <system_error>

namespace assetgen {

namespace fs = std::filesystem;

bool preparePackFolder(const fs::path& folder, std::string& error) {
    std::error_code ec;
    const fs::path marker = folder / kPackMarker;
    if (fs::exists(folder, ec)) {
        if (!fs::is_directory(folder, ec)) {
            error = folder.string() + " exists and is not a folder";
            return false;
        }
        if (fs::exists(marker, ec)) {
            return true;
        }
        // The extra test of ec refuses a folder that cannot be listed: is_empty reports such an
        // error through ec, and unknown contents count as occupied.
        if (!fs::is_empty(folder, ec) || ec) {
            error = folder.string() + " already holds files that this generator did not write (no " +
                    kPackMarker + " marker); choose another folder or empty it first";
            return false;
        }
    } else if (!fs::create_directories(folder, ec)) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    std::ofstream out(marker);
    out << "Written by casolara_assetgen; the whole folder is regenerated on each run.\n";
    if (!out) {
        error = "cannot write " + marker.string();
        return false;
    }
    return true;
}

}  // namespace assetgen
