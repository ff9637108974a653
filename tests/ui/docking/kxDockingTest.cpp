// The controller, the frame, caption buttons, painters and floating: settings without a manager, one
// frame calculation per control and batch, nested activation, the docking drag (drop, float, cancel),
// caption button clicks, painter choice and sizes, and the float form's placement.
#include <gtest/gtest.h>

#include "platform/forms/StdCtrlsEdit.h"
#include "tests/ui/docking/DockTestSupport.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/docking/kxDockControlButtons.h"
#include "ui/foundation/gxControls.h"

namespace {

using namespace docktest;

// A panel that counts its frame calculations.
class TCountingPanel : public TTestPanel {
  KX_CLASS(TCountingPanel, TTestPanel)
 public:
  void CalculateNC(TRect& ARect) override {
    ++Calculations;
    Inherited::CalculateNC(ARect);
  }
  int Calculations = 0;
};

class Docking : public DockFixture {};

TEST_F(Docking, SettingsWithoutAManager) {
  TkxDockingController* C = kxDockingController();
  EXPECT_EQ(C->AutoHideInterval(Form), 500);
  EXPECT_EQ(C->AutoShowInterval(Form), 300);
  EXPECT_EQ(C->AutoHideMovingSize(Form), 20);
  EXPECT_EQ(C->AutoHideMovingInterval(Form), 1);
  EXPECT_EQ(C->DockZonesWidth(Form), 20);
  EXPECT_EQ(C->ResizeZonesWidth(Form), 3);
  EXPECT_EQ(C->SelectionFrameWidth(Form), 4);
  EXPECT_EQ(C->Color(Form), clBtnFace);
  const TkxDockingOptions kExpected{doActivateAfterDocking,
                                    doDblClickDocking,
                                    doFloatingOnTop,
                                    doTabContainerHasCaption,
                                    doTabContainerCanAutoHide,
                                    doSideContainerCanClose,
                                    doSideContainerCanAutoHide,
                                    doTabContainerCanInSideContainer,
                                    doRedrawOnResize};
  EXPECT_TRUE(kxDockingDefaultOptions == kExpected);
  TTestPanel* A = MakePanel(u"A");
  EXPECT_EQ(A->Width(), 100);
  EXPECT_EQ(A->DockType(), dtNone);
  EXPECT_EQ(A->ImageIndex(), -1);
  EXPECT_TRUE(A->ManagerColor());
  EXPECT_EQ(A->AutoHidePosition(), ahpUndefined);
  EXPECT_TRUE(A->DockingPoint() == gxInvalidPoint);
  auto* B = New<TTestPanel>(Form);
  EXPECT_EQ(B->Width(), 300);
  EXPECT_EQ(B->Height(), 200);
}

TEST_F(Docking, OneFrameCalculationPerControlAndBatch) {
  ShowForm();
  auto* A = New<TCountingPanel>(Form);
  A->SetOriginalWidth(120);
  A->DockTo(Root, dtLeft, -1);
  Pump();
  A->Calculations = 0;
  kxDockingController()->BeginUpdateNC(true);
  for (int I = 0; I < 3; ++I)
    A->NCChanged(false);
  A->SetCaptionButtons(TkxCaptionButtons{cbClose});
  EXPECT_EQ(A->Calculations, 0) << "nothing while the batch runs";
  kxDockingController()->EndUpdateNC();
  EXPECT_EQ(A->Calculations, 1);
}

TEST_F(Docking, NestedActivationFiresOnce) {
  ShowForm();
  TTestPanel* A = MakePanel(u"A");
  TTestPanel* B = MakePanel(u"B");
  A->DockTo(Root, dtLeft, -1);
  B->DockTo(A, dtBottom, -1);
  TkxCustomDockControl* V = A->ParentDockControl();
  kxDockingController()->SetActiveDockControl(nullptr);
  int AFired = 0, VFired = 0;
  A->OnActivate = [&AFired](TkxCustomDockControl*, bool Active) { AFired += Active ? 1 : 0; };
  V->OnActivate = [&VFired](TkxCustomDockControl*, bool) { ++VFired; };
  // The handlers count into this frame: they go with it, before freeing the form moves the focus.
  auto Unhook = Finally([A, V] {
    A->OnActivate = nullptr;
    V->OnActivate = nullptr;
  });
  A->Activate();
  EXPECT_EQ(kxDockingController()->ActiveDockControl(), A);
  EXPECT_EQ(AFired, 1);
  EXPECT_EQ(VFired, 0) << "the container activated on the way up tells nobody";
}

TEST_F(Docking, ADropOnNoZoneFloatsAtThePointMinusTheGrab) {
  ShowForm();
  TTestPanel* A = MakePanel(u"A", 120, 90);
  A->DockTo(Root, dtLeft, -1);
  const TPoint O = A->WindowToScreen(TPoint(0, 0));
  A->StartDocking(TPoint(O.X + 10, O.Y + 5));
  ASSERT_TRUE(kxDockingController()->IsDocking());
  A->EndDocking(TPoint(700, 400), false);
  EXPECT_FALSE(kxDockingController()->IsDocking());
  TkxFloatDockSite* S = A->FloatDockSite();
  ASSERT_NE(S, nullptr);
  EXPECT_EQ(S->FloatForm()->Left(), 690);
  EXPECT_EQ(S->FloatForm()->Top(), 395);
  EXPECT_EQ(A->DockState(), dsFloating);
  EXPECT_EQ(S->FloatForm()->ClientWidth(), 120);
  EXPECT_EQ(S->FloatForm()->ClientHeight(), 90);

  // Docking back by the stored position, as a double click of the float caption does.
  A->RestoreDockPosition(TPoint(0, 0));
  EXPECT_EQ(A->DockState(), dsDocked);
  EXPECT_EQ(A->ParentDockControl(), Root);
  EXPECT_EQ(A->DockType(), dtLeft);
}

TEST_F(Docking, CancelledOrUnfloatableDropsLeaveTheControlDocked) {
  ShowForm();
  struct Case {
    const char* What;
    bool AllowFloating;
    std::function<void(TTestPanel*)> End;
  };
  const Case kCases[] = {
      {"Escape", true, [](TTestPanel* P) { P->Perform(CN_KEYDOWN, VK_ESCAPE, 0); }},
      {"right button", true, [](TTestPanel* P) { P->Perform(WM_RBUTTONDOWN, 0, 0); }},
      {"application deactivated", true, [](TTestPanel*) { kxDockingController()->ActiveAppChanged(false); }},
      {"floating not allowed", false, [](TTestPanel* P) { P->EndDocking(TPoint(700, 400), false); }},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.What);
    TTestPanel* A = MakePanel(u"A");
    A->DockTo(Root, dtLeft, -1);
    A->SetAllowFloating(C.AllowFloating);
    const TPoint O = A->WindowToScreen(TPoint(0, 0));
    A->StartDocking(TPoint(O.X + 10, O.Y + 5));
    C.End(A);
    EXPECT_FALSE(kxDockingController()->IsDocking());
    EXPECT_EQ(A->ParentDockControl(), Root);
    EXPECT_EQ(A->DockType(), dtLeft);
    kxDockingController()->ActiveAppChanged(true);
  }
}

