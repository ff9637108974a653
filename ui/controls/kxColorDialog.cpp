// The colour dialog's options and its custom colours as text.
#include "ui/controls/kxColorDialog.h"

#include "platform/runtime/SysUtils.h"

void TkxColorDialogColorPickerOptions::PublishProperties(TPropertyTable& T) {
  using C = TkxColorDialogColorPickerOptions;
  T.Bool(u"DefaultVisible", &C::DefaultVisible, &C::SetDefaultVisible).Default(false);
}

void TkxColorDialogColorPickerOptions::DoAssign(TgxOwnedPersistent* Source) {
  Inherited::DoAssign(Source);
  if (auto* ASource = dynamic_cast<TkxColorDialogColorPickerOptions*>(Source))
    FDefaultVisible = ASource->FDefaultVisible;
}

void TkxColorDialogOptions::PublishProperties(TPropertyTable& T) {
  using C = TkxColorDialogOptions;
  T.Bool(u"AllowEditColor", &C::AllowEditColor, &C::SetAllowEditColor).Default(true);
  T.Object(u"ColorPicker", &C::ColorPicker);
}

void TkxColorDialogOptions::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  FColorPicker = CreateColorPicker();
}

void TkxColorDialogOptions::Destroy() {
  FreeAndNil(FColorPicker);
  Inherited::Destroy();
}

TkxColorDialogColorPickerOptions* TkxColorDialogOptions::CreateColorPicker() {
  return New<TkxColorDialogColorPickerOptions>(static_cast<TPersistent*>(this));
}

void TkxColorDialogOptions::DoAssign(TgxOwnedPersistent* Source) {
  Inherited::DoAssign(Source);
  if (auto* ASource = dynamic_cast<TkxColorDialogOptions*>(Source)) {
    FAllowEditColor = ASource->FAllowEditColor;
    FColorPicker->Assign(ASource->FColorPicker);
  }
}

String TkxColorDialogHelper::CustomColorName(Integer ASlot) {
  return u"Color" + String(1, static_cast<char16_t>(u'A' + ASlot));
}

void TkxColorDialogHelper::LoadCustomColors(TStrings* AStrings, TkxColorDialogCustomColors& AColors) {
  for (Integer I = 0; I < kxColorDialogCustomColorCount; ++I) {
    const String AValue = AStrings->Values(CustomColorName(I));
    // A code of more than 8 digits is no colour: HexCodeToAlphaColor answers 0 and the slot stays empty.
    AColors[static_cast<size_t>(I)] =
        AValue.empty() ? 0 : TkxColorPickerHexCodeHelper::HexCodeToAlphaColor(AValue, true);
  }
}

void TkxColorDialogHelper::SaveCustomColors(TStrings* AStrings, const TkxColorDialogCustomColors& AColors,
                                            bool AWithAlpha) {
  AStrings->BeginUpdate();
  auto End = Finally([AStrings] { AStrings->EndUpdate(); });
  AStrings->Clear();
  for (Integer I = 0; I < kxColorDialogCustomColorCount; ++I)
    if (const TkxAlphaColor AColor = AColors[static_cast<size_t>(I)])
      AStrings->Add(CustomColorName(I) + u"=" +
                    TkxColorPickerHexCodeHelper::AlphaColorToHexCode(AColor, true, AWithAlpha));
}
