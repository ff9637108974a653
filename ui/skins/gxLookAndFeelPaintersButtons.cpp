// The painter base: buttons, expand buttons, command links, check boxes, radio buttons, toggle switches,
// editor and navigator buttons, zoom and back buttons, scroll-bar parts, the size grip, sliders, small
// close buttons and the band of popup windows.
#include <algorithm>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/skins/gxLookAndFeelPainters.h"
#include "ui/skins/gxLookAndFeelPaintersResources.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// The frame of a button look in four-frame images: a default button looks like a normal one.
Integer StateFrame(TgxButtonState AState) {
  // The subtraction relies on gxbsDefault standing just before gxbsNormal: both give frame 0, and
  // the last state, gxbsDisabled, gives frame 3, which matches the kFrames table in
  // DrawBackButton.
  return std::max(AState, gxbsNormal) - gxbsNormal;
}

// Draws frame AIndex of AFrameCount frames stacked one above the other, stretched into ADest.
void DrawImageFrame(TgxCanvas* ACanvas, TkxSmartImage* AImage, Integer AIndex, Integer AFrameCount,
                    const TRect& ADest) {
  // A missing or empty image, or an empty target, draws nothing, so callers may pass the result of
  // an image getter without checking it first.
  if (!AImage || AImage->Empty() || ADest.IsEmpty()) return;
  const TSize S = AImage->GetSize();
  // Integer division drops rows left over when the height is no multiple of the frame count. An
  // image of 22 by 88 with four frames gives H = 22, and frame 2 is read from rows 44 to 65.
  const Integer H = S.cy / AFrameCount;
  AImage->StretchDraw(ACanvas->Handle(), ADest, Bounds(0, AIndex * H, S.cx, H));
}

} // namespace

// Buttons, expand buttons and command links

Integer TgxCustomLookAndFeelPainter::ButtonBorderSize(TgxButtonState /*AState*/) {
  // DrawButton insets its fill by this value, so it has to match the thickness of what
  // DrawButtonBorder paints; here both amount to nothing.
  return 0;
}
TColor TgxCustomLookAndFeelPainter::ButtonColor(TgxButtonState /*AState*/) {
  return clBtnFace;
}
TColor TgxCustomLookAndFeelPainter::ButtonDescriptionTextColor(TgxButtonState /*AState*/,
                                                               TColor ADefaultColor) {
  return ADefaultColor;
}
// The focus frame sits 4 pixels inside the button. A button of 8 pixels or less in either
// direction has no room for that, and the whole rectangle is used instead.
TRect TgxCustomLookAndFeelPainter::ButtonFocusRect(TgxCanvas* /*ACanvas*/, const TRect& R) {
  const TRect Result = gxRectInflate(R, -4);
  return Result.IsEmpty() ? R : Result;
}
// The disabled colour takes precedence over ADefaultColor, so a caller's own colour is ignored on
// a disabled button. In the other states clDefault stands for "no colour given" and becomes the
// button text colour.
TColor TgxCustomLookAndFeelPainter::ButtonSymbolColor(TgxButtonState AState, TColor ADefaultColor) {
  if (AState == gxbsDisabled) return clBtnShadow;
  return ADefaultColor == clDefault ? clBtnText : ADefaultColor;
}
Integer TgxCustomLookAndFeelPainter::ButtonTextOffset() {
  return 0;
}
Integer TgxCustomLookAndFeelPainter::ButtonTextShift() {
  return 0;
}
// Gives the state unchanged, so the symbol follows the button's state.
TgxButtonState TgxCustomLookAndFeelPainter::ButtonSymbolState(TgxButtonState AState) {
  return AState;
}

// Paints from the outside in: border, background, then caption. clDefault for AColor or ATextColor
// asks for the painter's own colour for the state. Many other methods here call it with an empty
// caption to get just the button face. The canvas keeps the font colour set here, and its brush
// ends up solid whatever style it had before.
void TgxCustomLookAndFeelPainter::DrawButton(TgxCanvas* ACanvas, const TRect& R, const String& ACaption,
                                             TgxButtonState AState, bool ADrawBorder, TColor AColor,
                                             TColor ATextColor, bool AWordWrap, bool /*AIsToolButton*/,
                                             TgxButtonPart /*APart*/) {
  TRect ARect = R;
  if (ADrawBorder) {
    DrawButtonBorder(ACanvas, ARect, AState);
    ARect = gxRectInflate(ARect, -ButtonBorderSize(AState));
  }
  // The fill comes before the adjustments of ARect below, so these move the caption and leave the
  // background as it is.
  ACanvas->FillRect(ARect, AColor == clDefault ? ButtonColor(AState) : AColor);
  ACanvas->Font()->SetColor(ATextColor == clDefault ? ButtonSymbolColor(AState, clDefault) : ATextColor);
  // A clear brush keeps the text output from painting a box behind the letters.
  ACanvas->Brush()->SetStyle(bsClear);
  // The caption is centred in an even height; a low button also gives it one more pixel above.
  if ((ARect.Bottom - ARect.Top) % 2 != 0) --ARect.Bottom;
  // For a button from 0 to 17 the line above makes the bottom 16; the height of 16 is below 18, so
  // the top becomes -1 and the caption is centred between -1 and 16.
  if (ARect.Bottom - ARect.Top < 18) --ARect.Top;
  // A pressed caption moves right and down by the same amount without changing the size of its
  // rectangle. ButtonTextShift is 0 here, so nothing moves unless a painter returns another value.
  if (AState == gxbsPressed) {
    const Integer AShift = ButtonTextShift();
    ARect = TRect(ARect.Left + AShift, ARect.Top + AShift, ARect.Right + AShift, ARect.Bottom + AShift);
  }
  if (!ACaption.empty())
    ACanvas->DrawTexT(ACaption, ARect,
                      gxtfHCenter | gxtfVCenter | gxtfShowPrefix |
                          (AWordWrap ? gxtfWordBreak : gxtfSingleLine),
                      AState != gxbsDisabled);
  // DrawCheck fills its background only with a solid brush, so leaving the clear style behind
  // would change what is drawn next on this canvas.
  ACanvas->Brush()->SetStyle(bsSolid);
}

