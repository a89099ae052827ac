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
// The view of a grid kit control; nullptr for any other control. Grid views
// look at their rows again at every mirror: nothing is kept that could go
// stale.
std::unique_ptr<ControlView> MakeGridKitView(FormWindow& window, forms::TControl& control);

}  // namespace forms_qt
