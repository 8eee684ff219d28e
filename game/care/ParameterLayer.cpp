/*
 * Builds the gauge panel and brings it up to date when the player's record changes. Creation loads
 * the record, works out the EXP share and lays out a plate, two gauges and three labels. A gauge
 * is a fixed fill under a cover, so a change of value is shown by scaling the cover in x. Later
 * updates reload the record, recompute the share and animate both covers, while the EXP share
 * stays measured from the level held at creation.
 */
#include "game/care/ParameterLayer.h"

#include "engine/action/ScaleTo.h"
#include "engine/scene/Director.h"
#include "game/app/ScreenFactory.h"
#include "game/care/CareStore.h"
#include "game/care/GrowthRules.h"
#include "game/store/UserModel.h"

ParameterLayer::ParameterLayer() = default;
ParameterLayer::~ParameterLayer() = default;

ParameterLayer* ParameterLayer::create() {
    return ScreenFactory::create<ParameterLayer>();
}

bool ParameterLayer::init() {
    if (!pk::Layer::init()) {
        return false;
    }
    m_user = UserModel::loadPlayer();
    // The load may come back empty; a new record then stands in, because createView reads m_user
    // without a check.
    if (!m_user) {
        m_user = UserModel::create();
    }
    createView();
    return true;
}

// Takes the tags tagBase to tagBase + 3. The background and the cover go on the layer, the fill
// and the frame on the background.
pk::Sprite* ParameterLayer::addGauge(pk::Point at, pk::Point anchor, const char* fill, int tagBase) {
    pk::Sprite* back = pk::Sprite::create("common_gauge_4_2.png");
    back->setAnchorPoint(anchor);
    back->setPosition(at);
    addChild(back, asInt(ParameterZ::Gauge), tagBase);
    pk::Sprite* inner = pk::Sprite::create(fill);
    inner->setAnchorPoint({0, 0});
    back->addChild(inner, asInt(ParameterZ::Fill), tagBase + 1);
    pk::Sprite* frame = pk::Sprite::create("common_gauge_3.png");
    frame->setAnchorPoint({0, 0});
    back->addChild(frame, asInt(ParameterZ::Frame), tagBase + 3);
    // The cover hides the fill from the right end; its scale is the part still missing.
    pk::Sprite* cover = pk::Sprite::create("common_gauge_4_2.png");
    // With its anchor on the right edge, the cover shrinks towards the right as its x scale falls.
    // For at.x 100 and a width of 200 that edge is at 299, so a scale of 0.25 hides 249 to 299.
    // This takes anchor.x as 0, which both calls pass.
    cover->setAnchorPoint({1, anchor.y});
    cover->setPosition(at.x + cover->getContentSize().width - 1, at.y);
    addChild(cover, asInt(ParameterZ::Cover), tagBase + 2);
    return cover;
}

void ParameterLayer::createView() {
    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    const int level = m_user->getLevel();
    // Must be set before updatePrameter, which measures the EXP span from it; m_fraction in turn
    // must be ready before the EXP cover is scaled below.
    m_levelAtCreation = level;
    updatePrameter();
    // Colour and plate are picked once, by the level at creation. getUpdeteExp changes the number
    // in the level label but neither of these.
    const pk::Color3B colour = GrowthRules::textColour(level);
    // The room's wallpaper is light: without it the white labels could not be read.
    pk::Sprite* plate = pk::Sprite::create(colour == pk::Color3B::white() ? kDarkPlate : kLightPlate);
    plate->setAnchorPoint({0, 1});
    plate->setPosition(0, win.height);
    addChild(plate, asInt(ParameterZ::Plate), asInt(ParameterTag::Plate));

    const pk::Point expAt{kGaugeWidthShare * win.width, kExpHeightShare * win.height};
    m_expCover = addGauge(expAt, {0, 0}, "common_gauge_1.png", asInt(ParameterTag::ExpGauge));
    m_expCover->setScaleX(m_fraction);
    pk::Label* expLabel = pk::Label::create("Level UP还有", kFontName, kFontSize);
    expLabel->setAnchorPoint({1, 0.5f});
    expLabel->setPosition(expAt.x - 5, expAt.y + 9);
    expLabel->setColor(colour);
    addChild(expLabel, asInt(ParameterZ::Labels), asInt(ParameterTag::ExpLabel));

    const pk::Point trustAt{kGaugeWidthShare * win.width, kTrustHeightShare * win.height};
    m_trustCover = addGauge(trustAt, {0, 0.5f}, "common_gauge_2.png", asInt(ParameterTag::TrustGauge));
    m_trustCover->setScaleX(GrowthRules::trustCover(m_user->getTrust()));
    pk::Label* trustLabel = pk::Label::create("信赖度", kFontName, kFontSize);
    trustLabel->setAnchorPoint({1, 0.5f});
    trustLabel->setPosition(trustAt.x - 5, trustAt.y - 2);
    trustLabel->setColor(colour);
    addChild(trustLabel, asInt(ParameterZ::Labels), asInt(ParameterTag::TrustLabel));

    m_levelLabel = pk::Label::create("lv" + std::to_string(level), kFontName, kFontSize);
    m_levelLabel->setAnchorPoint({1, 0});
    m_levelLabel->setPosition(kLevelWidthShare * win.width, kLevelHeightShare * win.height);
    m_levelLabel->setColor(colour);
    addChild(m_levelLabel.get(), asInt(ParameterZ::Labels), asInt(ParameterTag::LevelLabel));
}

void ParameterLayer::updatePrameter() {
    // EXP comes from the current record but the level from the panel's creation, so after a
    // level-up the gauge still refers to the old level until a new panel is made.
    const int exp = m_user->getExp();
    const ExpGauge gauge = GrowthRules::expGauge(
        m_levelAtCreation, exp, CareStore::levelRows(exp, {m_levelAtCreation, m_levelAtCreation + 1}));
    m_remaining = gauge.remaining;
    m_span = gauge.span;
    m_fraction = gauge.fraction;
}

void ParameterLayer::getUpdeteExp() {
    // When the reload gives nothing, the former record stays and the gauges are animated to its
    // values.
    if (std::unique_ptr<UserModel> fresh = UserModel::loadPlayer()) {
        m_user = std::move(fresh);
    }
    updatePrameter();
    if (m_expCover) {
        // A scale still running would pull the cover to its old target, so it is stopped before
        // the new one starts.
        m_expCover->stopAllActions();
        m_expCover->runAction(pk::ScaleTo::create(GrowthRules::kExpGaugeSeconds, m_fraction, 1));
    }
    if (m_levelLabel) {
        m_levelLabel->setString("lv" + std::to_string(m_user->getLevel()));
    }
    if (m_trustCover) {
        m_trustCover->stopAllActions();
        m_trustCover->runAction(pk::ScaleTo::create(GrowthRules::kTrustGaugeSeconds,
                                                    GrowthRules::trustCover(m_user->getTrust()), 1));
    }
}

void ParameterLayer::fillExpGauge(float seconds) {
    if (m_expCover) {
        m_expCover->stopAllActions();
        // An x scale of 0 uncovers the whole fill. m_fraction is left alone, so the next
        // getUpdeteExp moves the cover back to the record's share.
        m_expCover->runAction(pk::ScaleTo::create(seconds, 0, 1));
    }
}

void ParameterLayer::closeModal(pk::Ref*) {
    removeFromParent();
}
