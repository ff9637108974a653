// The tab control's controller: its hit test, and the mouse, wheel and keyboard input that selects,
// focuses and presses tabs, scrolls the row with the arrows (held arrows repeat on the shared timer),
// clicks the header and tab buttons, closes tabs with the middle button, starts tab drags, shows hints
// and opens the go dialog (the list of all tabs).
#pragma once

#include "platform/forms/Controls.h"
#include "platform/runtime/Object.h"
#include "ui/foundation/basecontrol/gxHintHelper.h"
#include "ui/pagecontrol/gxPCTabControl.h"

class TgxTabViewInfo;
class TgxTimer;
class TgxPCCustomElementViewInfo;
class TgxPCCustomTabButtonViewInfo;
class TkxCustomBuiltInPopupMenuAdapter;

// The delays of a held scroll arrow: the first repeat, then every further one (milliseconds).
constexpr Cardinal TabScrollingStartDelay = 300;
constexpr Cardinal TabScrollingDelay = 150;

// What lies under a point: hit bits by the elements' hit-test indexes, the element and the tab.
class TgxCustomTabControlHitTest : public TObject {
  KX_CLASS(TgxCustomTabControlHitTest, TObject)
 public:
  virtual void Create(TgxCustomTabControlController* AController);

  void Update(TShiftState AShift, const TPoint& APoint);
  // Clears, then asks the view info for the elements under the hit point.
  void Recalculate();
  void Clear();
  bool GetBitState(Integer AIndex) const { return (FFlags >> AIndex) & 1u; }
  void SetBitState(Integer AIndex, bool AValue);

  bool HitAtHeaderButton() const { return GetBitState(1) || GetBitState(5); }
  bool HitAtNavigatorButton() const { return GetBitState(1); }
  bool HitAtTab() const { return GetBitState(2); }
  bool HitAtTabButton() const { return GetBitState(3) || GetBitState(4); }
  bool HitAtTabCloseButton() const { return GetBitState(3); }
  TObject* HitObject() const { return FHitObject; }
  void SetHitObject(TObject* Value) { FHitObject = Value; }
  const TPoint& HitPoint() const { return FHitPoint; }
  void SetHitPoint(const TPoint& Value) { FHitPoint = Value; }
  TgxTabViewInfo* HitTab() const { return FHitTab; }
  void SetHitTab(TgxTabViewInfo* Value) { FHitTab = Value; }
  TShiftState Shift() const { return FShift; }
  TgxCustomTabControlController* Controller() const { return FController; }

 private:
  TgxCustomTabControlController* FController = nullptr;
  TObject* FHitObject = nullptr;
  unsigned FFlags = 0;
  TPoint FHitPoint{};
  TgxTabViewInfo* FHitTab = nullptr;
  TShiftState FShift;
};

// The hint helper of a tab control: the hint window opens below the mouse cursor.
class TgxCustomTabControlHintHelper : public TgxCustomHintHelper {
  KX_CLASS(TgxCustomTabControlHintHelper, TgxCustomHintHelper)
 public:
  virtual void Create(TgxCustomTabControlController* AController);

 protected:
  TWinControl* GetOwnerWinControl() override;
  void CorrectHintWindowRect(TRect& R) override;

 private:
  TgxCustomTabControlController* FController = nullptr;
};

using TgxPCGoDialogClickEvent = std::function<void(TObject* Sender, Integer ATabVisibleIndex)>;

// The list of all tabs that the go-dialog button opens.
class TgxPCCustomGoDialog : public TObject {
  KX_ABSTRACT_CLASS(TgxPCCustomGoDialog, TObject)
 public:
  virtual void Create(IgxTabControl* ATabControl);
  // Opens the list at a screen point.
  virtual void Popup(Integer X, Integer Y) = 0;
  TgxCustomTabControlViewInfo* ViewInfo() const { return FTabControl->GetViewInfo(); }
  IgxTabControl* TabControl() const { return FTabControl; }
  TgxPCGoDialogClickEvent OnClick;

 protected:
  IgxTabControl* FTabControl = nullptr;
};

