/*
 * Flips the sound switch through SoundManager, and changes the mosaic flag or the name in the
 * player record. The two record changes take the same path: load the player, change the loaded
 * copy, store it, and answer nullopt when loading or storing fails.
 */
#include "game/books/SettingStore.h"

#include "engine/base/Log.h"
#include "game/app/SoundManager.h"
#include "game/books/SettingRules.h"
#include "game/store/UserModel.h"

#include <memory>

bool SettingStore::toggleSound(SoundManager& sound) {
    const bool on = !sound.getSoundStatus();
    sound.setSoundStatusWithStatus(on);
    if (on) {
        sound.playSound(SoundManager::kMainBgm);
    } else {
        sound.stopSoundAll();
    }
    return on;
}

std::optional<bool> SettingStore::toggleMosaic() {
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    if (!user) {
        pk::Log::info(kNoRecordLog);
        return std::nullopt;
    }
    const bool mosaic = !user->getGMozaicFlg();
    user->setGMozaicFlg(mosaic);
    if (!UserModel::storePlayer(*user)) {
        return std::nullopt;
    }
    return mosaic;
}

std::optional<std::string> SettingStore::rename(const std::string& name) {
    // Judged before the record is loaded, so a refused name never reaches the store and the caller
    // gets the refusal text, not nullopt.
    SettingRules::Rename rename = SettingRules::rename(name);
    if (!rename.store) {
        return rename.answer;
    }
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    if (!user) {
        return std::nullopt;
    }
    user->setUserName(name.c_str());
    if (!UserModel::storePlayer(*user)) {
        return std::nullopt;
    }
    return rename.answer;
}