// A painter that draws a border here must also return its thickness from ButtonBorderSize, or the
// fill in DrawButton and DrawSmallButton covers it.
void TgxCustomLookAndFeelPainter::DrawButtonBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                   TgxButtonState /*AState*/) {}

// Draws the glyph in its own size, centred in R and not stretched to it. A 16 by 64 image holds
// four frames of 16 by 16; in a 20 by 20 button the glyph starts 2 pixels from the left and top.
void TgxCustomLookAndFeelPainter::DrawSearchEditButtonGlyph(TgxCanvas* ACanvas, const TRect& R,
                                                            TgxButtonState AState) {
  TkxSmartImage* AImage = GetSearchButtonGlyph();
  if (!AImage || AImage->Empty()) return;
  const TSize S(AImage->GetSize().cx, AImage->GetSize().cy / 4);
  DrawImageFrame(ACanvas, AImage, StateFrame(AState), 4,
                 Bounds(R.Left + (R.Width() - S.cx) / 2, R.Top + (R.Height() - S.cy) / 2, S.cx, S.cy));
}

Integer TgxCustomLookAndFeelPainter::GetDropDownButtonRightPartSize() {
  return 15;
}
bool TgxCustomLookAndFeelPainter::IsButtonHotTrack() {
  return false;
}
bool TgxCustomLookAndFeelPainter::IsPointOverGroupExpandButton(const TRect& R, const TPoint& P) {
  return R.Contains(P);
}
// The drawn size passed through the touch adjustment, which changes its argument in place. Layout
// that needs room for the pointer or a finger takes this value, drawing takes ExpandButtonSize.
Integer TgxCustomLookAndFeelPainter::ExpandButtonAreaSize() {
  Integer Result = ExpandButtonSize();
  kxAdjustToTouchableSize(Result);
  return Result;
}
Integer TgxCustomLookAndFeelPainter::ExpandButtonSize() {
  return 0;
}
Integer TgxCustomLookAndFeelPainter::GroupExpandButtonSize() {
  return gxGetValueCurrentDPI(15);
}
Integer TgxCustomLookAndFeelPainter::SmallExpandButtonSize() {
  return 9;
}
void TgxCustomLookAndFeelPainter::DrawExpandButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                   bool /*AExpanded*/, TColor /*AColor*/) {}

// Draws the mark upright in a bitmap of its own and turns the bitmap afterwards, so DrawExpandMark
// needs to know nothing of rotation.
void TgxCustomLookAndFeelPainter::DrawExpandButtonEx(TgxCanvas* ACanvas, const TRect& R,
                                                     TgxButtonState AState, bool AExpanded,
                                                     TgxRotationAngle ARotationAngle) {
  DrawButton(ACanvas, R, String(), AState);
  const bool ASideways = ARotationAngle == raPlus90 || ARotationAngle == raMinus90;
  // A quarter turn swaps width and height, so the bitmap is made with the sides exchanged and fits
  // R after the turn. For R of 20 by 10 and raPlus90 it starts as 10 by 20.
  const Integer W = ASideways ? R.Height() : R.Width(), H = ASideways ? R.Width() : R.Height();
  // An empty rectangle ends here, before a bitmap without any pixels is made.
  if (W <= 0 || H <= 0) return;
  TOwned<TgxBitmap> ABitmap = MakeOwned<TgxBitmap>(W, H, pf32bit);
  ABitmap->gxCanvas()->FillRect(ABitmap->ClientRect(), ButtonColor(AState));
  DrawExpandMark(ABitmap->gxCanvas(), ABitmap->ClientRect(), ButtonSymbolColor(AState, clDefault), AExpanded);
  ACanvas->RotateBitmap(ABitmap.get(), ARotationAngle);
  ACanvas->Draw(R.Left, R.Top, ABitmap.get());
}

