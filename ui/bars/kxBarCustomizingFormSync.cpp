// The customization window's lists following the manager and the designer, and its commands.
#include <algorithm>
#include <vector>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/StdWindowClasses.h"
#include "ui/bars/kxBarCustomizingForm.h"
#include "ui/bars/kxBarPopupMenu.h"
#include "ui/bars/kxBarSelection.h"
#include "ui/bars/kxBarStrs.h"
#include "ui/foundation/gxControlsMessageWindows.h"

namespace {

// The list's rows do not redraw meanwhile.
class TListUpdate {
 public:
  // The constructor and destructor pair the two calls, so an early return or an exception inside
  // the scope still ends the update.
  explicit TListUpdate(TListBox* AList) : FList(AList) { FList->Items()->BeginUpdate(); }
  ~TListUpdate() { FList->Items()->EndUpdate(); }
  // A copy would call EndUpdate a second time for a single BeginUpdate.
  TListUpdate(const TListUpdate&) = delete;
  TListUpdate& operator=(const TListUpdate&) = delete;

 private:
  // Not owned; the list must outlive the guard.
  TListBox* FList;
};

TObject* RowObject(TListBox* AList, Integer AIndex) {
  return AList->Items()->Objects(AIndex);
}

// A single-selection list keeps no state per row, so its current row stands for the selection.
bool RowSelected(TListBox* AList, Integer AIndex) {
  return AList->MultiSelect() ? AList->Selected(AIndex) : AList->ItemIndex() == AIndex;
}

// The rows a list shows selected, asked of the list at once: the one row of a single-selection list,
// those of a multiple-selection list in one request (asked row by row, a rebuilt list of thousands of
// rows cost thousands of messages each time).
struct TSelectedRows {
  Integer Count = 0;         // the list's rows
  std::vector<Integer> Rows; // ascending

