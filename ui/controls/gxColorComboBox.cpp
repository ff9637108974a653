// The colour combo box control: its value drawn with a colour box, the drop-down list of colours with
// the MRU separator, typed and chosen colours entering the list, and the colour dialogs of its second
// button.
#include "ui/controls/gxColorComboBox.h"

#include <algorithm>

#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/SysUtils.h"
#include "platform/runtime/Variants.h"
#include "ui/editors/gxEditButtons.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/editors/gxFilterEditHelpers.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCore.h"

// ---------------------------------------------------------------------------------------------------
// Drawing

void TgxColorComboBoxHelper::DrawColorBox(TgxCanvas* ACanvas, const TRect& R, TColor AFrameColor,
                                          TColor AColor, TColor ABackground, TgxDefaultColorStyle AStyle) {
  if (gxRectIsEmpty(R)) return;
  // The box is built from the outside in: a ring of background, a ring of frame, then the inside.
  // For R 20 wide at x = 0, the rings are at 0 and 1 and the inside spans 2..18.
  ACanvas->FrameRect(R, ABackground);
  TRect AInner = gxRectInflate(R, -1, -1);
  ACanvas->FrameRect(AInner, AFrameColor);
  AInner = gxRectInflate(AInner, -1, -1);
  switch (AStyle) {
  case gxdcClear:
    ACanvas->FillRect(AInner, ABackground);
    break;
  case gxdcHatched: {
    ACanvas->FillRect(AInner, ABackground);
    TCanvas* C = ACanvas->Canvas();
    C->Pen()->SetColor(ABackground);
    C->Brush()->SetColor(AColor == clDefault ? clBlack : AColor);
    C->Brush()->SetStyle(bsDiagCross);
    // The rectangle is one pixel larger than the inside, so its background-coloured outline runs
    // over the frame ring. The frame is therefore drawn again by the closed polyline below.
    C->Rectangle(gxRectInflate(AInner, 1, 1));
    C->Pen()->SetColor(AFrameColor);
    C->Polyline({TPoint(AInner.Left - 1, AInner.Top - 1), TPoint(AInner.Right, AInner.Top - 1),
                 TPoint(AInner.Right, AInner.Bottom), TPoint(AInner.Left - 1, AInner.Bottom),
                 TPoint(AInner.Left - 1, AInner.Top - 1)});
    break;
  }
  default:
    // Taken for the styles not listed above. clDefault names no colour of its own and shows as
    // black, as in the hatch.
    ACanvas->FillRect(AInner, AColor == clDefault ? clBlack : AColor);
  }
  // A hatched brush left behind would show up in whatever the caller fills next.
  ACanvas->Brush()->SetStyle(bsSolid);
}

// ---------------------------------------------------------------------------------------------------
// View data and view info

