// The standard colour dialog: a palette of 48 basic and 16 custom colours and, fully opened, a
// spectrum of hue and saturation, a lightness bar and red, green and blue edits with "Add to Custom
// Colors". A form of ours run by ExecuteDialogForm, so scripted input (or a dialog responder) answers
// it. Custom colours are "ColorA" ... "ColorP" lines whose values are the colours in hexadecimal.
#pragma once

#include "platform/forms/Dialogs.h"

enum TColorDialogOption { cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor };
using TColorDialogOptions = TSet<TColorDialogOption>;

// The dialog's form: the swatches and the spectrum are painted by the form itself.
class TColorDialogForm : public TForm {
  KX_CLASS(TColorDialogForm, TForm)
  KX_MESSAGE_MAP
 public:
  static constexpr Integer kBasicCount = 48;
  static constexpr Integer kCustomCount = 16;
  void CreateNew(TComponent* AOwner) override;

  TColor Color() const { return FColor; }
  // Selects the first swatch of the colour (none when no swatch has it) and shows it in the edits.
  void SetColor(TColor Value);
  TColor CustomColor(Integer AIndex) const { return FCustom[static_cast<size_t>(AIndex)]; }
  void SetCustomColor(Integer AIndex, TColor Value);
  TColor BasicColor(Integer AIndex) const;
  // The selected swatch: 0..47 basic, 48..63 custom, -1 none.
  Integer Selected() const { return FSelected; }
  void SelectSwatch(Integer AIndex);
  bool FullOpen() const { return FFullOpen; }
  void SetFullOpen(bool Value);
  void SetPreventFullOpen(bool Value);
  // The swatch's rectangle in client coordinates.
  TRect SwatchRect(Integer AIndex) const;
  TRect SpectrumRect() const;
  TRect LightnessRect() const;
  // The custom slot the next "Add to Custom Colors" overwrites.
  Integer CustomIndex() const { return FCustomIndex; }

 protected:
  void Paint() override;
  // The arrows walk the palette (within the selected swatch's group) unless an edit has the focus.
  void CMDialogKey(TMessage& Message);
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;

 private:
  void Layout();
  void PickAt(Integer X, Integer Y);
  void SetColorFromHSL(bool AUpdateEdits);
  void UpdateEdits();
  void EditChanged(TObject* Sender);
  void DefineCustomClick(TObject* Sender);
  void AddCustomClick(TObject* Sender);
  TColor FColor = clBlack;
  TColor FCustom[kCustomCount] = {};
  Integer FSelected = -1;
  Integer FCustomIndex = 0;
  bool FFullOpen = false;
  bool FUpdatingEdits = false;
  bool FDragging = false;
  double FH = 0, FS = 0, FL = 0;
  TButton* FDefineCustom = nullptr;
  TButton* FAddCustom = nullptr;
  TButton* FOK = nullptr;
  TButton* FCancel = nullptr;
  TEdit* FEdits[3] = {};
};

// The component: Color and CustomColors in, the user's choice out when Execute answers true.
class TColorDialog : public TCommonDialog {
  KX_CLASS(TColorDialog, TCommonDialog)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  bool Execute() override;
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  TStrings* CustomColors() const { return FCustomColors; }
  void SetCustomColors(TStrings* Value) { FCustomColors->Assign(Value); }
  const TColorDialogOptions& Options() const { return FOptions; }
  void SetOptions(const TColorDialogOptions& Value) { FOptions = Value; }

 private:
  TColor FColor = clBlack;
  TStrings* FCustomColors = nullptr;
  TColorDialogOptions FOptions;
};