bool TgxCustomLookAndFeelPainter::DrawExpandButtonFirst() {
  return true;
}
// Unlike DrawExpandButtonEx, this has no rotation to apply and puts the mark straight onto the
// canvas, over the button face.
void TgxCustomLookAndFeelPainter::DrawGroupExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                        TgxButtonState AState) {
  DrawButton(ACanvas, R, String(), AState);
  DrawExpandMark(ACanvas, R, ButtonSymbolColor(AState, clDefault), AExpanded);
}
void TgxCustomLookAndFeelPainter::DrawSmallExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                        TColor ABorderColor, TColor AColor) {
  ACanvas->FrameRect(R, ABorderColor);
  // The inset of 1 keeps the frame just drawn. With clDefault the inside is not filled, and
  // whatever the canvas already shows there stays visible behind the cross.
  if (AColor != clDefault) ACanvas->FillRect(gxRectInflate(R, -1), AColor);
  DrawExpandButtonCross(ACanvas, R, AExpanded, clBtnText);
}
TColor TgxCustomLookAndFeelPainter::DefaultCommandLinkTextColor(TgxButtonState AState, TColor ADefaultColor) {
  return ButtonSymbolColor(AState, ADefaultColor);
}
void TgxCustomLookAndFeelPainter::DrawCommandLinkBackground(TgxCanvas* ACanvas, const TRect& R,
                                                            TgxButtonState AState, TColor AColor) {
  // The clDefault is for the text colour, which has no effect with an empty caption; AColor
  // reaches DrawButton as given, so clDefault there still means the painter's own button colour.
  DrawButton(ACanvas, R, String(), AState, true, AColor, clDefault);
}
void TgxCustomLookAndFeelPainter::DrawCommandLinkGlyph(TgxCanvas* ACanvas, const TPoint& AGlyphPos,
                                                       TgxButtonState AState) {
  // The image is loaded anew on each call and freed on return by its owner, so there is no cached
  // copy to release or refresh.
  TOwned<TkxSmartImage> AImage = MakeOwned<TkxSmartImage>();
  try {
    AImage->LoadFromResource(HInstance, u"GX_COMMANDLINKGLYPH", u"PNG");
  } catch (const Exception&) {
    return; // a program without the glyph draws none
  }
  const TSize S = GetCommandLinkGlyphSize();
  if (AImage->Empty()) return;
  // The resource holds two glyphs, one above the other. The size from GetCommandLinkGlyphSize
  // serves both as the source frame and as the target, so a hot link reads rows 20 to 39 and every
  // other state, disabled included, reads rows 0 to 19.
  AImage->StretchDraw(ACanvas->Handle(), Bounds(AGlyphPos.X, AGlyphPos.Y, S.cx, S.cy),
                      Bounds(0, AState == gxbsHot ? S.cy : 0, S.cx, S.cy));
}
TSize TgxCustomLookAndFeelPainter::GetCommandLinkGlyphSize() {
  return TSize(20, 20);
}
TRect TgxCustomLookAndFeelPainter::GetCommandLinkMargins() {
  return TRect(7, 10, 7, 10);
}

// Scroll bar, size grip, sliders and small buttons

Integer TgxCustomLookAndFeelPainter::ScrollBarMinimalThumbSize(bool /*AHorizontal*/) {
  return 8;
}
// The whole background is painted as a page-up part in its normal state, so a painter that
// implements DrawScrollBarPart gets its background from there.
void TgxCustomLookAndFeelPainter::DrawScrollBarBackground(TgxCanvas* ACanvas, const TRect& R,
                                                          bool AHorizontal) {
  DrawScrollBarPart(ACanvas, AHorizontal, R, sbpPageUp, gxbsNormal);
}
void TgxCustomLookAndFeelPainter::DrawScrollBarPart(TgxCanvas* /*ACanvas*/, bool /*AHorizontal*/,
                                                    const TRect& /*R*/, TgxScrollBarPart /*APart*/,
                                                    TgxButtonState /*AState*/) {}
