// The splitter on the headless display: sizes applied by mouse drags (the minimum, AutoSnap collapsing,
// the limit of a crowded parent), reopening by the hot zone, a hot-zone press as a click or a drag, Esc
// ending a drag through the active control's key handler, binding errors; the hot zones' geometry; and
// sheets of every hot-zone style in both directions under each look and in each state.
#include <gtest/gtest.h>

#include "platform/forms/ExtCtrlsPanel.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrlsEdit.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/controls/ControlFormFixture.h"
#include "ui/controls/gxSplitter.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCore.h"

namespace {

// Drives real splitters on a shown form with simulated mouse and keyboard input, then checks the
// neighbouring panel's width, the splitter's state and the pixels drawn. Most tests build a panel
// and a splitter through the helpers, which leave them in the shared Panel and Splitter fields.
// The drag and click helpers find screen points through Splitter, so a pair must exist and the
// form must be shown first. Table-driven tests free both controls at the end of a round, because
// the next round builds its pair at the same place. The geometry and picture tests call the
// hot-zone styles directly on rectangles and bitmaps.
class TgxSplitterTest : public controlstest::ControlFormFixture {
 protected:
  TgxSplitterTest() : ControlFormFixture(300, 300, clBtnFace) {}
  // Only ASize matters along the docking direction; the 50 across it gives way once the panel is
  // aligned. APos places the panel among siblings with the same alignment, so it must lie beyond
  // the controls that should come before it. Form owns the panel even when AParent is another
  // control.
  TPanel* MakePanel(TWinControl* AParent, TAlign AAlign, Integer ASize, Integer APos = 0) {
    auto* APanel = New<TPanel>(Form);
    APanel->SetBevelOuter(bvNone);
    APanel->SetColor(clWindow);
    if (AAlign == alLeft || AAlign == alRight)
      APanel->SetBounds(APos, 0, ASize, 50);
    else
      APanel->SetBounds(0, APos, 50, ASize);
    APanel->SetAlign(AAlign);
    APanel->SetParent(AParent);
    return APanel;
  }
  // The bar is 8 pixels thick, and APos should be the far edge of the panel it serves: a panel
  // from 0 to 100 takes a splitter at 100. The alignment is set after the parent, when the
  // siblings it can be matched with are already there.
  TgxSplitter* MakeSplitter(TWinControl* AParent, TgxSplitterAlign AAlign, Integer APos) {
    auto* ASplitter = New<TgxSplitter>(Form);
    if (AAlign == salLeft || AAlign == salRight)
      ASplitter->SetBounds(APos, 0, 8, 100);
    else
      ASplitter->SetBounds(0, APos, 100, 8);
    ASplitter->SetParent(AParent);
    ASplitter->SetAlignSplitter(AAlign);
    return ASplitter;
  }
  // A 100-pixel panel at the left with its splitter.
  void MakeLeftPair() {
    // Panel first at 0, then the splitter at 100, so the splitter finds the panel as its neighbour
    // without an explicit SetControl. The assertion needs a void function, and when it fails it
    // leaves only this helper, not the calling test.
    Panel = MakePanel(Form, alLeft, 100);
    Splitter = MakeSplitter(Form, salLeft, 100);
    ShowForm();
    ASSERT_EQ(Splitter->CurrentControl(), Panel);
  }
  // Converts on each call, because the splitter moves with its panel: a screen point taken before
  // a resize or a close no longer lies on the bar.
  TPoint OnSplitter(Integer X, Integer Y) { return Splitter->ClientToScreen(TPoint(X, Y)); }
  // A press at the splitter's client point, moves by ADX in steps, and a release.
  void Drag(Integer X, Integer Y, Integer ADX, Integer ADY = 0) {
    const TPoint P = OnSplitter(X, Y);
    // The release ends the drag and the pump handles what is still queued, so callers can check
    // sizes straight away.
    KxHeadlessDrag(P.X, P.Y, P.X + ADX, P.Y + ADY);
    Pump();
  }

