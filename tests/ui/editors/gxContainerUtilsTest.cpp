// The container unit's routines: border widths and rectangles, frame filling and the shadow on a
// bitmap, shadow regions, windows related through popups, window enabling and name comparison.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/Owned.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/editors/gxContainerPopup.h"
#include "ui/editors/gxContainerUtils.h"
#include "ui/editors/gxEditPaintUtils.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

using paintertest::Surface;

namespace {

// Exercises free functions through their visible results: returned values, counted pixels, points
// probed in a region, and the state of real window handles. Skins are initialised once for the
// whole suite, before any test body runs, and the tests share no other fixture state. Drawing
// tests paint on a small off-screen surface and compare pixel counts with areas worked out by
// hand. Window tests build their own forms and force the handles into existence before asking
// about them.
class gxContainerUtilsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { kxSkinsInitialize(); }
};

TEST_F(gxContainerUtilsTest, BorderWidthsAndRectangles) {
  struct Case {
    TgxContainerBorderStyle Style;
    Integer Width;
  };
  const Case kCases[] = {{cbsNone, 0}, {cbsSingle, 1},    {cbsThick, 2},   {cbsFlat, 2},
                         {cbs3D, 2},   {cbsUltraFlat, 1}, {cbsOffice11, 1}};
  for (const Case& C : kCases)
    EXPECT_EQ(GetContainerBorderWidth(C.Style), C.Width) << C.Style;
  EXPECT_EQ(GetContainerBorderWidth(lfFlat), 2);
  EXPECT_EQ(GetContainerBorderWidth(lfStandard), 2);
  EXPECT_EQ(GetContainerBorderWidth(lfUltraFlat), 1);
  EXPECT_EQ(GetContainerBorderWidth(lfOffice11), 1);

  TRect R{10, 10, 50, 30};
  ExtendRectByBorders(R, 2, {bLeft, bBottom});
  EXPECT_EQ(R, (TRect{8, 10, 50, 32}));
  R = TRect{10, 10, 50, 30};
  // Unlike the call above, this one moves in the sides that are not listed: top goes from 10 to 12
  // and right from 50 to 48, while left and bottom stay.
  InflateRectByBorders(R, 2, {bLeft, bBottom});
  EXPECT_EQ(R, (TRect{10, 12, 48, 30}));

  // The second flag alone does not change the colour; the Office 11 colour needs both flags.
  EXPECT_EQ(GetContainerBorderColor(false, true), clBtnShadow);
  EXPECT_EQ(GetContainerBorderColor(true, false), clHighlight);
  EXPECT_EQ(GetContainerBorderColor(true, true), kxOffice11SelectedBorderColor);
}

TEST_F(gxContainerUtilsTest, InternalFillRectPaintsTheFrameBetweenTheRectangles) {
  // Painted is the outer area less the inner one. For the inner touching the left, which also
  // touches the bottom, a top strip of 16 x 2 and a right strip of 2 x 14 remain: 60 = 256 - 196.
  struct Case {
    const char* Name;
    TRect Outer, Inner;
    Integer Painted;
  };
  const Case kCases[] = {
      {"equal rectangles paint nothing", {2, 2, 18, 18}, {2, 2, 18, 18}, 0},
      {"empty outer paints nothing", {5, 5, 5, 15}, {0, 0, 0, 0}, 0},
      {"empty inner paints all of the outer", {2, 2, 18, 18}, {0, 0, 0, 0}, 16 * 16},
      {"a frame 3 wide", {2, 2, 18, 18}, {5, 5, 15, 15}, 16 * 16 - 10 * 10},
      {"inner touching the left", {2, 2, 18, 18}, {2, 4, 16, 18}, 16 * 16 - 14 * 14},
  };
  // The colour and the brush forms paint the same frame.
  for (const bool ABrush : {false, true})
    for (const Case& C : kCases) {
      SCOPED_TRACE(std::string(C.Name) + (ABrush ? " (brush)" : " (colour)"));
      Surface S(20, 20);
      if (ABrush)
        InternalFillRect(S.Canvas(), C.Outer, C.Inner, GetSolidBrush(clRed));
      else
        InternalFillRect(S.Canvas(), C.Outer, C.Inner, clRed);
      EXPECT_EQ(S.Count(clRed), C.Painted);
      // The total alone could still match if red spilled inside while part of the frame stayed
      // bare, so the inner is counted separately.
      if (!C.Inner.IsEmpty()) {
        EXPECT_EQ(S.Count(clRed, C.Inner), 0);
      }
    }
}