TEST_F(Docking, TheDrawnSelectionSurvivesALayoutUpdateDuringTheDrag) {
  ShowForm();
  TTestPanel* A = MakePanel(u"A");
  TTestPanel* B = MakePanel(u"B");
  A->DockTo(Root, dtLeft, -1);
  B->DockTo(Root, dtRight, -1);
  B->UpdateDockZones();
  TkxZone* Z = B->DockZones()->FindZone(B, dtLeft);
  ASSERT_NE(Z, nullptr);
  std::vector<std::pair<TkxDockingType, bool>> ADrawn;
  A->OnCustomDrawDockingSelection = [&ADrawn](TkxCustomDockControl*, HDC, TkxZone* AZone, const TRect&,
                                              bool Erasing, bool& Handled) {
    if (AZone) ADrawn.emplace_back(AZone->DockType(), Erasing);
    Handled = true;
  };
  TkxCustomDockControl* AParent = A->ParentDockControl();
  const TPoint O = A->WindowToScreen(TPoint(0, 0));
  A->StartDocking(TPoint(O.X + 10, O.Y + 5));
  A->SetDockingParams(Z, TPoint(600, 300));
  // The target's zones are made anew (a layout change while the mouse moves): the zone drawn is freed.
  B->UpdateDockZones();
  A->SetDockingParams(nullptr, TPoint(610, 300));
  ASSERT_EQ(ADrawn.size(), 2u);
  EXPECT_EQ(ADrawn[1], std::make_pair(dtLeft, true)) << "erased with what it was drawn with";
  A->EndDocking(TPoint(610, 300), true);
  EXPECT_EQ(A->ParentDockControl(), AParent);
}

TEST_F(Docking, TheResizingSelectionReleasesItsWindowDCWhoeverDraws) {
  ShowForm();
  TTestPanel* A = MakePanel(u"A");
  A->DockTo(Root, dtRight, -1);
  A->UpdateResizeZones();
  TkxZone* Z = A->ResizeZones()->FindZone(A, dtLeft);
  ASSERT_NE(Z, nullptr);
  for (bool AHandled : {true, false}) {
    SCOPED_TRACE(AHandled ? "drawn by the handler" : "inverted by the zone");
    HDC ADC = nullptr;
    A->OnCustomDrawResizingSelection = [&ADC, AHandled](TkxCustomDockControl*, HDC DC, TkxZone*, const TRect&,
                                                        bool, bool& Handled) {
      ADC = DC;
      Handled = AHandled;
    };
    kxDockingController()->DrawResizingSelection(A, Z, TPoint(500, 300), false);
    ASSERT_NE(ADC, nullptr);
    EXPECT_EQ(SaveDC(ADC), 0) << "released: the handle is refused";
  }
}

