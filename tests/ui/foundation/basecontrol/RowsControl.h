// A control of 100 numbered rows, 10 of them to a page, with a windowed vertical bar: the headless tests
// and the program of the X11 test scroll the same control, so the two can be held to the same rows.
#pragma once

#include <algorithm>
#include <functional>

#include "platform/runtime/SysUtils.h"
#include "ui/foundation/basecontrol/gxControlsBase.h"
#include "ui/foundation/gxGeometry.h"

namespace scrollbartest {

class TRowsControl : public TgxControl {
  KX_CLASS(TRowsControl, TgxControl)
 public:
  static constexpr Integer kRowCount = 100;
  static constexpr Integer kPageRows = 10;
  static constexpr Integer kRowHeight = 30;

  Integer TopRow() const { return FTopRow; }
  // The vertical bar's window.
  TgxScrollBar* Bar() { return dynamic_cast<TgxScrollBar*>(VScrollBar()); }

  // Told of every new top row, and of the end of every scroll with the top row then.
  std::function<void(Integer ATopRow)> OnTopRowChanged;
  std::function<void(Integer ATopRow)> OnScrollEnded;
  // Told after every paint, with the top row painted.
  std::function<void(Integer ATopRow)> OnPainted;

 protected:
  void InitScrollBarsParameters() override {
    SetScrollBarInfo(sbHorizontal, 0, 0, 1, 1, 0, true, true);
    SetScrollBarInfo(sbVertical, 0, kRowCount - 1, 1, kPageRows, FTopRow, true, true);
  }

  void Scroll(TScrollBarKind AKind, TScrollCode ACode, Integer& APos) override {
    if (AKind != sbVertical) return;
    Integer Row = FTopRow;
    switch (ACode) {
    case scLineUp:
      --Row;
      break;
    case scLineDown:
      ++Row;
      break;
    case scPageUp:
      Row -= kPageRows;
      break;
    case scPageDown:
      Row += kPageRows;
      break;
    case scTrack:
    case scPosition:
      Row = APos;
      break;
    case scTop:
      Row = 0;
      break;
    case scBottom:
      Row = kRowCount;
      break;
    case scEndScroll:
      if (OnScrollEnded) OnScrollEnded(FTopRow);
      return;
    }
    Row = std::clamp(Row, 0, kRowCount - kPageRows);
    APos = Row;
    if (Row == FTopRow) return;
    FTopRow = Row;
    UpdateScrollBars();
    Invalidate();
    if (OnTopRowChanged) OnTopRowChanged(FTopRow);
  }

  void DoPaint() override {
    Inherited::DoPaint();
    const TRect Client = ClientBounds();
    for (Integer I = 0; Client.Top + I * kRowHeight < Client.Bottom; ++I) {
      const Integer Row = FTopRow + I;
      const TRect R(Client.Left, Client.Top + I * kRowHeight, Client.Right,
                    Client.Top + (I + 1) * kRowHeight);
      Canvas()->FillRect(R, Row % 2 ? TColor(0x00F0E0D0) : clWhite);
      Canvas()->Font()->SetColor(clBlack);
      Canvas()->Brush()->SetStyle(bsClear);
      Canvas()->DrawTexT(u"Row " + IntToStr(Row), gxRectInflate(R, -4, 0),
                         gxtfLeft | gxtfVCenter | gxtfSingleLine);
    }
    if (OnPainted) OnPainted(FTopRow);
  }

 private:
  Integer FTopRow = 0;
};

} // namespace scrollbartest
