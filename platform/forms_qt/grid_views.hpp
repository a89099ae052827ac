#pragma once
// Views of the grids: the kit's data grid over a data source and the grid
// kit's table views (bands, footers, row colours). Both read the rows on
// demand while Qt paints them, never copying the data: a grid of 100,000
// rows costs what its visible cells cost.
#include <memory>

#include "platform/forms_qt/control_view.hpp"

namespace forms {
class TDBGrid;
}

namespace forms_qt {

std::unique_ptr<ControlView> MakeDBGridView(FormWindow& window, forms::TDBGrid& grid);
// The view of a grid kit control; nullptr for any other control.
std::unique_ptr<ControlView> MakeGridKitView(FormWindow& window, forms::TControl& control);
// The rows behind a grid view changed: its model looks again.
void MarkGridDataChanged(ControlView& view);

}  // namespace forms_qt