// The order matters: the button face first, then its border, and the splitter last, 2 pixels
// inside, so that it lies on top of both.
void TgxCustomLookAndFeelPainter::DrawScrollBarSplitter(TgxCanvas* ACanvas, const TRect& R,
                                                        TgxButtonState AState) {
  DrawNavigatorButton(ACanvas, R, AState, clDefault);
  DrawNavigatorBorder(ACanvas, R, false);
  DrawSplitter(ACanvas, gxRectInflate(R, -2), AState == gxbsHot, AState == gxbsPressed, false);
}
// The grip fills the corner where two scroll bars meet: as wide as the system's vertical bar and
// as high as its horizontal one.
TSize TgxCustomLookAndFeelPainter::SizeGripSize() {
  return TSize(GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
}
void TgxCustomLookAndFeelPainter::DoDrawSizeGrip(TgxCanvas* ACanvas, const TRect& R) {
  // DrawFrameControl takes a pointer to a RECT it may write to, so it gets a local copy and the
  // caller's rectangle stays constant.
  RECT ARect = R;
  DrawFrameControl(ACanvas->Handle(), &ARect, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}
// DoDrawSizeGrip knows just the system's grip, which is made for the bottom right corner.
// kxRotateSizeGrip deals with ACorner and the background and calls back for the drawing itself, so
// a painter with another grip replaces DoDrawSizeGrip alone.
void TgxCustomLookAndFeelPainter::DrawSizeGrip(TgxCanvas* ACanvas, const TRect& R, TColor ABackgroundColor,
                                               TkxCorner ACorner) {
  kxRotateSizeGrip(ACanvas, R, ABackgroundColor, ACorner,
                   [this](TgxCanvas* C, const TRect& AGripRect) { DoDrawSizeGrip(C, AGripRect); });
}
TSize TgxCustomLookAndFeelPainter::SliderButtonSize(TgxArrowDirection /*ADirection*/) {
  return SizeGripSize();
}
// Slider buttons borrow the line buttons of a scroll bar. Left and right select the horizontal
// bar, down and right the "down" end: adLeft becomes a horizontal sbpLineUp, adDown a vertical
// sbpLineDown.
void TgxCustomLookAndFeelPainter::DrawSliderButton(TgxCanvas* ACanvas, const TRect& R,
                                                   TgxArrowDirection ADirection, TgxButtonState AState) {
  DrawScrollBarPart(ACanvas, ADirection == adLeft || ADirection == adRight, R,
                    ADirection == adDown || ADirection == adRight ? sbpLineDown : sbpLineUp, AState);
}
// The touch adjustment is applied to whatever DoGetSmallCloseButtonSize returns, so a painter that
// changes the plain size there still gets it. PopupPanelSize and CalculatePopupPanelClientRect
// both use this adjusted size and therefore agree.
TSize TgxCustomLookAndFeelPainter::SmallCloseButtonSize() {
  TSize Result = DoGetSmallCloseButtonSize();
  kxAdjustToTouchableSize(Result);
  return Result;
}
TSize TgxCustomLookAndFeelPainter::DoGetSmallCloseButtonSize() {
  return TSize(14, 15);
}
void TgxCustomLookAndFeelPainter::DrawSmallButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) {
  DrawButtonBorder(ACanvas, R, AState);
  // The inset is taken from the normal state for all states, so the filled part keeps its size
  // when the button turns hot or pressed.
  ACanvas->FillRect(gxRectInflate(R, -ButtonBorderSize(gxbsNormal)), ButtonColor(AState));
}
// Shares the look of the filter close button, so a change to DrawFilterCloseButton also shows in
// the band of popup windows.
void TgxCustomLookAndFeelPainter::DrawSmallCloseButton(TgxCanvas* ACanvas, const TRect& R,
                                                       TgxButtonState AState) {
  DrawFilterCloseButton(ACanvas, R, AState);
}

// Editor buttons and container borders

void TgxCustomLookAndFeelPainter::DrawEditorButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                   TgxEditBtnKind /*AButtonKind*/, TgxButtonState /*AState*/,
                                                   TgxEditBtnPosition /*APosition*/) {}
void TgxCustomLookAndFeelPainter::DrawEditorButtonGlyph(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                        TgxEditBtnKind /*AButtonKind*/,
                                                        TgxButtonState /*AState*/,
                                                        TgxEditBtnPosition /*APosition*/) {}
Integer TgxCustomLookAndFeelPainter::EditButtonTextOffset() {
  return 0;
}
TSize TgxCustomLookAndFeelPainter::EditButtonSize() {
  return TSize(0, 0);
}
TColor TgxCustomLookAndFeelPainter::EditButtonTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::GetContainerBorderColor(bool /*AIsHighlightBorder*/) {
  return clBtnText;
}
Integer TgxCustomLookAndFeelPainter::GetContainerBorderWidth(TgxContainerBorderStyle ABorderStyle) {
  // Indexed directly by the enum value, without a range check: the entries must stay in the order
  // of TgxContainerBorderStyle, and a new style needs a new entry.
  static const Integer kWidths[] = {0, 1, 2, 2, 2, 1, 1}; // cbsNone ... cbsOffice11
  return kWidths[ABorderStyle];
}

// Zoom and back buttons

TSize TgxCustomLookAndFeelPainter::GetZoomInButtonSize() {
  return gxGetValueCurrentDPI(TSize(15, 15));
}
TSize TgxCustomLookAndFeelPainter::GetZoomOutButtonSize() {
  return gxGetValueCurrentDPI(TSize(15, 15));
}
// A plus is the minus of DrawZoomOutButton with an upright stroke added. That call must come
// first: it paints the background and sets the pen colour that the stroke uses.
void TgxCustomLookAndFeelPainter::DrawZoomInButton(TgxCanvas* ACanvas, const TRect& R,
                                                   TgxButtonState AState) {
  DrawZoomOutButton(ACanvas, R, AState);
  const Integer X = (R.Left + R.Right) / 2;
  // In a 15 by 15 button at the origin X is 7 and the stroke goes from 3 to 12, the same reach as
  // the level stroke at Y = 7.
  ACanvas->MoveTo(X, R.Top + 3);
  ACanvas->LineTo(X, R.Bottom - 3);
}
void TgxCustomLookAndFeelPainter::DrawZoomOutButton(TgxCanvas* ACanvas, const TRect& R,
                                                    TgxButtonState AState) {
  DrawButtonBorder(ACanvas, R, AState);
  ACanvas->FillRect(gxRectInflate(R, -1), ButtonColor(AState));
  // A disabled sign takes the shadow colour directly, without asking ButtonSymbolColor, so it
  // stays grey even if a painter returns another colour there.
  ACanvas->Pen()->SetColor(AState == gxbsDisabled ? clBtnShadow : ButtonSymbolColor(AState, clDefault));
  const Integer Y = (R.Top + R.Bottom) / 2;
  ACanvas->MoveTo(R.Left + 3, Y);
  ACanvas->LineTo(R.Right - 3, Y);
}
// The image holds four frames one above the other, so a button is a quarter of its height, scaled
// to the current DPI. Without an image the size is zero.
TSize TgxCustomLookAndFeelPainter::GetBackButtonSize() {
  TkxSmartImage* AImage = GetBackButton();
  if (!AImage || AImage->Empty()) return TSize();
  const TSize S = AImage->GetSize();
  return gxGetValueCurrentDPI(TSize(S.cx, S.cy / 4));
}
void TgxCustomLookAndFeelPainter::DrawBackButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) {
  static const Integer kFrames[] = {0, 0, 1, 2, 3}; // gxbsDefault ... gxbsDisabled
  // The first two states share frame 0. The frame is stretched to R, so R may have the scaled size
  // from GetBackButtonSize while the image keeps its own.
  DrawImageFrame(ACanvas, GetBackButton(), kFrames[AState], 4, R);
}

