/*
 * Takes a meal from the food button to the gauges. The menu opens the food list, whose choice
 * arrives in setFoodAnimation; that turns the beats of MealShow into one sequence of calls and
 * waits, which shows the food through foodDecrease and settles the result in eatAnimationBow. A
 * new player's greeting runs through the same sequence and ends in the name input, which feeds its
 * own payload back in. The buttons are locked when a show starts and freed by its end cue. Beside
 * this, a step that books itself again keeps the farm badge up to date.
 */
#include "game/care/RoomFeeding.h"

#include "engine/action/Animate.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/base/Clock.h"
#include "engine/base/Integer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/Screens.h"
#include "game/care/AnimationUtils.h"
#include "game/care/CareTags.h"
#include "game/care/FoodMenuModalLayer.h"
#include "game/care/FoodModalLayer.h"
#include "game/care/FoodRules.h"
#include "game/care/GrumboMath.h"
#include "game/care/MealShow.h"
#include "game/care/NameInputLayer.h"
#include "game/care/Room.h"
#include "game/care/RoomModeRules.h"
#include "game/care/grumboSpeakSprite.h"
#include "game/store/UserModel.h"
#include "game/util/MenuItemImageEX.h"

#include <vector>

namespace {

constexpr const char* kBadgeKey = "badgeStep";

pk::Size winSize() {
    return pk::Director::sharedDirector()->getWinSize();
}

} // namespace

// --- the food menu

void RoomFeeding::openFoodMenu() {
    m_room.reloadPlayer();
    const int tutorial = m_room.player().getTutorial();
    const int level = m_room.player().getLevel();
    // The pointer itself is the open flag: when it is set, this press closes the menu. The arrow
    // depends on the tutorial stage and level read above, hence the reload first.
    if (m_foodMenuModalLayer) {
        closeFoodMenu();
        if (FoodRules::arrowBackOnClose(tutorial, level)) {
            m_room.putArrowOver(ArrowTarget::Food);
        }
    } else {
        FoodMenuModalLayer* menu = FoodMenuModalLayer::create();
        m_foodMenuModalLayer = menu;
        m_room.layer().addChild(menu, asInt(RoomZ::Menus));
        m_room.closeAlertBalloon();
        switch (FoodRules::arrowOnOpen(tutorial, level)) {
        case FoodMenuArrow::Eat:
            m_room.putArrowAt(menu->button(asInt(FoodMenuTag::EatButton)));
            break;
        case FoodMenuArrow::Farm:
            m_room.putArrowAt(menu->button(asInt(FoodMenuTag::FarmButton)));
            break;
        case FoodMenuArrow::None:
            break;
        }
    }
    m_room.closeCleanMenu();
}

// Clearing the pointer matters as much as removing the layer, since openFoodMenu and badgeSchedule
// take null as closed. A second call finds it null and does nothing.
void RoomFeeding::closeFoodMenu() {
    if (m_foodMenuModalLayer) {
        m_foodMenuModalLayer->removeFromParent();
        m_foodMenuModalLayer = nullptr;
    }
}

void RoomFeeding::foodButtonAction(pk::Ref*) {
    FoodModalLayer* list = FoodModalLayer::create();
    list->setRoomHandlers([this](pk::Ref* payload) { setFoodAnimation(payload); },
                          [this](pk::Ref* sender) { FullStomach(sender); });
    m_room.layer().addChild(list, asInt(RoomZ::FoodList));
    closeFoodMenu();
    m_room.reloadPlayer();
    if (m_room.player().getTutorial() == RoomRules::kTutorialNewPlayer) {
        if (grumboSpeakSprite* comment = m_room.comment()) {
            comment->hide();
        }
        m_room.removeArrow();
    }
}

void RoomFeeding::farmButtonAction(pk::Ref*) {
    m_room.reloadPlayer();
    if (m_room.player().getTutorial() >= RoomRules::kTutorialFarmDone) {
        openFarm();
    } else {
        openFarmTutorial();
    }
}