  TPanel* Panel = nullptr;
  TgxSplitter* Splitter = nullptr;
};

// Each round starts from a width of 100, so the wanted width is 100 + Delta. With -80 that is 20,
// below the minimum of 30: without AutoSnap the panel stops at 30, with it the panel closes to 0.
// With -70 it is exactly 30, which does not snap.
TEST_F(TgxSplitterTest, DragSizes) {
  struct Case {
    const char* Name;
    Integer Delta;
    bool AutoSnap;
    Integer Width;
    TgxSplitterState State;
  };
  const Case kCases[] = {
      {"narrower", -40, false, 60, ssOpened},
      {"20 with MinSize 30 gives 30", -80, false, 30, ssOpened},
      {"20 with AutoSnap closes", -80, true, 0, ssClosed},
      {"beyond the left edge with AutoSnap closes", -120, true, 0, ssClosed},
      {"wider", 50, false, 150, ssOpened},
      {"exactly the minimum stays", -70, true, 30, ssOpened},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    MakeLeftPair();
    Splitter->SetAutoSnap(C.AutoSnap);
    Integer AMoved = 0;
    // The handler holds a reference to this round's counter, so the splitter is freed before the
    // counter goes out of scope.
    Splitter->OnMoved = [&](TObject*) { ++AMoved; };
    Drag(4, 20, C.Delta);
    EXPECT_EQ(Panel->Width(), C.Width);
    EXPECT_EQ(Splitter->State(), C.State);
    // One drag reports one move, also when it ends by closing the panel.
    EXPECT_EQ(AMoved, 1);
    EXPECT_EQ(Splitter->Left(), Panel->Width()) << "the splitter follows its control";
    EXPECT_EQ(Splitter->DragImage(), nullptr);
    // Without this the next round would find the old pair still docked at the left edge, and its
    // new splitter would no longer start at 100.
    FreeObject(Splitter);
    FreeObject(Panel);
  }
}

// First a live drag, which resizes the panel during the move, then a drag with the checkered bar,
// which leaves the panel alone until the release and can therefore be cancelled without a trace.
TEST_F(TgxSplitterTest, LiveResizeAndCancel) {
  MakeLeftPair();
  Splitter->SetResizeUpdate(true);
  const TPoint P = OnSplitter(4, 20);
  KxHeadlessMouseMove(P.X, P.Y);
  KxHeadlessMouseDown();
  KxHeadlessMouseMove(P.X + 30, P.Y);
  Pump();
  EXPECT_EQ(Panel->Width(), 130) << "resized while the button is held";
  EXPECT_EQ(Splitter->DragImage(), nullptr) << "no drag bar while resizing live";
  KxHeadlessMouseUp();
  Pump();
  EXPECT_EQ(Panel->Width(), 130);

  // Esc through the key handler the splitter borrows from the form's active control.
  Splitter->SetResizeUpdate(false);
  auto* AEdit = New<TEdit>(Form);
  AEdit->SetBounds(200, 200, 80, 24);
  AEdit->SetParent(Form);
  Integer AEditKeys = 0;
  AEdit->OnKeyDown = [&](TObject*, Word&, TShiftState) { ++AEditKeys; };
  // The edit must be the active control before the press, since it is the active control's key
  // handling that the drag takes over.
  Form->SetActiveControl(AEdit);
  Pump();
  const TPoint Q = OnSplitter(4, 20);
  KxHeadlessMouseMove(Q.X, Q.Y);
  KxHeadlessMouseDown();
  KxHeadlessMouseMove(Q.X - 50, Q.Y);
  Pump();
  ASSERT_NE(Splitter->DragImage(), nullptr) << "the checkered bar follows the mouse";
  // The bar keeps the offset of the mouse from the press: 50 pixels left of the splitter's screen
  // position, plus one pixel.
  EXPECT_EQ(Splitter->DragImage()->Left(), Splitter->ClientToScreen(TPoint(0, 0)).X - 50 + 1);
  KxHeadlessKey('A');
  Pump();
  EXPECT_EQ(AEditKeys, 1) << "other keys reach the control's own handler";
  KxHeadlessKey(VK_ESCAPE);
  Pump();
  EXPECT_EQ(Splitter->DragImage(), nullptr);
  EXPECT_EQ(Splitter->SplitterState(), sstNormal);
  // The button is still held after Esc, so this further move and the release show that the rest of
  // the gesture is ignored too.
  KxHeadlessMouseMove(Q.X - 60, Q.Y);
  KxHeadlessMouseUp();
  Pump();
  EXPECT_EQ(Panel->Width(), 130) << "a cancelled drag changes nothing";
  KxHeadlessKey('B');
  Pump();
  // The count went from 1 for A to 2 for B, so the Esc between them was used up by the splitter
  // and did not reach the edit.
  EXPECT_EQ(AEditKeys, 2) << "the handler is given back";
}

TEST_F(TgxSplitterTest, CrowdedParent) {
  struct Case {
    const char* Name;
    Integer OtherWidth;
    Integer MaxConstraint;
    Integer Delta;
    Integer MaxSize;
    Integer Width;
  };
  // The form is 300 wide; the limit is 300 - the splitter (8) - the other left panel - MinSize (30).
  const Case kCases[] = {
      {"room left: cut to the limit", 220, 0, 50, 42, 42},
      {"room left: narrower is free", 220, 0, -60, 42, 40},
      {"crowded: a negative limit holds the minimum", 280, 0, 50, -18, 30},
      {"crowded: narrower also gives the minimum", 280, 0, -10, -18, 30},
      {"the control's own maximum", 100, 120, 50, 120, 120},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    Panel = MakePanel(Form, alLeft, 100);
    Panel->Constraints()->SetMaxWidth(C.MaxConstraint);
    Splitter = MakeSplitter(Form, salLeft, 100);
    // 108 is the panel's 100 plus the splitter's 8, which puts this panel after both of them.
    TPanel* AOther = MakePanel(Form, alLeft, C.OtherWidth, 108);
    ShowForm();
    ASSERT_EQ(Splitter->CurrentControl(), Panel);
    const TPoint P = OnSplitter(4, 20);
    KxHeadlessMouseMove(P.X, P.Y);
    KxHeadlessMouseDown();
    KxHeadlessMouseMove(P.X + C.Delta, P.Y);
    Pump();
    // Read while the button is held, because the limit belongs to the running drag; the panel's
    // width is checked only after the release.
    EXPECT_EQ(Splitter->MaxSize(), C.MaxSize);
    KxHeadlessMouseUp();
    Pump();
    EXPECT_EQ(Panel->Width(), C.Width);
    FreeObject(AOther);
    FreeObject(Splitter);
    FreeObject(Panel);
  }
}

// The zone is 30 percent of the bar and centred: 90 of 300 pixels, with (300 - 90) / 2 = 105
// before it. The press at 3, 150 is therefore inside it. A move of 2 pixels is still a click and
// closes the panel; a move of 3 is a drag and gives 103, unless dragging from the zone is off.
TEST_F(TgxSplitterTest, HotZoneClickAndDrag) {
  // Hot zone of the 300-pixel bar: 90 long from 105, 7 wide.
  struct Case {
    const char* Name;
    bool AllowDrag;
    Integer Move;
    TgxSplitterState State;
    Integer Width;
  };
  const Case kCases[] = {
      {"a press that moves less than the threshold is a click", true, 2, ssClosed, 0},
      {"reaching the threshold it becomes a drag", true, 3, ssOpened, 103},
      {"without AllowHotZoneDrag it stays a click", false, 3, ssClosed, 0},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    MakeLeftPair();
    Splitter->SetHotZoneClassName(u"TgxSimpleStyle");
    Splitter->SetAllowHotZoneDrag(C.AllowDrag);
    Pump();
    EXPECT_EQ(Splitter->Width(), 8);
    ASSERT_TRUE(Splitter->IsPointInHotZone(TPoint(3, 150)));
    Drag(3, 150, C.Move);
    EXPECT_EQ(Splitter->State(), C.State);
    EXPECT_EQ(Panel->Width(), C.Width);
    FreeObject(Splitter);
    FreeObject(Panel);
  }
}

// One click on the hot zone closes the panel and a second reopens it. The reopened width is the
// remembered 100 with AutoPosition, else PositionAfterOpen raised to the larger of MinSize and the
// panel's minimum: 10 becomes 30, or 45 when the panel demands 45.
TEST_F(TgxSplitterTest, Reopening) {
  struct Case {
    const char* Name;
    bool AutoPosition;
    Integer PositionAfterOpen;
    Integer ControlMinWidth;
    Integer Width;
  };
  const Case kCases[] = {
      {"the size before closing", true, 30, 0, 100},
      {"PositionAfterOpen", false, 60, 0, 60},
      {"never below MinSize", false, 10, 0, 30},
      {"never below the control's own minimum", false, 10, 45, 45},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    MakeLeftPair();
    Splitter->SetHotZoneClassName(u"TgxMediaPlayer9Style");
    Splitter->SetAutoPosition(C.AutoPosition);
    Splitter->SetPositionAfterOpen(C.PositionAfterOpen);
    Panel->Constraints()->SetMinWidth(C.ControlMinWidth);
    Pump();
    const TPoint P = OnSplitter(3, 150);
    KxHeadlessClick(P.X, P.Y);
    Pump();
    ASSERT_EQ(Splitter->State(), ssClosed);
    // The state is closed even where the panel's minimum of 45 keeps it visible, so a width of 0
    // is no test for a closed splitter.
    EXPECT_EQ(Panel->Width(), C.ControlMinWidth) << "closed as far as the control allows";
    EXPECT_EQ(Splitter->PositionBeforeClose(), 100);
    // The click point is worked out again because closing moved the splitter to the left with the
    // panel's edge.
    const TPoint Q = OnSplitter(3, 150);
    KxHeadlessClick(Q.X, Q.Y);
    Pump();
    EXPECT_EQ(Splitter->State(), ssOpened);
    EXPECT_EQ(Panel->Width(), C.Width);
    FreeObject(Splitter);
    FreeObject(Panel);
  }

  // A veto of the events keeps the state.
  MakeLeftPair();
  Splitter->SetHotZoneClassName(u"TgxSimpleStyle");
  // Clearing AAllow stops the close before anything changes, so both the state and the width stay
  // as they were.
  Splitter->OnBeforeClose = [](TObject*, bool& AAllow) { AAllow = false; };
  Splitter->InternalCloseSplitter();
  EXPECT_EQ(Splitter->State(), ssOpened);
  EXPECT_EQ(Panel->Width(), 100);
}

// Control is the explicitly bound control, while CurrentControl is the one a drag resizes, found
// among the neighbours when nothing is bound. A splitter cannot be bound to another splitter, nor
// to a control that another splitter already has, and a refused binding leaves Control null.
TEST_F(TgxSplitterTest, BindingAndFinding) {
  Panel = MakePanel(Form, alLeft, 100);
  Splitter = MakeSplitter(Form, salLeft, 100);
  TgxSplitter* AOther = MakeSplitter(Form, salRight, 200);
  TPanel* ALonely = MakePanel(Form, alTop, 40);
  EXPECT_THROW(Splitter->SetControl(AOther), EkxException);
  Splitter->SetControl(ALonely);
  EXPECT_EQ(Splitter->CurrentControl(), ALonely);
  EXPECT_EQ(Splitter->Align(), alTop) << "a bound control gives its alignment";
  EXPECT_THROW(AOther->SetControl(ALonely), EkxException);
  EXPECT_EQ(AOther->Control(), nullptr);
  // Freeing the bound panel must clear the reference, or the splitter would go on pointing at a
  // deleted control.
  FreeObject(ALonely);
  EXPECT_EQ(Splitter->Control(), nullptr) << "a freed control is let go";

  // A right splitter with nothing beside it does nothing on a drag.
  ShowForm();
  EXPECT_EQ(AOther->CurrentControl(), nullptr);
  const TPoint P = AOther->ClientToScreen(TPoint(4, 20));
  KxHeadlessDrag(P.X, P.Y, P.X - 40, P.Y);
  Pump();
  EXPECT_EQ(AOther->SplitterState(), sstNormal);
  EXPECT_EQ(AOther->DragImage(), nullptr);
}

// Changing the style class creates a new style object that takes over the common settings, here
// size and visibility, but not the colours. Pointers to the style therefore have to be fetched
// again after each change.
TEST_F(TgxSplitterTest, HotZoneStyles) {
  MakeLeftPair();
  EXPECT_EQ(GetRegisteredHotZoneStyles()->Count(), 4);
  Splitter->SetHotZoneClassName(u"TgxMediaPlayer8Style");
  auto* AMedia = dynamic_cast<TgxMediaPlayer8Style*>(Splitter->HotZone());
  ASSERT_NE(AMedia, nullptr);
  Splitter->SetWidth(20);
  EXPECT_EQ(Splitter->Width(), 8) << "with a hot zone the bar is 8 pixels thick";
  AMedia->SetSizePercent(50);
  AMedia->SetVisible(false);
  AMedia->SetLightColor(clRed);
  Splitter->SetHotZoneStyleClass(TgxSimpleStyle::StaticClass());
  auto* ASimple = dynamic_cast<TgxSimpleStyle*>(Splitter->HotZone());
  ASSERT_NE(ASimple, nullptr);
  EXPECT_EQ(ASimple->SizePercent(), 50);
  EXPECT_FALSE(ASimple->Visible());
  EXPECT_EQ(ASimple->LightColor(), clWindow) << "the colours are the new style's";
  // Assign copies the colours only between styles of one class; the common part always.
  TOwned<TgxMediaPlayer8Style> ASource(New<TgxMediaPlayer8Style>(nullptr));
  ASource->SetLightColor(clRed);
  ASource->SetSizePercent(40);
  ASimple->Assign(ASource.get());
  EXPECT_EQ(ASimple->SizePercent(), 40);
  EXPECT_EQ(ASimple->LightColor(), clWindow);
  TOwned<TgxMediaPlayer8Style> ACopy(New<TgxMediaPlayer8Style>(nullptr));
  ACopy->Assign(ASource.get());
  EXPECT_EQ(ACopy->LightColor(), clRed);
  EXPECT_EQ(ACopy->ShadowColor(), clBtnShadow);
  // An unknown class name raises no error; it leaves the splitter without a hot zone.
  Splitter->SetHotZoneClassName(u"TNoSuchStyle");
  EXPECT_EQ(Splitter->HotZone(), nullptr);
}

// The zone is centred along the bar and one pixel thinner than it. For 30 percent of 100 it starts
// at (100 - 30) / 2 = 35 and ends at 65; for 33 percent the start of 33.5 becomes 34 and the end
// 67. Zero percent gives an empty rectangle in the middle.
TEST_F(TgxSplitterTest, HotZoneGeometry) {
  MakeLeftPair();
  Splitter->SetHotZoneClassName(u"TgxMediaPlayer8Style");
  TgxHotZoneStyle* AZone = Splitter->HotZone();
  // A vertical bar 100 long.
  const TRect ABar(0, 0, 8, 100);
  struct Case {
    Integer Percent;
    TRect Expected;
  };
  const Case kCases[] = {{100, TRect(0, 0, 7, 100)},
                         {30, TRect(0, 35, 7, 65)},
                         {0, TRect(0, 50, 7, 50)},
                         {33, TRect(0, 34, 7, 67)}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Percent);
    AZone->SetSizePercent(C.Percent);
    EXPECT_EQ(AZone->CalculateHotZoneRect(ABar), C.Expected);
    EXPECT_EQ(AZone->HotZoneRect().IsEmpty(), C.Percent == 0);
  }

