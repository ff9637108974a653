// The gallery control: a gallery model shown as a scrollable grid. Groups stack from top to bottom, each
// with an optional bold caption line and its items laid out row by row in a number of equal cells; a
// cell shows an image and, optionally, a caption and a description beside, above or below it. The
// controller turns the mouse and the keyboard into hot tracking, a keyboard focus cell, pressed feedback
// and clicks on the model; arrow keys walk a grid that spans all groups.
//
// For a palette: add groups with Gallery()->Groups()->AddGroup(), items with AddItem() and give each
// item a glyph; set ItemCheckMode icmSingleRadio so the check follows the arrow keys; listen to
// OnItemClick or read Gallery()->GetCheckedItem().
#pragma once

#include <vector>

#include "platform/forms/ImgList.h"
#include "platform/runtime/TypInfo.h"
#include "ui/controls/kxGallery.h"
#include "ui/foundation/basecontrol/gxControlsScrollingControl.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/skins/gxLookAndFeelPainters.h"

class TkxCustomGalleryControl;
class TkxGalleryControlController;
class TkxGalleryControlGroup;
class TkxGalleryControlItem;
class TkxGalleryControlViewInfo;

// The names in kMultiSelectKindNames follow this order; a value added here needs its name at the
// same place there.
enum TkxGalleryItemMultiSelectKind { imskGallery, imskListView };
// Where an item's text stands beside its image; posNone shows no text.
enum TgxPosition { posNone, posLeft, posTop, posRight, posBottom };

// Filed with forms: a handler can be bound by its method name.
using TkxGalleryControlItemEvent = TNamedEvent<void(TObject* Sender, TkxGalleryControlItem* AItem)>;
using TkxGalleryControlItemList = std::vector<TkxGalleryControlItem*>;

// ===================================================================================================
// Model classes of the control

class TkxGalleryItemViewInfo;
class TkxGalleryGroupViewInfo;

// A model item that carries its own layout. The view info lives as long as the item, so sizes and
// rectangles from one layout are still there for painting, hit tests and hints until the next one.
class TkxGalleryControlItem : public TkxGalleryItem {
  KX_CLASS(TkxGalleryControlItem, TkxGalleryItem)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  TkxCustomGalleryControl* GalleryControl();
  TCustomImageList* Images();
  // Null until the end of Create and again after Destroy has freed it. Layout, hit testing and
  // hints read it without a check, so an item must be fully created before they can meet it.
  TkxGalleryItemViewInfo* ViewInfo() const { return FViewInfo; }

 protected:
  virtual TkxGalleryItemViewInfo* CreateViewInfo();

 private:
  TkxGalleryItemViewInfo* FViewInfo = nullptr; // owned
};

// Adds nothing to its base but a class of its own, which the group names as the class of its item
// collection.
class TkxGalleryControlItems : public TkxGalleryItems {
  KX_CLASS(TkxGalleryControlItems, TkxGalleryItems)
};

// Narrows the model's group to this control's item type and adds the layout of the group. The
// casts below are unchecked and hold because of the two class functions further down.
class TkxGalleryControlGroup : public TkxGalleryGroup {
  KX_CLASS(TkxGalleryControlGroup, TkxGalleryGroup)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  TkxGalleryControlItem* Item(Integer AIndex) const {
    return static_cast<TkxGalleryControlItem*>(Inherited::Item(AIndex));
  }
  // Returns the new item already cast. The item belongs to the group, so the caller may keep the
  // pointer for as long as the item stays in the model, but does not free it.
  TkxGalleryControlItem* AddItem() { return static_cast<TkxGalleryControlItem*>(Inherited::AddItem()); }
  TkxCustomGalleryControl* GalleryControl();
  TkxGalleryGroupViewInfo* ViewInfo() const { return FViewInfo; }

 protected:
  virtual TkxGalleryGroupViewInfo* CreateViewInfo();
  // Tells the model which class to create for its items. An override must name
  // TkxGalleryControlItem or a class derived from it, or the static casts in Item, AddItem and
  // GetAllItems would give wrong pointers.
  TClass GetGalleryItemClass() override { return TkxGalleryControlItem::StaticClass(); }
  TClass GetGalleryItemsClass() override { return TkxGalleryControlItems::StaticClass(); }

 private:
  TkxGalleryGroupViewInfo* FViewInfo = nullptr; // owned
};

