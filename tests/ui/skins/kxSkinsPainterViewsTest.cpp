// The skin painter's data views and windows: headers, indicators, footers, filters, layout and explorer
// views, spreadsheet group buttons, scheduler parts, calendars, galleries, the office navigation bar,
// alert windows, hints, print previews, maps, rating indicators and wheel pickers.
//
// Each drawing operation is tried with three painters: one whose skin's elements are coded (every frame
// of every state a colour of its own, so that a pixel tells the element, the frame and the state drawn),
// one whose skin lacks them all (bound as blank elements that draw a red cross) and one without a skin,
// which must give exactly the Office 11 painter's pixels. A golden sheet shows Foggy's elements.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/skins/SkinPainterTestSupport.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/kxSkinsPainter.h"

namespace {

using paintertest::Rgb;
using paintertest::Surface;
using skinpaintertest::Decode;
using skinpaintertest::Hit;
using skinpaintertest::Painters;
using TInfo = TkxSkinLookAndFeelPainterInfo;

// A TColor keeps red in its low byte, so this is red 0x56, green 0x34, blue 0x12. The tests take a
// pixel of this colour to mean that nothing was drawn there, so the value must stay different from
// the colours the painters use and from the codes, or drawn pixels would be counted as untouched.
constexpr TColor kPaper = TColor(0x00123456);          // a background no painter colour and no code has
// Expected sizes are written with this constant wherever a result comes from the size of a coded
// frame, such as the centred indicator marks, the map pushpin and the rating indicator, so the
// expectations follow the support code if its frames change size.
constexpr Integer kCell = skinpaintertest::kFrameSize; // the size of one frame of a coded strip

// The last argument is fixed at false, and the Hit expected in the first test ends with the same
// false. A colour built here and a pixel decoded there therefore speak of the same kind of code;
// change one and the other must follow.
TColor Code(Integer AElement, Integer AFrame, Integer AState) {
  return skinpaintertest::Code(AElement, AFrame, AState, false);
}

// The shared painters: Painter() the one whose skin's elements are all coded.
struct SkinPainter {
  // Gives four painters: Coded(), Lacking(), Bare() and Office11(). Tests that change an element
  // do it through Info(), and then expect Painter() to draw with the change and Lacking() to keep
  // its fallbacks.
  Painters All;
  TInfo* Info() { return All.Info(); }
  TkxSkinLookAndFeelPainter* Painter() { return All.Coded(); }
  // The number the element's code carries.
  Integer Coded(TkxSkinElement* AElement) { return All.Expected(AElement, 0, esNormal).Element; }
};

// Drawn through the Office 11 painter's interface, so that the Office 11 painter can draw the same call.
using TDraw = std::function<void(TgxOffice11LookAndFeelPainter*, TgxCanvas*, const TRect&)>;
using TElementOf = std::function<TkxSkinElement*(TInfo*)>;

// The surface is larger than kR on all four sides, by 10 pixels left and right and by 8 above and
// below. An operation that draws beyond its bounds therefore leaves marks on paper, where the box
// comparison can find them.
constexpr Integer kWidth = 60, kHeight = 40;
// This is 40 by 24 pixels with its centre at (30, 20). The sizes are even, so a frame of even size
// is centred without rounding, and several tests below work out their pixel counts from 40 * 24 =
// 960.
const TRect kR(10, 8, 50, 32);

// One drawing operation: the element it draws and where; the frame and the state it must show there.
struct DrawCase {
  // The rows of the table fill these fields by position, so the order of the members is part of
  // the table's format. A new member belongs at the end with a default value, or the existing rows
  // would change their meaning.
  const char* Name;
  TDraw Draw;
  // A function rather than a pointer, because the elements belong to the skin of the painters a
  // test makes. The same row is resolved against the coded skin in the first test and against the
  // skin without elements in the second.
  TElementOf Element; // nullptr: the operation draws nothing with a skin
  // Together with State this is what the first test decodes from the centre pixel. Rows that leave
  // both out expect frame 0 in the normal state.
  Integer Frame = 0;  // as the maps give it
  TkxSkinElementState State = esNormal;
  // Rows for marks that are centred at a size of their own replace this with Centered(...). The
  // first test takes its probe pixel from the middle of this rectangle and also requires the
  // code's box to equal it.
  TRect Where = kR; // the pixels the element covers (inside the surface)
  // Without a skin, exactly the Office 11 painter's pixels, unless a reason is given here.
  const char* NotOffice11 = nullptr;
  // When false, the second test skips the row altogether, including its check that the element is
  // bound as unassigned. The other two tests still run it.
  bool Cross = true; // a blank element shows its red cross
};

// Operations made of other operations of the painter, not of the Office 11 one.
constexpr const char* kComposite = "composite";

// Works out where a mark of the given size lies in kR. For the milestone, Centered(24, 24) gives
// (18, 8, 42, 32): 8 pixels are left free on either side and the full height is used.
TRect Centered(Integer AWidth, Integer AHeight) {
  return gxRectCenter(kR, AWidth, AHeight);
}

// The flags come in the order enabled, checked, hover, pressed, focused. The call sites pass five
// bare booleans, so a swapped pair compiles and silently tests another state.
TkxGalleryItemViewState Gallery(bool AEnabled, bool AChecked, bool AHover, bool APressed, bool AFocused) {
  TkxGalleryItemViewState S;
  S.Enabled = AEnabled, S.Checked = AChecked, S.Hover = AHover, S.Pressed = APressed, S.Focused = AFocused;
  return S;
}

// Passes R both as the header's bounds and as its text area, with an empty text and null for the
// optional arguments. No letter can then cover the centre pixel that is decoded. AIsGroup is what
// moves the drawing from the Header element to HeaderSpecial in the rows below.
void Header(TgxOffice11LookAndFeelPainter* P, TgxCanvas* C, const TRect& R, TgxButtonState AState,
            bool AIsGroup = false, TgxBorders ABorders = gxBordersAll) {
  P->DrawHeader(C, R, R, TgxNeighbors(), ABorders, AState, taLeftJustify, vaCenter, false, false, String(),
                nullptr, clBtnText, clBtnFace, nullptr, false, AIsGroup);
}

// Every drawing operation of these families that draws an element of its own.
const std::vector<DrawCase>& DrawCases() {
  using P = TgxOffice11LookAndFeelPainter*;
  using C = TgxCanvas*;
  using R = const TRect&;
  // Built once, on the first call, and shared by the three tests that walk it. The lambdas capture
  // nothing and take the painter, canvas and skin as arguments, so the table can outlive the
  // objects of any one test. The expected frames record the maps: an ascending sorting mark is
  // frame 1 and a descending one frame 0, while their summary counterparts are frames 3 and 2.
  static const std::vector<DrawCase> kCases = {
      // Headers, sorting marks, indicators
      {"DrawHeader hot", [](P p, C c, R r) { Header(p, c, r, gxbsHot); }, [](TInfo* I) { return I->Header; },
       0, esHot},
      {"DrawHeader default", [](P p, C c, R r) { Header(p, c, r, gxbsDefault); },
       [](TInfo* I) { return I->Header; }, 0, esActive},
      {"DrawHeader group pressed", [](P p, C c, R r) { Header(p, c, r, gxbsPressed, true); },
       [](TInfo* I) { return I->HeaderSpecial; }, 0, esPressed},
      {"DrawHeaderPressed", [](P p, C c, R r) { p->DrawHeaderPressed(c, r); }, nullptr},
      {"DrawHeaderEx disabled",
       [](P p, C c, R r) {
         // The extended call is expected to reach the same Header element as DrawHeader does, with
         // the button state gxbsDisabled mapped to esDisabled. It has no composite mark, so its
         // pixels without a skin are compared with those of the Office 11 painter too.
         p->DrawHeaderEx(c, r, r, TgxNeighbors(), gxBordersAll, gxbsDisabled, taLeftJustify, vaCenter, false,
                         false, String(), nullptr, clBtnText, clBtnFace, nullptr);
       },
       [](TInfo* I) { return I->Header; }, 0, esDisabled},
      {"DrawHeaderControlSection hot",
       [](P p, C c, R r) {
         // A header control's section shows the same element and state as a plain hot header. The
         // row carries kComposite, which makes the third test pass over it, while the coded and
         // the blank skin are still tried.
         p->DrawHeaderControlSection(c, r, r, TgxNeighbors(), gxBordersAll, gxbsHot, taLeftJustify, vaCenter,
                                     false, false, String(), nullptr, clBtnText, clBtnFace);
       },
       [](TInfo* I) { return I->Header; }, 0, esHot, kR, kComposite},
      {"DrawSpreadSheetHeader normal",
       [](P p, C c, R r) {
         // No frame or state follows the element in this row, so the defaults apply: a normal
         // spreadsheet header must show frame 0 of Header in esNormal over the whole of kR.
         p->DrawSpreadSheetHeader(c, r, r, TgxNeighbors(), gxBordersAll, gxbsNormal, taLeftJustify, vaCenter,
                                  false, false, String(), nullptr, clBtnText, clBtnFace, nullptr);
       },
       [](TInfo* I) { return I->Header; }},
      {"DrawSortingMark ascending", [](P p, C c, R r) { p->DrawSortingMark(c, r, true); },
       [](TInfo* I) { return I->SortGlyphs; }, 1},
      {"DrawSortingMark descending", [](P p, C c, R r) { p->DrawSortingMark(c, r, false); },
       [](TInfo* I) { return I->SortGlyphs; }, 0},
      {"DrawSummarySortingMark ascending", [](P p, C c, R r) { p->DrawSummarySortingMark(c, r, true); },
       [](TInfo* I) { return I->SortGlyphs; }, 3},
      {"DrawSummarySortingMark descending", [](P p, C c, R r) { p->DrawSummarySortingMark(c, r, false); },
       [](TInfo* I) { return I->SortGlyphs; }, 2},
      {"DrawSummaryValueSortingMark", [](P p, C c, R r) { p->DrawSummaryValueSortingMark(c, r, true); },
       [](TInfo* I) { return I->IndicatorImages; }, 10},
      {"DrawIndicatorImage arrow", [](P p, C c, R r) { p->DrawIndicatorImage(c, r, ikArrow); },
       [](TInfo* I) { return I->IndicatorImages; }, 0, esNormal, Centered(kCell, kCell)},
      {"DrawIndicatorImage edit", [](P p, C c, R r) { p->DrawIndicatorImage(c, r, ikEdit); },
       [](TInfo* I) { return I->IndicatorImages; }, 1, esNormal, Centered(kCell, kCell)},
      {"DrawIndicatorImage insert", [](P p, C c, R r) { p->DrawIndicatorImage(c, r, ikInsert); },
       [](TInfo* I) { return I->IndicatorImages; }, 2, esNormal, Centered(kCell, kCell)},
      {"DrawIndicatorImage multi-arrow", [](P p, C c, R r) { p->DrawIndicatorImage(c, r, ikMultiArrow); },
       [](TInfo* I) { return I->IndicatorImages; }, 0, esNormal, Centered(kCell, kCell)},
      {"DrawIndicatorImage filter", [](P p, C c, R r) { p->DrawIndicatorImage(c, r, ikFilter); },
       [](TInfo* I) { return I->IndicatorImages; }, 8, esNormal, Centered(kCell, kCell)},
      {"DrawIndicatorImage none", [](P p, C c, R r) { p->DrawIndicatorImage(c, r, ikNone); }, nullptr},
      {"DrawIndicatorCustomizationMark",
       [](P p, C c, R r) { p->DrawIndicatorCustomizationMark(c, r, clRed); },
       [](TInfo* I) { return I->IndicatorImages; }, 2, esNormal, Centered(kCell, kCell)},
      // Footers, filters, grouping
      {"DrawFooterCellContent",
       [](P p, C c, R r) {
         // The text is empty on purpose. With letters in the cell the centre pixel could belong to
         // the text, and decoding it would not give the footer cell's code.
         p->DrawFooterCellContent(c, r, taLeftJustify, vaCenter, false, String(), nullptr, clBtnText,
                                  clBtnFace, nullptr);
       },
       [](TInfo* I) { return I->FooterCell; }},
      {"DrawFooterContent", [](P p, C c, R r) { p->DrawFooterContent(c, r, TgxViewParams()); },
       [](TInfo* I) { return I->FooterPanel; }},
      {"DrawFilterDropDownButton active hot",
       [](P p, C c, R r) { p->DrawFilterDropDownButton(c, r, gxbsHot, true); },
       [](TInfo* I) { return I->FilterButtons[1]; }, 0, esHot},
      {"DrawFilterDropDownButton inactive pressed",
       [](P p, C c, R r) { p->DrawFilterDropDownButton(c, r, gxbsPressed, false); },
       [](TInfo* I) { return I->FilterButtons[0]; }, 0, esPressed},
      {"DrawFilterCloseButton hot", [](P p, C c, R r) { p->DrawFilterCloseButton(c, r, gxbsHot); },
       [](TInfo* I) { return I->EditButtonElements[1]; }, 0, esHot},
      {"DrawFilterPanel", [](P p, C c, R r) { p->DrawFilterPanel(c, r, false, clBtnFace, nullptr); },
       [](TInfo* I) { return I->FilterPanel; }},
      {"DrawFilterSmartTag active parent-hot",
       [](P p, C c, R r) { p->DrawFilterSmartTag(c, r, fstsParentHot, true); },
       [](TInfo* I) { return I->SmartFilterButton; }, 0, esActive},
      {"DrawFilterSmartTag active normal",
       [](P p, C c, R r) { p->DrawFilterSmartTag(c, r, fstsNormal, true); },
       [](TInfo* I) { return I->SmartFilterButton; }, 0, esChecked},
      {"DrawFilterSmartTag inactive parent-hot",
       [](P p, C c, R r) { p->DrawFilterSmartTag(c, r, fstsParentHot, false); },
       [](TInfo* I) { return I->SmartFilterButton; }, 0, esNormal},
      {"DrawGroupByBox", [](P p, C c, R r) { p->DrawGroupByBox(c, r, false, clBtnFace, nullptr); },
       [](TInfo* I) { return I->GridGroupByBox; }},
      // Layout views and explorer-style views
      {"LayoutViewDrawItem hot", [](P p, C c, R r) { p->LayoutViewDrawItem(c, r, gxbsHot, TgxBorders()); },
       [](TInfo* I) { return I->LayoutViewItem; }, 0, esHot},
      {"LayoutViewDrawItem normal with borders",
       [](P p, C c, R r) { p->LayoutViewDrawItem(c, r, gxbsNormal, gxBordersAll); },
       [](TInfo* I) { return I->LayoutViewItem; }},
      {"LayoutViewDrawItem normal without borders",
       [](P p, C c, R r) { p->LayoutViewDrawItem(c, r, gxbsNormal, TgxBorders()); }, nullptr},
      {"LayoutViewDrawRecordCaption top hot",
       [](P p, C c, R r) { p->LayoutViewDrawRecordCaption(c, r, TRect(), gxgpTop, gxbsHot); },
       [](TInfo* I) { return I->LayoutViewRecordCaptionElements[gxgpTop]; }, 0, esActive},
      {"LayoutViewDrawRecordCaption right disabled",
       [](P p, C c, R r) { p->LayoutViewDrawRecordCaption(c, r, TRect(), gxgpRight, gxbsDisabled); },
       [](TInfo* I) { return I->LayoutViewRecordCaptionElements[gxgpRight]; }, 0, esActiveDisabled},
      {"LayoutViewDrawRecordContent left",
       [](P p, C c, R r) { p->LayoutViewDrawRecordContent(c, r, gxgpLeft, gxbsHot, gxBordersAll); },
       [](TInfo* I) { return I->LayoutViewRecordElements[gxgpLeft]; }},
      {"LayoutViewDrawRecordExpandButton collapsed pressed",
       [](P p, C c, R r) { p->LayoutViewDrawRecordExpandButton(c, r, gxbsPressed, false); },
       [](TInfo* I) { return I->LayoutViewRecordExpandButton; }, 1, esPressed},
      {"LayoutViewDrawRecordExpandButton expanded hot",
       [](P p, C c, R r) { p->LayoutViewDrawRecordExpandButton(c, r, gxbsHot, true); },
       [](TInfo* I) { return I->LayoutViewRecordExpandButton; }, 0, esHot},
      {"WinExplorerViewDrawGroup hot", [](P p, C c, R r) { p->WinExplorerViewDrawGroup(c, r, gxbsHot); },
       [](TInfo* I) { return I->GridWinExplorerViewGroup; }, 0, esHot},
      {"WinExplorerViewDrawGroupCaptionLine",
       [](P p, C c, R r) { p->WinExplorerViewDrawGroupCaptionLine(c, r); },
       [](TInfo* I) { return I->GridWinExplorerViewGroupCaptionLine; }},
      {"WinExplorerViewDrawRecord disabled",
       [](P p, C c, R r) { p->WinExplorerViewDrawRecord(c, r, gxbsDisabled); },
       [](TInfo* I) { return I->GridWinExplorerViewRecord; }, 0, esDisabled},
      {"WinExplorerViewDrawRecordExpandButton collapsed",
       [](P p, C c, R r) { p->WinExplorerViewDrawRecordExpandButton(c, r, gxbsNormal, false); },
       [](TInfo* I) { return I->GridWinExplorerViewGroupExpandButton; }, 1, esNormal},
      // Spreadsheet
      {"DrawSpreadSheetGroupExpandButton pressed",
       [](P p, C c, R r) { p->DrawSpreadSheetGroupExpandButton(c, r, gxbsPressed); },
       [](TInfo* I) { return I->EditButtonElements[0]; }, 0, esPressed},
      // Scheduler
      {"DrawSchedulerNavigatorButton hot",
       [](P p, C c, R r) { p->DrawSchedulerNavigatorButton(c, r, gxbsHot); },
       [](TInfo* I) { return I->EditButtonElements[0]; }, 0, esHot},
      {"DrawSchedulerGroup window", [](P p, C c, R r) { p->DrawSchedulerGroup(c, r, clWindow); },
       [](TInfo* I) { return I->SchedulerGroup; }, 0, esNormal, kR, kComposite},
      {"DrawSchedulerMilestone", [](P p, C c, R r) { p->DrawSchedulerMilestone(c, r); },
       [](TInfo* I) { return I->SchedulerMilestone; }, 0, esNormal, Centered(24, 24)},
      // Date navigators and modern calendars
      {"DrawDateNavigatorCellSelection",
       [](P p, C c, R r) { p->DrawDateNavigatorCellSelection(c, r, clRed); },
       [](TInfo* I) { return I->HighlightedItem; }},
      {"DrawDateNavigatorTodayCellSelection",
       [](P p, C c, R r) { p->DrawDateNavigatorTodayCellSelection(c, r); },
       [](TInfo* I) { return I->HighlightedItem; }, 1},
      {"DrawCalendarDateCellSelection marked",
       [](P p, C c, R r) {
         // Both states are set to pin down their precedence: marked wins, so frame 1 is expected.
         // The next row sets cesSelected alone and gets frame 0, and the row after it sets cesHot
         // alone and draws nothing.
         p->DrawCalendarDateCellSelection(c, r, TgxCalendarElementStates{cesMarked, cesSelected});
       },
       [](TInfo* I) { return I->HighlightedItem; }, 1, esNormal, kR, kComposite},
      {"DrawCalendarDateCellSelection selected",
       [](P p, C c, R r) { p->DrawCalendarDateCellSelection(c, r, TgxCalendarElementStates{cesSelected}); },
       [](TInfo* I) { return I->HighlightedItem; }, 0, esNormal, kR, kComposite},
      {"DrawCalendarDateCellSelection plain",
       [](P p, C c, R r) { p->DrawCalendarDateCellSelection(c, r, TgxCalendarElementStates{cesHot}); },
       nullptr},
      {"DrawModernCalendarArrow right selected",
       [](P p, C c, R r) { p->DrawModernCalendarArrow(c, r, adRight, cesSelected); },
       [](TInfo* I) { return I->CalendarNavigationButton; }, 1, esPressed},
      {"DrawModernCalendarArrow left focused",
       [](P p, C c, R r) { p->DrawModernCalendarArrow(c, r, adLeft, cesFocused); },
       [](TInfo* I) { return I->CalendarNavigationButton; }, 0, esNormal},
      {"DrawModernCalendarArrow left disabled",
       [](P p, C c, R r) { p->DrawModernCalendarArrow(c, r, adLeft, cesDisabled); },
       [](TInfo* I) { return I->CalendarNavigationButton; }, 0, esDisabled},
      {"DrawModernCalendarDateCellSelection marked",
       [](P p, C c, R r) {
         // The modern calendar uses the same HighlightedItem element and the same frame 1 for a
         // marked date as the call above. Unlike that one it is not composite, so it must match
         // the Office 11 pixels when there is no skin.
         p->DrawModernCalendarDateCellSelection(c, r, TgxCalendarElementStates{cesMarked});
       },
       [](TInfo* I) { return I->HighlightedItem; }, 1},
      {"DrawModernCalendarHeaderSelection hot",
       [](P p, C c, R r) { p->DrawModernCalendarHeaderSelection(c, r, TgxCalendarElementStates{cesHot}); },
       [](TInfo* I) { return I->HighlightedItem; }},
      {"DrawModernCalendarDateHeaderSelection pressed",
       [](P p, C c, R r) {
         // A pressed date header gives frame 0 in esNormal, the same picture as the hot header
         // above it. The pressed state decides here whether the selection is drawn, not which
         // frame or state of the element is used.
         p->DrawModernCalendarDateHeaderSelection(c, r, TgxCalendarElementStates{cesPressed});
       },
       [](TInfo* I) { return I->HighlightedItem; }},
      {"DrawModernCalendarHeaderSelection normal",
       [](P p, C c, R r) { p->DrawModernCalendarHeaderSelection(c, r, TgxCalendarElementStates()); }, nullptr,
       0, esNormal, kR, kComposite},
      // Galleries
      {"DrawGalleryBackground", [](P p, C c, R r) { p->DrawGalleryBackground(c, r); },
       [](TInfo* I) { return I->GalleryBackground; }},
      {"DrawGalleryGroupHeader", [](P p, C c, R r) { p->DrawGalleryGroupHeader(c, r); },
       [](TInfo* I) { return I->GalleryGroup; }},
      {"DrawGalleryItemImageFrame", [](P p, C c, R r) { p->DrawGalleryItemImageFrame(c, r); },
       [](TInfo* I) { return I->GalleryItemGlyphFrame; }},
      {"DrawGalleryItemSelection checked hover",
       [](P p, C c, R r) { p->DrawGalleryItemSelection(c, r, Gallery(true, true, true, false, false)); },
       [](TInfo* I) { return I->GalleryItem; }, 0, esHotCheck},
      {"DrawGalleryItemSelection focused",
       [](P p, C c, R r) { p->DrawGalleryItemSelection(c, r, Gallery(true, false, false, false, true)); },
       [](TInfo* I) { return I->GalleryItem; }, 0, esHot},
      {"DrawGalleryItemSelection checked",
       [](P p, C c, R r) { p->DrawGalleryItemSelection(c, r, Gallery(true, true, false, false, false)); },
       [](TInfo* I) { return I->GalleryItem; }, 0, esChecked},
      {"DrawGalleryItemSelection pressed hover",
       [](P p, C c, R r) { p->DrawGalleryItemSelection(c, r, Gallery(true, true, true, true, false)); },
       [](TInfo* I) { return I->GalleryItem; }, 0, esPressed},
      {"DrawGalleryItemSelection disabled hover",
       [](P p, C c, R r) { p->DrawGalleryItemSelection(c, r, Gallery(false, false, true, true, false)); },
       [](TInfo* I) { return I->GalleryItem; }, 0, esDisabled},
      // Office navigation bar
      {"OfficeNavigationBarDrawBackground", [](P p, C c, R r) { p->OfficeNavigationBarDrawBackground(c, r); },
       [](TInfo* I) { return I->NavPaneOfficeNavigationBar; }},
      {"OfficeNavigationBarButtonItemDrawBackground selected",
       [](P p, C c, R r) { p->OfficeNavigationBarButtonItemDrawBackground(c, r, cesSelected); },
       [](TInfo* I) { return I->NavPaneOfficeNavigationBarSkinningItem; }, 0, esFocused},
      {"OfficeNavigationBarButtonItemDrawBackground marked",
       [](P p, C c, R r) { p->OfficeNavigationBarButtonItemDrawBackground(c, r, cesMarked); },
       [](TInfo* I) { return I->NavPaneOfficeNavigationBarSkinningItem; }, 0, esNormal},
      {"OfficeNavigationBarItemDrawBackground hot",
       [](P p, C c, R r) { p->OfficeNavigationBarItemDrawBackground(c, r, cesHot); },
       [](TInfo* I) { return I->NavPaneOfficeNavigationBarItem; }, 0, esNormal},
      // Alert windows
      {"DrawAlertWindowNavigationPanel", [](P p, C c, R r) { p->DrawAlertWindowNavigationPanel(c, r); },
       [](TInfo* I) { return I->AlertWindowNavigationPanel; }},
      {"DrawAlertWindowButton custom hot down",
       [](P p, C c, R r) { p->DrawAlertWindowButton(c, r, gxbsHot, awbkCustom, true); },
       [](TInfo* I) { return I->AlertWindowButton; }, 0, esHotCheck, kR, nullptr, false},
      {"DrawAlertWindowButton next pressed",
       [](P p, C c, R r) { p->DrawAlertWindowButton(c, r, gxbsPressed, awbkNext, false); },
       [](TInfo* I) { return I->AlertWindowButtonGlyphs; }, 5, esCheckPressed},
      {"DrawAlertWindowButton pin down",
       [](P p, C c, R r) { p->DrawAlertWindowButton(c, r, gxbsNormal, awbkPin, true); },
       [](TInfo* I) { return I->AlertWindowButtonGlyphs; }, 2, esNormal},
      {"DrawAlertWindowButton pin up",
       [](P p, C c, R r) { p->DrawAlertWindowButton(c, r, gxbsHot, awbkPin, false); },
       [](TInfo* I) { return I->AlertWindowButtonGlyphs; }, 1, esHotCheck},
      {"DrawAlertWindowButton dropdown",
       [](P p, C c, R r) { p->DrawAlertWindowButton(c, r, gxbsDisabled, awbkDropdown, false); },
       [](TInfo* I) { return I->AlertWindowButtonGlyphs; }, 3, esDisabled},
      // Hints, screen tips, print previews, maps, rating indicators, wheel pickers
      {"DrawHintBackground", [](P p, C c, R r) { p->DrawHintBackground(c, r, clInfoBk); },
       [](TInfo* I) { return I->ScreenTipWindow; }},
      {"ScreenTipDrawBackground", [](P p, C c, R r) { p->ScreenTipDrawBackground(c, r); },
       [](TInfo* I) { return I->ScreenTipWindow; }},
      {"ScreenTipDrawFooterLine", [](P p, C c, R r) { p->ScreenTipDrawFooterLine(c, r); },
       [](TInfo* I) { return I->ScreenTipSeparator; }},
      {"DrawPrintPreviewBackground", [](P p, C c, R r) { p->DrawPrintPreviewBackground(c, r); },
       [](TInfo* I) { return I->PrintingPreviewBackground; }},
      {"DrawMapCustomElementBackground selected",
       [](P p, C c, R r) { p->DrawMapCustomElementBackground(c, r, mcesSelected); },
       [](TInfo* I) { return I->MapControlCustomElement; }, 0, esPressed},
      {"DrawMapCustomElementBackground hot",
       [](P p, C c, R r) { p->DrawMapCustomElementBackground(c, r, mcesHot); },
       [](TInfo* I) { return I->MapControlCustomElement; }, 0, esHot},
      {"DrawMapCustomElementBackground normal",
       [](P p, C c, R r) { p->DrawMapCustomElementBackground(c, r, mcesNormal); }, nullptr},
      {"DrawMapCustomElementBackground disabled",
       [](P p, C c, R r) { p->DrawMapCustomElementBackground(c, r, mcesDisabled); }, nullptr},
      {"DrawMapPushpin hot", [](P p, C c, R r) { p->DrawMapPushpin(c, r, mcesHot); },
       [](TInfo* I) { return I->MapControlPushpin; }},
      {"DrawRatingControlIndicator checked",
       [](P p, C c, R r) { p->DrawRatingControlIndicator(c, r, rcisChecked); },
       [](TInfo* I) { return I->RatingIndicator; }, 0, esActive},
      {"DrawRatingControlIndicator hover",
       [](P p, C c, R r) { p->DrawRatingControlIndicator(c, r, rcisHover); },
       [](TInfo* I) { return I->RatingIndicator; }, 0, esHot},
      {"DrawWheelPickerItem pressed", [](P p, C c, R r) { p->DrawWheelPickerItem(c, r, gxbsPressed); },
       [](TInfo* I) { return I->HighlightedItem; }, 1},
      {"DrawWheelPickerItem hot", [](P p, C c, R r) { p->DrawWheelPickerItem(c, r, gxbsHot); },
       [](TInfo* I) { return I->HighlightedItem; }, 0},
      {"DrawWheelPickerItem normal", [](P p, C c, R r) { p->DrawWheelPickerItem(c, r, gxbsNormal); },
       nullptr},
  };
  return kCases;
}

// The pixels of the surface that are not the paper.
Integer Painted(const Surface& S) {
  // Counts by subtraction, so a pixel of any colour but the paper's is taken as drawn. On an
  // untouched surface of 60 by 40 pixels this is 2400 - 2400 = 0, the result demanded of
  // operations that draw nothing.
  return S.Width() * S.Height() - S.Count(kPaper);
}

// Pixels that are clearly red: the blank element's cross, however it was stretched.
Integer Reddish(const Surface& S) {
  // The cross is not searched for as pure red, because stretching can blend its lines with their
  // surroundings. A pixel passes when its red is above 150 and its green and blue are below 90.
  Integer N = 0;
  for (Integer Y = 0; Y < S.Height(); ++Y)
    for (Integer X = 0; X < S.Width(); ++X) {
      const TColor C = S.Pixel(X, Y);
      // The paper itself has red 86, green 52 and blue 18. It fails the first condition, so an
      // untouched surface gives a count of 0.
      if (GetRValue(C) > 150 && GetGValue(C) < 90 && GetBValue(C) < 90) ++N;
    }
  return N;
}

} // namespace

