/*
 * Connects mouse messages and lists of node data to a tree view's selection. The message handler
 * turns a press into a node through the message's point, selects and focuses that node, and tells
 * its caller by the return value whether the message is finished with. The other routines walk the
 * nodes from the first with GetNext and treat the data pointer as a node's identity, so a
 * selection can be read into a list and later put back from it. They keep no state of their own
 * between calls.
 */
#include "ui/foundation/kxTreeViewRoutines.h"

#include "platform/window/WinUser.h"

namespace {

// The casts to SHORT keep the sign: a low word of 0xFFFF becomes -1, not 65535, which matters for
// a point left of or above the client area.
TPoint MessagePoint(const TMessage& Message) {
  return TPoint(static_cast<SHORT>(Message.LParamLo()), static_cast<SHORT>(Message.LParamHi()));
}

} // namespace

bool CustomizationTreeViewWndProcHandler(TCustomTreeView* ATreeView, TMessage& Message) {
  switch (Message.Msg) {
  case WM_LBUTTONDOWN: {
    const TPoint P = MessagePoint(Message);
    if (TTreeNode* Node = ATreeView->GetNodeAt(P.X, P.Y)) {
      ATreeView->Select(Node, KeysToShiftState(static_cast<Word>(Message.WParam)));
      Node->SetFocused(true);
    }
    return false;
  }
  case WM_RBUTTONDOWN: {
    const TPoint P = MessagePoint(Message);
    if (TTreeNode* Node = ATreeView->GetNodeAt(P.X, P.Y)) {
      Node->SetFocused(true);
      // A node already selected is left as it is, so a right press inside a multi-selection keeps
      // the whole selection for the context menu.
      if (!Node->Selected()) {
        const TShiftState Shift = KeysToShiftState(static_cast<Word>(Message.WParam));
        // With Shift or Ctrl down an empty state is passed, so a right press does not extend or
        // toggle the selection as a left press may.
        ATreeView->Select(Node, Shift.Contains(ssShift) || Shift.Contains(ssCtrl) ? TShiftState() : Shift);
      }
    }
    Message.Result = 1;
    return true;
  }
  case CN_NOTIFY: {
    const auto* Header = reinterpret_cast<const NMHDR*>(Message.LParam);
    if (!Header || Header->code != NM_RCLICK) return false;
    // The notification header carries no position, so the cursor is read in screen coordinates.
    // WM_CONTEXTMENU wants them in that form; the client point serves the hit test.
    POINT Cursor{};
    GetCursorPos(&Cursor);
    const TPoint P = ATreeView->ScreenToClient(TPoint(Cursor));
    if (ATreeView->GetHitTestInfoAt(P.X, P.Y).Contains(htOnItem))
      SendMessageW(ATreeView->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ATreeView->Handle()),
                   MAKELPARAM(static_cast<WORD>(Cursor.x), static_cast<WORD>(Cursor.y)));
    // Set whether or not an item was hit: a non-zero result tells the control to skip its own
    // handling of the right click.
    Message.Result = 1;
    return true;
  }
  default:
    return false;
  }
}

// ANode is written on a match and left untouched otherwise, so the caller must go by the return
// value.
bool gxTreeViewFindNodeByData(TCustomTreeView* ATreeView, Pointer AData, TTreeNode*& ANode) {
  for (TTreeNode* Node = ATreeView->Items()->GetFirstNode(); Node; Node = Node->GetNext())
    if (Node->Data() == AData) {
      ANode = Node;
      return true;
    }
  return false;
}

// The list is not cleared first: entries already in it stay ahead of the added ones.
void gxTreeViewGetSelection(TCustomTreeView* ATreeView, TList* ASelection) {
  for (Integer I = 0; I < ATreeView->SelectionCount(); ++I)
    ASelection->Add(ATreeView->Selections(I)->Data());
}

// Works by data, not by node: if two nodes carry the same pointer and it is in the list, both are
// selected.
void gxTreeViewSetSelection(TCustomTreeView* ATreeView, TList* ASelection) {
  if (ASelection->Count() == 0)
    ATreeView->ClearSelection();
  else
    for (TTreeNode* Node = ATreeView->Items()->GetFirstNode(); Node; Node = Node->GetNext()) {
      const bool Wanted = ASelection->IndexOf(Node->Data()) >= 0;
      // A node already in the wanted state is skipped. Ctrl in the shift state adds a node to the
      // selection instead of replacing what earlier steps selected.
      if (Node->Selected() != Wanted) {
        if (Wanted)
          ATreeView->Select(Node, TShiftState{ssCtrl});
        else
          ATreeView->Deselect(Node);
      }
    }
  // A second pass, run once the selection is final, so that focus is set from the end state and
  // not from a halfway one.
  for (TTreeNode* Node = ATreeView->Items()->GetFirstNode(); Node; Node = Node->GetNext())
    Node->SetFocused(Node->Selected());
  if (ATreeView->SelectionCount() == 0 && ATreeView->Selected()) ATreeView->SetSelected(nullptr);
}
