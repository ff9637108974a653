// The drop shadow of bar windows: the visible rim right and below a window, and one continuous shadow for
// a menu hanging from a toolbar.
#include <gtest/gtest.h>

#include "BarsTestSupport.h"
#include "platform/runtime/Owned.h"
#include "ui/bars/kxBarShadow.h"
#include "ui/bars/kxBarToolbar.h"

using namespace barstest;

namespace {

class BarShadow : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    Toolbar = New<TkxBarControl>(Manager);
    Menu = New<TkxBarSubMenuControl>(Manager);
    Menu->SetParentBar(Toolbar);
    Menu->SetParent(Form);
    Menu->HandleNeeded();
  }
  void TearDown() override {
    Menu->Free();
    Toolbar->Free();
    BarsFixture::TearDown();
  }
  // Which part shows the screen point: 1 or 2, 0 for none.
  static Integer PartAt(TkxBarShadow* S, Integer X, Integer Y) {
    for (Integer I = 0; I < 2; ++I) {
      TkxBarShadowPart* P = S->Parts(I);
      if (!P || !P->HandleAllocated()) continue;
      HRGN R = CreateRectRgn(0, 0, 0, 0);
      const bool Has = GetWindowRgn(P->Handle(), R) != ERROR;
      const TRect B = P->BoundsRect();
      const bool In = Has && PtInRegion(R, X - B.Left, Y - B.Top);
      DeleteObject(R);
      if (In) return I + 1;
    }
    return 0;
  }

  TkxBarControl* Toolbar = nullptr;
  TkxBarSubMenuControl* Menu = nullptr;
};

// A shadow shows the rim of the window moved right and down by the shadow size: nothing over the window,
// something just past its right and bottom edges; the points hold for both shadow sizes (2 and 4).
TEST_F(BarShadow, TheRimRightAndBelowTheWindowShows) {
  auto S = MakeOwned<TkxBarShadow>(Menu);
  S->SetOwnerBounds(TRect(100, 100, 200, 150), TRect());
  S->Show();
  ASSERT_NE(S->Parts(0), nullptr);
  EXPECT_EQ(S->Parts(1), nullptr);
  const Integer Size = TkxBarShadow::ShadowSize();
  EXPECT_EQ(S->Parts(0)->BoundsRect(), TRect(100 + Size, 100 + Size, 200 + Size, 150 + Size));
  const struct {
    Integer X, Y, Part;
  } kCases[] = {{150, 125, 0}, {199, 149, 0}, {200, 120, 1}, {150, 150, 1}, {200, 150, 1},
                {99, 120, 0},  {150, 99, 0},  {104, 150, 1}, {200, 104, 1}, {205, 160, 0}};
  for (const auto& C : kCases)
    EXPECT_EQ(PartAt(S.get(), C.X, C.Y), C.Part) << C.X << "," << C.Y;
  EXPECT_TRUE(S->Horizontal());
  S->Hide();
  EXPECT_FALSE(S->Visible());
}

// A menu hanging below a toolbar: the pair casts one shadow, the menu's part right of and below the
// menu, the toolbar's part right of the toolbar and below it where the menu does not lie; nothing falls
// on either window. Apart, each casts its own.
TEST_F(BarShadow, AMenuHangingFromAToolbarCastsOneShadowWithIt) {
  auto S = MakeOwned<TkxBarShadow>(Menu);
  const TRect ToolbarR(100, 100, 300, 126);
  S->SetOwnerBounds(TRect(100, 126, 250, 226), ToolbarR);
  S->Show();
  ASSERT_NE(S->Parts(1), nullptr);
  EXPECT_TRUE(S->Horizontal());
  const struct {
    Integer X, Y, Part;
  } kTouching[] = {
      {250, 200, 1}, {150, 226, 1}, {270, 126, 2}, {300, 110, 2}, {150, 126, 0},
      {249, 127, 0}, {200, 110, 0}, {99, 150, 0},  {150, 99, 0},
  };
  for (const auto& C : kTouching)
    EXPECT_EQ(PartAt(S.get(), C.X, C.Y), C.Part) << C.X << "," << C.Y;

  S->SetOwnerBounds(TRect(400, 300, 550, 400), ToolbarR);
  EXPECT_FALSE(S->Horizontal());
  const struct {
    Integer X, Y, Part;
  } kApart[] = {{550, 350, 1}, {450, 400, 1}, {300, 110, 2}, {150, 126, 2}, {450, 350, 0}};
  for (const auto& C : kApart)
    EXPECT_EQ(PartAt(S.get(), C.X, C.Y), C.Part) << C.X << "," << C.Y;
}

// A window that only moves takes its shadow along; one that changes size, or a new parent, rebuilds it;
// the shadow is horizontal without a parent or when the window lies directly above or below it.
TEST_F(BarShadow, MovingAndResizingFollowTheWindow) {
  auto S = MakeOwned<TkxBarShadow>(Menu);
  const Integer Size = TkxBarShadow::ShadowSize();
  S->SetOwnerBounds(TRect(100, 100, 200, 150), TRect());
  S->Show();
  const struct {
    TRect Bar, Parent;
    bool Horizontal;
    Integer Parts;
  } kCases[] = {
      {{120, 140, 220, 190}, {}, true, 1},
      {{120, 140, 260, 190}, {}, true, 1},
      {{120, 140, 260, 190}, {120, 114, 300, 140}, true, 2},
      {{300, 114, 400, 214}, {120, 114, 300, 140}, false, 2},
      {{120, 88, 260, 114}, {120, 114, 300, 140}, true, 2},
  };
  for (const auto& C : kCases) {
    S->SetOwnerBounds(C.Bar, C.Parent);
    EXPECT_EQ(S->Horizontal(), C.Horizontal);
    EXPECT_EQ(S->Parts(0)->BoundsRect(),
              TRect(C.Bar.Left + Size, C.Bar.Top + Size, C.Bar.Right + Size, C.Bar.Bottom + Size));
    EXPECT_EQ((S->Parts(0) ? 1 : 0) + (S->Parts(1) ? 1 : 0), C.Parts);
  }
}

} // namespace
