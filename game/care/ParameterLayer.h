#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/care/CareTags.h"

#include <memory>

class ScreenFactory;
class UserModel;

// The panel at the top of the room: EXP left to the next level, trust and the level number.
class ParameterLayer : public pk::Layer {
public:
    // The plate behind the gauges and labels: dark under the white labels, light under the black.
    static constexpr const char* kDarkPlate = "main_param_plate_1.png";
    static constexpr const char* kLightPlate = "main_param_plate_2.png";

    static constexpr float kGaugeWidthShare = 0.24f;
    static constexpr float kExpHeightShare = 0.905f;
    static constexpr float kTrustHeightShare = 0.96f;
    static constexpr float kLevelWidthShare = 0.7f;
    static constexpr float kLevelHeightShare = 0.948f;
    static constexpr float kFontSize = 22;
    static constexpr const char* kFontName = "SANS_SERIF";

    static ParameterLayer* create();
    bool init() override;

    void createView();
    // Recomputes the remaining EXP and the span from the stored record.
    void updatePrameter();
    // Reloads the record and animates the gauges to it.
    void getUpdeteExp();
    // The level-up show fills the EXP gauge.
    void fillExpGauge(float seconds);
    void closeModal(pk::Ref* sender);

    int getLevelAtCreation() const { return m_levelAtCreation; }
    int getRemainingExp() const { return m_remaining; }
    int getSpan() const { return m_span; }
    float getExpFraction() const { return m_fraction; }
    pk::Sprite* getExpCover() const { return m_expCover.get(); }
    pk::Sprite* getTrustCover() const { return m_trustCover.get(); }

protected:
    ParameterLayer();
    ~ParameterLayer() override;

private:
    friend class ScreenFactory;

    // A gauge's background with its fill, cover and frame; returns the cover.
    pk::Sprite* addGauge(pk::Point at, pk::Point anchor, const char* fill, int tagBase);

    std::unique_ptr<UserModel> m_user;
    int m_levelAtCreation = 1;
    int m_remaining = 0;
    int m_span = 0;
    float m_fraction = 1;
    pk::RefPtr<pk::Sprite> m_expCover;
    pk::RefPtr<pk::Sprite> m_trustCover;
    pk::RefPtr<pk::Label> m_levelLabel;
};
