// The base of every custom-drawn control: a windowed control with the layer's canvas, a painting path
// that double-buffers, a look-and-feel whose painter draws its border and bars, main scroll bars
// (windowed children or painted ones), and its mouse, keyboard, focus, context-menu, drag-and-drop and
// touch handling. Also the base of components that live inside such a control.
#pragma once

#include <memory>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/Menus.h"
#include "ui/foundation/basecontrol/gxControlsScrollBars.h"
#include "ui/foundation/basecontrol/gxScrollBar.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxGestures.h"
#include "ui/skins/gxLookAndFeels.h"

class TgxControl;
class TgxControlScrollBarsManager;
class TgxDragAndDropObject;
class TgxDragImageList;
class TgxCustomLookAndFeelPainter;

enum TgxControlActivateType { atOther, atByMouse, atByMouseNonClientArea };
enum TgxControlBorderStyle { gxcbsNone, gxcbsDefault };
enum TgxDragAndDropState { ddsNone, ddsStarting, ddsInProcess };
enum TgxKey { kAll, kArrows, kChars, kTab };
using TgxKeys = TSet<TgxKey>;

// The foundation's own messages: recheck the thickness of the scroll bars; a key that reached a
// control's default handler, offered to the application window first.
constexpr UINT KXM_NCSIZECHANGED = 0x8065;
constexpr UINT KXM_DEFAULTHANDLERKEY = 0x806B;

// Told when a control's font changes.
class IgxFontListener {
 public:
  virtual ~IgxFontListener() = default;
  virtual void Changed(TObject* Sender, TFont* AFont) = 0;
};

// A control that can show a frozen picture of itself; the picture of the control that locks it serves
// its children too.
class IgxLockedStatePaint {
 public:
  virtual ~IgxLockedStatePaint() = default;
  virtual TgxBitmap* GetImage() = 0;
  virtual bool IsImageReady() = 0;
  virtual TWinControl* GetLockingControl() = 0;
};

// A control that shows a frozen picture of itself and is told of font changes meanwhile.
class IgxLockedStateFontChanged {
 public:
  virtual ~IgxLockedStateFontChanged() = default;
  virtual void FontChanged(TFont* AFont) = 0;
};

// An object inside a control that can own the mouse capture and is told to cancel its mode.
class IgxMouseCaptureObject {
 public:
  virtual ~IgxMouseCaptureObject() = default;
  virtual void DoCancelMode() = 0;
};

// A child that decides itself whether it needs repainting when its parent changes.
class IgxTransparentControl {
 public:
  virtual ~IgxTransparentControl() = default;
  virtual bool IsTransparentRegionsPresent() = 0;
};

