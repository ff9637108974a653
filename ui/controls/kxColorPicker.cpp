// The colour picker: the colour record, hexadecimal codes, controller, options, the arrangement of the
// cells and the control.
#include "ui/controls/kxColorPicker.h"

#include <algorithm>

#include "platform/runtime/SysUtils.h"
#include "ui/foundation/gxControlsPrinting.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCore.h"
#include "ui/skins/gxLookAndFeelPainters.h"

// ---------------------------------------------------------------------------------------------------
// The colour record

void TkxColorPickerColorInfo::Changed() {
  // No handler is set until the controller assigns one, so changes made before that pass silently.
  if (OnChanged) OnChanged(this);
}

// Compares with the colour derived from HSL, so writing back what the record already shows leaves
// H, S and L untouched and raises nothing. This ends the round trip in which the controller passes
// a change to the picker and the picker hands it back here.
void TkxColorPickerColorInfo::SetAlphaColor(TkxAlphaColor Value) {
  if (Value == AlphaColor()) return;
  Byte AAlpha = 0;
  const TColor AColor = kxAlphaColorToColor(Value, AAlpha);
  // Alpha and HSL are both written before the single notification, so a listener sees the whole
  // new colour and not half of it.
  FAlpha = AAlpha;
  TkxColorSpaceConverter::ColorToHSL(AColor, FHSL);
  Changed();
}

void TkxColorPickerColorInfo::SetAlpha(Byte Value) {
  if (FAlpha == Value) return;
  FAlpha = Value;
  Changed();
}

// The comparison is exact and nothing is clamped: the caller keeps the value in range. A change
// too small to alter the RGB bytes still reaches the listeners, but the picker then finds its
// colour equal and raises no OnColorChanged. A new hue on a grey is such a case.
void TkxColorPickerColorInfo::SetComponent(Double& AField, Double Value) {
  if (AField == Value) return;
  AField = Value;
  Changed();
}

void TkxColorPickerColorInfo::SetH(Double Value) {
  SetComponent(FHSL.H, Value);
}

void TkxColorPickerColorInfo::SetS(Double Value) {
  SetComponent(FHSL.S, Value);
}

void TkxColorPickerColorInfo::SetL(Double Value) {
  SetComponent(FHSL.L, Value);
}

// ---------------------------------------------------------------------------------------------------
// Hexadecimal codes

String TkxColorPickerHexCodeHelper::AlphaColorToHexCode(TkxAlphaColor AColor, bool AMorvaneNotation,
                                                        bool AWithAlpha) {
  // The layout is 0xAARRGGBB: 0x80FF8040 has alpha 80, red FF, green 80 and blue 40. With alpha it
  // becomes "80FF8040" in HTML notation and "804080FF" in the other.
  const Integer ARed = (AColor >> 16) & 0xFF, AGreen = (AColor >> 8) & 0xFF, ABlue = AColor & 0xFF;
  String AResult = AWithAlpha ? IntToHex(Integer(AColor >> 24), 2) : String();
  if (AMorvaneNotation)
    AResult += IntToHex(ABlue, 2) + IntToHex(AGreen, 2) + IntToHex(ARed, 2);
  else
    AResult += IntToHex(ARed, 2) + IntToHex(AGreen, 2) + IntToHex(ABlue, 2);
  return AResult;
}

// Gives 8 digits for up to 8 typed ones. Empty text becomes "000000" and then "FF000000", opaque
// black.
String TkxColorPickerHexCodeHelper::CompleteHexCode(const String& AText, bool AMorvaneNotation) {
  String AResult = AText;
  // The padding goes on the side away from red. "12" turns into "120000" in HTML notation and
  // "000012" in the other, and in both the typed pair is the red one.
  if (Length(AResult) < 6) {
    const String APadding(static_cast<size_t>(6 - Length(AResult)), u'0');
    AResult = AMorvaneNotation ? APadding + AResult : AResult + APadding;
  }
  // Padding has already brought the length to at least 6, so two cases are enough here. "1234567"
  // becomes "01234567", with alpha 01.
  if (Length(AResult) == 6)
    AResult = u"FF" + AResult;
  else if (Length(AResult) == 7)
    AResult = u"0" + AResult;
  return AResult;
}

