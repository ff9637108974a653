// A form on the headless display for the controls' tests: the fake clock, the look-and-feel unit with the
// built-in skins, the Standard look, and a borderless form at (100, 100) of the size asked for.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/forms/Forms.h"
#include "platform/runtime/FakeClock.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"
#include "ui/skins/kxSkinsRegistration.h"

namespace controlstest {

// The looks the controls' golden sheets are drawn in: the four painters and skin "Foggy".
struct TLook {
  TgxLookAndFeelKind Kind;
  const char16_t* Skin;
  bool Native = false; // the theme's native drawing
};
inline constexpr TLook kLooks[] = {{lfStandard, nullptr},
                                   {lfFlat, nullptr},
                                   {lfUltraFlat, nullptr},
                                   {lfOffice11, nullptr},
                                   {lfStandard, u"Foggy"}};
// The same looks and then native drawing, for controls that have a native path.
inline constexpr TLook kLooksAndNative[] = {{lfStandard, nullptr},  {lfFlat, nullptr},
                                            {lfUltraFlat, nullptr}, {lfOffice11, nullptr},
                                            {lfStandard, u"Foggy"}, {lfStandard, nullptr, true}};

inline void ApplyLook(TgxLookAndFeel* ALookAndFeel, const TLook& ALook) {
  ALookAndFeel->SetKind(ALook.Kind);
  if (ALook.Skin) ALookAndFeel->SetSkinName(ALook.Skin);
}

class ControlFormFixture : public ::testing::Test {
 protected:
  ControlFormFixture(Integer AWidth, Integer AHeight, TColor AColor)
      : FWidth(AWidth), FHeight(AHeight), FColor(AColor) {}
  void SetUp() override {
    SetClock(&Clock);
    kxSkinsInitialize();
    kxSkinsInitializeSkins();
    RootLookAndFeel()->SetNativeStyle(false);
    RootLookAndFeel()->SetKind(lfStandard);
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(Bounds(100, 100, FWidth, FHeight));
    Form->SetColor(FColor);
  }
  void TearDown() override {
    KxHeadlessSetIdleHandler(nullptr);
    KxHeadlessMouseUp();
    KxHeadlessMouseMove(0, 0);
    if (Form) FreeObject(Form);
    Pump();
  }
  void Pump() { Application->ProcessMessages(); }
  void ShowForm() {
    Form->Show();
    KxHeadlessActivate(Form->Handle());
    Pump();
  }
  // The form repainted, as an image of its top-left part (the whole form by default).
  kxtest::RgbaImage Picture(Integer AWidth = 0, Integer AHeight = 0) {
    Pump();
    Form->Repaint();
    Pump();
    kxtest::RgbaImage AWhole = kxtest::WindowImage(Form->Handle());
    if (AWidth == 0) return AWhole;
    kxtest::RgbaImage AImage(AWidth, AHeight);
    for (int Y = 0; Y < AHeight; ++Y)
      for (int X = 0; X < AWidth; ++X)
        std::copy_n(AWhole.At(X, Y), 4, AImage.At(X, Y));
    return AImage;
  }

  TFakeClock Clock;
  TForm* Form = nullptr;

 private:
  Integer FWidth, FHeight;
  TColor FColor;
};

} // namespace controlstest
