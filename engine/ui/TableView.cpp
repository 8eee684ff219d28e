/*
 * Keeps cells only for the part of a table that shows. reloadData turns the data source's sizes
 * into running totals in m_positions, sizes the container from them and sets the offset. Each
 * offset change comes back through offsetDidChange to updateCells, which recycles cells that left
 * the view before it asks for new ones. Hit tests use the same totals to turn a touch into a cell.
 * So reloadData must run before any cell shows, and again when the data changes.
 */
#include "engine/ui/TableView.h"

#include "engine/input/Touch.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

#include <algorithm>

namespace pk {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    auto* table = new TableView();
    table->initWithViewSize(viewSize, container);
    table->setDataSource(dataSource);
    table->autorelease();
    return table;
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    ScrollView::initWithViewSize(viewSize, container);
    setDirection(ScrollViewDirection::Vertical);
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    m_tableDelegate = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(TableViewFillOrder order) {
    if (order != m_fillOrder) {
        m_fillOrder = order;
        if (m_count > 0) {
            reloadData();
        }
    }
}

void TableView::recycle(TableViewCell* cell) {
    if (m_tableDelegate) {
        // Told first, while the cell still has its index. The cell is queued before it leaves the
        // container, so a reference is held when the parent lets go.
        m_tableDelegate->tableCellWillRecycle(this, cell);
    }
    if (cell == m_touchedCell) {
        m_touchedCell = nullptr;
    }
    m_cellsFreed.emplace_back(cell);
    cell->reset();
    cell->removeFromParentAndCleanup(true);
}

void TableView::reloadData() {
    std::vector<RefPtr<TableViewCell>> used;
    for (const auto& [idx, cell] : m_cellsUsed) {
        used.push_back(cell);
    }
    m_cellsUsed.clear();
    for (const RefPtr<TableViewCell>& cell : used) {
        recycle(cell.get());
    }

    m_count = m_dataSource ? m_dataSource->numberOfCellsInTableView(this) : 0;
    // One entry more than there are cells: sizes 50, 30 and 20 give 0, 50, 80, 100, and cell i
    // spans entries i to i + 1.
    m_positions.assign(m_count + 1, 0);
    for (unsigned i = 0; i < m_count; ++i) {
        Size size = m_dataSource->tableCellSizeForIndex(this, i);
        m_positions[i + 1] = m_positions[i] + (isVertical() ? size.height : size.width);
    }
    float total = m_positions[m_count];
    Size view = getViewSize();
    setContentSize(isVertical() ? Size{view.width, total} : Size{total, view.height});

    bool topFirst = isVertical() && m_fillOrder == TableViewFillOrder::TopDown;
    // This also creates the cells, since setting the offset reaches updateCells.
    setContentOffset({0, topFirst ? minContainerOffset().y : 0});
}

TableViewCell* TableView::dequeueCell() {
    if (m_cellsFreed.empty()) {
        return nullptr;
    }
    TableViewCell* cell = m_cellsFreed.back().get();
    // Keeps the cell alive past pop_back, which drops the queue's reference.
    cell->retain();
    cell->autorelease();
    m_cellsFreed.pop_back();
    return cell;
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    auto it = m_cellsUsed.find(idx);
    return it == m_cellsUsed.end() ? nullptr : it->second.get();
}

// Needs at least one cell; the callers check m_count. upper_bound finds the first start beyond
// `along`, and the cell before it is the answer: with entries 0, 50, 80, 100, along 50 gives cell
// 1, and 100 is clamped to cell 2.
unsigned TableView::indexAt(float along) const {
    auto it = std::upper_bound(m_positions.begin(), m_positions.end(), along);
    long idx = static_cast<long>(it - m_positions.begin()) - 1;
    return static_cast<unsigned>(std::clamp(idx, 0L, static_cast<long>(m_count) - 1));
}

Point TableView::cellOrigin(unsigned idx) const {
    if (!isVertical()) {
        return {m_positions[idx], 0};
    }
    if (m_fillOrder == TableViewFillOrder::TopDown) {
        // Cells stack downward while y grows upward, so the origin is the cell's end: with total
        // 100 and cell 0 of size 50, y is 50.
        return {0, m_positions[m_count] - m_positions[idx + 1]};
    }
    return {0, m_positions[idx]};
}

void TableView::offsetDidChange() {
    updateCells();
}

void TableView::updateCells() {
    if (!m_dataSource || m_count == 0) {
        return;
    }
    // The span of the table that shows, measured from its start.
    float total = m_positions[m_count];
    Point offset = getContentOffset();
    Size view = getViewSize();
    float start = 0;
    float end = 0;
    if (!isVertical()) {
        start = -offset.x;
        end = start + view.width;
    } else if (m_fillOrder == TableViewFillOrder::TopDown) {
        // Flipped like cellOrigin: total 500 in a view 200 high at offset y -300 gives end 200 and
        // start 0, the top of the table.
        end = total + offset.y;
        start = end - view.height;
    } else {
        start = -offset.y;
        end = start + view.height;
    }
    bool anyShown = end > 0 && start < total;
    unsigned first = indexAt(std::max(start, 0.0f));
    unsigned last = indexAt(end);
    if (last > first && m_positions[last] >= end) {
        --last; // starts exactly where the view ends
    }

    // Collected first because erasing from m_cellsUsed inside the loop would break its iteration.
    // Recycling comes before the fetch loop below, so the data source can dequeue these cells at
    // once.
    std::vector<std::pair<unsigned, RefPtr<TableViewCell>>> hidden;
    for (const auto& [idx, cell] : m_cellsUsed) {
        if (!anyShown || idx < first || idx > last || cell->getParent() != getContainer()) {
            hidden.emplace_back(idx, cell);
        }
    }
    for (const auto& [idx, cell] : hidden) {
        m_cellsUsed.erase(idx);
        recycle(cell.get());
    }
    if (!anyShown) {
        return;
    }
    for (unsigned idx = first; idx <= last; ++idx) {
        if (m_cellsUsed.count(idx)) {
            continue;
        }
        TableViewCell* cell = m_dataSource->tableCellAtIndex(this, idx);
        if (!cell) {
            continue;
        }
        cell->setIdx(idx);
        cell->setAnchorPoint({0, 0});
        cell->setPosition(cellOrigin(idx));
        if (cell->getParent() != getContainer()) {
            if (cell->getParent()) {
                cell->removeFromParentAndCleanup(false);
            }
            getContainer()->addChild(cell);
        }
        m_cellsUsed[idx] = cell;
    }
}

TableViewCell* TableView::cellAtWorldPoint(const Point& world) const {
    if (m_count == 0 || !isWorldPointInView(world)) {
        return nullptr;
    }
    Point local = getContainer()->convertToNodeSpace(world);
    float total = m_positions[m_count];
    float along = !isVertical()                                ? local.x
                  : m_fillOrder == TableViewFillOrder::TopDown ? total - local.y
                                                               : local.y;
    // Rejected here because indexAt would clamp a point in empty space to the nearest cell.
    if (along < 0 || along >= total) {
        return nullptr;
    }
    return cellAtIndex(indexAt(along));
}

void TableView::unhighlight() {
    if (m_touchedCell && m_tableDelegate) {
        m_tableDelegate->tableCellUnhighlight(this, m_touchedCell);
    }
    m_touchedCell = nullptr;
}

bool TableView::touchBegan(Touch* touch) {
    if (!ScrollView::touchBegan(touch)) {
        return false;
    }
    m_touchedCell = cellAtWorldPoint(touch->getLocation());
    if (m_touchedCell && m_tableDelegate) {
        m_tableDelegate->tableCellHighlight(this, m_touchedCell);
    }
    return true;
}

void TableView::touchMoved(Touch* touch) {
    ScrollView::touchMoved(touch);
    if (isDragging()) {
        unhighlight();
    }
}

void TableView::touchEnded(Touch* touch) {
    TableViewCell* cell = m_touchedCell;
    // Looked up again because a finger can cross into the next cell without moving far enough to
    // scroll.
    bool tapped = cell && !isTouchMoved() && cellAtWorldPoint(touch->getLocation()) == cell;
    // The calls below may drop the other references to the cell, and tableCellTouched still needs
    // it.
    RefPtr<TableViewCell> keep(cell);
    unhighlight();
    ScrollView::touchEnded(touch);
    if (tapped && m_tableDelegate) {
        m_tableDelegate->tableCellTouched(this, cell);
    }
}

void TableView::touchCancelled(Touch* touch) {
    unhighlight();
    ScrollView::touchCancelled(touch);
}

} // namespace pk
