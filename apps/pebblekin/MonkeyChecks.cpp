#include "apps/pebblekin/MonkeyChecks.h"

#include "engine/app/NodeHit.h"
#include "engine/app/ScriptSession.h"
#include "engine/app/TagPath.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "game/store/DatabaseFile.h"
#include "game/store/SQLiteWrapper.h"
#include "host/DesktopHost.h"

#include <cstdio>

namespace app {

namespace {

bool isMissingResource(const std::string& line) {
    return line.find("missing picture") != std::string::npos ||
           line.find("missing frame") != std::string::npos || line.find("missing sound") != std::string::npos;
}

// Each query reads "" while all is well, else what is out of range. A store not yet seeded has
// no tables: the query fails and there is nothing to check.
const char* const kRangeQueries[] = {
    "SELECT CASE"
    " WHEN coin < 0 OR coin > 99999999 THEN 'coins ' || coin"
    " WHEN exp < 0 OR exp > (SELECT MAX(maxExp) FROM LevelModel) THEN 'EXP ' || exp"
    " WHEN stomach < 0 OR stomach > 100 THEN 'stomach ' || stomach"
    " WHEN heartCount < 0 OR heartCount > 3 THEN 'hearts ' || heartCount"
    " WHEN tutorial < 0 THEN 'tutorial ' || tutorial"
    " ELSE '' END FROM UserModel WHERE ID = 1",
    "SELECT IFNULL((SELECT 'food ' || foodID || ' stock ' || amount FROM UserFoodModel WHERE amount < 0 "
    "LIMIT 1), '')",
    "SELECT IFNULL((SELECT 'item ' || itemID || ' stock ' || amount FROM UserItemModel WHERE amount < 0 "
    "LIMIT 1), '')",
    "SELECT CASE WHEN COUNT(*) > 1 THEN 'player rows ' || COUNT(*) ELSE '' END FROM UserModel",
};

std::string database() {
    return SQLiteWrapper::sharedInstance()->getDatabasePath();
}

} // namespace

MonkeyChecks::MonkeyChecks(host::DesktopHost& host) : m_host(host) {
    m_previous = pk::Log::setSink([this](pk::Log::Level level, const std::string& line) {
        if (isMissingResource(line)) {
            m_missing.push_back(line);
        }
        if (m_previous) {
            m_previous(level, line);
        } else {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    });
}

MonkeyChecks::~MonkeyChecks() {
    pk::Log::setSink(m_previous);
}

std::string MonkeyChecks::progress() const {
    std::string value, error;
    const std::string path = database();
    if (path.empty() || !DatabaseFile::readValue(
                            path,
                            "SELECT tutorial || ' ' || exp || ' ' || coin || ' ' || "
                            "(SELECT IFNULL(SUM(amount), 0) FROM UserFoodModel) FROM UserModel WHERE ID = 1",
                            value, error)) {
        return "";
    }
    return value;
}

bool MonkeyChecks::somethingToPress() const {
    for (const pk::NodeHit::Target& target : pk::NodeHit::targets()) {
        if (target.control && pk::TagPath::isShown(target.node)) {
            return true;
        }
    }
    if (!m_host.pendingDialogs().empty() || !m_host.pendingPurchases().empty() ||
        !m_host.pendingSocial().empty() || m_host.webViewUrl()) {
        return true;
    }
    return pk::Director::sharedDirector()->getTouchDispatcher()->delegateCount() > 0;
}

std::string MonkeyChecks::stateChecks(bool integrity) {
    if (!m_missing.empty()) {
        return "missing resource: " + m_missing.front();
    }
    const std::string path = database();
    if (path.empty()) {
        return "";
    }
    std::string value, error;
    if (integrity && DatabaseFile::readValue(path, "PRAGMA integrity_check", value, error) && value != "ok") {
        return "store damaged: integrity_check says " + value;
    }
    for (const char* sql : kRangeQueries) {
        if (DatabaseFile::readValue(path, sql, value, error) && !value.empty()) {
            return "out of range: " + value;
        }
    }
    return "";
}

std::string MonkeyChecks::afterStep(pk::ScriptSession&, const std::string& step) {
    ++m_steps;
    if (std::string failed = stateChecks(m_steps % kIntegrityEvery == 0); !failed.empty()) {
        return failed;
    }
    std::string value, error;
    const std::string path = database();
    if (!path.empty() &&
        DatabaseFile::readValue(path, "SELECT coin FROM UserModel WHERE ID = 1", value, error)) {
        std::int64_t coins = std::strtoll(value.c_str(), nullptr, 10);
        bool paid = step.starts_with("purchase success") || step.starts_with("answer");
        if (m_lastCoins && !paid && coins - *m_lastCoins > kMaxUnpaidRise) {
            return "coins rose from " + std::to_string(*m_lastCoins) + " to " + std::to_string(coins) +
                   " without a purchase";
        }
        m_lastCoins = coins;
    }
    return "";
}

std::string MonkeyChecks::waitOutDeadEnd(pk::ScriptSession& session, const std::function<void()>& waited) {
    for (int second = 0; second < static_cast<int>(kDeadEndSeconds); ++second) {
        if (somethingToPress()) {
            return "";
        }
        session.runFor(1);
        if (waited) {
            waited();
        }
    }
    if (somethingToPress()) {
        return "";
    }
    return "dead end on " + pk::TagPath::runningScreen() +
           ": nothing shown and enabled to press, no dialog open, " + "and nothing changed that for " +
           std::to_string(static_cast<int>(kDeadEndSeconds)) + " s";
}

} // namespace app