// Navigator

void TgxCustomLookAndFeelPainter::DrawNavigatorBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                      bool /*ASelected*/) {}
// The colour parameter is ignored here, so callers such as DrawScrollBarSplitter can pass
// clDefault.
void TgxCustomLookAndFeelPainter::DrawNavigatorButton(TgxCanvas* ACanvas, const TRect& R,
                                                      TgxButtonState AState, TColor /*AColor*/) {
  DrawButton(ACanvas, R, String(), AState);
}
// Draws just the image, so the button face has to be on the canvas before. AEnabled picks the draw
// mode from a table indexed by the bool.
void TgxCustomLookAndFeelPainter::DrawNavigatorButtonGlyph(TgxCanvas* ACanvas, TCustomImageList* AImageList,
                                                           Integer AImageIndex, const TRect& R, bool AEnabled,
                                                           bool /*AUserGlyphs*/) {
  gxDrawImage(ACanvas->Handle(), R, R, nullptr, AImageList, AImageIndex, EnabledImageDrawModeMap[AEnabled]);
}
bool TgxCustomLookAndFeelPainter::NavigatorBorderOverlap() {
  return false;
}
Integer TgxCustomLookAndFeelPainter::NavigatorBorderSize() {
  return 0;
}
TRect TgxCustomLookAndFeelPainter::NavigatorButtonGlyphPadding() {
  return TRect(3, 4, 3, 4);
}
TSize TgxCustomLookAndFeelPainter::NavigatorButtonGlyphSize() {
  return TSize(11, 11);
}
// The numbers follow from the two methods above: a glyph of 11 by 11 with padding of 3 + 3 and 4 +
// 4 makes 17 by 19. Whoever changes one of them should check the others.
TSize TgxCustomLookAndFeelPainter::NavigatorButtonMinSize() {
  return gxGetValueCurrentDPI(TSize(17, 19));
}
TPoint TgxCustomLookAndFeelPainter::NavigatorButtonPressedGlyphOffset() {
  return TPoint(1, 1);
}
TColor TgxCustomLookAndFeelPainter::NavigatorButtonTextColor(TgxButtonState /*AState*/) {
  return clBtnText;
}

// Check box, toggle switch, radio button

TSize TgxCustomLookAndFeelPainter::CheckButtonAreaSize() {
  TSize Result = CheckButtonSize();
  kxAdjustToTouchableSize(Result);
  return Result;
}
// DrawCheckButton insets the mark by this on each side, whether or not DrawCheckBorder paints
// anything there.
Integer TgxCustomLookAndFeelPainter::CheckBorderSize() {
  return 2;
}
// The check state counts just for a normal button; in the other states the button state alone
// decides, so a disabled box has the button face colour checked or not. Both tables are indexed by
// enum values and must keep the enums' order.
TColor TgxCustomLookAndFeelPainter::CheckButtonColor(TgxButtonState AState, TgxCheckBoxState ACheckState) {
  static const TColor kNormal[] = {clWindow, clWindow, clBtnFace};                      // by check state
  static const TColor kOthers[] = {clWindow, clWindow, clWindow, clBtnFace, clBtnFace}; // by button state
  return AState == gxbsNormal ? kNormal[ACheckState] : kOthers[AState];
}
TSize TgxCustomLookAndFeelPainter::CheckButtonSize() {
  return GetCheckButtonSize();
}
void TgxCustomLookAndFeelPainter::DrawCheck(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                            bool AChecked, TColor AColor) {
  DrawCheck(ACanvas, R, AState, AChecked ? cbsChecked : cbsUnchecked, AColor);
}
void TgxCustomLookAndFeelPainter::DrawCheck(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                            TgxCheckBoxState ACheckState, TColor AColor) {
  // With any other brush style the background is left alone, so a caller can lay the tick over
  // something already drawn by setting the brush to clear first.
  if (ACanvas->Brush()->Style() == bsSolid) ACanvas->FillRect(R, CheckButtonColor(AState, ACheckState));
  // A grayed box goes on and gets the same tick as a checked one; DrawCheckButton sets it apart by
  // colour.
  if (ACheckState == cbsUnchecked) return;
  // The tick: a stroke down to the bottom point and up to the right, three pixels thick.
  const Integer W = R.Width() - 2, H = R.Height() - 4;
  // For R from 0, 0 to 9, 9: W = 7, H = 5, CX = 3 and YB = 5. The first stroke then runs from (1,
  // 3) down to (3, 5) and up to (8, 0), and the loop repeats it one and two pixels lower.
  const Integer CX = (R.Left + R.Right) / 2 - 1, YB = (R.Top + R.Bottom + H) / 2 - 2;
  ACanvas->Pen()->SetColor(AColor);
  for (Integer Y = YB; Y <= YB + 2; ++Y)
    ACanvas->Polyline({TPoint(CX + 1 - W / 2, Y - H / 2), TPoint(CX, Y), TPoint(CX + W / 2 + 2, Y - H)});
}
void TgxCustomLookAndFeelPainter::DrawCheckBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                  TgxButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawCheckButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                                  bool AChecked) {
  DrawCheckButton(ACanvas, R, AState, AChecked ? cbsChecked : cbsUnchecked);
}
// The border comes first and the mark goes inside it. The mark is grey for a disabled button as
// well as for a grayed state.
void TgxCustomLookAndFeelPainter::DrawCheckButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                                  TgxCheckBoxState ACheckState) {
  DrawCheckBorder(ACanvas, R, AState);
  const bool AGrayMark = AState == gxbsDisabled || ACheckState == cbsGrayed;
  DrawCheck(ACanvas, gxRectInflate(R, -CheckBorderSize()), AState, ACheckState,
            AGrayMark ? clGrayText : clBtnText);
}
TColor TgxCustomLookAndFeelPainter::ToggleSwitchToggleColor(bool /*AChecked*/) {
  return TColor(0x000000);
}

