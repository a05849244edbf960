#include "sound_synth.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace assetgen {

namespace {

constexpr double kTau = 2 * M_PI;

double noteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Adds `value(t)` for t in [0, seconds) starting at `start`; wraps round the end
// of a looping sound and is cut at the end of a one-shot.
template <typename Voice>
void addVoice(Sound& sound, double start, double seconds, Voice&& value) {
    const long total = long(sound.samples.size());
    const long first = long(std::lround(start * kSampleRate));
    const long count = long(seconds * kSampleRate);
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (sound.loops) {
            at = ((at % total) + total) % total;
        } else if (at >= total) {
            break;
        }
        sound.samples[size_t(at)] += float(value(double(i) / kSampleRate));
    }
}

// A struck bell: a few inharmonic partials that die away.
void bell(Sound& s, double start, double hz, double gain, double decay) {
    addVoice(s, start, decay * 5, [=](double t) {
        const double env = std::exp(-t / decay) * std::min(1.0, t * 400);
        return gain * env *
               (std::sin(kTau * hz * t) + 0.5 * std::sin(kTau * hz * 2.76 * t) * std::exp(-t * 3) +
                0.25 * std::sin(kTau * hz * 5.4 * t) * std::exp(-t * 6));
    });
}

// A plucked, music-box like note.
void pluck(Sound& s, double start, double hz, double gain, double seconds) {
    addVoice(s, start, seconds, [=](double t) {
        const double env = std::exp(-t * 5.0) * std::min(1.0, t * 300) * std::min(1.0, (seconds - t) * 40);
        return gain * env * (std::sin(kTau * hz * t) + 0.3 * std::sin(kTau * 2 * hz * t));
    });
}

// A soft sustained pad (for chords under the music).
void pad(Sound& s, double start, double hz, double gain, double seconds) {
    addVoice(s, start, seconds, [=](double t) {
        const double env = std::min({1.0, t * 4, (seconds - t) * 4});
        return gain * env *
               (std::sin(kTau * hz * t) + 0.35 * std::sin(kTau * 2 * hz * t + 0.5) +
                0.15 * std::sin(kTau * 3 * hz * t));
    });
}

// A bright brass-like note with a little vibrato, for fanfares.
void brass(Sound& s, double start, double hz, double gain, double seconds) {
    addVoice(s, start, seconds, [=](double t) {
        const double env = std::min({1.0, t * 30, (seconds - t) * 8}) * (0.8 + 0.2 * std::exp(-t * 6));
        const double phase = kTau * hz * t + 0.02 * std::sin(kTau * 5.5 * t) * std::min(1.0, t * 2) * 6;
        double v = 0;
        for (int k = 1; k <= 6; ++k) {
            v += std::sin(k * phase) / (k * 1.2);
        }
        return gain * env * v;
    });
}

// A pitch sweep from hz0 to hz1 (pops and whooshes).
void sweep(Sound& s, double start, double hz0, double hz1, double gain, double seconds) {
    double phase = 0;
    addVoice(s, start, seconds, [=](double t) mutable {
        const double hz = hz0 + (hz1 - hz0) * t / seconds;
        phase += kTau * hz / kSampleRate;
        const double env = std::sin(M_PI * std::min(1.0, t / seconds)) * std::exp(-t * 4);
        return gain * env * std::sin(phase);
    });
}

// Low-passed noise with an envelope (clicks, claps, crowd).
void noise(Sound& s, double start, double seconds, double gain, double smoothing, unsigned seed,
           double (*envelope)(double t, double seconds)) {
    std::minstd_rand rng(seed);
    std::uniform_real_distribution<double> white(-1, 1);
    double low = 0;
    addVoice(s, start, seconds, [=](double t) mutable {
        low += (white(rng) - low) * smoothing;
        return gain * envelope(t, seconds) * low;
    });
}

double clapEnvelope(double t, double) {
    return std::exp(-t * 60);
}
double swellEnvelope(double t, double seconds) {
    return std::min(1.0, t * 3) * std::min(1.0, (seconds - t) * 1.5) * (0.75 + 0.25 * std::sin(t * 9));
}

void renderTap(Sound& s) {
    bell(s, 0, 1400, 0.6, 0.015);
    noise(s, 0, 0.03, 0.4, 0.6, 7, clapEnvelope);
}

void renderEntry(Sound& s) {
    sweep(s, 0, 320, 980, 0.8, 0.28);
    noise(s, 0, 0.28, 0.15, 0.08, 11, [](double t, double d) { return std::sin(M_PI * t / d); });
}

void renderTapObject(Sound& s) {
    sweep(s, 0, 700, 260, 0.9, 0.22);
    bell(s, 0.02, 1318.5, 0.3, 0.05);
}

void renderToolComplete(Sound& s) {
    const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) {
        bell(s, i * 0.09, noteHz(notes[i]), 0.5, 0.12);
    }
}

void renderCoin(Sound& s, int first, int second) {
    bell(s, 0, noteHz(first), 0.5, 0.05);
    bell(s, 0.07, noteHz(second), 0.6, 0.09);
}
void renderCoinAward(Sound& s) {
    renderCoin(s, 83, 88);
}  // B5 then E6: coins coming in
void renderCoinPayment(Sound& s) {
    renderCoin(s, 88, 83);
}  // falling: coins going out

void renderHint(Sound& s) {
    const int notes[] = {79, 83, 86, 91, 95, 98};  // a rising magic glissando
    for (int i = 0; i < 6; ++i) {
        bell(s, i * 0.08, noteHz(notes[i]), 0.35, 0.25);
    }
    pad(s, 0, noteHz(67), 0.15, 1.35);
}