void TgxCustomColorComboBoxViewData::Calculate(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P,
                                               TgxMouseButton Button, TShiftState Shift,
                                               TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  // Empty bounds, or a right or bottom edge of exactly 32000, leave the view info as it was,
  // without even the inherited calculation.
  if (gxRectIsEmpty(ABounds) || ABounds.Right == 32000 || ABounds.Bottom == 32000) return;
  Inherited::Calculate(ACanvas, ABounds, P, Button, Shift, AViewInfo, AIsMouseEvent);
  auto* AInfo = dynamic_cast<TgxCustomColorComboBoxViewInfo*>(AViewInfo);
  auto* AProperties = dynamic_cast<TgxCustomColorComboBoxProperties*>(Properties());
  if (!AInfo || !AProperties) return;
  // The settings are copied into the view info because InternalPaint works from its fields and
  // does not ask the properties.
  AInfo->BkColor = AInfo->BackgroundColor();
  AInfo->ColorBoxAlign = AProperties->ColorBoxAlign();
  AInfo->ColorBoxWidth = AProperties->GetActualColorBoxWidth();
  AInfo->ColorBoxFrameColor = AProperties->ColorBoxFrameColor();
  AInfo->ShowDescriptions = AProperties->ShowDescriptions();
  AInfo->DefaultColorStyle = AProperties->DefaultColorStyle();
  // FoundItem comes from EditValueToDrawValue or DisplayValueToDrawValue. When the value matched
  // no colour, the custom style lets the properties supply the one to show.
  if (AInfo->DefaultColorStyle == gxdcCustom && !AInfo->FoundItem)
    AProperties->DoGetDefaultColor(AInfo->ColorBoxColor);
  TRect AClient = AInfo->ClientRect;
  TRect ABox = AClient;
  // The text style shows no box for an unknown value. The empty rectangle also makes DrawColorBox
  // return at once, and the text gets the whole client area.
  if (AInfo->DefaultColorStyle == gxdcText && !AInfo->FoundItem)
    ABox = TRect();
  else if (AInfo->ShowDescriptions) {
    // With a client of 0..100 and a box width of 20 aligned left, the box is 0..20 and the rest
    // 20..100; the inset below then puts the text at 22..98. Without descriptions neither branch
    // runs and the box fills the client.
    if (AInfo->ColorBoxAlign == cbaLeft) {
      ABox.Right = ABox.Left + AInfo->ColorBoxWidth;
      AClient.Left = ABox.Right;
    } else {
      ABox.Left = ABox.Right - AInfo->ColorBoxWidth;
      AClient.Right = ABox.Left;
    }
  }
  AInfo->ColorBoxRect = ABox;
  AInfo->TextRect = gxRectInflate(AClient, -2, IsInplace() ? -1 : -2);
  if (!AInfo->ShowDescriptions) AInfo->Text = String();
  if (!IsInplace()) AInfo->DrawSelectionBar = false;
  // Without an edit control the cast gives null and the popup counts as closed.
  auto* ACombo = dynamic_cast<TgxCustomColorComboBox*>(Edit());
  AInfo->HasPopupOpen = ACombo && ACombo->HasPopupWindow();
}

void TgxCustomColorComboBoxViewData::EditValueToDrawValue(const Variant& AEditValue,
                                                          TgxCustomEditViewInfo* AViewInfo) {
  Inherited::EditValueToDrawValue(AEditValue, AViewInfo);
  auto* AInfo = dynamic_cast<TgxCustomColorComboBoxViewInfo*>(AViewInfo);
  auto* AProperties = dynamic_cast<TgxCustomColorComboBoxProperties*>(Properties());
  if (!AInfo || !AProperties) return;
  String AText;
  // One call sets the colour, the text and whether the value was found, so the three agree with
  // each other.
  AProperties->GetColorComboBoxDisplayValue(AEditValue, AInfo->ColorBoxColor, AText, AInfo->FoundItem);
  // A preview shows the colour without its text.
  if (PreviewMode) AText = String();
  AInfo->Text = AText;
}

void TgxCustomColorComboBoxViewData::DisplayValueToDrawValue(const Variant& ADisplayValue,
                                                             TgxCustomEditViewInfo* AViewInfo) {
  Inherited::DisplayValueToDrawValue(ADisplayValue, AViewInfo);
  auto* AInfo = dynamic_cast<TgxCustomColorComboBoxViewInfo*>(AViewInfo);
  auto* ACombo = dynamic_cast<TgxCustomColorComboBox*>(Edit());
  if (!AInfo || !ACombo) return;
  String AText;
  // ADisplayValue is passed only to the inherited method; the box and text come from the combo
  // box's current item and editing value. That is why a live control is needed here.
  const Integer AIndex = ACombo->ItemIndex();
  ACombo->ActiveProperties()->GetColorComboBoxDisplayValue(ACombo->EditingValue(), AInfo->ColorBoxColor,
                                                           AText, AInfo->FoundItem, AIndex);
  AInfo->Text = AText;
  // Repeats the rule of Calculate, since the text has just been set anew.
  if (!AInfo->ShowDescriptions) AInfo->Text = String();
}

void TgxCustomColorComboBoxViewInfo::InternalPaint(TgxCanvas* ACanvas) {
  Inherited::InternalPaint(ACanvas);
  // A found colour is painted as a plain fill, even if the default style is clear or hatched;
  // these styles concern unknown values only. An unknown value in the text style gets no box.
  if (!(!FoundItem && DefaultColorStyle == gxdcText))
    TgxColorComboBoxHelper::DrawColorBox(ACanvas, ColorBoxRect, ColorBoxFrameColor, ColorBoxColor, BkColor,
                                         FoundItem && DefaultColorStyle != gxdcText ? gxdcColor
                                                                                    : DefaultColorStyle);
  // Without descriptions there is no text to show the focus, so a standalone control marks it with
  // a rectangle, except while its popup is open.
  if (!IsInplace && Focused && !ShowDescriptions && !HasPopupOpen) {
    ACanvas->Font()->SetColor(clBtnText);
    ACanvas->Brush()->SetColor(BkColor);
    ACanvas->DrawFocusRect(ClientRect);
  }
}

