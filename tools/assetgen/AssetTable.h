#pragma once

#include <string>
#include <vector>

namespace assetgen {

// One generated resource: a placeholder picture (PNG or JPEG as its name says), a sprite sheet
// (a packer-layout property list and its picture), a character map for map labels, or a short
// sound (WAV data, whatever the extension says; the player detects the format by content).
struct Asset {
    enum class Kind { Picture, Sheet, CharMap, Sound };
    Kind kind = Kind::Picture;
    // Relative to the resource root, with the extension (a sheet's path has none: it names the
    // "<path>.plist" and "<path>.png" pair).
    std::string path;
    int width = 0;
    int height = 0;
    // Sheets: the frame names, in order.
    std::vector<std::string> frames;
    // Sheets: store the frames turned 90° clockwise, as packers do to save room.
    bool rotated = false;
    // Character maps: the characters of the cells, in order.
    std::string characters;
    // Sounds: pitch in hertz and length in seconds; music plays a rising four-note figure.
    double frequency = 0;
    double seconds = 0;
    bool music = false;
};

// Row makers: each row of the table is one call.
Asset picture(const std::string& path, int width, int height);
// Frames named "<sheet name>_%02d_1.png", 1 to `count`.
Asset sheet(const std::string& path, int count, int frameWidth, int frameHeight, bool rotated = false);
Asset sheet(const std::string& path, std::vector<std::string> frames, int frameWidth, int frameHeight,
            bool rotated = false);
Asset charMap(const std::string& path, int cellWidth, int cellHeight, const std::string& characters);
Asset effect(const std::string& path, double frequency, double seconds);
Asset music(const std::string& path, double frequency, double seconds);

// Every generated file the game and the demo name.
const std::vector<Asset>& assetTable();

} // namespace assetgen
