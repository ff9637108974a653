// The check list box: captioned items, each with a check mark and an enabled flag, in an editor container
// around an owner-drawn inner list box. The items' states together are the control's edit value in one of
// the check-state formats (gxCheckStates.h). Hot, pressed and captured checks follow the mouse; a click
// on a check, Space or a double click toggles the selected item, and OnClickCheck reports each toggle the
// user makes.
#pragma once

#include <functional>

#include "ui/controls/gxCheckMarks.h"
#include "ui/controls/gxCheckStates.h"
#include "ui/editors/gxContainerStyle.h"
#include "ui/editors/gxEdit.h"
#include "ui/editors/gxInnerListBox.h"
#include "ui/foundation/gxDataStorage.h"

class TgxCustomCheckListBox;
class TgxCustomInnerCheckListBox;

enum TgxCheckListBoxImageLayout { ilBeforeChecks, ilAfterChecks };

using TgxClickCheckEvent = std::function<void(TObject* Sender, Integer AIndex, TgxCheckBoxState APrevState,
                                              TgxCheckBoxState ANewState)>;
using TgxCheckStatesToEditValueEvent =
    std::function<void(TObject* Sender, const TgxCheckStates& ACheckStates, Variant& AEditValue)>;
using TgxEditValueToCheckStatesEvent =
    std::function<void(TObject* Sender, const Variant& AEditValue, TgxCheckStates& ACheckStates)>;

class TgxCheckListBoxItem : public TgxCaptionItem {
  KX_CLASS(TgxCheckListBoxItem, TgxCaptionItem)
  KX_PUBLISHED(TgxCheckListBoxItem)
 public:
  void Create(TCollection* Collection) override;
  void Assign(TPersistent* Source) override;

  bool Checked() const { return FState == cbsChecked; }
  void SetChecked(bool Value) { SetState(Value ? cbsChecked : cbsUnchecked); }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  TObject* ItemObject() const { return FItemObject; }
  void SetItemObject(TObject* Value) { FItemObject = Value; }
  TgxCheckBoxState State() const { return FState; }
  void SetState(TgxCheckBoxState Value);
  const String& Text() const { return Caption(); }
  void SetText(const String& Value) { SetCaption(Value); }
  // The inner list box of the item's collection, or none.
  TgxCustomInnerCheckListBox* CheckListBox() const;

 protected:
  String GetDisplayName() const override;

 private:
  bool FEnabled = true;
  Integer FImageIndex = -1;
  TObject* FItemObject = nullptr;
  TgxCheckBoxState FState = cbsUnchecked;
};

class TgxCheckListBoxItems : public TgxCaptionItems {
  KX_CLASS(TgxCheckListBoxItems, TgxCaptionItems)
 public:
  void Destroy() override;

  TgxCheckListBoxItem* Items(Integer AIndex) const {
    return static_cast<TgxCheckListBoxItem*>(GetItem(AIndex));
  }
  TgxCheckListBoxItem* Add() { return static_cast<TgxCheckListBoxItem*>(TCollection::Add()); }
  // The first item whose text equals AText without case, else -1.
  Integer IndexOf(const String& AText);
  // Locking counts up; unlocking counts down and, with AFire, tells of a change when the last lock goes.
  void LockChanged(bool ALock, bool AFire = false);
  bool IsChangeLocked() const { return FChangedLockCount > 0; }
  TgxCustomInnerCheckListBox* CheckListBox() const { return FCheckListBox; }
  void SetCheckListBox(TgxCustomInnerCheckListBox* Value) { FCheckListBox = Value; }

 protected:
  void Update(TCollectionItem* AItem) override;
  void Notify(TCollectionItem* AItem, TCollectionNotification AAction) override;

 private:
  Integer FChangedLockCount = 0;
  TgxCustomInnerCheckListBox* FCheckListBox = nullptr;
};

struct TgxCheckListBoxMetrics {
  Integer CheckFrameWidth;
  Integer ContentOffset;
  Integer ImageFrameWidth;
  Integer TextAreaOffset;
  Integer TextOffset;
  Integer TextWidthCorrection;
};

class TgxCustomInnerCheckListBox : public TgxCustomInnerListBox {
  KX_CLASS(TgxCustomInnerCheckListBox, TgxCustomInnerListBox)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // --- introduced virtual operations, in slot order
  virtual Integer GetCheckRegionWidth();
  virtual TgxCheckListBoxMetrics GetMetrics();
  virtual Integer GetStandardItemHeight();
  virtual void FullRepaint();
  virtual void InvalidateItem(Integer AIndex);
  virtual void DoClickCheck(Integer AIndex, TgxCheckBoxState APrevState, TgxCheckBoxState ANewState);
  // The check drawing and the item height follow the look and feel.
  void LookAndFeelChanged(TObject* Sender) override;