// Every override draws its element in the frame and the state that the maps give, over the area it
// names; the operations that draw nothing in a state leave the canvas alone.
TEST(SkinViewsPainter, EachOperationDrawsItsElementInTheFrameAndStateOfTheMaps) {
  SkinPainter F;
  for (const DrawCase& K : DrawCases()) {
    SCOPED_TRACE(K.Name);
    // Each row gets a fresh surface. Pixels left from the row before could otherwise satisfy this
    // row's checks or spoil the demand that nothing was drawn.
    Surface S(kWidth, kHeight, kPaper);
    // Stays at -1 for rows without an element. Those rows leave the loop body before the tag is
    // used, so the value never reaches Code().
    Integer ATag = -1;
    if (K.Element) {
      TkxSkinElement* AElement = K.Element(F.Info());
      // A fatal check, as the pointer is used on the next line. It returns from the whole test, so
      // the rows after a failing one are not tried; the trace above names the row where it
      // stopped.
      ASSERT_NE(AElement, nullptr);
      ATag = F.Coded(AElement);
    }
    K.Draw(F.Painter(), S.Canvas(), kR);
    if (!K.Element) {
      // For a row without an element the surface must be wholly untouched, inside kR as well as
      // around it. No frame or state is compared.
      EXPECT_EQ(Painted(S), 0);
      continue;
    }
    // For kR this is ((10 + 50) / 2, (8 + 32) / 2) = (30, 20). A rectangle centred in kR has the
    // same middle, so the probe falls inside small marks as well as full-size elements.
    const TPoint ACenter((K.Where.Left + K.Where.Right) / 2, (K.Where.Top + K.Where.Bottom) / 2);
    // Comparing the decoded parts rather than the raw colour lets a failure tell which of them
    // differs: the wrong element, the wrong frame or the wrong state.
    EXPECT_EQ(Decode(S.Pixel(ACenter.X, ACenter.Y)), (Hit{ATag, K.Frame, K.State, false}));
    // The centre pixel shows what was drawn but not how far it reaches. This second check fails
    // when the element is shifted, is too small or spills over the bounds.
    EXPECT_EQ(S.BoxOf(Code(ATag, K.Frame, K.State)), K.Where);
  }
}

