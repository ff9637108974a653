// The bar manager and the documents of a multiple-document main form: merging a document's main menu
// into the main form's, and the system menu of a maximized document.
#include <algorithm>

#include "platform/runtime/Finally.h"
#include "ui/bars/kxBar.h"

// Keep it unchanged while a Begin/End pair is open: if it were true at BeginChildStateChange and
// false at the matching EndChildStateChange, the main form would be left with redrawing off.
bool kxBarLockMainFormOnMergingMDIChildForm = true;

namespace {

// The helper window's message: merge or unmerge with the document manager (WParam) its waiting operation.
constexpr UINT kxWM_MERGECHILDMENU = 0x80D3;

// Compares the pointer without following it, so it can be asked about a manager that was freed
// after its message was posted.
bool IsRegistered(TkxBarManager* M) {
  const auto& L = kxBarManagerList();
  return std::find(L.begin(), L.end(), M) != L.end();
}

} // namespace

// The manager's own hidden window: it runs the merges that document changes left waiting, each for the
// latest operation asked for its document manager.
class TkxBarManagerMDIStateHelper : public TgxMessageWindow {
  KX_CLASS(TkxBarManagerMDIStateHelper, TgxMessageWindow)
 public:
  void SetBarManager(TkxBarManager* ABarManager) { FBarManager = ABarManager; }
  // Keeps one entry per document manager. A merge followed by an unmerge before either message
  // arrives leaves only the unmerge: the first message runs it and the second finds no entry.
  void AddOperation(TkxBarManager* AChildManager, TkxBarMergeOperation AOperation) {
    for (auto& P : FOperations)
      if (P.first == AChildManager) {
        P.second = AOperation;
        return;
      }
    FOperations.emplace_back(AChildManager, AOperation);
  }

 protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg != kxWM_MERGECHILDMENU) {
      Inherited::WndProc(Message);
      return;
    }
    // Until IsRegistered has accepted it, this pointer serves only as a search key, since the
    // manager may be gone by now.
    auto* Child = reinterpret_cast<TkxBarManager*>(Message.WParam);
    // Gives back the count DoChildStateChanged took for this message. It has to run on the early
    // returns too, or the main form would stay locked.
    auto Done = Finally([this] { FBarManager->EndChildStateChange(); });
    auto It =
        std::find_if(FOperations.begin(), FOperations.end(), [Child](auto& P) { return P.first == Child; });
    if (It == FOperations.end()) return;
    const TkxBarMergeOperation Operation = It->second;
    // Removed before merging, so an operation requested during the merge gets its own entry
    // instead of being erased with this one.
    FOperations.erase(It);
    if (!IsRegistered(Child)) return;
    // Only a merge is dropped for a dying manager; an unmerge must still take its menu out of the
    // main form's.
    if (Operation == moMerge && Child->IsDestroying()) return;
    FBarManager->DoMenuMerging(Child, Operation);
    if (FBarManager->OnMerge) FBarManager->OnMerge(FBarManager, Child, Operation == moMerge);
  }

 private:
  TkxBarManager* FBarManager = nullptr;
  std::vector<std::pair<TkxBarManager*, TkxBarMergeOperation>> FOperations;
};

void TkxBarManager::FreeMDIStateHelper() {
  FreeAndNil(FMDIStateHelper);
}

TForm* TkxBarManager::ActiveMDIChild() const {
  TForm* Main = Application ? Application->MainForm() : nullptr;
  return Main ? Main->ActiveMDIChild() : nullptr;
}

void TkxBarManager::DoMDIButtonCommand(TkxBarMDIButton AButton) {
  // Indexed by the button's enum value, so the order here must follow that of TkxBarMDIButton.
  static const WPARAM Commands[] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};
  if (TForm* Child = ActiveMDIChild()) SendMessageW(Child->Handle(), WM_SYSCOMMAND, Commands[AButton], 0);
}

// Ignores its arguments and asks the client window for the active document, comparing the answer
// with the remembered state. Calls that find no difference cancel their update.
void TkxBarManager::MainFormClientWndProc(UINT, HWND) {
  TForm* Main = Application ? Application->MainForm() : nullptr;
  if (!Main || !Main->ClientHandle() || IsDestroying()) return;
  // Must exist before any change is reported, because DoChildStateChanged uses it without a null
  // test.
  if (!FMDIStateHelper) {
    FMDIStateHelper = New<TkxBarManagerMDIStateHelper>();
    FMDIStateHelper->SetBarManager(this);
  }
  BOOL Maximized = FALSE;
  HWND Active = reinterpret_cast<HWND>(
      SendMessageW(Main->ClientHandle(), WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&Maximized)));
  BeginUpdate();
  bool Changed = false;
  {
    auto Unlock = Finally([&] {
      if (Changed)
        EndUpdate(true);
      else
        CancelUpdate();
    });
    if (Active != FPrevActiveMDIChild) {
      HWND Old = FPrevActiveMDIChild;
      // The new state is stored before it is reported, so a nested call made during the report
      // sees no difference and doesn't report it twice.
      FPrevActiveMDIChild = Active;
      FIsMDIMaximized = Maximized != FALSE;
      Changed = true;
      DoActiveChildChanged(Active, Old);
    } else if ((Maximized != FALSE) != FIsMDIMaximized) {
      FIsMDIMaximized = Maximized != FALSE;
      Changed = true;
      DoChildStateChanged(Active, scMaximizedChanged);
    }
  }
}

