// The program the colour dialog test runs on its own X server: the form of ColorDialogProbeForm.h (a
// colour combo box whose ellipsis opens the suite's colour dialog, a panel and its splitter). It prints
//   "ready <x> <y>"             the form's client top-left on the screen, once it has painted;
//   "ellipsis <x> <y>"          the middle of the combo box's ellipsis button;
//   "splitter <x> <y>"          the middle of the splitter;
//   "dialog <x> <y>"            the dialog shows: the middle of its red swatch (the first of the second row),
//   "define <x> <y>"            and of its "Define Custom Colors >>" button;
//   "checked <AARRGGBB>"        the palette's check when the dialog shows and each time it moves;
//   "gamut <x> <y>", "ok <x> <y>"  the middle of the picker's gamut and of OK once the picker opened;
//   "color <AARRGGBB>"          each new colour of the dialog;
//   "value <RRGGBB>"            the combo box's colour after the dialog closed;
//   "width <n>"                 the panel's width each time the splitter applied a size;
//   "closed <n>"                the panel's width when the form closes; then the program ends.
#include <cstdio>
#include <string>

#include "tests/support/ProbeMain.h"
#include "tests/ui/controls/ColorDialogProbeForm.h"
#include "ui/controls/kxColorDialog.h"
#include "ui/controls/kxColorDialogForm.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

std::string Hex(unsigned AValue, int ADigits) {
  char ABuffer[16];
  std::snprintf(ABuffer, sizeof ABuffer, "%0*X", ADigits, AValue);
  return ABuffer;
}

std::string Middle(TControl* AControl, const TRect& R) {
  return kxtest::ScreenPointText(AControl, gxRectCenter(R));
}

// Follows the dialog: found at idle time when it shows, then told by its palette and picker events.
struct TDialogWatch {
  TkxColorDialogForm* Form = nullptr;
  TkxAlphaColor Checked = 0, Color = 0;
  bool GamutSaid = false;

  void Idle() {
    auto* F = Screen ? dynamic_cast<TkxColorDialogForm*>(Screen->ActiveCustomForm()) : nullptr;
    if (!F || !F->Showing()) {
      Form = nullptr;
      return;
    }
    if (F != Form) Watch(F);
    if (GamutSaid || !F->ShowFull() || !F->cpColorPicker->ViewInfo() ||
        !F->cpColorPicker->ViewInfo()->Gamut())
      return;
    const TRect R = F->cpColorPicker->ViewInfo()->Gamut()->Bounds();
    if (R.Width() <= 0 || R.Height() <= 0) return;
    GamutSaid = true;
    kxtest::ProbeSay("gamut " + Middle(F->cpColorPicker, R));
    kxtest::ProbeSay("ok " + Middle(F->btnOK, F->btnOK->ClientRect()));
  }

  void Watch(TkxColorDialogForm* F) {
    Form = F;
    Checked = Color = 0;
    GamutSaid = false;
    TkxGalleryControlItem* ARed = F->PaletteBasicColorsGroup()->Item(8);
    kxtest::ProbeSay("dialog " + Middle(F->gcPalette, ARed->ViewInfo()->Bounds()));
    kxtest::ProbeSay("define " + Middle(F->btnDefineCustomColors, F->btnDefineCustomColors->ClientRect()));
    SayChecked();
    auto AItemClick = F->gcPalette->OnItemClick;
    F->gcPalette->OnItemClick = [this, AItemClick](TObject* Sender, TkxGalleryControlItem* AItem) {
      if (AItemClick) AItemClick(Sender, AItem);
      SayChecked();
    };
    auto AColorChanged = F->cpColorPicker->OnColorChanged;
    F->cpColorPicker->OnColorChanged = [this, AColorChanged](TObject* Sender) {
      if (AColorChanged) AColorChanged(Sender);
      if (Form->Color() != Color) kxtest::ProbeSay("color " + Hex(Color = Form->Color(), 8));
    };
  }

  void SayChecked() {
    TkxGalleryControlItem* AItem = Form->gcPalette->Gallery()->GetCheckedItem();
    const TkxAlphaColor ATag = AItem ? static_cast<TkxAlphaColor>(AItem->Tag()) : 0;
    if (ATag != Checked) kxtest::ProbeSay("checked " + Hex(Checked = ATag, 8));
  }
};

} // namespace

int main() {
  TForm* Form = kxtest::ProbeStart([] {
    gxColorComboBoxUnitInitialize();
    RootLookAndFeel()->SetNativeStyle(false);
    RootLookAndFeel()->SetKind(lfStandard);
  });
  const colordialogform::TParts P = colordialogform::Build(Form);
  // The dialog's unit installs itself as the combo box's advanced dialog.
  kxColorDialogFormUnitInitialize();
  TDialogWatch Watch;
  Application->OnIdle = [&](TObject*, bool& Done) {
    Watch.Idle();
    Done = true;
  };
  P.Combo->Properties()->OnClosePopup = [&](TObject*, TgxEditCloseUpReason AReason) {
    if (AReason != crEnter) return;
    const auto C = static_cast<unsigned>(P.Combo->ColorValue()); // 00BBGGRR
    kxtest::ProbeSay("value " + Hex((C & 0xFF) << 16 | (C & 0xFF00) | (C >> 16 & 0xFF), 6));
  };
  P.Splitter->OnMoved = [&](TObject*) { kxtest::ProbeSay("width " + std::to_string(P.Panel->Width())); };
  bool Ready = false;
  Form->OnPaint = [&](TObject*) {
    if (Ready) return;
    Ready = true;
    kxtest::ProbeSay("ready " + kxtest::ScreenPointText(Form, TPoint(0, 0)));
    TgxCustomEditViewInfo* AInfo = P.Combo->ViewInfo();
    kxtest::ProbeSay("ellipsis " + Middle(P.Combo, AInfo->ButtonsInfo.back()->Bounds));
    kxtest::ProbeSay("splitter " + Middle(P.Splitter, P.Splitter->ClientRect()));
  };
  Form->OnClose = [&](TObject*, TCloseAction&) {
    kxtest::ProbeSay("closed " + std::to_string(P.Panel->Width()));
  };
  Form->Show();
  Application->Run();
  // The form and its windows go while the program's units still live.
  FreeObject(Form);
  return 0;
}
