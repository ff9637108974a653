// The native list box that a container hosts as its inner control. It hands keys, mouse, clicks, wheel,
// drag and drop and the context menu to its container first; lays the layer's own scroll bars
// (TgxScrollBar) over its native bars and keeps them in step after every message that can move them
// (not while redraw is off: switching it back on catches up once; nor off the screen: its first paint
// on the screen catches up); fills the corner between both bars as the size grip in the painter's
// colour; and selects items by typing their first letters, a pause of AutoCompleteDelay milliseconds on
// the clock starting a new prefix.
//
// It tells its container about changes: the short-refresh message when it gains or loses the focus,
// the update-scroll-bars message after it moved or scrolled.
#pragma once

#include "platform/forms/StdCtrlsListBox.h"
#include "ui/editors/gxContainer.h"
#include "ui/editors/gxContainerUtils.h"
#include "ui/foundation/basecontrol/gxScrollBar.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/skins/gxLookAndFeels.h"

class TgxCustomInnerListBox : public TListBox, public IgxContainerInnerControl {
  KX_CLASS(TgxCustomInnerListBox, TListBox)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // --- introduced virtual operations, in slot order
  virtual void DoAutoComplete(Char& Key);
  virtual void LookAndFeelChanged(TObject* Sender);
  virtual bool NeedDrawFocusRect();
  virtual void SetExternalScrollBarsParameters();

  // --- IgxContainerInnerControl
  TWinControl* Control() override { return this; }
  TgxContainer* ControlContainer() override { return FContainer; }

  // --- size grip
  // With both of the layer's bars visible, the corner between them relative to the window rectangle.
  TRect GetSizeGripRect();
  void DrawSizeGrip();

  // --- properties
  TgxContainer* Container() const { return FContainer; }
  bool IsRedrawLocked() const { return FIsRedrawLocked; }
  TgxCanvas* gxCanvas() const { return FCanvas; }
  TgxScrollBar* HScrollBar() const { return FHScrollBar; }
  TgxScrollBar* VScrollBar() const { return FVScrollBar; }
  TgxLookAndFeel* LookAndFeel() const { return FLookAndFeel; }
  bool AutoComplete() const { return FAutoComplete; }
  void SetAutoComplete(bool Value) { FAutoComplete = Value; }
  Cardinal AutoCompleteDelay() const { return FAutoCompleteDelay; }
  void SetAutoCompleteDelay(Cardinal Value) { FAutoCompleteDelay = Value; }
  const String& AutoCompleteFilter() const { return FAutoCompleteFilter; }

  void Click() override;
  void DblClick() override;
  void DefaultHandler(TMessage& Message) override;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void WndProc(TMessage& Message) override;
  void DestroyWindowHandle() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseEnter() override {}
  void MouseLeave() override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override;
  TPopupMenu* GetPopupMenu() override;

  void SaveCanvasParametersForFocusRect();
  void RestoreCanvasParametersForFocusRect();

  void CNDrawItem(TMessage& Message);

 private:
  TgxScrollBar* CreateScrollBar(TScrollBarKind AKind);
  void SetScrollBarParameters(TgxScrollBar* ABar, TScrollBarKind AKind);
  // Bars last placed while the window was off the screen (a parent hidden, as a form's list filled
  // before the form shows, or a combo's list filled before it drops down) are placed again at its first
  // paint on the screen: showing a parent sends the list no message of its own.
  void PlaceScrollBarsOnScreen();
  void HScrollHandler(TObject* Sender, TScrollCode ScrollCode, Integer& ScrollPos);
  void VScrollHandler(TObject* Sender, TScrollCode ScrollCode, Integer& ScrollPos);
  void ReadNativePosition(TgxScrollBar* ABar, Integer ABarKind);
  void PostToContainer(UINT AMsg);
  void WMLButtonDown(TMessage& Message);

  String FAutoCompleteFilter;
  TgxCanvas* FCanvas = nullptr;
  TgxScrollBar* FHScrollBar = nullptr;
  bool FIsRedrawLocked = false;
  TgxLookAndFeel* FLookAndFeel = nullptr;
  TColor FPrevBrushColor = clNone;
  TColor FPrevFontColor = clNone;
  Cardinal FPrevKeyPressTime = 0;
  bool FScrollBarsCalculating = false;
  bool FScrollBarsPlacedOffScreen = false;
  Integer FScrollBarsLockCount = 0;
  TgxScrollBar* FVScrollBar = nullptr;
  TgxContainer* FContainer = nullptr;
  bool FAutoComplete = true;
  Cardinal FAutoCompleteDelay = 500;
};