// A skin that lacks the elements binds blank ones: each operation draws the red cross where it would
// draw its element.
TEST(SkinViewsPainter, ASkinWithoutTheElementsDrawsTheirRedCross) {
  SkinPainter F;
  for (const DrawCase& K : DrawCases()) {
    // Rows that draw nothing with a skin have no blank element to show. Rows with Cross set to
    // false are left out by their own declaration.
    if (!K.Element || !K.Cross) continue;
    SCOPED_TRACE(K.Name);
    Surface S(kWidth, kHeight, kPaper);
    K.Draw(F.All.Lacking(), S.Canvas(), kR);
    // Asks for some red rather than a given amount, since the number of red pixels depends on how
    // the blank picture was stretched over the area.
    EXPECT_GT(Reddish(S), 0);
    // Makes sure that the cross comes from an element bound as unassigned in the lacking skin. The
    // element is looked up there, not in the coded skin that Info() returns.
    EXPECT_TRUE(K.Element(F.All.Lacking()->GetSkinInfo())->State().Contains(sosUnassigned));
  }
}

// Without a skin every override is the Office 11 operation, pixel for pixel.
TEST(SkinViewsPainter, WithoutASkinEachOperationGivesTheOffice11Pixels) {
  SkinPainter F;
  for (const DrawCase& K : DrawCases()) {
    // A reason in this field exempts the row, and its text is there for the reader alone. Rows
    // whose Element is null are still compared: drawing nothing is the rule with a skin, while
    // without one the Office 11 pixels apply.
    if (K.NotOffice11) continue;
    SCOPED_TRACE(K.Name);
    // Both surfaces start from the same paper and size. A pixel that neither painter touches is
    // therefore equal on both, and differences can come from the drawing alone.
    Surface ASkinned(kWidth, kHeight, kPaper), APlain(kWidth, kHeight, kPaper);
    K.Draw(F.All.Bare(), ASkinned.Canvas(), kR);
    K.Draw(F.All.Office11(), APlain.Canvas(), kR);
    // Differences are counted and checked once per row. A check inside the loops could report up
    // to 60 * 40 = 2400 failures for one wrong operation.
    Integer ADiffer = 0;
    for (Integer Y = 0; Y < kHeight; ++Y)
      for (Integer X = 0; X < kWidth; ++X)
        if (ASkinned.Pixel(X, Y) != APlain.Pixel(X, Y)) ++ADiffer;
    EXPECT_EQ(ADiffer, 0);
  }
}

