// Views 17 and 18: a new nav bar in the Office 12 navigation pane starts in "Blue", a scheme set on one
// Office 12 painter is where the next one starts, the three schemes offered, the scheme filed and
// copied, an unknown scheme drawing as the parent view without raising, and only the explorer bar's
// first caption button drawn grown by its element.
#include <gtest/gtest.h>

#include "platform/runtime/Owned.h"
#include "platform/runtime/TypInfo.h"
#include "tests/support/ComponentStream.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/navbar/NavBarViewFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/navbar/kxNavBarNavPane.h"
#include "ui/navbar/kxNavBarOffice12Views.h"
#include "ui/navbar/kxNavBarPainters.h"

namespace {

class NavBarOffice12Views : public navbartest::NavBarViewFixture {
 protected:
  void SetUp() override {
    NavBarViewFixture::SetUp();
    ASSERT_TRUE(IsGdiPlusAvailable());
    NavBar->SetBounds(0, 0, 180, 300);
    Mail = AddGroup(u"Mail", {u"Inbox", u"Drafts"});
    AddGroup(u"Calendar", {u"Today"});
  }
  void TearDown() override {
    ADefaultColorSchemeName = u"Blue";
    NavBarViewFixture::TearDown();
  }
  template <class T> T* PainterOf(TkxCustomNavBar* ANavBar) { return dynamic_cast<T*>(ANavBar->Painter()); }
  kxtest::RgbaImage Picture() {
    NavBar->Repaint();
    Pump();
    return kxtest::WindowImage(NavBar->Handle());
  }
  TkxNavBarGroup* Mail = nullptr;
};

TEST_F(NavBarOffice12Views, NewNavPaneStartsBlueAndOffersThreeSchemes) {
  NavBar->SetView(kxNavBarOffice12NavigationPaneViewID);
  auto* P = PainterOf<TkxNavBarOffice12NavPanePainter>(NavBar);
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->GetColorSchemeName(), u"Blue");
  EXPECT_EQ(P->SkinHelper()->GetFullSkinName(), u"Office12_Blue");
  EXPECT_TRUE(P->IsSkinAvailable());
  IkxNavBarColorSchemes* ASchemes = nullptr;
  ASSERT_TRUE(P->GetColorSchemeHelper(ASchemes));
  TOwned<TStringList> ANames = MakeOwned<TStringList>();
  ASchemes->PopulateSkinNames(ANames.get());
  ASSERT_EQ(ANames->Count(), 3);
  EXPECT_EQ(ANames->Strings(0), u"Blue");
  EXPECT_EQ(ANames->Strings(1), u"Black");
  EXPECT_EQ(ANames->Strings(2), u"Silver");
}

// "Black" set on one pane is where a nav bar switched to view 17 or 18 afterwards starts.
TEST_F(NavBarOffice12Views, SchemeSetOnOnePainterBecomesTheNextDefault) {
  NavBar->SetView(kxNavBarOffice12NavigationPaneViewID);
  PainterOf<TkxNavBarOffice12NavPanePainter>(NavBar)->SetColorSchemeName(u"Black");
  for (Integer AView : {kxNavBarOffice12NavigationPaneViewID, kxNavBarOffice12ExplorerBarViewID}) {
    SCOPED_TRACE(AView);
    TkxNavBar* ASecond = New<TkxNavBar>(Form);
    ASecond->SetParent(Form);
    ASecond->SetView(kxNavBarBaseViewID);
    ASecond->SetView(AView);
    auto* ASkinHelper = kxNavBarSkinHelper(ASecond->Painter());
    ASSERT_NE(ASkinHelper, nullptr);
    EXPECT_EQ(ASkinHelper->GetSkinName(), u"Black");
    EXPECT_EQ(ASkinHelper->GetFullSkinName(), u"Office12_Black");
    ASecond->Free();
  }
}

