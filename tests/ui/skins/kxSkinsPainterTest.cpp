// The skin painter's shared operations: every colour from its source in the skin, or the Office 11 colour
// where the rule falls back; the scheduler's resource colours; text drawn over skin elements; the grey of
// a disabled bitmap; rectangles grown outside their borders; and a skin that cannot be read, told once and
// drawn the Office 11 way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/runtime/Resources.h"
#include "tests/ui/skins/SkinPainterTestSupport.h"
#include "ui/skins/kxSkinsStrs.h"

namespace {

using paintertest::Rgb;
using paintertest::Surface;
using skinpaintertest::Differences;
using skinpaintertest::Painters;
using skinpaintertest::PainterWithSkin;
using TInfo = TkxSkinLookAndFeelPainterInfo;
using TPainter = TgxCustomLookAndFeelPainter;

// Fill colour of the surfaces. It differs from the clBlack text and the clRed background used
// below, so counting its pixels tells how much of a surface was left untouched.
constexpr TColor kPaper = TColor(0x00123456);

// ---------------------------------------------------------------------------------------------------
// Colours

// How an operation treats a source holding no valid colour: it falls back on the Office 11 colour
// (Valid), returns the value as it is (Present), or falls back only on clDefault (NotDefault).
enum Rule { Valid, Present, NotDefault };

// Puts a value into the source; false when the skin has no such source.
using TSetSource = std::function<bool(TInfo*, TColor)>;

// Wraps a field accessor into a setter that writes the skin's own colour object. The write goes to
// the live skin info of the painter, so the value stays there until another row or test overwrites
// it.
TSetSource SkinColor(std::function<TkxSkinColor*(TInfo*)> AField) {
  // AField is captured by value, because the parameter is gone by the time the table calls the
  // setter.
  return [AField](TInfo* I, TColor V) {
    // A null field means that the skin lacks this colour. It is reported as false instead of being
    // dereferenced, and the colour test turns that into a failure naming the row.
    TkxSkinColor* C = AField(I);
    if (C) C->SetValue(V);
    return C != nullptr;
  };
}
// Like SkinColor, but for a colour that belongs to an element, written with SetColor. A null
// element gives false.
TSetSource ElementColor(std::function<TkxSkinElement*(TInfo*)> AField) {
  return [AField](TInfo* I, TColor V) {
    TkxSkinElement* E = AField(I);
    if (E) E->SetColor(V);
    return E != nullptr;
  };
}
// Writes the text colour of an element and leaves the colour set by ElementColor alone, so two
// rows can test the same element, as the FooterPanel rows do.
TSetSource ElementText(std::function<TkxSkinElement*(TInfo*)> AField) {
  return [AField](TInfo* I, TColor V) {
    TkxSkinElement* E = AField(I);
    if (E) E->SetTextColor(V);
    return E != nullptr;
  };
}

// X is pasted after the arrow, so it may carry an index as well as a name: FIELD(VGridLine[1])
// returns I->VGridLine[1].
#define FIELD(X) [](TInfo* I) { return I->X; }
// The operation, and the inherited operation it falls back on (of another operation where it defers to
// that one).
#define OP(X) OPVIA(X, X)
// Expands to two lambdas with a comma between them, which fill both Op and Inherited of a ColorRow
// initialiser. The qualified call in the second one names the Office 11 method directly, so the
// skin painter's override is bypassed although the object is a skin painter. Y differs from X
// where the skin painter answers through another operation: FooterSeparatorColor is expected to
// fall back on the Office 11 DefaultGridLineColor.
#define OPVIA(X, Y)                                                                                          \
  [](TPainter* P) { return P->X; },                                                                          \
      [](TkxSkinLookAndFeelPainter* P) { return P->TgxOffice11LookAndFeelPainter::Y; }

// One operation with the place its colour comes from. The members are filled by position, and OP
// or OPVIA supplies the second and third together, so their order must match the macro.
struct ColorRow {
  const char* Name;
  // Takes the base class pointer, so the call goes through the common painter interface, as it
  // does for a caller that does not know which painter it holds.
  std::function<TColor(TPainter*)> Op;
  // Needs the skin painter's own type, because the call is qualified with its Office 11 base
  // class.
  std::function<TColor(TkxSkinLookAndFeelPainter*)> Inherited;
  TSetSource Source;
  // What the operation is expected to return once its source holds no valid colour.
  Rule Fallback;
};

// The table is built on the first call and then shared. Several rows use the same source under
// different rules: with clNone in ContentColor, DefaultContentColor must give the Office 11
// colour, while DefaultSchedulerBackgroundColor must give clNone back. A new row needs the rule of
// its own operation, not the rule of its source.
const std::vector<ColorRow>& ColorRows() {
  static const std::vector<ColorRow> kRows = {
      {"DefaultContentColor", OP(DefaultContentColor()), SkinColor(FIELD(ContentColor)), Valid},
      {"DefaultGridDetailsSiteColor", OP(DefaultGridDetailsSiteColor()), SkinColor(FIELD(ContentColor)),
       Valid},
      {"GetCustomizationFormListBackgroundColor", OP(GetCustomizationFormListBackgroundColor()),
       SkinColor(FIELD(ContentColor)), Valid},
      {"DefaultChartHistogramPlotColor", OPVIA(DefaultChartHistogramPlotColor(), DefaultContentColor()),
       SkinColor(FIELD(ContentColor)), Valid},
      {"DefaultContentEvenColor", OP(DefaultContentEvenColor()), SkinColor(FIELD(ContentEvenColor)), Valid},
      {"DefaultContentOddColor", OP(DefaultContentOddColor()), SkinColor(FIELD(ContentOddColor)), Valid},
      {"DefaultContentTextColor", OP(DefaultContentTextColor()), SkinColor(FIELD(ContentTextColor)), Valid},
      {"DefaultEditorBackgroundColorEx", OP(DefaultEditorBackgroundColorEx(esckNormal)),
       SkinColor(FIELD(EditorBackgroundColors[esckNormal])), Valid},
      {"DefaultEditorTextColorEx", OP(DefaultEditorTextColorEx(esckDisabled)),
       SkinColor(FIELD(EditorTextColors[esckDisabled])), Valid},
      {"DefaultFilterBoxTextColor", OP(DefaultFilterBoxTextColor()), ElementText(FIELD(FilterPanel)),
       Present},
      {"DefaultFixedSeparatorColor", OP(DefaultFixedSeparatorColor()), ElementColor(FIELD(GridFixedLine)),
       Present},
      {"DefaultRecordSeparatorColor", OP(DefaultRecordSeparatorColor()), ElementColor(FIELD(GridFixedLine)),
       Present},
      {"DefaultFooterColor", OP(DefaultFooterColor()), ElementColor(FIELD(FooterPanel)), Present},
      {"DefaultFooterTextColor", OP(DefaultFooterTextColor()), ElementText(FIELD(FooterPanel)), Present},
      {"DefaultGridLineColor", OP(DefaultGridLineColor()), ElementColor(FIELD(GridLine)), Present},
      {"FooterSeparatorColor", OPVIA(FooterSeparatorColor(), DefaultGridLineColor()),
       ElementColor(FIELD(GridLine)), Present},
      {"DefaultGroupColor", OP(DefaultGroupColor()), ElementColor(FIELD(GridGroupRow)), Present},
      {"DefaultGroupTextColor", OP(DefaultGroupTextColor()), ElementText(FIELD(GridGroupRow)), Present},
      {"DefaultGroupByBoxTextColor", OP(DefaultGroupByBoxTextColor()), ElementText(FIELD(GridGroupByBox)),
       Present},
      {"DefaultHeaderBackgroundColor", OP(DefaultHeaderBackgroundColor()),
       SkinColor(FIELD(HeaderBackgroundColor)), Present},
      {"DefaultHeaderBackgroundTextColor", OP(DefaultHeaderBackgroundTextColor()),
       SkinColor(FIELD(HeaderBackgroundTextColor)), Present},
      {"DefaultHeaderColor", OP(DefaultHeaderColor()), ElementColor(FIELD(Header)), Present},
      {"DefaultHeaderTextColor", OP(DefaultHeaderTextColor()), ElementText(FIELD(Header)), Present},
      {"DefaultDateNavigatorHeaderColor", OPVIA(DefaultDateNavigatorHeaderColor(), DefaultHeaderColor()),
       ElementColor(FIELD(Header)), Present},
      {"DefaultDateNavigatorHeaderTextColor",
       OPVIA(DefaultDateNavigatorHeaderTextColor(true), DefaultHeaderTextColor()), ElementText(FIELD(Header)),
       Present},
      {"DefaultHyperlinkTextColor", OP(DefaultHyperlinkTextColor()), SkinColor(FIELD(HyperLinkTextColor)),
       Valid},
      {"DefaultPreviewTextColor", OPVIA(DefaultPreviewTextColor(), DefaultHyperlinkTextColor()),
       SkinColor(FIELD(HyperLinkTextColor)), Valid},
      {"DefaultInactiveColor", OP(DefaultInactiveColor()), SkinColor(FIELD(InactiveColor)), Valid},
      {"DefaultInactiveTextColor", OP(DefaultInactiveTextColor()), SkinColor(FIELD(InactiveTextColor)),
       Valid},
      {"LayoutControlEmptyAreaColor", OP(LayoutControlEmptyAreaColor()), SkinColor(FIELD(LayoutControlColor)),
       Present},
      {"DefaultSelectionColor", OP(DefaultSelectionColor()), SkinColor(FIELD(SelectionColor)), Present},
      {"DefaultSelectionTextColor", OP(DefaultSelectionTextColor()), SkinColor(FIELD(SelectionTextColor)),
       Present},
      {"DefaultGridOptionsTreeViewCategoryColor selected",
       OPVIA(DefaultGridOptionsTreeViewCategoryColor(true), DefaultSelectionColor()),
       SkinColor(FIELD(SelectionColor)), Present},
      {"DefaultGridOptionsTreeViewCategoryColor",
       OPVIA(DefaultGridOptionsTreeViewCategoryColor(false), DefaultGroupColor()),
       ElementColor(FIELD(GridGroupRow)), Present},
      {"DefaultGridOptionsTreeViewCategoryTextColor selected",
       OPVIA(DefaultGridOptionsTreeViewCategoryTextColor(true), DefaultSelectionTextColor()),
       SkinColor(FIELD(SelectionTextColor)), Present},
      {"DefaultGridOptionsTreeViewCategoryTextColor",
       OPVIA(DefaultGridOptionsTreeViewCategoryTextColor(false), DefaultGroupTextColor()),
       ElementText(FIELD(GridGroupRow)), Present},
      {"DefaultSeparatorColor", OP(DefaultSeparatorColor()), ElementColor(FIELD(CardViewSeparator)), Present},
      {"DefaultSizeGripAreaColor", OP(DefaultSizeGripAreaColor()), ElementColor(FIELD(FormContent)),
       NotDefault},
      {"DefaultTabTextColor", OP(DefaultTabTextColor()), SkinColor(FIELD(TabTextColor)), Valid},
      {"DefaultTreeListGridLineColor", OP(DefaultTreeListGridLineColor()),
       SkinColor(FIELD(TreeListGridLineColor)), Valid},
      {"DefaultTreeListTreeLineColor", OP(DefaultTreeListTreeLineColor()),
       SkinColor(FIELD(TreeListTreeLineColor)), Valid},
      {"DefaultSchedulerBackgroundColor", OP(DefaultSchedulerBackgroundColor()),
       SkinColor(FIELD(ContentColor)), Present},
      {"DefaultSchedulerControlColor", OP(DefaultSchedulerControlColor()), SkinColor(FIELD(ContentColor)),
       Present},
      {"DefaultSchedulerBorderColor", OP(DefaultSchedulerBorderColor()),
       SkinColor(FIELD(ContainerBorderColor)), Present},
      {"DefaultSchedulerViewContentColor", OP(DefaultSchedulerViewContentColor()),
       SkinColor(FIELD(SchedulerResourceColors[0])), NotDefault},
      {"DefaultSchedulerViewTextColor", OP(DefaultSchedulerViewTextColor()),
       ElementText(FIELD(SchedulerAppointment[1])), Present},
      {"DefaultSchedulerViewSelectedTextColor",
       OPVIA(DefaultSchedulerViewSelectedTextColor(), DefaultSchedulerViewTextColor()),
       ElementText(FIELD(SchedulerAppointment[1])), Present},
      {"DefaultSchedulerNavigatorColor", OP(DefaultSchedulerNavigatorColor()),
       SkinColor(FIELD(SchedulerNavigatorColor)), Present},
      {"DefaultSchedulerTimeRulerColor", OP(DefaultSchedulerTimeRulerColor()),
       ElementColor(FIELD(SchedulerTimeRuler)), Valid},
      {"DefaultSchedulerTimeRulerTextColor", OP(DefaultSchedulerTimeRulerTextColor()),
       ElementText(FIELD(SchedulerTimeRuler)), Valid},
      {"DefaultTimeGridMajorScaleTextColor", OP(DefaultTimeGridMajorScaleTextColor()),
       ElementText(FIELD(SchedulerTimeGridHeader[0])), Valid},
      {"DefaultTimeGridMinorScaleTextColor",
       OPVIA(DefaultTimeGridMinorScaleTextColor(), DefaultTimeGridMajorScaleTextColor()),
       ElementText(FIELD(SchedulerTimeGridHeader[0])), Valid},
      {"DefaultDateNavigatorTextColor", OP(DefaultDateNavigatorTextColor()),
       SkinColor(FIELD(CalendarDayTextColor)), Valid},
      {"DefaultDateNavigatorHolydayTextColor", OP(DefaultDateNavigatorHolydayTextColor()),
       SkinColor(FIELD(CalendarHolidayTextColor)), Valid},
      {"DefaultDateNavigatorInactiveTextColor", OP(DefaultDateNavigatorInactiveTextColor()),
       SkinColor(FIELD(CalendarInactiveDayTextColor)), Valid},
      {"DefaultDateNavigatorSelectionColor", OP(DefaultDateNavigatorSelectionColor()),
       SkinColor(FIELD(CalendarSelectedDayColor)), Valid},
      {"DefaultDateNavigatorSelectionTextColor", OP(DefaultDateNavigatorSelectionTextColor()),
       SkinColor(FIELD(CalendarSelectedDayTextColor)), Valid},
      {"DefaultDateNavigatorSeparator1Color", OP(DefaultDateNavigatorSeparator1Color()),
       SkinColor(FIELD(CalendarSeparatorColor)), Valid},
      {"DefaultDateNavigatorTodayFrameColor", OP(DefaultDateNavigatorTodayFrameColor()),
       SkinColor(FIELD(CalendarTodayFrameColor)), Valid},
      {"DefaultDateNavigatorTodayTextColor", OP(DefaultDateNavigatorTodayTextColor()),
       SkinColor(FIELD(CalendarTodayTextColor)), Valid},
      {"DefaultVGridBandLineColor", OP(DefaultVGridBandLineColor()), ElementColor(FIELD(VGridLine[1])),
       Present},
      {"DefaultVGridLineColor", OP(DefaultVGridLineColor()), ElementColor(FIELD(VGridLine[0])), Present},
      {"DefaultVGridCategoryColor", OP(DefaultVGridCategoryColor()), ElementColor(FIELD(VGridCategory)),
       Present},
      {"DefaultVGridCategoryTextColor", OP(DefaultVGridCategoryTextColor()),
       ElementText(FIELD(VGridCategory)), Present},
      {"DefaultVGridHeaderColor", OP(DefaultVGridHeaderColor()), ElementColor(FIELD(VGridRowHeader)),
       Present},
      {"DefaultVGridHeaderTextColor", OP(DefaultVGridHeaderTextColor()), ElementText(FIELD(VGridRowHeader)),
       Present},
      {"GridGroupRowStyleOffice11ContentColor", OP(GridGroupRowStyleOffice11ContentColor(true)),
       SkinColor(FIELD(GridGroupRowStyleOffice11ContentColor)), Present},
      {"GridGroupRowStyleOffice11SeparatorColor", OP(GridGroupRowStyleOffice11SeparatorColor()),
       SkinColor(FIELD(GridGroupRowStyleOffice11SeparatorColor)), Present},
      {"GridGroupRowStyleOffice11TextColor", OP(GridGroupRowStyleOffice11TextColor()),
       SkinColor(FIELD(GridGroupRowStyleOffice11TextColor)), Present},
      {"PivotGridHeadersAreaColor", OP(PivotGridHeadersAreaColor()), ElementColor(FIELD(GridGroupByBox)),
       Valid},
      {"PivotGridHeadersAreaTextColor", OP(PivotGridHeadersAreaTextColor()),
       ElementText(FIELD(GridGroupByBox)), Valid},
      {"SpreadSheetContentColor", OP(SpreadSheetContentColor()), SkinColor(FIELD(SpreadSheetContentColor)),
       Valid},
      {"SpreadSheetContentTextColor", OP(SpreadSheetContentTextColor()),
       SkinColor(FIELD(SpreadSheetContentTextColor)), Valid},
      {"SpreadSheetFrozenPaneSeparatorColor", OP(SpreadSheetFrozenPaneSeparatorColor()),
       SkinColor(FIELD(SpreadSheetFrozenPaneSeparatorColor)), Valid},
      {"SpreadSheetGroupLineColor", OP(SpreadSheetGroupLineColor()),
       SkinColor(FIELD(SpreadSheetGroupLineColor)), Valid},
      {"SpreadSheetSelectionColor", OP(SpreadSheetSelectionColor()),
       SkinColor(FIELD(SpreadSheetSelectionColor)), Valid},
      {"CalcEditButtonTextColor", OP(CalcEditButtonTextColor(cbMC)),
       SkinColor(FIELD(CalcEditButtonTextColors[cbMC])), Valid},
      {"GaugeControlBackgroundColor", OP(GaugeControlBackgroundColor()), ElementColor(FIELD(GaugeBackground)),
       Valid},
      {"TrackBarTicksColor", OP(TrackBarTicksColor(true)), SkinColor(FIELD(TrackBarTickColor)), Present},
      {"PanelTextColor", OP(PanelTextColor()), ElementText(FIELD(GroupBoxClient)), Present},
      {"GroupBoxTextColor centre", OPVIA(GroupBoxTextColor(true, gxgpCenter), PanelTextColor()),
       ElementText(FIELD(GroupBoxClient)), Present},
      {"GetWindowContentTextColor", OP(GetWindowContentTextColor()), ElementText(FIELD(FormContent)),
       NotDefault},
      {"ScreenTipGetDescriptionTextColor", OP(ScreenTipGetDescriptionTextColor()),
       SkinColor(FIELD(ScreenTipItem)), Present},
      {"ScreenTipGetTitleTextColor", OP(ScreenTipGetTitleTextColor()), SkinColor(FIELD(ScreenTipTitleItem)),
       Present},
      {"GetContainerBorderColor", OP(GetContainerBorderColor(false)), SkinColor(FIELD(ContainerBorderColor)),
       Present},
      {"GetContainerBorderColor highlight", OP(GetContainerBorderColor(true)),
       SkinColor(FIELD(ContainerHighlightBorderColor)), Present},
      {"GetColorGalleryGlyphFrameColor",
       OPVIA(GetColorGalleryGlyphFrameColor(), GetContainerBorderColor(true)),
       SkinColor(FIELD(ContainerHighlightBorderColor)), Present},
      {"ProgressBarTextColorEx", OP(ProgressBarTextColorEx(false)),
       SkinColor(FIELD(ProgressBarTextColors[0])), Valid},
      {"ProgressBarTextColorEx filled", OP(ProgressBarTextColorEx(true)),
       SkinColor(FIELD(ProgressBarTextColors[1])), Valid},
      {"GetHintBorderColor", OP(GetHintBorderColor()),
       [](TInfo* I, TColor V) {
         // The hint border is read from the left side of the window's borders, which none of the
         // three setter helpers reaches, hence a setter of its own. It reports true without
         // testing for null, so the skin has to contain ScreenTipWindow.
         I->ScreenTipWindow->Borders()->Left()->SetColor(V);
         return true;
       },
       Present},
  };
  return kRows;
}

#undef FIELD
#undef OP
#undef OPVIA

// Foggy, read from its resource, with its sources set by the tests; a painter without a skin; and the
// Office 11 painter.
class SkinPainterColors : public ::testing::Test {
 protected:
  // Runs once for the whole suite. Both initialisers come before the painter is created and its
  // skin is read. A skin that fails to load leaves Skin() null instead of raising, so the
  // assertion is what stops the suite from running against plain Office 11 colours.
  static void SetUpTestSuite() {
    kxSkinsCoreInitialize();
    kxSkinsInitialize();
    FFoggy = new TkxSkinLookAndFeelPainter();
    FFoggy->Create(u"Foggy", HInstance);
    ASSERT_NE(FFoggy->GetSkinInfo()->Skin(), nullptr);
  }
  // FFoggy is a raw pointer without an owner, so it is freed here by hand, while the two painters
  // below are owned and go with each test object.
  static void TearDownTestSuite() {
    FFoggy->Free();
    FFoggy = nullptr;
  }

