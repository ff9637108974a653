// What turns the mouse into the nav bar's group and link operations: the controller of a view, and the
// drop-target calculation of a drag over the nav bar.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "ui/foundation/hints/gxHint.h"
#include "ui/navbar/kxNavBarItems.h"

class TkxCustomNavBar;
class TkxNavBarPainter;
class TkxNavBarViewInfo;
class TkxNavBarGroupViewInfo;
class TkxNavBarLinkViewInfo;

// A part of a view that reacts by itself (views number their own); the null part is (-1, -1).
struct TkxNavBarPart {
  Integer MajorPartIndex = -1;
  Integer MinorPartIndex = -1;
  bool operator==(const TkxNavBarPart&) const = default;
};
inline TkxNavBarPart kxNavBarPart(Integer AMajor, Integer AMinor) {
  return TkxNavBarPart{AMajor, AMinor};
}
inline constexpr TkxNavBarPart kxNavBarNullPart{};

class TkxNavBarController : public TObject {
  KX_CLASS(TkxNavBarController, TObject)
 public:
  virtual void Create(TkxCustomNavBar* ANavBar);

  virtual bool CanFocusOnClick(const TPoint& P);
  virtual TCursor GetCursor() { return crDefault; }
  virtual TkxNavBarPart GetPartAtPos(const TPoint&) { return kxNavBarNullPart; }
  virtual void DoClick(const TkxNavBarPart&) {}
  // Selects the link when the nav bar selects links, then its item's OnClick, else the nav bar's
  // OnLinkClick.
  virtual void DoLinkClick(TkxCustomNavBar* ANavBar, TkxNavBarItemLink* ALink);
  virtual void DoLinkHotTrack(TkxCustomNavBar* ANavBar, TkxNavBarItemLink* ALink);
  virtual void DoLinkPress(TkxCustomNavBar* ANavBar, TkxNavBarItemLink* ALink);
  virtual void DoMouseDown(TMouseButton AButton, TShiftState AShift, const TPoint& P);
  virtual void DoMouseUp(TMouseButton AButton, TShiftState AShift, const TPoint& P);
  virtual void DoMouseMove(TShiftState AShift, const TPoint& P);
  virtual void DoMouseLeave() {}
  // Only with the pointer over the nav bar's window. A shown scroll bar moves (a page with Ctrl) unless
  // another control under the pointer with a vertical scroll range of its own takes the wheel; without
  // one the active group's links scroll a row up (positive delta) or down while the button that way is
  // enabled. Whether the nav bar scrolled.
  virtual bool DoMouseWheel(TShiftState AShift, Integer AWheelDelta, const TPoint& AMousePos);
  bool ControlUnderPointerTakesTheWheel(TShiftState AShift, Integer AWheelDelta, const TPoint& ACursor);
  // A width asked of the nav bar, checked by the view before it is taken.
  virtual void DoCheckBounds(Integer& /*AWidth*/) {}
  // The collapsed option of the navigation pane changed, whoever changed it.
  virtual void CollapseStateChanged() {}
  virtual void DoSetHotPart(const TkxNavBarPart&) {}
  virtual void DoSetPressedPart(const TkxNavBarPart&) {}
  // A group caption under the hint position gives a group hint (with ShowGroupsHint), else a selectable
  // link a link hint (with ShowLinksHint).
  virtual void DoShowHint(THintInfo& AHintInfo);
  virtual TRect CalcHintRect(THintInfo& AHintInfo);
  virtual void DoShowGroupHint(THintInfo& AHintInfo, TkxNavBarGroupViewInfo* AGroupInfo);
  virtual void DoShowLinkHint(THintInfo& AHintInfo, TkxNavBarLinkViewInfo* ALinkInfo);
  virtual TRect GetGroupHintRect(TkxNavBarGroup* AGroup);
  // The group's or item's hint, offered to the nav bar's handler, then cut at its first bar.
  virtual String GetGroupHintText(TkxNavBarGroup* AGroup);
  virtual TRect GetLinkHintRect(TkxNavBarItemLink* ALink);
  virtual String GetLinkHintText(TkxNavBarItemLink* ALink);
  // The hint text measured in the hint font on the client's width (word-wrapped when asked), with 6
  // pixels of room, at the origin.
  static TRect MeasureHintText(TkxCustomNavBar* ANavBar, TkxNavBarViewInfo* AViewInfo, bool AWordBreak);

  // No hint while dragging; the plain hint window gives way to the nav bar's, which the view paints.
  void ShowHint(THintInfo& AHintInfo, bool& ACanShow);

  // The selectable link and the group caption under P become the nav bar's hot ones.
  void UpdateHotTrack(TShiftState AShift, const TPoint& P);
  // The first link of the active group whose top differs from the first visible one's becomes the first
  // visible link; whether there was an active group to scroll.
  bool DoScrollUp();
  bool DoScrollDown();
  void SetHotPart(const TkxNavBarPart& APart);
  void SetPressedPart(const TkxNavBarPart& APart);

  TkxCustomNavBar* NavBar() const { return FNavBar; }
  TkxNavBarPainter* Painter() const;
  TkxNavBarViewInfo* ViewInfo() const;
  const TkxNavBarPart& HotPart() const { return FHotPart; }
  const TkxNavBarPart& PressedPart() const { return FPressedPart; }

 private:
  TkxNavBarPart FHotPart;
  TkxNavBarPart FPressedPart;
  TkxCustomNavBar* FNavBar = nullptr;
};

