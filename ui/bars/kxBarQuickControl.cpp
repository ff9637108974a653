// Toolbar-looking pop-ups and the quick-customization pop-up of a toolbar's mark.
#include "ui/bars/kxBarQuickControl.h"

#include <algorithm>

#include "platform/runtime/Finally.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarLiveGuard.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxControls.h"

// ---------------------------------------------------------------------------------------------------
// The pop-up control

namespace {
// Posted by a pop-up whose window was hidden: it closes up when it gets it.
constexpr UINT kxWM_CLOSEUPHIDDEN = 0x80D4;
} // namespace

// Shows a toolbar-like window for a hidden internal bar and closes it through its parent toolbar.
// InitializeForPopup makes the bar and the hiding timer, then PopupEx asks the virtual size and
// position methods where to put the window, which the quick pop-up overrides for its mark. The
// ways of closing (hide-all, hidden window, timer, caption button, outside press) end in CloseUp,
// which can free the pop-up, so callers touch no member after it. The menu entries at the end act
// on links of the master bar, not of the internal one.
KX_BEGIN_MESSAGE_MAP(TkxBarPopupControl)
KX_MESSAGE(WM_NCHITTEST, WMNCHitTest)
KX_MESSAGE(kxWM_CLOSEUPHIDDEN, WMCloseUpHidden)
KX_END_MESSAGE_MAP(TkxBarPopupControl)

void TkxBarPopupControl::Destroy() {
  // The timer goes first, as its handler holds this object and must not run during the teardown.
  FreeAndNil(FHidingTimer);
  TkxBar* Internal = FInternalBar;
  // Cleared before the bar is freed below, so that the opRemove notice for it no longer matches in
  // Notification.
  FInternalBar = nullptr;
  if (Internal && Internal->ItemLinks()) Internal->ItemLinks()->SetBarControl(nullptr);
  Inherited::Destroy();
  FBar = nullptr;
  // A bar already being destroyed is left to whoever is destroying it; freeing it here would free
  // it twice.
  if (Internal && !Internal->ComponentState().Contains(csDestroying)) Internal->Free();
}

void TkxBarPopupControl::InitializeForPopup(TkxBarControl* AParentControl, TkxBar* ABar) {
  FMasterBar = ABar;
  SetParentBar(AParentControl);
  // Its own window: the bar it shows is hidden and never makes one.
  BeginInternal();
  // From here FBar is the internal bar, while FMasterBar keeps ABar. Layout and painting use the
  // first, GetMasterBar answers with the second.
  FInternalBar = BarDesignController()->AddInternalBar(BarManager());
  // Asks to be told when the bar is freed by others; Notification relies on it to drop the
  // pointers.
  FInternalBar->FreeNotification(this);
  FBar = FInternalBar;
  SetItemLinks(FInternalBar->ItemLinks());
  FInternalBar->ItemLinks()->SetBarControl(this);
  // Made without an owner, so Destroy has to free it.
  FHidingTimer = New<TgxTimer>(static_cast<TComponent*>(nullptr));
  FHidingTimer->SetEnabled(false);
  FHidingTimer->SetInterval(200);
  FHidingTimer->SetOnTimer([this](TObject* Sender) { HidingTimerHandler(Sender); });
  FHidingTimer->SetEnabled(false);
}

// The three pointers all lead to the bar that is going or to its links, so they are cleared
// together. Destroy then finds no internal bar and skips both unlinking and freeing it.
void TkxBarPopupControl::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FInternalBar) {
    FInternalBar = nullptr;
    FBar = nullptr;
    FItemLinks = nullptr;
  }
}

// Asks for the undocked size at a width of 32767, far wider than a usual screen, so the width is
// in practice no limit.
TSize TkxBarPopupControl::GetPopupSize() {
  TSize S{};
  GetSizeForWidth(dsNone, 32767, S);
  return S;
}