  // Media Player 8: dot strips only from 27 pixels on.
  auto* AMedia = static_cast<TgxMediaPlayer8Style*>(AZone);
  struct TStrips {
    Integer Length;
    Integer StripLength;
  };
  // The arrow part keeps its 19 pixels at each length, and the two strips share what exceeds 27,
  // rounded down: 29 gives 1 each, 40 gives 13 / 2 = 6.
  const TStrips kStrips[] = {{20, 0}, {26, 0}, {27, 0}, {29, 1}, {40, 6}};
  AZone->SetSizePercent(100);
  for (const TStrips& S : kStrips) {
    SCOPED_TRACE(S.Length);
    AMedia->CalculateHotZoneRect(TRect(0, 0, 8, S.Length));
    EXPECT_EQ(AMedia->LTPointsRect().Height(), S.StripLength);
    EXPECT_EQ(AMedia->RBPointsRect().Height(), S.StripLength);
    EXPECT_EQ(AMedia->ArrowRect().Height(), 19);
  }

  // Simple: the dotted line's pixel pairs, counted in the dots colour on a horizontal bar.
  Splitter->SetHotZoneClassName(u"TgxSimpleStyle");
  auto* ASimple = static_cast<TgxSimpleStyle*>(Splitter->HotZone());
  ASimple->SetSizePercent(100);
  // Pure red and lime stand out from the other colours drawn here, so counting pixels of each
  // counts the dots and their shadows.
  ASimple->SetDotsColor(clRed);
  ASimple->SetDotsShadowColor(clLime);
  // DrawHotZone gets a rectangle but no direction, so the splitter itself has to be turned for a
  // horizontal bar to be drawn.
  Splitter->SetAlignSplitter(salTop);
  ASSERT_TRUE(Splitter->Direction() == gxsdBottomToTop || Splitter->Direction() == gxsdTopToBottom);
  struct TPairs {
    Integer Length;
    Integer Pairs;
  };
  const TPairs kPairs[] = {{29, 0}, {30, 1}, {31, 1}, {35, 2}, {60, 10}};
  for (const TPairs& C : kPairs) {
    SCOPED_TRACE(C.Length);
    TOwned<TgxBitmap> ABitmap = MakeOwned<TgxBitmap>(C.Length, 8);
    ABitmap->gxCanvas()->FillRect(TRect(0, 0, C.Length, 8), clBtnFace);
    TRect AHotZone;
    ASimple->DrawHotZone(ABitmap->gxCanvas(), TRect(0, 0, C.Length, 8), AHotZone, false, false);
    EXPECT_EQ(AHotZone, TRect(0, 0, C.Length, 7));
    Integer ARed = 0, AGreen = 0;
    for (Integer Y = 0; Y < 8; ++Y)
      for (Integer X = 0; X < C.Length; ++X) {
        const TColor APixel = ABitmap->Canvas()->Pixels(X, Y);
        ARed += APixel == TColor(RGB(255, 0, 0));
        AGreen += APixel == TColor(RGB(0, 255, 0));
      }
    // A pair is one dot pixel and one shadow pixel, so both counts equal the number of pairs.
    EXPECT_EQ(ARed, C.Pairs);
    EXPECT_EQ(AGreen, C.Pairs);
  }
}

