// The nav bar's customization form: a tree of the groups with their child groups and links, a list of the
// items, and the operations on them (add, delete, move, rename, expand), by buttons, short-cuts and drag
// and drop onto the tree, the list and the nav bar itself. At design time every change goes through the
// nav bar's design helper, and the selection follows the designer's both ways. Read from its text form.
#pragma once

#include <vector>

#include "platform/forms/ActnList.h"
#include "platform/forms/Menus.h"
#include "ui/controls/gxButton.h"
#include "ui/controls/gxGroupBox.h"
#include "ui/controls/gxSplitter.h"
#include "ui/controls/gxTreeView.h"
#include "ui/navbar/kxNavBarController.h"
#include "ui/navbar/kxNavBarCustomization.h"

class TImageList;

class TkxNavBarCustomizationForm : public TkxNavBarCustomCustomizationForm {
  KX_CLASS(TkxNavBarCustomizationForm, TkxNavBarCustomCustomizationForm)
  KX_PUBLISHED(TkxNavBarCustomizationForm)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // The groups tree fully expanded.
  void BeforeShow() override;
  // Both trees select the nodes whose objects the designer has selected.
  void DesignSelectionChanged(TPersistent* AComponent) override;
  void DoCreateControls() override;
  void Localize() override;
  // Both trees rebuilt from the nav bar, their selections and expanded groups kept.
  void DoRefreshItems() override;
  // The drop target under the groups tree's target point.
  void CalculateDropInfo(TkxNavBarDropTargetInfo& AInfo) override;
  bool CanProcessDropItem(TObject*, Integer, Integer) override { return true; }
  // On the items list the dragged link goes; on the groups tree the nav bar drops the source at its
  // target, whatever its drag-and-drop flags say.
  void DoProcessDropItem(TObject* ATarget, Integer X, Integer Y) override;
  // The groups tree's inner tree.
  bool IsDropTargetControl(TControl* AControl) override;

  // What the actions run.
  void AddGroup(bool AAsChild);
  void AddItem(TClass AItemClass);
  void DeleteSelection(TgxTreeView* ATree);
  void MoveSelection(TgxTreeView* ATree, Integer ADelta);
  // The text a node's edit ended with (the tree shows S afterwards): written to the object's name at
  // design time, else to its caption. A name the platform refuses is reported and S is the object's
  // name again.
  void NodeEdited(TgxTreeView* ATree, TTreeNode* ANode, String& S);
  // Only group nodes of the groups tree and nodes of the items list are edited.
  bool CanEditNode(TgxTreeView* ATree, TTreeNode* ANode) const;
  // Whether the tree has the focus, does not edit, has a selection and, at design time, the designer lets
  // every selected component go.
  bool CanDeleteSelection(TgxTreeView* ATree) const;
  // The text a node shows: at design time the object's name, at run time its caption; a link its item's.
  String NodeText(TObject* AObject) const;
  // The model object of a node (a group, link or item), nil for a node whose object went.
  static TObject* NodeObject(TTreeNode* ANode);
  // The tree's node of an object, or nil.
  static TTreeNode* FindNode(TgxTreeView* ATree, TObject* AObject);
  // The designer selects what the tree selects (design time only).
  void TreeSelectionChanged(TgxTreeView* ATree);

  // Drag and drop as the trees report it (X, Y in the tree's own coordinates).
  void TreeStartDrag(TgxTreeView* ATree, TDragObject*& ADragObject);
  bool TreeDragOver(TgxTreeView* ATree, Integer X, Integer Y, TDragState AState);
  void TreeDragDrop(TgxTreeView* ATree, Integer X, Integer Y);
  void TreeEndDrag();

  const TPoint& TargetPoint() const { return FTargetPoint; }
  TDragObject* DragObject() const { return FDragObject; }
  bool IsDesigning() const;

  TgxGroupBox* gxGroupBox3 = nullptr;
  TgxGroupBox* gxGroupBox1 = nullptr;
  TgxButton* btnClose = nullptr;
  TgxGroupBox* gbGroups = nullptr;
  TgxGroupBox* gbToolBar = nullptr;
  TgxButton* btnExpandAll = nullptr;
  TgxButton* btnCollapseAll = nullptr;
  TgxButton* btnAddGroup = nullptr;
  TgxButton* btnDelete = nullptr;
  TgxButton* gxButton1 = nullptr;
  TgxButton* gxButton2 = nullptr;
  TgxGroupBox* gbGroupsIndent = nullptr;
  TgxTreeView* tvGroups = nullptr;
  TgxSplitter* gxSplitter1 = nullptr;
  TgxGroupBox* gbItems = nullptr;
  TgxGroupBox* gxGroupBox2 = nullptr;
  TgxButton* gxButton3 = nullptr;
  TgxButton* gxButton4 = nullptr;
  TgxButton* gxButton5 = nullptr;
  TgxButton* gxButton6 = nullptr;
  TgxGroupBox* gbItemsIndent = nullptr;
  TgxTreeView* tvItems = nullptr;
  TImageList* ilItems = nullptr;
  TImageList* ilActions = nullptr;
  TActionList* alMain = nullptr;
  TAction* acAddGroup = nullptr;
  TAction* acAddChildGroup = nullptr;
  TAction* acDeleteGroupOrLink = nullptr;
  TAction* acExpandAll = nullptr;
  TAction* acCollapseAll = nullptr;
  TAction* acAddItem = nullptr;
  TAction* acAddSeparator = nullptr;
  TAction* acDeleteItem = nullptr;
  TAction* acClose = nullptr;
  TAction* acRename = nullptr;
  TAction* acMoveItemUp = nullptr;
  TAction* acMoveItemDown = nullptr;
  TAction* acMoveGroupOrLinkUp = nullptr;
  TAction* acMoveGroupOrLinkDown = nullptr;
  TPopupMenu* pmGroupAndLinks = nullptr;
  TPopupMenu* pmItems = nullptr;
  TPopupMenu* pmAddItems = nullptr;
  TPopupMenu* pmAddGroups = nullptr;

