/*
 * Describes the generator's whole output as one flat list of rows: pictures, sprite sheets, a
 * character strip and sounds. Small art makers fill in an Art value, the family functions loop
 * over numbered names and append rows that carry such values, and buildTable() joins the families.
 * Nothing is drawn or written here; a row only says what to make, at which path and at what size.
 * The list is built on the first call of assetTable() and shared as constant data from then on.
 * key() flattens a row to text, so that a changed description gives a changed string.
 */
#include "tools/assetgen/AssetTable.h"

#include <cstdarg>
#include <cstdio>

namespace assetgen {

namespace {

// The attribute has the compiler check each call's arguments against its pattern: parameter 1 is
// the pattern, the arguments start at 2. It sits on a declaration of its own because GCC does not
// accept it in this place on a definition.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...) {
    // vsnprintf stops at the buffer's size, so a result is cut after 255 bytes without any error.
    // Text of open length is therefore better appended to the result with +, as Art::key() does
    // with glyph and label.
    char buffer[256];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    return buffer;
}

// Keeps the extension: "Farm/farm_pip.png" gives "farm_pip.png". Without a slash, find_last_of
// returns npos, and npos + 1 wraps to 0, so the whole path comes back.
std::string baseName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// Art makers, so that the rows below read like the list they are.
Art emoji(const std::string& glyph) {
    // The plain glyph is the base case. Callers then set `a` to ask for an addition: 1 a dust
    // shadow, 2 a plate with a glow, 3 a light drawing, 4 greyed, 5 soap bubbles.
    Art a;
    a.style = Art::Style::Emoji;
    a.glyph = glyph;
    return a;
}
// The three numbers mean something different for each style, so their order matters at every call.
// Grumbo takes pose, frame and grade; Friend takes form, state and frame; Plant takes stage, frame
// and variety. Poses, states and scenes are plain enums that convert to int here.
Art styled(Art::Style style, int p = 0, int q = 0, int r = 0) {
    Art a;
    a.style = style;
    a.a = p;
    a.b = q;
    a.c = r;
    return a;
}
// Either text may be empty: the food list's row button has a glyph and no label, the OK buttons a
// label and no glyph.
Art pill(const std::string& label, std::uint32_t colour, const std::string& glyph = "") {
    Art a;
    a.style = Art::Style::Button;
    a.label = label;
    a.glyph = glyph;
    a.colour = colour;
    return a;
}
// Takes the glyph before the label, the reverse of pill() and title(). All are strings, so a
// swapped pair compiles and puts the texts in the wrong fields.
Art round(const std::string& glyph, const std::string& label, std::uint32_t colour) {
    Art a;
    a.style = Art::Style::RoundButton;
    a.glyph = glyph;
    a.label = label;
    a.colour = colour;
    return a;
}
Art title(const std::string& label, std::uint32_t colour, const std::string& glyph = "") {
    // Callers set `a` afterwards for the special titles: 1 puts jumping Grumbo beside the text, 2
    // makes it a ribbon, 3 adds the pebble friend.
    Art a;
    a.style = Art::Style::Title;
    a.label = label;
    a.colour = colour;
    a.glyph = glyph;
    return a;
}
// The heading travels in the label field. An empty one stays empty, since picture() fills in a
// missing label only for the Card style.
Art panel(std::uint32_t colour, const std::string& heading = "", const std::string& glyph = "") {
    Art a;
    a.style = Art::Style::Panel;
    a.colour = colour;
    a.label = heading;
    a.glyph = glyph;
    return a;
}
// The scene goes into `a` and the variant into `b`. The variant tells apart pictures of one scene,
// such as the twelve skies of the jump game or the two parameter plates.
Art backdrop(Art::Scene scene, int variant = 0) {
    return styled(Art::Style::Backdrop, scene, variant);
}
Art badge(const std::string& label) {
    Art a = styled(Art::Style::Badge);
    a.label = label;
    return a;
}

// A button and its pressed twin ("<path><suffix>.png").
void buttons(std::vector<Asset>& rows, const std::string& path, const std::string& pressedSuffix, int w,
             int h, Art art) {
    // `art` is this function's own copy, so the first row must be added before `pressed` is set,
    // and the caller's value stays as it was. "Main/button/main_food" with "_of" gives
    // main_food.png and main_food_of.png, equal in size and differing only in the flag.
    rows.push_back(picture(path + ".png", w, h, art));
    art.pressed = true;
    rows.push_back(picture(path + pressedSuffix + ".png", w, h, art));
}

// Foods by catalogue ID − 1 (the sample food list's order).
const char* const kFoods[] = {"🍌", "🍅", "🥕", "🥔", "🌽", "🎃",      "🍆",    "🥬",
                              "🍓", "🍉", "🍇",    "🍎",    "🍑", "daikon", "🧅", "🫑"};
// Must equal the number of entries in kFoods, because addFood() indexes up to kFoodCount − 1.
// "daikon" is a word among emoji, so code that reads a glyph can't take it for a single symbol.
constexpr int kFoodCount = 16;

// What each fairy carries, by fairy ID − 1 (the sample fairy list's order).
const char* const kFairyThings[] = {
    "🤫",   "📖",    "👆",    "🤝", "🐦", "🍃", "🦘", "🚀",    "☁️", "🔟", "📅", "📚", "📣",      "❤️",
    "🍄",      "🍚",    "🧹", "🍀",    "🎈", "🏆", "🎮",    "🎲",    "📯",      "🎁", "📳", "🍙", "💬",      "🆘",
    "✉️", "🧳", "📥",    "🌱",    "🐾", "🌾", "🏠",    "🫧", "🧽",   "🌈", "🌟", "🌙", "☀️", "🦄"};
// Must not exceed the entries of kFairyThings: addFairies() reads entry id − 1 for IDs 1 to 42,
// and a larger count would read past the array.
constexpr int kFairyCount = 42;

// Sizes both frame tables below. Raising it without adding entries compiles, but the new entries
// are zero and the new forms get action sheets with no frames.
constexpr int kFriendForms = 15;
// Frames of the friends' two actions, by form − 1: the card plays action 1, the book action 2.
constexpr int kAction1Frames[kFriendForms] = {4, 4, 4, 5, 9, 7, 7, 5, 8, 4, 7, 12, 12, 7, 7};
// The two actions differ in length for the same form: form 12 has 12 frames for action 1 and 19
// for action 2.
constexpr int kAction2Frames[kFriendForms] = {7, 5, 7, 2, 12, 13, 7, 9, 8, 13, 5, 19, 8, 9, 3};
// The frame count of the three other states, normal, eat and walk, for every form.
constexpr int kFriendStillFrames = 4;

// With four panels each, this makes 480 picture rows in addBooks().
constexpr int kStories = 120;

// One animation of Grumbo. `set` starts the file names while `folder` names the directory, and the
// two need not match: gr_fullSt lives in fullStomach. `first` and `last` are both included, so
// eating, 0 to 11, has twelve frames.
struct GrumboSet {
    Art::Pose pose;
    const char* set;
    const char* folder;
    int first;
    int last;
};
// The frame numbers the room's animations use, per set.
const GrumboSet kGrumboSets[] = {
    {Art::Walk, "gr_walk", "walk", 1, 2},
    {Art::HandUp, "gr_handup", "handup", 1, 12},
    {Art::Normal, "gr_normal", "normal", 1, 2},
    {Art::Scratch, "gr_poripori", "poripori", 1, 6},
    {Art::Stretch, "gr_stretch", "stretch", 1, 10},
    {Art::Sweep, "gr_cleaning", "cleaning", 1, 2},
    {Art::Hungry, "gr_hungry", "hungry", 1, 3},
    {Art::Full, "gr_fullSt", "fullStomach", 1, 3},
    {Art::Sit, "gr_sit", "sit", 1, 5},
    {Art::Eat, "gr_eat", "eat", 0, 11},
    {Art::Bow, "gr_bow", "bow", 1, 7},
    {Art::Bath, "gr_bath", "bath", 1, 9},
};
// File name endings by grade, 0 to 6. The seventh is "last" and not a number, so names have to be
// looked up here instead of being made from the grade.
const char* const kSuffixes[] = {"hg0", "hg1", "hg2", "hg3", "hg4", "hg5", "last"};

// One frame size for all his animations and for the separate bath pictures, so that he keeps his
// scale and place when the room changes from one to another.
constexpr int kGrumboW = 220, kGrumboH = 280;

// Makes 101 rows: 12 sets in 7 grades as sheets, 14 separate bath pictures, and one sheet each for
// molting, skin and illness, which come in a single grade.
void addGrumbo(std::vector<Asset>& rows) {
    for (const GrumboSet& set : kGrumboSets) {
        for (int grade = 0; grade < 7; ++grade) {
            // The sheet's name also starts each frame's name. Walk in grade 6 gives the sheet
            // gr_walk_last with the frames gr_walk_last_01_1.png and gr_walk_last_02_1.png.
            std::string sheetName = format("%s_%s", set.set, kSuffixes[grade]);
            std::vector<std::string> frames;
            std::vector<Art> arts;
            for (int f = set.first; f <= set.last; ++f) {
                // Names and arts are matched by position, so each pass has to add one to both
                // lists.
                frames.push_back(format("%s_%02d_1.png", sheetName.c_str(), f));
                arts.push_back(styled(Art::Style::Grumbo, set.pose, f, grade));
            }
            rows.push_back(sheet(format("animation/grumbo/%s/%s", set.folder, sheetName.c_str()), frames,
                                 arts, kGrumboW, kGrumboH));
        }
    }
    // Past the ninth scrub the bath pictures are files of their own, and the cheering of every show
    // (a level-up, a swept room, the bath's end) plays the same two: Grumbo out of the tub, jumping
    // for joy, as dirty as he is.
    for (int grade = 0; grade < 7; ++grade) {
        // The frame numbers go on from the bath set, which ends at 9, and the names keep its
        // pattern: gr_bath_hg0_10_1.png follows gr_bath_hg0_09_1.png. Only the form changes, from
        // a sheet's frames to single files.
        for (int f : {10, 11}) {
            rows.push_back(
                picture(format("animation/grumbo/bath/clean/gr_bath_%s_%02d_1.png", kSuffixes[grade], f),
                        kGrumboW, kGrumboH, styled(Art::Style::Grumbo, Art::Cheer, f, grade)));
        }
    }
    // This pair of lists serves the next three sheets in turn. sheet() takes its lists by value
    // and gets copies here, so the contents are still present after each call.
    std::vector<std::string> frames;
    std::vector<Art> arts;
    for (int f = 1; f <= 60; ++f) {
        frames.push_back(format("gr_molt%02d_1.png", f));
        // The frame number goes into the second place, as for Grumbo's poses; the first is an
        // unused 0 for these styles.
        arts.push_back(styled(Art::Style::Molt, 0, f));
    }
    rows.push_back(sheet("animation/grumbo/molt/gr_molt", frames, arts, kGrumboW, kGrumboH));
    // Without clearing both lists, the skin sheet would start with the sixty molting frames.
    frames.clear();
    arts.clear();
    for (int f = 1; f <= 5; ++f) {
        frames.push_back(format("skin%02d_1.png", f));
        arts.push_back(styled(Art::Style::Skin, 0, f));
    }
    rows.push_back(sheet("animation/grumbo/skin/skin", frames, arts, kGrumboW, kGrumboH));
    frames.clear();
    arts.clear();
    for (int f = 1; f <= 3; ++f) {
        frames.push_back(format("gr_disease_bow_%02d_1.png", f));
        // No grade is given, so it is 0: the ill Grumbo looks the same however dirty he is.
        arts.push_back(styled(Art::Style::Grumbo, Art::Disease, f));
    }
    // Centred on Grumbo and as large as his frame, so the cloud hangs over his head.
    rows.push_back(sheet("animation/grumbo/disease/gr_disease_bow", frames, arts, kGrumboW, kGrumboH));
}

void addFriends(std::vector<Asset>& rows) {
    // `prefix` names the sheet and its folder, `state` goes into the frame names, and `kind` tells
    // the painter what to draw. The digit in `prefix` doesn't follow the order of the states:
    // normal is friend4 and walk is friend5.
    struct State {
        const char* prefix;
        const char* state;
        Art::FriendState kind;
    };
    const State states[] = {{"friend4", "normal", Art::FriendNormal},
                            {"friend1", "ac1", Art::FriendAction1},
                            {"friend2", "ac2", Art::FriendAction2},
                            {"friend3", "eat", Art::FriendEat},
                            {"friend5", "walk", Art::FriendWalk}};
    for (int form = 1; form <= kFriendForms; ++form) {
        for (const State& s : states) {
            // The actions look up their own length by form − 1; the other states share one length.
            int count = s.kind == Art::FriendAction1   ? kAction1Frames[form - 1]
                        : s.kind == Art::FriendAction2 ? kAction2Frames[form - 1]
                                                       : kFriendStillFrames;
            std::vector<std::string> frames;
            std::vector<Art> arts;
            for (int f = 1; f <= count; ++f) {
                frames.push_back(format("friend%02d_%s_%02d_1.png", form, s.state, f));
                Art art = styled(Art::Style::Friend, form, s.kind, f);
                // For these frames the colour field holds the sheet's frame count, not a colour.
                // As Art::key() includes it, a new count changes the key of every frame in the
                // sheet, also of those whose number stayed the same.
                art.colour = std::uint32_t(count);
                arts.push_back(art);
            }
            // Index 6 is the character after "friend", so "friend4" leads to ActionPattern4 and
            // the sheet for form 1 is animation/friend/ActionPattern4/friend4_01. A prefix of
            // another length or with two digits would give a wrong folder.
            std::string folder = std::string("animation/friend/ActionPattern") + s.prefix[6];
            rows.push_back(
                sheet(format("%s/%s_%02d", folder.c_str(), s.prefix, form), frames, arts, 170, 170));
        }
    }
    // The anger mark belongs to no form, which is why form 0 stands here, outside the range 1 to
    // 15. Its two frames have names of their own pattern, so they are written out.
    rows.push_back(sheet("animation/friend/normal/action1/action",
                         {"friend_action1_1.png", "friend_action2_1.png"},
                         {styled(Art::Style::Friend, 0, Art::FriendAnger, 1),
                          styled(Art::Style::Friend, 0, Art::FriendAnger, 2)},
                         80, 80));
    // These 34 are single pictures and not a sheet. At 420 x 420 they are far larger than the 170
    // x 170 friend they surround.
    for (int f = 1; f <= 34; ++f) {
        rows.push_back(picture(format("animation/friend/evolutionEffect/friend_evolutionEffect%02d_1.png", f),
                               420, 420, styled(Art::Style::Effect, 0, f)));
    }
    // The friend button shows the current form.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15}) {
        // The numbers are listed because they have a gap: there are button pictures for forms 1 to
        // 11 and 15. State and frame are plain zeros, and the size is smaller than in the
        // animation sheets.
        rows.push_back(picture(format("Main/friends_count/friends_count%d_1.png", n), 116, 116,
                               styled(Art::Style::Friend, n, 0, 0)));
    }
}

