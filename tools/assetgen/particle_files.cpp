/*
 * Keeps the particle systems as tables of keys and numbers, prints a table as property-list text
 * and draws the small pictures the tables refer to. A recipe is built from the keys in common()
 * followed by its own extras, and the text keeps that order. The texture named in a recipe must
 * have a branch in drawParticleTexture(), which is selected by file name. The pictures are drawn
 * in white, leaving the colour to the ramps in the recipes.
 */
#include "particle_files.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "canvas.h"

namespace assetgen {

namespace {

// GL blend factors as the engine reads them.
constexpr double kSrcAlpha = 770;
// As the destination factor it keeps the backdrop at full strength and adds the particle to it, so
// overlapping particles brighten.
constexpr double kOne = 1;
// As the destination factor it dims the backdrop by the particle's own alpha, which is ordinary
// see-through blending. The confetti uses it, so its pieces cover what is behind them.
constexpr double kOneMinusSrcAlpha = 771;

// Sets the flag that makes particleFileText() print a whole number in an integer element instead
// of a real one. A double holds an int exactly, so nothing is lost on the way.
ParticleValue integer(const char* key, int v) {
    return {key, double(v), nullptr, true};
}

// Keys every system shares, with the colour ramp given as start and finish RGBA.
std::vector<ParticleValue> common(int maxParticles, double duration, double life, double lifeVar, double size,
                                  double sizeVar, double finishSize, const double (&start)[4],
                                  const double (&finish)[4], bool additive) {
    // The six recipes pass a finish alpha of 0, so their particles fade out over their life
    // instead of vanishing at once.
    return {
        integer("maxParticles", maxParticles),
        {"duration", duration},
        {"particleLifespan", life},
        {"particleLifespanVariance", lifeVar},
        {"startParticleSize", size},
        {"startParticleSizeVariance", sizeVar},
        {"finishParticleSize", finishSize},
        {"finishParticleSizeVariance", 0},
        {"startColorRed", start[0]},
        {"startColorGreen", start[1]},
        {"startColorBlue", start[2]},
        {"startColorAlpha", start[3]},
        {"finishColorRed", finish[0]},
        {"finishColorGreen", finish[1]},
        {"finishColorBlue", finish[2]},
        {"finishColorAlpha", finish[3]},
        integer("blendFuncSource", int(kSrcAlpha)),
        integer("blendFuncDestination", int(additive ? kOne : kOneMinusSrcAlpha)),
    };
}

// Appends without looking for duplicates, so a key already set by common() must not appear in the
// extras, or the file would hold it twice. The two names are kept as bare pointers and have to be
// string literals or live as long.
ParticleRecipe make(const char* file, const char* texture, std::vector<ParticleValue> base,
                    std::vector<ParticleValue> extra) {
    base.insert(base.end(), extra.begin(), extra.end());
    return {file, texture, std::move(base)};
}

}  // namespace

// The list is built once, on the first call, and the returned reference stays valid afterwards. As
// an example of the rate rule below, the golden burst emits about 200 * 0.25 / 0.9 = 56 particles
// and the confetti about 420 * 2.5 / 3.0 = 350.
const std::vector<ParticleRecipe>& particleRecipes() {
    // Emission rate is maxParticles / lifespan, so a burst of d seconds emits about
    // maxParticles * d / lifespan particles.
    static const std::vector<ParticleRecipe> recipes = {
        // A golden burst from the tapped button of the menus.
        make("LS_Particle.plist", "LS_Particle_Star.png",
             common(200, 0.25, 0.9, 0.3, 34, 12, 6, {1.0, 0.85, 0.3, 1.0}, {1.0, 0.45, 0.1, 0.0}, true),
             {integer("emitterType", 0),
              {"angle", 90},
              {"angleVariance", 180},
              {"speed", 330},
              {"speedVariance", 120},
              {"gravityx", 0},
              {"gravityy", -420},
              {"sourcePositionVariancex", 20},
              {"sourcePositionVariancey", 20},
              {"rotationStart", 0},
              {"rotationStartVariance", 180},
              {"rotationEnd", 360},
              {"rotationEndVariance", 180},
              {"startColorVarianceGreen", 0.1}}),
        // Sparks where an object is found.
        make("HO_ToolSuccessShine.plist", "HO_Particle_Spark.png",
             common(160, 0.2, 0.6, 0.2, 44, 12, 4, {1.0, 1.0, 0.8, 1.0}, {1.0, 0.8, 0.2, 0.0}, true),
             {integer("emitterType", 0),
              {"angle", 90},
              {"angleVariance", 180},
              {"speed", 210},
              {"speedVariance", 70},
              {"radialAcceleration", -120},
              {"sourcePositionVariancex", 10},
              {"sourcePositionVariancey", 10},
              {"rotationStart", 0},
              {"rotationStartVariance", 45},
              {"rotationEnd", 90},
              {"rotationEndVariance", 45}}),
        // A ring of light turning round the object of a hint, for as long as it pulses.
        make("HO_hintparticle.plist", "HO_Particle_Ring.png",
             common(90, 2.0, 1.0, 0.2, 30, 8, 8, {0.55, 0.95, 1.0, 1.0}, {1.0, 1.0, 1.0, 0.0}, true),
             {integer("emitterType", 1),
              {"maxRadius", 70},
              {"maxRadiusVariance", 8},
              {"minRadius", 12},
              {"rotatePerSecond", 200},
              {"rotatePerSecondVariance", 30},
              {"angle", 90},
              {"angleVariance", 180}}),
        // Confetti over the whole frame when a level or a room is complete.
        make("HO_Full_Screen_1.plist", "HO_Particle_Confetti.png",
             common(420, 2.5, 3.0, 0.6, 22, 8, 16, {0.6, 0.6, 0.6, 1.0}, {0.6, 0.6, 0.6, 0.0}, false),
             {integer("emitterType", 0),
              {"angle", 90},
              {"angleVariance", 70},
              {"speed", 170},
              {"speedVariance", 90},
              {"gravityx", 0},
              {"gravityy", -260},
              {"sourcePositionVariancex", 520},
              {"sourcePositionVariancey", 390},
              {"rotationStart", 0},
              {"rotationStartVariance", 180},
              {"rotationEnd", 720},
              {"rotationEndVariance", 360},
              {"startColorVarianceRed", 0.4},
              {"startColorVarianceGreen", 0.4},
              {"startColorVarianceBlue", 0.4},
              {"finishColorVarianceRed", 0.4},
              {"finishColorVarianceGreen", 0.4},
              {"finishColorVarianceBlue", 0.4}}),
        // The glowing trail that runs along an item's outline; the room stops it.
        make("Vel_Use_Particle.plist", "Vel_Particle_Glow.png",
             common(130, -1, 0.6, 0.2, 28, 8, 6, {1.0, 0.9, 0.45, 1.0}, {1.0, 0.5, 0.15, 0.0}, true),
             {integer("emitterType", 0),
              {"angle", 90},
              {"angleVariance", 180},
              {"speed", 35},
              {"speedVariance", 20},
              {"sourcePositionVariancex", 4},
              {"sourcePositionVariancey", 4}}),
        // Stars twinkling over a revealed item; the room sets where they are born.
        make("Vel_star_shine.plist", "Vel_Particle_Star.png",
             common(180, 0.6, 1.2, 0.4, 38, 14, 0, {1.0, 1.0, 0.85, 1.0}, {1.0, 0.9, 0.5, 0.0}, true),
             {integer("emitterType", 0),
              {"angle", 90},
              {"angleVariance", 180},
              {"speed", 25},
              {"speedVariance", 15},
              {"gravityy", 20},
              {"sourcePositionVariancex", 100},
              {"sourcePositionVariancey", 100},
              {"rotationStart", 0},
              {"rotationStartVariance", 30},
              {"rotationEnd", 180},
              {"rotationEndVariance", 90}}),
    };
    return recipes;
}

std::string particleFileText(const ParticleRecipe& recipe) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    // The keys in the recipes are under 30 characters, so a line fits with room to spare. A much
    // longer one would be cut by snprintf and leave its element unclosed.
    char line[160];
    for (const auto& v : recipe.values) {
        // Keys go into the text as they are, so they must not contain characters that XML
        // reserves.
        if (v.integer) {
            std::snprintf(line, sizeof line, "  <key>%s</key><integer>%d</integer>\n", v.key, int(v.number));
        } else {
            // %g prints up to six significant digits and drops trailing zeros: 0.25 stays 0.25 and
            // 330.0 becomes 330.
            std::snprintf(line, sizeof line, "  <key>%s</key><real>%g</real>\n", v.key, v.number);
        }
        text += line;
    }
    text += std::string("  <key>textureFileName</key><string>") + recipe.texture + "</string>\n";
    text += "</dict>\n</plist>\n";
    return text;
}

