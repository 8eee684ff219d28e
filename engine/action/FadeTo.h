#pragma once

#include "engine/action/ActionInterval.h"

namespace pk {

// Changes the target's opacity from its current value to `opacity`.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, unsigned char opacity);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    unsigned char m_end = 255;
    unsigned char m_start = 255;
};

} // namespace pk
