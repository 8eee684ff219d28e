#pragma once

#include "engine/Forward.h"

#include <functional>

// The screenshot a share attaches: saved first, and the share's next step runs only once the
// application has reported the save, without holding up the frame loop.
class ShareScreenShot {
public:
    static constexpr float kStepDelay = 0.01f;

    // `owner` schedules the steps and hears the report; it outlives this helper.
    explicit ShareScreenShot(pk::Node* owner);
    ~ShareScreenShot();
    ShareScreenShot(const ShareScreenShot&) = delete;
    ShareScreenShot& operator=(const ShareScreenShot&) = delete;

    // Marks the screenshot pending, then runs `save` and `show`, each 0.01 s later; `show` waits
    // for the report when it is still pending then.
    void begin(std::function<void()> save, std::function<void()> show);
    bool isPending() const { return m_pending; }
    // The report: clears the pending mark and runs a show step that waited for it.
    void saveScreenShotDidFinished();

private:
    pk::Node* m_owner;
    bool m_pending = false;
    std::function<void()> m_waiting;
};
