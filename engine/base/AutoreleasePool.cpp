/*
 * Holds objects until a drain releases them, with the newest living pool as the current one and
 * the main pool as the fallback.
 */
#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace pk {

namespace {
std::vector<AutoreleasePool*>& poolStack() {
    static std::vector<AutoreleasePool*> stack;
    return stack;
}
} // namespace

// Does not join the stack, so current reaches this pool only when the stack is empty.
AutoreleasePool::AutoreleasePool(MainTag) {}

AutoreleasePool::AutoreleasePool() {
    poolStack().push_back(this);
}

AutoreleasePool::~AutoreleasePool() {
    // Drains while still on the stack, so objects autoreleased meanwhile land here and are
    // released too.
    drain();
    auto& stack = poolStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

AutoreleasePool& AutoreleasePool::main() {
    // Never destroyed: objects may still sit in it at process exit.
    static AutoreleasePool* pool = new AutoreleasePool(MainTag{});
    return *pool;
}

AutoreleasePool& AutoreleasePool::current() {
    auto& stack = poolStack();
    return stack.empty() ? main() : *stack.back();
}

void AutoreleasePool::addObject(Ref* object) {
    m_objects.push_back(object);
}

void AutoreleasePool::drain() {
    while (!m_objects.empty()) {
        std::vector<Ref*> batch;
        // A release may add objects to this pool, which would invalidate a loop running over
        // m_objects itself.
        batch.swap(m_objects);
        for (Ref* object : batch) {
            object->release();
        }
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

} // namespace pk
