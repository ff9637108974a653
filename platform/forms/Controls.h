// Controls: the base control (TControl), windowed controls (TWinControl), controls painted by their
// parent (TGraphicControl) and windowed controls with a canvas (TCustomControl), their canvas, size
// constraints, drag objects and the mouse.
//
// Every message a control gets goes through WindowProc (a std::function, WndProc by default), so that
// a component may subclass a control by saving the old WindowProc and calling it from its own. WndProc
// ends in Dispatch, which runs the handler of the message map nearest to the control's class, or
// DefaultHandler; a windowed control's DefaultHandler calls the window's original procedure.
//
// A windowed control registers one window class per control class (named after the control class),
// whose procedure routes every window message to the control's WindowProc.
#pragma once

#include <vector>

#include "platform/forms/ActnList.h"
#include "platform/forms/Graphics.h"
#include "platform/forms/Messages.h"
#include "platform/runtime/Lists.h"

class TControl;
class TWinControl;
class TCustomForm;
class TPopupMenu;
class TDragObject;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
using TAlignSet = TSet<TAlign>;
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
// The anchors each alignment implies.
TAnchors AnchorAlign(TAlign Align);

enum TControlStyleItem {
  csAcceptsControls,
  csCaptureMouse,
  csDesignInteractive,
  csClickEvents,
  csFramed,
  csSetCaption,
  csOpaque,
  csDoubleClicks,
  csFixedWidth,
  csFixedHeight,
  csNoDesignVisible,
  csReplicatable,
  csNoStdEvents,
  csDisplayDragImage,
  csReflector,
  csActionClient,
  csMenuEvents,
  csNeedsBorderPaint,
  csParentBackground,
  csPannable,
  csAlignWithMargins,
  csGestures,
  csPaintBlackOpaqueOnGlass,
  csOverrideStylePaint
};
using TControlStyle = TSet<TControlStyleItem>;

enum TControlStateItem {
  csLButtonDown,
  csClicked,
  csPalette,
  csReadingState,
  csAlignmentNeeded,
  csFocusing,
  csCreating,
  csPaintCopy,
  csCustomPaint,
  csDestroyingHandle,
  csDocking,
  csDesignerHide,
  csPanning,
  csRecreating,
  csAligning,
  csGlassPaint,
  csPrintClient
};
using TControlState = TSet<TControlStateItem>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateItem {
  ssShift,
  ssAlt,
  ssCtrl,
  ssLeft,
  ssRight,
  ssMiddle,
  ssDouble,
  ssTouch,
  ssPen,
  ssCommand
};
using TShiftState = TSet<TShiftStateItem>;

using TCursor = SmallInt;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crSize = crSizeAll;
// The names of the cursors, as cursor properties are filed (crHandPoint ...).
TIdentMap CursorIdents();

enum TDragMode { dmManual, dmAutomatic };
enum TDragKind { dkDrag, dkDock };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
enum TDragMessage { dmDragEnter, dmDragLeave, dmDragMove, dmDragDrop, dmDragCancel, dmFindTarget };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
using TCaption = String;
using TImageIndex = Integer;
using TModalResult = Integer;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrClose = 8;
constexpr TModalResult mrHelp = 9;
constexpr TModalResult mrTryAgain = 10;
constexpr TModalResult mrContinue = 11;
constexpr TModalResult mrAll = 12;
constexpr TModalResult mrNoToAll = 13;
constexpr TModalResult mrYesToAll = 14;

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, Integer X, Integer Y)>;
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, Integer WheelDelta,
                                            TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent =
    std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, Char& Key)>;
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, Integer X, Integer Y,
                                          TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, Integer X, Integer Y)>;
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, Integer X, Integer Y)>;
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
using TCanResizeEvent =
    std::function<void(TObject* Sender, Integer& NewWidth, Integer& NewHeight, bool& Resize)>;
using TConstrainedResizeEvent = std::function<void(TObject* Sender, Integer& MinWidth, Integer& MinHeight,
                                                   Integer& MaxWidth, Integer& MaxHeight)>;

// What CreateParams fills in for CreateWnd.
struct TCreateParams {
  String Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  Integer X = 0;
  Integer Y = 0;
  Integer Width = 0;
  Integer Height = 0;
  HWND WndParent = nullptr;
  void* Param = nullptr;
  WNDCLASSW WindowClass{};
  String WinClassName;
};