// Paints the track for any position of the thumb, also while it is dragged, out of the two looks
// of DrawToggleSwitchState. The thumb itself is not drawn here. The left end means unchecked, the
// right end checked.
void TgxCustomLookAndFeelPainter::DrawToggleSwitch(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                                   const TRect& AThumbRect) {
  if (AThumbRect.Left == R.Left) {
    DrawToggleSwitchState(ACanvas, R, AState, false);
    return;
  }
  if (AThumbRect.Right == R.Right) {
    DrawToggleSwitchState(ACanvas, R, AState, true);
    return;
  }
  // Between the ends: the track left of the thumb's centre shows the checked look, the rest the unchecked.
  const Integer X = AThumbRect.Left + AThumbRect.Width() / 2;
  // Both passes draw the full R and let the clip region cut it, so each look keeps its
  // proportions. For a track from 0 to 60 and a thumb from 15 to 45, X is 30: the checked pass
  // excludes 30 to 60, the unchecked pass 0 to 30.
  for (bool AChecked : {true, false}) {
    ACanvas->SaveClipRegion();
    // Runs at the end of each pass. If the first exclusion stayed in force, the second pass would
    // find the whole track clipped away.
    auto Restore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
    ACanvas->ExcludeClipRect(AChecked ? TRect(X, R.Top, R.Right, R.Bottom)
                                      : TRect(R.Left, R.Top, X, R.Bottom));
    DrawToggleSwitchState(ACanvas, R, AState, AChecked);
  }
}

void TgxCustomLookAndFeelPainter::DrawToggleSwitchState(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                        TgxButtonState /*AState*/, bool /*AChecked*/) {}
void TgxCustomLookAndFeelPainter::DrawToggleSwitchStateIndicator(TgxCanvas* ACanvas, const TRect& R,
                                                                 const String& AText, TFont* AFont) {
  // Font and brush are changed below for this text alone; the saved state brings the caller's
  // settings back, also when an exception leaves the method.
  ACanvas->SaveState();
  auto Restore = Finally([ACanvas] { ACanvas->RestoreState(); });
  if (AFont) ACanvas->Font()->Assign(AFont);
  // Set after Assign, which would otherwise replace it with the colour of AFont. A null AFont
  // keeps the canvas font and still gets this colour.
  ACanvas->Font()->SetColor(DefaultContentTextColor());
  ACanvas->Brush()->SetStyle(bsClear);
  ACanvas->DrawTexT(AText, R, gxtfHCenter | gxtfVCenter | gxtfSingleLine);
}
void TgxCustomLookAndFeelPainter::DrawToggleSwitchThumb(TgxCanvas* ACanvas, const TRect& R,
                                                        TgxButtonState AState) {
  DrawButton(ACanvas, gxRectInflate(R, -2), String(), AState);
}
Integer TgxCustomLookAndFeelPainter::GetToggleSwitchThumbPercentsWidth() {
  return 50;
}
// Radio buttons come from an image list instead of being drawn line by line. The map turns this
// painter's style into the kind whose pictures are used, and the list picks the one for the state
// and flags.
void TgxCustomLookAndFeelPainter::DrawRadioButton(TgxCanvas* ACanvas, Integer X, Integer Y,
                                                  TgxButtonState AButtonState, bool AChecked, bool AFocused,
                                                  TColor ABrushColor, bool AIsDesigning) {
  RadioButtonImageList()->Draw(ACanvas, X, Y, ABrushColor, gxLookAndFeelKindMap[LookAndFeelStyle()],
                               AButtonState, AChecked, AFocused, AIsDesigning);
}
TColor TgxCustomLookAndFeelPainter::RadioButtonBodyColor(TgxButtonState AState) {
  return AState == gxbsPressed || AState == gxbsDisabled ? clBtnFace : clWindow;
}
TSize TgxCustomLookAndFeelPainter::RadioButtonSize() {
  return GetRadioButtonSize();
}

