// What the check box and check list tests share: the fake clock, the standard look, the mouse parked in
// the corner, a shown borderless form in the button face colour, and the picture of its top-left part.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/forms/Forms.h"
#include "platform/runtime/FakeClock.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

class TCheckControlsTestForm : public ::testing::Test {
 protected:
  explicit TCheckControlsTestForm(const TRect& AFormBounds) : FFormBounds(AFormBounds) {}
  void SetUp() override {
    SetClock(&Clock);
    Clock.Advance(10000);
    kxSkinsInitialize();
    RootLookAndFeel()->SetNativeStyle(false);
    RootLookAndFeel()->SetKind(lfStandard);
    KxHeadlessMouseMove(2, 2);
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetColor(clBtnFace);
    Form->SetBoundsRect(FFormBounds);
    Form->Show();
  }
  void TearDown() override {
    FreeObject(Form);
    Pump();
    SetClock(nullptr);
  }
  static void Pump() { Application->ProcessMessages(); }
  // The form repainted, as an image of its top-left AWidth x AHeight pixels.
  kxtest::RgbaImage FormImage(int AWidth, int AHeight) {
    Pump();
    Form->Repaint();
    Pump();
    kxtest::RgbaImage AWhole = kxtest::WindowImage(Form->Handle());
    kxtest::RgbaImage AImage(AWidth, AHeight);
    for (int Y = 0; Y < AHeight; ++Y)
      for (int X = 0; X < AWidth; ++X)
        std::copy_n(AWhole.At(X, Y), 4, AImage.At(X, Y));
    return AImage;
  }

  TFakeClock Clock;
  TForm* Form = nullptr;

 private:
  TRect FFormBounds;
};
