// The standard colour dialog: its form (swatches, spectrum, lightness bar, edits) and the component.
#include <algorithm>
#include <cmath>

#include "platform/forms/Dialogs.h"
#include "platform/runtime/SysUtils.h"

namespace {

// Builds and runs a modal colour picker whose palette, spectrum and lightness bar are painted by
// the form itself. The choice is kept twice, as FColor and as hue, saturation and lightness in FH,
// FS and FL: swatches and edits set the colour and derive the other three, while picks with the
// mouse in the spectrum or bar go the opposite way. Painting and hit testing share the same
// rectangle functions, so they stay in step. The component loads its stored colours into a fresh
// form, runs it and copies the results back only on OK.
constexpr Integer kMargin = 8;
constexpr Integer kCellWidth = 26;
constexpr Integer kCellHeight = 22;
constexpr Integer kColumns = 8;
constexpr Integer kBasicTop = 26;
constexpr Integer kCustomTop = 182;
// Eight columns of 26 and a margin of 8 on both sides make 224; the part shown when fully open
// starts one margin further right.
constexpr Integer kCompactWidth = 224;
constexpr Integer kFullLeft = 232;
constexpr Integer kFullWidth = 424;
constexpr Integer kSpectrumWidth = 160;
constexpr Integer kSpectrumHeight = 150;

// The basic colours, row by row.
const TColor kBasicColors[TColorDialogForm::kBasicCount] = {
    0x8080FF, 0x80FFFF, 0x80FF80, 0x80FF00, 0xFFFF80, 0xFF8000, 0xC080FF, 0xFF80FF, 0x0000FF, 0x00FFFF,
    0x00FF80, 0x40FF00, 0xFFFF00, 0xC08000, 0xC08080, 0xFF00FF, 0x404080, 0x4080FF, 0x00FF00, 0x808000,
    0x804000, 0xFF8080, 0x400080, 0x8000FF, 0x000080, 0x0080FF, 0x008000, 0x408000, 0xFF0000, 0xA00000,
    0x800080, 0xFF0080, 0x000040, 0x004080, 0x004000, 0x404000, 0x800000, 0x400000, 0x400040, 0x800040,
    0x000000, 0x008080, 0x408080, 0x808080, 0x808040, 0xC0C0C0, 0x400040, 0xFFFFFF};

double HueChannel(double P, double Q, double H) {
  const double T = (H - std::floor(H)) * 6;
  if (T < 1) return P + (Q - P) * T;
  if (T < 3) return Q;
  if (T < 4) return P + (Q - P) * (4 - T);
  return P;
}

TColor HSLToRGB(double H, double S, double L) {
  auto Byte8 = [](double V) { return static_cast<BYTE>(std::lround(std::clamp(V, 0.0, 1.0) * 255)); };
  if (S == 0) return RGB(Byte8(L), Byte8(L), Byte8(L));
  const double Q = L > 0.5 ? S + L - L * S : L * (1 + S), P = 2 * L - Q;
  return RGB(Byte8(HueChannel(P, Q, H + 1.0 / 3)), Byte8(HueChannel(P, Q, H)),
             Byte8(HueChannel(P, Q, H - 1.0 / 3)));
}

void RGBToHSL(TColor C, double& H, double& S, double& L) {
  const double R = GetRValue(C) / 255.0, G = GetGValue(C) / 255.0, B = GetBValue(C) / 255.0;
  const double Max = std::max({R, G, B}), Min = std::min({R, G, B});
  L = (Max + Min) / 2;
  H = S = 0;
  // Greys have no hue, so H and S stay 0. Leaving here also keeps black and white from dividing by
  // zero below.
  if (Max == Min) return;
  const double D = Max - Min;
  S = L >= 0.5 ? D / (2 - Max - Min) : D / (Max + Min);
  // The largest channel chooses the offset of 0, 2 or 4 sixths. Reds leaning to blue come out
  // negative and are wrapped by the next line: RGB(255, 0, 255) gives -1/6, then 5/6.
  H = (Max == R ? (G - B) / D : Max == G ? (B - R) / D + 2 : (R - G) / D + 4) / 6;
  if (H < 0) H += 1;
}

// The form owns the new control as well as parenting it, so callers keep plain pointers and free
// nothing. The caption is set last, so the text passed in is what stands.
template <class T>
T* Place(TCustomForm* Form, const TRect& R, const char16_t* AName, const String& ACaption) {
  T* c = New<T>(Form);
  c->SetBoundsRect(R);
  c->SetParent(Form);
  static_cast<TComponent*>(c)->SetName(AName);
  c->SetCaption(ACaption);
  return c;
}

// The right and bottom edges lie outside, so a point on a shared border belongs to one rectangle
// only.
bool Contains(const TRect& R, const TPoint& P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

} // namespace

// --- the form ----------------------------------------------------------------------------------------

void TColorDialogForm::CreateNew(TComponent* AOwner) {
  Inherited::CreateNew(AOwner);
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetCaption(u"Color");
  if (Screen) Font()->Assign(Screen->MessageFont());
  // 182 + 2 * 22 + 8 = 234, just below the two rows of custom swatches.
  const Integer AButtonsTop = kCustomTop + 2 * kCellHeight + 8;
  FDefineCustom = Place<TButton>(this, Bounds(kMargin, AButtonsTop, kColumns * kCellWidth, 23),
                                 u"DefineCustom", u"&Define Custom Colors >>");
  FDefineCustom->OnClick = [this](TObject* Sender) { DefineCustomClick(Sender); };
  FOK = Place<TButton>(this, Bounds(kMargin, AButtonsTop + 32, 64, 23), u"OK", u"OK");
  FOK->SetDefault(true);
  FOK->SetModalResult(mrOk);
  FCancel = Place<TButton>(this, Bounds(kMargin + 72, AButtonsTop + 32, 64, 23), u"Cancel", u"Cancel");
  FCancel->SetCancel(true);
  FCancel->SetModalResult(mrCancel);
  static const char16_t* const kNames[] = {u"Red", u"Green", u"Blue"};
  for (Integer I = 0; I < 3; ++I) {
    FEdits[I] = Place<TEdit>(this, Bounds(kFullLeft + 130, kSpectrumHeight + 18 + I * 26, 42, 21), kNames[I],
                             String());
    // OnChange is attached after the empty text has been set, so building the form does not run
    // EditChanged.
    FEdits[I]->SetVisible(false);
    FEdits[I]->OnChange = [this](TObject* Sender) { EditChanged(Sender); };
  }
  FAddCustom = Place<TButton>(this, Bounds(kFullLeft, AButtonsTop + 32, kFullWidth - kFullLeft - kMargin, 23),
                              u"AddCustom", u"&Add to Custom Colors");
  FAddCustom->OnClick = [this](TObject* Sender) { AddCustomClick(Sender); };
  // Slots for which Execute finds no stored value keep this white.
  std::fill(std::begin(FCustom), std::end(FCustom), clWhite);
  // OK holds the focus first: Return takes the colour and the arrows walk the palette.
  FOK->SetTabOrder(0);
  SetActiveControl(FOK);
  Layout();
}

void TColorDialogForm::Layout() {
  for (TEdit* AEdit : FEdits)
    AEdit->SetVisible(FFullOpen);
  FAddCustom->SetVisible(FFullOpen);
  // The button's enabled state doubles as the permission that SetFullOpen checks. This line can
  // only take it away; SetPreventFullOpen(false) gives it back.
  FDefineCustom->SetEnabled(!FFullOpen && FDefineCustom->Enabled());
  SetClientWidth(FFullOpen ? kFullWidth : kCompactWidth);
  SetClientHeight(FOK->Top() + FOK->Height() + kMargin);
  Invalidate();
}

TColor TColorDialogForm::BasicColor(Integer AIndex) const {
  return kBasicColors[AIndex];
}

// AIndex must lie in 0..15. The selection and FColor are left alone, so set the slots before
// calling SetColor if one of them should be found as the selected swatch.
void TColorDialogForm::SetCustomColor(Integer AIndex, TColor Value) {
  FCustom[static_cast<size_t>(AIndex)] = Value;
  Invalidate();
}

// Basic swatches come first, then custom ones, each group in rows of 8. Index 50 is custom slot 2:
// left 8 + 2 * 26 + 2 = 62, top 182 + 2 = 184. The 2 pixels trimmed on every side leave room for
// the selection frame.
TRect TColorDialogForm::SwatchRect(Integer AIndex) const {
  const bool ABasic = AIndex < kBasicCount;
  const Integer I = ABasic ? AIndex : AIndex - kBasicCount;
  const Integer ATop = ABasic ? kBasicTop : kCustomTop;
  return Bounds(kMargin + (I % kColumns) * kCellWidth + 2, ATop + (I / kColumns) * kCellHeight + 2,
                kCellWidth - 4, kCellHeight - 4);
}

TRect TColorDialogForm::SpectrumRect() const {
  return Bounds(kFullLeft, kMargin, kSpectrumWidth, kSpectrumHeight);
}

TRect TColorDialogForm::LightnessRect() const {
  return Bounds(kFullLeft + kSpectrumWidth + 8, kMargin, 12, kSpectrumHeight);
}

void TColorDialogForm::SetFullOpen(bool Value) {
  if (FFullOpen == Value || (Value && !FDefineCustom->Enabled())) return;
  FFullOpen = Value;
  Layout();
}

void TColorDialogForm::SetPreventFullOpen(bool Value) {
  FDefineCustom->SetEnabled(!Value);
  if (Value) {
    FFullOpen = false;
    Layout();
  }
}

void TColorDialogForm::SetColor(TColor Value) {
  // System colours are resolved to real ones first, since the swatches are compared by plain RGB
  // value.
  FColor = ColorToRGB(Value) & 0xFFFFFF;
  RGBToHSL(FColor, FH, FS, FL);
  FSelected = -1;
  // The first match wins and basic swatches are searched first, so white selects basic swatch 47
  // even when custom slots are white too.
  for (Integer I = 0; I < kBasicCount + kCustomCount && FSelected < 0; ++I)
    if ((I < kBasicCount ? kBasicColors[I] : FCustom[I - kBasicCount]) == FColor) FSelected = I;
  UpdateEdits();
  Invalidate();
}

void TColorDialogForm::SelectSwatch(Integer AIndex) {
  if (AIndex < 0 || AIndex >= kBasicCount + kCustomCount) return;
  const TColor AColor = AIndex < kBasicCount ? kBasicColors[AIndex] : FCustom[AIndex - kBasicCount];
  // Choosing a custom swatch also makes it the slot that the next "Add to Custom Colors"
  // overwrites.
  if (AIndex >= kBasicCount) FCustomIndex = AIndex - kBasicCount;
  FColor = AColor;
  RGBToHSL(FColor, FH, FS, FL);
  FSelected = AIndex;
  UpdateEdits();
  Invalidate();
}

void TColorDialogForm::UpdateEdits() {
  // Setting the texts one by one can raise OnChange. Without the flag, EditChanged would build a
  // colour from a mix of new and old edits and drop the selection. The guard clears the flag even
  // if SetText throws.
  FUpdatingEdits = true;
  auto Done = Finally([this] { FUpdatingEdits = false; });
  const Integer AValues[] = {GetRValue(FColor), GetGValue(FColor), GetBValue(FColor)};
  for (Integer I = 0; I < 3; ++I)
    FEdits[I]->SetText(IntToStr(AValues[I]));
}

void TColorDialogForm::EditChanged(TObject*) {
  if (FUpdatingEdits) return;
  BYTE AValues[3];
  // Blank or non-numeric text counts as 0 and larger numbers are cut, so 300 gives 255. The edits
  // are not rewritten here, which leaves the user's typing undisturbed.
  for (Integer I = 0; I < 3; ++I)
    AValues[I] = static_cast<BYTE>(std::clamp(StrToIntDef(Trim(FEdits[I]->Text()), 0), 0, 255));
  FColor = RGB(AValues[0], AValues[1], AValues[2]);
  RGBToHSL(FColor, FH, FS, FL);
  FSelected = -1;
  Invalidate();
}

// FH, FS and FL are kept as picked rather than recomputed from the rounded FColor; otherwise a
// drag through a grey would lose its hue.
void TColorDialogForm::SetColorFromHSL(bool AUpdateEdits) {
  FColor = HSLToRGB(FH, FS, FL);
  FSelected = -1;
  if (AUpdateEdits) UpdateEdits();
  Invalidate();
}

void TColorDialogForm::DefineCustomClick(TObject*) {
  SetFullOpen(true);
}

void TColorDialogForm::AddCustomClick(TObject*) {
  FCustom[static_cast<size_t>(FCustomIndex)] = FColor;
  // After slot 15 the next addition goes to slot 0.
  FCustomIndex = (FCustomIndex + 1) % kCustomCount;
  Invalidate();
}

void TColorDialogForm::PickAt(Integer X, Integer Y) {
  const TRect S = SpectrumRect(), L = LightnessRect();
  // A drag that leaves the spectrum to the left, top or bottom goes on picking at the nearest
  // edge. Dividing by 159 rather than 160 lets the last column reach exactly 1.
  if (Contains(S, TPoint(X, Y)) || (FDragging && X < L.Left)) {
    FH = std::clamp(X - S.Left, 0, S.Width() - 1) / static_cast<double>(S.Width() - 1);
    FS = 1 - std::clamp(Y - S.Top, 0, S.Height() - 1) / static_cast<double>(S.Height() - 1);
    // At lightness 0 or 1 every hue is black or white, so the pick would show no change; it
    // restarts from the middle.
    if (FL == 0 || FL == 1) FL = 0.5;
    SetColorFromHSL(true);
  } else if (Contains(Bounds(L.Left, L.Top, L.Width() + 8, L.Height()), TPoint(X, Y)) || FDragging) {
    // The top row is lightness 1 and the bottom row 0. The hit zone runs 8 pixels past the bar to
    // take in the arrow.
    FL = 1 - std::clamp(Y - L.Top, 0, L.Height() - 1) / static_cast<double>(L.Height() - 1);
    SetColorFromHSL(true);
  }
}

void TColorDialogForm::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  for (Integer I = 0; I < kBasicCount + kCustomCount; ++I)
    if (Contains(SwatchRect(I), TPoint(X, Y))) {
      SelectSwatch(I);
      return;
    }
  if (!FFullOpen) return;
  PickAt(X, Y);
  FDragging = Contains(SpectrumRect(), TPoint(X, Y));
}

