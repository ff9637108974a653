// The main scroll bars of a control: how a bar's wish becomes its visibility, the calculation of which
// bars are shown (also for descendants that never settle), the bars' own parameters, and wheel scrolling.
#include <gtest/gtest.h>

#include "platform/runtime/SysUtils.h"
#include "tests/ui/foundation/basecontrol/BaseControlTestSupport.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/basecontrol/gxControlsWindowedScrollBars.h"

using namespace basecontroltest;

namespace {

class ControlScrollBars : public BaseControlFixture {};

// The test describes the vertical bar through SetScrollBarInfo and reads the outcome from the
// bar's data, with no form shown. One control serves all the cases, so each sets both the style
// and the wish anew.
TEST_F(ControlScrollBars, AWishBecomesVisibleEnabledOrHidden) {
  struct Case {
    const char* Name;
    TScrollStyle Style;
    Integer Max, Page;
    bool AllowShow, AllowHide;
    bool Visible, Enabled;
  };
  // The range 0..99 holds 100 positions, so a page of 100 leaves nothing to scroll and a page of
  // 99 leaves one step. With nothing to scroll the bar hides if it may, and otherwise stays
  // visible but disabled. The style has the last word: a kind it lacks is hidden even where hiding
  // is not allowed.
  const Case Cases[] = {
      {"valid", ssBoth, 99, 10, true, true, true, true},
      {"page covers the range, may hide", ssBoth, 99, 100, true, true, false, false},
      {"page covers the range, may not hide", ssBoth, 99, 100, true, false, true, false},
      {"page one short of the range", ssBoth, 99, 99, true, false, true, true},
      {"not allowed to show", ssBoth, 99, 10, false, true, false, false},
      {"style without this kind", ssHorizontal, 99, 10, true, false, false, false},
      {"style with this kind only", ssVertical, 99, 10, true, true, true, true},
      {"no bars at all", ssNone, 99, 100, true, false, false, false},
  };
  auto* Control = MakeControl(Bounds(0, 0, 200, 100));
  for (const Case& C : Cases) {
    Control->SetScrollBars(C.Style);
    Control->SetScrollBarInfo(sbVertical, 0, C.Max, 1, C.Page, 0, C.AllowShow, C.AllowHide);
    TgxScrollBarData* Data = Control->VScrollBar()->GetData();
    EXPECT_EQ(Data->Visible(), C.Visible) << C.Name;
    if (C.Visible) {
      EXPECT_EQ(Data->Enabled(), C.Enabled) << C.Name;
    }
  }
}

// The third content, 200 - Thickness + 1 by 150, first needs the vertical bar for its height. That
// bar leaves a width of 200 - Thickness, one pixel too few, so the horizontal bar follows. One
// pixel narrower, as in the second case, the vertical bar stays alone.
TEST_F(ControlScrollBars, ShowingOneBarCanMakeTheOtherNecessary) {
  auto* Control = MakeControl(Bounds(10, 10, 200, 100));
  ShowForm();
  const Integer Thickness = GetSystemMetrics(SM_CXVSCROLL);
  struct Case {
    const char* Name;
    Integer ContentWidth, ContentHeight;
    bool H, V;
  };
  const Case Cases[] = {
      {"fits", 200, 100, false, false},
      {"too tall", 200 - Thickness, 150, false, true},
      {"too tall, then too wide for what is left", 200 - Thickness + 1, 150, true, true},
      {"too wide", 250, 100 - Thickness, true, false},
  };
  for (const Case& C : Cases) {
    // The pages come from ClientBounds on every call, not from a size taken once: a bar already
    // shown has shrunk the client, and that is how the second bar is found necessary.
    Control->OnInitScrollBars = [&C](TTestControl* Self) {
      TRect R = Self->ClientBounds();
      // Max is the last position, not the size: a width of 200 gives 0..199, which a page of 200
      // just covers.
      Self->SetScrollBarInfo(sbHorizontal, 0, C.ContentWidth - 1, 1, R.Width(), 0, true, true);
      Self->SetScrollBarInfo(sbVertical, 0, C.ContentHeight - 1, 1, R.Height(), 0, true, true);
    };
    Control->UpdateScrollBars();
    Pump();
    EXPECT_EQ(Control->HScrollBarVisible(), C.H) << C.Name;
    EXPECT_EQ(Control->VScrollBarVisible(), C.V) << C.Name;
    EXPECT_EQ(Control->SizeGrip()->Visible(), C.H && C.V) << C.Name;
    TRect Client = Control->ClientBounds();
    EXPECT_EQ(Client.Width(), C.V ? 200 - Thickness : 200) << C.Name;
    EXPECT_EQ(Client.Height(), C.H ? 100 - Thickness : 100) << C.Name;
    if (C.V) {
      EXPECT_EQ(Control->VScrollBar()->GetBoundsRect(), TRect(Client.Right, 0, 200, Client.Bottom)) << C.Name;
    }
    if (C.H && C.V) {
      EXPECT_EQ(Control->SizeGrip()->BoundsRect(), TRect(Client.Right, Client.Bottom, 200, 100)) << C.Name;
    }
  }
}

// A descendant that sizes its pages for the bars it expects: both bars come out shown, though each is
// needed only for the room the other takes. Measured in pixels, both go; otherwise they stay.
TEST_F(ControlScrollBars, TwoPixelBarsThatNeedOnlyEachOtherVanishTogether) {
  auto* Control = MakeControl(Bounds(10, 10, 200, 100));
  ShowForm();
  const Integer Thickness = GetSystemMetrics(SM_CXVSCROLL);
  struct Case {
    bool Pixels;
    Integer ContentWidth, ContentHeight;
    bool Shown;
  };
  // Content of 195 x 95 fits the 200 x 100 control without bars, yet exceeds the reduced pages if
  // a bar is thicker than 5 pixels, so both bars are asked for. Content of 200 x 100 still just
  // fits. At 201 the horizontal bar is truly needed, and the height it takes makes the vertical
  // one necessary too.
  const Case Cases[] = {
      {true, 195, 95, false}, {true, 200, 100, false}, {true, 201, 95, true}, {false, 195, 95, true}};
  for (const Case& C : Cases) {
    Control->PixelBars = C.Pixels;
    Control->OnInitScrollBars = [&C, Thickness](TTestControl* Self) {
      TRect R = Self->ClientBounds();
      // A visible bar is already missing from ClientBounds and a hidden one is subtracted here, so
      // the page comes to 200 - Thickness in both states and the answers do not change from pass
      // to pass.
      Integer Width = Self->VScrollBarVisible() ? R.Width() : R.Width() - Thickness;
      Integer Height = Self->HScrollBarVisible() ? R.Height() : R.Height() - Thickness;
      Self->SetScrollBarInfo(sbHorizontal, 0, C.ContentWidth - 1, 1, Width, 0, true, true);
      Self->SetScrollBarInfo(sbVertical, 0, C.ContentHeight - 1, 1, Height, 0, true, true);
    };
    Control->UpdateScrollBars();
    Pump();
    EXPECT_EQ(Control->HScrollBarVisible(), C.Shown) << C.ContentWidth << " pixels " << C.Pixels;
    EXPECT_EQ(Control->VScrollBarVisible(), C.Shown) << C.ContentWidth << " pixels " << C.Pixels;
    // A range of 0..0 is covered by a page of 1, so both bars hide and the next case starts from a
    // control without bars, not from the outcome of this one.
    Control->OnInitScrollBars = [](TTestControl* Self) {
      Self->SetScrollBarInfo(sbHorizontal, 0, 0, 1, 1, 0, true, true);
      Self->SetScrollBarInfo(sbVertical, 0, 0, 1, 1, 0, true, true);
    };
    Control->UpdateScrollBars();
  }
}

// Descendants whose answers never settle: the calculation ends and the bar that keeps flipping is shown
// disabled.
TEST_F(ControlScrollBars, ADescendantWhoseBarsFlipForEverEnds) {
  struct Case {
    const char* Name;
    // The bars' wishes in the n-th calculation.
    std::function<bool(TTestControl*, Integer Calculation)> WantsV;
    std::function<bool(TTestControl*, Integer Calculation)> WantsH;
  };
  // The second row asks for no bar at 0, the vertical one at 1 and none at 2, so it returns to its
  // start. The third asks for none at 0, the vertical at 1, the horizontal at 2 and the vertical
  // at 3: it circles without reaching the first state again, so comparing with the start alone
  // would not end it.
  const Case Cases[] = {
      {"within one calculation: wants the bar exactly while it is hidden",
       [](TTestControl* Self, Integer) { return !Self->VScrollBarVisible(); },
       [](TTestControl*, Integer) { return false; }},
      {"between calculations, back and forth", [](TTestControl*, Integer N) { return N % 2 == 1; },
       [](TTestControl*, Integer) { return false; }},
      {"between calculations, never back to the start", [](TTestControl*, Integer N) { return N % 2 == 1; },
       [](TTestControl*, Integer N) { return N > 0 && N % 2 == 0; }},
  };
  for (const Case& C : Cases) {
    auto* Control = MakeControl(Bounds(10, 10, 200, 100));
    ShowForm();
    Control->OnInitScrollBars = [&](TTestControl* Self) {
      bool V = C.WantsV(Self, Self->Calculations), H = C.WantsH(Self, Self->Calculations);
      Self->SetScrollBarInfo(sbHorizontal, 0, H ? 999 : 0, 1, 10, 0, true, true);
      Self->SetScrollBarInfo(sbVertical, 0, V ? 999 : 0, 1, 10, 0, true, true);
    };
    // The counters are cleared after the form is shown, because the rows choose their answers by
    // whether Calculations is odd or even and whether it is above 0.
    Control->CalculationPasses = 0;
    Control->Calculations = 0;
    Control->UpdateScrollBars();
    EXPECT_LT(Control->CalculationPasses, 100) << C.Name;
    // In the third row the wish moves between the two bars, so a visible but disabled bar of
    // either kind is accepted.
    bool Disabled = (Control->VScrollBarVisible() && !Control->VScrollBar()->GetEnabled()) ||
                    (Control->HScrollBarVisible() && !Control->HScrollBar()->GetEnabled());
    EXPECT_TRUE(Disabled) << C.Name;
    EXPECT_FALSE(Control->UpdatingScrollBars()) << C.Name;
    FreeObject(Control);
  }
}

// The exception must reach the caller of UpdateScrollBars and still leave both flags cleared. The
// second half checks that the next calculation runs and shows the bar.
TEST_F(ControlScrollBars, TheCalculationFlagsSurviveADescendantThatRaises) {
  auto* Control = MakeControl(Bounds(10, 10, 200, 100));
  ShowForm();
  Control->OnInitScrollBars = [](TTestControl*) { throw Exception(u"broken"); };
  EXPECT_THROW(Control->UpdateScrollBars(), Exception);
  EXPECT_FALSE(Control->UpdatingScrollBars());
  EXPECT_FALSE(Control->MainScrollBars()->Calculating());
  Control->OnInitScrollBars = nullptr;
  Control->V = {0, 999, 10, 0};
  Control->UpdateScrollBars();
  EXPECT_TRUE(Control->VScrollBarVisible());
}

TEST_F(ControlScrollBars, SetScrollParamsChecksTheRangeAndRepaintsOnlyOnAChange) {
  auto* Control = MakeControl(Bounds(10, 10, 200, 100));
  Control->V = {0, 999, 10, 0};
  ShowForm();
  Control->UpdateScrollBars();
  Pump();
  auto* Bar = static_cast<TCountingScrollBar*>(
      static_cast<TgxControlWindowedScrollBars*>(Control->MainScrollBars())->VScrollBarControl());
  ASSERT_TRUE(Bar->Visible());
  struct Case {
    const char* Name;
    Integer Min, Max, Pos, Page;
    bool Raises;
  };
  // Here the largest page is Max - Min, 100 for 10..110, one less than the number of positions. A
  // larger page or an inverted range raises, while a position below Min is quietly moved: 9
  // becomes 10.
  const Case Cases[] = {
      {"page equal to Max - Min", 10, 110, 10, 100, false},
      {"page one more", 10, 110, 10, 101, true},
      {"position below Min: Min", 10, 110, 9, 10, false},
      {"Min above Max", 11, 10, 11, 0, true},
      {"page 0", 0, 50, 50, 0, false},
  };
  for (const Case& C : Cases) {
    if (C.Raises) {
      try {
        Bar->SetScrollParams(C.Min, C.Max, C.Pos, C.Page);
        ADD_FAILURE() << C.Name << ": no error";
      } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), u"Scrollbar property out of range") << C.Name;
      }
    } else {
      Bar->SetScrollParams(C.Min, C.Max, C.Pos, C.Page);
      EXPECT_EQ(Bar->Min(), C.Min) << C.Name;
      EXPECT_EQ(Bar->Max(), C.Max) << C.Name;
      EXPECT_EQ(Bar->PageSize(), C.Page) << C.Name;
      EXPECT_EQ(Bar->Position(), std::max(C.Pos, C.Min)) << C.Name;
    }
  }
  // Paints still pending from the cases are delivered before the counter is cleared; otherwise
  // they would be counted against the call with unchanged values.
  Pump();
  Bar->Paints = 0;
  Bar->SetScrollParams(Bar->Min(), Bar->Max(), Bar->Position(), Bar->PageSize());
  Pump();
  EXPECT_EQ(Bar->Paints, 0) << "same values repaint nothing";
  Bar->SetScrollParams(Bar->Min(), Bar->Max(), Bar->Position() - 10, Bar->PageSize());
  Pump();
  EXPECT_GE(Bar->Paints, 1);
}