namespace {

// A skin painter whose one element is drawn from a picture made here: the element's single frame (or
// frames side by side) painted by APixel, with the margins given.
void Picture(TkxSkinImage* AImage, Integer AWidth, Integer AHeight, Integer AFrames,
             const std::function<TColor(Integer, Integer)>& APixel, const TRect& AMargins = TRect()) {
  // Fills the strip row by row from the top. X runs over the whole strip and not over one frame,
  // so APixel has to tell the frames apart itself: with two frames 16 pixels wide, X from 0 to 15
  // is frame 0 and X from 16 to 31 is frame 1.
  TRGBColorArray ABits;
  for (Integer Y = 0; Y < AHeight; ++Y)
    for (Integer X = 0; X < AWidth * AFrames; ++X) {
      const TColor C = APixel(X, Y);
      RGBQUAD Q{};
      // The channels are copied one by one because a TColor and an RGBQUAD order their bytes
      // differently. The reserved byte is set to 255 to make the pixel fully opaque; with a lower
      // alpha, blending could alter the exact colours that the tests count.
      Q.rgbRed = GetRValue(C), Q.rgbGreen = GetGValue(C), Q.rgbBlue = GetBValue(C), Q.rgbReserved = 255;
      ABits.push_back(Q);
    }
  AImage->Texture()->LoadFromBits(AWidth * AFrames, AHeight, ABits, true);
  // With one state in the set, the strip is divided by AFrames alone. Frames side by side are then
  // images of the element and not pictures of different states.
  AImage->SetStates(TkxSkinElementStates{esNormal});
  AImage->SetImageCount(AFrames);
  AImage->SetStretch(smStretch);
  // Without an argument the margins are empty and a frame is stretched as a whole. With margins
  // given, those edges keep their width and the inner part alone is stretched, which the header
  // test below needs for its borders of one pixel.
  AImage->Margins()->SetMargin(AMargins);
}

// Two colours that differ from each other and from the paper in all three channels. Used for a
// picture's edge and inside, they let the tests count the two parts separately by exact colour.
constexpr TColor kEdge = TColor(0x00203040), kFace = TColor(0x00A0B0C0);

} // namespace

// A header element is drawn one pixel beyond each side that has no border, so that the skin's own
// border there falls outside the clip: with left and right borders alone, the top and bottom rows show
// the element's face, and nothing is drawn outside the bounds.
TEST(SkinViewsPainter, AHeaderWithoutTopAndBottomBordersClipsTheElementsOwnBordersAway) {
  SkinPainter F;
  // A picture of 3 by 3 pixels whose middle pixel alone is the face. With margins of 1 on each
  // side, the eight outer pixels form a border one pixel thick at any size and the middle one is
  // stretched to fill the rest.
  Picture(
      F.Info()->Header->Image(), 3, 3, 1,
      [](Integer X, Integer Y) { return X == 1 && Y == 1 ? kFace : kEdge; }, TRect(1, 1, 1, 1));
  // 8 pixels wide and 5 high. The area read back below, (3, 2, 13, 9), is one pixel larger on each
  // side, so the expected pictures have 7 lines of 10 characters with a rim of paper that must
  // stay untouched.
  const TRect R(4, 3, 12, 8);
  // Without top and bottom borders the element is drawn from y 2 to 9 and clipped to y 3 to 8. Its
  // top and bottom edge rows fall into the part cut off, and all five visible rows show the left
  // edge, six pixels of face and the right edge.
  const std::vector<std::string> kSides = {"..........", // worked by hand: E edge, F face
                                           ".EFFFFFFE.", ".EFFFFFFE.", ".EFFFFFFE.",
                                           ".EFFFFFFE.", ".EFFFFFFE.", ".........."};
  // With all four borders the element is drawn at exactly R. The first and last of the five rows
  // are then its own edge, and three rows of face remain between them.
  const std::vector<std::string> kAll = {"..........", ".EEEEEEEE.", ".EFFFFFFE.", ".EFFFFFFE.",
                                         ".EFFFFFFE.", ".EEEEEEEE.", ".........."};
  for (const auto& [ABorders, AExpected] :
       {std::pair{TgxBorders{bLeft, bRight}, kSides}, std::pair{gxBordersAll, kAll}}) {
    // A new surface for each set of borders, so the second drawing cannot hide behind the pixels
    // of the first.
    Surface S(16, 11, kPaper);
    Header(F.Painter(), S.Canvas(), R, gxbsNormal, false, ABorders);
    EXPECT_EQ(S.Rows(TRect(3, 2, 13, 9), {{kEdge, 'E'}, {kFace, 'F'}}), AExpected);
  }
}

// The row indicator: a header over the cell raised by the header's border, then the kind's frame
// centred; the multi-dot frame faded to alpha 120 over what lies below.
TEST(SkinViewsPainter, IndicatorsDrawAHeaderAndTheKindsFrameTheMultiDotOneFaded) {
  SkinPainter F;
  // The tags are taken while both elements still have their coded pictures. The last part of this
  // test clears the image of IndicatorImages and draws from a strip made here.
  const Integer AHeaderTag = F.Coded(F.Info()->Header), AImagesTag = F.Coded(F.Info()->IndicatorImages);
  Surface S(kWidth, kHeight, kPaper);
  F.Painter()->DrawIndicatorItem(S.Canvas(), kR, ikInsert, clBtnFace, nullptr);
  const Integer ABorder = F.Painter()->HeaderBorderSize();
  // The header's top lies ABorder pixels above the cell while the other three sides keep to it.
  // With a border of 1, for example, the box would be (10, 7, 50, 32).
  EXPECT_EQ(S.BoxOf(Code(AHeaderTag, 0, esNormal)), TRect(kR.Left, kR.Top - ABorder, kR.Right, kR.Bottom));
  // The mark is centred in the cell as passed in, not in the header raised by its border. Centring
  // in the raised rectangle could shift it upwards.
  EXPECT_EQ(S.BoxOf(Code(AImagesTag, 2, esNormal)), Centered(kCell, kCell));

  Surface AFaded(kWidth, kHeight, kPaper);
  // The multi-dot kind has no picture of its own here: it shows frame 0, the one ikArrow uses, and
  // differs by being blended with what is below. Its pixels therefore match no code, and the test
  // compares channels instead of decoding.
  F.Painter()->DrawIndicatorImage(AFaded.Canvas(), kR, ikMultiDot);
  const TColor ACode = Code(AImagesTag, 0, esNormal);
  const TRect AImage = Centered(kCell, kCell);
  // Sampled one pixel inside the mark's corner. Any pixel within the frame would serve, as a coded
  // frame has one colour and the paper under it has one too.
  const TColor APixel = AFaded.Pixel(AImage.Left + 1, AImage.Top + 1);
  // The usual alpha formula with 120 of 255 parts from the frame. A frame channel of 255 over the
  // paper's red of 86 gives (255 * 120 + 86 * 135) / 255 = 165 in whole numbers. The checks allow
  // 2 either way, for blending that rounds differently.
  auto Blend = [](Integer AFront, Integer ABack) { return (AFront * 120 + ABack * (255 - 120)) / 255; };
  EXPECT_NEAR(GetRValue(APixel), Blend(GetRValue(ACode), GetRValue(kPaper)), 2);
  EXPECT_NEAR(GetGValue(APixel), Blend(GetGValue(ACode), GetGValue(kPaper)), 2);
  EXPECT_NEAR(GetBValue(APixel), Blend(GetBValue(ACode), GetBValue(kPaper)), 2);
  // Exactly one frame's area may differ from the paper. This also shows that DrawIndicatorImage
  // adds no header, which DrawIndicatorItem does.
  EXPECT_EQ(AFaded.Count(kPaper), kWidth * kHeight - kCell * kCell);

  // A skin that keeps the marks in the glyph strip alone: centred at the glyph's size.
  TkxSkinElement* AImages = F.Info()->IndicatorImages;
  // The image has to be emptied first: the drawings above show that it is what gets drawn while it
  // is there. Clearing it leaves the glyph as the element's one source of a picture.
  AImages->Image()->Clear();
  // Three frames 6 pixels wide. Frames 0 and 1 lie below X = 12 and get the edge colour, frame 2
  // gets the face colour, so finding kFace proves that the insert kind picks frame 2 from the
  // glyph strip as well.
  Picture(AImages->Glyph(), 6, 6, 3, [](Integer X, Integer) { return X < 12 ? kEdge : kFace; });
  Surface AGlyph(kWidth, kHeight, kPaper);
  F.Painter()->DrawIndicatorImage(AGlyph.Canvas(), kR, ikInsert);
  // Here this is (27, 17, 33, 23). The mark keeps the 6 by 6 pixels of the glyph's frame and is
  // not stretched over the cell.
  EXPECT_EQ(AGlyph.BoxOf(kFace), Centered(6, 6));
  // The height of the summary value mark now follows the glyph. While the coded image is in place
  // it is kCell, as the test of sizes and offsets checks.
  EXPECT_EQ(F.Painter()->SummaryValueSortingMarkSize().Y, 6);
}

// Frame 1 of the scheduler's group element is the mask through which a group colour tints frame 0:
// its dark left half takes the colour, its white right half keeps frame 0; clWindow tints nothing.
TEST(SkinViewsPainter, ASchedulerGroupColourTintsThroughTheSecondFrame) {
  SkinPainter F;
  // Frames as large as the group, so that nothing is stretched.
  Picture(F.Info()->SchedulerGroup->Image(), 16, 8, 2, [](Integer X, Integer) {
    return X < 16 ? kFace : X < 24 ? clBlack : clWhite;
  });
  const TRect R(0, 0, 16, 8);
  // Pairs a group colour with the number of pixels it must reach in the left half: all 8 * 8 = 64
  // for the dark red, and none for clWindow.
  for (const auto& [AColor, ATinted] : {std::pair{TColor(0x000000C0), 8 * 8}, std::pair{clWindow, 0}}) {
    Surface S(16, 8, kPaper);
    F.Painter()->DrawSchedulerGroup(S.Canvas(), R, AColor);
    // Looks for the same red in both rounds. In the round with clWindow, 0 shows that the call
    // left no such tint in the half that the mask would let through.
    EXPECT_EQ(S.Count(0x000000C0, TRect(0, 0, 8, 8)), ATinted);
    // Holds for both colours: under the white half of the mask frame 0 keeps its own face, whether
    // or not a tint was asked for.
    EXPECT_EQ(S.Count(kFace, TRect(8, 0, 16, 8)), 8 * 8);
  }
}

// The footer's panel border is the element with its content area cut out (the top margin is the
// separator's size); a footer with a background picture is drawn the Office 11 way.
TEST(SkinViewsPainter, FooterBordersCutTheContentOutAndAFooterPictureIsTheOffice11Ones) {
  SkinPainter F;
  TkxSkinElement* APanel = F.Info()->FooterPanel;
  const Integer ATag = F.Coded(APanel);
  // The four offsets all differ, so a swapped pair of sides would change the cut-out and fail the
  // counts below.
  APanel->ContentOffset()->SetRect(TRect(2, 9, 3, 4));
  Surface S(kWidth, kHeight, kPaper);
  F.Painter()->DrawFooterBorderEx(S.Canvas(), kR, gxBordersAll);
  // Left, right and bottom come from the offsets set above, which gives x from 12 to 47 and a
  // lower edge at 28. The top is taken from FooterSeparatorSize() instead of being written as a
  // number.
  const TRect AContent = gxRectContent(kR, TRect(2, F.Painter()->FooterSeparatorSize(), 3, 4));
  // Together with the next check this accounts for all pixels of kR: the content area is untouched
  // paper, and the remaining frame is the element's code without a gap.
  EXPECT_EQ(S.Count(kPaper, AContent), AContent.Width() * AContent.Height());
  EXPECT_EQ(S.Count(Code(ATag, 0, esNormal)),
            kR.Width() * kR.Height() - AContent.Width() * AContent.Height());

  // The view parameters below are given the bare pointer from get(), while this variable keeps the
  // ownership. It must therefore stay alive until both painters have drawn.
  TOwned<TBitmap> APicture = MakeOwned<TBitmap>();
  APicture->SetSize(4, 4);
  FillRectByColor(APicture->Canvas()->Handle(), TRect(0, 0, 4, 4), clLime);
  TgxViewParams AParams;
  AParams.Bitmap = APicture.get();
  AParams.Color = clBtnFace;
  Surface ASkinned(kWidth, kHeight, kPaper), APlain(kWidth, kHeight, kPaper);
  F.Painter()->DrawFooterContent(ASkinned.Canvas(), kR, AParams);
  F.All.Office11()->DrawFooterContent(APlain.Canvas(), kR, AParams);
  // Reduces both surfaces to letters for the picture's green and for paper and compares the two
  // patterns. A failure then shows where the patterns part.
  EXPECT_EQ(ASkinned.Rows(TRect(0, 0, kWidth, kHeight), {{clLime, 'L'}, {kPaper, '.'}}),
            APlain.Rows(TRect(0, 0, kWidth, kHeight), {{clLime, 'L'}, {kPaper, '.'}}));
  // Guards the comparison above, which would also hold if neither painter had drawn the picture.
  // The green must fill all 960 pixels of kR.
  EXPECT_EQ(ASkinned.Count(clLime), kR.Width() * kR.Height());
}