  // Shared by the tests of this fixture, which write into its skin. Each test must therefore set
  // the sources it reads and must not count on the colours Foggy was loaded with.
  static TkxSkinLookAndFeelPainter* FFoggy;
  // The empty name gives a painter without a skin, made anew for each test.
  TOwned<TkxSkinLookAndFeelPainter> FBare = MakeOwned<TkxSkinLookAndFeelPainter>(String(), HInstance);
  TOwned<TgxOffice11LookAndFeelPainter> FOffice11 = MakeOwned<TgxOffice11LookAndFeelPainter>();
};

TkxSkinLookAndFeelPainter* SkinPainterColors::FFoggy = nullptr;

// Each row goes through three states: a source with a colour, the same source without a valid one,
// and a painter with no skin. In the last state the inherited colour is expected whatever the
// row's rule is, since there is no source value to return.
TEST_F(SkinPainterColors, EachColourComesFromItsSourceElseTheOffice11Colour) {
  // The value grows by one in each byte per row, so the first row uses 0x000B0C0D and the second
  // 0x000C0D0E. No two rows share a value, and a colour left behind by an earlier row cannot pass
  // for the right one.
  TColor AValue = 0x000A0B0C;
  for (const ColorRow& ARow : ColorRows()) {
    SCOPED_TRACE(ARow.Name);
    AValue += 0x010101;
    // The source is set before the operation is called, and a missing source ends the test here,
    // because the comparisons after it would say nothing about this row.
    ASSERT_TRUE(ARow.Source(FFoggy->GetSkinInfo(), AValue)) << "Foggy has no such source";
    EXPECT_EQ(ARow.Op(FFoggy), AValue);
    // A source without a valid colour.
    const TColor AInvalid = ARow.Fallback == NotDefault ? clDefault : clNone;
    // NotDefault rows are given clDefault, the one value that makes them fall back; the others are
    // given clNone. The result of the setter is not needed, as the source was found to exist
    // above.
    ARow.Source(FFoggy->GetSkinInfo(), AInvalid);
    // DefaultFooterColor, a Present row, must return the clNone it was given. DefaultContentColor,
    // a Valid row, must return the inherited colour. Inherited is called on the same Foggy
    // painter, so both sides of the comparison come from one object.
    EXPECT_EQ(ARow.Op(FFoggy), ARow.Fallback == Present ? AInvalid : ARow.Inherited(FFoggy));
    // No skin at all.
    EXPECT_EQ(ARow.Op(FBare.get()), ARow.Inherited(FBare.get()));
  }
}

// The resource index is taken modulo 12; a negative index counts as 0.
TEST_F(SkinPainterColors, SchedulerResourceColoursByIndex) {
  TInfo* I = FFoggy->GetSkinInfo();
  // Every entry gets a colour of its own, from 0x000100 for entry 0 to 0x000C00 for entry 11, so
  // the colour returned tells which entry was picked.
  for (Integer K = 0; K < 12; K++)
    I->SchedulerResourceColors[K]->SetValue(0x000100 * (K + 1));
  // The names count from one while the array counts from zero, so entry 1 is ResourceColor02.
  EXPECT_EQ(I->SchedulerResourceColors[1]->Name(), u"ResourceColor02");
  struct Case {
    Integer Index, Entry;
  };
  // 12 wraps to entry 0, and 13 and 25 both wrap to entry 1. The negative cases need a check of
  // their own: -13 % 12 is -1 in C++, which would index before the array, so modulo alone is not
  // enough.
  const Case kCases[] = {{0, 0}, {1, 1}, {11, 11}, {12, 0}, {13, 1}, {25, 1}, {-1, 0}, {-13, 0}};
  for (const Case& K : kCases)
    EXPECT_EQ(FFoggy->DefaultSchedulerContentColor(K.Index), 0x000100 * (K.Entry + 1)) << K.Index;
  // The unused days of a year view are the first resource's colour made darker, more so in work time.
  EXPECT_EQ(FFoggy->DefaultSchedulerYearViewUnusedContentColor(false), kxGetDarkerColor(0x000100, 80));
  // Both year view colours are worked out from entry 0, so they depend on the 0x000100 written by
  // the loop above.
  EXPECT_EQ(FFoggy->DefaultSchedulerYearViewUnusedContentColor(true), kxGetDarkerColor(0x000100, 85));
  // Without a skin the index goes to the Office 11 rule instead. 13 lies past the twelve entries,
  // so a wrap made before the call would show here if the two results differed.
  EXPECT_EQ(FBare->DefaultSchedulerContentColor(13), FOffice11->DefaultSchedulerContentColor(13));
  // These two results are fixed system values and come from none of the colours set above,
  // although the painter has a skin.
  EXPECT_EQ(FFoggy->DefaultSchedulerEventColor(false), clWindow);
  EXPECT_EQ(FFoggy->DefaultDateNavigatorSeparator2Color(), clNone);
}

// An inactive or read-only editor without a colour of its own takes the normal editor's; without that
// either, the Office 11 colour of its kind.
TEST(SkinPainterEditorColors, InactiveAndReadOnlyFallBackOnTheNormalColour) {
  kxSkinsCoreInitialize();
  // The skin is built in memory with a single property, so any other colour the painter asks for
  // is missing and has to take its fallback.
  TkxSkin* ASkin = New<TkxSkin>(u"Editors");
  TkxSkinControlGroup* AEditors = ASkin->AddGroup(u"Editors");
  // The property must be stored under the name that EditTextColorsMap gives for the normal kind,
  // inside the Editors group. The cast is valid because Add is told to create a TkxSkinColor.
  static_cast<TkxSkinColor*>(
      AEditors->Properties()->Add(EditTextColorsMap[esckNormal], TkxSkinColor::StaticClass()))
      ->SetValue(0x00203040);
  TOwned<TkxSkinLookAndFeelPainter> APainter = PainterWithSkin(ASkin);
  TOwned<TgxOffice11LookAndFeelPainter> AOffice11 = MakeOwned<TgxOffice11LookAndFeelPainter>();
  // Only the normal colour exists, so the inactive and read-only kinds can get 0x00203040 only by
  // way of it.
  for (const TgxEditStateColorKind AKind : {esckNormal, esckInactive, esckReadOnly})
    EXPECT_EQ(APainter->DefaultEditorTextColorEx(AKind), 0x00203040) << AKind;
  // The disabled kind does not borrow the normal text colour. It goes straight to Office 11, even
  // though a normal colour is present.
  EXPECT_EQ(APainter->DefaultEditorTextColorEx(esckDisabled),
            AOffice11->DefaultEditorTextColorEx(esckDisabled));
  // The skin has no background colour at all, so the second step of the fallback is reached. The
  // read-only kind must then get the Office 11 colour for read-only, not the one for normal.
  for (const TgxEditStateColorKind AKind : {esckNormal, esckReadOnly})
    EXPECT_EQ(APainter->DefaultEditorBackgroundColorEx(AKind),
              AOffice11->DefaultEditorBackgroundColorEx(AKind))
        << AKind;
}

// ---------------------------------------------------------------------------------------------------
// Text, the disabled grey, grown rectangles

// With a skin, text only: no background, the brush left solid; the flags from the alignments and the two
// switches. Without a skin nothing lies under the text, so it is the Office 11 text over its background.
TEST(SkinPainterText, DrawContentDrawsTheTextAloneWithTheMappedFlags) {
  kxSkinsCoreInitialize();
  // A skin with no elements is enough: what matters to DrawContent here is that a skin is present,
  // not what it holds.
  TOwned<TkxSkinLookAndFeelPainter> APainter = PainterWithSkin(New<TkxSkin>(u"Text"));
  const TRect R(2, 2, 90, 30);
  struct Case {
    TAlignment Horz;
    TgxAlignmentVert Vert;
    bool MultiLine, Ellipsis;
    Integer Flags;
  };
  // MultiLine replaces gxtfSingleLine with gxtfWordBreak, and Ellipsis adds gxtfEndEllipsis. The
  // three rows between them cover each horizontal and each vertical alignment once.
  const Case kCases[] = {
      {taLeftJustify, vaTop, false, false, gxtfLeft | gxtfTop | gxtfSingleLine},
      {taRightJustify, vaBottom, false, true, gxtfRight | gxtfBottom | gxtfSingleLine | gxtfEndEllipsis},
      {taCenter, vaCenter, true, false, gxtfHCenter | gxtfVCenter | gxtfWordBreak},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Flags);
    // A takes what the painter draws, and E the same text drawn by hand with the expected flags.
    Surface A(96, 34, kPaper), E(96, 34, kPaper);
    APainter->DrawContent(A.Canvas(), R, R, gxbsNormal, K.Horz, K.Vert, K.MultiLine, K.Ellipsis,
                          u"Lorem ipsum dolor sit amet", nullptr, clBlack, clRed, nullptr);
    // clRed is passed as the background colour, so a single red pixel would show that the
    // background was filled.
    EXPECT_EQ(A.Count(clRed), 0) << "a background was drawn";
    // Checked before E's brush is touched. The painter must leave its canvas with a solid brush,
    // or whatever is filled next on that canvas would be affected.
    EXPECT_EQ(A.Canvas()->Brush()->Style(), bsSolid);
    E.Canvas()->Font()->SetColor(clBlack);
    // The clear brush keeps the reference text from filling the area behind its letters, which
    // would make E differ from a surface holding text alone.
    E.Canvas()->Brush()->SetStyle(bsClear);
    E.Canvas()->DrawTexT(u"Lorem ipsum dolor sit amet", R, K.Flags);
    EXPECT_EQ(Differences(A, E), 0);
    // Two blank surfaces would also compare equal, so this makes sure that some text was really
    // drawn.
    EXPECT_LT(A.Count(kPaper), 96 * 34);
  }
  Surface S(96, 34, kPaper);
  // Empty text with a skin must leave all 96 * 34 pixels as they were, because neither letters nor
  // a background are drawn.
  APainter->DrawContent(S.Canvas(), R, R, gxbsNormal, taLeftJustify, vaTop, false, false, u"", nullptr,
                        clBlack, clRed, nullptr);
  EXPECT_EQ(S.Count(kPaper), 96 * 34);