// The go dialog as a popup menu of the registered popup-menu adapter class.
class TgxPCGoDialog : public TgxPCCustomGoDialog {
  KX_CLASS(TgxPCGoDialog, TgxPCCustomGoDialog)
 public:
  void Destroy() override;
  void Popup(Integer X, Integer Y) override;
  // Fills the adapter with the tabs (made on first use).
  void CreateItems();
  TkxCustomBuiltInPopupMenuAdapter* Adapter() const { return FAdapter; }

 private:
  void MenuItemClick(TObject* Sender);
  TkxCustomBuiltInPopupMenuAdapter* FAdapter = nullptr;
};

class TgxCustomTabControlController : public TObject {
  KX_CLASS(TgxCustomTabControlController, TObject)
 public:
  virtual void CheckHint();
  virtual bool DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos);
  virtual bool DoMouseWheelUp(TShiftState Shift, const TPoint& MousePos);
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void MouseLeave();
  virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void FocusChanged();
  virtual bool HandleDialogChar(Integer Key);
  // True when the key was used.
  virtual bool KeyDown(Word& Key, TShiftState Shift);
  virtual void DoTabClick(Integer ATabVisibleIndex, TShiftState AShift);
  virtual void TabClick(Integer ATabVisibleIndex, TShiftState AShift, bool AByMouse);
  virtual void TabDown(Integer ATabVisibleIndex, TShiftState AShift);
  virtual void TabUp(Integer ATabVisibleIndex, TShiftState AShift);
  virtual void TabButtonDown(TgxPCCustomTabButtonViewInfo* ATabButtonInfo);
  virtual void EndDragAndDrop(bool) {}
  virtual TClass GetDragAndDropObjectClass();
  virtual bool StartDragAndDrop(const TPoint& P);
  virtual void DoShowGoDialog();
  virtual TPoint GetClientToScreen(const TPoint& P);
  // The mouse cursor in client coordinates, (0, 0) without a window.
  virtual TPoint GetMouseCursorPos();
  virtual TPoint GetScreenToClient(const TPoint& P);
  virtual void GoDialogClickEventHandler(Integer ATabVisibleIndex);
  // The control's window, 0 while it has none.
  virtual HWND GetControlHandle();
  virtual TClass GetHintHelperClass();
  virtual void Create(TObject* AOwner);
  void Destroy() override;

  virtual void CloseButtonClick();
  void ShowGoDialog();
  void HideGoDialog(Integer ATabVisibleIndex);
  void ArrowButtonClick(TgxPCNavigatorButton AButton);
  void ArrowButtonMouseDown(TgxPCNavigatorButton AButton);
  void ScrollTabs(Integer ADelta);
  bool IsTabPressable();
  bool IsScrollTimerStarted() const;
  bool IsGoDialogShowing() const { return FIsGoDialogShowing; }

  TgxCustomTabControlHitTest* HitTest() const { return FHitTest; }
  TgxCustomTabControlHintHelper* HintHelper() const { return FHintHelper; }
  TgxPCCustomGoDialog* GoDialog() const { return FGoDialog; }
  TgxTimer* Timer() const { return FTimer; }
  IgxTabControl* IControl() const { return FIControl; }
  Integer MouseDownTabVisibleIndex() const { return FMouseDownTabVisibleIndex; }
  TObject* Owner() const { return FOwner; }
  TgxCustomTabControlViewInfo* ViewInfo() const;
  TgxCustomTabControlProperties* Properties() const;

 protected:
  void TimerHandler(TObject* Sender);
  void StopScrollTimer();
  // The next tab for a key; -1 when there is none.
  Integer GetNextTabVisibleIndex(Word AKey, TShiftState AShift);

  TgxCustomTabControlHintHelper* FHintHelper = nullptr;
  TgxPCCustomElementViewInfo* FHintObject = nullptr;
  TgxCustomTabControlHitTest* FHitTest = nullptr;
  IgxTabControl* FIControl = nullptr;
  TObject* FOwner = nullptr;
  TgxTimer* FTimer = nullptr;
  Integer FMouseDownTabVisibleIndex = -1;
  TgxPCCustomGoDialog* FGoDialog = nullptr;
  bool FIsGoDialogShowing = false;
  bool FGoDialogJustClosed = false;
};
