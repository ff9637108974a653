// The image combo box: a fixed-list combo box whose items carry a value, an image index and a
// description. The edit value is the selected item's value; the editor shows the item's image and,
// unless ShowDescriptions is off, its description; the drop-down list shows image and description per
// row (from LargeImages when set).
#pragma once

#include "ui/editors/gxComboBox.h"

enum TgxImageAlign { iaLeft, iaRight };

class TgxCustomImageComboBoxProperties;

class TgxImageComboBoxItem : public TCollectionItem {
  KX_CLASS(TgxImageComboBoxItem, TCollectionItem)
  KX_PUBLISHED(TgxImageComboBoxItem)
 public:
  // A new item takes its own index as image index while the owner's images reach that far, else -1.
  void Create(TCollection* Collection) override;
  void Assign(TPersistent* Source) override;

  const String& Description() const { return FDescription; }
  void SetDescription(const String& Value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  SmallInt Tag() const { return FTag; }
  void SetTag(SmallInt Value) { FTag = Value; }
  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& Value);
  bool IsValueStored() const { return !VarIsNull(FValue); }

 private:
  String FDescription;
  Integer FImageIndex = -1;
  SmallInt FTag = 0;
  Variant FValue = Null();
};

class TgxImageComboBoxItems : public TOwnedCollection {
  KX_CLASS(TgxImageComboBoxItems, TOwnedCollection)
 public:
  TgxImageComboBoxItem* Items(Integer AIndex) const {
    return static_cast<TgxImageComboBoxItem*>(GetItem(AIndex));
  }
  TgxImageComboBoxItem* Add() { return static_cast<TgxImageComboBoxItem*>(TCollection::Add()); }
  TgxCustomImageComboBoxProperties* Properties() const;

 protected:
  void Update(TCollectionItem* Item) override;
};

class TgxCustomImageComboBoxProperties : public TgxCustomComboBoxProperties {
  KX_CLASS(TgxCustomImageComboBoxProperties, TgxCustomComboBoxProperties)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;

  TClass GetLookupDataClass() const override;
  TClass GetViewDataClass() const override;
  TClass GetViewInfoClass() const override;
  TClass GetContainerClass() const override;
  bool HasDisplayValue() override { return false; }
  bool IsEditValueValid(Variant&, bool) override { return true; }
  TgxDataEditValueSource GetEditValueSource(bool) override { return evsValue; }
  TgxEditSupportedOperations GetSupportedOperations() override;
  void PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool AEditFocused) override;
  String GetDisplayText(const Variant& AEditValue, bool AFullText = false, bool AIsInplace = true) override;
  // Equal texts (case-sensitive) and, with images, equal image indexes.
  bool CompareDisplayValues(const Variant& AEditValue1, const Variant& AEditValue2) override;

  // The first item whose value equals AValue in type and content.
  TgxImageComboBoxItem* FindItemByValue(const Variant& AValue);
  // With ShowDescriptions, the first item whose description is AText ignoring case.
  TgxImageComboBoxItem* FindItemByText(const String& AText);
  bool FindLookupText(const String& AText) override { return FindItemByText(AText) != nullptr; }
  // The text and image of AItem (the defaults without one); the text is empty without ShowDescriptions
  // unless AIgnoreShowDescriptions.
  void InternalGetImageComboBoxDisplayValue(TgxImageComboBoxItem* AItem, String& AText, Integer& AImageIndex,
                                            bool AIgnoreShowDescriptions = false);
  void GetImageComboBoxDisplayValue(const Variant& AEditValue, String& AText, Integer& AImageIndex);

  const String& DefaultDescription() const { return FDefaultDescription; }
  void SetDefaultDescription(const String& Value);
  Integer DefaultImageIndex() const { return FDefaultImageIndex; }
  void SetDefaultImageIndex(Integer Value);
  TgxImageAlign ImageAlign() const { return FImageAlign; }
  void SetImageAlign(TgxImageAlign Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TgxImageComboBoxItems* Items() const { return FItems; }
  void SetItems(TgxImageComboBoxItems* Value);
  TCustomImageList* LargeImages() const { return FLargeImages; }
  void SetLargeImages(TCustomImageList* Value);
  bool MultiLineText() const { return FMultiLineText; }
  void SetMultiLineText(bool Value);
  bool ShowDescriptions() const { return FShowDescriptions; }
  void SetShowDescriptions(bool Value);
  bool ShowImageIndexInsteadDescription() const { return FShowImageIndexInsteadDescription; }
  void SetShowImageIndexInsteadDescription(bool Value);

 protected:
  void DoAssign(TgxCustomEditProperties* AProperties) override;

 private:
  // Changed, unless the value is the same.
  template <class T> void SetValue(T& AField, const T& AValue);

  String FDefaultDescription;
  Integer FDefaultImageIndex = -1;
  TgxImageAlign FImageAlign = iaLeft;
  TCustomImageList* FImages = nullptr;
  TChangeLink* FImagesChangeLink = nullptr;
  TgxImageComboBoxItems* FItems = nullptr;
  TCustomImageList* FLargeImages = nullptr;
  TChangeLink* FLargeImagesChangeLink = nullptr;
  bool FMultiLineText = false;
  bool FShowDescriptions = true;
  bool FShowImageIndexInsteadDescription = false;
};