// Every style in both directions of both bars, under each look.
TEST_F(TgxSplitterTest, GoldenSheet) {
  // Eight columns, one per style and bar direction, and a row per look; each 54-pixel cell has a
  // gap of 4, which gives the step of 58.
  Form->SetBounds(100, 100, 8 * 58 + 4, 5 * 58 + 4);
  Integer ARow = 0;
  for (const controlstest::TLook& L : controlstest::kLooks) {
    Integer ACol = 0;
    for (Integer AStyle = 0; AStyle < 4; ++AStyle)
      for (bool AVertical : {true, false}) {
        // Each splitter gets a cell panel as its parent, so the only neighbour it can find is the
        // panel in its own cell.
        auto* ACell = New<TPanel>(Form);
        ACell->SetBevelOuter(bvNone);
        ACell->SetBounds(4 + ACol * 58, 4 + ARow * 58, 54, 54);
        ACell->SetParent(Form);
        TPanel* AControl = MakePanel(ACell, AVertical ? alLeft : alTop, 18);
        TgxSplitter* ASplitter = MakeSplitter(ACell, AVertical ? salLeft : salTop, 18);
        controlstest::ApplyLook(ASplitter->LookAndFeel(), L);
        ASplitter->SetNativeBackground(false);
        ASplitter->SetHotZoneStyleClass(GetRegisteredHotZoneStyles()->Items(AStyle));
        ASplitter->HotZone()->SetSizePercent(70);
        // True for columns 2, 3, 6 and 7, so the second and fourth styles are drawn inverted, with
        // both their vertical and their horizontal bar.
        if (ACol % 4 >= 2) ASplitter->SetInvertDirection(true);
        EXPECT_EQ(ASplitter->CurrentControl(), AControl);
        ++ACol;
      }
    ++ARow;
  }
  ShowForm();
  EXPECT_TRUE(kxtest::MatchesGolden(Picture(8 * 58 + 4, 5 * 58 + 4), "splitter_sheet.png"));
}

