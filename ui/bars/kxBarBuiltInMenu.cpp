// The built-in menu adapter: the suite's small menus built in code (a tab list, for one) become bar
// popup menus of one hidden manager, which every adapter shares.
#include <algorithm>

#include "platform/runtime/Finally.h"
#include "ui/bars/kxBarPopupMenu.h"
#include "ui/foundation/kxCore.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// State shared by the free functions and the adapters. Registered and Finalized only ever go from
// false to true, so once finalization has run, neither a new registration nor a new helper is
// possible.
struct TBuiltInMenuUnit {
  TCustomForm* Form = nullptr;
  TkxBarManager* Manager = nullptr;
  TkxBarBuiltInMenuHelper* Helper = nullptr;
  bool Registered = false;
  bool Finalized = false;
};

// The function-local static is constructed on the first call, so code that runs during static
// initialization in another source file can already use it.
TBuiltInMenuUnit& Unit() {
  static TBuiltInMenuUnit U;
  return U;
}

// A dynamic_cast of null gives null, so a null item throws here just as an item of another class
// does.
TkxBarButton* AsButton(TComponent* AItem) {
  auto* B = dynamic_cast<TkxBarButton*>(AItem);
  if (!B) throw EInvalidCast(u"Invalid class typecast");
  return B;
}

} // namespace

// Builds the form, manager and helper on first use. After kxBarFreeBuiltInMenuHelper alone, the
// next call builds a fresh set; after finalization the result is null.
TkxBarBuiltInMenuHelper* kxBarBuiltInMenuHelper() {
  TBuiltInMenuUnit& U = Unit();
  if (!U.Helper && !U.Finalized) {
    U.Form = New<TCustomForm>(static_cast<TComponent*>(nullptr));
    U.Manager = New<TkxBarManager>(U.Form);
    U.Manager->SetStyle(bmsUseLookAndFeel);
    U.Helper = New<TkxBarBuiltInMenuHelper>(U.Manager);
  }
  return U.Helper;
}

void kxBarRegisterBuiltInPopupMenuAdapter() {
  TBuiltInMenuUnit& U = Unit();
  if (U.Registered || U.Finalized) return;
  U.Registered = true;
  TkxBuiltInPopupMenuAdapterManager::Register(TkxBarBuiltInPopupMenuAdapter::StaticClass());
  if (TkxUnitsLoader* Loader = kxUnitsLoader())
    Loader->AddUnit(nullptr, &kxBarFinalizeBuiltInPopupMenuAdapter);
}

void kxBarFinalizeBuiltInPopupMenuAdapter() {
  TBuiltInMenuUnit& U = Unit();
  if (U.Finalized) return;
  // Set before the teardown, so that a call to kxBarBuiltInMenuHelper from here on cannot build a
  // new helper.
  U.Finalized = true;
  if (U.Registered)
    TkxBuiltInPopupMenuAdapterManager::Unregister(TkxBarBuiltInPopupMenuAdapter::StaticClass());
  kxBarFreeBuiltInMenuHelper();
}

// Frees in reverse order of creation: the helper's destructor releases a menu and items that are
// tied to the manager, and the manager was created with the form as its owner.
void kxBarFreeBuiltInMenuHelper() {
  TBuiltInMenuUnit& U = Unit();
  FreeAndNil(U.Helper);
  FreeAndNil(U.Manager);
  FreeAndNil(U.Form);
}

// ---------------------------------------------------------------------------------------------------
// TkxBarBuiltInMenuHelper

void TkxBarBuiltInMenuHelper::Create(TkxBarManager* ABarManager) {
  Inherited::Create();
  FBarManager = ABarManager;
}

void TkxBarBuiltInMenuHelper::Destroy() {
  FreePopupMenu();
  Inherited::Destroy();
}

// FPopupCount covers the whole run of Popup, including moments when the menu is not visible; the
// other tests catch a menu or submenu still on screen.
bool TkxBarBuiltInMenuHelper::IsBusy() const {
  return FPopupCount > 0 || (FPopupMenu && (FPopupMenu->Visible() || FPopupMenu->SubMenuControl()));
}