// Does for groups what the group class does for items: the same collection, with results cast to
// the control's own group type.
class TkxGalleryControlGroups : public TkxGalleryGroups {
  KX_CLASS(TkxGalleryControlGroups, TkxGalleryGroups)
 public:
  TkxGalleryControlGroup* Groups(Integer AIndex) const {
    return static_cast<TkxGalleryControlGroup*>(Inherited::Groups(AIndex));
  }
  TkxGalleryControlGroup* AddGroup() { return static_cast<TkxGalleryControlGroup*>(Inherited::AddGroup()); }
};

// The model as the control uses it. The typed accessors change no behaviour; they spare callers
// the casts, and they rest on the classes named by GetGroupClass and GetGroupsClass.
class TkxGalleryControlStructure : public TkxGallery {
  KX_CLASS(TkxGalleryControlStructure, TkxGallery)
 public:
  TkxGalleryControlGroups* Groups() const {
    return static_cast<TkxGalleryControlGroups*>(Inherited::Groups());
  }
  // A true override with a narrower return type, so a call through the base class gives the same
  // item. When nothing is checked, a null result passes through the cast as null.
  TkxGalleryControlItem* GetCheckedItem() override {
    return static_cast<TkxGalleryControlItem*>(Inherited::GetCheckedItem());
  }
  // Casts the inherited result in the same way, so null stays null here too.
  TkxGalleryControlItem* GetFirstVisibleItem() {
    return static_cast<TkxGalleryControlItem*>(Inherited::GetFirstVisibleItem());
  }
  // Every item in group and item order.
  void GetAllItems(TkxGalleryControlItemList& AList);

 protected:
  // An override must stay within TkxGalleryControlGroup and its descendants, because Groups and
  // AddGroup cast without checking.
  TClass GetGroupClass() override { return TkxGalleryControlGroup::StaticClass(); }
  TClass GetGroupsClass() override { return TkxGalleryControlGroups::StaticClass(); }
};

// ===================================================================================================
// Options

// The base of the options, the painter and the controller: owned by the control.
class TkxGalleryPersistent : public TgxOwnedPersistent {
  KX_CLASS(TkxGalleryPersistent, TgxOwnedPersistent)
 public:
  TkxCustomGalleryControl* GalleryControl() const;
};

// Base of the option classes. Their setters report through Changed, which finds the control by way
// of the owners and does nothing when there is none, so options can also be filled while they
// stand alone.
class TkxGalleryControlCustomOptions : public TkxGalleryPersistent {
  KX_CLASS(TkxGalleryControlCustomOptions, TkxGalleryPersistent)
 protected:
  // The control lays out again.
  void Changed(TkxChangeType AType = ctHard);
};

// Options that steer behaviour and not geometry. The check mode lives in the model, the other two
// in fields here, and none of the setters calls Changed.
class TkxGalleryControlOptionsBehavior : public TkxGalleryControlCustomOptions {
  KX_CLASS(TkxGalleryControlOptionsBehavior, TkxGalleryControlCustomOptions)
  KX_PUBLISHED(TkxGalleryControlOptionsBehavior)
 public:
  // Kept by the model: a change unchecks every item.
  TkxGalleryItemCheckMode ItemCheckMode() const;
  void SetItemCheckMode(TkxGalleryItemCheckMode Value);
  TkxGalleryItemMultiSelectKind ItemMultiSelectKind() const { return FItemMultiSelectKind; }
  void SetItemMultiSelectKind(TkxGalleryItemMultiSelectKind Value) { FItemMultiSelectKind = Value; }
  bool ItemShowHint() const { return FItemShowHint; }
  // Stored without any notice. CMHintShow reads the option when a hint is asked for, so a change
  // takes effect with the next request.
  void SetItemShowHint(bool Value) { FItemShowHint = Value; }

 protected:
  void DoAssign(TgxOwnedPersistent* Source) override;

 private:
  TkxGalleryItemMultiSelectKind FItemMultiSelectKind = imskGallery;
  bool FItemShowHint = false;
};

// Options for the image in a cell. Changes to either of them are hard, whether they come through a
// setter here or directly through the size object.
class TkxGalleryControlOptionsItemImage : public TkxGalleryControlCustomOptions {
  KX_CLASS(TkxGalleryControlOptionsItemImage, TkxGalleryControlCustomOptions)
  KX_PUBLISHED(TkxGalleryControlOptionsItemImage)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;
  bool ShowFrame() const { return FShowFrame; }
  void SetShowFrame(bool Value);
  // 0 by 0: the largest of the items' images.
  TgxSize* Size() const { return FSize; }
  // Copies the values into the owned object and keeps its pointer and handler. The layout follows
  // from the size's own change event, not from this setter.
  void SetSize(TgxSize* Value) { FSize->Assign(Value); }

