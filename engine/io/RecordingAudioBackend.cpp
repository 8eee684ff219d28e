/*
 * Takes the place of a sound device by storing calls as AudioEvent entries and updating plain
 * fields instead of playing. Playback calls go through record, which appends the event and warns
 * once per missing sound; the caller then adjusts the music, volume or effect state that the
 * getters read. AudioEvent::text turns a stored event into one line, and eventTexts does so for
 * the whole list in call order.
 */
#include "engine/io/RecordingAudioBackend.h"

#include "engine/base/Log.h"

#include <cstdio>

namespace pk {

namespace {
// The %g format drops trailing zeros: 0.5 gives "0.5" and 1.0 gives "1".
std::string volumeText(float volume) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", volume);
    return buffer;
}
} // namespace

std::string AudioEvent::text() const {
    switch (kind) {
    case Kind::PreloadBackgroundMusic:
        return "preloadBackgroundMusic " + name;
    case Kind::PlayBackgroundMusic:
        return "playBackgroundMusic " + name + (loop ? " loop" : "");
    case Kind::StopBackgroundMusic:
        return "stopBackgroundMusic";
    case Kind::PauseBackgroundMusic:
        return "pauseBackgroundMusic";
    case Kind::ResumeBackgroundMusic:
        return "resumeBackgroundMusic";
    case Kind::SetBackgroundMusicVolume:
        return "setBackgroundMusicVolume " + volumeText(volume);
    case Kind::PreloadEffect:
        return "preloadEffect " + name;
    case Kind::PlayEffect:
        return "playEffect " + name + (loop ? " loop" : "") + " -> " + std::to_string(id);
    case Kind::StopEffect:
        return "stopEffect " + std::to_string(id);
    case Kind::StopAllEffects:
        return "stopAllEffects";
    case Kind::SetEffectsVolume:
        return "setEffectsVolume " + volumeText(volume);
    }
    return {};
}

void RecordingAudioBackend::preloadBackgroundMusic(const std::string& name, const std::string& path) {
    record(AudioEvent::Kind::PreloadBackgroundMusic, name, false, 0, 0.0f, path);
}

void RecordingAudioBackend::playBackgroundMusic(const std::string& name, const std::string& path, bool loop) {
    record(AudioEvent::Kind::PlayBackgroundMusic, name, loop, 0, 0.0f, path);
    // Set even when the path is empty, so a missing track still counts as the current music.
    m_music = name;
    m_loop = loop;
    // A track started while the previous one was paused counts as playing at once.
    m_paused = false;
}

void RecordingAudioBackend::stopBackgroundMusic() {
    record(AudioEvent::Kind::StopBackgroundMusic);
    m_music.clear();
    m_paused = false;
    m_loop = false;
}

void RecordingAudioBackend::pauseBackgroundMusic() {
    record(AudioEvent::Kind::PauseBackgroundMusic);
    // With no track the flag stays as it is, so a pause cannot mark music as paused when there is
    // none to resume. The call is recorded all the same.
    if (!m_music.empty()) {
        m_paused = true;
    }
}

void RecordingAudioBackend::resumeBackgroundMusic() {
    record(AudioEvent::Kind::ResumeBackgroundMusic);
    m_paused = false;
}

void RecordingAudioBackend::setBackgroundMusicVolume(float volume) {
    record(AudioEvent::Kind::SetBackgroundMusicVolume, {}, false, 0, volume);
    m_musicVolume = volume;
}

void RecordingAudioBackend::preloadEffect(const std::string& name, const std::string& path) {
    record(AudioEvent::Kind::PreloadEffect, name, false, 0, 0.0f, path);
}

unsigned RecordingAudioBackend::playEffect(const std::string& name, const std::string& path, bool loop) {
    // Identifiers count up from 1 and stopping effects does not reset the counter, so an old
    // identifier does not name a newer effect. A missing sound gets one too.
    unsigned id = m_nextId++;
    record(AudioEvent::Kind::PlayEffect, name, loop, id, 0.0f, path);
    m_effects[id] = name;
    return id;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    record(AudioEvent::Kind::StopEffect, {}, false, id);
    // An unknown or already stopped identifier erases nothing.
    m_effects.erase(id);
}

void RecordingAudioBackend::stopAllEffects() {
    record(AudioEvent::Kind::StopAllEffects);
    m_effects.clear();
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    record(AudioEvent::Kind::SetEffectsVolume, {}, false, 0, volume);
    m_effectsVolume = volume;
}

void RecordingAudioBackend::record(AudioEvent::Kind kind, std::string name, bool loop, unsigned id,
                                   float volume, std::string path) {
    AudioEvent event;
    event.kind = kind;
    event.name = std::move(name);
    event.loop = loop;
    event.id = id;
    event.volume = volume;
    event.path = std::move(path);
    // Silent runs report a sound the resources lack just as the sound device does. Preloads are
    // left out: the game preloads before its search paths are set and looks again at play.
    bool named = kind == AudioEvent::Kind::PlayBackgroundMusic || kind == AudioEvent::Kind::PlayEffect;
    // The insert runs only for a play with an empty path, and its second is true just the first
    // time: two plays of a missing "a.mp3" give two events but one warning. It reads event.name
    // because name has been moved from.
    if (named && event.path.empty() && m_reportedMissing.insert(event.name).second) {
        Log::warning("AudioEngine: missing sound " + event.name);
    }
    // The move comes last because the check above still reads the event.
    m_events.push_back(std::move(event));
}

std::vector<std::string> RecordingAudioBackend::eventTexts() const {
    std::vector<std::string> texts;
    texts.reserve(m_events.size());
    for (const AudioEvent& event : m_events) {
        texts.push_back(event.text());
    }
    return texts;
}

} // namespace pk
