#include "game/books/SettingRules.h"

#include "engine/base/Log.h"
#include "game/app/SoundManager.h"
#include "game/care/NameRules.h"
#include "game/store/UserModel.h"

#include <memory>

bool SettingRules::toggleSound(SoundManager& sound) {
    const bool on = !sound.getSoundStatus();
    sound.setSoundStatusWithStatus(on);
    if (on) {
        sound.playSound(SoundManager::kMainBgm);
    } else {
        sound.stopSoundAll();
    }
    return on;
}

std::optional<bool> SettingRules::toggleMosaic() {
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    if (!user) {
        pk::Log::info(kNoRecordLog);
        return std::nullopt;
    }
    const bool mosaic = !user->getGMozaicFlg();
    user->setGMozaicFlg(mosaic);
    UserModel::storePlayer(*user);
    return mosaic;
}

std::optional<std::string> SettingRules::rename(const std::string& name) {
    if (const char* refusal = NameRules::refusal(name)) {
        return std::string(refusal);
    }
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    if (!user) {
        return std::nullopt;
    }
    user->setUserName(name.c_str());
    UserModel::storePlayer(*user);
    return std::string(kRenamed);
}
