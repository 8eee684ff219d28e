/*
 * Shows tables of known row sizes and checks which rows have cells, where those cells stand on
 * screen and how many were ever created. Rows serves as both data source and delegate: the table
 * asks it for counts, sizes and cells, and reports touches back to it. Tests change its fields and
 * then reload or scroll the table, because the table does not learn of such a change by itself.
 * Positions are compared in world coordinates, with the view spanning y 100 to 220.
 */
#include "engine/ui/TableView.h"

#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "support/TouchScene.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    Size tableCellSizeForIndex(TableView*, unsigned idx) override {
        // With no heights given each row is 50 high; otherwise the list repeats. Heights of 30 and
        // 90 over 20 rows give 10 x 30 + 10 x 90 = 1200.
        return {200, heights.empty() ? 50 : heights[idx % heights.size()]};
    }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned) override {
        // Asks for a used cell first, so made grows only when the table has none to give back and
        // thus measures reuse.
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++made;
        }
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void tableCellHighlight(TableView*, TableViewCell*) override { ++highlights; }
    void scrollViewDidScroll(ScrollView*) override {}

    unsigned count = 20;
    std::vector<float> heights;
    int made = 0;
    int highlights = 0;
    std::vector<unsigned> touched;
};

// A 200 x 120 table at (100, 100) of 50-point rows.
class TableViewTest : public test::TouchScene {
protected:
    void SetUp() override {
        TouchScene::SetUp();
        table = TableView::create(&rows, {200, 120});
        table->setDelegate(&rows);
        table->setPosition(100, 100);
        add(table);
        table->reloadData();
    }
    std::vector<unsigned> shown() const {
        std::vector<unsigned> idx;
        for (unsigned i = 0; i < table->numberOfCells(); ++i) {
            // cellAtIndex gives null for a row that is not showing, so what remains is the list of
            // visible rows.
            if (table->cellAtIndex(i)) {
                idx.push_back(i);
            }
        }
        return idx;
    }
    // Top edge of a showing cell on screen.
    float screenTop(unsigned idx) {
        // The row must be showing, since the cell pointer is used without a null check. A cell's
        // origin is its bottom edge, so its height is added to get the top.
        TableViewCell* cell = table->cellAtIndex(idx);
        return cell->convertToWorldSpace({0, rows.tableCellSizeForIndex(table, idx).height}).y;
    }

    Rows rows;
    TableView* table = nullptr;
};

TEST_F(TableViewTest, FillsFromTheTopAndReusesCells) {
    // The 120-point view holds two whole rows and 20 points of the third.
    EXPECT_EQ(shown(), (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(screenTop(0), 220); // the view's top edge
    EXPECT_EQ(screenTop(1), 170);
    EXPECT_EQ(table->getContainerSize(), (Size{200, 1000}));

    // 200 points further down: rows 4 to 6 show, made of the cells that scrolled away.
    table->setContentOffset({0, table->getContentOffset().y + 200});
    // The view now covers 200 to 320 points from the top of the content: row 4 begins at 200 and
    // row 6 at 300.
    EXPECT_EQ(shown(), (std::vector<unsigned>{4, 5, 6}));
    EXPECT_EQ(rows.made, 3);
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 3u);
    EXPECT_EQ(table->cellAtIndex(5)->getIdx(), 5u);
    EXPECT_EQ(screenTop(4), 220);

    // A short table rests at the top of the view.
    rows.count = 2;
    table->reloadData();
    EXPECT_EQ(shown(), (std::vector<unsigned>{0, 1}));
    EXPECT_EQ(screenTop(0), 220);
    EXPECT_EQ(rows.made, 3);

    // Cells taken away from outside are not left dangling: the next scroll brings them back.
    table->removeAllChildren();
    run(1);
    // Setting the same offset again still counts as a scroll and makes the table fill in its
    // missing cells.
    table->setContentOffset(table->getContentOffset());
    EXPECT_EQ(shown(), (std::vector<unsigned>{0, 1}));
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 2u);

    // Filled from the bottom, row 0 sits at the bottom.
    rows.count = 20;
    // No reloadData follows, so changing the fill order must itself lay the table out again and
    // pick up the new count.
    table->setVerticalFillOrder(TableViewFillOrder::BottomUp);
    EXPECT_EQ(shown(), (std::vector<unsigned>{0, 1, 2}));
    // Row 0 now stands on the view's bottom edge at 100, which puts its top at 150.
    EXPECT_EQ(screenTop(0), 150);
}

TEST_F(TableViewTest, RowsOfDifferentSizesAndHorizontalTables) {
    rows.heights = {30, 90};
    table->reloadData();
    EXPECT_EQ(shown(), (std::vector<unsigned>{0, 1})); // 30 + 90 fills 120 exactly
    EXPECT_EQ(screenTop(1), 190);
    EXPECT_EQ(table->getContainerSize().height, 1200);

    Rows columns;
    columns.count = 10;
    TableView* strip = TableView::create(&columns, {120, 50});
    strip->setDirection(ScrollViewDirection::Horizontal);
    add(strip);
    // Each column is 200 wide and the view 120, so column 0 fills the view alone.
    strip->reloadData();
    std::vector<unsigned> idx;
    for (unsigned i = 0; i < 10; ++i) {
        if (TableViewCell* cell = strip->cellAtIndex(i)) {
            idx.push_back(i);
            EXPECT_EQ(cell->getPosition(), (Point{200.0f * i, 0}));
        }
    }
    EXPECT_EQ(idx, (std::vector<unsigned>{0}));
    EXPECT_EQ(strip->getContainerSize(), (Size{2000, 50}));
}

TEST_F(TableViewTest, TapTouchesACellAndADragDoesNot) {
    tap({200, 160}); // row 1: screen y 120 to 170
    EXPECT_EQ(rows.touched, (std::vector<unsigned>{1}));
    EXPECT_EQ(rows.highlights, 1);

    down({200, 160});
    // Forty points of movement make this a drag, so lifting the finger must not count as touching
    // the cell.
    move({200, 200});
    up({200, 200});
    EXPECT_EQ(rows.touched, (std::vector<unsigned>{1}));
    // Lets any glide from the drag finish, so the next tap is judged by its position alone.
    run(120);
    tap({200, 30}); // below the table
    EXPECT_EQ(rows.touched, (std::vector<unsigned>{1}));
}

} // namespace
} // namespace pk
