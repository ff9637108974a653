// The skin painter's controls: every override draws its bound element in the frame and state its maps
// give, draws the blank red cross where the skin lacks the element, and gives exactly the Office 11
// pixels without a skin; the caption rectangle of a skinned button, the ellipsis dots, the scroll bar's
// page parts, and a golden sheet of the controls in Foggy in every state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/DateTime.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/skins/SkinPainterTestSupport.h"

namespace {

using paintertest::Rgb;
using paintertest::Surface;
using skinpaintertest::Decode;
using skinpaintertest::Differences;
using skinpaintertest::Hit;
using skinpaintertest::Painters;
using TInfo = TkxSkinLookAndFeelPainterInfo;
using TPainter = TgxCustomLookAndFeelPainter;

// Paper is what tells drawn from undrawn: a pixel still in this colour was not touched, so a new
// row whose painter can produce it would make the counts below miss that drawing.
constexpr TColor kPaper = TColor(0x00123456); // no painter draws this colour
// 40 x 24 pixels, leaving a bare margin of 6 pixels at the left and right (52 - 46) and 5 at the
// top and bottom (34 - 29), so that anything drawn past any edge lands on paper and is counted.
const TRect kR(6, 5, 46, 29);                 // where each operation draws, on a 52 x 34 surface

// One table serves three tests: the coded skin, the skin with blank elements and the painter
// without a skin. The rows are filled by position, so a new field belongs at the end with a
// default, or each row below shifts.
struct Row {
  const char* Name;
  // Takes the common base painter, so the very same call can be run on a skin painter and on the
  // Office 11 painter.
  std::function<void(TPainter*, TgxCanvas*, const TRect&)> Draw;
  // A function rather than a pointer: the same row is asked for its element in the info of
  // different skins, and an info binds its fields again after a change.
  std::function<TkxSkinElement*(TInfo*)> Element; // the element that must show at the probe
  Integer Frame;
  TkxSkinElementState State;
  // Such a row needs a glyph coded into the element before it is drawn, and the blank element test
  // leaves it out.
  bool Glyph = false;            // drawn from the element's glyph image
  TPoint Probe = TPoint(26, 17); // the centre of kR unless the drawing leaves it bare
  // What the Office 11 painter draws for the same call without a skin, where that is another operation.
  std::function<void(TPainter*, TgxCanvas*, const TRect&)> Office11 = nullptr;
  // Read by the blank element test only; with the coded skin no row may draw beyond kR, whatever
  // this says.
  bool Inside = true; // an element of its own size may reach beyond kR
  // The shared radio-button images are chosen by the painter's style, and a skin painter's is drawn in the
  // UltraFlat colours: its inherited radio button is not the Office 11 painter's picture.
  bool Office11Picture = true;
};

using TDraw = std::function<void(TPainter*, TgxCanvas*, const TRect&)>;
// Without its part's element a drop-down button part falls back on the whole button.
const TDraw kWholeButton = [](TPainter* P, TgxCanvas* C, const TRect& R) {
  // The state is fixed here, so this serves only a row that draws its part pressed; the right part
  // row is disabled and brings its own call.
  P->DrawButton(C, R, u"", gxbsPressed);
};

TkxSkinElement* ScrollElement(TInfo* I, bool AHorizontal, TgxScrollBarPart APart) {
  // The first index is the orientation, 1 for horizontal and 0 for vertical; the vertical page-up
  // part, for example, is ScrollBar_Elements[0][sbpPageUp].
  return I->ScrollBar_Elements[AHorizontal ? 1 : 0][APart]->Element();
}
Integer ScrollFrame(TInfo* I, bool AHorizontal, TgxScrollBarPart APart) {
  // The frame is read from the same entry as the element, so that both describe one part; a number
  // written into the rows would tie them to one skin's layout.
  return I->ScrollBar_Elements[AHorizontal ? 1 : 0][APart]->ImageIndex();
}

// Every drawing override of the controls, with the element, frame and state it must draw.
std::vector<Row> Rows(TInfo* I) {
  // Here (6, 5, 10, 29), well left of the probe at x = 26. The lambdas that need it capture it by
  // value, because they are called after this function has returned.
  const TRect G(kR.Left, kR.Top, kR.Left + 4, kR.Bottom); // a drop-down list's gutter
  return {
      {"DrawButton", [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawButton(C, R, u"", gxbsHot); },
       [](TInfo* I) { return I->ButtonElements; }, 0, esHot},
      {"DrawButton default",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawButton(C, R, u"", gxbsDefault); },
       [](TInfo* I) { return I->ButtonElements; }, 0, esActive},
      {"DrawButton left part",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // With a skin the left part has an element of its own; without one the row expects the
         // whole pressed button, as the Office 11 painter draws it.
         P->DrawButton(C, R, u"", gxbsPressed, true, clDefault, clDefault, false, false,
                       gxbpDropDownLeftPart);
       },
       [](TInfo* I) { return I->DropDownButtonLeft; }, 0, esPressed, false, TPoint(26, 17), kWholeButton},
      {"DrawButton right part",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // The right part in another state than the left, so that a painter mixing up the two
         // parts or ignoring the state fails at least one of the rows.
         P->DrawButton(C, R, u"", gxbsDisabled, true, clDefault, clDefault, false, false,
                       gxbpDropDownRightPart);
       },
       [](TInfo* I) { return I->DropDownButtonRight; }, 0, esDisabled, false, TPoint(26, 17),
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawButton(C, R, u"", gxbsDisabled); }},
      {"DrawSearchEditButtonGlyph",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawSearchEditButtonGlyph(C, R, gxbsPressed); },
       [](TInfo* I) { return I->EditButtonSearchGlyph; }, 0, esPressed},
      {"DrawExpandButton",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawExpandButton(C, R, true, clRed); },
       [](TInfo* I) { return I->ExpandButton; }, 1, esNormal},
      {"DrawSmallExpandButton",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // Collapsed gives frame 0, where the expanded row above gives frame 1. Red and blue are
         // passed as colours, yet the probe must still find the element's own pixels.
         P->DrawSmallExpandButton(C, R, false, clRed, clBlue);
       },
       [](TInfo* I) { return I->ExpandButton; }, 0, esNormal},
      {"DrawExpandButtonEx",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // Neither the hot state nor the rotation changes what is expected at the centre: frame 1
         // for expanded, in the normal state. Without a skin the result is compared with the plain
         // expand button in the default colour.
         P->DrawExpandButtonEx(C, R, gxbsHot, true, raPlus90);
       },
       [](TInfo* I) { return I->ExpandButton; }, 1, esNormal, false, TPoint(26, 17),
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawExpandButton(C, R, true, clDefault); }},
      {"DrawSmallButton",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawSmallButton(C, R, gxbsHot); },
       [](TInfo* I) { return I->PageControlHeaderButton; }, 0, esHot},
      {"DrawSmallCloseButton",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawSmallCloseButton(C, R, gxbsPressed); },
       [](TInfo* I) { return I->PageControlCloseButton; }, 0, esPressed},
      {"DrawBackButton",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawBackButton(C, R, gxbsDisabled); },
       [](TInfo* I) { return I->BackButton; }, 0, esDisabled},
      {"DrawZoomInButton",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawZoomInButton(C, R, gxbsHot); },
       [](TInfo* I) { return I->ZoomInButton; }, 0, esHot},
      {"DrawZoomOutButton",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawZoomOutButton(C, R, gxbsNormal); },
       [](TInfo* I) { return I->ZoomOutButton; }, 0, esNormal},
      {"DrawSliderButton left",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawSliderButton(C, R, adLeft, gxbsHot); },
       [](TInfo* I) { return I->SliderArrow[2]; }, 0, esHot},
      {"DrawSliderButton down",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawSliderButton(C, R, adDown, gxbsPressed); },
       [](TInfo* I) { return I->SliderArrow[1]; }, 0, esPressed},
      {"DrawImageZoomInButton",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawImageZoomInButton(C, R, gxbsHot); },
       [](TInfo* I) { return I->SliderArrow[3]; }, 0, esHot},
      {"DrawImageZoomOutButton",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawImageZoomOutButton(C, R, gxbsDisabled); },
       [](TInfo* I) { return I->SliderArrow[2]; }, 0, esDisabled},

      {"DrawCheckButton grayed",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawCheckButton(C, R, gxbsHot, cbsGrayed); },
       [](TInfo* I) { return I->CheckboxElement; }, 2, esHot},
      {"DrawCheckButton checked",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawCheckButton(C, R, gxbsPressed, cbsChecked); },
       [](TInfo* I) { return I->CheckboxElement; }, 1, esPressed},
      {"DrawRadioButton",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // The call takes a corner and no size, so the element is drawn as large as it is. The
         // probe therefore sits one pixel in from that corner, at (7, 6), as the centre of kR may
         // stay bare. The two values that end the row clear Inside and Office11Picture.
         P->DrawRadioButton(C, R.Left, R.Top, gxbsPressed, true, true, clDefault, false);
       },
       [](TInfo* I) { return I->RadioGroupButton; }, 1, esPressed, false, TPoint(kR.Left + 1, kR.Top + 1),
       nullptr, false, false},
      {"DrawToggleSwitchState disabled",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawToggleSwitchState(C, R, gxbsDisabled, true); },
       [](TInfo* I) { return I->ToggleSwitch; }, 1, esDisabled},
      {"DrawToggleSwitchState checked",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawToggleSwitchState(C, R, gxbsHot, true); },
       [](TInfo* I) { return I->ToggleSwitch; }, 1, esActive},
      {"DrawToggleSwitchState unchecked",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawToggleSwitchState(C, R, gxbsPressed, false); },
       [](TInfo* I) { return I->ToggleSwitch; }, 1, esNormal},
      {"DrawToggleSwitchThumb",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawToggleSwitchThumb(C, R, gxbsHot); },
       [](TInfo* I) { return I->ToggleSwitchThumb; }, 0, esHot},

      {"DrawScrollBarPart line up",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // The frame expected here is looked up when the table is built, so Rows must be given the
         // info of the skin that is about to be drawn.
         P->DrawScrollBarPart(C, true, R, sbpLineUp, gxbsHot);
       },
       [](TInfo* I) { return ScrollElement(I, true, sbpLineUp); }, ScrollFrame(I, true, sbpLineUp), esHot},
      {"DrawScrollBarPart line down",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // Vertical and pressed where the row before is horizontal and hot, so between them both
         // orientations and two states are covered.
         P->DrawScrollBarPart(C, false, R, sbpLineDown, gxbsPressed);
       },
       [](TInfo* I) { return ScrollElement(I, false, sbpLineDown); }, ScrollFrame(I, false, sbpLineDown),
       esPressed},
      {"DrawScrollBarPart thumb",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         P->DrawScrollBarPart(C, false, R, sbpThumbnail, gxbsNormal);
       },
       [](TInfo* I) { return ScrollElement(I, false, sbpThumbnail); }, ScrollFrame(I, false, sbpThumbnail),
       esNormal},
      {"DrawScrollBarPart page down hot",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // A page part shows its element only outside the normal state, hence the hot state here;
         // the resting state has a test of its own below.
         P->DrawScrollBarPart(C, true, R, sbpPageDown, gxbsHot);
       },
       [](TInfo* I) { return ScrollElement(I, true, sbpPageDown); }, ScrollFrame(I, true, sbpPageDown),
       esHot},
      {"DrawScrollBarBackground",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawScrollBarBackground(C, R, false); },
       [](TInfo* I) { return ScrollElement(I, false, sbpPageUp); }, 0, esNormal},
      {"DrawScrollBarSplitter",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawScrollBarSplitter(C, R, gxbsHot); },
       [](TInfo* I) { return I->Splitter[0]; }, 0, esNormal, true},
      {"DoDrawSizeGrip", [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DoDrawSizeGrip(C, R); },
       [](TInfo* I) { return I->SizeGrip; }, 0, esNormal},
      {"DrawSplitter",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawSplitter(C, R, true, true, true); },
       [](TInfo* I) { return I->Splitter[1]; }, 0, esHot},
      {"DrawSplitter vertical",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawSplitter(C, R, false, true, false); },
       [](TInfo* I) { return I->Splitter[0]; }, 0, esNormal},
      {"DrawLabelLine",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawLabelLine(C, R, clRed, clBlue, true); },
       [](TInfo* I) { return I->LabelLine[1]; }, 0, esNormal},
      {"DoDrawSeparator", [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DoDrawSeparator(C, R, false); },
       [](TInfo* I) { return I->LabelLine[0]; }, 0, esNormal},

      {"DrawEditorButton close",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // The close kind takes the second of the editor button elements, while the combo kind in
         // the next row takes the first.
         P->DrawEditorButton(C, R, gxbkCloseBtn, gxbsHot, gxbpRight);
       },
       [](TInfo* I) { return I->EditButtonElements[1]; }, 0, esHot},
      {"DrawEditorButton combo",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         P->DrawEditorButton(C, R, gxbkComboBtn, gxbsPressed, gxbpLeft);
       },
       [](TInfo* I) { return I->EditButtonElements[0]; }, 0, esPressed},
      {"DrawEditorButtonGlyph",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // Only the glyph is drawn, without the button under it, so the probe looks for the
         // colours coded into the element's glyph and not for its frame image.
         P->DrawEditorButtonGlyph(C, R, gxbkComboBtn, gxbsHot, gxbpRight);
       },
       [](TInfo* I) { return I->EditButtonGlyphs[gxbkComboBtn]; }, 0, esHot, true},

      {"DrawGroupBoxContent",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawGroupBoxContent(C, R, gxgpTop, gxBordersAll); },
       [](TInfo* I) { return I->GroupBoxClient; }, 0, esNormal},
      {"DrawGroupBoxFrame",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // Expects the same client element as the content row above, although the caption position
         // differs.
         P->DrawGroupBoxFrame(C, R, true, gxgpLeft, gxBordersAll);
       },
       [](TInfo* I) { return I->GroupBoxClient; }, 0, esNormal, false, TPoint(26, 17),
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // The Office 11 picture for the frame is that of its content call with the same position
         // and borders, so a change of either argument above must be made here too.
         P->DrawGroupBoxContent(C, R, gxgpLeft, gxBordersAll);
       }},
      {"DrawGroupBoxCaption",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawGroupBoxCaption(C, R, TRect(), gxgpBottom); },
       [](TInfo* I) { return I->GroupBoxCaptionElements[gxgpBottom]; }, 0, esNormal},
      {"DrawGroupBoxBackground",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawGroupBoxBackground(C, R, R); },
       [](TInfo* I) { return I->GroupBoxClient; }, 0, esNormal},
      {"DrawGroupBoxButton",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawGroupBoxButton(C, R, gxbsPressed); },
       [](TInfo* I) { return I->GroupButton; }, 0, esPressed},
      {"DrawGroupBoxExpandGlyph",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawGroupBoxExpandGlyph(C, R, gxbsHot, false); },
       [](TInfo* I) { return I->GroupButtonExpandGlyph; }, 1, esHot},
      {"DrawGroupBoxExpandButton",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // Frame 0 means expanded here and frame 1 collapsed, the reverse of the plain expand
         // button, where expanded is frame 1. Keep the two apart when adding rows.
         P->DrawGroupBoxExpandButton(C, R, gxbsPressed, true, ra0);
       },
       [](TInfo* I) { return I->GroupButtonExpandGlyph; }, 0, esPressed, false, TPoint(26, 17),
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawExpandButton(C, R, true, clDefault); }},
      {"DrawGroupBoxExpandButton turned",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // Turned by 90 degrees, the glyph must still show frame 1 at its centre. The Office 11
         // call it is compared with takes no rotation.
         P->DrawGroupBoxExpandButton(C, R, gxbsHot, false, raPlus90);
       },
       [](TInfo* I) { return I->GroupButtonExpandGlyph; }, 1, esHot, false, TPoint(26, 17),
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawExpandButton(C, R, false, clDefault); }},
      {"DrawPanelContent",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawPanelContent(C, R, false); },
       [](TInfo* I) { return I->GroupBoxClient; }, 0, esNormal},
      {"DrawPanelBorders", [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawPanelBorders(C, R); },
       [](TInfo* I) { return I->GroupBoxElements[gxgpCenter]; }, 0, esNormal, false, TPoint(kR.Left, kR.Top)},

      {"DrawNavigatorButton",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawNavigatorButton(C, R, gxbsHot, clRed); },
       [](TInfo* I) { return I->NavigatorButton; }, 0, esHot},
      {"DrawNavigatorButtonGlyph",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // An index below the number of frames in the first glyph element picks that frame
         // directly: 2 gives frame 2 of NavigatorGlyphs.
         P->DrawNavigatorButtonGlyph(C, nullptr, 2, R, true, false);
       },
       [](TInfo* I) { return I->NavigatorGlyphs; }, 2, esNormal},
      {"DrawNavigatorButtonGlyph vertical",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // Indexes run on from the first glyph element into the vertical one: kFrames + 1 less the
         // kFrames frames of the first leaves frame 1 of the second.
         P->DrawNavigatorButtonGlyph(C, nullptr, skinpaintertest::kFrames + 1, R, true, false);
       },
       [](TInfo* I) { return I->NavigatorGlyphsVert; }, 1, esNormal},
      {"DrawProgressBarBorder",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawProgressBarBorder(C, R, true); },
       [](TInfo* I) { return I->ProgressBarElements[1]; }, 0, esNormal},
      {"DrawProgressBarChunk",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawProgressBarChunk(C, R, false); },
       [](TInfo* I) { return I->ProgressBarElements[2]; }, 0, esNormal},
      {"DrawTrackBarTrack disabled",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // The flags say no selection, disabled and horizontal, which gives the element at index 1
         // in its frame 2. Being disabled is shown by the frame, so the state stays normal.
         P->DrawTrackBarTrack(C, R, TRect(), false, false, true, clRed);
       },
       [](TInfo* I) { return I->TrackBarTrack[1]; }, 2, esNormal},
      {"DrawTrackBarTrack selection",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // The selection is as large as the track itself, so the probe at the centre falls on it
         // and must find frame 1, the selected one, of the vertical element.
         P->DrawTrackBarTrack(C, R, R, true, true, false, clRed);
       },
       [](TInfo* I) { return I->TrackBarTrack[0]; }, 1, esNormal},
      {"DrawTrackBarThumb",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // The thumb is found by orientation first and tick side second: vertical with ticks on
         // both sides gives TrackBarThumb[0][tbtaBoth].
         P->DrawTrackBarThumb(C, R, gxbsHot, false, tbtaBoth, clRed);
       },
       [](TInfo* I) { return I->TrackBarThumb[0][tbtaBoth]; }, 0, esHot},
      {"DrawRangeTrackBarLeftThumb",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         P->DrawRangeTrackBarLeftThumb(C, R, gxbsPressed, true, tbtaDown, clRed);
       },
       [](TInfo* I) { return I->RangeTrackBarThumbLeft; }, 0, esPressed},
      {"DrawRangeTrackBarRightThumb turned",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // A vertical thumb takes the same element as a horizontal one; there is no second element
         // for it, unlike the ordinary thumb with its two indexes.
         P->DrawRangeTrackBarRightThumb(C, R, gxbsHot, false, tbtaUp, clRed);
       },
       [](TInfo* I) { return I->RangeTrackBarThumbRight; }, 0, esHot},
      {"DrawRangeTrackBarLeftThumb both",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // With ticks on both sides the left thumb leaves its own element for the one named for
         // both.
         P->DrawRangeTrackBarLeftThumb(C, R, gxbsNormal, false, tbtaBoth, clRed);
       },
       [](TInfo* I) { return I->RangeTrackBarThumbBoth; }, 0, esNormal},

      {"DrawBreadcrumbEditButtonAreaSeparator",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // The state passed is hot and the state expected is normal: the separator does not follow
         // the edit's state.
         P->DrawBreadcrumbEditButtonAreaSeparator(C, R, kxbcsHot);
       },
       [](TInfo* I) { return I->BreadcrumbEditButtonsAreaSeparator; }, 0, esNormal},
      {"DrawBreadcrumbEditButton",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         P->DrawBreadcrumbEditButton(C, R, kxbcbsFocused, true, false);
       },
       [](TInfo* I) { return I->BreadcrumbEditButton; }, 0, esFocused},
      {"DrawBreadcrumbEditDropDownButton",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         P->DrawBreadcrumbEditDropDownButton(C, R, kxbcbsHot, true);
       },
       [](TInfo* I) { return I->BreadcrumbEditDropDownButton; }, 0, esHot},
      {"DrawBreadcrumbEditNode",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // Without the split flag the node is one button. The next two rows draw it as two pieces,
         // the left one by the node call and the right one by the delimiter call.
         P->DrawBreadcrumbEditNode(C, R, kxbcbsPressed, false);
       },
       [](TInfo* I) { return I->BreadcrumbEditNodeButton; }, 0, esPressed},
      {"DrawBreadcrumbEditNode split",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawBreadcrumbEditNode(C, R, kxbcbsHot, true); },
       [](TInfo* I) { return I->BreadcrumbEditNodeSplitButtonLeft; }, 0, esHot},
      {"DrawBreadcrumbEditNodeDelimiter",
       [](TPainter* P, TgxCanvas* C, const TRect& R) {
         // The delimiter is the right half of a split node, which is why it expects that element
         // and not one named for a delimiter.
         P->DrawBreadcrumbEditNodeDelimiter(C, R, kxbcbsDisabled);
       },
       [](TInfo* I) { return I->BreadcrumbEditNodeSplitButtonRight; }, 0, esDisabled},
      {"DrawBreadcrumbEditProgressChunk",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawBreadcrumbEditProgressChunk(C, R); },
       [](TInfo* I) { return I->BreadcrumbEditProgressChunk; }, 0, esNormal},
      {"DrawBreadcrumbEditProgressChunkOverlay",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawBreadcrumbEditProgressChunkOverlay(C, R); },
       [](TInfo* I) { return I->BreadcrumbEditProgressChunkOverlay; }, 0, esNormal},

      {"DrawDropDownListBoxBackground",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawDropDownListBoxBackground(C, R, true); },
       [](TInfo* I) { return I->PopupMenu; }, 0, esNormal},
      {"DrawDropDownListBoxBackground borderless",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawDropDownListBoxBackground(C, R, false); },
       [](TInfo* I) { return I->PopupMenu; }, 0, esNormal},
      {"DrawDropDownListBoxGutterBackground",
       [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawDropDownListBoxGutterBackground(C, R); },
       [](TInfo* I) { return I->PopupMenuSideStrip; }, 0, esNormal},
      {"DrawDropDownListBoxSelection",
       [G](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawDropDownListBoxSelection(C, R, G); },
       [](TInfo* I) { return I->PopupMenuLinkSelected; }, 0, esNormal},
      {"DrawDropDownListBoxSeparator",
       [G](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawDropDownListBoxSeparator(C, R, G); },
       [](TInfo* I) { return I->PopupMenuSeparator; }, 0, esNormal},
      {"DrawClock", [](TPainter* P, TgxCanvas* C, const TRect& R) { P->DrawClock(C, R, 0.3, clWhite); },
       [](TInfo* I) { return I->ClockElements[1]; }, 0, esNormal, false, TPoint(kR.Left + 1, kR.Top + 1)},
  };
}