TkxAlphaColor TkxColorPickerHexCodeHelper::HexCodeToAlphaColor(const String& AText, bool AMorvaneNotation) {
  const String ACode = CompleteHexCode(AText, AMorvaneNotation);
  // Eight digits hold a colour; a longer code is none rather than its first four pairs.
  if (Length(ACode) != 8) return 0;
  // Takes digits of either case; -1 marks any other character.
  auto Digit = [](char16_t C) -> Integer {
    if (C >= u'0' && C <= u'9') return C - u'0';
    if (C >= u'A' && C <= u'F') return C - u'A' + 10;
    if (C >= u'a' && C <= u'f') return C - u'a' + 10;
    return -1;
  };
  Byte APairs[4];
  // A bad character zeroes its own pair and leaves the others alone: "FFG01020" gives FF, 00, 10,
  // 20.
  for (size_t I = 0; I < 4; ++I) {
    const Integer AHigh = Digit(ACode[I * 2]), ALow = Digit(ACode[I * 2 + 1]);
    APairs[I] = AHigh < 0 || ALow < 0 ? 0 : static_cast<Byte>(AHigh * 16 + ALow);
  }
  // The first pair is alpha in both notations; the colour pairs swap ends. "FF4080FF" in the
  // blue-first notation is read as red FF, green 80, blue 40.
  return AMorvaneNotation ? kxMakeAlphaColor(APairs[0], APairs[3], APairs[2], APairs[1])
                          : kxMakeAlphaColor(APairs[0], APairs[1], APairs[2], APairs[3]);
}

// ---------------------------------------------------------------------------------------------------
// Hit test and controller

TkxColorPickerCustomViewInfoCell* TkxColorPickerHitTest::HitObjectAsViewInfoCell() const {
  // Null both when nothing was hit and when the hit object is not a cell.
  return dynamic_cast<TkxColorPickerCustomViewInfoCell*>(FHitObject);
}

// The inherited call stores FControl, which CreateHitTest passes on, so it has to come first. The
// handler captures this object; the record is freed in Destroy and so does not outlive it.
void TkxColorPickerController::Create(TkxCustomColorPicker* AControl) {
  Inherited::Create(AControl);
  FColorInfo = CreateColorInfo();
  FColorInfo->OnChanged = [this](TObject* Sender) { ColorInfoChanged(Sender); };
  FHitTest = CreateHitTest();
}

void TkxColorPickerController::Destroy() {
  FreeAndNil(FHitTest);
  FreeAndNil(FColorInfo);
  Inherited::Destroy();
}

// A listener added twice is kept once and so is told once per change.
void TkxColorPickerController::ListenerAdd(IkxColorPickerChangeListener* AListener) {
  if (std::find(FListeners.begin(), FListeners.end(), AListener) == FListeners.end())
    FListeners.push_back(AListener);
}

void TkxColorPickerController::ListenerRemove(IkxColorPickerChangeListener* AListener) {
  FListeners.erase(std::remove(FListeners.begin(), FListeners.end(), AListener), FListeners.end());
}

// Both pointers are borrowed. Without this a later mouse move would drag a freed cell. The hit
// test may be null because Destroy clears it first.
void TkxColorPickerController::CellRemoved(TkxColorPickerCustomViewInfoCell* ACell) {
  if (FCapturedCell == ACell) FCapturedCell = nullptr;
  if (FHitTest && FHitTest->HitObject() == ACell) FHitTest->SetHitObject(nullptr);
}

// The listeners come first and the picker last, so the cells have been told of the new colour by
// the time OnColorChanged runs. A listener that needs the colour should read the record, as the
// picker's own Color may still be the old one.
void TkxColorPickerController::ColorInfoChanged(TObject*) {
  // A listener may rebuild cells; walk a copy.
  const std::vector<IkxColorPickerChangeListener*> AListeners = FListeners;
  // The lookup in the live list skips a listener that an earlier one removed, whose pointer in the
  // copy may be dangling. A listener added during the walk first hears of the next change.
  for (IkxColorPickerChangeListener* AListener : AListeners)
    if (std::find(FListeners.begin(), FListeners.end(), AListener) != FListeners.end())
      AListener->ColorChanged();
  // SetColor hands the value back to the record, which finds it equal and stays quiet. With alpha
  // editing off, CheckColor may force alpha to 255; the record then changes once more and a
  // second, nested pass settles it.
  FControl->SetColor(FColorInfo->AlphaColor());
}

