// Popup menus: creation, fonts, showing at a point and the own message loop. The links are in
// kxBarPopupMenuLinks.cpp, the built-in menu adapter in kxBarBuiltInMenu.cpp.
#include "ui/bars/kxBarPopupMenu.h"

#include <algorithm>

#include "platform/runtime/Finally.h"
#include "ui/bars/kxBarStrs.h"
#include "ui/bars/kxBarSubMenu.h"
#include "ui/foundation/gxControlsTracking.h"

// ---------------------------------------------------------------------------------------------------
// TkxBarCustomPopupComponent

void TkxBarCustomPopupComponent::Create(TComponent* AOwner) {
  // The test comes before anything is built, and it also keeps the front() below valid: without a
  // manager there is nothing to fall back on.
  if (kxBarManagerList().empty()) throw EkxException(LoadResString(&kxSBAR_NOBARMANAGERS));
  Inherited::Create(AOwner);
  TkxBarManager* M = GetBarManagerByComponent(AOwner);
  if (!M) M = kxBarManagerList().front();
  FBarManager = M;
  // The collection class comes from a virtual method, so a derived menu can hold another kind of
  // links. This object is handed over as their owner, the one that answers CanContainItem.
  FItemLinks = NewOf<TkxBarItemLinks>(GetItemLinksClass(), M, static_cast<IkxBarLinksOwner*>(this));
}

// An open menu window is hidden while its links still exist, and the links go before the base
// class does. FItemLinks is null when Create raised before making it, hence the test.
void TkxBarCustomPopupComponent::Destroy() {
  if (FItemLinks) {
    if (auto* Menu = dynamic_cast<TkxBarSubMenuControl*>(FItemLinks->BarControl())) Menu->Hide();
    FreeAndNil(FItemLinks);
  }
  Inherited::Destroy();
}

void TkxBarCustomPopupComponent::SetItemLinks(TkxBarItemLinks* AValue) {
  FItemLinks->Assign(AValue);
}

TClass TkxBarCustomPopupComponent::GetControlClass() const {
  return TkxBarSubMenuControl::StaticClass();
}

TClass TkxBarCustomPopupComponent::GetItemLinksClass() const {
  return TkxBarSubMenuControlItemLinks::StaticClass();
}

TCustomkxBarControl* TkxBarCustomPopupComponent::CreateBarControl() {
  return NewOf<TCustomkxBarControl>(GetControlClass(), static_cast<TComponent*>(FBarManager));
}

bool TkxBarCustomPopupComponent::CanContainItem(TkxBarItem* AItem, String& AErrorText) {
  if (!AItem->CanBePlacedOn(TkxBarItem::pkSubItemOrPopupMenu, AErrorText)) return false;
  // An item without links of its own cannot close a circle. One that has them is refused when they
  // lead back to this menu, since its submenus would then nest without end.
  if (TkxBarItemLinks* L = AItem->GetItemLinks(); L && L->IsReferencedBy(this)) {
    AErrorText = LoadResString(&kxSBAR_RECURSIVEMENUS);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------------
// TkxBarCustomPopupMenuComponent

void TkxBarCustomPopupMenuComponent::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FFont = New<TFont>();
  if (FBarManager) {
    FInternalFontChange = true;
    FFont->Assign(FBarManager->Font());
    FInternalFontChange = false;
  }
  // The handler is attached after the manager's font has been copied, so that first copy does not
  // count as a font of the menu's own.
  FFont->SetOnChange([this](TObject*) { FontChanged(); });
}

void TkxBarCustomPopupMenuComponent::Destroy() {
  FreeAndNil(FFont);
  Inherited::Destroy();
}

void TkxBarCustomPopupMenuComponent::SetFont(TFont* AValue) {
  FFont->Assign(AValue);
}

// Turning it on goes through the virtual FontChanged, so a derived menu takes over the current
// font at once. Turning it off copies the manager's font under FInternalFontChange; without that
// flag the change event of the copy would set FUseOwnFont back to true. Finally clears the flag
// even when Assign throws.
void TkxBarCustomPopupMenuComponent::SetUseOwnFont(bool AValue) {
  if (FUseOwnFont == AValue) return;
  FUseOwnFont = AValue;
  if (AValue) {
    FontChanged();
  } else if (FBarManager) {
    FInternalFontChange = true;
    auto Done = Finally([this] { FInternalFontChange = false; });
    FFont->Assign(FBarManager->Font());
  }
}

void TkxBarCustomPopupMenuComponent::FontChanged() {
  if (!FInternalFontChange) FUseOwnFont = true;
}

bool TkxBarCustomPopupMenuComponent::IsShortCutKey(TWMKey& Message) {
  const TShortCut S = GetShortCutFromMessageData(static_cast<Word>(Message.WParam), Message.LParam);
  // A message that makes no shortcut gives 0, which must not be looked up among the items.
  return S != 0 && FItemLinks->IsShortCut(S);
}

// ---------------------------------------------------------------------------------------------------
// TkxBarCustomPopupMenu

void TkxBarCustomPopupMenu::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FBackgroundBitmap = New<TBitmap>();
  FEditFont = New<TFont>();
  FEditFont->Assign(FFont);
  FItemLinks->SetUseRecentItems(false);
  if (FBarManager) FBarManager->AddPopupMenu(this);
}

