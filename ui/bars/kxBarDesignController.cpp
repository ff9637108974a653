// The bar suite's design controller: its state flags, the quick-customization pop-up, the customization
// and toolbars pop-ups, the selection of bar objects while customizing, and the editor and design-helper
// registries.
#include "ui/bars/kxBarDesignController.h"

#include <algorithm>

#include "platform/forms/Forms.h"
#include "ui/bars/kxBarControls.h"
#include "ui/bars/kxBarDesignPopups.h"
#include "ui/bars/kxBarItemControl.h"
#include "ui/bars/kxBarQuickControl.h"
#include "ui/bars/kxBarSelection.h"
#include "ui/bars/kxBarStrs.h"
#include "ui/bars/kxBarToolbar.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/kxCoreClasses.h"

namespace {

// Made on first demand by BarDesignController and released by kxBarFreeDesignController.
TkxBarDesignController* GController = nullptr;

// An entry's Tag: the action in the high word, the entry's index within the action in the low word.
NativeInt EntryTag(TkxBarCustomizationAction AAction, Integer AIndex) {
  // Action 3 with index 2 gives 0x30002. The mask keeps an index of -1 from spilling into the
  // action: it is stored as 0xFFFF.
  return (static_cast<NativeInt>(AAction) << 16) | static_cast<NativeInt>(AIndex & 0xFFFF);
}
TkxBarCustomizationAction TagAction(NativeInt ATag) {
  return static_cast<TkxBarCustomizationAction>((ATag >> 16) & 0xFFFF);
}
// The result is not sign-extended, so an index stored as -1 comes back as 65535.
Integer TagIndex(NativeInt ATag) {
  return static_cast<Integer>(ATag & 0xFFFF);
}

// Indexed by the numeric value of TkxBarItemViewLevel, so the order here has to follow that
// enumeration.
const char16_t* const kViewLevelNames[] = {u"ivlLargeIconWithText", u"ivlLargeControlOnly",
                                           u"ivlSmallIconWithText", u"ivlSmallIcon", u"ivlControlOnly"};
// These captions and the button-group ones below are picked by the same number that is compared
// with the link's Position() or ButtonGroup(), so both arrays must keep the order of their
// enumerations.
const char16_t* const kPositionNames[] = {u"ipBeginsNewRow", u"ipBeginsNewColumn", u"ipContinuesRow"};
const char16_t* const kButtonGroupNames[] = {u"bgpNone", u"bgpStart", u"bgpMember"};
// The entries of the button-group sub-menu after the three positions.
constexpr Integer kGroupEntry = 3;
// Indexes 0 to 2 set a position on the customized link. 3 and 4 are commands that work on all
// selected links, and CustomizationPopupItemClick tells the two kinds apart by comparing with
// kGroupEntry.
constexpr Integer kUngroupEntry = 4;

TkxBarCustomizationActions ActionsOf(std::initializer_list<TkxBarCustomizationAction> A) {
  return TkxBarCustomizationActions(A);
}

// A stateless class of the registries, made for one call.
template <class T> struct TClassInstance {
  // The object lives as long as this wrapper and is freed in the destructor. Copying is deleted
  // because two wrappers around one object would free it twice.
  explicit TClassInstance(TClass AClass) : Obj(NewOf<T>(AClass)) {}
  ~TClassInstance() { Obj->Free(); }
  TClassInstance(const TClassInstance&) = delete;
  TClassInstance& operator=(const TClassInstance&) = delete;
  T* operator->() const { return Obj; }
  T* Obj;
};

TkxBarItem* EntryItem(TObject* Sender) {
  return dynamic_cast<TkxBarItem*>(Sender);
}

} // namespace

TkxBarDesignController* BarDesignController() {
  // Once kxBarUnitIsFinalized() is true, a missing controller is not made again, so the result can
  // be null during shutdown.
  if (!GController && !kxBarUnitIsFinalized()) GController = New<TkxBarDesignController>();
  return GController;
}

// Returns null instead of creating a controller, which suits teardown code that must not bring one
// to life.
TkxBarDesignController* BarDesignControllerIfAny() {
  return GController;
}

void kxBarFreeDesignController() {
  FreeAndNil(GController);
}

// The order of the calls matters: editors appear in the pop-up in the order they are registered,
// and among matching design helpers the one registered last wins. Registration does not look for
// duplicates, so running this twice would list the editors twice. The separator editor is missing
// on purpose here, as TkxBarSubMenuControlDesignHelper adds it itself.
void kxBarRegisterDesignEditors() {
  TkxBarDesignController* D = BarDesignController();
  if (!D) return;
  D->RegisterBarControlEditor(TkxAddSubItemEditor::StaticClass());
  D->RegisterBarControlEditor(TkxAddButtonEditor::StaticClass());
  D->RegisterBarControlEditor(TkxAddLargeButtonEditor::StaticClass());
  D->RegisterBarControlEditor(TkxItemsEditorEx::StaticClass());
  D->RegisterBarControlDesignHelper(TkxBarControl::StaticClass(), TkxBarControlDesignHelper::StaticClass());
  D->RegisterBarControlDesignHelper(TkxBarSubMenuControl::StaticClass(),
                                    TkxBarSubMenuControlDesignHelper::StaticClass());
}

// ---------------------------------------------------------------------------------------------------
// Editors

void TkxBarControlEditor::InitCustomizationPopup(TkxBarItemLinks* AItemLinks) {
  // An editor without an entry class contributes nothing to the pop-up. The entry is made without
  // a click handler; InitializePopupItem is the place where one is attached.
  TClass ItemClass = PopupItemClass();
  if (!ItemClass) return;
  TkxBarItemLink* Link =
      BarDesignController()->AddInternalItem(AItemLinks, ItemClass, false, 0, nullptr, GetPopupItemCaption());
  InitializePopupItem(Link);
}

// Takes the editor's class, not an instance, because the editor that filled the pop-up was freed
// right after doing so; a fresh one is made for the click. The entry's caption is passed on
// because TkxItemsEditorEx reads the class to add from it.
void TkxBarControlEditor::AddItem(TClass AEditorClass, TObject* ASender) {
  TkxBarItem* Entry = EntryItem(ASender);
  TkxBarDesignController* D = BarDesignController();
  if (!Entry || !D || !D->CustomizingItemLinks()) return;
  TClassInstance<TkxBarControlEditor> Editor(AEditorClass);
  TClass ItemClass = Editor->GetAddedItemClass(Entry->Caption());
  if (!ItemClass) return;
  TkxBarItemLinks* Links = D->CustomizingItemLinks();
  TkxBarItemLink* Link = nullptr;
  // The link is added and initialized within one update. The inner block ends that update before
  // the code below asks for Link->Control(), so the bar has had its chance to build the control
  // that is then selected.
  Links->BeginUpdate();
  {
    auto Done = Finally([Links] { Links->EndUpdate(); });
    Link = D->AddItem(ItemClass);
    if (Link) Editor->InitializeAddedItem(Link, Entry->Caption());
  }
  if (!Link) return;
  if (TCustomkxBarControl* C = Links->BarControl())
    if (auto* IC = dynamic_cast<TkxBarItemControl*>(Link->Control())) C->SelectItemControl(IC, mbLeft, {});
}

namespace {
// The entry enabled while its manager can add components; its click adds an item of the editor's class.
void InitAddingEntry(TClass AEditorClass, TkxBarItemLink* AItemLink) {
  // Shared by the editors whose entry adds one fixed class. The class is captured by value, as the
  // editor object is gone when the click comes. An entry that cannot be used is shown disabled,
  // not left out.
  TkxBarItem* Entry = AItemLink ? AItemLink->Item() : nullptr;
  if (!Entry) return;
  TkxBarManager* M = BarDesignController()->CustomizingBarManager();
  Entry->SetEnabled(M && M->CanAddComponents());
  Entry->OnClick = [AEditorClass](TObject* Sender) { TkxBarControlEditor::AddItem(AEditorClass, Sender); };
}
} // namespace

TClass TkxAddSubItemEditor::GetAddedItemClass(const String&) {
  return TkxBarSubItem::StaticClass();
}
String TkxAddSubItemEditor::GetPopupItemCaption() {
  return LoadResString(&kxSBAR_CP_ADDSUBITEM);
}
void TkxAddSubItemEditor::InitializePopupItem(TkxBarItemLink* AItemLink) {
  InitAddingEntry(ClassType(), AItemLink);
}
TClass TkxAddSubItemEditor::PopupItemClass() {
  return TkxBarButton::StaticClass();
}

