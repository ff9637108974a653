// Pictures of the docking gallery: the whole form with its floating panel, the painters' caption strips
// with the visual-styles theme on and off, the docking selection of each place a panel can go (framed and
// filled) and the inverted line of a resize; at 96 and 144 dpi.
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/support/GoldenImage.h"
#include "tests/ui/docking/DockTestSupport.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/docking/kxDockGuides.h"

namespace {

using namespace docktest;

class DockGallery : public DockFixture {
 protected:
  void TearDown() override {
    RootLookAndFeel()->SetNativeStyle(false);
    RootLookAndFeel()->SetKind(lfStandard);
    kxDockingController()->DoPainterChanged(nullptr, false);
    DockFixture::TearDown();
  }
  // The gallery on the fixture's form, in place of its root.
  TkxDockGallery Build() {
    FreeAndNil(Root);
    Form->SetBorderStyle(bsSizeable);
    TkxDockGallery G = kxMakeDockGallery(Form, 20, 20);
    KxHeadlessActivate(Form->Handle());
    G.Left->Activate();
    Pump();
    return G;
  }
  // The dock-site gallery on the fixture's form, in place of its root.
  TkxDockSiteGallery BuildSite() {
    FreeAndNil(Root);
    Form->SetBorderStyle(bsSizeable);
    TkxDockSiteGallery G = kxMakeDockSiteGallery(Form, 20, 20);
    KxHeadlessActivate(Form->Handle());
    G.Left->Activate();
    Pump();
    return G;
  }
  // A new form for the next case.
  void FreeSite() {
    FreeObject(Form);
    kxDockingController()->DestroyControls();
    Pump();
    Form = New<TForm>(Application);
  }
  TTestPanel* A = nullptr;
  // The screen under the form and its floating panel's form.
  kxtest::RgbaImage Shot(const TkxDockGallery& G) {
    Form->Repaint();
    G.Floating->FloatForm()->Repaint();
    Pump();
    const TRect F = Form->BoundsRect(), P = G.Floating->FloatForm()->BoundsRect();
    return kxtest::ScreenImage(F.Left, F.Top, std::max(F.Right, P.Right), std::max(F.Bottom, P.Bottom));
  }
};

TEST_F(DockGallery, TheFormAtEachResolutionAndInEachLook) {
  struct Case {
    int Dpi;
    bool Native;
    const char* Golden;
  };
  const Case kCases[] = {{96, false, "gallery_96.png"},
                         {144, false, "gallery_144.png"},
                         {96, true, "gallery_native_96.png"},
                         {144, true, "gallery_native_144.png"}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Golden);
    paintertest::ScopedDpi ADpi(C.Dpi);
    RootLookAndFeel()->SetNativeStyle(C.Native);
    kxDockingController()->DoPainterChanged(nullptr, false);
    TkxDockGallery G = Build();
    ASSERT_EQ(G.Floating->DockState(), dsFloating);
    ASSERT_NE(dynamic_cast<TkxVertContainerDockSite*>(G.Items[0]->ParentDockControl()), nullptr)
        << "the three right panels share a side container";
    EXPECT_EQ(G.Client->DockType(), dtClient);
    EXPECT_TRUE(kxtest::MatchesGolden(Shot(G), C.Golden));
    FreeObject(Form);
    kxDockingController()->DestroyControls();
    Pump();
    Form = New<TForm>(Application);
  }
}

// Each painter's captions in every button state and its hide bar; without the theme the native painter's
// row is the standard painter's.
TEST_F(DockGallery, CaptionStripsWithTheThemeOnAndOff) {
  TTestPanel* A = MakePanel(u"Panel", 150, 100);
  A->DockTo(Root, dtLeft, -1);
  struct Case {
    int Dpi;
    bool Theme;
    const char* Golden;
  };
  const Case kCases[] = {{96, true, "captions_theme_96.png"},
                         {96, false, "captions_plain_96.png"},
                         {144, true, "captions_theme_144.png"},
                         {144, false, "captions_plain_144.png"}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Golden);
    paintertest::ScopedDpi ADpi(C.Dpi);
    paintertest::ScopedVisualStyles AStyles(C.Theme);
    const Integer W = gxGetValueCurrentDPI(540), H = gxGetValueCurrentDPI(260);
    paintertest::Surface S(W, H, RGB(0xF0, 0xF0, 0xF0));
    const Integer AUsed = kxDrawDockCaptionStrips(S.Canvas(), TRect(4, 4, W - 4, H - 4), A);
    EXPECT_LE(AUsed, H - 8) << "every strip fits";
    EXPECT_TRUE(kxtest::MatchesGolden(S.Image(), C.Golden));
  }
}

