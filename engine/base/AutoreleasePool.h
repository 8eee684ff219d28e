#pragma once

#include <vector>

namespace pk {

class Ref;

// Pools form a stack: a pool made on the stack becomes current until it is destroyed, which
// drains it. The process-wide pool at the bottom is drained by the frame loop after every step.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    static AutoreleasePool& current();
    // The bottom pool, the one the frame loop drains.
    static AutoreleasePool& main();

    void addObject(Ref* object);
    // Releases every object added so far; objects released here may autorelease others, which
    // are released in the same call.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    struct MainTag {};
    explicit AutoreleasePool(MainTag);

    std::vector<Ref*> m_objects;
};

} // namespace pk