  // The item whose check area holds the point, else -1.
  Integer GetCheckAt(Integer X, Integer Y);
  TSize CheckAreaSize();
  TRect GetCheckAreaRect(const TRect& AItemRect);
  TRect GetCheckRect(const TRect& AItemRect);
  // Where an item's image goes: before or after its check, centred in the row, the image list's size.
  TRect GetImageRect(const TRect& AItemRect);
  // The container's image list holds images.
  bool HasImages();
  void InvalidateCheck(Integer AIndex);
  // The user's toggle of an item: unchecked, (grayed,) checked, unchecked ... then OnClickCheck.
  void ToggleClickCheck(Integer AIndex);

  TgxCheckListBoxItems* CheckItems() const { return FCheckItems; }
  TgxCustomCheckListBox* CheckListBoxContainer() const;
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  bool AllowDblClickToggle() const { return FAllowDblClickToggle; }
  void SetAllowDblClickToggle(bool Value) { FAllowDblClickToggle = Value; }
  TBitmap* Glyph();
  void SetGlyph(TBitmap* Value);
  Integer GlyphCount() const { return FGlyphCount; }
  void SetGlyphCount(Integer Value);
  Integer CapturedCheckIndex() const { return FCapturedCheckIndex; }
  Integer HotCheckIndex() const { return FHotCheckIndex; }
  Integer PressedCheckIndex() const { return FPressedCheckIndex; }
  // No check is hot, pressed or captured (the items they named are gone).
  void ResetCheckIndexes();

  TgxClickCheckEvent OnClickCheck;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) override;
  void KeyPress(Char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseLeave() override;
  void DblClick() override;

 private:
  bool IsItemEnabled(Integer AIndex);
  void SetHotCheckIndex(Integer Value);
  void SetPressedCheckIndex(Integer Value);
  // The hot check from the cursor's place (after scrolling).
  void UpdateHotCheckFromCursor();

  bool FAllowGrayed = false;
  bool FAllowDblClickToggle = true;
  Integer FCapturedCheckIndex = -1;
  TgxCheckListBoxItems* FCheckItems = nullptr;
  TBitmap* FGlyph = nullptr;
  Integer FGlyphCount = 6;
  Integer FHotCheckIndex = -1;
  TgxCheckListBoxMetrics FMetrics{};
  Integer FNewPressedCheckIndex = -1;
  bool FNewPressedCheckItemFullyVisible = false;
  Integer FPressedCheckIndex = -1;
};

class TgxCustomCheckListBox : public TgxCustomEditContainer {
  KX_CLASS(TgxCustomCheckListBox, TgxCustomEditContainer)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // --- introduced virtual operations, in slot order
  virtual void DrawItemText(TgxCanvas* ACanvas, const String& AText, TRect R);
  virtual void DoEditValueChanged();
  virtual TClass GetInnerCheckListBoxClass();
  virtual void SetEditValue(const Variant& Value);
  virtual bool IsValueValid(const Variant& AValue, bool AAllowEmpty);
  virtual Integer GetHeight(Integer ARowCount);
  virtual Integer GetItemWidth(Integer AIndex);

  // The item drawing of the inner list: check, colours, text, then OnDrawItem.
  void DrawItem(TgxCanvas* ACanvas, Integer AIndex, const TRect& ARect, TOwnerDrawState AState);
  // The states read again from the value (or the event), written to the items without change events.
  void UpdateCheckStates();
  // The value made again from the items' states (or the event).
  void UpdateEditValue();
  // The collection's change: the format must allow the items.
  void ItemsChanged(TgxOwnedInterfacedCollection* Sender, TCollectionItem* AItem);
  void SynchronizeInnerListBoxItems();
  void LookAndFeelChanged();
  TgxCheckStatesValueFormatEx ActualEditValueFormat() const;
  // With IntegralHeight: AHeight when whole rows (and the scroll bars they need) fill it exactly, else the
  // height of the most rows that fit, at least one.
  Integer GetOptimalHeight(Integer AHeight);