TClass TkxAddButtonEditor::GetAddedItemClass(const String&) {
  return TkxBarButton::StaticClass();
}
String TkxAddButtonEditor::GetPopupItemCaption() {
  return LoadResString(&kxSBAR_CP_ADDBUTTON);
}

TClass TkxAddLargeButtonEditor::GetAddedItemClass(const String&) {
  return TkxBarLargeButton::StaticClass();
}
String TkxAddLargeButtonEditor::GetPopupItemCaption() {
  return LoadResString(&kxSBAR_CP_ADDLARGEBUTTON);
}

TClass TkxAddSeparatorEditor::GetAddedItemClass(const String&) {
  return TkxBarSeparator::StaticClass();
}
String TkxAddSeparatorEditor::GetPopupItemCaption() {
  return LoadResString(&kxSBAR_CP_ADDSEPARATOR);
}

// The name is the caption of the clicked entry, which InitSubItem filled with the class name.
// Changing those captions, for instance to friendlier text, would break this lookup. A null result
// makes AddItem return without adding anything.
TClass TkxItemsEditorEx::GetAddedItemClass(const String& AAddedItemName) {
  return GetClass(AAddedItemName);
}
String TkxItemsEditorEx::GetPopupItemCaption() {
  return LoadResString(&kxSBAR_CP_ADDKXITEM);
}
TClass TkxItemsEditorEx::PopupItemClass() {
  return TkxBarSubItem::StaticClass();
}
void TkxItemsEditorEx::InitializePopupItem(TkxBarItemLink* AItemLink) {
  TkxBarItem* Entry = AItemLink ? AItemLink->Item() : nullptr;
  if (!Entry) return;
  TkxBarManager* M = BarDesignController()->CustomizingBarManager();
  // The sub-menu is filled only if its entry is enabled; otherwise it stays empty and the
  // registered classes are not walked.
  Entry->SetEnabled(M && M->CanAddComponents());
  if (Entry->Enabled()) InitSubItem(Entry->GetItemLinks());
}
void TkxItemsEditorEx::InitSubItem(TkxBarItemLinks* AItemLinks) {
  if (!AItemLinks) return;
  TkxBarItemList* Reg = RegkxItemList();
  const TClass EditorClass = ClassType();
  for (Integer I = 0; I < Reg->VisibleItemCount(); ++I) {
    TClass C = Reg->VisibleItemClass(I);
    // One button for each visible class of the registry. The tag stays 0 because the click handler
    // identifies the class by the caption.
    BarDesignController()->AddInternalItem(
        AItemLinks, TkxBarButton::StaticClass(), false, 0,
        [EditorClass](TObject* Sender) { TkxBarControlEditor::AddItem(EditorClass, Sender); },
        UTF8ToString(C->Name));
  }
}

// ---------------------------------------------------------------------------------------------------
// Design helpers

void TCustomkxBarControlDesignHelper::FilterItemActions(TkxBarCustomizationActions& AActions) {
  // A set difference: what the helper forbids is taken out of what the selected objects support.
  // The sub-menu helper, for example, lets caChangeRecentList through, while the base helper
  // removes it.
  AActions -= GetForbiddenActions();
}

void TCustomkxBarControlDesignHelper::GetEditors(std::vector<TClass>& AList) {
  for (TClass C : BarDesignController()->RegisteredBarControlEditors())
    AList.push_back(C);
}

TkxBarCustomizationActions TCustomkxBarControlDesignHelper::GetForbiddenActions() {
  return ActionsOf({caChangeButtonPaintStyle, caChangePosition, caChangeViewLevels, caChangeButtonGroup,
                    caChangeDistributed, caChangeRecentList});
}

TkxBarCustomizationActions TkxBarControlDesignHelper::GetForbiddenActions() {
  // Compared with the base set, caChangeButtonPaintStyle is missing here, so the paint style can
  // be changed on controls that use this helper.
  return ActionsOf(
      {caChangePosition, caChangeViewLevels, caChangeButtonGroup, caChangeDistributed, caChangeRecentList});
}

void TkxBarSubMenuControlDesignHelper::GetEditors(std::vector<TClass>& AList) {
  // The inherited editors come first, which puts the separator entry after all the registered
  // ones.
  Inherited::GetEditors(AList);
  AList.push_back(TkxAddSeparatorEditor::StaticClass());
}

TkxBarCustomizationActions TkxBarSubMenuControlDesignHelper::GetForbiddenActions() {
  return ActionsOf({caChangeButtonPaintStyle, caChangePosition, caChangeViewLevels, caChangeButtonGroup,
                    caChangeDistributed});
}

// ---------------------------------------------------------------------------------------------------
// The controller

void TkxBarDesignController::Create() {
  // Reports the destruction of the component registered by SetLastSelectedItem, so that
  // FLastSelectedItem does not outlive its object.
  FNotifyComponent = New<TgxFreeNotificator>(static_cast<TComponent*>(nullptr));
  FNotifyComponent->OnFreeNotification = [this](TComponent* AComponent) { NotifyComponentFree(AComponent); };
}

void TkxBarDesignController::Destroy() {
  // The handler installed by ShowQuickControl captures this controller. The pop-up may live
  // longer, so it gets its earlier handler back.
  if (FQuickControl) FQuickControl->OnDestroy = FPrevQuickControlDestroy;
  FQuickControl = nullptr;
  // The customization pop-up is not freed here. It only loses the handler that captures this
  // controller.
  if (FCustomizationPopup) FCustomizationPopup->OnDestroy = nullptr;
  FCustomizationPopup = nullptr;
  // Set directly and not through SetLastSelectedItem, so the item is not asked to redraw during
  // teardown.
  FLastSelectedItem = nullptr;
  ClearInternalItems();
  FreeAndNil(FNotifyComponent);
  FRegisteredBarControlEditors.clear();
  FRegisteredBarControlDesignHelpers.clear();
  Inherited::Destroy();
}

// Makes a pop-up entry that has no owner component. The controller records it in FInternalItems
// and must free it, which happens in ClearInternalItems, ClearOwnedItems or BarManagerDestroyed.
TkxBarItemLink* TkxBarDesignController::AddInternalItem(TkxBarItemLinks* AItemLinks, TClass AItemClass,
                                                        bool ABeginGroup, NativeInt ATag,
                                                        TNotifyEvent AOnClick, const String& ACaption) {
  auto* Item = NewOf<TkxBarItem>(AItemClass, static_cast<TComponent*>(nullptr));
  FInternalItems.push_back(Item);
  if (TkxBarManager* M = AItemLinks->BarManager()) {
    // Attaching the entry to the manager gives it the BarManager() that the click handlers ask
    // for. It is then removed from the item list, so it does not count among the manager's own
    // items.
    Item->SetParentComponent(M);
    M->ItemList()->Remove(Item);
  }
  Item->SetCaption(ACaption);
  Item->OnClick = std::move(AOnClick);
  Item->SetTag(ATag);
  TkxBarItemLink* Link = AItemLinks->Add(Item);
  Link->SetBeginGroup(ABeginGroup);
  return Link;
}

void TkxBarDesignController::ClearInternalItems() {
  // The last made first: a sub item gives its links back before the items it shows go.
  const std::vector<TkxBarItem*> Items = std::move(FInternalItems);
  // The entries have been moved to a local list first, so anything that runs during the Free calls
  // below finds FInternalItems empty and cannot free an entry twice.
  FInternalItems.clear();
  // Points into a sub item that is about to be freed.
  FViewLevelsLinks = nullptr;
  for (auto It = Items.rbegin(); It != Items.rend(); ++It)
    (*It)->Free();
}

// The loop takes the first link each time and counts on Free to remove it: a link without an item
// is freed itself, while an item takes its link along.
void TkxBarDesignController::ClearOwnedItems(TkxBarItemLinks* AItemLinks) {
  while (AItemLinks && AItemLinks->Count() > 0) {
    TkxBarItemLink* L = AItemLinks->Items(0);
    TkxBarItem* I = L->Item();
    if (!I) {
      L->Free();
      continue;
    }
    // Has to leave the list before it is freed, or ClearInternalItems would later free it again.
    std::erase(FInternalItems, I);
    I->Free();
  }
}

