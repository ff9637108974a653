// The popup window of the drop-down editors: sized from the editor's wishes and limits, its size grip in
// the corner away from the editor, an optional system panel (a band with the grip and a close button),
// resizing by the grip or the free edges (live, or with a size frame shown until the mouse is released),
// a 3-pixel shadow whose window region leaves the editor uncovered, and the border and client edge of the
// look-and-feel's painter.
#pragma once

#include <functional>

#include "ui/editors/gxEditProperties.h"
#include "ui/editors/kxIncrementalFiltering.h"

class IgxTextEditLookupData;
class TgxCustomEditPopupWindowViewInfo;
class TgxSizeFrame;

// What the popup asks of the editor it drops down from (the owner control). The drop-down editors
// implement it; a popup whose owner does not answers with its own defaults.
class IgxEditPopupWindowOwner {
 public:
  virtual ~IgxEditPopupWindowOwner() = default;
  // The rectangle the popup aligns to, in the coordinates of the editor's parent.
  virtual TRect GetPopupWindowOwnerControlBounds() = 0;
  // The client size the content wants (used with PopupAutoSize).
  virtual TSize GetPopupWindowClientPreferredSize() = 0;
  virtual void PositionPopupWindowChilds(const TRect& AClientRect) = 0;
  virtual bool PopupWindowAcceptsAnySize() = 0;
  virtual bool PopupWindowUsesSearchControl() = 0;
  // The lookup data whose list the popup shows, when it is visual; none otherwise.
  virtual IgxTextEditLookupData* PopupWindowVisualLookupData() = 0;
  virtual void SetPopupSizeChanged(bool Value) = 0;
  virtual void StorePopupSize() = 0;
  virtual void DoFinalizePopup() = 0;
  virtual void CloseUp(TgxEditCloseUpReason AReason) = 0;
  // The wheel turned over a popup that has no parent; true when the editor used it.
  virtual bool PopupWindowMouseWheel(TShiftState AShift, Integer AWheelDelta, const TPoint& AMousePos) = 0;
};

using TgxEditPopupWindowCustomDrawBorderEvent =
    std::function<void(TgxCustomEditPopupWindowViewInfo* AViewInfo, TgxCanvas* ACanvas, const TRect& R,
                       bool& AHandled, Integer& ABorderWidth)>;

// The key passed to a popup's focused control (WParam the character), handled while the popup is visible.
constexpr UINT gxMsgPopupControlKey = 0x8096;

// The shadow's offsets from the window's bounds: right and bottom.
inline constexpr TRect gxEditPopupWindowShadowOffsets{0, 0, 3, 3};

// ---------------------------------------------------------------------------------------------------
class TgxCustomEditPopupWindowViewInfo : public TkxCustomIncrementalFilteringPopupWindowViewInfo {
  KX_CLASS(TgxCustomEditPopupWindowViewInfo, TkxCustomIncrementalFilteringPopupWindowViewInfo)
 public:
  void Create() override;
  void InternalPaint(TgxCanvas* ACanvas) override;

  virtual bool IsSearchInfoPanelInClientRect() { return false; }
  // The custom-draw handler first: when it handles the border, R only shrinks by its width; otherwise
  // the painter draws the border.
  virtual void DrawBorder(TgxCanvas* ACanvas, TRect& R);
  // Borders, client edges, the shadow, the system panel and the search info panel outside the client.
  virtual TRect GetBorderExtent();
  virtual TRect GetClientExtent() { return GetBorderExtent(); }
  virtual Integer GetSysPanelHeight();
  using TgxContainerViewInfo::DrawBorder;

  Integer GetBorderWidth();
  Integer GetClientEdgeWidth();
  // The painter's panel height with a system panel, else 0.
  Integer GetSysPanelDefaultHeight();
  // One pixel on the panel's side towards the client with a single, native or skinned border.
  TRect GetSysPanelBorders();
  // 0 nothing, 1 a corner running top-left to bottom-right, 2 one running top-right to bottom-left, 3 the
  // top or bottom edge, 4 the left or right edge, -1 nothing else; only the grip's side resizes.
  Integer GetHitTest(const TPoint& P);
  bool IsGripAtTop() const { return SizeGripCorner == coTopLeft || SizeGripCorner == coTopRight; }
  bool IsGripAtLeft() const { return SizeGripCorner == coTopLeft || SizeGripCorner == coBottomLeft; }

  TgxEditPopupWindowCustomDrawBorderEvent OnCustomDrawBorder;
  TgxEditPopupBorderStyle BorderStyle = epbsDefault;
  bool ClientEdge = false;
  Integer MinSysPanelHeight = 0;
  bool NativeStyle = false;
  bool Shadow = false;
  bool ShowCloseButton = false;
  TRect CloseButtonRect;
  TgxButtonState CloseButtonState = gxbsNormal;
  bool Sizeable = false;
  TkxCorner SizeGripCorner = coBottomRight;
  TRect SizeGripRect;
  // The grip stretched to the panel's edges on its side: where a drag starts.
  TRect SizeGripSizingRect;
  Integer SysPanelHeight = 0;
  TRect SysPanelBounds;
  bool SysPanelStyle = false;
};

// ---------------------------------------------------------------------------------------------------
class TgxCustomEditPopupWindow : public TkxCustomIncrementalFilteringPopupWindow {
  KX_CLASS(TgxCustomEditPopupWindow, TkxCustomIncrementalFilteringPopupWindow)
  KX_MESSAGE_MAP
 public:
  using TkxCustomIncrementalFilteringPopupWindow::Create;
  void Create(TWinControl* AOwnerControl) override;
  void Destroy() override;
  TClass GetViewInfoClass() override;