 protected:
  void DoAssign(TgxOwnedPersistent* Source) override;

 private:
  // The initial value must agree with the default named in PublishProperties. It is set directly
  // in the field, so creation asks for no layout.
  bool FShowFrame = true;
  TgxSize* FSize = nullptr; // owned
};

// Options for the caption and description in a cell. The two alignments move text within its place
// and are light changes; position and wrapping affect measured sizes and are hard ones.
class TkxGalleryControlOptionsItemText : public TkxGalleryControlCustomOptions {
  KX_CLASS(TkxGalleryControlOptionsItemText, TkxGalleryControlCustomOptions)
  KX_PUBLISHED(TkxGalleryControlOptionsItemText)
 public:
  TAlignment AlignHorz() const { return FAlignHorz; }
  void SetAlignHorz(TAlignment Value);
  TgxAlignmentVert AlignVert() const { return FAlignVert; }
  void SetAlignVert(TgxAlignmentVert Value);
  TgxPosition Position() const { return FPosition; }
  void SetPosition(TgxPosition Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);

 protected:
  void DoAssign(TgxOwnedPersistent* Source) override;

 private:
  TAlignment FAlignHorz = taCenter;
  TgxAlignmentVert FAlignVert = vaTop;
  // As no text is shown at first, the alignments and the wrapping have no visible effect until a
  // position is chosen.
  TgxPosition FPosition = posNone;
  bool FWordWrap = true;
};

// Groups the image and text options under one property. It is also a link in the chain of owners
// by which both find the control, so it must be created with an owner.
class TkxGalleryControlOptionsItem : public TkxGalleryControlCustomOptions {
  KX_CLASS(TkxGalleryControlOptionsItem, TkxGalleryControlCustomOptions)
  KX_PUBLISHED(TkxGalleryControlOptionsItem)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;
  TkxGalleryControlOptionsItemImage* Image() const { return FImage; }
  // Copies the values of Value and takes no ownership, so the caller still has to free the object
  // passed in. SetText works the same way.
  void SetImage(TkxGalleryControlOptionsItemImage* Value) { FImage->Assign(Value); }
  TkxGalleryControlOptionsItemText* Text() const { return FText; }
  void SetText(TkxGalleryControlOptionsItemText* Value) { FText->Assign(Value); }

 protected:
  // The text and the image options both.
  void DoAssign(TgxOwnedPersistent* Source) override;

 private:
  TkxGalleryControlOptionsItemImage* FImage = nullptr; // owned
  TkxGalleryControlOptionsItemText* FText = nullptr;   // owned
};

// Options for the arrangement as a whole: the columns, three levels of margins and the options of
// a cell. The margins start at 1 around the content, 0 for groups and 6 for items.
class TkxGalleryControlOptionsView : public TkxGalleryControlCustomOptions {
  KX_CLASS(TkxGalleryControlOptionsView, TkxGalleryControlCustomOptions)
  KX_PUBLISHED(TkxGalleryControlOptionsView)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;
  bool ColumnAutoWidth() const { return FColumnAutoWidth; }
  void SetColumnAutoWidth(bool Value);
  // 0: as many as fit; a negative count is stored as 0.
  Integer ColumnCount() const { return FColumnCount; }
  void SetColumnCount(Integer Value);
  TgxMargin* ContentOffset() const { return FContentOffset; }
  // Assigns to the existing margin, as do the setters for groups and items. Replacing the object
  // instead would lose the change handler attached by NewMargin.
  void SetContentOffset(TgxMargin* Value) { FContentOffset->Assign(Value); }
  TgxMargin* ContentOffsetGroups() const { return FContentOffsetGroups; }
  void SetContentOffsetGroups(TgxMargin* Value) { FContentOffsetGroups->Assign(Value); }
  TgxMargin* ContentOffsetItems() const { return FContentOffsetItems; }
  void SetContentOffsetItems(TgxMargin* Value) { FContentOffsetItems->Assign(Value); }
  TkxGalleryControlOptionsItem* Item() const { return FItem; }
  void SetItem(TkxGalleryControlOptionsItem* Value) { FItem->Assign(Value); }

 protected:
  void DoAssign(TgxOwnedPersistent* Source) override;

