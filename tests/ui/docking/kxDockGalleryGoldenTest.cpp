// Pictures of the docking gallery: the whole form with its floating panel, the painters' caption strips
// with the visual-styles theme on and off, the docking selection of each place a panel can go (framed and
// filled) and the inverted line of a resize; at 96 and 144 dpi.
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/support/GoldenImage.h"
#include "tests/ui/docking/DockTestSupport.h"
#include "tests/ui/skins/PainterTestSupport.h"

namespace {

using namespace docktest;

class DockGallery : public DockFixture {
 protected:
  void TearDown() override {
    RootLookAndFeel()->SetNativeStyle(false);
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
