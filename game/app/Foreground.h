#pragma once

#include <cstdint>

// What the app asks of the folders above it when it launches or comes back to the front.
// Declared here, below them, and each defined in its own folder (as the screen index is), so the
// app starts them without including them.

// game/care: the trust the time away earned.
void updateTrustOnForeground();
// game/care: the promotion fairy, when the promotion page opened at `openedAt` (0: not opened)
// stayed open long enough.
void bringPromotionFairyIfDue(std::int64_t openedAt);
// game/jump: the heart strip's refill, which compares stored times, so time away counts.
void resumeHeartsOnForeground();