  TOwned<TkxSkinLookAndFeelPainter> ABare = MakeOwned<TkxSkinLookAndFeelPainter>(String(), HInstance);
  TOwned<TgxOffice11LookAndFeelPainter> AOffice11 = MakeOwned<TgxOffice11LookAndFeelPainter>();
  // Footer and non-footer, each with and without text, compared with the real Office 11 painter
  // instead of hand-made flags.
  for (const bool AIsFooter : {false, true})
    for (const String& AText : {String(u"Lorem ipsum"), String()}) {
      Surface A(96, 34, kPaper), E(96, 34, kPaper);
      ABare->DrawContent(A.Canvas(), R, R, gxbsHot, taCenter, vaCenter, false, false, AText, nullptr, clBlack,
                         clRed, nullptr, AIsFooter);
      AOffice11->DrawContent(E.Canvas(), R, R, gxbsHot, taCenter, vaCenter, false, false, AText, nullptr,
                             clBlack, clRed, nullptr, AIsFooter);
      EXPECT_EQ(Differences(A, E), 0) << AIsFooter;
      // This holds for the empty text too, the opposite of the skinned case above: without a skin
      // the background fills R whether or not there is anything to write.
      EXPECT_EQ(A.Count(kPaper, R), 0) << "the background covers the rectangle";
    }
}

