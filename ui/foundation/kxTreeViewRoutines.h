// Routines of the customization tree views: a window-procedure handler that selects the node under a
// mouse press (and opens the context menu on a right click on an item), finding a node by its data, and
// reading and setting a multi-selection by the nodes' data.
#pragma once

#include "platform/forms/ComCtrlsTreeView.h"
#include "platform/runtime/Lists.h"

// True when it handled the message: a right-button press (result 1) or the right-click notification on an
// item (result 1, the context menu asked for at the cursor). A left-button press selects and focuses the
// node under the point and still returns false, so the tree view sees the click too.
bool CustomizationTreeViewWndProcHandler(TCustomTreeView* ATreeView, TMessage& Message);
// The first node, in index order with each node's subtree depth first, whose data is AData.
bool gxTreeViewFindNodeByData(TCustomTreeView* ATreeView, Pointer AData, TTreeNode*& ANode);
// Appends the data of every selected node, in selection order.
void gxTreeViewGetSelection(TCustomTreeView* ATreeView, TList* ASelection);
// Selects exactly the nodes whose data is in the list (none for an empty list); each node's focus follows
// its selection.
void gxTreeViewSetSelection(TCustomTreeView* ATreeView, TList* ASelection);