// The hint window of nav bars: sized by the controller, painted by the view.
class TkxNavBarHintWindow : public TgxBaseHintWindow {
  KX_CLASS(TkxNavBarHintWindow, TgxBaseHintWindow)
 public:
  TRect CalcHintRect(Integer AMaxWidth, const String& AHint, void* AData) override;
  TkxCustomNavBar* NavBar() const { return FNavBar; }

 protected:
  void Paint() override;

 private:
  TkxCustomNavBar* FNavBar = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Drop targets

enum TkxNavBarDropKind { dkNone, dkBefore, dkInside, dkAfter };
using TkxNavBarDropKinds = TSet<TkxNavBarDropKind>;

struct TkxNavBarDropTargetInfo {
  TkxNavBarGroup* Group = nullptr;
  Integer Position = -1;
  TkxNavBarDropKind Kind = dkNone;
};

// Where a dragged group, link or item would land under the nav bar's target point. The sources are the
// nav bar's (SourceGroup, SourceLink, SourceItem).
class TkxNavBarDropInfoCalculator : public TObject {
  KX_CLASS(TkxNavBarDropInfoCalculator, TObject)
 public:
  virtual void Create(TkxCustomNavBar* ANavBar);

  // Cancels a move onto the object's own place (just before or after itself) and a group dropped into
  // its own subtree. The position stays the place the user pointed at, where the mark is drawn.
  virtual void CheckDropInfo(TkxNavBarDropTargetInfo& AInfo);
  virtual bool CheckIfGroupFreeSpaceAreaTarget(const TPoint& P, TkxNavBarDropTargetInfo& AInfo);
  // The candidate (before, inside, after, less the excluded ones) that P's offset into R picks: a link
  // splits into halves, a caption into thirds.
  virtual TkxNavBarDropKind GetDropKind(const TPoint& P, const TRect& R, bool AVertical,
                                        const TkxNavBarDropKinds& AExcluded);
  virtual TPoint GetDropTargetPoint();
  virtual bool IsGroupCaptionTarget(const TPoint& P, TkxNavBarGroup*& AGroup, TRect& R);
  virtual bool IsTargetVerticalLayout(TkxNavBarGroup* AGroup);
  virtual bool IsLinkTarget(const TPoint& P, TkxNavBarItemLink*& ALink, TRect& R);
  virtual void Calculate(TkxNavBarDropTargetInfo& AInfo);

  TkxCustomNavBar* NavBar() const { return FNavBar; }

 private:
  TkxCustomNavBar* FNavBar = nullptr;
};

// The drag of a nav bar's group, link or item. One runs at a time in the process (kxNavBarDragObject),
// so every nav bar the pointer passes over sees it; it keeps the sources and the drop target under the
// pointer.
class TkxNavBarDragObject : public TObject {
  KX_CLASS(TkxNavBarDragObject, TObject)
 public:
  virtual void Create(TkxCustomNavBar* ANavBar, TDragObject*& ADragObject, TkxNavBarGroup* ASourceGroup,
                      TkxNavBarItemLink* ASourceLink, TkxNavBarItem* ASourceItem);
  // The drop target at the target object's pointer: worked out by the nav bar under the pointer (the
  // source nav bar, or another one), or by the source nav bar's customization dialog; none elsewhere.
  virtual void UpdateTargets();
  void ResetDropTargetInfo() { FDropTargetInfo = TkxNavBarDropTargetInfo(); }
  // A group or link that goes is forgotten as source and as target.
  void ObjectDestroyed(TObject* AObject);

  TkxCustomNavBar* NavBar() const { return FNavBar; }
  TkxNavBarGroup* SourceGroup() const { return FSourceGroup; }
  TkxNavBarItemLink* SourceLink() const { return FSourceLink; }
  // The item dragged in, else the dragged link's item while Ctrl is held (a copy), else nil.
  TkxNavBarItem* SourceItem() const;
  const TkxNavBarDropTargetInfo& DropTargetInfo() const { return FDropTargetInfo; }
  TkxNavBarDropKind DropKind() const { return FDropTargetInfo.Kind; }
  TkxNavBarGroup* TargetGroup() const { return FDropTargetInfo.Group; }
  Integer TargetPosition() const { return FDropTargetInfo.Position; }
  TObject* TargetObject() const { return FTargetObject; }
  void SetTargetObject(TObject* Value) { FTargetObject = Value; }

 private:
  TkxNavBarDropTargetInfo FDropTargetInfo;
  TkxCustomNavBar* FNavBar = nullptr;
  TkxNavBarGroup* FSourceGroup = nullptr;
  TkxNavBarItemLink* FSourceLink = nullptr;
  TkxNavBarItem* FSourceItem = nullptr;
  TObject* FTargetObject = nullptr;
};

// The nav bar drag that runs, or nil; made and freed by the nav bar that drags.
extern TkxNavBarDragObject* kxNavBarDragObject;

// The platform's object of a nav bar drag: its cursor tells what a drop would do where the pointer is.
class TkxNavBarDragControlObject : public TDragControlObject {
  KX_CLASS(TkxNavBarDragControlObject, TDragControlObject)
 public:
  // Over no nav bar the platform's cursor; over one that refuses, the no-drop cursor; else the drop
  // kind's (before, inside, after, in their copy form for a copy), the nav bar's own drag cursor
  // without a kind.
  TCursor GetDragCursor(bool Accepted, Integer X, Integer Y) override;
  // The control itself when it is a nav bar; the drag's nav bar when the control is a drop target of
  // that nav bar's customization dialog; else nil.
  virtual TkxCustomNavBar* GetNavBar(TControl* AControl);
};