// The expected greys all fit (blue + green + red + 2 * alpha) div 5, rounded down. Alpha counts
// twice, which is why a black pixel with alpha 128 becomes 51 and not 0. The largest possible sum
// is 5 * 255 = 1275, which gives 255, so the result always fits a byte.
TEST(SkinPainterRoutines, MakeDisableTurnsEveryPixelGreyKeepingItsAlpha) {
  struct Case {
    Byte Blue, Green, Red, Alpha;
    Byte Grey;
  };
  const Case kCases[] = {
      {0, 0, 255, 255, 153},     // opaque pure red: (510 + 255) div 5
      {255, 255, 255, 255, 255}, // white stays white
      {0, 0, 0, 0, 0},           // nothing stays nothing
      {10, 20, 30, 0, 12},       // 60 div 5
      {0, 0, 0, 128, 51},        // 256 div 5
      {1, 1, 1, 1, 1},           // 5 div 5
  };
  // One row of pixels, one pixel for each case, so the index of a case is also the index of its
  // pixel.
  TOwned<TgxBitmap32> ABitmap = MakeOwned<TgxBitmap32>(static_cast<Integer>(std::size(kCases)), 1);
  TRGBColors AColors;
  // Read first to give the array one entry per pixel; the loop below then overwrites the entries
  // in place.
  ABitmap->GetBitmapColors(AColors);
  for (size_t I = 0; I < std::size(kCases); I++) {
    AColors[I].rgbBlue = kCases[I].Blue, AColors[I].rgbGreen = kCases[I].Green;
    AColors[I].rgbRed = kCases[I].Red, AColors[I].rgbReserved = kCases[I].Alpha;
  }
  // The colours must be written back before the call, which works on the bitmap and not on
  // AColors. They are read again afterwards to see the result.
  ABitmap->SetBitmapColors(AColors);
  kxSkinElementMakeDisable(ABitmap.get());
  ABitmap->GetBitmapColors(AColors);
  for (size_t I = 0; I < std::size(kCases); I++) {
    SCOPED_TRACE(I);
    EXPECT_EQ(AColors[I].rgbBlue, kCases[I].Grey);
    EXPECT_EQ(AColors[I].rgbGreen, kCases[I].Grey);
    EXPECT_EQ(AColors[I].rgbRed, kCases[I].Grey);
    EXPECT_EQ(AColors[I].rgbReserved, kCases[I].Alpha);
  }
}