void TgxCustomColorComboBoxViewInfo::Offset(Integer DX, Integer DY) {
  Inherited::Offset(DX, DY);
  // The box rectangle is a field of this class, so it has to be moved here to stay beside the
  // text.
  ColorBoxRect = gxRectOffset(ColorBoxRect, DX, DY);
}

// ---------------------------------------------------------------------------------------------------
// The list

bool TgxCustomColorComboBoxListBox::DoDrawItem(Integer AIndex, const TRect& ARect, TOwnerDrawState AState) {
  if (Inherited::DoDrawItem(AIndex, ARect, AState)) return true;
  auto* ACombo = dynamic_cast<TgxCustomColorComboBox*>(FComboBox);
  if (!ACombo) return false;
  TgxCustomColorComboBoxProperties* AProperties = ACombo->ActiveProperties();
  TgxCanvas* ACanvas = gxCanvas();
  // Read before the brush is altered below; it serves both the row's fill and the ring around the
  // colour box.
  const TColor ABackground = ACanvas->Brush()->Color();
  ACanvas->FillRect(ARect, ABackground);
  // AIndex counts the rows shown. In a filtered list it differs from the position in the full
  // list, which is what the colours and the MRU test go by.
  const Integer AItem = FLookupData ? FLookupData->GetLookupItemIndexFromFilteredItemIndex(AIndex) : AIndex;
  const Integer AMRUCount = AProperties->MRUColors()->Count();
  // The recently used colours take the first positions, so with 3 of them item 2 is the last and
  // carries the separator.
  const bool ALastMRU = AMRUCount > 0 && AItem == AMRUCount - 1;
  TRect R = ARect;
  // Keeps 3 pixels at the bottom free, so that box and text do not run into the separator lines.
  if (ALastMRU) R.Bottom -= 3;
  TRect ABox = R, AText = R;
  const Integer ABoxWidth = AProperties->GetActualColorBoxWidth();
  if (AProperties->ShowDescriptions()) {
    if (AProperties->ColorBoxAlign() == cbaLeft) {
      ABox.Right = ABox.Left + ABoxWidth;
      AText.Left = ABox.Right + 2;
    } else {
      ABox.Left = ABox.Right - ABoxWidth;
      AText.Right = ABox.Left - 2;
    }
    // A clear brush lets the text stand on the row's fill; it is made solid again straight after.
    ACanvas->Brush()->SetStyle(bsClear);
    RECT AWinRect{AText.Left, AText.Top, AText.Right, AText.Bottom};
    // The caption goes by the row shown, unlike the colour, which needs the mapped index AItem.
    const String ACaption = GetItem(AIndex);
    ::DrawTextW(ACanvas->Handle(), ACaption.c_str(), static_cast<int>(ACaption.size()), &AWinRect,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (BiDiMode() == bdRightToLeft ? DT_RTLREADING : 0));
    ACanvas->Brush()->SetStyle(bsSolid);
  }
  TgxColorComboBoxHelper::DrawColorBox(ACanvas, ABox, AProperties->ColorBoxFrameColor(),
                                       AProperties->GetColorByIndex(AItem), ABackground, gxdcColor);
  if (ALastMRU) {
    // Two lines under the last recently used colour.
    const TColor ALineColor = AState.Contains(odSelected) ? clWindow : clWindowText;
    // In a row that ends at 20, the lines fill 17..18 and 19..20, and the pixel between them keeps
    // the background.
    ACanvas->FillRect(TRect(ARect.Left, ARect.Bottom - 3, ARect.Right, ARect.Bottom - 2), ALineColor);
    ACanvas->FillRect(TRect(ARect.Left, ARect.Bottom - 1, ARect.Right, ARect.Bottom), ALineColor);
  }
  // Tells the caller that the row has been drawn.
  return true;
}

