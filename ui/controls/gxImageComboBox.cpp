// The image combo box.
#include "ui/controls/gxImageComboBox.h"

#include <algorithm>

#include "platform/forms/ImgList.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/SysUtils.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/gxGraphicsImages.h"
#include "ui/foundation/kxCore.h"

namespace {

// Implements a combo box editor whose value is chosen from a collection of items, each tying a
// Variant value to a description and an image index. The properties object owns the items and
// matches an edit value to an item; the view data turns that match into text and an image index,
// and the view info paints them. In the drop-down, the lookup key is the position of an item in
// the collection, and the editor converts between key and edit value. Changes to items or image
// lists end in Changed on the properties object. A use count guards the registration of the editor
// at start-up.
Integer gImageComboBoxUnitCount = 0;

} // namespace

// ---------------------------------------------------------------------------------------------------
// TgxImageComboBoxItem, TgxImageComboBoxItems

void TgxImageComboBoxItem::PublishProperties(TPropertyTable& T) {
  using C = TgxImageComboBoxItem;
  T.Str(u"Description", &C::Description, &C::SetDescription);
  T.Int(u"ImageIndex", &C::ImageIndex, &C::SetImageIndex);
  // Tag declares a default of 0, while ImageIndex declares none because Create picks its starting
  // value from the item's position.
  T.Int(u"Tag", &C::Tag, &C::SetTag).Default(0);
  T.Var(u"Value", &C::Value, &C::SetValue).Stored(&C::IsValueStored);
}

// The base constructor has already added the item to the collection, so Count includes it and
// Count - 1 is its own position. With 5 images the third item gets image 2, while a sixth gets -1,
// meaning no image. The same -1 stays when the collection belongs to no properties object or no
// image list is set.
void TgxImageComboBoxItem::Create(TCollection* Collection) {
  Inherited::Create(Collection);
  FValue = Null();
  FImageIndex = -1;
  auto* AItems = dynamic_cast<TgxImageComboBoxItems*>(Collection);
  TgxCustomImageComboBoxProperties* AProperties = AItems ? AItems->Properties() : nullptr;
  if (AProperties && AProperties->Images() && AProperties->Images()->Count() >= AItems->Count())
    FImageIndex = AItems->Count() - 1;
}

// Writes the fields directly rather than through the setters, so copying four values raises one
// change notification instead of up to four. A source of another type is left to the base class.
void TgxImageComboBoxItem::Assign(TPersistent* Source) {
  auto* ASource = dynamic_cast<TgxImageComboBoxItem*>(Source);
  if (!ASource) {
    Inherited::Assign(Source);
    return;
  }
  FDescription = ASource->FDescription;
  FImageIndex = ASource->FImageIndex;
  FTag = ASource->FTag;
  FValue = ASource->FValue;
  Changed(false);
}

void TgxImageComboBoxItem::SetDescription(const String& Value) {
  if (FDescription == Value) return;
  FDescription = Value;
  Changed(false);
}

void TgxImageComboBoxItem::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Changed(false);
}

// Uses the same exact comparison as FindItemByValue, so a value counts as unchanged here just when
// a lookup would treat both as the same.
void TgxImageComboBoxItem::SetValue(const Variant& Value) {
  if (InternalVarEqualsExact(FValue, Value)) return;
  FValue = Value;
  Changed(false);
}

// Gives null when the owner is not an image combo box properties object; Create and Update both
// test for that.
TgxCustomImageComboBoxProperties* TgxImageComboBoxItems::Properties() const {
  return dynamic_cast<TgxCustomImageComboBoxProperties*>(GetOwner());
}

// The changed item is ignored: a change to one item is passed on as a change of the whole
// properties object.
void TgxImageComboBoxItems::Update(TCollectionItem*) {
  if (TgxCustomImageComboBoxProperties* AProperties = Properties()) AProperties->Changed();
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomImageComboBoxProperties

void TgxImageComboBoxProperties::PublishProperties(TPropertyTable& T) {
  using C = TgxImageComboBoxProperties;
  static const char16_t* const kAligns[] = {u"iaLeft", u"iaRight"};
  T.Str(u"DefaultDescription", &C::DefaultDescription, &C::SetDefaultDescription);
  T.Int(u"DefaultImageIndex", &C::DefaultImageIndex, &C::SetDefaultImageIndex).Default(-1);
  T.Int(u"DropDownRows", &C::DropDownRows, &C::SetDropDownRows).Default(8);
  T.Enum(u"ImageAlign", &C::ImageAlign, &C::SetImageAlign, kAligns).Default(iaLeft);
  T.Component(u"Images", &C::Images, &C::SetImages);
  T.Object(u"Items", &C::Items);
  T.Component(u"LargeImages", &C::LargeImages, &C::SetLargeImages);
  T.Bool(u"MultiLineText", &C::MultiLineText, &C::SetMultiLineText).Default(false);
  T.Bool(u"ShowDescriptions", &C::ShowDescriptions, &C::SetShowDescriptions).Default(true);
  T.Event(u"OnDrawItem", &C::OnDrawItem);
  T.Event(u"OnMeasureItem", &C::OnMeasureItem);
}

// The items take this object as owner, which is how TgxImageComboBoxItems::Properties finds its
// way back. Each image list has its own change link, so edits inside a list also reach Changed.
void TgxCustomImageComboBoxProperties::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  FItems = New<TgxImageComboBoxItems>(this, TgxImageComboBoxItem::StaticClass());
  FImagesChangeLink = New<TChangeLink>();
  FImagesChangeLink->SetOnChange([this](TObject*) { Changed(); });
  FLargeImagesChangeLink = New<TChangeLink>();
  FLargeImagesChangeLink->SetOnChange([this](TObject*) { Changed(); });
  // Set on the field directly, so no change notification is raised during construction.
  FDropDownListStyle = lsFixedList;
}