class TgxImageComboBoxProperties : public TgxCustomImageComboBoxProperties {
  KX_CLASS(TgxImageComboBoxProperties, TgxCustomImageComboBoxProperties)
  KX_PUBLISHED(TgxImageComboBoxProperties)
};

class TgxImageComboBoxViewInfo : public TgxCustomTextEditViewInfo {
  KX_CLASS(TgxImageComboBoxViewInfo, TgxCustomTextEditViewInfo)
 public:
  void InternalPaint(TgxCanvas* ACanvas) override;
  void Offset(Integer DX, Integer DY) override;

  TRect ImageRect;
  bool ShowDescriptions = true;
  TgxImageAlign ImageAlign = iaLeft;
  Integer ImageIndex = -1;
  TCustomImageList* Images = nullptr;
};

class TgxImageComboBoxViewData : public TgxCustomDropDownEditViewData {
  KX_CLASS(TgxImageComboBoxViewData, TgxCustomDropDownEditViewData)
 public:
  void Calculate(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P, TgxMouseButton Button,
                 TShiftState Shift, TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  void EditValueToDrawValue(const Variant& AEditValue, TgxCustomEditViewInfo* AViewInfo) override;
  void DisplayValueToDrawValue(const Variant& ADisplayValue, TgxCustomEditViewInfo* AViewInfo) override;
  String InternalEditValueToDisplayText(const Variant& AEditValue) override;
  // Room for the image beside the text: the image's width + 5 (1 without images), and content at least
  // as high as the image.
  TSize InternalGetEditConstantPartSize(TgxCanvas* ACanvas, bool AIsInplace,
                                        const TgxEditSizeProperties& AEditSizeProperties,
                                        TSize& AMinContentSize, TgxCustomEditViewInfo* AViewInfo) override;

 private:
  void SetDrawValue(TgxImageComboBoxItem* AItem, TgxCustomEditViewInfo* AViewInfo);
  TgxCustomImageComboBoxProperties* ImageProperties() const;
};

class TgxImageComboBoxListBox : public TgxComboBoxListBox {
  KX_CLASS(TgxImageComboBoxListBox, TgxComboBoxListBox)
 public:
  // The first rows' heights. With MultiLineText the rows wrap in the popup's client width, less the
  // scroll bar when the rows are more than ARowCount or higher than the available height.
  Integer GetHeight(Integer ARowCount) override;
  // The image part (image height + 2) or the row's text + 2, whichever is higher; a row of a multi-line
  // list wraps its text in what the image column leaves of the client width. Then OnMeasureItem.
  Integer GetItemHeight(Integer AIndex = -1) override;
  // None with MultiLineText: the rows wrap in the editor's width instead.
  Integer GetItemWidth(Integer AIndex) override;
  // The widest display text plus the image column, plus the scroll bar when the rows do not all show.
  Integer GetMaxItemWidth();
  // Variable rows with MultiLineText or OnMeasureItem.
  void RecreateWindow() override;
  // The height the popup allows the list (0: no limit); GetHeight tells from it whether a scroll bar shows.
  void SetAvailableHeight(Integer Value) { FAvailableHeight = Value; }
  // The width the rows are measured in (0 unless MultiLineText) and whether it left room for a scroll bar.
  Integer RowsClientWidth() const { return FClientWidth; }
  bool HasScrollbar() const { return FHasScrollbar; }