TClass TgxColorComboBoxLookupData::GetListBoxClass() {
  // Makes the drop-down use the list whose DoDrawItem paints colour boxes.
  return TgxCustomColorComboBoxListBox::StaticClass();
}

// ---------------------------------------------------------------------------------------------------
// Class answers of the properties

TClass TgxCustomColorComboBoxProperties::GetContainerClass() const {
  // These class answers belong together: the view data casts its view info and properties to the
  // types of this unit and skips its own work when a cast fails.
  return TgxColorComboBox::StaticClass();
}

TClass TgxCustomColorComboBoxProperties::GetLookupDataClass() const {
  return TgxColorComboBoxLookupData::StaticClass();
}

TClass TgxCustomColorComboBoxProperties::GetViewDataClass() const {
  return TgxCustomColorComboBoxViewData::StaticClass();
}

TClass TgxCustomColorComboBoxProperties::GetViewInfoClass() const {
  return TgxCustomColorComboBoxViewInfo::StaticClass();
}

// ---------------------------------------------------------------------------------------------------
// The dialog helper

namespace {
TgxAdvancedColorDialogProc& AdvancedColorDialogProc() {
  // A static inside the function is ready at its first use, so another unit may set the procedure
  // during start-up, whatever the order of initialization.
  static TgxAdvancedColorDialogProc AProc;
  return AProc;
}
} // namespace

void gxSetAdvancedColorDialogProc(TgxAdvancedColorDialogProc AProc) {
  AdvancedColorDialogProc() = std::move(AProc);
}

void TgxColorDialogHelper::Create() {
  // Kept for the helper's whole life, so custom colours defined in one dialog are offered again in
  // the next.
  FCustomColors = New<TStringList>();
}

void TgxColorDialogHelper::Destroy() {
  FreeAndNil(FCustomColors);
  Inherited::Destroy();
}

bool TgxColorDialogHelper::Execute() {
  FDialogIsShown = true;
  // The flag is cleared on every way out, a cancelled dialog or an exception included.
  auto Reset = Finally([this] { FDialogIsShown = false; });
  // The advanced dialog needs a procedure set through gxSetAdvancedColorDialogProc; without one
  // the standard dialog takes its place.
  if (FDialogType == gxcdtAdvanced && AdvancedColorDialogProc()) return ExecuteAdvanced();
  return ExecuteStandard();
}

bool TgxColorDialogHelper::ExecuteAdvanced() {
  // The procedure works on a copy, so cancelling leaves FColor alone. The custom colours are
  // handed over directly, so changes it makes to them stay in either case.
  TColor AColor = FColor;
  if (!AdvancedColorDialogProc()(GetOwner(), AColor, FCustomColors, FDialogShowFull)) return false;
  FColor = AColor;
  return true;
}

bool TgxColorDialogHelper::ExecuteStandard() {
  auto* ADialog = New<TColorDialog>(GetOwner());
  FDialog = ADialog;
  // FDialog is cleared before the dialog is freed, so the field does not point to a dead object.
  // This also runs when the dialog is cancelled.
  auto Free = Finally([this, ADialog] {
    FDialog = nullptr;
    ADialog->Free();
  });
  ADialog->SetColor(FColor);
  ADialog->CustomColors()->Assign(FCustomColors);
  if (FDialogShowFull) ADialog->SetOptions(ADialog->Options() + TColorDialogOptions{cdFullOpen});
  // Colour and custom colours are copied back only after a confirmed dialog, so a cancelled one
  // changes neither.
  if (!ADialog->Execute()) return false;
  FColor = ADialog->Color();
  FCustomColors->Assign(ADialog->CustomColors());
  return true;
}

namespace {
// The combo box's helper: the combo box owns the dialog.
class TgxColorComboBoxColorDialogHelper : public TgxColorDialogHelper {
  KX_CLASS(TgxColorComboBoxColorDialogHelper, TgxColorDialogHelper)
 public:
  void SetOwner(TgxCustomColorComboBox* AOwner) { FOwner = AOwner; }
  TComponent* GetOwner() override { return FOwner; }

 private:
  TgxCustomColorComboBox* FOwner = nullptr;
};
} // namespace

// ---------------------------------------------------------------------------------------------------
// The control

