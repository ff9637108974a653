// The "Color Editor" form: 48 basic and 16 custom colours in a palette, widened on request with a full
// colour picker and "Add to Custom Colors". Read from its text form at creation; run by TkxColorDialog.
#pragma once

#include <array>

#include "platform/forms/Forms.h"
#include "ui/controls/gxBevel.h"
#include "ui/controls/gxButton.h"
#include "ui/controls/gxGroupBox.h"
#include "ui/controls/kxColorDialog.h"
#include "ui/controls/kxColorPicker.h"
#include "ui/controls/kxGalleryControl.h"

// The 48 default basic colours, row by row, 8 per row.
extern const TkxColorDialogBasicColors kxColorDialogDefaultBasicColors;

class TkxColorDialogForm : public TForm {
  KX_CLASS(TkxColorDialogForm, TForm)
  KX_PUBLISHED(TkxColorDialogForm)
 public:
  // Reads the form from its text; AInvoker is the dialog component, AOwnerWindow the window to own it.
  static TkxColorDialogForm* CreateFor(TComponent* AInvoker, HWND AOwnerWindow);
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  void LoadBasicColors(const TkxColorDialogBasicColors& AColors);
  void LoadCustomColors(const TkxColorDialogCustomColors& AColors);
  // The tags of the custom group's items.
  TkxColorDialogCustomColors CustomColors() const;

  TkxAlphaColor Color() const { return FColor; }
  void SetColor(TkxAlphaColor Value);
  TComponent* Invoker() const { return FInvoker; }
  TgxLookAndFeel* LookAndFeel() const { return FLookAndFeel; }
  TkxGalleryControlGroup* PaletteBasicColorsGroup() const { return gcPaletteGroup1; }
  TkxGalleryControlGroup* PaletteCustomColorsGroup() const { return gcPaletteGroup2; }
  bool PreventShowFull() const { return FPreventShowFull; }
  void SetPreventShowFull(bool Value);
  bool ShowFull() const { return cpColorPicker->Visible(); }
  void SetShowFull(bool Value);
  // The custom slot the next "Add to Custom Colors" overwrites.
  Integer CustomColorIndex() const { return FCustomColorIndex; }

  TgxButton* btnAddtoCustomColors = nullptr;
  TgxButton* btnCancel = nullptr;
  TgxButton* btnDefineCustomColors = nullptr;
  TgxButton* btnOK = nullptr;
  TkxBevel* bvlSeparator = nullptr;
  TkxColorPicker* cpColorPicker = nullptr;
  TkxGalleryControl* gcPalette = nullptr;
  TkxGalleryControlGroup* gcPaletteGroup1 = nullptr;
  TkxGalleryControlGroup* gcPaletteGroup2 = nullptr;
  TgxGroupBox* pnlBottom = nullptr;

 protected:
  void CreateParams(TCreateParams& Params) override;
  // The form's border: the bottom panel keeps it from the window's edges as the other parts do.
  void AdjustClientRect(TRect& Rect) override;
  void UpdateLayout();
  void InitializePaletteItem(TkxGalleryControlItem* AItem, TkxAlphaColor AColor);
  // Handlers the form text names.
  void FormShow(TObject* Sender);
  void btnAddtoCustomColorsClick(TObject* Sender);
  void btnDefineCustomColorsClick(TObject* Sender);
  void cpColorPickerColorChanged(TObject* Sender);
  void gcPaletteItemClick(TObject* Sender, TkxGalleryControlItem* AItem);

 private:
  template <class T> T* Child(const char16_t* AName);
  void LoadGroup(TkxGalleryControlGroup* AGroup, const TkxAlphaColor* AColors, Integer ACount);
  TkxAlphaColor FColor = 0;
  Integer FCustomColorIndex = 0;
  TComponent* FInvoker = nullptr;
  Integer FLockPaletteChanging = 0;
  TgxLookAndFeel* FLookAndFeel = nullptr; // owned
  HWND FOwnerWindow = nullptr;
  bool FPreventShowFull = false;
};

// Registers the form's text and classes and makes TkxColorDialog the colour combo box's advanced dialog.
void kxColorDialogFormUnitInitialize();
