// The history graph of a queue bar. A refresh lays the graph out (the grid, the step lines of available
// agents and of waiting calls, the time labels) and the paint draws that layout into one scratch bitmap
// that every graph shares, then copies it onto the bar: a bar keeps its lines and label places, a few
// hundred bytes, instead of a bitmap of its own.
#pragma once

#include <vector>

#include "platform/forms/Controls.h"

class TBitmap;

namespace dorvex {

class TQueueHisList;
struct TTimeLabelMask;

class TQueueGraph : public TGraphicControl {
  KX_CLASS(TQueueGraph, TGraphicControl)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // Lays out the graph of History at server now for the graph's present size: one pixel per second with
  // now at the right edge, a grid of at least 5 rows (a line at most every 3 pixels however large the
  // values), values at or below 0 on the base line, the time labels with their tops at LabelTop. Each
  // point's FXpos becomes the x where its value starts. A graph without a size keeps its last layout. The
  // same history at the same size and colours, with server now still inside the second of every point's
  // age, is not laid out again; the graph is invalidated only when its layout changed.
  void Layout(TQueueHisList* History, TColor GridColor, Integer LabelTop);
  // Draws the last layout into Target, sized to the layout (0 x 0 before the first one).
  void Render(TBitmap* Target) const;

 protected:
  void Paint() override;

 private:
  struct TTimeLabel {
    Integer X, Y;
    TTimeLabelMask* Mask; // shared by every graph that shows the same text
    TDateTime Time;       // of the point it labels: the text is this time's
  };
  void ReleaseLabels(std::vector<TTimeLabel>& Labels);
  bool LaidOutFor(const TQueueHisList* History, Integer LabelTop, TDateTime ServerTime) const;

  // What the last layout was made of, and how far server now may move from its now before some point's
  // x moves (none when it may not move at all).
  struct TLayoutInputs {
    const TQueueHisList* History = nullptr;
    UInt64 Version = 0;
    Integer LabelTop = 0;
    TDateTime Now = 0;
    double AheadMs = -1, BackMs = -1;
    // The first point looked at for a label is compared with local now: its time and the outcome.
    bool HasFirstLabelPoint = false, FirstLabelled = false;
    TDateTime FirstLabelTime = 0;
  };
  TLayoutInputs FInputs;

  Integer FWidth = 0, FHeight = 0;
  std::vector<Integer> FGridLines; // the y of each grid line
  TColor FGridColor = 0, FWindowColor = 0;
  std::vector<TPoint> FAvailableLine, FWaitingLine;
  std::vector<TTimeLabel> FTimeLabels;
};

} // namespace dorvex
