// The owner-drawn list box: a light list drawn entirely by the control on the base control. Items have a
// caption, an optional image and an optional separator line under them; one item is selected, the one
// under the mouse is hot. Arrow, page, Home and End keys move the selection (Up and Down wrap around
// with LoopedNavigation), typed characters search incrementally (a pause of more than a second on the
// runtime clock starts a new search), a vertical scroll bar of the layer scrolls it line by line, and a
// caption that does not fit shows whole in a hint over the item. It is the base of drop-down lists.
#pragma once

#include "platform/forms/Controls.h"
#include "ui/foundation/basecontrol/gxControlsBase.h"
#include "ui/foundation/basecontrol/gxHintHelper.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxControlsTracking.h"
#include "ui/skins/gxLookAndFeelPainters.h"

class TkxCustomListBox;
class TkxCustomListBoxItems;

class TkxCustomListBoxItem : public TObject {
  KX_CLASS(TkxCustomListBoxItem, TObject)
 public:
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  TObject* Data() const { return FData; }
  void SetData(TObject* Value) { FData = Value; }
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  // A separator line follows the item (never under the last one).
  bool HasSeparator() const { return FHasSeparator; }
  void SetHasSeparator(bool Value);
  TkxCustomListBoxItems* Owner() const { return FOwner; }
  // The position in the owner's list; -1 without owner.
  Integer Index() const;

 private:
  friend class TkxCustomListBoxItems;
  void Changed();

  String FCaption;
  TObject* FData = nullptr;
  Integer FImageIndex = -1;
  bool FHasSeparator = false;
  TkxCustomListBoxItems* FOwner = nullptr;
};

// The items; every insertion and removal lays the control out again (unless locked).
class TkxCustomListBoxItems : public TgxObjectList {
  KX_CLASS(TkxCustomListBoxItems, TgxObjectList)
 public:
  virtual void Create(TkxCustomListBox* AOwnerControl);

  // A new item at the end, or at its place by caption (case-insensitive) when Sorted.
  TkxCustomListBoxItem* Add(const String& ACaption, Integer AImageIndex = -1, TObject* AData = nullptr);
  void BeginUpdate() { ++FLockCount; }
  void EndUpdate();
  bool IsValidIndex(Integer AIndex) const { return AIndex >= 0 && AIndex < Count(); }
  void Changed();

  TkxCustomListBoxItem* Items(Integer AIndex) const {
    return static_cast<TkxCustomListBoxItem*>(Get(AIndex));
  }
  Integer LockCount() const { return FLockCount; }
  TkxCustomListBox* OwnerControl() const { return FOwnerControl; }
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value) { FSorted = Value; }

 protected:
  void Notify(Pointer Ptr, TListNotification Action) override;

 private:
  Integer FLockCount = 0;
  TkxCustomListBox* FOwnerControl = nullptr;
  bool FSorted = false;
};

// The hint of a truncated caption; the hint control is the list box, and a point belongs to it while it
// lies in the list box.
class TkxCustomListBoxHintHelper : public TgxControlHintHelper {
  KX_CLASS(TkxCustomListBoxHintHelper, TgxControlHintHelper)
 public:
  virtual void Create(TkxCustomListBox* AOwnerControl);
  bool PtInCaller(const TPoint& P) override;

 protected:
  TgxControl* GetOwnerControl() override;

 private:
  TkxCustomListBox* FOwnerControl = nullptr;
};

class TkxCustomListBox : public TgxControl, public IgxMouseTrackingCaller {
  KX_CLASS(TkxCustomListBox, TgxControl)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // Lays the items out again (not while the items are locked), then repaints.
  void LayoutChanged();
  Integer ItemAtPos(const TPoint& P, bool AExactly) { return DoItemAtPos(P, AExactly); }
  // The rectangle of a visible item (content and separator); empty above the top index.
  TRect GetItemRect(Integer AIndex);
  Integer GetItemHeight(Integer AIndex);
  Integer CalculateContentSize(Integer AMaxItemCount) { return DoCalculateContentSize(AMaxItemCount).cy; }
  TSize ContentSize(Integer AMaxItemCount) { return DoCalculateContentSize(AMaxItemCount); }
  Integer CalculateItemHeight() { return DoCalculateItemHeight(); }
  bool IsLocked() const;

  Integer Count() const { return FItems ? FItems->Count() : 0; }
  Integer HotIndex() const { return FHotIndex; }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  bool IncrementalSearch() const { return FIncrementalSearch; }
  void SetIncrementalSearch(bool Value);
  Integer ItemHeight() const { return FItemHeight; }
  void SetItemHeight(Integer Value);
  Integer ItemIndex() const { return FItemIndex; }
  void SetItemIndex(Integer AIndex) { DoSetItemIndex(AIndex); }
  TkxCustomListBoxItems* Items() const { return FItems; }
  bool LoopedNavigation() const { return FLoopedNavigation; }
  void SetLoopedNavigation(bool Value) { FLoopedNavigation = Value; }
  const String& SearchText() const { return FSearchText; }
  Integer TopIndex() const;
  void SetTopIndex(Integer Value);
  Integer MaxTopIndex();
  Integer BottomIndex();
  Integer PageSize();
  TkxCustomListBoxHintHelper* HintHelper() const { return FHintHelper; }