// The menu goes before the items its links show. Items are then freed last to first: a sub item
// created first and its child created second are freed child first, because a parent must exist
// before anything can be added to it.
void TkxBarBuiltInMenuHelper::FreePopupMenu() {
  FreeAndNil(FPopupMenu);
  // Sub items first give their links back, so that no link outlives the item it shows.
  const std::vector<TkxBarItem*> Items = std::move(FItems);
  // FItems is empty before the first Free, so code reached from an item's destructor finds no
  // half-freed list.
  FItems.clear();
  for (auto It = Items.rbegin(); It != Items.rend(); ++It)
    (*It)->Free();
}

// Replaces any existing menu and its items. The new menu has no owner component, so FreePopupMenu
// has to free it.
void TkxBarBuiltInMenuHelper::CreatePopupMenu() {
  FreePopupMenu();
  FPopupMenu = New<TkxBarPopupMenu>(static_cast<TComponent*>(nullptr));
  FPopupMenu->SetBarManager(FBarManager);
}

TkxBarItem* TkxBarBuiltInMenuHelper::CreateMenuItem(TComponent* AParent, TClass AItemClass,
                                                    bool ABeginGroup) {
  auto* Owner = dynamic_cast<IkxBarLinksOwner*>(AParent);
  TkxBarItemLinks* Links = nullptr;
  if (auto* P = dynamic_cast<TkxBarCustomPopupComponent*>(AParent))
    Links = P->ItemLinks();
  else if (auto* I = dynamic_cast<TkxBarItem*>(AParent))
    Links = I->GetItemLinks();
  // Checked before anything is created, so an unsuitable parent yields null and leaves no stray
  // item behind.
  if (!Owner || !Links) return nullptr;
  auto* Item = NewOf<TkxBarItem>(AItemClass, static_cast<TComponent*>(nullptr));
  // The helper's list is the item's one owner: it leaves the manager's list (which the manager would free).
  FItems.push_back(Item);
  Item->SetParentComponent(FBarManager);
  FBarManager->ItemList()->Remove(Item);
  TkxBarItemLink* Link = Links->Add(Item);
  // The group start belongs to the link, not to the item.
  Link->SetBeginGroup(ABeginGroup);
  return Item;
}

// The manager is shared, so the images apply to the menus of every adapter; the same holds for
// SetLookAndFeel.
void TkxBarBuiltInMenuHelper::SetImages(TCustomImageList* AImages) {
  FBarManager->SetImages(AImages);
}

void TkxBarBuiltInMenuHelper::SetLookAndFeel(TgxLookAndFeel* ALookAndFeel) {
  FBarManager->LookAndFeel()->SetMasterLookAndFeel(ALookAndFeel);
}

// ---------------------------------------------------------------------------------------------------
// TkxBarBuiltInPopupMenuAdapter

Integer TkxBarBuiltInPopupMenuAdapter::GetCount() {
  TkxBarPopupMenu* P = kxBarBuiltInMenuHelper()->PopupMenu();
  // Counts top-level links only; entries inside a sub item are not included.
  return P ? P->ItemLinks()->Count() : 0;
}

TComponent* TkxBarBuiltInPopupMenuAdapter::GetItem(Integer AIndex) {
  TkxBarPopupMenu* P = kxBarBuiltInMenuHelper()->PopupMenu();
  return P ? P->ItemLinks()->Items(AIndex)->Item() : nullptr;
}

TComponent* TkxBarBuiltInPopupMenuAdapter::GetPopupMenu() {
  return kxBarBuiltInMenuHelper()->PopupMenu();
}