// Each style's hot zone in its three states (normal, hot, pressed) and four directions, drawn twice the size.
TEST_F(TgxSplitterTest, GoldenHotZoneStates) {
  MakeLeftPair();
  Splitter->SetNativeBackground(false);
  constexpr Integer kLength = 50, kCell = 56, kScale = 2;
  struct TState {
    bool Pressed, Highlighted;
  };
  // The pressed state is drawn with the highlight as well, as the mouse is over the zone when it
  // is pressed.
  const TState kStates[] = {{false, false}, {false, true}, {true, true}};
  // Vertical bars in the first 4 rows, horizontal ones in the next 4.
  TOwned<TgxBitmap> ASheet = MakeOwned<TgxBitmap>(6 * kCell, 4 * kCell + 4 * 14);
  TgxCanvas* ACanvas = ASheet->gxCanvas();
  ACanvas->FillRect(TRect(0, 0, ASheet->Width(), ASheet->Height()), clWhite);
  for (Integer AStyle = 0; AStyle < 4; ++AStyle) {
    Splitter->SetHotZoneStyleClass(GetRegisteredHotZoneStyles()->Items(AStyle));
    Splitter->HotZone()->SetSizePercent(100);
    for (bool AHorizontal : {false, true}) {
      Splitter->SetAlignSplitter(AHorizontal ? salTop : salLeft);
      Integer ACol = 0;
      for (bool AInvert : {false, true}) {
        // The inversion and the alignment are read from the splitter when the zone is drawn, so
        // both are set before the bars of a group.
        Splitter->SetInvertDirection(AInvert);
        for (const TState& S : kStates) {
          const TRect ABar = AHorizontal ? Bounds(ACol * kCell + 3, 4 * kCell + AStyle * 14 + 3, kLength, 8)
                                         : Bounds(ACol * kCell + 3, AStyle * kCell + 3, 8, kLength);
          ACanvas->FillRect(ABar, clBtnFace);
          TRect AHotZone;
          Splitter->HotZone()->DrawHotZone(ACanvas, ABar, AHotZone, S.Pressed, S.Highlighted);
          ++ACol;
        }
      }
    }
  }
  // Integer division repeats each sheet pixel as a 2 by 2 block without smoothing, so image
  // columns 0 and 1 both come from sheet column 0.
  kxtest::RgbaImage AImage(ASheet->Width() * kScale, ASheet->Height() * kScale);
  for (Integer Y = 0; Y < AImage.Height; ++Y)
    for (Integer X = 0; X < AImage.Width; ++X) {
      const TColor C = TColor(ColorToRGB(ASheet->Canvas()->Pixels(X / kScale, Y / kScale)));
      AImage.Set(X, Y, GetRValue(C), GetGValue(C), GetBValue(C));
    }
  EXPECT_TRUE(kxtest::MatchesGolden(AImage, "splitter_hotzones.png"));
}

} // namespace
