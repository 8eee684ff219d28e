/*
 * Builds trash picture names, six in turn: slot 7 gives "main_trash_2_1.png".
 */
#include "game/care/CareRules.h"

#include <cstdio>

std::string CareRules::trashPicture(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "main_trash_%d_1.png", slot % 6 + 1);
    return name;
}
