/*
 * Exercises ScreenFactory with a layer that counts its live instances, so a leaked screen shows up
 * as a number. create() hands its arguments to init(), and scene() wraps the layer in a scene and
 * reports the name it is given to the host.
 */
#include "game/app/ScreenFactory.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Layer.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

namespace {

class Sample : public pk::Layer {
public:
    static int alive;
    bool init(int entry) {
        m_entry = entry;
        return pk::Layer::init() && entry >= 0;
    }
    int entry() const { return m_entry; }

private:
    friend class ::ScreenFactory;
    Sample() { ++alive; }
    ~Sample() override { --alive; }
    int m_entry = 0;
};
int Sample::alive = 0;

class ScreenFactoryTest : public pk::test::ScreenHarness {};

TEST_F(ScreenFactoryTest, MakesAutoreleasedScreensAndReportsTheirView) {
    Sample* sample = ScreenFactory::create<Sample>(12);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->entry(), 12);
    // A failed init leaves nothing behind.
    EXPECT_EQ(ScreenFactory::create<Sample>(-1), nullptr);
    // The one left is the entry 12 sample, held by the autorelease pool until the drain; the
    // refused one is already destroyed.
    EXPECT_EQ(Sample::alive, 1);
    pk::AutoreleasePool::main().drain();
    EXPECT_EQ(Sample::alive, 0);

    show(ScreenFactory::scene<Sample>("Sample", 6));
    EXPECT_EQ(screenName(), "Sample");
    ASSERT_EQ(host().calls().size(), 1u);
    EXPECT_EQ(host().calls()[0].method, "sendView");
    EXPECT_EQ(host().calls()[0].args, (HostBridge::Args{std::string("Sample")}));
    EXPECT_EQ(ScreenFactory::scene<Sample>(nullptr, -1), nullptr);
    EXPECT_EQ(ScreenFactory::scene<Sample>(nullptr, 1)->getChildrenCount(), 1u);
    // Neither the failed screen nor the unnamed one added a report.
    EXPECT_EQ(host().calls().size(), 1u);
}

} // namespace
