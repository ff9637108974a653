// The tab painters' factory: registration order, the style a look-and-feel gets, the default style, the
// missing id 4, duplicates, the factory freed with its last class, and the error without classes.
#include <gtest/gtest.h>

#include "platform/runtime/Owned.h"
#include "tests/ui/pagecontrol/PCTestSupport.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/kxCore.h"
#include "ui/pagecontrol/gxPCPainters.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// Stand-ins for the ten painter classes: their ids and the look-and-feels each claims, as the classes
// themselves answer.
template <int ID> class TStandInPainter : public pctest::TTestPainter {
  // Each ID gives a class of its own, so one template yields ten distinct class references to
  // register.
  KX_CLASS(TStandInPainter, pctest::TTestPainter)
 public:
  TgxPCStyleID GetStyleID() override { return ID; }
  // Ids 2, 3, 5, 9 and 10 fall to the default branch and claim no look-and-feel, so they can be
  // reached only by id.
  bool HasLookAndFeel(TgxLookAndFeel* L) override {
    const TgxLookAndFeelStyle S = gxPCLookAndFeelPainterStyle(L);
    switch (ID) {
    case 1:
      return S == lfsStandard || S == lfsNative;
    case 6:
      return S == lfsUltraFlat;
    case 7:
      return S == lfsFlat;
    case 8:
      // The Office11 kind stays set while a skin is in use, so id 8 has to refuse it when there is
      // a skin painter; otherwise 8 and 11 would both claim the same look-and-feel.
      return !L->SkinPainter() && S == lfsOffice11;
    case 11:
      return L->SkinPainter() != nullptr;
    default:
      return false;
    }
  }
  // True only for id 1 with native style on. The table below expects default 1 with native style
  // off too, where no class answers true here.
  bool IsDefault(TgxLookAndFeel* L) override { return ID == 1 && L->NativeStyle(); }
};

// A look-and-feel that draws natively, or with a skin-style painter but no skin painter (which no class
// accepts), whatever the themes and its skin name say.
class TForcedLookAndFeel : public TgxLookAndFeel {
  KX_CLASS(TForcedLookAndFeel, TgxLookAndFeel)
 public:
  enum { fNone, fNative, fNothing } Force = fNone;
  // With fNothing the painter reports lfsSkin while the skin name can stay empty, so ids 1, 6, 7
  // and 8 see a foreign style and id 11 sees no skin painter. The forced painter is looked up by
  // name, so SetUp must have registered it first.
  TgxCustomLookAndFeelPainter* GetAvailablePainter(const TkxThemedObjectTypes& ATypes) override {
    if (Force == fNative) return gxLookAndFeelPaintersManager()->GetPainter(lfsNative);
    if (Force == fNothing) return gxLookAndFeelPaintersManager()->GetPainter(String(u"PCTestSkin"));
    return TgxLookAndFeel::GetAvailablePainter(ATypes);
  }
};

class TSkinStandIn : public TgxCustomLookAndFeelPainter {
  KX_CLASS(TSkinStandIn, TgxCustomLookAndFeelPainter)
 public:
  // Has to match the name used in SetUp, in the forced lookup and in the skin row of the table.
  String LookAndFeelName() override { return u"PCTestSkin"; }
  TgxLookAndFeelStyle LookAndFeelStyle() override { return lfsSkin; }
};

// The tests use positions in this array: index 3 is id 5 because 4 is left out, index 4 is id 6
// and index 9 is id 11.
const TClass kClassicClasses[] = {TStandInPainter<1>::StaticClass(),  TStandInPainter<2>::StaticClass(),
                                  TStandInPainter<3>::StaticClass(),  TStandInPainter<5>::StaticClass(),
                                  TStandInPainter<6>::StaticClass(),  TStandInPainter<7>::StaticClass(),
                                  TStandInPainter<8>::StaticClass(),  TStandInPainter<9>::StaticClass(),
                                  TStandInPainter<10>::StaticClass(), TStandInPainter<11>::StaticClass()};

// The fixture has the same name as the global function, hence the leading :: wherever a test here
// asks for the factory.
class PaintersFactory : public ::testing::Test {
 protected:
  void SetUp() override {
    kxSkinsInitialize();
    // A painter class still registered from elsewhere would upset the counts and positions below,
    // so SetUp stops here in that case.
    ASSERT_EQ(::PaintersFactory(), nullptr);
    if (!gxLookAndFeelPaintersManager()->GetPainter(String(u"PCTestSkin")))
      gxLookAndFeelPaintersManager()->Register(New<TSkinStandIn>());
    for (TClass C : kClassicClasses)
      RegisterPCPainterClass(C);
  }
  void TearDown() override {
    for (TClass C : kClassicClasses)
      UnregisterPCPainterClass(C);
  }
  TOwned<TForcedLookAndFeel> L = MakeOwned<TForcedLookAndFeel>(nullptr);
};

