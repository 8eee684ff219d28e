#pragma once

#include "engine/io/AudioBackend.h"

#include <memory>

namespace pk {

// Plays through SDL2_mixer. The sound device is opened at the first call that needs it; when it
// cannot be opened the backend logs once and carries on silently, keeping the music state so
// queries still answer as if it played.
class SdlMixerAudioBackend : public AudioBackend {
public:
    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;

    void preloadBackgroundMusic(const std::string& name, const std::string& path) override;
    void playBackgroundMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& name, const std::string& path) override;
    unsigned playEffect(const std::string& name, const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    // False once opening the device has failed (the backend is then silent).
    bool hasDevice() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace pk
