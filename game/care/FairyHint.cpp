/*
 * Picks a hint text by the player's stored level and shows it in a native dialog with a single
 * button.
 */
#include "game/care/FairyHint.h"

#include "game/bridge/NativeAlertView.h"
#include "game/store/UserModel.h"

#include <memory>

namespace {

struct Hint {
    int level;
    const char* text;
};

constexpr Hint kHints[] = {
    {8, "连续点击大叔试试！"},
    {14, "试试得到更高的分数吧！"},
    {22, "按下食物的按钮不放！"},
    {27, "将大叔跳跃游戏的红心用光！"},
    {33, "在Tweeter上发布大叔跳跃游戏的分数！"},
    {39, "按下其他的按钮不放！"},
    {47, "按下游戏的按钮不放！"},
    {55, "按下饭团的按钮不放！"},
    {62, "按下帮助的按钮不放！"},
    {68, "在通知画面下载应用！"},
    {74, "按下土地的按钮不放！"},
};

constexpr const char* kOtherHint = "按下其他页面的图鉴按钮不放！也许妖精就会跑出来玩呢？";

} // namespace

// Levels must match exactly, they are not ranges: 8 finds its own hint, while 9 falls through to
// the general one.
const char* FairyHint::textForLevel(int level) {
    for (const Hint& hint : kHints) {
        if (hint.level == level) {
            return hint.text;
        }
    }
    return kOtherHint;
}

void FairyHint::show(NativeAlertViewDelegate* delegate) {
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    // Without a user row the level counts as 1, which has no entry, so the general hint appears.
    const int level = user ? user->getLevel() : 1;
    NativeAlertView::show(kTitle, textForLevel(level), kDialogTag, delegate, kButton, nullptr);
}
