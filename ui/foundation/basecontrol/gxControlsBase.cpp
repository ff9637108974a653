// The base control: construction, the painting path, bounds, background and non-client painting,
// invalidation, notifications, hints, cursor, design-time hit test and the default handler; and the
// components that live inside a control.
#include "ui/foundation/basecontrol/gxControlsBase.h"

#include <algorithm>
#include <unordered_map>

#include "platform/forms/Forms.h"
#include "platform/gdi/WinGDI.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/window/WinUser.h"
#include "platform/window/WinUserModule.h"
#include "ui/foundation/basecontrol/gxControlsDragAndDrop.h"
#include "ui/foundation/basecontrol/gxControlsScrollBarsManager.h"
#include "ui/foundation/basecontrol/gxControlsWindowedScrollBars.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxControlsPrinting.h"
#include "ui/foundation/gxDWMApi.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/skins/gxLookAndFeelPainters.h"

namespace {

// The window each control has a size notice waiting for: the notice reads the sizes when it is
// handled, so one waiting notice serves every change made before it.
std::unordered_map<const TgxControl*, HWND>& PendingNCSizeNotices() {
  // Made at first use and shared by all controls. The key is the control's address, so an entry
  // must not outlive its control.
  static std::unordered_map<const TgxControl*, HWND> AList;
  return AList;
}

} // namespace

// Called by the notice's handler (the scroll bars' part of the control) and when the control goes.
void gxNCSizeNoticeHandled(const TgxControl* AControl) {
  // Erasing a key that is not in the map does nothing, so this may be called with no notice
  // waiting.
  PendingNCSizeNotices().erase(AControl);
}

// A handler that only adds to the default behaviour passes the message on with InheritedMessage
// itself; others, such as WMPaint and CMInvalidate, answer it completely.
KX_BEGIN_MESSAGE_MAP(TgxControl)
KX_MESSAGE(WM_PAINT, WMPaint)
KX_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
KX_MESSAGE(WM_NCPAINT, WMNCPaint)
KX_MESSAGE(WM_PRINT, WMPrint)
KX_MESSAGE(WM_NCCALCSIZE, WMNCCalcSize)
KX_MESSAGE(WM_SETCURSOR, WMSetCursor)
KX_MESSAGE(WM_GETDLGCODE, WMGetDlgCode)
KX_MESSAGE(CN_KEYDOWN, CNKeyDown)
KX_MESSAGE(CN_KEYUP, CNKeyUp)
KX_MESSAGE(CN_SYSKEYDOWN, CNSysKeyDown)
KX_MESSAGE(WM_CANCELMODE, WMCancelMode)
KX_MESSAGE(WM_CONTEXTMENU, WMContextMenu)
KX_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
KX_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
KX_MESSAGE(CM_COLORCHANGED, CMColorChanged)
KX_MESSAGE(CM_CURSORCHANGED, CMCursorChanged)
KX_MESSAGE(CM_FONTCHANGED, CMFontChanged)
KX_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
KX_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged)
KX_MESSAGE(CM_INVALIDATE, CMInvalidate)
KX_MESSAGE(CM_DESIGNHITTEST, CMDesignHitTest)
KX_MESSAGE(KXM_NCSIZECHANGED, KXMNCSizeChanged)
KX_MESSAGE(CM_GESTURE, CMGesture)
KX_END_MESSAGE_MAP(TgxControl)

// --- life cycle -------------------------------------------------------------------------------------