TEST_F(PaintersFactory, StyleOfLookAndFeel) {
  struct Case {
    const char* Note;
    TgxLookAndFeelKind Kind;
    const char16_t* Skin;
    int Force;
    bool NativeStyle;
    TgxPCStyleID StyleID;
    TgxPCStyleID DefaultID;
  };
  const Case kCases[] = {
      {"skin", lfOffice11, u"PCTestSkin", TForcedLookAndFeel::fNone, false, 11, 1},
      {"office11 without skin", lfOffice11, u"", TForcedLookAndFeel::fNone, false, 8, 1},
      {"flat", lfFlat, u"", TForcedLookAndFeel::fNone, false, 7, 1},
      {"ultra-flat", lfUltraFlat, u"", TForcedLookAndFeel::fNone, false, 6, 1},
      {"standard", lfStandard, u"", TForcedLookAndFeel::fNone, false, 1, 1},
      {"native", lfStandard, u"", TForcedLookAndFeel::fNative, true, 1, 1},
      {"none accepts", lfStandard, u"", TForcedLookAndFeel::fNothing, false, -1, 1},
  };
  // One look-and-feel serves all the rows, so every row sets all four properties and nothing
  // carries over from the row before.
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Note);
    L->SetKind(C.Kind);
    L->SetSkinName(C.Skin);
    L->SetNativeStyle(C.NativeStyle);
    // The enum has no name, so its type can only be reached through the member.
    L->Force = static_cast<decltype(L->Force)>(C.Force);
    EXPECT_EQ(::PaintersFactory()->GetStyleID(L.get()), C.StyleID);
    EXPECT_EQ(::PaintersFactory()->GetDefaultStyleID(L.get()), C.DefaultID);
  }
}

TEST_F(PaintersFactory, ClassesByIdAndRegistration) {
  TgxPCPaintersFactory* F = ::PaintersFactory();
  EXPECT_EQ(F->PainterClassCount(), 10);
  EXPECT_EQ(F->GetPainterClass(4), nullptr);
  EXPECT_EQ(F->GetPainterClass(11), kClassicClasses[9]);
  EXPECT_EQ(F->PainterStyleIDs(3), 5);
  RegisterPCPainterClass(kClassicClasses[0]); // a duplicate keeps one entry
  EXPECT_EQ(F->PainterClassCount(), 10);
  UnregisterPCPainterClass(TgxPCCustomPainter::StaticClass()); // not registered: nothing changes
  EXPECT_EQ(F->PainterClassCount(), 10);
  EXPECT_EQ(gxPCPainterClassOps(TgxPCCustomPainter::StaticClass()), nullptr); // the abstract base

  // F must not be used after this loop, since the factory goes with its last class; the checks
  // below ask for the factory afresh.
  for (TClass C : kClassicClasses)
    UnregisterPCPainterClass(C);
  EXPECT_EQ(::PaintersFactory(), nullptr);
  RegisterPCPainterClass(kClassicClasses[4]);
  ASSERT_NE(::PaintersFactory(), nullptr);
  EXPECT_EQ(::PaintersFactory()->PainterClassCount(), 1);
  // Puts back the full set after the single class; index 4 is already there and counts as a
  // duplicate.
  for (TClass C : kClassicClasses)
    RegisterPCPainterClass(C);
}

TEST_F(PaintersFactory, NoStylesRegistered) {
  // A separate factory, untouched by the ten classes SetUp put into the global one.
  auto Empty = MakeOwned<TgxPCPaintersFactory>();
  try {
    Empty->GetDefaultStyleID(L.get());
    FAIL() << "no exception";
  } catch (const EkxException& E) {
    EXPECT_EQ(E.Message(), u"TgxPCPaintersFactory.GetDefaultStyleID: There are no styles registered");
  }
}

class PainterBase : public pctest::PageControlTest {};

