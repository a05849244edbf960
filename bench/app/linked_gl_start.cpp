// What a headless start costs before the game does anything of its own: the
// libraries the game links loaded and linked (libpng, mpg123, libplist, zlib;
// SDL2, its picture, font and sound libraries are opened only when first
// called, which a headless start up to its first frame never does), then the
// engine's headless GL context.
// Built twice: as it is, and with LINKED_GL_FIRST_DRAW, which also compiles a
// program with the game's shader text, uploads one screen-sized picture and
// draws it blended, the GL's own share of a first frame. startup_bench times
// both beside the game and the program that links only EGL.
#include <GLES2/gl2.h>
#include <mpg123.h>
#include <plist/plist.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "headless_context.h"
#include "sprite_shader.h"

namespace {

// One function of each library the game links, so that the linker keeps them all.
void touchTheGamesLibraries() {
    const void* used[] = {png_get_libpng_ver(nullptr), mpg123_plain_strerror(MPG123_OK), zlibVersion()};
    plist_t dict = plist_new_dict();
    plist_free(dict);
    for (const void* p : used)
        if (p == nullptr) std::fputs("a library answered nothing\n", stderr);
}

#ifdef LINKED_GL_FIRST_DRAW
GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

struct Vertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
};

void drawOnePicture(int width, int height) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, engine::kSpriteVertexShader));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, engine::kSpriteFragmentShader));
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glBindAttribLocation(program, 2, "a_color");
    glLinkProgram(program);
    glUseProgram(program);
    glUniform4f(glGetUniformLocation(program, "u_projection"), 2.0f / float(width), 2.0f / float(height), -1,
                -1);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);

    const std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4, 0x80);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    const auto w = float(width), h = float(height);
    const Vertex quad[] = {{0, 0, 0, 0, 255, 255, 255, 255},
                           {w, 0, 1, 0, 255, 255, 255, 255},
                           {0, h, 0, 1, 255, 255, 255, 255},
                           {w, h, 1, 1, 255, 255, 255, 255}};
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &quad[0].x);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &quad[0].u);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &quad[0].r);
    for (GLuint a : {0u, 1u, 2u}) glEnableVertexAttribArray(a);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
#endif

}  // namespace

int main() {
    touchTheGamesLibraries();
    engine::HeadlessContext context(1024, 768);
#ifdef LINKED_GL_FIRST_DRAW
    drawOnePicture(context.getWidth(), context.getHeight());
#else
    glClear(GL_COLOR_BUFFER_BIT);
#endif
    glFinish();
    return 0;
}