// A print preview page: the border element around the page in the selected state, the page filled
// white only when asked, never drawn over.
TEST(SkinViewsPainter, APrintPreviewPageKeepsItsContentOutOfTheBorder) {
  SkinPainter F;
  const Integer ATag = F.Coded(F.Info()->PrintingPageBorder);
  // Five pixels in on each side gives (15, 13, 45, 27), which is 30 * 14 = 420 pixels of content.
  // The border then has to cover the other 960 - 420 = 540.
  const TRect AContent = gxRectInflate(kR, -5);
  for (const bool ADrawContent : {true, false}) {
    Surface S(kWidth, kHeight, kPaper);
    F.Painter()->DrawPrintPreviewPageBackground(S.Canvas(), kR, AContent, true, ADrawContent);
    // When the content is not asked for, its pixels must still be paper. That shows the border
    // element is kept out of this area, and not merely painted over by the white page afterwards.
    EXPECT_EQ(S.Count(ADrawContent ? clWhite : kPaper, AContent), AContent.Width() * AContent.Height());
    // The call passes true for a selected page, and esActive is the state that this must give on
    // the border element.
    EXPECT_EQ(S.Count(Code(ATag, 0, esActive)),
              kR.Width() * kR.Height() - AContent.Width() * AContent.Height());
  }
}

// The alert window: the window element, and over its top the caption as high as the caption's minimum
// height, or else as its glyph plus its top and bottom content offsets.
TEST(SkinViewsPainter, AnAlertWindowsCaptionIsAsHighAsItsMinimumHeightOrItsGlyph) {
  SkinPainter F;
  TkxSkinElement* ACaption = F.Info()->AlertWindowCaption;
  const Integer AWindowTag = F.Coded(F.Info()->AlertWindow), ACaptionTag = F.Coded(ACaption);
  // A minimum height above zero decides the caption's height by itself. Here the caption covers y
  // from 8 to 14.
  ACaption->MinSize()->SetHeight(6);
  Surface S(kWidth, kHeight, kPaper);
  F.Painter()->DrawAlertWindowBackground(S.Canvas(), kR);
  EXPECT_EQ(S.BoxOf(Code(ACaptionTag, 0, esNormal)), TRect(kR.Left, kR.Top, kR.Right, kR.Top + 6));
  // The window element is drawn first and the caption then hides its upper 6 rows. What is left
  // visible of it starts right below the caption and reaches the bottom of kR.
  EXPECT_EQ(S.BoxOf(Code(AWindowTag, 0, esNormal)), TRect(kR.Left, kR.Top + 6, kR.Right, kR.Bottom));

  // Zero switches to the other rule: the height is then the glyph's 4 pixels plus the offsets 2
  // above and 3 below, 9 in all.
  ACaption->MinSize()->SetHeight(0);
  ACaption->ContentOffset()->SetRect(TRect(0, 2, 0, 3));
  // Image and glyph share one colour, so the box found below is that of the whole caption,
  // wherever the glyph lies within it.
  Picture(ACaption->Image(), 5, 4, 1, [](Integer, Integer) { return kFace; });
  Picture(ACaption->Glyph(), 5, 4, 1, [](Integer, Integer) { return kFace; }); // a glyph 4 pixels high
  Surface AGlyph(kWidth, kHeight, kPaper);
  F.Painter()->DrawAlertWindowBackground(AGlyph.Canvas(), kR);
  // The caption must end at 8 + 4 + 2 + 3 = 17. The bottom edge alone is compared, because it is
  // the side that the height rule decides.
  EXPECT_EQ(AGlyph.BoxOf(kFace).Bottom, kR.Top + 4 + 2 + 3);
}