// Keeps track of one quick pop-up by hooking its OnDestroy and remembering the handler that was
// there. Passing null drops the tracking without showing anything.
void TkxBarDesignController::ShowQuickControl(TCustomkxBarControl* APopupControl, TkxBarPainter* APainter,
                                              Integer) {
  // A different pop-up that was tracked until now gets its own handler back. Its later destruction
  // then no longer reaches QuickControlDestroy, which would clear the fields of the new one.
  if (FQuickControl && FQuickControl != APopupControl) FQuickControl->OnDestroy = FPrevQuickControlDestroy;
  FQuickControl = APopupControl;
  if (!APopupControl) return;
  FPrevQuickControlDestroy = APopupControl->OnDestroy;
  APopupControl->OnDestroy = [this](TObject* Sender) { QuickControlDestroy(Sender); };
  APopupControl->SetPainter(APainter);
  if (auto* P = dynamic_cast<TkxBarPopupControl*>(APopupControl)) P->Popup(P->FOwnerBounds);
}

TkxBarPopupControl* TkxBarDesignController::ShowQuickControl(TkxBarControl* ABarControl, Integer AParam) {
  TkxBarManager* M = ABarControl ? ABarControl->BarManager() : nullptr;
  if (!M) return nullptr;
  auto* Popup = NewOf<TkxBarPopupControl>(ABarControl->GetQuickControlClass(), static_cast<TComponent*>(M));
  // The pop-up is filled inside an update, which is closed before it is shown. The manager is
  // passed as its owner, and the bar control chooses both the class and the contents.
  Popup->BeginUpdate();
  Popup->InitializeForPopup(ABarControl, ABarControl->Bar());
  ABarControl->InitQuickControl(Popup);
  Popup->CancelUpdate();
  ShowQuickControl(Popup, ABarControl->Painter(), AParam);
  PlaySound(psMenuPopup);
  return Popup;
}

// Adds a real bar to the manager but marks it hidden, and InitToolBarPopup skips hidden bars. Both
// properties are set before the update ends, so the bar is not processed as an ordinary one in
// between.
TkxBar* TkxBarDesignController::AddInternalBar(TkxBarManager* ABarManager) {
  TkxBars* Bars = ABarManager ? ABarManager->Bars() : nullptr;
  if (!Bars) return nullptr;
  Bars->BeginUpdate();
  auto Done = Finally([Bars] { Bars->EndUpdate(); });
  TkxBar* Bar = Bars->Add();
  Bar->SetAllowQuickCustomizing(false);
  Bar->SetHidden(true);
  return Bar;
}

void TkxBarDesignController::QuickControlDestroy(TObject* Sender) {
  // The earlier handler is copied and the fields are cleared before it is called. If it shows
  // another quick control, the values stored for that one are not wiped afterwards.
  TNotifyEvent Prev = FPrevQuickControlDestroy;
  FQuickControl = nullptr;
  FPrevQuickControlDestroy = nullptr;
  if (Prev) Prev(Sender);
}

// ---------------------------------------------------------------------------------------------------
// Registries

void TkxBarDesignController::RegisterBarControlEditor(TClass AEditorClass) {
  // Null classes are ignored. Duplicates are kept, and the position in the list is the position of
  // the editor's entry in the pop-up.
  if (AEditorClass) FRegisteredBarControlEditors.push_back(AEditorClass);
}

void TkxBarDesignController::UnregisterBarControlEditor(TClass AEditorClass) {
  // Removes each occurrence of the class, so one call is enough even if it was registered more
  // than once.
  std::erase(FRegisteredBarControlEditors, AEditorClass);
}

void TkxBarDesignController::RegisterBarControlDesignHelper(TClass ABarControlClass, TClass AHelperClass) {
  if (ABarControlClass && AHelperClass)
    FRegisteredBarControlDesignHelpers.emplace_back(ABarControlClass, AHelperClass);
}

void TkxBarDesignController::UnregisterBarControlDesignHelper(TClass ABarControlClass, TClass AHelperClass) {
  // Both halves of the pair must match; other helpers registered for the same control class stay.
  std::erase(FRegisteredBarControlDesignHelpers, std::pair<TClass, TClass>(ABarControlClass, AHelperClass));
}

// Walks the whole list without stopping at a match, so the last fitting registration wins. With a
// base control class registered first and a derived one second, a derived control gets the second
// helper; in the opposite order it would get the base class's helper. With no match, or with null,
// the base helper is returned.
TClass TkxBarDesignController::GetBarControlDesignHelperClass(TClass ABarControlClass) const {
  TClass R = TCustomkxBarControlDesignHelper::StaticClass();
  if (!ABarControlClass) return R;
  for (const auto& [ControlClass, HelperClass] : FRegisteredBarControlDesignHelpers)
    if (TObject::ClassInheritsFrom(ABarControlClass, ControlClass)) R = HelperClass;
  return R;
}

TClass TkxBarDesignController::GetBarControlDesignHelperClass() const {
  return GetBarControlDesignHelperClass(FCustomizingBarControl ? FCustomizingBarControl->ClassType()
                                                               : nullptr);
}

// ---------------------------------------------------------------------------------------------------
// The customization pop-up

void TkxBarDesignController::ShowCustomizePopup(TCustomkxBarControl* ABarControl, TkxBarItemLink* AItemLink) {
  if (!ABarControl) return;
  // AddItem and the button-group commands work on these links. ShowCustomCustomizePopup does not
  // set them, so they have to be in place before it is called.
  FCustomizingItemLinks = ABarControl->ItemLinks();
  ShowCustomCustomizePopup(ABarControl->BarManager(), ABarControl->Painter(), AItemLink, ABarControl,
                           [this](TkxBarItemLinks* ALinks) { InitCustomizationPopup(ALinks); });
}

void TkxBarDesignController::ShowCustomCustomizePopup(TkxBarManager* AOwner, TkxBarPainter* APainter,
                                                      TkxBarItemLink* AItemLink,
                                                      TCustomkxBarControl* ABarControl,
                                                      const TkxBarInitPopupProc& AInitProc) {
  // The pop-up opens where the mouse is at the time of the call, in screen coordinates.
  POINT P{};
  GetCursorPos(&P);
  ShowCustomCustomizePopup(AOwner, APainter, AItemLink, ABarControl, TPoint{P.x, P.y}, AInitProc);
}

void TkxBarDesignController::ShowCustomCustomizePopup(TkxBarManager* AOwner, TkxBarPainter* APainter,
                                                      TkxBarItemLink* AItemLink,
                                                      TCustomkxBarControl* ABarControl, const TPoint& APoint,
                                                      const TkxBarInitPopupProc& AInitProc) {
  // Entries of the previous pop-up go first, then the pop-up itself, before any new state is
  // stored.
  ClearInternalItems();
  if (TkxBarCustomizingPopup* Old = FCustomizationPopup) {
    // The field and the handler are both cleared before Free, so the old pop-up's destruction does
    // not call back into the controller while it is being replaced.
    FCustomizationPopup = nullptr;
    Old->OnDestroy = nullptr;
    if (Old->HandleAllocated()) ShowWindow(Old->Handle(), SW_HIDE);
    Old->Free();
  }
  // Stored before AInitProc runs, because InitCustomizationPopup reads the manager, the link and
  // the bar control from these fields and not from parameters.
  FCustomizingBarControl = ABarControl;
  FCustomizingItemLink = AItemLink;
  FCustomizingBarManager = AOwner;
  if (!AOwner) return;

  auto* Popup = New<TkxBarCustomizingPopup>(AOwner);
  FCustomizationPopup = Popup;
  if (ABarControl && ABarControl->HandleAllocated()) Popup->FParentWnd = ABarControl->Handle();
  Popup->SetPainter(APainter);
  // Closing forgets the bar control but keeps the link and the manager, which
  // CustomizationPopupItemClick and SynchronizeAction still need.
  Popup->FOnCloseUp = [this](TObject*, TkxBarCloseUpReason) { FCustomizingBarControl = nullptr; };
  // The comparison keeps a late destruction of this pop-up from clearing the field after a newer
  // pop-up has taken its place.
  Popup->OnDestroy = [this, Popup](TObject*) {
    if (FCustomizationPopup == Popup) FCustomizationPopup = nullptr;
  };
  if (AInitProc) AInitProc(Popup->ItemLinks());
  // Nothing to offer, so no window appears. Freeing the pop-up also resets FCustomizationPopup
  // through the handler above.
  if (Popup->ItemLinks()->Count() == 0) {
    Popup->Free();
    return;
  }
  if (ABarControl)
    if (TkxBarItemControl* S = ABarControl->SelectedControl()) S->ControlInactivate(true);
  // DoShowCustomizingPopup can run handlers that free the pop-up. The link's Ref is then null, and
  // it is tested before Popup is touched again. Handlers may also have removed all the entries, in
  // which case the pop-up is not shown.
  TgxObjectLink* Guard = gxAddObjectLink(Popup);
  auto Done = Finally([Guard] { gxRemoveObjectLink(Guard); });
  Popup->DoShowCustomizingPopup();
  if (!Guard->Ref || Popup->ItemLinks()->Count() == 0) return;
  Popup->SetBounds(APoint.X, APoint.Y, Popup->Width(), Popup->Height());
  Popup->Show();
}

