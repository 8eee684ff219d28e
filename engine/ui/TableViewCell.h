#pragma once

#include "engine/scene/Node.h"

#include <climits>

namespace pk {

// One row (or column) of a TableView. Cells scrolled out of the view are kept for reuse
// (TableView::dequeueCell), so a data source refills a dequeued cell rather than making a new one.
class TableViewCell : public Node {
public:
    static constexpr unsigned kInvalidIndex = UINT_MAX;

    static TableViewCell* create();

    unsigned getIdx() const { return m_idx; }
    void setIdx(unsigned idx) { m_idx = idx; }
    void reset() { m_idx = kInvalidIndex; }

protected:
    TableViewCell() = default;

private:
    unsigned m_idx = kInvalidIndex;
};

} // namespace pk
