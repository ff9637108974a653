// The common controls: the progress bar (over the "msctls_progress32" window class), the page control
// with its tab sheets and the list view. The page control and the list view keep their model in the
// component and draw themselves in a plain classic look.
#pragma once

#include <vector>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/Collections.h"

// ---------------------------------------------------------------------------------------------------
enum TProgressBarOrientation { pbHorizontal, pbVertical };

class TProgressBar : public TWinControl {
  KX_CLASS(TProgressBar, TWinControl)
 public:
  void Create(TComponent* AOwner) override;
  Integer Min() const { return FMin; }
  void SetMin(Integer Value) { SetParams(FPosition, Value, FMax); }
  Integer Max() const { return FMax; }
  void SetMax(Integer Value) { SetParams(FPosition, FMin, Value); }
  // Clamped to Min .. Max.
  Integer Position();
  void SetPosition(Integer Value) { SetParams(Value, FMin, FMax); }
  Integer Step() const { return FStep; }
  void SetStep(Integer Value);
  // Advances by Step; past Max the bar starts again from Min.
  void StepIt();
  void StepBy(Integer Delta);
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value);
  TProgressBarOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TProgressBarOrientation Value);
  void SetParams(Integer APosition, Integer AMin, Integer AMax);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;

 private:
  Integer FMin = 0;
  Integer FMax = 100;
  Integer FPosition = 0;
  Integer FStep = 10;
  bool FSmooth = false;
  TProgressBarOrientation FOrientation = pbHorizontal;
};

// ---------------------------------------------------------------------------------------------------
class TPageControl;

class TTabSheet : public TWinControl {
  KX_CLASS(TTabSheet, TWinControl)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TPageControl* Value);
  // The position among the control's pages.
  Integer PageIndex() const;
  void SetPageIndex(Integer Value);
  // The position among the visible tabs, -1 when the tab is hidden.
  Integer TabIndex() const;
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool Value);
  TImageIndex ImageIndex() const { return FImageIndex; }
  void SetImageIndex(TImageIndex Value);
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

 protected:
  void CreateParams(TCreateParams& Params) override;

 private:
  friend class TPageControl;
  TPageControl* FPageControl = nullptr;
  bool FTabVisible = true;
  TImageIndex FImageIndex = -1;
};

enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };
using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TPageControl : public TCustomControl {
  KX_CLASS(TPageControl, TCustomControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  Integer PageCount() const { return static_cast<Integer>(FPages.size()); }
  TTabSheet* Pages(Integer Index) const;
  TTabSheet* ActivePage() const { return FActivePage; }
  // Shows the page and hides the one before (no OnChanging or OnChange: those follow the user).
  void SetActivePage(TTabSheet* Page);
  Integer ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }
  void SetActivePageIndex(Integer Value);
  // The active page's position among the visible tabs (-1 when none).
  Integer TabIndex() const { return FActivePage ? FActivePage->TabIndex() : -1; }
  void SetTabIndex(Integer Value);
  // The next (or previous) page after CurPage, wrapping; with CheckTabVisible only visible tabs.
  TTabSheet* FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible);
  void SelectNextPage(bool GoForward, bool CheckTabVisible = true);
  TTabPosition TabPosition() const { return FTabPosition; }
  void SetTabPosition(TTabPosition Value) { FTabPosition = Value; }
  TTabStyle Style() const { return FStyle; }
  void SetStyle(TTabStyle Value) { FStyle = Value; }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  // The tab's rectangle (client coordinates) by its visible-tab index; empty when there is none.
  TRect TabRect(Integer Index);
  // The visible-tab index at a client point, -1 when none.
  Integer IndexOfTabAt(Integer X, Integer Y);

  TNotifyEvent OnChange;
  TTabChangingEvent OnChanging;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void AdjustClientRect(TRect& Rect) override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual bool CanChange();
  virtual void Change();
  void CMDialogKey(TMessage& Message);

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* Page);
  void RemovePage(TTabSheet* Page);
  void TabsChanged();
  Integer TabHeight();
  std::vector<TTabSheet*> VisibleTabs() const;
  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
  TTabPosition FTabPosition = tpTop;
  TTabStyle FStyle = tsTabs;
  TCustomImageList* FImages = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Custom drawing of the list and tree views
