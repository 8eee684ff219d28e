#pragma once

#include <memory>
#include <string>

namespace pk {

class AudioBackend;
class RecordingAudioBackend;

// Background music and sound effects. Sound names are looked up through FileUtils; the work is
// done by a backend: SDL2_mixer on the desktop, or the silent recording backend, which is chosen
// at the first use when PEBBLEKIN_AUDIO=silent or PEBBLEKIN_TEST is set. Main thread only.
class AudioEngine {
public:
    static AudioEngine* sharedEngine();
    // Stops everything and lets go of the backend (closing the sound device); the next use
    // starts a fresh one.
    static void end();

    // Installs a fresh recording backend and returns it (owned by the engine).
    static RecordingAudioBackend* useRecordingBackend();
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* backend();

    void preloadBackgroundMusic(const std::string& name);
    // Replaces whatever music plays.
    void playBackgroundMusic(const std::string& name, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying();
    // 0.0 (silent) to 1.0 (full); out-of-range values are clamped.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return m_musicVolume; }

    void preloadEffect(const std::string& name);
    // The identifier of this playing (0 when it could not start), for stopEffect.
    unsigned playEffect(const std::string& name, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return m_effectsVolume; }

private:
    AudioEngine() = default;
    static std::unique_ptr<AudioBackend> defaultBackend();

    std::unique_ptr<AudioBackend> m_backend;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

} // namespace pk