namespace {

using TPainter = TgxOffice11LookAndFeelPainter;

// Adds a named property of class T to the element and returns it with its own type. The cast is
// not checked at run time; it relies on Add creating an object of exactly the class it is handed,
// which is T's own.
template <class T> T* AddProperty(TkxSkinPersistent* AOwner, const String& AName) {
  return static_cast<T*>(AOwner->Properties()->Add(AName, T::StaticClass()));
}
// The property name carries the state, as in TextColorHot or DescriptionTextColorPressed. It has
// to match what the painter looks up, otherwise the case gets the fallback instead of the colour
// set here.
void AddColor(TkxSkinElement* AElement, const String& AName, TColor AValue) {
  AddProperty<TkxSkinColor>(AElement, AName)->SetValue(AValue);
}
void AddInteger(TkxSkinElement* AElement, const String& AName, Integer AValue) {
  AddProperty<TkxSkinIntegerProperty>(AElement, AName)->SetValue(AValue);
}

// A colour operation: its source set in the coded skin, the colour that gives, and what a skin whose
// element has no colour there gives instead.
struct ColorCase {
  const char* Name;
  // Changes the coded skin, and nothing undoes it. The cases share one SkinPainter, so what a
  // source sets stays in force for the cases after it.
  std::function<void(TInfo*)> Source;
  // Takes the Office 11 painter's type, so one function can ask the coded, the lacking, the bare
  // and the Office 11 painter the same question.
  std::function<TColor(TPainter*)> Get;
  TColor Expected;
  // Takes the whole set of painters because some fallbacks are not constants: they are colours
  // that the lacking painter itself has to be asked for.
  std::function<TColor(SkinPainter&)> Fallback;
};

// Three different colours tell three sources apart: kColor is the one that should win, kOther a
// source of lower rank that must give way, and kGiven the default passed in by the caller.
constexpr TColor kColor = TColor(0x00302010), kOther = TColor(0x00605040), kGiven = TColor(0x00ABCDEF);

TColor ContentText(SkinPainter& F) {
  return F.All.Lacking()->DefaultContentTextColor();
}
// The unused parameter lets the function fit the Fallback member. clDefault stands for cases where
// the skin offers no colour and the operation leaves the choice to its caller.
TColor NoColor(SkinPainter&) {
  return clDefault;
}

// The order of the rows matters, since their sources add up in one skin. The gallery group's
// colour is first read with the item's colour alone and then with both; were the two rows swapped,
// the group's colour would still be set and the row "from the item" would fail.
const ColorCase kColorCases[] = {
    {"WinExplorerViewGroupTextColor hot",
     [](TInfo* I) { AddColor(I->GridWinExplorerViewGroup, u"TextColorHot", kColor); },
     [](TPainter* P) { return P->WinExplorerViewGroupTextColor(gxbsHot); }, kColor, ContentText},
    {"WinExplorerViewRecordTextColor normal",
     [](TInfo* I) { I->GridWinExplorerViewRecord->SetTextColor(kColor); },
     [](TPainter* P) { return P->WinExplorerViewRecordTextColor(gxbsNormal); }, kColor, ContentText},
    {"SpreadSheetGroupExpandButtonTextColor pressed",
     [](TInfo* I) { AddColor(I->EditButtonElements[0], u"TextColorPressed", kColor); },
     [](TPainter* P) { return P->SpreadSheetGroupExpandButtonTextColor(gxbsPressed); }, kColor,
     // The inherited colour: the button symbol's, through this painter.
     [](SkinPainter& F) { return F.All.Lacking()->ButtonSymbolColor(gxbsPressed, clDefault); }},
    {"SchedulerNavigationButtonTextColor next hot",
     [](TInfo* I) { AddColor(I->SchedulerNavigationButtons[1], u"TextColorHot", kColor); },
     [](TPainter* P) { return P->SchedulerNavigationButtonTextColor(true, gxbsHot, kGiven); }, kColor,
     [](SkinPainter&) { return kGiven; }},
    {"GetGalleryGroupTextColor from the item", [](TInfo* I) { I->GalleryItem->SetTextColor(kOther); },
     [](TPainter* P) { return P->GetGalleryGroupTextColor(); }, kOther, NoColor},
    {"GetGalleryGroupTextColor from the group",
     [](TInfo* I) {
       // Both elements get a colour, and a different one. The expected kColor then proves that the
       // group's own colour goes before the item's, which serves when the group has none.
       I->GalleryGroup->SetTextColor(kColor);
       I->GalleryItem->SetTextColor(kOther);
     },
     [](TPainter* P) { return P->GetGalleryGroupTextColor(); }, kColor, NoColor},
    {"GetGalleryItemCaptionTextColor hover",
     [](TInfo* I) { AddColor(I->GalleryItem, u"TextColorHot", kColor); },
     [](TPainter* P) { return P->GetGalleryItemCaptionTextColor(Gallery(true, false, true, false, false)); },
     kColor, NoColor},
    {"GetGalleryItemDescriptionTextColor pressed",
     [](TInfo* I) { AddColor(I->GalleryItem, u"DescriptionTextColorPressed", kColor); },
     [](TPainter* P) {
       // Hover and pressed are both on, and the source sets a colour for the pressed state alone.
       // The case passes only if pressed ranks above hover, as in the drawing of gallery items.
       return P->GetGalleryItemDescriptionTextColor(Gallery(true, false, true, true, false));
     },
     kColor, NoColor},
    {"OfficeNavigationBarButtonItemTextColor selected",
     [](TInfo* I) { AddColor(I->NavPaneOfficeNavigationBarSkinningItem, u"TextColorPressed", kColor); },
     [](TPainter* P) { return P->OfficeNavigationBarButtonItemTextColor(cesSelected); }, kColor, NoColor},
    {"OfficeNavigationBarItemTextColor disabled",
     [](TInfo* I) { AddColor(I->NavPaneOfficeNavigationBarItem, u"TextColorDisabled", kColor); },
     [](TPainter* P) { return P->OfficeNavigationBarItemTextColor(cesDisabled); }, kColor, NoColor},
    {"AlertWindowNavigationPanelTextColor",
     [](TInfo* I) { I->AlertWindowNavigationPanel->SetTextColor(kColor); },
     [](TPainter* P) { return P->AlertWindowNavigationPanelTextColor(); }, kColor,
     // The inherited colour: the window's text colour, through this painter.
     [](SkinPainter& F) { return F.All.Lacking()->AlertWindowTextColor(); }},
    {"AlertWindowTextColor", [](TInfo* I) { I->AlertWindow->SetTextColor(kColor); },
     [](TPainter* P) { return P->AlertWindowTextColor(); }, kColor, ContentText},
};

// A size or an offset: its source set in the coded skin and the value that gives, as text.
struct SizeCase {
  const char* Name;
  std::function<void(TInfo*)> Source;
  // Returns text, so that numbers, points, sizes and rectangles fit into one table and a failure
  // prints both values in readable form.
  std::function<std::string(TPainter*)> Get;
  // Must be written exactly as the Str functions below format it, without spaces: "(15,16)" for a
  // size and "(1,2,3,4)" for a rectangle in the order left, top, right, bottom.
  std::string Expected;
};

// The overloads for points, sizes and rectangles build on this one, so it has to be declared
// before them. A point and a size with equal numbers give equal text; the type is not part of the
// comparison.
std::string Str(Integer A) {
  return std::to_string(A);
}
std::string Str(const TPoint& A) {
  return "(" + Str(A.X) + "," + Str(A.Y) + ")";
}
std::string Str(const TSize& A) {
  return "(" + Str(A.cx) + "," + Str(A.cy) + ")";
}
std::string Str(const TRect& A) {
  return "(" + Str(A.Left) + "," + Str(A.Top) + "," + Str(A.Right) + "," + Str(A.Bottom) + ")";
}

// Sets the four content offsets in place on the element. Most rows below use numbers that differ
// from side to side, so that an exchanged side shows in the text.
void Offset(TkxSkinElement* AElement, const TRect& AOffset) {
  AElement->ContentOffset()->SetRect(AOffset);
}
void MinSize(TkxSkinElement* AElement, Integer AWidth, Integer AHeight) {
  AElement->MinSize()->SetWidth(AWidth);
  AElement->MinSize()->SetHeight(AHeight);
}

// Not all results are plain copies of the source. The modern calendar's header text adds 4 at the
// left and right and 2 above and below, so (1,2,3,4) becomes (5,4,7,6). The navigation bar's font
// sizes are a base of 8 plus the delta: 8 - 2 = 6 and 8 + 3 = 11.
const SizeCase kSizeCases[] = {
    {"FooterCellBorderSize", [](TInfo* I) { Offset(I->FooterCell, TRect(1, 4, 2, 3)); },
     [](TPainter* P) { return Str(P->FooterCellBorderSize()); }, "4"},
    {"FilterCloseButtonSize", [](TInfo* I) { MinSize(I->EditButtonElements[1], 15, 16); },
     [](TPainter* P) { return Str(P->FilterCloseButtonSize()); }, "(15,16)"},
    {"FilterSmartTagSize", [](TInfo* I) { MinSize(I->SmartFilterButton, 12, 13); },
     [](TPainter* P) { return Str(P->FilterSmartTagSize()); }, "(12,13)"},
    {"WinExplorerViewGroupCaptionLineHeight",
     [](TInfo* I) { MinSize(I->GridWinExplorerViewGroupCaptionLine, 9, 3); },
     [](TPainter* P) { return Str(P->WinExplorerViewGroupCaptionLineHeight()); }, "3"},
    {"SpreadSheetGroupExpandButtonContentOffsets",
     [](TInfo* I) { Offset(I->EditButtonElements[0], TRect(1, 2, 3, 4)); },
     [](TPainter* P) { return Str(P->SpreadSheetGroupExpandButtonContentOffsets()); }, "(1,2,3,4)"},
    {"SchedulerEventProgressOffsets", [](TInfo* I) { Offset(I->ProgressBarElements[0], TRect(2, 3, 4, 5)); },
     [](TPainter* P) { return Str(P->SchedulerEventProgressOffsets()); }, "(2,3,4,5)"},
    {"GetModernCalendarHeaderTextOffsets", [](TInfo* I) { Offset(I->HighlightedItem, TRect(1, 2, 3, 4)); },
     [](TPainter* P) { return Str(P->GetModernCalendarHeaderTextOffsets()); }, "(5,4,7,6)"},
    {"GetGalleryGroupHeaderContentOffsets", [](TInfo* I) { Offset(I->GalleryGroup, TRect(3, 1, 3, 1)); },
     [](TPainter* P) { return Str(P->GetGalleryGroupHeaderContentOffsets()); }, "(3,1,3,1)"},
    {"OfficeNavigationBarContentOffsets",
     [](TInfo* I) { Offset(I->NavPaneOfficeNavigationBar, TRect(4, 5, 6, 7)); },
     [](TPainter* P) { return Str(P->OfficeNavigationBarContentOffsets()); }, "(4,5,6,7)"},
    {"OfficeNavigationBarButtonItemContentOffsets",
     [](TInfo* I) { Offset(I->NavPaneOfficeNavigationBarSkinningItem, TRect(1, 1, 2, 2)); },
     [](TPainter* P) { return Str(P->OfficeNavigationBarButtonItemContentOffsets()); }, "(1,1,2,2)"},
    {"OfficeNavigationBarItemContentOffsets",
     [](TInfo* I) { Offset(I->NavPaneOfficeNavigationBarItem, TRect(2, 1, 2, 1)); },
     [](TPainter* P) { return Str(P->OfficeNavigationBarItemContentOffsets()); }, "(2,1,2,1)"},
    {"OfficeNavigationBarButtonItemFontSize",
     [](TInfo* I) { AddInteger(I->NavPaneOfficeNavigationBarSkinningItem, u"FontDelta", -2); },
     [](TPainter* P) { return Str(P->OfficeNavigationBarButtonItemFontSize()); }, "6"},
    {"OfficeNavigationBarItemFontSize",
     [](TInfo* I) { AddInteger(I->NavPaneOfficeNavigationBarItem, u"FontDelta", 3); },
     [](TPainter* P) { return Str(P->OfficeNavigationBarItemFontSize()); }, "11"},
    {"AlertWindowButtonContentOffsets next",
     [](TInfo* I) {
       // Both button elements get offsets, with different numbers, so the result tells which of
       // the two was read. The next button belongs to the navigation panel and must give
       // (1,2,1,2).
       Offset(I->AlertWindowNavigationPanelButton, TRect(1, 2, 1, 2));
       Offset(I->AlertWindowButton, TRect(3, 3, 3, 3));
     },
     [](TPainter* P) { return Str(P->AlertWindowButtonContentOffsets(awbkNext)); }, "(1,2,1,2)"},
    {"AlertWindowButtonContentOffsets pin",
     [](TInfo* I) {
       // The same two sources as in the row before, asked for the pin button. It sits on the
       // window itself and must take its offsets from AlertWindowButton.
       Offset(I->AlertWindowNavigationPanelButton, TRect(1, 2, 1, 2));
       Offset(I->AlertWindowButton, TRect(3, 3, 3, 3));
     },
     [](TPainter* P) { return Str(P->AlertWindowButtonContentOffsets(awbkPin)); }, "(3,3,3,3)"},
    {"AlertWindowContentOffsets", [](TInfo* I) { Offset(I->AlertWindow, TRect(5, 6, 7, 8)); },
     [](TPainter* P) { return Str(P->AlertWindowContentOffsets()); }, "(5,6,7,8)"},
    {"AlertWindowCornerRadius", [](TInfo* I) { AddInteger(I->AlertWindow, u"CornerRadius", 6); },
     [](TPainter* P) { return Str(P->AlertWindowCornerRadius()); }, "6"},
    {"ScreenTipGetFooterLineSize", [](TInfo*) {},
     [](TPainter* P) { return Str(P->ScreenTipGetFooterLineSize()); }, Str(kCell)},
    {"PrintPreviewPageBordersWidth", [](TInfo* I) { Offset(I->PrintingPageBorder, TRect(2, 2, 5, 5)); },
     [](TPainter* P) { return Str(P->PrintPreviewPageBordersWidth()); }, "(2,2,5,5)"},
    {"MapControlGetMapPushpinSize", [](TInfo*) {},
     [](TPainter* P) { return Str(P->MapControlGetMapPushpinSize()); }, Str(TSize(kCell, kCell))},
    {"MapControlGetMapPushpinTextOrigin",
     [](TInfo* I) {
       // The origin is stored as two separate integer properties. Different values for them make
       // sure that X and Y are not exchanged.
       AddInteger(I->MapControlPushpin, u"TextOriginX", 5);
       AddInteger(I->MapControlPushpin, u"TextOriginY", 6);
     },
     [](TPainter* P) { return Str(P->MapControlGetMapPushpinTextOrigin()); }, "(5,6)"},
    {"MapControlMapCustomElementSelectionOffset",
     [](TInfo* I) { Offset(I->MapControlCustomElement, TRect(1, 2, 3, 4)); },
     [](TPainter* P) { return Str(P->MapControlMapCustomElementSelectionOffset()); }, "(1,2,3,4)"},
    {"GetRatingControlIndicatorSize", [](TInfo*) {},
     [](TPainter* P) { return Str(P->GetRatingControlIndicatorSize()); }, Str(TSize(kCell, kCell))},
    {"LayoutViewRecordCaptionTailSize top",
     [](TInfo* I) { AddInteger(I->LayoutViewRecordCaptionElements[gxgpTop], u"TailSize", 7); },
     [](TPainter* P) { return Str(P->LayoutViewRecordCaptionTailSize(gxgpTop)); }, "7"},
    {"SchedulerNavigationButtonSizes next",
     [](TInfo* I) {
       // Index 1 is the element of the next button and index 0 that of the previous one. The
       // margins come from the button's element and the arrow's size from the separate arrow
       // element.
       Offset(I->SchedulerNavigationButtons[1], TRect(1, 2, 3, 4));
       MinSize(I->SchedulerNavigationButtonsArrow[1], 9, 10);
     },
     [](TPainter* P) {
       TRect AMargins;
       TSize AArrow;
       // Starts as false, so the word " text" appears in the result only when the call sets the
       // flag. The three values are joined into one string because a row compares a single text.
       bool AHasText = false;
       P->SchedulerNavigationButtonSizes(true, AMargins, AArrow, AHasText);
       return Str(AMargins) + Str(AArrow) + (AHasText ? " text" : "");
     },
     "(1,2,3,4)(9,10) text"},
};

} // namespace

// The text colours of these families: the element's colour for the state where it has one, else the
// fallback of the operation's rule; without a skin the Office 11 colour.
TEST(SkinViewsPainter, TextColoursComeFromTheirElementElseTheirFallback) {
  SkinPainter F; // the cases set sources of their own
  for (const ColorCase& K : kColorCases) {
    SCOPED_TRACE(K.Name);
    // The source goes into the coded skin before any painter is asked. The lacking painter must
    // answer with its fallback all the same, since its own elements have no such colour.
    K.Source(F.Info());
    EXPECT_EQ(K.Get(F.Painter()), K.Expected);
    EXPECT_EQ(K.Get(F.All.Lacking()), K.Fallback(F));
    // The two painters without a skin are compared with each other and not with a number, so the
    // test needs no copy of the Office 11 colours.
    EXPECT_EQ(K.Get(F.All.Bare()), K.Get(F.All.Office11()));
  }
}

// Sizes and offsets: the skin's value; without a skin the Office 11 one.
TEST(SkinViewsPainter, SizesAndOffsetsComeFromTheSkinElseFromTheOffice11Painter) {
  SkinPainter F; // the cases set sources of their own
  for (const SizeCase& K : kSizeCases) {
    SCOPED_TRACE(K.Name);
    K.Source(F.Info());
    EXPECT_EQ(K.Get(F.Painter()), K.Expected);
    EXPECT_EQ(K.Get(F.All.Bare()), K.Get(F.All.Office11()));
  }
  // Where the skin has no value the operation falls back: a null content offset of the navigation bar,
  // the summary value mark's width, the centre caption without an element, window content without a
  // colour.
  TPainter* AOffice11 = F.All.Office11();
  // The lacking skin's bar has no content offset, and for that case the Office 11 value replaces
  // the skin's zeros.
  EXPECT_EQ(F.All.Lacking()->OfficeNavigationBarContentOffsets(),
            AOffice11->OfficeNavigationBarContentOffsets());
  // A mixed result: the width is the Office 11 painter's and the height that of the skin's
  // picture, here one coded frame.
  EXPECT_EQ(F.Painter()->SummaryValueSortingMarkSize(),
            TPoint(AOffice11->SummaryValueSortingMarkSize().X, kCell));
  EXPECT_EQ(F.Painter()->LayoutViewRecordCaptionTailSize(gxgpCenter),
            AOffice11->LayoutViewRecordCaptionTailSize(gxgpCenter));
  // Runs the two sides of one rule on the same element. With clDefault the content must look like
  // the Office 11 painter's, with a real colour it must be that colour.
  for (const TColor AColor : {clDefault, kColor}) {
    F.Info()->FormContent->SetColor(AColor);
    Surface S(kWidth, kHeight, kPaper), APlain(kWidth, kHeight, kPaper);
    F.Painter()->DrawWindowContent(S.Canvas(), kR);
    AOffice11->DrawWindowContent(APlain.Canvas(), kR);
    // The Office 11 colour is read from the corner pixel of its own drawing. Counting it over the
    // whole of kR on the other surface requires a flat fill without a border.
    const TColor AExpected = AColor == clDefault ? APlain.Pixel(kR.Left, kR.Top) : kColor;
    EXPECT_EQ(S.Count(AExpected, kR), kR.Width() * kR.Height()) << AColor;
  }
}