void TkxBarCustomPopupMenu::Destroy() {
  // A manager that went before has forgotten its menus already.
  const auto& Managers = kxBarManagerList();
  // FBarManager is just compared with the list until it is found there, as it can still hold the
  // address of a freed manager.
  if (std::find(Managers.begin(), Managers.end(), FBarManager) != Managers.end())
    FBarManager->RemovePopupMenu(this);
  FreeAndNil(FEditFont);
  FreeAndNil(FBackgroundBitmap);
  Inherited::Destroy();
}

void TkxBarCustomPopupMenu::SetBarManager(TkxBarManager* AValue) {
  if (!AValue || AValue == FBarManager) return;
  // The old manager has to be told before the inherited setter replaces FBarManager, or its list
  // would keep this menu.
  if (FBarManager) FBarManager->RemovePopupMenu(this);
  Inherited::SetBarManager(AValue);
  // The links belong to one manager: a new collection of the new one takes them over.
  TkxBarItemLinks* Old = FItemLinks;
  // The new collection is filled from the old one before that is freed, because Assign reads the
  // old links.
  FItemLinks = NewOf<TkxBarItemLinks>(GetItemLinksClass(), AValue, static_cast<IkxBarLinksOwner*>(this));
  FItemLinks->SetUseRecentItems(Old->UseRecentItems());
  FItemLinks->Assign(Old);
  Old->Free();
  AValue->AddPopupMenu(this);
}

void TkxBarCustomPopupMenu::FontChanged() {
  Inherited::FontChanged();
  if (FUseOwnFont && FEditFont) FEditFont->Assign(FFont);
}

void TkxBarCustomPopupMenu::SetBackgroundBitmap(TBitmap* AValue) {
  FBackgroundBitmap->Assign(AValue);
}

TkxBarSubMenuControl* TkxBarCustomPopupMenu::SubMenuControl() const {
  return dynamic_cast<TkxBarSubMenuControl*>(FItemLinks->BarControl());
}

void TkxBarCustomPopupMenu::DoShow() {
  if (OnShow) OnShow(this);
}

void TkxBarCustomPopupMenu::DoPaintBar(TgxCanvas* ACanvas, const TRect& R) {
  if (OnPaintBar) OnPaintBar(this, ACanvas, R);
}

void TkxBarCustomPopupMenu::DoPopup() {
  if (OnPopup) OnPopup(this);
}

void TkxBarCustomPopupMenu::DoCloseUp() {
  if (OnCloseUp) OnCloseUp(this);
}

void TkxBarCustomPopupMenu::PopupFromCursorPos() {
  POINT P{};
  GetCursorPos(&P);
  Popup(P.x, P.y);
}

// Popup takes just a point, so the other settings travel to it in fields that are reset when it
// returns or throws. An event handler may free this menu during the showing; the object link then
// has no Ref and the reset leaves the fields alone.
void TkxBarCustomPopupMenu::PopupEx(Integer X, Integer Y, Integer AOwnerWidth, Integer AOwnerHeight,
                                    bool AShowAnimation, const TRect* AOwnerBounds, bool AUseOwnMessageLoop,
                                    TWinControl* AOwnerControl) {
  FOwnerWidth = AOwnerWidth;
  FOwnerHeight = AOwnerHeight;
  FShowAnimation = AShowAnimation;
  FOwnerBounds = AOwnerBounds;
  FUseOwnMessageLoop = AUseOwnMessageLoop;
  FOwnerControl = AOwnerControl;
  TgxObjectLink* Guard = gxAddObjectLink(this);
  auto Reset = Finally([this, Guard] {
    if (Guard->Ref) {
      FOwnerWidth = 0;
      FOwnerHeight = 0;
      FShowAnimation = true;
      FOwnerBounds = nullptr;
      FUseOwnMessageLoop = true;
      FOwnerControl = nullptr;
    }
    gxRemoveObjectLink(Guard);
  });
  Popup(X, Y);
}

void TkxBarCustomPopupMenu::InternalPopup(Integer X, Integer Y, TPopupAlignment AAlignment,
                                          const TRect& AOwnerBounds) {
  const TPopupAlignment Saved = FPopupAlignment;
  FPopupAlignment = AAlignment;
  TgxObjectLink* Guard = gxAddObjectLink(this);
  auto Restore = Finally([this, Guard, Saved] {
    if (Guard->Ref) FPopupAlignment = Saved;
    gxRemoveObjectLink(Guard);
  });
  // The owner's height is taken from the rectangle and its width is passed as 0: a rectangle from
  // top 100 to bottom 121 gives 21. The pointer to it is valid for the length of this call, and
  // PopupEx clears the field before returning.
  PopupEx(X, Y, 0, AOwnerBounds.Height(), true, &AOwnerBounds, true, nullptr);
}