void renderWellDone(Sound& s) {
    // "ta-ta-ta taaa": G4 C5 E5 then a held G5 over a C major chord.
    brass(s, 0.00, noteHz(67), 0.35, 0.18);
    brass(s, 0.20, noteHz(72), 0.35, 0.18);
    brass(s, 0.40, noteHz(76), 0.35, 0.18);
    brass(s, 0.62, noteHz(79), 0.40, 1.8);
    brass(s, 0.62, noteHz(72), 0.20, 1.8);
    brass(s, 0.62, noteHz(64), 0.20, 1.8);
    bell(s, 0.62, noteHz(96), 0.2, 0.4);
}

void renderCheer(Sound& s) {
    noise(s, 0, 3.35, 0.5, 0.12, 21, swellEnvelope);  // the crowd
    std::minstd_rand rng(5);
    std::uniform_real_distribution<double> when(0.05, 3.0);
    for (int clap = 0; clap < 40; ++clap) {
        noise(s, when(rng), 0.05, 0.6, 0.5, unsigned(clap + 100), clapEnvelope);
    }
    sweep(s, 0.3, 1200, 2200, 0.25, 0.35);  // two whistles
    sweep(s, 1.6, 1500, 2400, 0.2, 0.4);
}

void renderFullScreen(Sound& s) {
    const int notes[] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i) {
        bell(s, i * 0.07, noteHz(notes[i]), 0.35, 0.3);
    }
    brass(s, 0.45, noteHz(72), 0.2, 1.0);
    brass(s, 0.45, noteHz(76), 0.2, 1.0);
    brass(s, 0.45, noteHz(79), 0.2, 1.0);
}

// A shimmer of tiny bells that repeats every 2 s; every partial of the pad is a
// whole number of cycles long, and the bells wrap round the loop.
void renderParticleLoop(Sound& s) {
    std::minstd_rand rng(99);
    std::uniform_real_distribution<double> when(0, 2.0);
    std::uniform_int_distribution<int> which(0, 4);
    const int notes[] = {88, 91, 93, 96, 100};
    for (int i = 0; i < 26; ++i) {
        bell(s, when(rng), noteHz(notes[which(rng)]), 0.18, 0.08);
    }
    addVoice(s, 0, 2.0,
             [](double t) { return 0.06 * std::sin(kTau * 880 * t) * (0.6 + 0.4 * std::sin(kTau * 2 * t)); });
}

// Eight bars at 100 beats a minute: C - Am - F - G, twice, with a music-box tune.
void renderMusic(Sound& s) {
    constexpr double beat = 0.6;
    const int chords[4][3] = {{48, 55, 64}, {45, 52, 60}, {41, 48, 57}, {43, 50, 59}};
    const int tune[32] = {76, 79, 84, 79, 72, 76, 79, 76, 81, 76, 72, 76, 77, 81, 84, 81,
                          77, 72, 69, 72, 74, 79, 83, 79, 79, 74, 71, 74, 76, 74, 72, 71};
    for (int bar = 0; bar < 8; ++bar) {
        const int* chord = chords[bar % 4];
        for (int n = 0; n < 3; ++n) {
            pad(s, bar * 4 * beat, noteHz(chord[n]), 0.10, 4 * beat + 0.3);
        }
        pluck(s, bar * 4 * beat, noteHz(chord[0] - 12), 0.22, 1.2);
        pluck(s, bar * 4 * beat + 2 * beat, noteHz(chord[0] - 12), 0.18, 1.2);
        for (int step = 0; step < 4; ++step) {
            const int note = tune[(bar * 4 + step) % 32] + (bar >= 4 && step == 3 ? 12 : 0);
            pluck(s, (bar * 4 + step) * beat, noteHz(note), 0.16, 1.0);
        }
    }
}

}  // namespace

const std::vector<SoundRecipe>& soundRecipes() {
    static const std::vector<SoundRecipe> recipes = {
        {"tapbutton.mp3", 0.12, false, renderTap},
        {"Entry_SFX.mp3", 0.30, false, renderEntry},
        {"HO_Tap_Object.mp3", 0.28, false, renderTapObject},
        {"HO_Tool_Complete.mp3", 0.80, false, renderToolComplete},
        {"HO_Coin Collect.mp3", 0.40, false, renderCoinAward},
        {"Coin collect.mp3", 0.40, false, renderCoinPayment},
        {"HO_hint_sound.mp3", 1.40, false, renderHint},
        {"HO_well_done.mp3", 2.48, false, renderWellDone},
        {"HO_cheer.mp3", 3.38, false, renderCheer},
        {"HO_Full_Screen.mp3", 1.60, false, renderFullScreen},
        {"Vel_Particle.mp3", 2.00, true, renderParticleLoop},
        // 19.2 s is 735 MP3 frames of 1152 samples, so the encoder pads nothing at the end.
        {"HO_Bg_Music.mp3", 19.2, true, renderMusic},
    };
    return recipes;
}

Sound renderSound(const SoundRecipe& recipe) {
    Sound sound;
    sound.loops = recipe.loops;
    sound.samples.assign(size_t(std::lround(recipe.seconds * kSampleRate)), 0.0f);
    recipe.render(sound);
    float peak = 0;
    for (float v : sound.samples) {
        peak = std::max(peak, std::fabs(v));
    }
    if (peak > 0) {
        for (float& v : sound.samples) {
            v *= 0.8f / peak;
        }
    }
    if (!sound.loops) {
        // A few milliseconds of fade at both ends so a one-shot never starts or stops on a step.
        const size_t fade = std::min<size_t>(sound.samples.size() / 4, kSampleRate / 200);
        for (size_t i = 0; i < fade; ++i) {
            const float g = float(i) / float(fade);
            sound.samples[i] *= g;
            sound.samples[sound.samples.size() - 1 - i] *= g;
        }
    }
    return sound;
}

}  // namespace assetgen