// The scheme is a filed property of both painters (also the default one), and Assign copies it between
// painters of the same class.
TEST_F(NavBarOffice12Views, ColorSchemeNameFiledAndAssigned) {
  for (Integer AView : {kxNavBarOffice12NavigationPaneViewID, kxNavBarOffice12ExplorerBarViewID}) {
    SCOPED_TRACE(AView);
    // The previous round's scheme became the default.
    ADefaultColorSchemeName = u"Blue";
    NavBar->SetView(kxNavBarBaseViewID);
    NavBar->SetView(AView);
    TkxNavBarPainter* P = NavBar->Painter();
    const TPropInfo* AInfo = GetPropInfo(P, u"ColorSchemeName");
    ASSERT_NE(AInfo, nullptr);
    EXPECT_EQ(AInfo->GetStr(P), u"Blue");
    EXPECT_TRUE(!AInfo->IsStored || AInfo->IsStored(P));
    AInfo->SetStr(P, u"Silver");
    EXPECT_EQ(kxNavBarSkinHelper(P)->GetSkinName(), u"Silver");
    TkxNavBar* ASecond = New<TkxNavBar>(Form);
    ASecond->SetParent(Form);
    ASecond->SetView(AView);
    kxNavBarSkinHelper(ASecond->Painter())->SetSkinName(u"Black");
    ASecond->Painter()->Assign(P);
    EXPECT_EQ(kxNavBarSkinHelper(ASecond->Painter())->GetSkinName(), u"Silver");
    ASecond->Free();
  }
}

// The nav bar files its painter after its view, so a form keeps the scheme its Office 12 view shows;
// a view whose painter publishes nothing adds nothing to the form.
TEST_F(NavBarOffice12Views, TheNavBarFilesItsViewsColorScheme) {
  struct Case {
    Integer View;
    const char16_t* Scheme;
    const char* Line;
  };
  for (const Case& C :
       {Case{kxNavBarOffice12NavigationPaneViewID, u"Black", "ViewStyle.ColorSchemeName = 'Black'"},
        Case{kxNavBarOffice12ExplorerBarViewID, u"Silver", "ViewStyle.ColorSchemeName = 'Silver'"},
        Case{kxNavBarOffice11NavigationPaneViewID, nullptr, nullptr}}) {
    SCOPED_TRACE(C.View);
    auto ASource = MakeOwned<navbartest::TNavBarRoot>(nullptr);
    auto* ABar = New<TkxNavBar>(ASource.get());
    static_cast<TComponent*>(ABar)->SetName(u"Bar");
    ABar->SetView(C.View);
    if (C.Scheme) kxNavBarSkinHelper(ABar->Painter())->SetSkinName(C.Scheme);
    const TBytes ABytes = streamtest::WriteRoot(ASource.get());
    const std::string AText = StringToUTF8(streamtest::AsText(ABytes));
    if (!C.Line) {
      EXPECT_EQ(AText.find("ViewStyle"), std::string::npos) << AText;
      continue;
    }
    EXPECT_NE(AText.find(C.Line), std::string::npos) << AText;
    ADefaultColorSchemeName = u"Blue";
    auto ATarget = MakeOwned<navbartest::TNavBarRoot>(nullptr);
    streamtest::ReadRoot(ABytes, ATarget.get());
    auto* ARead = dynamic_cast<TkxNavBar*>(ATarget->FindComponent(u"Bar"));
    ASSERT_NE(ARead, nullptr);
    EXPECT_EQ(ARead->View(), C.View);
    EXPECT_EQ(kxNavBarSkinHelper(ARead->Painter())->GetSkinName(), C.Scheme);
  }
}

// A scheme outside the three (as a stored layout may hold) raises nothing while painting: the pane draws
// as view 13, and the skin is not looked for again on every paint.
TEST_F(NavBarOffice12Views, UnknownSchemeDrawsAsTheParentView) {
  NavBar->SetView(kxNavBarOffice11NavigationPaneViewID);
  const kxtest::RgbaImage AParent = Picture();
  NavBar->SetView(kxNavBarOffice12NavigationPaneViewID);
  auto* P = PainterOf<TkxNavBarOffice12NavPanePainter>(NavBar);
  ::testing::internal::CaptureStderr();
  P->SetColorSchemeName(u"Green");
  kxtest::RgbaImage AUnknown;
  EXPECT_NO_THROW(AUnknown = Picture());
  EXPECT_NO_THROW(Picture());
  const std::string ALog = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(ALog.begin(), ALog.end(), '\n'), 1) << ALog;
  EXPECT_FALSE(P->IsSkinAvailable());
  EXPECT_TRUE(AUnknown.Pixels == AParent.Pixels);
}

