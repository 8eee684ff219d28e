#pragma once

#include "engine/Forward.h"
#include "game/bridge/InAppBillingDelegate.h"
#include "game/farm/FarmBaseLayer.h"

class UserModel;

// The farm: one plot where a seed bought for coins grows in real time through four stages to a
// flowering plant, whose harvest brings three foods. Reached from the room's food menu once the
// farm tutorial is done.
class FarmLayer : public FarmBaseLayer, public InAppBillingDelegate {
public:
    static constexpr int kDialogCoinBought = 0;
    static constexpr float kArrowRight = 190;
    static constexpr float kArrowY = 290;
    static constexpr float kArrowBob = 15;
    static constexpr float kArrowBobSeconds = 0.3f;
    static constexpr const char* kViewName = "FarmLayer";

    // Null when the screen cannot be set up.
    static pk::Scene* scene();
    static FarmLayer* create();
    bool init() override;

    void speciesButtonAction(pk::Ref* sender) override;
    void longPressAction(pk::Ref* sender);
    void sproutTouchUpInside(pk::Ref* sender) override;
    void dwarfTouchDown(pk::Ref* sender) override;
    void seedAnimationFinish();
    void farmSchedule(float dt);

    void onSuccess(const char* productId) override;
    void onCancel() override;

protected:
    friend class ScreenFactory;
    FarmLayer() = default;
    ~FarmLayer() override = default;

    void handleDialog(int tag, int button) override;
    bool plotTappable() const override { return true; }

private:
    // Shows the plot the stored planting time calls for.
    void showPlot(const UserModel& user);
    // A hidden fairy's chance, as the room's fairy rule decides.
    void offerFairy(int fairy);
};
