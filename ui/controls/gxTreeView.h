// The tree view: the platform's tree view inside a container of the layer, which gives it the layer's
// border, styles, look-and-feel and scroll bars. The inner tree hands its input to the container first
// (keys, clicks, the mouse with container coordinates, the wheel, drag and drop), never sees Enter or Tab
// as characters, and has the container's bars follow it after every message that can scroll it (not while
// its redraw is off).
#pragma once

#include "platform/forms/ComCtrlsTreeView.h"
#include "ui/editors/gxContainerUtils.h"
#include "ui/editors/gxEdit.h"
#include "ui/skins/gxLookAndFeels.h"

// Splits the tree view into an inner tree window and the container that stands around it. The
// inner tree holds a plain pointer to its container, through which its overridden input and
// message methods reach it; the container holds the inner tree and forwards properties, events and
// selection calls to it, so the tree's state lives in one place. Virtual class functions choose
// which inner tree is made, and each container level relies on a certain level of inner tree. The
// forwarding methods use the inner tree without testing for null, so it has to exist before they
// are called.
class TgxTreeViewContainer;

// The tree-view messages after which the container's bars follow the tree.
constexpr UINT TVM_EXPAND_MSG = 0x1102;
constexpr UINT TVM_SELECTITEM_MSG = 0x110B;
constexpr UINT TVM_ENSUREVISIBLE_MSG = 0x1114;
// The wide-character form of the message. The narrow form has another number, so a comparison with
// this constant does not match it.
constexpr UINT TVM_INSERTITEM_MSG = 0x1132;
constexpr UINT TVM_HITTEST_MSG = 0x1111;
constexpr UINT CN_TREEVIEWCHANGED_MSG = 0xB025;

using TgxInnerTreeViewWndProcEvent = std::function<void(TObject* Sender, TMessage& Message, bool& Done)>;

// Ties the platform's tree to its container: through IgxContainerInnerControl it answers both with
// the window control to manage and with the container it belongs to. It keeps no record of the
// redraw lock; RedrawLockChanged leaves that to descendants.
class TgxBaseInnerTreeView : public TTreeView, public IgxContainerInnerControl {
  KX_CLASS(TgxBaseInnerTreeView, TTreeView)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  TWinControl* Control() override { return this; }
  TgxContainer* ControlContainer() override;

  TgxCanvas* gxCanvas() const { return FCanvas; }
  TgxTreeViewContainer* Container() const { return FContainer; }
  // Only stores the pointer. It neither takes ownership nor tells the container, whose own pointer
  // to the tree is a separate field, so the two have to be kept in step by whoever joins them.
  void SetContainer(TgxTreeViewContainer* Value) { FContainer = Value; }

  void Click() override;
  void DblClick() override;

 protected:
  void WndProc(TMessage& Message) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override;
  // Does nothing at this level; a descendant that has to know whether redraw is off overrides it
  // and keeps the state.
  virtual void RedrawLockChanged(bool) {}

 private:
  // Restates a point of the tree in the container's coordinates, which the container's mouse
  // handling expects.
  TPoint ToContainer(Integer X, Integer Y) const;

  TgxCanvas* FCanvas = nullptr;
  // Null until SetContainer is called, so code here that uses it has to allow for messages that
  // arrive earlier.
  TgxTreeViewContainer* FContainer = nullptr;
};

// Adds what the base level leaves out: a look-and-feel, a row height and a remembered redraw lock.
// TgxCustomTreeView depends on this level, because it casts its inner tree to this class.
class TgxCustomInnerTreeView : public TgxBaseInnerTreeView {
  KX_CLASS(TgxCustomInnerTreeView, TgxBaseInnerTreeView)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  TgxLookAndFeel* LookAndFeel() const { return FLookAndFeel; }
  bool IsRedrawLocked() const { return FIsRedrawLocked; }
  // -1: the platform's row height.
  Integer ItemHeight() const { return FItemHeight; }
  void SetItemHeight(Integer Value);

 protected:
  // CreateWnd and DestroyWindowHandle can run more than once for one object, since the platform
  // library recreates a window when some of its styles change. State that lives only in the window
  // is lost each time and has to be given to the new one.
  void CreateWnd() override;
  void DestroyWindowHandle() override;
  void RedrawLockChanged(bool ALocked) override { FIsRedrawLocked = ALocked; }

 private:
  // Holds the last value passed to RedrawLockChanged. It is a flag and not a count, so nested
  // locks are not told apart.
  bool FIsRedrawLocked = false;
  Integer FItemHeight = -1;
  TgxLookAndFeel* FLookAndFeel = nullptr;
};

