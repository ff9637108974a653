// The colour dialog's options and its custom colours as text.
#include "ui/controls/kxColorDialog.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "ui/controls/kxColorDialogForm.h"

// Carries a colour and a list of custom colours into a modal form and back. The options objects
// hold what the form is set up with, the helper turns the custom colours into name=value lines and
// back, and Execute joins them: it builds the form, fills it, runs it and stores the result only
// on OK. The component owns its options, look-and-feel and custom colour list from Create to
// Destroy, so they outlast each run of the form.
void TkxColorDialogColorPickerOptions::PublishProperties(TPropertyTable& T) {
  using C = TkxColorDialogColorPickerOptions;
  T.Bool(u"DefaultVisible", &C::DefaultVisible, &C::SetDefaultVisible).Default(false);
}

void TkxColorDialogColorPickerOptions::DoAssign(TgxOwnedPersistent* Source) {
  Inherited::DoAssign(Source);
  // A source of another class passes on only what the inherited DoAssign copies; the flag here
  // then keeps its value.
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
  // Made through a virtual method, so a descendant can supply its own picker options. DoAssign and
  // SetColorPicker rely on the object being there.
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
    // Copies the contents into this object's own picker options; copying the pointer would give
    // both options the same object to free.
    FColorPicker->Assign(ASource->FColorPicker);
  }
}

String TkxColorDialogHelper::CustomColorName(Integer ASlot) {
  // Counts up from the letter A: slot 2 gives "ColorC". Only slots 0 to 15 give the letters A to
  // P.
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
  // Ends the update even when a colour fails to convert or a line cannot be added.
  auto End = Finally([AStrings] { AStrings->EndUpdate(); });
  // Removes every line, including any that names no slot.
  AStrings->Clear();
  // The name comes from the slot and not from the line's position, so gaps survive: with only
  // slots 0 and 2 filled, the lines are ColorA and ColorC, and loading puts both back in place.
  // Opaque black is 0xFF000000, not 0, and is therefore kept.
  for (Integer I = 0; I < kxColorDialogCustomColorCount; ++I)
    if (const TkxAlphaColor AColor = AColors[static_cast<size_t>(I)])
      AStrings->Add(CustomColorName(I) + u"=" +
                    TkxColorPickerHexCodeHelper::AlphaColorToHexCode(AColor, true, AWithAlpha));
}

// ===================================================================================================
// The dialog

void TkxCustomColorDialog::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // Registers the form's text and classes, which have to be known before Execute can build the
  // form.
  kxColorDialogFormUnitInitialize();
  FCustomColors = New<TStringList>();
  FLookAndFeel = New<TgxLookAndFeel>(static_cast<TPersistent*>(this));
  FOptions = CreateOptions();
}

void TkxCustomColorDialog::Destroy() {
  FreeAndNil(FOptions);
  FreeAndNil(FLookAndFeel);
  FreeAndNil(FCustomColors);
  Inherited::Destroy();
}

TkxColorDialogOptions* TkxCustomColorDialog::CreateOptions() {
  return New<TkxColorDialogOptions>(static_cast<TPersistent*>(this));
}

void TkxCustomColorDialog::DoClose() {
  CallNotify(OnClose, this);
}

void TkxCustomColorDialog::DoGetBasicColors(TkxColorDialogBasicColors& AColors) {
  // The array arrives filled with the default colours, so a handler may replace just a few
  // entries.
  if (OnGetBasicColors) OnGetBasicColors(this, AColors);
}

void TkxCustomColorDialog::DoShow() {
  CallNotify(OnShow, this);
}

bool TkxCustomColorDialog::Execute() {
  HWND AOwnerWindow = nullptr;
  if (TCustomForm* AActive = Screen ? Screen->ActiveCustomForm() : nullptr) AOwnerWindow = AActive->Handle();
  if (!AOwnerWindow && Application->MainFormOnTaskBar() && Application->MainForm())
    AOwnerWindow = Application->MainForm()->Handle();
  // The last resort, when no form supplied a window.
  if (!AOwnerWindow) AOwnerWindow = Application->Handle();
  return Execute(AOwnerWindow);
}

bool TkxCustomColorDialog::Execute(HWND AOwnerWindow) {
  TModalResult AResult = mrNone;
  {
    // Declared before the form and therefore run after the form is freed, also when something
    // below throws. On OK the chosen colours are already stored when OnClose is called.
    auto Close = Finally([this] {
      DoClose();
      FHandle = nullptr;
    });
    TOwned<TkxColorDialogForm> AForm(TkxColorDialogForm::CreateFor(this, AOwnerWindow));
    AForm->LookAndFeel()->SetMasterLookAndFeel(FLookAndFeel);
    AForm->cpColorPicker->OptionsView()->Assign(FOptions->ColorPicker());
    AForm->SetShowFull(FOptions->ColorPicker()->DefaultVisible());
    // Comes after SetShowFull and overrules it: with DefaultVisible true and AllowEditColor false
    // the picker is hidden again.
    AForm->SetPreventShowFull(!FOptions->AllowEditColor());
    // A copy, so the handler's changes do not reach the shared defaults.
    TkxColorDialogBasicColors ABasic = kxColorDialogDefaultBasicColors;
    DoGetBasicColors(ABasic);
    AForm->LoadBasicColors(ABasic);
    TkxColorDialogCustomColors ACustom{};
    TkxColorDialogHelper::LoadCustomColors(FCustomColors, ACustom);
    AForm->LoadCustomColors(ACustom);
    // Set after both palettes are loaded, because the form looks among their items for the one to
    // check.
    AForm->SetColor(FColor);
    // Fetched before DoShow so that an OnShow handler can already use Handle().
    FHandle = AForm->Handle();
    DoShow();
    AResult = ExecuteDialogForm(AForm.get());
    if (AResult == mrOk) {
      FColor = AForm->Color();
      TkxColorDialogHelper::SaveCustomColors(FCustomColors, AForm->CustomColors(),
                                             FOptions->ColorPicker()->AllowEditAlpha());
    }
  }
  return AResult == mrOk;
}

void TkxColorDialog::PublishProperties(TPropertyTable& T) {
  using C = TkxColorDialog;
  T.Int(u"Color", &C::Color, &C::SetColor).Default(0);
  T.Object(u"CustomColors", &C::CustomColors);
  T.Object(u"LookAndFeel", &C::LookAndFeel);
  T.Object(u"Options", &C::Options);
}