// ---------------------------------------------------------------------------------------------------
// Shift states from the platform's key flags
TShiftState KeysToShiftState(Word Keys);
TShiftState KeyDataToShiftState(LongInt KeyData);
TShiftState KeyboardStateToShiftState();
// The keyboard's shift state now (KeyboardStateToShiftState).
TShiftState ShiftState();
inline LPARAM PointToLParam(const TPoint& P) {
  return MAKELPARAM(P.X, P.Y);
}
inline TPoint LParamToPoint(LPARAM L) {
  return TPoint(GET_X_LPARAM(L), GET_Y_LPARAM(L));
}
// Moves the device context's window origin so that drawing at (0, 0) lands at (DX, DY).
void MoveWindowOrg(HDC DC, Integer DX, Integer DY);

// ---------------------------------------------------------------------------------------------------
// The control's canvas: its device context comes from the control (a graphic control draws on its
// parent's window, clipped to its bounds) and is released by FreeHandle.
class TControlCanvas : public TCanvas {
  KX_CLASS(TControlCanvas, TCanvas)
 public:
  void Destroy() override;
  void FreeHandle();
  void UpdateTextFlags();
  TControl* Control() const { return FControl; }
  void SetControl(TControl* AControl);

 protected:
  void CreateHandle() override;

 private:
  TControl* FControl = nullptr;
  HDC FDeviceContext = nullptr;
  HWND FWindowHandle = nullptr;
};

// Minimum and maximum sizes of a control (0: no limit).
class TSizeConstraints : public TPersistent {
  KX_CLASS(TSizeConstraints, TPersistent)
 public:
  virtual void Create(TControl* Control);
  void Assign(TPersistent* Source) override;
  Integer MaxHeight() const { return FMaxHeight; }
  void SetMaxHeight(Integer Value);
  Integer MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(Integer Value);
  Integer MinHeight() const { return FMinHeight; }
  void SetMinHeight(Integer Value);
  Integer MinWidth() const { return FMinWidth; }
  void SetMinWidth(Integer Value);
  TControl* Control() const { return FControl; }
  TNotifyEvent OnChange;

 protected:
  virtual void Change();

 private:
  TControl* FControl = nullptr;
  Integer FMaxHeight = 0;
  Integer FMaxWidth = 0;
  Integer FMinHeight = 0;
  Integer FMinWidth = 0;
};

// ---------------------------------------------------------------------------------------------------
// Drag and drop
class TDragObject : public TObject {
  KX_CLASS(TDragObject, TObject)
 public:
  virtual void Assign(TDragObject* Source);
  // The cursor while over a target that accepts (or not).
  virtual TCursor GetDragCursor(bool Accepted, Integer X, Integer Y);
  virtual void Finished(TObject* Target, Integer X, Integer Y, bool Accepted);
  virtual String GetName();
  virtual void HideDragImage() {}
  virtual void ShowDragImage() {}
  virtual TControl* GetDragImages() { return nullptr; }

  bool AlwaysShowDragImages() const { return FAlwaysShowDragImages; }
  void SetAlwaysShowDragImages(bool Value) { FAlwaysShowDragImages = Value; }
  bool Cancelling() const { return FCancelling; }
  HWND DragHandle() const { return FDragHandle; }
  TPoint DragPos() const { return FDragPos; }
  void SetDragPos(const TPoint& Value) { FDragPos = Value; }
  TObject* DragTarget() const { return FDragTarget; }
  void SetDragTarget(TObject* Value) { FDragTarget = Value; }
  TPoint DragTargetPos() const { return FDragTargetPos; }
  bool Dropped() const { return FDropped; }
  Integer MouseDeltaX() const { return FMouseDeltaX; }
  Integer MouseDeltaY() const { return FMouseDeltaY; }

 private:
  friend class TControl;
  friend struct TDragEngine;
  bool FAlwaysShowDragImages = false;
  bool FCancelling = false;
  HWND FDragHandle = nullptr;
  TPoint FDragPos;
  TObject* FDragTarget = nullptr;
  TPoint FDragTargetPos;
  bool FDropped = false;
  Integer FMouseDeltaX = 0;
  Integer FMouseDeltaY = 0;
  bool FAutoCreated = false;
};

class TBaseDragControlObject : public TDragObject {
  KX_CLASS(TBaseDragControlObject, TDragObject)
 public:
  virtual void Create(TControl* AControl);
  void Assign(TDragObject* Source) override;
  // Ends the drag at the control (its OnEndDrag), with a nil target when not accepted.
  void Finished(TObject* Target, Integer X, Integer Y, bool Accepted) override;
  TControl* Control() const { return FControl; }
  void SetControl(TControl* Value) { FControl = Value; }

