// SDL2_mixer linked into the program (the browser version, where nothing is
// loaded at run time).
#include "mixer_library.h"

namespace engine {

const MixerLibrary* openMixerLibrary(std::string&) {
    static const MixerLibrary table{
        &Mix_Init,        &Mix_Quit,         &Mix_OpenAudio,  &Mix_CloseAudio,   &Mix_AllocateChannels,
        &Mix_LoadWAV_RW,  &Mix_LoadMUS_RW,   &Mix_FreeChunk,  &Mix_FreeMusic,    &Mix_PlayChannel,
        &Mix_PlayMusic,   &Mix_HaltChannel,  &Mix_HaltMusic,  &Mix_Pause,        &Mix_Resume,
        &Mix_PauseMusic,  &Mix_ResumeMusic,  &Mix_Playing,    &Mix_PlayingMusic, &Mix_Volume,
        &Mix_VolumeMusic, &Mix_MasterVolume, &Mix_SetPanning,
    };
    return &table;
}

}  // namespace engine
