// The selection routines and the run-time selection controller.
#include "ui/bars/kxBarSelection.h"

#include <algorithm>

#include "ui/bars/kxBarControls.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarDockControl.h"
#include "ui/bars/kxBarItemControl.h"
#include "ui/bars/kxBarStrs.h"
#include "ui/bars/kxBarToolbar.h"

// Lets bar items, item links and bars be selected, deleted and customized through one interface,
// found on an object by a dynamic cast. Requests from these objects go to their manager, which
// passes them to FkxBarDesignHelper, or gives a fixed answer when there is none. The run-time
// controller keeps its own selection list, where a new bar replaces a selected bar and other
// objects replace a selected item, and reports each change to the object and then to its event.
// Selecting a link selects its item, so a link counts as selected when either of them is.
// Customization actions run on a link and copy one setting from the link being customized.
bool IsSelectableItem(TObject* AObject) {
  return GetSelectableItem(AObject) != nullptr;
}

bool IsSelectableItem(TObject* AObject, IkxBarSelectableItem*& AItem) {
  // Written in both cases, so after a false result the caller holds null and not an old value.
  AItem = GetSelectableItem(AObject);
  return AItem != nullptr;
}

// A cast across from TObject to the interface, which works only if the object's class implements
// both. A null object gives null.
IkxBarSelectableItem* GetSelectableItem(TObject* AObject) {
  return dynamic_cast<IkxBarSelectableItem*>(AObject);
}

TObject* GetInstance(IkxBarSelectableItem* AItem) {
  return AItem ? AItem->GetInstance() : nullptr;
}

// Null entries go as well, since the cast gives nothing for them. The others keep their order.
void CleanSelectableItems(TkxBarObjectList& AList) {
  std::erase_if(AList, [](TObject* O) { return !IsSelectableItem(O); });
}

// ---------------------------------------------------------------------------------------------------
// TkxBarRunTimeSelectionController

void TkxBarRunTimeSelectionController::Destroy() {
  // Emptied before FWatch is freed, so a notice raised while the watch list goes finds nothing to
  // erase.
  FSelectionList.clear();
  FreeAndNil(FWatch);
  Inherited::Destroy();
}

// Adds to AList without clearing it, so the caller decides whether it starts empty.
void TkxBarRunTimeSelectionController::GetSelection(TkxBarObjectList& AList) {
  for (TObject* O : FSelectionList)
    AList.push_back(O);
}

bool TkxBarRunTimeSelectionController::IsComponentSelected(TObject* AObject) {
  return AObject && std::find(FSelectionList.begin(), FSelectionList.end(), AObject) != FSelectionList.end();
}

// Operations other than soExclude all end in the same replacement by family; soExclude leaves the
// list as it is.
void TkxBarRunTimeSelectionController::SelectComponent(TObject* AObject,
                                                       TkxBarSelectionOperation AOperation) {
  if (AOperation != soExclude) AddSelection(AObject);
}

void TkxBarRunTimeSelectionController::SetSelection(const TkxBarObjectList& AList) {
  // Works on a copy, because each step raises change events whose handlers may alter the list
  // passed in. Nothing is cleared beforehand: starting from an empty selection, item A, bar B and
  // item C leave B and C, as C pushes A out.
  const TkxBarObjectList List = AList;
  for (TObject* O : List)
    AddSelection(O);
}

// Null counts as no bar, so it takes the selected items out, keeps a selected bar and adds
// nothing. An object already selected returns at once and raises no event.
void TkxBarRunTimeSelectionController::AddSelection(TObject* AObject) {
  if (IsComponentSelected(AObject)) return;
  const bool IsBar = dynamic_cast<TkxBar*>(AObject) != nullptr;
  for (std::size_t I = FSelectionList.size(); I-- > 0;) {
    // Changed runs outside code that may shorten the list during the loop, so the index is tested
    // again on each pass.
    if (I >= FSelectionList.size()) continue;
    TObject* O = FSelectionList[I];
    const bool SameFamily =
        IsBar ? dynamic_cast<TkxBar*>(O) != nullptr : dynamic_cast<TkxBarItem*>(O) != nullptr;
    if (!SameFamily) continue;
    FSelectionList.erase(FSelectionList.begin() + static_cast<std::ptrdiff_t>(I));
    // Taken out of the selection before the watch is dropped, so the watch's own notice finds
    // nothing left to erase.
    if (auto* C = dynamic_cast<TComponent*>(O); C && FWatch) FWatch->Remove(C);
    // Raised after the removal, so a handler that asks IsComponentSelected for this object gets
    // false.
    Changed(O);
  }
  if (!AObject) return;
  FSelectionList.push_back(AObject);
  if (auto* C = dynamic_cast<TComponent*>(AObject)) {
    if (!FWatch) {
      FWatch = New<TgxComponentList>();
      FWatch->SetOnNotify([this](TObject*, TComponent* AComponent, TListNotification AAction) {
        // A watched component that is freed leaves the list here, which keeps dangling pointers
        // out of it. No change event is raised, as the object can no longer take one.
        if (AAction != lnAdded) std::erase(FSelectionList, static_cast<TObject*>(AComponent));
      });
    }
    FWatch->Add(C);
  }
  // Comes after the object has joined the list, so handlers already see it as selected.
  Changed(AObject);
}