  // The binary search is valid only while Rows stays ascending.
  bool Contains(Integer AIndex) const { return std::binary_search(Rows.begin(), Rows.end(), AIndex); }
};

TSelectedRows SelectedRows(TListBox* AList) {
  TSelectedRows ASelected;
  ASelected.Count = AList->Items()->Count();
  if (!AList->MultiSelect()) {
    const Integer AIndex = AList->ItemIndex();
    // With no current row ItemIndex is -1, and the result stays empty.
    if (AIndex >= 0 && AIndex < ASelected.Count) ASelected.Rows.push_back(AIndex);
    return ASelected;
  }
  const Integer ASelCount = AList->SelCount();
  // A negative count is an error answer; cast to size_t it would ask for a huge buffer, so it
  // leaves here together with zero.
  if (ASelCount <= 0) return ASelected;
  std::vector<int> AIndexes(static_cast<std::size_t>(ASelCount));
  const LRESULT AGot = SendMessageW(AList->Handle(), LB_GETSELITEMS, static_cast<WPARAM>(ASelCount),
                                    reinterpret_cast<LPARAM>(AIndexes.data()));
  // Only the indexes the list reports as written are copied. An error answer of -1 makes the loop
  // run zero times.
  for (LRESULT I = 0; I < AGot; ++I)
    ASelected.Rows.push_back(AIndexes[static_cast<std::size_t>(I)]);
  return ASelected;
}

// Scrolls the list so that row AFirst shows, moving the top row as little as it can.
void ShowRow(TListBox* AListBox, Integer AFirst) {
  // Callers pass -1 when no row is selected, and the list then keeps its position.
  if (AFirst < 0) return;
  // Counts whole rows only: a client height of 100 with rows of 16 gives 6. The inner max prevents
  // a division by zero, the outer one keeps a very low list at one row.
  const Integer AVisible = std::max(1, AListBox->ClientHeight() / std::max(1, AListBox->ItemHeight()));
  const Integer ATop = AListBox->TopIndex();
  // With top row 10 and 6 visible rows, 10 to 15 show. Row 16 sets the top to 11, row 4 sets it to
  // 4, and row 12 moves nothing.
  if (AFirst >= ATop + AVisible)
    AListBox->SetTopIndex(AFirst - AVisible + 1);
  else if (AFirst < ATop)
    AListBox->SetTopIndex(AFirst);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Synchronization

void TkxBarCustomCustomizationForm::BarsChange(TObject* Sender, TgxComponentCollectionItem* AItem,
                                               TgxComponentCollectionNotification AAction) {
  // The handler stored in the field, if there is one, runs first with the same arguments; the list
  // follows afterwards.
  if (FBarsOldChangeEvent) FBarsOldChangeEvent(Sender, AItem, AAction);
  SynchronizeListBox(GetBarListBox(), AItem, AAction);
}

void TkxBarCustomCustomizationForm::ItemsChange(TObject* Sender, TComponent* AItem,
                                                TgxComponentCollectionNotification AAction) {
  if (FItemsOldChangeEvent) FItemsOldChangeEvent(Sender, AItem, AAction);
  SynchronizeListBox(GetItemsListBox(), AItem, AAction);
}

// Brings a list up to date by one of two routes: a change of a known item refreshes just its row,
// while a null item or another action empties and refills the list. A null list is ignored, as is
// a call while the manager is being destroyed.
void TkxBarCustomCustomizationForm::SynchronizeListBox(TListBox* AListBox, TComponent* AItem,
                                                       TgxComponentCollectionNotification AAction) {
  if (FBarManager->IsDestroying() || !AListBox) return;
  {
    TListUpdate AUpdate(AListBox);
    // Read before the rows change, because emptying the list loses the scroll position.
    const Integer ATop = AListBox->TopIndex();
    if (AAction == ccnChanged && AItem) {
      const Integer AIndex = AListBox->Items()->IndexOfObject(AItem);
      // An item without a row here has nothing to refresh, but the action states are still updated
      // below.
      if (AIndex >= 0) {
        // Read before the refresh message and put back after it, so the row of a
        // multiple-selection list keeps its state.
        const bool ASelected = RowSelected(AListBox, AIndex);
        AListBox->Perform(KXM_REFRESHLISTBOX, reinterpret_cast<WPARAM>(AItem), AIndex);
        if (AListBox->MultiSelect()) AListBox->SetSelected(AIndex, ASelected);
      }
      AListBox->Perform(KXM_UPDATEEVENTS, 0, 0);
    } else {
      // The order matters: old rows go, new ones are filled in, and only then is there something
      // to put the selection on.
      AListBox->Items()->Clear();
      AListBox->Perform(KXM_REFRESHLISTBOX, 0, 0);
      AListBox->Perform(KXM_SYNCHRONIZESELECTION, 0, 0);
    }
    // The old position is restored only if that row still exists: a top row of 40 is dropped when
    // the list now has 30 rows.
    if (ATop < AListBox->Items()->Count()) AListBox->SetTopIndex(ATop);
  }
  // Runs after the guard's scope has closed, so the selected row is scrolled into view once the
  // update has ended.
  UpdateTopIndex(AListBox);
}

// Only the first selected row is brought into view; without a selection the list does not scroll.
void TkxBarCustomCustomizationForm::UpdateTopIndex(TListBox* AListBox) {
  const TSelectedRows ASelected = SelectedRows(AListBox);
  if (!ASelected.Rows.empty()) ShowRow(AListBox, ASelected.Rows.front());
}

void TkxBarCustomCustomizationForm::DeferredCallSynchronizationListBox(TListBox* AListBox) {
  // Posted rather than sent, so the refresh waits until the form next handles its queue. The
  // message carries the bare pointer, so the list must still exist by then.
  PostMessageW(Handle(), KXM_DEFERREDREFRESH, reinterpret_cast<WPARAM>(AListBox), 0);
}

void TkxBarCustomCustomizationForm::KXMDeferredRefresh(TMessage& Message) {
  kxMessagesController()->KillMessages(Handle(), KXM_DEFERREDREFRESH);
  SynchronizeListBox(reinterpret_cast<TListBox*>(Message.WParam));
}

// Carries the manager's selection into the list. The list that is itself passing its selection to
// the manager at this moment is skipped, which stops the change from coming back to its source;
// its action states are updated all the same.
void TkxBarCustomCustomizationForm::SynchronizeListBoxSelection(TListBox* AListBox) {
  if (AListBox != FAlreadySynchronous) {
    TkxBarObjectList AList;
    FBarManager->GetSelection(AList);
    SetSelection(AListBox, AList);
  }
  AListBox->Perform(KXM_UPDATEEVENTS, 0, 0);
}

// The opposite direction: the list's selection goes to the manager. FAlreadySynchronous marks the
// list as the source for the length of the call, and SynchronizeListBoxSelection checks that mark.
void TkxBarCustomCustomizationForm::SynchronizeDesigner(TListBox* AListBox) {
  // Keeping the previous value lets calls nest: an inner call gives the mark back to the outer
  // one, also when an exception is thrown.
  TListBox* APrevious = FAlreadySynchronous;
  FAlreadySynchronous = AListBox;
  auto Restore = Finally([this, APrevious] { FAlreadySynchronous = APrevious; });
  TkxBarObjectList AList;
  GetSelection(AListBox, AList);
  // With no row selected the manager itself becomes the selected component, except while it is
  // being destroyed.
  if (!AList.empty())
    FBarManager->SetSelection(AList);
  else if (!FBarManager->IsDestroying())
    FBarManager->SelectComponent(FBarManager, soExclusive);
}

// Selects one object directly, without reading a list; null falls back to the manager as above.
void TkxBarCustomCustomizationForm::SynchronizeDesigner(IkxBarSelectableItem* ASelectableItem) {
  if (ASelectableItem)
    ASelectableItem->SelectComponent(soExclusive);
  else if (!FBarManager->IsDestroying())
    FBarManager->SelectComponent(FBarManager, soExclusive);
}

// Selects the rows whose objects are in AList. Objects without a row are passed over, and an empty
// AList clears the selection.
void TkxBarCustomCustomizationForm::SetSelection(TListBox* AListBox, const TkxBarObjectList& AList) {
  Integer AFirst = -1; // the first row selected
  {
    TListUpdate AUpdate(AListBox);
    const Integer ACount = AListBox->Items()->Count();
    // Filled by walking the rows, so it is ascending whatever the order of AList.
    std::vector<Integer> ARows; // the rows of the objects given
    if (!AList.empty())
      for (Integer I = 0; I < ACount; ++I)
        if (std::find(AList.begin(), AList.end(), RowObject(AListBox, I)) != AList.end()) ARows.push_back(I);
    if (AListBox->MultiSelect()) {
      if (ACount > 0) AListBox->ClearSelection();
      for (Integer I : ARows)
        AListBox->SetSelected(I, true);
      if (!ARows.empty()) AFirst = ARows.front();
    } else {
      // One row only: the last of the objects given.
      AFirst = ARows.empty() ? -1 : ARows.back();
      // ARows is in row order, so objects at rows 5 and 2 leave row 5 selected. An index of -1
      // leaves no row selected.
      AListBox->SetItemIndex(AFirst);
      // A parameter of 1 asks for the whole window frame to be repainted. The handle check keeps
      // this from creating a window just to paint it.
      if (AListBox->HandleAllocated()) SendMessageW(AListBox->Handle(), WM_NCPAINT, 1, 0);
    }
  }
  // Scrolling waits until the guard above has ended the update.
  ShowRow(AListBox, AFirst);
}

// A null object becomes a list holding one null, which matches only rows without an object. Where
// the rows all have objects, the selection is therefore cleared.
void TkxBarCustomCustomizationForm::SetSelection(TListBox* AListBox, TObject* AObject) {
  SetSelection(AListBox, TkxBarObjectList{AObject});
}

// Appends to AList without emptying it first. The objects come in ascending row order, which
// MoveItems relies on.
void TkxBarCustomCustomizationForm::GetSelection(TListBox* AListBox, TkxBarObjectList& AList) {
  for (Integer I : SelectedRows(AListBox).Rows)
    AList.push_back(RowObject(AListBox, I));
}

Integer TkxBarCustomCustomizationForm::GetSelCount(TListBox* AListBox) {
  if (AListBox->MultiSelect()) return AListBox->SelCount();
  return AListBox->ItemIndex() >= 0 ? 1 : 0;
}

// Gives null both for no selection and for several selected rows.
TObject* TkxBarCustomCustomizationForm::GetExclusiveObject(TListBox* AListBox) {
  const TSelectedRows ASelected = SelectedRows(AListBox);
  return ASelected.Rows.size() == 1 ? RowObject(AListBox, ASelected.Rows.front()) : nullptr;
}

// Finds the row to select once the selected ones are deleted: the nearest unselected row below the
// current one, otherwise the nearest above. In five rows with 2 and 3 selected and 3 current, that
// is row 4; with 3 and 4 selected and 4 current, it is row 2.
TObject* TkxBarCustomCustomizationForm::GetNextSelectedObject(TListBox* AListBox) {
  const TSelectedRows ASelected = SelectedRows(AListBox);
  const Integer ACount = ASelected.Count;
  const Integer AIndex = AListBox->ItemIndex();
  for (Integer I = AIndex + 1; I < ACount; ++I)
    if (!ASelected.Contains(I)) return RowObject(AListBox, I);
  // The min keeps the search inside the list if the current index lies beyond its end.
  for (Integer I = std::min(AIndex, ACount) - 1; I >= 0; --I)
    if (!ASelected.Contains(I)) return RowObject(AListBox, I);
  return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Deleting and moving

void TkxBarCustomCustomizationForm::DeleteSelectedObjects(TListBox* AListBox, bool ASynchronizeDesigner,
                                                          const std::function<void(TObject*)>& ADeleteProc) {
  // Reports the change on leaving the method, also when a deletion throws.
  auto Modified = Finally([this] { FBarManager->DesignerModified(); });
  // Has to be found before deleting, while the selected rows are still there to be skipped.
  TObject* ANext = GetNextSelectedObject(AListBox);
  TkxBarObjectList ASelection;
  // The objects are collected up front, because deleting them can change the rows being read.
  GetSelection(AListBox, ASelection);
  {
    TListUpdate AUpdate(AListBox);
    for (auto It = ASelection.rbegin(); It != ASelection.rend(); ++It) {
      // Without a procedure the objects are freed directly.
      if (ADeleteProc)
        ADeleteProc(*It);
      else
        (*It)->Free();
    }
  }
  // ANext was not selected, so it is not among the objects deleted in the loop. The list takes it
  // as its selection first, and the designer then copies that from the list.
  SetSelection(AListBox, ANext);
  if (ASynchronizeDesigner) SynchronizeDesigner(AListBox);
}

// Moves the selected objects one place within AList, which need not be one row of the list box,
// and gathers scattered ones into a block. A negative ADirection moves up; other values, zero
// included, move down.
void TkxBarCustomCustomizationForm::MoveItems(TListBox* AListBox, TList* AList, Integer ADirection) {
  auto Modified = Finally([this] { FBarManager->DesignerModified(); });
  TkxBarObjectList ASelection;
  GetSelection(AListBox, ASelection);
  if (ASelection.empty()) return;
  // A plain TList gives null here and is changed without batching.
  auto* AComponents = dynamic_cast<TgxComponentList*>(AList);
  if (AComponents) AComponents->BeginUpdate();
  // Declared after Modified and so destroyed before it: the batch closes first, then
  // DesignerModified is called.
  auto EndUpdate = Finally([AComponents] {
    if (AComponents) AComponents->EndUpdate();
  });
  if (ADirection < 0) {
    // In A B C D E with C and E selected, the target starts at 1. C moves there, the target
    // becomes 2, E follows, and the result is A C E B D. The max keeps a first object already at
    // index 0 in place.
    Integer ATarget = std::max(AList->IndexOf(ASelection.front()) - 1, 0);
    for (TObject* AObject : ASelection) {
      const Integer ACurrent = AList->IndexOf(AObject);
      // Taking out an object that stands before the target shifts the later ones down by one, so
      // the target goes down too. This happens when the rows are ordered differently from AList.
      if (ACurrent < ATarget) --ATarget;
      AList->Move(ACurrent, ATarget);
      ++ATarget;
    }
  } else {
    // The mirror image, worked from the last object back: in A B C D E with A and C selected, C
    // goes to 3 and A to 2, giving B D A C E. The min stops at the last index.
    Integer ATarget = std::min(AList->IndexOf(ASelection.back()) + 1, AList->Count() - 1);
    for (auto It = ASelection.rbegin(); It != ASelection.rend(); ++It) {
      const Integer ACurrent = AList->IndexOf(*It);
      // Here the object stands after the target, so putting it in front would push the objects
      // already placed up by one; the raised target makes up for that.
      if (ACurrent > ATarget) ++ATarget;
      AList->Move(ACurrent, ATarget);
      --ATarget;
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// Action states

void TkxBarCustomCustomizationForm::UpdateCommonEvents(TListBox* AListBox, TCustomAction* AAddAction,
                                                       const std::function<bool(TObject*)>& ACanDeleteFunc,
                                                       TCustomAction* AMoveDownAction,
                                                       TCustomAction* AMoveUpAction,
                                                       TCustomAction* ADeleteAction) {
  // Each action may be null, and is then left out.
  if (AAddAction) AAddAction->SetEnabled(FBarManager->CanAddComponents());
  const TSelectedRows ASelected = SelectedRows(AListBox);
  TkxBarObjectList ASelection;
  for (Integer I : ASelected.Rows)
    ASelection.push_back(RowObject(AListBox, I));
  if (ADeleteAction) {
    // Deleting needs a selection in which every object passes; the loop stops at the first
    // refusal.
    bool ACanDelete = !ASelection.empty();
    for (TObject* AObject : ASelection) {
      if (!ACanDelete) break;
      if (ACanDeleteFunc)
        ACanDelete = ACanDeleteFunc(AObject);
      else
        ACanDelete = FBarManager->CanDeleteComponent(dynamic_cast<TComponent*>(AObject));
    }
    ADeleteAction->SetEnabled(ACanDelete);
  }
  // A selected row can move up unless it belongs to the selected block that starts at row 0; down
  // likewise with the last row.
  const auto ASelCount = static_cast<Integer>(ASelected.Rows.size());
  auto SelectedRow = [&ASelected](Integer AOrder) {
    return ASelected.Rows[static_cast<std::size_t>(AOrder)];
  };
  // Of 6 rows with 0, 1 and 4 selected, the top block is 2 and the bottom block 0, so both moves
  // are enabled: row 4 can still go up. With only 0 and 1 selected the top block equals the count
  // and moving up is disabled. An empty selection disables both.
  Integer ATopBlock = 0, ABottomBlock = 0;
  while (ATopBlock < ASelCount && SelectedRow(ATopBlock) == ATopBlock)
    ++ATopBlock;
  while (ABottomBlock < ASelCount &&
         SelectedRow(ASelCount - 1 - ABottomBlock) == ASelected.Count - 1 - ABottomBlock)
    ++ABottomBlock;
  if (AMoveUpAction) AMoveUpAction->SetEnabled(ASelCount > ATopBlock);
  if (AMoveDownAction) AMoveDownAction->SetEnabled(ASelCount > ABottomBlock);
}

void TkxBarCustomCustomizationForm::UpdateToolBarsEvents() {
  TkxBar* ABar = SelectedBar();
  aRenameToolBar->SetEnabled(ABar && !IsBarPredefined(ABar));
  aResetToolBar->SetEnabled(ABar && ABar->CanReset());
  // Toolbars are asked through their selectable item whether they can be deleted. The two nulls
  // stand for the move actions, which this list does not have.
  UpdateCommonEvents(
      GetBarListBox(), aNewToolBar,
      [](TObject* AObject) {
        IkxBarSelectableItem* AItem = GetSelectableItem(AObject);
        return AItem && AItem->CanDelete(false);
      },
      nullptr, nullptr, aDeleteToolBar);
}

void TkxBarCustomCustomizationForm::UpdateItemsListEvents() {
  TkxBarItem* AItem = SelectedItem();
  // A null item fails both casts, so the action is disabled without a selected command.
  aSubMenuEditor->SetEnabled(dynamic_cast<TkxBarSubItem*>(AItem) ||
                             dynamic_cast<TkxBarContainerItem*>(AItem));
  aClearItemList->SetEnabled(CanDeleteSelectedCategoryCommands());
  UpdateCommonEvents(GetItemsListBox(), aAddItem, nullptr, aMoveDownItem, aMoveUpItem, aDeleteItem);
  UpdateItemDescription(AItem ? AItem->Description() : String());
}

// Looks at the rows the list holds, selected or not, since clearing removes them all. One refusal
// is enough to forbid it, and an empty list has nothing to clear.
bool TkxBarCustomCustomizationForm::CanDeleteSelectedCategoryCommands() {
  TListBox* AList = GetItemsListBox();
  const Integer ACount = AList->Items()->Count();
  if (ACount == 0) return false;
  for (Integer I = 0; I < ACount; ++I)
    if (!FBarManager->CanDeleteComponent(dynamic_cast<TComponent*>(RowObject(AList, I)))) return false;
  return true;
}

bool TkxBarCustomCustomizationForm::CanDeleteSelectedCategory() {
  TListBox* AList = GetCategoriesList();
  // The last remaining category cannot be deleted.
  if (FBarManager->Categories()->Count() <= 1 || AList->ItemIndex() < 0) return false;
  std::vector<TkxBarItem*> AItems;
  // The category is looked up by the row's text, not by the row number. A category without
  // commands passes the loop and can be deleted.
  FBarManager->GetAllItemsByCategory(
      FBarManager->Categories()->IndexOf(AList->Items()->Strings(AList->ItemIndex())), AItems);
  for (TkxBarItem* AItem : AItems)
    if (!FBarManager->CanDeleteComponent(AItem)) return false;
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Toolbar commands

void TkxBarCustomCustomizationForm::BarListToggleCheck(Integer AIndex) {
  TkxBar* ABar = GetBarList(AIndex);
  if (!ABar) return;
  // A bar that cannot be closed is not toggled in either direction; the user hears a beep instead.
  if (ABar->CanClose())
    ABar->SetVisible(!ABar->Visible());
  else
    MessageBeep(0);
}

void TkxBarCustomCustomizationForm::aNewToolBarExecute(TObject*) {
  // The manager asks for the name with the name dialog.
  if (TkxBar* ABar = FBarManager->AddToolBar(false, true))
    SynchronizeListBox(GetBarListBox(), ABar, ccnChanged);
}

void TkxBarCustomCustomizationForm::aRenameToolBarExecute(TObject*) {
  TkxBar* ABar = SelectedBar();
  // The row is refreshed only when the manager reports that the bar was renamed.
  if (ABar && FBarManager->RenameToolBar(ABar)) SynchronizeListBox(GetBarListBox(), ABar, ccnChanged);
}

void TkxBarCustomCustomizationForm::aResetToolBarExecute(TObject*) {
  if (TkxBar* ABar = SelectedBar()) ABar->Reset();
  BringToFront();
}

void TkxBarCustomCustomizationForm::aDeleteToolBarExecute(TObject*) {
  // Brings the window forward on every way out, the cancelled question included.
  auto Front = Finally([this] { BringToFront(); });
  TListBox* AList = GetBarListBox();
  String AText;
  // For a single toolbar the question names it; for several a general text is used.
  if (GetSelCount(AList) < 2) {
    TkxBar* ABar = SelectedBar();
    if (!ABar) return;
    AText = Format(LoadResString(&kxSBAR_WANTTODELETETOOLBAR), {ABar->Caption()});
  } else
    AText = LoadResString(&kxSBAR_WANTTODELETETOOLBARS);
  if (kxBarMessageBox(AText, MB_OKCANCEL | MB_ICONWARNING) != IDOK) return;
  DeleteSelectedObjects(AList, true, [](TObject* AObject) {
    if (auto* ABar = dynamic_cast<TkxBar*>(AObject)) ABar->Free();
  });
}

// ---------------------------------------------------------------------------------------------------
// Command commands

void TkxBarCustomCustomizationForm::aAddItemExecute(TObject*) {
  // The dialogs are replaceable function hooks; while this one is unset the command does nothing.
  if (!kxBarCustomizingDialogs().AddItem) return;
  TListBox* ACategories = GetCategoriesList();
  // With no category selected the command goes to index 0.
  const Integer ACategory =
      ACategories->ItemIndex() < 0
          ? 0
          : FBarManager->Categories()->IndexOf(ACategories->Items()->Strings(ACategories->ItemIndex()));
  TkxBarItem* AItem = nullptr;
  {
    // The block closes the item list's update before the new item is selected below.
    FBarManager->ItemList()->BeginUpdate();
    auto End = Finally([this] { FBarManager->ItemList()->EndUpdate(); });
    AItem = kxBarCustomizingDialogs().AddItem(FBarManager, ACategory);
  }
  if (AItem) {
    FBarManager->SelectComponent(AItem, soExclusive);
    if (GetItemsListBox()->CanFocus()) GetItemsListBox()->SetFocus();
  }
}

void TkxBarCustomCustomizationForm::aDeleteItemExecute(TObject*) {
  DeleteSelectedObjects(GetItemsListBox(), true);
}

void TkxBarCustomCustomizationForm::aMoveItemExecute(TObject* Sender) {
  auto* AAction = dynamic_cast<TComponent*>(Sender);
  // The action's Tag carries the direction, negative for up. A sender that is not a component
  // gives 0, which MoveItems treats as down.
  MoveItems(GetItemsListBox(), FBarManager->ItemList(), AAction ? static_cast<Integer>(AAction->Tag()) : 0);
  if (GetItemsListBox()->CanFocus()) GetItemsListBox()->SetFocus();
}

void TkxBarCustomCustomizationForm::aSubMenuEditorExecute(TObject*) {
  TListBox* AList = GetItemsListBox();
  if (AList->CanFocus()) AList->SetFocus();
  TkxBarItem* AItem = ItemList(AList->ItemIndex());
  if (!AItem || !kxBarCustomizingDialogs().ShowSubMenuEditor) return;
  // An item that returns no links opens no editor.
  if (TkxBarItemLinks* ALinks = AItem->GetItemLinks()) kxBarCustomizingDialogs().ShowSubMenuEditor(ALinks);
}

void TkxBarCustomCustomizationForm::aClearItemListExecute(TObject*) {
  TListBox* ACategories = GetCategoriesList();
  if (ACategories->ItemIndex() < 0) return;
  const String AText = Format(LoadResString(&kxSBAR_WANTTOCLEARCOMMANDS),
                              {ACategories->Items()->Strings(ACategories->ItemIndex())});
  if (kxBarMessageBox(AText, MB_OKCANCEL | MB_ICONWARNING) != IDOK) return;
  TListBox* AList = GetItemsListBox();
  TListUpdate AUpdate(AList);
  // A row index of -1 selects every row with a single message.
  if (AList->MultiSelect())
    AList->Perform(LB_SETSEL, 1, -1);
  else if (AList->Items()->Count() > 0)
    AList->SetItemIndex(0);
  if (AList->MultiSelect())
    DeleteSelectedObjects(AList, true);
  else {
    // A single-selection list can mark only one row, so its objects are freed directly, and the
    // change has to be reported here.
    auto Modified = Finally([this] { FBarManager->DesignerModified(); });
    // Going backwards keeps the remaining indexes valid when freeing an object also removes its
    // row.
    for (Integer I = AList->Items()->Count() - 1; I >= 0; --I)
      RowObject(AList, I)->Free();
  }
}

// ---------------------------------------------------------------------------------------------------
// Categories

void TkxBarCustomCustomizationForm::ShowCategoryPopupMenu(const TPoint& P) {
  CategoriesPopupMenu->Popup(P.X, P.Y);
}

void TkxBarCustomCustomizationForm::CategoriesPopupMenuPopup(TObject*) {
  TListBox* AList = GetCategoriesList();
  const Integer ARow = AList->ItemIndex();
  const bool ASelected = ARow >= 0;
  const Integer ACategory =
      ASelected ? FBarManager->Categories()->IndexOf(AList->Items()->Strings(ARow)) : -1;
  CategoriesInsert->SetEnabled(ASelected);
  CategoriesRename->SetEnabled(ASelected);
  CategoriesVisible->SetEnabled(ASelected);
  // Without a selected row ACategory is -1; the condition in front keeps that index from reaching
  // the manager.
  CategoriesVisible->SetDown(ASelected && FBarManager->GetCategoryVisible(ACategory));
  CategoriesItemsVisible->SetEnabled(ASelected);
  if (ASelected) CategoriesItemsVisible->SetItemIndex(FBarManager->GetCategoryItemsVisible(ACategory));
  CategoriesDelete->SetEnabled(CanDeleteSelectedCategory());
}

void TkxBarCustomCustomizationForm::CommandsPopupMenuPopup(TObject*) {
  // Brings the actions up to date first, because the menu entries below copy their enabled states.
  UpdateItemsListEvents();
  CommandsAdd->SetEnabled(aAddItem->Enabled());
  CommandsDelete->SetEnabled(aDeleteItem->Enabled());
  CommandsClear->SetEnabled(aClearItemList->Enabled());
  CommandsMoveUp->SetEnabled(aMoveUpItem->Enabled());
  CommandsMoveDown->SetEnabled(aMoveDownItem->Enabled());
  CommandsSubMenuEditor->SetEnabled(aSubMenuEditor->Enabled());
}

// Adds a category at the end, or inserts it before the selected one: with row 1 selected the new
// name takes row 1 and the old one moves to row 2. The number given to the name dialog is 0 for
// adding, 1 for inserting and 2 for renaming.
void TkxBarCustomCustomizationForm::AddOrInsertCategory(bool AInsert) {
  String AName;
  if (!kxBarCustomizingDialogs().AskName ||
      !kxBarCustomizingDialogs().AskName(FBarManager, true, AInsert ? 1 : 0, AName))
    return;
  TListBox* AList = GetCategoriesList();
  // Row and category index are kept apart, since the list and the manager's categories are
  // separate collections; both must receive the name.
  Integer ARow = AList->Items()->Count();
  Integer ACategory = FBarManager->Categories()->Count();
  if (AInsert) {
    ARow = AList->ItemIndex();
    if (ARow < 0) return;
    ACategory = FBarManager->Categories()->IndexOf(AList->Items()->Strings(ARow));
  }
  FBarManager->Categories()->Insert(ACategory, AName);
  AList->Items()->InsertObject(ARow, AName, nullptr);
  AList->SetItemIndex(ARow);
  // The new category is now selected, so the command list is refreshed to follow it.
  SynchronizeListBox(GetItemsListBox());
  if (AList->CanFocus()) AList->SetFocus();
}

void TkxBarCustomCustomizationForm::CategoriesAddClick(TObject*) {
  AddOrInsertCategory(false);
}

void TkxBarCustomCustomizationForm::CategoriesInsertClick(TObject*) {
  AddOrInsertCategory(true);
}

void TkxBarCustomCustomizationForm::CategoriesRenameClick(TObject*) {
  TListBox* AList = GetCategoriesList();
  const Integer ARow = AList->ItemIndex();
  if (ARow < 0 || !kxBarCustomizingDialogs().AskName) return;
  // Looked up while the row still shows the old name, by which the category is found.
  const Integer ACategory = FBarManager->Categories()->IndexOf(AList->Items()->Strings(ARow));
  // Goes into the dialog as the current name and comes back as the new one.
  String AName = AList->Items()->Strings(ARow);
  if (!kxBarCustomizingDialogs().AskName(FBarManager, true, 2, AName)) return;
  FBarManager->Categories()->Put(ACategory, AName);
  AList->Items()->Put(ARow, AName);
  AList->SetItemIndex(ARow);
}

void TkxBarCustomCustomizationForm::CategoriesVisibleClick(TObject*) {
  TListBox* AList = GetCategoriesList();
  if (AList->ItemIndex() < 0) return;
  FBarManager->SetCategoryVisible(
      FBarManager->Categories()->IndexOf(AList->Items()->Strings(AList->ItemIndex())),
      CategoriesVisible->Down());
}

void TkxBarCustomCustomizationForm::CategoriesItemsVisibleChange(TObject*) {
  TListBox* AList = GetCategoriesList();
  if (AList->ItemIndex() < 0 || CategoriesItemsVisible->ItemIndex() < 0) return;
  // The chosen index is cast straight to the enumeration, so the entries must stay in the order of
  // its values. CategoriesPopupMenuPopup relies on the same order in reverse.
  FBarManager->SetCategoryItemsVisible(
      FBarManager->Categories()->IndexOf(AList->Items()->Strings(AList->ItemIndex())),
      static_cast<TkxBarItemVisible>(CategoriesItemsVisible->ItemIndex()));
}

void TkxBarCustomCustomizationForm::CategoriesDeleteClick(TObject*) {
  TListBox* AList = GetCategoriesList();
  const Integer ARow = AList->ItemIndex();
  if (ARow < 0) return;
  // Copied before the row is deleted; both the question and the lookup use it.
  const String AName = AList->Items()->Strings(ARow);
  if (kxBarMessageBox(Format(LoadResString(&kxSBAR_WANTTODELETECATEGORY), {AName}),
                      MB_OKCANCEL | MB_ICONWARNING) != IDOK)
    return;
  // Moves the designer's selection to the manager before the category goes.
  FBarManager->SelectComponent(FBarManager, soExclusive);
  FBarManager->Categories()->Delete(FBarManager->Categories()->IndexOf(AName));
  AList->Items()->Delete(ARow);
  // Deleting row 3 of 4 selects row 2, the new last row; deleting row 1 leaves the selection on
  // row 1, where the next category now stands. An emptied list gives -1, no selection.
  AList->SetItemIndex(std::min(ARow, AList->Items()->Count() - 1));
  SynchronizeListBox(GetItemsListBox());
}