void TgxControl::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  if (HasDragImages()) FControlStyle.Include(csDisplayDragImage);
  // Wraps the canvas owned by TCustomControl, so both draw on the same device context, and Destroy
  // frees this wrapper before the inherited part goes.
  FCanvas = New<TgxControlCanvas>(TCustomControl::Canvas());
  FFocusOnClick = true;
  // A class that defers its look-and-feel gets it from LookAndFeel() on first request instead;
  // until then FLookAndFeel is null and GetLookAndFeelPainter works around it.
  if (!DefersOwnLookAndFeel()) MakeOwnLookAndFeel();
  FScrollBars = ssBoth;
  CreateScrollBars();
  SetTabStop(MayFocus());
  FGestureHelper = New<TkxGestureHelper>(static_cast<IkxGestureOwner*>(this));
  FTouch.SetInteractiveGestures(GetDefaultInteractiveGestures());
  FTouch.SetInteractiveGestureOptions(GetDefaultInteractiveGestureOptions());
  if (auto* Repository = kxResourceStringsRepository()) Repository->AddListener(this);
}

void TgxControl::Destroy() {
  // A leftover entry could make a later control at the same address, with a reused window handle,
  // believe its size notice was already posted.
  gxNCSizeNoticeHandled(this);
  // The repository keeps a plain listener pointer from Create, so it has to be withdrawn before
  // the control is gone. The repository may be null, here as in Create.
  if (auto* Repository = kxResourceStringsRepository()) Repository->RemoveListener(this);
  FreeAndNil(FGestureHelper);
  // A drag still running is cancelled, not dropped, while the control's drag objects and canvas
  // still exist.
  if (Dragging()) EndDrag(false);
  DestroyScrollBars();
  FreeAndNil(FScrollBarsManager);
  FFontListenerList.clear();
  FreeAndNil(FActiveCanvas);
  FreeAndNil(FCanvas);
  FreeAndNil(FLookAndFeel);
  FreeAndNil(FDragImages);
  FreeAndNil(FDragAndDropObject);
  gxClearObjectLinks(this);
  Inherited::Destroy();
}

void TgxControl::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // Keeps the control's own painting out of the areas of its child windows, so they do not flicker
  // or get painted over.
  Params.Style |= WS_CLIPCHILDREN;
}

void TgxControl::CreateWnd() {
  FCreatingWindow = true;
  // The flag is cleared even if window creation throws; otherwise the control would go on looking
  // as if it were being created.
  auto Done = Finally([&] { FCreatingWindow = false; });
  Inherited::CreateWnd();
  // Both steps come after the inherited call because only then is there a window handle to work
  // with.
  CheckNeedsScrollBars();
  InitControl();
}

void TgxControl::InitControl() {
  InitScrollBars();
}

void TgxControl::DestroyWindowHandle() {
  Inherited::DestroyWindowHandle();
  // The button release for a press begun in the old window will not arrive, so the pending click
  // must not carry over to a new window.
  FControlState.Exclude(csClicked);
}

TgxCanvas* TgxControl::ActiveCanvas() {
  if (HandleAllocated()) {
    FreeAndNil(FActiveCanvas);
    return FCanvas;
  }
  if (!FActiveCanvas) FActiveCanvas = New<TgxScreenCanvas>();
  return FActiveCanvas;
}

bool TgxControl::GetIsDesigning() {
  return ComponentState().Contains(csDesigning);
}

void TgxControl::MakeOwnLookAndFeel() {
  FLookAndFeel = New<TgxLookAndFeel>(this);
  // Made late, it takes the values of what it follows before it tells of changes: nothing changed.
  if (DefersOwnLookAndFeel()) OwnLookAndFeelMade();
  FLookAndFeel->SetOnChanged([this](TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AValues) {
    LookAndFeelChangeHandler(Sender, AValues);
  });
}

TgxLookAndFeel* TgxControl::LookAndFeel() {
  // Creates the object when it is missing, unlike GetLookAndFeelPainter, which can be used for
  // drawing without creating anything.
  if (!FLookAndFeel) MakeOwnLookAndFeel();
  return FLookAndFeel;
}

TgxCustomLookAndFeelPainter* TgxControl::GetLookAndFeelPainter() {
  // An own look-and-feel not made yet would follow the control's look-and-feel value, and so draw with
  // its painter.
  return (FLookAndFeel ? FLookAndFeel : GetLookAndFeelValue())->Painter();
}