 private:
  // New margins for this class should come from here, since a margin made any other way would
  // change without a layout.
  TgxMargin* NewMargin(Integer ADefault);

  bool FColumnAutoWidth = false;
  Integer FColumnCount = 0;
  TgxMargin* FContentOffset = nullptr;       // owned
  TgxMargin* FContentOffsetGroups = nullptr; // owned
  TgxMargin* FContentOffsetItems = nullptr;  // owned
  // Owned like the margins: made in Create after them and freed first in Destroy.
  TkxGalleryControlOptionsItem* FItem = nullptr;
};

// ===================================================================================================
// View infos

class TkxGalleryCustomViewInfo : public TObject {
  KX_ABSTRACT_CLASS(TkxGalleryCustomViewInfo, TObject)
 public:
  // Draws the content when the canvas shows any of Bounds.
  void Draw(TgxCanvas* ACanvas);
  // Besides deciding whether Draw has anything to do, the bounds of an item serve as its hit area
  // in GetItemAtPos and as the area in which its hint stays valid.
  const TRect& Bounds() const { return FBounds; }

 protected:
  // Descendants draw here and not in Draw, which is not virtual and keeps the visibility test in
  // one place. Whatever is drawn should lie inside the bounds, or a partial repaint could miss it.
  virtual void DrawContent(TgxCanvas*) {}
  virtual TkxCustomGalleryControl* GetGalleryControl() = 0;
  TRect FBounds;
};

// The layout and visual state of one item. Measuring and placing are separate steps: the text
// sizes of the items are needed to settle a common cell size, and only then can Calculate be given
// the cell to fill.
class TkxGalleryItemViewInfo : public TkxGalleryCustomViewInfo {
  KX_CLASS(TkxGalleryItemViewInfo, TkxGalleryCustomViewInfo)
 public:
  virtual void Create(TkxGalleryControlItem* AItem);
  virtual void Calculate(TkxChangeType AType, const TRect& ACell);
  // Does nothing here. A descendant that keeps data between paints can drop it in an override.
  virtual void ResetCache() {}
  // The caption's and the description's sizes measured on at most ARowCount rows (text beside the
  // image) or within AWidth (text above or below); they are kept for the layout.
  virtual TSize CalculateTextAreaSizeLimitedByRowCount(Integer ARowCount);
  virtual TSize CalculateTextAreaSizeLimitedByWidth(Integer AWidth);
  virtual TSize GetTextAreaSize();

  TkxGalleryControlItem* Item() const { return FItem; }
  const TRect& CaptionRect() const { return FCaptionRect; }
  const TSize& CaptionSize() const { return FCaptionSize; }
  // Counted within the item's own group, while the navigation matrix counts rows through all
  // groups. If the first group fills two rows, an item in row 0 of the second group stands in
  // matrix row 2.
  const TPoint& CellPositionInGroup() const { return FCellPositionInGroup; }
  const TRect& ContentBounds() const { return FContentBounds; }
  const TRect& DescriptionRect() const { return FDescriptionRect; }
  const TSize& DescriptionSize() const { return FDescriptionSize; }
  const TRect& GlyphFrameRect() const { return FGlyphFrameRect; }
  const TRect& GlyphRect() const { return FGlyphRect; }
  const TkxGalleryItemViewState& State() const { return FState; }
  const TRect& TextArea() const { return FTextArea; }

 protected:
  void DrawContent(TgxCanvas* ACanvas) override;
  TkxCustomGalleryControl* GetGalleryControl() override;
  virtual void CalculateGlyphArea(const TSize& S);
  virtual void CalculateTextArea(const TSize& S);
  virtual void CalculateTextAreaContent();
  virtual Integer GetDescriptionOffset();

 private:
  // The friends can write the private fields directly, so the cell position and the state may
  // change without a method of this class being called. Look in both classes before giving these
  // fields new rules.
  friend class TkxGalleryGroupViewInfo;
  friend class TkxGalleryControlController;
  // A pointer back to the owner of this object, not owned here. It holds for the whole life of the
  // view info, because the item frees the view info in its own Destroy.
  TkxGalleryControlItem* FItem = nullptr;
  TRect FCaptionRect;
  TSize FCaptionSize;
  TPoint FCellPositionInGroup;
  TRect FContentBounds;
  TRect FDescriptionRect;
  TSize FDescriptionSize;
  TRect FGlyphFrameRect;
  TRect FGlyphRect;
  TkxGalleryItemViewState FState;
  TRect FTextArea;
};