namespace {

// Paints a white glow centred on (c, c), the one value serving for both axes. With a coreAlpha of
// 0.5 and a radius of 30, alpha falls from 0.5 in the middle to 0.3 at 10.5 pixels and 0 at the
// edge. Beyond the radius the last stop continues, so painting the whole surface adds nothing
// there.
void softDot(cairo_t* cr, double c, double r, double coreAlpha) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0, c, c, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, coreAlpha);
    cairo_pattern_add_color_stop_rgba(glow, 0.35, 1, 1, 1, coreAlpha * 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this one has to be given up or the
    // pattern leaks.
    cairo_pattern_destroy(glow);
}

// Only builds the path; the caller sets a colour and fills it. The 2 * points corners alternate
// between the outer and the inner radius, starting with a tip.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 ? inner : outer;
        // Since y runs downwards, -90 degrees points straight up. Five points give steps of 36
        // degrees: a tip at -90, a notch at -54, the next tip at -18.
        const double a = -M_PI / 2 + i * M_PI / points;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

}  // namespace

// The glow is painted first so that the shape lies sharp on top of it.
void drawParticleTexture(const std::string& name, const std::filesystem::path& path) {
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.cr();
    const Colour white = rgb(255, 255, 255);
    if (name == "LS_Particle_Star.png" || name == "Vel_Particle_Star.png") {
        softDot(cr, 32, 30, 0.5);
        // From centre y 33 the top tip lies at y 4, and the lower tip of the four-pointed star at
        // y 62, both inside the 64 pixel picture.
        starPath(cr, 32, 33, 29, name == "Vel_Particle_Star.png" ? 9 : 12,
                 name == "Vel_Particle_Star.png" ? 4 : 5);
        setColour(cr, white);
        cairo_fill(cr);
    } else if (name == "HO_Particle_Spark.png") {
        softDot(cr, 32, 32, 0.7);
        // The inner radius of 5 against an outer one of 31 leaves four thin rays, whose tips stop
        // one pixel short of the edges.
        starPath(cr, 32, 32, 31, 5, 4);
        setColour(cr, white);
        cairo_fill(cr);
    } else if (name == "HO_Particle_Ring.png") {
        softDot(cr, 32, 30, 0.9);
        // A 5 wide stroke on radius 20 covers 17.5 to 22.5 pixels from the centre.
        cairo_arc(cr, 32, 32, 20, 0, 2 * M_PI);
        setColour(cr, rgb(255, 255, 255, 0.9));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    } else if (name == "HO_Particle_Confetti.png") {
        // The 28 by 48 piece is centred on (32, 32), and it has no glow, which keeps its edges
        // hard.
        fillRounded(cr, {18, 8, 28, 48}, 4, white);
    } else if (name == "Vel_Particle_Glow.png") {
        softDot(cr, 32, 32, 1.0);
    } else {
        // A texture name without a branch above stops here instead of leaving an empty picture
        // behind.
        throw std::runtime_error("no particle texture named " + name);
    }
    canvas.savePng(path.string());
}

}  // namespace assetgen