// The image lists are detached first because SetImages and SetLargeImages still pass the change
// links along; freeing the links earlier would hand over dead objects.
void TgxCustomImageComboBoxProperties::Destroy() {
  SetImages(nullptr);
  SetLargeImages(nullptr);
  FreeAndNil(FImagesChangeLink);
  FreeAndNil(FLargeImagesChangeLink);
  FreeAndNil(FItems);
  Inherited::Destroy();
}

// This and the next three overrides name classes that belong together. The static_casts in
// ImageProperties and Calculate do no check at run time, so they hold only while these pairings
// do.
TClass TgxCustomImageComboBoxProperties::GetLookupDataClass() const {
  return TgxImageComboBoxLookupData::StaticClass();
}

TClass TgxCustomImageComboBoxProperties::GetViewDataClass() const {
  return TgxImageComboBoxViewData::StaticClass();
}

TClass TgxCustomImageComboBoxProperties::GetViewInfoClass() const {
  return TgxImageComboBoxViewInfo::StaticClass();
}

TClass TgxCustomImageComboBoxProperties::GetContainerClass() const {
  return TgxImageComboBox::StaticClass();
}

// Hot tracking depends on there being a button. Incremental search depends on visible
// descriptions, since FindItemByText finds nothing without them.
TgxEditSupportedOperations TgxCustomImageComboBoxProperties::GetSupportedOperations() {
  TgxEditSupportedOperations AResult{esoEditing, esoFiltering, esoHorzAlignment, esoSorting,
                                     esoSortingByDisplayText};
  if (Buttons()->Count() > 0) AResult.Include(esoHotTrack);
  if (FShowDescriptions) AResult.Include(esoIncSearch);
  return AResult;
}

// Shared by the simple setters: an equal value returns early, so Changed runs only for a real
// difference.
template <class T> void TgxCustomImageComboBoxProperties::SetValue(T& AField, const T& AValue) {
  if (AField == AValue) return;
  AField = AValue;
  Changed();
}

void TgxCustomImageComboBoxProperties::SetDefaultDescription(const String& Value) {
  SetValue(FDefaultDescription, Value);
}

void TgxCustomImageComboBoxProperties::SetDefaultImageIndex(Integer Value) {
  SetValue(FDefaultImageIndex, Value);
}

void TgxCustomImageComboBoxProperties::SetImageAlign(TgxImageAlign Value) {
  SetValue(FImageAlign, Value);
}

void TgxCustomImageComboBoxProperties::SetMultiLineText(bool Value) {
  SetValue(FMultiLineText, Value);
}

void TgxCustomImageComboBoxProperties::SetShowDescriptions(bool Value) {
  SetValue(FShowDescriptions, Value);
}

void TgxCustomImageComboBoxProperties::SetShowImageIndexInsteadDescription(bool Value) {
  SetValue(FShowImageIndexInsteadDescription, Value);
}

// Passing the field together with its change link lets the helper swap the list and the
// notification in one go. Assigning FImages alone would leave the link on the old list.
void TgxCustomImageComboBoxProperties::SetImages(TCustomImageList* Value) {
  gxSetImageList(Value, FImages, FImagesChangeLink, nullptr);
}

void TgxCustomImageComboBoxProperties::SetLargeImages(TCustomImageList* Value) {
  gxSetImageList(Value, FLargeImages, FLargeImagesChangeLink, nullptr);
}

// Copies the contents into the existing collection; the caller keeps its own object and FItems is
// never replaced.
void TgxCustomImageComboBoxProperties::SetItems(TgxImageComboBoxItems* Value) {
  FItems->Assign(Value);
  Changed();
}

// A source of another properties class contributes only what the base class copies. The item
// contents are copied, but the image lists are shared by pointer and go through their setters so
// that this object's change links follow them.
void TgxCustomImageComboBoxProperties::DoAssign(TgxCustomEditProperties* AProperties) {
  Inherited::DoAssign(AProperties);
  auto* ASource = dynamic_cast<TgxCustomImageComboBoxProperties*>(AProperties);
  if (!ASource) return;
  FDefaultDescription = ASource->FDefaultDescription;
  FDefaultImageIndex = ASource->FDefaultImageIndex;
  FImageAlign = ASource->FImageAlign;
  FShowImageIndexInsteadDescription = ASource->FShowImageIndexInsteadDescription;
  SetImages(ASource->FImages);
  FItems->Assign(ASource->FItems);
  SetLargeImages(ASource->FLargeImages);
  FMultiLineText = ASource->FMultiLineText;
  FShowDescriptions = ASource->FShowDescriptions;
}