// AMargins holds an amount for each side, not a position. With no borders in the set every side
// moves outwards: 10 - 1 = 9, 20 - 2 = 18, 30 + 3 = 33 and 40 + 4 = 44. A side whose border is in
// the set stays where it was, so all four borders give R back unchanged.
TEST(SkinPainterRoutines, RectExcludeGrowsTheSidesOutsideTheBorderSet) {
  struct Case {
    TgxBorders Borders;
    TRect Expected;
  };
  const TRect R(10, 20, 30, 40), AMargins(1, 2, 3, 4);
  const Case kCases[] = {
      {TgxBorders(), TRect(9, 18, 33, 44)},
      {TgxBorders{bLeft, bTop}, TRect(10, 20, 33, 44)},
      {TgxBorders{bRight, bBottom}, TRect(9, 18, 30, 40)},
      {gxBordersAll, R},
  };
  for (const Case& K : kCases)
    EXPECT_EQ(gxRectExclude(R, AMargins, K.Borders), K.Expected);
  // With equal margins of 1 only the right and bottom sides move, from 30 to 31 and from 40 to 41.
  EXPECT_EQ(gxRectExclude(R, TRect(1, 1, 1, 1), TgxBorders{bLeft, bTop}), TRect(10, 20, 31, 41));
}