namespace {
Integer KeyToIndex(const Variant& AKey) {
  // A missing key becomes -1, which the callers treat as "no colour chosen".
  return VarIsNull(AKey) || VarIsEmpty(AKey) ? -1 : AKey.AsInteger();
}

bool HasGlyph(TgxCustomColorComboBoxProperties* AProperties) {
  TBitmap* AGlyph = AProperties->ButtonGlyph();
  return AGlyph && !AGlyph->Empty();
}
} // namespace

TClass TgxCustomColorComboBox::GetPropertiesClass() {
  return TgxColorComboBoxProperties::StaticClass();
}

void TgxCustomColorComboBox::Destroy() {
  // The helper is created on demand and owned by the control, so it may still be null here.
  FreeAndNil(FColorDialogHelper);
  Inherited::Destroy();
}

void TgxCustomColorComboBox::Initialize() {
  Inherited::Initialize();
  TControlStyle AStyle = ControlStyle();
  AStyle.Exclude(csClickEvents);
  SetControlStyle(AStyle);
  // Connects to the control's own properties, so that a reload of the colour list brings the
  // current key back in line.
  Properties()->OnLoadColorList = [this](TObject* Sender) { LoadColorListHandler(Sender); };
}

TgxColorDialogHelper* TgxCustomColorComboBox::CreateColorDialogHelper() {
  auto* AHelper = New<TgxColorComboBoxColorDialogHelper>();
  AHelper->SetOwner(this);
  return AHelper;
}

TgxColorDialogHelper* TgxCustomColorComboBox::ColorDialogHelper() {
  if (!FColorDialogHelper) FColorDialogHelper = CreateColorDialogHelper();
  return FColorDialogHelper;
}

TColor TgxCustomColorComboBox::ColorValue() {
  return ActiveProperties()->EditValueToColorValue(EditValue());
}

void TgxCustomColorComboBox::SetColorValue(TColor Value) {
  // The edit value is the colour itself, stored as an integer, and not its position in the list.
  SetEditValue(Variant(Integer(Value)));
}

Integer TgxCustomColorComboBox::DoSelectCustomColor(TColor& AColor, bool AForce) {
  TgxCustomColorComboBoxProperties* AProperties = ActiveProperties();
  // Taken before the events, which may replace AColor; the default for adding rests on the colour
  // that was passed in.
  const bool AListed = AProperties->GetIndexByColor(AColor) >= 0;
  // A colour already in the list raises no event unless AForce asks for it. SelectCustomColor
  // forces it when the handler is to supply the colour.
  if (!AListed || AForce) {
    String ADescription;
    bool AAddToList = !AListed;
    // The control's own handler runs first. When other properties are active, their handler runs
    // too and sees what the first one changed. Either may alter the colour or its description, or
    // refuse the addition.
    if (Properties()->OnSelectCustomColor)
      Properties()->OnSelectCustomColor(this, AColor, ADescription, AAddToList);
    if (AProperties != Properties() && AProperties->OnSelectCustomColor)
      AProperties->OnSelectCustomColor(this, AColor, ADescription, AAddToList);
    if (AAddToList) AProperties->CustomColors()->AddColor(AColor, ADescription);
  }
  // Recording a recent colour can shift positions in the list, so the index to return is looked up
  // afterwards. It is negative if the colour is still not listed.
  AProperties->AddMRUColor(AColor);
  return AProperties->GetIndexByColor(AColor);
}

void TgxCustomColorComboBox::PrepareEditValue(const Variant& ADisplayValue, Variant& EditValue, bool) {
  TgxCustomColorComboBoxProperties* AProperties = ActiveProperties();
  TColor AColor;
  Integer AKey;
  // Text that reads as a colour wins over the list's current row. A colour not yet listed is added
  // through DoSelectCustomColor, so merely typing one can make the list longer.
  if (AProperties->StrToColor(VarToStr(ADisplayValue), AColor)) {
    AKey = AProperties->GetIndexByColor(AColor);
    if (AKey < 0) AKey = DoSelectCustomColor(AColor, false);
  } else
    AKey = LookupData() ? KeyToIndex(LookupData()->GetCurrentKey()) : -1;
  // A key of -1 becomes Null here, for text that is no colour while no row is current.
  EditValue = LookupKeyToEditValue(Variant(AKey));
}

