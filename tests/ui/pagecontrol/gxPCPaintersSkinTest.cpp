// The skin painter: set tab widths grow by the header's content offsets, the page frame element follows
// HideTabs and ShowFrame, and the style-11 sheets with "Foggy" (also at 144 dpi) and without a skin (classic
// tabs).
#include <gtest/gtest.h>

#include "tests/ui/pagecontrol/PCPainterTestSupport.h"
#include "ui/pagecontrol/gxPCPaintersSkin.h"
#include "ui/skins/kxSkinInfo.h"
#include "ui/skins/kxSkinsRegistration.h"

namespace {

using pctest::TPainterTestControl;

class SkinPainter : public pctest::TabPainterTest {
 protected:
  void SetUp() override {
    TabPainterTest::SetUp();
    kxSkinsInitializeSkins();
    gxPCSkinPainterUnitInitialize();
  }
  void TearDown() override {
    TabPainterTest::TearDown();
    gxPCSkinPainterUnitFinalize();
  }
  TPainterTestControl* Make(const char16_t* ASkinName, std::initializer_list<const char16_t*> ACaptions) {
    TPainterTestControl* C = MakeControl(TgxPCSkinPainter::StaticClass(), 400, 200, ACaptions);
    C->LookAndFeel()->SetKind(lfFlat);
    C->LookAndFeel()->SetSkinName(ASkinName);
    C->RequestLayout();
    return C;
  }
  TgxPCSkinPainter* Painter(TPainterTestControl* C) { return static_cast<TgxPCSkinPainter*>(C->Painter()); }
};

// A width set on the control gets the skin header's content offsets (6 and 6 in "Foggy") on top; without
// a skin, the default content offset of 12 pixels.
TEST_F(SkinPainter, SetTabWidthGrowsByTheHeaderContentOffsets) {
  struct Case {
    const char16_t* Skin;
    Integer Width;
  };
  for (const Case& K : {Case{u"Foggy", 50 + 6 + 6}, Case{u"", 50 + 12}}) {
    TPainterTestControl* C = Make(K.Skin, {u"A", u"Much longer caption"});
    ASSERT_EQ(Painter(C)->IsSkinAvailable(), *K.Skin != 0);
    C->Properties()->SetTabWidth(50);
    EXPECT_EQ(C->ViewInfo()->TabViewInfos(0)->NormalWidth(), K.Width) << K.Width;
    EXPECT_EQ(C->ViewInfo()->TabViewInfos(1)->NormalWidth(), K.Width) << K.Width;
  }
}

// The page frame is "TabPane" while tabs are not hidden (also when no tab is visible, the client's case,
// where the page is inset by the pane's content offset + 1), "GroupPanel" for hidden tabs with a frame and
// "FormContent" without one.
TEST_F(SkinPainter, FrameElementFollowsHideTabsAndShowFrame) {
  TPainterTestControl* C = Make(u"Foggy", {u"One", u"Two"});
  TkxSkinInfo* Info = Painter(C)->GetSkinPainterData();
  ASSERT_NE(Info, nullptr);
  ASSERT_NE(Info->PageControlPane, nullptr);
  struct Case {
    bool HideTabs, ShowFrame;
    TkxSkinElement* Expected;
  };
  const Case kCases[] = {{false, true, Info->PageControlPane},
                         {true, true, Info->GroupBoxElements[gxgpCenter]},
                         {true, false, Info->FormContent}};
  for (const Case& K : kCases) {
    C->Properties()->SetHideTabs(K.HideTabs);
    C->Properties()->SetShowFrame(K.ShowFrame);
    ASSERT_NE(K.Expected, nullptr);
    EXPECT_EQ(Painter(C)->GetFrameContent(), K.Expected) << K.HideTabs << K.ShowFrame;
  }
  // Every tab hidden while HideTabs stays off: no rows, the whole control is the page frame.
  C->Properties()->SetHideTabs(false);
  C->Properties()->Tabs()->Tabs(0)->SetVisible(false);
  C->Properties()->Tabs()->Tabs(1)->SetVisible(false);
  C->RequestLayout();
  const TRect O = Info->PageControlPane->ContentOffset()->Rect();
  EXPECT_EQ(Painter(C)->GetPageFrameRect(), TRect(0, 0, 400, 200));
  EXPECT_EQ(Painter(C)->GetPageClientRect(),
            TRect(O.Left + 1, O.Top + 1, 400 - O.Right - 1, 200 - O.Bottom - 1));
}

// A tab's clip region is its layout rectangle grown by the skin's indents: the main tab along the row and
// away from and into the page, the others towards the page, each on the side its position puts there.
// Distinct indents (SelectedHeaderDownGrow 1, SelectedHeaderHGrow 2, SelectedHeaderUpGrow 3, HeaderDownGrow
// 4, HeaderDownGrowBottomRight 5, SelectedHeaderDownGrowBottomRight 6) show which one lands where.
TEST_F(SkinPainter, TabsGrowByTheSkinIndents) {
  struct Case {
    TgxTabPosition Position;
    TRect Main, Other;
  };
  const Case kCases[] = {{tpTop, {-2, -3, 2, 1}, {0, 0, 0, 5}},
                         {tpBottom, {-2, -6, 2, 3}, {0, -6, 0, 0}},
                         {tpLeft, {-3, -2, 1, 2}, {0, 0, 5, 0}},
                         {tpRight, {-6, -2, 3, 2}, {-6, 0, 0, 0}}};
  TPainterTestControl* C = Make(u"Foggy", {u"One", u"Two", u"Three"});
  TkxSkinInfo* Info = Painter(C)->GetSkinPainterData();
  ASSERT_NE(Info, nullptr);
  Integer Saved[8];
  std::copy(std::begin(Info->PageControlIndents), std::end(Info->PageControlIndents), Saved);
  auto Restore = Finally([&] { std::copy(Saved, Saved + 8, Info->PageControlIndents); });
  for (Integer I = siSelectedDownGrow; I <= siSelectedDownGrowBottomRight; ++I)
    Info->PageControlIndents[I] = I - 1;
  C->Properties()->SetTabIndex(1);
  for (const Case& K : kCases) {
    C->Properties()->SetTabPosition(K.Position);
    for (Integer I : {0, 1}) {
      const TRect N = C->ViewInfo()->TabViewInfos(I)->GetNormalRect();
      const TRect G = I == 1 ? K.Main : K.Other;
      TOwned<TgxRegion> Expected =
          MakeOwned<TgxRegion>(TRect(N.Left + G.Left, N.Top + G.Top, N.Right + G.Right, N.Bottom + G.Bottom));
      TOwned<TgxRegion> Clip = TOwned<TgxRegion>(Painter(C)->GetTabClipRgn(nullptr, I));
      EXPECT_TRUE(Clip->IsEqual(Expected.get())) << K.Position << " tab " << I;
    }
  }
}

TEST_F(SkinPainter, FoggySheet) {
  EXPECT_TRUE(kxtest::MatchesGolden(
      pctest::DrawSheet(*this, TgxPCSkinPainter::StaticClass(), false, u"Foggy"), "tabs_style11_foggy.png"));
}

TEST_F(SkinPainter, FoggySheetAt144Dpi) {
  paintertest::ScopedDpi Dpi(144);
  EXPECT_TRUE(
      kxtest::MatchesGolden(pctest::DrawSheet(*this, TgxPCSkinPainter::StaticClass(), false, u"Foggy"),
                            "tabs_style11_foggy_144dpi.png"));
}

TEST_F(SkinPainter, SheetWithoutSkinIsClassic) {
  EXPECT_TRUE(kxtest::MatchesGolden(pctest::DrawSheet(*this, TgxPCSkinPainter::StaticClass(), false),
                                    "tabs_style11_noskin.png"));
}

} // namespace