// Any button captures the mouse and runs the hit test, but the left one alone starts a drag. The
// old hit object is cleared before the search so that it cannot be taken for the new result.
void TkxColorPickerController::MouseDown(TMouseButton Button, TShiftState, Integer X, Integer Y) {
  FControl->SetMouseCapture(true);
  FHitTest->SetHitObject(nullptr);
  FHitTest->SetHitPoint(TPoint(X, Y));
  if (FControl->ViewInfo()) FControl->ViewInfo()->CalculateHitTest(FHitTest);
  if (Button != mbLeft) return;
  FCapturedCell = FHitTest->HitObjectAsViewInfoCell();
  // Dragging begins with the press itself, so a click without movement already picks a colour.
  if (FCapturedCell) FCapturedCell->DragMove(X, Y);
}

// The point is passed on even when it lies outside the cell, since the capture keeps moves coming
// from beyond the picker. Limiting it is left to the cell.
void TkxColorPickerController::MouseMove(TShiftState, Integer X, Integer Y) {
  if (FCapturedCell) FCapturedCell->DragMove(X, Y);
}

// Releasing any button ends the drag, not just the one that began it.
void TkxColorPickerController::MouseUp(TMouseButton, TShiftState, Integer, Integer) {
  FCapturedCell = nullptr;
  FControl->SetMouseCapture(false);
}

// ---------------------------------------------------------------------------------------------------
// Options

void TkxColorPickerOptionsView::PublishProperties(TPropertyTable& T) {
  using C = TkxColorPickerOptionsView;
  // Both name lists follow the order of their enum's values; a new value needs its name at the
  // same position.
  static const char16_t* const kNotationNames[] = {u"cphnHTML", u"cphnMorvane"};
  static const char16_t* const kStyleNames[] = {u"cpsGamutAndLightnessSlider", u"cpsGamutAndHueSlider"};
  // The defaults given here repeat the field initialisers of the class. Change both together, or a
  // fresh object no longer matches its declared defaults.
  T.Bool(u"AllowEditAlpha", &C::AllowEditAlpha, &C::SetAllowEditAlpha).Default(true);
  T.Enum(u"RGBHexNotation", &C::RGBHexNotation, &C::SetRGBHexNotation, kNotationNames).Default(cphnHTML);
  T.Bool(u"ShowHSLEditors", &C::ShowHSLEditors, &C::SetShowHSLEditors).Default(true);
  T.Bool(u"ShowPreview", &C::ShowPreview, &C::SetShowPreview).Default(true);
  T.Bool(u"ShowRGBEditors", &C::ShowRGBEditors, &C::SetShowRGBEditors).Default(true);
  T.Bool(u"ShowRGBHexEditor", &C::ShowRGBHexEditor, &C::SetShowRGBHexEditor).Default(true);
  T.Enum(u"Style", &C::Style, &C::SetStyle, kStyleNames).Default(cpsGamutAndLightnessSlider);
}

void TkxColorPickerOptionsView::Changed() {
  if (OnChanged) OnChanged(this);
}

// Goes through the setters, so each option that differs raises its own OnChanged and, in a picker
// with a window, its own rebuild of the cells. A source of another class stops after the inherited
// part.
void TkxColorPickerOptionsView::DoAssign(TgxOwnedPersistent* Source) {
  Inherited::DoAssign(Source);
  auto* ASource = dynamic_cast<TkxColorPickerOptionsView*>(Source);
  if (!ASource) return;
  SetAllowEditAlpha(ASource->AllowEditAlpha());
  SetRGBHexNotation(ASource->RGBHexNotation());
  SetShowHSLEditors(ASource->ShowHSLEditors());
  SetShowPreview(ASource->ShowPreview());
  SetShowRGBEditors(ASource->ShowRGBEditors());
  SetShowRGBHexEditor(ASource->ShowRGBHexEditor());
  SetStyle(ASource->Style());
}