Variant TgxCustomColorComboBox::LookupKeyToEditValue(const Variant& AKey) {
  const Integer AIndex = KeyToIndex(AKey);
  // Covers both the missing key and one that no longer fits a shorter list.
  if (AIndex < 0 || AIndex >= ActiveProperties()->ListCount()) return Null();
  return Variant(Integer(ActiveProperties()->GetColorByIndex(AIndex)));
}

void TgxCustomColorComboBox::HandleSelectItem(TObject* Sender) {
  Inherited::HandleSelectItem(Sender);
  if (!LookupData() || !DoEditing()) return;
  const Integer AKey = KeyToIndex(LookupData()->GetCurrentKey());
  if (AKey < 0) return;
  // The colour is read before AddMRUColor, since afterwards the same key may stand for another
  // colour.
  const TColor AColor = ActiveProperties()->GetColorByIndex(AKey);
  // When the recent colours changed, the chosen colour may have a new position. The key is set to
  // follow it and the list is redrawn; with mcaNone the old key is still right.
  if (ActiveProperties()->AddMRUColor(AColor) != mcaNone) {
    LookupData()->InternalSetCurrentKey(ActiveProperties()->GetIndexByColor(AColor));
    ShortRefreshContainer(false);
  }
}

void TgxCustomColorComboBox::DoEditKeyDown(Word& Key, TShiftState Shift) {
  // Only for Enter without Alt and with no list row selected; with a selected row the inherited
  // handling decides. This runs before the inherited call, so the typed colour is already in place
  // when Enter is processed there.
  if (Key == VK_RETURN && !Shift.Contains(ssAlt) && (!LookupData() || LookupData()->GetSelectedItem() < 0)) {
    TColor AColor;
    if (ActiveProperties()->StrToColor(Text(), AColor)) {
      const Integer AKey = DoSelectCustomColor(AColor, false);
      if (LookupData()) {
        LookupData()->SetCurrentKey(Variant(AKey));
        SetEditValue(LookupKeyToEditValue(Variant(AKey)));
      }
    }
  }
  Inherited::DoEditKeyDown(Key, Shift);
}

void TgxCustomColorComboBox::ClearEditValue() {
  // The value is emptied before SynchronizeDisplayValue, so that the display follows the new
  // value. Posting comes last, once value and display agree.
  InternalSetEditValue(Null(), false);
  SetModified(true);
  SynchronizeDisplayValue();
  if (ActiveProperties()->ImmediatePost() && CanPostEditValue()) InternalPostEditValue();
}

void TgxCustomColorComboBox::DoButtonClick(Integer AButtonVisibleIndex) {
  Inherited::DoButtonClick(AButtonVisibleIndex);
  // Index 1 is the second visible button, the one PropertiesChanged gives the ellipsis or glyph.
  if (AButtonVisibleIndex == 1 && ActiveProperties()->AllowSelectColor()) SelectCustomColor();
}

void TgxCustomColorComboBox::SelectCustomColor() {
  TgxCustomColorComboBoxProperties* AProperties = ActiveProperties();
  // For gxcdtCustom no dialog is run and clNone is only a starting value: DoSelectCustomColor is
  // forced to raise its event, whose handler puts the real colour in.
  TColor AColor = clNone;
  if (AProperties->ColorDialogType() != gxcdtCustom) {
    TgxColorDialogHelper* AHelper = ColorDialogHelper();
    // Set again on every call, as the helper is reused and the properties may have changed since
    // the last one.
    AHelper->SetDialogType(AProperties->ColorDialogType());
    AHelper->SetDialogShowFull(AProperties->ColorDialogShowFull());
    AHelper->SetColor(ColorValue());
    if (!AHelper->Execute()) {
      // A cancelled dialog closes the popup as a cancel and leaves the value untouched.
      DoClosePopup(crCancel);
      return;
    }
    AColor = AHelper->Color();
  }
  if (!LookupData()) return;
  const Integer ACurrentKey = KeyToIndex(LookupData()->GetCurrentKey());
  // The colour behind the key must be remembered now, because the next step can move it.
  const TColor AOldColor = AProperties->GetColorByIndex(ACurrentKey);
  const Integer AKey = DoSelectCustomColor(AColor, AProperties->ColorDialogType() == gxcdtCustom);
  // Example: the old colour is at 0, and the new one goes in front of it and gets 0 as well. The
  // key is equal but the colour is not, so the current key first follows the old colour to its new
  // place. The SetCurrentKey below is then a real change of key.
  if (AKey == ACurrentKey && AProperties->GetColorByIndex(AKey) != AOldColor)
    LookupData()->InternalSetCurrentKey(AProperties->GetIndexByColor(AOldColor));
  LookupData()->SetCurrentKey(Variant(AKey));
  SetEditValue(LookupKeyToEditValue(Variant(AKey)));
  DoClosePopup(crEnter);
}