// The part common to container trees: it holds the inner tree, answers the scroll bars' requests
// and passes on the basic options. It works with the base inner tree only and has no use for row
// height or other additions of the descendants.
class TgxTreeViewContainer : public TgxCustomEditContainer {
  KX_CLASS(TgxTreeViewContainer, TgxCustomEditContainer)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  bool NeedsScrollBars() override { return true; }
  void SetScrollBarsParameters(bool AIsScrolling = false) override;

  // The handler of the inner tree's messages that may consume any of them.
  TgxInnerTreeViewWndProcEvent OnInnerTreeViewWndProc;

  TgxBaseInnerTreeView* InnerTreeView() const { return FInnerTreeView; }
  // Read from the inner tree each time. The container has no copy, so a change made directly on
  // the inner tree shows here as well.
  bool AutoExpand() const { return FInnerTreeView->AutoExpand(); }
  void SetAutoExpand(bool Value) { FInnerTreeView->SetAutoExpand(Value); }
  bool HideSelection() const { return FInnerTreeView->HideSelection(); }
  void SetHideSelection(bool Value) { FInnerTreeView->SetHideSelection(Value); }
  bool ReadOnly() const { return FInnerTreeView->ReadOnly(); }
  // Goes through the virtual DoSetReadOnly, unlike the neighbouring setters, so a descendant can
  // react to the change.
  void SetReadOnly(bool Value) { DoSetReadOnly(Value); }
  bool RightClickSelect() const { return FInnerTreeView->RightClickSelect(); }
  void SetRightClickSelect(bool Value) { FInnerTreeView->SetRightClickSelect(Value); }
  bool ShowButtons() const { return FInnerTreeView->ShowButtons(); }
  void SetShowButtons(bool Value) { FInnerTreeView->SetShowButtons(Value); }
  bool ShowLines() const { return FInnerTreeView->ShowLines(); }
  void SetShowLines(bool Value) { FInnerTreeView->SetShowLines(Value); }
  bool ShowRoot() const { return FInnerTreeView->ShowRoot(); }
  void SetShowRoot(bool Value) { FInnerTreeView->SetShowRoot(Value); }

  // Messages of the inner tree: the handler first, then the container's own use.
  virtual void DoInnerTreeViewWndProcHandler(TMessage& Message, bool& ADone);

 protected:
  // AScrollPos is a reference, so an override can change the position that the caller goes on
  // with.
  void Scroll(TScrollBarKind AScrollBarKind, TScrollCode AScrollCode, Integer& AScrollPos) override;
  // An override has to name TgxBaseInnerTreeView or a descendant of it, because FInnerTreeView
  // holds the result as that type.
  virtual TClass GetInnerTreeViewClass();
  virtual void InternalInitTreeView();
  virtual void InitializeInternalTreeView();
  virtual void DoSetReadOnly(bool Value);

  TgxBaseInnerTreeView* FInnerTreeView = nullptr;
};

// Widens the container to nearly the whole interface of the platform's tree, still by forwarding.
// It publishes nothing itself; that is left to TgxTreeView.
class TgxCustomTreeView : public TgxTreeViewContainer {
  KX_CLASS(TgxCustomTreeView, TgxTreeViewContainer)
 public:
  void Create(TComponent* AOwner) override;
  void SetScrollBarsParameters(bool AIsScrolling = false) override;

  // X and Y in the container's coordinates (its border included).
  TTreeNode* GetNodeAt(Integer X, Integer Y);
  void FullCollapse() { FInnerTreeView->FullCollapse(); }
  void FullExpand() { FInnerTreeView->FullExpand(); }
  bool IsEditing() const { return FInnerTreeView->IsEditing(); }
  TTreeNode* GetSelections(TList* AList) { return FInnerTreeView->GetSelections(AList); }
  void Select(TTreeNode* Node, TShiftState ShiftState = TShiftState()) {
    FInnerTreeView->Select(Node, ShiftState);
  }
  void Deselect(TTreeNode* Node) { FInnerTreeView->Deselect(Node); }
  void Subselect(TTreeNode* Node) { FInnerTreeView->Subselect(Node); }
  void ClearSelection(bool KeepPrimary = false) { FInnerTreeView->ClearSelection(KeepPrimary); }

