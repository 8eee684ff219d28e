#pragma once

#include "engine/Forward.h"
#include "engine/scene/Layer.h"
#include "engine/ui/EditBoxDelegate.h"
#include "game/bridge/DelegateSlot.h"
#include "game/bridge/NativeAlertViewDelegate.h"

#include <array>

class ScreenFactory;

namespace app {

// The engine demo: a background, a sprite on a repeating action, a Chinese label, a menu item
// that counts its taps (with a sound), one that opens a native dialog whose answer shows in a
// label, one that draws a fortune, an edit box that greets the name typed into it, and a label
// that counts returns from the background.
class DemoLayer : public pk::Layer, public NativeAlertViewDelegate, public pk::EditBoxDelegate {
public:
    static constexpr int kTagLayer = 1;
    static constexpr int kTagBackground = 2;
    static constexpr int kTagSprite = 3;
    static constexpr int kTagLabel = 4;
    static constexpr int kTagMenu = 5;
    static constexpr int kTagMenuItem = 6;
    static constexpr int kTagTapsLabel = 7;
    static constexpr int kTagDialogItem = 8;
    static constexpr int kTagAnswerLabel = 9;
    static constexpr int kTagDrawItem = 10;
    static constexpr int kTagFortuneLabel = 11;
    static constexpr int kTagNameBox = 12;
    static constexpr int kTagNameLabel = 13;
    static constexpr int kTagWelcomeLabel = 14;
    // Where the menu items sit (design points).
    static constexpr float kItemX = 320;
    static constexpr float kItemY = 260;
    static constexpr float kDialogItemX = 180;
    static constexpr float kDialogItemY = 860;
    static constexpr float kDrawItemX = 460;
    static constexpr float kDrawItemY = 860;
    static constexpr const char* kGreeting = "你好，格伦博";
    // The dialog the second item opens: button 0 cancels, button 1 confirms.
    static constexpr int kDialogTag = 1;
    static constexpr const char* kDialogTitle = "格伦博";
    static constexpr const char* kDialogMessage = "要继续吗？";
    static constexpr const char* kCancelTitle = "取消";
    static constexpr const char* kConfirmTitle = "确定";
    static constexpr const char* kAnswerPrefix = "你选择了：";
    static constexpr const char* kTapSound = "btn.mp3";
    // The draw picks one of these with the 48-bit generator.
    static constexpr std::array<const char*, 3> kFortunes = {"大吉", "中吉", "小吉"};
    static constexpr const char* kNamePrefix = "欢迎你，";
    static constexpr int kNameMaxLength = 8;

    static pk::Scene* scene();
    static DemoLayer* create();
    bool init() override;

    int taps() const { return m_taps; }
    // The last answered dialog's tag and button; -1 before any answer.
    int answeredTag() const { return m_answeredTag; }
    int answeredButton() const { return m_answeredButton; }

    void dialogButtonClickedCallback(int tag, int button) override;
    void editBoxReturn(pk::EditBox* box) override;
    // The app came back from the background.
    void welcomeBack();

private:
    friend class ::ScreenFactory;
    DemoLayer() = default;
    void itemTapped();
    void showDialog();
    void drawFortune();
    void addNameBox();

    int m_taps = 0;
    int m_answeredTag = -1;
    int m_answeredButton = -1;
    int m_returns = 0;
    DelegateSlot m_delegates;
};

} // namespace app