TgxControlScrollBarsManager* TgxControl::ScrollBarsManager() {
  if (!FScrollBarsManager) FScrollBarsManager = New<TgxControlScrollBarsManager>(this);
  return FScrollBarsManager;
}

void TgxControl::Modified() {
  SetDesignerModified(this);
}

// --- painting path ----------------------------------------------------------------------------------

bool TgxControl::IsDoubleBufferedNeeded() {
  return DoubleBuffered() || IsWinSevenOrLater;
}

void TgxControl::WMPaint(TMessage& Message) {
  // A message that brings its own device context is painted straight into it, since the caller has
  // chosen the target. Otherwise painting is buffered when needed, with a separate route for a
  // window on composed glass.
  if (Message.DC() || !IsDoubleBufferedNeeded())
    StandardPaintHandler(Message);
  else if (IsCompositionEnabled() && AllowCompositionPainting())
    kxPaintWindowOnGlass(Handle(), GetPaintBlackOpaqueOnGlass());
  else
    kxBufferedPaintControl(this);
}

void TgxControl::StandardPaintHandler(TMessage& Message) {
  HRGN Region = CreateRectRgn(0, 0, 0, 0);
  PAINTSTRUCT PS{};
  HDC DC = Message.DC();
  bool Began = false;
  // Runs on each way out, including exceptions. EndPaint must match BeginPaint exactly, so it is
  // skipped when the caller supplied the device context.
  auto Released = Finally([&] {
    if (Began) EndPaint(Handle(), &PS);
    DeleteObject(Region);
  });
  if (!DC) {
    // The update region has to be read before BeginPaint, which validates the window and leaves
    // the region empty.
    bool RegionValid = kxGetUpdateRgn(this, Region);
    DC = BeginPaint(Handle(), &PS);
    Began = true;
    if (RegionValid) SelectClipRgn(DC, Region);
  }
  // Windowed children are left out because they paint themselves; the remaining ones have no
  // window and are painted by this control.
  std::vector<TControl*> GraphicChildren;
  for (Integer I = 0; I < ControlCount(); ++I)
    if (!dynamic_cast<TWinControl*>(Controls(I))) GraphicChildren.push_back(Controls(I));
  // A paint copy must contain the frame too, which normal painting leaves to WM_NCPAINT. With the
  // client area at (5, 25) in the window and offsets of 2, O becomes (3, 23): the frame is drawn
  // shifted by (-3, -23), so its corner lands at (0, 0).
  if (FControlState.Contains(csPaintCopy) && HasNonClientArea()) {
    TRect Offsets = GetClientOffsets();
    TPoint O = gxGetClientOffset(Handle());
    O.X -= Offsets.Left;
    O.Y -= Offsets.Top;
    gxPaintCanvas()->BeginPaint(DC);
    {
      auto Unbind = Finally([] { gxPaintCanvas()->EndPaint(); });
      MoveWindowOrg(DC, -O.X, -O.Y);
      PaintNonClientArea(gxPaintCanvas());
      MoveWindowOrg(DC, O.X, O.Y);
    }
    // Client painting then starts inside the frame, at (2, 2) in the example above, and is clipped
    // to the client size. This shift stays in force for the graphic children as well.
    MoveWindowOrg(DC, Offsets.Left, Offsets.Top);
    TRect R = ClientRect();
    IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  }
  if (GraphicChildren.empty())
    PaintWindow(DC);
  else {
    int Saved = SaveDC(DC);
    // The exclusions below last only for this block, so PaintControls can afterwards draw the
    // children in the areas left out here.
    auto Restore = Finally([&] { RestoreDC(DC, Saved); });
    int Clip = SIMPLEREGION;
    for (TControl* Child : GraphicChildren) {
      bool Shown = IsDesigning() ? !Child->ControlStyle().Contains(csNoDesignVisible) : Child->Visible();
      // Opaque children cover their area completely, so painting the control beneath them would
      // only cause flicker.
      if (Shown && Child->ControlStyle().Contains(csOpaque)) {
        TRect R = Child->BoundsRect();
        Clip = ExcludeClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
        // Nothing of the control itself remains visible, so neither further exclusions nor its own
        // painting are needed.
        if (Clip == NULLREGION) break;
      }
    }
    if (Clip != NULLREGION) PaintWindow(DC);
  }
  PaintControls(DC, nullptr);
}