// The object hears of the change before the event's handler does. An object that is not selectable
// still raises the event.
void TkxBarRunTimeSelectionController::Changed(TObject* AObject) {
  if (IkxBarSelectableItem* S = GetSelectableItem(AObject)) S->SelectionChanged();
  if (OnSelectionChanged) OnSelectionChanged(this, AObject);
}

// ---------------------------------------------------------------------------------------------------
// Components

bool TkxBarComponent::CanDelete(bool /*ADestruction*/) {
  // A component without a manager may always be deleted.
  return !FBarManager || FBarManager->CanDeleteComponent(this);
}

void TkxBarComponent::DeleteSelection(IkxBarSelectableItem*& AReference, bool ADestruction) {
  if (!CanDelete(ADestruction)) return;
  // Cleared before Free, so the caller is not left with a reference to a freed object. After a
  // refusal it keeps its value.
  AReference = nullptr;
  Free();
}

void TkxBarComponent::GetMasterObjects(TkxBarObjectList& AList) {
  if (Owner()) AList.push_back(Owner());
}

TObject* TkxBarComponent::GetSelectableParent() {
  return Owner();
}

bool TkxBarComponent::IsComponentSelected() {
  return FBarManager && FBarManager->IsComponentSelected(this);
}

void TkxBarComponent::SelectComponent(TkxBarSelectionOperation AOperation) {
  if (FBarManager) FBarManager->SelectComponent(this, AOperation);
}

// ---------------------------------------------------------------------------------------------------
// Items

TkxBarCustomizationActions TkxBarItem::GetSupportedActions() {
  TkxBarManager* M = BarManager();
  // Outside design mode the answer is a fixed set that does not depend on the design controller.
  if (!M || !M->IsDesigning()) return {caReset, caDeleteLink, caChangeCaption, caChangeBeginGroup};
  TkxBarDesignController* D = BarDesignControllerIfAny();
  // At design time, with no item link being customized, the item can only be deleted.
  if (!D || !D->IsItemLinkCustomized()) return {caDelete};
  TkxBarCustomizationActions R;
  // Relies on the enumeration running without gaps from caReset to caChangeRecentList; a value
  // added after the last one would be left out. Paint style and button group are then removed, and
  // the classes that support them put them back.
  for (Integer I = caReset; I <= caChangeRecentList; ++I)
    R.Include(static_cast<TkxBarCustomizationAction>(I));
  return R.Exclude(caChangeButtonPaintStyle).Exclude(caChangeButtonGroup);
}

// The paint style is offered in every mode, the button group only at design time.
TkxBarCustomizationActions TkxBarButton::GetSupportedActions() {
  TkxBarCustomizationActions R = Inherited::GetSupportedActions();
  R.Include(caChangeButtonPaintStyle);
  if (BarManager() && BarManager()->IsDesigning()) R.Include(caChangeButtonGroup);
  return R;
}

// Removed after the inherited set is built, so it makes no difference which ancestor added it.
TkxBarCustomizationActions TkxBarLargeButton::GetSupportedActions() {
  return Inherited::GetSupportedActions().Exclude(caChangeButtonPaintStyle);
}

TkxBarCustomizationActions TCustomkxBarSubItem::GetSupportedActions() {
  TkxBarCustomizationActions R = Inherited::GetSupportedActions();
  if (BarManager() && BarManager()->IsDesigning()) R.Include(caChangeButtonGroup);
  return R;
}

TkxBarCustomizationActions TkxBarSeparator::GetSupportedActions() {
  return Inherited::GetSupportedActions().Exclude(caChangeRecentList);
}

void TkxBarItem::ExecuteCustomizationAction(TkxBarCustomizationAction AAction) {
  // With several links it would be unclear which one is meant, and with none there is nothing to
  // change.
  if (LinkCount() != 1) return;
  TkxBarDesignController* D = BarDesignControllerIfAny();
  TkxBarItemLink* L = Links(0);
  // The last selected link is skipped, so its settings are not overwritten through its own item.
  if (D && D->LastSelectedItem() == GetSelectableItem(L)) return;
  L->ExecuteCustomizationAction(AAction);
}