// One sheet per fairy with three frames. The thing it carries is the same in all three, so only
// the frame number sets them apart.
void addFairies(std::vector<Asset>& rows) {
    for (int id = 1; id <= kFairyCount; ++id) {
        std::vector<std::string> frames;
        std::vector<Art> arts;
        for (int f = 1; f <= 3; ++f) {
            frames.push_back(format("yurukyara%02d_%d_1.png", id, f));
            Art art = styled(Art::Style::Fairy, id, f);
            // IDs start at 1 and the array at 0: fairy 42 takes the last entry, index 41.
            art.glyph = kFairyThings[id - 1];
            arts.push_back(art);
        }
        rows.push_back(sheet(format("animation/yurukyara/yurukyara%02d", id), frames, arts, 140, 140));
    }
}

// Many sizes here are tied to positions the room computes from a picture's own width or height.
// Changing a size therefore moves things on the screen as well as scaling the picture; check the
// neighbours named in the comments before doing so.
void addRoom(std::vector<Asset>& rows) {
    rows.push_back(picture("Main/back/main_back_1_1.jpg", 640, 960, backdrop(Art::Room)));
    rows.push_back(picture("Main/back/main_back_2_1.jpg", 640, 960, backdrop(Art::RoomLarge)));
    rows.push_back(picture("Main/main_param_plate_1.png", 466, 110, backdrop(Art::Plate, 1)));
    rows.push_back(picture("Main/main_param_plate_2.png", 466, 110, backdrop(Art::Plate, 2)));
    buttons(rows, "Main/button/main_food", "_of", 140, 140, round("🍙", "吃饭", 0xf29b38));
    buttons(rows, "Main/button/main_clean", "_of", 140, 140, round("🧽", "清洁", 0x4fb3e8));
    buttons(rows, "Main/button/main_game", "_of", 140, 140, round("🎮", "游戏", 0x7cc24e));
    buttons(rows, "Main/button/main_other", "_of", 140, 140, round("📚", "其他", 0xb583e0));
    // The food menu's buttons sit side by side around 0.84 of its panel's width, the clean menu's
    // around 0.66, both at 0.3 of its height: sizes that keep them inside their panels.
    buttons(rows, "Main/button/main_eat", "_of", 76, 76, round("🍽️", "吃饭", 0xf29b38));
    buttons(rows, "Main/button/main_farm", "_of", 76, 76, round("🌱", "土地", 0x8bbf3f));
    buttons(rows, "Main/button/main_bath", "_of", 80, 80, round("🛁", "洗澡", 0x4fb3e8));
    buttons(rows, "Main/button/main_cleaning", "_of", 80, 80, round("🧹", "扫除", 0xe0a43a));
    // The offer wall sits 2.43 coin-plus widths minus 80 points right of the coin plus, on the same
    // row: these two sizes keep them apart.
    buttons(rows, "Main/button/main_ads", "_selected", 100, 100, round("🎁", "推荐", 0xef6f8c));
    buttons(rows, "Main/button/main_share", "_selected", 110, 110, round("📣", "分享", 0x39b8a8));
    buttons(rows, "Main/button/main_plus_03", "_selected", 68, 68, round("➕", "", 0xf2b632));
    // The Arrow number selects the drawing: 0 is this one, 1 and 2 are the books' back and next
    // buttons.
    rows.push_back(picture("Main/main_arrow.png", 64, 76, styled(Art::Style::Arrow, 0)));
    rows.push_back(picture("Main/main_levelup.png", 500, 140, title("LEVEL UP!", 0xffc531, "🎉")));
    rows.push_back(picture("Main/main_touchtonext.png", 380, 70, title("点击画面继续", 0xffffff)));
    // Centred at 0.3 of the window width, the food tray reaches past the left edge.
    rows.push_back(picture("Main/main_content1.png", 620, 170, panel(0xfff4dc, "", "🍱")));
    rows.push_back(picture("Main/main_content2.png", 400, 170, panel(0xe4f4ff, "", "🫧")));
    // Grumbo's own balloon holds up to three lines of 25-point text (the greeting with the name).
    // Its centre sits on the top of his frame, so its tail stops short of his head.
    rows.push_back(picture("Main/balloon/main_balloon1.png", 340, 150, styled(Art::Style::Balloon, 0)));
    // The stomach balloon holds a whole gauge centred at a quarter of its width, so it is four
    // gauge halves wide plus a margin; its right part shows what he longs for.
    rows.push_back(picture("Main/balloon/main_balloon4.png", 440, 120, styled(Art::Style::Balloon, 1)));
    // The room's notices: the longest is one line of 13 characters at 30 points, two lines at most.
    // The body (88 points high, 410 wide) sits in a taller and wider clear picture: the tutorial
    // line at 0.85 of the height then ends below the coin and left of the offer wall, and the
    // farm's text, sized by the picture's height, stays readable.
    rows.push_back(picture("Main/balloon/main_balloon5.png", 480, 160, styled(Art::Style::Balloon, 2)));
    for (int i = 1; i <= 6; ++i) {
        const char* const trash[] = {"🥫", "🧦", "📰", "🦴", "🥤", "🍂"};
        // Files count from 1 and the array from 0, so main_trash_1_1.png shows the tin and
        // main_trash_6_1.png the leaves.
        Art art = emoji(trash[i - 1]);
        art.a = 1; // a dust shadow below
        rows.push_back(picture(format("Main/trash/main_trash_%d_1.png", i), 76, 76, art));
    }
    for (int i = 1; i <= 2; ++i) {
        // The broom's picture number goes into the first place. The sparkles below need that place
        // for their size, 0 for the small and 1 for the large one, and carry the number in the
        // second.
        rows.push_back(picture(format("Main/main_broom_%d.png", i), 130, 170, styled(Art::Style::Broom, i)));
        rows.push_back(
            picture(format("Main/kirakira_%d.png", i), 320, 320, styled(Art::Style::Sparkle, 0, i)));
        rows.push_back(
            picture(format("Main/kirakira_main%d.png", i), 560, 560, styled(Art::Style::Sparkle, 1, i)));
    }
    // The cockroach: "gokiburi_%d" are its mosaic pictures, "gokiburi_%d_%d" the plain ones.
    for (int i = 1; i <= 2; ++i) {
        // The first number of the Critter style says who it is: 0 the plain cockroach, 1 its
        // mosaic, 2 the farmer, 3 the bearded helper on the farm. The second is the frame.
        Art mosaic = styled(Art::Style::Critter, 1, i);
        mosaic.glyph = "🪳";
        rows.push_back(picture(format("Main/gokiburi_%d.png", i), 90, 90, mosaic));
        Art plain = styled(Art::Style::Critter, 0, i);
        plain.glyph = "🪳";
        // The plain picture's name repeats the frame number: frame 2 is gokiburi_2_2.png, next to
        // the mosaic gokiburi_2.png.
        rows.push_back(picture(format("Main/gokiburi_%d_%d.png", i, i), 90, 90, plain));
    }
    rows.push_back(picture("animation/flies/flies.png", 44, 44, styled(Art::Style::Flies)));
    // The bath's sponge, under the finger that scrubs.
    Art sponge = emoji("🧽");
    sponge.a = 5; // with soap bubbles
    rows.push_back(picture("Main/main_sponge.png", 96, 96, sponge));
    rows.push_back(picture("Main/farm_new.png", 56, 56, badge("熟")));
    // The books put it 60 points right of a picture's edge or half a button right of its centre,
    // which is past the screen's edge on the right column: the badge is drawn in the picture's left
    // part.
    Art newBadge = badge("NEW");
    // Asks for the drawing in the left part. The farm's ripe badge keeps 0 here.
    newBadge.a = 1;
    rows.push_back(picture("Other/other_new.png", 64, 40, newBadge));
    rows.push_back(picture("Main/container_1.png", 140, 100, emoji("🍽️")));
    rows.push_back(picture("Clean/clean_text.png", 420, 110, title("干干净净！", 0x6fd3ff, "✨")));
    rows.push_back(picture("Main/evolution_text.png", 460, 120, title("好友进化了！", 0xff9ad5, "🌟")));
    rows.push_back(picture("Home/home_background.png", 640, 960, backdrop(Art::Soft)));
}