// The first item added creates the menu, and a null AParentItem means its top level.
TComponent* TkxBarBuiltInPopupMenuAdapter::AddItem(const String& ACaption, TNotifyEvent AClickEvent,
                                                   NativeInt ATag, Integer AImageIndex, bool AEnabled,
                                                   TComponent* AParentItem, TClass AItemClass) {
  TkxBarBuiltInMenuHelper* H = kxBarBuiltInMenuHelper();
  if (!H->PopupMenu()) H->CreatePopupMenu();
  TComponent* Parent = AParentItem ? AParentItem : H->PopupMenu();
  TkxBarItem* Item = H->CreateMenuItem(Parent, AItemClass, FSeparatorRequired);
  // A failed add returns before the flag is reset, so a pending separator waits for the next item
  // that succeeds.
  if (!Item) return nullptr;
  Item->SetEnabled(AEnabled);
  Item->SetCaption(ACaption);
  Item->SetTag(ATag);
  Item->OnClick = std::move(AClickEvent);
  Item->SetImageIndex(AImageIndex);
  if (auto* B = dynamic_cast<TkxBarButton*>(Item)) B->SetDown(false);
  FSeparatorRequired = false;
  return Item;
}

TComponent* TkxBarBuiltInPopupMenuAdapter::Add(const String& ACaption, TNotifyEvent AClickEvent,
                                               NativeInt ATag, Integer AImageIndex, bool AEnabled,
                                               TShortCut /*AShortCut*/, TComponent* AParentItem) {
  return AddItem(ACaption, std::move(AClickEvent), ATag, AImageIndex, AEnabled, AParentItem,
                 TkxBarButton::StaticClass());
}

// The returned item can be passed as AParentItem to later calls, which then add to its own links.
TComponent* TkxBarBuiltInPopupMenuAdapter::AddSubMenu(const String& ACaption, TNotifyEvent AClickEvent,
                                                      NativeInt ATag, Integer AImageIndex, bool AEnabled,
                                                      TShortCut /*AShortCut*/, TComponent* AParentItem) {
  return AddItem(ACaption, std::move(AClickEvent), ATag, AImageIndex, AEnabled, AParentItem,
                 TkxBarSubItem::StaticClass());
}

// Only sets a flag that the next added item turns into a group start. Two calls in a row therefore
// give one separator, and a call after the last item gives none.
void TkxBarBuiltInPopupMenuAdapter::AddSeparator() {
  FSeparatorRequired = true;
}

void TkxBarBuiltInPopupMenuAdapter::Clear() {
  TkxBarBuiltInMenuHelper* H = kxBarBuiltInMenuHelper();
  // Items must not be freed while their menu is in use, so a busy menu is left as it is.
  if (H->IsBusy()) return;
  H->FreePopupMenu();
}

// Frees the links, which takes the button out of the menu, but not the button itself: it stays in
// the helper's list until FreePopupMenu. The loop relies on each freed link lowering LinkCount.
void TkxBarBuiltInPopupMenuAdapter::Remove(TComponent* AItem) {
  TkxBarButton* B = AsButton(AItem);
  while (B->LinkCount() > 0)
    B->Links(B->LinkCount() - 1)->Free();
}

void TkxBarBuiltInPopupMenuAdapter::SetChecked(TComponent* AItem, bool AChecked) {
  TkxBarButton* B = AsButton(AItem);
  // The style stays bsChecked even when AChecked is false; only the down state changes.
  B->SetButtonStyle(bsChecked);
  B->SetDown(AChecked);
}

void TkxBarBuiltInPopupMenuAdapter::SetImages(TCustomImageList* AImages) {
  kxBarBuiltInMenuHelper()->SetImages(AImages);
}

void TkxBarBuiltInPopupMenuAdapter::SetLookAndFeel(TgxLookAndFeel* ALookAndFeel) {
  kxBarBuiltInMenuHelper()->SetLookAndFeel(ALookAndFeel);
}

bool TkxBarBuiltInPopupMenuAdapter::Popup(const TPoint& P) {
  TkxBarBuiltInMenuHelper* H = kxBarBuiltInMenuHelper();
  ++H->FPopupCount;
  // Looks the helper up again instead of capturing H, because the helper may be freed while the
  // menu is open, and the pointer is then null.
  auto Done = Finally([] {
    if (TkxBarBuiltInMenuHelper* Helper = Unit().Helper) --Helper->FPopupCount;
  });
  return Inherited::Popup(P);
}