 protected:
  virtual void EndDrag(TObject* Target, Integer X, Integer Y);
  TControl* FControl = nullptr;
};

class TDragControlObject : public TBaseDragControlObject {
  KX_CLASS(TDragControlObject, TBaseDragControlObject)
 public:
  TCursor GetDragCursor(bool Accepted, Integer X, Integer Y) override;
};

class TDragControlObjectEx : public TDragControlObject {
  KX_CLASS(TDragControlObjectEx, TDragControlObject)
};

// The drag in progress, if any.
TDragObject* DragObject();
// Ends the drag in progress as a drop (Drop) or a cancel.
void CancelDrag();

// ---------------------------------------------------------------------------------------------------
// The link of a control to an action.
class TControlActionLink : public TActionLink {
  KX_CLASS(TControlActionLink, TActionLink)
 public:
  // Whether the control may show HintStr, which the action may change (TCustomAction::DoHint).
  virtual bool DoShowHint(String& HintStr);

 protected:
  void AssignClient(TObject* AClient) override;
  bool IsCaptionLinked() override;
  bool IsEnabledLinked() override;
  bool IsHintLinked() override;
  bool IsVisibleLinked() override;
  bool IsOnExecuteLinked() override;
  void SetCaption(const String& Value) override;
  void SetEnabled(bool Value) override;
  void SetHint(const String& Value) override;
  void SetVisible(bool Value) override;
  void SetOnExecute(const TNotifyEvent& Value) override;
  TControl* FClient = nullptr;
};