void TkxBarCustomPopupMenu::Popup(Integer X, Integer Y) {
  // Links that already have a bar control are being shown, and a second window for the same
  // collection is not made.
  if (FItemLinks->BarControl()) return;
  TkxBarManager* M = FBarManager;
  if (auto* Active = dynamic_cast<TCustomForm*>(FindControl(GetActiveWindow())))
    Active->SendCancelMode(nullptr);
  // Whatever holds the mouse is made to let go, so that the menu gets the input. While the manager
  // is customizing, the capture is left as it is.
  if (!(M && M->IsCustomizing()))
    if (HWND Capture = GetCapture()) {
      SendMessageW(Capture, CM_CANCELMODE, 0, 0);
      ReleaseCapture();
    }
  // Without an owner control the bars that are active now are closed first. With one they stay
  // open.
  if (!FOwnerControl)
    if (IkxBarActiveControl* Active = ActiveBarControl()) Active->HideAll();

  auto* Menu = dynamic_cast<TkxBarSubMenuControl*>(CreateBarControl());
  if (!Menu) return;
  Menu->SetItemLinks(FItemLinks);
  // The links and the window point at each other from here on; this is also what the test at the
  // top of Popup and SubMenuControl look at.
  FItemLinks->SetBarControl(Menu);
  Menu->SetBounds(X, Y, Menu->Width(), Menu->Height());
  if (FOwnerItemControl && FOwnerItemControl->Parent()) FOwnerItemControl->Parent()->SetChildBar(Menu);
  if (auto* Owner = dynamic_cast<TWinControl*>(this->Owner()); Owner && Owner->HandleAllocated())
    Menu->FParentWnd = Owner->Handle();
  // The rectangle is copied into the window, so the caller's own need not outlive the call.
  if (FOwnerBounds) Menu->FOwnerBounds = *FOwnerBounds;
  Menu->FOwnerWidth = FOwnerWidth;
  Menu->FOwnerHeight = FOwnerHeight;
  Menu->SetShowAnimation(FShowAnimation);
  Menu->FOwnerControl = FOwnerControl;
  Menu->FMinWidth = FMinWidth;
  Menu->FPopupAlignment = FPopupAlignment;
  // FPopupMenuVisible is set before the event runs and cleared before the close-up events, so
  // handlers see the right Visible(). The own message loop runs for as long as this flag is set.
  Menu->FOnPopup = [this](TObject*) {
    FPopupMenuVisible = true;
    DoPopup();
  };
  Menu->FOnShow = [this](TObject*) { DoShow(); };
  Menu->FOnCloseUp = [this](TObject*, TkxBarCloseUpReason AReason) {
    FPopupMenuVisible = false;
    DoCloseUp();
    if (OnCloseUpEx) OnCloseUpEx(this, AReason);
  };
  // Showing can end with the window already freed, so the failure path asks the link before it
  // touches Menu.
  TgxObjectLink* MenuGuard = gxAddObjectLink(Menu);
  try {
    Menu->Show();
  } catch (...) {
    if (MenuGuard->Ref) Menu->HideAll();
    gxRemoveObjectLink(MenuGuard);
    // A window never made never closes up.
    FPopupMenuVisible = false;
    throw;
  }
  gxRemoveObjectLink(MenuGuard);
  if (FUseOwnMessageLoop) RunOwnMessageLoop();
}

// Waits for the menu to close: a message fetched after it closed goes back to the queue, to be handled
// after Popup returns; commands are dropped while it is open; WM_QUIT is put back so that the
// application still ends. Messages are taken with PeekMessage, which runs the same hooks as GetMessage:
// a key the keyboard hook takes (Escape closing the menu) leaves nothing to wait for, and the loop ends
// instead of waiting for the next input.
void TkxBarCustomPopupMenu::RunOwnMessageLoop() {
  TgxObjectLink* Guard = gxAddObjectLink(this);
  auto Done = Finally([Guard] { gxRemoveObjectLink(Guard); });
  // Both conditions are tested again after each message, since a dispatched one may close the menu
  // or free this object. If Show never reported the popup, the flag is false and the loop does not
  // start.
  while (Guard->Ref && FPopupMenuVisible) {
    MSG Msg{};
    const TgxModalStep Step = gxModalStep(Msg);
    // This step brought no message to handle; the menu may have closed meanwhile, so the
    // conditions are tested again.
    if (Step == TgxModalStep::Waited) continue;
    if (Step == TgxModalStep::Quit) break;
    if (!Guard->Ref || !FPopupMenuVisible) {
      PostMessageW(Msg.hwnd, Msg.message, Msg.wParam, Msg.lParam);
      break;
    }
    if (Msg.message == WM_COMMAND) continue;
    TranslateMessage(&Msg);
    DispatchMessageW(&Msg);
  }
}