// Draws the row with the painter on paper.
Surface DrawRow(const Row& ARow, TPainter* APainter) {
  // A fresh surface for each call, so nothing left by an earlier row or painter can satisfy a
  // probe or be counted.
  Surface S(52, 34, kPaper);
  ARow.Draw(APainter, S.Canvas(), kR);
  return S;
}

// Counts the pixels outside the rectangle that have the colour, or with AEqual false those that do
// not. With paper and false the result is the number of stray pixels: 0 when the drawing kept
// inside, out of the 52 * 34 - 40 * 24 = 808 around kR.
Integer CountOutside(const Surface& S, const TRect& R, TColor AColor, bool AEqual) {
  Integer N = 0;
  for (Integer Y = 0; Y < S.Height(); ++Y)
    for (Integer X = 0; X < S.Width(); ++X)
      if (!gxRectPtIn(R, X, Y) && (S.Pixel(X, Y) == Rgb(AColor)) == AEqual) ++N;
  return N;
}

// The painters are made once for the suite: coding a whole skin takes a while.
class SkinPainterControls : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The tests of the suite share these painters and do not undo what they change: minimum sizes,
    // text colours and content offsets stay as a test left them. A test must set each value it
    // relies on and not count on the defaults or on the order of the tests.
    FPainters = new Painters();
    // A panel's border is what lies outside its content offsets.
    for (TkxSkinLookAndFeelPainter* P : {FPainters->Coded(), FPainters->Lacking()})
      P->GetSkinInfo()->GroupBoxElements[gxgpCenter]->ContentOffset()->SetRect(TRect(2, 2, 2, 2));
  }
  static void TearDownTestSuite() {
    // The painters go with this object, so a pointer taken from an info must not be kept beyond
    // the suite.
    delete FPainters;
    FPainters = nullptr;
  }

  static Painters* FPainters;
  // Bound when each test object is constructed, which Google Test does after SetUpTestSuite, so
  // the pointer is already set by then.
  const Painters& F = *FPainters;
};