// A panel dragged over each edge of the root, its client and nowhere (floating: the panel's own rectangle
// at the point less the grab): the selection framed and
// then filled, side by side in one sheet (one row per kind, one column per place).
TEST_F(DockGallery, DockingSelectionOfEachPlace) {
  for (const int Dpi : {96, 144}) {
    SCOPED_TRACE(Dpi);
    paintertest::ScopedDpi ADpi(Dpi);
    const auto S = [](Integer V) { return gxGetValueCurrentDPI(V); };
    Form->SetBounds(100, 100, S(360), S(240));
    ShowForm();
    TTestPanel* A = MakePanel(u"Left", S(120), S(100));
    TTestPanel* B = MakePanel(u"Right", S(120), S(100));
    A->DockTo(Root, dtLeft, -1);
    B->DockTo(Root, dtRight, -1);
    Pump();
    const TClass kPlaces[] = {TkxLeftZone::StaticClass(),   TkxTopZone::StaticClass(),
                              TkxRightZone::StaticClass(),  TkxBottomZone::StaticClass(),
                              TkxClientZone::StaticClass(), nullptr};
    const TRect F = Form->BoundsRect();
    kxtest::RgbaImage ASheet(6 * F.Width(), 2 * F.Height());
    for (int Row = 0; Row < 2; ++Row) {
      TkxDockingOptions O = kxDockingDefaultOptions;
      if (Row == 1) O.Include(doFillDockingSelection);
      kxDockingController()->SetOptions(O);
      for (int Col = 0; Col < 6; ++Col) {
        SCOPED_TRACE(Col);
        TkxZone* Z = kPlaces[Col] ? NewOf<TkxZone>(kPlaces[Col], static_cast<TkxCustomDockControl*>(Root),
                                                   zkDocking, S(20))
                                  : nullptr;
        const TPoint O0 = A->WindowToScreen(TPoint(0, 0));
        A->StartDocking(TPoint(O0.X + S(10), O0.Y + S(5)));
        A->SetDockingParams(Z, TPoint(F.Left + S(150), F.Top + S(90)));
        Pump();
        const kxtest::RgbaImage AShot = kxtest::ScreenImage(F.Left, F.Top, F.Right, F.Bottom);
        A->EndDocking(TPoint(F.Left + S(150), F.Top + S(90)), true);
        if (Z) Z->Free();
        Pump();
        for (int Y = 0; Y < AShot.Height; ++Y)
          std::copy_n(AShot.At(0, Y), 4 * AShot.Width, ASheet.At(Col * F.Width(), Row * F.Height() + Y));
      }
    }
    kxDockingController()->SetOptions(kxDockingDefaultOptions);
    EXPECT_TRUE(kxtest::MatchesGolden(ASheet, "selections_" + std::to_string(Dpi) + ".png"));
    A->Free();
    B->Free();
    kxDockingController()->DestroyControls();
    Pump();
  }
}