TEST_F(ControlScrollBars, BarsTakeTheSystemThicknessWhenTheMetricsChange) {
  auto* Control = MakeControl(Bounds(10, 10, 200, 100));
  Control->V = {0, 999, 10, 0};
  Control->H = {0, 999, 10, 0};
  ShowForm();
  Control->UpdateScrollBars();
  Pump();
  // Going to 144 and then to 96 checks that the bars shrink as well as grow. The metrics are read
  // inside the scope, so they belong to the DPI under test.
  for (int Dpi : {144, 96}) {
    paintertest::ScopedDpi Scoped(Dpi);
    Control->SystemInfoChanged(0);
    Pump();
    const Integer Width = GetSystemMetrics(SM_CXVSCROLL), Height = GetSystemMetrics(SM_CYHSCROLL);
    EXPECT_EQ(Control->VScrollBar()->GetWidth(), Width) << Dpi;
    EXPECT_EQ(Control->HScrollBar()->GetHeight(), Height) << Dpi;
    EXPECT_EQ(Control->ClientBounds(), TRect(0, 0, 200 - Width, 100 - Height)) << Dpi;
    EXPECT_EQ(Control->SizeGrip()->BoundsRect(), TRect(200 - Width, 100 - Height, 200, 100)) << Dpi;
  }
}

