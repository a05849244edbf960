#pragma once
// The SDL2_mixer functions the sound player calls, as one table. On the
// desktop the library is opened when the first player opens its device, so a
// run that never plays sound (the headless one) loads neither it nor its
// codecs; in the browser it is linked into the program.

#include <SDL_mixer.h>

#include <string>

namespace engine {

struct MixerLibrary {
    decltype(&::Mix_Init) init;
    decltype(&::Mix_Quit) quit;
    decltype(&::Mix_OpenAudio) openAudio;
    decltype(&::Mix_CloseAudio) closeAudio;
    decltype(&::Mix_AllocateChannels) allocateChannels;
    decltype(&::Mix_LoadWAV_RW) loadWavRw;
    decltype(&::Mix_LoadMUS_RW) loadMusRw;
    decltype(&::Mix_FreeChunk) freeChunk;
    decltype(&::Mix_FreeMusic) freeMusic;
    decltype(&::Mix_PlayChannel) playChannel;
    decltype(&::Mix_PlayMusic) playMusic;
    decltype(&::Mix_HaltChannel) haltChannel;
    decltype(&::Mix_HaltMusic) haltMusic;
    decltype(&::Mix_Pause) pause;
    decltype(&::Mix_Resume) resume;
    decltype(&::Mix_PauseMusic) pauseMusic;
    decltype(&::Mix_ResumeMusic) resumeMusic;
    decltype(&::Mix_Playing) playing;
    decltype(&::Mix_PlayingMusic) playingMusic;
    decltype(&::Mix_Volume) volume;
    decltype(&::Mix_VolumeMusic) volumeMusic;
    decltype(&::Mix_MasterVolume) masterVolume;
    decltype(&::Mix_SetPanning) setPanning;
};

/// The table, opened on the first call and kept for the run; null where the
/// library or one of its functions cannot be found, with `error` saying why.
const MixerLibrary* openMixerLibrary(std::string& error);

}  // namespace engine