// ---------------------------------------------------------------------------------------------------
// The arrangement of the cells

void TkxColorPickerViewInfo::CreateSubCells() {
  // Reset before anything else, so that an option switched off, or the early return below, leaves
  // null and not a pointer to a cell of the previous set.
  FAlphaEdit = nullptr;
  FGamut = nullptr;
  FHSLEditors = nullptr;
  FPreview = nullptr;
  FRGBEditors = nullptr;
  FRGBHexEdit = nullptr;
  FSlider1 = nullptr;
  FSlider2 = nullptr;
  // The editors are child windows: the cells are made once the picker has its window.
  if (!FControl->HandleAllocated()) return;
  TkxColorPickerOptionsView* AOptions = FControl->OptionsView();
  // The style selects gamut and slider as a pair, so FSlider1 exists whenever FGamut does.
  if (AOptions->Style() == cpsGamutAndLightnessSlider) {
    FGamut = AddCell<TkxColorPickerGamutAndLightnessSliderStyleGamutViewInfoCell>();
    FSlider1 = AddCell<TkxColorPickerGamutAndLightnessSliderStyleSliderViewInfoCell>();
  } else {
    FGamut = AddCell<TkxColorPickerGamutAndHueSliderStyleGamutViewInfoCell>();
    FSlider1 = AddCell<TkxColorPickerGamutAndHueSliderStyleSliderViewInfoCell>();
  }
  if (AOptions->AllowEditAlpha()) FSlider2 = AddCell<TkxColorPickerAlphaSliderViewInfoCell>();
  if (AOptions->ShowPreview()) FPreview = AddCell<TkxColorPickerPreviewViewInfoCell>();
  // The alpha edit accompanies the numeric groups. With both groups hidden the alpha slider is
  // still made.
  if (AOptions->AllowEditAlpha() && (AOptions->ShowRGBEditors() || AOptions->ShowHSLEditors()))
    FAlphaEdit = AddCell<TkxColorPickerAlphaEditViewInfoCell>();
  if (AOptions->ShowHSLEditors()) FHSLEditors = AddCell<TkxColorPickerHSLEditViewInfoCell>();
  if (AOptions->ShowRGBEditors()) FRGBEditors = AddCell<TkxColorPickerRGBEditViewInfoCell>();
  if (AOptions->ShowRGBHexEditor()) FRGBHexEdit = AddCell<TkxColorPickerRGBHexEditViewInfoCell>();
}

// The width of the right-hand column is that of its widest edit cell: 60 and 75 give 75, and the
// preview is stretched to match.
Integer TkxColorPickerViewInfo::CalculateEditBoxes() {
  Integer AWidth = 0;
  for (TkxColorPickerCustomViewInfoCell* ACell : std::initializer_list<TkxColorPickerCustomViewInfoCell*>{
           FRGBEditors, FAlphaEdit, FHSLEditors, FRGBHexEdit})
    if (ACell) AWidth = std::max(AWidth, ACell->MeasureWidth());
  // The preview's own width counts just when there is no edit cell to set the column; with
  // neither, the column is 0 wide.
  if (AWidth == 0 && FPreview) AWidth = FPreview->MeasureWidth();
  return AWidth;
}

// Each slider brings a gap of 6: two sliders of 20 take 52.
Integer TkxColorPickerViewInfo::SlidersWidth() {
  Integer AWidth = 0;
  for (TkxColorPickerCustomViewInfoCell* ACell : {static_cast<TkxColorPickerCustomViewInfoCell*>(FSlider1),
                                                  static_cast<TkxColorPickerCustomViewInfoCell*>(FSlider2)})
    if (ACell) AWidth += ACell->MeasureWidth() + 6;
  return AWidth;
}

// The right-hand column's height: its items at their measured heights (the preview a square as wide
// as the column), 12 pixels apart.
Integer TkxColorPickerViewInfo::ColumnHeight(Integer AColumnWidth) {
  Integer AHeight = 0, ACount = 0;
  if (FPreview) AHeight += AColumnWidth, ++ACount;
  for (TkxColorPickerCustomViewInfoCell* ACell : std::initializer_list<TkxColorPickerCustomViewInfoCell*>{
           FAlphaEdit, FHSLEditors, FRGBEditors, FRGBHexEdit})
    if (ACell) AHeight += ACell->MeasureHeight(), ++ACount;
  // A column of n items has n - 1 gaps; the max keeps an empty column at 0 instead of -12. A
  // preview of 75 with items of 20 and 60 comes to 155 + 24 = 179.
  return AHeight + std::max(ACount - 1, 0) * 12;
}