// Scans in collection order, so among items with equal values the first one wins. Null means no
// match, and callers then fall back to the defaults.
TgxImageComboBoxItem* TgxCustomImageComboBoxProperties::FindItemByValue(const Variant& AValue) {
  for (Integer I = 0; I < FItems->Count(); ++I)
    if (InternalVarEqualsExact(FItems->Items(I)->Value(), AValue)) return FItems->Items(I);
  return nullptr;
}

// The comparison ignores case and the first match wins. With descriptions hidden there is no text
// to search by, so the result is null.
TgxImageComboBoxItem* TgxCustomImageComboBoxProperties::FindItemByText(const String& AText) {
  if (!FShowDescriptions) return nullptr;
  for (Integer I = 0; I < FItems->Count(); ++I)
    if (AnsiSameText(FItems->Items(I)->Description(), AText)) return FItems->Items(I);
  return nullptr;
}

// A null item stands for an unmatched value and yields the default image index and default
// description. The image index is set whatever the flags say. When the index replaces the
// description, an item with image 3 gives the text "3", and an unmatched value gives the default
// index as text. AIgnoreShowDescriptions keeps the text even when descriptions are hidden.
void TgxCustomImageComboBoxProperties::InternalGetImageComboBoxDisplayValue(TgxImageComboBoxItem* AItem,
                                                                            String& AText,
                                                                            Integer& AImageIndex,
                                                                            bool AIgnoreShowDescriptions) {
  AImageIndex = AItem ? AItem->ImageIndex() : FDefaultImageIndex;
  if (!FShowDescriptions && !AIgnoreShowDescriptions)
    AText.clear();
  else if (FShowImageIndexInsteadDescription)
    AText = IntToStr(AImageIndex);
  else
    AText = AItem ? AItem->Description() : FDefaultDescription;
}

void TgxCustomImageComboBoxProperties::GetImageComboBoxDisplayValue(const Variant& AEditValue, String& AText,
                                                                    Integer& AImageIndex) {
  InternalGetImageComboBoxDisplayValue(FindItemByValue(AEditValue), AText, AImageIndex);
}

// Passes true to ignore ShowDescriptions, so callers that need text still get it when the editor
// shows only images. The image index is required by the call but not used.
void TgxCustomImageComboBoxProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue,
                                                           bool) {
  String AText;
  Integer AImageIndex = -1;
  InternalGetImageComboBoxDisplayValue(FindItemByValue(AEditValue), AText, AImageIndex, true);
  DisplayValue = AText;
}

// Goes through PrepareDisplayValue and so returns text even with hidden descriptions, unlike the
// view data's InternalEditValueToDisplayText.
String TgxCustomImageComboBoxProperties::GetDisplayText(const Variant& AEditValue, bool, bool) {
  Variant ADisplayValue;
  PrepareDisplayValue(AEditValue, ADisplayValue, false);
  return VarToStr(ADisplayValue);
}

// Two values look alike when their texts match and, if Images is set, their image indexes match
// too. Items both described as "Open" with images 1 and 2 are equal without an image list and
// different with one.
bool TgxCustomImageComboBoxProperties::CompareDisplayValues(const Variant& AEditValue1,
                                                            const Variant& AEditValue2) {
  String AText1, AText2;
  Integer AIndex1 = -1, AIndex2 = -1;
  GetImageComboBoxDisplayValue(AEditValue1, AText1, AIndex1);
  GetImageComboBoxDisplayValue(AEditValue2, AText2, AIndex2);
  return AText1 == AText2 && (!FImages || AIndex1 == AIndex2);
}

// ---------------------------------------------------------------------------------------------------
// TgxImageComboBoxViewInfo, TgxImageComboBoxViewData

void TgxImageComboBoxViewInfo::InternalPaint(TgxCanvas* ACanvas) {
  if (!ACanvas->RectVisible(Bounds)) return;
  Inherited::InternalPaint(ACanvas);
  // An index outside the list, including the -1 used for no image, leaves just what the base class
  // painted.
  if (!Images || ImageIndex < 0 || ImageIndex >= Images->Count()) return;
  ACanvas->SaveClipRegion();
  // Declared right after the save so the clip region is restored on every way out, including the
  // return below when the image lies wholly outside the border.
  auto ARestore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
  TRect AClip;
  if (!gxRectIntersect(AClip, ImageRect, BorderRect)) return;
  ACanvas->IntersectClipRect(AClip);
  // Draws into the full ImageRect and lets the clip cut off what passes the border, so a partly
  // visible image is cropped instead of scaled down.
  gxDrawImage(ACanvas, ImageRect, nullptr, Images, ImageIndex, ifmNormal, Enabled ? idmNormal : idmDisabled);
}

