#pragma once

#include "engine/Forward.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/ui/EditBoxDelegate.h"

#include <string>

// The settings: the sound switch, Grumbo's name, the Facebook and Twitter log-outs and the
// cockroach mosaic. Each toggle's two pictures are its two states: the screen forces the item
// into the look of the stored state.
class SettingLayer : public pk::Layer, public pk::EditBoxDelegate {
public:
    static constexpr int kTouchPriority = 0;
    static constexpr int kDialogTag = 0;
    static constexpr const char* kDialogButton = "OK";
    static constexpr const char* kLoggedOut = "注销完成！";
    static constexpr const char* kPlaceholder = "请输入名字";
    static constexpr float kPlaceholderFontSize = 1;
    static constexpr const char* kHint = "名字要控制在7个字符内哦";
    static constexpr const char* kFont = "SANS_SERIF";
    static constexpr float kHintFontSize = 29;
    static constexpr const char* kViewName = "SettingLayer";

    // Layout: the sections' heights as shares of the window, the toggles' inset from a section's
    // right edge, the home button as on the other menu.
    static constexpr float kTitleBelowTop = 110;
    static constexpr float kSoundY = 0.72f;
    static constexpr float kNameY = 0.51f;
    static constexpr float kSnsY = 0.32f;
    static constexpr float kMosaicY = 0.16f;
    static constexpr float kToggleInset = 110;
    static constexpr float kNameBoxInset = 40;
    static constexpr float kNameRowShiftY = 45;
    static constexpr float kOkInset = 95;
    static constexpr float kHintInset = 40;
    static constexpr float kHomeX = 80;
    static constexpr float kHomeBelowTop = 60;

    static pk::Scene* scene();
    static SettingLayer* create();
    bool init() override;
    bool touchBegan(pk::Touch* touch) override;

    void homeButtonAction();
    void soundButtonAction();
    void nameSaveButtonAction();
    void logoutButtonAction();
    void GButtonAction();
    // Characters of UTF-8 text, as the name's length rule counts them.
    static int wlen(const char* text);

    void editBoxEditingDidBegin(pk::EditBox* box) override;
    void editBoxEditingDidEnd(pk::EditBox* box) override;
    void editBoxTextChanged(pk::EditBox* box, const std::string& text) override;
    void editBoxReturn(pk::EditBox* box) override;

    bool getSoundStatus() const { return m_soundStatus; }
    pk::MenuItem* getSoundItem() const { return m_soundItem.get(); }
    pk::MenuItem* getMosaicItem() const { return m_mosaicItem.get(); }
    pk::EditBox* getEditBox() const { return m_editBox.get(); }

protected:
    friend class ScreenFactory;
    SettingLayer() = default;

private:
    void addBackdrop();
    void addSoundSection();
    void addNameSection();
    void addSnsSection();
    void addMosaicSection();
    pk::Sprite* addSection(const char* picture, float heightShare, int tag);
    // A menu of one item at `position`.
    void addButton(pk::MenuItem* item, const pk::Point& position, int menuTag);
    // Selected shows the toggle's second picture.
    static void showLook(pk::MenuItem* item, bool selected);
    static void tell(const char* message);

    bool m_soundStatus = false;
    pk::RefPtr<pk::MenuItem> m_soundItem;
    pk::RefPtr<pk::MenuItem> m_mosaicItem;
    pk::RefPtr<pk::EditBox> m_editBox;
};