void addCommon(std::vector<Asset>& rows) {
    buttons(rows, "Common/common_back", "_selected", 96, 96, round("⬅️", "返回", 0x5aa0e6));
    buttons(rows, "Common/common_close", "_selected", 72, 72, round("✖️", "", 0xe85a5a));
    buttons(rows, "Common/common_home", "_selected", 96, 96, round("🏠", "房间", 0xf29b38));
    rows.push_back(picture("Common/common_coin.png", 44, 44, emoji("🪙")));
    // The EXP gauge starts at 0.24 of the width; at this length it ends before the coin.
    rows.push_back(picture("Common/common_gauge_1.png", 190, 22, styled(Art::Style::Gauge, 1)));
    // The four bars have one size, so they can lie exactly on top of each other. The numbers 1 to
    // 4 tell them apart.
    rows.push_back(picture("Common/common_gauge_2.png", 190, 22, styled(Art::Style::Gauge, 2)));
    rows.push_back(picture("Common/common_gauge_3.png", 190, 22, styled(Art::Style::Gauge, 3)));
    rows.push_back(picture("Common/common_gauge_4_2.png", 190, 22, styled(Art::Style::Gauge, 4)));
    // The Gauge style also draws two things that aren't bars: 5 is this input field and 6 the
    // ranking's row.
    rows.push_back(picture("Common/common_name_input.png", 60, 40, styled(Art::Style::Gauge, 5)));
}

