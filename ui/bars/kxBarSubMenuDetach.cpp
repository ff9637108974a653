// Tearing a menu off: the caption above its items, its selection and hint, and the loop that drags the
// menu's detaching bar off while the button is held.
#include <algorithm>

#include "platform/runtime/Finally.h"
#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/bars/kxBarStrs.h"
#include "ui/bars/kxBarSubMenu.h"
#include "ui/bars/kxBarToolbar.h"
#include "ui/foundation/gxClasses.h"

namespace {

// How far outside its caption the pointer may go before the bar floats.
constexpr Integer kDetachDistance = 15;

// Null both for a missing control and for an item of another kind, so callers need a single test.
TCustomkxBarSubItem* SubItemOf(TkxBarItemControl* AControl) {
  return AControl ? dynamic_cast<TCustomkxBarSubItem*>(AControl->Item()) : nullptr;
}

} // namespace

bool TkxBarSubMenuControl::Detachable() const {
  TCustomkxBarSubItem* S = SubItemOf(FSubItem);
  return S && S->Detachable() && GetBehaviorOptions().Contains(bboAllowDetach);
}

bool TkxBarSubMenuControl::CanDetach() const {
  if (!Detachable()) return false;
  // Detachable has just proved that the item is a sub-item, so the result can be used without a
  // test. A menu opened from the very bar it would become cannot be torn off again.
  TkxBar* B = SubItemOf(FSubItem)->DetachingBarObject();
  return B && !(FSubItem->Parent() && FSubItem->Parent()->Bar() == B);
}

Integer TkxBarSubMenuControl::GetDetachCaptionSize() const {
  // Half the text size, raised to the next odd number when even: a text size of 17 gives 8 and so
  // 9, while 19 gives 9 directly.
  const Integer S = const_cast<TkxBarSubMenuControl*>(this)->GetTextSize() / 2;
  return S % 2 == 0 ? S + 1 : S;
}

// The rectangle is relative to the window's top-left corner, frame included, not to the client
// area. Callers therefore convert with GetWindowRect. It is empty without a painter, a window or a
// detachable item.
TRect TkxBarSubMenuControl::DetachCaptionRect() const {
  auto* Self = const_cast<TkxBarSubMenuControl*>(this);
  TkxBarPainter* P = Painter();
  if (!P || !Detachable() || !HandleAllocated()) return TRect{};
  TRect R{0, 0, Width(), P->SubMenuControlBorderSize() + P->SubMenuControlDetachCaptionAreaSize(Self)};
  P->SubMenuControlOffsetDetachCaptionRect(Self, R);
  return R;
}

TPoint TkxBarSubMenuControl::ClientToWindow(const TPoint& P) {
  const TRect O = GetClientOffset();
  return TPoint{P.X + O.Left, P.Y + O.Top};
}

void TkxBarSubMenuControl::SetDetachCaptionSelected(bool AValue) {
  if (FDetachCaptionSelected == AValue || IsCustomizing()) return;
  // While another window holds the mouse the caption cannot become selected; clearing the
  // selection is still allowed, so it cannot get stuck.
  if (AValue && GetCapture() && (!HandleAllocated() || GetCapture() != Handle())) return;
  FDetachCaptionSelected = AValue;
  if (HandleAllocated()) {
    const TRect R = DetachCaptionRect();
    RECT W{R.Left, R.Top, R.Right, R.Bottom};
    // The caption lies in the frame: drawn again with it.
    RedrawWindow(Handle(), &W, nullptr, RDW_FRAME | RDW_INVALIDATE);
  }
  TkxBarManager* M = BarManager();
  if (AValue) {
    ::SetCursor(LoadCursorW(nullptr, IDC_SIZEALL));
    if (M) M->ActivateHint(true, LoadResString(&kxSBAR_DRAGTOMAKEMENUFLOAT));
  } else if (M) {
    M->HideHint();
  }
}

bool TkxBarSubMenuControl::IsContextMenu() const {
  // A menu without an owner size was popped up at a point. Its sub-menus do have owners, so for
  // them the answer comes from the chain of parent menus.
  if (FOwnerWidth == 0 && FOwnerHeight == 0) return true;
  auto* Parent = dynamic_cast<TkxBarSubMenuControl*>(FParentBar);
  return Parent && Parent->IsContextMenu();
}

void TkxBarSubMenuControl::WMNCHitTest(TMessage& Message) {
  InheritedMessage(TkxBarSubMenuControl::StaticClass(), Message);
  if (!Detachable() || !HandleAllocated()) return;
  RECT W{};
  GetWindowRect(Handle(), &W);
  const TPoint P{GET_X_LPARAM(Message.LParam) - W.left, GET_Y_LPARAM(Message.LParam) - W.top};
  // The caption lies in the frame, but reported as client area it sends ordinary mouse messages
  // instead of non-client ones.
  if (DetachCaptionRect().Contains(P)) Message.Result = HTCLIENT;
}

