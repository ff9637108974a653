// The Office 2003 explorer bars, views 12 and 16: their layout metrics, the Office 2003 colours standing
// in for the colours the styles leave unset (and the styles' colours winning), and the task pane's caption
// sign recoloured between the caption's two colours.
#include <gtest/gtest.h>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "tests/ui/navbar/NavBarViewFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/navbar/kxNavBarGraphics.h"
#include "ui/navbar/kxNavBarOffice11Views.h"

namespace {

using navbartest::NavBarViewFixture;

class NavBarOffice11Views : public NavBarViewFixture {
 protected:
  TkxNavBarGroup* Mail = nullptr;
  void Build(Integer AView) {
    NavBar->SetView(AView);
    NavBar->SetBounds(0, 0, 190, 260);
    Mail = AddGroup(u"Mail", {u"Inbox", u"Outbox"});
    AddGroup(u"Calendar", {u"Today"});
  }
};

TEST_F(NavBarOffice11Views, MetricsOfEachView) {
  for (Integer ADpi : {96, 144}) {
    SCOPED_TRACE(ADpi);
    paintertest::ScopedDpi AScoped(ADpi);
    const auto S = [ADpi](Integer V) { return MulDiv(V, ADpi, 96); };
    NavBar->SetView(kxNavBarOffice11TaskPaneViewID);
    TkxNavBarViewInfo* V = Layout();
    EXPECT_EQ(V->GetGroupEdges(), (TPoint{S(10), S(4)}));
    EXPECT_EQ(V->GetLinksImageEdges(), TRect(4, 4, 4, 4));
    EXPECT_EQ(V->GetGroupBorderOffsets(), TRect(1, 1, 1, 1));
    NavBar->SetView(kxNavBarOffice11ExplorerBarViewID);
    V = Layout();
    EXPECT_EQ(V->GetGroupEdges(), (TPoint{0, 0}));
    EXPECT_EQ(V->GetGroupBorderOffsets(), TRect());
    EXPECT_EQ(V->GetGroupCaptionImageIndent(), S(2));
    EXPECT_EQ(
        StringToUTF8(
            NavBar->OptionsStyle()->DefaultStyles()->DefaultStyles(dsNavigationPaneHeader)->Font()->Name()),
        "Arial");
  }
}

// With the default styles the Office 2003 colours (from the table of the scheme in force, read after the
// view made its colour set); a style's own colours win, and with them the group keeps its border.
TEST_F(NavBarOffice11Views, TheOfficeColoursStandInForUnsetStyleColours) {
  Build(kxNavBarOffice11TaskPaneViewID);
  TkxNavBarViewInfo* V = Layout();
  EXPECT_EQ(V->BgBackColor(), kxOffice11BackgroundColor1);
  EXPECT_EQ(V->BgBackColor2(), kxOffice11BackgroundColor2);
  EXPECT_EQ(V->BgGradientMode(), gmVertical);
  TkxNavBarGroupViewInfo* G = GroupInfo(Mail);
  EXPECT_EQ(G->BgBackColor(), kxOffice11GroupBackgroundColor1);
  EXPECT_EQ(G->BgBackColor2(), kxOffice11GroupBackgroundColor2);
  EXPECT_EQ(G->BgGradientMode(), gmVertical);
  EXPECT_EQ(G->CaptionBackColor(), kxOffice11GroupCaptionColor1);
  EXPECT_EQ(G->CaptionBackColor2(), kxOffice11GroupCaptionColor2);
  EXPECT_EQ(G->CaptionGradientMode(), gmHorizontal);
  EXPECT_EQ(G->CaptionAlphaBlend(), 255);
  EXPECT_EQ(G->BorderColor(), kxOffice11GroupBorderColor);
  EXPECT_EQ(G->CaptionFontColor(), kxOffice11GroupFontColor);
  EXPECT_EQ(LinkInfo(Mail->Links(0))->SeparatorColor(), kxOffice11GroupBorderColor);

  TkxNavBarDefaultStyles* D = NavBar->OptionsStyle()->DefaultStyles();
  D->DefaultStyles(dsBackground)->SetBackColor(clRed);
  D->DefaultStyles(dsBackground)->SetBackColor2(clYellow);
  D->DefaultStyles(dsGroupHeader)->SetBackColor(clLime);
  D->DefaultStyles(dsGroupHeader)->SetBackColor2(clAqua);
  D->DefaultStyles(dsGroupHeader)->Font()->SetColor(clPurple);
  V = Layout();
  EXPECT_EQ(V->BgBackColor(), clRed);
  EXPECT_EQ(V->BgBackColor2(), clYellow);
  G = GroupInfo(Mail);
  EXPECT_EQ(G->CaptionBackColor(), clLime);
  EXPECT_EQ(G->CaptionBackColor2(), clAqua);
  EXPECT_EQ(G->BorderColor(), clAqua);
  EXPECT_EQ(G->CaptionFontColor(), clPurple);

  // View 16: the navigation pane's caption gradient, downwards, in the pane's border.
  D->AssignDefaultValues(false);
  NavBar->SetView(kxNavBarOffice11ExplorerBarViewID);
  G = GroupInfo(Mail);
  EXPECT_EQ(G->CaptionBackColor(), kxOffice11NavPaneGroupCaptionColor1);
  EXPECT_EQ(G->CaptionBackColor2(), kxOffice11NavPaneGroupCaptionColor2);
  EXPECT_EQ(G->CaptionGradientMode(), gmVertical);
  EXPECT_EQ(G->CaptionBorderColor(), kxOffice11NavPaneBorder);
  D->DefaultStyles(dsGroupHeader)->SetBackColor(clLime);
  D->DefaultStyles(dsGroupHeader)->SetBackColor2(clAqua);
  G = GroupInfo(Mail);
  EXPECT_EQ(G->CaptionBackColor(), clLime);
  EXPECT_EQ(G->CaptionBackColor2(), clAqua);
  EXPECT_EQ(G->CaptionBorderColor(), kxOffice11NavPaneBorder);
}

// The task pane's sign: the key (its first pixel) and pure black stay, the other shades are graded by
// their red between the two colours, the lightest taking the first, the darkest the second; a sign in
// one shade takes the first (values worked by hand: red 0x80 lies halfway between 0x40 and 0xC0, and
// halfway between the colours is 0x60 in each channel).
TEST_F(NavBarOffice11Views, TheTaskPaneSignIsGradedBetweenTheCaptionColours) {
  const TColor AKey = 0xFF00FF, AFirst = 0x808080, ASecond = 0x404040;
  struct Case {
    const char* Name;
    TColor Dark, Middle, Light;
    TColor DarkTo, MiddleTo, LightTo;
  };
  const Case kCases[] = {
      {"three shades", 0x404040, 0x808080, 0xC0C0C0, ASecond, 0x606060, AFirst},
      {"one shade", 0xA0A0A0, 0xA0A0A0, 0xA0A0A0, AFirst, AFirst, AFirst},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    auto ASource = MakeOwned<TBitmap>();
    ASource->SetPixelFormat(pf24bit);
    ASource->SetSize(5, 1);
    TCanvas* P = ASource->Canvas();
    P->SetPixels(0, 0, AKey);
    P->SetPixels(1, 0, TColor(0));
    P->SetPixels(2, 0, C.Dark);
    P->SetPixels(3, 0, C.Middle);
    P->SetPixels(4, 0, C.Light);
    auto ASign = Owned(TkxNavBarOffice11SignPainter::PrepareBitmap(ASource.get(), AFirst, ASecond));
    TCanvas* Q = ASign->Canvas();
    EXPECT_EQ(Q->Pixels(0, 0), AKey);
    EXPECT_TRUE(ASign->Transparent());
    EXPECT_EQ(ASign->TransparentColor(), AKey);
    EXPECT_EQ(Q->Pixels(1, 0), TColor(0));
    EXPECT_EQ(Q->Pixels(2, 0), C.DarkTo);
    EXPECT_EQ(Q->Pixels(3, 0), C.MiddleTo);
    EXPECT_EQ(Q->Pixels(4, 0), C.LightTo);
  }
}

} // namespace