TEST_F(Docking, MakeFloatingRules) {
  ShowForm();
  TTestPanel* A = MakePanel(u"A");
  A->DockTo(Root, dtLeft, -1);
  A->SetAllowFloating(false);
  A->MakeFloating(300, 300);
  EXPECT_EQ(A->FloatDockSite(), nullptr);
  A->SetAllowFloating(true);
  A->MakeFloating(300, 300);
  TkxFloatDockSite* S = A->FloatDockSite();
  ASSERT_NE(S, nullptr);
  A->SetAllowFloating(false);
  EXPECT_TRUE(A->AllowFloating()) << "cannot change while floating";
  A->MakeFloating(340, 320);
  EXPECT_EQ(A->FloatDockSite(), S) << "a floating control only moves its form";
  EXPECT_EQ(S->FloatForm()->Left(), 340);
  EXPECT_EQ(S->FloatForm()->Top(), 320);
}

// Float forms leave the screen with their form and come back with it: the program's main form, shown on
// the task bar, minimized and restored, or hidden and shown. Float forms kept on top go as owned windows
// of their form, the others as the controller hides them.
TEST_F(Docking, FloatFormsGoAndComeBackWithTheirForm) {
  FreeObject(Form);
  Form = nullptr;
  Application->CreateForm(TForm::StaticClass(), Form);
  ASSERT_EQ(Application->MainForm(), Form);
  Form->SetBoundsRect(Bounds(100, 100, 800, 600));
  Root = New<TTestDockRoot>(Form);
  Root->SetParent(Form);
  Root->SetAlign(alClient);
  Application->SetMainFormOnTaskBar(true);
  auto Back = Finally([] { Application->SetMainFormOnTaskBar(false); });
  ShowForm();
  struct Case {
    const char* What;
    int Away, Again;
  };
  const Case kCases[] = {{"minimized and restored", SW_MINIMIZE, SW_RESTORE},
                         {"hidden and shown", SW_HIDE, SW_SHOW}};
  for (bool AOnTop : {true, false}) {
    SCOPED_TRACE(AOnTop ? "kept on top" : "not kept on top");
    TkxDockingOptions AOptions = kxDockingDefaultOptions;
    if (!AOnTop) AOptions.Exclude(doFloatingOnTop);
    kxDockingController()->SetOptions(AOptions);
    TTestPanel* A = MakePanel(u"A", 200, 150);
    A->DockTo(Root, dtLeft, -1);
    A->MakeFloating(400, 300);
    Pump();
    const HWND F = A->FloatForm()->Handle();
    ASSERT_TRUE(IsWindowVisible(F));
    for (const Case& C : kCases) {
      SCOPED_TRACE(C.What);
      ShowWindow(Form->Handle(), C.Away);
      Pump();
      EXPECT_FALSE(IsWindowVisible(F));
      ShowWindow(Form->Handle(), C.Again);
      Pump();
      EXPECT_TRUE(IsWindowVisible(F));
      EXPECT_EQ(A->FloatForm()->Handle(), F);
    }
    A->DockTo(Root, dtLeft, -1);
    Pump();
  }
}

TEST_F(Docking, FloatFormsStayInsideTheWorkArea) {
  ShowForm();
  TTestPanel* A = MakePanel(u"A", 200, 150);
  A->DockTo(Root, dtLeft, -1);
  A->MakeFloating(100, 100);
  TkxFloatDockSite* S = A->FloatDockSite();
  ASSERT_NE(S, nullptr);
  const TRect W = GetDesktopWorkArea(TPoint(0, 0));
  const Integer FW = S->FloatForm()->Width(), FH = S->FloatForm()->Height();
  struct Case {
    const char* What;
    TPoint Asked;
    TPoint Placed;
  };
  const Case kCases[] = {{"inside", {W.Left + 50, W.Top + 60}, {W.Left + 50, W.Top + 60}},
                         {"at the right edge", {W.Right, W.Top + 10}, {W.Right - FW, W.Top + 10}},
                         {"below the bottom", {W.Left + 10, W.Bottom + 40}, {W.Left + 10, W.Bottom - FH}},
                         {"left of and above", {W.Left - 30, W.Top - 30}, {W.Left, W.Top}}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.What);
    S->SetFloatFormPosition(C.Asked.X, C.Asked.Y);
    EXPECT_EQ(S->FloatForm()->Left(), C.Placed.X);
    EXPECT_EQ(S->FloatForm()->Top(), C.Placed.Y);
  }
  // A form larger than the work area (a layout from a larger screen) keeps its caption on screen.
  S->FloatForm()->SetBounds(0, 0, W.Width() + 300, W.Height() + 200);
  S->SetFloatFormPosition(W.Right, W.Bottom);
  EXPECT_EQ(S->FloatForm()->Left(), W.Left);
  EXPECT_EQ(S->FloatForm()->Top(), W.Top);
}