// ImageRect is unknown to the base class, so it has to be moved here; otherwise the image would
// stay behind when the rest of the view info shifts.
void TgxImageComboBoxViewInfo::Offset(Integer DX, Integer DY) {
  Inherited::Offset(DX, DY);
  ImageRect = gxRectOffset(ImageRect, DX, DY);
}

TgxCustomImageComboBoxProperties* TgxImageComboBoxViewData::ImageProperties() const {
  return static_cast<TgxCustomImageComboBoxProperties*>(Properties());
}

// Splits the client area between image and text after the base class has filled ClientRect and
// TextRect. For a client area from 0 to 100 and a left-aligned image 16 wide, the image spans 2 to
// 18. In place, the text starts at 18 + 6 = 24; standalone it starts at 18 + 4 = 22 and the later
// inset of 2 brings it to 24 as well.
void TgxImageComboBoxViewData::Calculate(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P,
                                         TgxMouseButton Button, TShiftState Shift,
                                         TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  Inherited::Calculate(ACanvas, ABounds, P, Button, Shift, AViewInfo, AIsMouseEvent);
  auto* AInfo = static_cast<TgxImageComboBoxViewInfo*>(AViewInfo);
  TgxCustomImageComboBoxProperties* AProperties = ImageProperties();
  AInfo->ImageAlign = AProperties->ImageAlign();
  AInfo->Images = AProperties->Images();
  AInfo->ShowDescriptions = AProperties->ShowDescriptions();
  TRect AText = IsInplace() ? AInfo->TextRect : AInfo->ClientRect;
  AInfo->ImageRect = TRect();
  if (AInfo->Images) {
    const TSize AImage(AInfo->Images->Width(), AInfo->Images->Height());
    const TRect AArea = gxRectInflate(AInfo->ClientRect, -2, 0);
    TRect R = AArea;
    // Standalone editors get the smaller gap because their text rectangle is inset by another 2
    // further down.
    const Integer AGap = IsInplace() ? 6 : 4;
    // An image at least as wide as the area takes all of it and leaves no room for text.
    if (AImage.cx >= AArea.Width())
      AText = TRect();
    else if (!AInfo->ShowDescriptions)
      R = gxRectCenterHorizontally(AArea, AImage.cx);
    else if (AInfo->ImageAlign == iaRight) {
      R.Left = R.Right - AImage.cx;
      AText.Right = R.Left - AGap;
    } else {
      R.Right = R.Left + AImage.cx;
      AText.Left = R.Right + AGap;
    }
    // A lower image is centred: 16 high in a 20 high area runs from 2 to 18. A taller one keeps
    // the full height of the area.
    if (AImage.cy < R.Height()) R = gxRectCenterVertically(R, AImage.cy);
    AInfo->ImageRect = R;
  }
  if (!IsInplace()) {
    if (!AInfo->Images) AText = AInfo->ClientRect;
    AText = gxRectInflate(AText, -2, -1);
    AInfo->DrawSelectionBar = false;
  }
  AInfo->TextRect = AText;
  // Clears the text last, so no description set earlier is drawn beside or over a centred image.
  if (!AInfo->ShowDescriptions) AInfo->Text.clear();
}

// Both conversion routes below end here, which keeps Text and ImageIndex taken from the same item.
// A null item selects the defaults.
void TgxImageComboBoxViewData::SetDrawValue(TgxImageComboBoxItem* AItem, TgxCustomEditViewInfo* AViewInfo) {
  auto* AInfo = static_cast<TgxImageComboBoxViewInfo*>(AViewInfo);
  String AText;
  Integer AImageIndex = -1;
  ImageProperties()->InternalGetImageComboBoxDisplayValue(AItem, AText, AImageIndex);
  AInfo->Text = AText;
  AInfo->ImageIndex = AImageIndex;
}

void TgxImageComboBoxViewData::EditValueToDrawValue(const Variant& AEditValue,
                                                    TgxCustomEditViewInfo* AViewInfo) {
  SetDrawValue(ImageProperties()->FindItemByValue(AEditValue), AViewInfo);
}

// The display value is ignored because a text cannot tell apart two items with the same
// description. The current lookup key is tried first as an item position, then the edit value is
// matched; if neither finds an item, the defaults are drawn.
void TgxImageComboBoxViewData::DisplayValueToDrawValue(const Variant&, TgxCustomEditViewInfo* AViewInfo) {
  TgxCustomImageComboBoxProperties* AProperties = ImageProperties();
  TgxImageComboBoxItem* AItem = nullptr;
  auto* AEdit = dynamic_cast<TgxCustomImageComboBox*>(Edit());
  if (AEdit && AEdit->LookupData()) {
    const Integer AKey = AEdit->LookupData()->GetCurrentKey().AsInteger();
    if (AKey >= 0 && AKey < AProperties->Items()->Count()) AItem = AProperties->Items()->Items(AKey);
  }
  if (!AItem && AEdit) AItem = AProperties->FindItemByValue(AEdit->EditValue());
  SetDrawValue(AItem, AViewInfo);
}