enum TCustomDrawStateItem {
  cdsSelected,
  cdsGrayed,
  cdsDisabled,
  cdsChecked,
  cdsFocused,
  cdsDefault,
  cdsHot,
  cdsMarked,
  cdsIndeterminate
};
using TCustomDrawState = TSet<TCustomDrawStateItem>;
enum TDisplayCode { drBounds, drIcon, drLabel, drSelectBounds };

// ---------------------------------------------------------------------------------------------------
// The list view
class TCustomListView;
class TListItems;

class TListColumn : public TCollectionItem {
  KX_CLASS(TListColumn, TCollectionItem)
 public:
  void Create(TCollection* Collection) override;
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);

 protected:
  String GetDisplayName() const override { return FCaption; }

 private:
  String FCaption;
  Integer FWidth = 50;
  TAlignment FAlignment = taLeftJustify;
  bool FAutoSize = false;
};

class TListColumns : public TOwnedCollection {
  KX_CLASS(TListColumns, TOwnedCollection)
 public:
  TListColumn* Add() { return static_cast<TListColumn*>(TCollection::Add()); }
  TListColumn* Items(Integer Index) const { return static_cast<TListColumn*>(GetItem(Index)); }
  TCustomListView* Owner() const;

 protected:
  void Update(TCollectionItem* Item) override;
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
};

enum TListGroupStateItem {
  lgsNormal,
  lgsHidden,
  lgsCollapsed,
  lgsNoHeader,
  lgsCollapsible,
  lgsFocused,
  lgsSelected,
  lgsSubseted,
  lgsSubSetLinkFocused
};
using TListGroupStateSet = TSet<TListGroupStateItem>;

class TListGroup : public TCollectionItem {
  KX_CLASS(TListGroup, TCollectionItem)
 public:
  void Create(TCollection* Collection) override;
  const String& Header() const { return FHeader; }
  void SetHeader(const String& Value);
  // Unique among the view's groups; a new group takes the next free one.
  Integer GroupID() const { return FGroupID; }
  void SetGroupID(Integer Value);
  const TListGroupStateSet& State() const { return FState; }
  void SetState(const TListGroupStateSet& Value);
  TAlignment HeaderAlign() const { return FHeaderAlign; }
  void SetHeaderAlign(TAlignment Value);

 protected:
  String GetDisplayName() const override { return FHeader; }

 private:
  String FHeader;
  Integer FGroupID = 0;
  TListGroupStateSet FState{lgsNormal};
  TAlignment FHeaderAlign = taLeftJustify;
};

class TListGroups : public TOwnedCollection {
  KX_CLASS(TListGroups, TOwnedCollection)
 public:
  TListGroup* Add() { return static_cast<TListGroup*>(TCollection::Add()); }
  TListGroup* Items(Integer Index) const { return static_cast<TListGroup*>(GetItem(Index)); }
  TListGroup* FindItemByGroupID(Integer GroupID) const;
  TCustomListView* Owner() const;

 protected:
  void Update(TCollectionItem* Item) override;
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
};