// A static data member that is not inline needs this one definition outside the class; it stays
// null until the suite is set up.
Painters* SkinPainterControls::FPainters = nullptr;

TEST_F(SkinPainterControls, EachOverrideDrawsItsElementInTheFrameAndStateOfTheMaps) {
  // The table is built from the info of the coded painter, the one drawn with, so that the scroll
  // bar frames match.
  for (const Row& ARow : Rows(F.Info())) {
    SCOPED_TRACE(ARow.Name);
    // Kept in a variable although nothing reads it: the coded glyph has to last until the drawing
    // and the comparison of this row are done. A row not drawn from a glyph passes null.
    auto AGlyph = F.CodeGlyph(ARow.Glyph ? ARow.Element(F.Info()) : nullptr);
    const Surface S = DrawRow(ARow, F.Coded());
    // One pixel is enough to judge a row, as the coded skin's colour there is decoded and compared
    // with the element, frame and state expected; a wrong choice of any of them shows.
    EXPECT_EQ(Decode(S.Pixel(ARow.Probe.X, ARow.Probe.Y)),
              F.Expected(ARow.Element(F.Info()), ARow.Frame, ARow.State, ARow.Glyph));
    // The probe sees only the one point, so drawing past the rectangle needs a check of its own,
    // over the whole margin.
    EXPECT_EQ(CountOutside(S, kR, kPaper, false), 0) << "drawn outside its rectangle";
  }
}

