/*
 * Owns a cairo image surface with its context, draws shapes and text on it, and saves it as a PNG
 * through libpng. The drawing helpers take the bare context and share its current path, source
 * colour and line width. roundedRect and ellipsePath only add to the path; a fill or stroke must
 * follow to paint and clear it. Saving flushes cairo, converts the pixels to straight colour rows
 * and hands those to libpng.
 */
#include "canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {
// Measuring and drawing select this same bold face, so widths from textWidth and fitTextSize hold
// for what drawText paints.
constexpr const char* kFontFamily = "Liberation Sans";

// Cairo's pixels (premultiplied, native-endian ARGB) as PNG rows: RGB when the
// picture is opaque, else straight RGBA, rounded as cairo's own writer rounds.
std::vector<std::uint8_t> pngRows(cairo_surface_t* surface, int width, int height, bool& opaque) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows are stepped by cairo's stride, which may be wider than width * 4.
    const int stride = cairo_image_surface_get_stride(surface);
    const auto pixel = [&](int x, int y) {
        std::uint32_t p;
        std::memcpy(&p, data + std::size_t(y) * stride + std::size_t(x) * 4, 4);
        return p;
    };
    // The scan stops at the first pixel whose alpha is below 255; that one pixel makes the whole
    // picture RGBA.
    opaque = true;
    for (int y = 0; y < height && opaque; ++y)
        for (int x = 0; x < width && opaque; ++x) opaque = (pixel(x, y) >> 24) == 255;
    const int channels = opaque ? 3 : 4;
    std::vector<std::uint8_t> rows(std::size_t(width) * height * channels);
    std::uint8_t* out = rows.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixel(x, y);
            const std::uint32_t a = p >> 24;
            const std::uint32_t c[3] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
            // Undoes the premultiplication, rounding to nearest: v = 64 at a = 128 gives (16320 +
            // 64) / 128 = 128. At a = 255 the value comes back unchanged, and a = 0 is caught
            // first to avoid dividing by zero.
            for (std::uint32_t v : c) *out++ = a == 0 ? 0 : std::uint8_t((v * 255 + a / 2) / a);
            if (!opaque) *out++ = std::uint8_t(a);
        }
    }
    return rows;
}

}  // namespace

