// What the docking tests share: a root site of the form (a dock site that is never docked itself), a panel
// that docks as a form's panels do (side drops make side containers), and a form on the headless display.
#pragma once

#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "platform/runtime/FakeClock.h"
#include "platform/window/KxHeadless.h"
#include "ui/docking/kxDockControl.h"
#include "ui/docking/kxDockControlPainter.h"
#include "ui/docking/kxDockZones.h"
#include "ui/docking/kxDocking.h"
#include "ui/docking/kxFloatSite.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"
#include "ui/skins/kxSkinsRegistration.h"

namespace docktest {

// The form's root: client zone (or the invisible one) and the four edges.
class TTestDockRoot : public TkxCustomDockSite {
  KX_CLASS(TTestDockRoot, TkxCustomDockSite)
 public:
  void UpdateControlDockZones(TkxCustomDockControl* AControl, Integer AZoneWidth) override {
    if (!AControl->DockZones()->RegisterDockZone<TkxClientZone>(this, AControl, AZoneWidth))
      AControl->DockZones()->RegisterDockZone<TkxInvisibleClientZone>(this, AControl, AZoneWidth);
    Inherited::UpdateControlDockZones(AControl, AZoneWidth);
  }
};

class TTestPanel : public TkxCustomDockControl {
  KX_CLASS(TTestPanel, TkxCustomDockControl)
 public:
  bool CanDock() override { return true; }
  bool CanActive() override { return true; }
  bool IsDockPanel() override { return true; }
  // As a designer puts a form's controls into design state.
  void SetDesigning(bool On) { SetComponentState(csDesigning, On); }
  bool CanAcceptSideContainerItems(TkxSideContainerDockSite*) override { return true; }
  bool CanMaximize() override {
    return !AutoHide() && SideContainer() && SideContainer()->ValidChildCount() > 1;
  }
  bool HasBorder() override { return !FloatDockSite(); }
  bool HasCaption() override { return ShowCaption() && HasBorder(); }
  void CreateLayout(TkxCustomDockControl* AControl, TkxDockingType AType, Integer AIndex) override {
    if (TkxContainerDockSite* C = Container(); C && C->CanContainerDockHost(AType))
      CreateContainerLayout(C, AControl, AType, DockIndex());
    else if (AType != dtClient)
      CreateSideContainerLayout(AControl, AType, AIndex);
  }
};

class DockFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClock(&Clock);
    kxSkinsInitialize();
    RootLookAndFeel()->SetNativeStyle(false);
    RootLookAndFeel()->SetKind(lfStandard);
    kxDockingInitialize();
    kxDockingController()->SetOptions(kxDockingDefaultOptions);
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(Bounds(100, 100, 800, 600));
    Root = New<TTestDockRoot>(Form);
    Root->SetParent(Form);
    Root->SetAlign(alClient);
  }
  void TearDown() override {
    KxHeadlessMouseUp();
    if (Form) FreeObject(Form);
    if (TkxDockingController* C = kxDockingControllerIfMade()) C->DestroyControls();
    Pump();
  }
  void Pump() { Application->ProcessMessages(); }
  void ShowForm() {
    Form->Show();
    KxHeadlessActivate(Form->Handle());
    Pump();
  }
  TTestPanel* MakePanel(const char16_t* ACaption, Integer AWidth = 100, Integer AHeight = 100) {
    auto* P = New<TTestPanel>(Form);
    P->SetCaption(ACaption);
    P->SetOriginalWidth(AWidth);
    P->SetOriginalHeight(AHeight);
    P->SetBounds(0, 0, AWidth, AHeight);
    return P;
  }

  TFakeClock Clock;
  TForm* Form = nullptr;
  TTestDockRoot* Root = nullptr;
};

} // namespace docktest