void TColorDialogForm::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseMove(Shift, X, Y);
  // The first move reported without the left button ends the drag.
  if (!Shift.Contains(ssLeft)) {
    FDragging = false;
    return;
  }
  if (FFullOpen && FDragging) PickAt(X, Y);
}

KX_BEGIN_MESSAGE_MAP(TColorDialogForm)
KX_MESSAGE(CM_DIALOGKEY, CMDialogKey)
KX_END_MESSAGE_MAP(TColorDialogForm)

void TColorDialogForm::CMDialogKey(TMessage& Message) {
  Integer ADelta = 0;
  switch (Message.CharCode()) {
  case VK_LEFT:
    ADelta = -1;
    break;
  case VK_RIGHT:
    ADelta = 1;
    break;
  case VK_UP:
    ADelta = -kColumns;
    break;
  case VK_DOWN:
    ADelta = kColumns;
    break;
  default:
    break;
  }
  // In an edit the arrows must move the caret, so they go to the inherited handler like other
  // keys.
  if (ADelta == 0 || dynamic_cast<TCustomEdit*>(ActiveControl())) {
    InheritedMessage(StaticClass(), Message);
    return;
  }
  Message.Result = 1;
  if (FSelected < 0) {
    SelectSwatch(0);
    return;
  }
  // Moves stay in the swatch's own group, wrapping around it.
  const bool ABasic = FSelected < kBasicCount;
  const Integer ABase = ABasic ? 0 : kBasicCount, ACount = ABasic ? kBasicCount : kCustomCount;
  // The remainder of a negative number is negative in C++, hence the added count: left from swatch
  // 0 gives (-1 + 48) % 48 = 47, and down from 45 gives 53 % 48 = 5.
  SelectSwatch(ABase + ((FSelected - ABase + ADelta) % ACount + ACount) % ACount);
}

