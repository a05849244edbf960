#pragma once
// A cairo picture being drawn, and the small drawing vocabulary every painter of
// the pack shares (colours, rounded boxes, centred text). Cairo works y-down from
// the top-left corner, so painters work in picture coordinates; converting from
// the game's design frame (y up) is the caller's business.

#include <cairo.h>

#include <algorithm>
#include <string>

namespace assetgen {

struct Colour {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;
};

/// A colour from 0..255 channels, as artists write them.
constexpr Colour rgb(int r, int g, int b, double a = 1.0) {
    return {r / 255.0, g / 255.0, b / 255.0, a};
}

/// Lighter (factor > 1) or darker (factor < 1) version of a colour.
Colour shade(Colour c, double factor);
/// The colour part-way from `from` to `to` (t in 0..1).
Colour mix(Colour from, Colour to, double t);

// A rectangle in picture coordinates (top-left corner, y down).
struct Box {
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;

    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    /// A sub-box given in fractions of this one.
    Box part(double fx, double fy, double fw, double fh) const {
        return {x + w * fx, y + h * fy, w * fw, h * fh};
    }
    Box inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
    bool contains(double px, double py) const {
        return px >= x && px <= right() && py >= y && py <= bottom();
    }
};

// Owns one ARGB picture and its drawing context.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Box box() const { return {0, 0, double(width_), double(height_)}; }

    /// Writes the picture as PNG; throws std::runtime_error when it cannot.
    void savePng(const std::string& path);

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void setColour(cairo_t* cr, Colour c);
void roundedRect(cairo_t* cr, Box b, double radius);
void fillRounded(cairo_t* cr, Box b, double radius, Colour fill);
/// Fill with a top-to-bottom gradient.
void fillRoundedGradient(cairo_t* cr, Box b, double radius, Colour top, Colour bottom);
void strokeRounded(cairo_t* cr, Box b, double radius, Colour line, double width);
void fillCircle(cairo_t* cr, double cx, double cy, double r, Colour fill);
/// Adds an ellipse to the current path as a sub-path of its own.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void fillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Colour fill);
/// Fills the current path and outlines it, the look of every object in the pack.
void fillAndOutline(cairo_t* cr, Colour fill, Colour line, double width);
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Colour c, double width);

enum class TextStyle { Plain, Outlined };
/// Bold sans text centred on (cx, cy); an outlined text gets a dark rim so it
/// reads on any background.
void drawText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Colour fill,
              TextStyle style = TextStyle::Plain, Colour rim = rgb(60, 30, 10));
/// The advance width of `text` at `size`.
double textWidth(cairo_t* cr, const std::string& text, double size);
/// The largest text size up to `size` at which `text` fits `maxWidth`.
double fitTextSize(cairo_t* cr, const std::string& text, double size, double maxWidth);

/// Draws `painter` into `target` scaled uniformly and centred, as if it painted a
/// picture of `sourceWidth` x `sourceHeight`.
template <typename Painter>
void drawFitted(cairo_t* cr, Box target, double sourceWidth, double sourceHeight, Painter&& painter) {
    const double s = std::min(target.w / sourceWidth, target.h / sourceHeight);
    cairo_save(cr);
    cairo_translate(cr, target.cx() - sourceWidth * s / 2, target.cy() - sourceHeight * s / 2);
    cairo_scale(cr, s, s);
    painter(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