// ---------------------------------------------------------------------------------------------------
// A skin that cannot be read

// A stream that starts like a skin and breaks off.
const char kBrokenSkin[] = "\0\0\0\0kxSkin\x01\x02";

// Neither a missing nor a corrupt skin raises into the paint: each is told once on the standard error
// stream, naming the skin and the reason, and the painter draws and colours the Office 11 way.
TEST(SkinPainterLoading, ASkinThatCannotBeReadIsToldOnceAndDrawsTheOffice11Way) {
  kxSkinsCoreInitialize();
  kxSkinsInitialize();
  // The size is passed explicitly because the data starts with zero bytes, so it cannot be
  // measured as a C string; the 1 taken off is the terminator added by the compiler. The name is
  // registered in upper case while the painter asks for BrokenSkin, so the corrupt case depends on
  // a lookup that ignores case.
  RegisterResource("KXSKINS", "BROKENSKIN", kBrokenSkin, sizeof(kBrokenSkin) - 1);
  TOwned<TgxOffice11LookAndFeelPainter> AOffice11 = MakeOwned<TgxOffice11LookAndFeelPainter>();
  // The first name has no resource at all, the second has one that breaks off. Each gets a painter
  // of its own and must end in the same state.
  for (const char16_t* AName : {u"NoSuchSkin", u"BrokenSkin"}) {
    SCOPED_TRACE(StringToUTF8(AName));
    TOwned<TkxSkinLookAndFeelPainter> APainter =
        MakeOwned<TkxSkinLookAndFeelPainter>(String(AName), HInstance);
    // Three different kinds of element in separate places, so one comparison covers several
    // fallbacks. The same steps serve both painters.
    auto Draw = [](TPainter* P, Surface& S) {
      P->DrawButton(S.Canvas(), TRect(2, 2, 60, 24), u"Ok", gxbsHot);
      P->DrawCheckButton(S.Canvas(), TRect(64, 4, 77, 17), gxbsNormal, cbsChecked);
      P->DrawScrollBarPart(S.Canvas(), false, TRect(80, 2, 97, 40), sbpThumbnail, gxbsPressed);
    };
    Surface A(100, 44, kPaper), E(100, 44, kPaper);
    ::testing::internal::CaptureStderr();
    // Drawn twice on purpose: the second pass must stay silent about a failure already told. It
    // also paints over the first, so the later match with E, drawn once, requires that repainting
    // leaves the pixels the same.
    EXPECT_NO_THROW(Draw(APainter.get(), A));
    EXPECT_NO_THROW(Draw(APainter.get(), A));
    // Asked while the error stream is still captured, so a message repeated by a colour request
    // would be counted as well.
    const TColor AContent = APainter->DefaultContentColor();
    const std::string ALog = ::testing::internal::GetCapturedStderr();
    // Each message ends its line, so one line break for two rounds of drawing and a colour request
    // means that the failure was told exactly once.
    EXPECT_EQ(std::count(ALog.begin(), ALog.end(), '\n'), 1) << ALog;
    EXPECT_NE(ALog.find("\"" + StringToUTF8(AName) + "\""), std::string::npos) << ALog;
    EXPECT_GT(ALog.size(), ALog.find(": ") + 4) << "no reason: " << ALog;
    Draw(AOffice11.get(), E);
    EXPECT_EQ(Differences(A, E), 0);
    EXPECT_EQ(AContent, AOffice11->DefaultContentColor());
    // The failed load leaves no half-read skin behind, which puts the painter in the same state as
    // one created without a skin name.
    EXPECT_EQ(APainter->GetSkinInfo()->Skin(), nullptr);
  }
}

} // namespace
