#pragma once

#include "engine/action/ActionInstant.h"

namespace pk {

// Removes the target from its parent (with cleanup by default), e.g. at the end of a sequence.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float progress) override;

protected:
    bool m_cleanup = true;
};

} // namespace pk
