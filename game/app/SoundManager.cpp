/*
 * Plays the game's sounds through the shared audio engine, with the on/off switch kept as text in
 * the user defaults. The switch is read from there at each play request, so a change takes effect
 * at the next one. Track names go to the engine's single music channel, while other names are
 * effects, whose identifiers are remembered so that they can be stopped by name.
 */
#include "game/app/SoundManager.h"

#include "engine/io/AudioEngine.h"
#include "engine/io/UserDefault.h"

namespace {

pk::AudioEngine* audio() {
    return pk::AudioEngine::sharedEngine();
}

pk::UserDefault* settings() {
    return pk::UserDefault::sharedUserDefault();
}

} // namespace

SoundManager* SoundManager::sharedManager() {
    static SoundManager* manager = new SoundManager();
    return manager;
}

bool SoundManager::isBackgroundTrack(const std::string& name) {
    return name == kMainBgm || name == kJumpBgm;
}

void SoundManager::preloadSounds() {
    audio()->preloadBackgroundMusic(kMainBgm);
    audio()->preloadBackgroundMusic(kJumpBgm);
    for (const char* effect : {kOfuro, kSouji, kKira, kBtn, kGohan, kLevelUp}) {
        audio()->preloadEffect(effect);
    }
    audio()->setBackgroundMusicVolume(1.0f);
    onceSoundSetting();
}

void SoundManager::onceSoundSetting() {
    if (settings()->getStringForKey(kSoundStatusKey).empty()) {
        settings()->setStringForKey(kSoundStatusKey, kOn);
        settings()->flush();
    }
}

bool SoundManager::getSoundStatus() const {
    return settings()->getStringForKey(kSoundStatusKey) == kOn;
}

// Only stores the switch; what is already playing goes on until a stop method is called.
void SoundManager::setSoundStatusWithStatus(bool on) {
    settings()->setStringForKey(kSoundStatusKey, on ? kOn : kOff);
    settings()->flush();
}

void SoundManager::playSound(const std::string& name) {
    if (!getSoundStatus()) {
        return;
    }
    if (isBackgroundTrack(name)) {
        audio()->stopBackgroundMusic();
        audio()->playBackgroundMusic(name, true);
        return;
    }
    // Playing the same effect again overwrites its identifier, so stopSound() reaches only the
    // newest one.
    m_effects[name] = audio()->playEffect(name, false);
}

void SoundManager::stopSound(const std::string& name) {
    if (isBackgroundTrack(name)) {
        audio()->stopBackgroundMusic();
        return;
    }
    auto found = m_effects.find(name);
    // An identifier of 0 is treated as nothing to stop.
    if (found != m_effects.end() && found->second != 0) {
        audio()->stopEffect(found->second);
    }
}

void SoundManager::stopSoundAll() {
    audio()->stopBackgroundMusic();
    audio()->stopAllEffects();
}
