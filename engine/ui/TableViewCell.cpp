/*
 * Builds initialised, autoreleased cells that hold no valid index yet.
 */
#include "engine/ui/TableViewCell.h"

namespace pk {

TableViewCell* TableViewCell::create() {
    auto* cell = new TableViewCell();
    cell->init();
    cell->autorelease();
    return cell;
}

} // namespace pk
