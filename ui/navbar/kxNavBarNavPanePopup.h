// The collapsed navigation pane's popup: a window beside the strip carrying an inner nav bar that shows
// the active group (its child groups, links and hosted control). A link clicked in it is clicked in the
// pane's own nav bar; what was reordered in it is written back when it closes. Its outer edge resizes it.
#pragma once

#include <map>
#include <vector>

#include "ui/editors/gxContainerPopup.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarNavPaneController.h"

class TgxObjectLink;
class TgxSizeFrame;
class TkxNavBarPopupInnerControl;

// The popup's bounds (origin at its top-left) and where it goes beside the pane.
class TkxNavBarPopupControlViewInfo : public TkxNavBarNavigationPaneCustomViewInfo {
  KX_CLASS(TkxNavBarPopupControlViewInfo, TkxNavBarNavigationPaneCustomViewInfo)
 public:
  // As high as the active group's links (with the border), at most GetMaxHeight; a group that hosts a
  // control always takes GetMaxHeight. AWidth is the inner width.
  virtual void CalculateBounds(Integer AWidth);
  // Screen position: just under the header, outside the pane on the side it expands to.
  virtual TPoint CalculatePosition();
  virtual TRect GetBorderOffsets();
  virtual Integer GetMaxHeight();
  virtual Integer GetMinWidth();
  // On the outer edge (the frame on the side the pane expands to).
  virtual bool IsPtSizeGrip(const TPoint& P);

  TRect ClientRect();
  const TRect& Rect() const { return FRect; }

 private:
  TRect FRect;
};

enum TkxNavBarPopupControlState { pcsSizing, pcsOverSizeGrip };
using TkxNavBarPopupControlStates = TSet<TkxNavBarPopupControlState>;

class TkxNavBarPopupControl : public TgxCustomPopupWindow {
  KX_CLASS(TkxNavBarPopupControl, TgxCustomPopupWindow)
 public:
  using TgxCustomPopupWindow::Create;
  virtual void Create(TkxCustomNavBar* ANavBar);
  void Destroy() override;

  void Popup(TWinControl* AFocusedControl) override;
  // The inner nav bar's changes go to the pane's nav bar first; a running resize is cancelled.
  void CloseUp() override;
  bool NeedIgnoreMouseMessageAfterCloseUp(HWND, UINT, TShiftState, const TPoint&) override { return true; }

  // Sizing by the outer edge; AScreenPoint is where the mouse went down.
  void BeginResize(const TPoint& AScreenPoint);
  void EndResize(bool ACancel);
  void SetNewBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);

  TkxCustomNavBar* NavBar() const { return FNavBar; }
  TkxNavBarPopupInnerControl* InnerControl() const { return FInnerControl; }
  TkxNavBarPopupControlViewInfo* PopupViewInfo() const { return FViewInfo; }
  const TkxNavBarPopupControlStates& InternalState() const { return FInternalState; }
  Integer OriginalWidth() const { return FOriginalWidth; }
  // The frame shown while sizing (screen coordinates), empty otherwise.
  TRect SizeFrameBounds() const { return FSizeFrameBounds; }

 protected:
  void InitPopup() override;
  TSize CalculateSize() override;
  TPoint CalculatePosition(const TSize& ASize) override;
  void DoShowed() override;
  void AdjustClientRect(TRect& Rect) override;
  void Paint() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

 private:
  TkxNavBarNavigationPaneController* Controller();
  void DrawSizeFrame(const TRect& R);
  void RefreshPopupWindow();

  Integer FCapturePointOffset = 0;
  TkxCustomNavBar* FNavBar = nullptr;
  Integer FOriginalWidth = 0;
  TkxNavBarPopupInnerControl* FInnerControl = nullptr; // owned (a child control)
  TkxNavBarPopupControlStates FInternalState;
  TgxSizeFrame* FSizeFrame = nullptr; // owned while sizing
  TRect FSizeFrameBounds;
  TkxNavBarPopupControlViewInfo* FViewInfo = nullptr; // owned from popup to close
};

// The nav bar inside the popup: one group, a copy of the master's active group. Its links refer to the
// master's links and its groups map to the master's groups through object links, so that a master link
// or group freed while the popup is open is only skipped.
class TkxNavBarPopupInnerControl : public TkxCustomNavBar {
  KX_CLASS(TkxNavBarPopupInnerControl, TkxCustomNavBar)
 public:
  using TkxCustomNavBar::Create;
  virtual void Create(TkxNavBarPopupControl* APopupControl);
  void Destroy() override;
  TkxCustomNavBar* GetMasterNavBar() override { return FNavBar; }

  // Copies the master's look and options and clones its active group.
  void UpdateData();
  // Writes the inner group's order, links and properties back into the master's active group.
  void UpdateOriginalData();
  // The master link an inner link stands for, or nil (a link made in the popup, or one whose master link
  // is gone).
  TkxNavBarItemLink* MasterLink(TkxNavBarItemLink* ALink);
  TkxNavBarGroup* MasterGroup(TkxNavBarGroup* AGroup);
  // The master link of the inner link at a point given in the master nav bar's client coordinates (taken
  // there through the screen), else nil.
  TkxNavBarItemLink* GetLinkAtPos(const TPoint& AMasterPoint);
  TkxNavBarPopupControl* PopupControl() const { return FPopupControl; }

 private:
  void CloneGroupChildren(TkxNavBarGroup* AMaster, TkxNavBarGroup* AInner);
  void AssignGroupProperties(TkxNavBarGroup* ASource, TkxNavBarGroup* ADest);
  void AcceptActiveGroupControl(TkxNavBarGroup* ASource, TkxNavBarGroup* ADest);
  void SynchronizeGroupChildren(TkxNavBarGroup* AInner, TkxNavBarGroup* AMaster);
  void ClearMapping();

  TkxCustomNavBar* FNavBar = nullptr;
  TkxNavBarPopupControl* FPopupControl = nullptr;
  std::map<TkxNavBarGroup*, TgxObjectLink*> FGroupMapping; // inner group to its master group (owned links)
  // The links to the master links (owned); an inner link's Data holds its own.
  std::vector<TgxObjectLink*> FLinkLinks;
};

// The inner nav bar's controller: link clicks, presses and hot tracking go to the master nav bar's
// links; a press on the size grip starts the popup's resize.
class TkxNavBarPopupInnerControlController : public TkxNavBarNavigationPaneController {
  KX_CLASS(TkxNavBarPopupInnerControlController, TkxNavBarNavigationPaneController)
 public:
  TCursor GetCursor() override;
  // Selects the link in the popup, closes the popup, then clicks the master link; a link without one
  // clicks nothing.
  void DoLinkClick(TkxCustomNavBar* ANavBar, TkxNavBarItemLink* ALink) override;
  void DoLinkHotTrack(TkxCustomNavBar* ANavBar, TkxNavBarItemLink* ALink) override;
  void DoLinkPress(TkxCustomNavBar* ANavBar, TkxNavBarItemLink* ALink) override;
  void DoMouseDown(TMouseButton AButton, TShiftState AShift, const TPoint& P) override;
  void DoMouseMove(TShiftState AShift, const TPoint& P) override;

  bool OverSizeGrip() const { return FOverSizeGrip; }

 private:
  TkxNavBarPopupInnerControl* Inner();
  bool FOverSizeGrip = false;
};