// The layout of one group: its caption line and the block of its items. It stands between the
// control's view info, which settles the common cell size, and those of the items, which fill the
// cells.
class TkxGalleryGroupViewInfo : public TkxGalleryCustomViewInfo {
  KX_CLASS(TkxGalleryGroupViewInfo, TkxGalleryCustomViewInfo)
 public:
  virtual void Create(TkxGalleryControlGroup* AGroup);
  virtual void Calculate(TkxChangeType AType, const TRect& R);

  TkxGalleryControlGroup* Group() const { return FGroup; }
  const TRect& CaptionRect() const { return FCaptionRect; }
  const TRect& CaptionTextRect() const { return FCaptionTextRect; }
  Integer ColumnCount() const { return FColumnCount; }
  const TRect& ItemsRect() const { return FItemsRect; }
  // Kept from the last layout while the group is hidden.
  Integer RowCount() const { return FRowCount; }

 protected:
  void DrawContent(TgxCanvas* ACanvas) override;
  TkxCustomGalleryControl* GetGalleryControl() override;
  virtual void CalculateCaption();
  virtual void CalculateItems(TkxChangeType AType);
  virtual Integer GetCaptionHeight();
  virtual TRect GetCaptionTextOffsets();
  virtual TFont* GetFont();

 private:
  // Points back to the group that owns this view info and is therefore not freed here.
  TkxGalleryControlGroup* FGroup = nullptr;
  TRect FCaptionRect;
  TRect FCaptionTextRect;
  Integer FColumnCount = 0;
  TRect FItemsRect;
  Integer FRowCount = 0;
};

// The layout of the whole control. One image size, one text size and one cell size are shared by
// all groups, so a single larger item can widen the cells everywhere.
class TkxGalleryControlViewInfo : public TkxGalleryCustomViewInfo {
  KX_CLASS(TkxGalleryControlViewInfo, TkxGalleryCustomViewInfo)
 public:
  virtual void Create(TkxCustomGalleryControl* AGalleryControl);
  // The control passes its client bounds. ContentBounds is read afterwards for the scrolling size
  // and the automatic size, so it's up to date only once this has run.
  virtual void Calculate(TkxChangeType AType, const TRect& ABounds);

  bool AutoHeight();
  bool AutoWidth();
  bool ColumnAutoWidth();
  Integer MaxColumnCount();
  Integer RowCount();
  Integer ColumnCount() const { return FColumnCount; }
  const TRect& ContentBounds() const { return FContentBounds; }
  const TSize& ImageSize() const { return FImageSize; }
  const TSize& ItemSize() const { return FItemSize; }
  const TSize& TextAreaSize() const { return FTextAreaSize; }
  // A rectangle used as four separate widths, not as a place on screen: CanAutoSize adds Left and
  // Right to the width of the content, and Top and Bottom to its height.
  TRect GetBorderWidths();

 protected:
  void DrawContent(TgxCanvas* ACanvas) override;
  TkxCustomGalleryControl* GetGalleryControl() override { return FGalleryControl; }
  virtual void CalculateColumnCount();
  virtual void CalculateContentBounds(TkxChangeType AType);
  virtual void CalculateItemSize();
  virtual TSize CalculateMaxItemImageSize();
  // Needs the image size first, because the room for text depends on it: a number of rows when the
  // text stands beside the image, a width when it stands above or below.
  virtual TSize CalculateMaxItemTextAreaSize(const TSize& AImageSize);
  virtual TSize CalculateMaxItemTextAreaSizeLimitedByRowCount(Integer ARowCount);
  virtual TSize CalculateMaxItemTextAreaSizeLimitedByWidth(Integer AWidth);
  virtual TSize DoCalculateItemSize();
  virtual Integer GetAvailableGroupsAreaWidth();
  virtual Integer GetTextAreaMaxRowCount(const TSize& AImageSize);
  virtual Integer GetTextAreaMaxWidth(const TSize& AImageSize);

 private:
  TkxCustomGalleryControl* FGalleryControl = nullptr;
  // Starts at 1 and not 0, so there is one column even before the first layout.
  Integer FColumnCount = 1;
  TRect FContentBounds;
  TSize FImageSize;
  TSize FItemSize;
  TSize FTextAreaSize;
};

// ===================================================================================================
// Painter