class TgxControl : public TCustomControl,
                   public IgxScrollBarOwner,
                   public IkxGestureOwner,
                   public IkxGestureClient,
                   public ITouchControl,
                   public IgxLookAndFeelContainer,
                   public IkxSystemInfoListener,
                   public IkxLocalizerListener {
  KX_CLASS(TgxControl, TCustomControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // --- gestures
  void BeginGestureScroll(const TPoint& APos) override;
  virtual bool CanScrollContentByGestureWithoutScrollBars() { return false; }
  virtual void CheckOverpan(TScrollBarKind AScrollKind, Integer ANewPos, Integer AMin, Integer AMax,
                            Integer ADeltaX, Integer ADeltaY);
  virtual void DoGestureScroll(TScrollBarKind AScrollKind, Integer ANewScrollPos);
  void EndGestureScroll() override {}
  virtual TInteractiveGestures GetDefaultInteractiveGestures();
  virtual TInteractiveGestureOptions GetDefaultInteractiveGestureOptions();
  void GestureScroll(Integer ADeltaX, Integer ADeltaY) override;
  virtual bool CanProcessScrollEvents() { return Enabled(); }
  virtual bool IsDefaultGesture(Integer AGestureID);
  virtual bool IsGestureHelperMessage(TMessage& Message);
  virtual bool IsGestureScrolling();
  virtual bool IsScrollBarBasedGestureScroll(TScrollBarKind) { return true; }
  virtual Integer GetDefaultPanOptions() { return 31; }
  virtual void ScrollContentByGesture(TScrollBarKind, Integer) {}

  virtual bool DoShowPopupMenu(TComponent* AMenu, Integer X, Integer Y);
  virtual bool InternalMouseWheel(TShiftState Shift, Integer WheelDelta, const TPoint& MousePos);
  virtual bool IsDoubleBufferedNeeded();
  virtual void Modified();
  virtual void EraseBackground(HDC DC);
  virtual void EraseBackground(TgxCanvas* ACanvas, const TRect& ARect);
  virtual void PaintNonClientArea(TgxCanvas*) {}

  virtual void AfterMouseDown(TMouseButton AButton, Integer X, Integer Y);
  virtual void BeforeMouseDown(TMouseButton, TShiftState, Integer, Integer) {}
  virtual void BringInternalControlsToFront();
  virtual void CancelMouseOperations();
  virtual void DoPaint();
  virtual void DrawBorder(TgxCanvas* ACanvas);
  virtual void DrawScrollBars(TgxCanvas* ACanvas);
  virtual Integer GetBorderSize();
  virtual TRect GetBounds();
  virtual TRect GetClientBounds();
  virtual TRect GetClientOffsets() { return TRect(); }
  virtual TCursor GetCurrentCursor(Integer X, Integer Y);
  virtual bool GetIsDesigning();
  virtual bool GetIsFocused() { return Focused(); }
  virtual TClass GetMainScrollBarsClass();
  virtual TgxMouseWheelScrollingKind GetMouseWheelScrollingKind();
  virtual bool GetPaintBlackOpaqueOnGlass() { return ControlStyle().Contains(csPaintBlackOpaqueOnGlass); }
  virtual TClass GetScrollBarClass(TScrollBarKind AKind);
  virtual TClass GetSizeGripClass();
  virtual void InitControl();
  virtual void SetPaintRegion();
  virtual String GetStatusHint(const TPoint&) { return FOriginalHint; }
  virtual bool AllowCompositionPainting() { return true; }

  virtual bool CanFocusOnClick();
  virtual bool CanFocusOnClick(Integer X, Integer Y);
  virtual bool FocusWhenChildIsClicked(TControl* AChild);
  virtual bool HasBackground();
  virtual bool HasNonClientArea() { return false; }
  virtual bool IsMouseWheelHandleNeeded();
  virtual bool IsTransparentBackground();
  virtual bool IsInternalControl(TControl* AControl);
  virtual bool NeedRedrawOnResize() { return false; }
  virtual bool UpdateMousePositionIfControlMoved() { return true; }
  virtual void ParentBackgroundChanged() {}

  bool AllowGesture(TGestureID AGestureId) override;
  bool AllowPan(TScrollBarKind AScrollKind) override;
  Integer GetPanOptions() override;
  bool IsPanArea(const TPoint& APoint) override;
  bool NeedPanningFeedback(TScrollBarKind) override { return true; }
  TObject* GetGestureClient(const TPoint& APoint) override;
  HWND GetGestureClientHandle() override;
  bool IsGestureTarget(HWND AWnd) override;
  TPoint ScreenToClient(const TPoint& APoint) override { return TControl::ScreenToClient(APoint); }

  virtual TgxLookAndFeel* GetLookAndFeelValue() { return LookAndFeel(); }
  virtual TgxLookAndFeel* GetScrollBarLookAndFeel() { return LookAndFeel(); }
  virtual TgxCustomLookAndFeelPainter* GetLookAndFeelPainter();
  virtual void LookAndFeelChanged(TgxLookAndFeel*, const TgxLookAndFeelValues&) {}

  // --- scroll bars
  virtual bool CanScrollLineWithoutScrollBars(TgxDirection) { return false; }
  virtual bool CanUpdateScrollBars() { return NeedsScrollBars(); }
  virtual void DoUpdateScrollBars();
  virtual TRect GetHScrollBarBounds();
  virtual TRect GetSizeGripBounds();
  virtual TScrollStyle GetSystemSizeScrollBars() { return ssBoth; }
  virtual TRect GetVScrollBarBounds();
  virtual void InitScrollBarsParameters() {}
  virtual void InitScrollBarsParametersCache() {}
  virtual bool IsPixelScrollBar(TScrollBarKind) { return false; }
  virtual bool IsScrollBarsArea(const TPoint& P);
  virtual bool IsSizeGripArea(const TPoint& P);
  virtual bool IsSizeGripVisible();
  virtual bool NeedsScrollBars() { return true; }
  virtual bool NeedsToBringInternalControlsToFront() { return !IsDesigning(); }
  virtual void Scroll(TScrollBarKind, TScrollCode, Integer&) {}
  virtual void SetInternalControlsBounds();
  virtual void UpdateInternalControlsState();
  virtual void UpdateScrollBars();

  // --- drag and drop
  virtual bool AllowAutoDragAndDropAtDesignTime(Integer, Integer, TShiftState) { return true; }
  virtual bool CanCancelDragStartOnCaptureObjectClear() { return true; }
  virtual TgxDragAndDropObject* CreateDragAndDropObject();
  virtual void DoFinishDragAndDrop(bool Accepted);
  virtual TClass GetDragAndDropObjectClass();
  virtual void DrawDragImage(TgxCanvas*, const TRect&) {}
  virtual TClass GetDragImagesClass();
  virtual TSize GetDragImagesSize() { return TSize(); }
  virtual bool GetIsCopyDragDrop();
  virtual bool HasDragImages() { return false; }
  virtual void InitDragImages(TgxDragImageList* ADragImages);

  virtual bool CanFocusEx();
  virtual bool AcceptMousePosForClick(Integer X, Integer Y);
  virtual bool IsMouseInPressedArea(Integer X, Integer Y);
  virtual void ScrollContent(TgxDirection ADirection);
  void TranslationChanged() override {}
  void SystemInfoChanged(Cardinal AParameter) override;

  // --- further overridables
  virtual void AddChildComponent(TComponent* AComponent);
  virtual void RemoveChildComponent(TComponent* AComponent);
  virtual void DoCancelMode();
  virtual bool GetDesignHitTest(Integer X, Integer Y, TShiftState Shift);
  TClass GetDragObjectClass() override;
  virtual void MouseEnter(TControl* AControl);
  virtual void MouseLeave(TControl* AControl);
  virtual void FocusEnter() {}
  virtual void FocusLeave() {}
  virtual bool MayFocus() { return true; }
  virtual void BoundsChanged();
  virtual void ColorChanged() {}
  virtual void CursorChanged() {}
  virtual void FocusChanged();
  virtual void FontChanged();
  virtual void TextChanged() {}
  virtual void VisibleChanged() {}
  virtual bool AllowDragAndDropWithoutFocus() { return false; }
  virtual void DragAndDrop(const TPoint& P, bool& Accepted);
  virtual void EndDragAndDrop(bool Accepted);
  virtual bool StartDragAndDrop(const TPoint&) { return false; }
  virtual bool CanDrag(Integer X, Integer Y);
  virtual bool StartDrag(TDragObject*&) { return true; }
  virtual void BeginDragAndDrop();

  // --- public operations
  void InvalidateRect(const TRect& R, bool EraseBackground);
  void InvalidateWithChildren();
  static void InvalidateControl(TWinControl* AControl, bool NeedInvalidateSelf, bool NeedInvalidateChildren);
  TPoint GetMouseCursorClientPos();
  void FinishDragAndDrop(bool Accepted);
  // The one way a descendant describes a bar, normally from InitScrollBarsParameters.
  void SetScrollBarInfo(TScrollBarKind AScrollBarKind, Integer AMin, Integer AMax, Integer AStep,
                        Integer APage, Integer APos, bool AAllowShow, bool AAllowHide);
  void CheckNeedsScrollBars();
  void CreateScrollBars();
  void DestroyScrollBars();
  void InitScrollBars();
  // Raises and lowers the deferral of scroll-bar updates; the last unlock applies a deferred update.
  void LockScrollBars() { ++FScrollBarsLockCount; }
  void UnlockScrollBars();
  void UpdateStatusHint(const TPoint& P);

  // --- properties
  // The control's own look-and-feel; a control that defers it makes it here on first use.
  TgxLookAndFeel* LookAndFeel();
  // The own look-and-feel when it was made, without making it.
  TgxLookAndFeel* LookAndFeelIfMade() const { return FLookAndFeel; }
  void SetLookAndFeel(TgxLookAndFeel* Value) { LookAndFeel()->Assign(Value); }
  TgxCustomLookAndFeelPainter* LookAndFeelPainter() { return GetLookAndFeelPainter(); }
  IgxControlScrollBar* HScrollBar();
  IgxControlScrollBar* VScrollBar();
  bool HScrollBarVisible();
  bool VScrollBarVisible();
  TgxControlCustomScrollBars* MainScrollBars() const { return FMainScrollBars; }
  // Made on first use: the first painted bar that registers, or the first message to a control with main
  // scroll bars (whose size grip the manager answers for). Without either an empty manager does nothing.
  TgxControlScrollBarsManager* ScrollBarsManager();
  TgxControlScrollBarsManager* ScrollBarsManagerIfMade() const { return FScrollBarsManager; }
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  TWinControl* SizeGrip();
  bool UpdatingScrollBars() const { return FUpdatingScrollBars; }
  TgxDragImageList* DragImages() const { return FDragImages; }
  TkxGestureHelper* GestureHelper() const { return FGestureHelper; }
  bool IsCopyDragDrop() { return GetIsCopyDragDrop(); }
  TgxControlActivateType ActivateType() const { return FActivateType; }
  void SetActivateType(TgxControlActivateType Value) { FActivateType = Value; }
  Integer BorderSize() { return GetBorderSize(); }
  TgxControlBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TgxControlBorderStyle Value);
  bool CreatingWindow() const { return FCreatingWindow; }
  bool FocusOnClick() const { return FFocusOnClick; }
  void SetFocusOnClick(bool Value) { FFocusOnClick = Value; }
  std::vector<IgxFontListener*>& FontListenerList() { return FFontListenerList; }
  const TgxKeys& Keys() const { return FKeys; }
  void SetKeys(const TgxKeys& Value) { FKeys = Value; }
  bool MouseRightButtonReleased() const { return FMouseRightButtonReleased; }
  TgxMouseWheelScrollingKind MouseWheelScrollingKind() { return GetMouseWheelScrollingKind(); }
  TComponent* PopupMenuComponent() const { return FPopupMenu; }
  // A component that is no popup menu is stored as nil.
  void SetPopupMenuComponent(TComponent* Value);
  void SetPopupMenu(TPopupMenu* Value) override;
  bool IsScrollingContent() const { return FIsScrollingContent; }
  TNotifyEvent OnFocusChanged;
  // Raised once when the mouse comes onto the control and once when it leaves (they hide the platform
  // control's events of the same names, which would be raised for every enter and leave message).
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TgxDragAndDropObject* DragAndDropObject();
  TClass DragAndDropObjectClass() const { return FDragAndDropObjectClass; }
  void SetDragAndDropObjectClass(TClass Value) { FDragAndDropObjectClass = Value; }
  TgxDragAndDropState DragAndDropState() const { return FDragAndDropState; }
  void SetDragAndDropState(TgxDragAndDropState Value);
  TgxCanvas* ActiveCanvas();
  TRect Bounds() { return GetBounds(); }
  void SetBoundsValue(const TRect& Value) { FBounds = Value; }
  TgxCanvas* Canvas() const { return FCanvas; }
  TRect ClientBounds() { return GetClientBounds(); }
  bool IsDesigning() { return GetIsDesigning(); }
  bool IsDestroying() const { return ComponentState().Contains(csDestroying); }
  bool IsLoading() const { return ComponentState().Contains(csLoading); }
  bool IsFocused() { return GetIsFocused(); }
  TObject* MouseCaptureObject() const { return FMouseCaptureObject; }
  void SetMouseCaptureObject(TObject* Value);
  const TPoint& MouseDownPos() const { return FMouseDownPos; }
  void SetMouseDownPos(const TPoint& Value) { FMouseDownPos = Value; }
  bool MouseButtonPressed() const { return FMouseButtonPressed; }
  String GetHint() const { return FOriginalHint; }
  void SetHint(const String& Value) override;
  void SetFocus() override;

  // The look-and-feel of the container, which the helpers of the bars drawn in the control use too.
  TgxLookAndFeel* GetLookAndFeel() override { return GetLookAndFeelValue(); }
  TWinControl* GetControl() override { return this; }
  // The touch settings: the interactive gestures and their options.
  TTouchManager& Touch() override { return FTouch; }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void WndProc(TMessage& Message) override;
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWindowHandle() override;
  void PaintWindow(HDC DC) override;
  void SetParentBackground(bool Value) override;
  void Paint() override;
  void ActionChange(TObject* Sender, bool CheckDefaults) override;
  void Resize() override;
  void DoContextPopup(TPoint MousePos, bool& Handled) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  TPopupMenu* GetPopupMenu() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void DoStartDrag(TDragObject*& DragObject) override;
  void DoEndDrag(TObject* Target, Integer X, Integer Y) override;
  void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override;
  void DefaultHandler(TMessage& Message) override;
  // The drag images of the platform drag (only with HasDragImages), made and filled on first use.
  TDragImageList* GetDragImages();
  void DoNCPaint(HDC DC);
  void DoScrolling();
  bool IsMenuKey(TMessage& Message);
  void LookAndFeelChangeHandler(TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AChangedValues);
  // Whether the own look-and-feel waits for its first use instead of being made with the control. A
  // control defers it when its look comes from another look-and-feel that the own one would only follow
  // (a container's style): until it is made, that one's changes reach LookAndFeelChanged directly.
  virtual bool DefersOwnLookAndFeel() { return false; }
  // The own look-and-feel was made on first use: a deferring control makes it follow its source here.
  virtual void OwnLookAndFeelMade() {}
  void DoScrollBarBasedGestureScroll(TScrollBarKind AScrollKind, Integer& AAccumulatedDelta, Integer ADeltaX,
                                     Integer ADeltaY);

  // Message handlers
  void WMPaint(TMessage& Message);
  void WMEraseBkgnd(TMessage& Message);
  void WMNCPaint(TMessage& Message);
  void WMPrint(TMessage& Message);
  void WMNCCalcSize(TMessage& Message);
  void WMSetCursor(TMessage& Message);
  void WMGetDlgCode(TMessage& Message);
  void CNKeyDown(TMessage& Message);
  void CNKeyUp(TMessage& Message);
  void CNSysKeyDown(TMessage& Message);
  void WMCancelMode(TMessage& Message);
  void WMContextMenu(TMessage& Message);
  void CMMouseEnter(TMessage& Message);
  void CMMouseLeave(TMessage& Message);
  void CMColorChanged(TMessage& Message);
  void CMCursorChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void CMTextChanged(TMessage& Message);
  void CMVisibleChanged(TMessage& Message);
  void CMInvalidate(TMessage& Message);
  void CMDesignHitTest(TMessage& Message);
  void KXMNCSizeChanged(TMessage& Message);
  void CMGesture(TMessage& Message);

  // The standard paint handler, for a message with or without a device context.
  void StandardPaintHandler(TMessage& Message);
  void CalculateScrollBarsParams();
  void CheckScrollBarParams(bool AInitialHVisible, bool AInitialVVisible);

  TgxCanvas* FActiveCanvas = nullptr;
  TgxControlActivateType FActivateType = atOther;
  TgxControlBorderStyle FBorderStyle = gxcbsNone;
  TgxCanvas* FCanvas = nullptr;
  bool FCreatingWindow = false;
  TgxDragAndDropObject* FDragAndDropObject = nullptr;
  TClass FDragAndDropObjectClass = nullptr;
  TCursor FDragAndDropPrevCursor = crDefault;
  TgxDragAndDropState FDragAndDropState = ddsNone;
  TgxDragImageList* FDragImages = nullptr;
  bool FFinishingDragAndDrop = false;
  bool FFocusOnClick = false;
  std::vector<IgxFontListener*> FFontListenerList;
  TkxGestureHelper* FGestureHelper = nullptr;
  TPoint FGestureAccumulatedDelta;
  bool FInitialHScrollBarVisible = false;
  bool FInitialVScrollBarVisible = false;
  bool FIsInitialScrollBarsParams = false;
  TgxKeys FKeys;
  TgxLookAndFeel* FLookAndFeel = nullptr;
  bool FMouseButtonPressed = false;
  TObject* FMouseCaptureObject = nullptr;
  TPoint FMouseDownPos;
  Integer FMouseEnterCounter = 0;
  bool FMouseRightButtonReleased = false;
  Integer FMouseWheelAccumulator = 0;
  TComponent* FPopupMenu = nullptr;
  TgxControlCustomScrollBars* FMainScrollBars = nullptr;
  String FOriginalHint;
  TScrollStyle FScrollBars = ssBoth;
  TgxControlScrollBarsManager* FScrollBarsManager = nullptr;
  Integer FScrollBarsLockCount = 0;
  bool FScrollBarsUpdateNeeded = false;
  bool FUpdatingScrollBars = false;
  bool FIsScrollingContent = false;
  Integer FNestedScrollBarsUpdates = 0;
  TRect FBounds;
  TTouchManager FTouch;

 private:
  void MakeOwnLookAndFeel();
};

// A component that belongs to a control and is filed as its child.
class TgxControlChildComponent : public TgxComponent {
  KX_CLASS(TgxControlChildComponent, TgxComponent)
 public:
  void Create(TComponent* AOwner) override;
  virtual void Create(TgxControl* AControl, bool AssignOwner);
  void Destroy() override;
  TgxControl* Control() const { return FControl; }
  bool IsDestroying() { return GetIsDestroying(); }
  bool IsLoading() const { return ComponentState().Contains(csLoading); }
  TComponent* GetParentComponent() const override { return FControl; }
  bool HasParent() const override { return FControl != nullptr; }
  void SetParentComponent(TComponent* Value) override;

  virtual bool GetIsDestroying() { return ComponentState().Contains(csDestroying); }
  virtual void Initialize() {}
  // Stores the control and watches it, so that a control freed first leaves the component without one.
  virtual void SetControl(TgxControl* Value);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TgxControl* FControl = nullptr;
};
