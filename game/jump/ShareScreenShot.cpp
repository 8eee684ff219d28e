/*
 * Orders a save step and a show step around a report that may come before or after the second is
 * due. m_pending tells whether the report is still awaited, and m_waiting holds a show step that
 * came too early.
 */
#include "game/jump/ShareScreenShot.h"

#include "engine/io/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "game/app/GameApp.h"

ShareScreenShot::ShareScreenShot(pk::Node* owner) : m_owner(owner) {
    pk::NotificationCenter::sharedNotificationCenter()->addObserver(
        m_owner, [this](pk::Ref*) { saveScreenShotDidFinished(); }, GameApp::kSaveScreenShotDidFinished);
}

ShareScreenShot::~ShareScreenShot() {
    pk::NotificationCenter::sharedNotificationCenter()->removeObserver(m_owner,
                                                                       GameApp::kSaveScreenShotDidFinished);
}

void ShareScreenShot::begin(std::function<void()> save, std::function<void()> show) {
    m_pending = true;
    // Drops a step still waiting from an earlier share.
    m_waiting = nullptr;
    m_owner->scheduleOnce([save = std::move(save)](float) { save(); }, "saveScreenShot", kStepDelay);
    m_owner->scheduleOnce(
        [this, show = std::move(show)](float) {
            if (m_pending)
                m_waiting = show;
            else
                show();
        },
        "showStep", kStepDelay);
}

void ShareScreenShot::saveScreenShotDidFinished() {
    m_pending = false;
    if (m_waiting) {
        // Moved out and cleared before the call, because the step may itself call begin() and set
        // m_waiting anew.
        std::function<void()> show = std::move(m_waiting);
        m_waiting = nullptr;
        show();
    }
}
