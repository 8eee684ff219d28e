#pragma once

#include <array>

// The care values the room holds while it exists (never stored). The room owns one and passes it
// to the care rules, which read and change it along with the user record.
struct CareState {
    static constexpr int kTrashSlots = 20;
    // The trash steps, in the order of their pieces: 1, 2, 6, 9, 15, 20.
    static constexpr int kThresholds = 6;
    static constexpr float kInitialCareGain = 10.0f;

    // EXP of one care action before trust scaling.
    float careGain = kInitialCareGain;
    // 0 (clean) to 5; drives Grumbo's pictures and gates level rises to a friend level.
    int dirtGrade = 0;
    // How many trash pieces should lie in the room (0 to 20).
    int trashTarget = 0;
    std::array<bool, kThresholds> thresholdArmed{};
    // Slot i holds a piece; its position lives in trash-position row i + 1.
    std::array<bool, kTrashSlots> slotOccupied{};

    CareState() { armThresholds(); }

    void armThresholds() { thresholdArmed.fill(true); }
    // Occupied trash slots (the room's getTrashCount).
    int trashCount() const;
};