// ---------------------------------------------------------------------------------------------------
class TControl : public TComponent {
  KX_CLASS(TControl, TComponent)
  KX_PUBLISHED(TControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void AfterConstruction() override;
  void Destroy() override;
  void BeforeDestruction() override;

  // --- messages
  // Sends the message straight to the control's WindowProc; returns its result.
  LRESULT Perform(UINT Msg, WPARAM WParam, LPARAM LParam);
  template <class T> LRESULT Perform(UINT Msg, WPARAM WParam, T* LParam) {
    return Perform(Msg, WParam, reinterpret_cast<LPARAM>(LParam));
  }
  const TWndMethod& WindowProc() const { return FWindowProc; }
  void SetWindowProc(TWndMethod Value) { FWindowProc = std::move(Value); }
  // Runs the nearest message-map handler, else DefaultHandler.
  void Dispatch(TMessage& Message);
  virtual void DefaultHandler(TMessage& Message);
  // Runs the message-map handler of Message above class Cls on the chain (or DefaultHandler); what a
  // handler calls to pass its message on to its ancestors' handling.
  void InheritedMessage(TClass Cls, TMessage& Message);

  // --- parent and bounds
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  HWND ParentWindow() const { return FParentWindow; }
  Integer Left() const { return FLeft; }
  void SetLeft(Integer Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  Integer Top() const { return FTop; }
  void SetTop(Integer Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  Integer Height() const { return FHeight; }
  void SetHeight(Integer Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
  virtual void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
  TRect ClientRect() { return GetClientRect(); }
  Integer ClientWidth() { return ClientRect().Right; }
  void SetClientWidth(Integer Value) { SetClientSize(TPoint(Value, ClientHeight())); }
  Integer ClientHeight() { return ClientRect().Bottom; }
  void SetClientHeight(Integer Value) { SetClientSize(TPoint(ClientWidth(), Value)); }
  TPoint ClientOrigin() { return GetClientOrigin(); }
  TPoint ClientToScreen(const TPoint& Point);
  TPoint ScreenToClient(const TPoint& Point);
  TPoint ClientToParent(const TPoint& Point, TWinControl* AParent = nullptr);
  TPoint ParentToClient(const TPoint& Point, TWinControl* AParent = nullptr);
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);
  const TAnchors& Anchors() const { return FAnchors; }
  void SetAnchors(const TAnchors& Value);
  TSizeConstraints* Constraints() const { return FConstraints; }
  void SetConstraints(TSizeConstraints* Value) { FConstraints->Assign(Value); }
  bool AutoSize() const { return FAutoSize; }
  virtual void SetAutoSize(bool Value);
  void BringToFront() { SetZOrder(true); }
  void SendToBack() { SetZOrder(false); }
  virtual void SetZOrder(bool TopMost);
  virtual void ScaleBy(Integer M, Integer D);

  // --- state
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  void Show();
  void Hide() { SetVisible(false); }
  bool Enabled() const { return GetEnabled(); }
  virtual void SetEnabled(bool Value);
  const TControlStyle& ControlStyle() const { return FControlStyle; }
  void SetControlStyle(const TControlStyle& Value) { FControlStyle = Value; }
  const TControlState& ControlState() const { return FControlState; }
  void SetControlState(const TControlState& Value) { FControlState = Value; }
  bool IsControl() const { return FIsControl; }
  void SetIsControl(bool Value) { FIsControl = Value; }
  virtual bool Dragging();
  bool MouseCapture();
  void SetMouseCapture(bool Value);

  // --- text, colour, font
  String Caption() { return GetText(); }
  void SetCaption(const String& Value) { SetText(Value); }
  String Text() { return GetText(); }
  void SetText(const String& Value);
  Integer GetTextBuf(Char* Buffer, Integer BufSize);
  Integer GetTextLen();
  void SetTextBuf(const Char* Buffer);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  // The colour backgrounds and brushes are filled with: Color, or for clDefault the colour the control's
  // class gives it (the face its Create chain set).
  TColor FaceColor() const { return FColor == clDefault ? FDefaultColor : FColor; }
  TFont* Font() const { return FFont; }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  String Hint() const { return FHint; }
  virtual void SetHint(const String& Value) { FHint = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  TPopupMenu* PopupMenu() { return GetPopupMenu(); }
  virtual void SetPopupMenu(TPopupMenu* Value);
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode Value) { FBiDiMode = Value; }
  bool UseRightToLeftAlignment() const { return false; }
  bool UseRightToLeftReading() const { return false; }
  bool IsRightToLeft() const { return false; }
  // Text flags for the control's reading order: right-to-left alignment mirrors DT_LEFT and DT_RIGHT
  // (centring stays), right-to-left reading adds DT_RTLREADING.
  UINT DrawTextBiDiModeFlags(UINT Flags) const {
    if (UseRightToLeftAlignment()) {
      if ((Flags & DT_RIGHT) == DT_RIGHT)
        Flags &= ~DT_RIGHT;
      else if ((Flags & DT_CENTER) != DT_CENTER)
        Flags |= DT_RIGHT;
    }
    return Flags | DrawTextBiDiModeFlagsReadingOnly();
  }
  UINT DrawTextBiDiModeFlagsReadingOnly() const { return UseRightToLeftReading() ? DT_RTLREADING : 0; }
  TBasicAction* Action() const;
  void SetAction(TBasicAction* Value);
  // The help topic of the control (0: the parent's).
  Integer HelpContext() const { return FHelpContext; }
  void SetHelpContext(Integer Value) { FHelpContext = Value; }
  // Updates the action (its OnUpdate); the form's idle update calls it for its visible action clients.
  virtual void InitiateAction();
  TPoint DesignInfoPoint() const { return TPoint(); }

  // --- painting
  virtual void Invalidate();
  virtual void Update();
  virtual void Repaint();
  void Refresh() { Repaint(); }
  // Invalidates the control's area of its parent's window.
  void InvalidateControl(bool IsVisible, bool IsOpaque);

  // --- input
  void BeginDrag(bool Immediate, Integer Threshold = -1);
  void EndDrag(bool Drop);
  TDragMode DragMode() const { return FDragMode; }
  virtual void SetDragMode(TDragMode Value) { FDragMode = Value; }
  TDragKind DragKind() const { return FDragKind; }
  void SetDragKind(TDragKind Value) { FDragKind = Value; }
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor Value) { FDragCursor = Value; }
  // Runs the action linked, or OnClick (a control's own OnClick wins over its action).
  virtual void Click();
  virtual void DblClick();
  // A wheel message (WM_MOUSEWHEEL) that reached the control's window: its form is asked first
  // (TCustomForm::MouseWheelHandler); a control outside a form, or the form itself, has it as
  // CM_MOUSEWHEEL. Message.Result non-zero when someone took it.
  virtual void MouseWheelHandler(TMessage& Message);

  // Streaming: a control's parent component is its parent.
  TComponent* GetParentComponent() const override;
  bool HasParent() const override { return FParent != nullptr; }
  void SetParentComponent(TComponent* Value) override;

  // Events
  TNamedEvent<void(TObject*)> OnClick;
  TNamedEvent<void(TObject*)> OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TMouseWheelEvent OnMouseWheel;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TStartDragEvent OnStartDrag;
  TEndDragEvent OnEndDrag;
  TContextPopupEvent OnContextPopup;
  TNotifyEvent OnResize;
  TCanResizeEvent OnCanResize;
  TConstrainedResizeEvent OnConstrainedResize;

 protected:
  // Virtual constructor hooks and overridables of the class library.
  virtual void WndProc(TMessage& Message);
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void SetName(const String& Value) override;
  // A control read as a child takes the reader's parent as its parent.
  void ReadState(TReader* Reader) override;
  // Read, the control anchors to the size its parent has then.
  void Loaded() override;
  virtual TRect GetClientRect();
  virtual TPoint GetClientOrigin();
  virtual void SetClientSize(const TPoint& Value);
  virtual bool GetEnabled() const { return FEnabled; }
  virtual String GetText();
  virtual TPopupMenu* GetPopupMenu() { return FPopupMenu; }
  virtual void VisibleChanging() {}
  virtual void Changed();
  virtual void Resize();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  virtual bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos);
  virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
  virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
  virtual void DoContextPopup(TPoint MousePos, bool& Handled);
  virtual bool CanResize(Integer& NewWidth, Integer& NewHeight);
  virtual bool CanAutoSize(Integer& NewWidth, Integer& NewHeight);
  virtual void ConstrainedResize(Integer& MinWidth, Integer& MinHeight, Integer& MaxWidth,
                                 Integer& MaxHeight);
  virtual void DoConstrainedResize(Integer& NewWidth, Integer& NewHeight);
  bool DoCanResize(Integer& NewWidth, Integer& NewHeight);
  bool DoCanAutoSize(Integer& NewWidth, Integer& NewHeight);
  bool CheckNewSize(Integer& NewWidth, Integer& NewHeight);
  virtual void AdjustSize();
  virtual void ChangeScale(Integer M, Integer D);
  virtual void RequestAlign();
  void UpdateAnchorRules();
  void SendCancelMode(TControl* Sender);
  // Drag and drop
  virtual void DoStartDrag(TDragObject*& DragObject);
  virtual void DoEndDrag(TObject* Target, Integer X, Integer Y);
  virtual void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept);
  virtual void DragCanceled() {}
  virtual TClass GetDragObjectClass() { return TDragControlObject::StaticClass(); }
  void BeginAutoDrag();
  virtual void ActionChange(TObject* Sender, bool CheckDefaults);
  virtual TClass GetActionLinkClass() { return TControlActionLink::StaticClass(); }
  TControlActionLink* ActionLink() const { return FActionLink; }
  void FontChanged(TObject* Sender);
  void ConstraintsChanged(TObject* Sender);
  virtual void ValidateContainer(TComponent* AComponent);
  virtual void ValidateInsert(TComponent*) {}
  virtual bool GetFloating() { return false; }
  void SetParentWindowValue(HWND Value) { FParentWindow = Value; }