class TListItem : public TPersistent {
  KX_CLASS(TListItem, TPersistent)
 public:
  virtual void Create(TListItems* AOwner);
  void Destroy() override;
  // Takes the item out of its list and frees it.
  void Delete();
  TListItems* Owner() const { return FOwner; }
  TCustomListView* ListView() const;
  Integer Index() const;
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  TStrings* SubItems() const { return FSubItems; }
  TImageIndex ImageIndex() const { return FImageIndex; }
  void SetImageIndex(TImageIndex Value);
  Pointer Data() const { return FData; }
  void SetData(Pointer Value) { FData = Value; }
  bool Selected() const { return FSelected; }
  void SetSelected(bool Value);
  bool Focused() const;
  void SetFocused(bool Value);
  Integer GroupID() const { return FGroupID; }
  void SetGroupID(Integer Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  // Where the item shows (client coordinates); empty when it does not.
  TRect DisplayRect(TDisplayCode Code) const;
  void MakeVisible(bool PartialOK);
  void Update();

 private:
  friend class TListItems;
  friend class TCustomListView;
  TListItems* FOwner = nullptr;
  String FCaption;
  TStringList* FSubItems = nullptr;
  TImageIndex FImageIndex = -1;
  Pointer FData = nullptr;
  bool FSelected = false;
  bool FChecked = false;
  Integer FGroupID = -1;
};

class TListItems : public TPersistent {
  KX_CLASS(TListItems, TPersistent)
 public:
  virtual void Create(TCustomListView* AOwner);
  void Destroy() override;
  TListItem* Add();
  TListItem* AddItem(TListItem* Item, Integer Index = -1);
  TListItem* Insert(Integer Index);
  void Delete(Integer Index);
  void Clear();
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  // EListError "List index out of bounds (%d)" for a bad index.
  TListItem* Item(Integer Index) const;
  TListItem* operator[](Integer Index) const { return Item(Index); }
  Integer IndexOf(const TListItem* Value) const;
  void BeginUpdate();
  void EndUpdate();
  TCustomListView* Owner() const { return FOwner; }

