// The sound effects: each one synthesised from oscillators, noise, filters
// and envelopes, then written as a 16-bit mono WAV file.
#include <math.h>
#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "tools/assets/assets.h"

namespace {

const int SAMPLE_RATE = 44100;
const double TWO_PI = 6.283185307179586;
// Loudest sample of every effect, as a fraction of full scale: loud enough to
// cut through the music, with headroom so several copies can overlap.
const double PEAK_LEVEL = 0.80;

typedef std::vector<double> Samples;

// A small deterministic noise source, so every build writes the same bytes.
struct Noise {
    uint32_t state;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return (double)(state >> 8) / 8388608.0 - 1.0;
    }
};

// One-pole low-pass; cutoff in Hz may change every sample.
struct LowPass {
    double y;
    double Step(double x, double cutoff) {
        double a = 1.0 - exp(-TWO_PI * cutoff / SAMPLE_RATE);
        y += a * (x - y);
        return y;
    }
};

// State-variable filter giving a band-pass around a moving centre.
struct BandPass {
    double low, band;
    double Step(double x, double centre, double q) {
        double f = 2.0 * sin(3.141592653589793 * centre / SAMPLE_RATE);
        double high = x - low - q * band;
        band += f * high;
        low += f * band;
        return band;
    }
};

int SampleCount(double seconds) {
    return (int)(seconds * SAMPLE_RATE);
}

// Linear attack then exponential decay: the usual percussive shape.
double Percussive(double t, double attack, double decay) {
    if (t < attack) return t / attack;
    return exp(-(t - attack) / decay);
}

// Fades the last few milliseconds to zero so no effect ends on a click.
void FadeTail(Samples& s, double seconds) {
    int n = SampleCount(seconds);
    if (n > (int)s.size()) n = (int)s.size();
    for (int i = 0; i < n; i++) s[s.size() - 1 - i] *= (double)i / n;
}

void Normalise(Samples& s, double peak) {
    double most = 0.0;
    for (double v : s) most = fmax(most, fabs(v));
    if (most <= 0.0) return;
    for (double& v : s) v *= peak / most;
}

void PutLe16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back((uint8_t)(v & 0xFF));
    out.push_back((uint8_t)((v >> 8) & 0xFF));
}

void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

bool WriteWav(const std::string& path, const Samples& s) {
    uint32_t dataBytes = (uint32_t)s.size() * 2;
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    PutLe32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe32(out, 16);
    PutLe16(out, 1);  // PCM
    PutLe16(out, 1);  // mono
    PutLe32(out, SAMPLE_RATE);
    PutLe32(out, SAMPLE_RATE * 2);
    PutLe16(out, 2);
    PutLe16(out, 16);
    PutTag(out, "data");
    PutLe32(out, dataBytes);
    for (double v : s) {
        double c = fmax(-1.0, fmin(1.0, v));
        PutLe16(out, (uint16_t)(int16_t)lrint(c * 32767.0));
    }
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(out.data(), 1, out.size(), f) == out.size();
    return fclose(f) == 0 && ok;
}

// Menu cursor: a soft two-partial sine blip with a tiny upward flick.
Samples MakeCursor() {
    Samples s(SampleCount(0.07));
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); i++) {
        double t = (double)i / SAMPLE_RATE;
        double freq = t < 0.02 ? 1175.0 : 1568.0;
        phase += TWO_PI * freq / SAMPLE_RATE;
        s[i] = (sin(phase) + 0.25 * sin(2.0 * phase)) * Percussive(t, 0.002, 0.022);
    }
    Normalise(s, PEAK_LEVEL * 0.6);
    FadeTail(s, 0.005);
    return s;
}