class TkxGalleryControlPainter : public TkxGalleryPersistent {
  KX_CLASS(TkxGalleryControlPainter, TkxGalleryPersistent)
 public:
  // The drawing steps and colours are virtual one by one, so a descendant can change one of them
  // and keep the rest. The view info passed to the item methods supplies the rectangles and the
  // state.
  virtual bool DrawItemSelectionFirst();
  virtual TColor GetGroupCaptionTextColor();
  virtual TColor GetItemCaptionTextColor(const TkxGalleryItemViewState& AState);
  virtual TColor GetItemDescriptionTextColor(const TkxGalleryItemViewState& AState);
  virtual void DrawBackground(TgxCanvas* ACanvas, const TRect& R);
  virtual void DrawGroupHeader(TgxCanvas* ACanvas, const TRect& R);
  virtual void DrawGroupHeaderText(TgxCanvas* ACanvas, const TRect& R, const String& AText);
  virtual TRect GetGroupHeaderContentOffsets();
  virtual void DrawItem(TgxCanvas* ACanvas, TkxGalleryItemViewInfo* AViewInfo);
  virtual void DrawItemImage(TgxCanvas* ACanvas, TkxGalleryItemViewInfo* AViewInfo);
  virtual void DrawItemSelection(TgxCanvas* ACanvas, TkxGalleryItemViewInfo* AViewInfo);
  virtual void DrawItemText(TgxCanvas* ACanvas, TkxGalleryItemViewInfo* AViewInfo);

  TgxCustomLookAndFeelPainter* LookAndFeelPainter() const;
};

// ===================================================================================================
// Controller: hot tracking, the keyboard focus cell, pressed feedback and clicks

// Items of every group on one grid: columns of the control, rows of all groups one after another.
class TkxGalleryControlNavigationMatrix : public TObject {
  KX_CLASS(TkxGalleryControlNavigationMatrix, TObject)
 public:
  // Sets the dimensions; the items are filled in by Populate. Both have to run before GetValue can
  // find anything.
  virtual void Create(Integer AColumnCount, Integer ARowCount);
  virtual void Populate(TkxCustomGalleryControl* AControl);
  // A cell may be empty, so callers have to expect null. Five items in three columns fill columns
  // 0 to 2 of the first row and 0 to 1 of the second, leaving column 2 there empty; the rightmost
  // index of that row is 1.
  TkxGalleryControlItem* GetValue(Integer AColumn, Integer ARow) const;
  void SetValue(Integer AColumn, Integer ARow, TkxGalleryControlItem* AItem);
  // The highest column holding an item in the row, or 0.
  Integer GetRightMostItemIndex(Integer ARow) const;
  // A rightmost index of 0 can mean an item in the first column or a row with none at all;
  // GetValue for column 0 tells the two apart.
  Integer ColumnCount() const { return FColumnCount; }
  Integer RowCount() const { return FRowCount; }

 private:
  Integer FColumnCount = 0;
  Integer FRowCount = 0;
  // The items are borrowed from the model. A filled matrix describes one layout and is out of date
  // as soon as items are moved, removed or arranged in other columns.
  std::vector<std::vector<TkxGalleryControlItem*>> FValues; // [column][row]
};

// Turns the events passed on by the control into a few pieces of state: the hovered item, the item
// selected by keyboard, the start of a selection and two pressed flags. The item pointers are
// borrowed, so the control reports model changes through CheckSelectedItem and new layouts through
// LayoutChanged.
class TkxGalleryControlController : public TkxGalleryPersistent {
  KX_CLASS(TkxGalleryControlController, TkxGalleryPersistent)
 public:
  // Runs while the view info and the gallery still exist, because the control frees the controller
  // before them.
  void Destroy() override;

