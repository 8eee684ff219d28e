#include "game/care/CareStore.h"

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "game/app/Foreground.h"
#include "game/store/FriendModel.h"
#include "game/store/LevelModel.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/TrashPositionModel.h"
#include "game/store/UserFriendModel.h"
#include "game/store/UserModel.h"

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<UserModel> loadUser() {
    return UserModel::loadPlayer();
}

// True when the store took the write (in a batch: so far).
bool store(SQLiteAbstractModel& record) {
    return SQLiteWrapper::sharedInstance()->insertReplaceModel(record) == 1;
}

std::int64_t now() {
    return pk::Clock::now();
}

// Tables the room fills on demand may not exist yet; asking first keeps the store from reporting
// a failed query on every step until then.
template <class R> bool tableExists() {
    return SQLiteWrapper::sharedInstance()->isExistTable(R());
}

bool storeTrashPosition(int slot, pk::Point position) {
    std::unique_ptr<TrashPositionModel> row =
        tableExists<TrashPositionModel>() ? TrashPositionModel::findFirstByID(slot + 1) : nullptr;
    if (!row) {
        row = TrashPositionModel::create();
        row->setID(slot + 1);
    }
    row->setPosition(position);
    return store(*row);
}

// The stored place of a slot, or a fresh random one that is stored for next time.
pk::Point trashPositionFor(int slot) {
    std::unique_ptr<TrashPositionModel> row =
        tableExists<TrashPositionModel>() ? TrashPositionModel::findFirstByID(slot + 1) : nullptr;
    if (row && row->getX() != 0) {
        return {row->getX(), row->getY()};
    }
    const float r1 = pk::Random::fraction();
    const float r2 = pk::Random::fraction();
    const pk::Point position = CareMath::trashPosition(r1, r2);
    // Refused, the piece only lies elsewhere next launch.
    (void)storeTrashPosition(slot, position);
    return position;
}

} // namespace

StomachStep CareStore::stomachStep() {
    std::unique_ptr<UserModel> user = loadUser();
    if (!user) {
        return {};
    }
    return stomachStep(*user);
}

StomachStep CareStore::stomachStep(UserModel& user) {
    const StomachStep step = CareMath::stomachDecay(user.getStomach(), user.getEatTime(), now());
    if (step.changed) {
        user.setStomach(step.stomach);
        user.setEatTime(static_cast<std::int64_t>(step.eatTime));
        if (!store(user)) {
            return {};
        }
    }
    return step;
}

MealResult CareStore::feed() {
    std::unique_ptr<UserModel> user = loadUser();
    if (!user) {
        return {};
    }
    const std::optional<int> stomach = CareMath::stomachAfterMeal(user->getStomach(), user->getTutorial());
    if (!stomach) {
        return {false, user->getStomach()};
    }
    const int before = user->getStomach();
    user->setStomach(*stomach);
    user->setEatTime(static_cast<std::int64_t>(now()));
    if (!store(*user)) {
        return {false, before};
    }
    return {true, *stomach};
}

DirtStep CareStore::dirtStep(CareState& state) {
    std::unique_ptr<UserModel> user = loadUser();
    if (!user) {
        return {};
    }
    const DirtStep step =
        CareMath::dirt(CareMath::wholeMinutes(user->getBathTime(), now()), user->getTutorial());
    state.dirtGrade = step.grade;
    return step;
}

TrashUpdate CareStore::trashStep(CareState& state) {
    std::unique_ptr<UserModel> user = loadUser();
    if (!user) {
        return {};
    }
    TrashUpdate update;
    update.step =
        CareMath::trash(state, CareMath::wholeMinutes(user->getCleaningTime(), now()), user->getTutorial());
    if (!update.step.rearm) {
        return update;
    }
    for (int slot : CareMath::slotsToFill(state)) {
        update.added.push_back({slot, trashPositionFor(slot), CareRules::trashPicture(slot)});
        state.slotOccupied[slot] = true;
    }
    return update;
}

bool CareStore::sweep(CareState& state, int slot) {
    if (slot < 0 || slot >= CareState::kTrashSlots || !state.slotOccupied[slot]) {
        return false;
    }
    // A piece whose sweep is not stored comes back at the next launch, so it stays on the floor.
    if (!storeTrashPosition(slot, {0.0f, 0.0f})) {
        return false;
    }
    return CareMath::sweep(state, slot);
}

CareGain CareStore::careGain(CareAction action, const CareState& state) {
    std::unique_ptr<UserModel> user = loadUser();
    if (!user) {
        CareGain none;
        none.refused = true;
        return none;
    }
    const CareGainInput in{action,           user->getTutorial(), user->getExp(),
                           user->getTrust(), state.dirtGrade,     state.careGain};
    const CareGain gain = CareMath::careGain(in, levelTable(), nextFriendLevel());
    user->setExp(gain.exp);
    if (action == CareAction::Bath) {
        user->setBathTime(static_cast<std::int64_t>(now()));
    } else if (action == CareAction::Cleaning) {
        user->setCleaningTime(static_cast<std::int64_t>(now()));
    }
    if (!store(*user)) {
        // Nothing was stored, so nothing is given or shown.
        CareGain none;
        none.exp = in.exp;
        none.levelBefore = gain.levelBefore;
        none.levelAfter = gain.levelBefore;
        none.refused = true;
        return none;
    }
    return gain;
}