void TColorDialogForm::Paint() {
  Inherited::Paint();
  TCanvas* C = Canvas();
  C->Font()->Assign(Font());
  C->Brush()->SetStyle(bsClear);
  C->TextOut(kMargin, kBasicTop - C->TextHeight(u"Ag") - 2, u"Basic colors:");
  C->TextOut(kMargin, kCustomTop - C->TextHeight(u"Ag") - 2, u"Custom colors:");
  C->Brush()->SetStyle(bsSolid);
  for (Integer I = 0; I < kBasicCount + kCustomCount; ++I) {
    const TRect R = SwatchRect(I);
    C->Brush()->SetColor(clBtnShadow);
    C->FrameRect(R);
    C->Brush()->SetColor(I < kBasicCount ? kBasicColors[I] : FCustom[I - kBasicCount]);
    C->FillRect(Rect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1));
    if (I == FSelected) {
      C->Brush()->SetColor(clBlack);
      // The frame grows into the gap and fills the whole 26 by 22 cell, so swatches painted later
      // do not cover it.
      const TRect AFrame = Rect(R.Left - 2, R.Top - 2, R.Right + 2, R.Bottom + 2);
      C->FrameRect(AFrame);
      C->FrameRect(Rect(AFrame.Left + 1, AFrame.Top + 1, AFrame.Right - 1, AFrame.Bottom - 1));
    }
  }
  if (!FFullOpen) return;
  // The spectrum in blocks of 4 by 3 pixels, the lightness bar in rows of 3.
  const TRect S = SpectrumRect();
  for (Integer X = 0; X < S.Width(); X += 4)
    for (Integer Y = 0; Y < S.Height(); Y += 3) {
      // Each block takes the colour at its centre, at a fixed lightness of 0.5.
      C->Brush()->SetColor(HSLToRGB((X + 2.0) / S.Width(), 1 - (Y + 1.5) / S.Height(), 0.5));
      C->FillRect(
          Rect(S.Left + X, S.Top + Y, std::min(S.Left + X + 4, S.Right), std::min(S.Top + Y + 3, S.Bottom)));
    }
  const TRect L = LightnessRect();
  for (Integer Y = 0; Y < L.Height(); Y += 3) {
    C->Brush()->SetColor(HSLToRGB(FH, FS, 1 - (Y + 1.5) / L.Height()));
    C->FillRect(Rect(L.Left, L.Top + Y, L.Right, std::min(L.Top + Y + 3, L.Bottom)));
  }
  // The spectrum's cross and the lightness arrow.
  C->Brush()->SetColor(clBlack);
  // Reverses the mapping in PickAt, so the cross lands on the picked pixel. Its arms leave the
  // centre open.
  const Integer CX = S.Left + static_cast<Integer>(std::lround(FH * (S.Width() - 1)));
  const Integer CY = S.Top + static_cast<Integer>(std::lround((1 - FS) * (S.Height() - 1)));
  C->FillRect(Rect(CX - 7, CY - 1, CX - 2, CY + 2));
  C->FillRect(Rect(CX + 3, CY - 1, CX + 8, CY + 2));
  C->FillRect(Rect(CX - 1, CY - 7, CX + 2, CY - 2));
  C->FillRect(Rect(CX - 1, CY + 3, CX + 2, CY + 8));
  // With FL 0.5 this is 8 + round(74.5) = 83.
  const Integer AY = L.Top + static_cast<Integer>(std::lround((1 - FL) * (L.Height() - 1)));
  for (Integer I = 0; I < 5; ++I)
    C->FillRect(Rect(L.Right + 2 + I, AY - (4 - I), L.Right + 3 + I, AY + (5 - I)));
  // The chosen colour and the edits' captions.
  const TRect P = Bounds(kFullLeft, kSpectrumHeight + 18, 64, 74);
  C->Brush()->SetColor(clBtnShadow);
  C->FrameRect(P);
  C->Brush()->SetColor(FColor);
  C->FillRect(Rect(P.Left + 1, P.Top + 1, P.Right - 1, P.Bottom - 1));
  C->Brush()->SetStyle(bsClear);
  static const char16_t* const kCaptions[] = {u"Red:", u"Green:", u"Blue:"};
  for (Integer I = 0; I < 3; ++I)
    C->TextOut(kFullLeft + 80, FEdits[I]->Top() + 3, kCaptions[I]);
  C->Brush()->SetStyle(bsSolid);
}