// The dock-site gallery in each painter at 96 and 144 dpi, with the bottom bar's panel slid out: four
// dock panels (the left one with its single tab), a tab container of three in the client, a button on the
// left bar, two sections on the top bar, more buttons on the right bar than it holds (scroll buttons
// drawn).
TEST_F(DockGallery, TheDockSiteInEachPainterAndResolution) {
  struct Case {
    int Dpi;
    TgxLookAndFeelKind Kind;
    bool Native;
    const char* Golden;
  };
  const Case kCases[] = {
      {96, lfStandard, false, "site_standard_96.png"}, {144, lfStandard, false, "site_standard_144.png"},
      {96, lfFlat, false, "site_net_96.png"},          {144, lfFlat, false, "site_net_144.png"},
      {96, lfOffice11, false, "site_office_96.png"},   {144, lfOffice11, false, "site_office_144.png"},
      {96, lfStandard, true, "site_native_96.png"},    {144, lfStandard, true, "site_native_144.png"}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Golden);
    paintertest::ScopedDpi ADpi(C.Dpi);
    RootLookAndFeel()->SetKind(C.Kind);
    RootLookAndFeel()->SetNativeStyle(C.Native);
    kxDockingController()->DoPainterChanged(nullptr, false);
    TkxDockSiteGallery G = BuildSite();
    G.Site->ImmediatelyShow(G.SlidOut);
    Pump();
    const TRect AOut = G.SlidOut->AutoHideContainer()->BoundsRect();
    EXPECT_GT(AOut.Height(), 0) << "slid out";
    EXPECT_EQ(G.Tabs->TabRectCount(), 3);
    EXPECT_TRUE(G.Left->HasTabs()) << "the single tab";
    for (Integer I = 0; I < G.Site->HideBarCount(); ++I) {
      TkxDockSiteHideBar* B = G.Site->HideBars(I);
      EXPECT_TRUE(B->Visible()) << I;
      // Scroll buttons are drawn exactly when a button lies past the visible part, and lead there.
      const TRect ALast = B->Buttons()->Items(B->DockControlCount() - 1)->Bounds();
      const TRect AVisible = B->GetButtonsVisibleRect();
      const bool AClipped = B->IsVertical() ? ALast.Bottom > AVisible.Bottom : ALast.Right > AVisible.Right;
      EXPECT_EQ(B->ScrollUpButton()->Visible(), AClipped) << I;
      EXPECT_EQ(B->ButtonSectionMaxTopIndex() > 0, AClipped) << I;
      EXPECT_EQ(B->ScrollUpButton()->Enabled(), AClipped) << I;
      EXPECT_FALSE(B->ScrollDownButton()->Enabled()) << I;
    }
    if (C.Dpi == 96) {
      EXPECT_TRUE(G.Site->RightHideBar()->ScrollUpButton()->Visible()) << "ten on the right";
    }
    EXPECT_EQ(G.Site->TopHideBar()->Buttons()->Items(0)->SectionCount(), 2);
    EXPECT_EQ(G.Site->ShowingControl(), G.SlidOut);
    Form->Repaint();
    Pump();
    const TRect F = Form->BoundsRect();
    EXPECT_TRUE(kxtest::MatchesGolden(kxtest::ScreenImage(F.Left, F.Top, F.Right, F.Bottom), C.Golden));
    FreeSite();
  }
}

// A panel slid out of the bottom bar on hover and back once the mouse left: the panels it covered are
// drawn again whole, frames and captions too, so the screen is as before.
TEST_F(DockGallery, APanelSlidBackLeavesTheScreenAsItWas) {
  kxDockingController()->SetAutoHideMovingInterval(1);
  TkxDockSiteGallery G = BuildSite();
  const TRect F = Form->BoundsRect();
  Form->Repaint();
  Pump();
  const kxtest::RgbaImage ABefore = kxtest::ScreenImage(F.Left, F.Top, F.Right, F.Bottom);
  TkxDockSiteHideBar* B = G.Site->BottomHideBar();
  const TRect S = B->Buttons()->Items(B->IndexOfDockControl(G.SlidOut))->Sections(0)->Bounds();
  const TPoint P = G.Site->WindowToScreen(TPoint((S.Left + S.Right) / 2, (S.Top + S.Bottom) / 2));
  Move(P);
  const auto Tick = [this](Int64 Ms) {
    Clock.Advance(Ms);
    Pump();
  };
  Tick(300);
  for (int I = 0; I < 20 && G.Site->MovingControl(); ++I)
    Tick(USER_TIMER_MINIMUM);
  ASSERT_EQ(G.Site->ShowingControl(), G.SlidOut);
  ASSERT_EQ(G.Site->MovingControl(), nullptr);
  Move(G.Pages[0]->ClientToScreen(TPoint(20, 20)));
  Tick(500);
  for (int I = 0; I < 20 && G.Site->MovingControl(); ++I)
    Tick(USER_TIMER_MINIMUM);
  ASSERT_EQ(G.Site->ShowingControl(), nullptr);
  const kxtest::RgbaImage AAfter = kxtest::ScreenImage(F.Left, F.Top, F.Right, F.Bottom);
  Integer ADiffer = 0;
  for (int Y = 0; Y < AAfter.Height; ++Y)
    for (int X = 0; X < AAfter.Width; ++X)
      ADiffer += !std::equal(AAfter.At(X, Y), AAfter.At(X, Y) + 3, ABefore.At(X, Y));
  EXPECT_EQ(ADiffer, 0) << "pixels that differ from the screen before the slide";
  kxDockingController()->SetAutoHideMovingInterval(1);
}