// Below the last group the explorer bar shows its scheme's nav bar background (the element drawn alone
// over the client), not the window colour under the scheme's groups.
TEST_F(NavBarOffice12Views, ExplorerBarBackgroundBelowTheGroupsIsTheSchemes) {
  NavBar->SetView(kxNavBarOffice12ExplorerBarViewID);
  auto* P = PainterOf<TkxNavBarOffice12ExplorerBarPainter>(NavBar);
  ASSERT_NE(P, nullptr);
  const TRect R = NavBar->ClientRect();
  const TPoint AProbe{R.Width() / 2, R.Bottom - 4};
  for (const char16_t* AScheme : {u"Blue", u"Black", u"Silver"}) {
    SCOPED_TRACE(StringToUTF8(AScheme));
    P->SetColorSchemeName(AScheme);
    const kxtest::RgbaImage APicture = Picture();
    TkxNavBarViewInfo* V = NavBar->ViewInfo();
    ASSERT_LT(V->Groups(V->GroupCount() - 1)->Rect().Bottom, AProbe.Y);
    TkxSkinElement* E = P->SkinHelper()->NavBarBackground();
    ASSERT_NE(E, nullptr);
    TOwned<TBitmap> AAlone = MakeOwned<TBitmap>();
    AAlone->SetSize(R.Width(), R.Height());
    ASSERT_TRUE(DrawSkinElement(E, AAlone->Canvas(), R));
    const COLORREF AExpected = GetPixel(AAlone->Canvas()->Handle(), AProbe.X, AProbe.Y);
    const std::uint8_t* C = APicture.At(AProbe.X, AProbe.Y);
    EXPECT_EQ(RGB(C[0], C[1], C[2]), AExpected);
    EXPECT_NE(AExpected, static_cast<COLORREF>(ColorToRGB(clWindow)));
  }
}

TEST_F(NavBarOffice12Views, ExplorerBarGrowsOnlyTheFirstCaptionButton) {
  NavBar->SetView(kxNavBarOffice12ExplorerBarViewID);
  auto* P = PainterOf<TkxNavBarOffice12ExplorerBarPainter>(NavBar);
  ASSERT_NE(P, nullptr);
  P->CheckViewInfo();
  TkxNavBarViewInfo* V = NavBar->ViewInfo();
  ASSERT_EQ(V->GroupCount(), 2);
  EXPECT_TRUE(P->IsGroupCaptionButtonCompositeDraw(V->Groups(0)));
  EXPECT_FALSE(P->IsGroupCaptionButtonCompositeDraw(V->Groups(1)));
}

// The scroll bars of views 17 and 18 take the nav bar skin's vertical scroll bar elements, the button
// states mapped to skin states; without the element nothing is drawn by the skin (the look-and-feel does).
TEST_F(NavBarOffice12Views, ScrollBarsFromTheSchemesElements) {
  struct Case {
    TgxButtonState State;
    TkxSkinElementState Expected;
  };
  const Case kCases[] = {{gxbsDefault, esNormal},
                         {gxbsNormal, esNormal},
                         {gxbsHot, esHot},
                         {gxbsPressed, esPressed},
                         {gxbsDisabled, esDisabled}};
  for (const Case& C : kCases)
    EXPECT_EQ(ButtonState2SkinState(C.State), C.Expected) << C.State;
  NavBar->SetView(kxNavBarOffice12NavigationPaneViewID);
  EXPECT_EQ(NavBar->Painter()->GetgxScrollBarHelperClass(),
            TkxNavBargxOffice12NavPaneScrollBarHelper::StaticClass());
  NavBar->SetView(kxNavBarOffice12ExplorerBarViewID);
  EXPECT_EQ(NavBar->Painter()->GetgxScrollBarHelperClass(),
            TkxNavBargxOffice12ScrollBarHelper::StaticClass());
  TkxNavBarSkinBasedPainterHelper* H = kxNavBarSkinHelper(NavBar->Painter());
  const TRect R(2, 2, 19, 60);
  paintertest::Surface A(24, 64, clFuchsia);
  EXPECT_TRUE(kxNavBarOffice12DrawScrollBarPart(H, A.Canvas(), R, sbpThumbnail, gxbsHot));
  EXPECT_LT(A.Count(clFuchsia, R), R.Width() * R.Height());
  EXPECT_EQ(A.Count(clFuchsia), A.Width() * A.Height() - R.Width() * R.Height() + A.Count(clFuchsia, R));
  ::testing::internal::CaptureStderr();
  H->SetSkinName(u"Green");
  paintertest::Surface B(24, 64, clFuchsia);
  EXPECT_FALSE(kxNavBarOffice12DrawScrollBarPart(H, B.Canvas(), R, sbpThumbnail, gxbsHot));
  EXPECT_FALSE(kxNavBarOffice12DrawScrollBarPart(nullptr, B.Canvas(), R, sbpThumbnail, gxbsHot));
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(B.Count(clFuchsia), B.Width() * B.Height());
}

} // namespace
