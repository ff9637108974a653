// The explorer bars: 8 "ExplorerBarView" and 9 "UltraFlatExplorerBarView" (an ultra-flat link
// selection). Every group opens and closes by itself under its caption with its expand sign; groups stand
// in a top block and a bottom block, one group may take the height the others leave free, a group's
// hosted control can be resized by a splitter beside it, and the whole control scrolls by one bar. The
// family is the base of the other explorer bars.
#pragma once

#include "ui/navbar/kxNavBarController.h"
#include "ui/navbar/kxNavBarPainters.h"

inline constexpr Integer kxNavBarExplorerBarViewID = 8;
inline constexpr Integer kxNavBarUltraFlatExplorerBarViewID = 9;
inline constexpr Integer kxNavBarAdvExplorerBarViewID = 10;

class TkxNavBarExplorerBarViewInfo : public TkxNavBarViewInfo {
  KX_CLASS(TkxNavBarExplorerBarViewInfo, TkxNavBarViewInfo)
 public:
  TRect GetGroupBorderOffsets() override { return TRect(1, 1, 1, 1); }
  Integer GetGroupCaptionHeightAddon() override;
  Integer GetGroupSeparatorWidth() override;
  TSize GetGroupCaptionSignSize() override;
  TPoint GetGroupEdges() override;
  TRect GetLinksImageEdges() override;
  bool CanHasActiveGroup() override { return false; }
  bool CanHasSpecialGroup() override { return true; }
  bool CanHasImageInGroupCaption() override { return true; }
  bool CanHasSignInGroupCaption() override { return true; }
  bool CanHasGroupViewAsIconView() override { return false; }
  bool CanHasGroupWithNoCaption() override { return true; }
  bool CanHasVisibleItemsInGroup(TkxNavBarGroup* AGroup) override { return AGroup->Expanded(); }
  bool IsGroupActive(TkxNavBarGroup* AGroup) override { return AGroup->Expanded(); }

  // The top block (top-aligned groups, and bottom-aligned ones before a bottom-aligned group that takes
  // the free height), then the bottom block; every group after the one taking the free height is in the
  // bottom block.
  void DoCreateGroupsInfo() override;
  // The groups stacked, then the free height below the last one given to the group that takes it and the
  // bottom block moved down by it.
  void DoCalculateBounds(Integer& X, Integer& Y) override;
  void CorrectBounds() override { CorrectScrollInfo(); }
  // Activating a group opens it, deactivating closes it (only an expandable group), each change told
  // to the designer.
  void DoGroupActivate(TkxNavBarGroup* AGroup) override;
  void DoGroupDeactivate(TkxNavBarGroup* AGroup) override;
  // Opens the link's group when closed and scrolls until the link shows (at the top when asked).
  void MakeLinkVisible(TkxNavBarItemLink* ALink, bool ATop = false) override;
  void MakeGroupVisible(TkxNavBarGroup* AGroup) override { MakeGroupVisible(AGroup, false, false); }
  // Opens the group first when asked, then scrolls until its caption shows (at the top when asked).
  virtual void MakeGroupVisible(TkxNavBarGroup* AGroup, bool AExpand, bool ATop);

  // The control's bar: shown while the groups reach below the client area (and it fits), its range the
  // groups' height; the groups moved by its position. A change of its visibility lays everything out
  // again, as the client width changed.
  virtual void CorrectScrollInfo();
  // The links' image edges at 96 dpi (left and right are scaled).
  virtual TRect GetAbsoluteLinksImageEdges() { return TRect(13, 4, 7, 4); }
  // The first group whose splitter holds P: its index, or -1.
  virtual Integer GetGroupViewInfoIndexAtSplitterPos(const TPoint& P);
  virtual TkxNavBarGroupViewInfo* GetGroupViewInfoAtSplitterPos(const TPoint& P);

  void AssignDefaultBackgroundStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultGroupBackgroundStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultGroupHeaderStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultGroupHeaderActiveStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultItemStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultItemDisabledStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultItemHotTrackedStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultItemPressedStyle(TkxNavBarBaseStyle* AStyle) override;

 protected:
  // A group opened since the last layout is scrolled into view, half the space between groups around it.
  void CheckJustExpandedGroup();
  bool IsEnoughSpaceForScrollBar();
  // Scrolls R (client coordinates) into view: ATop to 2 pixels below the top when asked or when R starts
  // above the client area, else R's bottom up to the client bottom when it reaches below; then a new layout.
  void ScrollToShow(const TRect& R, Integer ATop, bool AAtTop);

 private:
  bool FCorrectingScrollInfo = false;
};

class TkxNavBarExplorerBarGroupViewInfo : public TkxNavBarGroupViewInfo {
  KX_CLASS(TkxNavBarExplorerBarGroupViewInfo, TkxNavBarGroupViewInfo)
 public:
  // With a resizable hosted control (not in the group taking the free height) a splitter lies below a
  // top-block group or above a bottom-block one; a splitter higher than the space between groups widens
  // that space.
  void CalculateBounds(Integer& X, Integer& Y) override;
  void CorrectBounds(Integer dX, Integer dY) override;
  virtual Integer GetSplitterSize();

