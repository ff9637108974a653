// The navigation pane's controller: it presses and hot-tracks the pane's parts, runs their clicks (an
// overflow icon activates its group, the header sign collapses or expands the pane, a collapsed link is
// clicked), moves groups between reflections and icons as the splitter is dragged, and keeps the pane's
// width consistent with its collapsed state.
#pragma once

#include "ui/navbar/kxNavBarBaseViews.h"
#include "ui/navbar/kxNavBarNavPanePainter.h"

class TkxNavBarPopupControl;

class TkxNavBarNavigationPaneController : public TkxNavBarNavigationBarController {
  KX_CLASS(TkxNavBarNavigationPaneController, TkxNavBarNavigationBarController)
 public:
  // An open popup is closed first, writing the inner nav bar's changes back, then freed.
  void Destroy() override;
  // The overflow icon, then the chevron, the header sign, the splitter, and in the collapsed strip its
  // link or else its bar; the null part elsewhere.
  TkxNavBarPart GetPartAtPos(const TPoint& P) override;
  void DoClick(const TkxNavBarPart& APart) override;
  // A press on a part holds it; elsewhere the nav bar's own handling.
  void DoMouseDown(TMouseButton AButton, TShiftState AShift, const TPoint& P) override;
  void DoMouseMove(TShiftState AShift, const TPoint& P) override;
  void DoMouseLeave() override;
  void DoSetHotPart(const TkxNavBarPart& APart) override;
  void DoSetPressedPart(const TkxNavBarPart& APart) override;
  bool CanFocusOnClick(const TPoint& P) override;
  // The sizing cursor over a held or hot splitter while captions show; the hot-group cursor over the
  // other parts.
  TCursor GetCursor() override;
  // A collapsed pane dragged wider than its least expanded width expands at that width, narrower it keeps
  // its collapsed width; a collapsible pane dragged narrower than that collapses.
  void DoCheckBounds(Integer& AWidth) override;
  // Over a part of the pane its own hint, with ShowOverflowPanelHints only; elsewhere the nav bar's.
  void DoShowHint(THintInfo& AHintInfo) override;
  TRect CalcHintRect(THintInfo& AHintInfo) override;

  // The hot part's hint text and the rectangle the hint stays up over.
  virtual void DoShowOverflowPanelHint(THintInfo& AHintInfo);
  // Measured as a group's or link's hint for an icon or a strip link (as one line for the other parts),
  // then offered to the nav bar's handler.
  virtual void GetNavPaneItemHintRect(const TPoint& ACursorPos, TRect& R);
  virtual void GetNavPaneItemHintText(String& AText);
  virtual void GetNavPaneItemHintCursorRect(TRect& R);
  // The pointer is over one of the pane's own parts.
  bool IsAnyItemHotTracked() const;

  // The state the painter draws a part in.
  TkxNavPanePartState GetNavPanePartState(const TkxNavBarPart& APart);
  // One step per move: more reflections above the splitter's upper threshold, more icons below its lower.
  void DoSplitterDrag(const TPoint& P);
  void ChangeNavBarCollapseState();
  // However the state changed (the header sign, the options), an open popup closes.
  void CollapseStateChanged() override;
  // The collapsed strip's popup with the active group, shown until it closes (it runs its own loop);
  // nothing while it shows, without an active group, or when the nav bar refuses.
  void ShowPopupControl();
  void ClosePopupControl();
  TkxNavBarPopupControl* PopupControl() const { return FPopupControl; }
  void DoOverflowPanelSignClick();
  TkxNavBarGroup* OverflowPanelGroup(Integer AIndex);
  Integer OriginalWidth();
  const TkxNavBarPart& DroppedDownPart() const { return FDroppedDownPart; }
  void SetDroppedDownPart(const TkxNavBarPart& Value);
  TkxNavBarNavigationPaneViewInfo* PaneViewInfo();

 private:
  TkxNavBarPart FDroppedDownPart;
  TkxNavBarPopupControl* FPopupControl = nullptr; // owned, made on first use
};