TEST_F(Docking, FloatSizeBeforeTheWindowIsAppliedWithIt) {
  auto* S = New<TkxFloatDockSite>(Form);
  auto* F = dynamic_cast<TkxFloatForm*>(S->FloatForm());
  ASSERT_NE(F, nullptr);
  ASSERT_FALSE(F->HandleAllocated());
  S->SetFloatWidth(250);
  S->SetFloatHeight(170);
  EXPECT_EQ(S->FloatWidth(), 250);
  EXPECT_EQ(F->PendingClientWidth(), 250);
  F->HandleNeeded();
  EXPECT_EQ(F->ClientWidth(), 250);
  EXPECT_EQ(F->ClientHeight(), 170);
  EXPECT_EQ(F->PendingClientWidth(), -1);
  S->Free();
}

// --- caption buttons -------------------------------------------------------------------------------

class CaptionButtons : public DockFixture {
 protected:
  TkxDockControlCustomButton* AddButton(TTestPanel* P, int& AClicks, const TRect& ABounds) {
    TkxDockControlCaptionButton* AItem = P->CustomCaptionButtons()->Buttons()->Add();
    AItem->OnClick = [&AClicks](TObject*) { ++AClicks; };
    TkxDockControlButtonsController* C = P->ButtonsController();
    auto* B = dynamic_cast<TkxDockControlCustomButton*>(C->Buttons(C->ButtonsCount() - 1));
    B->SetBounds(ABounds);
    return B;
  }
};

TEST_F(CaptionButtons, AClickIsAReleaseOnThePressedButton) {
  TTestPanel* A = MakePanel(u"A");
  int AClicks = 0;
  TkxDockControlCustomButton* B = AddButton(A, AClicks, TRect(10, 10, 20, 20));
  TkxDockControlButtonsController* C = A->ButtonsController();
  ASSERT_EQ(C->ButtonsCount(), 4) << "close, hide, maximize, then the user's";
  const TPoint kIn(15, 15), kOut(40, 15);
  struct Case {
    const char* What;
    std::vector<TPoint> Moves;
    TPoint Release;
    int Clicks;
  };
  const Case kCases[] = {{"press and release", {}, kIn, 1},
                         {"leave and release outside", {kOut}, kOut, 0},
                         {"leave, come back, release", {kOut, kIn}, kIn, 1}};
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.What);
    AClicks = 0;
    C->MouseDown(kIn);
    EXPECT_EQ(C->PressedButton(), B);
    for (const TPoint& P : K.Moves)
      C->MouseMove(P);
    C->MouseUp(K.Release);
    EXPECT_EQ(AClicks, K.Clicks);
    EXPECT_EQ(C->PressedButton(), nullptr);
  }
  // A disabled button takes no press and draws its image disabled.
  B->Button()->SetEnabled(false);
  B = dynamic_cast<TkxDockControlCustomButton*>(C->Buttons(3));
  B->SetBounds(TRect(10, 10, 20, 20));
  AClicks = 0;
  C->MouseDown(kIn);
  C->MouseUp(kIn);
  EXPECT_EQ(AClicks, 0);
  EXPECT_EQ(B->State(), gxbsDisabled);
}

TEST_F(CaptionButtons, AButtonThatGoesLeavesNothingHotOrPressed) {
  TTestPanel* A = MakePanel(u"A");
  int AClicks = 0;
  TkxDockControlCustomButton* B = AddButton(A, AClicks, TRect(10, 10, 20, 20));
  TkxDockControlButtonsController* C = A->ButtonsController();
  C->MouseMove(TPoint(15, 15));
  C->MouseDown(TPoint(15, 15));
  ASSERT_EQ(C->HotButton(), B);
  ASSERT_EQ(B->State(), gxbsPressed);
  B->Free();
  EXPECT_EQ(C->HotButton(), nullptr);
  EXPECT_EQ(C->PressedButton(), nullptr);
  C->MouseUp(TPoint(15, 15));
  EXPECT_EQ(AClicks, 0);
}