Colour shade(Colour c, double factor) {
    auto channel = [factor](double v) {
        return factor >= 1.0 ? std::min(1.0, v + (1.0 - v) * (factor - 1.0)) : v * factor;
    };
    return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

// Blends alpha along with the colour. t = 0 gives from and t = 1 gives to; t is not clamped, so
// values outside that range overshoot.
Colour mix(Colour from, Colour to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// The context is created from the surface, so the class must declare surface_ before cr_: members
// initialise in declaration order, whatever the order here. The round joins and caps stay in force
// for later strokes until a drawing changes them.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Written with libpng, and with only the row filters that are cheap to undo
// (none, sub, up): the game decodes every picture it shows, a whole
// hidden-object level at a time, and the filters left out cost it three times
// the decoding for a file a tenth larger.
void Canvas::savePng(const std::string& path) {
    // Cairo must finish pending drawing before the pixels are read directly.
    cairo_surface_flush(surface_);
    bool opaque = false;
    const std::vector<std::uint8_t> rows = pngRows(surface_, width_, height_, opaque);
    // Closes the file on every way out, the throws included; a null file is never passed to
    // fclose.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!file || !info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("cannot write " + path);
    }
    // With no error handlers given, libpng reports a failure by jumping back here. The rows and
    // the file are set up before this point, so the jump skips no destructor and both are released
    // by the throw.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write " + path);
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(width_), png_uint_32(height_), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_SUB | PNG_FILTER_UP);
    png_write_info(png, info);
    const std::size_t rowBytes = std::size_t(width_) * (opaque ? 3 : 4);
    for (int y = 0; y < height_; ++y) png_write_row(png, rows.data() + std::size_t(y) * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Pushes buffered bytes out while an error can still be reported; the closing of the file by
    // its owner ignores the result.
    if (std::fflush(file.get()) != 0) throw std::runtime_error("cannot write " + path);
}

void setColour(cairo_t* cr, Colour c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// The radius is capped at half the shorter side, so a 100 x 40 box with radius 30 gets 20 and
// becomes a pill. The arcs run clockwise from the top right, and cairo joins each to the next with
// the straight side between them.
void roundedRect(cairo_t* cr, Box b, double radius) {
    const double r = std::min({radius, b.w / 2, b.h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.right() - r, b.y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, b.right() - r, b.bottom() - r, r, 0, M_PI / 2);
    cairo_arc(cr, b.x + r, b.bottom() - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, b.x + r, b.y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillRounded(cairo_t* cr, Box b, double radius, Colour fill) {
    roundedRect(cr, b, radius);
    setColour(cr, fill);
    cairo_fill(cr);
}

// The colours run from the box's top edge to its bottom edge. The context takes its own reference
// to the gradient, so the one held here is dropped at the end.
void fillRoundedGradient(cairo_t* cr, Box b, double radius, Colour top, Colour bottom) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, b.y, 0, b.bottom());
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    roundedRect(cr, b, radius);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

// The line is centred on the box's edge, so a width of 4 reaches 2 outside it.
void strokeRounded(cairo_t* cr, Box b, double radius, Colour line, double width) {
    roundedRect(cr, b, radius);
    setColour(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void fillCircle(cairo_t* cr, double cx, double cy, double r, Colour fill) {
    // Without a new sub-path, cairo would draw a line from any leftover current point to the start
    // of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColour(cr, fill);
    cairo_fill(cr);
}

// A unit circle stretched by the scale. Restoring keeps the path but drops the scale, so a later
// stroke has an even width all round. Neither radius may be 0, as cairo puts the context in an
// error state for such a scale.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void fillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Colour fill) {
    ellipsePath(cr, cx, cy, rx, ry);
    setColour(cr, fill);
    cairo_fill(cr);
}

// Works on the path the caller has built. The fill preserves it for the stroke, which then covers
// the fill's edge by half the line width and clears the path.
void fillAndOutline(cairo_t* cr, Colour fill, Colour lineColour, double width) {
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    setColour(cr, lineColour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// With the canvas's round caps the line reaches half its width past both ends.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Colour c, double width) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Gives the advance, which includes the space around the glyphs, not the inked width. The font and
// size stay selected on the context afterwards.
double textWidth(cairo_t* cr, const std::string& text, double size) {
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

// Only ever shrinks. Width is taken as proportional to size: 200 wide at size 40 with 150 allowed
// gives 30. Text with no advance, such as an empty string, keeps its size and avoids a division by
// zero.
double fitTextSize(cairo_t* cr, const std::string& text, double size, double maxWidth) {
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    if (extents.x_advance <= maxWidth || extents.x_advance <= 0) {
        return size;
    }
    return size * maxWidth / extents.x_advance;
}

void drawText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Colour fill,
              TextStyle style, Colour rim) {
    // Keeps the font, colour and line width set here from leaking into the caller's later drawing.
    cairo_save(cr);
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // Centre on the advance width and the cap height so words sit in their buttons.
    const double x = cx - extents.x_advance / 2;
    // Cairo places text by its baseline, and y grows downward. With size 100, ascent 90 and
    // descent 20 the baseline lies 35 - 4 = 31 below cy.
    const double y = cy + (font.ascent - font.descent) / 2 - size * 0.04;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    // The rim goes first and the fill covers its inner half, so letters keep their full weight. At
    // size 50 the stroke is 7 wide and 3.5 of it shows; the floor of 2 keeps small text rimmed.
    if (style == TextStyle::Outlined) {
        setColour(cr, rim);
        cairo_set_line_width(cr, std::max(2.0, size * 0.14));
        cairo_stroke_preserve(cr);
    }
    setColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
