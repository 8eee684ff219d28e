#pragma once

#include "engine/ui/ScrollViewDelegate.h"

namespace pk {

class TableView;
class TableViewCell;

// Told of taps on cells (a touch lifted without scrolling) besides the scrolls.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    // While a touch rests on a cell, before it becomes a tap or a scroll.
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    // Before a cell scrolled out of the view goes to the reuse queue.
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

} // namespace pk