void TkxBarSubMenuControl::DoDetachMenu() {
  TkxBarItemControl* SubItemControl = FSubItem;
  TCustomkxBarSubItem* SubItem = SubItemOf(SubItemControl);
  if (!SubItem) return;
  SubItem->DoDetaching();
  // Asked only after DoDetaching, so that whatever the call changes about the item or its bar
  // counts here.
  if (!CanDetach()) return;
  // The menu closes, and is freed, once its bar floats: what the loop needs is kept here.
  TCustomkxBarControl* ParentBar = SubItemControl->Parent();
  if (!ParentBar || !ParentBar->HandleAllocated()) return;
  const HWND ParentWnd = ParentBar->Handle();
  TkxBar* Bar = SubItem->DetachingBarObject();
  TkxBarManager* Manager = BarManager();
  TRect R = DetachCaptionRect();
  RECT W{};
  GetWindowRect(Handle(), &W);
  R = gxRectOffset(R, W.left, W.top);
  // The zone is the caption in screen coordinates, widened by 15 on each side. A caption 120 x 12
  // in a window at (300, 200) gives 285 to 435 across and 185 to 227 down.
  R = TRect{R.Left - kDetachDistance, R.Top - kDetachDistance, R.Right + kDetachDistance,
            R.Bottom + kDetachDistance};
  // The pointer where the press was.
  const DWORD Pos = GetMessagePos();
  TPoint Last{GET_X_LPARAM(Pos), GET_Y_LPARAM(Pos)};
  TkxBarPainter* Painter = this->Painter();
  const Integer CaptionHeight = Painter ? Painter->BarCaptionSize() : 0;
  // The loop dispatches messages, which may free the item control. The link's Ref is therefore
  // tested at each use instead of keeping the plain pointer.
  TgxObjectLink* ControlLink = gxAddObjectLink(SubItemControl);
  TkxBarDesignController* Design = BarDesignController();
  if (Design) Design->IncludeDesignState(kxdsDragging);
  auto Done = Finally([&] {
    if (TkxBarDesignController* D = BarDesignController()) D->ExcludeDesignState(kxdsDragging);
    gxRemoveObjectLink(ControlLink);
  });
  // The parent bar's window takes the capture because the menu's own window goes during the drag.
  // The loop runs only as long as this capture holds.
  SetCapture(ParentWnd);

  auto ReopenMenu = [&](bool AByMouse) {
    if (auto* C = dynamic_cast<TkxBarItemControl*>(ControlLink->Ref)) C->ControlActivate(true, AByMouse);
  };
  auto BarWindow = [&]() -> HWND {
    return Bar->Control() && Bar->Control()->HandleAllocated() ? Bar->Control()->Handle() : nullptr;
  };
  bool Floating = false, Dropped = false;
  MSG Msg{};
  while (GetCapture() == ParentWnd) {
    const BOOL Got = GetMessageW(&Msg, nullptr, 0, 0);
    if (Got == -1) break;
    if (!Got) {
      // GetMessageW returns 0 for WM_QUIT and has then removed it, so it is posted again for the
      // outer message loop to end too.
      PostQuitMessage(static_cast<int>(Msg.wParam));
      break;
    }
    if (Msg.message == WM_KEYDOWN || Msg.message == WM_KEYUP || Msg.message == WM_SYSKEYDOWN ||
        Msg.message == WM_SYSKEYUP) {
      // Escape takes the floating bar back and reopens the menu. Other keys are swallowed while
      // the drag lasts.
      if (Msg.wParam == VK_ESCAPE) {
        if (Floating) Bar->SetVisible(false);
        Floating = false;
        ReopenMenu(false);
        break;
      }
      continue;
    }
    if (Msg.message == WM_MOUSEMOVE) {
      POINT S{GET_X_LPARAM(Msg.lParam), GET_Y_LPARAM(Msg.lParam)};
      ::ClientToScreen(Msg.hwnd, &S);
      const TPoint P{S.x, S.y};
      // Windows also sends mouse moves when the pointer has not moved; these must not count as
      // leaving or entering the zone.
      if (P == Last) continue;
      Last = P;
      const bool Inside = R.Contains(P);
      if (!Floating) {
        if (Inside) continue;
        // First move out of the zone: the menu closes, a bar shown docked is hidden and undocked,
        // and the bar then appears floating with the pointer at half its caption height.
        if (auto* C = dynamic_cast<TkxBarItemControl*>(ControlLink->Ref)) C->ControlInactivate(true);
        if (Bar->Visible() && !Bar->IsFloat()) {
          Bar->SetVisible(false);
          Bar->SetDockingStyle(dsNone);
        }
        if (!Bar->Visible()) {
          if (!Bar->IsFloat()) Bar->SetDockingStyle(dsNone);
          Bar->SetFloatLeft(P.X - 100);
          Bar->SetFloatTop(P.Y - CaptionHeight / 2);
          Bar->SetVisible(true);
        }
        Floating = true;
        continue;
      }
      // Coming back into the zone undoes the tear-off: the bar disappears, the menu opens again
      // and the loop ends.
      if (Inside) {
        Bar->SetVisible(false);
        Floating = false;
        ReopenMenu(true);
        break;
      }
      if (HWND B = BarWindow()) {
        RECT BR{};
        GetWindowRect(B, &BR);
        SetWindowPos(B, nullptr, P.X - (BR.right - BR.left) / 2, P.Y - CaptionHeight / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      continue;
    }
    if (Msg.message == WM_LBUTTONUP) {
      Dropped = true;
      break;
    }
    TranslateMessage(&Msg);
    DispatchMessageW(&Msg);
  }
  if (GetCapture() == ParentWnd) ReleaseCapture();
  if (!Floating) return;
  // Only releasing the button keeps the bar, and the manager's open menus then close. If the loop
  // ended through lost capture, WM_QUIT or an error, the floating bar is hidden again.
  if (Dropped) {
    if (IkxBarActiveControl* C = ActiveBarControl(); C && C->BarManager() == Manager) C->HideAll();
  } else {
    Bar->SetVisible(false);
  }
}