// The taller of column and gamut decides. A column of 179 beside a gamut of 200, with margins of
// 12, gives 224.
Integer TkxColorPickerViewInfo::DoMeasureHeight() {
  Integer AHeight = ColumnHeight(CalculateEditBoxes());
  if (FGamut) AHeight = std::max(AHeight, FGamut->MeasureHeight());
  return AHeight + 2 * ContentOffset();
}

// The height stands in for the gamut's width with both margins. With a height of 224, a column of
// 75 and 52 for the sliders, the width is 351.
Integer TkxColorPickerViewInfo::DoMeasureWidth() {
  return MeasureHeight() + CalculateEditBoxes() + SlidersWidth();
}

void TkxColorPickerViewInfo::CalculateSubCellsBounds(const TRect& ABounds) {
  TRect R = gxRectInflate(ABounds, -ContentOffset(), -ContentOffset());
  const Integer AColumnWidth = CalculateEditBoxes();
  const Integer ABorder = FControl->LookAndFeelPainter()->BorderSize();
  // The right-hand column.
  Integer ATop = R.Top;
  const Integer AColumnLeft = R.Right - AColumnWidth;
  if (FPreview) {
    FPreview->SetBounds(TRect(AColumnLeft, ATop, R.Right, ATop + AColumnWidth));
    ATop += AColumnWidth + 12;
  }
  // Same items and same gap of 12 as in ColumnHeight; if the two differ, the column no longer fits
  // the measured height.
  for (TkxColorPickerCustomViewInfoCell* ACell : std::initializer_list<TkxColorPickerCustomViewInfoCell*>{
           FAlphaEdit, FHSLEditors, FRGBEditors, FRGBHexEdit})
    if (ACell) {
      ACell->SetBounds(TRect(AColumnLeft, ATop, R.Right, ATop + ACell->MeasureHeight()));
      ATop += ACell->MeasureHeight() + 12;
    }
  // The sliders left of it, taller by 6 less the border so their content lines up with the gamut's.
  Integer ARight = AColumnLeft - 6;
  // With a border of 2 the sliders reach 4 pixels above and below the content area, into the
  // margin.
  const Integer AExtra = 6 - ABorder;
  for (TkxColorPickerCustomViewInfoCell* ACell : {static_cast<TkxColorPickerCustomViewInfoCell*>(FSlider2),
                                                  static_cast<TkxColorPickerCustomViewInfoCell*>(FSlider1)})
    if (ACell) {
      // Placed from right to left, which is why the list starts with FSlider2: the alpha slider
      // ends up next to the column.
      const Integer ALeft = ARight - ACell->MeasureWidth();
      ACell->SetBounds(TRect(ALeft, R.Top - AExtra, ARight, R.Bottom + AExtra));
      ARight = ALeft - 6;
    }
  // After the loop ARight is already 6 left of the last slider placed; the further 6 make the gap
  // to the gamut 12.
  if (FGamut) FGamut->SetBounds(TRect(R.Left, R.Top, FSlider1 || FSlider2 ? ARight - 6 : ARight, R.Bottom));
}

// ---------------------------------------------------------------------------------------------------
// The control

const TResStringRec skxColorPickerAlphaCaption = {u"A:"};
const TResStringRec skxColorPickerHueCaption = {u"H:"};
const TResStringRec skxColorPickerSaturationCaption = {u"S:"};
const TResStringRec skxColorPickerLightnessCaption = {u"L:"};
const TResStringRec skxColorPickerRedCaption = {u"R:"};
const TResStringRec skxColorPickerGreenCaption = {u"G:"};
const TResStringRec skxColorPickerBlueCaption = {u"B:"};

