// The office, XP and tool-box side bars and the explorer bars: their metrics, abilities and default styles
// at 96 and 144 dpi, where each side bar selects a link, the tool box's scroll buttons beside the
// captions, and its link hint laid over a cut caption; the XP explorer bar with and without the theme.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/runtime/Finally.h"
#include "platform/window/WinUser.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/navbar/NavBarViewFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/kxUxTheme.h"
#include "ui/navbar/kxNavBarAdvExplorerBarView.h"
#include "ui/navbar/kxNavBarController.h"
#include "ui/navbar/kxNavBarGraphics.h"
#include "ui/navbar/kxNavBarOffice11Views.h"
#include "ui/navbar/kxNavBarOfficeViews.h"
#include "ui/navbar/kxNavBarToolBoxView.h"
#include "ui/navbar/kxNavBarViews.h"
#include "ui/navbar/kxNavBarXPViews.h"

namespace {

using navbartest::NavBarViewFixture;

class NavBarClassicViews : public NavBarViewFixture {
 protected:
  TkxNavBarDefaultStyle* Default(Integer AIndex) {
    return NavBar->OptionsStyle()->DefaultStyles()->DefaultStyles(AIndex);
  }
};

TEST_F(NavBarClassicViews, MetricsAbilitiesAndDefaultStylesOfEachView) {
  // The advanced explorer bar's palette, as its view holds it.
  CreateAdvExplorerBarColors();
  // And the Office 2003 colours of the task pane.
  CreateOffice11NavBarColors();
  auto Release = Finally([] {
    ReleaseAdvExplorerBarColors();
    ReleaseOffice11NavBarColors();
  });
  // The base view's caption addon (XP1 keeps it): two offsets of 3, each scaled.
  constexpr Integer kBaseAddon = -1;
  // Pixel values at 96 dpi, scaled at 144.
  struct Case {
    Integer View;
    const char* Name;
    Integer CaptionAddon, GroupSeparator, CaptionSeparator, LargeLinkSeparator;
    bool LinkByRect, LargeLinkImages, ScrollButtonsInCaption;
    TColor Background, GroupBackground, HeaderBack, HeaderFont;
    TkxBarStyleHAlignment HeaderAlignment;
    TColor ItemFont, DisabledFont, HotFont;
    bool ActiveGroup;
    TkxNavBarViewCategory Category;
  };
  const Case kCases[] = {
      {kxNavBarOffice1ViewID, "Office1View", 8, 1, 8, 6, false, true, false, clBtnFace, clBtnFace, clBtnFace,
       clBtnText, haCenter, clBtnText, clBtnShadow, clBtnText, true, nbvcSideBar},
      {kxNavBarOffice2ViewID, "Office2View", 8, 1, 8, 6, false, true, false, clBtnFace, clBtnFace, clBtnFace,
       clBtnText, haCenter, clBtnText, clBtnShadow, clBtnText, true, nbvcSideBar},
      {kxNavBarOffice3ViewID, "Office3View", 8, 1, 8, 16, true, true, false, clBtnFace, clBtnFace, clBtnFace,
       clBtnText, haCenter, clBtnText, clBtnShadow, clBtnText, true, nbvcSideBar},
      {kxNavBarXP1ViewID, "XP1View", kBaseAddon, 0, 8, 6, false, true, false, clAppWorkSpace, clNone, clNone,
       clCaptionText, haCenter, clBtnText, clBtnShadow, clBtnText, true, nbvcSideBar},
      {kxNavBarXP2ViewID, "XP2View", 8, 1, 8, 6, false, true, false, clBtnFace, clBtnFace, clBtnFace,
       clBtnText, haCenter, clBtnText, clBtnShadow, clBtnText, true, nbvcSideBar},
      {kxNavBarVSToolBoxViewID, "VSToolBoxView", 4, 1, 2, 6, true, false, true, clBtnFace, clBtnFace,
       clBtnFace, clBtnText, haLeft, clBtnText, clBtnShadow, clBtnText, true, nbvcSideBar},
      {kxNavBarExplorerBarViewID, "ExplorerBarView", 12, 15, 8, 6, false, true, false, clWindow, clWindow,
       clBtnFace, clBtnText, haLeft, clWindowText, clGrayText, clWindowText, false, nbvcExplorerBar},
      {kxNavBarUltraFlatExplorerBarViewID, "UltraFlatExplorerBarView", 12, 15, 8, 6, false, true, false,
       clWindow, clWindow, clBtnFace, clBtnText, haLeft, clWindowText, clGrayText, clWindowText, false,
       nbvcExplorerBar},
      {kxNavBarAdvExplorerBarViewID, "AdvExplorerBarView", 12, 15, 8, 6, false, true, false, clNone, clNone,
       clNone, clNone, haLeft, kxAdvExplorerBarFontColor, LightLightColor(kxAdvExplorerBarFontColor),
       kxAdvExplorerBarFontHotColor, false, nbvcExplorerBar},
      {kxNavBarXPExplorerBarViewID, "XPExplorerBarView", 12, 15, 8, 6, false, true, false, clWindow, clWindow,
       clBtnFace, clBtnText, haLeft, clWindowText, clGrayText, clWindowText, false, nbvcExplorerBar},
      {kxNavBarOffice11TaskPaneViewID, "Office11TaskPaneView", 12, 4, 8, 6, false, true, false, clNone,
       clNone, clNone, clNone, haLeft, kxOffice11LinkFontColor, clGrayText, kxOffice11LinkFontColor, false,
       nbvcExplorerBar},
      {kxNavBarOffice11ExplorerBarViewID, "Office11ExplorerBarView", 6, 0, 8, 6, true, true, false, clWindow,
       clWindow, clNone, clWindowText, haLeft, clWindowText, clGrayText, clWindowText, false,
       nbvcExplorerBar},
  };
  for (Integer ADpi : {96, 144})
    for (const Case& C : kCases) {
      SCOPED_TRACE(testing::Message() << C.Name << " at " << ADpi);
      paintertest::ScopedDpi AScoped(ADpi);
      const auto S = [ADpi](Integer V) { return MulDiv(V, ADpi, 96); };
      NavBar->SetView(C.View);
      const Integer AIndex = kxNavBarViewsFactory()->IndexOfID(C.View);
      ASSERT_GE(AIndex, 0);
      EXPECT_EQ(StringToUTF8(kxNavBarViewsFactory()->Names(AIndex)), C.Name);
      TkxNavBarViewInfo* V = Layout();
      EXPECT_EQ(V->GetGroupCaptionHeightAddon(), C.CaptionAddon == kBaseAddon ? 2 * S(3) : S(C.CaptionAddon));
      EXPECT_EQ(V->GetGroupSeparatorWidth(), S(C.GroupSeparator));
      EXPECT_EQ(V->GetGroupCaptionSeparatorWidth(), S(C.CaptionSeparator));
      EXPECT_EQ(V->GetLinksLargeSeparatorWidth(), S(C.LargeLinkSeparator));
      EXPECT_EQ(V->CanSelectLinkByRect(), C.LinkByRect);
      EXPECT_EQ(V->CanLinksUseLargeImages(), C.LargeLinkImages);
      EXPECT_EQ(V->CanHasScrollButtonInGroupCaption(), C.ScrollButtonsInCaption);
      EXPECT_EQ(V->CanHasActiveGroup(), C.ActiveGroup);
      EXPECT_EQ(NavBar->Painter()->GetCategories(), TkxNavBarViewCategories{C.Category});
      EXPECT_EQ(Default(dsBackground)->BackColor(), C.Background);
      EXPECT_EQ(Default(dsBackground)->BackColor2(), C.Background);
      EXPECT_EQ(Default(dsGroupBackground)->BackColor(), C.GroupBackground);
      EXPECT_EQ(Default(dsGroupHeader)->BackColor2(), C.HeaderBack);
      EXPECT_EQ(Default(dsGroupHeader)->Font()->Color(), C.HeaderFont);
      EXPECT_EQ(Default(dsGroupHeader)->HAlignment(), C.HeaderAlignment);
      EXPECT_EQ(Default(dsItem)->Font()->Color(), C.ItemFont);
      EXPECT_EQ(Default(dsItem)->HAlignment(), haCenter);
      EXPECT_EQ(Default(dsItemDisabled)->Font()->Color(), C.DisabledFont);
      EXPECT_EQ(Default(dsItemDisabled)->HAlignment(), haCenter);
      EXPECT_EQ(Default(dsItemHotTracked)->Font()->Color(), C.HotFont);
    }
  // With child groups allowed the tool box keeps its scroll buttons out of the captions.
  NavBar->OptionsBehavior()->Common()->SetAllowChildGroups(true);
  EXPECT_FALSE(Layout()->CanHasScrollButtonInGroupCaption());
}

// The XP explorer bar. Without visual styles it is the explorer bar, rectangles and pixels alike. With
// the drawing theme it takes the theme's explorer-bar colours (the theme's palette, 0xBBGGRR): the
// header background's gradient downwards behind the groups, the group body's fill and border, the
// normal and special group heads' fills, and larger signs. A theme that answers no colour leaves the
// explorer bar's colours.
TEST_F(NavBarClassicViews, XPExplorerBarTakesTheThemeColoursAndIsTheExplorerBarWithout) {
  NavBar->SetBounds(0, 0, 190, 260);
  NavBar->OptionsView()->ExplorerBar()->SetShowSpecialGroup(true);
  TkxNavBarGroup* ATasks = AddGroup(u"Tasks", {u"New task", u"Assign task"});
  TkxNavBarGroup* AMail = AddGroup(u"Mail", {u"Inbox", u"Outbox"});
  AddGroup(u"Calendar", {u"Today"})->SetExpanded(false);
  AMail->Links(1)->Item()->SetEnabled(false);
  NavBar->SetActiveGroup(ATasks); // the special group
  const auto Show = [&](Integer AView) {
    NavBar->SetView(kxNavBarBaseViewID);
    NavBar->SetView(AView);
    NavBar->Repaint();
    Pump();
    return kxtest::WindowImage(NavBar->Handle());
  };
  {
    paintertest::ScopedVisualStyles AOff(false);
    const kxtest::RgbaImage AExplorerBar = Show(kxNavBarExplorerBarViewID);
    const TRect ASign = GroupInfo(AMail)->CaptionSignRect();
    const kxtest::RgbaImage AXP = Show(kxNavBarXPExplorerBarViewID);
    EXPECT_EQ(GroupInfo(AMail)->CaptionSignRect(), ASign);
    EXPECT_EQ(AXP.Width, AExplorerBar.Width);
    EXPECT_EQ(AXP.Height, AExplorerBar.Height);
    EXPECT_TRUE(AXP.Pixels == AExplorerBar.Pixels);
  }
  struct Expected {
    TColor Background1, Background2, GroupBackground, Border, Caption, SpecialCaption;
    Integer SignSize;
    TkxBarStyleGradientMode BackgroundGradient;
  };
  const Expected kThemed{TColor(0xF4DBC9),
                         TColor(0xEEC5A9),
                         TColor(0xF8E1CC),
                         TColor(0xFFFFFF),
                         TColor(0xFFFFFF),
                         TColor(0xE8B78F),
                         22,
                         gmVertical};
  // The explorer bar's: the active (special) group's caption in the active header style.
  const Expected kExplorerBar{clWindow,  clWindow,        clWindow, clBtnFace,
                              clBtnFace, clActiveCaption, 18,       gmHorizontal};
  const auto Check = [&](const Expected& E) {
    TkxNavBarViewInfo* V = Layout();
    EXPECT_EQ(V->BgBackColor(), E.Background1);
    EXPECT_EQ(V->BgBackColor2(), E.Background2);
    EXPECT_EQ(V->BgGradientMode(), E.BackgroundGradient);
    TkxNavBarGroupViewInfo* AGroup = GroupInfo(AMail);
    EXPECT_EQ(AGroup->BgBackColor(), E.GroupBackground);
    EXPECT_EQ(AGroup->BgBackColor2(), E.GroupBackground);
    EXPECT_EQ(AGroup->BorderColor(), E.Border);
    EXPECT_EQ(AGroup->CaptionBackColor(), E.Caption);
    EXPECT_EQ(AGroup->CaptionBackColor2(), E.Caption);
    ASSERT_TRUE(GroupInfo(ATasks)->GetState().Contains(sSpecial));
    EXPECT_EQ(GroupInfo(ATasks)->CaptionBackColor(), E.SpecialCaption);
    EXPECT_EQ(GroupInfo(ATasks)->CaptionBackColor2(), E.SpecialCaption);
    EXPECT_EQ(AGroup->CaptionSignRect().Width(), E.SignSize);
    // Links are separated in the group's border colour.
    EXPECT_EQ(LinkInfo(AMail->Links(0))->SeparatorColor(), E.Border);
  };
  paintertest::ScopedVisualStyles AOn(true);
  const kxtest::RgbaImage AThemed = Show(kxNavBarXPExplorerBarViewID);
  {
    SCOPED_TRACE("themed");
    Check(kThemed);
    // The background's top row is its first colour; the group body shows its fill.
    const std::uint8_t* ATop = AThemed.At(1, 0);
    EXPECT_EQ(TColor(ATop[0] | ATop[1] << 8 | ATop[2] << 16), kThemed.Background1);
    const TRect AItems = GroupInfo(AMail)->ItemsRect();
    const std::uint8_t* ABody = AThemed.At(AItems.Left + 2, AItems.Bottom - 2);
    EXPECT_EQ(TColor(ABody[0] | ABody[1] << 8 | ABody[2] << 16), kThemed.GroupBackground);
  }
  {
    SCOPED_TRACE("no colours from the theme");
    auto& AMethods = kxThemeLibraryMethodPointers();
    const auto ASaved = AMethods.FGetThemeColor;
    AMethods.FGetThemeColor = [](HTHEME, int, int, int, COLORREF*) -> HRESULT { return E_FAIL; };
    auto Restore = Finally([&] { AMethods.FGetThemeColor = ASaved; });
    Expected AFallback = kExplorerBar;
    AFallback.SignSize = 22; // the theme is still open
    AFallback.BackgroundGradient = gmVertical;
    Check(AFallback);
  }
}

// With the shell's pictures (put in place here as its style module would give them) the themed XP
// explorer bar stretches the normal group header over a normal group's caption and lays the sign of an
// open group over it by the sign's alpha.
TEST_F(NavBarClassicViews, XPExplorerBarDrawsTheShellPicturesWhenThemed) {
  paintertest::ScopedVisualStyles AOn(true);
  NavBar->SetBounds(0, 0, 190, 260);
  TkxNavBarGroup* AMail = AddGroup(u"Mail", {u"Inbox"});
  NavBar->SetView(kxNavBarXPExplorerBarViewID);
  const auto Solid = [](Byte R, Byte G, Byte B, Byte A) {
    auto* ABitmap = New<TBitmap>();
    ABitmap->SetPixelFormat(pf32bit);
    ABitmap->SetSize(8, 8);
    for (Integer Y = 0; Y < 8; ++Y) {
      auto* P = static_cast<Byte*>(ABitmap->ScanLine(Y));
      for (Integer X = 0; X < 8; ++X, P += 4) {
        P[0] = B;
        P[1] = G;
        P[2] = R;
        P[3] = A;
      }
    }
    return ABitmap;
  };
  kxXPExplorerBarNormalGroupHeader = Solid(0x10, 0x80, 0x10, 255);
  kxXPExplorerBarSigns[0][1][0] = Solid(0x10, 0x20, 0x80, 128); // normal, collapse, not hot
  auto Restore = Finally([] {
    FreeAndNil(kxXPExplorerBarNormalGroupHeader);
    FreeAndNil(kxXPExplorerBarSigns[0][1][0]);
  });
  NavBar->Repaint();
  Pump();
  const kxtest::RgbaImage AImage = kxtest::WindowImage(NavBar->Handle());
  const TRect ACaption = GroupInfo(AMail)->CaptionRect(), ASign = GroupInfo(AMail)->CaptionSignRect();
  const auto At = [&](Integer X, Integer Y) {
    const std::uint8_t* P = AImage.At(X, Y);
    return TColor(P[0] | P[1] << 8 | P[2] << 16);
  };
  EXPECT_EQ(At(ACaption.Left + 1, ACaption.Top + 1), TColor(0x108010));
  // Half the sign over the header (worked by hand as in BlendsByItsAlpha below).
  EXPECT_EQ(At(ASign.Left, ASign.Top), TColor(0x485010));
}

// A themed sign is laid over the caption by its own alpha: each channel becomes (source x alpha +
// canvas x (255 - alpha)) / 256 + 1, the pixels around it untouched. Expected values worked by hand for a
// canvas of RGB(0x20, 0x40, 0x60).
TEST(NavBarXPExplorerBarSign, BlendsByItsAlpha) {
  auto* ASign = New<TBitmap>();
  auto* ACanvas = New<TBitmap>();
  auto Free = Finally([&] {
    ASign->Free();
    ACanvas->Free();
  });
  struct Case {
    Byte R, G, B, A;
    TColor Want;
  };
  const Case kCases[] = {{0xFF, 0x00, 0x00, 255, TColor(0x0101FF)},  // opaque: the sign, a clear channel 1
                         {0x00, 0x00, 0xFF, 0, TColor(0x604020)},    // clear: the canvas
                         {0x80, 0x80, 0x80, 128, TColor(0x706050)}}; // half: between
  ASign->SetPixelFormat(pf32bit);
  ASign->SetSize(3, 1);
  auto* P = static_cast<Byte*>(ASign->ScanLine(0));
  for (const Case& C : kCases) {
    *P++ = C.B;
    *P++ = C.G;
    *P++ = C.R;
    *P++ = C.A;
  }
  ACanvas->SetPixelFormat(pf32bit);
  ACanvas->SetSize(5, 3);
  ACanvas->Canvas()->Brush()->SetColor(TColor(0x604020));
  ACanvas->Canvas()->FillRect(TRect(0, 0, 5, 3));
  TkxNavBarXPExplorerBarSignPainter::DrawMaskBitmap(1, 1, ASign, ACanvas->Canvas()->Handle());
  for (Integer X = 0; X < 5; ++X)
    for (Integer Y = 0; Y < 3; ++Y) {
      SCOPED_TRACE(testing::Message() << X << ", " << Y);
      const bool AInSign = Y == 1 && X >= 1 && X <= 3;
      EXPECT_EQ(ACanvas->Canvas()->Pixels(X, Y), AInSign ? kCases[X - 1].Want : TColor(0x604020));
    }
}

// Office 3 and the tool box select a link over its whole rectangle, one pixel in; the others around its
// image.
TEST_F(NavBarClassicViews, WhereEachViewSelectsALink) {
  TkxNavBarGroup* AGroup = AddGroup(u"Mail", {u"Inbox", u"Sent"});
  NavBar->SetActiveGroup(AGroup);
  for (Integer AView :
       {kxNavBarOffice1ViewID, kxNavBarOffice2ViewID, kxNavBarOffice3ViewID, kxNavBarVSToolBoxViewID}) {
    SCOPED_TRACE(AView);
    NavBar->SetView(AView);
    TkxNavBarLinkViewInfo* AInfo = LinkInfo(AGroup->Links(1));
    ASSERT_NE(AInfo, nullptr);
    const bool AByRect = AView == kxNavBarOffice3ViewID || AView == kxNavBarVSToolBoxViewID;
    EXPECT_EQ(AInfo->SelectionRect(),
              AByRect ? gxRectInflate(AInfo->Rect(), -1, -1) : gxRectInflate(AInfo->ImageRect(), 2, 2));
    // A point inside the link right of its image finds it only where the whole rectangle selects.
    const TPoint P{AInfo->Rect().Right - 3, AInfo->Rect().Top + AInfo->Rect().Height() / 2};
    EXPECT_EQ(Layout()->GetLinkViewInfoAtSelectedPos(P) == AInfo, AByRect);
  }
}

// The open group's scroll buttons stand right of its caption (up) and of the next caption (down), or past
// its links when it is the last group; the captions leave room for them.
TEST_F(NavBarClassicViews, ToolBoxScrollButtonsStandBesideTheCaptions) {
  NavBar->SetView(kxNavBarVSToolBoxViewID);
  TkxNavBarGroup* AFirst = AddGroup(u"Controls", {u"Pointer", u"Label", u"Edit"});
  TkxNavBarGroup* ALast = AddGroup(u"Data", {u"Table"});
  for (TkxNavBarGroup* AActive : {AFirst, ALast}) {
    SCOPED_TRACE(StringToUTF8(AActive->Caption()));
    NavBar->SetActiveGroup(AActive);
    TkxNavBarViewInfo* V = Layout();
    const TRect ACaption = GroupInfo(AActive)->CaptionRect();
    const Integer H = ACaption.Height();
    EXPECT_EQ(ACaption.Right, NavBar->ClientWidth() - H - 2);
    EXPECT_EQ(V->TopScrollButtonRect(),
              TRect(ACaption.Right + 2, ACaption.Top, ACaption.Right + 2 + H, ACaption.Bottom));
    const TRect ABelow = AActive == AFirst
                             ? GroupInfo(ALast)->CaptionRect()
                             : gxRectOffset(ACaption, 0, GroupInfo(ALast)->ItemsRect().Height());
    EXPECT_EQ(V->BottomScrollButtonRect(),
              TRect(ABelow.Right + 2, ABelow.Top, ABelow.Right + 2 + H, ABelow.Bottom));
  }
}

class NavBarToolBoxHints : public NavBarViewFixture {
 protected:
  void SetUp() override {
    NavBarViewFixture::SetUp();
    NavBar->SetView(kxNavBarVSToolBoxViewID);
    NavBar->SetWidth(120);
    Group = AddGroup(u"Controls", {u"Pointer", u"A caption far too long for the bar", u"Label"});
    Group->Links(2)->Item()->SetHint(u"Tag");
    NavBar->SetActiveGroup(Group);
    NavBar->SetHint(u"Tools");
    NavBar->OptionsBehavior()->Common()->SetShowLinksHint(true);
  }
  void TearDown() override {
    Application->CancelHint();
    NavBarViewFixture::TearDown();
  }
  TkxNavBarGroup* Group = nullptr;
};

TEST_F(NavBarToolBoxHints, ACutCaptionShowsWholeInAHintLaidOverTheLink) {
  struct Case {
    Integer Link;
    const char* Text;
    bool Widened;
  };
  const Case kCases[] = {{1, "A caption far too long for the bar", true}, {2, "Tag", false}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Text);
    TkxNavBarLinkViewInfo* AInfo = LinkInfo(Group->Links(C.Link));
    const TRect ASelection = AInfo->SelectionRect();
    Application->CancelHint();
    const TPoint P{AInfo->CaptionRect().Left + 3, AInfo->Rect().Top + AInfo->Rect().Height() / 2};
    MoveTo(TPoint{P.X + 1, P.Y});
    MoveTo(P);
    Clock.Advance(Application->HintPause());
    Pump();
    THintWindow* AWindow = Application->HintWindow();
    ASSERT_TRUE(AWindow && AWindow->HandleAllocated() && IsWindowVisible(AWindow->Handle()));
    EXPECT_EQ(StringToUTF8(AWindow->Caption()), C.Text);
    const TPoint AOrigin = NavBar->ClientToScreen(ASelection.TopLeft());
    EXPECT_EQ(AWindow->Left(), AOrigin.X);
    EXPECT_EQ(AWindow->Top(), AOrigin.Y);
    EXPECT_EQ(AWindow->Height(), ASelection.Height());
    // Measured with the hint font and the link's text flags, 4 pixels of room.
    TgxScreenCanvas* ACanvas = gxScreenCanvas();
    ACanvas->Font()->Assign(NavBar->ViewInfo()->HintFont());
    TRect AText;
    gxDrawText(ACanvas->Handle(), UTF8ToString(C.Text), AText,
               static_cast<UINT>(AInfo->GetDrawEdgeFlag()) | DT_CALCRECT);
    ASSERT_EQ(AText.Width() > AInfo->CaptionRect().Width(), C.Widened);
    EXPECT_EQ(AWindow->Width(), C.Widened ? AInfo->CaptionRect().Left + AText.Width() + 4 - ASelection.Left
                                          : ASelection.Width());
  }
}

} // namespace