// For an owner from 100 to 120 with bottom 50 and a pop-up 80 wide, direction 0 gives X = 120 - 80
// = 40 and any other value gives X = 100; Y is 50 both times.
TPoint TkxBarPopupControl::GetPopupPosition(const TRect& AOwnerRect, const TSize& ASize, Integer ADirection) {
  return ADirection == 0 ? TPoint{AOwnerRect.Right - ASize.cx, AOwnerRect.Bottom}
                         : TPoint{AOwnerRect.Left, AOwnerRect.Bottom};
}

// The left edge is checked after the right one and so wins for a pop-up wider than the work area:
// 1200 wide in 0 to 1000 gives -200, then 0. Downwards it flips instead of sliding: with the owner
// from 700 to 720, a height of 200 and a work area ending at 768, 920 is too low and Y becomes
// 500.
void TkxBarPopupControl::CorrectPopupPosition(TPoint& APos, const TSize& ASize, const TRect& AOwnerRect,
                                              const TRect& AWorkArea) {
  if (APos.X + ASize.cx > AWorkArea.Right) APos.X = AWorkArea.Right - ASize.cx;
  if (APos.X < AWorkArea.Left) APos.X = AWorkArea.Left;
  if (APos.Y + ASize.cy > AWorkArea.Bottom) APos.Y = AOwnerRect.Top - ASize.cy;
}

void TkxBarPopupControl::PopupEx(const TRect& AOwnerRect, Integer ADirection) {
  FOwnerBounds = AOwnerRect;
  HandleNeeded();
  // Without a window there is nothing to place, so the pop-up stays unshown and only FOwnerBounds
  // has changed.
  if (!HandleAllocated()) return;
  const TSize Size = GetPopupSize();
  TPoint Pos = GetPopupPosition(AOwnerRect, Size, ADirection);
  CorrectPopupPosition(Pos, Size, AOwnerRect, GetDesktopWorkArea(Pos));
  // Placed while still hidden, so it does not appear at an old position first. Neither this call
  // nor the next activates it, which leaves the focus where it was.
  SetWindowPos(Handle(), HWND_TOP, Pos.X, Pos.Y, Size.cx, Size.cy, SWP_NOACTIVATE);
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  CalcLayout();
  ResizeShadow();
}

void TkxBarPopupControl::StartHidingTimer() {
  // There is no timer before InitializeForPopup or after Destroy.
  if (FHidingTimer) FHidingTimer->SetEnabled(true);
}

// Disabled first, which makes it a single shot for each start. With nothing selected, or a
// selected item without a parent, the pop-up stays open.
void TkxBarPopupControl::HidingTimerHandler(TObject*) {
  FHidingTimer->SetEnabled(false);
  TkxBarManager* M = BarManager();
  auto* Selected = M ? dynamic_cast<TkxBarItemControl*>(M->SelectedItem()) : nullptr;
  if (Selected && Selected->Parent() && Selected->Parent() != this) CloseUp();
}

// The event comes first, while the pop-up still exists; resetting the mark is last because it can
// free this object. With a parent that is no TkxBarControl only the event is raised.
void TkxBarPopupControl::CloseUp() {
  if (OnCloseUp) OnCloseUp(this);
  if (TkxBarControl* P = dynamic_cast<TkxBarControl*>(ParentBar())) P->SetMarkState(msNone);
}

void TkxBarPopupControl::DoHideAll(TkxBarCloseUpReason AReason) {
  // The inherited call may free this object, so the guard is asked before IsPopup or any other
  // member is used.
  TkxBarLiveGuard Alive(this);
  Inherited::DoHideAll(AReason);
  if (!Alive.Alive() || !IsPopup()) return;
  // Has to precede CloseUp, since it needs the parent bar and this object may be gone afterwards.
  IgnoreClickAreaWhenHidePopup();
  CloseUp();
}

