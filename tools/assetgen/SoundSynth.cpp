/*
 * Turns a sound's table entry into audio: a buffer of float samples first, then the bytes of a WAV
 * file. The sample builder allocates a silent buffer and picks a recipe by voice; each recipe
 * mixes notes, noise or swept tones into that buffer by adding, so layers may overlap and exceed
 * full scale. A final pass scales the mix to a fixed peak and fades both ends. The plain tone
 * skips that pass, because it sets its own level and fades. Packing then quantises to 16-bit mono
 * behind a hand-written header.
 */
#include "tools/assetgen/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace assetgen {

namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr double kRate = SoundSynth::kSampleRate;

// A fixed-seed generator, so the same table always gives the same bytes.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed) {}
    double next() {
        // Unsigned overflow wraps modulo 2^32, which the generator relies on.
        m_state = m_state * 1664525u + 1013904223u;
        // The low eight bits are dropped because they repeat soonest in this kind of generator.
        // The remaining 24 bits map to -1 up to, but not including, 1.
        return (m_state >> 8) / double(1 << 24) * 2 - 1;
    }

private:
    std::uint32_t m_state;
};

// Equal temperament around note 69 at 440 Hz: twelve steps double the pitch, so 81 gives 880 and
// 57 gives 220.
double noteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Shifting out the lowest byte first keeps the output little-endian on any host.
void putLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// Adds a plucked note: `shape` 0 sine, 1 triangle, 2 soft square, 3 bell.
void addNote(std::vector<float>& out, double start, double length, double hz, double gain, int shape,
             double decay = 3.0) {
    int from = int(start * kRate), count = int(length * kRate);
    // The second test cuts off a note that would run past the buffer, so recipes may start notes
    // close to the end.
    for (int i = 0; i < count && from + i < int(out.size()); ++i) {
        double t = i / kRate;
        double ph = std::fmod(t * hz, 1.0);
        double v = 0;
        switch (shape) {
        case 1:
            // Starts at +1, falls to -1 at half a cycle and climbs back; the attack ramp hides the
            // jump at the start.
            v = 4 * std::abs(ph - 0.5) - 1;
            break;
        case 2:
            v = std::tanh(std::sin(kTau * ph) * 3) * 0.6;
            break;
        case 3:
            // The overtone uses unwrapped time, since 2.76 is not a whole multiple and a wrapped
            // phase would jump at every cycle. It dies away sooner than the fundamental.
            v = std::sin(kTau * hz * t) + 0.4 * std::sin(kTau * hz * 2.76 * t) * std::exp(-t * 6);
            break;
        default:
            v = std::sin(kTau * ph);
            break;
        }
        double attack = std::min(1.0, t / 0.006);
        // Reaches zero at the note's end over the last 20 ms, however slow the decay.
        double release = std::min(1.0, (length - t) / 0.02);
        out[std::size_t(from + i)] += float(v * gain * attack * release * std::exp(-t * decay));
    }
}

// Mixes in a percussive hit. `smooth` sets a one-pole low-pass: 1 would pass the noise unchanged,
// while 0.05 leaves mostly a dull rumble.
void addNoiseBurst(std::vector<float>& out, double start, double length, double gain, double smooth,
                   std::uint32_t seed) {
    Noise n(seed);
    int from = int(start * kRate), count = int(length * kRate);
    double low = 0;
    for (int i = 0; i < count && from + i < int(out.size()); ++i) {
        double t = i / kRate;
        low += (n.next() - low) * smooth;
        double env = std::min(1.0, t / 0.004) * std::exp(-t * 30);
        out[std::size_t(from + i)] += float(low * gain * env);
    }
}

void roomMusic(std::vector<float>& out, double seconds) {
    // A gentle tune in C major, 120 beats a minute: two bars repeated to fill the loop.
    const int melody[] = {72, 76, 79, 76, 77, 74, 71, 74, 72, 76, 79, 84, 83, 79, 77, 74};
    const int bass[] = {48, 55, 53, 55, 48, 52, 53, 55};
    double eighth = 0.25;
    // A leftover shorter than one step stays silent. Melody and bass both repeat every 4 seconds
    // (16 steps of 0.25), so a multiple of 4 loops on a whole phrase.
    int steps = int(seconds / eighth);
    for (int i = 0; i < steps; ++i) {
        addNote(out, i * eighth, eighth * 0.95, noteHz(melody[i % 16]), 0.22, 1, 2.5);
        if (i % 2 == 0) {
            addNote(out, i * eighth, eighth * 1.9, noteHz(bass[(i / 2) % 8]), 0.18, 0, 1.5);
        }
    }
}

