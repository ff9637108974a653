// The colour dialog component, its options and its custom colours kept as text: sixteen "ColorA" ... "ColorP"
// name=value lines whose values are hexadecimal codes in blue-green-red order.
#pragma once

#include <array>

#include "platform/runtime/Strings.h"
#include "ui/controls/kxColorPicker.h"
#include "ui/foundation/gxClasses.h"
#include "ui/skins/gxLookAndFeels.h"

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

constexpr Integer kxColorDialogBasicColorCount = 48;
using TkxColorDialogBasicColors = std::array<TkxAlphaColor, kxColorDialogBasicColorCount>;
using TkxColorDialogGetBasicColorsEvent =
    TNamedEvent<void(TObject* Sender, TkxColorDialogBasicColors& ABasicColors)>;

// Shows the modal "Color Editor": Color and CustomColors in, the user's choice out when Execute answers
// true; nothing changes on Cancel.
class TkxCustomColorDialog : public TgxCustomComponent {
  KX_CLASS(TkxCustomColorDialog, TgxCustomComponent)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  // Owned by the application's active form, else the main form when it shows on the task bar, else the
  // application window.
  virtual bool Execute();
  virtual bool Execute(HWND AOwnerWindow);

  TkxAlphaColor Color() const { return FColor; }
  void SetColor(TkxAlphaColor Value) { FColor = Value; }
  TStrings* CustomColors() const { return FCustomColors; }
  void SetCustomColors(TStrings* Value) { FCustomColors->Assign(Value); }
  // The dialog window while it shows, else 0.
  HWND Handle() const { return FHandle; }
  TgxLookAndFeel* LookAndFeel() const { return FLookAndFeel; }
  void SetLookAndFeel(TgxLookAndFeel* Value) { FLookAndFeel->Assign(Value); }
  TkxColorDialogOptions* Options() const { return FOptions; }
  void SetOptions(TkxColorDialogOptions* Value) { FOptions->Assign(Value); }

  TNotifyEvent OnClose;
  TkxColorDialogGetBasicColorsEvent OnGetBasicColors;
  TNotifyEvent OnShow;

 protected:
  virtual TkxColorDialogOptions* CreateOptions();
  virtual void DoClose();
  virtual void DoGetBasicColors(TkxColorDialogBasicColors& AColors);
  virtual void DoShow();

 private:
  TkxAlphaColor FColor = 0;
  TStrings* FCustomColors = nullptr; // owned
  HWND FHandle = nullptr;
  TgxLookAndFeel* FLookAndFeel = nullptr;    // owned
  TkxColorDialogOptions* FOptions = nullptr; // owned
};

class TkxColorDialog : public TkxCustomColorDialog {
  KX_CLASS(TkxColorDialog, TkxCustomColorDialog)
  KX_PUBLISHED(TkxColorDialog)
};