  // Message handlers
  void WMLButtonDown(TMessage& Message);
  void WMLButtonDblClk(TMessage& Message);
  void WMLButtonUp(TMessage& Message);
  void WMRButtonDown(TMessage& Message);
  void WMRButtonDblClk(TMessage& Message);
  void WMRButtonUp(TMessage& Message);
  void WMMButtonDown(TMessage& Message);
  void WMMButtonDblClk(TMessage& Message);
  void WMMButtonUp(TMessage& Message);
  void WMMouseMove(TMessage& Message);
  void WMMouseWheel(TMessage& Message);
  void WMCancelMode(TMessage& Message);
  void WMWindowPosChanged(TMessage& Message);
  void WMContextMenu(TMessage& Message);
  void CMVisibleChanged(TMessage& Message);
  void CMEnabledChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void CMColorChanged(TMessage& Message);
  void CMParentFontChanged(TMessage& Message);
  void CMParentColorChanged(TMessage& Message);
  void CMParentShowHintChanged(TMessage& Message);
  void CMHitTest(TMessage& Message);
  void CMMouseEnter(TMessage& Message);
  void CMMouseLeave(TMessage& Message);
  void CMMouseWheel(TMessage& Message);
  void CMHintShow(TMessage& Message);
  void CMDesignHitTest(TMessage& Message) { Message.Result = 0; }
  void CMDrag(TMessage& Message);