bool TkxBarDesignController::IsCustomizedByPopup() const {
  return FCustomizationPopup != nullptr;
}

bool TkxBarDesignController::IsItemLinkCustomized() const {
  return IsCustomizedByPopup() && FCustomizingItemLink != nullptr;
}

bool TkxBarDesignController::IsItemCustomized(TObject* AItem) const {
  return IsCustomizedByPopup() && AItem && GetInstance(GetSelectableItem(AItem)) == FCustomizingItemLink;
}

// Has to be called while a link is being destroyed. Otherwise a click in an open pop-up, or the
// next selection change, would use a pointer to a freed link.
void TkxBarDesignController::ItemLinkDestroyed(TkxBarItemLink* ALink) {
  if (FCustomizingItemLink == ALink) FCustomizingItemLink = nullptr;
  DropSelection(GetSelectableItem(ALink));
}

void TkxBarDesignController::BarManagerDestroyed(TkxBarManager* ABarManager) {
  // The selection goes through SetLastSelectedItem here, so its registration with FNotifyComponent
  // is withdrawn as well.
  if (FLastSelectedItem && FLastSelectedItem->GetBarManager() == ABarManager) SetLastSelectedItem(nullptr);
  // The entries made for the manager's pop-ups (the quick pop-up's, the toolbars pop-up's) go with it.
  std::vector<TkxBarItem*> Gone;
  // Collected first and freed afterwards, because freeing an entry changes FInternalItems while it
  // would still be walked.
  for (TkxBarItem* I : FInternalItems)
    if (I->BarManager() == ABarManager) Gone.push_back(I);
  for (auto It = Gone.rbegin(); It != Gone.rend(); ++It) {
    std::erase(FInternalItems, *It);
    (*It)->Free();
  }
  // The customizing state is reset only for the manager it belongs to. If manager A goes while a
  // pop-up of manager B is open, B's pop-up keeps its state.
  if (FCustomizingBarManager != ABarManager) return;
  ClearInternalItems();
  FCustomizingBarManager = nullptr;
  FCustomizingBarControl = nullptr;
  FCustomizingItemLink = nullptr;
  FCustomizingItemLinks = nullptr;
  FViewLevelsLinks = nullptr;
}

// Fills the pop-up from the stored customizing state in three steps: entries of the editors, the
// set of actions that apply, and then the entries for each of those actions. Needs a manager; the
// link may be null, which limits the actions to those that do not read it.
void TkxBarDesignController::InitCustomizationPopup(TkxBarItemLinks* AItemLinks) {
  TkxBarManager* M = FCustomizingBarManager;
  TkxBarItemLink* L = FCustomizingItemLink;
  if (!M || !AItemLinks) return;
  const bool Designing = M->IsDesigning();
  AItemLinks->BeginUpdate();
  // AddInternalItem puts each entry into the manager's item list and takes it out again. The batch
  // is closed with CancelUpdate, since the list ends up holding what it held before.
  M->ItemList()->BeginUpdate();
  auto Done = Finally([AItemLinks, M] {
    M->ItemList()->CancelUpdate();
    AItemLinks->EndUpdate();
  });
  TClassInstance<TCustomkxBarControlDesignHelper> Helper(GetBarControlDesignHelperClass());

  // 1. The editors' entries.
  if (Designing && IsSelectionSingle(M)) {
    std::vector<TClass> Editors;
    Helper->GetEditors(Editors);
    for (TClass E : Editors) {
      TClassInstance<TkxBarControlEditor> Editor(E);
      Editor->InitCustomizationPopup(AItemLinks);
    }
  }

  // 2. The actions.
  TkxBarCustomizationActions Actions;
  // The last selected object sets the starting point, and the customized link stands in when there
  // is none. With neither, the set stays empty and no action entries are made.
  if (FLastSelectedItem)
    Actions = FLastSelectedItem->GetSupportedActions();
  else if (L)
    Actions = GetSelectableItem(L)->GetSupportedActions();
  // At design time an action remains only if each selected object supports it. If one supports
  // reset, delete and caption and another delete and caption, delete and caption remain.
  if (Designing) {
    TkxBarObjectList Selection;
    GetSelection(M, Selection);
    for (TObject* O : Selection)
      if (IkxBarSelectableItem* S = GetSelectableItem(O)) Actions = Actions * S->GetSupportedActions();
  }
  Helper->FilterItemActions(Actions);
  // The caption, paint style, position and later cases below read L without testing it, so they
  // must not be reached when it is null. An action added to this list has to cope with a null
  // link.
  if (!L) Actions = Actions * ActionsOf({caReset, caDelete, caDeleteItem});

  // 3. The entries of each action, in ascending order.
  auto Click = [this](TObject* Sender) { CustomizationPopupItemClick(Sender); };
  auto Add = [&](TkxBarItemLinks* ALinks, TClass AClass, bool ABeginGroup, TkxBarCustomizationAction A,
                 Integer AIndex, const String& ACaption) {
    return AddInternalItem(ALinks, AClass, ABeginGroup, EntryTag(A, AIndex), Click, ACaption);
  };
  auto AddCheck = [&](TkxBarItemLinks* ALinks, bool ABeginGroup, TkxBarCustomizationAction A, Integer AIndex,
                      const String& ACaption, bool ADown) {
    TkxBarItemLink* E = Add(ALinks, TkxBarButton::StaticClass(), ABeginGroup, A, AIndex, ACaption);
    auto* B = static_cast<TkxBarButton*>(E->Item());
    B->SetButtonStyle(bsChecked);
    // Ties the four paint styles to one group; the other checked entries are left without a group
    // index. It is set before the down state.
    if (A == caChangeButtonPaintStyle) B->SetGroupIndex(-1000);
    B->SetDown(ADown);
    return E;
  };
  const TClass ButtonClass = TkxBarButton::StaticClass();
  // Remembers whether the begin-group entry has opened a group. If it has, the visible entry joins
  // that group; if not, the visible entry starts one itself. This relies on caChangeBeginGroup
  // coming before caChangeVisible in the enumeration.
  bool BeginGroupShown = false;
  for (Integer I = caReset; I <= caChangeRecentList; ++I) {
    const auto A = static_cast<TkxBarCustomizationAction>(I);
    if (!Actions.Contains(A)) continue;
    switch (A) {
    case caReset:
      Add(AItemLinks, ButtonClass, true, A, 0, LoadResString(&kxSBAR_CP_RESET));
      break;
    case caDelete: {
      TkxBarItemLink* E = Add(AItemLinks, ButtonClass, true, A, 0, LoadResString(&kxSBAR_CP_DELETE));
      E->Item()->SetShortCut(VK_DELETE);
      // Asks about the whole selection and without destruction, whereas the delete-item entry
      // below asks the link's item whether it may be destroyed.
      E->Item()->SetEnabled(CanDeleteSelectedObjects());
      break;
    }
    case caDeleteItem: {
      TkxBarItemLink* E = Add(AItemLinks, ButtonClass, false, A, 0, LoadResString(&kxSBAR_CP_DELETEITEM));
      E->Item()->SetShortCut(static_cast<TShortCut>(VK_DELETE | scCtrl));
      IkxBarSelectableItem* S = L ? GetSelectableItem(L->Item()) : nullptr;
      // Without a selectable item behind the link there is nothing to object, and the entry stays
      // enabled.
      E->Item()->SetEnabled(!S || S->CanDelete(true));
      break;
    }
    case caDeleteLink:
      // At design time this stands next to the other delete entries and needs its own wording; at
      // run time it carries the plain delete caption.
      Add(AItemLinks, ButtonClass, false, A, 0,
          Designing ? LoadResString(&kxSBAR_CP_DELETELINK) : LoadResString(&kxSBAR_CP_DELETE));
      break;
    case caSelectLink:
      Add(AItemLinks, ButtonClass, true, A, 0, u"Select Link");
      break;
    case caChangeCaption: {
      TkxBarItemLink* E = Add(AItemLinks, TkxBarEdit::StaticClass(), true, A, 0,
                              Designing ? LoadResString(&kxSBAR_CP_CAPTION) : LoadResString(&kxSBAR_CP_NAME));
      auto* Edit = static_cast<TkxBarEdit*>(E->Item());
      Edit->SetShowCaption(true);
      // The text is filled in before OnChange is attached, so showing the current caption is not
      // taken for an edit by the user.
      Edit->SetText(L->Caption());
      Edit->OnChange = [this](TObject* Sender) { TextItemChange(Sender); };
      break;
    }
    case caChangeButtonPaintStyle: {
      // The captions are in the order of the paint style values: index J is compared with
      // PaintStyle() here and cast back to a paint style on the click.
      const TResStringRec* Captions[] = {&kxSBAR_CP_DEFAULTSTYLE, &kxSBAR_CP_TEXTONLYALWAYS,
                                         &kxSBAR_CP_TEXTONLYINMENUS, &kxSBAR_CP_IMAGEANDTEXT};
      const bool CanChange = L->CanChangePaintStyle();
      for (Integer J = 0; J < 4; ++J) {
        TkxBarItemLink* E =
            AddCheck(AItemLinks, J == 0, A, J, LoadResString(Captions[J]), L->PaintStyle() == J);
        E->Item()->SetEnabled(CanChange);
      }
      break;
    }
    case caChangePosition: {
      TkxBarItemLink* Sub =
          Add(AItemLinks, TkxBarSubItem::StaticClass(), true, A, -1, LoadResString(&kxSBAR_CP_POSITIONMENU));
      for (Integer J = 0; J < 3; ++J)
        AddCheck(Sub->Item()->GetItemLinks(), false, A, J, kPositionNames[J], L->Position() == J);
      break;
    }
    case caChangeViewLevels: {
      TClassInstance<TCustomkxBarControlDesignHelper> H(GetBarControlDesignHelperClass());
      // In dynamic mode the menu continues the current group, otherwise it starts a new one.
      AddViewLevelMenu(AItemLinks, !H->CanDynamicallyChangeViewLevels());
      break;
    }
    case caChangeButtonGroup: {
      TkxBarItemLink* Sub = Add(AItemLinks, TkxBarSubItem::StaticClass(), false, A, -1,
                                LoadResString(&kxSBAR_CP_BUTTONGROUPMENU));
      TkxBarItemLinks* SubLinks = Sub->Item()->GetItemLinks();
      for (Integer J = 0; J < 3; ++J)
        AddCheck(SubLinks, false, A, J, kButtonGroupNames[J], L->ButtonGroup() == J);
      // Unlike the three checks above, these are plain commands. They regroup all selected links
      // and not just the customized one.
      Add(SubLinks, ButtonClass, true, A, kGroupEntry, LoadResString(&kxSBAR_CP_BUTTONGROUP));
      Add(SubLinks, ButtonClass, false, A, kUngroupEntry, LoadResString(&kxSBAR_CP_BUTTONUNGROUP));
      break;
    }
    case caChangeDistributed:
      AddCheck(AItemLinks, false, A, 0, LoadResString(&kxSBAR_CP_DISTRIBUTED), L->Distributed());
      break;
    case caChangeBeginGroup: {
      TkxBarItemLink* E =
          AddCheck(AItemLinks, true, A, 0, LoadResString(&kxSBAR_CP_BEGINAGROUP), L->OwnBeginGroup());
      // The first link has nothing in front of it to be separated from, so index 0 gets a disabled
      // entry.
      E->Item()->SetEnabled(L->Index() > 0);
      BeginGroupShown = true;
      break;
    }
    case caChangeVisible:
      AddCheck(AItemLinks, !BeginGroupShown, A, 0, LoadResString(&kxSBAR_CP_VISIBLE), L->Visible());
      break;
    case caChangeRecentList:
      AddCheck(AItemLinks, false, A, 0, LoadResString(&kxSBAR_CP_MOSTRECENTLYUSED), L->MostRecentlyUsed());
      break;
    }
  }
}

