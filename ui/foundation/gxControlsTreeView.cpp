// Tree-view routines of the customization dialogs.
#include "ui/foundation/gxControlsTreeView.h"

#include "platform/runtime/Lists.h"
#include "ui/foundation/gxControls.h"

namespace {

bool IsShiftOrCtrlHeld(const TShiftState& AShift) {
  return AShift.Contains(ssShift) || AShift.Contains(ssCtrl);
}

// The platform tree view selects the node of a left press on its item, or anywhere on its row with row
// selection, with the press's shift state.
bool TreeViewSelectsOnPress(TCustomTreeView* ATreeView, Integer X, Integer Y) {
  const THitTests Hit = ATreeView->GetHitTestInfoAt(X, Y);
  return !Hit.Contains(htOnButton) && (Hit.Contains(htOnItem) || ATreeView->RowSelect());
}

void ContextMenuAtCursorOverItem(TCustomTreeView* ATreeView) {
  const TPoint Cursor = GetMouseCursorPos();
  const TPoint P = ATreeView->ScreenToClient(Cursor);
  if (!ATreeView->GetHitTestInfoAt(P.X, P.Y).Contains(htOnItem)) return;
  ATreeView->Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ATreeView->Handle()),
                     MAKELPARAM(static_cast<WORD>(Cursor.X), static_cast<WORD>(Cursor.Y)));
}

} // namespace

bool CustomizationTreeViewWndProcHandler(TCustomTreeView* ATreeView, TMessage& Message) {
  switch (Message.Msg) {
  case WM_LBUTTONDOWN: {
    const Integer X = Message.XPos(), Y = Message.YPos();
    if (TTreeNode* Node = ATreeView->GetNodeAt(X, Y)) {
      // Where the tree view selects on the press itself, selecting here too would toggle a Ctrl press
      // twice and so change nothing.
      if (!TreeViewSelectsOnPress(ATreeView, X, Y)) ATreeView->Select(Node, KeysToShiftState(Message.Keys()));
      Node->SetFocused(true);
    }
    return false;
  }
  case WM_RBUTTONDOWN:
    // The platform tree view edits no labels, so there is no edit in progress to end here.
    if (TTreeNode* Node = ATreeView->GetNodeAt(Message.XPos(), Message.YPos())) {
      Node->SetFocused(true);
      if (!Node->Selected()) {
        const TShiftState Shift = KeysToShiftState(Message.Keys());
        ATreeView->Select(Node, IsShiftOrCtrlHeld(Shift) ? TShiftState() : Shift);
      }
    }
    Message.Result = 1;
    return true;
  case CN_NOTIFY: {
    const auto* Header = reinterpret_cast<const NMHDR*>(Message.LParam);
    if (!Header || Header->code != NM_RCLICK) return false;
    ContextMenuAtCursorOverItem(ATreeView);
    Message.Result = 1;
    return true;
  }
  default:
    return false;
  }
}

bool gxTreeViewFindNodeByData(TCustomTreeView* ATreeView, Pointer AData, TTreeNode*& ANode) {
  for (TTreeNode* Node = ATreeView->Items()->GetFirstNode(); Node; Node = Node->GetNext())
    if (Node->Data() == AData) {
      ANode = Node;
      return true;
    }
  ANode = nullptr;
  return false;
}

void gxTreeViewGetSelection(TCustomTreeView* ATreeView, TList* AList) {
  for (Integer I = 0; I < ATreeView->SelectionCount(); ++I)
    AList->Add(ATreeView->Selections(I)->Data());
}

void gxTreeViewSetSelection(TCustomTreeView* ATreeView, TList* AList) {
  if (AList->Count() == 0) {
    ATreeView->ClearSelection();
  } else {
    for (TTreeNode* Node = ATreeView->Items()->GetFirstNode(); Node; Node = Node->GetNext()) {
      const bool Wanted = AList->IndexOf(Node->Data()) >= 0;
      if (Node->Selected() == Wanted) continue;
      if (Wanted)
        ATreeView->Select(Node, TShiftState{ssCtrl});
      else
        ATreeView->Deselect(Node);
    }
    for (TTreeNode* Node = ATreeView->Items()->GetFirstNode(); Node; Node = Node->GetNext())
      Node->SetFocused(Node->Selected());
  }
  if (ATreeView->SelectionCount() == 0) ATreeView->SetSelected(nullptr);
}