// The band of popup windows

Integer TgxCustomLookAndFeelPainter::PopupPanelSize() {
  return std::max({GetSystemMetrics(SM_CYHSCROLL) + 3, SizeGripSize().cy + 4, SmallCloseButtonSize().cy + 6});
}

// AClientRect comes in as the whole window and goes out as what remains after the window borders
// and the band are taken off. The band lies on the side of the grip corner, the grip in that
// corner and the close button at the opposite end. The three other rectangles are pure results, in
// the same coordinates as AClientRect.
void TgxCustomLookAndFeelPainter::CalculatePopupPanelClientRect(
    TRect& AClientRect, TRect& APanelRect, TRect& AGripRect, TRect& ACloseButtonRect, TkxCorner AGripCorner,
    const TRect& AWindowBorders, const TRect& APanelBorders, Integer APanelHeight, bool AShowCloseButton,
    bool AShowGrip) {
  const TRect& WB = AWindowBorders;
  AClientRect = TRect(AClientRect.Left + WB.Left, AClientRect.Top + WB.Top, AClientRect.Right - WB.Right,
                      AClientRect.Bottom - WB.Bottom);
  // A height of 0 asks for the default.
  const Integer H = APanelHeight != 0 ? APanelHeight : PopupPanelSize();
  const bool ATop = AGripCorner == coTopLeft || AGripCorner == coTopRight;
  const bool ARight = AGripCorner == coTopRight || AGripCorner == coBottomRight;
  if (ATop) {
    APanelRect = TRect(AClientRect.Left, AClientRect.Top, AClientRect.Right, AClientRect.Top + H);
    AClientRect.Top = APanelRect.Bottom;
  } else {
    // Window 0, 0 to 200, 150 with borders of 1, a height of 21 and coBottomRight: the client
    // first shrinks to 1, 1 to 199, 149, the band becomes 1, 128 to 199, 149, and the client then
    // ends at 128.
    APanelRect = TRect(AClientRect.Left, AClientRect.Bottom - H, AClientRect.Right, AClientRect.Bottom);
    AClientRect.Bottom = APanelRect.Top;
  }

  // An empty rectangle tells the caller that there is no grip, and DrawPopupPanelBand skips
  // drawing it.
  AGripRect = TRect();
  if (AShowGrip) {
    const TSize S = SizeGripSize();
    // In the example above a grip of 17 by 17 lands at X = 199 - 2 - 17 = 180 and Y = 149 - 2 - 17
    // = 130.
    const Integer X = ARight ? APanelRect.Right - 2 - S.cx : APanelRect.Left + 2;
    const Integer Y = ATop ? APanelRect.Top + 2 : APanelRect.Bottom - 2 - S.cy;
    AGripRect = Bounds(X, Y, S.cx, S.cy);
  }

  ACloseButtonRect = TRect();
  if (AShowCloseButton) {
    const TRect& PB = APanelBorders;
    const TRect AInner(APanelRect.Left + PB.Left, APanelRect.Top + PB.Top, APanelRect.Right - PB.Right,
                       APanelRect.Bottom - PB.Bottom);
    // The button is centred in a square as wide as the inner band is high, which gives it about
    // the same distance from the side as from top and bottom. With a top panel border of 1 the
    // square is 1, 129 to 21, 149, and a 14 by 15 button starts at 4, 131.
    const Integer ASide = AInner.Height();
    const TRect ASquare = ARight ? TRect(AInner.Left, AInner.Top, AInner.Left + ASide, AInner.Bottom)
                                 : TRect(AInner.Right - ASide, AInner.Top, AInner.Right, AInner.Bottom);
    const TSize S = SmallCloseButtonSize();
    ACloseButtonRect = Bounds(ASquare.Left + (ASquare.Width() - S.cx) / 2,
                              ASquare.Top + (ASquare.Height() - S.cy) / 2, S.cx, S.cy);
  }
}

