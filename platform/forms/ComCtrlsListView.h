// The list view: columns, groups and items in icon, list or report style.
#pragma once

#include <vector>

#include "platform/forms/ComCtrlsCustomDraw.h"
#include "platform/forms/ImgList.h"
#include "platform/runtime/Collections.h"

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
  // The cast is unchecked: it holds only while the collection makes and stores TListColumn items
  // and nothing else. Items() relies on the same rule.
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
  // Starts at 0, while an item's FGroupID starts at -1, so a fresh item does not match a group by
  // these starting values alone.
  Integer FGroupID = 0;
  // A set and not a single value, so that states can stand together, for example lgsCollapsible
  // with lgsCollapsed.
  TListGroupStateSet FState{lgsNormal};
  TAlignment FHeaderAlign = taLeftJustify;
};

class TListGroups : public TOwnedCollection {
  KX_CLASS(TListGroups, TOwnedCollection)
 public:
  TListGroup* Add() { return static_cast<TListGroup*>(TCollection::Add()); }
  TListGroup* Items(Integer Index) const { return static_cast<TListGroup*>(GetItem(Index)); }
  // Looks up by the group's ID, not by its position. The two can differ, since SetGroupID changes
  // the ID alone: a group at index 0 may carry ID 7, and then Items(0) and FindItemByGroupID(7)
  // mean the same group.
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
  // No field stores the position, so do not keep the result as a lasting key: inserting or
  // deleting an earlier item shifts it.
  Integer Index() const;
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  // Hands out the item's own list object, not a copy, so edits through the pointer change the item
  // itself.
  TStrings* SubItems() const { return FSubItems; }
  TImageIndex ImageIndex() const { return FImageIndex; }
  void SetImageIndex(TImageIndex Value);
  Pointer Data() const { return FData; }
  // Only stores the pointer, without telling the view. The item does not know the type behind it,
  // so the caller must cast it back to what was put in.
  void SetData(Pointer Value) { FData = Value; }
  bool Selected() const { return FSelected; }
  void SetSelected(bool Value);
  // The item has no focus field of its own. The view holds a single FItemFocused pointer, so at
  // most one item has the focus, while FSelected can be set on several items at once.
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
  // The list and the view can reach the private fields directly, so FSelected and FChecked may
  // change without passing through the setters here. Look at both classes before adding side
  // effects to a setter.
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
  // The size is cast to the signed Integer, so Count() - 1 on an empty list gives -1 and a loop
  // counting down from it does not run. With the vector's unsigned size it would wrap to a huge
  // number.
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  // EListError "List index out of bounds (%d)" for a bad index.
  TListItem* Item(Integer Index) const;
  // Goes through Item(), so a bad index raises the same EListError here; an index equal to Count()
  // is already bad.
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
  // The vector holds plain pointers, so erasing an entry does not free the item, and freeing an
  // item does not erase its entry. Both steps are needed when an item goes away.
  std::vector<TListItem*> FItems;
  // A counter and not a flag, so that BeginUpdate and EndUpdate pairs can nest: two begins need
  // two ends to come back to 0.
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
  // Only stores the flag; it neither repaints nor touches the FSelected flags of the items.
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
  // Only stores the flag and asks for no repaint, as does SetFlatScrollBars.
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

  // This and the events below are std::function objects that start empty. Calling an empty one
  // throws std::bad_function_call, so test it before the call.
  TLVSelectItemEvent OnSelectItem;
  TLVChangeEvent OnChange;
  TLVDeletedEvent OnDeletion;
  // DefaultDraw is passed by reference so that the handler can hand back its answer. Give it a
  // value before the call, since a handler may leave it alone.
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
  // Virtual, so a derived view can replace the drawing of a row without taking over Paint.
  virtual void DrawRow(TListItem* Item, const TRect& Row);
  void WMVScroll(TMessage& Message);
  void WMGetDlgCode(TMessage& Message);
  void WMSetFocus(TMessage& Message);
  void WMKillFocus(TMessage& Message);
  void CMFontChanged(TMessage& Message);

 private:
  // The items and collections are friends because the calls that report their changes to the view,
  // such as ItemChanged, ItemDeleting and LayoutChanged, are private.
  friend class TListItem;
  friend class TListItems;
  friend class TListColumns;
  friend class TListGroups;
  // One laid-out line of the view, either an item or a group header. Top ignores scrolling and the
  // column header, so a client position needs both: Top 60 with FScrollPos 40 under a header 24
  // pixels high lies at 60 - 40 + 24 = 44.
  struct Row {
    // Code that walks the rows must test this before using it, since group headers sit in the same
    // vector as the items.
    TListItem* Item; // nil for a group header
    TListGroup* Group;
    Integer Top; // in content coordinates (below the column header)
    Integer Height;
  };
  // Gives a reference to the rows kept in the view, not a copy. Do not hold it, or a pointer to
  // one of its rows, across a change that can lay the rows out again.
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
  // Takes the shift state, which the public SetSelected does not, so that a click or key can be
  // told apart by the modifiers held with it.
  void SelectFromUser(TListItem* Item, TShiftState Shift);
  Integer GroupHeaderHeight();

  TListColumns* FColumns = nullptr;
  TListItems* FItems = nullptr;
  TListGroups* FGroups = nullptr;
  std::vector<Row> FRows;
  // Starts false because FRows is empty at first and must be built before its first use. Anything
  // that alters which rows show, or their heights, makes FRows stale.
  bool FRowsValid = false;
  // This, FAnchor and the Item pointers in FRows refer to items owned elsewhere. None may outlive
  // its item, so they have to be dropped before the item is freed.
  TListItem* FItemFocused = nullptr;
  TListItem* FAnchor = nullptr;
  // Counted in pixels and not in rows, so a row can be partly scrolled out at the top.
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

// Declares no members of its own; state, events and behaviour come from TCustomListView.
class TListView : public TCustomListView {
  KX_CLASS(TListView, TCustomListView)
};