void addFood(std::vector<Asset>& rows) {
    rows.push_back(picture("Food/food_back.png", 560, 720, panel(0xfff4dc, "食物", "🍱")));
    // Without a label the button is a wide empty strip with a glyph, which leaves its surface free
    // for other text.
    buttons(rows, "Food/food_fream", "_selected", 480, 100, pill("", 0xffffff, "🍽️"));
    buttons(rows, "Food/food_ok", "_on", 200, 84, pill("OK", 0x7cc24e));
    // File numbers start at 0 here, one below the catalogue ID: food00 is the banana, ID 1, and
    // food15 the pepper, ID 16.
    for (int k = 0; k < kFoodCount; ++k) {
        std::vector<std::string> frames;
        std::vector<Art> arts;
        for (int f = 1; f <= 4; ++f) {
            frames.push_back(format("food_eat%02d_%02d_1.png", k, f));
            // The third number repeats the total of four frames, so the painter can tell how far
            // frame f is through the meal. It has to change together with the loop's bound.
            Art art = styled(Art::Style::FoodEat, 0, f, 4);
            art.glyph = kFoods[k];
            arts.push_back(art);
        }
        rows.push_back(sheet(format("animation/food/food/food%02d", k), frames, arts, 120, 120));
    }
}

void addFarm(std::vector<Asset>& rows) {
    rows.push_back(picture("Farm/farm_back_1_1.jpg", 640, 960, backdrop(Art::Farm)));
    rows.push_back(picture("Farm/farm_pop.png", 440, 440, panel(0xfff8e6, "收获了！", "🧺")));
    rows.push_back(picture("Farm/farm_pip.png", 34, 44, emoji("🫘")));
    // The farm writes the seed count in black at 0.7 of the button's width, mid-height.
    Art seed = round("🌱", "种子", 0x8bbf3f);
    // Set before buttons() copies the art, so the pressed twin leaves the same room for the number
    // as the normal button.
    seed.a = 1;
    buttons(rows, "Farm/farm_seed", "_selected", 130, 130, seed);
    rows.push_back(picture("Farm/harvest_text.png", 220, 76, title("可以收获了！", 0xffd23f)));
    for (int stage = 1; stage <= 6; ++stage) {
        for (int variety = 0; variety <= 3; ++variety) {
            // Stages 1 to 4 look alike for all plants and exist only as variety 0; stages 5 and 6
            // exist only as varieties 1 to 3. The two tests differ exactly for the unwanted pairs:
            // stage 5 with variety 0 gives false and true and is skipped, stage 5 with variety 2
            // gives false twice and is kept. That leaves 4 + 6 pairs, so 20 pictures.
            if ((stage <= 4) != (variety == 0)) {
                continue;
            }
            for (int f = 1; f <= 2; ++f) {
                // Varieties 1 to 3 become the letters a to c, and variety 0 adds nothing: stage 2
                // gives farm_plant2_1_1.png, stage 5 with variety 2 gives farm_plant5b_1_1.png.
                std::string letter = variety ? std::string(1, char('a' + variety - 1)) : "";
                rows.push_back(picture(format("Farm/plant/farm_plant%d%s_%d_1.png", stage, letter.c_str(), f),
                                       220, 260, styled(Art::Style::Plant, stage, f, variety)));
            }
        }
    }
    for (int i = 1; i <= 5; ++i) {
        rows.push_back(
            picture(format("Farm/crop/farm_earth%d_1.png", i), 220, 130, styled(Art::Style::Soil, i)));
    }
    // Farm food d is catalogue food d + 1.
    for (int d = 1; d <= 15; ++d) {
        // Index d is used without subtracting 1, so farm food 1 is the tomato. The banana at index
        // 0 has no farm picture, and 15 is the last valid index.
        rows.push_back(picture(format("Farm/food_farm/food_farm%02d_1.png", d), 64, 64, emoji(kFoods[d])));
        Art preview = emoji(kFoods[d]);
        preview.a = 2; // on a plate with a glow
        rows.push_back(
            picture(format("Farm/food_farm_Preview/food_farm_Preview%02d_1.png", d), 200, 200, preview));
    }
    for (int pose = 1; pose <= 3; ++pose) {
        // The third pose has a single frame, the first two have two each: five pictures in all.
        for (int f = 1; f <= (pose == 3 ? 1 : 2); ++f) {
            // Here the pose comes last, after the frame, because the first place already says
            // which critter it is.
            Art art = styled(Art::Style::Critter, 2, f, pose);
            art.glyph = "🧑‍🌾";
            rows.push_back(picture(format("Farm/halser/halser_ac%d_%d_1.png", pose, f), 130, 150, art));
        }
    }
    for (int f = 1; f <= 2; ++f) {
        Art art = styled(Art::Style::Critter, 3, f);
        art.glyph = "🧔";
        rows.push_back(picture(format("Farm/dwarf_ac1_%d_1.png", f), 78, 84, art));
    }
}