  TControlState FControlState;
  TControlStyle FControlStyle;
  bool IsColorStored() const { return !FParentColor; }
  bool IsFontStored() const { return !FParentFont; }
  // Filed only when not what the alignment gives, or what the linked action gives.
  bool IsAnchorsStored() const;
  bool IsCaptionStored() const;
  bool IsEnabledStored() const;
  bool IsHintStored() const;
  bool IsVisibleStored() const;
  TWinControl* FParent = nullptr;
  Integer FLeft = 0;
  Integer FTop = 0;
  Integer FWidth = 0;
  Integer FHeight = 0;
  TFont* FFont = nullptr;
  TColor FColor = clWindow;
  TColor FDefaultColor = clWindow; // the last colour set while the control was being made
  bool FConstructed = false;
  String FText;

 private:
  friend class TWinControl;
  friend class TControlActionLink;
  friend class TBaseDragControlObject;
  friend struct TDragEngine;
  void DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift);
  void DoMouseUp(TMessage& Message, TMouseButton Button);
  void DoActionChange(TObject* Sender);

  TWndMethod FWindowProc;
  HWND FParentWindow = nullptr;
  TAlign FAlign = alNone;
  TAnchors FAnchors{akLeft, akTop};
  TPoint FAnchorRules;
  TPoint FOriginalParentSize;
  bool FAnchorMove = false;
  TSizeConstraints* FConstraints = nullptr;
  bool FAutoSize = false;
  bool FVisible = true;
  bool FEnabled = true;
  bool FIsControl = false;
  bool FParentFont = true;
  bool FParentColor = true;
  bool FParentShowHint = true;
  bool FShowHint = false;
  String FHint;
  TCursor FCursor = crDefault;
  TPopupMenu* FPopupMenu = nullptr;
  TBiDiMode FBiDiMode = bdLeftToRight;
  TDragMode FDragMode = dmManual;
  TDragKind FDragKind = dkDrag;
  TCursor FDragCursor = crDrag;
  Integer FWheelAccumulator = 0;
  TControlActionLink* FActionLink = nullptr;
  Integer FHelpContext = 0;
};

using TControlClass = TClass;

// ---------------------------------------------------------------------------------------------------
class TWinControl : public TControl {
  KX_CLASS(TWinControl, TControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  // A control placed in a window that is not a control (a plug-in's host window).
  virtual void CreateParented(HWND ParentWindow);
  void Destroy() override;

  // --- the window
  HWND Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded();
  HWND WindowHandle() const { return FHandle; }
  void SetParentWindow(HWND Value);
  // Destroys the window and makes it anew with the current parameters (CM_RECREATEWND).
  void RecreateWnd();
  virtual void DefaultHandler(TMessage& Message) override;
  // The window's original procedure (the default one, or a subclassed class's).
  WNDPROC DefWndProc() const { return FDefWndProc; }
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  void SetZOrder(bool TopMost) override;
  void Invalidate() override;
  void Update() override;
  void Repaint() override;

  // --- children
  Integer ControlCount() const;
  TControl* Controls(Integer Index) const;
  // The controls filed as children: those owned by Root.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  bool ContainsControl(TControl* Control);
  TControl* ControlAtPos(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls = false,
                         bool AllLevels = false);
  TControl* FindChildControl(const String& ControlName);
  void Broadcast(TMessage& Message);
  void NotifyControls(UINT Msg);
  void PaintControls(HDC DC, TControl* First);
  void PaintTo(HDC DC, Integer X, Integer Y);
  void Realign() { AlignControl(nullptr); }
  void DisableAlign();
  void EnableAlign();
  bool AlignDisabled() const { return FAlignLevel != 0; }
  void ScaleBy(Integer M, Integer D) override;
  bool Showing() const { return FShowing; }

  // --- focus and tab order
  virtual bool CanFocus();
  virtual bool Focused();
  virtual void SetFocus();
  Integer TabOrder() const;
  void SetTabOrder(Integer Value);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  virtual void GetTabOrderList(TList* List);
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent);
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
  // Tells the form that this control (or one inside it) no longer may have the focus.
  void RemoveFocus(bool Removing);

