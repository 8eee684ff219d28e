/*
 * Forwards sound calls to a single backend, turning a sound's name into a file path where one is
 * needed. The engine is a process-wide singleton, and whichever call first needs a backend has
 * backend() create it. end() drops that backend, and the next call builds another. Both volumes
 * are held here, not only in the backend, so they carry over when it is replaced.
 */
#include "engine/io/AudioEngine.h"

#include "engine/io/AudioBackend.h"
#include "engine/io/FileUtils.h"
#include "engine/io/RecordingAudioBackend.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace pk {

namespace {
std::string pathOf(const std::string& name) {
    return FileUtils::sharedFileUtils()->fullPathForFilename(name);
}
} // namespace

AudioEngine* AudioEngine::sharedEngine() {
    // Allocated once and never deleted, so calls made while other statics are being destroyed
    // still find the engine.
    static AudioEngine* instance = new AudioEngine();
    return instance;
}

void AudioEngine::end() {
    sharedEngine()->setBackend(nullptr);
}

AudioEngine::DeviceMaker& AudioEngine::deviceMaker() {
    // Built at first use, so a maker can be set during static initialisation, whatever the order
    // of the files.
    static DeviceMaker* maker = new DeviceMaker();
    return *maker;
}

void AudioEngine::setDeviceMaker(DeviceMaker maker) {
    deviceMaker() = std::move(maker);
}

std::unique_ptr<AudioBackend> AudioEngine::defaultBackend() {
    const char* mode = std::getenv("PEBBLEKIN_AUDIO");
    // PEBBLEKIN_TEST counts as soon as it exists, even as "0"; PEBBLEKIN_AUDIO must be exactly
    // "silent".
    bool silent = (mode && std::strcmp(mode, "silent") == 0) || std::getenv("PEBBLEKIN_TEST");
    if (!silent && deviceMaker()) {
        // A maker that returns null falls through to the recording backend, so the result is never
        // null.
        if (std::unique_ptr<AudioBackend> device = deviceMaker()()) {
            return device;
        }
    }
    return std::make_unique<RecordingAudioBackend>();
}

RecordingAudioBackend* AudioEngine::useRecordingBackend() {
    auto recorder = std::make_unique<RecordingAudioBackend>();
    // Taken before the move, which leaves recorder empty.
    RecordingAudioBackend* raw = recorder.get();
    sharedEngine()->setBackend(std::move(recorder));
    raw->clearEvents(); // the record starts with the caller's first call
    return raw;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (m_backend) {
        m_backend->stopAllEffects();
        m_backend->stopBackgroundMusic();
    }
    m_backend = std::move(backend);
    if (m_backend) {
        // The new backend starts from the volumes the game set.
        if (m_musicVolume != 1.0f) {
            // Volume 1.0 is not sent: a new backend is taken to be at full volume already.
            m_backend->setBackgroundMusicVolume(m_musicVolume);
        }
        if (m_effectsVolume != 1.0f) {
            m_backend->setEffectsVolume(m_effectsVolume);
        }
    }
}

AudioBackend* AudioEngine::backend() {
    if (!m_backend) {
        setBackend(defaultBackend());
    }
    return m_backend.get();
}

void AudioEngine::preloadBackgroundMusic(const std::string& name) {
    backend()->preloadBackgroundMusic(name, pathOf(name));
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    backend()->playBackgroundMusic(name, pathOf(name), loop);
}

void AudioEngine::stopBackgroundMusic() {
    backend()->stopBackgroundMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    backend()->pauseBackgroundMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    backend()->resumeBackgroundMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() {
    return backend()->isBackgroundMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Stored before backend() is called, because a backend created there reads this field. 1.5 is
    // stored and sent as 1.0.
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    backend()->setBackgroundMusicVolume(m_musicVolume);
}

void AudioEngine::preloadEffect(const std::string& name) {
    backend()->preloadEffect(name, pathOf(name));
}

unsigned AudioEngine::playEffect(const std::string& name, bool loop) {
    return backend()->playEffect(name, pathOf(name), loop);
}

void AudioEngine::stopEffect(unsigned id) {
    backend()->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    backend()->stopAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    backend()->setEffectsVolume(m_effectsVolume);
}

} // namespace pk