// Main shot: a bright square-ish pew falling fast in pitch. Very short so a
// stream of rapid shots stays a stream and not a smear.
Samples MakeShot() {
    Samples s(SampleCount(0.09));
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); i++) {
        double t = (double)i / SAMPLE_RATE;
        double freq = 2200.0 * exp(-t * 22.0) + 500.0;
        phase += TWO_PI * freq / SAMPLE_RATE;
        // A soft-edged square: bright but not harsh.
        double wave = tanh(3.0 * sin(phase));
        s[i] = wave * Percussive(t, 0.001, 0.03);
    }
    Normalise(s, PEAK_LEVEL * 0.55);
    FadeTail(s, 0.008);
    return s;
}

// Shot hit: a punchy thud: a falling sine kick under a burst of dark noise.
Samples MakeShotHit() {
    Samples s(SampleCount(0.16));
    Noise noise = {12345u};
    LowPass lp = {0.0};
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); i++) {
        double t = (double)i / SAMPLE_RATE;
        double freq = 60.0 + 180.0 * exp(-t * 35.0);
        phase += TWO_PI * freq / SAMPLE_RATE;
        double thump = sin(phase) * Percussive(t, 0.001, 0.05);
        double crunch = lp.Step(noise.Next(), 600.0 + 3000.0 * exp(-t * 40.0)) *
                        Percussive(t, 0.0005, 0.025);
        s[i] = tanh(1.6 * (thump + 1.8 * crunch));
    }
    Normalise(s, PEAK_LEVEL);
    FadeTail(s, 0.01);
    return s;
}

// Glancing shot: a metallic ping from inharmonic partials, like a struck
// bar, each partial ringing for a different time.
Samples MakeDeflect() {
    static const double PARTIALS[][3] = {
        // frequency Hz, level, decay seconds
        {1860.0, 1.00, 0.16},
        {2790.0, 0.55, 0.11},
        {4230.0, 0.40, 0.08},
        {5510.0, 0.25, 0.05},
        {7020.0, 0.15, 0.03},
    };
    Samples s(SampleCount(0.32));
    Noise noise = {777u};
    for (size_t i = 0; i < s.size(); i++) {
        double t = (double)i / SAMPLE_RATE;
        double v = 0.0;
        for (const auto& p : PARTIALS) v += p[1] * sin(TWO_PI * p[0] * t) * Percussive(t, 0.0008, p[2]);
        v += 0.3 * noise.Next() * Percussive(t, 0.0003, 0.003);  // the strike
        s[i] = v;
    }
    Normalise(s, PEAK_LEVEL * 0.8);
    FadeTail(s, 0.02);
    return s;
}

// Player hit: a harsh, buzzing down-sweep with noise, clipped soft for grit.
Samples MakePlayerHit() {
    Samples s(SampleCount(0.38));
    Noise noise = {4242u};
    LowPass lp = {0.0};
    double phase = 0.0, wobble = 0.0;
    for (size_t i = 0; i < s.size(); i++) {
        double t = (double)i / SAMPLE_RATE;
        double freq = 110.0 + 900.0 * exp(-t * 7.0);
        wobble += TWO_PI * 38.0 / SAMPLE_RATE;
        phase += TWO_PI * freq * (1.0 + 0.06 * sin(wobble)) / SAMPLE_RATE;
        double saw = 2.0 * (phase / TWO_PI - floor(phase / TWO_PI + 0.5));
        double buzz = saw * (0.6 + 0.4 * sin(wobble));
        double grit = lp.Step(noise.Next(), 2500.0) * 0.5;
        s[i] = tanh(2.5 * (buzz + grit)) * Percussive(t, 0.002, 0.12);
    }
    Normalise(s, PEAK_LEVEL);
    FadeTail(s, 0.03);
    return s;
}

