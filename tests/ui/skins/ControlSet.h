// One control set drawn by a painter: buttons in every state, check boxes and radio buttons, both scroll
// bars part by part, headers with sorting marks, tabs, group boxes, track bars, progress bars, expand
// buttons, splitters, size grips, filter and close buttons, footers, a month header, a clock, a drop-down
// list, breadcrumb parts, toggle switches and a hint. The golden sheets of the painters and the drawing
// benchmark share it.
#pragma once

#include <vector>

#include "ui/foundation/gxGraphics.h"
#include "ui/skins/gxLookAndFeelPainters.h"

namespace controlset {

// The size of one painter's set at the screen's current resolution.
TSize ControlSetSize();
// A row of the set: its name and its rectangle from the set's top-left corner, at the current resolution.
struct TControlSetRow {
  String Name;
  TRect Bounds;
};
std::vector<TControlSetRow> ControlSetRows();

// The width of the column that names the rows, at the current resolution.
Integer LabelColumnWidth();

// The set drawn by APainter with its top-left corner at AOrigin; texts in AFont.
void DrawControlSet(TgxCustomLookAndFeelPainter* APainter, TgxCanvas* ACanvas, const TPoint& AOrigin,
                    TFont* AFont);
// The names of the rows, each level with its row, right-aligned in a column of LabelColumnWidth() at
// AOrigin.
void DrawControlSetLabels(TgxCanvas* ACanvas, const TPoint& AOrigin, TFont* AFont);

} // namespace controlset