// A guided drag of the bottom panel over the tab container: the centre guide on its page with its
// left arrow hot, the four edge guides on the site's edges, the selection of the left half.
TEST_F(DockGallery, GuidesOverATarget) {
  for (const int Dpi : {96, 144}) {
    SCOPED_TRACE(Dpi);
    paintertest::ScopedDpi ADpi(Dpi);
    kxDockingController()->SetDockStyle(dsVS2005);
    TkxDockSiteGallery G = BuildSite();
    G.Bottom->Activate();
    const TRect R = G.Bottom->CaptionRect();
    G.Bottom->StartDocking(G.Bottom->WindowToScreen(TPoint(R.Left + 30, (R.Top + R.Bottom) / 2)));
    RECT T{};
    GetWindowRect(G.Pages[0]->Handle(), &T);
    G.Bottom->Docking(TPoint((T.left + T.right) / 2, (T.top + T.bottom) / 2));
    auto* H =
        dynamic_cast<TkxDockingControllerVS2005Helper*>(kxDockingController()->DockingControllerHelper());
    ASSERT_NE(H, nullptr);
    TkxDockingCustomTargetSelector* AGuide = H->TargetSelectors(0);
    ASSERT_EQ(AGuide->DockControl(), G.Pages[0]);
    for (Integer I = 0; I < AGuide->TargetZoneCount(); ++I)
      if (AGuide->TargetZones(I)->Kind() == tszLeft) {
        const TRect A = AGuide->TargetZones(I)->Bounds();
        G.Bottom->Docking(AGuide->ClientToScreen(TPoint((A.Left + A.Right) / 2, (A.Top + A.Bottom) / 2)));
      }
    ASSERT_NE(AGuide->ActiveTargetZone(), nullptr);
    EXPECT_EQ(AGuide->ActiveTargetZone()->Kind(), tszLeft);
    Pump();
    const TRect F = Form->BoundsRect();
    EXPECT_TRUE(kxtest::MatchesGolden(kxtest::ScreenImage(F.Left, F.Top, F.Right, F.Bottom),
                                      "guides_" + std::to_string(Dpi) + ".png"));
    kxDockingController()->FinishDocking();
    kxDockingController()->SetDockStyle(dsStandard);
    FreeSite();
  }
}

