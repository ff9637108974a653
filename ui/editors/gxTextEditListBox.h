// The list box that lookup editors show in their drop-down: items one text line high (touch size
// honoured), hot tracking that follows the mouse, a wheel that scrolls by whole notches however finely
// the wheel reports, and the selection told to the lookup through OnSelectItem.
#pragma once

#include "ui/editors/gxInnerListBox.h"

class TgxCustomEditListBox : public TgxCustomInnerListBox {
  KX_CLASS(TgxCustomEditListBox, TgxCustomInnerListBox)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;

  // --- introduced virtual operations, in slot order
  virtual bool IsHighlightSearchText() { return false; }
  virtual bool DoDrawItem(Integer /*AIndex*/, const TRect& /*ARect*/, TOwnerDrawState /*AState*/) {
    return false;
  }
  virtual String GetItem(Integer AIndex);
  virtual void RecreateWindow() {}
  virtual Integer GetHeight(Integer ARowCount);
  virtual Integer GetItemHeight(Integer AIndex = -1);
  virtual Integer GetItemWidth(Integer AIndex);

  // --- overrides
  bool NeedDrawFocusRect() override { return false; }

  // Items carry no data here.
  Integer GetItemData(Integer /*AIndex*/) { return 0; }
  void SetItemData(Integer /*AIndex*/, Integer /*AData*/) {}
  // Adds empty items or deletes from the end, inside one update.
  void SetItemCount(Integer Value);
  Integer ItemCount() { return Items()->Count(); }
  void InternalRecreateWindow() { RecreateWnd(); }
  // Selects the item and tells the lookup (scroll bars updated, OnSelectItem).
  void SetItemIndex(Integer Value);
  void SetScrollWidth(Integer Value);
  bool IsVisible() { return HandleAllocated() && IsWindowVisible(Handle()); }

  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool Value) { FHotTrack = Value; }
  TNotifyEvent OnSelectItem;

 protected:
  void Click() override;
  void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) override;
  // A row of a variable owner-drawn list is GetItemHeight of its item.
  void MeasureItem(Integer Index, Integer& Height) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseLeave() override;
  virtual void DoSelectItem();
  void CMShowingChanged(TMessage& Message);
  // Every item is one line of the new font high.
  void CMFontChanged(TMessage& Message);

  bool FHotTrack = true;
  Integer FMouseWheelAccumulator = 0;
  TPoint FPrevMousePos{-1, -1};
};
