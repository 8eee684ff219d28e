#pragma once

#include "engine/scene/Layer.h"
#include "game/bridge/NativeAlertViewDelegate.h"

namespace pk {
class Scene;
}

namespace app {

// The engine demo: a background, a sprite on a repeating action, a Chinese label, a menu item
// that counts its taps and one that opens a native dialog whose answer shows in a label.
class DemoLayer : public pk::Layer, public NativeAlertViewDelegate {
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
    // Where the menu items sit (design points).
    static constexpr float kItemX = 320;
    static constexpr float kItemY = 260;
    static constexpr float kDialogItemX = 320;
    static constexpr float kDialogItemY = 860;
    static constexpr const char* kGreeting = "你好，格伦博";
    // The dialog the second item opens: button 0 cancels, button 1 confirms.
    static constexpr int kDialogTag = 1;
    static constexpr const char* kDialogTitle = "格伦博";
    static constexpr const char* kDialogMessage = "要继续吗？";
    static constexpr const char* kCancelTitle = "取消";
    static constexpr const char* kConfirmTitle = "确定";
    static constexpr const char* kAnswerPrefix = "你选择了：";

    static pk::Scene* scene();
    static DemoLayer* create();
    bool init() override;

    int taps() const { return m_taps; }
    // The last answered dialog's tag and button; -1 before any answer.
    int answeredTag() const { return m_answeredTag; }
    int answeredButton() const { return m_answeredButton; }

    void dialogButtonClickedCallback(int tag, int button) override;

private:
    DemoLayer() = default;
    ~DemoLayer() override;
    void itemTapped();
    void showDialog();

    int m_taps = 0;
    int m_answeredTag = -1;
    int m_answeredButton = -1;
};

} // namespace app