TEST_F(CaptionButtons, AClickThatRebuildsTheButtonsTouchesNoneAfterIt) {
  TTestPanel* A = MakePanel(u"A");
  TkxDockControlCaptionButton* AItem = A->CustomCaptionButtons()->Buttons()->Add();
  int AClicks = 0;
  AItem->OnClick = [A, &AClicks](TObject*) {
    ++AClicks;
    A->CustomCaptionButtons()->Buttons()->Add(); // rebuilds every button, the clicked one too
  };
  TkxDockControlButtonsController* C = A->ButtonsController();
  C->Buttons(3)->SetBounds(TRect(10, 10, 20, 20));
  C->MouseDown(TPoint(15, 15));
  C->MouseUp(TPoint(15, 15));
  EXPECT_EQ(AClicks, 1);
  EXPECT_EQ(C->ButtonsCount(), 5);
  EXPECT_EQ(C->PressedButton(), nullptr);
}

TEST_F(CaptionButtons, HidingOneUserButtonChangesTheWholeCollection) {
  TTestPanel* A = MakePanel(u"A");
  TkxDockControlCaptionButton* AItem = A->CustomCaptionButtons()->Buttons()->Add();
  int AChanges = 0;
  A->CustomCaptionButtons()->Buttons()->OnChanged = [&AChanges](TObject*) { ++AChanges; };
  AItem->SetVisible(false);
  EXPECT_EQ(AChanges, 1);
  AItem->SetVisible(false);
  EXPECT_EQ(AChanges, 1) << "only a real change";
}

// --- painters --------------------------------------------------------------------------------------

class DockPainters : public DockFixture {};

TEST_F(DockPainters, ChoiceByStyle) {
  TkxDockingPaintersManager* M = kxDockingPaintersManager();
  struct Case {
    TgxLookAndFeelStyle Style;
    TClass Painter;
  };
  const Case kCases[] = {{lfsStandard, TkxDockControlPainter::StaticClass()},
                         {lfsNative, TkxDockControlXPPainter::StaticClass()},
                         {lfsFlat, TkxDockControlNETPainter::StaticClass()},
                         {lfsUltraFlat, TkxDockControlNETPainter::StaticClass()},
                         {lfsOffice11, TkxDockControlOfficePainter::StaticClass()}};
  for (const Case& C : kCases)
    EXPECT_EQ(M->Find(C.Style), C.Painter) << C.Style;
  EXPECT_EQ(M->Find(lfsSkin), nullptr);
  EXPECT_EQ(M->GetAvailablePainterClass(nullptr), TkxDockControlPainter::StaticClass());
  // Registered in start-up order: XP, NET, Office, then the standard painter; a second registration keeps
  // one.
  const Integer ACount = M->PainterClassCount();
  M->Register(TkxDockControlNETPainter::StaticClass());
  EXPECT_EQ(M->PainterClassCount(), ACount);
}

TEST_F(DockPainters, NETBackColor) {
  TTestPanel* A = MakePanel(u"A");
  struct Case {
    TColor Color, Expected;
  };
  // Worked by hand: every channel raised by min(35, 255 - the brightest channel).
  const Case kCases[] = {{RGB(255, 10, 100), RGB(255, 10, 100)},
                         {RGB(230, 200, 0), RGB(255, 225, 25)},
                         {RGB(220, 100, 50), RGB(255, 135, 85)},
                         {RGB(40, 30, 20), RGB(75, 65, 55)}};
  for (const Case& C : kCases) {
    A->SetColor(C.Color);
    auto* P = New<TkxDockControlNETPainter>(static_cast<TkxCustomDockControl*>(A));
    EXPECT_EQ(P->GetNETBackColor(), C.Expected);
    P->Free();
  }
}

TEST_F(DockPainters, StandardSizesFollowTheDpi) {
  TTestPanel* A = MakePanel(u"A");
  struct Case {
    int Dpi;
    Integer Border, Button, CaptionArea;
  };
  // Worked by hand: 2, 7 + 2 + 3 and max(16, 2 + 2 + 12) at 96 dpi; each value times 3/2 rounded half
  // away from zero at 144 dpi (3, 11 + 3 + 5, max(24, 3 + 3 + 19)).
  const Case kCases[] = {{96, 2, 12, 16}, {144, 3, 19, 25}};
  for (const Case& C : kCases) {
    paintertest::ScopedDpi ADpi(C.Dpi);
    auto* P = New<TkxDockControlPainter>(static_cast<TkxCustomDockControl*>(A));
    EXPECT_EQ(P->GetBorderWidths(), TRect(C.Border, C.Border, C.Border, C.Border)) << C.Dpi;
    EXPECT_EQ(P->GetCaptionButtonSize(), TSize(C.Button, C.Button)) << C.Dpi;
    EXPECT_EQ(P->GetCaptionAreaHeight(), C.CaptionArea) << C.Dpi;
    P->Free();
  }
}