// While links exist and this is no destruction, deletion is allowed without asking further,
// because DeleteSelection then frees only the links and the item stays.
bool TkxBarItem::CanDelete(bool ADestruction) {
  return (LinkCount() > 0 && !ADestruction) || Inherited::CanDelete(ADestruction);
}

void TkxBarItem::DeleteSelection(IkxBarSelectableItem*& AReference, bool ADestruction) {
  if (LinkCount() > 0 && !ADestruction) {
    // The count is read anew on each pass, so the loop depends on a freed link leaving the item's
    // list. Three links go as 2, 1, 0. AReference is kept, since the item it may refer to lives
    // on.
    while (LinkCount() > 0)
      Links(LinkCount() - 1)->Free();
    return;
  }
  Inherited::DeleteSelection(AReference, ADestruction);
}

// An item can have several links, so one must stand for it: the last one selected while
// customizing, if it is this item's, or else the first that has a control. Null means that the
// item is shown nowhere.
TkxBarItemLink* TkxBarItem::SelectionLink() const {
  TkxBarManager* M = BarManager();
  if (TkxBarItemLink* L = M ? M->LastSelectedLinkAtDesign() : nullptr)
    if (L->Item() == this) return L;
  for (TkxBarItemLink* L : FLinks)
    if (L->Control()) return L;
  return nullptr;
}

TObject* TkxBarItem::GetSelectableParent() {
  TkxBarItemLink* L = SelectionLink();
  return L ? L->GetSelectableParent() : nullptr;
}

bool TkxBarItem::SelectParentComponent() {
  TkxBarItemLink* L = SelectionLink();
  return L && L->SelectParentComponent();
}

IkxBarSelectableItem* TkxBarItem::GetNextSelectableItem() {
  TkxBarItemLink* Start = SelectionLink();
  TkxBarItemLinks* Links = Start ? Start->Links() : nullptr;
  if (!Links) return nullptr;
  const Integer N = Links->Count();
  // Goes round the list once, starting after the current link: with 4 links and index 2 it tries
  // 3, 0 and 1. Other links of the same item are passed over, as moving to them would select the
  // same item again.
  for (Integer K = 1; K < N; ++K) {
    TkxBarItemLink* L = Links->Items((Start->Index() + K) % N);
    if (L->Item() != this) return L;
  }
  return nullptr;
}

// The master is the manager's owner, not the item's own owner as in the base class.
void TkxBarItem::GetMasterObjects(TkxBarObjectList& AList) {
  TkxBarManager* M = BarManager();
  if (M && M->Owner()) AList.push_back(M->Owner());
}

void TkxBarItem::SelectionChanged() {
  // The controller is brought up to date before the repaint, so that the controls are drawn with
  // the new state.
  if (TkxBarDesignController* D = BarDesignControllerIfAny()) D->SynchronizeLastSelectedItem();
  Invalidate();
}

void TkxBarItem::Invalidate() {
  // Links without a control are not on screen and need no repaint.
  for (TkxBarItemLink* L : FLinks)
    if (L->Control()) L->Control()->Repaint();
}

// ---------------------------------------------------------------------------------------------------
// Item links

TkxBarManager* TkxBarItemLink::GetBarManager() {
  return Links() ? Links()->BarManager() : nullptr;
}

// Unlike a component, a link is freed without asking CanDelete; its item is not deleted here.
void TkxBarItemLink::DeleteSelection(IkxBarSelectableItem*& AReference, bool) {
  AReference = nullptr;
  Free();
}

void TkxBarItemLink::ExecuteCustomizationAction(TkxBarCustomizationAction AAction) {
  TkxBarDesignController* D = BarDesignControllerIfAny();
  TkxBarItemLink* S = D ? D->CustomizingItemLink() : nullptr;
  // S is the source of the values. The link being customized is never copied onto itself.
  if (!S || S == this) return;
  switch (AAction) {
  case caReset:
    // The one action that copies nothing: it empties the user's own settings of this link.
    SetUserDefine({});
    break;
  case caChangeCaption:
    // The caption is written to the item and not to the link, so other links of that item are
    // affected too.
    if (FItem && S->Item()) FItem->SetCaption(S->Item()->Caption());
    break;
  case caChangeButtonPaintStyle:
    SetUserPaintStyle(S->UserPaintStyle());
    break;
  case caChangePosition:
    SetPosition(S->Position());
    break;
  case caChangeViewLevels:
    SetViewLevels(S->ViewLevels());
    break;
  case caChangeButtonGroup:
    SetButtonGroup(S->ButtonGroup());
    break;
  case caChangeDistributed:
    SetDistributed(S->Distributed());
    break;
  case caChangeBeginGroup:
    SetBeginGroup(S->BeginGroup());
    break;
  case caChangeVisible:
    SetVisible(S->Visible());
    break;
  case caChangeRecentList:
    SetMostRecentlyUsed(S->MostRecentlyUsed());
    break;
  // Actions such as caDelete and caDeleteLink change no setting and are ignored here.
  default:
    break;
  }
}

