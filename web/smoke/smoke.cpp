// A browser check of the WebAssembly libraries the game links: an SDL window
// with a WebGL 1 (GLES 2) context cleared to one colour, a PNG (SDL2_image)
// and a TTF label (SDL2_ttf) drawn on it, an MP3 opened by SDL2_mixer and
// measured by libmpg123 the way the game measures its sounds, a property list
// read by libplist and a zlib round trip. It prints one line to the console,
// "smoke ok ..." or "smoke FAILED: ...", and keeps drawing so that a
// screenshot shows the picture. Not part of the game.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <mpg123.h>
#include <plist/plist.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The clear colour the screenshot check looks for (r, g, b of 0..255).
constexpr int kClear[3] = {32, 96, 160};
// The window, the viewport and draw()'s conversion from pixels share these, so the sprites'
// positions stay right if the size changes.
constexpr int kWidth = 320, kHeight = 240;

// Failures from the checks travel as exceptions to main(), which prints the FAILED line. Being
// noreturn, it lets callers use a handle directly after testing it.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what);
}

// Binary mode keeps the bytes unchanged. An empty file yields an empty string, not a failure.
std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(std::string("cannot read ") + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// --- MP3 length through libmpg123, from memory, as the game's sound lengths do.

struct MemoryStream {
    // A reference, not a copy: the string has to outlive the stream and the decoder reading from
    // it.
    const std::string& bytes;
    std::size_t pos = 0;

    // Copies what is left when less than count remains, and returns 0 at the end, which the
    // decoder takes as end of file. The subtraction cannot wrap, because pos never passes the
    // size.
    static mpg123_ssize_t read(void* self, void* buffer, std::size_t count) {
        auto& stream = *static_cast<MemoryStream*>(self);
        count = std::min(count, stream.bytes.size() - stream.pos);
        std::memcpy(buffer, stream.bytes.data() + stream.pos, count);
        stream.pos += count;
        return static_cast<mpg123_ssize_t>(count);
    }
    // Follows lseek: returns the new position, or -1 with pos unchanged when the target is outside
    // the data. The end itself is allowed. In a 100-byte stream, -128 from the end gives -28 and
    // is refused.
    static off_t seek(void* self, off_t offset, int whence) {
        auto& stream = *static_cast<MemoryStream*>(self);
        const off_t base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? off_t(stream.pos)
                                                : off_t(stream.bytes.size());
        if (base + offset < 0 || base + offset > off_t(stream.bytes.size())) return -1;
        stream.pos = std::size_t(base + offset);
        return off_t(stream.pos);
    }
};

double mp3Seconds(const std::string& bytes) {
    int code = MPG123_OK;
    std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> decoder(mpg123_new(nullptr, &code),
                                                                     mpg123_delete);
    if (!decoder) fail(mpg123_plain_strerror(code));
    mpg123_handle* mh = decoder.get();
    MemoryStream stream{bytes};
    long rate = 0;
    int channels = 0, encoding = 0;
    // The order matters: the flags and callbacks must be in place before the handle is opened, and
    // the scan needs an open stream. GAPLESS leaves encoder padding out of the length; the scan
    // counts the frames instead of estimating. The nullptr means no cleanup callback, as the
    // stream is a local here.
    if (mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0) != MPG123_OK ||
        mpg123_replace_reader_handle(mh, MemoryStream::read, MemoryStream::seek, nullptr) != MPG123_OK ||
        mpg123_open_handle(mh, &stream) != MPG123_OK ||
        mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK || mpg123_scan(mh) != MPG123_OK)
        fail(std::string("mpg123: ") + mpg123_strerror(mh));
    // The length counts samples per channel, so it is divided by the rate alone: 88200 samples at
    // 44100 Hz are 2 seconds, mono or stereo. A negative value is an error code.
    const off_t samples = mpg123_length(mh);
    if (samples <= 0 || rate <= 0) fail("mpg123: no length");
    return double(samples) / double(rate);
}

// --- libplist and zlib.

std::string plistValue() {
    const char xml[] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
        "<key>maxParticles</key><integer>42</integer></dict></plist>";
    plist_t root = nullptr;
    // The size leaves out the string's closing zero byte. Success is judged by root, which stays
    // null if nothing was parsed.
    plist_from_memory(xml, sizeof xml - 1, &root);
    if (!root) fail("libplist: the property list was not read");
    std::uint64_t value = 0;
    // The node belongs to root, so its number is copied out before root is freed. If the key is
    // missing, value stays 0 and fails the check below.
    if (plist_t node = plist_dict_get_item(root, "maxParticles")) plist_get_uint_val(node, &value);
    plist_free(root);
    if (value != 42) fail("libplist: wrong value");
    return std::to_string(value);
}

