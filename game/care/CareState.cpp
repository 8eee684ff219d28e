/*
 * Counts occupied slots afresh on each call, so no separate counter can drift.
 */
#include "game/care/CareState.h"

#include <algorithm>

int CareState::trashCount() const {
    return static_cast<int>(std::count(slotOccupied.begin(), slotOccupied.end(), true));
}