  // --- painting options
  TBrush* Brush() const { return FBrush; }
  bool DoubleBuffered() const { return FDoubleBuffered; }
  void SetDoubleBuffered(bool Value);
  bool ParentDoubleBuffered() const { return FParentDoubleBuffered; }
  void SetParentDoubleBuffered(bool Value) { FParentDoubleBuffered = Value; }
  bool ParentBackground() const { return FControlStyle.Contains(csParentBackground); }
  virtual void SetParentBackground(bool Value);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value) { FBevelInner = Value; }
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value) { FBevelOuter = Value; }

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;

 protected:
  void WndProc(TMessage& Message) override;
  // Read with its children, which then take the tab order the stream gave them.
  void ReadState(TReader* Reader) override;
  virtual void MainWndProc(TMessage& Message);
  virtual void CreateParams(TCreateParams& Params);
  void CreateSubClass(TCreateParams& Params, const Char* ControlClassName);
  virtual void CreateHandle();
  virtual void CreateWnd();
  virtual void CreateWindowHandle(const TCreateParams& Params);
  virtual void DestroyHandle();
  virtual void DestroyWnd();
  virtual void DestroyWindowHandle();
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  virtual void AlignControl(TControl* AControl);
  virtual void AdjustClientRect(TRect& Rect);
  virtual bool CustomAlignInsertBefore(TControl*, TControl*) { return false; }
  virtual void CustomAlignPosition(TControl*, Integer&, Integer&, Integer&, Integer&, TRect&) {}
  virtual void ControlsAligned() {}
  virtual void PaintWindow(HDC DC);
  virtual void PaintHandler(TMessage& Message);
  TRect GetClientRect() override;
  TPoint GetClientOrigin() override;
  void SetClientSize(const TPoint& Value) override;
  // The size of the client area while there is no window yet (anchors are taken against it): the whole
  // control, unless the class knows its frame.
  virtual TPoint ClientSizeWithoutHandle() { return TPoint(FWidth, FHeight); }
  void AdjustSize() override;
  bool CanAutoSize(Integer& NewWidth, Integer& NewHeight) override;
  void ChangeScale(Integer M, Integer D) override;
  void UpdateBounds();
  void UpdateShowing();
  void UpdateControlState();
  virtual bool DoKeyDown(TMessage& Message);
  virtual bool DoKeyPress(TMessage& Message);
  virtual bool DoKeyUp(TMessage& Message);
  // The shared road of a key-down or key-up: the form's preview first, then Handler with the key.
  bool DoKeyEvent(TMessage& Message, bool (TWinControl::*Preview)(TMessage&),
                  void (TWinControl::*Handler)(Word&, TShiftState));
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyPress(Char& Key);
  virtual void KeyUp(Word& Key, TShiftState Shift);
  virtual void DoEnter();
  virtual void DoExit();
  virtual bool IsControlMouseMsg(TMessage& Message);
  virtual void SelectFirst();
  HWND PrecedingWindow(TWinControl* Control);
  bool DoControlMsg(HWND ControlHandle, TMessage& Message);

  void WMPaint(TMessage& Message);
  void WMEraseBkgnd(TMessage& Message);
  void WMNCDestroy(TMessage& Message);
  void WMSize(TMessage& Message);
  void WMMove(TMessage& Message);
  void WMWindowPosChanged(TMessage& Message);
  void WMWindowPosChanging(TMessage& Message);
  void WMSetCursor(TMessage& Message);
  void WMSetFocus(TMessage& Message);
  void WMKillFocus(TMessage& Message);
  void WMKeyDown(TMessage& Message);
  void WMSysKeyDown(TMessage& Message);
  void WMKeyUp(TMessage& Message);
  void WMSysKeyUp(TMessage& Message);
  void WMChar(TMessage& Message);
  void WMCommand(TMessage& Message);
  void WMNotify(TMessage& Message);
  void WMHScroll(TMessage& Message);
  void WMVScroll(TMessage& Message);
  void WMDrawItem(TMessage& Message);
  void WMCtlColor(TMessage& Message);
  void WMMouseLeave(TMessage& Message);
  // A key down offered to the form's short cuts (TCustomForm::IsShortCut) before the control has it.
  bool IsMenuKey(TMessage& Message);
  void CNKeyDown(TMessage& Message);
  void CNKeyUp(TMessage& Message);
  void CNChar(TMessage& Message);
  void CNSysKeyDown(TMessage& Message);
  void CNSysChar(TMessage& Message);
  void CMShowingChanged(TMessage& Message);
  void CMVisibleChanged(TMessage& Message);
  void CMEnabledChanged(TMessage& Message);
  void CMColorChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void CMTextChanged(TMessage& Message) { Message.Result = 0; }
  void CMDialogKey(TMessage& Message);
  void CMDialogChar(TMessage& Message);
  void CMEnter(TMessage& Message);
  void CMExit(TMessage& Message);
  // Passed on to every child: a form tells its controls which one took the focus.
  void CMFocusChanged(TMessage& Message) { Broadcast(Message); }
  void CMInvalidate(TMessage& Message);
  void CMRecreateWnd(TMessage& Message);
  void CMChildKey(TMessage& Message) { Message.Result = 0; }
  void CMWantSpecialKey(TMessage& Message) { Message.Result = 0; }
  // The children that take their ShowHint from this control follow it.
  void CMShowHintChanged(TMessage&) { NotifyControls(CM_PARENTSHOWHINTCHANGED); }

  HWND FHandle = nullptr;
  WNDPROC FDefWndProc = nullptr;
  TBrush* FBrush = nullptr;

 private:
  friend class TControl;
  friend class TCustomForm;
  friend LRESULT KxControlWndProc(HWND, UINT, WPARAM, LPARAM);
  void Insert(TControl* AControl);
  void Remove(TControl* AControl);
  void DoAlign(TControl* AControl, TAlign AAlign, TRect& Rect);
  void DoPosition(TControl* Control, TAlign AAlign, TRect& Rect);
  TControl* FindControlAt(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls, bool AllLevels);

  std::vector<TControl*> FControls;       // non-windowed children, bottom to top
  std::vector<TWinControl*> FWinControls; // windowed children, bottom to top
  std::vector<TWinControl*> FTabList;
  Integer FAlignLevel = 0;
  bool FShowing = false;
  bool FTabStop = false;
  bool FDoubleBuffered = false;
  bool FParentDoubleBuffered = true;
  TBevelCut FBevelInner = bvRaised;
  TBevelCut FBevelOuter = bvLowered;
  Integer FReadTabOrder = -1; // the tab order read, placed once the parent has all its children
};