// The parent comes before the item in the list, and either is left out when missing.
void TkxBarItemLink::GetMasterObjects(TkxBarObjectList& AList) {
  if (TObject* P = GetSelectableParent()) AList.push_back(P);
  if (FItem) AList.push_back(FItem);
}

IkxBarSelectableItem* TkxBarItemLink::GetNextSelectableItem() {
  TkxBarItemLinks* L = Links();
  return L ? L->Next(this, true) : nullptr;
}

TObject* TkxBarItemLink::GetSelectableParent() {
  TkxBarItemLinks* L = Links();
  if (!L) return nullptr;
  // For a link in an open sub menu the parent is the link selected in the bar the menu hangs from.
  // If there is none, it is the component that owns the links, as for links outside a menu.
  if (auto* Menu = dynamic_cast<TkxBarSubMenuControl*>(L->BarControl()))
    if (TCustomkxBarControl* Parent = Menu->ParentBar())
      if (TkxBarItemLink* Selected = Parent->SelectedLink()) return Selected;
  return L->LinksOwner() ? L->LinksOwner()->GetLinksOwnerComponent() : nullptr;
}

TkxBarCustomizationActions TkxBarItemLink::GetSupportedActions() {
  // A link without an item has nothing to customize and can only be removed.
  return FItem ? FItem->GetSupportedActions() : TkxBarCustomizationActions{caDeleteLink};
}

void TkxBarItemLink::Invalidate() {
  if (FControl) FControl->Repaint();
}

bool TkxBarItemLink::IsComponentSelected() {
  TkxBarManager* M = GetBarManager();
  return M && (M->IsComponentSelected(this) || (FItem && M->IsComponentSelected(FItem)));
}

void TkxBarItemLink::SelectComponent(TkxBarSelectionOperation AOperation) {
  TkxBarManager* M = GetBarManager();
  if (!M) return;
  // A selection is made on the item, whereas soExclude is sent for both link and item, because
  // IsComponentSelected accepts either.
  if (AOperation != soExclude) {
    M->SelectComponent(FItem, AOperation);
    return;
  }
  M->SelectComponent(this, soExclude);
  if (FItem) M->SelectComponent(FItem, soExclude);
}

