/*
 * Turns the pack into one flat list of jobs, runs them on the thread pool and then compares the
 * folder with the list of expected names. The comparison is skipped when a job has already
 * reported a failure. A new kind of picture therefore needs a job here as well as its name in
 * listAssetNames().
 */
#include "pack_writer.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "asset_names.h"
#include "hidden_art.h"
#include "icon_art.h"
#include "job_pool.h"
#include "particle_files.h"
#include "room_art.h"
#include "sound_files.h"
#include "ui_art.h"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

void writeText(const fs::path& path, const std::string& text) {
    // Binary mode stops the newlines from being translated.
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void writeSound(const std::string& folder, const SoundRecipe& recipe, const fs::path& lame) {
    // The WAV is a hidden temporary next to the MP3, removed once encoded.
    const fs::path mp3 = fs::path(folder) / recipe.name;
    // A recipe named x.mp3 gets the temporary .x.mp3.wav. Because the full name is kept, recipes
    // with different names never share a temporary and can be encoded at the same time.
    std::string hidden = ".";
    hidden += recipe.name;
    hidden += ".wav";
    const fs::path wav = fs::path(folder) / hidden;
    writeWav(wav, renderSound(recipe));
    encodeMp3(lame, wav, mp3);
    fs::remove(wav);
}

// The jobs hold references to the folder, the tools and the elements of the recipe and picture
// lists, so these must outlive the run. The loop numbers are captured by value, because they
// change before a job starts.
std::vector<Job> packJobs(const std::string& folder, const RequiredTools& tools) {
    std::vector<Job> jobs;
    // The slow ones first, so that no thread is left with a big job at the end.
    for (int level = 1; level <= kHiddenLevels; ++level) {
        jobs.push_back([&folder, level] { writeHiddenLevel(folder, level); });
    }
    for (const auto& recipe : soundRecipes()) {
        jobs.push_back([&folder, &recipe, &tools] { writeSound(folder, recipe, tools.lame); });
    }
    for (int room = 1; room <= kRoomCount; ++room) {
        jobs.push_back([&folder, room] { writeRoomButton(folder, room); });
        jobs.push_back([&folder, room] { writeRoomBackground(folder, room); });
        for (int item = 1; item <= kItemsPerRoom; ++item) {
            jobs.push_back([&folder, room, item] { writeItemPictures(folder, room, item); });
        }
    }
    for (const auto& picture : uiPictures()) {
        jobs.push_back([&folder, &picture] { writeUiPicture(folder, picture.name); });
    }
    for (int frame = 1; frame <= kLoadingLabelFrames; ++frame) {
        jobs.push_back([&folder, frame] { writeLoadingLabel(folder, frame); });
    }
    // Groups the small number pictures in hundreds. With a total of 250 the jobs would cover 0 to
    // 99, 100 to 199 and 200 to 249, the min() cutting the last one short.
    for (int first = 0; first < kHintNumberPictures; first += 100) {
        jobs.push_back([&folder, first] {
            for (int count = first; count < std::min(first + 100, kHintNumberPictures); ++count) {
                writeHintNumber(folder, count);
            }
        });
    }
    jobs.push_back([&folder] {
        for (const auto& recipe : particleRecipes()) {
            writeText(fs::path(folder) / recipe.fileName, particleFileText(recipe));
        }
        for (const auto& texture : particleTextureNames()) {
            drawParticleTexture(texture, fs::path(folder) / texture);
        }
    });
    jobs.push_back([&folder] { writeIcon(folder); });
    jobs.push_back([&folder, &tools] {
        // A marked folder is reused and may still hold the copy of an earlier run, on which a
        // plain copy_file would fail.
        fs::copy_file(tools.font, fs::path(folder) / kFontName, fs::copy_options::overwrite_existing);
        fs::copy_file(tools.fontLicence, fs::path(folder) / kFontLicenceName,
                      fs::copy_options::overwrite_existing);
    });
    return jobs;
}

}  // namespace

std::vector<std::string> writePack(const std::string& folder, const RequiredTools& tools, unsigned threads) {
    std::vector<std::string> failures = runJobs(packJobs(folder, tools), threads);
    if (!failures.empty()) {
        return failures;
    }
    // Catches a name that is listed but that no job writes.
    for (const auto& name : listAssetNames()) {
        if (!fs::exists(fs::path(folder) / name)) {
            failures.push_back("the pack lacks " + name);
        }
    }
    return failures;
}

}  // namespace assetgen