// Paints the frame and the band of a popup window in its non-client area, through a window DC
// whose origin is the window's top left corner. The grip and close button rectangles are expected
// in screen coordinates. Without a paint canvas or a DC nothing is drawn.
void TgxCustomLookAndFeelPainter::DrawPopupNCPanel(HWND AHandle, bool AIsCloseButtonHot,
                                                   bool AIsCloseButtonPressed, TkxCorner AGripCorner,
                                                   const TRect& ACloseButtonRect, const TRect& AGripRect,
                                                   TColor ABorderColor) {
  TgxPaintCanvas* ACanvas = gxPaintCanvas();
  if (!ACanvas) return;
  HDC DC = GetWindowDC(AHandle);
  if (!DC) return;
  auto Release = Finally([&] { ReleaseDC(AHandle, DC); });
  ACanvas->BeginPaint(DC);
  // Declared after Release and so run before it: the canvas lets go of the DC while the DC is
  // still valid.
  auto End = Finally([&] { ACanvas->EndPaint(); });

  RECT AWindow{}, AClient{};
  GetWindowRect(AHandle, &AWindow);
  GetClientRect(AHandle, &AClient);
  POINT AOrigin{0, 0};
  ClientToScreen(AHandle, &AOrigin);
  const TRect ABounds(0, 0, AWindow.right - AWindow.left, AWindow.bottom - AWindow.top);
  // The border width is measured on the left alone and used for all four sides. The client's own
  // origin is 0, so its bottom equals its height and needs just the offset of AClientTop.
  const Integer ABorder = AOrigin.x - AWindow.left;
  const Integer AClientTop = AOrigin.y - AWindow.top, AClientBottom = AClientTop + AClient.bottom;
  const bool ATop = AGripCorner == coTopLeft || AGripCorner == coTopRight;
  // The band is what lies between the window border and the client area on the grip's side. For a
  // window 200 by 150 with a border of 1 and a client 127 high, a bottom band runs from 1, 128 to
  // 199, 149.
  const TRect ABand = ATop ? TRect(ABorder, ABorder, ABounds.Right - ABorder, AClientTop)
                           : TRect(ABorder, AClientBottom, ABounds.Right - ABorder, ABounds.Bottom - ABorder);
  // An empty rectangle passes unchanged and so still means "no such part" to DrawPopupPanelBand.
  auto ToWindow = [&](const TRect& R) {
    return R.IsEmpty() ? R
                       : TRect(R.Left - AWindow.left, R.Top - AWindow.top, R.Right - AWindow.left,
                               R.Bottom - AWindow.top);
  };

  ACanvas->FrameRect(ABounds, ABorderColor, ABorder);
  TgxButtonState AState = gxbsNormal;
  // The pressed look needs the pointer on the button as well. A button held down with the pointer
  // moved off it, or merely pointed at, looks hot.
  if (AIsCloseButtonHot && AIsCloseButtonPressed)
    AState = gxbsPressed;
  else if (AIsCloseButtonHot || AIsCloseButtonPressed)
    AState = gxbsHot;
  // The band gets one line on the side facing the client area. Both show flags are true because an
  // empty rectangle already leaves out its part.
  DrawPopupPanelBand(ACanvas, ABand, ToWindow(AGripRect), ToWindow(ACloseButtonRect), AGripCorner, AState,
                     ATop ? TgxBorders{bBottom} : TgxBorders{bTop}, ABorderColor, true, true);
}

// Paints the small parts first and takes each out of the clip region, so the background that
// follows cannot cover them and no pixel of theirs is painted over. The clip region stays reduced
// on return: a caller that wants to draw in the band afterwards has to save and restore it around
// this call.
void TgxCustomLookAndFeelPainter::DrawPopupPanelBand(TgxCanvas* ACanvas, const TRect& ABounds,
                                                     const TRect& AGripRect, const TRect& ACloseButtonRect,
                                                     TkxCorner AGripCorner, TgxButtonState ACloseButtonState,
                                                     TgxBorders ABorders, TColor ABorderColor, bool AShowGrip,
                                                     bool AShowCloseButton) {
  // Each border in the set takes one pixel from its side, as the bool converts to 0 or 1.
  const TRect AInner(ABounds.Left + Integer(ABorders.Contains(bLeft)),
                     ABounds.Top + Integer(ABorders.Contains(bTop)),
                     ABounds.Right - Integer(ABorders.Contains(bRight)),
                     ABounds.Bottom - Integer(ABorders.Contains(bBottom)));
  {
    ACanvas->SaveClipRegion();
    auto Restore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
    // With the inside excluded, filling the whole of ABounds colours just the border lines. The
    // block ends the exclusion before the inside is painted.
    ACanvas->ExcludeClipRect(AInner);
    ACanvas->FillRect(ABounds, ABorderColor);
  }
  if (AShowGrip && !AGripRect.IsEmpty()) {
    // The grip is put together off screen, background first, and reaches the canvas in one step.
    // clNone goes with it since the window content is already in the bitmap.
    TOwned<TgxBitmap> ABitmap = MakeOwned<TgxBitmap>(AGripRect.Width(), AGripRect.Height(), pf32bit);
    DrawWindowContent(ABitmap->gxCanvas(), ABitmap->ClientRect());
    DrawSizeGrip(ABitmap->gxCanvas(), ABitmap->ClientRect(), clNone, AGripCorner);
    ACanvas->Draw(AGripRect.Left, AGripRect.Top, ABitmap.get());
    ACanvas->ExcludeClipRect(AGripRect);
  }
  if (AShowCloseButton && !ACloseButtonRect.IsEmpty()) {
    // The window content goes below the button, so any part that the button's own drawing leaves
    // out shows the band's background.
    DrawWindowContent(ACanvas, ACloseButtonRect);
    DrawSmallCloseButton(ACanvas, ACloseButtonRect, ACloseButtonState);
    ACanvas->ExcludeClipRect(ACloseButtonRect);
  }
  DrawWindowContent(ACanvas, AInner);
  // Keeps whatever the caller paints next, such as the rest of the window, from going over the
  // finished band.
  ACanvas->ExcludeClipRect(ABounds);
}
