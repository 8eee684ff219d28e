/*
 * Checks who keeps a reference-counted object alive: a pool, an explicit retain() or a RefPtr.
 * Probe adds to a counter owned by the test when it is destroyed, so deaths can be read after the
 * object is gone.
 */
#include "engine/base/Ref.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

struct Probe : Ref {
    explicit Probe(int* deaths) : m_deaths(deaths) {}
    ~Probe() override { ++*m_deaths; }
    static Probe* create(int* deaths) {
        auto* p = new Probe(deaths);
        p->autorelease();
        return p;
    }
    int* m_deaths;
};

TEST(RefTest, AutoreleasedObjectDiesWhenPoolDrainsUnlessRetained) {
    int deaths = 0;
    AutoreleasePool pool;
    Probe* kept = Probe::create(&deaths);
    Probe::create(&deaths);
    // Raises the count to 2, so draining the pool leaves 1, while the other probe had only the
    // pool's reference and dies.
    kept->retain();
    pool.drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(RefTest, RefPtrRetainsAndReleases) {
    int deaths = 0;
    {
        RefPtr<Probe> owner;
        {
            // When this pool ends it gives up its reference, which leaves the owner's as the only
            // one.
            AutoreleasePool pool;
            owner = Probe::create(&deaths);
        }
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(owner->referenceCount(), 1u);
        RefPtr<Probe> copy = owner;
        EXPECT_EQ(owner->referenceCount(), 2u);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(RefTest, NestedPoolTakesObjectsUntilDestroyed) {
    int deaths = 0;
    AutoreleasePool outer;
    {
        AutoreleasePool inner;
        Probe::create(&deaths);
        EXPECT_EQ(&AutoreleasePool::current(), &inner);
        EXPECT_EQ(outer.size(), 0u);
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(&AutoreleasePool::current(), &outer);
}

} // namespace
} // namespace pk