// Guided drops made with the mouse after an earlier one changed the layout: Output let go on the left
// arrow of the first page's guide goes left of the tab container, the two in a row. Then on that page's
// guide the row's own sides and the tab arrow take Properties; its top and bottom arrows are disabled (the
// default options put no column inside a row) and a drop there floats the panel.
TEST_F(DockGallery, ADropOnEachArrowOfTheGuideAfterAnEarlierDrop) {
  // Pressed on AControl's caption, off it, over the middle of ATarget (its guide shows), onto the
  // guide's arrow of AKind and let go there; AEnabled: whether that arrow was enabled.
  const auto DropOnArrow = [this](TkxCustomDockControl* AControl, TkxCustomDockControl* ATarget,
                                  TkxDockingTargetSelectorZoneKind AKind, bool& AEnabled) {
    const TRect R = AControl->CaptionRect();
    const TPoint C =
        AControl->WindowToScreen(AControl->IsCaptionVertical() ? TPoint((R.Left + R.Right) / 2, R.Bottom - 20)
                                                               : TPoint(R.Left + 20, (R.Top + R.Bottom) / 2));
    Move(C);
    KxHeadlessMouseDown();
    Pump();
    Move(TPoint(C.X + 8, C.Y));
    Move(TPoint(C.X + 8, C.Y - 40));
    RECT T{};
    GetWindowRect(ATarget->Handle(), &T);
    Move(TPoint((T.left + T.right) / 2, (T.top + T.bottom) / 2));
    auto* H =
        dynamic_cast<TkxDockingControllerVS2005Helper*>(kxDockingController()->DockingControllerHelper());
    ASSERT_NE(H, nullptr) << "no guided drag";
    TkxDockingCustomTargetSelector* AGuide = H->TargetSelectors(0);
    ASSERT_EQ(AGuide->DockControl(), ATarget);
    for (Integer I = 0; I < AGuide->TargetZoneCount(); ++I)
      if (TkxDockingTargetSelectorZoneViewInfo* Z = AGuide->TargetZones(I); Z->Kind() == AKind) {
        AEnabled = Z->Enabled();
        const TRect A = Z->Bounds();
        Move(AGuide->ClientToScreen(TPoint((A.Left + A.Right) / 2, (A.Top + A.Bottom) / 2)));
      }
    KxHeadlessMouseUp();
    Pump();
  };
  kxDockingController()->SetDockStyle(dsVS2005);
  // Where Properties goes: beside the container in the row (just before or after it), a page of it, or
  // floating.
  enum TPlace { pLeft, pRight, pPage, pFloat };
  struct Case {
    TkxDockingTargetSelectorZoneKind Kind;
    TPlace Place;
  };
  const Case kCases[] = {
      {tszLeft, pLeft}, {tszRight, pRight}, {tszClient, pPage}, {tszTop, pFloat}, {tszBottom, pFloat}};
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Kind);
    TkxDockSiteGallery G = BuildSite();
    bool AEnabled = false;
    DropOnArrow(G.Bottom, G.Pages[0], tszLeft, AEnabled);
    TkxCustomDockControl* ATabs = G.Pages[0]->ParentDockControl();
    ASSERT_EQ(G.Bottom->DockState(), dsDocked);
    ASSERT_EQ(G.Bottom->ParentDockControl(), ATabs->ParentDockControl()) << "Output and the pages in a row";
    DropOnArrow(G.Right, G.Pages[0], K.Kind, AEnabled);
    EXPECT_EQ(AEnabled, K.Place != pFloat);
    EXPECT_EQ(G.Right->DockState(), K.Place == pFloat ? dsFloating : dsDocked);
    if (K.Place == pLeft || K.Place == pRight) {
      EXPECT_EQ(G.Right->ParentDockControl(), G.Bottom->ParentDockControl()) << "in the row";
      EXPECT_EQ(G.Right->DockIndex(), ATabs->DockIndex() + (K.Place == pLeft ? -1 : 1));
    } else if (K.Place == pPage) {
      EXPECT_EQ(G.Right->ParentDockControl(), ATabs);
    }
    FreeSite();
  }
  kxDockingController()->SetDockStyle(dsStandard);
}

