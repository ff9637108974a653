// The unit-level control of the customization window: opening and closing it around a manager's
// customizing, and the manager's side of it (merges put aside, floating bars disabled).
#include <algorithm>

#include "platform/runtime/ObjectText.h"
#include "ui/bars/kxBarCustomizingForm.h"
#include "ui/bars/kxBarDragDrop.h"
#include "ui/bars/kxBarLiveGuard.h"
#include "ui/bars/kxBarPopupMenu.h"
#include "ui/bars/kxBarStrs.h"
#include "ui/bars/kxBarToolbar.h"

namespace {

// Shared by all managers, since one window serves them all. Non-null is exactly what IsCustomizing
// reports, so the pointer has to be cleared before the form it points to is freed.
TkxBarCustomCustomizationForm* FkxBarCustomizingForm = nullptr;

// Every visible bar of the other managers whose window exists is drawn again, its frame too.
void RepaintOtherManagersToolbars(TkxBarManager* ABarManager) {
  for (TkxBarManager* M : kxBarManagerList()) {
    if (M == ABarManager) continue;
    for (Integer I = 0; I < M->Bars()->Count(); ++I) {
      TkxBar* ABar = M->Bars()->Items(I);
      TkxBarControl* AControl = ABar->Control();
      if (!ABar->Visible() || !AControl || !AControl->HandleAllocated()) continue;
      AControl->Invalidate();
      // With 1 as wParam, WM_NCPAINT asks for the whole frame to be drawn; Invalidate alone
      // reaches just the client area.
      SendMessageW(AControl->Handle(), WM_NCPAINT, 1, 0);
    }
  }
}

} // namespace

TClass kxBarCustomizationFormClass = nullptr;
// True while kxBarCustomizing frees the form. A nested hide request raised by that destruction
// then skips the freeing block.
bool FCloseCustomizingFormFlag = false;

TkxBarCustomizingDialogs& kxBarCustomizingDialogs() {
  static TkxBarCustomizingDialogs ADialogs;
  return ADialogs;
}

TkxBarCustomCustomizationForm* kxBarCustomizingForm() {
  return FkxBarCustomizingForm;
}

// Stores the pointer and nothing more: a form held before is neither closed nor freed here.
void kxBarSetCustomizingForm(TkxBarCustomCustomizationForm* AForm) {
  FkxBarCustomizingForm = AForm;
}

bool IsCustomizing() {
  return FkxBarCustomizingForm != nullptr;
}

void kxBarCustomizing(TkxBarManager* ABarManager, bool AShow) {
  if (AShow) {
    if (FkxBarCustomizingForm) return;
    // Every merge is undone before the window appears. The pairs go to FSavedMerges, and the hide
    // branch merges them again through RestoreMergeState.
    ABarManager->InternalUnmerge(nullptr, true);
    if (ABarManager->OnShowCustomizingForm) ABarManager->OnShowCustomizingForm(ABarManager);
    RepaintOtherManagersToolbars(ABarManager);
    // With no form class registered the merges are already undone and the show event has run, but
    // no window opens and IsCustomizing() stays false.
    if (!kxBarCustomizationFormClass) return;
    FkxBarCustomizingForm = NewOf<TkxBarCustomCustomizationForm>(kxBarCustomizationFormClass, ABarManager);
    FkxBarCustomizingForm->Show();
  } else {
    if (!FCloseCustomizingFormFlag && FkxBarCustomizingForm) {
      TkxBarCustomCustomizationForm* AForm = FkxBarCustomizingForm;
      // Cleared before Free, so code that runs during the form's destruction sees IsCustomizing()
      // as false and cannot free the form a second time.
      FkxBarCustomizingForm = nullptr;
      FCloseCustomizingFormFlag = true;
      AForm->Free();
      FCloseCustomizingFormFlag = false;
    }
    if (kxBarCustomizingDialogs().FreeSubMenuEditor) kxBarCustomizingDialogs().FreeSubMenuEditor();
    if (ABarManager->OnHideCustomizingForm) ABarManager->OnHideCustomizingForm(ABarManager);
    RepaintOtherManagersToolbars(ABarManager);
    // Comes after the hide event, so its handlers still find the bars unmerged.
    ABarManager->RestoreMergeState();
  }
}

// Takes over the name and character set; the size and style of the form's font stay as they are.
void PrepareCustomizationFormFont(TCustomForm* AForm, TkxBarManager* ABarManager) {
  AForm->Font()->SetName(ABarManager->Font()->Name());
  AForm->Font()->SetCharset(ABarManager->Font()->Charset());
}

void HostBarManagerStyleChanged() {
  if (FkxBarCustomizingForm) FkxBarCustomizingForm->BarManagerStyleChanged();
}

void UpdateHelpButton() {
  if (FkxBarCustomizingForm) FkxBarCustomizingForm->UpdateHelpButton();
}

void UpdateBarManagerOptions() {
  if (FkxBarCustomizingForm) FkxBarCustomizingForm->UpdateOptions();
}

// ---------------------------------------------------------------------------------------------------
// The manager's side