// Follows ShowDescriptions, so the result is empty when the editor shows images only.
String TgxImageComboBoxViewData::InternalEditValueToDisplayText(const Variant& AEditValue) {
  String AText;
  Integer AImageIndex = -1;
  ImageProperties()->GetImageComboBoxDisplayValue(AEditValue, AText, AImageIndex);
  return AText;
}

// Makes room for the image in the size the editor asks for: the content is at least as high as an
// image, and an image 16 wide adds 16 + 5 = 21 to the width. Without an image list only 1 is
// added.
TSize TgxImageComboBoxViewData::InternalGetEditConstantPartSize(
    TgxCanvas* ACanvas, bool AIsInplace, const TgxEditSizeProperties& AEditSizeProperties,
    TSize& AMinContentSize, TgxCustomEditViewInfo* AViewInfo) {
  TSize ASize = Inherited::InternalGetEditConstantPartSize(ACanvas, AIsInplace, AEditSizeProperties,
                                                           AMinContentSize, AViewInfo);
  if (TCustomImageList* AImages = ImageProperties()->Images()) {
    AMinContentSize.cy = std::max(AMinContentSize.cy, AImages->Height());
    ASize.cx += AImages->Width() + 5;
  } else
    ASize.cx += 1;
  return ASize;
}

// ---------------------------------------------------------------------------------------------------
// TgxImageComboBoxListBox

TgxCustomImageComboBoxProperties* TgxImageComboBoxListBox::ImageProperties() const {
  // Null while the list box has no combo box, so callers must test the result before using it.
  return FComboBox ? static_cast<TgxCustomImageComboBoxProperties*>(FComboBox->ActiveProperties()) : nullptr;
}

// The drop-down prefers the large images, while the editor itself draws from Images. One image
// index serves both lists, so the range has to be checked against whichever list is returned here.
TCustomImageList* TgxImageComboBoxListBox::ListImages() const {
  TgxCustomImageComboBoxProperties* AProperties = ImageProperties();
  if (!AProperties) return nullptr;
  return AProperties->LargeImages() ? AProperties->LargeImages() : AProperties->Images();
}

bool TgxImageComboBoxListBox::IsMultiLine() const {
  TgxCustomImageComboBoxProperties* AProperties = ImageProperties();
  return AProperties && AProperties->MultiLineText();
}

// In multi-line mode the row heights depend on the width, so FClientWidth must be set before the
// base class adds the rows up. It starts as the width of the popup's owner less the popup's side
// margins. In single-line mode both fields stay reset and the base class does all the work.
Integer TgxImageComboBoxListBox::GetHeight(Integer ARowCount) {
  FClientWidth = 0;
  FHasScrollbar = false;
  if (!IsMultiLine() || !FComboBox) return Inherited::GetHeight(ARowCount);
  FClientWidth = FComboBox->GetPopupWindowOwnerControlBounds().Width();
  if (TgxCustomEditPopupWindow* APopup = FComboBox->PopupWindow()) {
    const TRect E = APopup->ViewInfo()->GetClientExtent();
    FClientWidth -= E.Left + E.Right;
  }
  Integer AHeight = Inherited::GetHeight(ARowCount);
  const Integer ARows = FLookupData ? FLookupData->GetFilteredItemCount() : ItemCount();
  // A scroll bar is needed when the rows exceed the available height or outnumber ARowCount. It
  // narrows the text, which may wrap into more lines, so the height is measured a second time.
  // With a width of 198 and a bar of 17, the rows wrap in 181.
  if ((FAvailableHeight > 0 && AHeight > FAvailableHeight) || ARows > ARowCount) {
    FHasScrollbar = true;
    FClientWidth -= GetSystemMetrics(SM_CXVSCROLL);
    AHeight = Inherited::GetHeight(ARowCount);
  }
  return AHeight;
}

// A negative index asks for the plain one-line height, without wrapping or the measure event.
// Otherwise, with FClientWidth 181 and 16 by 16 images, the image part is 20 by 18 and the text
// wraps in 181 - 2 - 20 = 159. A wrapped text 39 high then gives a row of 41.
Integer TgxImageComboBoxListBox::GetItemHeight(Integer AIndex) {
  TCustomImageList* AImages = ListImages();
  const TSize AImagePart = AImages ? TSize(AImages->Width() + 4, AImages->Height() + 2) : TSize(0, 0);
  Integer AHeight = gxTextHeight(Font()) + 2;
  const Integer ATextWidth = FClientWidth - 2 - AImagePart.cx;
  if (AIndex >= 0 && IsMultiLine() && ATextWidth > 0) {
    TgxScreenCanvas* ACanvas = gxScreenCanvas();
    ACanvas->SetFont(Font());
    TRect R(0, 0, ATextWidth, 0);
    // Only the width of R matters going in; the call extends R to the wrapped text, and its height
    // is read back below.
    ACanvas->TextExtent(GetItem(AIndex), R, gxtfWordBreak | gxtfExpandTabs);
    AHeight = R.Height() + 2;
  }
  AHeight = std::max(AHeight, AImagePart.cy);
  kxAdjustToTouchableSize(AHeight);
  // Runs after the image and touch adjustments, so the handler sees the finished height and
  // nothing here alters it afterwards.
  if (AIndex >= 0 && FComboBox && FComboBox->IsOnMeasureItemEventAssigned()) {
    // The handler expects a position in Items, not a visible row. If filtering leaves items 2 and
    // 5, row 1 is reported as item 5.
    const Integer AItem = FLookupData ? FLookupData->GetLookupItemIndexFromFilteredItemIndex(AIndex) : AIndex;
    FComboBox->DoOnMeasureItem(AItem, gxCanvas(), AHeight);
  }
  return AHeight;
}