bool TkxBarItemLink::SelectParentComponent() {
  // Found before the selected items are cleared below, since for a sub menu it is read from the
  // parent bar's selected link.
  TObject* P = GetSelectableParent();
  if (!P) return false;
  TkxBarItemLinks* L = Links();
  if (TkxBarManager* M = GetBarManager()) M->SetSelectedItem(nullptr);
  if (TCustomkxBarControl* C = L ? L->BarControl() : nullptr) C->SetKeySelectedItem(nullptr);
  if (TkxBarDesignController* D = BarDesignController()) D->SelectObject(P, soExclusive);
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Bars

bool TkxBar::CanDelete(bool) {
  TkxBarManager* M = BarManager();
  if (!M) return false;
  // At run time a predefined bar, or one that cannot be closed, stays. In both modes the design
  // helper can still refuse. A bar without a manager cannot be deleted, in contrast to other
  // components.
  return (M->IsDesigning() || (!FIsPredefined && CanClose())) && M->CanDeleteComponent(this);
}

void TkxBar::DeleteSelection(IkxBarSelectableItem*& AReference, bool ADestruction) {
  if (!CanDelete(ADestruction)) return;
  AReference = nullptr;
  Free();
}

void TkxBar::GetMasterObjects(TkxBarObjectList& AList) {
  if (TObject* P = GetSelectableParent()) AList.push_back(P);
}

IkxBarSelectableItem* TkxBar::GetNextSelectableItem() {
  return GetNext();
}

TObject* TkxBar::GetSelectableParent() {
  // A docked bar belongs to its dock control, a bar without one to the manager's owner.
  if (FDockControl) return FDockControl;
  TkxBarManager* M = BarManager();
  return M ? M->Owner() : nullptr;
}

void TkxBar::Invalidate() {
  // Invalidating is skipped until the control has a window, as there is nothing to repaint before.
  if (FControl && FControl->HandleAllocated()) FControl->Invalidate();
}

bool TkxBar::IsComponentSelected() {
  TkxBarManager* M = BarManager();
  return M && M->IsComponentSelected(this);
}

void TkxBar::SelectComponent(TkxBarSelectionOperation AOperation) {
  if (TkxBarManager* M = BarManager()) M->SelectComponent(this, AOperation);
}

// False means only that there is no parent to move to; with a parent the answer is true even if no
// design controller took the selection.
bool TkxBar::SelectParentComponent() {
  TObject* P = GetSelectableParent();
  if (!P) return false;
  if (TkxBarDesignController* D = BarDesignController()) D->SelectObject(P, soExclusive);
  return true;
}

// ---------------------------------------------------------------------------------------------------
// New captions and paint styles

String TkxBarItem::GetNewCaption() {
  // The default for item classes that bring no caption of their own; the overrides below differ
  // only in the resource string.
  return LoadResString(&kxSBAR_NEWITEMCAPTION);
}
String TkxBarButton::GetNewCaption() {
  return LoadResString(&kxSBAR_NEWBUTTONCAPTION);
}
String TkxBarSeparator::GetNewCaption() {
  return LoadResString(&kxSBAR_NEWSEPARATORCAPTION);
}
String TkxBarSubItem::GetNewCaption() {
  return LoadResString(&kxSBAR_NEWSUBITEMCAPTION);
}

bool TkxBarItemLink::CanChangePaintStyle() const {
  return FItem && FItem->CanChangePaintStyle();
}

// ---------------------------------------------------------------------------------------------------
// The manager as its designer's front

void TkxBarManager::DesignerModified() {
  // Changes made at run time are not reported to the designer.
  if (IsDesigning() && FkxBarDesignHelper) FkxBarDesignHelper->Modified();
}

bool TkxBarManager::CanAddComponents() {
  // Without a helper nothing can object, so adding is allowed; CanDeleteComponent follows the same
  // rule. IsComponentSelected takes the opposite default, as without a helper there is no
  // selection.
  return !FkxBarDesignHelper || FkxBarDesignHelper->CanAddComponents();
}

bool TkxBarManager::CanDeleteComponent(TComponent* AComponent) {
  return !FkxBarDesignHelper || FkxBarDesignHelper->CanDeleteComponent(AComponent);
}

void TkxBarManager::GetSelection(TkxBarObjectList& AList) {
  if (FkxBarDesignHelper) FkxBarDesignHelper->GetSelection(AList);
}

bool TkxBarManager::IsComponentSelected(TObject* AObject) {
  return FkxBarDesignHelper && FkxBarDesignHelper->IsComponentSelected(AObject);
}

void TkxBarManager::SelectComponent(TObject* AObject, TkxBarSelectionOperation AOperation) {
  if (FkxBarDesignHelper) FkxBarDesignHelper->SelectComponent(AObject, AOperation);
}

void TkxBarManager::SetSelection(const TkxBarObjectList& AList) {
  if (FkxBarDesignHelper) FkxBarDesignHelper->SetSelection(AList);
}

String TkxBarManager::UniqueName(const String& ABaseName) {
  // Without a helper the name comes back unchanged and unchecked, so the caller cannot count on
  // its being unique.
  return FkxBarDesignHelper ? FkxBarDesignHelper->UniqueName(ABaseName) : ABaseName;
}

TkxBarItemLink* TkxBarManager::LastSelectedLinkAtDesign() const {
  // Outside customization a selected item does not count here, and SelectionLink then falls back
  // to the first link with a control.
  if (!IsCustomizing() || !FSelectedItem) return nullptr;
  return FSelectedItem->ItemLink();
}

void TkxBarManager::DoShowCustomizingPopup(TkxBarItemLinks* AItemLinks) {
  if (OnShowCustomizingPopup) OnShowCustomizingPopup(this, AItemLinks);
}

void TkxBarManager::DoShowToolbarsPopup(TkxBarItemLinks* AItemLinks) {
  if (OnShowToolbarsPopup) OnShowToolbarsPopup(this, AItemLinks);
}

Integer kxBarMessageBox(const String& AText, UINT AFlags) {
  const String Title = Application ? Application->Title() : String();
  // The main form owns the box only if its window already exists. Otherwise the box has no owner,
  // and with no Application its title is empty as well.
  HWND Owner = Application && Application->MainForm() && Application->MainForm()->HandleAllocated()
                   ? Application->MainForm()->Handle()
                   : nullptr;
  return MessageBoxW(Owner, AText.c_str(), Title.c_str(), AFlags);
}