  // --- properties
  TgxCustomInnerCheckListBox* InnerCheckListBox() const { return FInnerCheckListBox; }
  TgxCheckListBoxItems* Items() const { return FInnerCheckListBox->CheckItems(); }
  void SetItems(TgxCheckListBoxItems* Value);
  Integer Count() const { return Items()->TCollection::Count(); }
  const Variant& EditValue() const { return FEditValue; }
  TgxCheckStatesValueFormat EditValueFormat() const { return FEditValueFormat; }
  Integer GlyphCount() const { return FInnerCheckListBox->GlyphCount(); }
  void SetGlyphCount(Integer Value) { FInnerCheckListBox->SetGlyphCount(Value); }
  void SetEditValueFormat(TgxCheckStatesValueFormat Value);
  bool IsModified() const { return FIsModified; }
  bool AllowGrayed() const { return FInnerCheckListBox->AllowGrayed(); }
  void SetAllowGrayed(bool Value) { FInnerCheckListBox->SetAllowGrayed(Value); }
  bool AllowDblClickToggle() const { return FInnerCheckListBox->AllowDblClickToggle(); }
  void SetAllowDblClickToggle(bool Value) { FInnerCheckListBox->SetAllowDblClickToggle(Value); }
  bool ShowChecks() const { return FShowChecks; }
  void SetShowChecks(bool Value);
  bool Sorted() const { return Items()->Sorted(); }
  void SetSorted(bool Value) { Items()->SetSorted(Value); }
  Integer ItemIndex() const { return FInnerCheckListBox->ItemIndex(); }
  void SetItemIndex(Integer Value) { FInnerCheckListBox->SetItemIndex(Value); }
  Integer TopIndex() const { return FInnerCheckListBox->TopIndex(); }
  void SetTopIndex(Integer Value) { FInnerCheckListBox->SetTopIndex(Value); }
  Integer ItemHeight() const { return FInnerCheckListBox->ItemHeight(); }
  bool ReadOnly() { return FDataBinding->ReadOnly(); }
  void SetReadOnly(bool Value) { FDataBinding->SetReadOnly(Value); }
  TgxCustomDataBinding* DataBinding() const { return FDataBinding; }
  TgxEditBorderStyle CheckBorderStyle() const { return FCheckBorderStyle; }
  bool NativeStyle() const { return FNativeStyle; }
  TgxLookAndFeel* LookAndFeel() { return Style()->LookAndFeel(); }
  const TgxClickCheckEvent& OnClickCheck() const { return FInnerCheckListBox->OnClickCheck; }
  void SetOnClickCheck(TgxClickCheckEvent Value) { FInnerCheckListBox->OnClickCheck = std::move(Value); }

  TNotifyEvent OnEditValueChanged;
  TgxCheckStatesToEditValueEvent OnCheckStatesToEditValue;
  TgxEditValueToCheckStatesEvent OnEditValueToCheckStates;
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TgxCheckListBoxImageLayout ImageLayout() const { return FImageLayout; }
  void SetImageLayout(TgxCheckListBoxImageLayout Value);
  bool IntegralHeight() const { return FIntegralHeight; }
  void SetIntegralHeight(bool Value);
  TListBoxStyle ListStyle() const { return FListStyle; }
  // lbOwnerDrawVariable: rows of the heights OnMeasureItem gives; any other: owner-drawn fixed rows.
  void SetListStyle(TListBoxStyle Value);
  const TMeasureItemEvent& OnMeasureItem() const { return FInnerCheckListBox->OnMeasureItem; }
  void SetOnMeasureItem(TMeasureItemEvent Value);

  TDrawItemEvent OnDrawItem;

 protected:
  void CreateHandle() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  bool CanResize(Integer& NewWidth, Integer& NewHeight) override;
  void DoSetSize() override;
  // List-box messages sent to the control are the inner list's.
  void WndProc(TMessage& Message) override;
  bool IsReadOnly() override;
  // The inner list box belongs to the control and is never filed as a child.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  // Raises when the format is the 64-bit mask and there are more than 64 items.
  void CheckEditValueFormat();
  bool UsesIntegralHeight();

 private:
  TgxEditBorderStyle FCheckBorderStyle = ebs3D;
  Variant FEditValue;
  TgxCheckStatesValueFormat FEditValueFormat = cvfInteger;
  TgxCustomInnerCheckListBox* FInnerCheckListBox = nullptr;
  TCustomImageList* FImages = nullptr;
  TChangeLink* FImagesChangeLink = nullptr;
  TgxCheckListBoxImageLayout FImageLayout = ilBeforeChecks;
  bool FIntegralHeight = false;
  bool FIsModified = false;
  TListBoxStyle FListStyle = lbStandard;
  bool FNativeStyle = false;
  bool FShowChecks = true;
  TgxCustomDataBinding* FDataBinding = nullptr;
};

class TgxCheckListBox : public TgxCustomCheckListBox {
  KX_CLASS(TgxCheckListBox, TgxCustomCheckListBox)
  KX_PUBLISHED(TgxCheckListBox)
};

// The check list unit's start-up (its stream class) and shut-down.
void gxCheckListBoxUnitInitialize();
void gxCheckListBoxUnitFinalize();