// The high bit of GetAsyncKeyState tells that the left button is down at this moment, so a
// hide-all with no press behind it leaves the flag alone. The cursor position is in screen
// coordinates and is converted for the parent's hit test.
void TkxBarPopupControl::IgnoreClickAreaWhenHidePopup() {
  auto* P = dynamic_cast<TkxBarControl*>(ParentBar());
  if (!P || !P->HandleAllocated() || !P->MarkExists() || !(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) return;
  POINT C{};
  GetCursorPos(&C);
  if (P->MouseOnMark(P->ScreenToClient(TPoint{C.x, C.y}))) P->FIgnoreMouseClick = true;
}

void TkxBarPopupControl::WindowPosChanged(TMessage& Message) {
  Inherited::WindowPosChanged(Message);
  const auto* Pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
  // Posted rather than called, because CloseUp could free the window while it is still handling
  // this message.
  if (Pos && (Pos->flags & SWP_HIDEWINDOW) && IsPopup() && !IsDestroying() && HandleAllocated())
    PostMessageW(Handle(), kxWM_CLOSEUPHIDDEN, 0, 0);
}

// The state is tested again, as the window may have been shown once more between the post and its
// arrival.
void TkxBarPopupControl::WMCloseUpHidden(TMessage&) {
  if (IsPopup() && !IsDestroying() && !IsWindowVisible(Handle())) CloseUp();
}

void TkxBarPopupControl::DoBeforeCaptionButtonClick() {
  Inherited::DoBeforeCaptionButtonClick();
  if (IsPopup()) CloseUp();
}

// Every result other than HTCLIENT becomes HTBORDER, so HTCAPTION or HTLEFT, say, no longer lets
// the system move or size the window.
void TkxBarPopupControl::WMNCHitTest(TMessage& Message) {
  InheritedMessage(TkxBarPopupControl::StaticClass(), Message);
  if (Message.Result != HTCLIENT) Message.Result = HTBORDER;
}

// ---------------------------------------------------------------------------------------------------
// The quick-customization pop-up

KX_BEGIN_MESSAGE_MAP(TkxBarQuickControl)
KX_MESSAGE(WM_RBUTTONDOWN, WMRButton)
KX_MESSAGE(WM_RBUTTONUP, WMRButton)
KX_END_MESSAGE_MAP(TkxBarQuickControl)

void TkxBarQuickControl::InitializeForPopup(TkxBarControl* AParentControl, TkxBar* ABar) {
  Inherited::InitializeForPopup(AParentControl, ABar);
  // Gives the owner bounds a value before the first PopupEx, which replaces them with the
  // rectangle it receives. AParentControl must not be null here.
  FOwnerBounds = AParentControl->MarkScreenRect();
}

void TkxBarQuickControl::Popup(const TRect& AOwnerRect) {
  TkxBarControl* P = ParentToolbar();
  Integer Direction = 0;
  // Direction 1 needs both a floating toolbar and a painter that asks for it; otherwise the pop-up
  // is right-aligned with the mark.
  if (P && P->Floating())
    if (TkxBarPainter* Painter = this->Painter(); Painter && Painter->IsQuickControlPopupOnRight())
      Direction = 1;
  PopupEx(AOwnerRect, Direction);
}

TSize TkxBarQuickControl::GetPopupSize() {
  TSize S = Inherited::GetPopupSize();
  if (TkxBarPainter* P = Painter()) {
    // The inherited size lacks these margins: with left and right offsets of 3 each, a width of
    // 100 becomes 106. Without a painter the size stays as it was.
    const TRect O = P->GetToolbarContentOffsets(FBar, dsNone, false);
    S.cx += O.Left + O.Right;
    S.cy += O.Top + O.Bottom;
  }
  return S;
}

TPoint TkxBarQuickControl::GetPopupPosition(const TRect& AOwnerRect, const TSize& ASize, Integer ADirection) {
  TkxBarControl* P = ParentToolbar();
  // Beside a vertical toolbar the tops are aligned and ADirection plays no part.
  if (P && P->IsRealVertical()) return {AOwnerRect.Right, AOwnerRect.Top};
  return Inherited::GetPopupPosition(AOwnerRect, ASize, ADirection);
}

void TkxBarQuickControl::CorrectPopupPosition(TPoint& APos, const TSize& ASize, const TRect& AOwnerRect,
                                              const TRect& AWorkArea) {
  TkxBarControl* P = ParentToolbar();
  if (!P || !P->IsRealVertical()) {
    Inherited::CorrectPopupPosition(APos, ASize, AOwnerRect, AWorkArea);
    return;
  }
  // Beside a vertical toolbar: to the owner's left when the right edge would be passed, the top kept
  // inside the work area.
  if (APos.X + ASize.cx > AWorkArea.Right) APos.X = AOwnerRect.Left - ASize.cx;
  // The top is checked last and wins for a pop-up that is too tall: 800 high in a work area from 0
  // to 700 gives -100, then 0.
  if (APos.Y + ASize.cy > AWorkArea.Bottom) APos.Y = AWorkArea.Bottom - ASize.cy;
  if (APos.Y < AWorkArea.Top) APos.Y = AWorkArea.Top;
}

HBRUSH TkxBarQuickControl::GetToolbarBrush() {
  TkxBarPainter* P = Painter();
  return P ? P->BarToolbarBrushEx2(this) : Inherited::GetToolbarBrush();
}

// The link to the owner is drawn after the inherited frame, so that it lies over it.
void TkxBarQuickControl::DoNCPaint(HDC DC) {
  Inherited::DoNCPaint(DC);
  if (TkxBarPainter* P = Painter()) P->BarDrawOwnerLink(this, DC);
}

void kxBarQuickControlCheckButtonDown(UINT AMsg, HWND AWnd, const TPoint& APos) {
  TkxBarDesignController* D = BarDesignController();
  auto* Quick = D ? dynamic_cast<TkxBarPopupControl*>(D->QuickControl()) : nullptr;
  if (!Quick || Quick->IsActive() || Quick == D->CustomizingBarControl() || !Quick->HandleAllocated()) return;
  // A menu hanging from it is open (its click may be running, asking a question): the menu's own closing
  // takes the pop-up along.
  if (auto* A = dynamic_cast<TCustomkxBarControl*>(ActiveBarControl()); A && Quick->IsChildBar(A)) return;
  // IsChild also covers deeper descendants, so a press in a control nested inside the pop-up keeps
  // it open.
  if (AWnd && (AWnd == Quick->Handle() || IsChild(Quick->Handle(), AWnd))) return;
  // Nor in a menu hanging from it.
  if (auto* C = dynamic_cast<TCustomkxBarControl*>(FindControl(AWnd)); C && Quick->IsChildBar(C)) return;
  // A right press on the mark closes the pop-up like one elsewhere. Only the left press is left to
  // the mark, whose click would otherwise meet a pop-up already closed and open it again.
  const bool Right = AMsg == WM_RBUTTONDOWN || AMsg == WM_NCRBUTTONDOWN;
  auto* P = dynamic_cast<TkxBarControl*>(Quick->ParentBar());
  if (!Right && P && P->HandleAllocated() && P->MarkExists() && P->MouseOnMark(P->ScreenToClient(APos)))
    return;
  Quick->CloseUp();
}

// ---------------------------------------------------------------------------------------------------
// The entries of the quick-customization menu

TClass TkxBarQuickAccessItem::GetSubMenuControlClass() const {
  // This class makes the entries show glyph and check together.
  return TkxBarQuickAccessSubControl::StaticClass();
}

// With an inherited width of 120 and a default height of 22 the entry is 142 wide.
Integer TkxCustomQuickCustItemControl::GetDefaultWidth() {
  return Inherited::GetDefaultWidth() + GetDefaultHeight();
}

void TkxCustomQuickCustItemControl::DoPaint(const TRect& R, TkxBarPaintType APaintType) {
  TkxBarPainter* P = Painter();
  TkxBarItemControlDrawParams* D = DrawParams();
  if (!P || !D || !D->Canvas) return;
  HDC DC = D->Canvas->Handle();
  const bool Selected = D->DrawSelected;
  // Both start as the whole rectangle. The frame call gets them before the button is painted in
  // Rest and the check in Check, and the selection frame comes last so that it lies on top.
  TRect Check = R, Rest = R;
  P->DrawQuickCustItemFrame(this, DC, Check, Rest, Selected);
  Inherited::DoPaint(Rest, APaintType);
  const bool Down = IsDowned();
  P->DrawGlyph(this, DC, Check, TRect{}, APaintType, true, Selected, Down, Down, false, true, false, false);
  P->DrawQuickCustItemFrameSelected(this, DC, R, Check, Selected);
}

// Data holds a bare pointer that may outlive its link. It is therefore only compared with the
// master bar's present links and returned when found; callers may use the result but must cope
// with null.
TkxBarItemLink* TkxBarQuickCustItemControl::LinkedItemLink() const {
  TkxBarItemLink* Own = ItemLink();
  auto* Linked = Own ? reinterpret_cast<TkxBarItemLink*>(Own->Data()) : nullptr;
  if (!Linked) return nullptr;
  // The menu hangs from the quick pop-up, which stands for the toolbar holding the link.
  for (TCustomkxBarControl* C = FParent; C; C = C->ParentBar())
    if (auto* Popup = dynamic_cast<TkxBarPopupControl*>(C)) {
      // The master bar is needed here, as the internal bar's own links are not the ones the
      // entries stand for.
      TkxBar* Master = Popup->GetMasterBar();
      TkxBarItemLinks* Links = Master ? Master->ItemLinks() : nullptr;
      if (!Links) return nullptr;
      for (Integer I = 0; I < Links->Count(); ++I)
        if (Links->Items(I) == Linked) return Linked;
      return nullptr;
    }
  return nullptr;
}

// An entry whose link is gone shows as unchecked.
bool TkxBarQuickCustItemControl::IsDowned() {
  TkxBarItemLink* L = LinkedItemLink();
  return L && L->Visible();
}

String TkxBarQuickCustItemControl::GetCaption() const {
  TkxBarItemLink* L = LinkedItemLink();
  return L ? L->Caption() : Inherited::GetCaption();
}

Integer TkxBarQuickCustItemControl::GetImageIndex() const {
  TkxBarItemLink* L = LinkedItemLink();
  return L && L->Item() ? L->Item()->ImageIndex() : Inherited::GetImageIndex();
}

// The large image is used only if the item has one (an index other than -1), the view size calls
// for it and a large image list exists. Otherwise the small index is returned.
Integer TkxBarQuickCustItemControl::GetCurrentImageIndex(TkxBarItemControlViewSize AViewSize) const {
  TkxBarItemLink* L = LinkedItemLink();
  TkxBarItem* I = L ? L->Item() : nullptr;
  if (I && I->LargeImageIndex() != -1 && UseLargeImageSource(AViewSize) && GetLargeImages())
    return I->LargeImageIndex();
  return GetImageIndex();
}

String TkxBarQuickCustItemControl::GetHint() const {
  TkxBarItemLink* L = LinkedItemLink();
  return L && L->Item() ? L->Item()->Hint() : Inherited::GetHint();
}

TShortCut TkxBarQuickCustItemControl::GetShortCut() const {
  TkxBarItemLink* L = LinkedItemLink();
  return L && L->Item() ? L->Item()->ShortCut() : Inherited::GetShortCut();
}

// The link is looked up before the inherited click, which may free the link, this control or both.
// Watch tells whether the link survived and Alive whether the control did; each is asked just
// before its object is used. Finally gives the watch back on every way out, an exception included.
void TkxBarQuickCustItemControl::ClickItem(TkxBarItem* AItem) {
  TkxBarLiveGuard Alive(this);
  TkxBarItemLink* L = LinkedItemLink();
  TgxObjectLink* Watch = L ? gxAddObjectLink(L) : nullptr;
  auto Done = Finally([Watch] {
    if (Watch) gxRemoveObjectLink(Watch);
  });
  Inherited::ClickItem(AItem);
  if (Watch && Watch->Ref) L->SetVisible(!L->Visible());
  if (Alive.Alive()) Repaint();
}

// Moves the text by the same square that GetDefaultWidth adds. The cast is needed because
// GetDefaultHeight is not const.
Integer TkxBarQuickCustExtButtonControl::GetTextAreaOffset() const {
  return Inherited::GetTextAreaOffset() +
         const_cast<TkxBarQuickCustExtButtonControl*>(this)->GetDefaultHeight();
}