  TgxAlignmentVert Align() const { return FAlign; }
  const TRect& SplitterRect() const { return FSplitterRect; }
  bool UseRestSpace() const { return FUseRestSpace; }
  // Where the layout put the group: in which block, and whether it takes the free height.
  void SetPlace(TgxAlignmentVert AAlign, bool AUseRestSpace) {
    FAlign = AAlign;
    FUseRestSpace = AUseRestSpace;
  }
  // The rest-space group grows by the free height.
  void Grow(Integer dY);

 private:
  TgxAlignmentVert FAlign = vaTop;
  TRect FSplitterRect;
  bool FUseRestSpace = false;
};

class TkxNavBarExplorerBarLinkViewInfo : public TkxNavBarLinkViewInfo {
  KX_CLASS(TkxNavBarExplorerBarLinkViewInfo, TkxNavBarLinkViewInfo)
 public:
  TColor SeparatorColor() override { return GroupViewInfo()->BorderColor(); }
};

// Splitters are part 3, numbered by the group's index in the layout.
inline constexpr Integer kxNavBarExplorerBarSplitterPart = 3;

class TkxNavBarExplorerBarController : public TkxNavBarController {
  KX_CLASS(TkxNavBarExplorerBarController, TkxNavBarController)
 public:
  // The capture of a running splitter drag is released.
  void Destroy() override;
  TCursor GetCursor() override;
  TkxNavBarPart GetPartAtPos(const TPoint& P) override;
  void DoMouseDown(TMouseButton AButton, TShiftState AShift, const TPoint& P) override;
  void DoMouseMove(TShiftState AShift, const TPoint& P) override;
  void DoMouseUp(TMouseButton AButton, TShiftState AShift, const TPoint& P) override;

 protected:
  virtual void DoSplitterStartDrag(const TPoint& P);
  // A top-block control grows as the splitter moves down; a bottom-block one as it moves up (never to 0
  // or less), the scroll position following its growth.
  virtual void DoSplitterDrag(const TPoint& P);
  virtual void DoSplitterEndDrag();
  bool IsSplitterPart(const TkxNavBarPart& APart) const {
    return APart.MajorPartIndex == kxNavBarExplorerBarSplitterPart;
  }

 private:
  TkxNavBarExplorerBarGroupViewInfo* PressedSplitterGroup();

  TPoint FStartDragPoint;
  Integer FStartDragHeight = 0;
};

// A one-pixel frame in the border colour around the group's items, open at the top under a caption.
class TkxNavBarExplorerBarBorderPainter : public TkxNavBarCustomGroupBorderPainter {
 public:
  static const TkxNavBarExplorerBarBorderPainter& Instance();

 protected:
  void InternalDrawBorder(TCanvas* ACanvas, TRect R, TColor ABorderColor, bool AWithCaption) const override;
};

// Two chevrons in the sign colour, up while the group is open, over a raised edge while hot.
class TkxNavBarExplorerBarSignPainter : public TkxNavBarCustomSignPainter {
 public:
  static const TkxNavBarExplorerBarSignPainter& Instance();
  static void DrawSignSelection(TCanvas* ACanvas, const TRect& R, const TkxNavBarObjectStates& AState);

 protected:
  void InternalDrawSign(TCanvas* ACanvas, TRect R, TColor AForeColor, TColor ABackColor1, TColor ABackColor2,
                        const TkxNavBarObjectStates& AState) const override;
  // The raised edge behind a hot sign.
  virtual void DrawSelection(TCanvas* ACanvas, const TRect& R, const TkxNavBarObjectStates& AState) const {
    DrawSignSelection(ACanvas, R, AState);
  }
};

class TkxNavBarExplorerBarPainter : public TkxNavBarElementPainter {
  KX_CLASS(TkxNavBarExplorerBarPainter, TkxNavBarElementPainter)
 public:
  TClass GetViewInfoClass() override { return TkxNavBarExplorerBarViewInfo::StaticClass(); }
  TClass GetGroupViewInfoClass() override { return TkxNavBarExplorerBarGroupViewInfo::StaticClass(); }
  TClass GetLinkViewInfoClass() override { return TkxNavBarExplorerBarLinkViewInfo::StaticClass(); }
  TClass GetControllerClass() override { return TkxNavBarExplorerBarController::StaticClass(); }
  bool NeedScrollBar() override { return true; }
  TkxNavBarViewCategories GetCategories() override { return {nbvcExplorerBar}; }
  const TkxNavBarCustomGroupBorderPainter& GroupBorderPainterClass() override;
  const TkxNavBarCustomSignPainter& SignPainterClass() override;
  // The group, then its control's splitter when it has one.
  void DrawGroup(TkxNavBarGroupViewInfo* AInfo) override;
  // Nothing in these views; later explorer bars draw a grip.
  virtual void DrawGroupControlSplitter(TkxNavBarExplorerBarGroupViewInfo*) {}
};

class TkxNavBarUltraFlatExplorerBarPainter : public TkxNavBarExplorerBarPainter {
  KX_CLASS(TkxNavBarUltraFlatExplorerBarPainter, TkxNavBarExplorerBarPainter)
 public:
  const TkxNavBarCustomSelectionPainter& SelectionPainterClass() override;
};

// Registers the explorer bars (views 8, 9 and 10, in that order); the shut-down unregisters them.
void kxNavBarExplorerBarViewsInitialize();
void kxNavBarExplorerBarViewsFinalize();