void TgxControl::PaintWindow(HDC DC) {
  if (IsLoading()) return;
  // Saving the state keeps clipping done during Paint from leaking into later painting on the same
  // canvas; it is possible only while the canvas has a device context.
  if (TCustomControl::Canvas()->HandleAllocated()) {
    FCanvas->SaveDC();
    auto Restore = Finally([&] { FCanvas->RestoreDC(); });
    Inherited::PaintWindow(DC);
  } else
    Inherited::PaintWindow(DC);
}

void TgxControl::Paint() {
  if (IsLoading()) return;
  // While a prepared image stands in for a locked control, that image is shown and DoPaint does
  // not run.
  if (auto* Locked = dynamic_cast<IgxLockedStatePaint*>(this); Locked && Locked->IsImageReady()) {
    TWinControl* Locking = Locked->GetLockingControl();
    TgxBitmap* Image = Locked->GetImage();
    if (Locking == this)
      ActiveCanvas()->StretchDraw(ClientRect(), Image);
    else {
      TPoint P = ClientToParent(TPoint(0, 0), Locking);
      TRect R = ClientRect();
      // The image shows the whole locking control, so the part at this control's place is copied.
      // With P = (10, 20) and a client area of 100 by 50, the source is (10, 20) to (110, 70).
      ActiveCanvas()->CopyRect(R, Image->Canvas(), gxRectOffset(R, P));
    }
    return;
  }
  auto* ControlCanvas = static_cast<TgxControlCanvas*>(FCanvas);
  ControlCanvas->BeginPaint();
  auto Done = Finally([&] { ControlCanvas->EndPaint(); });
  DoPaint();
}

void TgxControl::DoPaint() {
  // Scroll bars and border come first because the clipping that follows shuts later drawing out of
  // their area.
  DrawScrollBars(FCanvas);
  if (FBorderStyle == gxcbsDefault) {
    DrawBorder(FCanvas);
    // With bounds of 200 by 100 and a border of 2, painting is confined to (2, 2)-(198, 98);
    // SetPaintRegion then narrows it further to the client bounds.
    FCanvas->IntersectClipRect(gxRectInflate(GetBounds(), -GetBorderSize(), -GetBorderSize()));
    SetPaintRegion();
  }
  UpdateInternalControlsState();
}

void TgxControl::DrawBorder(TgxCanvas* ACanvas) {
  LookAndFeelPainter()->DrawBorder(ACanvas, GetBounds());
}

void TgxControl::DrawScrollBars(TgxCanvas* ACanvas) {
  if (FScrollBarsManager) FScrollBarsManager->Paint(ACanvas);
  if (FMainScrollBars) FMainScrollBars->DrawSizeGrip(ACanvas);
}

void TgxControl::SetPaintRegion() {
  FCanvas->IntersectClipRect(ClientBounds());
}

// --- bounds -----------------------------------------------------------------------------------------

TRect TgxControl::GetBounds() {
  // Explicit bounds win. Without a window the stored width and height serve, so sizes can be asked
  // for before a handle exists.
  if (!FBounds.IsEmpty()) return FBounds;
  if (HandleAllocated()) return ClientRect();
  return TRect(0, 0, Width(), Height());
}

Integer TgxControl::GetBorderSize() {
  return FBorderStyle == gxcbsDefault ? LookAndFeelPainter()->BorderSize() : 0;
}

