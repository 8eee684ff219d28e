#pragma once

#include "engine/io/AudioBackend.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace pk {

// One call that reached the recording backend.
struct AudioEvent {
    enum class Kind {
        PreloadBackgroundMusic,
        PlayBackgroundMusic,
        StopBackgroundMusic,
        PauseBackgroundMusic,
        ResumeBackgroundMusic,
        SetBackgroundMusicVolume,
        PreloadEffect,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        SetEffectsVolume,
    };

    Kind kind = Kind::PlayEffect;
    std::string name; // the sound, for preloads and plays
    bool loop = false;
    unsigned id = 0; // the effect's identifier, for playEffect and stopEffect
    float volume = 0.0f;
    std::string path; // where the sound was found ("" when missing); not part of text()

    // "playBackgroundMusic jump_bgm.mp3 loop", "playEffect ofuro.mp3 -> 3", "stopEffect 3", ...
    std::string text() const;
    bool operator==(const AudioEvent&) const = default;
};

// A silent backend that records every call and keeps the state real playback would have, so
// tests and headless runs can ask what was played. Effects never end by themselves here.
class RecordingAudioBackend : public AudioBackend {
public:
    void preloadBackgroundMusic(const std::string& name, const std::string& path) override;
    void playBackgroundMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return !m_music.empty() && !m_paused; }
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& name, const std::string& path) override;
    unsigned playEffect(const std::string& name, const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    const std::vector<AudioEvent>& events() const { return m_events; }
    std::vector<std::string> eventTexts() const;
    void clearEvents() { m_events.clear(); }

    // The track started last and not stopped ("" when none), paused or not.
    const std::string& currentMusic() const { return m_music; }
    bool isMusicPaused() const { return m_paused; }
    bool isMusicLooping() const { return m_loop; }
    float musicVolume() const { return m_musicVolume; }
    float effectsVolume() const { return m_effectsVolume; }
    // Effects started and not stopped: identifier -> name.
    const std::map<unsigned, std::string>& playingEffects() const { return m_effects; }

private:
    void record(AudioEvent::Kind kind, std::string name = {}, bool loop = false, unsigned id = 0,
                float volume = 0.0f, std::string path = {});

    std::vector<AudioEvent> m_events;
    // Names already reported as missing, so a repeated play logs once.
    std::set<std::string> m_reportedMissing;
    std::string m_music;
    bool m_paused = false;
    bool m_loop = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    std::map<unsigned, std::string> m_effects;
    unsigned m_nextId = 1;
};

} // namespace pk
