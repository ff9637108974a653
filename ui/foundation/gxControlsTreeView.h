// Tree-view routines of the customization dialogs: a window-procedure handler that gives a tree view
// multi-selection by mouse and a context menu only over items, finding a node by its data, and reading
// and setting the selection as a list of node data.
#pragma once

#include "platform/forms/ComCtrlsTreeView.h"

class TList;

// Call it first in the tree view's window procedure; true when it handled the message (the tree view must
// not see it then).
// - A left press selects the node under it with the press's shift state and focuses it; the tree view
//   sees the press too.
// - A right press focuses the node under it and, when the node is not selected, selects it: alone while
//   Shift or Ctrl is held, else with the press's shift state. The tree view does not see it.
// - The right-click notification opens the context menu at the cursor only when the cursor is over an
//   item; beside the items no menu opens.
bool CustomizationTreeViewWndProcHandler(TCustomTreeView* ATreeView, TMessage& Message);

// The first node, in index order with each node's subtree depth first, whose data is AData.
bool gxTreeViewFindNodeByData(TCustomTreeView* ATreeView, Pointer AData, TTreeNode*& ANode);
// Appends the data of every selected node to AList, in the order they were selected.
void gxTreeViewGetSelection(TCustomTreeView* ATreeView, TList* AList);
// Selects exactly the nodes whose data is in AList (an empty list clears the selection); each node's
// focus follows its selection, and the tree view's selected node is none when nothing is selected.
void gxTreeViewSetSelection(TCustomTreeView* ATreeView, TList* AList);