void jumpMusic(std::vector<float>& out, double seconds) {
    // Bouncy and quick, 150 beats a minute, with an arpeggio under the lead.
    const int lead[] = {76, 79, 81, 79, 76, 74, 76, 72, 74, 76, 79, 83, 81, 79, 76, 79};
    const int arp[] = {60, 64, 67, 72, 62, 65, 69, 74, 64, 67, 71, 76, 60, 64, 67, 72};
    double step = 0.2;
    int steps = int(seconds / step);
    for (int i = 0; i < steps; ++i) {
        addNote(out, i * step, step * 0.7, noteHz(lead[i % 16]), 0.2, 2, 5);
        // Twelve semitones down puts the arpeggio an octave below its table, clear of the lead.
        addNote(out, i * step, step * 0.5, noteHz(arp[i % 16] - 12), 0.14, 1, 6);
        if (i % 2 == 0) {
            // The seed changes with the step so that successive hits are not identical.
            addNoiseBurst(out, i * step, 0.05, 0.25, 0.5, 77u + unsigned(i));
        }
    }
}

void water(std::vector<float>& out) {
    // Bubbles: short rising chirps at random moments over a soft wash.
    Noise n(11);
    addNoiseBurst(out, 0, out.size() / kRate, 0.12, 0.05, 5);
    for (int b = 0; b < 14; ++b) {
        // Leaving 0.06 s free lets a 0.05 s bubble finish inside the buffer. Each bubble draws
        // start, then pitch, so an extra draw would alter all later ones.
        double start = (n.next() + 1) / 2 * (out.size() / kRate - 0.06);
        double base = 500 + (n.next() + 1) * 300;
        int from = int(start * kRate), count = int(0.05 * kRate);
        double phase = 0;
        for (int i = 0; i < count && from + i < int(out.size()); ++i) {
            double t = i / kRate;
            // Summing the phase keeps the wave continuous while the pitch rises to 2.5 times its
            // base: 800 Hz ends near 2000.
            phase += kTau * base * (1 + t * 30) / kRate;
            out[std::size_t(from + i)] +=
                float(std::sin(phase) * 0.35 * std::sin(std::numbers::pi * t / 0.05));
        }
    }
}

void swish(std::vector<float>& out) {
    // Noise through a sweeping resonant filter: a broom across the floor.
    Noise n(23);
    double low = 0, band = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / out.size();
        // The cutoff coefficient goes from 0.02 to 0.27 at mid-sound and back, stretched to
        // whatever length the buffer has.
        double f = 0.02 + 0.25 * std::sin(std::numbers::pi * t);
        double x = n.next();
        // The update order matters: low uses the previous band value, and high needs the new low.
        low += f * band;
        double high = x - low - 0.5 * band;
        band += f * high;
        out[i] += float(band * 0.9 * std::sin(std::numbers::pi * t));
    }
}

void sparkle(std::vector<float>& out) {
    const int notes[] = {88, 91, 95, 100, 95, 100};
    for (int i = 0; i < 6; ++i) {
        addNote(out, i * 0.06, 0.4, noteHz(notes[i]), 0.25, 3, 7);
    }
}

void click(std::vector<float>& out) {
    addNote(out, 0, out.size() / kRate, 880, 0.5, 2, 40);
    // An octave above the first note and quicker to fade, so it only brightens the onset.
    addNote(out, 0, out.size() / kRate, 1760, 0.2, 0, 60);
}

void bite(std::vector<float>& out) {
    // Two crunchy chomps with a low thump each.
    for (double at : {0.0, 0.22}) {
        addNoiseBurst(out, at, 0.14, 0.9, 0.35, 40u + unsigned(at * 100));
        addNote(out, at, 0.1, 110, 0.5, 0, 25);
    }
}

void chime(std::vector<float>& out) {
    // The level-up fanfare: a rising arpeggio into a ringing chord.
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        addNote(out, i * 0.1, 0.9, noteHz(notes[i]), 0.22, 3, 2.5);
    }
    for (int n : {72, 76, 79, 84}) {
        // The chord ends at 1.2 s, together with the last arpeggio note (0.3 + 0.9).
        addNote(out, 0.45, 0.75, noteHz(n), 0.14, 3, 2);
    }
}