// Wrapped rows adapt to the width of the list, so they must not ask for one of their own.
Integer TgxImageComboBoxListBox::GetItemWidth(Integer AIndex) {
  return IsMultiLine() ? 0 : Inherited::GetItemWidth(AIndex);
}

// A fixed owner-draw list uses one height for all rows. Wrapping or a measure handler can make
// rows differ, which calls for the variable style.
void TgxImageComboBoxListBox::RecreateWindow() {
  SetItemHeight(GetItemHeight());
  const bool AVariable = IsMultiLine() || (FComboBox && FComboBox->IsOnMeasureItemEventAssigned());
  SetStyle(AVariable ? lbOwnerDrawVariable : lbOwnerDrawFixed);
}

// Measures all items, not just the filtered ones, so the width does not jump while filtering. A
// widest text of 120 with images 16 wide gives 120 + 16 + 8 = 144, plus the scroll bar once there
// are more items than DropDownRows.
Integer TgxImageComboBoxListBox::GetMaxItemWidth() {
  TgxCustomImageComboBoxProperties* AProperties = ImageProperties();
  if (!AProperties || !FLookupData) return 0;
  Integer AWidth = 0;
  for (Integer I = 0; I < FLookupData->GetItemCount(); ++I)
    AWidth = std::max(AWidth, gxTextWidth(Font(), FLookupData->GetItem(I)));
  TCustomImageList* AImages = ListImages();
  AWidth += AImages ? AImages->Width() + 8 : 4;
  if (FLookupData->GetItemCount() > AProperties->DropDownRows()) AWidth += GetSystemMetrics(SM_CXVSCROLL);
  return AWidth;
}