void RoomFeeding::openFarm() {
    // The leading :: reaches the free function, as the plain name would find this method. When it
    // gives no scene, the room stays on screen.
    if (pk::Scene* farm = ::openFarm()) {
        pk::Director::sharedDirector()->replaceScene(farm);
    }
}

void RoomFeeding::openFarmTutorial() {
    if (pk::Scene* tutorial = ::openFarmTutorial()) {
        pk::Director::sharedDirector()->replaceScene(tutorial);
    }
}

// --- the farm badge

void RoomFeeding::addFarmBadge(pk::Node* foodButton) {
    m_badgeSprite = pk::Sprite::create("farm_new.png");
    const pk::Size size = foodButton->getContentSize();
    // As a child of the button the badge is placed in the button's own space: on a 100 by 50
    // button it sits at 80, 40. It starts hidden, and badgeSchedule decides at once whether it
    // shows.
    m_badgeSprite->setPosition(size.width * 0.8f, size.height * 0.8f);
    m_badgeSprite->setVisible(false);
    foodButton->addChild(m_badgeSprite.get(), asInt(RoomMarkZ::FarmBadge), asInt(RoomMarkTag::FarmBadge));
    badgeSchedule();
}

void RoomFeeding::badgeSchedule(float) {
    // The step runs once and books itself again at the end. Dropping a pending run first keeps a
    // direct call, such as the one from addFarmBadge, from starting a second chain.
    m_room.layer().unschedule(kBadgeKey);
    m_room.reloadPlayer();
    const UserModel& player = m_room.player();
    const bool ready = RoomRules::cropReady(player.getPlantSeedFlg(), player.getSeedTime(), pk::Clock::now());
    if (m_badgeSprite) {
        // With the food menu open its farm button carries the badge instead.
        m_badgeSprite->setVisible(ready && !m_foodMenuModalLayer);
    }
    if (auto* menu = dynamic_cast<FoodMenuModalLayer*>(m_foodMenuModalLayer.get()); menu && ready) {
        menu->showBadgeSprite();
    }
    m_room.layer().scheduleOnce([this](float dt) { badgeSchedule(dt); }, kBadgeKey, kBadgeSeconds);
}

void RoomFeeding::FullStomach(pk::Ref*) {
    if (grumboSpeakSprite* comment = m_room.comment()) {
        comment->show(kLineFullStomach);
    }
}

// --- the meal show

void RoomFeeding::setFoodAnimation(pk::Ref* payload) {
    auto* number = dynamic_cast<pk::Integer*>(payload);
    const int k = number ? static_cast<int>(number->value()) : 0;
    const std::vector<MealBeat> beats = MealShow::timeline(k);
    // A payload that is null or no Integer counts as 0. Without beats the method leaves before the
    // lock, as no end cue would come to lift it.
    if (beats.empty()) {
        return;
    }
    if (grumboSpeakSprite* comment = m_room.comment()) {
        comment->hide();
    }
    m_room.lockButtons(true);
    m_room.stopIdleStep();
    m_room.setMode(k >= 1 ? RoomMode::Meal : RoomMode::Greeting);
    // The open balloon shows the meal at once, not at the end of the show.
    m_room.updateStomachGauge();

    std::vector<pk::FiniteTimeAction*> steps;
    for (const MealBeat& beat : beats) {
        // Cue and food ID are captured by value because the beats are gone by the time the calls
        // run.
        steps.push_back(pk::CallFunc::create([this, cue = beat.cue, k] {
            switch (cue) {
            case MealCue::MoveToCentre:
                m_room.moveCenterPosition();
                break;
            case MealCue::PlaceAtCentre:
                if (pk::Sprite* grumbo = m_room.grumbo()) {
                    // A walk still running would carry Grumbo off the centre again. Stopping his
                    // actions does not stop the show, whose sequence runs on the room's layer.
                    grumbo->stopAllActions();
                    grumbo->setPosition(winSize().width / 2, winSize().height / 2);
                }
                break;
            case MealCue::Sit:
                m_room.grumboResting(GrumboMath::kSit);
                break;
            case MealCue::Bow:
                m_room.grumboResting(GrumboMath::kBow);
                break;
            case MealCue::FoodDecrease:
                foodDecrease(k - 1);
                // foodDecrease adds the 1 back: food ID 3 goes in as 2 and loads the sheet of 3.
                break;
            case MealCue::EndOfShow:
                eatAnimationBow();
                break;
            }
        }));
        if (beat.waitAfter > 0) {
            steps.push_back(pk::DelayTime::create(beat.waitAfter));
        }
    }
    m_room.layer().runAction(pk::Sequence::createWithArray(steps));
}

