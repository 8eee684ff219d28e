/*
 * Answers level and EXP questions by walking the rows from the front, so the first match decides.
 */
#include "game/care/LevelTable.h"

LevelTable LevelTable::fromMaxExps(const std::vector<int>& maxExps) {
    std::vector<Row> rows;
    rows.reserve(maxExps.size());
    for (std::size_t i = 0; i < maxExps.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        rows.push_back({n, n, maxExps[i]});
    }
    return LevelTable(std::move(rows));
}

int LevelTable::levelFor(int exp) const {
    // Rows must ascend in maxExp for this to work. With 10, 30 and 60, exp 30 is still level 2 and
    // 31 is level 3.
    for (const Row& row : m_rows) {
        if (row.maxExp >= exp) {
            return row.level;
        }
    }
    return 1;
}

std::optional<int> LevelTable::maxExp(int level) const {
    for (const Row& row : m_rows) {
        if (row.id == level) {
            return row.maxExp;
        }
    }
    return std::nullopt;
}

std::optional<int> LevelTable::firstExpAbove(int level) const {
    std::optional<int> top = maxExp(level);
    if (!top) {
        return std::nullopt;
    }
    // Fits levelFor(), where an exp equal to maxExp still belongs to the lower level.
    return *top + 1;
}