void cheer(std::vector<float>& out) {
    // A whistle sliding up, then two claps: "hey-hey!".
    int count = int(0.35 * kRate);
    double phase = 0;
    for (int i = 0; i < count && i < int(out.size()); ++i) {
        double t = i / kRate;
        // Slides from 600 to 2000 Hz; as with the bubbles, phase is accumulated to avoid jumps.
        phase += kTau * (600 + 1400 * t / 0.35) / kRate;
        out[std::size_t(i)] += float(std::sin(phase) * 0.35 * std::sin(std::numbers::pi * t / 0.35));
    }
    addNoiseBurst(out, 0.4, 0.12, 1.0, 0.8, 91);
    addNoiseBurst(out, 0.55, 0.12, 1.0, 0.8, 93);
}

} // namespace

std::vector<float> SoundSynth::samples(const Asset& sound) {
    // At least one sample, so the buffer is never empty even for a zero duration.
    int count = std::max(1, int(sound.seconds * kSampleRate));
    std::vector<float> out(std::size_t(count), 0.0f);
    switch (sound.voice) {
    case Voice::Tone: {
        // Below four samples this is 0, and then neither fade branch runs, so nothing divides by
        // zero.
        int fade = std::min(count / 4, kSampleRate / 100);
        for (int i = 0; i < count; ++i) {
            double envelope = 1.0;
            if (i < fade) {
                envelope = double(i) / fade;
            } else if (i >= count - fade) {
                envelope = double(count - 1 - i) / fade;
            }
            out[std::size_t(i)] = float(0.3 * envelope * std::sin(kTau * sound.frequency * i / kRate));
        }
        return out;
    }
    case Voice::RoomMusic:
        roomMusic(out, sound.seconds);
        break;
    case Voice::JumpMusic:
        jumpMusic(out, sound.seconds);
        break;
    case Voice::Water:
        water(out);
        break;
    case Voice::Swish:
        swish(out);
        break;
    case Voice::Sparkle:
        sparkle(out);
        break;
    case Voice::Click:
        click(out);
        break;
    case Voice::Bite:
        bite(out);
        break;
    case Voice::Chime:
        chime(out);
        break;
    case Voice::Cheer:
        cheer(out);
        break;
    }
    // Normalise to a common loudness and fade the ends so nothing clicks.
    float peak = 0;
    for (float v : out) {
        peak = std::max(peak, std::abs(v));
    }
    // A silent buffer keeps gain 0 instead of dividing by zero. Otherwise a peak of 1.4 gives 0.5,
    // bringing the loudest sample to 0.7 before the fades.
    float gain = peak > 0 ? 0.7f / peak : 0;
    int fade = std::min(count / 4, kSampleRate / 200);
    for (int i = 0; i < count; ++i) {
        float env = 1;
        if (i < fade) {
            env = float(i) / fade;
        } else if (i >= count - fade) {
            env = float(count - 1 - i) / fade;
        }
        out[std::size_t(i)] *= gain * env;
    }
    return out;
}

std::string SoundSynth::wav(const Asset& sound) {
    std::vector<float> pcm = samples(sound);
    std::string data;
    data.reserve(pcm.size() * 2);
    for (float v : pcm) {
        // Clamping first keeps the rounded value within -32767 to 32767, so the narrowing cast
        // cannot wrap.
        auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
        putLE(data, static_cast<std::uint16_t>(s), 2);
    }
    std::string out = "RIFF";
    // Counts everything after this field: 4 bytes for "WAVE", 24 for the format chunk and 8 for
    // the data chunk's header, plus the samples.
    putLE(out, std::uint32_t(36 + data.size()), 4);
    out += "WAVEfmt ";
    putLE(out, 16, 4);
    putLE(out, 1, 2); // PCM
    putLE(out, 1, 2); // mono
    putLE(out, kSampleRate, 4);
    // Bytes per second, then bytes per frame and bits per sample; all three must change together
    // if the sample width or channel count does.
    putLE(out, kSampleRate * 2, 4);
    putLE(out, 2, 2);
    putLE(out, 16, 2);
    out += "data";
    putLE(out, std::uint32_t(data.size()), 4);
    return out + data;
}

} // namespace assetgen
