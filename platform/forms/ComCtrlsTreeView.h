// The tree view: its nodes, expanding and collapsing them, and selecting one.
#pragma once

#include <vector>

#include "platform/forms/ComCtrlsCustomDraw.h"
#include "platform/forms/ImgList.h"

// The tree view: its nodes kept in the component, drawn by it in rows with dotted lines, plus and minus
// buttons, images and a vertical scroll bar when the visible nodes exceed the height.
//
// Editing in place: F2 (or TTreeNode::EditText) opens an edit box over the selected node's label, unless
// the view is ReadOnly or OnEditing refuses. Enter, or the focus leaving the box, commits: OnEdited may
// change the text, which then becomes the node's. Esc cancels (OnCancelEdit). Enter and Esc belong to the
// box while it is open: they never reach the form's short cuts. A right click
// notifies the parent with NM_RCLICK (reflected to the view as CN_NOTIFY), which asks for the context
// menu (WM_CONTEXTMENU, so OnContextPopup and PopupMenu) when nothing else took it.
constexpr UINT NM_CLICK = 0U - 2U;
constexpr UINT NM_DBLCLK = 0U - 3U;
constexpr UINT NM_RCLICK = 0U - 5U;

// Custom drawing. Painting asks the parent with NM_CUSTOMDRAW at each stage: CDDS_PREERASE before the
// background is filled, CDDS_PREPAINT before the rows, then per row CDDS_ITEMPREPAINT (when the
// pre-paint answer held CDRF_NOTIFYITEMDRAW) and CDDS_ITEMPOSTPAINT (when the row's answer held
// CDRF_NOTIFYPOSTPAINT), CDDS_POSTPAINT and CDDS_POSTERASE likewise. CDRF_SKIPDEFAULT leaves the
// stage's own drawing out; a row draws its label in the clrText and clrTextBk the answer leaves, in the
// font selected into hdc when the answer holds CDRF_NEWFONT, and without its image with TVCDRF_NOIMAGES.
constexpr UINT NM_CUSTOMDRAW = 0U - 12U;
constexpr DWORD CDDS_PREPAINT = 0x00000001;
constexpr DWORD CDDS_POSTPAINT = 0x00000002;
constexpr DWORD CDDS_PREERASE = 0x00000003;
constexpr DWORD CDDS_POSTERASE = 0x00000004;
constexpr DWORD CDDS_ITEM = 0x00010000;
constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
constexpr DWORD CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
constexpr LRESULT CDRF_DODEFAULT = 0x00000000;
constexpr LRESULT CDRF_NEWFONT = 0x00000002;
constexpr LRESULT CDRF_SKIPDEFAULT = 0x00000004;
constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x00000010;
constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x00000020;
constexpr LRESULT CDRF_NOTIFYPOSTERASE = 0x00000040;
constexpr LRESULT TVCDRF_NOIMAGES = 0x00010000;
// Item states, one bit for each TCustomDrawStateItem in its order.
constexpr UINT CDIS_SELECTED = 0x0001;
constexpr UINT CDIS_GRAYED = 0x0002;
constexpr UINT CDIS_DISABLED = 0x0004;
constexpr UINT CDIS_FOCUS = 0x0010;

struct _TREEITEM;
using HTREEITEM = _TREEITEM*;
// The parent of the roots, for the sorting messages.
inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000));

struct NMCUSTOMDRAW {
  NMHDR hdr;
  DWORD dwDrawStage;
  HDC hdc;
  RECT rc;
  DWORD_PTR dwItemSpec; // the row's HTREEITEM
  UINT uItemState;
  LPARAM lItemlParam; // the row's node
};
struct NMTVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText;
  COLORREF clrTextBk;
  int iLevel;
};

// Sorting: TVM_SORTCHILDREN (wParam: recurse, lParam: the parent item) orders children by their text;
// TVM_SORTCHILDRENCB (lParam: a TVSORTCB) by the callback, which gets the two nodes' lParams (the
// nodes) and the caller's lParamSort, and answers below zero when the first comes first. Equal nodes
// keep their order.
constexpr UINT TVM_SORTCHILDREN = 0x1113;
constexpr UINT TVM_SORTCHILDRENCB = 0x1115;
using PFNTVCOMPARE = int (*)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
struct TVSORTCB {
  HTREEITEM hParent;
  PFNTVCOMPARE lpfnCompare;
  LPARAM lParam;
};

