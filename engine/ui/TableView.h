#pragma once

#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollView.h"

#include <map>
#include <vector>

namespace pk {

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

enum class TableViewFillOrder { TopDown, BottomUp };

// A scroll view of cells asked from a data source. Only the cells that show exist as children
// of the container; the others wait in a reuse queue. Vertical tables put cell 0 at the top
// (TopDown, the default) or at the bottom; horizontal ones at the left.
class TableView : public ScrollView {
public:
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize,
                             Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    // Neither is retained.
    void setDataSource(TableViewDataSource* dataSource) { m_dataSource = dataSource; }
    TableViewDataSource* getDataSource() const { return m_dataSource; }
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return m_tableDelegate; }
    void setVerticalFillOrder(TableViewFillOrder order);
    TableViewFillOrder getVerticalFillOrder() const { return m_fillOrder; }

    // Asks the data source again and shows the beginning of the table (its top when vertical
    // and filled from the top).
    void reloadData();
    // A cell from the reuse queue (autoreleased), or null when the queue is empty.
    TableViewCell* dequeueCell();
    // The showing cell for an index, or null.
    TableViewCell* cellAtIndex(unsigned idx) const;
    unsigned numberOfCells() const { return m_count; }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

protected:
    TableView() = default;
    void offsetDidChange() override;

private:
    bool isVertical() const { return getDirection() != ScrollViewDirection::Horizontal; }
    // Cell index whose span holds `along` (distance from the table's start), clamped.
    unsigned indexAt(float along) const;
    Point cellOrigin(unsigned idx) const;
    TableViewCell* cellAtWorldPoint(const Point& world) const;
    void recycle(TableViewCell* cell);
    void updateCells();
    void unhighlight();

    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_tableDelegate = nullptr;
    TableViewFillOrder m_fillOrder = TableViewFillOrder::TopDown;
    unsigned m_count = 0;
    // Start of every cell along the table, and its end: m_count + 1 entries.
    std::vector<float> m_positions;
    // Held, so a cell taken off the container from outside cannot dangle here; it counts as
    // hidden at the next update.
    std::map<unsigned, RefPtr<TableViewCell>> m_cellsUsed;
    std::vector<RefPtr<TableViewCell>> m_cellsFreed;
    TableViewCell* m_touchedCell = nullptr;
};

} // namespace pk