 protected:
  // Image and description of the row, unless the owner draws it.
  bool DoDrawItem(Integer AIndex, const TRect& ARect, TOwnerDrawState AState) override;

 private:
  TgxCustomImageComboBoxProperties* ImageProperties() const;
  // LargeImages when set, else Images.
  TCustomImageList* ListImages() const;
  bool IsMultiLine() const;

  Integer FAvailableHeight = 0;
  Integer FClientWidth = 0;
  bool FHasScrollbar = false;
};

class TgxImageComboBoxLookupData : public TgxComboBoxLookupData {
  KX_CLASS(TgxImageComboBoxLookupData, TgxComboBoxLookupData)
 public:
  TClass GetListBoxClass() override;
  Integer GetItemCount() override;
  // The description, or the image index with ShowImageIndexInsteadDescription; empty outside the items.
  String GetItem(Integer AIndex) override;
  Integer GetImageIndex(Integer ARow);
  // The current item follows the editor's edit value.
  void TextChanged() override;
  // The list learns the height it may take before it measures its rows.
  TSize GetVisualAreaPreferredSize(Integer AMaxHeight, Integer AWidth = 0) override;

 private:
  TgxCustomImageComboBoxProperties* ImageProperties();
};

class TgxCustomImageComboBox : public TgxCustomComboBox {
  KX_CLASS(TgxCustomImageComboBox, TgxCustomComboBox)
 public:
  TClass GetPropertiesClass() override;
  // The value of the current item; Null without one.
  void PrepareEditValue(const Variant& ADisplayValue, Variant& EditValue, bool AEditFocused) override;
  Variant InternalGetEditingValue() override;
  Variant LookupKeyToEditValue(const Variant& AKey) override;
  void SynchronizeDisplayValue() override;
  // The edit value stays what it is when the properties change; only what it shows follows them.
  void UpdateDisplayValue() override;
  void UpdateDrawValue() override;
  TObject* GetItemObject() override { return nullptr; }
  TSize GetPopupWindowClientPreferredSize() override;

  TgxCustomImageComboBoxProperties* ActiveProperties() {
    return static_cast<TgxCustomImageComboBoxProperties*>(TgxCustomComboBox::ActiveProperties());
  }
  TgxCustomImageComboBoxProperties* Properties() const {
    return static_cast<TgxCustomImageComboBoxProperties*>(TgxCustomComboBox::Properties());
  }
  TgxImageComboBoxViewInfo* ViewInfo() const {
    return static_cast<TgxImageComboBoxViewInfo*>(TgxCustomComboBox::ViewInfo());
  }
};

class TgxImageComboBox : public TgxCustomImageComboBox {
  KX_CLASS(TgxImageComboBox, TgxCustomImageComboBox)
  KX_PUBLISHED(TgxImageComboBox)
 public:
  TClass GetPropertiesClass() override;
  TgxImageComboBoxProperties* Properties() const {
    return static_cast<TgxImageComboBoxProperties*>(TgxCustomImageComboBox::Properties());
  }
};

class TgxFilterImageComboBoxHelper : public TgxFilterComboBoxHelper {
  KX_CLASS(TgxFilterImageComboBoxHelper, TgxFilterComboBoxHelper)
 public:
  TClass GetFilterEditClass() const override;
  TgxFilterControlOperators GetSupportedFilterOperators(TgxCustomEditProperties* AProperties,
                                                        TgxValueTypeClass AValueTypeClass,
                                                        bool AExtendedSet = false) const override;
  void InitializeProperties(TgxCustomEditProperties* AProperties, TgxCustomEditProperties* AEditProperties,
                            bool AHasButtons) const override;
};

// The unit's start-up (once): the properties in the edit-properties registry with their filter helper.
void gxImageComboBoxUnitInitialize();