TEST_F(SkinPainterControls, ABlankElementDrawsItsRedCrossAndNothingElse) {
  // The rows come from the lacking skin's own info, so that elements and frames belong to the
  // painter that draws.
  for (const Row& ARow : Rows(F.Lacking()->GetSkinInfo())) {
    if (ARow.Glyph) continue; // a blank element has no glyph to draw
    SCOPED_TRACE(ARow.Name);
    const Surface S = DrawRow(ARow, F.Lacking());
    // The cross need not pass through the probe, so red is counted over the whole rectangle.
    EXPECT_GT(S.Count(clRed, kR), 0);
    // The radio button is the one row excused, since its call gives no size to keep within.
    if (ARow.Inside) {
      EXPECT_EQ(CountOutside(S, kR, kPaper, false), 0);
    }
  }
}

TEST_F(SkinPainterControls, WithoutASkinEachOverrideGivesTheOffice11Pixels) {
  // The coded skin's info serves only to build the table; the elements and frames in it are not
  // used here, just the calls.
  for (const Row& ARow : Rows(F.Info())) {
    if (!ARow.Office11Picture) continue;
    SCOPED_TRACE(ARow.Name);
    const Surface S = DrawRow(ARow, F.Bare());
    // The same size and paper as in DrawRow, so that pixels neither painter touches compare as
    // equal.
    Surface O(52, 34, kPaper);
    (ARow.Office11 ? ARow.Office11 : ARow.Draw)(F.Office11(), O.Canvas(), kR);
    // The whole surface is compared, margin included, so a difference outside kR counts as well as
    // one inside.
    EXPECT_EQ(Differences(S, O), 0);
  }
}