// A navigation button narrower than the skin's button keeps its outer edge: the right one of the next
// button, the left one of the previous.
TEST(SkinViewsPainter, ANarrowSchedulerNavigationButtonIsWidenedKeepingItsOuterEdge) {
  SkinPainter F;
  // Both buttons are given a minimum width of 30, three times the width of the bounds passed in
  // below, so the widening has to take place in either direction.
  MinSize(F.Info()->SchedulerNavigationButtons[1], 30, 20);
  MinSize(F.Info()->SchedulerNavigationButtons[0], 30, 20);
  for (const bool ANext : {true, false}) {
    // The bounds go in 10 pixels wide and are changed by the call. A next button must end up from
    // 80 to 110 and a previous one from 100 to 130. The text and arrow rectangles are required
    // outputs that this test does not look at.
    TRect ABounds(100, 10, 110, 40), AText, AArrow;
    F.Painter()->CalculateSchedulerNavigationButtonRects(ANext, true, TSize(), TSize(), ABounds, AText,
                                                         AArrow);
    EXPECT_EQ(ABounds.Width(), 30) << ANext;
    // Keeping the outer edge means that the button grows inwards: the next one to the left, the
    // previous one to the right. Together with the width of 30 this fixes both horizontal edges.
    EXPECT_EQ(ANext ? ABounds.Right : ABounds.Left, ANext ? 110 : 100);
  }
}

// ---------------------------------------------------------------------------------------------------
// Golden sheet