  virtual TPoint GetItemPosition(TkxGalleryControlItem* AItem);
  virtual void MakeItemVisible(TkxGalleryControlItem* AItem);
  // Called after scrolling, with no mouse message and so no coordinates at hand; the mouse
  // position has to be found here.
  virtual void UpdateMouseHoveredItem();
  virtual void SelectItems(TkxGalleryControlItem* AItem1, TkxGalleryControlItem* AItem2);
  virtual TkxGalleryControlNavigationMatrix* CreateNavigationMatrix();
  // P is passed by reference and carries the start cell in and the cell reached out. A caller that
  // still needs the start has to keep a copy.
  virtual void GetNextItem(TPoint& P, Integer DX, Integer DY);
  virtual TkxGalleryControlItem* GetStartItemForKeyboardNavigation();
  virtual void SelectNextItem(TkxGalleryControlItem* AItem, Integer DX, Integer DY, TShiftState AShift);
  virtual void ProcessItemClick(TkxGalleryControlItem* AItem);
  // Called by the control on model changes, also while updates are locked. Items may have been
  // removed by then, and the layout may not yet match the model.
  virtual void CheckSelectedItem();
  // Called after a calculation that was not light, so the view infos already describe the new
  // arrangement when this runs.
  virtual void LayoutChanged();
  // Empty here, though FocusLeave is not: the control passes both on, and a descendant can use
  // this one to react when focus arrives.
  virtual void FocusEnter() {}
  virtual void FocusLeave();
  // The key comes by value, so changing it here has no effect on the control or on the form.
  virtual void KeyDown(Word AKey, TShiftState AShift);
  virtual void KeyUp(Word AKey, TShiftState AShift);
  virtual void MouseDown(TMouseButton AButton, TShiftState AShift, Integer X, Integer Y);
  virtual void MouseLeave();
  virtual void MouseMove(TShiftState AShift, Integer X, Integer Y);
  virtual void MouseUp(TMouseButton AButton, TShiftState AShift, Integer X, Integer Y);

  TkxGalleryItemViewState GetItemViewState(TkxGalleryControlItem* AItem);
  TkxGalleryControlNavigationMatrix* NavigationMatrix();

  bool KeyPressed() const { return FKeyPressed; }
  TkxGalleryControlItem* KeySelectedItem() const { return FKeySelectedItem; }
  // The one state setter open to callers. Hovering and the pressed flags are set from inside the
  // controller, so outside code can read them but not fake them.
  void SetKeySelectedItem(TkxGalleryControlItem* Value);
  TkxGalleryControlItem* MouseHoveredItem() const { return FMouseHoveredItem; }
  bool MousePressed() const { return FMousePressed; }
  TkxGalleryControlItem* StartSelectionItem() const { return FStartSelectionItem; }

 private:
  void SetKeyPressed(bool Value);
  void SetMouseHoveredItem(TkxGalleryControlItem* Value);
  void SetMousePressed(bool Value);
  void UpdateItemViewState(TkxGalleryControlItem* AItem);
  void UpdateHoveredItemAt(const TPoint& P);
  bool IsListViewSelection();
  bool IsInModel(TkxGalleryControlItem* AItem);

  bool FKeyPressed = false;
  TkxGalleryControlItem* FKeySelectedItem = nullptr;
  TkxGalleryControlItem* FMouseHoveredItem = nullptr;
  bool FMousePressed = false;
  TkxGalleryControlNavigationMatrix* FNavigationMatrix = nullptr; // owned
  // Like the two item pointers above, this one is borrowed from the model and must not be used
  // after the item has gone.
  TkxGalleryControlItem* FStartSelectionItem = nullptr;
};

// ===================================================================================================
// The control