// Info tips: while ToolTips is on, the mouse resting on a label the view cuts off (for the pause of
// the application's hints) shows the node's whole text in a tip over the label. The text is first
// offered to the parent with TVN_GETINFOTIPW; an empty answer shows no tip. Moving off the label, a
// button, a key, scrolling or leaving the view hides it.
constexpr UINT TVN_GETINFOTIPW = 0U - 400U - 14U;
constexpr int INFOTIPSIZE = 1024;
struct NMTVGETINFOTIPW {
  NMHDR hdr;
  LPWSTR pszText; // the node's text on the way in
  int cchTextMax;
  HTREEITEM hItem;
  LPARAM lParam; // the node
};

class TCustomTreeView;
class TTreeNodes;
class THintWindow;
class TTreeEditBox;

enum TSortType { stNone, stData, stText, stBoth };
enum TCustomDrawStage { cdPrePaint, cdPostPaint, cdPreErase, cdPostErase };
using TTVCompare = PFNTVCOMPARE;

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
  // With SortType stData or stBoth and OnCompare, the siblings are sorted again.
  void SetData(Pointer Value);
  // The node's handle in the tree's messages.
  HTREEITEM ItemId() const { return reinterpret_cast<HTREEITEM>(const_cast<TTreeNode*>(this)); }
  // Orders the children (with ARecurse every level below) by OnCompare, or by their text without it.
  bool AlphaSort(bool ARecurse = false) { return CustomSort(nullptr, 0, ARecurse); }
  // Orders the children by SortProc (nil: as AlphaSort), which gets the nodes and Data.
  bool CustomSort(TTVCompare SortProc, LPARAM Data, bool ARecurse = false);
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
  // Opens the tree's edit box over the node (selecting it), as F2 does; false when the tree refuses.
  bool EditText();
  // Ends the tree's edit: commits it, or with Cancel drops it.
  void EndEdit(bool Cancel);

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
  // The node of a handle (TVI_ROOT and nil: nil).
  TTreeNode* GetNode(HTREEITEM ItemId) const;
  bool AlphaSort(bool ARecurse = false) { return CustomSort(nullptr, 0, ARecurse); }
  bool CustomSort(TTVCompare SortProc, LPARAM Data, bool ARecurse = false);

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
using TTVEditingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowEdit)>;
// S comes with the typed text; the node's text becomes S afterwards.
using TTVEditedEvent = std::function<void(TObject* Sender, TTreeNode* Node, String& S)>;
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
// Compare answers below zero when Node1 comes before Node2.
using TTVCompareEvent =
    std::function<void(TObject* Sender, TTreeNode* Node1, TTreeNode* Node2, LPARAM Data, Integer& Compare)>;
using TTVCustomDrawEvent =
    std::function<void(TCustomTreeView* Sender, const TRect& ARect, bool& DefaultDraw)>;
using TTVCustomDrawItemEvent =
    std::function<void(TCustomTreeView* Sender, TTreeNode* Node, TCustomDrawState State, bool& DefaultDraw)>;
using TTVAdvancedCustomDrawEvent = std::function<void(TCustomTreeView* Sender, const TRect& ARect,
                                                      TCustomDrawStage Stage, bool& DefaultDraw)>;