namespace {

// These numbers fix the layout of the golden image, whose width is 6 + 5 * (88 + 6) = 476 pixels.
// The arrays below are sized by kColumns and indexed by the column, so they have to grow with it.
constexpr Integer kColumns = 5, kColumnWidth = 88, kSheetGap = 6;

// The states the sheet's columns show, by the enumeration each family uses.
const TgxButtonState kButtonStates[kColumns] = {gxbsNormal, gxbsHot, gxbsPressed, gxbsDisabled, gxbsDefault};
const TgxCalendarElementState kCalendarStates[kColumns] = {cesNormal, cesHot, cesPressed, cesDisabled,
                                                           cesSelected};
const TkxMapControlElementState kMapStates[kColumns] = {mcesNormal, mcesHot, mcesPressed, mcesDisabled,
                                                        mcesSelected};

TkxGalleryItemViewState GalleryColumn(Integer AColumn) {
  // Column 0 is a plain item, 1 hover, 2 pressed without hover, 3 disabled, and 4 checked together
  // with hover.
  return Gallery(AColumn != 3, AColumn == 4, AColumn == 1 || AColumn == 4, AColumn == 2, false);
}

// A line of the sheet: its height and what a column draws in its cell.
struct SheetRow {
  // The sheet's height is added up from these values before anything is drawn, and the cell handed
  // to Draw is exactly this high. Drawing below it would run into the gap and the next row.
  Integer Height;
  std::function<void(TPainter*, TgxCanvas*, const TRect&, Integer AColumn)> Draw;
};

// The cell cut into parts side by side, each AWidth wide and 3 pixels apart.
TRect Part(const TRect& R, Integer AIndex, Integer AWidth) {
  // With parts 16 pixels wide, their left edges lie 0, 19, 38 and 57 pixels into the cell. The
  // fourth ends at 73, within the 88 pixels of a column.
  const Integer X = R.Left + AIndex * (AWidth + 3);
  return TRect(X, R.Top, X + AWidth, R.Bottom);
}

void HeaderText(TPainter* P, TgxCanvas* C, const TRect& R, TgxButtonState AState, bool AIsGroup,
                const String& AText) {
  // The text area is 4 pixels narrower than the header at either end, which keeps the letters off
  // the borders. The text and background colours are asked from the painter, so the sheet shows
  // the skin's own.
  P->DrawHeader(C, R, gxRectInflate(R, -4, 0), TgxNeighbors(), gxBordersAll, AState, taLeftJustify, vaCenter,
                false, true, AText, nullptr, P->DefaultHeaderTextColor(), P->DefaultHeaderColor(), nullptr,
                false, AIsGroup);
}

// A sorting mark of that size near the header's right edge.
TRect MarkRect(const TRect& R, const TPoint& ASize) {
  // Centres the mark in a strip 12 pixels wide that ends 4 pixels before the header's right edge.
  // Marks of different sizes therefore share one middle line from column to column.
  return gxRectCenter(TRect(R.Right - 16, R.Top, R.Right - 4, R.Bottom), ASize.X, ASize.Y);
}

const std::vector<SheetRow>& SheetRows() {
  using C = TgxCanvas*;
  using R = const TRect&;
  // The order of the rows, their heights and the order of calls within a cell all show in the
  // golden image. A change to any of them needs a new reference picture.
  static const std::vector<SheetRow> kRows = {
      // Headers with a sorting mark, group headers with a summary mark
      {20,
       [](TPainter* P, C c, R r, Integer I) {
         // The header goes first, since its element fills the whole cell and would cover a mark
         // drawn before it. Even columns show the ascending mark and odd ones the descending.
         HeaderText(P, c, r, kButtonStates[I], false, u"Column");
         P->DrawSortingMark(c, MarkRect(r, P->SortingMarkSize()), I % 2 == 0);
       }},
      {20,
       [](TPainter* P, C c, R r, Integer I) {
         HeaderText(P, c, r, kButtonStates[I], true, u"Group");
         P->DrawSummarySortingMark(c, MarkRect(r, P->SummarySortingMarkSize()), I % 2 == 1);
       }},
      // Row indicators of every kind, and the customization mark
      {18,
       [](TPainter* P, C c, R r, Integer I) {
         const TgxIndicatorKind AKinds[kColumns] = {ikArrow, ikEdit, ikInsert, ikMultiDot, ikFilter};
         P->DrawIndicatorItem(c, Part(r, 0, 18), AKinds[I], clDefault, nullptr);
         // The customization mark and the summary value mark do not vary by column, so they appear
         // once, in the second part of the first two cells.
         if (I == 0) P->DrawIndicatorCustomizationMark(c, Part(r, 1, 18), clDefault);
         if (I == 1) P->DrawSummaryValueSortingMark(c, gxRectCenter(Part(r, 1, 18), 12, 12), true);
       }},
      // Filter buttons (inactive, active), the filter close button and the smart tag
      {18,
       [](TPainter* P, C c, R r, Integer I) {
         // There are four tag states for five columns. The last column repeats the normal state
         // but passes true for active, which selects another picture of the smart tag.
         const TgxFilterSmartTagState ATags[kColumns] = {fstsNormal, fstsHot, fstsPressed, fstsParentHot,
                                                         fstsNormal};
         P->DrawFilterDropDownButton(c, Part(r, 0, 16), kButtonStates[I], false);
         P->DrawFilterDropDownButton(c, Part(r, 1, 16), kButtonStates[I], true);
         P->DrawFilterCloseButton(c, Part(r, 2, 16), kButtonStates[I]);
         P->DrawFilterSmartTag(c, Part(r, 3, 16), ATags[I], I == 4);
       }},
      // The footer panel with a cell, the filter panel, the group-by box, the filter row separator
      {22,
       [](TPainter* P, C c, R r, Integer I) {
         // In this row a column stands for a different element and not for a state, as these
         // panels are drawn without one. The first cell puts a footer cell with right-aligned text
         // on top of the panel.
         if (I == 0) {
           P->DrawFooterContent(c, r, TgxViewParams());
           const TRect ACell = gxRectInflate(r, -4, -3);
           P->DrawFooterCellBorder(c, ACell);
           P->DrawFooterCellContent(c, ACell, taRightJustify, vaCenter, false, u"Sum 42", nullptr,
                                    P->DefaultFooterTextColor(), clDefault, nullptr);
         }
         if (I == 1) P->DrawFooterBorderEx(c, r, gxBordersAll);
         if (I == 2) P->DrawFilterPanel(c, r, false, clDefault, nullptr);
         if (I == 3) P->DrawGroupByBox(c, r, false, clDefault, nullptr);
         if (I == 4) P->DrawFilterRowSeparator(c, r, clDefault);
       }},
      // Layout view items, record captions over their content, expand buttons
      {40,
       [](TPainter* P, C c, R r, Integer I) {
         // Leaves 22 pixels free at the right: 18 for the expand button and the layout item below
         // it, and 4 as a gap.
         const TRect ACaption(r.Left, r.Top, r.Right - 22, r.Top + 16);
         P->LayoutViewDrawRecordCaption(c, ACaption, gxRectInflate(ACaption, -6, -2), gxgpTop,
                                        kButtonStates[I]);
         // The content starts where the caption ends and names its left, right and bottom borders
         // alone, so that caption and content join without a line between them.
         P->LayoutViewDrawRecordContent(c, TRect(r.Left, ACaption.Bottom, ACaption.Right, r.Bottom), gxgpTop,
                                        kButtonStates[I], TgxBorders{bLeft, bRight, bBottom});
         P->LayoutViewDrawRecordExpandButton(c, TRect(r.Right - 18, r.Top, r.Right, r.Top + 16),
                                             kButtonStates[I], I % 2 == 0);
         P->LayoutViewDrawItem(c, TRect(r.Right - 18, r.Top + 20, r.Right, r.Bottom), kButtonStates[I],
                               gxBordersAll);
       }},
      // Explorer-style groups and records with their expand button and caption line
      {30,
       [](TPainter* P, C c, R r, Integer I) {
         P->WinExplorerViewDrawGroup(c, TRect(r.Left, r.Top, r.Right, r.Top + 14), kButtonStates[I]);
         P->WinExplorerViewDrawRecordExpandButton(c, TRect(r.Left + 2, r.Top + 1, r.Left + 14, r.Top + 13),
                                                  kButtonStates[I], I % 2 == 0);
         // The line's height is asked from the painter and not fixed, so the sheet also shows the
         // size that the skin gives. The line starts to the right of the expand button and runs at
         // the middle of the group's 14 pixels.
         P->WinExplorerViewDrawGroupCaptionLine(
             c, TRect(r.Left + 18, r.Top + 7, r.Right - 4,
                      r.Top + 7 + P->WinExplorerViewGroupCaptionLineHeight()));
         P->WinExplorerViewDrawRecord(c, TRect(r.Left, r.Top + 16, r.Right, r.Bottom), kButtonStates[I]);
       }},
      // Spreadsheet group buttons and their glyphs, the scheduler navigator button
      {18,
       [](TPainter* P, C c, R r, Integer I) {
         // Draws two buttons side by side that differ in the glyph's flag alone, which is true for
         // the second. The glyph is a separate call and must follow its button, or the button
         // would cover it.
         for (Integer J = 0; J < 2; J++) {
           P->DrawSpreadSheetGroupExpandButton(c, Part(r, J, 18), kButtonStates[I]);
           P->DrawSpreadSheetGroupExpandButtonGlyph(c, Part(r, J, 18), kButtonStates[I], J == 1, nullptr);
         }
         P->DrawSchedulerNavigatorButton(c, TRect(r.Left + 48, r.Top, r.Right, r.Bottom), kButtonStates[I]);
       }},
      // Scheduler navigation buttons, previous and next
      {40,
       [](TPainter* P, C c, R r, Integer I) {
         for (const bool ANext : {false, true}) {
           const TRect AButton = ANext ? TRect(r.Right - 24, r.Top, r.Right, r.Bottom)
                                       : TRect(r.Left, r.Top, r.Left + 24, r.Bottom);
           TRect AMargins;
           TSize AArrow;
           bool AHasText = false;
           // Called first for the size of the arrow, which the next call needs as a rectangle
           // centred in the button. The margins and the text flag are not used here.
           P->SchedulerNavigationButtonSizes(ANext, AMargins, AArrow, AHasText);
           P->DrawSchedulerNavigationButtonContent(c, AButton, gxRectCenter(AButton, AArrow), ANext,
                                                   kButtonStates[I]);
         }
       }},
      // Scheduler groups in colours (clWindow first), a milestone, an event's progress
      {24,
       [](TPainter* P, C c, R r, Integer I) {
         const TColor AColors[kColumns] = {clWindow, TColor(0x0080C0FF), TColor(0x00C0E0A0),
                                           TColor(0x00FFC090), TColor(0x00D0A0E0)};
         P->DrawSchedulerGroup(c, TRect(r.Left, r.Top, r.Left + 44, r.Bottom), AColors[I]);
         P->DrawSchedulerMilestone(c, TRect(r.Left + 48, r.Top, r.Left + 64, r.Bottom));
         const TRect AProgress(r.Left + 68, r.Top + 4, r.Right, r.Bottom - 4);
         // The progress area is 20 pixels wide and its bar starts 2 pixels in. The bar grows by 4
         // pixels a column, from nothing in the first to 16 in the last, where it fills the inside
         // from edge to edge.
         P->DrawSchedulerEventProgress(
             c, AProgress,
             TRect(AProgress.Left + 2, AProgress.Top + 2, AProgress.Left + 2 + 4 * I, AProgress.Bottom - 2),
             TgxViewParams(), false);
       }},
      // Month headers with their arrows
      {20,
       [](TPainter* P, C c, R r, Integer I) {
         TgxViewParams AParams;
         AParams.TextColor = P->DefaultDateNavigatorHeaderTextColor(false);
         AParams.Color = P->DefaultDateNavigatorHeaderColor();
         // Covers a left arrow, a right one, both and none. The last column repeats both.
         const TgxArrowDirections AArrows[kColumns] = {
             TgxArrowDirections{adLeft}, TgxArrowDirections{adRight}, TgxArrowDirections{adLeft, adRight},
             TgxArrowDirections(), TgxArrowDirections{adLeft, adRight}};
         P->DrawMonthHeader(c, r, u"May", TgxNeighbors(), AParams, AArrows[I], 14, nullptr);
       }},
      // Date navigator cells: selection, today, a date header; modern calendar arrows, cells and headers
      {18,
       [](TPainter* P, C c, R r, Integer I) {
         const TgxCalendarElementStates AStates[kColumns] = {
             TgxCalendarElementStates{cesSelected}, TgxCalendarElementStates{cesMarked},
             TgxCalendarElementStates{cesMarked, cesFocused}, TgxCalendarElementStates{cesHot},
             TgxCalendarElementStates{cesPressed}};
         // The first three cells show date cells, two by the general call and the marked and
         // focused one by the modern call. The last two show header selections, hot and pressed,
         // which use a call of their own.
         if (I < 2)
           P->DrawCalendarDateCellSelection(c, Part(r, 0, 18), AStates[I]);
         else if (I == 2)
           P->DrawModernCalendarDateCellSelection(c, Part(r, 0, 18), AStates[I]);
         else
           P->DrawModernCalendarHeaderSelection(c, Part(r, 0, 18), AStates[I]);
         P->DrawModernCalendarArrow(c, Part(r, 1, 14), adLeft, kCalendarStates[I]);
         P->DrawModernCalendarArrow(c, Part(r, 2, 14), adRight, kCalendarStates[I]);
         TRect AHeader(r.Left + 58, r.Top, r.Right - 1, r.Bottom);
         if (I == 0) P->DrawDateNavigatorDateHeader(c, AHeader);
         if (I == 1) P->DrawDateNavigatorTodayCellSelection(c, AHeader);
         if (I == 2) P->DrawDateNavigatorCellSelection(c, AHeader, clDefault);
         // The wheel picker shares the last two cells: its hot item in the fourth column and its
         // pressed one in the fifth. A normal item would draw nothing with a skin.
         if (I >= 3) P->DrawWheelPickerItem(c, AHeader, I == 3 ? gxbsHot : gxbsPressed);
       }},
      // Galleries: the background, a group header and items in their states
      {34,
       [](TPainter* P, C c, R r, Integer I) {
         // Drawn from back to front: the background over the whole cell, the group header on its
         // top 12 pixels, the item's selection below that, and the image frame centred on the
         // item.
         P->DrawGalleryBackground(c, r);
         P->DrawGalleryGroupHeader(c, TRect(r.Left, r.Top, r.Right, r.Top + 12));
         const TRect AItem(r.Left + 4, r.Top + 14, r.Left + 40, r.Bottom - 2);
         P->DrawGalleryItemSelection(c, AItem, GalleryColumn(I));
         P->DrawGalleryItemImageFrame(c, gxRectCenter(AItem, 16, 14));
       }},
      // The office navigation bar with an item and a button item
      {24,
       [](TPainter* P, C c, R r, Integer I) {
         P->OfficeNavigationBarDrawBackground(c, r);
         P->OfficeNavigationBarItemDrawBackground(c, TRect(r.Left + 4, r.Top + 3, r.Left + 40, r.Bottom - 3),
                                                  kCalendarStates[I]);
         P->OfficeNavigationBarButtonItemDrawBackground(
             c, TRect(r.Left + 44, r.Top + 3, r.Right - 4, r.Bottom - 3), kCalendarStates[I]);
       }},
      // Alert windows: the window with its caption and buttons, down in the last column
      {40,
       [](TPainter* P, C c, R r, Integer I) {
         P->DrawAlertWindowBackground(c, r);
         const TkxAlertWindowButtonKind AKinds[3] = {awbkClose, awbkPin, awbkDropdown};
         // Places the buttons from the right edge towards the left, 16 pixels wide and 2 apart:
         // the close button comes first at the far right, then the pin, then the dropdown.
         for (Integer J = 0; J < 3; J++)
           P->DrawAlertWindowButton(
               c, TRect(r.Right - 18 * (J + 1), r.Top + 2, r.Right - 18 * J - 2, r.Top + 18),
               kButtonStates[I == 4 ? 0 : I], AKinds[J], I == 4);
         const TRect APanel(r.Left + 2, r.Bottom - 16, r.Right - 2, r.Bottom - 2);
         P->DrawAlertWindowNavigationPanel(c, APanel);
         // The last column stands for down buttons, so its state is set back to normal instead of
         // taking the default one from the array. The navigation buttons are passed as not down
         // there as well.
         P->DrawAlertWindowButton(c, TRect(APanel.Left, APanel.Top, APanel.Left + 14, APanel.Bottom),
                                  kButtonStates[I == 4 ? 0 : I], awbkPrevious, false);
         P->DrawAlertWindowButton(c, TRect(APanel.Left + 16, APanel.Top, APanel.Left + 30, APanel.Bottom),
                                  kButtonStates[I == 4 ? 0 : I], awbkNext, false);
       }},
      // Screen tips and hints, print previews, window content and the gauge's background
      {36,
       [](TPainter* P, C c, R r, Integer I) {
         if (I == 0) {
           P->ScreenTipDrawBackground(c, r);
           P->ScreenTipDrawFooterLine(
               c, TRect(r.Left + 4, r.Top + 24, r.Right - 4, r.Top + 24 + P->ScreenTipGetFooterLineSize()));
         }
         if (I == 1) P->DrawHintBackground(c, gxRectInflate(r, -3), clInfoBk);
         if (I >= 2 && I <= 3) {
           P->DrawPrintPreviewBackground(c, r);
           // Leaves a page of 44 by 30 pixels with the preview's background around it. Its content
           // area is then cut by the border widths that the skin gives, so border and page meet as
           // they would in use.
           const TRect APage = gxRectInflate(r, -22, -3);
           P->DrawPrintPreviewPageBackground(
               c, APage, gxRectContent(APage, P->PrintPreviewPageBordersWidth()), I == 3, true);
         }
         if (I == 4) {
           P->DrawWindowContent(c, TRect(r.Left, r.Top, r.Left + 40, r.Bottom));
           P->DrawGaugeControlBackground(c, TRect(r.Left + 44, r.Top, r.Right, r.Bottom), false, clDefault);
         }
       }},
      // Map elements, rating indicators
      {22,
       [](TPainter* P, C c, R r, Integer I) {
         // The custom element draws nothing in its normal and disabled states, so the first part
         // of the cell is empty in the first and fourth columns.
         P->DrawMapCustomElementBackground(c, TRect(r.Left, r.Top, r.Left + 30, r.Bottom), kMapStates[I]);
         P->DrawMapPushpin(c, TRect(r.Left + 36, r.Top + 4, r.Left + 50, r.Bottom - 4), kMapStates[I]);
         // Three indicator states spread over five columns by the remainder: the fourth and fifth
         // columns repeat the unchecked and the checked one.
         const TkxRatingControlIndicatorState ARatings[3] = {rcisUnchecked, rcisChecked, rcisHover};
         P->DrawRatingControlIndicator(
             c,
             gxRectCenter(TRect(r.Left + 58, r.Top, r.Right, r.Bottom), P->GetRatingControlIndicatorSize()),
             ARatings[I % 3]);
       }},
  };
  return kRows;
}

} // namespace

// The data-view and window elements of Foggy, one column a state: normal, hot, pressed, disabled, and
// the default, selected, checked or down state of each family.
TEST(SkinViewsPainterGolden, FoggyDataViewsAndWindowsInEveryState) {
  // Both calls come before the painter is made, because it looks its skin up by name. The core
  // part is initialized before the part that builds on it.
  kxSkinsCoreInitialize();
  kxSkinsInitialize();
  TOwned<TkxSkinLookAndFeelPainter> AFoggy =
      MakeOwned<TkxSkinLookAndFeelPainter>(String(u"Foggy"), HInstance);
  // Without a skin there is nothing of Foggy to compare, so the test ends here with a clear
  // message and draws no sheet.
  ASSERT_NE(AFoggy->GetSkinInfo()->Skin(), nullptr);
  // The height is summed up first because the surface needs its full size when it is made. The 17
  // rows are 444 pixels high together, and with 18 gaps of 6 the sheet comes to 552.
  Integer AHeight = kSheetGap;
  for (const SheetRow& ARow : SheetRows())
    AHeight += ARow.Height + kSheetGap;
  // The background is the skin's own content colour, so elements that are partly transparent blend
  // with the colour they would normally lie on.
  Surface S(kSheetGap + kColumns * (kColumnWidth + kSheetGap), AHeight, AFoggy->DefaultContentColor());
  Integer Y = kSheetGap;
  for (const SheetRow& ARow : SheetRows()) {
    for (Integer I = 0; I < kColumns; I++) {
      // The last column starts at 6 + 4 * 94 = 382 and ends at 470, which leaves the same gap of 6
      // at the right edge as between the columns.
      const Integer X = kSheetGap + I * (kColumnWidth + kSheetGap);
      ARow.Draw(AFoggy.get(), S.Canvas(), TRect(X, Y, X + kColumnWidth, Y + ARow.Height), I);
    }
    Y += ARow.Height + kSheetGap;
  }
  // One comparison covers all the cells, so a failure does not name a row or column. The place
  // where the pictures differ has to be traced back through the rows of SheetRows().
  EXPECT_TRUE(kxtest::MatchesGolden(S.Image(), "kxSkinsPainterViews_foggy.png"));
}
