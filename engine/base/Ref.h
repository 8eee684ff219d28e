#pragma once

#include <cstdint>

namespace pk {

// Intrusive reference count. A new object starts with one reference owned by its creator;
// create()-style factories hand that reference to the current autorelease pool, which the frame
// loop drains after every step.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    std::uint32_t referenceCount() const { return m_referenceCount; }

protected:
    Ref() = default;

private:
    std::uint32_t m_referenceCount = 1;
};

} // namespace pk