// Sizes from the bound element: its frame size or its minimum size, scaled to the screen's resolution
// or as the skin gives them; without a skin the Office 11 sizes.
TEST_F(SkinPainterControls, SizesComeFromTheElementScaledOrAsTheSkinGivesThem) {
  using TSizeOp = std::function<TSize(TPainter*)>;
  using TSource = std::function<TSize(TInfo*)>;
  // Returns a function and not a size: the element is looked up when the case is run, after the
  // minimum sizes and the resolution have been set.
  auto Frame = [](std::function<TkxSkinElement*(TInfo*)> E) -> TSource {
    return [E](TInfo* I) { return E(I)->Size(); };
  };
  // The counterpart of Frame for controls that go by their minimum size. Setting that size apart
  // from the frame size is what lets a case tell the two sources from each other.
  auto Min = [](std::function<TkxSkinElement*(TInfo*)> E) -> TSource {
    return [E](TInfo* I) { return TSize(E(I)->MinSize()->Width(), E(I)->MinSize()->Height()); };
  };
  auto Cx = [](TSource A) -> TSource { return [A](TInfo* I) { return TSize(A(I).cx, 0); }; };
  // Moves the height into cx and leaves cy zero, the form in which INT wraps a plain number. A
  // source of 7 x 9 becomes (9, 0), and Cx would make it (7, 0).
  auto Cy = [](TSource A) -> TSource { return [A](TInfo* I) { return TSize(A(I).cy, 0); }; };
  // Each case pairs a question to the painter with the place in the skin its answer must come
  // from.
  struct Case {
    const char* Name;
    TSizeOp Op;
    TSource Source;
    // Whether the painter adapts the size to the screen's resolution or passes it on as the skin
    // gives it.
    bool Scaled;
    bool Inherits = true; // without a skin, the Office 11 painter's answer
  };
// Turns a field of the info, with its indexes if it has any, into a function that reads it at the
// time of the call.
#define FIELD(X) [](TInfo* I) { return I->X; }
#define SIZE(X) [](TPainter* P) { return P->X; }
// A single number becomes a size with a zero height, so that one table and one comparison serve
// both kinds of answer. The three macros are undefined straight after the table to keep such short
// names from reaching other code.
#define INT(X) [](TPainter* P) { return TSize(P->X, 0); }
  // Building the table asks no painter and no element for anything; the functions are run in the
  // loop further down.
  const Case kCases[] = {
      {"ExpandButtonSize", INT(ExpandButtonSize()), Cy(Frame(FIELD(ExpandButton))), true},
      {"DoGetSmallCloseButtonSize", SIZE(DoGetSmallCloseButtonSize()), Min(FIELD(PageControlCloseButton)),
       false},
      {"GetBackButtonSize", SIZE(GetBackButtonSize()), Min(FIELD(BackButton)), true},
      {"GetZoomInButtonSize", SIZE(GetZoomInButtonSize()), Frame(FIELD(ZoomInButton)), true},
      {"GetZoomOutButtonSize", SIZE(GetZoomOutButtonSize()), Frame(FIELD(ZoomOutButton)), true},
      {"SliderButtonSize", SIZE(SliderButtonSize(adUp)), Frame(FIELD(SliderArrow[0])), true},
      {"GetImageZoomInButtonSize", SIZE(GetImageZoomInButtonSize()), Frame(FIELD(SliderArrow[3])), false,
       false},
      {"GetImageZoomOutButtonSize", SIZE(GetImageZoomOutButtonSize()), Frame(FIELD(SliderArrow[2])), false,
       false},
      {"CheckButtonSize", SIZE(CheckButtonSize()), Frame(FIELD(CheckboxElement)), true},
      {"RadioButtonSize", SIZE(RadioButtonSize()), Frame(FIELD(RadioGroupButton)), true},
      {"GetToggleSwitchThumbPercentsWidth", INT(GetToggleSwitchThumbPercentsWidth()),
       Cx(Min(FIELD(ToggleSwitchThumb))), false},
      {"ScrollBarMinimalThumbSize", INT(ScrollBarMinimalThumbSize(true)),
       Cy(Frame([](TInfo* I) { return ScrollElement(I, false, sbpThumbnail); })), false},
      {"SizeGripSize", SIZE(SizeGripSize()), Frame(FIELD(SizeGrip)), false},
      {"GetSplitterSize", SIZE(GetSplitterSize(true)), Min(FIELD(Splitter[1])), false},
      {"LabelLineHeight", INT(LabelLineHeight()), Cy(Min(FIELD(LabelLine[0]))), false},
      {"SeparatorSize", INT(SeparatorSize()), Cy(Min(FIELD(LabelLine[0]))), false},
      {"EditButtonSize", SIZE(EditButtonSize()), Frame(FIELD(EditButtonElements[0])), false},
      {"NavigatorButtonGlyphSize", SIZE(NavigatorButtonGlyphSize()), Frame(FIELD(NavigatorGlyphs)), false},
      {"TrackBarThumbSize", SIZE(TrackBarThumbSize(true)), Frame(FIELD(TrackBarThumb[1][tbtaDown])), true},
      {"TrackBarTrackSize", INT(TrackBarTrackSize()), Cy(Frame(FIELD(TrackBarTrack[1]))), true},
      {"RangeTrackBarLeftThumbSize", SIZE(RangeTrackBarLeftThumbSize(true, tbtaBoth)),
       Frame(FIELD(RangeTrackBarThumbBoth)), true},
      {"RangeTrackBarRightThumbSize", SIZE(RangeTrackBarRightThumbSize(false, tbtaUp)),
       Frame(FIELD(RangeTrackBarThumbRight)), true},
      {"BreadcrumbEditButtonAreaSeparatorSize", INT(BreadcrumbEditButtonAreaSeparatorSize()),
       Cx(Min(FIELD(BreadcrumbEditButtonsAreaSeparator))), false},
      {"BreadcrumbEditDropDownButtonOriginalWidth", INT(BreadcrumbEditDropDownButtonOriginalWidth()),
       Cx(Min(FIELD(BreadcrumbEditDropDownButton))), true},
      {"BreadcrumbEditProgressChunkOverlaySize", SIZE(BreadcrumbEditProgressChunkOverlaySize()),
       Min(FIELD(BreadcrumbEditProgressChunkOverlay)), false},
      {"DropDownListBoxSeparatorSize", INT(DropDownListBoxSeparatorSize()),
       Cy(Min(FIELD(PopupMenuSeparator))), false},
      {"GetDropDownButtonRightPartSize", INT(GetDropDownButtonRightPartSize()),
       Cx(Min(FIELD(DropDownButtonRight))), false},
      {"ClockSize", SIZE(ClockSize()), Min(FIELD(ClockElements[0])), false}, // the minimum size is the larger
  };
#undef FIELD
#undef SIZE
#undef INT
  // Minimum sizes larger than the 4-pixel frames, and a resolution at which scaling shows.
  TkxSkinElement* AElements[] = {F.Info()->PageControlCloseButton,
                                 F.Info()->BackButton,
                                 F.Info()->ToggleSwitchThumb,
                                 F.Info()->Splitter[1],
                                 F.Info()->LabelLine[0],
                                 F.Info()->BreadcrumbEditButtonsAreaSeparator,
                                 F.Info()->BreadcrumbEditDropDownButton,
                                 F.Info()->BreadcrumbEditProgressChunkOverlay,
                                 F.Info()->PopupMenuSeparator,
                                 F.Info()->DropDownButtonRight,
                                 F.Info()->ClockElements[0]};
  // Width and height differ on purpose: with a square size, a painter answering the width where
  // the height belongs would pass.
  for (TkxSkinElement* E : AElements)
    E->MinSize()->SetSize(TSize(7, 9));
  // 144 is one and a half times the usual 96 dots per inch. This has to come before the loop,
  // since both the painters' answers and the expected values are worked out at the current
  // resolution.
  paintertest::ScopedDpi ADpi(144);
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Name);
    const TSize ASource = K.Source(F.Info());
    // A frame height of 4 is thus expected larger at this resolution for a scaled case and as
    // plain 4 for an unscaled one.
    const TSize AExpected = K.Scaled ? gxGetValueCurrentDPI(ASource) : ASource;
    EXPECT_EQ(K.Op(F.Coded()), AExpected);
    // Checks the case itself: for a source that scaling leaves alone, such as a zero size, the
    // Scaled flag would prove nothing.
    EXPECT_NE(gxGetValueCurrentDPI(ASource), ASource) << "the case cannot tell scaled from unscaled";
    if (K.Inherits) {
      // Both answers are taken at the same raised resolution, so the inherited sizes agree in
      // their scaling too. The two image zoom buttons are left out here and the zoom-in one is
      // checked after the loop.
      EXPECT_EQ(K.Op(F.Bare()), K.Op(F.Office11()));
    }
  }
  // Without the zoom arrows, the painter base's slider buttons.
  EXPECT_EQ(F.Bare()->GetImageZoomInButtonSize(),
            F.Bare()->TgxCustomLookAndFeelPainter::SliderButtonSize(adRight));
  // Container borders: thick ones 2 wide, every other style 1, none as inherited; a skinned button none.
  EXPECT_EQ(F.Coded()->GetContainerBorderWidth(cbs3D), 1);
  // Stands for the ordinary styles, next to the 3D one above; only the thick style is expected
  // wider.
  EXPECT_EQ(F.Coded()->GetContainerBorderWidth(cbsSingle), 1);
  EXPECT_EQ(F.Coded()->GetContainerBorderWidth(cbsThick), 2);
  EXPECT_EQ(F.Coded()->GetContainerBorderWidth(cbsNone), F.Office11()->GetContainerBorderWidth(cbsNone));
  EXPECT_EQ(F.Coded()->ButtonBorderSize(gxbsNormal), 0);
}

// Gives an element a named colour property, the way a skin states a colour for one state of a
// control.
TkxSkinColor* AddColor(TkxSkinElement* AElement, const String& AName, TColor AValue) {
  // The cast holds because the class passed to Add is the very one cast to; change both together.
  auto* AColor = static_cast<TkxSkinColor*>(AElement->Properties()->Add(AName, TkxSkinColor::StaticClass()));
  AColor->SetValue(AValue);
  return AColor;
}

// The controls' colours: from the bound element's text colour, its colour properties by state and the
// skin's colours, else the inherited colour.
TEST_F(SkinPainterControls, ControlColoursFromTheirElements) {
  TInfo* I = F.Info();
  // Each colour set here has a value of its own, so that a failure shows at once which element or
  // property the answer came from.
  I->ButtonElements->SetTextColor(0x00010101);
  // Only the hot state gets a property. The pressed case below therefore falls back on the text
  // colour 0x00010101, while hot gives 0x00020202.
  AddColor(I->ButtonElements, u"TextColorHot", 0x00020202);
  // clDefault stands for no colour given, so the navigator button is expected to answer with the
  // inherited Office 11 colour.
  I->NavigatorButton->SetTextColor(clDefault);
  I->EditButtonElements[0]->SetTextColor(0x00030303);
  I->PopupMenu->SetTextColor(0x00040404);
  // The selected item of the list takes this hot colour, the others the plain text colour set just
  // before.
  AddColor(I->PopupMenu, u"TextColorHot", 0x00050505);
  I->BreadcrumbEditNodeButton->SetTextColor(0x00060606);
  AddColor(I->BreadcrumbEditNodeButton, u"TextColorPressed", 0x00070707);
  // A property that is present but holds clDefault counts as none: the hot node is expected in the
  // text colour 0x00060606.
  AddColor(I->BreadcrumbEditNodeButton, u"TextColorHot", clDefault);
  I->GroupBoxCaptionElements[gxgpLeft]->SetTextColor(0x00080808);
  // Only the left caption is given colours. The table expects its text drawn over the border and
  // the untouched top caption's not.
  I->GroupBoxCaptionElements[gxgpLeft]->SetColor(0x00090909);
  I = F.Info(); // the fields are bound again after each change
  // Actual is a value, not a function, so the painters are asked while the table is built and the
  // colours above must be set before it. A yes or no answer is entered as 1 or 0 to fit the same
  // type.
  struct Case {
    const char* Name;
    TColor Actual, Expected;
  };
  TkxSkinLookAndFeelPainter* P = F.Coded();
  TgxOffice11LookAndFeelPainter* O = F.Office11();
  const Case kCases[] = {
      {"ButtonSymbolColor normal", P->ButtonSymbolColor(gxbsNormal, clRed), 0x00010101},
      {"ButtonSymbolColor hot", P->ButtonSymbolColor(gxbsHot, clRed), 0x00020202},
      {"ButtonSymbolColor pressed", P->ButtonSymbolColor(gxbsPressed, clRed), 0x00010101},
      {"ButtonDescriptionTextColor", P->ButtonDescriptionTextColor(gxbsNormal, clRed), 0x00010101},
      {"NavigatorButtonTextColor", P->NavigatorButtonTextColor(gxbsHot),
       O->NavigatorButtonTextColor(gxbsHot)},
      {"EditButtonTextColor", P->EditButtonTextColor(), 0x00030303},
      {"DropDownListBoxItemTextColor", P->DropDownListBoxItemTextColor(false), 0x00040404},
      {"DropDownListBoxItemTextColor selected", P->DropDownListBoxItemTextColor(true), 0x00050505},
      {"BreadcrumbEditNodeTextColor", P->BreadcrumbEditNodeTextColor(kxbcbsNormal), 0x00060606},
      {"BreadcrumbEditNodeTextColor pressed", P->BreadcrumbEditNodeTextColor(kxbcbsPressed), 0x00070707},
      {"BreadcrumbEditNodeTextColor hot", P->BreadcrumbEditNodeTextColor(kxbcbsHot), 0x00060606},
      {"GroupBoxTextColor", P->GroupBoxTextColor(true, gxgpLeft), 0x00080808},
      {"IsGroupBoxCaptionTextDrawnOverBorder", P->IsGroupBoxCaptionTextDrawnOverBorder(gxgpLeft) ? 1 : 0, 1},
      {"IsGroupBoxCaptionTextDrawnOverBorder top", P->IsGroupBoxCaptionTextDrawnOverBorder(gxgpTop) ? 1 : 0,
       0},
      // The coded skin has none of these colours.
      {"BreadcrumbEditBackgroundColor", P->BreadcrumbEditBackgroundColor(kxbcsHot),
       O->BreadcrumbEditBackgroundColor(kxbcsHot)},
      {"BreadcrumbEditBordersColor", P->BreadcrumbEditBordersColor(kxbcsHot), clDefault},
      {"ButtonSymbolColor without a skin", F.Bare()->ButtonSymbolColor(gxbsHot, clRed),
       O->ButtonSymbolColor(gxbsHot, clRed)},
      {"ButtonDescriptionTextColor without a skin", F.Bare()->ButtonDescriptionTextColor(gxbsHot, clRed),
       clRed},
  };
  for (const Case& K : kCases)
    EXPECT_EQ(K.Actual, K.Expected) << K.Name;
  // Without border colours the breadcrumb's borders are the Office 11 ones.
  Surface A(52, 34, kPaper), E(52, 34, kPaper);
  // Drawn with both painters on equal paper, since the borders have no single colour to ask for
  // once the skin names none.
  P->DrawBreadcrumbEditBorders(A.Canvas(), kR, gxBordersAll, kxbcsFocused);
  O->DrawBreadcrumbEditBorders(E.Canvas(), kR, gxBordersAll, kxbcsFocused);
  EXPECT_EQ(Differences(A, E), 0);
}