// --- wheel ------------------------------------------------------------------------------------------

Integer gTestWheelLines = 3;
// The hook is a plain function pointer and cannot capture anything, so the tests pass their line
// count through the global.
Integer TestWheelLines() {
  return gTestWheelLines;
}

class ControlWheel : public BaseControlFixture {
 protected:
  void SetUp() override {
    BaseControlFixture::SetUp();
    // The hook is shared by the whole program, so the earlier one is kept and put back in
    // TearDown; otherwise later tests would go on using the test's line count.
    SavedLines = gxGetWheelScrollLinesProc;
    gxGetWheelScrollLinesProc = TestWheelLines;
  }
  void TearDown() override {
    gxGetWheelScrollLinesProc = SavedLines;
    BaseControlFixture::TearDown();
  }
  Integer (*SavedLines)() = nullptr;
};

TEST_F(ControlWheel, DeltasAddUpToANotchBeforeTheyScroll) {
  struct Case {
    const char* Name;
    std::vector<Integer> Deltas;
    Integer Lines;
    TgxMouseWheelScrollingKind Kind;
    std::vector<TScrollCode> Codes;
    TScrollBarKind BarKind;
  };
  // A notch is 120, which 40 reaches after three times. In the third row the change of sign drops
  // the 80, so three times -40 makes a full notch down; had it been kept, the sum would end at
  // -40. A delta of -600 yields 2 line scrolls, not 10. A line count of -1 scrolls by a page.
  const Case Cases[] = {
      {"40 three times scrolls once", {40, 40, 40}, 1, mwskVertical, {scLineUp}, sbVertical},
      {"40 then -40 never", {40, -40, 40, -40}, 1, mwskVertical, {}, sbVertical},
      {"a change of sign starts again", {80, -40, -40, -40}, 1, mwskVertical, {scLineDown}, sbVertical},
      {"a big delta counts as one notch", {-600}, 2, mwskVertical, {scLineDown, scLineDown}, sbVertical},
      {"page mode", {120}, -1, mwskVertical, {scPageUp}, sbVertical},
      {"page mode, down", {-120}, -1, mwskVertical, {scPageDown}, sbVertical},
      {"horizontal: up the wheel scrolls left", {120}, 1, mwskHorizontal, {scLineUp}, sbHorizontal},
  };
  auto* Control = MakeControl(Bounds(10, 10, 200, 100));
  Control->V = {0, 999, 10, 500};
  Control->H = {0, 999, 10, 500};
  Control->UseWheelKind = true;
  ShowForm();
  Control->UpdateScrollBars();
  for (const Case& C : Cases) {
    gTestWheelLines = C.Lines;
    Control->WheelKind = C.Kind;
    Control->Scrolls.clear();
    Control->DoMouseWheel(TShiftState{}, 0, TPoint(0, 0)); // a zero delta starts the sum again
    for (Integer Delta : C.Deltas)
      EXPECT_TRUE(Control->DoMouseWheel(TShiftState{}, Delta, TPoint(20, 20))) << C.Name;
    ASSERT_EQ(Control->Scrolls.size(), C.Codes.size()) << C.Name;
    for (std::size_t I = 0; I < C.Codes.size(); ++I) {
      EXPECT_EQ(Control->Scrolls[I].Code, C.Codes[I]) << C.Name;
      EXPECT_EQ(Control->Scrolls[I].Kind, C.BarKind) << C.Name;
      EXPECT_EQ(Control->Scrolls[I].Pos, 500) << C.Name;
    }
  }
  // Without a vertical bar the base control takes no wheel.
  Control->UseWheelKind = false;
  // A range of 0..0 takes the vertical bar away while H keeps its range, so a horizontal bar alone
  // does not make the control accept the wheel.
  Control->V = {0, 0, 10, 0};
  Control->UpdateScrollBars();
  EXPECT_FALSE(Control->DoMouseWheel(TShiftState{}, 120, TPoint(20, 20)));
}

TEST_F(ControlWheel, AScriptedWheelReachesTheControl) {
  auto* Control = MakeControl(Bounds(10, 10, 200, 100));
  Control->V = {0, 999, 10, 0};
  ShowForm();
  Control->UpdateScrollBars();
  gTestWheelLines = 3;
  TPoint P = ScreenOf(Control, 50, 50);
  // Two halves of 60 make one notch: the first records nothing, the second brings all three lines
  // at once.
  KxHeadlessWheel(P.X, P.Y, 60);
  Pump();
  EXPECT_TRUE(Control->Scrolls.empty());
  KxHeadlessWheel(P.X, P.Y, 60);
  Pump();
  ASSERT_EQ(Control->Scrolls.size(), 3u);
  EXPECT_EQ(Control->Scrolls[0].Code, scLineUp);
}

} // namespace
