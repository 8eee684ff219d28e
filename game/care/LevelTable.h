#pragma once

#include <optional>
#include <vector>

// The level table as values: rows in ascending ID order, the row with ID L holding level L's
// highest EXP. Mirrors the store's level lookup so the care arithmetic runs without a database.
class LevelTable {
public:
    struct Row {
        int id = 0;
        int level = 0;
        int maxExp = 0;
    };

    LevelTable() = default;
    explicit LevelTable(std::vector<Row> rows) : m_rows(std::move(rows)) {}
    // Row i (from 0) becomes ID and level i + 1, as the seeding writes them.
    static LevelTable fromMaxExps(const std::vector<int>& maxExps);

    // The level of the first row whose maxExp is at least `exp`; 1 when none qualifies.
    int levelFor(int exp) const;
    // maxExp of the row with ID `level`.
    std::optional<int> maxExp(int level) const;
    // maxExp(level) + 1: the first EXP of the level above.
    std::optional<int> firstExpAbove(int level) const;

    const std::vector<Row>& rows() const { return m_rows; }

private:
    std::vector<Row> m_rows;
};
