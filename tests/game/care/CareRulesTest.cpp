/*
 * Pins the picture chosen for a trash slot: six pictures repeat in order, so slot 19 gets number 2
 * (19 % 6 = 1, plus 1).
 */
#include "game/care/CareRules.h"

#include <gtest/gtest.h>

namespace {

TEST(CareRulesTest, TrashPicturesTakeTheirTurnsBySlot) {
    const std::pair<int, const char*> cases[] = {{0, "main_trash_1_1.png"},
                                                 {5, "main_trash_6_1.png"},
                                                 {6, "main_trash_1_1.png"},
                                                 {19, "main_trash_2_1.png"}};
    for (const auto& [slot, picture] : cases) {
        EXPECT_EQ(CareRules::trashPicture(slot), picture) << slot;
    }
}

} // namespace