TRect TgxControl::GetClientBounds() {
  TRect R = gxRectInflate(GetBounds(), -GetBorderSize(), -GetBorderSize());
  // Scroll bars lie inside the border. Bounds of 200 by 100 with a border of 2 and both bars 17
  // thick give (2, 2)-(181, 81).
  if (HScrollBarVisible()) R.Bottom -= HScrollBar()->GetHeight();
  if (VScrollBarVisible()) R.Right -= VScrollBar()->GetWidth();
  return R;
}

void TgxControl::SetBorderStyle(TgxControlBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  BoundsChanged();
}

void TgxControl::BoundsChanged() {
  UpdateScrollBars();
  if (NeedRedrawOnResize()) Invalidate();
}

void TgxControl::Resize() {
  Inherited::Resize();
  BoundsChanged();
}

// --- background -------------------------------------------------------------------------------------

void TgxControl::WMEraseBkgnd(TMessage& Message) {
  bool ToMemory = gxIsDrawToMemory(Message);
  if (ToMemory || HasBackground()) {
    // On a buffered control the screen is not erased here, which would flicker, yet the message is
    // still reported as handled. Drawing to memory erases in either case, as the buffer needs a
    // background.
    if (ToMemory || !IsDoubleBufferedNeeded()) EraseBackground(Message.DC());
    Message.Result = 1;
  } else
    Message.Result = 0;
}

void TgxControl::EraseBackground(HDC DC) {
  if (IsLoading()) return;
  // gxPaintCanvas is shared, so it is bound to the device context only for this call and released
  // even if painting throws.
  gxPaintCanvas()->BeginPaint(DC);
  auto Unbind = Finally([] { gxPaintCanvas()->EndPaint(); });
  EraseBackground(gxPaintCanvas(), ClientRect());
}

void TgxControl::EraseBackground(TgxCanvas* ACanvas, const TRect& ARect) {
  if (IsTransparentBackground())
    gxDrawTransparentControlBackground(this, ACanvas, ARect, true);
  else
    ACanvas->FillRect(ARect, Brush()->Color());
}

bool TgxControl::IsTransparentBackground() {
  // All three must hold: themes on, a parent to take the background from, and the style that asks
  // for it. Otherwise the brush colour fills the area.
  return gxIsVCLThemesEnabled() && Parent() && ControlStyle().Contains(csParentBackground);
}

bool TgxControl::HasBackground() {
  return IsTransparentBackground();
}

void TgxControl::SetParentBackground(bool Value) {
  // Compared before the inherited call changes the value, so ParentBackgroundChanged runs only on
  // a real change.
  bool Changed = ParentBackground() != Value;
  Inherited::SetParentBackground(Value);
  if (Changed) ParentBackgroundChanged();
}

// --- non-client area --------------------------------------------------------------------------------

void TgxControl::WMNCCalcSize(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  if (!HandleAllocated()) return;
  // This is a reference into the map, so the assignment below records the notice. A recreated
  // window has another handle and gets its own notice, as one posted to the old window is lost
  // with it.
  HWND& AWaiting = PendingNCSizeNotices()[this];
  if (AWaiting == Handle()) return;
  AWaiting = Handle();
  // If posting fails, the entry is removed again; otherwise no later size change would post a
  // notice for this window.
  if (!PostMessageW(Handle(), KXM_NCSIZECHANGED, 0, 0)) gxNCSizeNoticeHandled(this);
}