TEST_F(DockPainters, FrameGeometryAndMinimizedSizes) {
  ShowForm();
  TTestPanel* A = MakePanel(u"A", 150, 100);
  A->DockTo(Root, dtLeft, -1);
  Pump();
  // Horizontal caption: border 2, caption area 16 from the top, the separator 2 below it.
  EXPECT_EQ(A->CaptionRect(), TRect(2, 2, 148, 18));
  EXPECT_EQ(A->CaptionSeparatorRect(), TRect(2, 18, 148, 20));
  EXPECT_EQ(A->ClientRect(), TRect(0, 0, 146, A->Height() - 22));
  // The close button sits at the right of the caption content (4 in, 12 x 12, centred in 16 - 4).
  EXPECT_EQ(A->ButtonsController()->Buttons(0)->Bounds(), TRect(132, 4, 144, 16));
  EXPECT_EQ(A->GetMinimizedHeight(), 20);
  // Three standard buttons: 2 + 2 + 3 x (2 x 2 + 12).
  EXPECT_EQ(A->GetMinimizedWidth(), 52);

  // Docked top, the caption runs down the left side.
  TTestPanel* B = MakePanel(u"B", 150, 100);
  B->DockTo(Root, dtTop, -1);
  Pump();
  ASSERT_TRUE(B->IsCaptionVertical());
  // Its area: max(16, 4 + 4 + 12) across, the vertical offsets being 4 at top and bottom.
  EXPECT_EQ(B->CaptionRect(), TRect(2, 2, 22, 98));
  EXPECT_EQ(B->GetMinimizedWidth(), 24);

  // Without a caption: 28 high and 58 wide.
  A->SetShowCaption(false);
  EXPECT_EQ(A->GetMinimizedHeight(), 28);
  EXPECT_EQ(A->GetMinimizedWidth(), 58);
}

} // namespace

