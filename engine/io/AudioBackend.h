#pragma once

#include <string>

namespace pk {

// What AudioEngine drives. `name` is the sound as the game names it, `path` the file it was
// found at ("" when no search folder has it). Volumes are 0.0 to 1.0.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadBackgroundMusic(const std::string& name, const std::string& path) = 0;
    // Replaces whatever music plays.
    virtual void playBackgroundMusic(const std::string& name, const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // Music started and neither stopped, paused nor run out.
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& name, const std::string& path) = 0;
    // The identifier of this playing, never reused; 0 when it could not start.
    virtual unsigned playEffect(const std::string& name, const std::string& path, bool loop) = 0;
    // Stops that playing only; an identifier that has ended or is unknown is ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

} // namespace pk