void TgxControl::WMNCPaint(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  if (!HasNonClientArea()) return;
  DWORD Flags = DCX_WINDOW | DCX_CACHE | DCX_CLIPSIBLINGS | DCX_VALIDATE;
  HRGN Region = nullptr;
  // A WParam of 1 means the whole frame is to be painted; any other value is the region to update.
  if (Message.WParam != 1) {
    Region = CreateRectRgn(0, 0, 0, 0);
    // The system takes ownership of a region passed with DCX_INTERSECTRGN, so it gets a copy,
    // which must not be deleted here.
    CombineRgn(Region, reinterpret_cast<HRGN>(Message.WParam), nullptr, RGN_COPY);
    Flags |= DCX_INTERSECTRGN;
  }
  HDC DC = GetDCEx(Handle(), Region, Flags);
  auto Release = Finally([&] { ReleaseDC(Handle(), DC); });
  DoNCPaint(DC);
  Message.Result = 0;
}

void TgxControl::WMPrint(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  if ((Message.LParam & PRF_NONCLIENT) && HasNonClientArea()) DoNCPaint(Message.DC());
}

void TgxControl::DoNCPaint(HDC DC) {
  int Saved = SaveDC(DC);
  auto Restore = Finally([&] { RestoreDC(DC, Saved); });
  TRect Client = gxRectOffset(ClientRect(), gxGetClientOffset(Handle()));
  // First the client area is cut out, then drawing is limited to the client area widened by the
  // offsets. With the client at (5, 5)-(95, 45) and offsets of 3, only the ring between it and (2,
  // 2)-(98, 48) is painted.
  ExcludeClipRect(DC, Client.Left, Client.Top, Client.Right, Client.Bottom);
  TRect Offsets = GetClientOffsets();
  IntersectClipRect(DC, Client.Left - Offsets.Left, Client.Top - Offsets.Top, Client.Right + Offsets.Right,
                    Client.Bottom + Offsets.Bottom);
  TRect WindowBounds = gxGetWindowBounds(Handle());
  // The frame is composed off screen at window size and copied in one step; the clip above lets
  // only the ring through.
  auto Bitmap = MakeOwned<TgxBitmap>(WindowBounds.Width(), WindowBounds.Height());
  PaintNonClientArea(Bitmap->gxCanvas());
  BitBlt(DC, 0, 0, WindowBounds.Width(), WindowBounds.Height(), Bitmap->Canvas()->Handle(), 0, 0, SRCCOPY);
}

// --- invalidation -----------------------------------------------------------------------------------

void TgxControl::CMInvalidate(TMessage& Message) {
  // A WParam of 0 means the control itself changed; anything else is a child's notice, which does
  // not repaint this control.
  if (HandleAllocated() && !IsDestroying())
    InvalidateControl(this, Message.WParam == 0, NeedRedrawOnResize());
}

void TgxControl::InvalidateControl(TWinControl* AControl, bool NeedInvalidateSelf,
                                   bool NeedInvalidateChildren) {
  if (!AControl->HandleAllocated()) return;
  // The notice goes to the parent before the early return below, so it climbs from parent to
  // parent even where nothing is repainted.
  if (AControl->Parent()) AControl->Parent()->Perform(CM_INVALIDATE, 1, 0);
  if (!NeedInvalidateSelf) return;
  ::InvalidateRect(AControl->Handle(), nullptr, !AControl->ControlStyle().Contains(csOpaque));
  // Only a control invalidated itself passes it on: a parent told that a child changed invalidating its
  // transparent children again would be told again by each of them, without end.
  if (!NeedInvalidateChildren) return;
  for (Integer I = 0; I < AControl->ControlCount(); ++I) {
    TControl* Child = AControl->Controls(I);
    // A child that implements the transparency interface decides for itself. Otherwise only
    // windowed children that let the parent show through need repainting.
    bool Needed;
    if (auto* Transparent = dynamic_cast<IgxTransparentControl*>(Child))
      Needed = Transparent->IsTransparentRegionsPresent();
    else
      Needed = dynamic_cast<TWinControl*>(Child) && (!Child->ControlStyle().Contains(csOpaque) ||
                                                     Child->ControlStyle().Contains(csParentBackground));
    if (Needed) Child->Invalidate();
  }
}

