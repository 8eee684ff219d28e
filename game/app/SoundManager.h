#pragma once

#include <map>
#include <string>

// The game's music and sound effects, and the player's sound switch. Every play request is
// ignored while the switch is off; stopping always works. Main thread only.
class SoundManager {
public:
    // The stored setting that holds the switch, spelled as the installed apps already store it.
    static constexpr const char* kSoundStatusKey = "soudStatus";
    static constexpr const char* kOn = "true";
    static constexpr const char* kOff = "false";

    static constexpr const char* kMainBgm = "main_bgm.mp3";
    static constexpr const char* kJumpBgm = "jump_bgm.mp3";
    static constexpr const char* kOfuro = "ofuro.mp3";
    static constexpr const char* kSouji = "souji.mp3";
    static constexpr const char* kKira = "kira.mp3";
    static constexpr const char* kBtn = "btn.mp3";
    static constexpr const char* kGohan = "gohan.mp3";
    static constexpr const char* kLevelUp = "levelup.mp3";
    static constexpr const char* kHiyoshi = "hiyoshi.mp3";

    // Created on first use, lives for the process.
    static SoundManager* sharedManager();
    // A manager of its own (its own effect table) over the shared audio engine and settings.
    SoundManager() = default;

    // Preloads both tracks and the effects screens play often, sets the music to full volume and
    // then creates the switch when it is missing.
    void preloadSounds();
    // A missing or empty switch becomes on, written to disk at once.
    void onceSoundSetting();
    // On only when the stored text is exactly "true".
    bool getSoundStatus() const;
    void setSoundStatusWithStatus(bool on);

    // A background track replaces the music and loops; anything else plays once as an effect.
    void playSound(const std::string& name);
    // A background track name stops whatever music plays; an effect name stops its latest playing.
    void stopSound(const std::string& name);
    void stopSoundAll();

    static bool isBackgroundTrack(const std::string& name);

private:
    // Effect name -> identifier of its latest playing.
    std::map<std::string, unsigned> m_effects;
};