void addJump(std::vector<Asset>& rows) {
    for (int i = 1; i <= 12; ++i) {
        rows.push_back(
            picture(format("Game/GameMain/game_background_%02d.png", i), 640, 960, backdrop(Art::Sky, i)));
    }
    // Written out because 7 and 8 have no platform. The number goes into the art as well as the
    // name, so each one can be drawn differently.
    for (int i : {1, 2, 3, 4, 5, 6, 9}) {
        rows.push_back(picture(format("Game/GameMain/game_foothing%d.png", i), 130, 34,
                               styled(Art::Style::Platform, i)));
    }
    rows.push_back(picture("Game/GameMain/game_coin.png", 52, 52, emoji("🪙")));
    const char* const enemies[] = {"🦇", "👻", "🐝", "🛸"};
    for (int e = 1; e <= 4; ++e) {
        for (int f = 1; f <= 2; ++f) {
            // The enemy's number and its frame; the glyph alone would leave the two frames with
            // the same key.
            Art art = styled(Art::Style::Enemy, e, f);
            art.glyph = enemies[e - 1];
            rows.push_back(picture(format("Game/GameMain/game_enemy%d_%d.png", e, f), 72, 72, art));
        }
    }
    rows.push_back(picture("Game/GameMain/game_item1.png", 64, 64, emoji("🦸")));
    // Drawn light so that the game's blue tint shows.
    Art spring = emoji("⏫");
    // Chooses the light drawing: a tint multiplies the picture's colours, so it hardly shows on
    // dark ones.
    spring.a = 3;
    rows.push_back(picture("Game/GameMain/game_jump.png", 64, 64, spring));
    for (int pose : {1, 2, 4, 5, 6}) {
        // Poses 5 and 6 wear the cape and count from 1 again in their file names: pose 4 is
        // game_grumbo4.png, pose 5 is game_grumbo_manto1.png. The art keeps the running number, so
        // the cape poses stay distinct from poses 1 and 2.
        std::string name =
            pose <= 4 ? format("game_grumbo%d.png", pose) : format("game_grumbo_manto%d.png", pose - 4);
        rows.push_back(picture("Game/GameMain/" + name, 110, 130, styled(Art::Style::JumpGrumbo, pose)));
    }
    rows.push_back(picture("Game/GameMain/game_top.png", 640, 100, backdrop(Art::TopBar)));
    buttons(rows, "Game/GameMain/game_pause", "_selected", 64, 64, round("⏸️", "", 0x5aa0e6));
    buttons(rows, "Game/GameMain/game_resurrection", "_selected", 360, 110,
            pill("复活 (30金币)", 0xf29b38, "🪙"));
    buttons(rows, "Game/GameMain/game_continue", "_selected", 320, 100, pill("继续", 0x7cc24e, "▶️"));
    buttons(rows, "Game/GameMain/game_main_btn", "_selected", 320, 100, pill("返回首页", 0x5aa0e6, "↩️"));

    rows.push_back(picture("Game/game_material/game_heart_on.png", 72, 72, emoji("❤️")));
    Art off = emoji("🤍");
    // The lost heart differs from the full one in both glyph and this flag, while the equal sizes
    // let one replace the other in place.
    off.a = 4; // greyed
    rows.push_back(picture("Game/game_material/game_heart_off.png", 72, 72, off));
    buttons(rows, "Game/game_material/game_heartpuls", "_selected", 76, 76, round("💗", "+", 0xef6f8c));
    rows.push_back(picture("Game/game_material/game_time.png", 52, 52, emoji("⏰")));
    rows.push_back(picture("Game/game_material/game_ranking_back.png", 640, 960, backdrop(Art::Ranking)));
    buttons(rows, "Game/game_material/game_play", "_selected", 320, 116,
            pill("开始游戏", 0xf25c54, "▶️"));
    Art logo = title("大叔跳跳", 0xffb830);
    logo.a = 1; // with Grumbo jumping beside it
    rows.push_back(picture("Game/game_material/game_logo.png", 520, 240, logo));
    buttons(rows, "Game/game_material/game_ok", "_selected", 220, 90, pill("OK", 0x7cc24e));
    rows.push_back(picture("HowToUse/game_howtouse_1.png", 520, 420, styled(Art::Style::Howto, 1)));
    rows.push_back(picture("HowToUse/game_howtouse_2.png", 520, 420, styled(Art::Style::Howto, 2)));
    rows.push_back(
        picture("Game/game_material/game_ranking.png", 420, 100, title("好友排行榜", 0xffd23f, "🏆")));
    // One panel for the ranking, the high score and the share screen: low enough that the share
    // screen's heart strip stays below it and the ranking's title above it.
    rows.push_back(picture("Game/game_material/game_back2.png", 580, 560, panel(0xfffbef)));
    buttons(rows, "Game/game_material/game_back", "_selected", 200, 84, pill("返回", 0x5aa0e6));
    buttons(rows, "Game/game_material/game_ranking_play", "_selected", 200, 84,
            pill("开始", 0xf25c54, "▶️"));
    // The share screen sets Twitter, Facebook and LINE side by side, 5 points apart, on one screen.
    rows.push_back(picture("Game/game_material/game_facebook.png", 196, 80, pill("Facebook", 0x3b5998)));
    rows.push_back(picture("Game/game_material/game_crown.png", 50, 50, emoji("👑")));
    // A row is drawn from its cell's bottom edge upwards, so the picture is twice the cell's height:
    // the row in the upper half, the lower half clear. As wide as the table in the panel.
    rows.push_back(
        picture("Game/game_material/game_ranking_line.png", 520, 200, styled(Art::Style::Gauge, 6)));
    rows.push_back(
        picture("Game/game_material/game_highscores_back.png", 640, 960, backdrop(Art::HighScore)));
    rows.push_back(picture("Game/game_material/game_ranking_close.png", 200, 84, pill("关闭", 0x8e8e8e)));
    rows.push_back(picture("Game/game_material/game_tweet.png", 200, 84, pill("发推", 0x1da1f2)));
    rows.push_back(picture("Game/game_material/game_highscores_title.png", 440, 100,
                           title("最高纪录", 0xffd23f, "🏅")));
    rows.push_back(picture("Game/game_material/game_twitter.png", 196, 80, pill("Twitter", 0x1da1f2)));
    rows.push_back(picture("Game/game_material/game_line.png", 196, 80, pill("LINE", 0x06c755)));
}

