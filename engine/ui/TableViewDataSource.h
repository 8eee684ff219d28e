#pragma once

#include "engine/base/Geometry.h"

namespace pk {

class TableView;
class TableViewCell;

// What a TableView shows: how many cells, how big each is, and the cell for an index (a
// dequeued one refilled, or a new autoreleased one).
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
    // Every cell the same size unless tableCellSizeForIndex says otherwise.
    virtual Size cellSizeForTable(TableView*) { return {}; }
    virtual Size tableCellSizeForIndex(TableView* table, unsigned) { return cellSizeForTable(table); }
};

} // namespace pk
