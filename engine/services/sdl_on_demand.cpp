// SDL2, SDL2_image and SDL2_ttf opened when the engine first calls them
// (dlopen), in place of linking them into the program. SDL2 alone brings some
// forty libraries of windowing and sound (X11, Wayland, PulseAudio, ALSA and
// their codecs), the font library FreeType and HarfBuzz: loading and linking
// them all was a fifth of a headless start, and a headless start up to its
// first frame calls none of them (its pictures are read with libpng). A window
// opens them at its first SDL call, and a headless run at its first label or
// screenshot.
//
// Each function below stands in for the library's own, with the signature its
// header declares (the compiler holds the two to the same type), and finds the
// real one once, on its first call. A library that cannot be opened ends the
// run with one line, as the loader did when it could not start the program.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

void* openLibrary(const char* file) {
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        std::fprintf(stderr, "casolara: cannot open %s (%s)\n", file, why ? why : "no reason given");
        std::_Exit(127);
    }
    return library;
}

// Kept open for the run: windows, fonts and surfaces live in them.
void* sdlLibrary() {
    static void* const library = openLibrary("libSDL2-2.0.so.0");
    return library;
}
void* imageLibrary() {
    static void* const library = openLibrary("libSDL2_image-2.0.so.0");
    return library;
}
void* fontLibrary() {
    static void* const library = openLibrary("libSDL2_ttf-2.0.so.0");
    return library;
}

template <class Function>
Function* findFunction(void* library, const char* name) {
    auto* function = reinterpret_cast<Function*>(dlsym(library, name));
    if (!function) {
        std::fprintf(stderr, "casolara: the SDL library opened has no %s\n", name);
        std::_Exit(127);
    }
    return function;
}

}  // namespace

// The function `name` of `library`, taking `params` and passing on `args`.
#define CASOLARA_ON_DEMAND(library, name, params, args)                                     \
    auto name params->decltype(name args) {                                                 \
        static decltype(name)* const real = findFunction<decltype(name)>(library(), #name); \
        return real args;                                                                   \
    }

extern "C" {

CASOLARA_ON_DEMAND(sdlLibrary, SDL_ConvertSurfaceFormat, (SDL_Surface * s, Uint32 format, Uint32 flags),
                   (s, format, flags))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_CreateRGBSurfaceWithFormatFrom,
                   (void* pixels, int w, int h, int depth, int pitch, Uint32 format),
                   (pixels, w, h, depth, pitch, format))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_CreateWindow,
                   (const char* title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_Delay, (Uint32 ms), (ms))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_DestroyWindow, (SDL_Window * window), (window))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_FreeSurface, (SDL_Surface * s), (s))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_FreeWAV, (Uint8 * buffer), (buffer))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_GL_CreateContext, (SDL_Window * window), (window))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_GL_SetAttribute, (SDL_GLattr attribute, int value), (attribute, value))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_GL_SetSwapInterval, (int interval), (interval))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_GL_SwapWindow, (SDL_Window * window), (window))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_GetCurrentVideoDriver, (), ())
CASOLARA_ON_DEMAND(sdlLibrary, SDL_GetError, (), ())
CASOLARA_ON_DEMAND(sdlLibrary, SDL_GetMouseState, (int* x, int* y), (x, y))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_GetPerformanceCounter, (), ())
CASOLARA_ON_DEMAND(sdlLibrary, SDL_GetPerformanceFrequency, (), ())
CASOLARA_ON_DEMAND(sdlLibrary, SDL_GetTicks, (), ())
CASOLARA_ON_DEMAND(sdlLibrary, SDL_GetWindowFlags, (SDL_Window * window), (window))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_InitSubSystem, (Uint32 flags), (flags))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_LoadWAV_RW,
                   (SDL_RWops * source, int freeSource, SDL_AudioSpec* spec, Uint8** buffer, Uint32* length),
                   (source, freeSource, spec, buffer, length))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_LockSurface, (SDL_Surface * s), (s))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_PollEvent, (SDL_Event * event), (event))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_QuitSubSystem, (Uint32 flags), (flags))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_RWFromConstMem, (const void* memory, int size), (memory, size))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_RWFromFP, (FILE * file, SDL_bool autoclose), (file, autoclose))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_RWFromFile, (const char* file, const char* mode), (file, mode))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_RWclose, (SDL_RWops * stream), (stream))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_SetHint, (const char* name, const char* value), (name, value))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_SetWindowIcon, (SDL_Window * window, SDL_Surface* icon), (window, icon))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_SetWindowTitle, (SDL_Window * window, const char* title), (window, title))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_ShowSimpleMessageBox,
                   (Uint32 flags, const char* title, const char* message, SDL_Window* window),
                   (flags, title, message, window))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_ShowWindow, (SDL_Window * window), (window))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_UnlockSurface, (SDL_Surface * s), (s))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout))
CASOLARA_ON_DEMAND(sdlLibrary, SDL_setenv, (const char* name, const char* value, int overwrite),
                   (name, value, overwrite))

CASOLARA_ON_DEMAND(imageLibrary, IMG_Init, (int flags), (flags))
CASOLARA_ON_DEMAND(imageLibrary, IMG_Load, (const char* file), (file))
CASOLARA_ON_DEMAND(imageLibrary, IMG_LoadJPG_RW, (SDL_RWops * source), (source))
CASOLARA_ON_DEMAND(imageLibrary, IMG_LoadPNG_RW, (SDL_RWops * source), (source))
CASOLARA_ON_DEMAND(imageLibrary, IMG_LoadTIF_RW, (SDL_RWops * source), (source))
CASOLARA_ON_DEMAND(imageLibrary, IMG_SavePNG_RW,
                   (SDL_Surface * s, SDL_RWops* destination, int freeDestination),
                   (s, destination, freeDestination))
CASOLARA_ON_DEMAND(imageLibrary, IMG_isJPG, (SDL_RWops * source), (source))
CASOLARA_ON_DEMAND(imageLibrary, IMG_isPNG, (SDL_RWops * source), (source))
CASOLARA_ON_DEMAND(imageLibrary, IMG_isTIF, (SDL_RWops * source), (source))

CASOLARA_ON_DEMAND(fontLibrary, TTF_CloseFont, (TTF_Font * font), (font))
CASOLARA_ON_DEMAND(fontLibrary, TTF_Init, (), ())
CASOLARA_ON_DEMAND(fontLibrary, TTF_OpenFontRW, (SDL_RWops * source, int freeSource, int size),
                   (source, freeSource, size))
CASOLARA_ON_DEMAND(fontLibrary, TTF_Quit, (), ())
CASOLARA_ON_DEMAND(fontLibrary, TTF_RenderUTF8_Blended_Wrapped,
                   (TTF_Font * font, const char* text, SDL_Color colour, Uint32 wrapLength),
                   (font, text, colour, wrapLength))
CASOLARA_ON_DEMAND(fontLibrary, TTF_SetFontWrappedAlign, (TTF_Font * font, int align), (font, align))

}  // extern "C"