void addHome(std::vector<Asset>& rows) {
    rows.push_back(picture("Default.png", 640, 960, backdrop(Art::Splash)));
    // Nine title backdrops of one scene; the number is the variant, so each gets its own key and
    // can look different.
    for (int k = 1; k <= 9; ++k) {
        rows.push_back(picture(format("Home/back/top_back%02d_1.jpg", k), 640, 960, backdrop(Art::Title, k)));
    }
    // Grumbo himself stands in the title backdrop, so the name comes with his pebble friend.
    Art name = title("Pebblekin", 0xffb830);
    name.a = 3;
    rows.push_back(picture("Home/top_title.png", 460, 280, name));
    rows.push_back(picture("Home/top_touch.png", 380, 76, title("点击开始", 0xffffff)));
    rows.push_back(picture("Home/top_zeltarvik.png", 320, 40, title("© zeltarvik", 0xffffff)));
    rows.push_back(picture("Home/loginbounus/loginbonus_back.jpg", 640, 960, backdrop(Art::Festive)));
    rows.push_back(picture("Home/loginbounus/loginbonus_back.png", 540, 600, panel(0xfffaf0)));
    rows.push_back(
        picture("Home/loginbounus/loginbonus_title.png", 480, 120, title("登录奖励", 0xff7043, "🎁")));
    rows.push_back(
        picture("Home/loginbounus/loginbonus_title2.png", 460, 64, title("选一个盒子吧！", 0xffffff)));
    rows.push_back(picture("Home/loginbounus/loginbonus_frame.png", 500, 84, panel(0xfff3c4)));
    for (int i = 1; i <= 9; ++i) {
        // The closed box and the Grumbo below take the same number, which ties each of the nine
        // boxes to its own figure.
        rows.push_back(picture(format("Home/loginbounus/loginbonus_frame_%d.png", i), 150, 150,
                               styled(Art::Style::Box, i)));
        rows.push_back(picture(format("Home/loginbounus/loginbonus_grumbo/loginbonus_grumbo_%d_1.png", i),
                               150, 170, styled(Art::Style::BoxGrumbo, i)));
    }
    // The amount is part of the picture. If the reward changes, this label has to change with it;
    // the same goes for the five seeds below.
    rows.push_back(picture("Home/loginbounus/loginbonus_coin.png", 170, 170, title("200", 0xffd23f, "🪙")));
    rows.push_back(picture("Home/loginbounus/loginbonus_tane.png", 170, 170, title("×5", 0x8bbf3f, "🌱")));
    const char* const ranks[] = {"大吉", "中吉", "小吉", "吉", "末吉", "平", "凶"};
    // Runs parallel to `ranks`: both hold seven entries and are read at g − 1, so an entry added
    // to one needs its partner in the other and a new loop bound.
    const std::uint32_t rankColours[] = {0xff5252, 0xff9800, 0xffc107, 0x8bc34a,
                                         0x4fc3f7, 0x9e9e9e, 0x7e57c2};
    // The rank sits astride the result panel's top edge: a ribbon across it.
    for (int g = 1; g <= 7; ++g) {
        // The best rank gets the confetti ball, the worst the rain cloud, and ranks 2 to 6 the
        // clover.
        Art rank = title(ranks[g - 1], rankColours[g - 1], g == 1 ? "🎊" : g == 7 ? "🌧️" : "🍀");
        rank.a = 2;
        rows.push_back(picture(format("Home/loginbounus/loginbonus_luck_%d.png", g), 380, 120, rank));
    }
    buttons(rows, "Home/loginbounus/loginbonus_ok", "_selected", 200, 84, pill("OK", 0x7cc24e));
    buttons(rows, "Home/loginbounus/loginbonus_share", "_selected", 200, 84, pill("分享", 0x39b8a8, "📣"));
}

