// Popup menu links: a popup menu as the context menu of a control of the manager's form, through a hook on
// the control's window procedure, and its shortcuts while the control or one of its children has the focus.
#include "platform/runtime/Finally.h"
#include "ui/bars/kxBarPopupMenu.h"
#include "ui/foundation/gxControlsWindowProc.h"

namespace {

// By window ancestry when both have windows, else through the parent chain.
bool IsChildControl(TControl* AParent, TControl* AControl) {
  // A control counts as its own child in both ways of testing: equal handles, or a parent walk
  // that starts at AControl itself. A null on either side gives false.
  if (!AParent || !AControl) return false;
  auto* P = dynamic_cast<TWinControl*>(AParent);
  auto* C = dynamic_cast<TWinControl*>(AControl);
  if (P && C && P->HandleAllocated() && C->HandleAllocated())
    return P->Handle() == C->Handle() || IsChild(P->Handle(), C->Handle());
  for (TControl* X = AControl; X; X = X->Parent())
    if (X == AParent) return true;
  return false;
}

bool IsControlUnderBarManager(TkxBarManager* ABarManager, TControl* AControl) {
  return ABarManager && IsChildControl(ABarManager->OwnerControl(), AControl);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TkxBarPopupMenuLink

void TkxBarPopupMenuLink::Destroy() {
  // The hook's handler captures this link, so it has to be gone before the link is.
  RemoveHook();
  Inherited::Destroy();
}

TkxBarManager* TkxBarPopupMenuLink::BarManager() const {
  auto* L = dynamic_cast<TkxBarPopupMenuLinks*>(Collection());
  return L ? L->BarManager() : nullptr;
}

void TkxBarPopupMenuLink::RemoveHook() {
  // The controller may be absent, and then there is nothing to take the hook from; the pointer is
  // dropped either way, so a second call does nothing.
  if (FWindowProcObject)
    if (TgxWindowProcController* C = gxWindowProcController()) C->Remove(FWindowProcObject);
  FWindowProcObject = nullptr;
}

void TkxBarPopupMenuLink::SetControl(TControl* AValue) {
  TkxBarManager* M = BarManager();
  // A refused control clears the link as well: a link on one control that is given a control
  // outside the form ends up with none.
  if (AValue && !IsControlUnderBarManager(M, AValue)) AValue = nullptr;
  // Setting the same control again returns before RemoveHook, so the existing hook stays in place.
  if (AValue == FControl) return;
  RemoveHook();
  FControl = AValue;
  if (!FControl) return;
  // The manager asks to be told when the control is freed, so that ComponentRemoved can clear the
  // pointer and the hook.
  if (M) FControl->FreeNotification(M);
  if (TgxWindowProcController* C = gxWindowProcController())
    FWindowProcObject = C->Add(FControl, [this](TMessage& Message) { HookWndProc(Message); });
}

void TkxBarPopupMenuLink::SetPopupMenu(TkxBarCustomPopupMenuComponent* AValue) {
  if (AValue == FPopupMenu) return;
  FPopupMenu = AValue;
  if (TkxBarManager* M = BarManager(); M && FPopupMenu) FPopupMenu->FreeNotification(M);
}

void TkxBarPopupMenuLink::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TkxBarPopupMenuLink*>(Source);
  if (!S) {
    Inherited::Assign(Source);
    return;
  }
  TkxBarManager* M = BarManager();
  TComponent* Form = M ? M->Owner() : nullptr;
  // Controls and menus are matched by name on this manager's own form, not shared with the source.
  // A source link on Edit1 of another form becomes a link on this form's Edit1, or on none if
  // there is no such name.
  SetControl(Form && S->Control() ? dynamic_cast<TControl*>(Form->FindComponent(S->Control()->Name()))
                                  : nullptr);
  SetPopupMenu(Form && S->PopupMenu() ? dynamic_cast<TkxBarCustomPopupMenuComponent*>(
                                            Form->FindComponent(S->PopupMenu()->Name()))
                                      : nullptr);
  FProcessChildren = S->ProcessChildren();
}

// The context-menu message is handled with the link's handler standing in for the control's own; one
// arriving while it stands in (during the handling of an earlier one) is dropped.
void TkxBarPopupMenuLink::HookWndProc(TMessage& Message) {
  TgxWindowProcLinkedObject* Hook = FWindowProcObject;
  if (Message.Msg != WM_CONTEXTMENU || !FControl || FControl->ComponentState().Contains(csDesigning)) {
    Hook->DefaultProc(Message);
    return;
  }
  if (FInContextMenu) return;
  TControl* C = FControl;
  // The control's own handler is kept so that ContextPopup can call it first and Restore can put
  // it back.
  FPrevOnContextPopup = C->OnContextPopup;
  C->OnContextPopup = [this](TObject* Sender, TPoint MousePos, bool& Handled) {
    ContextPopup(Sender, MousePos, Handled);
  };
  FInContextMenu = true;
  TgxObjectLink* Guard = gxAddObjectLink(C);
  // The menu may run its own message loop inside DefaultProc, and the control can be freed
  // meanwhile. The object link tells whether there is still a control to give its handler back to.
  auto Restore = Finally([this, C, Guard] {
    if (Guard->Ref) C->OnContextPopup = FPrevOnContextPopup;
    gxRemoveObjectLink(Guard);
    FPrevOnContextPopup = nullptr;
    FInContextMenu = false;
  });
  Hook->DefaultProc(Message);
}

void TkxBarPopupMenuLink::ContextPopup(TObject* Sender, TPoint MousePos, bool& Handled) {
  if (FPrevOnContextPopup) FPrevOnContextPopup(Sender, MousePos, Handled);
  TControl* Child = nullptr;
  if (TWinControl* W = WinControl()) Child = W->ControlAtPos(MousePos, true, false, true);
  // An earlier handler that set Handled keeps the link's menu away. With ProcessChildren off, a
  // point over a child control is left to that child.
  if (!Handled && (FProcessChildren || !Child)) Handled = DoAction(MousePos);
}

bool TkxBarPopupMenuLink::DoAction(const TPoint& P) {
  // OnAction starts from whether a menu is set and may change the answer, the point and even the
  // menu. FPopupMenu is therefore read again below, and a handler that allows the popup without a
  // menu makes this return true with nothing shown.
  bool AllowPopup = FPopupMenu != nullptr;
  const bool ClickedByMouse = !(P.X == -1 && P.Y == -1);
  Integer X = P.X, Y = P.Y;
  if (OnAction) OnAction(this, X, Y, ClickedByMouse, AllowPopup);
  if (AllowPopup && FPopupMenu) {
    TPoint S{X, Y};
    // The point is in client coordinates: {10, 20} in a control whose client area starts at {300,
    // 200} on the screen becomes {310, 220}. An unchanged keyboard point of {-1, -1} becomes {299,
    // 199}, next to the control's corner.
    if (FControl) S = FControl->ClientToScreen(S);
    FPopupMenu->Popup(S.X, S.Y);
  }
  return AllowPopup;
}

bool TkxBarPopupMenuLink::IsShortCut(TShortCut AShortCut) {
  bool AllowPopup = FPopupMenu != nullptr;
  // OnAction needs a point to work on; what it writes there is not used, as nothing is shown here.
  Integer X = -1, Y = -1;
  if (OnAction) OnAction(this, X, Y, false, AllowPopup);
  return AllowPopup && FPopupMenu && FPopupMenu->ItemLinks()->IsShortCut(AShortCut);
}

// ---------------------------------------------------------------------------------------------------
// TkxBarPopupMenuLinks

void TkxBarPopupMenuLinks::Create(TkxBarManager* ABarManager) {
  Inherited::Create(TkxBarPopupMenuLink::StaticClass());
  FBarManager = ABarManager;
}

TPersistent* TkxBarPopupMenuLinks::GetOwner() const {
  return FBarManager;
}

bool TkxBarPopupMenuLinks::IsShortCut(TControl* AControl, TShortCut AShortCut) {
  // A link on the control itself wins over one on a container around it, whatever their order in
  // the collection. The search then climbs the parent managers until one answers or there is no
  // parent.
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->Control() == AControl && Items(I)->IsShortCut(AShortCut)) return true;
  for (Integer I = 0; I < Count(); ++I) {
    TkxBarPopupMenuLink* L = Items(I);
    if (L->ProcessChildren() && L->WinControl() && IsChildControl(L->WinControl(), AControl) &&
        L->IsShortCut(AShortCut))
      return true;
  }
  TkxBarManager* Parent = FBarManager ? FBarManager->ParentBarManager() : nullptr;
  return Parent && Parent->PopupMenuLinks() && Parent->PopupMenuLinks()->IsShortCut(AControl, AShortCut);
}

void TkxBarPopupMenuLinks::ComponentRemoved(TComponent* AComponent) {
  for (Integer I = 0; I < Count(); ++I) {
    TkxBarPopupMenuLink* L = Items(I);
    // Clearing the control also removes its hook. The link stays in the collection, so the indexes
    // of this loop do not shift.
    if (L->Control() == AComponent) L->SetControl(nullptr);
    if (L->PopupMenu() == AComponent) L->SetPopupMenu(nullptr);
  }
}
