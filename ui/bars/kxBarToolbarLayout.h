// How a toolbar lays its item controls out and how large it wants to be: a size read along or across
// the toolbar whatever its orientation, and the toolbar's view info with the separators between groups.
// The layout and sizing operations themselves are members of the toolbar window, defined in
// kxBarToolbarLayout.cpp.
#pragma once

#include "ui/bars/kxBarControls.h"

// A size read in the toolbar's own terms: X along the toolbar and Y across it. With Reverse set (a
// vertical toolbar) X is the height and Y the width.
class TReverseSize {
 public:
  explicit TReverseSize(bool AReverse) : FReverse(AReverse) {}
  TReverseSize(bool AReverse, const TSize& ASize) : FSize(ASize), FReverse(AReverse) {}

  const TSize& Size() const { return FSize; }
  void SetSize(const TSize& AValue) { FSize = AValue; }
  bool Reverse() const { return FReverse; }
  void SetReverse(bool AValue) { FReverse = AValue; }
  Integer X() const { return FReverse ? FSize.cy : FSize.cx; }
  void SetX(Integer AValue) { (FReverse ? FSize.cy : FSize.cx) = AValue; }
  Integer Y() const { return FReverse ? FSize.cx : FSize.cy; }
  void SetY(Integer AValue) { (FReverse ? FSize.cx : FSize.cy) = AValue; }

 private:
  TSize FSize{};
  bool FReverse = false;
};

// (AY, AX) when AOrdinate is set, else (AX, AY).
TSize GetSize(Integer AX, Integer AY, bool AOrdinate);

// What a toolbar window paints: its item controls where the row layout put them, and a separator before
// each control that begins a group.
class TkxBarControlViewInfo : public TCustomkxBarControlViewInfo {
  KX_CLASS(TkxBarControlViewInfo, TCustomkxBarControlViewInfo)
 public:
  void Calculate() override;
  virtual void CalcSeparatorInfo(TkxBarItemLink* ALink);
  virtual bool CanShowButtonGroups() { return false; }
  virtual void DoCalcSeparatorInfo(TkxBarItemLink* ALink, const TRect& AItemRect);
  // Every visible control is laid out.
  virtual bool IsLastVisibleItemControl(TkxBarItemControl*) { return false; }
  TkxBarControl* BarControl() const;
};
