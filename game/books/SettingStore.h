#pragma once

#include <optional>
#include <string>

class SoundManager;

// What the settings screen changes in the stored switch and the user record. The screen only
// shows the answers.
class SettingStore {
public:
    static constexpr const char* kNoRecordLog = "debug: getGMozaicFlg = null";

    // Flips the sound switch and stores it: music starts when it comes on, every sound stops
    // when it goes off. The new state.
    static bool toggleSound(SoundManager& sound);
    // Flips the record's mosaic flag and stores the record; the new flag, or nothing without a
    // user record or when the store refused the write.
    static std::optional<bool> toggleMosaic();
    // Stores `name` as Grumbo's name when the length rule allows it. The dialog text to show:
    // the refusal, or the rename's confirmation once stored; nothing when there is no record to
    // store it in or the store refused the write.
    static std::optional<std::string> rename(const std::string& name);
};