void TkxBarManager::DoActiveChildChanged(HWND ANew, HWND AOld) {
  // Holds the count above zero between the two reports. An unmerge that is sent goes from 1 to 2
  // and back to 1, so the form isn't unlocked and repainted between unmerge and merge.
  BeginChildStateChange();
  auto Done = Finally([this] { EndChildStateChange(); });
  DoChildStateChanged(AOld, scChildDeactivated);
  DoChildStateChanged(ANew, scChildActivated);
}

void TkxBarManager::DoChildStateChanged(HWND AChild, TkxBarMDIStateChange AChange) {
  if (!AChild) return;
  // The deactivated document may already be destroyed, hence the IsWindow test.
  const bool Maximized = IsWindow(AChild) && IsZoomed(AChild);
  // Returns false when nothing is to be done. Without AAlwaysMerge, activating a normal window
  // does nothing, a maximized one merges, and restoring it unmerges. With AAlwaysMerge, maximizing
  // changes nothing because the menus are merged from activation on.
  auto OperationFor = [&](bool AAlwaysMerge, TkxBarMergeOperation& AOperation) {
    if (AChange == scMaximizedChanged && AAlwaysMerge) return false;
    if (AChange != scChildDeactivated && (AAlwaysMerge || Maximized)) {
      AOperation = moMerge;
      return true;
    }
    if (AChange == scChildDeactivated || (AChange == scMaximizedChanged && !Maximized)) {
      AOperation = moUnmerge;
      return true;
    }
    return false;
  };
  TkxBarMergeOperation Operation = moMerge;
  // Passes false whatever FAlwaysMerge says: the system menu goes with a maximized document, not
  // with merged menus.
  if (FMainMenuBar && OperationFor(false, Operation)) {
    if (Operation == moMerge && !IsMDIChildSystemMenuExist()) CreateMDIChildSystemMenu(AChild);
    if (Operation == moUnmerge) DestroyMDIChildSystemMenu();
  }
  if (!OperationFor(FAlwaysMerge, Operation)) return;
  TkxBarManager* Child = GetBarManagerByHandle(AChild);
  if (!Child || Child == this) return;
  BeginChildStateChange();
  FMDIStateHelper->AddOperation(Child, Operation);
  const WPARAM W = reinterpret_cast<WPARAM>(Child);
  // A posted message keeps the count raised until it is delivered. A manager being destroyed is
  // handled at once, because by delivery time it could have left the list and its unmerge would be
  // skipped.
  if ((AChange == scMaximizedChanged || Maximized) && !Child->IsDestroying())
    PostMessageW(FMDIStateHelper->Handle(), kxWM_MERGECHILDMENU, W, 0);
  else
    SendMessageW(FMDIStateHelper->Handle(), kxWM_MERGECHILDMENU, W, 0);
}

void TkxBarManager::BeginChildStateChange() {
  if (FChildStateChangeCount++ > 0 || !kxBarLockMainFormOnMergingMDIChildForm) return;
  TForm* Main = Application ? Application->MainForm() : nullptr;
  if (Main && Main->HandleAllocated()) SendMessageW(Main->Handle(), WM_SETREDRAW, FALSE, 0);
}

void TkxBarManager::EndChildStateChange() {
  // A surplus call at zero is ignored, so the count can't go below zero.
  if (FChildStateChangeCount == 0 || --FChildStateChangeCount > 0 || !kxBarLockMainFormOnMergingMDIChildForm)
    return;
  TForm* Main = Application ? Application->MainForm() : nullptr;
  if (!Main || !Main->HandleAllocated()) return;
  SendMessageW(Main->Handle(), WM_SETREDRAW, TRUE, 0);
  // Turning redraw back on doesn't repaint what changed meanwhile, so the frame and all child
  // windows are invalidated here.
  RedrawWindow(Main->Handle(), nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
}

void TkxBarManager::DoMenuMerging(TkxBarManager* AChildManager, TkxBarMergeOperation AOperation) {
  TkxBar* Menu = FMainMenuBar;
  TkxBar* ChildMenu = AChildManager->MainMenuBar();
  if (!Menu || !ChildMenu) return;
  if (AOperation == moMerge) {
    // Skips a menu that is already merged, so a repeated merge request is harmless to the links.
    if (ChildMenu->MergedWith() != Menu) Menu->Merge(ChildMenu);
  } else {
    Menu->Unmerge(nullptr);
  }
}

void TkxBarManager::CreateMDIChildSystemMenu(HWND AChild) {
  auto* Item = New<TSystemMenuSubItem>(Owner());
  Item->SetMDIChildHandle(AChild);
  FMDIChildSystemMenuItems.push_back(Item);
  TkxBarItemLinks* Links = FMainMenuBar->ItemLinks();
  Links->Add(Item);
  // Add appends the link, so it is moved from the last place to the first, ahead of the menu's own
  // items.
  Links->Move(Links->Count() - 1, 0);
}

void TkxBarManager::DestroyMDIChildSystemMenu() {
  std::vector<TkxBarItem*> Items;
  // The field is emptied before anything is freed, so code running during Free doesn't meet
  // half-freed items in it.
  Items.swap(FMDIChildSystemMenuItems);
  // An item its owner freed already has left the manager's items.
  for (TkxBarItem* I : Items)
    if (FItems && FItems->IndexOf(I) >= 0) I->Free();
}