std::optional<int> CareStore::tutorialOnLevelUp() {
    std::unique_ptr<UserModel> user = loadUser();
    if (!user) {
        return 0;
    }
    const int before = user->getTutorial();
    const int tutorial = CareMath::tutorialForLevel(before, user->getLevel());
    if (tutorial != before) {
        user->setTutorial(tutorial);
        if (!store(*user)) {
            return std::nullopt;
        }
    }
    return tutorial;
}

TrustStep CareStore::trustGain() {
    std::unique_ptr<UserModel> user = loadUser();
    if (!user) {
        return {};
    }
    const TrustStep step = CareMath::trustGain(user->getDidEnterForground(), user->getTrust());
    if (!step.consumed) {
        return step;
    }
    user->setDidEnterForground(false);
    if (step.gained) {
        user->setTrust(step.trust);
        user->setCareTime(static_cast<std::int64_t>(now()));
    }
    if (!store(*user)) {
        return {};
    }
    return step;
}

void CareStore::updateTrustOnForeground() {
    const bool created = !UserModel::loadPlayer();
    std::unique_ptr<UserModel> user = UserModel::loadPlayerOrNew();
    const bool flag = CareRules::flagsForeground(user->getLevel());
    if (flag) {
        user->setDidEnterForground(true);
    }
    if (created || flag) {
        // Refused, this foreground only misses its trust chance (nothing is shown); the next
        // launch or foreground sets the flag again, and a missing row is made by the next write.
        (void)store(*user);
    }
}

void CareStore::replaceUnsetBathAndCleaningTimes() {
    std::unique_ptr<UserModel> user = loadUser();
    if (!user) {
        return;
    }
    const bool bath = CareMath::isUnsetTime(user->getBathTime());
    const bool cleaning = CareMath::isUnsetTime(user->getCleaningTime());
    if (bath) {
        user->setBathTime(static_cast<std::int64_t>(now()));
    }
    if (cleaning) {
        user->setCleaningTime(static_cast<std::int64_t>(now()));
    }
    if (bath || cleaning) {
        // Refused, the next room setup fixes them; until the first bath the dirt and trash steps
        // do not read these times, and a new record never has them unset.
        (void)store(*user);
    }
}

void CareStore::replaceUnsetEatTime() {
    std::unique_ptr<UserModel> user = loadUser();
    if (!user || !CareMath::isUnsetTime(user->getEatTime())) {
        return;
    }
    user->setEatTime(static_cast<std::int64_t>(now()));
    // Refused, the next room setup fixes it; on the same disk the stomach step stores nothing.
    (void)store(*user);
}

bool CareStore::bathTutorialSetUp(CareState& state) {
    std::unique_ptr<UserModel> user = loadUser();
    if (!user) {
        state.dirtGrade = 1;
        return true;
    }
    user->setBathTime(static_cast<std::int64_t>(now() - CareMath::kBathTutorialDirtSeconds));
    if (!store(*user)) {
        return false;
    }
    state.dirtGrade = 1;
    return true;
}

std::optional<TrashUpdate> CareStore::cleaningTutorialSetUp(CareState& state) {
    std::unique_ptr<UserModel> user = loadUser();
    if (!user) {
        return TrashUpdate{};
    }
    user->setCleaningTime(static_cast<std::int64_t>(now() - CareMath::kCleaningTutorialTrashSeconds));
    if (!store(*user)) {
        return std::nullopt;
    }
    return trashStep(state);
}

LevelTable CareStore::levelTable() {
    std::vector<LevelTable::Row> rows;
    for (const std::unique_ptr<LevelModel>& row : LevelModel::findAll()) {
        rows.push_back({row->getID(), row->getLevel(), row->getMaxExp()});
    }
    return LevelTable(std::move(rows));
}

LevelTable CareStore::levelRows(int exp, std::initializer_list<int> ids) {
    std::vector<LevelTable::Row> rows;
    auto add = [&rows](std::unique_ptr<LevelModel> row) {
        if (row && std::none_of(rows.begin(), rows.end(),
                                [&](const LevelTable::Row& kept) { return kept.id == row->getID(); })) {
            rows.push_back({row->getID(), row->getLevel(), row->getMaxExp()});
        }
    };
    std::unique_ptr<LevelModel> reached = LevelModel::findFirst("maxExp >= " + std::to_string(exp));
    // With no row reached the table answers level 1, whose row the gauge then reads.
    const int level = reached ? reached->getLevel() : 1;
    add(std::move(reached));
    add(LevelModel::findFirstByID(level));
    for (int id : ids) {
        add(LevelModel::findFirstByID(id));
    }
    // The table's order is its IDs' (the row ID), so the first row reached stays the first.
    std::sort(rows.begin(), rows.end(),
              [](const LevelTable::Row& a, const LevelTable::Row& b) { return a.id < b.id; });
    return LevelTable(std::move(rows));
}

int CareStore::ownedFriendCount() {
    return tableExists<UserFriendModel>() ? static_cast<int>(UserFriendModel::findAll().size()) : 0;
}

bool CareStore::addFriendForm(int id) {
    if (id < 1) {
        return false;
    }
    if (tableExists<UserFriendModel>() && UserFriendModel::findByFriendID(id)) {
        return true;
    }
    std::unique_ptr<UserFriendModel> row = UserFriendModel::create();
    row->setID(id);
    row->setFriendID(id);
    row->setRead(false);
    return store(*row);
}

std::optional<int> CareStore::nextFriendLevel() {
    std::unique_ptr<FriendModel> next = FriendModel::findFirstByID(ownedFriendCount() + 1);
    if (!next) {
        return std::nullopt;
    }
    return next->getUserLevel();
}

void updateTrustOnForeground() {
    CareStore::updateTrustOnForeground();
}