// The page parts of a track draw nothing at rest, so that the track drawn by the background shows.
TEST_F(SkinPainterControls, ScrollBarPagePartsDrawNothingInTheNormalState) {
  // Both orientations and both page parts are tried, as each of the four has an entry of its own.
  for (const bool AHorizontal : {false, true})
    for (const TgxScrollBarPart APart : {sbpPageUp, sbpPageDown}) {
      Surface S(52, 34, kPaper);
      F.Coded()->DrawScrollBarPart(S.Canvas(), AHorizontal, kR, APart, gxbsNormal);
      // All 52 * 34 = 1768 pixels must still be paper, those outside the rectangle included.
      EXPECT_EQ(S.Count(kPaper), 52 * 34) << AHorizontal << " " << APart;
      // Drawn on the same surface right afterwards, the pressed part does appear. This shows that
      // the empty result came from the state and not from a part that has no element.
      F.Coded()->DrawScrollBarPart(S.Canvas(), AHorizontal, kR, APart, gxbsPressed);
      EXPECT_EQ(Decode(S.Pixel(26, 17)), F.Expected(ScrollElement(F.Info(), AHorizontal, APart),
                                                    ScrollFrame(F.Info(), AHorizontal, APart), esPressed));
    }
}

// The caption's rectangle is the content inside the element's offsets, one pixel shorter at the bottom when
// its height is odd, one pixel higher at the top when it is then under 18, and shifted when pressed.
TEST_F(SkinPainterControls, ButtonCaptionRectangleByHeightAndState) {
  TkxSkinElement* AButton = F.Info()->ButtonElements;
  // Sets again what the colour test may have left on this shared element, so that the caption
  // stands out whichever tests ran before.
  AButton->SetTextColor(clBlack);
  // Three pixels at each side and two at the top and bottom: a button 60 wide has its content from
  // 3 to 57.
  AButton->ContentOffset()->SetRect(TRect(3, 2, 3, 2));
  struct Case {
    Integer Height;
    TgxButtonState State;
    // Given as if the button began at (0, 0) and moved to its place on the surface when drawn.
    TRect Text; // relative to the button's top left
    // When set, the test also demands that the plain rectangle gives another picture. It is clear
    // where centring the text in either rectangle comes to the same.
    bool Moves; // the caption lies elsewhere than in the plain content rectangle
  };
  // Taken from the painter, so that the pressed case follows a change of the shift by itself.
  const Integer AShift = F.Coded()->ButtonTextShift();
  // For a height of 17 the content runs from 2 to 15, which is 13. The odd pixel goes and leaves 2
  // to 14, 12 high, and being under 18 the top moves up to 1. For 23 it is 2 to 21, cut to 2 to
  // 20: exactly 18, so the top stays.
  const Case kCases[] = {
      {23, gxbsNormal, TRect(3, 2, 57, 20), true},  // 19 high: odd, loses the bottom pixel
      {17, gxbsNormal, TRect(3, 1, 57, 14), true},  // 13 high: odd, then under 18, gains the top one
      {26, gxbsHot, TRect(3, 2, 57, 24), false},    // 22 high: as it is
      {20, gxbsNormal, TRect(3, 1, 57, 18), false}, // 16 high: under 18, the same middle
      {23, gxbsPressed, gxRectOffset(TRect(3, 2, 57, 20), AShift, AShift), true},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Height);
    // Set 4 pixels in from the corner, so the tallest button, 26 high, ends at 30 on the 40-pixel
    // surface.
    const TRect R(4, 4, 64, 4 + K.Height);
    Surface A(68, 40, kPaper);
    F.Coded()->DrawButton(A.Canvas(), R, u"Wg", K.State);
    // Takes the pixel just inside the corner as the button's face and wants more than 10 pixels of
    // other colours. Without this, two buttons both lacking a caption would compare as equal.
    EXPECT_LT(A.Count(A.Pixel(R.Left + 1, R.Top + 1), R), R.Width() * R.Height() - 10) << "no caption";
    // Drawn by hand: the element, then the caption in the rectangle worked out above; the caption in the
    // plain content rectangle lies elsewhere.
    auto ByHand = [&](const TRect& AText) {
      // Captures by reference, which is sound because the function is called only within the same
      // turn of the loop as the surface, rectangle and case it uses.
      Surface E(68, 40, kPaper);
      // The bare element without any caption, in the state the painter's own map gives for the
      // button state.
      F.Coded()->DrawSkinElement(AButton, E.Canvas(), R, kxSkinsPainterMaps::ButtonStateToSkinState[K.State]);
      // Asked of the painter rather than written as black: the hot state may have a colour
      // property of its own, added by the colour test on this same element.
      E.Canvas()->Font()->SetColor(F.Coded()->ButtonSymbolColor(K.State, clDefault));
      // With a solid brush the text would fill its background and cover the element around the
      // letters.
      E.Canvas()->Brush()->SetStyle(bsClear);
      // The format flags must be those the painter uses for captions, or the letters would land
      // elsewhere for a reason that has nothing to do with the rectangle.
      E.Canvas()->DrawTexT(u"Wg", gxRectOffset(AText, R.Left, R.Top),
                           gxtfHCenter | gxtfVCenter | gxtfShowPrefix | gxtfSingleLine);
      return Differences(A, E);
    };
    EXPECT_EQ(ByHand(K.Text), 0);
    // The content with only the offsets taken off, before any adjustment; for a height of 23 it
    // runs from 2 to 21.
    const TRect APlain(3, 2, 57, K.Height - 2);
    if (K.Moves) {
      // The counter-proof: if the plain rectangle matched as well, the comparison above would not
      // show that the adjustment was made.
      EXPECT_GT(ByHand(APlain), 0);
    }
  }
}