void RoomFeeding::foodDecrease(int foodNumber) {
    m_room.stopIdleStep();
    const int foodID = foodNumber + 1;
    // Food of an earlier meal is still a child of the room's layer, so replacing the pointer alone
    // would leave its picture on screen.
    if (m_eatFoodSprite) {
        m_eatFoodSprite->removeFromParent();
    }
    m_eatFoodSprite = pk::Sprite::create();
    m_eatFoodSprite->setPosition(winSize().width / 2, winSize().height / 2);
    m_room.layer().addChild(m_eatFoodSprite.get(), asInt(RoomZ::EatenFood));
    m_room.grumboResting(GrumboMath::kEatStill);
    m_room.layer().runAction(
        pk::Sequence::create(pk::DelayTime::create(kEatAfterFoodSeconds),
                             pk::CallFunc::create([this] { m_room.grumboResting(GrumboMath::kEat); })));

    pk::Animation* eating = AnimationUtils::GetTexturePackerAnimation(
        FoodRules::sheetName(foodID), FoodRules::eatFrameFormat(foodID), -1, 1);
    // A sheet of three pictures takes 3 x 2.0 = 6.0 s, and Grumbo starts eating at 1.6 s, during
    // the first. The sprite outlasts the plate and stays until clearEatenFood or the next meal.
    eating->setDelayPerUnit(kFoodFrameSeconds);
    pk::Animation* plate = pk::Animation::create();
    plate->addSpriteFrameWithFileName("container_1.png");
    plate->setDelayPerUnit(kEmptyPlateSeconds);
    m_eatFoodSprite->runAction(pk::Sequence::create(pk::Animate::create(eating), pk::Animate::create(plate)));
}

void RoomFeeding::eatAnimationBow() {
    m_room.lockButtons(false);
    const MealShowEnd end = MealShow::finish(m_room.care());
    m_room.reloadPlayer();
    m_room.leaveMode(RoomMode::Greeting);
    // setFoodAnimation entered one of these two modes and the end cue does not say which, so both
    // are named.
    m_room.leaveMode(RoomMode::Meal);
    if (end.greeting) {
        openNameInput(asInt(RoomZ::Introduction));
        m_room.startIdleStep();
        return;
    }
    m_room.grumboResting(GrumboMath::kThanks);
    // A gain held back is asked about first and leaves the buttons usable. A level rise puts back
    // the lock lifted at the top of this method.
    if (end.gain.heldBack) {
        m_room.grumboAlert(3);
    } else if (end.gain.levelRose) {
        m_room.lockButtons(true);
    }
    m_room.animateExpGauge();
    m_room.updateStomachGauge();
    m_room.startIdleStep();
}

bool RoomFeeding::clearEatenFood() {
    if (!m_eatFoodSprite) {
        return false;
    }
    m_eatFoodSprite->removeFromParent();
    m_eatFoodSprite = nullptr;
    return true;
}

void RoomFeeding::openNameInput(int depth) {
    NameInputLayer* input = NameInputLayer::create();
    input->setBowHandler([this](pk::Ref* payload) { setFoodAnimation(payload); });
    m_nameLayer = input;
    m_room.layer().addChild(input, depth);
}
