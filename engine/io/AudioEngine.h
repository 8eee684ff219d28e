#pragma once

#include <functional>
#include <memory>
#include <string>

namespace pk {

class AudioBackend;
class RecordingAudioBackend;

// Background music and sound effects. Sound names are looked up through FileUtils; the work is
// done by a backend: the platform's sound device, which the app supplies (the engine itself
// reaches no sound device), or the silent recording backend, which is used at the first use when
// PEBBLEKIN_AUDIO=silent or PEBBLEKIN_TEST is set or no device was supplied. Main thread only.
class AudioEngine {
public:
    using DeviceMaker = std::function<std::unique_ptr<AudioBackend>()>;

    static AudioEngine* sharedEngine();
    // What makes the platform's sound device at each first use (after end(), a fresh one);
    // nullptr goes back to silence.
    static void setDeviceMaker(DeviceMaker maker);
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
    static DeviceMaker& deviceMaker();

    std::unique_ptr<AudioBackend> m_backend;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

} // namespace pk