  // IgxMouseTrackingCaller: the mouse left the list box.
  using TgxControl::MouseLeave;
  void MouseLeave() override;

 protected:
  virtual void AdjustItemFont(TFont* AFont, TkxCustomListBoxItem* AItem, TgxButtonState AState);
  virtual bool CanShowHint(Integer AIndex, TRect& AItemRect, TRect& ATextRect);
  virtual void CheckFocusedItemIndex();
  virtual void CheckTopItemIndex();
  virtual void DoLayoutChanged();
  virtual bool GetHasSeparator(TkxCustomListBoxItem* AItem);
  virtual TClass GetItemsClass();
  virtual bool IsIncSearchChar(Char AChar);
  virtual bool IsStartIncSearchChar(Char AChar);
  virtual void MeasureItemHeight(Integer AIndex, Integer& AHeight);
  virtual bool ProcessKeyPress(Char& AKey);
  virtual bool ProcessNavigationKey(Word& AKey, TShiftState AShift);
  virtual void DoSetItemIndex(Integer AIndex);
  virtual TRect GetImageOffsets() { return TRect(2, 2, 2, 2); }
  virtual TSize GetImageSize();
  virtual void GetItemPartsRects(TkxCustomListBoxItem* AItem, const TRect& R, TRect& ASeparatorRect,
                                 TRect& AContentRect);
  virtual TgxButtonState GetItemState(Integer AIndex);
  virtual TRect GetItemsAreaRect() { return ClientBounds(); }
  virtual TColor GetTextColor(TkxCustomListBoxItem* AItem, TgxButtonState AState);
  virtual Integer GetTextFlags();
  virtual TRect GetTextOffsets() { return TRect(2, 2, 2, 2); }
  virtual void DrawBackground(TgxCanvas* ACanvas);
  virtual void DrawItem(TgxCanvas* ACanvas, const TRect& R, TkxCustomListBoxItem* AItem,
                        TgxButtonState AState);
  virtual void DrawItemBackground(TgxCanvas* ACanvas, const TRect& R, TkxCustomListBoxItem* AItem,
                                  TgxButtonState AState);
  virtual void DrawItemImage(TgxCanvas* ACanvas, const TRect& R, TkxCustomListBoxItem* AItem,
                             TgxButtonState AState);
  virtual void DrawItemText(TgxCanvas* ACanvas, const TRect& R, TkxCustomListBoxItem* AItem,
                            TgxButtonState AState);
  virtual void DrawItemSeparator(TgxCanvas* ACanvas, const TRect& R, TkxCustomListBoxItem* AItem);
  virtual void ClearIncrementalSearch();
  virtual bool DoIncrementalSearch(Char AChar);
  virtual TSize DoCalculateContentSize(Integer AMaxItemCount);
  virtual Integer DoCalculateItemHeight();
  virtual Integer DoItemAtPos(const TPoint& P, bool AExactly);

  // The column of images at the left of the client bounds: 0 wide without images.
  TRect GetImagesAreaRect();
  TRect GetItemImageRect(const TRect& AContentRect);
  TRect GetItemTextRect(const TRect& AContentRect);
  void SetHotIndex(Integer AIndex);
  void InvalidateItem(Integer AIndex);
  void MakeVisible(Integer AIndex);

  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CreateParams(TCreateParams& Params) override;
  void DoPaint() override;
  void EraseBackground(TgxCanvas*, const TRect&) override {}
  bool HasBackground() override { return false; }
  void BoundsChanged() override;
  void InitScrollBarsParameters() override;
  void Scroll(TScrollBarKind AScrollBarKind, TScrollCode AScrollCode, Integer& AScrollPos) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseEnter(TControl* AControl) override;
  void MouseLeave(TControl* AControl) override;
  void FocusChanged() override;

 private:
  void DoImageListChanged();
  void UpdateHotItem();
  void UpdateHint();

  TChangeLink* FChangeLink = nullptr;
  TkxCustomListBoxHintHelper* FHintHelper = nullptr;
  Integer FHotIndex = -1;
  TCustomImageList* FImages = nullptr;
  bool FIncrementalSearch = true;
  Integer FItemHeight = 16;
  Integer FItemIndex = -1;
  TkxCustomListBoxItems* FItems = nullptr;
  bool FLoopedNavigation = false;
  String FSearchText;
  DWORD FStartIncrementalSearch = 0;
  Integer FTopIndex = 0;
  bool FMouseTracking = false;
};

// Registers the list box's class for streaming once (the units loader unregisters it).
void gxListBoxUnitInitialize();