namespace {

using namespace docktest;

// The drags as a person makes them: the headless display's mouse and keys.
class DockMouse : public DockFixture {
 protected:
  // A press at P, one move straight onto the root's top zone (a drag is running then) and the release
  // there.
  void PressAndLetGoOnTheRootsTop(const TPoint& P) {
    Move(P);
    KxHeadlessMouseDown();
    Pump();
    const TPoint ARootOrigin = Root->WindowToScreen(TPoint(0, 0));
    Move(TPoint(ARootOrigin.X + Root->Width() / 2, ARootOrigin.Y + 3));
    ASSERT_TRUE(kxDockingController()->IsDocking());
    // The move that started the drag selects the zone under it at once.
    EXPECT_NE(kxDockingController()->DockingDockControl()->DockingTargetZone(), nullptr);
    KxHeadlessMouseUp();
    Pump();
  }
  // Panels A (left) and B (right) on the shown form, each with an edit inside.
  void MakePair() {
    ShowForm();
    A = MakePanel(u"A", 120, 90);
    B = MakePanel(u"B", 120, 90);
    A->DockTo(Root, dtLeft, -1);
    B->DockTo(Root, dtRight, -1);
    AEdit = New<TEdit>(Form);
    AEdit->SetParent(A);
    BEdit = New<TEdit>(Form);
    BEdit->SetParent(B);
    Pump();
  }
  TTestPanel *A = nullptr, *B = nullptr;
  TEdit *AEdit = nullptr, *BEdit = nullptr;
};

TEST_F(DockMouse, LeavingTheCaptionStartsTheDragAndADropOnNothingFloats) {
  MakePair();
  const TPoint C = CaptionPoint(A);
  Move(C);
  KxHeadlessMouseDown();
  Pump();
  EXPECT_TRUE(A->CaptionIsDown());
  Move(TPoint(C.X + 30, C.Y));
  EXPECT_FALSE(kxDockingController()->IsDocking()) << "still on the caption";
  Move(TPoint(C.X + 30, C.Y + 40));
  ASSERT_TRUE(kxDockingController()->IsDocking()) << "off the caption";
  // The grab point: 20 in from the caption's left edge (border 2 + 20), in the middle of the caption.
  Move(TPoint(1500, 900));
  KxHeadlessMouseUp();
  Pump();
  EXPECT_FALSE(kxDockingController()->IsDocking());
  ASSERT_EQ(A->DockState(), dsFloating);
  EXPECT_EQ(A->FloatForm()->Left(), 1500 - 22);
  EXPECT_EQ(A->FloatForm()->Top(), 900 - 10) << "the caption's middle: border 2 + 16 / 2";
}

// One move off the caption straight onto a zone, then the release: the moves a display merges leave
// nothing else. The panel docks where it was let go; a splitter pressed and let go elsewhere takes the
// release point too.
TEST_F(DockMouse, TheReleasePointCountsWithoutAMoveToIt) {
  MakePair();
  const TPoint C = CaptionPoint(A);
  PressAndLetGoOnTheRootsTop(C);
  EXPECT_EQ(A->DockState(), dsDocked);
  EXPECT_EQ(A->DockType(), dtTop);

  B->UpdateResizeZones();
  TkxZone* Z = B->ResizeZones()->FindZone(B, dtLeft);
  ASSERT_NE(Z, nullptr);
  const Integer AWidth = B->Width();
  const TPoint P = B->WindowToScreen(TPoint((Z->Rectangle().Left + Z->Rectangle().Right) / 2, 50));
  Move(P);
  KxHeadlessMouseDown();
  Pump();
  ASSERT_EQ(kxDockingController()->ResizingDockControl(), B);
  // Let go 30 pixels to the left with no move there first.
  const TPoint AUp = B->ScreenToClient(TPoint(P.X - 30, P.Y));
  SendMessageW(B->Handle(), WM_LBUTTONUP, 0,
               static_cast<LPARAM>(static_cast<Word>(AUp.X)) |
                   (static_cast<LPARAM>(static_cast<Word>(AUp.Y)) << 16));
  Pump();
  EXPECT_EQ(B->Width(), AWidth + 30);
}

// A float form's caption drag goes by the points its messages were sent for: the cursor may be further
// on already when the press is handled.
TEST_F(DockMouse, AFloatCaptionDragStartsFromTheMessagesPoints) {
  MakePair();
  A->MakeFloating(300, 300);
  TCustomForm* F = A->FloatForm();
  ASSERT_NE(F, nullptr);
  const TPoint P(F->Left() + F->Width() / 2, F->Top() + 8);
  ASSERT_EQ(SendMessageW(F->Handle(), WM_NCHITTEST, 0, MAKELPARAM(P.X, P.Y)), HTCAPTION);
  KxHeadlessMouseMove(P.X + 100, P.Y + 100); // where the pointer is by the time the press is handled
  SendMessageW(F->Handle(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(P.X, P.Y));
  EXPECT_FALSE(kxDockingController()->IsDocking());
  SendMessageW(F->Handle(), WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(P.X + 8, P.Y));
  EXPECT_TRUE(kxDockingController()->IsDocking()) << "the move along the caption starts the drag";
  A->EndDocking(TPoint(P.X + 8, P.Y), true);
}

// A press on a float form's caption takes the mouse: a first move that is off the form already (the
// display merged the moves along the caption) starts the drag, and the release on a zone docks the panel
// back; a click leaves nothing held.
TEST_F(DockMouse, AFloatCaptionDragTakesAFirstMoveOffTheForm) {
  MakePair();
  A->MakeFloating(Form->Left() + Form->Width() + 40, Form->Top() + 40);
  Pump();
  TCustomForm* F = A->FloatForm();
  ASSERT_NE(F, nullptr);
  const TPoint P(F->Left() + F->Width() / 2, F->Top() + 8);
  ASSERT_EQ(SendMessageW(F->Handle(), WM_NCHITTEST, 0, MAKELPARAM(P.X, P.Y)), HTCAPTION);
  KxHeadlessClick(P.X - 20, P.Y); // away from the press below, which would make a double click
  Pump();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(kxDockingController()->IsDocking());
  PressAndLetGoOnTheRootsTop(P);
  EXPECT_EQ(A->DockState(), dsDocked);
  EXPECT_EQ(A->DockType(), dtTop);
}

TEST_F(DockMouse, EscapeAndCtrlReachTheDragWhereverTheFocusIs) {
  MakePair();
  AEdit->SetFocus();
  Pump();
  const TPoint C = CaptionPoint(A);
  Move(C);
  KxHeadlessMouseDown();
  Move(TPoint(C.X, C.Y + 40));
  ASSERT_TRUE(kxDockingController()->IsDocking());
  // Over B's left zone (20 wide along its left edge).
  const TPoint AOverB = B->WindowToScreen(TPoint(10, B->Height() / 2));
  Move(AOverB);
  EXPECT_NE(A->DockingTargetZone(), nullptr);
  KxHeadlessKeyDown(VK_CONTROL);
  Pump();
  EXPECT_EQ(A->DockingTargetZone(), nullptr) << "Ctrl leaves only the floating frame";
  KxHeadlessKeyUp(VK_CONTROL);
  Pump();
  EXPECT_NE(A->DockingTargetZone(), nullptr);
  KxHeadlessKeyDown(VK_ESCAPE);
  KxHeadlessKeyUp(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(kxDockingController()->IsDocking());
  KxHeadlessMouseUp();
  Pump();
  EXPECT_EQ(A->DockState(), dsDocked);
  EXPECT_EQ(A->DockType(), dtLeft);
}

TEST_F(DockMouse, DoubleClicksFloatAndDockBack) {
  MakePair();
  const TPoint C = CaptionPoint(A);
  KxHeadlessDoubleClick(C.X, C.Y);
  Pump();
  ASSERT_EQ(A->DockState(), dsFloating);
  TCustomForm* F = A->FloatForm();
  RECT W{};
  GetWindowRect(F->Handle(), &W);
  const TPoint AClientOrigin = F->ClientToScreen(TPoint(0, 0));
  // The float form's caption lies between its top edge and its client area.
  const TPoint AFloatCaption(AClientOrigin.X + 20, (W.top + AClientOrigin.Y) / 2);
  KxHeadlessDoubleClick(AFloatCaption.X, AFloatCaption.Y);
  Pump();
  EXPECT_EQ(A->DockState(), dsDocked);
  EXPECT_EQ(A->DockType(), dtLeft);
}

TEST_F(DockMouse, ACaptionClickFocusesTheFirstChild) {
  MakePair();
  BEdit->SetFocus();
  Pump();
  const TPoint C = CaptionPoint(A);
  KxHeadlessClick(C.X, C.Y);
  Pump();
  EXPECT_EQ(kxDockingController()->ActiveDockControl(), A);
  EXPECT_TRUE(AEdit->Focused());
  EXPECT_EQ(A->DockState(), dsDocked) << "a click is no drag";
}

TEST_F(DockMouse, WhileDesigningAMoveOfFourPixelsStartsTheDrag) {
  MakePair();
  struct Case {
    Integer Shift;
    bool Drags;
  };
  const Case kCases[] = {{3, false}, {4, true}};
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Shift);
    Clock.Advance(1000); // no double click of the two presses
    A->SetDesigning(true);
    const TPoint C = CaptionPoint(A);
    Move(C);
    KxHeadlessMouseDown();
    Pump();
    Move(TPoint(C.X + K.Shift, C.Y));
    EXPECT_EQ(kxDockingController()->IsDocking(), K.Drags);
    if (kxDockingController()->IsDocking()) kxDockingController()->FinishDocking();
    KxHeadlessMouseUp();
    Pump();
    A->SetDesigning(false);
  }
}

// While designing, a panel takes the mouse from the designer on its caption with the left button down, and
// anywhere from a press on its caption or a caption button until the release, and while a drag runs.
TEST_F(DockMouse, WhileDesigningAPanelKeepsTheMouseFromAPressTillTheRelease) {
  MakePair();
  SetFormDesigning(Form, true);
  auto DesignHit = [](TkxCustomDockControl* C, const TPoint& AScreen, WPARAM AKeys) {
    const TPoint P = C->ScreenToClient(AScreen);
    return C->Perform(CM_DESIGNHITTEST, AKeys,
                      static_cast<LPARAM>(MAKELONG(static_cast<Word>(P.X), static_cast<Word>(P.Y))));
  };
  const TPoint ACaption = CaptionPoint(A);
  const TPoint AClient = A->ClientToScreen(TPoint(A->ClientWidth() / 2, A->ClientHeight() - 5));
  const TPoint BClient = B->ClientToScreen(TPoint(B->ClientWidth() / 2, B->ClientHeight() - 5));
  EXPECT_EQ(DesignHit(A, ACaption, 0), 0) << "the caption, no button down";
  EXPECT_EQ(DesignHit(A, ACaption, MK_LBUTTON), 1) << "the caption, the left button down";
  EXPECT_EQ(DesignHit(A, AClient, MK_LBUTTON), 0) << "the client area";

  Move(ACaption);
  KxHeadlessMouseDown();
  Pump();
  EXPECT_EQ(DesignHit(A, AClient, 0), 1) << "the caption pressed";
  Move(TPoint(ACaption.X + 10, ACaption.Y));
  ASSERT_TRUE(kxDockingController()->IsDocking());
  EXPECT_EQ(DesignHit(B, BClient, 0), 1) << "another panel while a drag runs";
  kxDockingController()->FinishDocking();
  KxHeadlessMouseUp();
  Pump();
  EXPECT_EQ(DesignHit(A, AClient, 0), 0) << "released";
  EXPECT_EQ(DesignHit(B, BClient, 0), 0) << "released";

  TkxDockControlButtonsController* K = A->ButtonsController();
  TkxCustomDockControlButton* AClose = nullptr;
  for (Integer I = 0; I < K->ButtonsCount(); ++I)
    if (dynamic_cast<TkxDockControlCloseButton*>(K->Buttons(I))) AClose = K->Buttons(I);
  ASSERT_NE(AClose, nullptr);
  ASSERT_TRUE(AClose->Visible());
  const TRect R = AClose->Bounds();
  Clock.Advance(1000);
  Move(A->WindowToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2)));
  KxHeadlessMouseDown();
  Pump();
  ASSERT_EQ(K->PressedButton(), AClose);
  EXPECT_EQ(DesignHit(A, AClient, 0), 1) << "a caption button pressed";
  Move(AClient);
  KxHeadlessMouseUp();
  Pump();
  EXPECT_EQ(DesignHit(A, AClient, 0), 0) << "released off the button";
  EXPECT_TRUE(A->Visible());
  SetFormDesigning(Form, false);
}

} // namespace
