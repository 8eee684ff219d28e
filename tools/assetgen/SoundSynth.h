#pragma once

#include "tools/assetgen/AssetTable.h"

#include <string>
#include <vector>

namespace assetgen {

// Synthesises the game's sounds so that each one is told apart by ear: music loops, water,
// a swish, a sparkle, a click, a bite, a chime and a cheer.
class SoundSynth {
public:
    static constexpr int kSampleRate = 22050;

    // Samples in -1 .. 1 for a sound row.
    static std::vector<float> samples(const Asset& sound);
    // 16-bit mono PCM at 22 050 Hz in a RIFF/WAVE container.
    static std::string wav(const Asset& sound);
};

} // namespace assetgen