// Builds the view-level sub-menu in one of two forms. In dynamic mode it has a toggle for each
// level, then "all", then one command for each single level. Otherwise just the single levels are
// listed, as checks. The sub-menu entry itself has no click handler.
void TkxBarDesignController::AddViewLevelMenu(TkxBarItemLinks* AItemLinks, bool ABeginGroup) {
  TkxBarItemLink* L = FCustomizingItemLink;
  TkxBarItemLink* Sub = AddInternalItem(AItemLinks, TkxBarSubItem::StaticClass(), ABeginGroup,
                                        EntryTag(caChangeViewLevels, 0xFFFF), nullptr,
                                        LoadResString(&kxSBAR_CP_VIEWLEVELSMENU));
  TkxBarItemLinks* SubLinks = Sub->Item()->GetItemLinks();
  // Kept so that the checks can be brought up to date after a click; ClearInternalItems resets it
  // when the entries go.
  FViewLevelsLinks = SubLinks;
  TClassInstance<TCustomkxBarControlDesignHelper> H(GetBarControlDesignHelperClass());
  const bool Dynamic = H->CanDynamicallyChangeViewLevels();
  // All levels are offered unless the link has an item control that narrows them down.
  TkxBarItemViewLevels Possible = kxBarAllViewLevels;
  if (auto* C = dynamic_cast<TkxBarItemControl*>(L->Control())) Possible = C->InternalGetPossibleViewLevels();
  auto Click = [this](TObject* Sender) { CustomizationPopupItemClick(Sender); };
  const String Suffix = LoadResString(&kxSBAR_CP_SINGLEVIEWLEVELITEMSUFFIX);
  bool AfterAll = false;
  for (Integer J = Dynamic ? vlaChangeLargeIconWithText : vlaSetLargeIconWithTextOnly; J <= vlaSetControlOnly;
       ++J) {
    String Caption;
    bool Checkable = true;
    if (J == vlaSetAll) {
      Caption = LoadResString(&kxSBAR_CP_ALLVIEWLEVELS);
      Checkable = false;
    } else {
      // Both ranges map onto the same levels. vlaSetLargeIconWithTextOnly + 2, for instance, is
      // level 2 and gets the caption "ivlSmallIconWithText" plus the suffix.
      const Integer Level = J < vlaSetAll ? J : J - vlaSetLargeIconWithTextOnly;
      if (!Possible.Contains(static_cast<TkxBarItemViewLevel>(Level))) continue;
      Caption = kViewLevelNames[Level];
      if (J > vlaSetAll) {
        Caption += Suffix;
        // Beside the toggles of dynamic mode a single-level entry is a command without a check
        // mark; without the toggles it is the check itself.
        Checkable = !Dynamic;
      }
    }
    // "All" and the entry shown after it start groups.
    const bool BeginGroup = Dynamic && (J == vlaSetAll || AfterAll);
    // A level that is not possible leaves the loop body early and does not reach this line. The
    // flag therefore survives until the next entry that is really shown, and that one starts the
    // group.
    AfterAll = J == vlaSetAll;
    TkxBarItemLink* E = AddInternalItem(SubLinks, TkxBarButton::StaticClass(), BeginGroup,
                                        EntryTag(caChangeViewLevels, J), Click, Caption);
    if (Checkable) static_cast<TkxBarButton*>(E->Item())->SetButtonStyle(bsChecked);
  }
  UpdateViewLevelsSubItemButtonStates();
}

