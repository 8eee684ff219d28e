#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// What a picture shows: a drawing style and its parameters (the art code reads them).
struct Art {
    enum class Style {
        Card,        // a plain card with its label (only for rows nothing better fits)
        Emoji,       // `glyph` alone, with an optional soft shadow
        Button,      // a rounded pill with `label` (and `glyph` before it)
        RoundButton, // a round button with `glyph` and a small `label` below; `a` = 1 leaves its
                     // right middle clear for a count the screen writes there
        Badge,       // a small red badge reading `label`
        Panel,       // a rounded panel; `label` as its heading when set
        Title, // big outlined `label` (with `glyph` beside it); `a` = 1 a logo with Grumbo, 2 a ribbon, 3 the
               // game's name with a pebble
        Balloon,    // a speech balloon; `a` = 1 for a tail at the left bottom
        Gauge,      // gauge pieces: `a` = 1 fill orange, 2 fill pink, 3 frame, 4 white
        Backdrop,   // a full background: `a` names the scene (Scene below), `b` a variant
        Grumbo,     // the old man: `a` pose set (Pose below), `b` frame, `c` dirt grade (6 = "last")
        JumpGrumbo, // Grumbo in the jump game: `a` 1 up, 2 crouch, 4 hit, 5/6 with the cape
        BoxGrumbo,  // Grumbo peeking out of login box `a`
        Friend,     // a pebble friend: `a` form, `b` state (FriendState), `c` frame
        Fairy,      // fairy `a`, frame `b`
        FoodEat,    // food glyph being eaten: `b` frame of `c`
        Critter,    // a small creature glyph; `a` = 1 mosaic, `b` frame (legs)
        Plant,      // farm plot: `a` stage, `b` frame, `c` variety (0 none, 1..3)
        Soil,       // a seed being buried, `a` 1..5
        Platform,   // jump platform `a` (the picture number)
        Enemy,      // jump enemy glyph, frame `b`
        Story,      // story panel: `a` story, `b` panel, `label` the panel text
        Stars,      // `a` stars out of 5
        Box,        // login gift box `a`
        Arrow,      // `a`: 0 down, 1 left, 2 right
        Sparkle,    // sparkle burst, `a` size class (0 small, 1 large), `b` frame
        Molt,       // Grumbo shedding, frame `b` of 60
        Skin,       // the shed skin being eaten, frame `b` of 5
        Effect,     // evolution light, frame `b` of 34
        Cover,      // a locked book slot: `a` 0 fairy, 1 rare fairy, 2 friend
        Frame,      // a story frame in the manga book, colour `colour`
        Toggle,     // a switch reading `label`, `a` = 1 on
        Howto,      // how-to-play picture, frame `a`
        Flies,      // a fly with its buzzing lines
        Broom,      // the broom, frame `a`
    };
    enum Scene {
        Room = 1,
        RoomLarge,
        Farm,
        Sky,
        Title,
        Splash,
        Soft,
        Festive,
        Menu,
        Ranking,
        HighScore,
        TopBar,
        Header,
        Banner,
        Book,
        Plate, // `b` 1 dark, 2 light
    };
    enum Pose {
        Walk = 1,
        HandUp,
        Normal,
        Scratch,
        Stretch,
        Sweep,
        Hungry,
        Full,
        Sit,
        Eat,
        Bow,
        Bath,
        Cheer,
        Disease,
    };
    enum FriendState { FriendNormal = 1, FriendAction1, FriendAction2, FriendEat, FriendWalk, FriendAnger };

    Style style = Style::Card;
    std::string glyph;
    std::string label;
    int a = 0;
    int b = 0;
    int c = 0;
    std::uint32_t colour = 0xf2c14e;
    // The pressed (or locked) twin of a button.
    bool pressed = false;

    // Everything that changes the picture, as one text (the build manifest compares it).
    std::string key() const;
};

// What a sound is, so that each one is told apart by ear.
enum class Voice { Tone, RoomMusic, JumpMusic, Water, Swish, Sparkle, Click, Bite, Chime, Cheer };

// One generated resource: a picture (PNG or JPEG as its name says), a sprite sheet (a
// packer-layout property list and its picture), a character map for map labels, or a short
// sound (WAV data, whatever the extension says; the player detects the format by content).
struct Asset {
    enum class Kind { Picture, Sheet, CharMap, Sound };
    Kind kind = Kind::Picture;
    // Relative to the resource root, with the extension (a sheet's path has none: it names the
    // "<path>.plist" and "<path>.png" pair).
    std::string path;
    int width = 0;
    int height = 0;
    // Pictures: what to draw.
    Art art;
    // Sheets: the frame names, in order, and what each frame shows.
    std::vector<std::string> frames;
    std::vector<Art> frameArt;
    // Sheets: store the frames turned 90° clockwise, as packers do to save room.
    bool rotated = false;
    // Character maps: the characters of the cells, in order.
    std::string characters;
    // Sounds: pitch in hertz, length in seconds and the kind of sound.
    double frequency = 0;
    double seconds = 0;
    Voice voice = Voice::Tone;

    std::string key() const;
};

// Row makers: each row of the table is one call.
Asset picture(const std::string& path, int width, int height, Art art = {});
// Frames named "<sheet name>_%02d_1.png", 1 to `count`, each drawn as `art` with its frame
// number in `b` (or `c` for friends and food, whose `b` is taken).
Asset sheet(const std::string& path, int count, int frameWidth, int frameHeight, bool rotated = false);
Asset sheet(const std::string& path, std::vector<std::string> frames, int frameWidth, int frameHeight,
            bool rotated = false);
Asset sheet(const std::string& path, std::vector<std::string> frames, std::vector<Art> frameArt,
            int frameWidth, int frameHeight);
Asset charMap(const std::string& path, int cellWidth, int cellHeight, const std::string& characters);
Asset effect(const std::string& path, Voice voice, double frequency, double seconds);
Asset music(const std::string& path, Voice voice, double frequency, double seconds);
// A plain tone effect (tests and the demo).
Asset effect(const std::string& path, double frequency, double seconds);

// Every generated file the game and the demo name.
const std::vector<Asset>& assetTable();

// The picture file names a sheet or picture row provides (frame names for sheets), for checks.
std::vector<std::string> providedNames(const Asset& asset);

} // namespace assetgen