 protected:
  void Loaded() override;

  // The actions' state: what the focused tree and its selection allow.
  void alMainUpdate(TBasicAction* AAction, bool& AHandled);
  // Esc cancels a node's edit (else it is left to the close action); Insert and Delete add and delete in
  // the focused tree when it does not edit; Ctrl+Up and Ctrl+Down run the move actions of both lists.
  void FormShortCut(TMessage& Msg, bool& AHandled);
  void acAddGroupExecute(TObject* Sender);
  void acAddChildGroupExecute(TObject* Sender);
  void acDeleteGroupOrLinkExecute(TObject* Sender);
  void acExpandAllExecute(TObject* Sender);
  void acCollapseAllExecute(TObject* Sender);
  void acAddItemExecute(TObject* Sender);
  void acAddSeparatorExecute(TObject* Sender);
  void acDeleteItemExecute(TObject* Sender);
  void acCloseExecute(TObject* Sender);
  void acRenameExecute(TObject* Sender);
  void acMoveItemUpExecute(TObject* Sender);
  void acMoveItemDownExecute(TObject* Sender);
  void acMoveGroupOrLinkUpExecute(TObject* Sender);
  void acMoveGroupOrLinkDownExecute(TObject* Sender);

 private:
  template <class T> T* Child(const char16_t* AName);
  void RebuildGroupsTree();
  void RebuildItemsTree();
  void AddGroupNode(TTreeNode* AParentNode, TkxNavBarGroup* AGroup, const std::vector<TObject*>& AExpanded);
  void SelectNewNode(TgxTreeView* ATree, TObject* AObject);
  String UniqueName(TComponent* AComponent) const;
  // Every message of the trees' inner trees: a left press goes to the tree, any other message first to
  // the shared customization-tree handler.
  void TreeViewWndProcHandler(TObject* Sender, TMessage& Message, bool& ADone);

  TPoint FTargetPoint{-1, -1};
  TDragObject* FDragObject = nullptr; // owned while a drag from a tree runs
  bool FIsRefreshing = false;
  bool FIsSelectionChanging = false;
};

// Where a drag lands on the form's groups tree: a group node is a group caption, a link node a link,
// always laid out vertically, with no free space below a group's links.
class TkxNavBarCustomizationDropInfoCalculator : public TkxNavBarDropInfoCalculator {
  KX_CLASS(TkxNavBarCustomizationDropInfoCalculator, TkxNavBarDropInfoCalculator)
 public:
  virtual void Create(TkxCustomNavBar* ANavBar, TkxNavBarCustomizationForm* AForm);
  bool CheckIfGroupFreeSpaceAreaTarget(const TPoint&, TkxNavBarDropTargetInfo&) override { return false; }
  TPoint GetDropTargetPoint() override;
  bool IsGroupCaptionTarget(const TPoint& P, TkxNavBarGroup*& AGroup, TRect& R) override;
  bool IsLinkTarget(const TPoint& P, TkxNavBarItemLink*& ALink, TRect& R) override;
  bool IsTargetVerticalLayout(TkxNavBarGroup*) override { return true; }

 private:
  TkxNavBarCustomizationForm* FForm = nullptr;
};

// The platform's object of a drag begun in one of the form's trees: over the groups tree it answers the
// form's nav bar.
class TkxNavBarCustomizationDragControlObject : public TkxNavBarDragControlObject {
  KX_CLASS(TkxNavBarCustomizationDragControlObject, TkxNavBarDragControlObject)
 public:
  virtual void Create(TControl* AControl, TkxNavBarCustomizationForm* AForm);
  TkxCustomNavBar* GetNavBar(TControl* AControl) override;

 private:
  TkxNavBarCustomizationForm* FForm = nullptr;
};

// Registers the form's text and class (once; undone at shut-down).
void kxNavBarCustomizationFormInitialize();
