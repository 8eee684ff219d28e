/*
 * Checks which background picture comes next during a climb, and that it was loaded in time. The
 * choice depends on the distance and on the two pictures now on screen, because an even-numbered
 * picture joins two bands and has to be followed by the next odd one. One part is a table of
 * single choices around the band limits; the other replays a whole climb and compares each change
 * with the pictures announced earlier by `picturesAhead`.
 */
#include "game/jump/JumpBackdrop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>

namespace {

struct Case {
    int distance;
    int shownA, shownB;
    int expected;
};

// GoogleTest finds this by its name and argument types and uses it to print the parameter of a
// failing case.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.distance << " m showing " << c.shownA << " and " << c.shownB;
}

class JumpBackdropTest : public ::testing::TestWithParam<Case> {};

// A limit belongs to the lower band: with picture 1 shown twice, 2000 m keeps 1 and 2001 m gives
// 2. Once 2 is showing beside 1, the next is 3, even at 2000 m. Picture 12 is the last and
// repeats.
TEST_P(JumpBackdropTest, PicksTheBandsPictureByWhatIsShown) {
    const Case& c = GetParam();
    EXPECT_EQ(JumpBackdrop::pictureFor(c.distance, JumpBackdrop::pictureName(c.shownA),
                                       JumpBackdrop::pictureName(c.shownB)),
              JumpBackdrop::pictureName(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Bands, JumpBackdropTest,
                         ::testing::Values(Case{0, 1, 1, 1}, Case{2000, 1, 1, 1}, Case{2000, 1, 2, 3},
                                           Case{2001, 1, 1, 2}, Case{3500, 1, 2, 3}, Case{4000, 3, 3, 3},
                                           Case{4001, 3, 3, 4}, Case{5000, 4, 3, 5}, Case{6001, 5, 5, 6},
                                           Case{8001, 7, 7, 8}, Case{10000, 8, 9, 9}, Case{10001, 9, 9, 10},
                                           Case{10001, 9, 10, 11}, Case{20000, 10, 11, 12},
                                           Case{30000, 12, 12, 12}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores. The distance alone would repeat, as at 10001 m, so the
                             // shown pair is added.
                             const Case& c = info.param;
                             return "At" + std::to_string(c.distance) + "Showing" + std::to_string(c.shownA) +
                                    "And" + std::to_string(c.shownB);
                         });

TEST(JumpBackdropNameTest, NamesCarryTwoDigits) {
    EXPECT_EQ(JumpBackdrop::pictureName(1), "game_background_01.png");
    EXPECT_EQ(JumpBackdrop::pictureName(12), "game_background_12.png");
}

// A climb at several speeds, the two pictures wrapping as the layer wraps them: every picture a
// wrap changes to was among those read ahead at the start or at an earlier change.
TEST(JumpBackdropAheadTest, EveryPictureShownWasReadAheadBefore) {
    constexpr float kHeight = 960;
    for (float speed : {2.0f, 11.0f, 37.0f, 150.0f, 400.0f}) {
        std::string names[2] = {JumpBackdrop::kFirstPicture, JumpBackdrop::kFirstPicture};
        float y[2] = {0, kHeight};
        std::set<std::string> ahead;
        auto readAhead = [&](int distance) {
            for (const std::string& picture : JumpBackdrop::picturesAhead(distance, names[0], names[1])) {
                // A picture already on screen needs no reading ahead, so the list must not name
                // one.
                EXPECT_NE(picture, names[0]);
                EXPECT_NE(picture, names[1]);
                ahead.insert(picture);
            }
        };
        readAhead(0);
        int changes = 0;
        float travelled = 0;
        for (int distance = 0; distance < 14000;) {
            travelled += speed;
            distance = static_cast<int>(travelled);
            for (int i : {0, 1}) {
                y[i] -= speed;
                // Each picture is one height tall and the two are stacked, so one that has left at
                // the bottom moves up by two heights to sit on top of the other. A wrap comes
                // about every 960 m.
                if (y[i] < -kHeight) {
                    y[i] += 2 * kHeight;
                    std::string picture = JumpBackdrop::pictureFor(distance, names[0], names[1]);
                    if (picture != names[i]) {
                        EXPECT_TRUE(ahead.count(picture))
                            << picture << " at " << distance << " m, speed " << speed;
                        names[i] = picture;
                        ++changes;
                        // Called after the name is replaced, so that the list is worked out from
                        // the new pair.
                        readAhead(distance);
                    }
                }
            }
        }
        // Going from picture 1 to 12 takes at least eleven changes. Pictures 10, 11 and 12 need
        // three wraps past 10000 m, the last near 12480 m, which is why the climb runs to 14000.
        EXPECT_GE(changes, 11) << "speed " << speed;
        // The two-digit numbers make the order of the names the order of the pictures.
        EXPECT_EQ(std::max(names[0], names[1]), JumpBackdrop::pictureName(12)) << "speed " << speed;
    }
}

} // namespace