void TkxBarDesignController::UpdateViewLevelsSubItemButtonStates() {
  TkxBarItemLink* L = FCustomizingItemLink;
  // Does nothing once the entries are gone or the customized link has been destroyed.
  if (!FViewLevelsLinks || !L) return;
  TClassInstance<TCustomkxBarControlDesignHelper> H(GetBarControlDesignHelperClass());
  const bool Dynamic = H->CanDynamicallyChangeViewLevels();
  const TkxBarItemViewLevels V = L->ViewLevels();
  for (Integer I = 0; I < FViewLevelsLinks->Count(); ++I) {
    auto* B = dynamic_cast<TkxBarButton*>(FViewLevelsLinks->Items(I)->Item());
    // Entries without a check style, such as "all", have no state to show.
    if (!B || B->ButtonStyle() != bsChecked) continue;
    const Integer J = TagIndex(B->Tag());
    // A toggle is down when the link's set contains its level. A single-level check is down when
    // the set is exactly that one level, so a link with two levels shows no check at all in the
    // non-dynamic form.
    if (Dynamic && J < vlaSetAll)
      B->SetDown(V.Contains(static_cast<TkxBarItemViewLevel>(J)));
    else if (!Dynamic && J > vlaSetAll)
      B->SetDown(V ==
                 TkxBarItemViewLevels{static_cast<TkxBarItemViewLevel>(J - vlaSetLargeIconWithTextOnly)});
  }
}

void TkxBarDesignController::CustomizationPopupItemClick(TObject* Sender) {
  TkxBarItem* Entry = EntryItem(Sender);
  if (!Entry) return;
  // Reads back what EntryTag stored, which makes this handler fit only for entries tagged that
  // way. The toolbars pop-up stores a pointer in the tag and has its own handler.
  const TkxBarCustomizationAction A = TagAction(Entry->Tag());
  const Integer Index = TagIndex(Entry->Tag());
  TkxBarItemLink* L = FCustomizingItemLink;
  switch (A) {
  case caDelete:
    // The delete actions come before the test for a link, because the first two work on the
    // selection and may run when no link is being customized.
    DeleteSelectedObjects(false, false);
    return;
  case caDeleteItem:
    DeleteSelectedObjects(true, false);
    return;
  case caDeleteLink:
    DeleteCustomizingItemLink();
    return;
  default:
    break;
  }
  if (!L) return;
  switch (A) {
  case caReset:
    // An empty set clears the marks for what the user has changed on this link.
    L->SetUserDefine({});
    break;
  case caSelectLink:
    if (TkxBarManager* M = L->Links()->BarManager()) M->SelectComponent(L, soExclusive);
    break;
  case caChangeButtonPaintStyle:
    L->SetUserPaintStyle(static_cast<TkxBarPaintStyle>(Index));
    break;
  case caChangePosition:
    L->SetPosition(static_cast<TkxBarItemPosition>(Index));
    break;
  case caChangeViewLevels: {
    // The change is made on a copy and written back once, so the link does not pass through
    // intermediate sets.
    TkxBarItemViewLevels V = L->ViewLevels();
    // The index falls into three ranges: below vlaSetAll it flips one level, at vlaSetAll it takes
    // all of them, and above it leaves a single level.
    if (Index < vlaSetAll) {
      const auto Level = static_cast<TkxBarItemViewLevel>(Index);
      if (V.Contains(Level))
        V.Exclude(Level);
      else
        V.Include(Level);
    } else if (Index == vlaSetAll) {
      V = kxBarAllViewLevels;
    } else {
      V = TkxBarItemViewLevels{static_cast<TkxBarItemViewLevel>(Index - vlaSetLargeIconWithTextOnly)};
    }
    L->SetViewLevels(V);
    UpdateViewLevelsSubItemButtonStates();
    break;
  }
  case caChangeButtonGroup: {
    TkxBarItemLinks* Links = FCustomizingItemLinks ? FCustomizingItemLinks : L->Links();
    if (Index < kGroupEntry) {
      L->SetButtonGroup(static_cast<TkxBarButtonGroupPosition>(Index));
      SynchronizeAction(A);
      return;
    }
    Links->BeginUpdate();
    auto Done = Finally([Links] { Links->EndUpdate(); });
    TkxBarItemLink* First = nullptr;
    // Walks from the end to the front, so First finishes as the selected link with the lowest
    // index. With links 2, 4 and 5 selected, grouping makes all three members and then turns link
    // 2 into the start. Ungrouping sets each of them to bgpNone.
    for (Integer I = Links->Count() - 1; I >= 0; --I) {
      TkxBarItemLink* Each = Links->Items(I);
      IkxBarSelectableItem* S = GetSelectableItem(Each);
      if (!S || !S->IsComponentSelected()) continue;
      Each->SetButtonGroup(Index == kGroupEntry ? bgpMember : bgpNone);
      First = Each;
    }
    if (Index == kGroupEntry && First) First->SetButtonGroup(bgpStart);
    // SynchronizeAction is not needed here, since the loop has already changed each selected link
    // itself.
    return;
  }
  case caChangeDistributed:
    L->SetDistributed(!L->Distributed());
    break;
  case caChangeBeginGroup:
    L->SetBeginGroup(!L->OwnBeginGroup());
    break;
  case caChangeVisible:
    L->SetVisible(!L->Visible());
    break;
  case caChangeRecentList:
    L->SetMostRecentlyUsed(!L->MostRecentlyUsed());
    break;
  default:
    break;
  }
  // The customized link has its new value by now; the other selected objects are told to follow.
  SynchronizeAction(A);
}

void TkxBarDesignController::TextItemChange(TObject* Sender) {
  auto* Edit = dynamic_cast<TkxBarEdit*>(Sender);
  TkxBarItemLink* L = FCustomizingItemLink;
  if (!Edit || !L) return;
  const String Text = Edit->Text();
  if (Text.empty()) {
    // The pop-up is closed before the message box opens. The empty text is not applied, so the
    // link keeps its caption.
    if (FCustomizationPopup) FCustomizationPopup->HideAll(bcrCancel);
    kxBarMessageBox(LoadResString(&kxSBAR_COMMANDNAMECANNOTBEBLANK), MB_ICONERROR);
    return;
  }
  TkxBarManager* M = L->Links()->BarManager();
  // At design time the item itself is renamed and the designer is told about the change. At run
  // time the text becomes a user caption of this one link, and the item's caption stays untouched.
  if (M && M->IsDesigning()) {
    if (L->Item()) L->Item()->SetCaption(Text);
    SynchronizeAction(caChangeCaption);
    M->DesignerModified();
  } else {
    L->SetUserCaption(Text);
  }
}

// Passes on the action but no value, so the objects have to find the new setting themselves. The
// customized link must therefore be changed before this is called.
void TkxBarDesignController::SynchronizeAction(TkxBarCustomizationAction AAction) {
  TkxBarManager* M = FCustomizingBarManager;
  if (!M) return;
  TkxBarObjectList Selection;
  GetSelection(M, Selection);
  for (TObject* O : Selection)
    if (IkxBarSelectableItem* S = GetSelectableItem(O)) S->ExecuteCustomizationAction(AAction);
}

void TkxBarDesignController::SetCustomizePopupTopMosts(bool ATopMost) {
  if (!FCustomizationPopup || !FCustomizationPopup->HandleAllocated()) return;
  std::vector<TCustomkxBarControl*> Chain;
  // The chain runs from the customized bar control outwards through its parents.
  for (TCustomkxBarControl* C = FCustomizingBarControl; C; C = C->ParentBar())
    Chain.push_back(C);
  // Going topmost, the pop-up is placed first and each bar directly behind the window before it,
  // giving pop-up, innermost bar, then its parents. Only the pop-up is raised when the customized
  // link has no control.
  if (ATopMost) {
    kxSetZOrder(FCustomizationPopup->Handle(), HWND_TOPMOST);
    if (FCustomizingItemLink && FCustomizingItemLink->Control()) {
      HWND After = FCustomizationPopup->Handle();
      for (TCustomkxBarControl* C : Chain)
        if (C->HandleAllocated()) {
          kxSetZOrder(C->Handle(), After);
          After = C->Handle();
        }
    }
  } else {
    // HWND_NOTOPMOST puts a window above the other non-topmost ones, so the last window moved ends
    // up highest. Going from the outermost bar inwards, with the pop-up last, keeps the same order
    // as in the topmost state.
    for (auto It = Chain.rbegin(); It != Chain.rend(); ++It)
      if ((*It)->HandleAllocated()) kxSetZOrder((*It)->Handle(), HWND_NOTOPMOST);
    kxSetZOrder(FCustomizationPopup->Handle(), HWND_NOTOPMOST);
  }
}

// ---------------------------------------------------------------------------------------------------
// The toolbars pop-up