// Three square dots two pixels apart, centred in the glyph area: 2 pixels square in an area wider than 11
// pixels, else 1; disabled in the element's "DisabledText" colour.
TEST_F(SkinPainterControls, EllipsisButtonDots) {
  TkxSkinElement* AButton = F.Info()->EditButtonElements[0];
  AButton->SetTextColor(clBlack);
  auto* ADisabled =
      static_cast<TkxSkinColor*>(AButton->Properties()->Add(u"DisabledText", TkxSkinColor::StaticClass()));
  // Blue differs from the black text colour, so the disabled case cannot pass with dots in the
  // ordinary colour.
  ADisabled->SetValue(clBlue);
  struct Case {
    Integer Width;
    TgxButtonState State;
    TColor Color;
    // One string for each of the eight pixel rows, with X where the dot colour is.
    std::vector<std::string> Picture;
  };
  // In 12 pixels, three dots of 2 with two gaps of 2 take 10, which leaves 1 at the left; down the
  // 8 rows, (8 - 2) / 2 puts them on rows 3 and 4. In 11 pixels, dots of 1 take 7 and start at 2,
  // on row 3. The widths 11 and 12 lie on either side of the limit.
  const Case kCases[] = {
      {12,
       gxbsNormal,
       clBlack,
       {"............", "............", "............", ".XX..XX..XX.", ".XX..XX..XX.", "............",
        "............", "............"}},
      {11,
       gxbsHot,
       clBlack,
       {"...........", "...........", "...........", "..X..X..X..", "...........", "...........",
        "...........", "..........."}},
      {12,
       gxbsDisabled,
       clBlue,
       {"............", "............", "............", ".XX..XX..XX.", ".XX..XX..XX.", "............",
        "............", "............"}},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Width);
    // The surface is exactly the glyph area, so the picture covers all of it.
    Surface S(K.Width, 8, kPaper);
    F.Coded()->DrawEditorButtonGlyph(S.Canvas(), TRect(0, 0, K.Width, 8), gxbkEllipsisBtn, K.State,
                                     gxbpRight);
    EXPECT_EQ(S.Rows(TRect(0, 0, K.Width, 8), {{K.Color, 'X'}}), K.Picture);
    // Each pixel must be either dot or paper, so neither softened edges nor a background of the
    // glyph's own can slip in.
    EXPECT_EQ(S.Count(K.Color) + S.Count(kPaper), K.Width * 8);
  }
}

// ---------------------------------------------------------------------------------------------------
// Golden sheet

// One line of the sheet: what a cell draws in a button state; each line has a cell for every state.
struct SheetLine {
  // The cell's size. The sheet below spaces its columns for cells 72 wide, so a wider line would
  // run into the next column, while the height is free.
  Integer Width, Height;
  std::function<void(TPainter*, TgxCanvas*, const TRect&, TgxButtonState)> Draw;
};

// Draws Count items side by side in the cell, each Width wide, the item's index given.
std::function<void(TPainter*, TgxCanvas*, const TRect&, TgxButtonState)>
Side(Integer ACount, Integer AWidth,
     std::function<void(TPainter*, TgxCanvas*, const TRect&, TgxButtonState, Integer)> ADraw) {
  // Everything is captured by value, because the function returned outlives the arguments of this
  // call.
  return [=](TPainter* P, TgxCanvas* C, const TRect& R, TgxButtonState S) {
    // Items follow each other at their width plus 3 pixels: two of 34 begin at 0 and 37 and end at
    // 71, within a cell of 72.
    for (Integer I = 0; I < ACount; I++)
      ADraw(P, C, TRect(R.Left + I * (AWidth + 3), R.Top, R.Left + I * (AWidth + 3) + AWidth, R.Bottom), S,
            I);
  };
}

TkxBreadcrumbEditButtonState BreadcrumbState(TgxButtonState S) {
  // The order is that of the button states' own values, with default first, because the state is
  // used as the index. It is not the order of the sheet's columns.
  const TkxBreadcrumbEditButtonState AMap[] = {kxbcbsFocused, kxbcbsNormal, kxbcbsHot, kxbcbsPressed,
                                               kxbcbsDisabled};
  return AMap[S];
}

