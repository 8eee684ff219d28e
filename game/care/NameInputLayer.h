#pragma once

#include "engine/Forward.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/EditBoxDelegate.h"
#include "game/care/CareTags.h"
#include "game/care/RoomNotice.h"
#include "game/util/ModalLayer.h"

#include <string>

// The name input over the room: the naming page (an edit box and OK) until the name is given,
// then, with tutorial 251, the introduction page. A name that is stored goes to the room (its
// parent) as the bow notification with -1, which plays the greeting.
class NameInputLayer : public ModalLayer, public pk::EditBoxDelegate {
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kControlTouchPriority = -130;
    static constexpr int kTutorialNamed = 251;

    static constexpr const char* kTitle = "请告诉我\n你的名字";
    static constexpr const char* kTitleFont = "IM_JAPANESE_FONT";
    static constexpr float kTitleFontSize = 50;
    static constexpr const char* kNote = "※名字要在7个字符内哦";
    static constexpr float kNoteFontSize = 29;
    static constexpr const char* kPlaceholder = "请输入名字";
    static constexpr const char* kIntroduction = "\n遇到了因为变小了而\n难过的Pebblekin。\n在他变回原来样子之"
                                                 "前\n你打算好好照顾他。\n\n每天都好好照顾的话，\n"
                                                 "也许会发生…什么事呢…？";
    static constexpr float kIntroductionFontSize = 35;
    static constexpr const char* kFont = "SANS_SERIF";

    // The refusals: a native dialog with this tag, no delegate.
    static constexpr int kRefusalDialogTag = 0;
    static constexpr const char* kRefusalButton = "OK";
    // A name the store could not keep: the input stays open for another try.
    static constexpr const char* kNotStoredMessage = "名字暂时存不进去，请等一下再试试。";
    // The integer the bow notification carries: the greeting instead of a meal.
    static constexpr const char* kBowNotification = "bow";
    static constexpr int kGreeting = -1;

    static NameInputLayer* create();
    static pk::Scene* scene();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void editBoxEditingDidBegin(pk::EditBox* box) override;
    void editBoxEditingDidEnd(pk::EditBox* box) override;
    void editBoxTextChanged(pk::EditBox* box, const std::string& text) override;
    void editBoxReturn(pk::EditBox* box) override;

    void closeModal();
    void nameSaveButtonAction();
    // Characters of the name as the length rule counts them.
    static int wlen(const std::string& text);

    // How the room hears the bow notification: added as a one-shot observer for the post.
    void setBowHandler(RoomNotice::Handler handler) { m_bowHandler = std::move(handler); }

    bool isIntroductionPage() const { return m_introduction; }
    pk::EditBox* getEditBox() const { return m_editBox.get(); }

protected:
    friend class ScreenFactory;
    NameInputLayer() = default;

private:
    void buildNamingPage(const pk::Point& panel, const pk::Size& panelSize);
    void buildIntroductionPage(const pk::Point& panel, const pk::Size& panelSize);

    bool m_introduction = false;
    pk::RefPtr<pk::EditBox> m_editBox;
    RoomNotice::Handler m_bowHandler;
};