void TkxBarDesignController::ShowToolbarsPopup(TkxBarManager* ABarManager, TkxBarPainter* APainter) {
  if (!ABarManager) return;
  auto* Popup = New<TkxBarToolbarsPopup>(ABarManager);
  Popup->SetPainter(APainter);
  // The standard entries are made first, then the manager's own hook may add or remove some. If
  // nothing is left, the pop-up is freed without having been shown.
  InitToolBarPopup(ABarManager, Popup->ItemLinks());
  ABarManager->DoShowToolbarsPopup(Popup->ItemLinks());
  if (Popup->ItemLinks()->Count() == 0) {
    Popup->Free();
    return;
  }
  // Closes whatever bar control is active before the new pop-up is placed at the mouse position.
  if (IkxBarActiveControl* Active = ActiveBarControl()) Active->HideAll();
  POINT P{};
  GetCursorPos(&P);
  Popup->SetShowAnimation(true);
  Popup->SetBounds(P.x, P.y, Popup->Width(), Popup->Height());
  Popup->Show();
}

void TkxBarDesignController::InitToolBarPopup(TkxBarManager* ABarManager, TkxBarItemLinks* AItemLinks) {
  // Frees the entries of an earlier filling, so the same list of links can be filled again without
  // doubling them.
  ClearOwnedItems(AItemLinks);
  for (Integer I = 0; I < ABarManager->Bars()->Count(); ++I) {
    TkxBar* B = ABarManager->Bars()->Items(I);
    // Bars the user may not close, hidden bars and bars merged into another are not listed.
    if (!B->CanClose() || B->Hidden() || B->IsMerged()) continue;
    // The tag holds the address of the bar, not a packed action and index, and goes with
    // ToolbarsPopupClick alone.
    TkxBarItemLink* E = AddInternalItem(
        AItemLinks, TkxBarButton::StaticClass(), false, reinterpret_cast<NativeInt>(B),
        [this](TObject* Sender) { ToolbarsPopupClick(Sender); }, B->Caption());
    auto* Button = static_cast<TkxBarButton*>(E->Item());
    Button->SetButtonStyle(bsChecked);
    Button->SetDown(B->Visible());
  }
  AddCustomizeItem(ABarManager, AItemLinks, TkxBarButton::StaticClass(), true);
}

void TkxBarDesignController::ToolbarsPopupClick(TObject* Sender) {
  TkxBarItem* Entry = EntryItem(Sender);
  if (!Entry) return;
  auto* B = reinterpret_cast<TkxBar*>(Entry->Tag());
  // The bar may have gone while the pop-up was open.
  TkxBarManager* M = Entry->BarManager();
  // The address from the tag is compared with the manager's present bars before it is used; if it
  // is not found, the click has no effect.
  if (!M) return;
  for (Integer I = 0; I < M->Bars()->Count(); ++I)
    if (M->Bars()->Items(I) == B) {
      B->SetVisible(!B->Visible());
      return;
    }
}

void TkxBarDesignController::AddCustomizeItem(TkxBarManager* ABarManager, TkxBarItemLinks* AItemLinks,
                                              TClass AItemClass, bool ABeginGroup) {
  // No entry is made if the manager does not allow customizing. If it does, the entry is shown but
  // stays disabled while a manager is already recorded as being customized.
  if (!ABarManager || !ABarManager->CanCustomize()) return;
  TkxBarItemLink* E = AddInternalItem(
      AItemLinks, AItemClass, ABeginGroup, 0, [this](TObject* Sender) { CustomizeItemClick(Sender); },
      LoadResString(&kxSBAR_CUSTOMIZE));
  E->Item()->SetEnabled(CustomizingBarManager() == nullptr);
}

void TkxBarDesignController::CustomizeItemClick(TObject* Sender) {
  TkxBarItem* Entry = EntryItem(Sender);
  if (TkxBarManager* M = Entry ? Entry->BarManager() : nullptr) M->Customizing(true);
}

// ---------------------------------------------------------------------------------------------------
// Adding items

TkxBarItemLink* TkxBarDesignController::AddItem(TClass AItemClass) {
  // Adds a real item to the links being customized, in contrast to AddInternalItem: it belongs to
  // the manager's owner, gets a category and a unique name, and is not recorded in FInternalItems.
  TkxBarItemLinks* Links = FCustomizingItemLinks;
  TkxBarManager* M = Links ? Links->BarManager() : nullptr;
  if (!M || !AItemClass) return nullptr;
  M->ItemList()->BeginUpdate();
  Links->BeginUpdate();
  // The updates end in the reverse order of their start, the links before the item list.
  auto Done = Finally([M, Links] {
    Links->EndUpdate();
    M->ItemList()->EndUpdate();
  });
  TComponent* Owner = M->Owner();
  auto* Item = NewOf<TkxBarItem>(AItemClass, Owner);
  const Integer Default = M->Categories()->IndexOf(LoadResString(&kxSBAR_DEFAULTCATEGORYNAME));
  // If no category has the default name, IndexOf gives a negative number and the first category is
  // used.
  Item->SetCategory(Default >= 0 ? Default : 0);
  Item->SetName(M->GetUniqueItemName(AItemClass));
  Item->SetCaption(Item->GetNewCaption());
  TkxBarItemLink* Link = Links->Add(Item);
  // The new link goes directly behind the customized one: with that at index 3, the new link moves
  // to 4. If the customized link is missing or belongs to another list, the new link stays where
  // Add put it.
  if (FCustomizingItemLink && FCustomizingItemLink->Links() == Links)
    Link->SetIndex(FCustomizingItemLink->Index() + 1);
  return Link;
}

// ---------------------------------------------------------------------------------------------------
// Selection

void TkxBarDesignController::SetLastSelectedItem(IkxBarSelectableItem* AValue) {
  if (FLastSelectedItem == AValue) return;
  // Both the old and the new item are redrawn, and the free notification moves from one to the
  // other. Selectable items that are not components get no notification, so their destruction has
  // to be reported through DropSelection, as ItemLinkDestroyed does for links.
  if (FLastSelectedItem) {
    FLastSelectedItem->Invalidate();
    if (auto* C = dynamic_cast<TComponent*>(GetInstance(FLastSelectedItem)))
      FNotifyComponent->RemoveSender(C);
  }
  FLastSelectedItem = AValue;
  if (FLastSelectedItem) {
    FLastSelectedItem->Invalidate();
    if (auto* C = dynamic_cast<TComponent*>(GetInstance(FLastSelectedItem))) FNotifyComponent->AddSender(C);
  }
}

void TkxBarDesignController::NotifyComponentFree(TComponent* AComponent) {
  DropSelection(GetSelectableItem(AComponent));
}

void TkxBarDesignController::DropSelection(IkxBarSelectableItem* ASelectableItem) {
  // The object is on its way out, so the field is just cleared, without redrawing it as
  // SetLastSelectedItem would.
  if (ASelectableItem && FLastSelectedItem == ASelectableItem) FLastSelectedItem = nullptr;
}

void TkxBarDesignController::SelectItem(IkxBarSelectableItem* ASelectableItem,
                                        TkxBarSelectionOperation AOperation) {
  if (ASelectableItem) ASelectableItem->SelectComponent(AOperation);
  // Excluding an object does not make it the last selected one; the present one is merely checked
  // for still being selected. With the other operations the given item takes over, and null clears
  // the field.
  if (AOperation == soExclude)
    SynchronizeLastSelectedItem();
  else
    SetLastSelectedItem(ASelectableItem);
}

void TkxBarDesignController::SelectObject(TObject* AObject, TkxBarSelectionOperation AOperation) {
  if (IkxBarSelectableItem* S = GetSelectableItem(AObject)) {
    SelectItem(S, AOperation);
    return;
  }
  // Objects without a selectable interface are handed to a manager: that of the last selected
  // item, or the one being customized if nothing is selected.
  if (TkxBarManager* M = FLastSelectedItem ? FLastSelectedItem->GetBarManager() : FCustomizingBarManager)
    M->SelectComponent(AObject, AOperation);
}

void TkxBarDesignController::SynchronizeLastSelectedItem() {
  // The last selected item is also given up when the application is not active, even if it still
  // counts as selected.
  if (FLastSelectedItem &&
      (!FLastSelectedItem->IsComponentSelected() || !(Application && Application->Active())))
    SetLastSelectedItem(nullptr);
}