bool TgxImageComboBoxListBox::DoDrawItem(Integer AIndex, const TRect& ARect, TOwnerDrawState AState) {
  // True from the base class means the row is already drawn, so nothing may be painted over it.
  if (Inherited::DoDrawItem(AIndex, ARect, AState)) return true;
  TgxCustomImageComboBoxProperties* AProperties = ImageProperties();
  if (!AProperties || !FLookupData) return false;
  TgxCanvas* ACanvas = gxCanvas();
  const bool ASelected = AState.Contains(odSelected);
  ACanvas->FillRect(ARect, ASelected ? clHighlight : Color());
  // AIndex counts visible rows, while Items and GetItem need the unfiltered position. A row with
  // no item behind it still counts as drawn, since its background is filled.
  const Integer AItemIndex = FLookupData->GetLookupItemIndexFromFilteredItemIndex(AIndex);
  if (AItemIndex < 0) return true;
  TgxImageComboBoxItem* AItem = AProperties->Items()->Items(AItemIndex);
  TCustomImageList* AImages = ListImages();
  TRect AText = gxRectInflate(ARect, -2, 0);
  TRect AImageRect = ARect;
  bool AHasDescriptions = AProperties->ShowDescriptions();
  // Descriptions hidden in the editor still appear in the list, so a single non-empty one is
  // enough to keep a separate image column. If there are none, the image gets the whole row.
  for (Integer I = 0; I < AProperties->Items()->Count() && !AHasDescriptions; ++I)
    AHasDescriptions = !AProperties->Items()->Items(I)->Description().empty();
  if (AImages && AHasDescriptions) {
    // In a row from 0 to 200 with images 16 wide, the column is 20. Left-aligned, the image area
    // is 2 to 22 and the text 22 to 198; right-aligned, the text is 2 to 178 and the image area
    // 178 to 198.
    const Integer AColumn = AImages->Width() + 4;
    if (AProperties->ImageAlign() == iaRight) {
      AImageRect.Left = AText.Right - AColumn;
      AText.Right = AImageRect.Left;
    } else {
      AImageRect.Right = AText.Left + AColumn;
      AImageRect.Left = AText.Left;
      AText.Left = AImageRect.Right;
    }
  }
  if (AImages && AItem->ImageIndex() >= 0 && AItem->ImageIndex() < AImages->Count())
    gxDrawImage(ACanvas, AImageRect, nullptr, AImages, AItem->ImageIndex(), ifmNormal, idmNormal);
  if (AText.Width() > 0) {
    ACanvas->Font()->SetColor(ASelected ? clHighlightText : Font()->Color());
    // A clear brush keeps the text from painting its own background over the row's fill.
    ACanvas->Brush()->SetStyle(bsClear);
    // Wrapped lines start one pixel down: the row is their height + 2.
    if (AProperties->MultiLineText())
      ACanvas->DrawTexT(FLookupData->GetItem(AItemIndex), gxRectInflate(AText, 0, -1),
                        gxtfLeft | gxtfWordBreak | gxtfExpandTabs);
    else
      ACanvas->DrawTexT(FLookupData->GetItem(AItemIndex), AText, gxtfSingleLine | gxtfVCenter | gxtfLeft);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------------
// TgxImageComboBoxLookupData

TgxCustomImageComboBoxProperties* TgxImageComboBoxLookupData::ImageProperties() {
  return static_cast<TgxCustomImageComboBoxProperties*>(ActiveProperties());
}

TClass TgxImageComboBoxLookupData::GetListBoxClass() {
  return TgxImageComboBoxListBox::StaticClass();
}

Integer TgxImageComboBoxLookupData::GetItemCount() {
  return ImageProperties()->Items()->Count();
}

// Takes an unfiltered item position and gives an empty string outside the range. ShowDescriptions
// is not consulted, so the list has text even when the editor shows only images.
String TgxImageComboBoxLookupData::GetItem(Integer AIndex) {
  TgxCustomImageComboBoxProperties* AProperties = ImageProperties();
  if (AIndex < 0 || AIndex >= AProperties->Items()->Count()) return String();
  TgxImageComboBoxItem* AItem = AProperties->Items()->Items(AIndex);
  return AProperties->ShowImageIndexInsteadDescription() ? IntToStr(AItem->ImageIndex())
                                                         : AItem->Description();
}

// Takes a visible row, unlike GetItem, and translates it before reading the item. A row without an
// item gives -1.
Integer TgxImageComboBoxLookupData::GetImageIndex(Integer ARow) {
  const Integer AIndex = GetLookupItemIndexFromFilteredItemIndex(ARow);
  TgxCustomImageComboBoxProperties* AProperties = ImageProperties();
  return AIndex >= 0 && AIndex < AProperties->Items()->Count()
             ? AProperties->Items()->Items(AIndex)->ImageIndex()
             : -1;
}

// The list must know the height limit before the base class asks for its size, because GetHeight
// uses it to decide on a scroll bar.
TSize TgxImageComboBoxLookupData::GetVisualAreaPreferredSize(Integer AMaxHeight, Integer AWidth) {
  if (auto* AList = dynamic_cast<TgxImageComboBoxListBox*>(List())) AList->SetAvailableHeight(AMaxHeight);
  return Inherited::GetVisualAreaPreferredSize(AMaxHeight, AWidth);
}

// Moves the current key to the item that matches the edit value, or to -1 if none does; the typed
// text plays no part. It leaves the key alone while the edit mode is being set and during
// incremental filtering. When several items share a value, the key lands on the first.
void TgxImageComboBoxLookupData::TextChanged() {
  if (Edit()->IsLookupDataEditModeSetting() || ImageProperties()->IncrementalFiltering()) return;
  auto* AEdit = dynamic_cast<TgxCustomImageComboBox*>(Edit());
  if (!AEdit) return;
  TgxImageComboBoxItem* AItem = ImageProperties()->FindItemByValue(AEdit->EditValue());
  InternalSetCurrentKey(AItem ? AItem->Index() : -1);
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomImageComboBox

TClass TgxCustomImageComboBox::GetPropertiesClass() {
  return TgxCustomImageComboBoxProperties::StaticClass();
}

// The incoming display value is ignored: the edit value comes from the current lookup key, and a
// missing lookup object counts as key -1, which gives Null.
void TgxCustomImageComboBox::PrepareEditValue(const Variant&, Variant& EditValue, bool) {
  EditValue = LookupKeyToEditValue(LookupData() ? LookupData()->GetCurrentKey() : Variant(-1));
}

Variant TgxCustomImageComboBox::InternalGetEditingValue() {
  Variant AValue;
  // Null is only a filler here, since PrepareEditValue does not read its first argument.
  PrepareEditValue(Null(), AValue, true);
  return AValue;
}

// The reverse of TextChanged: key 3 gives the value of the item at position 3. A Null key, -1 or a
// position past the end gives Null.
Variant TgxCustomImageComboBox::LookupKeyToEditValue(const Variant& AKey) {
  const Integer AIndex = VarIsNull(AKey) ? -1 : AKey.AsInteger();
  TgxImageComboBoxItems* AItems = ActiveProperties()->Items();
  return AIndex >= 0 && AIndex < AItems->Count() ? AItems->Items(AIndex)->Value() : Null();
}

// Brings the lookup key and the drawn value into line with the edit value. The modified flag is
// saved and restored around the work, so syncing does not count as an edit by the user.
void TgxCustomImageComboBox::SynchronizeDisplayValue() {
  SaveModified();
  auto ARestore = Finally([this] { RestoreModified(); });
  if (TgxComboBoxLookupData* ALookup = LookupData()) {
    const Variant APrevKey = ALookup->GetCurrentKey();
    LockClick(true);
    {
      // This guard sits in its own block so that the click lock is released before DoClick below,
      // and also if TextChanged throws.
      auto AUnlock = Finally([this] { LockClick(false); });
      ALookup->TextChanged();
    }
    // Clicks are held back while the key moves, then reported once, and only if the key really
    // differs: 2 to 4 clicks, 2 to 2 does not.
    if (!InternalVarEqualsExact(APrevKey, ALookup->GetCurrentKey())) DoClick();
  }
  ResetOnNewDisplayValue();
  UpdateDrawValue();
}

// While property changes are locked nothing is synchronised, as the items may be only partly
// updated.
void TgxCustomImageComboBox::UpdateDisplayValue() {
  if (!PropertiesChangeLocked()) SynchronizeDisplayValue();
}

// The base class must refresh the view info first, because the display value is then copied from
// its text.
void TgxCustomImageComboBox::UpdateDrawValue() {
  Inherited::UpdateDrawValue();
  if (ViewInfo()) SetInternalDisplayValue(Variant(ViewInfo()->Text));
}

// In single-line mode the popup is at least as wide as the widest row. Without an image list box
// the base size is used as it is.
TSize TgxCustomImageComboBox::GetPopupWindowClientPreferredSize() {
  TSize ASize = Inherited::GetPopupWindowClientPreferredSize();
  auto* AList = LookupData() ? dynamic_cast<TgxImageComboBoxListBox*>(LookupData()->List()) : nullptr;
  if (!AList) return ASize;
  if (ActiveProperties()->MultiLineText()) {
    // As wide as the editor; the rows measure again in the width the list has now.
    ASize.cx = 0;
    // Sets the row height and list style before the window itself is rebuilt, so the new window is
    // created with them.
    AList->RecreateWindow();
    AList->InternalRecreateWindow();
  } else
    ASize.cx = std::max(ASize.cx, AList->GetMaxItemWidth());
  return ASize;
}

void TgxImageComboBox::PublishProperties(TPropertyTable& T) {
  using C = TgxImageComboBox;
  T.Object(u"Properties", &C::Properties);
  T.Var(u"EditValue", &C::EditValue, &C::SetEditValue);
}

TClass TgxImageComboBox::GetPropertiesClass() {
  return TgxImageComboBoxProperties::StaticClass();
}

// ---------------------------------------------------------------------------------------------------
// Filter helper and the unit's start-up

TClass TgxFilterImageComboBoxHelper::GetFilterEditClass() const {
  return TgxImageComboBox::StaticClass();
}

// Values are picked from a list, so only equality and blank tests are offered, with the two list
// operators added in the extended set.
TgxFilterControlOperators TgxFilterImageComboBoxHelper::GetSupportedFilterOperators(TgxCustomEditProperties*,
                                                                                    TgxValueTypeClass,
                                                                                    bool AExtendedSet) const {
  TgxFilterControlOperators AResult{fcoEqual, fcoNotEqual, fcoBlanks, fcoNonBlanks};
  if (AExtendedSet) AResult += TgxFilterControlOperators{fcoInList, fcoNotInList};
  return AResult;
}

// The base class sets the properties up first, so these settings override what it put there.
// Descriptions are switched on so the filter editor shows text even if the source column shows
// only images.
void TgxFilterImageComboBoxHelper::InitializeProperties(TgxCustomEditProperties* AProperties,
                                                        TgxCustomEditProperties* AEditProperties,
                                                        bool AHasButtons) const {
  Inherited::InitializeProperties(AProperties, AEditProperties, AHasButtons);
  auto* AImageProperties = dynamic_cast<TgxCustomImageComboBoxProperties*>(AProperties);
  if (!AImageProperties) return;
  AImageProperties->SetDropDownListStyle(lsFixedList);
  AImageProperties->SetImmediateDropDownWhenKeyPressed(true);
  AImageProperties->SetShowDescriptions(true);
}

namespace {

// Returns at a count of zero, so a surplus call cannot drive it negative, and unregisters the
// editor only when the last use is dropped.
void ImageComboBoxUnitFinalize() {
  if (gImageComboBoxUnitCount == 0 || --gImageComboBoxUnitCount > 0) return;
  gxUnregisterEditor(TgxImageComboBoxProperties::StaticClass(), TgxFilterImageComboBoxHelper::StaticClass());
}

} // namespace

// Only the first call registers; later ones just raise the count. The base combo box unit is
// initialised before this editor is registered.
void gxImageComboBoxUnitInitialize() {
  if (gImageComboBoxUnitCount++ > 0) return;
  gxComboBoxUnitInitialize();
  gxRegisterEditor(TgxImageComboBoxProperties::StaticClass(),
                   gxGetResourceString(&sgxSEditRepositoryImageComboBoxItem),
                   TgxFilterImageComboBoxHelper::StaticClass());
  // The finaliser is queued only if a units loader exists.
  if (TkxUnitsLoader* ALoader = kxUnitsLoader()) ALoader->AddUnit(nullptr, &ImageComboBoxUnitFinalize);
}