void TkxBarManager::Customizing(bool AValue) {
  if (FIsCustomizing == AValue || (AValue && FkxBarCustomizingForm)) return;
  // The bars' open pop-ups close and their item controls go before the mode changes; a pop-up whose
  // closing took bars away leaves the controls of the bar alone.
  for (Integer I = Bars()->Count() - 1; I >= 0; --I) {
    // Closing pop-ups can remove several bars at once. With five bars, if handling index 4 leaves
    // three, index 3 is skipped and the loop goes on at 2.
    if (I >= Bars()->Count()) continue;
    TkxBarControl* C = Bars()->Items(I)->Control();
    if (!C) continue;
    const Integer ACount = Bars()->Count();
    TkxBarLiveGuard Guard(C);
    C->ClosePopups();
    if (Guard.Alive() && Bars()->Count() == ACount) C->DestroyControls();
  }
  // The flag flips between teardown and rebuilding: the old controls are gone by now, and
  // RecreateControls below builds new ones from lists refreshed under the new mode.
  FIsCustomizing = AValue;
  // What shows only while customizing, or only while not, comes and goes on every list of links.
  for (Integer I = 0; I < Bars()->Count(); ++I)
    Bars()->Items(I)->ItemLinks()->RefreshVisibilityLists();
  for (Integer I = 0; I < ItemCount(); ++I)
    if (auto* ASubItem = dynamic_cast<TCustomkxBarSubItem*>(Items(I)))
      ASubItem->ItemLinks()->RefreshVisibilityLists();
  for (Integer I = 0; I < PopupMenuCount(); ++I)
    if (TkxBarItemLinks* ALinks = PopupMenus(I)->ItemLinks()) ALinks->RefreshVisibilityLists();
  for (Integer I = 0; I < Bars()->Count(); ++I)
    if (TkxBarControl* C = Bars()->Items(I)->Control()) C->RecreateControls();
  kxBarCustomizing(this, AValue);
  for (Integer I = 0; I < Bars()->Count(); ++I)
    if (TkxBarControl* C = Bars()->Items(I)->Control()) C->RepaintBarEx(false);
}

// Records just the windows this call disabled. A floating bar that was disabled beforehand is not
// in the list, so EnableFloatToolBars leaves it disabled.
void TkxBarManager::DisableFloatToolBars() {
  for (Integer I = 0; I < Bars()->Count(); ++I) {
    TkxBar* ABar = Bars()->Items(I);
    TkxBarControl* AControl = ABar->Control();
    if (ABar->DockingStyle() != dsNone || !AControl || !AControl->HandleAllocated()) continue;
    if (IsWindowEnabled(AControl->Handle())) {
      EnableWindow(AControl->Handle(), false);
      FDisabledToolBarsList.push_back(AControl->Handle());
    }
  }
}

void TkxBarManager::EnableFloatToolBars() {
  // Window handles are kept instead of control pointers, so a bar destroyed in the meantime is
  // recognized by IsWindow and passed over.
  for (HWND AWnd : FDisabledToolBarsList)
    if (IsWindow(AWnd)) EnableWindow(AWnd, true);
  FDisabledToolBarsList.clear();
}

// With AUnmergeAll false, the bars of AChildManager leave and nothing is remembered. With true,
// AChildManager is ignored and each pair is saved for RestoreMergeState.
void TkxBarManager::InternalUnmerge(TkxBarManager* AChildManager, bool AUnmergeAll) {
  if (!AUnmergeAll) {
    for (Integer I = Bars()->Count() - 1; I >= 0; --I) {
      TkxBar* ABar = Bars()->Items(I);
      // A copy, because Unmerge changes the bar's own list while this loop walks it.
      const std::vector<TkxBar*> AMerged = ABar->MergedBars();
      for (TkxBar* AChild : AMerged)
        if (AChild->BarManager() == AChildManager) ABar->Unmerge(AChild);
    }
    return;
  }
  for (Integer I = Bars()->Count() - 1; I >= 0; --I) {
    if (I >= Bars()->Count()) continue;
    TkxBar* ABar = Bars()->Items(I);
    const std::vector<TkxBar*> AMerged = ABar->MergedBars();
    for (TkxBar* AChild : AMerged)
      FSavedMerges.emplace_back(ABar, AChild);
    // Undone last to first but saved first to last: children A, B leave as B, A and are later
    // merged again as A, B.
    for (auto It = AMerged.rbegin(); It != AMerged.rend(); ++It)
      ABar->Unmerge(*It);
  }
}

void TkxBarManager::RestoreMergeState() {
  // Looks the pointer up among the bars of the listed managers by address alone, so a saved bar
  // that has since been freed is not dereferenced.
  auto Exists = [](TkxBar* ABar) {
    for (TkxBarManager* M : kxBarManagerList())
      for (Integer I = 0; I < M->Bars()->Count(); ++I)
        if (M->Bars()->Items(I) == ABar) return true;
    return false;
  };
  // The list is emptied before any Merge call, so a nested call finds nothing left to restore.
  const auto ASaved = std::move(FSavedMerges);
  FSavedMerges.clear();
  for (const auto& [ABar, AChild] : ASaved)
    if (Exists(ABar) && Exists(AChild) && !AChild->IsMerged()) ABar->Merge(AChild);
}