class TkxCustomGalleryControl : public TgxScrollingControl, public IkxGalleryOwner {
  KX_CLASS(TkxCustomGalleryControl, TgxScrollingControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  void BeginUpdate();
  void EndUpdate();
  // The first item, in group and item order, of a visible group whose cell holds P.
  TkxGalleryControlItem* GetItemAtPos(const TPoint& P);
  Integer GetItemCount();
  bool IsUpdateLocked();
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  TkxGalleryControlController* Controller() const { return FController; }
  TkxGalleryControlStructure* Gallery() const { return FGallery; }
  // Copies the contents of Value into the control's own gallery. The gallery object and the event
  // handlers set on it in Create stay in place.
  void SetGallery(TkxGalleryControlStructure* Value) { FGallery->Assign(Value); }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TkxGalleryControlOptionsBehavior* OptionsBehavior() const { return FOptionsBehavior; }
  void SetOptionsBehavior(TkxGalleryControlOptionsBehavior* Value) { FOptionsBehavior->Assign(Value); }
  TkxGalleryControlOptionsView* OptionsView() const { return FOptionsView; }
  void SetOptionsView(TkxGalleryControlOptionsView* Value) { FOptionsView->Assign(Value); }
  TkxGalleryControlPainter* Painter() const { return FPainter; }
  TkxGalleryControlViewInfo* ViewInfo() const { return FViewInfo; }
  // Called by DoClickItem with the control as Sender and the item already cast to the control's
  // type. With no handler bound, a click on the model ends there without an error.
  TkxGalleryControlItemEvent OnItemClick;

  // Shortcuts to the options.
  Integer ColumnCount() const { return FOptionsView->ColumnCount(); }
  // The shortcuts forward to the option objects without a null check, so they can be used from the
  // time Create has made the options until Destroy frees them.
  void SetColumnCount(Integer Value) { FOptionsView->SetColumnCount(Value); }
  TgxMargin* ContentOffset() const { return FOptionsView->ContentOffset(); }
  TgxMargin* ContentOffsetGroups() const { return FOptionsView->ContentOffsetGroups(); }
  TgxMargin* ContentOffsetItems() const { return FOptionsView->ContentOffsetItems(); }
  TkxGalleryItemCheckMode ItemCheckMode() const { return FOptionsBehavior->ItemCheckMode(); }
  void SetItemCheckMode(TkxGalleryItemCheckMode Value) { FOptionsBehavior->SetItemCheckMode(Value); }
  bool ItemShowHint() const { return FOptionsBehavior->ItemShowHint(); }
  void SetItemShowHint(bool Value) { FOptionsBehavior->SetItemShowHint(Value); }
  // Returns the live object, not a copy: changing its width or height lays the control out again.
  TgxSize* ItemImageSize() const { return FOptionsView->Item()->Image()->Size(); }
  bool ItemShowImageFrame() const { return FOptionsView->Item()->Image()->ShowFrame(); }
  void SetItemShowImageFrame(bool Value) { FOptionsView->Item()->Image()->SetShowFrame(Value); }
  TgxPosition ItemTextPosition() const { return FOptionsView->Item()->Text()->Position(); }
  void SetItemTextPosition(TgxPosition Value) { FOptionsView->Item()->Text()->SetPosition(Value); }

  // IkxGalleryOwner
  IkxGallery2* GetGallery() override { return FGallery; }
  TSize GetContentSize() override;
  // Public, so that code outside the control can ask for a layout. While updates are locked the
  // request is dropped and not queued; EndUpdate makes up for it.
  void LayoutChanged(TkxChangeType AType = ctHard) override;
  void SetAutoSizeMode(TkxAutoSizeMode Value) override;

 protected:
  virtual TkxGalleryControlController* CreateController();
  virtual TkxGalleryControlStructure* CreateGallery();
  virtual TkxGalleryControlOptionsBehavior* CreateOptionsBehavior();
  virtual TkxGalleryControlOptionsView* CreateOptionsView();
  virtual TkxGalleryControlPainter* CreatePainter();
  virtual TkxGalleryControlViewInfo* CreateViewInfo();
  virtual void DoClickItem(TkxGalleryItem* AItem);

  // Does not check the update lock, which is the task of LayoutChanged. For any change but a light
  // one it needs the controller as well as the view info.
  void Calculate(TkxChangeType AType) override;
  void ScrollPosChanged() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseLeave(TControl* AControl) override;
  void FocusEnter() override;
  void FocusLeave() override;
  bool CanAutoSize(Integer& NewWidth, Integer& NewHeight) override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void DoPaint() override;
  void FontChanged() override;
  void CMHintShow(TMessage& Message);

 private:
  void GalleryChanged(TObject* Sender, TkxGalleryChangeType AChangeType);
  void ImageListChanged(TObject* Sender);

  // These pointers are null before Create fills them and after Destroy frees them. The checks on
  // FController and FViewInfo depend on that, so a new part should start at null and be freed with
  // FreeAndNil too.
  TkxGalleryControlController* FController = nullptr;
  TkxGalleryControlStructure* FGallery = nullptr;
  TChangeLink* FImageChangeLink = nullptr;
  // Not owned. Notification clears it when the list is freed first.
  TCustomImageList* FImages = nullptr;
  // The number of BeginUpdate calls still open. Loading locks updates as well but is not counted
  // here.
  Integer FLockCount = 0;
  TkxGalleryControlOptionsBehavior* FOptionsBehavior = nullptr;
  TkxGalleryControlOptionsView* FOptionsView = nullptr;
  TkxGalleryControlPainter* FPainter = nullptr;
  TkxGalleryControlViewInfo* FViewInfo = nullptr;
};

// Adds no behaviour, just the published properties. A control that should show another set of
// properties derives from the base class and publishes its own.
class TkxGalleryControl : public TkxCustomGalleryControl {
  KX_CLASS(TkxGalleryControl, TkxCustomGalleryControl)
  KX_PUBLISHED(TkxGalleryControl)
};

// The unit's start-up: the control's item and group classes registered for filing. Runs once; the
// control's constructor runs it.
void kxGalleryControlInitialize();
