// Stepping the keyboard through a form's dock controls: Ctrl+Tab goes to the next one in tree order,
// Ctrl+Shift+Tab to the previous one, wrapping round at either end.
#include <algorithm>

#include "platform/window/WinUser.h"
#include "ui/docking/kxDockControl.h"
#include "ui/docking/kxDockSite.h"
#include "ui/docking/kxFloatSite.h"

namespace {

void AddInSteppingOrder(TkxCustomDockControl* AControl, std::vector<TkxCustomDockControl*>& AList) {
  // A hidden control drops out with its whole subtree, but an auto-hidden one stays, since
  // SelectDockControl can bring it back into view.
  if (!AControl->Visible() && !AControl->AutoHide()) return;
  if (AControl->ChildCount() == 0) {
    if (AControl->CanActive()) AList.push_back(AControl);
    return;
  }
  for (Integer I = 0; I < AControl->ChildCount(); ++I)
    AddInSteppingOrder(AControl->Children(I), AList);
}

} // namespace

std::vector<TkxCustomDockControl*> TkxDockingController::GetSteppingOrder(TCustomForm* AForm) {
  std::vector<TkxCustomDockControl*> AList;
  // Docked roots go in before floating ones; within each pass the order is that of FDockControls.
  for (bool AFloating : {false, true})
    for (TkxCustomDockControl* C : FDockControls)
      if (!C->ParentDockControl() && !C->IsDesigning() && C->ParentForm() == AForm &&
          (kxDockAs<TkxFloatDockSite>(C) != nullptr) == AFloating)
        AddInSteppingOrder(C, AList);
  return AList;
}

bool TkxDockingController::SelectNextDockControl(TkxCustomDockControl* AFrom, bool AForward) {
  const std::vector<TkxCustomDockControl*> AList = GetSteppingOrder(AFrom->ParentForm());
  if (AList.empty()) return false;
  const auto N = static_cast<Integer>(AList.size());
  const auto It = std::find(AList.begin(), AList.end(), AFrom);
  // Holds when AFrom is not in the list: stepping forward then starts at the first entry, stepping
  // back at the last.
  Integer AIndex = AForward ? 0 : N - 1;
  if (It != AList.end()) {
    const auto ACurrent = static_cast<Integer>(It - AList.begin());
    // Adding N - 1 steps back without a negative dividend: with N = 3 and ACurrent = 0 it gives 2
    // % 3 = 2.
    AIndex = (ACurrent + (AForward ? 1 : N - 1)) % N;
  }
  SelectDockControl(AList[static_cast<size_t>(AIndex)]);
  return true;
}

void TkxDockingController::SelectDockControl(TkxCustomDockControl* AControl) {
  if (TkxContainerDockSite* T = AControl->TabContainer()) T->SetActiveChild(AControl);
  if (TkxCustomDockControl* AHidden = AControl->AutoHideControl())
    if (auto* H = kxDockAs<TkxDockSite>(AHidden->AutoHideHostSite())) {
      // Another control still showing at this site is put away before the site takes the new one.
      if (H->ShowingControl() != AHidden) H->ImmediatelyHide(false);
      H->SetShowingControl(AHidden);
    }
  AControl->Activate();
}

void TkxCustomDockControl::CMDialogKey(TMessage& Message) {
  TkxDockingController* C = Controller();
  // GetKeyState is negative while a key is down, so the key is passed on unless Ctrl is down, Alt
  // is up and the focus belongs to this very control.
  if (Message.CharCode() != VK_TAB || GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0 ||
      IsDesigning() || C->GetDockControlForWindow(GetFocus()) != this) {
    InheritedMessage(StaticClass(), Message);
    return;
  }
  // A control inside that steps with Ctrl+Tab itself (a page control) takes the key first.
  InheritedMessage(StaticClass(), Message);
  // The shift test is true while Shift is up, which means forward; a Result of 1 marks the key as
  // handled.
  if (Message.Result == 0 && C->SelectNextDockControl(this, GetKeyState(VK_SHIFT) >= 0)) Message.Result = 1;
}