std::size_t zlibRoundTrip() {
    const std::string text(4096, 'c');
    std::vector<Bytef> packed(compressBound(text.size()));
    // Goes in as the buffer's capacity and comes back as the bytes used; compressBound gives room
    // for the worst case, so compress cannot run out of space.
    uLongf packedSize = packed.size();
    if (compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text.data()), text.size()) !=
        Z_OK)
        fail("zlib: compress");
    std::string back(text.size(), '\0');
    uLongf backSize = back.size();
    // The whole of back is compared, not just backSize bytes, so a short result would leave zero
    // bytes at the end and fail as well.
    if (uncompress(reinterpret_cast<Bytef*>(back.data()), &backSize, packed.data(), packedSize) != Z_OK ||
        back != text)
        fail("zlib: the round trip changed the text");
    return packedSize;
}

// --- GLES 2 drawing: a textured quad for the picture and the label.

GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) fail("a shader did not compile");
    return shader;
}

GLuint quadProgram() {
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER,
                                    "attribute vec2 a_pos; attribute vec2 a_uv; varying vec2 v_uv;"
                                    "void main() { v_uv = a_uv; gl_Position = vec4(a_pos, 0.0, 1.0); }"));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER,
                                    "precision mediump float; varying vec2 v_uv; uniform sampler2D u_tex;"
                                    "void main() { gl_FragColor = texture2D(u_tex, v_uv); }"));
    // Locations take effect at linking, so they are bound before it; draw() relies on 0 and 1. The
    // sampler is never set and keeps its default, texture unit 0, which is also the active unit.
    glBindAttribLocation(program, 0, "a_pos");
    glBindAttribLocation(program, 1, "a_uv");
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) fail("the shader program did not link");
    return program;
}

struct Sprite {
    GLuint texture = 0;
    int x = 0, y = 0, w = 0, h = 0;  // in window pixels, y down
};