// The ten pictures as shipped (each with its frames normal, hot and disabled, scaled by the dpi), then a
// centre guide drawn on its plate with the left arrow hot and the bottom one disabled, and the four edge
// guides.
TEST_F(DockGallery, TheGuidePicturesAndAGuideWithAHotAndADisabledArrow) {
  ShowForm();
  for (const int Dpi : {96, 144}) {
    SCOPED_TRACE(Dpi);
    paintertest::ScopedDpi ADpi(Dpi);
    const auto S = [](Integer V) { return gxGetValueCurrentDPI(V); };
    auto* P = New<TkxDockingTargetSelectorPainter>();
    const Integer AGap = S(8);
    paintertest::Surface ASheet(S(420), S(260), RGB(0xFF, 0xFF, 0xFF));
    TgxCanvas* C = ASheet.Canvas();
    // The plate and the nine arrows with their three frames, side by side.
    Integer X = AGap;
    const Integer APlate = S(89);
    P->DrawClientTargetSelectorBackground(C, TRect(X, AGap, X + APlate, AGap + APlate));
    X += APlate + AGap;
    for (int K = 0; K < kxDockingTargetSelectorZoneKindCount; ++K) {
      const auto AKind = static_cast<TkxDockingTargetSelectorZoneKind>(K);
      const TSize Z = P->GetZoneSize(AKind);
      for (Integer F = 0; F < 3; ++F) {
        const TRect R(X, AGap + F * (Z.cy + S(2)), X + Z.cx, AGap + F * (Z.cy + S(2)) + Z.cy);
        P->DrawZone(C, R, F == 1, F != 2, AKind);
      }
      X += Z.cx + S(4);
    }
    // A guide as a drag shows it: the plate, its arrows (left hot, bottom disabled), and the edge guides.
    const Integer ATop = S(140);
    auto* AGuide =
        New<TkxDockingClientTargetSelector>(static_cast<TkxDockingTargetSelectorCustomPainter*>(P));
    A = MakePanel(u"Target", 300, 200);
    A->DockTo(Root, dtLeft, -1);
    AGuide->SetDockControl(A);
    // The plate inside the window's shape, as the screen shows it.
    HRGN AShape = P->CalculateClientTargetSelectorRegion(TSize(AGuide->Width(), AGuide->Height()));
    OffsetRgn(AShape, AGap, ATop);
    SelectClipRgn(C->Handle(), AShape);
    P->DrawClientTargetSelectorBackground(C,
                                          TRect(AGap, ATop, AGap + AGuide->Width(), ATop + AGuide->Height()));
    SelectClipRgn(C->Handle(), nullptr);
    DeleteObject(AShape);
    for (Integer I = 0; I < AGuide->TargetZoneCount(); ++I) {
      TkxDockingTargetSelectorZoneViewInfo* Z = AGuide->TargetZones(I);
      P->DrawZone(C, gxRectOffset(Z->Bounds(), AGap, ATop), Z->Kind() == tszLeft, Z->Kind() != tszBottom,
                  Z->Kind());
    }
    X = 2 * AGap + AGuide->Width();
    for (TkxDockingTargetSelectorZoneKind K :
         {tszDockSiteLeft, tszDockSiteTop, tszDockSiteRight, tszDockSiteBottom}) {
      const TSize Z = P->GetZoneSize(K);
      P->DrawZone(C, TRect(X, ATop, X + Z.cx, ATop + Z.cy), false, true, K);
      X += Z.cx + AGap;
    }
    AGuide->Free();
    A->Free();
    A = nullptr;
    EXPECT_TRUE(kxtest::MatchesGolden(ASheet.Image(), "guide_pictures_" + std::to_string(Dpi) + ".png"));
    P->Free();
  }
}

// The line a resize drags: the pattern inverted over the form where the panel's edge would go.
TEST_F(DockGallery, AResizeInvertsTheLineWhereTheEdgeGoes) {
  Form->SetBounds(100, 100, 360, 240);
  ShowForm();
  TTestPanel* A = MakePanel(u"Right", 120, 100);
  A->DockTo(Root, dtRight, -1);
  Pump();
  A->UpdateResizeZones();
  TkxZone* Z = A->ResizeZones()->FindZone(A, dtLeft);
  ASSERT_NE(Z, nullptr);
  Form->Repaint();
  Pump();
  // Pressed on the zone at the panel's left edge and dragged 60 pixels further left.
  const TRect ZR = Z->Rectangle();
  const TPoint P = A->WindowToScreen(TPoint((ZR.Left + ZR.Right) / 2, (ZR.Top + ZR.Bottom) / 2));
  A->StartResize(P);
  A->Resizing(TPoint(P.X - 60, P.Y));
  Pump();
  const TRect F = Form->BoundsRect();
  const kxtest::RgbaImage AShot = kxtest::ScreenImage(F.Left, F.Top, F.Right, F.Bottom);
  A->EndResize(TPoint(P.X - 60, P.Y), true);
  EXPECT_TRUE(kxtest::MatchesGolden(AShot, "resize_96.png"));
}

} // namespace
