// What the docking tests share: a root site of the form (a dock site that is never docked itself), a panel
// that docks as a form's panels do (side drops make side containers), and a form on the headless display.
#pragma once

#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "platform/runtime/FakeClock.h"
#include "platform/window/KxHeadless.h"
#include "tests/ui/docking/gallery/kxDockGallery.h"
#include "ui/docking/kxDockControl.h"
#include "ui/docking/kxDockControlPainter.h"
#include "ui/docking/kxDockZones.h"
#include "ui/docking/kxDocking.h"
#include "ui/docking/kxFloatSite.h"
#include "ui/pagecontrol/gxPageControls.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"
#include "ui/skins/kxSkinsRegistration.h"

namespace docktest {

// The form's root and the panel: the gallery's, under the names the tests' form streams use.
class TTestDockRoot : public TkxGalleryDockRoot {
  KX_CLASS(TTestDockRoot, TkxGalleryDockRoot)
};

class TTestPanel : public TkxGalleryPanel {
  KX_CLASS(TTestPanel, TkxGalleryPanel)
};

// Puts a form and every component it owns into design state, or out of it, as a form designer does.
inline void SetFormDesigning(TComponent* AForm, bool On) {
  struct TDesigner : TComponent {
    using TComponent::SetComponentState;
  };
  void (TComponent::*ASet)(TComponentStateItem, bool) = &TDesigner::SetComponentState;
  (AForm->*ASet)(csDesigning, On);
  for (Integer I = 0; I < AForm->ComponentCount(); ++I)
    (AForm->Components(I)->*ASet)(csDesigning, On);
}

class DockFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClock(&Clock);
    kxSkinsInitialize();
    RootLookAndFeel()->SetNativeStyle(false);
    RootLookAndFeel()->SetKind(lfStandard);
    gxPageControlsInitialize();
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
  // A point on the panel's caption, 20 pixels in from its left end.
  TPoint CaptionPoint(TkxCustomDockControl* P) {
    const TRect R = P->CaptionRect();
    return P->WindowToScreen(TPoint(R.Left + 20, (R.Top + R.Bottom) / 2));
  }
  // The headless mouse moves there and the messages are handled.
  void Move(const TPoint& P) {
    KxHeadlessMouseMove(P.X, P.Y);
    Pump();
  }
  template <class TPanel = TTestPanel>
  TPanel* MakePanel(const char16_t* ACaption, Integer AWidth = 100, Integer AHeight = 100) {
    auto* P = New<TPanel>(Form);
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