// The controls' skinned elements in Foggy, one column per button state: normal, hot, pressed, disabled and
// default (the breadcrumb's focused state in that column). Elements without states of their own fill the
// columns of the last lines: group box, panel, drop-down list, label lines, size grip and clock.
TEST(SkinPainterControlsGolden, FoggyControlsInEveryState) {
  // Both initialisations come before the painter, which looks for its skin by name when it is
  // made.
  kxSkinsCoreInitialize();
  kxSkinsInitialize();
  TOwned<TkxSkinLookAndFeelPainter> AFoggy =
      MakeOwned<TkxSkinLookAndFeelPainter>(String(u"Foggy"), HInstance);
  // Stops the test here: without its skin the painter would draw in the inherited look, and the
  // whole sheet would be compared for nothing.
  ASSERT_NE(AFoggy->GetSkinInfo()->Skin(), nullptr);
  // The order and heights of these lines set the layout of the picture, so adding, moving or
  // resizing one changes the sheet and calls for a new golden image.
  const std::vector<SheetLine> kLines = {
      {72, 24,
       [](TPainter* P, TgxCanvas* C, const TRect& R, TgxButtonState S) {
         P->DrawButton(C, R, u"Button", S);
       }},
      {72, 24,
       Side(2, 30,
            [](TPainter* P, TgxCanvas* C, const TRect& R, TgxButtonState S, Integer I) {
              // The two halves of a drop-down button, told apart by the item's index, with three
              // pixels of background between them.
              P->DrawButton(C, R, u"", S, true, clDefault, clDefault, false, false,
                            I == 0 ? gxbpDropDownLeftPart : gxbpDropDownRightPart);
            })},
      {72, 13,
       Side(3, 13,
            [](TPainter* P, TgxCanvas* C, const TRect& R, TgxButtonState S, Integer I) {
              // The index is cast straight to the check box state, so items 0 to 2 run through
              // three states in the order of their values.
              P->DrawCheckButton(C, R, S, static_cast<TgxCheckBoxState>(I));
            })},
      {72, 13,
       Side(2, 13,
            [](TPainter* P, TgxCanvas* C, const TRect& R, TgxButtonState S, Integer I) {
              // Only the corner is passed on; the width of 13 serves just to space the two
              // buttons, the second of which is checked.
              P->DrawRadioButton(C, R.Left, R.Top, S, I == 1, false, clDefault, false);
            })},
      {72, 20,
       Side(2, 34,
            [](TPainter* P, TgxCanvas* C, const TRect& R, TgxButtonState S, Integer I) {
              // The track goes first and the thumb over it; the other way round the track would
              // cover the thumb.
              P->DrawToggleSwitchState(C, R, S, I == 1);
              // Half of the 34-pixel switch, 17 pixels, put at the right end when it is on and at
              // the left when it is off.
              const Integer W = R.Width() / 2;
              P->DrawToggleSwitchThumb(C,
                                       I == 1 ? TRect(R.Right - W, R.Top, R.Right, R.Bottom)
                                              : TRect(R.Left, R.Top, R.Left + W, R.Bottom),
                                       S);
            })},
      {72, 16,
       Side(4, 16,
            [](TPainter* P, TgxCanvas* C, const TRect& R, TgxButtonState S, Integer I) {
              const TgxScrollBarPart AParts[] = {sbpLineUp, sbpLineDown, sbpThumbnail, sbpPageDown};
              // Needed under the parts: a page part draws nothing in the normal state, so in that
              // column the fourth item shows only this background.
              P->DrawScrollBarBackground(C, R, true);
              P->DrawScrollBarPart(C, true, R, AParts[I], S);
            })},
      {72, 16,
       Side(4, 16,
            [](TPainter* P, TgxCanvas* C, const TRect& R, TgxButtonState S, Integer I) {
              const TgxScrollBarPart AParts[] = {sbpLineUp, sbpLineDown, sbpThumbnail, sbpPageDown};
              // The vertical counterpart of the line above, with the background and the part given
              // the same orientation.
              P->DrawScrollBarBackground(C, R, false);
              P->DrawScrollBarPart(C, false, R, AParts[I], S);
            })},
      {72, 20,
       Side(4, 16,
            [](TPainter* P, TgxCanvas* C, const TRect& R, TgxButtonState S, Integer I) {
              const TgxEditBtnKind AKinds[] = {gxbkComboBtn, gxbkEllipsisBtn, gxbkSpinUpBtn, gxbkCloseBtn};
              // Button first, then its glyph, as two separate calls; the glyph call leaves the
              // button's face to this one.
              P->DrawEditorButton(C, R, AKinds[I], S, gxbpRight);
              P->DrawEditorButtonGlyph(C, R, AKinds[I], S, gxbpRight);
            })},
      {72, 16,
       Side(4, 15,
            [](TPainter* P, TgxCanvas* C, const TRect& R, TgxButtonState S, Integer I) {
              // Four unlike buttons share a line, chosen by the item's index.
              if (I == 0) P->DrawSmallButton(C, R, S);
              if (I == 1) P->DrawSmallCloseButton(C, R, S);
              if (I == 2) P->DrawGroupBoxButton(C, R, S);
              // Drawn collapsed and unrotated, which is the second frame of the glyph.
              if (I == 3) P->DrawGroupBoxExpandButton(C, R, S, false, ra0);
            })},
      {72, 20,
       Side(2, 34,
            [](TPainter* P, TgxCanvas* C, const TRect& R, TgxButtonState S, Integer I) {
              // The track is 4 pixels high at 8 to 12, the middle of the 20-pixel cell, so that a
              // thumb centred in the cell sits on it. Its only state is the enabled flag, cleared
              // in the disabled column.
              P->DrawTrackBarTrack(C, TRect(R.Left, R.Top + 8, R.Right, R.Top + 12), TRect(), false,
                                   S != gxbsDisabled, true, clDefault);
              // Each thumb is drawn after the track and at the size the painter itself reports, so
              // a wrong size shows in the picture too.
              if (I == 0)
                P->DrawTrackBarThumb(C, gxRectCenter(R, P->TrackBarThumbSize(true)), S, true, tbtaDown,
                                     clDefault);
              else
                P->DrawRangeTrackBarLeftThumb(C, gxRectCenter(R, P->RangeTrackBarLeftThumbSize(true, tbtaUp)),
                                              S, true, tbtaUp, clDefault);
            })},
      {72, 22,
       Side(2, 34,
            [](TPainter* P, TgxCanvas* C, const TRect& R, TgxButtonState S, Integer I) {
              // The breadcrumb calls have a state type of their own, so the column's state is
              // translated for them while the navigator button takes it as it is.
              if (I == 0)
                P->DrawNavigatorButton(C, R, S, clDefault);
              else
                P->DrawBreadcrumbEditNode(C, R, BreadcrumbState(S), false);
            })},
      {72, 22,
       Side(2, 34,
            [](TPainter* P, TgxCanvas* C, const TRect& R, TgxButtonState S, Integer I) {
              if (I == 0)
                P->DrawBreadcrumbEditButton(C, R, BreadcrumbState(S), true, false);
              else
                P->DrawBreadcrumbEditDropDownButton(C, R, BreadcrumbState(S), true);
            })},
      {72, 14,
       [](TPainter* P, TgxCanvas* C, const TRect& R, TgxButtonState S) {
         // The states without a state of their own: border and chunk, splitter highlighted when hot.
         P->DrawProgressBarBorder(C, R, false);
         // The chunk grows with the state's value, ending at 12 * (S + 1): 12 pixels for default,
         // 24 for normal and on to 60 for disabled, all inside the 72 of the border.
         P->DrawProgressBarChunk(C, TRect(R.Left + 2, R.Top + 2, R.Left + 12 * (S + 1), R.Bottom - 2), false);
       }},
      {72, 40,
       [](TPainter* P, TgxCanvas* C, const TRect& R, TgxButtonState S) {
         // The top 16 of the 40 pixels are the caption, and the content begins right where it
         // ends.
         const TRect ACaption(R.Left, R.Top, R.Right, R.Top + 16);
         // These elements do not depend on the state, so the first two columns show the same group
         // box and the other columns are free for other elements.
         if (S == gxbsNormal || S == gxbsHot) {
           P->DrawGroupBoxCaption(C, ACaption, TRect(), gxgpTop);
           // The top border is left out, since the caption adjoins that side.
           P->DrawGroupBoxContent(C, TRect(R.Left, ACaption.Bottom, R.Right, R.Bottom), gxgpTop,
                                  TgxBorders{bLeft, bRight, bBottom});
         } else if (S == gxbsPressed) {
           P->DrawPanelContent(C, R, true);
         } else if (S == gxbsDisabled) {
           // The list is built up from the back: background, gutter strip, selected item,
           // separator. Each later call draws over the earlier ones, so the order matters.
           P->DrawDropDownListBoxBackground(C, R, true);
           P->DrawDropDownListBoxGutterBackground(C, TRect(R.Left + 2, R.Top + 2, R.Left + 14, R.Bottom - 2));
           P->DrawDropDownListBoxSelection(C, TRect(R.Left + 15, R.Top + 4, R.Right - 3, R.Top + 18),
                                           TRect());
           P->DrawDropDownListBoxSeparator(C, TRect(R.Left, R.Top + 24, R.Right - 3, R.Top + 26),
                                           TRect(R.Left + 2, R.Top, R.Left + 14, R.Bottom));
         } else {
           // Reached only in the default column. The last argument is false for this line, 40 wide
           // and 2 high, and true for the upright one next to it.
           P->DrawLabelLine(C, TRect(R.Left, R.Top + 4, R.Left + 40, R.Top + 6), clDefault, clDefault, false);
           P->DrawLabelLine(C, TRect(R.Left + 48, R.Top, R.Left + 50, R.Bottom), clDefault, clDefault, true);
           // A square of 14 pixels in the bottom right corner of the cell.
           P->DoDrawSizeGrip(C, TRect(R.Right - 14, R.Bottom - 14, R.Right, R.Bottom));
         }
       }},
      {72, 56,
       [](TPainter* P, TgxCanvas* C, const TRect& R, TgxButtonState S) {
         // The clock has no states: a different time in each column, its hands in the face's text colour.
         P->DrawClock(C, gxRectCenter(R, 56, 56),
                      EncodeTime(static_cast<Word>(1 + 2 * S), static_cast<Word>(10 * S + 5), 0, 0), clNone);
       }},
      {72, 8,
       [](TPainter* P, TgxCanvas* C, const TRect& R, TgxButtonState S) {
         // Highlighted in the hot column only. It takes the upper 5 of the 8 pixels, and the
         // separator below it the last 2, with one row left between them.
         P->DrawSplitter(C, TRect(R.Left, R.Top, R.Right, R.Top + 5), S == gxbsHot, false, true);
         P->DoDrawSeparator(C, TRect(R.Left, R.Top + 6, R.Right, R.Bottom), false);
       }},
  };
  // The columns from left to right. Their number is also written as 5 in the sheet's width and in
  // the loop, so all three must change together.
  const TgxButtonState kStates[] = {gxbsNormal, gxbsHot, gxbsPressed, gxbsDisabled, gxbsDefault};
  constexpr Integer kGap = 6;
  Integer AHeight = kGap;
  // The height has to be known before the surface is made, hence this pass of its own. The sixteen
  // lines add up to 344 and, with 17 gaps of 6, to a sheet 446 high and 396 wide.
  for (const SheetLine& L : kLines)
    AHeight += L.Height + kGap;
  // The ground is the skin's own content colour and not the test paper, so parts that let it
  // through look as they would on a form.
  Surface S(kGap + 5 * (72 + kGap), AHeight, AFoggy->DefaultContentColor());
  Integer Y = kGap;
  for (const SheetLine& L : kLines) {
    for (Integer I = 0; I < 5; I++) {
      // A column every 78 pixels: the first begins at 6 and the fifth at 318, ending at 390 with
      // the last gap to its right.
      const Integer X = kGap + I * (72 + kGap);
      L.Draw(AFoggy.get(), S.Canvas(), TRect(X, Y, X + L.Width, Y + L.Height), kStates[I]);
    }
    Y += L.Height + kGap;
  }
  // The picture as a whole is the check here, so any change of a skinned control's look in one
  // state is caught by this single comparison.
  EXPECT_TRUE(kxtest::MatchesGolden(S.Image(), "kxSkinsPainterControls_foggy.png"));
}

} // namespace
