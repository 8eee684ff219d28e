/*
 * Judges a running game after each script step from two sources: the log lines that pass through
 * its sink and one SQL query over the game's database. Missing resources pile up while steps run;
 * stateChecks looks at that pile first, then has readStore refresh the coins and the progress.
 * afterStep adds a comparison with the coins of earlier steps, so it has to be called once per
 * step and in order. waitOutDeadEnd stands apart: it looks at the screen and the host, and runs
 * frames itself.
 */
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
#include <sstream>

namespace app {

namespace {

// Goes by the wording of the log line, so rewording a message where it is logged would switch its
// check off. The audio backend's "AudioEngine: missing sound ..." is caught by the last phrase.
bool isMissingResource(const std::string& line) {
    return line.find("missing picture") != std::string::npos ||
           line.find("missing frame") != std::string::npos || line.find("missing sound") != std::string::npos;
}

// The tables the step's query reads: the player's record, the level table (for the top EXP) and
// the stocks. Made on demand, they come one by one; a query naming a missing one fails whole.
const char* const kTables[] = {"UserModel", "LevelModel", "UserFoodModel", "UserItemModel"};
// The same character as char(31) in stepQuery, which joins the fields that readStore splits with
// this; the two must change together.
constexpr char kSeparator = '\x1f';

std::string database() {
    return SQLiteWrapper::sharedInstance()->getDatabasePath();
}

} // namespace

MonkeyChecks::MonkeyChecks(host::DesktopHost& host) : m_host(host) {
    // The sink captures this, so it must not stay installed after the object is gone; the
    // destructor puts the former sink back.
    m_previous = pk::Log::setSink([this](pk::Log::Level level, const std::string& line) {
        if (isMissingResource(line)) {
            m_missing.push_back(line);
        }
        // Lines are passed on whether or not they were noted, so listening hides nothing from the
        // log.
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
    // Asked last: a scene that handles raw touches may list no control at all, yet a listener
    // means a press can still do something.
    return pk::Director::sharedDirector()->getTouchDispatcher()->delegateCount() > 0;
}

// Builds the query from the tables seen so far. Once UserModel is known it has seven fields in a
// fixed order: four complaints (player's ranges, food stock, item stock, duplicate player rows),
// the coins, the progress and the table names. Before that, only the names are asked for.
// readStore goes by position, so an unknown stock table still gets a '' placeholder.
std::string MonkeyChecks::stepQuery() const {
    auto known = [this](const char* table) { return m_tables.count(table) > 0; };
    std::vector<std::string> parts;
    if (known("UserModel")) {
        // Each part reads "" while all is well, else what is out of range.
        const std::string topExp =
            known("LevelModel") ? " OR exp > (SELECT MAX(maxExp) FROM LevelModel)" : "";
        // The first WHEN that holds wins, so one value is reported at a time: coin = -5 gives
        // "coins -5" even if the stomach is out of range too.
        parts.push_back("(SELECT CASE"
                        " WHEN coin < 0 OR coin > 99999999 THEN 'coins ' || coin"
                        " WHEN exp < 0" +
                        topExp +
                        " THEN 'EXP ' || exp"
                        " WHEN stomach < 0 OR stomach > 100 THEN 'stomach ' || stomach"
                        " WHEN heartCount < 0 OR heartCount > 3 THEN 'hearts ' || heartCount"
                        " WHEN tutorial < 0 THEN 'tutorial ' || tutorial"
                        " ELSE '' END FROM UserModel WHERE ID = 1)");
        parts.push_back(known("UserFoodModel") ? "(SELECT 'food ' || foodID || ' stock ' || amount FROM "
                                                 "UserFoodModel WHERE amount < 0 LIMIT 1)"
                                               : "''");
        parts.push_back(known("UserItemModel") ? "(SELECT 'item ' || itemID || ' stock ' || amount FROM "
                                                 "UserItemModel WHERE amount < 0 LIMIT 1)"
                                               : "''");
        parts.push_back("(SELECT CASE WHEN COUNT(*) > 1 THEN 'player rows ' || COUNT(*) ELSE '' END FROM "
                        "UserModel)");
        parts.push_back("(SELECT coin FROM UserModel WHERE ID = 1)");
        parts.push_back(
            "(SELECT tutorial || ' ' || exp || ' ' || coin || ' ' || " +
            std::string(known("UserFoodModel") ? "(SELECT IFNULL(SUM(amount), 0) FROM UserFoodModel)" : "0") +
            " FROM UserModel WHERE ID = 1)");
    }
    std::string names;
    for (const char* table : kTables) {
        names += std::string(names.empty() ? "'" : ", '") + table + "'";
    }
    // Kept last so that readStore finds the names in the final field whether the query has one
    // field or seven.
    parts.push_back("(SELECT group_concat(name, ' ') FROM sqlite_master WHERE type = 'table' AND name IN (" +
                    names + "))");
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // In SQL, joining NULL to text gives NULL. A subquery without a row, such as a stock
        // search that finds nothing negative, would wipe out the whole answer without IFNULL.
        sql += (i ? " || char(31) || " : "") + ("IFNULL(" + parts[i] + ", '')");
    }
    return sql;
}

std::string MonkeyChecks::readStore(bool integrity) {
    const std::string path = database();
    if (path.empty()) {
        return "";
    }
    std::string value, error;
    if (integrity && DatabaseFile::readValue(path, "PRAGMA integrity_check", value, error) && value != "ok") {
        return "store damaged: integrity_check says " + value;
    }
    // A table seen for the first time is read at once: asked again with it.
    std::vector<std::string> fields;
    // On the first read no table is known, so only the names come back. If they add four tables,
    // the count goes from 0 to 4 and the full query runs; that adds none, so the loop ends. Later
    // reads normally take one pass.
    for (std::size_t known = m_tables.size();;) {
        if (!DatabaseFile::readValue(path, stepQuery(), value, error)) {
            return "";
        }
        fields.clear();
        std::size_t from = 0;
        for (std::size_t at; (at = value.find(kSeparator, from)) != std::string::npos; from = at + 1) {
            fields.push_back(value.substr(from, at - from));
        }
        fields.push_back(value.substr(from));
        std::istringstream tables(fields.back());
        for (std::string table; tables >> table;) {
            m_tables.insert(table);
        }
        if (m_tables.size() == known) {
            break;
        }
        known = m_tables.size();
    }
    m_coins.reset();
    // A single field means UserModel has not been made yet, so there is no player to check and the
    // coins stay unset.
    if (fields.size() < 7) {
        return "";
    }
    if (!fields[4].empty()) {
        m_coins = std::strtoll(fields[4].c_str(), nullptr, 10);
    }
    m_progress = fields[5];
    // Coins and progress are stored before this, so they are current even when a complaint is
    // returned.
    for (std::size_t i = 0; i < 4; ++i) {
        if (!fields[i].empty()) {
            return "out of range: " + fields[i];
        }
    }
    return "";
}

std::string MonkeyChecks::stateChecks(bool integrity) {
    // The list is not emptied here, so one missing resource makes each later check fail as well.
    if (!m_missing.empty()) {
        return "missing resource: " + m_missing.front();
    }
    return readStore(integrity);
}

std::string MonkeyChecks::afterStep(pk::ScriptSession&, const std::string& step) {
    ++m_steps;
    // The count is raised first, so integrity is checked on steps 50, 100, 150 and so on, not on
    // the first.
    if (std::string failed = stateChecks(m_steps % kIntegrityEvery == 0); !failed.empty()) {
        return failed;
    }
    if (m_coins) {
        bool paid = step.starts_with("purchase success") || step.starts_with("answer");
        // Exactly kMaxUnpaidRise is still allowed: from 1000 coins, 6000 passes and 6001 fails.
        // Losses pass whatever their size.
        if (m_lastCoins && !paid && *m_coins - *m_lastCoins > kMaxUnpaidRise) {
            return "coins rose from " + std::to_string(*m_lastCoins) + " to " + std::to_string(*m_coins) +
                   " without a purchase";
        }
        // Also moved after a paid step, so bought coins are not counted as an unpaid rise on the
        // next one.
        m_lastCoins = m_coins;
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
    // The loop looks before each second it runs, so what the last second brought up has to be
    // looked for here.
    if (somethingToPress()) {
        return "";
    }
    return "dead end on " + pk::TagPath::runningScreen() +
           ": nothing shown and enabled to press, no dialog open, " + "and nothing changed that for " +
           std::to_string(static_cast<int>(kDeadEndSeconds)) + " s";
}

} // namespace app
