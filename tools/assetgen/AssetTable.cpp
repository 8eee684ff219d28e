#include "tools/assetgen/AssetTable.h"

#include <cstdio>

namespace assetgen {

Asset picture(const std::string& path, int width, int height) {
    Asset a;
    a.kind = Asset::Kind::Picture;
    a.path = path;
    a.width = width;
    a.height = height;
    return a;
}

Asset sheet(const std::string& path, int count, int frameWidth, int frameHeight, bool rotated) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    std::vector<std::string> frames;
    for (int i = 1; i <= count; ++i) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "_%02d_1.png", i);
        frames.push_back(name + buffer);
    }
    return sheet(path, std::move(frames), frameWidth, frameHeight, rotated);
}

Asset sheet(const std::string& path, std::vector<std::string> frames, int frameWidth, int frameHeight,
            bool rotated) {
    Asset a;
    a.kind = Asset::Kind::Sheet;
    a.path = path;
    a.width = frameWidth;
    a.height = frameHeight;
    a.frames = std::move(frames);
    a.rotated = rotated;
    return a;
}

Asset charMap(const std::string& path, int cellWidth, int cellHeight, const std::string& characters) {
    Asset a;
    a.kind = Asset::Kind::CharMap;
    a.path = path;
    a.width = cellWidth;
    a.height = cellHeight;
    a.characters = characters;
    return a;
}

Asset effect(const std::string& path, double frequency, double seconds) {
    Asset a;
    a.kind = Asset::Kind::Sound;
    a.path = path;
    a.frequency = frequency;
    a.seconds = seconds;
    return a;
}

Asset music(const std::string& path, double frequency, double seconds) {
    Asset a = effect(path, frequency, seconds);
    a.music = true;
    return a;
}

const std::vector<Asset>& assetTable() {
    // clang-format off
    static const std::vector<Asset> table = {
        // Launch and the demo.
        picture("Default.png", 640, 960),
        picture("Main/back/main_back_1_1.jpg", 640, 960),
        picture("Main/back/main_back_2_1.jpg", 640, 960),
        picture("Common/common_back.png", 100, 100),
        picture("Common/common_back_selected.png", 100, 100),
        picture("Common/common_coin.png", 48, 48),
        sheet("animation/grumbo/walk/gr_walk_hg0", 4, 200, 260),
        sheet("animation/grumbo/normal/gr_normal_hg0", 2, 200, 260, true),
        charMap("fonts/fps_images-hd.png", 24, 64, "./0123456789:"),

        // Sounds.
        music("sound/BGM/main_bgm.mp3", 262, 4.0),
        music("sound/BGM/jump_bgm.mp3", 330, 4.0),
        effect("sound/SE/ofuro.mp3", 392, 0.4),
        effect("sound/SE/souji.mp3", 440, 0.3),
        effect("sound/SE/kira.mp3", 1319, 0.25),
        effect("sound/SE/btn.mp3", 880, 0.1),
        effect("sound/SE/gohan.mp3", 523, 0.35),
        effect("sound/SE/levelup.mp3", 659, 0.6),
        effect("sound/SE/hiyoshi.mp3", 587, 0.3),
    };
    // clang-format on
    return table;
}

} // namespace assetgen