void addBooks(std::vector<Asset>& rows) {
    rows.push_back(picture("Zukan/zukan_back_book.png", 600, 720, backdrop(Art::Book)));
    rows.push_back(picture("Zukan/fairy_collection.png", 420, 84, title("妖精图鉴", 0xff9ad5, "🧚")));
    rows.push_back(picture("Zukan/friends_title.png", 420, 84, title("好友图鉴", 0x8bbf3f, "🪨")));
    rows.push_back(picture("Zukan/4coma_title.png", 420, 84, title("四格漫画", 0x5aa0e6, "📖")));
    // The arrows have neither glyph nor label; the number alone gives the direction, and buttons()
    // adds the pressed twin as for any other art.
    buttons(rows, "Zukan/zukan_back_btn", "_selected", 84, 84, styled(Art::Style::Arrow, 1));
    buttons(rows, "Zukan/zukan_next_btn", "_selected", 84, 84, styled(Art::Style::Arrow, 2));
    rows.push_back(picture("Zukan/friends_btn.png", 150, 76, pill("好友", 0x8bbf3f, "🪨")));
    buttons(rows, "Zukan/fairy_btn", "_selected", 150, 76, pill("妖精", 0xff9ad5, "🧚"));
    // A locked fairy sits 40 points below the top row's place: this size keeps it off the page's edge.
    rows.push_back(picture("Zukan/fairy_cover.png", 150, 150, styled(Art::Style::Cover, 0)));
    // The Cover number separates the kinds: 0 a locked fairy, 1 a rare one, 2 a friend, which is
    // larger.
    rows.push_back(picture("Zukan/fairy_rare.png", 150, 150, styled(Art::Style::Cover, 1)));
    rows.push_back(picture("Zukan/friends_cover.png", 180, 180, styled(Art::Style::Cover, 2)));
    rows.push_back(picture("Zukan/zukan_detail.png", 540, 720, panel(0xfff6fb)));
    buttons(rows, "Zukan/zukan_close", "_selected", 72, 72, round("✖️", "", 0xe85a5a));
    for (int s = 1; s <= 5; ++s) {
        rows.push_back(picture(format("Zukan/star%d.png", s), 220, 44, styled(Art::Style::Stars, s)));
    }
    // These are colours, one for each of the five frame pictures, read at f − 1.
    const std::uint32_t frames[] = {0xffb3ba, 0xffdfba, 0xbaffc9, 0xbae1ff, 0xe0c3ff};
    for (int f = 1; f <= 5; ++f) {
        Art art = styled(Art::Style::Frame, f);
        art.colour = frames[f - 1];
        rows.push_back(picture(format("Zukan/zukan_frame%d_1.png", f), 470, 150, art));
    }
    for (int s = 1; s <= kStories; ++s) {
        for (int p = 1; p <= 4; ++p) {
            // The story number appears twice, plain in the folder and padded to three digits in
            // the file: story 7, panel 2 is Story/7_1/story_007_2_01.jpg. The caption stays empty
            // here; AssetBuild::applyStoryTexts() fills it in from the story list.
            rows.push_back(picture(format("Story/%d_1/story_%03d_%d_01.jpg", s, s, p), 560, 500,
                                   styled(Art::Style::Story, s, p)));
        }
    }
}

void addMenus(std::vector<Asset>& rows) {
    rows.push_back(picture("Other/other_back.png", 640, 960, backdrop(Art::Menu)));
    rows.push_back(picture("Other/other_header.png", 640, 110, backdrop(Art::Header)));
    rows.push_back(picture("Other/other_banner.png", 640, 110, backdrop(Art::Banner)));
    // The four values that differ between the menu's buttons; size, folder and pressed suffix are
    // shared by all of them in the loop below.
    struct Item {
        const char* name;
        const char* glyph;
        const char* label;
        std::uint32_t colour;
    };
    const Item items[] = {
        {"other_story", "📖", "故事", 0xf29b38},        {"other_zukan", "📚", "图鉴", 0x8bbf3f},
        {"other_chat", "💬", "聊天", 0x39b8a8},         {"other_help", "❓", "帮助", 0x5aa0e6},
        {"other_info", "📢", "通知", 0xef6f8c},         {"other_setting", "⚙️", "设置", 0x8e8e8e},
        {"other_facebook", "👍", "Facebook", 0x3b5998}, {"other_twitter", "🐦", "Twitter", 0x1da1f2}};
    for (const Item& item : items) {
        // The conversion to std::string is needed: "Other/" and item.name are both character
        // pointers, and two pointers can't be added.
        buttons(rows, std::string("Other/") + item.name, "_selected", 260, 110,
                pill(item.label, item.colour, item.glyph));
    }
    buttons(rows, "Other/secret", "_selected", 70, 70, round("🔒", "", 0x6d6d6d));

    rows.push_back(picture("Setting/setting_title.png", 400, 90, title("设置", 0x5aa0e6, "⚙️")));
    rows.push_back(picture("Setting/setting_music.png", 580, 120, panel(0xe8f5ff, "声音", "🎵")));
    rows.push_back(picture("Setting/setting_name.png", 580, 200, panel(0xfff4dc, "名字", "✏️")));
    rows.push_back(picture("Setting/setting_sns.png", 580, 120, panel(0xeef8e6, "SNS", "🔗")));
    rows.push_back(picture("Setting/setting_g.png", 580, 120, panel(0xf6ecff, "蟑螂", "🪳")));
    rows.push_back(picture("Setting/setting_ok.png", 130, 66, pill("OK", 0x7cc24e)));
    rows.push_back(picture("Setting/logout.png", 170, 66, pill("注销", 0xe85a5a)));
    // The Toggle number is the switch's position, 1 for on and 0 for off, and the label is its
    // text. The cockroach setting below uses the same two positions, with the mosaic as 0 and the
    // uncovered picture as 1.
    Art on = styled(Art::Style::Toggle, 1);
    on.label = "开";
    Art offToggle = styled(Art::Style::Toggle, 0);
    offToggle.label = "关";
    rows.push_back(picture("Setting/sound_on.png", 140, 64, on));
    rows.push_back(picture("Setting/sound_off.png", 140, 64, offToggle));
    Art mosaic = styled(Art::Style::Toggle, 0);
    mosaic.label = "马赛克";
    Art plain = styled(Art::Style::Toggle, 1);
    plain.label = "不遮挡";
    rows.push_back(picture("Setting/setting_correction.png", 170, 64, mosaic));
    rows.push_back(picture("Setting/setting_uncensored.png", 170, 64, plain));
}

// The numbers are the base frequency and the length in seconds, from 0.08 for the button click to
// 8 for the room's music. Two sounds may share a frequency, as eating and levelling up do at 523,
// because the voice shapes them differently.
void addSounds(std::vector<Asset>& rows) {
    rows.push_back(music("sound/BGM/main_bgm.mp3", Voice::RoomMusic, 262, 8.0));
    rows.push_back(music("sound/BGM/jump_bgm.mp3", Voice::JumpMusic, 330, 6.0));
    rows.push_back(effect("sound/SE/ofuro.mp3", Voice::Water, 392, 0.6));
    rows.push_back(effect("sound/SE/souji.mp3", Voice::Swish, 440, 0.35));
    rows.push_back(effect("sound/SE/kira.mp3", Voice::Sparkle, 1319, 0.6));
    rows.push_back(effect("sound/SE/btn.mp3", Voice::Click, 880, 0.08));
    rows.push_back(effect("sound/SE/gohan.mp3", Voice::Bite, 523, 0.45));
    rows.push_back(effect("sound/SE/levelup.mp3", Voice::Chime, 523, 1.2));
    rows.push_back(effect("sound/SE/hiyoshi.mp3", Voice::Cheer, 587, 0.7));
}