// The frame and client rectangles are equal here although all four borders are reported: the
// 20-pixel tab row is all that is taken from the 400 x 200 control.
TEST_F(PainterBase, PaintOrderAndPageRectangles) {
  pctest::Sizes().RowWidth = 300;
  pctest::TTestTabControl* C = MakeControl();
  C->AddTabs(3);
  C->Properties()->SetCloseButtonMode(cbmActiveTab);
  TgxPCCustomPainter* P = C->GetPainter();
  EXPECT_EQ(P->GetPageFrameRect(), TRect(0, 20, 400, 200));
  EXPECT_EQ(P->GetPageClientRect(), TRect(0, 20, 400, 200));
  EXPECT_EQ(P->GetPageBorders(), gxBordersAll);

  paintertest::Surface S(400, 200);
  P->Paint(S.Canvas());
  struct Case {
    Integer X, Y;
    TColor Color;
  };
  // Tab 0 is red at x 10 but blue at x 55, so the close button must be painted after the tab
  // beneath it. The points at 61 and 63 pin the narrow gap between two tabs.
  const Case kCases[] = {
      {10, 100, clWhite},   // the page
      {10, 10, clRed},      // tab 0
      {61, 10, clBtnFace},  // the gap after it
      {63, 10, clRed},      // tab 1
      {350, 10, clBtnFace}, // beyond the tabs
      {55, 10, clBlue},     // the close button of the active tab
  };
  for (const Case& K : kCases)
    EXPECT_EQ(S.Pixel(K.X, K.Y), paintertest::Rgb(K.Color)) << K.X << "," << K.Y;

  // Tabs on both sides of the page narrow it from both; a control no higher than its tab row has no page.
  C->SetBounds(400, 20);
  EXPECT_TRUE(P->GetPageClientRect().IsEmpty());
  EXPECT_TRUE(P->GetPageFrameRect().IsEmpty());
  C->Properties()->SetTabPosition(tpBottom);
  C->SetBounds(400, 200);
  // The row now takes its 20 pixels from the bottom: 200 - 20 = 180.
  EXPECT_EQ(P->GetPageClientRect(), TRect(0, 0, 400, 180));
}

TEST_F(PainterBase, SizesFollowTheDpi) {
  pctest::TTestTabControl* C = MakeControl();
  TgxPCCustomPainter* P = C->GetPainter();
  struct Case {
    int Dpi;
    TSize CloseButton;
    TRect GlyphOffset;
    Integer ButtonDistance;
    TRect CloseOffset;
  };
  // 144 dpi is 1.5 times 96: 16 x 14 becomes 24 x 21, and the distance 3 becomes 4.5, rounded up
  // to 5. The same painter answers for both, so sizes must be scaled when asked for, not stored.
  const Case kCases[] = {{96, {16, 14}, {2, 2, 2, 2}, 3, {4, 2, 0, 2}},
                         {144, {24, 21}, {3, 3, 3, 3}, 5, {6, 3, 0, 3}}};
  for (const Case& K : kCases) {
    paintertest::ScopedDpi Dpi(K.Dpi);
    EXPECT_EQ(P->GetCloseButtonSize(), K.CloseButton) << K.Dpi;
    EXPECT_EQ(P->GetTabButtonGlyphOffset(), K.GlyphOffset);
    EXPECT_EQ(P->GetHeaderButtonGlyphOffset(), K.GlyphOffset);
    EXPECT_EQ(P->GetTabButtonDistance(), K.ButtonDistance);
    EXPECT_EQ(P->GetCloseButtonOffset(-1), K.CloseOffset);
  }
}

TEST(PainterGeometry, RotatePoint) {
  const TRect R(10, 20, 30, 60);
  struct Case {
    TgxTabPosition Position;
    TPoint Expected;
  };
  // Right and Bottom are exclusive, hence the 1 in each mirroring. For tpBottom y is 20 + 60 - 1 -
  // 25 = 54. For tpLeft and tpRight y is 60 - 1 - (12 - 10) = 57, and their x values mirror each
  // other: 10 + 30 - 1 - (-5) = 44.
  const Case kCases[] = {{tpTop, {12, 25}}, {tpBottom, {12, 54}}, {tpLeft, {-5, 57}}, {tpRight, {44, 57}}};
  for (const Case& K : kCases) {
    TPoint P(12, 25);
    TgxPCCustomPainter::RotatePoint(R, P, K.Position);
    EXPECT_EQ(P, K.Expected) << K.Position;
  }
  // The rectangle holds one value per side, not coordinates: left takes top's 2, top takes right's
  // 3, right takes bottom's 4 and bottom takes left's 1. Four different values show any mix-up.
  EXPECT_EQ(RotateRect(TRect(1, 2, 3, 4), tpLeft), TRect(2, 3, 4, 1));
  for (TgxTabPosition P : {tpTop, tpBottom, tpLeft, tpRight})
    EXPECT_EQ(RotateRectBack(RotateRect(TRect(1, 2, 3, 4), P), P), TRect(1, 2, 3, 4)) << P;
}

} // namespace