TEST_F(gxContainerUtilsTest, ContainerShadowFillsTwoBandsAndLeavesThemOutOfTheClip) {
  Surface S(30, 30);
  const TRect R{2, 2, 20, 16};
  DrawContainerShadow(S.Canvas(), R);
  // Filling after the shadow is what tests the clip: were the bands still in it, lime would cover
  // them and the counts below would drop to 0.
  S.Canvas()->FillRect(TRect{0, 0, 30, 30}, clLime); // the bands stay out of the clip
  const TColor Shadow = paintertest::Rgb(gxContainerShadowColor);
  EXPECT_EQ(S.Count(Shadow, TRect{5, 16, 20, 19}), 15 * 3); // below, from Left + 3
  EXPECT_EQ(S.Count(Shadow, TRect{20, 5, 23, 19}), 3 * 14); // right, from Top + 3
  EXPECT_EQ(S.Count(Shadow), 15 * 3 + 3 * 14);
  // This point is below R but left of Left + 3, where the lower band starts, so the fill reaches
  // it.
  EXPECT_EQ(S.Pixel(2, 17), paintertest::Rgb(clLime));
}

TEST_F(gxContainerUtilsTest, WindowShadowRegion) {
  // No region comes back when the first flag is false, nor when both are true.
  EXPECT_EQ(GetWindowShadowRegion(nullptr, {0, 0, 20, 10}, {}, false, false, {}), nullptr);
  EXPECT_EQ(GetWindowShadowRegion(nullptr, {0, 0, 20, 10}, {}, true, true, {}), nullptr);
  HRGN Rgn = GetWindowShadowRegion(nullptr, {0, 0, 20, 10}, {1, 0, 0, 2}, true, false, {0, 0, 2, 2});
  ASSERT_NE(Rgn, nullptr);
  struct Case {
    POINT P;
    bool Inside;
  };
  // The bounds moved by (3, 3) give {3, 3, 23, 13}, which the extents cut to {4, 3, 23, 11}. Right
  // and bottom edges are exclusive, so x = 23 is already outside.
  const Case kCases[] = {
      {{5, 5}, true},    // the bounds
      {{1, 1}, false},   // the excluded corner
      {{21, 10}, true},  // the shadow, moved by (3, 3)
      {{3, 10}, false},  // left of the shadow: its left grows by the extent's 1
      {{10, 10}, true},  // below the bounds, inside the shadow
      {{10, 11}, false}, // the bottom shrinks by the extent's 2
      {{23, 5}, false},
  };
  for (const Case& C : kCases)
    EXPECT_EQ(PtInRegion(Rgn, C.P.x, C.P.y) != FALSE, C.Inside) << C.P.x << "," << C.P.y;
  // The region belongs to the caller, who must delete it.
  DeleteObject(Rgn);
}

class TRelatedOwner : public TCustomControl {
  KX_CLASS(TRelatedOwner, TCustomControl)
};