// Takes over the surface and frees it, even when the conversion fails. A null surface is reported
// here, which lets a caller pass a render result straight in.
Sprite upload(SDL_Surface* loaded, int x, int y) {
    if (!loaded) fail(SDL_GetError());
    // ABGR8888 names a packed 32-bit value; in WebAssembly's little-endian memory its bytes lie as
    // R, G, B, A, the order GL_RGBA with GL_UNSIGNED_BYTE reads.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0), SDL_FreeSurface);
    SDL_FreeSurface(loaded);
    if (!rgba) fail(SDL_GetError());
    Sprite sprite{0, x, y, rgba->w, rgba->h};
    glGenTextures(1, &sprite.texture);
    glBindTexture(GL_TEXTURE_2D, sprite.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // WebGL 1 samples textures whose sides are not powers of two only with clamped edges and no
    // mipmaps; with the default settings such a picture would come out black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // SDL's surfaces of 32-bit pixels have pitch == w * 4, as GL expects here.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    return sprite;
}

// The vertices go through a buffer object, as the game's renderer sends them:
// WebGL has no client-side arrays, so no emulation of them is linked.
void draw(const Sprite& s, GLuint buffer) {
    // Window pixels become clip coordinates from -1 to 1 with y turned upwards: a sprite at (8, 8)
    // has its left edge at -0.95 and its top at about 0.93.
    const float l = 2.0f * s.x / kWidth - 1, r = 2.0f * (s.x + s.w) / kWidth - 1;
    const float t = 1 - 2.0f * s.y / kHeight, b = 1 - 2.0f * (s.y + s.h) / kHeight;
    // Each corner is x, y, u, v, in the strip's order: top left, top right, bottom left, bottom
    // right. The top edge takes v = 0 because the surface's first row, its top, is uploaded first.
    const GLfloat vertices[] = {l, t, 0, 0, r, t, 1, 0, l, b, 0, 1, r, b, 1, 1};
    glBindTexture(GL_TEXTURE_2D, s.texture);
    // The buffer must be bound before the attribute pointers are set, since their last argument is
    // then an offset into it: a stride of 16 bytes, with u and v starting at byte 8.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STREAM_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat),
                          reinterpret_cast<const void*>(2 * sizeof(GLfloat)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

struct Scene {
    SDL_Window* window = nullptr;
    GLuint program = 0, buffer = 0;
    Sprite picture, label;
};
// Global because the browser's loop calls drawFrame() without arguments, long after run() has
// returned.
Scene scene;

// Repaints everything each time, as a WebGL canvas need not keep its contents between frames.
// run() must have filled scene first.
void drawFrame() {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(kClear[0] / 255.0f, kClear[1] / 255.0f, kClear[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(scene.program);
    glEnable(GL_BLEND);
    // Suits colours not multiplied by their alpha, as SDL's surfaces hold them; the label's soft
    // edges blend into what is already drawn.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    draw(scene.picture, scene.buffer);
    draw(scene.label, scene.buffer);
    SDL_GL_SwapWindow(scene.window);
}

std::string run() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) fail(SDL_GetError());
    // The attributes apply to windows and contexts created afterwards, so they are set before the
    // window. The context in turn must exist before the first GL call.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    scene.window = SDL_CreateWindow("smoke", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                                    kHeight, SDL_WINDOW_OPENGL);
    if (!scene.window) fail(SDL_GetError());
    if (!SDL_GL_CreateContext(scene.window)) fail(SDL_GetError());
    const std::string gl = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    scene.program = quadProgram();
    glGenBuffers(1, &scene.buffer);

    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) fail(IMG_GetError());
    // Drawn in the middle: the screenshot check finds its colour there.
    SDL_Surface* png = IMG_Load("assets/smoke.png");
    if (!png) fail(IMG_GetError());
    // The size is read now because upload() frees the surface.
    const int pngW = png->w, pngH = png->h;
    scene.picture = upload(png, (kWidth - pngW) / 2, (kHeight - pngH) / 2);

    if (TTF_Init() != 0) fail(TTF_GetError());
    TTF_Font* font = TTF_OpenFont("assets/smoke.ttf", 24);
    if (!font) fail(TTF_GetError());
    // The label's surface goes straight to upload(), which checks it for null and frees it; the
    // font is no longer needed once the pixels are rendered.
    scene.label = upload(TTF_RenderUTF8_Blended(font, "Smoke test", SDL_Color{255, 255, 255, 255}), 8, 8);
    TTF_CloseFont(font);

    // The browser lets sound play only after a gesture; opening the device and
    // decoding work before it.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) fail(Mix_GetError());
    // The device is opened before loading, since Mix_LoadWAV converts the sound to the device's
    // format.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) fail(Mix_GetError());
    Mix_Music* music = Mix_LoadMUS("assets/smoke.mp3");
    if (!music) fail(Mix_GetError());
    const double mixerSeconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    Mix_Chunk* chunk = Mix_LoadWAV("assets/smoke.mp3");
    if (!chunk) fail(Mix_GetError());
    // Counts decoded bytes, not the size of the MP3 file, and is copied before the chunk is freed.
    const Uint32 chunkBytes = chunk->alen;
    Mix_FreeChunk(chunk);

    const double mpg123Seconds = mp3Seconds(readFile("assets/smoke.mp3"));
    const std::string plist = plistValue();
    const std::size_t zlibBytes = zlibRoundTrip();

    // One frame is drawn before success is reported, so the drawing code has run by the time the
    // ok line appears.
    drawFrame();
    char line[512];
    // snprintf cuts the line at 511 characters if the GL version string is very long, rather than
    // overrunning the buffer.
    std::snprintf(line, sizeof line,
                  "smoke ok gl=\"%s\" png=%dx%d label=%dx%d mixer_mp3=%.2fs chunk_bytes=%u mpg123_mp3=%.3fs "
                  "plist=%s zlib=%zu clear=%d,%d,%d",
                  gl.c_str(), pngW, pngH, scene.label.w, scene.label.h, mixerSeconds, unsigned(chunkBytes),
                  mpg123Seconds, plist.c_str(), zlibBytes, kClear[0], kClear[1], kClear[2]);
    return line;
}

}  // namespace

int main() {
    try {
        std::puts(run().c_str());
    } catch (const std::exception& error) {
        std::printf("smoke FAILED: %s\n", error.what());
        // Returns before a loop is set up, so drawFrame() never runs on a half-filled scene.
        return 1;
    }
    std::fflush(stdout);
    // A rate of 0 ties the calls to the browser's animation frames. With false the call returns at
    // once, and the loop goes on after main() has ended.
    emscripten_set_main_loop(drawFrame, 0, false);
    return 0;
}
