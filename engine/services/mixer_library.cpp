// SDL2_mixer opened at run time (dlopen): it and the codecs it links (MOD,
// MIDI, FLAC, Vorbis, Opus) load only into a run that plays sound.
#include "mixer_library.h"

#include <dlfcn.h>

namespace engine {
namespace {

constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

struct Opened {
    MixerLibrary table{};
    std::string error;
    bool ok = false;
};

template <class Function>
bool find(void* library, const char* name, Function& into, std::string& error) {
    into = reinterpret_cast<Function>(dlsym(library, name));
    if (!into) error = std::string(kLibraryName) + " has no " + name;
    return into != nullptr;
}

Opened open() {
    Opened o;
    // Kept open for the run: the mixer's threads and callbacks live in it.
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        o.error = why ? why : kLibraryName;
        return o;
    }
    MixerLibrary& t = o.table;
    std::string& e = o.error;
    o.ok =
        find(library, "Mix_Init", t.init, e) && find(library, "Mix_Quit", t.quit, e) &&
        find(library, "Mix_OpenAudio", t.openAudio, e) && find(library, "Mix_CloseAudio", t.closeAudio, e) &&
        find(library, "Mix_AllocateChannels", t.allocateChannels, e) &&
        find(library, "Mix_LoadWAV_RW", t.loadWavRw, e) && find(library, "Mix_LoadMUS_RW", t.loadMusRw, e) &&
        find(library, "Mix_FreeChunk", t.freeChunk, e) && find(library, "Mix_FreeMusic", t.freeMusic, e) &&
        find(library, "Mix_PlayChannel", t.playChannel, e) &&
        find(library, "Mix_PlayMusic", t.playMusic, e) &&
        find(library, "Mix_HaltChannel", t.haltChannel, e) &&
        find(library, "Mix_HaltMusic", t.haltMusic, e) && find(library, "Mix_Pause", t.pause, e) &&
        find(library, "Mix_Resume", t.resume, e) && find(library, "Mix_PauseMusic", t.pauseMusic, e) &&
        find(library, "Mix_ResumeMusic", t.resumeMusic, e) && find(library, "Mix_Playing", t.playing, e) &&
        find(library, "Mix_PlayingMusic", t.playingMusic, e) && find(library, "Mix_Volume", t.volume, e) &&
        find(library, "Mix_VolumeMusic", t.volumeMusic, e) &&
        find(library, "Mix_MasterVolume", t.masterVolume, e) &&
        find(library, "Mix_SetPanning", t.setPanning, e);
    return o;
}

}  // namespace

const MixerLibrary* openMixerLibrary(std::string& error) {
    static const Opened opened = open();
    if (!opened.ok) error = opened.error;
    return opened.ok ? &opened.table : nullptr;
}

}  // namespace engine