// --- the component -----------------------------------------------------------------------------------

void TColorDialog::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FCustomColors = New<TStringList>();
}

void TColorDialog::Destroy() {
  FreeAndNil(FCustomColors);
  Inherited::Destroy();
}

bool TColorDialog::Execute() {
  auto* AForm = New<TColorDialogForm>(Application);
  // The form is freed on every way out, exceptions included.
  auto Free = Finally([AForm] { AForm->Free(); });
  for (Integer I = 0; I < TColorDialogForm::kCustomCount; ++I) {
    const String AValue = Trim(FCustomColors->Values(u"Color" + String(1, static_cast<char16_t>(u'A' + I))));
    // The "$" prefix makes StrToIntDef read hexadecimal. Missing, malformed or out-of-range values
    // give no colour and the slot is skipped.
    const Integer AColor = AValue.empty() ? -1 : StrToIntDef(u"$" + AValue, -1);
    if (AColor >= 0 && AColor <= 0xFFFFFF) AForm->SetCustomColor(I, AColor);
  }
  // This must precede SetFullOpen, which then refuses to open; with both options set, prevention
  // wins.
  AForm->SetPreventFullOpen(FOptions.Contains(cdPreventFullOpen));
  if (FOptions.Contains(cdFullOpen)) AForm->SetFullOpen(true);
  AForm->SetColor(FColor);
  if (OnShow) OnShow(this);
  const TModalResult AResult = ExecuteDialogForm(AForm);
  if (OnClose) OnClose(this);
  // Any other answer leaves Color and CustomColors as they were, dropping custom slots changed in
  // the form.
  if (AResult != mrOk) return false;
  FColor = AForm->Color();
  FCustomColors->BeginUpdate();
  auto End = Finally([this] { FCustomColors->EndUpdate(); });
  // All 16 lines are written anew, ColorA to ColorP, and other lines in the list are lost. Six
  // digits hold the value as stored, so red, the low byte, becomes 0000FF.
  FCustomColors->Clear();
  for (Integer I = 0; I < TColorDialogForm::kCustomCount; ++I)
    FCustomColors->Add(u"Color" + String(1, static_cast<char16_t>(u'A' + I)) + u"=" +
                       IntToHex(static_cast<UInt64>(AForm->CustomColor(I)), 6));
  return true;
}