void TkxBarDesignController::GetSelection(TkxBarManager* ABarManager, TkxBarObjectList& AList) {
  if (!ABarManager) return;
  ABarManager->GetSelection(AList);
  // Callers such as IsSelectionComplex and SelectParentComponent use GetSelectableItem on the
  // entries without a null test, so they depend on this clean-up.
  CleanSelectableItems(AList);
}

bool TkxBarDesignController::IsSelectionSingle(TkxBarManager* ABarManager) {
  TkxBarObjectList L;
  GetSelection(ABarManager, L);
  return L.size() == 1;
}

bool TkxBarDesignController::IsSelectionComplex(TkxBarManager* ABarManager) {
  TkxBarObjectList L;
  GetSelection(ABarManager, L);
  return std::any_of(L.begin(), L.end(), [](TObject* O) { return GetSelectableItem(O)->IsComplex(); });
}

bool TkxBarDesignController::NeedDefaultSelection(IkxBarSelectableItem* ASelectableItem) {
  TkxBarManager* M = ASelectableItem ? ASelectableItem->GetBarManager() : nullptr;
  if (!M) return false;
  // At run time the last selected item qualifies at once. Otherwise the selection must be a single
  // object, and if that object is complex, the item must be the one whose pop-up is open.
  if (!M->IsDesigning() && ASelectableItem == FLastSelectedItem) return true;
  if (!IsSelectionSingle(M)) return false;
  if (IsSelectionComplex(M)) return IsItemCustomized(GetInstance(ASelectableItem));
  return true;
}

TkxBarManager* TkxBarDesignController::GetCustomizingManager() {
  // The manager of the last selected item has priority. Without one, the first manager in the list
  // that has anything selected is taken, so the order of the list decides if several have.
  if (FLastSelectedItem)
    if (TkxBarManager* M = FLastSelectedItem->GetBarManager()) return M;
  for (TkxBarManager* M : kxBarManagerList()) {
    TkxBarObjectList L;
    GetSelection(M, L);
    if (!L.empty()) return M;
  }
  return nullptr;
}

bool TkxBarDesignController::CanCustomize(TkxBarManager* AManager, bool AIsKeyboardAction) {
  if (!AManager) return false;
  // A mouse action needs nothing more than a manager. A keyboard action also requires the focus to
  // be within the window of the manager's owner, so that a key typed elsewhere does not change the
  // bars.
  if (!AIsKeyboardAction) return true;
  auto* Owner = dynamic_cast<TWinControl*>(AManager->Owner());
  return Owner && Owner->HandleAllocated() && gxIsParentFocused(Owner->Handle());
}

bool TkxBarDesignController::SelectParentComponent() {
  TkxBarManager* M = GetCustomizingManager();
  if (!CanCustomize(M, true)) return false;
  TkxBarObjectList L;
  GetSelection(M, L);
  if (L.empty()) return false;
  // The last object of the selection decides which parent is selected.
  return GetSelectableItem(L.back())->SelectParentComponent();
}

// ---------------------------------------------------------------------------------------------------
// Deleting

void TkxBarDesignController::RemoveIrrelevantObjectsForDelete(TkxBarObjectList& AList, bool ADestruction) {
  // A copy of the full selection, as IsObjectUnbound must compare with everything selected and not
  // with the list that shrinks during the loop. The loop runs backwards so that erasing does not
  // shift entries still to be visited.
  const TkxBarObjectList All = AList;
  for (std::size_t I = AList.size(); I-- > 0;) {
    IkxBarSelectableItem* S = GetSelectableItem(AList[I]);
    if (!S || !S->CanDelete(ADestruction) || (ADestruction && !IsObjectUnbound(AList[I], All)))
      AList.erase(AList.begin() + static_cast<std::ptrdiff_t>(I));
  }
}

bool TkxBarDesignController::IsObjectUnbound(TObject* AObject, const TkxBarObjectList& AList) {
  // Follows the masters upwards. For an object with a single master the answer is no if that
  // master is in AList; if not, the master is asked in the same way. An object without masters, or
  // without a selectable interface, counts as unbound.
  IkxBarSelectableItem* S = GetSelectableItem(AObject);
  if (!S) return true;
  TkxBarObjectList Masters;
  S->GetMasterObjects(Masters);
  if (Masters.empty()) return true;
  bool Result = true;
  for (TObject* M : Masters) {
    if (!M) continue;
    if (std::find(AList.begin(), AList.end(), M) != AList.end())
      Result = false;
    else
      Result = IsObjectUnbound(M, AList);
  }
  return Result;
}

TObject* TkxBarDesignController::GetNextSelectedObject(const TkxBarObjectList& AList) {
  if (AList.empty()) return nullptr;
  // A candidate must outlast the deletion: it may not be in the list itself, nor depend on an
  // object in the list.
  auto Acceptable = [&](IkxBarSelectableItem* S) {
    TObject* O = GetInstance(S);
    return O && std::find(AList.begin(), AList.end(), O) == AList.end() && IsObjectUnbound(O, AList);
  };
  IkxBarSelectableItem* Start = GetSelectableItem(AList.back());
  // Starts behind the last object of the list and stops at the end of the chain or on coming round
  // to the start. If no neighbour fits, the parent is tried, and null means nothing is left to
  // select.
  for (IkxBarSelectableItem* S = Start ? Start->GetNextSelectableItem() : nullptr; S && S != Start;
       S = S->GetNextSelectableItem())
    if (Acceptable(S)) return GetInstance(S);
  if (Start)
    if (IkxBarSelectableItem* P = GetSelectableItem(Start->GetSelectableParent()))
      if (Acceptable(P)) return GetInstance(P);
  return nullptr;
}

bool TkxBarDesignController::CanDeleteSelectedObjects() {
  TkxBarManager* M = GetCustomizingManager();
  if (!M) return false;
  TkxBarObjectList L;
  GetSelection(M, L);
  // Tests removal without destruction, so the dependence on other selected objects plays no part
  // here.
  RemoveIrrelevantObjectsForDelete(L, false);
  return !L.empty();
}

void TkxBarDesignController::DeleteCustomizingItemLink() {
  TkxBarItemLink* L = FCustomizingItemLink;
  // Cleared before Free, so code that runs during the link's destruction does not find it as the
  // customized link.
  FCustomizingItemLink = nullptr;
  if (L) L->Free();
}

// The result tells whether the request was taken care of, not whether something was deleted:
// answering no to the question below also returns true.
bool TkxBarDesignController::DeleteSelectedObjects(bool ADestruction, bool AIsKeyboardAction) {
  TkxBarManager* M = GetCustomizingManager();
  if (!CanCustomize(M, AIsKeyboardAction)) return false;
  // At run time just the last selected link is freed, whatever ADestruction says; the item behind
  // it is not deleted here.
  if (!M->IsDesigning()) {
    TkxBarItemLink* L = M->LastSelectedLinkAtDesign();
    if (!L) return false;
    L->Free();
    return true;
  }
  TkxBarObjectList L;
  GetSelection(M, L);
  RemoveIrrelevantObjectsForDelete(L, ADestruction);
  if (L.empty()) return false;
  // The question comes up when an item that has more than one link is selected and destruction was
  // not asked for.
  if (!ADestruction) {
    const bool Complex = std::any_of(L.begin(), L.end(), [](TObject* O) {
      auto* I = dynamic_cast<TkxBarItem*>(O);
      return I && I->LinkCount() > 1;
    });
    if (Complex && kxBarMessageBox(LoadResString(&kxSBAR_WANTTODELETECOMPLEXITEM), MB_YESNO) != IDYES)
      return true;
  }
  M->BeginUpdate();
  {
    auto Done = Finally([M] { M->EndUpdate(); });
    // Looked up before anything is deleted, because the search starts from the objects in the
    // list.
    TObject* Next = GetNextSelectedObject(L);
    for (std::size_t I = L.size(); I-- > 0;) {
      IkxBarSelectableItem* S = GetSelectableItem(L[I]);
      // The last selected item is given up while the object still exists, since
      // SetLastSelectedItem calls its Invalidate.
      if (S == FLastSelectedItem) SetLastSelectedItem(nullptr);
      S->DeleteSelection(S, ADestruction);
    }
    // Selected inside the update, so the new selection is in place when the manager's update ends.
    // The designer is told about the change after that.
    if (Next) SelectObject(Next, soExclusive);
  }
  M->DesignerModified();
  return true;
}