using TTVAdvancedCustomDrawItemEvent =
    std::function<void(TCustomTreeView* Sender, TTreeNode* Node, TCustomDrawState State,
                       TCustomDrawStage Stage, bool& PaintImages, bool& DefaultDraw)>;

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
  // Whether the edit box is open over a node.
  bool IsEditing() const { return FEditNode != nullptr; }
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
  // stText and stBoth keep every level ordered as nodes come and are renamed; stData and stBoth as their
  // data change (with OnCompare). Setting a sorting type sorts the tree.
  TSortType SortType() const { return FSortType; }
  void SetSortType(TSortType Value);
  bool AlphaSort(bool ARecurse = true) { return CustomSort(nullptr, 0, ARecurse); }
  bool CustomSort(TTVCompare SortProc, LPARAM Data, bool ARecurse = true);
  bool ToolTips() const { return FToolTips; }
  void SetToolTips(bool Value);
  // The tip over a cut-off label; nil until one has shown.
  THintWindow* InfoTip() const { return FInfoTip; }

  TTVChangedEvent OnChange;
  TTVChangingEvent OnChanging;
  TTVExpandingEvent OnExpanding;
  TTVExpandedEvent OnExpanded;
  TTVCollapsingEvent OnCollapsing;
  TTVExpandedEvent OnCollapsed;
  TTVExpandedEvent OnDeletion;
  TTVCompareEvent OnCompare;
  TTVEditingEvent OnEditing;
  TTVEditedEvent OnEdited;
  TTVExpandedEvent OnCancelEdit;
  // Custom drawing: the plain events see the pre-paint stage, the advanced ones every stage. Colours and
  // font set on Canvas in the pre-paint of a node are the node's label's.
  TTVCustomDrawEvent OnCustomDraw;
  TTVCustomDrawItemEvent OnCustomDrawItem;
  TTVAdvancedCustomDrawEvent OnAdvancedCustomDraw;
  TTVAdvancedCustomDrawItemEvent OnAdvancedCustomDrawItem;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  // With automatic dragging a left press still focuses the view and selects as a press does; the drag
  // begins only once the mouse, its button held, moves the drag threshold away from a press on a node's
  // item (a press and release, or a press on a button, stays a click).
  void WndProc(TMessage& Message) override;
  void Paint() override;
  void Resize() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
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
  // Whether the node may be edited: not ReadOnly, and OnEditing allows it.
  virtual bool CanEdit(TTreeNode* Node);
  // A committed edit: OnEdited, then the node takes S.
  virtual void Edit(TTreeNode* Node, String& S);
  // The event a custom-draw stage fires, and whether one is set.
  virtual bool IsCustomDrawn(bool AItem, TCustomDrawStage Stage);
  virtual bool CustomDraw(const TRect& ARect, TCustomDrawStage Stage);
  virtual bool CustomDrawItem(TTreeNode* Node, TCustomDrawState State, TCustomDrawStage Stage,
                              bool& PaintImages);
  void CNNotify(TMessage& Message);
  void CMMouseLeave(TMessage& Message);
  void WMTimer(TMessage& Message);
  void TVMSortChildren(TMessage& Message);
  void TVMSortChildrenCB(TMessage& Message);
  void WMVScroll(TMessage& Message);
  void WMGetDlgCode(TMessage& Message);
  void WMFocusChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);

 private:
  friend class TTreeNode;
  friend class TTreeNodes;
  friend class TTreeEditBox;
  bool StartEditing(TTreeNode* Node);
  void EndEditing(bool Cancel);
  // The box over the label of the node being edited, as wide as its text and a character more.
  void PlaceEditBox();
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
  void DrawNode(TTreeNode* Node, Integer Top, bool ANotify);
  // Sends a notification to the parent (to the view itself without one) and answers its result.
  LRESULT Notify(NMHDR& Header, UINT Code);
  LRESULT NotifyDraw(DWORD Stage, const TRect& R);
  LRESULT CNCustomDraw(NMTVCUSTOMDRAW& Draw);
  void SortChildren(TTreeNode* Parent, PFNTVCOMPARE Compare, LPARAM Data, bool Recurse);
  // Sorts the node's siblings again when the sorting type orders by text or data.
  void Resort(TTreeNode* Node, bool AByText);
  void TrackInfoTip(Integer X, Integer Y);
  void ShowInfoTip();
  void HideInfoTip();

  TTreeNodes* FNodes = nullptr;
  std::vector<TTreeNode*> FVisible;
  bool FVisibleValid = false;
  TTreeNode* FSelected = nullptr;
  TTreeNode* FAnchor = nullptr;
  // Where a left press on a node's item lay while a drag may begin from it (automatic dragging).
  bool FDragPending = false;
  TPoint FDragPress;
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
  TSortType FSortType = stNone;
  bool FToolTips = true;
  TTreeNode* FTipNode = nullptr; // the cut-off label under the mouse
  THintWindow* FInfoTip = nullptr;
  TTreeEditBox* FEditBox = nullptr; // owned by the view, made on the first edit
  TTreeNode* FEditNode = nullptr;
  TTreeNode* FEndingNode = nullptr; // the node of an edit being ended (nil once deleted)
  bool FEnding = false;
};

class TTreeView : public TCustomTreeView {
  KX_CLASS(TTreeView, TCustomTreeView)
  KX_PUBLISHED(TTreeView)
};
