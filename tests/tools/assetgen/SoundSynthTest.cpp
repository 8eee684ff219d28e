/*
 * Checks the synthesised sounds by measurement instead of by ear. featuresOf reduces the samples
 * of a row to three numbers, and apart then compares them pair by pair over all the sounds in the
 * table. A further test holds the WAV output to be repeatable.
 */
#include "tools/assetgen/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace assetgen {
namespace {

struct Features {
    double seconds;
    double crossings; // zero crossings a second: pitch and noisiness
    double centre;    // where the loudness lies in time, 0..1
};

Features featuresOf(const std::vector<float>& pcm) {
    Features f{pcm.size() / double(SoundSynth::kSampleRate), 0, 0};
    double energy = 0;
    for (std::size_t i = 1; i < pcm.size(); ++i) {
        // A change of sign adds 1, so a pure 880 Hz tone comes to about 1760 a second.
        f.crossings += (pcm[i - 1] < 0) != (pcm[i] < 0);
        energy += pcm[i] * pcm[i];
        // A mean of the position weighted by squared sample: an even sound lies near 0.5, one that
        // dies away lies lower.
        f.centre += pcm[i] * pcm[i] * double(i) / pcm.size();
    }
    f.crossings /= f.seconds;
    f.centre = energy > 0 ? f.centre / energy : 0;
    return f;
}

// More than 15 percent of the larger value: 1.0 and 1.2 are apart (0.2 > 0.18), 1.0 and 1.1 are
// not, nor are two zeros.
bool apart(double a, double b) {
    return std::abs(a - b) > 0.15 * std::max(std::abs(a), std::abs(b));
}

// Each of the game's sounds is audible and differs from every other one in length, pitch or
// shape, so a player tells them apart.
TEST(SoundSynthTest, EverySoundOfTheTableIsItsOwn) {
    std::vector<std::pair<std::string, Features>> sounds;
    for (const Asset& asset : assetTable()) {
        if (asset.kind != Asset::Kind::Sound) {
            continue;
        }
        std::vector<float> pcm = SoundSynth::samples(asset);
        float peak = 0;
        for (float v : pcm) {
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_GT(peak, 0.5f) << asset.path;
        EXPECT_LE(peak, 1.0f) << asset.path;
        EXPECT_LT(std::abs(pcm.front()) + std::abs(pcm.back()), 0.01f) << asset.path << " clicks at its ends";
        sounds.emplace_back(asset.path, featuresOf(pcm));
    }
    // A sound added to the table has to be counted here.
    ASSERT_EQ(sounds.size(), 9u);
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        for (std::size_t j = i + 1; j < sounds.size(); ++j) {
            const Features &a = sounds[i].second, &b = sounds[j].second;
            EXPECT_TRUE(apart(a.seconds, b.seconds) || apart(a.crossings, b.crossings) ||
                        apart(a.centre, b.centre))
                << sounds[i].first << " sounds like " << sounds[j].first;
        }
    }
}

TEST(SoundSynthTest, TheSameRowGivesTheSameBytes) {
    Asset water = effect("sound/SE/ofuro.mp3", Voice::Water, 392, 0.3);
    EXPECT_EQ(SoundSynth::wav(water), SoundSynth::wav(water));
    EXPECT_NE(SoundSynth::wav(water), SoundSynth::wav(effect("sound/SE/ofuro.mp3", Voice::Swish, 392, 0.3)));
}

} // namespace
} // namespace assetgen