void TkxColorPicker::PublishProperties(TPropertyTable& T) {
  using C = TkxColorPicker;
  static const char16_t* const kBorderStyleNames[] = {u"gxcbsNone", u"gxcbsDefault"};
  T.Bool(u"AutoSize", &C::AutoSize, &C::SetAutoSize).Default(true);
  T.Enum(u"BorderStyle", &C::BorderStyle, &C::SetBorderStyle, kBorderStyleNames).Default(gxcbsDefault);
  T.Int(u"Color", &C::Color, &C::SetColor).Stored(&C::IsColorStored);
  T.Object(u"LookAndFeel", &C::LookAndFeel);
  T.Object(u"OptionsView", &C::OptionsView);
  T.Bool(u"Transparent", &C::Transparent, &C::SetTransparent).Default(false);
  T.Event(u"OnColorChanged", &C::OnColorChanged);
}

// SetColor reads the options and writes to the controller's record, so both must exist before it
// is called. The view info comes after the controller, which its cells work with.
void TkxCustomColorPicker::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FOptionsView = CreateOptionsView();
  FOptionsView->OnChanged = [this](TObject* Sender) { OptionsChanged(Sender); };
  FController = CreateController();
  FViewInfo = CreateViewInfo();
  // The field starts as opaque black, so without this the call below would find it equal and
  // return, leaving the record at its initial alpha of 0.
  FColor = 0;
  SetColor(0xFF000000u);
  SetBorderStyle(gxcbsDefault);
  SetAutoSize(true);
}

// The cells go first, while the controller that holds pointers to them still exists.
void TkxCustomColorPicker::Destroy() {
  FreeAndNil(FViewInfo);
  FreeAndNil(FController);
  FreeAndNil(FOptionsView);
  Inherited::Destroy();
}

// With alpha editing off every colour is made opaque: 0x80FF0000 becomes 0xFFFF0000.
void TkxCustomColorPicker::CheckColor(TkxAlphaColor& AColor) {
  if (!FOptionsView->AllowEditAlpha()) AColor = kxMakeAlphaColor(kxAlphaColorToColor(AColor), 255);
}

void TkxCustomColorPicker::SetColor(TkxAlphaColor Value) {
  // Checked before the comparison, so with alpha editing off a value that differs in alpha alone
  // counts as unchanged.
  CheckColor(Value);
  if (Value == FColor) return;
  // Stored before the record is told, because the record's change comes back here through the
  // controller. That inner call then finds the colour equal and returns, and the outer one raises
  // the event.
  FColor = Value;
  FController->ColorInfo()->SetAlphaColor(Value);
  DoColorChanged();
}

void TkxCustomColorPicker::DoColorChanged() {
  if (OnColorChanged) OnColorChanged(this);
}

void TkxCustomColorPicker::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  Invalidate();
}

// Setting the colour to itself runs CheckColor again: switching alpha editing off turns 0x80FF0000
// opaque and raises OnColorChanged. The hard change follows because the options decide which cells
// exist.
void TkxCustomColorPicker::OptionsChanged(TObject*) {
  SetColor(FColor);
  LayoutChanged(ctHard);
}

void TkxCustomColorPicker::LayoutChanged(TkxColorPickerChangeType AType) {
  // Without a window there are no cells to place; CreateHandle makes up for the skipped call. The
  // view info is null during early construction and after Destroy has begun.
  if (!HandleAllocated() || !FViewInfo) return;
  // While the count is up, CanAutoSize refuses and BoundsChanged does not start another layout, so
  // placing the cells cannot re-enter this method by those ways.
  ++FLockUpdate;
  {
    auto Unlock = Finally([this] { --FLockUpdate; });
    FViewInfo->SetBounds(GetClientBounds());
    FViewInfo->Calculate(AType);
  }
  // Comes after the unlock, since CanAutoSize would refuse before it. If the size changes,
  // BoundsChanged lays the cells out again in the new bounds.
  if (AType != ctLight) AdjustSize();
  Invalidate();
}

TSize TkxCustomColorPicker::MinSize() {
  const Integer ABorders = 2 * GetBorderSize();
  return TSize(ABorders + FViewInfo->MeasureWidth(), ABorders + FViewInfo->MeasureHeight());
}