// Last chance: an urgent alarm alternating two square tones, three times.
Samples MakeLastChance() {
    const double TONE = 0.085;
    Samples s(SampleCount(TONE * 6));
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); i++) {
        double t = (double)i / SAMPLE_RATE;
        int tone = (int)(t / TONE);
        double local = t - tone * TONE;
        double freq = (tone % 2 == 0) ? 1318.5 : 987.8;
        phase += TWO_PI * freq / SAMPLE_RATE;
        double square = tanh(6.0 * sin(phase));
        // Each tone has its own short attack and release so the two read apart.
        double gate = fmin(1.0, fmin(local / 0.004, (TONE - local) / 0.01));
        s[i] = square * gate * (1.0 - 0.25 * t / (TONE * 6));
    }
    // A square wave is dense: a lower peak keeps it as loud as the others.
    Normalise(s, PEAK_LEVEL * 0.55);
    return s;
}

// Player down: a long falling explosion: noise whose brightness sinks, a
// sinking rumble tone, and a few crackles in the tail.
Samples MakePlayerDown() {
    Samples s(SampleCount(1.7));
    Noise noise = {99u};
    Noise crackle = {31337u};
    LowPass body = {0.0}, rumble = {0.0};
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); i++) {
        double t = (double)i / SAMPLE_RATE;
        double cutoff = 180.0 + 5000.0 * exp(-t * 3.0);
        double n = noise.Next();
        double blast = body.Step(n, cutoff) * Percussive(t, 0.004, 0.45);
        double low = rumble.Step(n, 120.0) * 4.0 * Percussive(t, 0.01, 0.7);
        double freq = 30.0 + 320.0 * exp(-t * 2.5);
        phase += TWO_PI * freq / SAMPLE_RATE;
        double tone = 0.6 * sin(phase) * Percussive(t, 0.005, 0.5);
        double c = crackle.Next();
        double pops = (c > 0.9985 && t > 0.15) ? 0.8 * Percussive(t, 0.0, 0.6) : 0.0;
        s[i] = tanh(1.5 * (blast * 2.2 + low + tone)) + pops;
    }
    Normalise(s, PEAK_LEVEL);
    FadeTail(s, 0.1);
    return s;
}

// Orb throw: a whoosh: band-passed noise sweeping up, with a rising shimmer.
Samples MakeOrb() {
    const double LENGTH = 0.6;
    Samples s(SampleCount(LENGTH));
    Noise noise = {2024u};
    BandPass bp = {0.0, 0.0};
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); i++) {
        double t = (double)i / SAMPLE_RATE;
        double x = t / LENGTH;
        double centre = 300.0 * pow(12.0, x);  // 300 Hz up to 3.6 kHz
        double swell = sin(3.141592653589793 * pow(x, 0.7));
        double air = bp.Step(noise.Next(), centre, 0.18) * swell;
        phase += TWO_PI * (500.0 + 1500.0 * x * x) / SAMPLE_RATE;
        double shimmer = 0.25 * sin(phase) * sin(3.141592653589793 * x);
        s[i] = air + shimmer;
    }
    Normalise(s, PEAK_LEVEL * 0.85);
    FadeTail(s, 0.03);
    return s;
}

typedef Samples (*EffectMaker)();

// Index = sound effect id; file name wave<id>.wav.
const EffectMaker EFFECT_MAKERS[] = {
    MakeCursor,      // 0 cursor
    MakeShot,        // 1 main shot
    MakeShotHit,     // 2 shot hits
    MakeDeflect,     // 3 shot glances off a shield
    MakePlayerHit,   // 4 player hit
    MakeLastChance,  // 5 last chance
    MakePlayerDown,  // 6 player down
    MakeOrb,         // 7 orb thrown
};

}  // namespace

bool MakeSoundEffects(const char* gameDir) {
    int count = (int)(sizeof(EFFECT_MAKERS) / sizeof(EFFECT_MAKERS[0]));
    for (int id = 0; id < count; id++) {
        char name[32];
        snprintf(name, sizeof(name), "/wave%02d.wav", id);
        if (!WriteWav(std::string(gameDir) + name, EFFECT_MAKERS[id]())) {
            fprintf(stderr, "make_assets: cannot write %s%s\n", gameDir, name);
            return false;
        }
    }
    return true;
}