// Each step only appends and reads nothing that came before, so the order decides where the rows
// stand in the table and not what they contain.
std::vector<Asset> buildTable() {
    std::vector<Asset> rows;
    addHome(rows);
    addRoom(rows);
    addCommon(rows);
    addGrumbo(rows);
    addFriends(rows);
    addFairies(rows);
    addFood(rows);
    addFarm(rows);
    addJump(rows);
    addBooks(rows);
    addMenus(rows);
    // The thirteen characters follow ASCII without a gap, from '.' (46) to ':' (58), so a
    // character's place is its code minus 46: '0' is 48 and has place 2. A character left out or
    // moved would shift the ones after it. The size given is that of one cell.
    rows.push_back(charMap("fonts/fps_images-hd.png", 24, 64, "./0123456789:"));
    addSounds(rows);
    return rows;
}

} // namespace

// Every value the makers set is in here, so two arts that should look different get different
// keys. A green OK button ends in "7cc24e|0||OK" and its pressed twin in "7cc24e|1||OK". A field
// added to Art has to be added here too, or a change in it would go unseen.
std::string Art::key() const {
    return format("%d|%d|%d|%d|%06x|%d|", int(style), a, b, c, colour, int(pressed)) + glyph + "|" + label;
}

std::string Asset::key() const {
    // The path and the characters pass through format() and count towards its 255 bytes. Frequency
    // and length are rounded to three decimals, so a smaller change leaves the key the same.
    std::string k = format("%d|%s|%d|%d|%d|%s|%.3f|%.3f|%d|", int(kind), path.c_str(), width, height,
                           int(rotated), characters.c_str(), frequency, seconds, int(voice));
    k += art.key();
    // Each frame adds "#name" and, if it has an art, "=" with that art's key. Names, order and
    // number of frames thus all count. The test on the index allows a sheet with fewer arts than
    // frames.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        k += "#" + frames[i];
        if (i < frameArt.size()) {
            k += "=" + frameArt[i].key();
        }
    }
    return k;
}

Asset picture(const std::string& path, int width, int height, Art art) {
    Asset a;
    a.kind = Asset::Kind::Picture;
    a.path = path;
    a.width = width;
    a.height = height;
    // A card without a text shows its own file name without the extension, or the whole name if it
    // has no dot. The other styles keep an empty label, which the buttons and panels made without
    // text rely on.
    if (art.style == Art::Style::Card && art.label.empty()) {
        std::string name = baseName(path);
        art.label = name.substr(0, name.find_last_of('.'));
    }
    a.art = std::move(art);
    return a;
}

// Makes up the frame names from the sheet's own: a path ending in "walk" with a count of 2 gives
// walk_01_1.png and walk_02_1.png. A count of 0 gives a sheet without frames. The next overload
// then supplies the arts.
Asset sheet(const std::string& path, int count, int frameWidth, int frameHeight, bool rotated) {
    std::string name = baseName(path);
    std::vector<std::string> frames;
    for (int i = 1; i <= count; ++i) {
        frames.push_back(name + format("_%02d_1.png", i));
    }
    return sheet(path, std::move(frames), frameWidth, frameHeight, rotated);
}

Asset sheet(const std::string& path, std::vector<std::string> frames, int frameWidth, int frameHeight,
            bool rotated) {
    std::vector<Art> arts;
    for (const std::string& frame : frames) {
        Art art;
        // Each frame is labelled with its own name without the extension, so the frames can be
        // told apart in the picture.
        art.label = frame.substr(0, frame.find_last_of('.'));
        arts.push_back(art);
    }
    // The labels must be finished before this call, which moves the names away and leaves `frames`
    // unspecified.
    Asset a = sheet(path, std::move(frames), std::move(arts), frameWidth, frameHeight);
    // Set afterwards because the overload that takes arts has no parameter for it.
    a.rotated = rotated;
    return a;
}

// The form the other two overloads end in. It doesn't compare the lists' lengths: frame i belongs
// to art i, and keeping them equal is up to the caller. Width and height are those of one frame,
// and the path has no extension, unlike a picture's.
Asset sheet(const std::string& path, std::vector<std::string> frames, std::vector<Art> frameArt,
            int frameWidth, int frameHeight) {
    Asset a;
    a.kind = Asset::Kind::Sheet;
    a.path = path;
    a.width = frameWidth;
    a.height = frameHeight;
    a.frames = std::move(frames);
    a.frameArt = std::move(frameArt);
    return a;
}

// Stores the size of one character's cell in width and height, so the strip's full size depends on
// the number of characters too.
Asset charMap(const std::string& path, int cellWidth, int cellHeight, const std::string& characters) {
    Asset a;
    a.kind = Asset::Kind::CharMap;
    a.path = path;
    a.width = cellWidth;
    a.height = cellHeight;
    a.characters = characters;
    return a;
}

Asset effect(const std::string& path, Voice voice, double frequency, double seconds) {
    Asset a;
    a.kind = Asset::Kind::Sound;
    a.path = path;
    a.voice = voice;
    a.frequency = frequency;
    a.seconds = seconds;
    return a;
}

// The row is the same as an effect's, of kind Sound as well; what marks it as music is the voice
// and the path alone.
Asset music(const std::string& path, Voice voice, double frequency, double seconds) {
    return effect(path, voice, frequency, seconds);
}

// The form without a voice gives a plain tone. The argument types pick the overload: a number in
// second place leads here, a Voice to the longer one.
Asset effect(const std::string& path, double frequency, double seconds) {
    return effect(path, Voice::Tone, frequency, seconds);
}

// A local static is initialised once, even if several threads make the first call together, and
// the reference stays valid until the program ends. The table is constant, so a caller that wants
// captions from applyStoryTexts() has to work on a copy.
const std::vector<Asset>& assetTable() {
    static const std::vector<Asset> table = buildTable();
    return table;
}

std::vector<std::string> providedNames(const Asset& asset) {
    // A sheet is known by its frames and not by its own path; any other row provides one name, its
    // file without the folder. The extension stays, which keeps loginbonus_back.jpg and
    // loginbonus_back.png apart, while equal file names in two folders would look the same.
    if (asset.kind == Asset::Kind::Sheet) {
        return asset.frames;
    }
    return {baseName(asset.path)};
}

} // namespace assetgen
