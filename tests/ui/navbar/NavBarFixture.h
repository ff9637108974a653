// A shown borderless form on the headless display with one nav bar on it, on the fake clock, for the
// navigation bar's tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "platform/runtime/FakeClock.h"
#include "platform/window/KxHeadless.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace navbartest {

// A root that files the components it owns without a parent, as a data module does.
class TNavBarRoot : public TComponent {
  KX_CLASS(TNavBarRoot, TComponent)
 public:
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override {
    for (Integer I = 0; I < ComponentCount(); ++I)
      if (Components(I)->Owner() == Root && !Components(I)->HasParent()) Proc(Components(I));
  }
};

class NavBarFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClock(&Clock);
    kxSkinsInitialize();
    kxNavBarInitialize();
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(Bounds(100, 100, 400, 400));
    NavBar = New<TkxNavBar>(Form);
    NavBar->SetBounds(0, 0, 200, 300);
    NavBar->SetParent(Form);
    Form->Show();
    KxHeadlessActivate(Form->Handle());
    Pump();
  }
  void TearDown() override {
    if (Form) FreeObject(Form);
    Pump();
  }
  void Pump() { Application->ProcessMessages(); }

  TFakeClock Clock;
  TForm* Form = nullptr;
  TkxNavBar* NavBar = nullptr;
};

} // namespace navbartest