  virtual void CalculateViewInfo();
  // Sends the key to the focused window as a typed character (the search control refreshed first).
  virtual void DoPopupControlKey(WideChar AKey);
  virtual TSize GetMinSize();

  void Popup(TWinControl* AFocusedControl) override;
  // The size from the editor's wishes and the limits; starts the grip at the bottom right.
  TSize CalculateSize() override;
  // The base popup's place; then the grip goes to the corner away from the editor, and a popup above
  // the editor with a shadow moves 3 pixels down.
  TPoint CalculatePosition(const TSize& ASize) override;
  // The desktop work area's correction of the base popup (the editor sets the popup up with it).
  using TgxCustomPopupWindow::CorrectBoundsWithDesktopWorkArea;
  // A click on the editor that closed the popup is not to open it again.
  bool NeedIgnoreMouseMessageAfterCloseUp(HWND AWnd, UINT AMsg, TShiftState AShift,
                                          const TPoint& APos) override;
  void RefreshPopupWindow();
  void ResizePopupWindow(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
  // Shows the size frame at R (screen coordinates); an empty R frees it.
  void DrawSizeFrame(const TRect& R);
  // Stops a resize drag; AApply sets the size the frame showed last.
  void EndResize(bool AApply);
  void LockCheckSize() { ++FLockCheckSizeCount; }
  void UnLockCheckSize() { --FLockCheckSizeCount; }
  bool CheckSizeLocked() const { return FLockCheckSizeCount > 0; }
  // The close button's state and the cursor for P (client coordinates); without P, the mouse's place.
  void UpdateSysPanelState(const TPoint& P, TShiftState AShift);
  void UpdateSysPanelState();
  TgxCustomEditPopupWindowViewInfo* ViewInfo() const;

  TWinControl* Edit() const { return OwnerControl(); }
  TSize MinSize() { return GetMinSize(); }
  bool PopupAutoSize() const { return FPopupAutoSize; }
  void SetPopupAutoSize(bool Value) { FPopupAutoSize = Value; }
  TgxEditPopupBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TgxEditPopupBorderStyle Value);
  bool ClientEdge() const { return FClientEdge; }
  void SetClientEdge(bool Value);
  bool CloseButton() const { return FCloseButton; }
  void SetCloseButton(bool Value);
  Integer MinHeight() const { return FMinHeight; }
  void SetMinHeight(Integer Value) { FMinHeight = Value; }
  Integer MinWidth() const { return FMinWidth; }
  void SetMinWidth(Integer Value) { FMinWidth = Value; }
  bool NativeStyle() const { return FNativeStyle; }
  void SetNativeStyle(bool Value);
  Integer PopupHeight() const { return FPopupHeight; }
  void SetPopupHeight(Integer Value) { FPopupHeight = Value; }
  Integer PopupWidth() const { return FPopupWidth; }
  void SetPopupWidth(Integer Value) { FPopupWidth = Value; }
  bool Shadow() const { return FShadow; }
  void SetShadow(bool Value);
  bool ShowContentWhileResize() const { return FShowContentWhileResize; }
  void SetShowContentWhileResize(bool Value) { FShowContentWhileResize = Value; }
  bool Sizeable() const { return FSizeable; }
  void SetSizeable(bool Value);
  bool SysPanelStyle() const { return FSysPanelStyle; }
  void SetSysPanelStyle(bool Value);
  bool IsResizing() const { return FSizingCapture; }
  TgxSizeFrame* SizeFrame() const { return FSizeFrame; }
  // The frame's rectangle now and the last one shown (screen coordinates).
  const TRect& SizeFrameBounds() const { return FSizeFrameBounds; }
  const TRect& LastSizeFrameBounds() const { return FLastSizeFrameBounds; }
  // The editor's view of the popup's owner, or none.
  IgxEditPopupWindowOwner* EditOwner() const;
  // The largest client the popup's visual area can have beside the owner within the work area.
  TSize GetMaxVisualAreaSize();

 protected:
  bool AcceptsAnySize() override;
  void AdjustClientRect(TRect& Rect) override;
  void ModalCloseUp() override;
  void DoClosing() override;
  void PopupWindowStyleChanged(TObject* Sender) override;
  void CreateParams(TCreateParams& Params) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void Resize() override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseLeaveHandling() override;
  bool CanResize(Integer& NewWidth, Integer& NewHeight) override;

  void DoResize(const TPoint& P);
  void StartResize(const TPoint& P, Integer AHitTest);
  void GXMPopupControlKey(TMessage& Message);

 private:
  TRect GetOwnerBoundsFromEdit();

  bool FPopupAutoSize = false;
  TgxEditPopupBorderStyle FBorderStyle = epbsDefault;
  bool FClientEdge = false;
  bool FCloseButton = false;
  Integer FMinHeight = 0;
  Integer FMinWidth = 0;
  bool FNativeStyle = false;
  Integer FPopupHeight = 0;
  Integer FPopupWidth = 0;
  bool FShadow = false;
  bool FShowContentWhileResize = false;
  bool FSizeable = false;
  TgxSizeFrame* FSizeFrame = nullptr;
  bool FSysPanelStyle = false;
  // Where the drag began and the bounds then, in screen coordinates.
  TPoint FCapturePoint;
  TRect FCaptureBounds;
  bool FSizingCapture = false;
  Integer FSizingHitTest = -1;
  Integer FLockCheckSizeCount = 0;
  TRect FSizeFrameBounds;
  TRect FLastSizeFrameBounds;
};

// The popup's window region: without the shadow's empty corners, and for a popup above its editor,
// without the part of the shadow that would lie over the editor.
void SetEditPopupWindowShadowRegion(TgxCustomEditPopupWindow* APopup);