// Replaces the proposed size by the measured one; false leaves the size alone.
bool TkxCustomColorPicker::CanAutoSize(Integer& NewWidth, Integer& NewHeight) {
  if (FLockUpdate > 0 || !FViewInfo) return false;
  const TSize ASize = MinSize();
  NewWidth = ASize.cx;
  NewHeight = ASize.cy;
  return true;
}

// Without AutoSize the picker may be larger than its content but not smaller. Before there is a
// window there are no cells to measure, so the size passes as proposed.
bool TkxCustomColorPicker::CanResize(Integer& NewWidth, Integer& NewHeight) {
  bool AResult = Inherited::CanResize(NewWidth, NewHeight);
  if (AResult && !AutoSize() && FLockUpdate == 0 && FViewInfo && HandleAllocated()) {
    const TSize ASize = MinSize();
    NewWidth = std::max(NewWidth, ASize.cx);
    NewHeight = std::max(NewHeight, ASize.cy);
  }
  return AResult;
}

KX_BEGIN_MESSAGE_MAP(TkxCustomColorPicker)
KX_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
KX_END_MESSAGE_MAP(TkxCustomColorPicker)

// The editors, captions and arrows follow the picker's Enabled.
void TkxCustomColorPicker::CMEnabledChanged(TMessage& Message) {
  // A light change is enough: enabling alters how the parts look, not their sizes, so AdjustSize
  // is skipped.
  InheritedMessage(StaticClass(), Message);
  LayoutChanged(ctLight);
}

// Builds the cells that had to wait for the window, and builds them again if the window is
// recreated.
void TkxCustomColorPicker::CreateHandle() {
  Inherited::CreateHandle();
  LayoutChanged(ctHard);
}

void TkxCustomColorPicker::Loaded() {
  Inherited::Loaded();
  LayoutChanged(ctHard);
}

void TkxCustomColorPicker::BoundsChanged() {
  Inherited::BoundsChanged();
  // Changes of size that arise during a layout are left to that layout.
  if (FLockUpdate == 0) LayoutChanged(ctMedium);
}

// Text sizes may change with the font, so the cells are placed anew, but the same cells are kept.
void TkxCustomColorPicker::FontChanged() {
  Inherited::FontChanged();
  LayoutChanged(ctMedium);
}

void TkxCustomColorPicker::LookAndFeelChanged(TgxLookAndFeel* Sender,
                                              const TgxLookAndFeelValues& AChangedValues) {
  Inherited::LookAndFeelChanged(Sender, AChangedValues);
  LayoutChanged(ctMedium);
}

void TkxCustomColorPicker::EraseBackground(TgxCanvas* ACanvas, const TRect& ARect) {
  if (FTransparent)
    gxDrawTransparentControlBackground(this, ACanvas, ARect);
  else
    LookAndFeelPainter()->DrawPanelContent(ACanvas, ARect, false);
}

void TkxCustomColorPicker::DoPaint() {
  Inherited::DoPaint();
  // The background is drawn first, as the cells paint on top of it.
  EraseBackground(Canvas(), GetClientBounds());
  FViewInfo->Draw(Canvas());
}

void TkxCustomColorPicker::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseDown(Button, Shift, X, Y);
  FController->MouseDown(Button, Shift, X, Y);
}

void TkxCustomColorPicker::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseMove(Shift, X, Y);
  FController->MouseMove(Shift, X, Y);
}

void TkxCustomColorPicker::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseUp(Button, Shift, X, Y);
  FController->MouseUp(Button, Shift, X, Y);
}

namespace {
// Keeps registering and unregistering in step: each takes effect once until the other has run.
bool FUnitRegistered = false;

void kxColorPickerUnitFinalize() {
  if (!FUnitRegistered) return;
  FUnitRegistered = false;
  UnRegisterClass(TkxColorPicker::StaticClass());
}
} // namespace

void kxColorPickerUnitInitialize() {
  if (FUnitRegistered) return;
  TkxUnitsLoader* ALoader = kxUnitsLoader();
  // Without a loader the flag stays false, so a later call can still register.
  if (!ALoader) return;
  FUnitRegistered = true;
  RegisterClass(TkxColorPicker::StaticClass());
  // Just the finaliser is handed over, since the class has been registered above.
  ALoader->AddUnit(nullptr, &kxColorPickerUnitFinalize);
}