  // An unchecked cast: it holds only while GetTreeViewClass names TgxCustomInnerTreeView or a
  // descendant of it. An override that returns a plain TgxBaseInnerTreeView would make the row
  // height calls below undefined.
  TgxCustomInnerTreeView* GetInnerTreeView() const {
    return static_cast<TgxCustomInnerTreeView*>(FInnerTreeView);
  }
  TTreeNodes* Items() const { return FInnerTreeView->Items(); }
  TTreeNode* Selected() const { return FInnerTreeView->Selected(); }
  void SetSelected(TTreeNode* Value) { FInnerTreeView->SetSelected(Value); }
  Integer SelectionCount() const { return FInnerTreeView->SelectionCount(); }
  TTreeNode* Selections(Integer AIndex) const { return FInnerTreeView->Selections(AIndex); }
  TTreeNode* TopItem() { return FInnerTreeView->TopItem(); }
  TCustomImageList* Images() const { return FInnerTreeView->Images(); }
  void SetImages(TCustomImageList* Value) { FInnerTreeView->SetImages(Value); }
  Integer Indent() const { return FInnerTreeView->Indent(); }
  void SetIndent(Integer Value) { FInnerTreeView->SetIndent(Value); }
  // Needs the cast pointer, because the row height is introduced by TgxCustomInnerTreeView and the
  // base class does not have it.
  Integer ItemHeight() const { return GetInnerTreeView()->ItemHeight(); }
  void SetItemHeight(Integer Value) { GetInnerTreeView()->SetItemHeight(Value); }
  bool MultiSelect() const { return FInnerTreeView->MultiSelect(); }
  void SetMultiSelect(bool Value) { FInnerTreeView->SetMultiSelect(Value); }
  bool RowSelect() const { return FInnerTreeView->RowSelect(); }
  void SetRowSelect(bool Value) { FInnerTreeView->SetRowSelect(Value); }
  TgxCanvas* TreeViewCanvas() const { return FInnerTreeView->gxCanvas(); }
  TSortType SortType() const { return FInnerTreeView->SortType(); }
  void SetSortType(TSortType Value) { FInnerTreeView->SetSortType(Value); }
  bool AlphaSort(bool ARecurse = true) { return FInnerTreeView->AlphaSort(ARecurse); }
  bool CustomSort(TTVCompare SortProc, LPARAM Data, bool ARecurse = true) {
    return FInnerTreeView->CustomSort(SortProc, Data, ARecurse);
  }
  // Tips with the whole text of a label the tree cuts off.
  bool ToolTips() const { return FInnerTreeView->ToolTips(); }
  void SetToolTips(bool Value) { FInnerTreeView->SetToolTips(Value); }

  // The inner tree's events (it is their sender; its Canvas is the one to draw on).
  const TTVCompareEvent& OnCompare() const { return FInnerTreeView->OnCompare; }
  // The handler is moved into the inner tree and nothing stays in the container; an empty value
  // removes the handler.
  void SetOnCompare(TTVCompareEvent Value) { FInnerTreeView->OnCompare = std::move(Value); }
  // A reference to the inner tree's own field and not a copy: it shows later changes and must not
  // be kept longer than the tree.
  const TTVCustomDrawEvent& OnCustomDraw() const { return FInnerTreeView->OnCustomDraw; }
  void SetOnCustomDraw(TTVCustomDrawEvent Value) { FInnerTreeView->OnCustomDraw = std::move(Value); }
  const TTVCustomDrawItemEvent& OnCustomDrawItem() const { return FInnerTreeView->OnCustomDrawItem; }
  void SetOnCustomDrawItem(TTVCustomDrawItemEvent Value) {
    FInnerTreeView->OnCustomDrawItem = std::move(Value);
  }
  const TTVAdvancedCustomDrawEvent& OnAdvancedCustomDraw() const {
    return FInnerTreeView->OnAdvancedCustomDraw;
  }
  void SetOnAdvancedCustomDraw(TTVAdvancedCustomDrawEvent Value) {
    FInnerTreeView->OnAdvancedCustomDraw = std::move(Value);
  }
  const TTVAdvancedCustomDrawItemEvent& OnAdvancedCustomDrawItem() const {
    return FInnerTreeView->OnAdvancedCustomDrawItem;
  }
  void SetOnAdvancedCustomDrawItem(TTVAdvancedCustomDrawItemEvent Value) {
    FInnerTreeView->OnAdvancedCustomDrawItem = std::move(Value);
  }

 protected:
  // Sends the base class's question on to GetTreeViewClass, which is therefore the one to override
  // below this level.
  TClass GetInnerTreeViewClass() override { return GetTreeViewClass(); }
  virtual TClass GetTreeViewClass();
  void InitializeInternalTreeView() override;
  // Agrees to any new size and leaves both values as they came.
  bool CanResize(Integer&, Integer&) override { return true; }
  bool IsReadOnly() override { return ReadOnly(); }
  void DoSetSize() override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
};

// Adds no behaviour, only the published properties, so other descendants of TgxCustomTreeView can
// choose their own set.
class TgxTreeView : public TgxCustomTreeView {
  KX_CLASS(TgxTreeView, TgxCustomTreeView)
  KX_PUBLISHED(TgxTreeView)
};