 private:
  friend class TListItem;
  friend class TCustomListView;
  void Remove(TListItem* Item);
  TCustomListView* FOwner = nullptr;
  std::vector<TListItem*> FItems;
  Integer FUpdateCount = 0;
};

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
enum TItemChange { ctText, ctImage, ctState };
using TLVSelectItemEvent = std::function<void(TObject* Sender, TListItem* Item, bool Selected)>;
using TLVChangeEvent = std::function<void(TObject* Sender, TListItem* Item, TItemChange Change)>;
using TLVCustomDrawItemEvent =
    std::function<void(TCustomListView* Sender, TListItem* Item, TCustomDrawState State, bool& DefaultDraw)>;
using TLVCustomDrawSubItemEvent = std::function<void(
    TCustomListView* Sender, TListItem* Item, Integer SubItem, TCustomDrawState State, bool& DefaultDraw)>;
using TLVDeletedEvent = std::function<void(TObject* Sender, TListItem* Item)>;

class TCustomListView : public TCustomControl {
  KX_CLASS(TCustomListView, TCustomControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TListColumns* Columns() const { return FColumns; }
  TListColumn* Column(Integer Index) const { return FColumns->Items(Index); }
  TListItems* Items() const { return FItems; }
  TListGroups* Groups() const { return FGroups; }
  bool GroupView() const { return FGroupView; }
  void SetGroupView(bool Value);
  TViewStyle ViewStyle() const { return FViewStyle; }
  void SetViewStyle(TViewStyle Value);
  // The first selected item; setting one selects it alone (nil clears the selection).
  TListItem* Selected() const;
  void SetSelected(TListItem* Value);
  TListItem* ItemFocused() const { return FItemFocused; }
  void SetItemFocused(TListItem* Value);
  Integer ItemIndex() const;
  void SetItemIndex(Integer Value);
  Integer SelCount() const;
  void ClearSelection();
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value) { FMultiSelect = Value; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  bool RowSelect() const { return FRowSelect; }
  void SetRowSelect(bool Value);
  bool GridLines() const { return FGridLines; }
  void SetGridLines(bool Value);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  bool ShowColumnHeaders() const { return FShowColumnHeaders; }
  void SetShowColumnHeaders(bool Value);
  bool ColumnClick() const { return FColumnClick; }
  void SetColumnClick(bool Value) { FColumnClick = Value; }
  bool FlatScrollBars() const { return FFlatScrollBars; }
  void SetFlatScrollBars(bool Value) { FFlatScrollBars = Value; }
  bool Checkboxes() const { return FCheckboxes; }
  void SetCheckboxes(bool Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  TCustomImageList* SmallImages() const { return FSmallImages; }
  void SetSmallImages(TCustomImageList* Value);
  TCustomImageList* LargeImages() const { return FLargeImages; }
  void SetLargeImages(TCustomImageList* Value);
  // The item at a client point, nil when none.
  TListItem* GetItemAt(Integer X, Integer Y);
  TListItem* TopItem();
  Integer VisibleRowCount();
  // Scrolled pixels from the top.
  Integer ScrollPos() const { return FScrollPos; }
  void Scroll(Integer DX, Integer DY);
  Integer RowHeight();
  Integer HeaderHeight();

  TLVSelectItemEvent OnSelectItem;
  TLVChangeEvent OnChange;
  TLVDeletedEvent OnDeletion;
  TLVCustomDrawItemEvent OnCustomDrawItem;
  TLVCustomDrawSubItemEvent OnCustomDrawSubItem;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Paint() override;
  void Resize() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual void DrawRow(TListItem* Item, const TRect& Row);
  void WMVScroll(TMessage& Message);
  void WMGetDlgCode(TMessage& Message);
  void WMSetFocus(TMessage& Message);
  void WMKillFocus(TMessage& Message);
  void CMFontChanged(TMessage& Message);

 private:
  friend class TListItem;
  friend class TListItems;
  friend class TListColumns;
  friend class TListGroups;
  struct Row {
    TListItem* Item; // nil for a group header
    TListGroup* Group;
    Integer Top; // in content coordinates (below the column header)
    Integer Height;
  };
  const std::vector<Row>& Rows();
  void LayoutChanged();
  void ItemChanged(TListItem* Item, TItemChange Change);
  void ItemDeleting(TListItem* Item);
  void SelectionChanging(TListItem* Item, bool Value);
  void UpdateScrollBar();
  void MakeRowVisible(TListItem* Item);
  // The row of the item, -1 when it does not show.
  Integer RowOf(const TListItem* Item);
  Integer ContentHeight();
  Integer ColumnLeft(Integer Index);
  void SelectFromUser(TListItem* Item, TShiftState Shift);
  Integer GroupHeaderHeight();

  TListColumns* FColumns = nullptr;
  TListItems* FItems = nullptr;
  TListGroups* FGroups = nullptr;
  std::vector<Row> FRows;
  bool FRowsValid = false;
  TListItem* FItemFocused = nullptr;
  TListItem* FAnchor = nullptr;
  Integer FScrollPos = 0;
  bool FGroupView = false;
  TViewStyle FViewStyle = vsIcon;
  bool FMultiSelect = false;
  bool FReadOnly = false;
  bool FRowSelect = false;
  bool FGridLines = false;
  bool FHideSelection = true;
  bool FShowColumnHeaders = true;
  bool FColumnClick = true;
  bool FFlatScrollBars = false;
  bool FCheckboxes = false;
  TBorderStyle FBorderStyle = bsSingle;
  TCustomImageList* FSmallImages = nullptr;
  TCustomImageList* FLargeImages = nullptr;
  bool FOnDestroying = false;
};

class TListView : public TCustomListView {
  KX_CLASS(TListView, TCustomListView)
};

// ---------------------------------------------------------------------------------------------------
// The tree view: its nodes kept in the component, drawn by it in rows with dotted lines, plus and minus
// buttons, images and a vertical scroll bar when the visible nodes exceed the height. A right click
// notifies the parent with NM_RCLICK (reflected to the view as CN_NOTIFY), which asks for the context
// menu (WM_CONTEXTMENU, so OnContextPopup and PopupMenu) when nothing else took it.
constexpr UINT NM_CLICK = 0U - 2U;
constexpr UINT NM_DBLCLK = 0U - 3U;
constexpr UINT NM_RCLICK = 0U - 5U;

class TCustomTreeView;
class TTreeNodes;

class TTreeNode : public TPersistent {
  KX_CLASS(TTreeNode, TPersistent)
 public:
  virtual void Create(TTreeNodes* AOwner);
  void Destroy() override;
  // Takes the node (and the nodes below it) out of the tree and frees it.
  void Delete();
  void DeleteChildren();
  TTreeNodes* Owner() const { return FOwner; }
  TCustomTreeView* TreeView() const;
  const String& Text() const { return FText; }
  void SetText(const String& Value);
  Pointer Data() const { return FData; }
  void SetData(Pointer Value) { FData = Value; }
  TTreeNode* Parent() const { return FParent; }
  Integer Count() const { return static_cast<Integer>(FChildren.size()); }
  // EListError "List index out of bounds (%d)" for a bad index.
  TTreeNode* Item(Integer Index) const;
  Integer Index() const;
  Integer Level() const;
  // The position in the depth-first order of the whole tree.
  Integer AbsoluteIndex() const;
  bool Expanded() const { return FExpanded; }
  // Expands or collapses as Expand(false) and Collapse(false) do.
  void SetExpanded(bool Value);
  // Expands, asking OnExpanding first; with Recurse every node below as well.
  void Expand(bool Recurse);
  void Collapse(bool Recurse);
  bool HasChildren() const { return FHasChildren || !FChildren.empty(); }
  void SetHasChildren(bool Value);
  TImageIndex ImageIndex() const { return FImageIndex; }
  void SetImageIndex(TImageIndex Value);
  TImageIndex SelectedIndex() const { return FSelectedIndex; }
  void SetSelectedIndex(TImageIndex Value);
  bool Selected() const;
  void SetSelected(bool Value);
  bool Focused() const { return FFocused; }
  void SetFocused(bool Value);
  // Whether every node above is expanded.
  bool IsVisible() const;
  TTreeNode* GetFirstChild() const { return FChildren.empty() ? nullptr : FChildren.front(); }
  TTreeNode* GetLastChild() const { return FChildren.empty() ? nullptr : FChildren.back(); }
  TTreeNode* getNextSibling() const;
  TTreeNode* getPrevSibling() const;
  TTreeNode* GetNextSibling() const { return getNextSibling(); }
  TTreeNode* GetPrevSibling() const { return getPrevSibling(); }
  // The next node in depth-first order, nil after the last.
  TTreeNode* getNext() const;
  TTreeNode* GetNext() const { return getNext(); }
  TTreeNode* GetPrev() const;
  bool HasAsParent(const TTreeNode* Value) const;
  // The node's row (or only its text with TextOnly) in client coordinates; empty when it does not show.
  TRect DisplayRect(bool TextOnly) const;
  void MakeVisible();

 private:
  friend class TTreeNodes;
  friend class TCustomTreeView;
  std::vector<TTreeNode*>& Siblings() const;
  TTreeNodes* FOwner = nullptr;
  TTreeNode* FParent = nullptr;
  std::vector<TTreeNode*> FChildren;
  String FText;
  Pointer FData = nullptr;
  bool FExpanded = false;
  bool FHasChildren = false;
  bool FFocused = false;
  TImageIndex FImageIndex = -1;
  TImageIndex FSelectedIndex = -1;
};

class TTreeNodes : public TPersistent {
  KX_CLASS(TTreeNodes, TPersistent)
 public:
  virtual void Create(TCustomTreeView* AOwner);
  void Destroy() override;
  // A new last sibling of Sibling (a new last root when Sibling is nil).
  TTreeNode* Add(TTreeNode* Sibling, const String& S) { return AddObject(Sibling, S, nullptr); }
  TTreeNode* AddObject(TTreeNode* Sibling, const String& S, Pointer Ptr);
  // A new last child of Parent (a new last root when Parent is nil).
  TTreeNode* AddChild(TTreeNode* Parent, const String& S) { return AddChildObject(Parent, S, nullptr); }
  TTreeNode* AddChildObject(TTreeNode* Parent, const String& S, Pointer Ptr);
  // A new node just before Sibling (a new last root when Sibling is nil).
  TTreeNode* Insert(TTreeNode* Sibling, const String& S) { return InsertObject(Sibling, S, nullptr); }
  TTreeNode* InsertObject(TTreeNode* Sibling, const String& S, Pointer Ptr);
  void Delete(TTreeNode* Node);
  void Clear();
  // The number of nodes in the whole tree.
  Integer Count() const;
  // By absolute index, depth first; EListError for a bad index.
  TTreeNode* Item(Integer Index) const;
  TTreeNode* operator[](Integer Index) const { return Item(Index); }
  TTreeNode* GetFirstNode() const { return FRoots.empty() ? nullptr : FRoots.front(); }
  // Layout and painting wait until the last EndUpdate.
  void BeginUpdate();
  void EndUpdate();
  TCustomTreeView* Owner() const { return FOwner; }

 private:
  friend class TTreeNode;
  friend class TCustomTreeView;
  TTreeNode* InsertNode(TTreeNode* Parent, Integer Index, const String& S, Pointer Ptr);
  TCustomTreeView* FOwner = nullptr;
  std::vector<TTreeNode*> FRoots;
  Integer FUpdateCount = 0;
};

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVChangingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
using TTVExpandingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;
using TTVCollapsingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowCollapse)>;
using TTVExpandedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
enum THitTest {
  htAbove,
  htBelow,
  htNowhere,
  htOnItem,
  htOnButton,
  htOnIcon,
  htOnIndent,
  htOnLabel,
  htOnRight
};
using THitTests = TSet<THitTest>;

class TCustomTreeView : public TCustomControl {
  KX_CLASS(TCustomTreeView, TCustomControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TTreeNodes* Items() const { return FNodes; }
  // The current node; setting it selects it alone, asking OnChanging, then telling OnChange.
  TTreeNode* Selected() const { return FSelected; }
  void SetSelected(TTreeNode* Value);
  // With MultiSelect: the selected nodes in the order they were selected.
  Integer SelectionCount() const { return static_cast<Integer>(FSelections.size()); }
  TTreeNode* Selections(Integer Index) const;
  // Selects as a click with that shift state does: Ctrl toggles, Shift extends from the anchor.
  void Select(TTreeNode* Node, TShiftState ShiftState = TShiftState());
  // Adds the node to the selection (MultiSelect).
  void Subselect(TTreeNode* Node);
  void Deselect(TTreeNode* Node);
  void ClearSelection(bool KeepPrimary = false);
  // Fills AList with the selected nodes in selection order (cleared first); returns Selected.
  TTreeNode* GetSelections(TList* AList);
  TTreeNode* TopItem();
  TTreeNode* GetNodeAt(Integer X, Integer Y);
  THitTests GetHitTestInfoAt(Integer X, Integer Y);
  void FullExpand();
  void FullCollapse();
  bool IsEditing() const { return false; }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  bool ShowButtons() const { return FShowButtons; }
  void SetShowButtons(bool Value);
  bool ShowLines() const { return FShowLines; }
  void SetShowLines(bool Value);
  bool ShowRoot() const { return FShowRoot; }
  void SetShowRoot(bool Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  bool RightClickSelect() const { return FRightClickSelect; }
  void SetRightClickSelect(bool Value) { FRightClickSelect = Value; }
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  bool RowSelect() const { return FRowSelect; }
  void SetRowSelect(bool Value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);
  bool AutoExpand() const { return FAutoExpand; }
  void SetAutoExpand(bool Value) { FAutoExpand = Value; }
  Integer Indent() const { return FIndent; }
  void SetIndent(Integer Value);
  // The row height; 0 (the default) follows the font.
  Integer ItemHeight();
  void SetItemHeight(Integer Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // Scrolled pixels from the top.
  Integer ScrollPos() const { return FScrollPos; }

  TTVChangedEvent OnChange;
  TTVChangingEvent OnChanging;
  TTVExpandingEvent OnExpanding;
  TTVExpandedEvent OnExpanded;
  TTVCollapsingEvent OnCollapsing;
  TTVExpandedEvent OnCollapsed;
  TTVExpandedEvent OnDeletion;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Paint() override;
  void Resize() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void DblClick() override;
  virtual bool CanChange(TTreeNode* Node);
  virtual void Change(TTreeNode* Node);
  virtual bool CanExpand(TTreeNode* Node);
  virtual void Expand(TTreeNode* Node);
  virtual bool CanCollapse(TTreeNode* Node);
  virtual void Collapse(TTreeNode* Node);
  void CNNotify(TMessage& Message);
  void WMVScroll(TMessage& Message);
  void WMGetDlgCode(TMessage& Message);
  void WMFocusChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);

 private:
  friend class TTreeNode;
  friend class TTreeNodes;
  const std::vector<TTreeNode*>& VisibleNodes();
  void LayoutChanged();
  void NodeDeleting(TTreeNode* Node);
  void UpdateScrollBar();
  Integer RowOf(const TTreeNode* Node);
  // The left edge of the node's text column (its image when there are images).
  Integer NodeLeft(const TTreeNode* Node);
  TRect TextRect(const TTreeNode* Node, Integer Top);
  bool SetExpandedNode(TTreeNode* Node, bool Value);
  void Scroll(Integer DY);
  void DrawNode(TTreeNode* Node, Integer Top);

  TTreeNodes* FNodes = nullptr;
  std::vector<TTreeNode*> FVisible;
  bool FVisibleValid = false;
  TTreeNode* FSelected = nullptr;
  TTreeNode* FAnchor = nullptr;
  std::vector<TTreeNode*> FSelections;
  Integer FScrollPos = 0;
  TCustomImageList* FImages = nullptr;
  bool FShowButtons = true;
  bool FShowLines = true;
  bool FShowRoot = true;
  bool FReadOnly = false;
  bool FRightClickSelect = false;
  bool FHideSelection = true;
  bool FRowSelect = false;
  bool FMultiSelect = false;
  bool FAutoExpand = false;
  Integer FIndent = 19;
  Integer FItemHeight = 0;
  TBorderStyle FBorderStyle = bsSingle;
  bool FDestroying = false;
};

class TTreeView : public TCustomTreeView {
  KX_CLASS(TTreeView, TCustomTreeView)
};

// ---------------------------------------------------------------------------------------------------
// The rich edit, over our "RICHEDIT50W" window class: an edit control whose text may come as rich text.
// Text set on the window (WM_SETTEXT, so Text and Lines, LoadFromStream included) that starts with
// "{\rtf" is read as rich text unless the window is in plain-text mode (EM_SETTEXTMODE, which PlainText
// sets): the paragraphs' text is kept with the character runs' bold, italic, underline, size, colour
// and font (\b \i \ul and their ends, \fs, \cf with \colortbl, \f with \fonttbl, \plain, \par and
// \line; other words and the groups of other destinations are skipped). The window formats any range of
// its text on any device context (EM_FORMATRANGE, in twips, as for printing) and draws its own client
// area the same way while the text has formatting; plain text is edited and drawn as in an edit control.
// Character positions count a paragraph break as one character.
constexpr UINT EM_FORMATRANGE = WM_USER + 57;
constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
constexpr UINT EM_SETBKGNDCOLOR = WM_USER + 67;
constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
constexpr UINT EM_SETTEXTMODE = WM_USER + 89;
constexpr UINT EM_GETTEXTMODE = WM_USER + 90;
constexpr UINT EM_GETTEXTLENGTHEX = WM_USER + 95;
constexpr WPARAM TM_PLAINTEXT = 1;
constexpr WPARAM TM_RICHTEXT = 2;
constexpr DWORD SCF_DEFAULT = 0x0000;
constexpr DWORD SCF_SELECTION = 0x0001;
constexpr DWORD SCF_ALL = 0x0004;
constexpr DWORD GTL_DEFAULT = 0;
constexpr DWORD GTL_USECRLF = 1;
constexpr DWORD GTL_NUMCHARS = 8;
constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFE_BOLD = CFM_BOLD;
constexpr DWORD CFE_ITALIC = CFM_ITALIC;
constexpr DWORD CFE_UNDERLINE = CFM_UNDERLINE;
constexpr DWORD CFE_AUTOCOLOR = CFM_COLOR;
inline constexpr const char16_t* RICHEDIT_CLASS = u"RICHEDIT50W";

struct GETTEXTLENGTHEX {
  DWORD flags;
  UINT codepage;
};
struct CHARFORMAT2W {
  UINT cbSize;
  DWORD dwMask;
  DWORD dwEffects;
  LONG yHeight; // twips
  LONG yOffset;
  COLORREF crTextColor;
  BYTE bCharSet;
  BYTE bPitchAndFamily;
  WCHAR szFaceName[32];
};
struct CHARRANGE {
  LONG cpMin;
  LONG cpMax; // -1: to the end
};
// EM_FORMATRANGE's record (WParam non-zero: draw, else only measure; LParam 0 drops what the last
// calls kept): rc and rcPage in twips of hdc; on return rc.bottom is where the formatted text ends.
// The reply is the first character that did not fit.
struct FORMATRANGE {
  HDC hdc;
  HDC hdcTarget;
  RECT rc;
  RECT rcPage;
  CHARRANGE chrg;
};

// A character run of a rich text.
struct TRichRun {
  Integer Start; // in the text with one character per paragraph break
  Integer Length;
  TFontStyles Style;
  Integer Size;   // points, 0: the default
  TColor Color;   // clNone: the default
  TFontName Name; // empty: the default
};
// The plain text of a rich text, paragraphs ended by CR LF, with the character runs.
String RichTextToPlain(const String& Rtf, std::vector<TRichRun>* Runs = nullptr);

class TCustomRichEdit;

// The default character format of a rich edit (DefAttributes).
class TTextAttributes : public TPersistent {
  KX_CLASS(TTextAttributes, TPersistent)
 public:
  virtual void Create(TCustomRichEdit* AOwner);
  // From a font or other attributes.
  void Assign(TPersistent* Source) override;
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  const TFontName& Name() const { return FName; }
  void SetName(const TFontName& Value);
  Integer Size() const { return FSize; }
  void SetSize(Integer Value);
  const TFontStyles& Style() const { return FStyle; }
  void SetStyle(const TFontStyles& Value);

 private:
  friend class TCustomRichEdit;
  void Changed();
  TCustomRichEdit* FOwner = nullptr;
  TColor FColor = clWindowText;
  TFontName FName = u"Tahoma";
  Integer FSize = 8;
  TFontStyles FStyle;
};

class TCustomRichEdit : public TCustomMemo {
  KX_CLASS(TCustomRichEdit, TCustomMemo)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  // Text given to the control is taken as it is, never read as rich text.
  bool PlainText() const { return FPlainText; }
  void SetPlainText(bool Value);
  TTextAttributes* DefAttributes() const { return FDefAttributes; }
  void SetDefAttributes(TTextAttributes* Value) { FDefAttributes->Assign(Value); }
  // The window's character runs (for drawing checks and tests).
  std::vector<TRichRun> Runs();

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;

 private:
  friend class TTextAttributes;
  void SendAttributes();
  TTextAttributes* FDefAttributes = nullptr;
  bool FPlainText = false;
  String FCreateText;
};

class TRichEdit : public TCustomRichEdit {
  KX_CLASS(TRichEdit, TCustomRichEdit)
};

// ---------------------------------------------------------------------------------------------------
// The animation: the platform's stock clips are accepted by name (the control takes the clip's size,
// 272 x 60); while Active it shows a turning busy mark of FrameCount dots, one step per timer tick (on the
// clock), and nothing but its background while inactive.
enum TCommonAVI {
  aviNone,
  aviFindFolder,
  aviFindFile,
  aviFindComputer,
  aviCopyFiles,
  aviCopyFile,
  aviRecycleFile,
  aviEmptyRecycle,
  aviDeleteFile
};

class TAnimate : public TCustomControl {
  KX_CLASS(TAnimate, TCustomControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  bool Active() const { return FActive; }
  void SetActive(bool Value);
  TCommonAVI CommonAVI() const { return FCommonAVI; }
  void SetCommonAVI(TCommonAVI Value);
  static constexpr Integer FrameCount = 8;
  static constexpr UINT FrameInterval = 100; // milliseconds
  // The frame shown (0 .. FrameCount - 1).
  Integer Frame() const { return FFrame; }

 protected:
  void CreateWnd() override;
  void DestroyWnd() override;
  void Paint() override;
  void WMTimer(TMessage& Message);

 private:
  void UpdateTimer();
  bool FActive = false;
  TCommonAVI FCommonAVI = aviNone;
  Integer FFrame = 0;
};