TEST_F(gxContainerUtilsTest, WindowsInsideAPopupAreRelatedToItsOwnerChain) {
  gxContainerPopupInitialize();
  auto Form = MakeOwned<TForm>(nullptr);
  Form->SetBoundsRect(TRect{100, 100, 400, 300});
  auto* Panel = New<TRelatedOwner>(Form.get());
  Panel->SetParent(Form.get());
  Panel->SetBoundsRect(TRect{10, 10, 200, 100});
  auto* Owner = New<TRelatedOwner>(Form.get());
  Owner->SetParent(Panel);
  Owner->SetBoundsRect(TRect{5, 5, 100, 25});
  // Declared after Form, the popup is destroyed before it, while the control that owns the popup
  // still exists.
  auto Popup = MakeOwned<TgxCustomPopupWindow>(static_cast<TWinControl*>(Owner));
  auto* Inside = New<TRelatedOwner>(Popup.get());
  Inside->SetParent(Popup.get());
  auto Other = MakeOwned<TForm>(nullptr);
  for (TWinControl* C : std::vector<TWinControl*>{Form.get(), Panel, Owner, Popup.get(), Inside, Other.get()})
    C->HandleNeeded();

  // The first argument is the possible ancestor. A window does not count as related to itself, and
  // a null handle is related to nothing.
  EXPECT_FALSE(IsRelatedWindow(Owner->Handle(), Owner->Handle()));
  EXPECT_FALSE(IsRelatedWindow(HWND(nullptr), Owner->Handle()));
  EXPECT_TRUE(IsRelatedWindow(Panel->Handle(), Owner->Handle()));
  // The chain runs from Inside to Popup, crosses to the popup's owner, then climbs through Panel
  // to Form.
  for (HWND Parent : {Owner->Handle(), Panel->Handle(), Form->Handle()}) {
    EXPECT_TRUE(IsRelatedWindow(Parent, Inside->Handle()));
    EXPECT_TRUE(IsRelatedWindow(Parent, Popup->Handle()));
  }
  EXPECT_FALSE(IsRelatedWindow(Other->Handle(), Inside->Handle()));
  EXPECT_FALSE(IsRelatedWindow(Owner->Handle(), Other->Handle()));
  // Inside is no child window of Form, so it is found only when the last argument lets the search
  // follow popups.
  EXPECT_TRUE(HasNativeHandle(Form.get(), Inside->Handle(), true));
  EXPECT_FALSE(HasNativeHandle(Form.get(), Inside->Handle(), false));

  EXPECT_EQ(GetPopupOwnerControl(Inside->Handle()), Owner->Handle());
  EXPECT_EQ(GetPopupOwnerControl(Popup->Handle()), Owner->Handle());
  // A window outside any popup is returned unchanged.
  EXPECT_EQ(GetPopupOwnerControl(Panel->Handle()), Panel->Handle());
  EXPECT_EQ(FindFirstNonChildParentWindow(Owner->Handle()), Form->Handle());
}

TEST_F(gxContainerUtilsTest, DisabledWindowsAreEnabledAgainWhileTheyExist) {
  auto Form = MakeOwned<TForm>(nullptr);
  auto Gone = MakeOwned<TForm>(nullptr);
  auto Disabled = MakeOwned<TForm>(nullptr);
  for (TForm* F : {Form.get(), Gone.get(), Disabled.get()})
    F->HandleNeeded();
  EnableWindow(Disabled->Handle(), FALSE);
  std::vector<HWND> List;
  // Only windows that were enabled enter the list, so the one disabled beforehand is not wrongly
  // enabled later.
  for (TForm* F : {Form.get(), Gone.get(), Disabled.get()})
    DisableWindow(&List, F->Handle());
  EXPECT_EQ(List, (std::vector<HWND>{Form->Handle(), Gone->Handle()}));
  EXPECT_FALSE(IsWindowEnabled(Form->Handle()));
  // The list still holds this form's handle, so enabling has to cope with a window that no longer
  // exists.
  Gone.reset();
  EnableWindows(&List);
  EnableWindows(nullptr);
  EXPECT_TRUE(IsWindowEnabled(Form->Handle()));
  EXPECT_FALSE(IsWindowEnabled(Disabled->Handle()));
}

TEST_F(gxContainerUtilsTest, InternalCompareString) {
  EXPECT_TRUE(InternalCompareString(u"TextColor", u"textcolor", false));
  // Ignoring case must also work for letters beyond ASCII.
  EXPECT_TRUE(InternalCompareString(u"ä", u"Ä", false));
  EXPECT_FALSE(InternalCompareString(u"TextColor", u"textcolor", true));
  EXPECT_TRUE(InternalCompareString(u"TextColor", u"TextColor", true));
  EXPECT_FALSE(InternalCompareString(u"TextColor", u"TextColour", false));
}

} // namespace