void TgxControl::InvalidateRect(const TRect& R, bool EraseBackground) {
  if (!HandleAllocated()) return;
  RECT Rect = R;
  ::InvalidateRect(Handle(), &Rect, EraseBackground);
}

void TgxControl::InvalidateWithChildren() {
  if (HandleAllocated())
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_NOERASE);
}

// --- notifications ----------------------------------------------------------------------------------

void TgxControl::CMColorChanged(TMessage& Message) {
  ColorChanged();
  InheritedMessage(StaticClass(), Message);
}

void TgxControl::CMCursorChanged(TMessage& Message) {
  CursorChanged();
  InheritedMessage(StaticClass(), Message);
}

void TgxControl::CMFontChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  FontChanged();
}

void TgxControl::FontChanged() {
  if (auto* Locked = dynamic_cast<IgxLockedStateFontChanged*>(this)) Locked->FontChanged(Font());
  // The list itself is walked, not a copy, so a listener must not add or remove listeners from
  // within Changed.
  for (IgxFontListener* Listener : FFontListenerList)
    Listener->Changed(this, Font());
  Invalidate();
}

void TgxControl::CMTextChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  TextChanged();
}

void TgxControl::CMVisibleChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  VisibleChanged();
}

void TgxControl::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  // Drops the pointer when the menu is destroyed elsewhere, which is why SetPopupMenuComponent
  // asks for a free notification.
  if (Operation == opRemove && AComponent == FPopupMenu) SetPopupMenuComponent(nullptr);
}