void TgxCustomColorComboBox::LoadColorListHandler(TObject*) {
  if (IsLoading() || !LookupData()) return;
  const TColor AColor = ColorValue();
  // A reloaded list may have another order, and the key is a position. It is found again from the
  // edit value, which holds the colour.
  LookupData()->InternalSetCurrentKey(ActiveProperties()->GetIndexByColor(AColor));
  // Null is left alone, as setting a colour would turn an empty value into a chosen one.
  if (!VarIsNull(EditValue())) SetColorValue(AColor);
}

void TgxCustomColorComboBox::PropertiesChanged(TObject* Sender) {
  // Setting a button's kind below alters the properties and can lead back here; the flag ends such
  // a nested call at once.
  if (FPropertiesUpdate) return;
  FPropertiesUpdate = true;
  auto Done = Finally([this] { FPropertiesUpdate = false; });
  TgxCustomColorComboBoxProperties* AProperties = ActiveProperties();
  // Without descriptions there is no text to edit, so the inner editor is hidden and leaves the
  // area to the colour box.
  if (InnerEdit()) InnerEdit()->GetControl()->SetVisible(AProperties->ShowDescriptions());
  TgxEditButtons* AButtons = AProperties->Buttons();
  // The glyph goes to the second button if colours can be selected, else to the first. Both need
  // the second button to exist, as early calls may come before it does.
  if (AButtons->Count() > 1) {
    if (AProperties->AllowSelectColor())
      AButtons->Items(1)->SetKind(HasGlyph(AProperties) ? bkGlyph : bkEllipsis);
    else
      AButtons->Items(0)->SetKind(HasGlyph(AProperties) ? bkGlyph : bkDown);
  }
  // Comes last so that the inherited update works with the final button kinds.
  Inherited::PropertiesChanged(Sender);
}

// ---------------------------------------------------------------------------------------------------
// The unit

namespace {
bool FUnitRegistered = false;

class TgxFilterColorComboBoxHelper : public TgxFilterComboBoxHelper {
  KX_CLASS(TgxFilterColorComboBoxHelper, TgxFilterComboBoxHelper)
 public:
  TClass GetFilterEditClass() const override { return TgxColorComboBox::StaticClass(); }
  void InitializeProperties(TgxCustomEditProperties* AProperties, TgxCustomEditProperties* AEditProperties,
                            bool AHasButtons) const override {
    Inherited::InitializeProperties(AProperties, AEditProperties, AHasButtons);
    // After the inherited call, so that this style replaces any it has set: a filter value has to
    // be picked from the list.
    if (auto* ACombo = dynamic_cast<TgxCustomComboBoxProperties*>(AProperties))
      ACombo->SetDropDownListStyle(lsFixedList);
  }
};

void gxColorComboBoxUnitFinalize() {
  // The flag makes a second call, or one without a registration, do nothing.
  if (!FUnitRegistered) return;
  FUnitRegistered = false;
  gxUnregisterEditor(TgxColorComboBoxProperties::StaticClass(), TgxFilterColorComboBoxHelper::StaticClass());
}
} // namespace

void gxColorComboBoxUnitInitialize() {
  // Registration goes ahead only if this start-up call agrees, which keeps a repeated
  // initialization from registering the editor twice.
  if (!gxStartComboFilterEditorUnit(FUnitRegistered)) return;
  gxRegisterEditor(TgxColorComboBoxProperties::StaticClass(),
                   gxGetResourceString(&sgxSEditRepositoryColorComboBoxItem),
                   TgxFilterColorComboBoxHelper::StaticClass());
  // Lets the streaming system create the control by its class name when a form is loaded.
  RegisterClass(TgxColorComboBox::StaticClass());
  kxUnitsLoader()->AddUnit(nullptr, &gxColorComboBoxUnitFinalize);
}
