/*
 * Exercises the base painter class by asking it for colours, metrics and images, and by letting it
 * draw on small off-screen surfaces whose pixels are read back as rows of letters. The tests that
 * compare single primitives use a thin subclass with fixed metrics, so their expected pictures
 * follow from numbers set here, while default values are read from the plain base. A second
 * subclass overrides a handful of source colours to show which other colours are computed from
 * them. Pixel tests start from a background colour outside the painter's palette, which makes
 * untouched pixels countable. The last two tests compose whole sheets of elements and compare them
 * with stored pictures, so there the positions of elements matter as much as their shapes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Resources.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/skins/gxLookAndFeelPainters.h"
#include "ui/skins/kxSkinsCore.h"

using paintertest::Rgb;
using paintertest::Surface;
using Rows = std::vector<std::string>;

namespace {

// The painter base with a name of the test's choosing. The few metrics and colours of other element
// families that the primitives ask for are fixed here to the base's own values (and a sorting mark and
// separator size as the classic painters have them), so that these tests depend on the primitives only.
class TTestPainter : public TgxCustomLookAndFeelPainter {
  KX_CLASS(TTestPainter, TgxCustomLookAndFeelPainter)
 public:
  // Public, so MakePainter can set it after construction. It must be set before the details are
  // first requested, because they are built from the name once and then kept.
  String Name;
  // Pixels by which a pressed scroll-bar arrow moves right and down. Zero keeps it in place, so a
  // test that wants to see the shift has to set this before drawing.
  Integer TextShift = 0;

  // The name reaches the skin details, both as name and display name, and picks the style icons:
  // "Flat" leads to the resources ending in FLAT16 and FLAT48.
  String LookAndFeelName() override { return Name; }
  // The state is ignored, so the rectangle behind a state arrow is filled with the face colour
  // whatever the state, and a single letter in the expected rows covers it.
  TColor ButtonColor(TgxButtonState) override { return clBtnFace; }
  // The disabled state is tested first and beats a colour passed in: disabled with clRed still
  // gives clBtnShadow. In other states clDefault stands for "no colour given" and turns into
  // clBtnText, while a real colour passes through unchanged.
  TColor ButtonSymbolColor(TgxButtonState AState, TColor ADefaultColor) override {
    if (AState == gxbsDisabled) return clBtnShadow;
    return ADefaultColor == clDefault ? clBtnText : ADefaultColor;
  }
  Integer ButtonTextShift() override { return TextShift; }
  // The close cross derives its size from this. Changing 16 or 14 changes the expected rows of the
  // cross test, where 16 div 2 gives 8, lowered to 7.
  TPoint FilterCloseButtonSize() override { return TPoint(16, 14); }
  // Centred in a 16 x 16 rectangle, this mark starts at (4, 4): (16 - 8) div 2 and (16 - 7) div 2
  // both give 4. The sorting-arrow pictures depend on that.
  TPoint SortingMarkSize() override { return TPoint(8, 7); }
  // One row higher than the plain mark. Two of the eight rows go to the bar, which leaves six for
  // the triangle.
  TPoint SummarySortingMarkSize() override { return TPoint(8, 8); }
  // The base returns 0 and then draws no separator, so a width is needed here for the centred
  // strip to appear at all.
  Integer SeparatorSize() override { return 2; }
};

// Returns an owned painter that is destroyed with the caller's handle, so pointers obtained from
// it should be used while that handle is in scope. Without an argument the name stays empty, which
// is enough for tests that ask for no details.
TOwned<TTestPainter> MakePainter(const String& AName = String()) {
  TOwned<TTestPainter> P = MakeOwned<TTestPainter>();
  P->Name = AName;
  return P;
}

// Colours that derived colours must follow.
class TColouredPainter : public TgxCustomLookAndFeelPainter {
  // The overrides below return distinct values, 0x11 to 0x99, that are not defaults of the base.
  // An expected value therefore names its source: a derived colour reading 0x000033 can be traced
  // straight to the header colour.
  KX_CLASS(TColouredPainter, TgxCustomLookAndFeelPainter)
 public:
  TColor DefaultContentColor() override { return 0x000011; }
  TColor DefaultGridLineColor() override { return 0x000022; }
  TColor DefaultHeaderColor() override { return 0x000033; }
  TColor DefaultHeaderTextColor() override { return 0x000044; }
  TColor DefaultVGridLineColor() override { return 0x000055; }
  TColor DefaultSelectionTextColor() override { return 0x000066; }
  // Two values are enough to tell the normal kind from the rest. Asking the base for the editor
  // background with false must arrive here as esckNormal and give 0x77; with true it must arrive
  // as another kind and give 0x88.
  TColor DefaultEditorBackgroundColorEx(TgxEditStateColorKind AKind) override {
    return AKind == esckNormal ? 0x000077 : 0x000088;
  }
  // A colour is supplied for the disabled kind alone. The others return clDefault, so a result of
  // 0x99 proves that the base asked for exactly the disabled kind.
  TColor DefaultEditorTextColorEx(TgxEditStateColorKind AKind) override {
    return AKind == esckDisabled ? 0x000099 : clDefault;
  }
};

// A background no painter colour uses.
constexpr TColor kBack = 0xC0FFC0;

} // namespace

// ---------------------------------------------------------------------------------------------------
// Identity, colours and metrics

TEST(gxLookAndFeelPainterBase, DefaultColoursAndMetrics) {
  // The plain base is used here instead of TTestPainter, whose overrides would hide the defaults:
  // SeparatorSize, for one, would read 2 where the base gives 0.
  auto P = MakeOwned<TgxCustomLookAndFeelPainter>();
  using B = TgxCustomLookAndFeelPainter;
  // One row per getter. Getters without parameters are stored as member pointers and those with
  // parameters as small lambdas, and std::function calls both with the painter as argument.
  // Colours, enums and flags are all compared as Integer, which lets one table hold them together.
  struct Case {
    const char* Name;
    std::function<Integer(B*)> Get;
    Integer Expected;
  };
  // Expected values are written as symbolic system colours where the painter hands back the symbol
  // itself, not the RGB value it stands for on the running system. Rows with clDefault document
  // that the base leaves the choice to its caller, as the editor colours do. To cover a new
  // getter, add a row with its name, since the name is the only hint printed on failure.
  const Case kCases[] = {
      {"DefaultContentColor", &B::DefaultContentColor, clWindow},
      {"DefaultContentOddColor", &B::DefaultContentOddColor, clWindow},
      {"DefaultContentEvenColor", &B::DefaultContentEvenColor, clWindow},
      {"DefaultContentTextColor", &B::DefaultContentTextColor, clWindowText},
      {"DefaultEditorBackgroundColor", [](B* Q) { return Q->DefaultEditorBackgroundColor(true); }, clDefault},
      {"DefaultEditorTextColor", [](B* Q) { return Q->DefaultEditorTextColor(false); }, clDefault},
      {"DefaultFilterBoxColor", &B::DefaultFilterBoxColor, clBtnShadow},
      {"DefaultFilterBoxTextColor", &B::DefaultFilterBoxTextColor, clBtnHighlight},
      {"DefaultFixedSeparatorColor", &B::DefaultFixedSeparatorColor, clBtnText},
      {"DefaultFooterColor", &B::DefaultFooterColor, clBtnFace},
      {"DefaultFooterTextColor", &B::DefaultFooterTextColor, clBtnText},
      {"DefaultGridDetailsSiteColor", &B::DefaultGridDetailsSiteColor, clBtnFace},
      {"DefaultGridLineColor", &B::DefaultGridLineColor, clBtnShadow},
      {"DefaultGroupByBoxColor", &B::DefaultGroupByBoxColor, clBtnShadow},
      {"DefaultGroupByBoxTextColor", &B::DefaultGroupByBoxTextColor, clBtnFace},
      {"DefaultGroupColor", &B::DefaultGroupColor, clBtnFace},
      {"DefaultGroupTextColor", &B::DefaultGroupTextColor, clBtnText},
      {"DefaultHeaderBackgroundColor", &B::DefaultHeaderBackgroundColor, clBtnShadow},
      {"DefaultHeaderBackgroundTextColor", &B::DefaultHeaderBackgroundTextColor, clBtnFace},
      {"DefaultHeaderColor", &B::DefaultHeaderColor, clBtnFace},
      {"DefaultHeaderTextColor", &B::DefaultHeaderTextColor, clBtnText},
      {"DefaultHyperlinkTextColor", &B::DefaultHyperlinkTextColor, 0xFF0000},
      {"DefaultInactiveColor", &B::DefaultInactiveColor, clBtnFace},
      {"DefaultInactiveTextColor", &B::DefaultInactiveTextColor, clBtnText},
      {"DefaultPreviewTextColor", &B::DefaultPreviewTextColor, 0xFF0000},
      {"DefaultRecordSeparatorColor", &B::DefaultRecordSeparatorColor, clBtnShadow},
      {"DefaultSizeGripAreaColor", &B::DefaultSizeGripAreaColor, clBtnFace},
      {"DefaultTreeListGridLineColor", &B::DefaultTreeListGridLineColor, clBtnShadow},
      {"DefaultTreeListTreeLineColor", &B::DefaultTreeListTreeLineColor, clBtnShadow},
      {"DefaultVGridBandLineColor", &B::DefaultVGridBandLineColor, 0x000000},
      {"DefaultVGridCategoryColor", &B::DefaultVGridCategoryColor, clBtnFace},
      {"DefaultVGridCategoryTextColor", &B::DefaultVGridCategoryTextColor, clDefault},
      {"DefaultVGridHeaderColor", &B::DefaultVGridHeaderColor, clBtnFace},
      {"DefaultVGridHeaderTextColor", &B::DefaultVGridHeaderTextColor, clBtnText},
      {"DefaultVGridLineColor", &B::DefaultVGridLineColor, 0x000000},
      {"DefaultDateNavigatorContentColor", &B::DefaultDateNavigatorContentColor, clWindow},
      {"DefaultDateNavigatorHeaderColor", &B::DefaultDateNavigatorHeaderColor, clBtnFace},
      {"DefaultDateNavigatorHeaderTextColor",
       [](B* Q) { return Q->DefaultDateNavigatorHeaderTextColor(false); }, clBtnText},
      {"DefaultDateNavigatorHolydayTextColor", &B::DefaultDateNavigatorHolydayTextColor, 0x0000FF},
      {"DefaultDateNavigatorInactiveTextColor", &B::DefaultDateNavigatorInactiveTextColor, clGrayText},
      {"DefaultDateNavigatorSelectionColor", &B::DefaultDateNavigatorSelectionColor, clHighlight},
      {"DefaultDateNavigatorSelectionTextColor", &B::DefaultDateNavigatorSelectionTextColor, clHighlightText},
      {"DefaultDateNavigatorSeparator1Color", &B::DefaultDateNavigatorSeparator1Color, clBtnShadow},
      {"DefaultDateNavigatorSeparator2Color", &B::DefaultDateNavigatorSeparator2Color, clWindow},
      {"DefaultDateNavigatorTextColor", &B::DefaultDateNavigatorTextColor, clWindowText},
      {"DefaultDateNavigatorTodayFrameColor", &B::DefaultDateNavigatorTodayFrameColor, 0x000080},
      {"DefaultDateNavigatorTodayTextColor", &B::DefaultDateNavigatorTodayTextColor, 0x800000},
      {"DefaultSchedulerBackgroundColor", &B::DefaultSchedulerBackgroundColor, clWindow},
      {"DefaultSchedulerBorderColor", &B::DefaultSchedulerBorderColor, 0x9D9DA1},
      {"DefaultSchedulerContentColor", [](B* Q) { return Q->DefaultSchedulerContentColor(3); }, clDefault},
      {"DefaultSchedulerControlColor", &B::DefaultSchedulerControlColor, clBtnFace},
      {"DefaultSchedulerEventColor(selected)", [](B* Q) { return Q->DefaultSchedulerEventColor(true); },
       0xFFFFFF},
      {"DefaultSchedulerEventColor", [](B* Q) { return Q->DefaultSchedulerEventColor(false); }, clWindow},
      {"DefaultSchedulerNavigatorColor", &B::DefaultSchedulerNavigatorColor, clBtnFace},
      {"DefaultSchedulerTextColor", &B::DefaultSchedulerTextColor, clWindowText},
      {"DefaultSchedulerTimeRulerColor", &B::DefaultSchedulerTimeRulerColor, clBtnFace},
      {"DefaultSchedulerTimeRulerTextColor", &B::DefaultSchedulerTimeRulerTextColor, clBtnText},
      {"DefaultSchedulerViewContentColor", &B::DefaultSchedulerViewContentColor, 0xD5FFFF},
      {"DefaultSchedulerViewSelectedTextColor", &B::DefaultSchedulerViewSelectedTextColor, clHighlightText},
      {"DefaultSchedulerViewTextColor", &B::DefaultSchedulerViewTextColor, clWindowText},
      {"DefaultSchedulerYearViewUnusedContentColor",
       [](B* Q) { return Q->DefaultSchedulerYearViewUnusedContentColor(true); }, clDefault},
      {"DefaultSelectionColor", &B::DefaultSelectionColor, clHighlight},
      {"DefaultSelectionTextColor", &B::DefaultSelectionTextColor, clHighlightText},
      {"DefaultSeparatorColor", &B::DefaultSeparatorColor, clBtnFace},
      {"DefaultTabColor", &B::DefaultTabColor, clBtnFace},
      {"DefaultTabTextColor", &B::DefaultTabTextColor, clBtnText},
      {"DefaultTabsBackgroundColor", &B::DefaultTabsBackgroundColor, clWindow},
      {"DefaultRootTabsBackgroundColor", &B::DefaultRootTabsBackgroundColor, clBtnFace},
      {"DefaultTimeGridMajorScaleColor", &B::DefaultTimeGridMajorScaleColor, 0xFFFFFF},
      {"DefaultTimeGridMajorScaleTextColor", &B::DefaultTimeGridMajorScaleTextColor, 0x000000},
      {"DefaultTimeGridMinorScaleColor", &B::DefaultTimeGridMinorScaleColor, clBtnFace},
      {"DefaultTimeGridMinorScaleTextColor", &B::DefaultTimeGridMinorScaleTextColor, clBtnText},
      {"DefaultTimeGridSelectionBarColor", &B::DefaultTimeGridSelectionBarColor, 0xFFFFFF},
      {"DefaultChartDiagramValueBorderColor", &B::DefaultChartDiagramValueBorderColor, 0x000000},
      {"DefaultChartDiagramValueCaptionTextColor", &B::DefaultChartDiagramValueCaptionTextColor, 0x000000},
      {"DefaultChartHistogramAxisColor", &B::DefaultChartHistogramAxisColor, 0x000000},
      {"DefaultChartHistogramGridLineColor", &B::DefaultChartHistogramGridLineColor, 0xCFCFCF},
      {"DefaultChartHistogramPlotColor", &B::DefaultChartHistogramPlotColor, 0xFFFFFF},
      {"DefaultChartPieDiagramSeriesSiteBorderColor", &B::DefaultChartPieDiagramSeriesSiteBorderColor,
       clBtnShadow},
      {"DefaultChartPieDiagramSeriesSiteCaptionColor", &B::DefaultChartPieDiagramSeriesSiteCaptionColor,
       0xF0CAA6},
      {"DefaultChartPieDiagramSeriesSiteCaptionTextColor",
       &B::DefaultChartPieDiagramSeriesSiteCaptionTextColor, 0x800000},
      {"DefaultChartToolBoxDataLevelInfoBorderColor", &B::DefaultChartToolBoxDataLevelInfoBorderColor,
       clBtnShadow},
      {"DefaultChartToolBoxItemSeparatorColor", &B::DefaultChartToolBoxItemSeparatorColor, clBtnShadow},
      {"DefaultLayoutViewCaptionTextColor(disabled)",
       [](B* Q) { return Q->DefaultLayoutViewCaptionTextColor(gxgpTop, gxbsDisabled); },
       clInactiveCaptionText},
      {"DefaultLayoutViewContentColor", &B::DefaultLayoutViewContentColor, clWindow},
      {"DefaultLayoutViewContentTextColor(pressed)",
       [](B* Q) { return Q->DefaultLayoutViewContentTextColor(gxbsPressed); }, clHighlightText},
      {"DefaultLayoutViewContentTextColor(hot)",
       [](B* Q) { return Q->DefaultLayoutViewContentTextColor(gxbsHot); }, clWindowText},
      {"DefaultGridOptionsTreeViewCategoryColor(selected)",
       [](B* Q) { return Q->DefaultGridOptionsTreeViewCategoryColor(true); }, clHighlight},
      {"DefaultGridOptionsTreeViewCategoryColor",
       [](B* Q) { return Q->DefaultGridOptionsTreeViewCategoryColor(false); }, clBtnShadow},
      {"DefaultGridOptionsTreeViewCategoryTextColor(selected)",
       [](B* Q) { return Q->DefaultGridOptionsTreeViewCategoryTextColor(true); }, clHighlightText},
      {"DefaultGridOptionsTreeViewCategoryTextColor",
       [](B* Q) { return Q->DefaultGridOptionsTreeViewCategoryTextColor(false); }, clBtnText},
      {"BorderSize", &B::BorderSize, 0},
      {"SeparatorSize", &B::SeparatorSize, 0},
      {"LookAndFeelStyle", [](B* Q) { return Integer(Q->LookAndFeelStyle()); }, lfsStandard},
      {"IsInternalPainter", [](B* Q) { return Integer(Q->IsInternalPainter()); }, 0},
      {"NeedRedrawOnResize", [](B* Q) { return Integer(Q->NeedRedrawOnResize()); }, 0},
  };
  // EXPECT rather than ASSERT, so one changed default does not hide the others further down the
  // table.
  for (const Case& K : kCases)
    EXPECT_EQ(K.Get(P.get()), K.Expected) << K.Name;
  EXPECT_TRUE(P->LookAndFeelName().empty());
  // GetPainterData takes the variable by reference. Seeding it with the painter itself, not with
  // null, lets the check after the call notice a write of any other value, null included, when the
  // function reports that it has no data.
  TObject* AData = P.get();
  EXPECT_FALSE(P->GetPainterData(AData));
  EXPECT_EQ(AData, P.get());
}

// Colours defined through other colours follow a descendant's overrides.
TEST(gxLookAndFeelPainterBase, DerivedColoursFollowOverrides) {
  // The overridden getters are not called here, only those that depend on them. If one of these
  // fails, the base has stopped going through the virtual getter and returns a fixed colour, which
  // would leave descendants with mismatched elements.
  auto P = MakeOwned<TColouredPainter>();
  EXPECT_EQ(P->DefaultContentOddColor(), 0x000011);
  EXPECT_EQ(P->DefaultContentEvenColor(), 0x000011);
  EXPECT_EQ(P->DefaultLayoutViewContentColor(), 0x000011);
  EXPECT_EQ(P->DefaultRecordSeparatorColor(), 0x000022);
  EXPECT_EQ(P->DefaultTreeListTreeLineColor(), 0x000022);
  EXPECT_EQ(P->DefaultVGridCategoryColor(), 0x000033);
  EXPECT_EQ(P->DefaultSchedulerTimeRulerColor(), 0x000033);
  EXPECT_EQ(P->DefaultDateNavigatorHeaderTextColor(false), 0x000044);
  EXPECT_EQ(P->DefaultVGridBandLineColor(), 0x000055);
  EXPECT_EQ(P->DefaultSchedulerViewSelectedTextColor(), 0x000066);
  // The pressed caption takes the selection text colour, while the disabled one in the defaults
  // table is clInactiveCaptionText. The group position passed along, left here and top there, is
  // not varied within a state.
  EXPECT_EQ(P->DefaultLayoutViewCaptionTextColor(gxgpLeft, gxbsPressed), 0x000066);
  // The flag chooses the kind: false reaches the override as esckNormal and gives 0x77, true takes
  // its other branch and gives 0x88. For the text colour below, true has to arrive as esckDisabled
  // to give 0x99.
  EXPECT_EQ(P->DefaultEditorBackgroundColor(false), 0x000077);
  EXPECT_EQ(P->DefaultEditorBackgroundColor(true), 0x000088);
  EXPECT_EQ(P->DefaultEditorTextColor(true), 0x000099);
  // An editor background of its own wins over the content colour in the date navigator.
  EXPECT_EQ(P->DefaultDateNavigatorContentColor(), 0x000077);
}

TEST(gxLookAndFeelPainterBase, HeaderHighlightTextColourFollowsTheSystemVersion) {
  auto P = MakeOwned<TgxCustomLookAndFeelPainter>();
  // The flag is a global variable, so its value is put back at the end for whatever runs later in
  // the same process. The checks between are EXPECTs, which carry on after a failure; an ASSERT
  // would return early and leave the flag changed.
  const bool ASaved = IsWinVistaOrLater;
  IsWinVistaOrLater = true;
  EXPECT_EQ(P->DefaultDateNavigatorHeaderTextColor(true), clHotLight);
  IsWinVistaOrLater = false;
  EXPECT_EQ(P->DefaultDateNavigatorHeaderTextColor(true), clHighlightText);
  IsWinVistaOrLater = ASaved;
}

// ---------------------------------------------------------------------------------------------------
// Details and images

TEST(gxLookAndFeelPainterBase, DetailsAreMadeOnceWithNameGroupAndStyleIcons) {
  auto P = MakePainter(u"Flat");
  // The details are created by this first call. The second call below must return the same
  // pointer, which lets callers compare or hold it while the painter lives.
  TkxSkinDetails* D = P->GetLookAndFeelPainterDetails();
  ASSERT_NE(D, nullptr);
  EXPECT_EQ(P->GetLookAndFeelPainterDetails(), D);
  // Starts as null, so the pointer compared below can only have been set by GetPainterDetails. It
  // must be the cached object, not a second copy.
  TkxSkinDetails* AReported = nullptr;
  EXPECT_TRUE(P->GetPainterDetails(AReported));
  EXPECT_EQ(AReported, D);
  EXPECT_EQ(D->Name(), u"Flat");
  EXPECT_EQ(D->DisplayName(), u"Flat");
  // The group name is compared as stored, with its doubled ampersand.
  EXPECT_EQ(D->GroupName(), u"Built-In Look && Feel Styles");

  // The icons are compared by image content against the resources loaded directly. One helper
  // image serves both sizes: the second load replaces the 48 picture with the 16 one before it is
  // compared.
  auto AExpected = MakeOwned<TkxSmartImage>();
  AExpected->LoadFromResource(HInstance, u"GX_LOOKANDFEELSTYLEICON_FLAT48", u"PNG");
  EXPECT_TRUE(D->GetIcon(sis48)->Compare(AExpected.get()));
  AExpected->LoadFromResource(HInstance, u"GX_LOOKANDFEELSTYLEICON_FLAT16", u"PNG");
  EXPECT_TRUE(D->GetIcon(sis16)->Compare(AExpected.get()));
}

TEST(gxLookAndFeelPainterBase, DetailsOfAPainterWithoutStyleIconsGetTheDefaultIcons) {
  // No style icons exist under this name, so the lookup has to fall back. The ASSERT_NO_THROW
  // below covers the failed lookup and also stops the test before the null D could be used.
  auto P = MakePainter(u"Foggy");
  TkxSkinDetails* D = nullptr;
  ASSERT_NO_THROW(D = P->GetLookAndFeelPainterDetails());
  auto ADefaults = MakeOwned<TkxSkinDetails>();
  for (const TkxSkinIconSize ASize : {sis16, sis48}) {
    // ResetIcon puts the default picture for this size into a separate details object, which then
    // acts as the reference. The icon is first checked not to be empty, so a match cannot come
    // from two blank images.
    ADefaults->ResetIcon(ASize);
    ASSERT_FALSE(D->GetIcon(ASize)->Empty());
    EXPECT_TRUE(D->GetIcon(ASize)->Compare(ADefaults->GetIcon(ASize))) << ASize;
  }
}

TEST(gxLookAndFeelPainterBase, ImagesLoadOnFirstUseAndStay) {
  auto P = MakePainter();
  using B = TgxCustomLookAndFeelPainter;
  // The getters share one signature, so a pointer to member is enough to run them through the same
  // loop. Width and Height are the pixel sizes of the embedded pictures and have to be updated
  // when a picture is replaced.
  struct Case {
    const char* Name;
    TkxSmartImage* (B::*Get)();
    Integer Width, Height;
  };
  const Case kCases[] = {
      {"BackButton", &B::GetBackButton, 30, 120},
      {"ClockFace", &B::GetClockFace, 130, 130},
      {"ClockGlass", &B::GetClockGlass, 130, 130},
      {"FixedGroupIndicator", &B::GetFixedGroupIndicator, 22, 16},
      {"MapPushpin", &B::GetMapPushpin, 35, 44},
      {"NavigationBarCustomizationButton", &B::GetNavigationBarCustomizationButton, 38, 32},
      {"RatingControlIndicator", &B::GetRatingControlIndicator, 15, 48},
      {"SearchButtonGlyph", &B::GetSearchButtonGlyph, 11, 44},
  };
  for (const Case& K : kCases) {
    // The first call loads the image. The null check is an ASSERT because the size checks below
    // dereference the pointer.
    TkxSmartImage* I = (P.get()->*K.Get)();
    ASSERT_NE(I, nullptr) << K.Name;
    // The second call must give the same object, so the image is not loaded again and a pointer
    // kept by a caller stays good while the painter lives.
    EXPECT_EQ((P.get()->*K.Get)(), I) << K.Name;
    EXPECT_EQ(I->Width(), K.Width) << K.Name;
    EXPECT_EQ(I->Height(), K.Height) << K.Name;
  }
}

// ---------------------------------------------------------------------------------------------------
// Arrows

TEST(gxLookAndFeelPainterBase, ArrowPoints) {
  auto P = MakePainter();
  // Size 0 lets the rectangle determine the arrow, and a positive Size sets it directly, as in the
  // last row. R is the area in which the arrow is centred.
  struct Case {
    TRect R;
    TgxArrowDirection Direction;
    bool Proportional;
    Integer Size;
    TgxArrowPoints Expected;
  };
  // The points come as base end, tip, base end, so the middle one shows the direction. An arrow of
  // size n is n pixels deep and 2n - 1 wide at its base: for n = 5 the base runs from x = 5 to 13,
  // nine pixels, and the rows from y = 2 to 6, five. The proportional case in the same rectangle
  // has x = 7 to 11 and y = 3 to 5, so n = 3 there.
  const Case kCases[] = {
      // n = 2: three pixels wide, two deep, tip at the bottom.
      {TRect(0, 0, 7, 7), adDown, false, 0, {TPoint(4, 3), TPoint(3, 4), TPoint(2, 3)}},
      // Proportional in 20 x 9: worked in the centred square (5, 0, 15, 9).
      {TRect(0, 0, 20, 9), adRight, true, 0, {TPoint(8, 2), TPoint(10, 4), TPoint(8, 6)}},
      {TRect(0, 0, 20, 9), adUp, true, 0, {TPoint(7, 5), TPoint(9, 3), TPoint(11, 5)}},
      // Without proportion the whole width sets the size: n = 5.
      {TRect(0, 0, 20, 9), adUp, false, 0, {TPoint(5, 6), TPoint(9, 2), TPoint(13, 6)}},
      // A given size; halves round away from zero vertically.
      {TRect(0, 0, 10, 10), adLeft, false, 2, {TPoint(5, 6), TPoint(4, 5), TPoint(5, 4)}},
  };
  for (const Case& K : kCases) {
    TgxArrowPoints A;
    P->CalculateArrowPoints(K.R, A, K.Direction, K.Proportional, K.Size);
    // X and Y are checked separately so that a failure shows which coordinate moved and at which
    // point, which tells a rounding change from a wrong direction.
    for (std::size_t I = 0; I < 3; I++) {
      EXPECT_EQ(A[I].X, K.Expected[I].X) << K.Direction << " point " << I;
      EXPECT_EQ(A[I].Y, K.Expected[I].Y) << K.Direction << " point " << I;
    }
  }
  struct DirectionCase {
    bool Horizontal;
    TgxScrollBarPart Part;
    TgxArrowDirection Expected;
  };
  // In these cases sbpLineUp alone points up or left; the other parts fall through to down or
  // right. Even sbpPageUp gives adDown, so a caller should not take the direction of a page part
  // from here.
  const DirectionCase kDirections[] = {{false, sbpLineUp, adUp},
                                       {false, sbpLineDown, adDown},
                                       {false, sbpPageUp, adDown},
                                       {true, sbpLineUp, adLeft},
                                       {true, sbpThumbnail, adRight}};
  for (const DirectionCase& K : kDirections)
    EXPECT_EQ(P->GetArrowDirection(K.Horizontal, K.Part), K.Expected);
}

TEST(gxLookAndFeelPainterBase, ArrowsDrawTheirTriangles) {
  auto P = MakePainter();
  Surface S(10, 10, kBack);
  // The same rectangle and direction as the first case of the point test. Its corners (4, 3), (3,
  // 4) and (2, 3) fill three pixels on row 3 and one on row 4. The window read back starts at row
  // 2, so an empty row shows on both sides.
  P->DrawArrow(S.Canvas(), TRect(0, 0, 7, 7), adDown, clRed);
  EXPECT_EQ(S.Rows(TRect(0, 2, 7, 6), {{clRed, '#'}}), (Rows{".......", //
                                                             "..###..", //
                                                             "...#...", //
                                                             "......."}));
  // Counts over the whole surface, not just the window above: 3 + 1 pixels and no stray ones
  // elsewhere.
  EXPECT_EQ(S.Count(clRed), 4);

  // The button arrow: base (10 div 2 = 5) wide, 3 deep, its top on row MulDiv(7, 1, 2) = 4.
  S.Fill(kBack);
  // Rows are read from y = 3, so the second string is row 4, where the base lies at x = 2 to 6.
  // The two rows below shrink by one pixel at each side down to the tip at (4, 6).
  P->DrawButtonArrow(S.Canvas(), TRect(0, 0, 10, 10), clBlue);
  EXPECT_EQ(S.Rows(TRect(0, 3, 10, 8), {{clBlue, '#'}}), (Rows{"..........", //
                                                               "..#####...", //
                                                               "...###....", //
                                                               "....#.....", //
                                                               ".........."}));

  // The state arrow fills the rectangle with the button colour and draws the unscaled arrow.
  S.Fill(kBack);
  // The rows are read eight wide although the rectangle is seven, so the last column proves that
  // the fill stops at the right edge. The tip is at (3, 3) and the base on row 4, the same size as
  // the first arrow but turned upwards.
  P->DrawArrow(S.Canvas(), TRect(0, 0, 7, 7), gxbsNormal, adUp, false);
  EXPECT_EQ(S.Rows(TRect(0, 0, 8, 7), {{clBtnText, '#'}, {clBtnFace, '-'}}), (Rows{"-------.", //
                                                                                   "-------.", //
                                                                                   "-------.", //
                                                                                   "---#---.", //
                                                                                   "--###--.", //
                                                                                   "-------.", //
                                                                                   "-------."}));
}

TEST(gxLookAndFeelPainterBase, ScrollBarArrowEngravedWhenDisabledAndShiftedWhenPressed) {
  // The expected rows start at y = 3, which puts the tip of the normal arrow at (4, 4).
  struct Case {
    TgxButtonState State;
    Integer Shift;
    Rows Expected;
  };
  // With a text shift of 1 in every row, the pressed arrow alone moves as a whole, its tip going
  // from (4, 4) to (5, 5). The disabled one keeps its place and gets a highlight copy one pixel
  // right and down. The shadow arrow covers that copy except for its base row, x = 3 to 7 on row
  // 7, so the highlight must be drawn before the shadow.
  const Case kCases[] = {
      {gxbsNormal, 1, {"..........", "....#.....", "...###....", "..#####...", ".........."}},
      {gxbsPressed, 1, {"..........", "..........", ".....#....", "....###...", "...#####.."}},
      {gxbsDisabled, 1, {"..........", "....S.....", "...SSS....", "..SSSSS...", "...HHHHH.."}},
  };
  for (const Case& K : kCases) {
    auto P = MakePainter();
    P->TextShift = K.Shift;
    Surface S(10, 10, kBack);
    P->DrawScrollBarArrow(S.Canvas(), TRect(0, 0, 10, 10), K.State, adUp);
    EXPECT_EQ(S.Rows(TRect(0, 3, 10, 8), {{clBtnText, '#'}, {clBtnShadow, 'S'}, {clBtnHighlight, 'H'}}),
              K.Expected)
        << K.State;
  }
}

TEST(gxLookAndFeelPainterBase, CollapseArrowIsTwoLeftChevrons) {
  auto P = MakePainter();
  Surface S(9, 9, kBack);
  // The last argument scales the whole figure. At 1 a chevron has one-pixel strokes, spans three
  // rows and stands two pixels from its twin; at 2 the strokes are two pixels wide, the span is
  // five rows and the distance four. The tips are on the middle row in both cases, row 4 of 9 and
  // row 6 of 13.
  P->DrawCollapseArrow(S.Canvas(), TRect(0, 0, 9, 9), clBlack, 1);
  EXPECT_EQ(S.Rows(TRect(0, 2, 9, 7), {{clBlack, '#'}}), (Rows{".........", //
                                                               "...#.#...", //
                                                               "..#.#....", //
                                                               "...#.#...", //
                                                               "........."}));
  Surface S13(13, 13, kBack);
  P->DrawCollapseArrow(S13.Canvas(), TRect(0, 0, 13, 13), clBlack, 2);
  EXPECT_EQ(S13.Rows(TRect(0, 4, 13, 9), {{clBlack, '#'}}), (Rows{"....##..##...", //
                                                                  "...##..##....", //
                                                                  "..##..##.....", //
                                                                  "...##..##....", //
                                                                  "....##..##..."}));
}

TEST(gxLookAndFeelPainterBase, MonthHeaderArrowsSitInSquaresAtTheEnds) {
  auto P = MakePainter();
  Surface S(40, 9, kBack);
  // An empty direction set must draw nothing, which is checked before anything else touches the
  // surface: all 40 * 9 pixels still carry the background.
  P->DrawMonthHeaderArrows(S.Canvas(), TRect(0, 0, 40, 9), TgxArrowDirections(), 5, clBlack);
  EXPECT_EQ(S.Count(kBack), 40 * 9);
  // The height of 9 gives a 9 x 9 square at each end, x = 0 to 8 and x = 31 to 39. An arrow is
  // centred in its square, so the left tip is at (3, 4) and the right one mirrors it at (36, 4).
  // The 5 passed shows as the five rows, 2 to 6, that an arrow spans.
  P->DrawMonthHeaderArrows(S.Canvas(), TRect(0, 0, 40, 9), TgxArrowDirections{adLeft, adRight}, 5, clBlack);
  EXPECT_EQ(S.Rows(TRect(0, 0, 40, 9), {{clBlack, '#'}}),
            (Rows{"........................................", //
                  "........................................", //
                  ".....#............................#.....", //
                  "....##............................##....", //
                  "...###............................###...", //
                  "....##............................##....", //
                  ".....#............................#.....", //
                  "........................................", //
                  "........................................"}));
}

// ---------------------------------------------------------------------------------------------------
// Marks, crosses and pins

TEST(gxLookAndFeelPainterBase, ExpandButtonCrossAndExpandMark) {
  auto P = MakePainter();
  Surface S(9, 9, kBack);
  // With the flag off the cross has both strokes, the plus of a collapsed node. Five pixels long
  // and one wide, they meet at (4, 4), the centre of the 9 x 9 box, which exists as a single pixel
  // because the side is odd.
  P->DrawExpandButtonCross(S.Canvas(), TRect(0, 0, 9, 9), false, clBlack);
  EXPECT_EQ(S.Rows(TRect(0, 1, 9, 8), {{clBlack, '#'}}), (Rows{".........", //
                                                               "....#....", //
                                                               "....#....", //
                                                               "..#####..", //
                                                               "....#....", //
                                                               "....#....", //
                                                               "........."}));
  S.Fill(kBack);
  // An expanded node loses the vertical stroke. What remains is x = 2 to 6 on row 4: five pixels
  // in the box (2, 4, 7, 5), right and bottom being exclusive.
  P->DrawExpandButtonCross(S.Canvas(), TRect(0, 0, 9, 9), true, clBlack);
  EXPECT_EQ(S.Count(clBlack), 5);
  EXPECT_EQ(S.BoxOf(clBlack), TRect(2, 4, 7, 5));

  S.Fill(kBack);
  P->DrawExpandMark(S.Canvas(), TRect(0, 0, 9, 9), clBlack, false);
  // The collapsed mark: two chevrons pointing down, the second starting on the row where the first
  // one comes to its tip, which is why row 4 holds parts of both.
  const Rows kDown{".#.....#.", ".##...##.", "..##.##..", "...###...", ".#..#..#.",
                   ".##...##.", "..##.##..", "...###...", "....#...."};
  EXPECT_EQ(S.Rows(TRect(0, 0, 9, 9), {{clBlack, '#'}}), kDown);
  S.Fill(kBack);
  P->DrawExpandMark(S.Canvas(), TRect(0, 0, 9, 9), clBlack, true);
  // The expanded mark is the same picture upside down, so the rows are compared in reverse order
  // instead of being written out twice. Reversing rows is enough because the mark is symmetric
  // from left to right.
  EXPECT_EQ(S.Rows(TRect(0, 0, 9, 9), {{clBlack, '#'}}), Rows(kDown.rbegin(), kDown.rend()));
}

TEST(gxLookAndFeelPainterBase, CloseCrossTakesItsSizeFromTheFilterCloseButton) {
  auto P = MakePainter(); // FilterCloseButtonSize 16 x 14: 16 div 2 = 8, lowered to 7
  Surface S(12, 12, kBack);
  // The strokes are two pixels wide, so a size of 7 gives seven rows but eight columns, the box
  // (2, 2, 10, 9). The odd size leaves one middle row where the strokes cross.
  P->DrawButtonCross(S.Canvas(), TRect(0, 0, 11, 11), clBlack, gxbsNormal);
  const Rows kCross{"............", "............", "..##....##..", "...##..##...",
                    "....####....", ".....##.....", "....####....", "...##..##...",
                    "..##....##..", "............", "............", "............"};
  EXPECT_EQ(S.Rows(TRect(0, 0, 12, 12), {{clBlack, '#'}}), kCross);
  S.Fill(kBack);
  // Pressed, the box moves from (2, 2, 10, 9) to (3, 3, 11, 10), one pixel right and down.
  // TextShift is 0 for this painter, so the move does not come from ButtonTextShift as it does for
  // the scroll-bar arrow.
  P->DrawButtonCross(S.Canvas(), TRect(0, 0, 11, 11), clBlack, gxbsPressed);
  EXPECT_EQ(S.BoxOf(clBlack), TRect(3, 3, 11, 10));
}

TEST(gxLookAndFeelPainterBase, PinStandsWhenPinnedAndLiesWhenNot) {
  auto P = MakePainter();
  Surface S(10, 10, kBack);
  // The pinned shape stands upright: the needle runs down column 4 from row 6 to row 9 and the
  // crossbar lies on row 5.
  P->DrawPin(S.Canvas(), TRect(0, 0, 10, 10), clBlack, true);
  EXPECT_EQ(S.Rows(TRect(0, 0, 10, 10), {{clBlack, '#'}}), (Rows{"..#####...", //
                                                                 "..#####...", //
                                                                 "..#...#...", //
                                                                 "..#...#...", //
                                                                 "..#####...", //
                                                                 "#########.", //
                                                                 "....#.....", //
                                                                 "....#.....", //
                                                                 "....#.....", //
                                                                 "....#....."}));
  S.Fill(kBack);
  // Unpinned, the pin is turned clockwise by a quarter: the double line at the top moves to the
  // right, the crossbar becomes column 4 and the needle points left along row 4.
  P->DrawPin(S.Canvas(), TRect(0, 0, 10, 10), clBlack, false);
  EXPECT_EQ(S.Rows(TRect(0, 0, 10, 10), {{clBlack, '#'}}), (Rows{"....#.....", //
                                                                 "....#.....", //
                                                                 "....######", //
                                                                 "....##..##", //
                                                                 "######..##", //
                                                                 "....##..##", //
                                                                 "....######", //
                                                                 "....#.....", //
                                                                 "....#.....", //
                                                                 ".........."}));
}

TEST(gxLookAndFeelPainterBase, SortingArrowsAreTwoColourOutlines) {
  auto P = MakePainter(); // mark 8 x 7, summary mark 8 x 8
  // Two colours far apart, so the picture shows which side gets which. With the tip up, the first
  // colour draws the left side and the second the right side and the base; with the tip down, the
  // first takes the base as well as the left side.
  const TColor C1 = clRed, C2 = clBlue;
  Surface S(16, 16, kBack);
  // The rows are read from (3, 3), one pixel outside the 8 x 7 mark that starts at (4, 4), so the
  // empty rim shows that the mark neither grows nor moves.
  P->DrawSortingArrow(S.Canvas(), TRect(0, 0, 16, 16), C1, C2, true);
  EXPECT_EQ(S.Rows(TRect(3, 3, 13, 12), {{C1, '1'}, {C2, '2'}}), (Rows{"..........", //
                                                                       "....1.....", //
                                                                       "...1.2....", //
                                                                       "...1.2....", //
                                                                       "..1...2...", //
                                                                       "..1....2..", //
                                                                       ".1.....2..", //
                                                                       ".12222222.", //
                                                                       ".........."}));
  S.Fill(kBack);
  P->DrawSortingArrow(S.Canvas(), TRect(0, 0, 16, 16), C1, C2, false);
  EXPECT_EQ(S.Rows(TRect(3, 3, 13, 12), {{C1, '1'}, {C2, '2'}}), (Rows{"..........", //
                                                                       ".11111111.", //
                                                                       "..1....2..", //
                                                                       "..1....2..", //
                                                                       "...1..2...", //
                                                                       "...1.2....", //
                                                                       "....12....", //
                                                                       "....1.....", //
                                                                       ".........."}));
  // The summary mark puts a two-row bar over a triangle two rows shorter.
  S.Fill(kBack);
  // The mark is 8 high, so it too starts at (16 - 8) div 2 = 4. Row 4 holds the bar in the first
  // colour and row 5 in the second, and the triangle begins on row 6.
  P->DrawSummarySortingArrow(S.Canvas(), TRect(0, 0, 16, 16), C1, C2, true);
  EXPECT_EQ(S.BoxOf(C1).Top, 4);
  EXPECT_EQ(S.Rows(TRect(4, 4, 12, 6), {{C1, '1'}, {C2, '2'}}), (Rows{"11111111", "22222222"}));
  EXPECT_EQ(S.Pixel(7, 6), Rgb(C1)); // the tip right below the bar
  S.Fill(kBack);
  // Passing one colour twice is the flat variant. The rectangle counted is row 5 alone, which
  // stays empty and leaves a gap between the bar and the tip.
  P->DrawSummarySortingArrow(S.Canvas(), TRect(0, 0, 16, 16), C1, C1, true);
  EXPECT_EQ(S.Count(C1, TRect(0, 5, 16, 6)), 0); // one colour: no second bar row
}

// ---------------------------------------------------------------------------------------------------
// Borders, separators, backgrounds and content

TEST(gxLookAndFeelPainterBase, ContainerBorders) {
  struct Case {
    TgxContainerBorderStyle Style;
    TgxBorders Borders;
    Rows Expected;
  };
  // Right and bottom edges own the corners they share. In the standard scheme cl3DLight is the face
  // colour, so the inner light edge of cbs3D reads 'F'.
  const TgxBorders kAll = gxBordersAll;
  // Width 2 and black are passed to every style, but only the single and thick borders follow
  // them; the flat and 3D ones use two rings of system colours, and cbsUltraFlat leaves the
  // surface as it was. In the row with bRight alone, the inner edge still stops one pixel short at
  // both ends, though no top or bottom edge is drawn there.
  const Case kCases[] = {
      {cbsNone, kAll, {"......", "......", "......", "......", "......", "......"}},
      {cbsSingle, TgxBorders{bLeft, bTop}, {"######", "######", "##....", "##....", "##....", "##...."}},
      {cbsThick, kAll, {"######", "######", "##..##", "##..##", "######", "######"}},
      {cbsFlat, kAll, {"SSSSSH", "SFFFFH", "SF..FH", "SF..FH", "SFFFFH", "HHHHHH"}},
      {cbs3D, kAll, {"SSSSSH", "SDDDFH", "SD..FH", "SD..FH", "SFFFFH", "HHHHHH"}},
      {cbs3D, TgxBorders{bRight}, {".....H", "....FH", "....FH", "....FH", "....FH", ".....H"}},
      {cbsUltraFlat, kAll, {"......", "......", "......", "......", "......", "......"}},
  };
  auto P = MakePainter();
  for (const Case& K : kCases) {
    Surface S(6, 6, kBack);
    P->DrawContainerBorder(S.Canvas(), TRect(0, 0, 6, 6), K.Style, 2, clBlack, K.Borders);
    EXPECT_EQ(S.Rows(TRect(0, 0, 6, 6), {{clBlack, '#'},
                                         {clBtnShadow, 'S'},
                                         {clBtnHighlight, 'H'},
                                         {clBtnFace, 'F'},
                                         {cl3DDkShadow, 'D'}}),
              K.Expected)
        << K.Style;
  }
}

TEST(gxLookAndFeelPainterBase, SeparatorsAreCentredEngravedStrips) {
  auto P = MakePainter(); // separator size 2
  struct Case {
    TRect R;
    Integer Width;
    bool Vertical;
    TRect Expected;
  };
  // The strip starts at the middle less half its width, in whole numbers. For height 10 and width
  // 3 that is 5 - 1 = 4, so rows 4 to 6 are covered. Width 0 gives an empty rectangle on the
  // middle line, x = 5 for 3 to 8, and not an inverted one.
  const Case kCases[] = {{TRect(0, 0, 10, 20), 2, true, TRect(4, 0, 6, 20)},
                         {TRect(0, 0, 20, 10), 3, false, TRect(0, 4, 20, 7)},
                         {TRect(3, 3, 8, 8), 0, true, TRect(5, 3, 5, 8)}};
  for (const Case& K : kCases)
    EXPECT_EQ(P->GetSeparatorBounds(K.R, K.Width, K.Vertical), K.Expected);

  Surface S(10, 6, kBack);
  // The two lines are staggered to look engraved: the shadow in column 4 leaves out the last row
  // and the highlight in column 5 leaves out the first, so each has five of the six pixels.
  P->DrawSeparator(S.Canvas(), TRect(0, 0, 10, 6), true);
  EXPECT_EQ(S.Rows(TRect(0, 0, 10, 6), {{clBtnShadow, 'S'}, {clBtnHighlight, 'H'}}), (Rows{"....S.....", //
                                                                                           "....SH....", //
                                                                                           "....SH....", //
                                                                                           "....SH....", //
                                                                                           "....SH....", //
                                                                                           ".....H...."}));
  // The base itself has no separator width and draws nothing.
  auto ABase = MakeOwned<TgxCustomLookAndFeelPainter>();
  S.Fill(kBack);
  ABase->DrawSeparator(S.Canvas(), TRect(0, 0, 10, 6), false);
  EXPECT_EQ(S.Count(kBack), 60);
}

TEST(gxLookAndFeelPainterBase, BackgroundFillsUnlessTransparent) {
  auto P = MakePainter();
  Surface S(8, 8, kBack);
  // A transparent background without a bitmap leaves all 64 pixels alone, though a colour is
  // passed with it.
  P->DrawBackground(S.Canvas(), TRect(1, 1, 5, 5), true, clRed, nullptr);
  EXPECT_EQ(S.Count(kBack), 64);
  P->DrawBackground(S.Canvas(), TRect(1, 1, 5, 5), false, clRed, nullptr);
  EXPECT_EQ(S.BoxOf(clRed), TRect(1, 1, 5, 5));
  EXPECT_EQ(S.Count(clRed), 16);
  // A bitmap is drawn even with the transparent flag set, so the flag governs the colour fill and
  // not the picture. The 2 x 2 tile has to repeat to cover the 4 x 4 target, and the exact box
  // shows that it is cut at the target's edges.
  Surface ATile(2, 2, clBlue);
  P->DrawBackground(S.Canvas(), TRect(4, 4, 8, 8), true, clRed, ATile.Bitmap());
  EXPECT_EQ(S.BoxOf(clBlue), TRect(4, 4, 8, 8));
}

TEST(gxLookAndFeelPainterBase, ContentFillsThenWritesText) {
  auto P = MakePainter();
  // Antialiasing is off so that text consists purely of the text colour. Blended edge pixels would
  // belong to neither colour and break the pixel sums below.
  auto AFont = MakeOwned<TFont>();
  AFont->SetName(u"Arial");
  AFont->SetHeight(-13);
  AFont->SetQuality(fqNonAntialiased);
  const TRect R(2, 2, 40, 22);

  // No text: the background only.
  Surface S(44, 24, kBack);
  P->DrawContent(S.Canvas(), R, R, gxbsNormal, taCenter, vaCenter, false, false, String(), AFont.get(),
                 clBlack, clRed, nullptr);
  // R is 38 x 20, so 760 pixels must be red. Together with the box check this proves a solid fill
  // inside R and none outside it.
  EXPECT_EQ(S.Count(clRed), R.Width() * R.Height());
  EXPECT_EQ(S.BoxOf(clRed), R);

  // With text: only the background colour and the text colour inside, the brush solid again afterwards.
  S.Fill(kBack);
  P->DrawContent(S.Canvas(), R, R, gxbsNormal, taCenter, vaCenter, false, false, u"Wx", AFont.get(), clBlack,
                 clRed, nullptr);
  // A loose lower bound, since the exact glyph pixels depend on the installed font. It only shows
  // that text was written.
  EXPECT_GT(S.Count(clBlack), 10);
  // The counts cover the whole surface, so red and black must add up to exactly 760. A blended
  // pixel inside R would lower the sum, and text spilling out of R would raise it.
  EXPECT_EQ(S.Count(clRed) + S.Count(clBlack), R.Width() * R.Height());
  EXPECT_EQ(S.Canvas()->Brush()->Style(), bsSolid);

  // An event that draws the background itself: nothing is filled, the text is still written.
  S.Fill(kBack);
  TRect AEventBounds;
  // Returning true tells DrawContent that the background is done. The handler only records the
  // rectangle it was given and paints nothing, so any red pixel afterwards would come from the
  // painter's own fill.
  const TgxDrawBackgroundEvent AOnDrawBackground = [&](TgxCanvas*, const TRect& ABounds) {
    AEventBounds = ABounds;
    return true;
  };
  P->DrawContent(S.Canvas(), R, R, gxbsNormal, taCenter, vaCenter, false, false, u"Wx", AFont.get(), clBlack,
                 clRed, AOnDrawBackground);
  EXPECT_EQ(AEventBounds, R);
  EXPECT_EQ(S.Count(clRed), 0);
  EXPECT_GT(S.Count(clBlack), 10);

  // An event that declines: the colour fills as usual.
  S.Fill(kBack);
  // Returning false hands the background back to the painter. Without that fallback a handler that
  // cares about some cells only would leave the others unpainted.
  P->DrawContent(S.Canvas(), R, R, gxbsNormal, taCenter, vaCenter, false, false, String(), AFont.get(),
                 clBlack, clRed, [](TgxCanvas*, const TRect&) { return false; });
  EXPECT_EQ(S.Count(clRed), R.Width() * R.Height());
}

// ---------------------------------------------------------------------------------------------------
// Sheets checked by eye

namespace {

// Cells of 20 x 20 pixels on a sheet; each element is drawn in its cell less 2 pixels.
TRect Cell(Integer ACol, Integer ARow, Integer AWidthInCells = 1) {
  // Cell(11, 0, 3), for example, is (222, 2, 278, 18). A wide cell also takes in the gaps between
  // the columns it spans, so it is 56 pixels wide and not 3 * 16.
  return TRect(ACol * 20 + 2, ARow * 20 + 2, (ACol + AWidthInCells) * 20 - 2, ARow * 20 + 18);
}

} // namespace

TEST(gxLookAndFeelPainterBase, PrimitivesSheet) {
  auto P = MakePainter();
  // Sixteen columns by six rows of cells, of which rows 0 to 4 are used. Moving an element to
  // another cell changes the stored picture.
  Surface S(320, 120, clBtnFace);
  TgxCanvas* C = S.Canvas();
  const TgxArrowDirection kDirections[] = {adUp, adDown, adLeft, adRight};
  const TgxButtonState kStates[] = {gxbsNormal, gxbsHot, gxbsPressed, gxbsDisabled};

  // Row 0: coloured arrows, state arrows, the button arrow and the collapse arrows.
  for (Integer I = 0; I < 4; I++)
    P->DrawArrow(C, Cell(I, 0), kDirections[I], clBlack);
  // The states go to columns 4 to 7, and the last flag alternates, on for normal and pressed and
  // off for hot and disabled, so both of its values appear on the sheet.
  for (Integer I = 0; I < 4; I++)
    P->DrawArrow(C, Cell(4 + I, 0), kStates[I], adDown, I % 2 == 0);
  P->DrawButtonArrow(C, Cell(8, 0), clNavy);
  P->DrawCollapseArrow(C, Cell(9, 0), clBlack, 1);
  P->DrawCollapseArrow(C, Cell(10, 0), clBlack, 2);
  P->DrawMonthHeaderArrows(C, Cell(11, 0, 3), TgxArrowDirections{adLeft, adRight}, 0, clWindowText);

  // Row 1: scroll-bar arrows in four directions, normal, disabled (engraved) and pressed (shifted).
  P->TextShift = 1;
  // Normal arrows take columns 0 to 3, disabled ones 4 to 7 and pressed ones 8 to 11. White is
  // laid under the normal and pressed ones; the disabled ones stay on the button face, where the
  // light copy of the engraving can be seen.
  for (Integer I = 0; I < 4; I++) {
    C->FillRect(Cell(I, 1), clWhite);
    P->DrawScrollBarArrow(C, Cell(I, 1), gxbsNormal, kDirections[I]);
    P->DrawScrollBarArrow(C, Cell(4 + I, 1), gxbsDisabled, kDirections[I]);
    C->FillRect(Cell(8 + I, 1), clWhite);
    P->DrawScrollBarArrow(C, Cell(8 + I, 1), gxbsPressed, kDirections[I]);
  }

  // Row 2: expand crosses and marks, close crosses, pins and sorting marks.
  for (const bool AExpanded : {false, true}) {
    // Picks the column within each pair: the collapsed, normal, pinned or first-direction variant
    // on the left and its counterpart on the right.
    const Integer I = AExpanded ? 1 : 0;
    // A 9 x 9 box inside the cell, (5, 45, 14, 54) for the first one. It has the same odd size as
    // in the cross test, so the strokes keep a single centre pixel.
    const TRect ABox(Cell(I, 2).Left + 3, Cell(I, 2).Top + 3, Cell(I, 2).Left + 12, Cell(I, 2).Top + 12);
    C->FillRect(ABox, clWindow);
    C->FrameRect(ABox, clBtnShadow);
    P->DrawExpandButtonCross(C, ABox, AExpanded, clBtnText);
    P->DrawExpandMark(C, Cell(2 + I, 2), clBtnText, AExpanded);
    P->DrawButtonCross(C, Cell(4 + I, 2), clBtnText, AExpanded ? gxbsPressed : gxbsNormal);
    P->DrawPin(C, Cell(6 + I, 2), clBtnText, !AExpanded);
    P->DrawSortingArrow(C, Cell(8 + I, 2), clBtnShadow, clBtnHighlight, !AExpanded);
    P->DrawSummarySortingArrow(C, Cell(10 + I, 2), clBtnShadow, clBtnHighlight, !AExpanded);
  }

  // Row 3: container borders of each style, width 2, blue, on white.
  for (Integer AStyle = cbsNone; AStyle <= cbsOffice11; AStyle++) {
    // A style takes two columns starting at twice its value. Column 14 is used below, so a style
    // with value 7 would be drawn over and needs a wider sheet.
    const TRect R = Cell(2 * AStyle, 3, 2);
    C->FillRect(R, clWhite);
    P->DrawContainerBorder(C, R, TgxContainerBorderStyle(AStyle), 2, clBlue, gxBordersAll);
  }
  C->FillRect(Cell(14, 3, 2), clWhite);
  // A partial 3D border for comparison with the full one: left and bottom edges only, with a width
  // argument of 1.
  P->DrawContainerBorder(C, Cell(14, 3, 2), cbs3D, 1, clBlue, TgxBorders{bLeft, bBottom});

  // Row 4: separators, content with and without text, and backgrounds.
  P->DrawSeparator(C, Cell(0, 4), true);
  P->DrawSeparator(C, Cell(1, 4, 2), false);
  // Here the strip itself is handed over, four pixels wide, whereas DrawSeparator above gets a
  // whole cell and finds the strip in its middle.
  P->DoDrawSeparator(C, TRect(Cell(3, 4).Left, Cell(3, 4).Top, Cell(3, 4).Left + 4, Cell(3, 4).Bottom), true);
  auto AFont = MakeOwned<TFont>();
  // The font is set without antialiasing again, so that the text on the sheet has hard edges and
  // compares pixel by pixel.
  AFont->SetName(u"Arial");
  AFont->SetHeight(-11);
  AFont->SetQuality(fqNonAntialiased);
  P->DrawContent(C, Cell(4, 4, 3), Cell(4, 4, 3), gxbsNormal, taCenter, vaCenter, false, false, u"Content",
                 AFont.get(), clWindowText, clWindow, nullptr);
  P->DrawContent(C, Cell(7, 4, 3), Cell(7, 4, 3), gxbsNormal, taLeftJustify, vaTop, false, true,
                 u"A long text cut short", AFont.get(), clBlue, clInfoBk, nullptr);
  P->DrawBackground(C, Cell(10, 4, 2), false, clHighlight, nullptr);

  // The whole sheet is compared at once, so an intended change to a single element needs the
  // stored picture renewed. Check the new one by eye first, since the comparison then accepts
  // whatever was stored.
  EXPECT_TRUE(kxtest::MatchesGolden(S.Image(), "gxLookAndFeelPainters_primitives.png"));
}

TEST(gxLookAndFeelPainterBase, ImagesSheet) {
  // Three rows at y = 4, 150 and 210. The tallest images of the first row are 130 high and end at
  // 134, and the last row has 16 pixels left.
  Surface S(500, 226, 0xF0F0F0);
  TgxCanvas* C = S.Canvas();
  // The running left edge of the next picture, shared by Place and the bitmap loop. It is set back
  // to 4 at the start of a new row; without that the row would continue where the previous one
  // ended.
  Integer X = 4;
  // Draws at the image's own size, so StretchDraw does not scale, then moves X on by the width and
  // a gap of 6. As X is captured by reference, the order of the calls fixes the layout.
  const auto Place = [&](TkxGPImage* AImage, Integer Y) {
    AImage->StretchDraw(C->Handle(), TRect(X, Y, X + AImage->Width(), Y + AImage->Height()));
    X += AImage->Width() + 6;
  };

  // The painter's eight images and the command-link glyph.
  auto P = MakePainter();
  // The widths add up to 411 and the eight gaps to 48, so starting from 4 the command-link glyph
  // lands at x = 463 on a sheet 500 wide. A wider image here pushes it towards the edge.
  for (TkxSmartImage* AImage :
       {P->GetBackButton(), P->GetClockFace(), P->GetClockGlass(), P->GetFixedGroupIndicator(),
        P->GetMapPushpin(), P->GetNavigationBarCustomizationButton(), P->GetRatingControlIndicator(),
        P->GetSearchButtonGlyph()})
    Place(AImage, 4);
  auto AGlyph = MakeOwned<TkxSmartImage>();
  AGlyph->LoadFromResource(HInstance, u"GX_COMMANDLINKGLYPH", u"PNG");
  Place(AGlyph.get(), 4);

  // The style icons of the built-in painters, small and large, then the default skin icons.
  X = 4;
  for (const char16_t* AName : {u"Flat", u"Native", u"Office11", u"Standard", u"UltraFlat"}) {
    // A new painter per name, because the details keep the name they were first built with. D
    // comes from this painter and is drawn before the painter goes at the end of the pass.
    auto AStyle = MakePainter(AName);
    TkxSkinDetails* D = AStyle->GetLookAndFeelPainterDetails();
    Place(D->GetIcon(sis16), 150);
    Place(D->GetIcon(sis48), 150);
  }
  auto ADefaults = MakeOwned<TkxSkinDetails>();
  // The default icons have to be put in with ResetIcon before they are fetched. They are the same
  // pictures that a painter without style icons falls back to.
  ADefaults->ResetIcon(sis16);
  ADefaults->ResetIcon(sis48);
  Place(ADefaults->GetIcon(sis16), 150);
  Place(ADefaults->GetIcon(sis48), 150);

  // The seven indicator bitmaps.
  X = 4;
  for (const char16_t* AName : {u"GX_ARROWBITMAP", u"GX_EDITBITMAP", u"GX_INSERTBITMAP", u"GX_MULTIDOTBITMAP",
                                u"GX_MULTIARROWBITMAP", u"GX_FILTERBITMAP", u"GX_SORTBYSUMMARYVALUE"}) {
    // These are plain bitmaps, which Place does not take, so they are drawn through the canvas and
    // X is advanced by hand with the same gap of 6.
    auto ABitmap = MakeOwned<TBitmap>();
    ABitmap->LoadFromResourceName(HInstance, AName);
    C->Draw(X, 210, ABitmap.get());
    X += ABitmap->Width() + 6;
  }

  // Covers the look of the embedded pictures, where the earlier image test checks their sizes.
  // Replacing a resource therefore needs the stored sheet renewed too.
  EXPECT_TRUE(kxtest::MatchesGolden(S.Image(), "gxLookAndFeelPainters_images.png"));
}
