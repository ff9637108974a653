// The colour dialog's options and its custom colours kept as text: sixteen "ColorA" ... "ColorP"
// name=value lines whose values are hexadecimal codes in blue-green-red order.
#pragma once

#include <array>

#include "platform/runtime/Strings.h"
#include "ui/controls/kxColorPicker.h"

constexpr Integer kxColorDialogCustomColorCount = 16;
using TkxColorDialogCustomColors = std::array<TkxAlphaColor, kxColorDialogCustomColorCount>;

// The picker's options in the dialog, with whether the picker shows when the dialog opens.
class TkxColorDialogColorPickerOptions : public TkxColorPickerOptionsView {
  KX_CLASS(TkxColorDialogColorPickerOptions, TkxColorPickerOptionsView)
  KX_PUBLISHED(TkxColorDialogColorPickerOptions)
 public:
  bool DefaultVisible() const { return FDefaultVisible; }
  void SetDefaultVisible(bool Value) { FDefaultVisible = Value; }

 protected:
  void DoAssign(TgxOwnedPersistent* Source) override;

 private:
  bool FDefaultVisible = false;
};

class TkxColorDialogOptions : public TgxOwnedPersistent {
  KX_CLASS(TkxColorDialogOptions, TgxOwnedPersistent)
  KX_PUBLISHED(TkxColorDialogOptions)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;
  virtual TkxColorDialogColorPickerOptions* CreateColorPicker();
  bool AllowEditColor() const { return FAllowEditColor; }
  void SetAllowEditColor(bool Value) { FAllowEditColor = Value; }
  TkxColorDialogColorPickerOptions* ColorPicker() const { return FColorPicker; }
  void SetColorPicker(TkxColorDialogColorPickerOptions* Value) { FColorPicker->Assign(Value); }

 protected:
  void DoAssign(TgxOwnedPersistent* Source) override;

 private:
  bool FAllowEditColor = true;
  TkxColorDialogColorPickerOptions* FColorPicker = nullptr;
};

class TkxColorDialogHelper {
 public:
  // The name of a slot's line: "ColorA" for slot 0 ... "ColorP" for slot 15.
  static String CustomColorName(Integer ASlot);
  // A slot without a line, with an empty value or with a code that is no colour holds 0.
  static void LoadCustomColors(TStrings* AStrings, TkxColorDialogCustomColors& AColors);
  // One line for each slot whose colour is not 0.
  static void SaveCustomColors(TStrings* AStrings, const TkxColorDialogCustomColors& AColors,
                               bool AWithAlpha);
};