// The windowed control behind a window handle (of this process's controls), or nil.
TWinControl* FindControl(HWND Handle);
// The windowed control whose window is at a screen position, or nil.
TWinControl* FindControlAtPos(const TPoint& Pos);
// The control (windowed or not) at a screen position, enabled unless AllowDisabled.
TControl* FindDragTarget(const TPoint& Pos, bool AllowDisabled);
TControl* GetCaptureControl();
void SetCaptureControl(TControl* Control);

// ---------------------------------------------------------------------------------------------------
// A control without a window, painted by its parent on the parent's window.
class TGraphicControl : public TControl {
  KX_CLASS(TGraphicControl, TControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TCanvas* Canvas() const { return FCanvas; }
  TNotifyEvent OnPaint;

 protected:
  virtual void Paint();
  void WMPaint(TMessage& Message);

 private:
  TCanvas* FCanvas = nullptr;
};

// A windowed control with a canvas that Paint draws on.
class TCustomControl : public TWinControl {
  KX_CLASS(TCustomControl, TWinControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TCanvas* Canvas() const { return FCanvas; }
  TNotifyEvent OnPaint;

 protected:
  virtual void Paint();
  void PaintWindow(HDC DC) override;
  void WMPaint(TMessage& Message);

 private:
  TCanvas* FCanvas = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// The mouse: position, capture and wheel settings.
class TMouse : public TObject {
  KX_CLASS(TMouse, TObject)
 public:
  void Create() {}
  TControl* Capture();
  void SetCapture(TControl* Value) { SetCaptureControl(Value); }
  TPoint CursorPos();
  void SetCursorPos(const TPoint& Value);
  bool DragImmediate() const { return FDragImmediate; }
  void SetDragImmediate(bool Value) { FDragImmediate = Value; }
  Integer DragThreshold() const { return FDragThreshold; }
  void SetDragThreshold(Integer Value) { FDragThreshold = Value; }
  bool MousePresent() const { return true; }
  bool WheelPresent() const { return true; }
  Integer WheelScrollLines();

 private:
  bool FDragImmediate = true;
  Integer FDragThreshold = 5;
};

extern TMouse* Mouse;

// Showing a popup menu is the menus' business; they install this when they come. It returns whether
// the menu was shown.
using TPopupMenuProc = bool (*)(TPopupMenu* Menu, TControl* Sender, const TPoint& ScreenPos);
extern TPopupMenuProc PopupMenuProc;