void TgxControl::SetPopupMenuComponent(TComponent* Value) {
  // A component that is not a popup menu counts as null and so clears the menu set before.
  if (Value && !IsPopupMenu(Value)) Value = nullptr;
  if (FPopupMenu == Value) return;
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = Value;
  if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

void TgxControl::SetPopupMenu(TPopupMenu* Value) {
  SetPopupMenuComponent(Value);
}

TPopupMenu* TgxControl::GetPopupMenu() {
  return dynamic_cast<TPopupMenu*>(FPopupMenu);
}

void TgxControl::SystemInfoChanged(Cardinal) {
  if (HandleAllocated()) SendNotifyMessageW(Handle(), KXM_NCSIZECHANGED, 0, 0);
}

void TgxControl::LookAndFeelChangeHandler(TgxLookAndFeel* Sender,
                                          const TgxLookAndFeelValues& AChangedValues) {
  bool AppDestroying = Application && Application->ComponentState().Contains(csDestroying);
  // Look-and-feel changes may still arrive while the application or the control is being torn
  // down, when repainting or measuring would use parts already freed.
  if (!AppDestroying && !IsDestroying()) LookAndFeelChanged(Sender, AChangedValues);
}

// --- hints ------------------------------------------------------------------------------------------

void TgxControl::SetHint(const String& Value) {
  Inherited::SetHint(Value);
  // Remembers the hint set by the program. UpdateStatusHint calls the inherited setter instead, so
  // temporary hints do not overwrite it.
  FOriginalHint = Value;
}

void TgxControl::UpdateStatusHint(const TPoint& P) {
  Inherited::SetHint(GetStatusHint(P));
}

void TgxControl::ActionChange(TObject* Sender, bool CheckDefaults) {
  Inherited::ActionChange(Sender, CheckDefaults);
  // With CheckDefaults set, a hint the control already has is kept; without it, the action's hint
  // replaces it.
  if (auto* Action = dynamic_cast<TCustomAction*>(Sender))
    if (!CheckDefaults || GetHint().empty()) SetHint(Action->Hint());
}

// --- cursor and design time -------------------------------------------------------------------------

void TgxControl::WMSetCursor(TMessage& Message) {
  // Handled here only when the mouse is over this window itself, no drag is under way and the
  // application has set no global cursor, such as a wait cursor, which must win.
  if (reinterpret_cast<HWND>(Message.WParam) == Handle() && FDragAndDropState == ddsNone && Screen &&
      Screen->Cursor() == crDefault) {
    TPoint P = GetMouseCursorClientPos();
    TCursor Cursor = GetCurrentCursor(P.X, P.Y);
    if (Cursor != crDefault) {
      ::SetCursor(Screen->Cursors(Cursor));
      // A result of 1 stops further cursor processing, which would otherwise replace the cursor
      // just set.
      Message.Result = 1;
      return;
    }
  }
  InheritedMessage(StaticClass(), Message);
}

TCursor TgxControl::GetCurrentCursor(Integer X, Integer Y) {
  // Tested before the design-time case, so the scroll bars show the arrow in the designer too.
  if (IsScrollBarsArea(TPoint(X, Y))) return crArrow;
  if (IsDesigning()) return crDefault;
  return Cursor();
}

TPoint TgxControl::GetMouseCursorClientPos() {
  return ScreenToClient(GetMouseCursorPos());
}

void TgxControl::CMDesignHitTest(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  if (Message.Result == 0) {
    TPoint P = LParamToPoint(Message.LParam);
    // A nonzero result makes the designer pass the mouse to the control, so scroll bars work at
    // design time and a press or drag already begun can finish.
    Message.Result = GetDesignHitTest(P.X, P.Y, KeysToShiftState(static_cast<Word>(Message.WParam)));
  }
}

bool TgxControl::GetDesignHitTest(Integer X, Integer Y, TShiftState) {
  return FDragAndDropState != ddsNone || FMouseButtonPressed || IsScrollBarsArea(TPoint(X, Y));
}

void TgxControl::DefaultHandler(TMessage& Message) {
  // Unhandled key presses are offered to the application window first; a nonzero answer means the
  // key was used there, and default handling is skipped.
  if ((Message.Msg == WM_KEYDOWN || Message.Msg == WM_SYSKEYDOWN) && Application && Application->Handle() &&
      SendMessageW(Application->Handle(), KXM_DEFAULTHANDLERKEY, Message.WParam, Message.LParam) != 0)
    return;
  Inherited::DefaultHandler(Message);
}

// --- child components -------------------------------------------------------------------------------

void TgxControl::AddChildComponent(TComponent* AComponent) {
  if (auto* Child = dynamic_cast<TgxControlChildComponent*>(AComponent)) Child->SetControl(this);
}

void TgxControl::RemoveChildComponent(TComponent* AComponent) {
  if (auto* Child = dynamic_cast<TgxControlChildComponent*>(AComponent)) Child->SetControl(nullptr);
}

void TgxControlChildComponent::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  Initialize();
}

void TgxControlChildComponent::Create(TgxControl* AControl, bool AssignOwner) {
  // The new component belongs to the control's owner, not to the control; without AssignOwner the
  // caller must free it.
  Create(AssignOwner ? AControl->Owner() : nullptr);
  SetControl(AControl);
}

void TgxControlChildComponent::Destroy() {
  // Goes through the control so that a derived control can drop its own references; the base
  // version clears FControl and its free notification.
  if (FControl) FControl->RemoveChildComponent(this);
  Inherited::Destroy();
}

void TgxControlChildComponent::SetControl(TgxControl* Value) {
  if (Value == FControl) return;
  if (FControl) FControl->RemoveFreeNotification(this);
  FControl = Value;
  // The control may be freed first; the notification lets the component forget it instead of
  // keeping a dangling pointer.
  if (FControl) FControl->FreeNotification(this);
}

void TgxControlChildComponent::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FControl) SetControl(nullptr);
}

void TgxControlChildComponent::SetParentComponent(TComponent* Value) {
  Inherited::SetParentComponent(Value);
  // A parent that is a TgxControl attaches the component through AddChildComponent; any other
  // parent leaves FControl as it was.
  if (auto* Control = dynamic_cast<TgxControl*>(Value)) Control->AddChildComponent(this);
}
