/*
 * Computes the measures of docked windows and draws their borders, captions, caption buttons and
 * client areas, in a standard, a NET and an Office style, and chooses the style that fits a look
 * and feel. The standard painter supplies sizes, shades and edge lines, and the other two replace
 * colours, glyphs or fills. Drawing a caption button takes its face first, then the glyph
 * rectangle, then the sign on top. Colours, fonts and images are read from the dock control at
 * each call, so the control has to be set before drawing. A single shared manager holds the
 * registered painter classes and one prototype of each class it has queried, which it asks whether
 * a style is supported.
 */
#include "ui/docking/kxDockControlPainter.h"

#include <algorithm>

#include "platform/forms/ImgList.h"
#include "ui/docking/kxDockControlButtons.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// The one shared manager: null until first requested, and null again once it is freed.
TkxDockingPaintersManager* FPaintersManager = nullptr;

// DrawText flags of captions: single line, vertically centred, end ellipsis.
constexpr UINT kCaptionTextFlags = 0x8024;

} // namespace

// --- standard painter: sizes -----------------------------------------------------------------------

void TkxDockControlPainter::Create(TkxCustomDockControl* ADockControl) {
  // Just the pointer is kept, and its settings are read afresh on each call, so a changed colour,
  // font or image list takes effect at the next measurement or drawing.
  FDockControl = ADockControl;
}

// Needs a dock control, as the pointer is used unchecked. The caption and image measures below do
// test it and fall back to defaults when there is none.
TColor TkxDockControlPainter::GetColor() {
  return FDockControl->Color();
}

TFont* TkxDockControlPainter::GetFont() {
  return FDockControl->Font();
}

TColor TkxDockControlPainter::GetCaptionFontColor(bool IsActive) {
  return GetCaptionFont(IsActive)->Color();
}

TColor TkxDockControlPainter::GetHideBarButtonFontColor() {
  return GetHideBarButtonFont()->Color();
}

// The caption is a strip along the top, or along the left side when vertical, and its thickness is
// the caption area height in both cases. The minimum keeps the strip inside a small window: with a
// thickness of 16 and a rectangle 10 high, the caption is 10 high and leaves no room below it.
TRect TkxDockControlPainter::GetCaptionRect(const TRect& ARect, bool AIsVertical) {
  TRect R = ARect;
  if (AIsVertical)
    R.Right = std::min(R.Right, R.Left + GetCaptionAreaHeight());
  else
    R.Bottom = std::min(R.Bottom, R.Top + GetCaptionAreaHeight());
  return R;
}

TRect TkxDockControlPainter::GetBorderWidths() {
  const Integer W = gxGetValueCurrentDPI(2);
  return TRect(W, W, W, W);
}

// Left and top get 2, right and bottom 3, at 96 dpi. The wider sides leave room for the one pixel
// shift of a pressed glyph.
TRect TkxDockControlPainter::GetCaptionButtonBorderWidths() {
  return gxGetValueCurrentDPI(TRect(2, 2, 3, 3));
}

TSize TkxDockControlPainter::GetCaptionButtonDefaultGlyphSize() {
  return gxGetValueCurrentDPI(TSize(7, 7));
}

// The larger offset lies along the caption and the smaller one across it, so the pairs change
// places when the caption turns vertical.
TRect TkxDockControlPainter::GetCaptionContentOffsets(bool AIsVertical) {
  return gxGetValueCurrentDPI(AIsVertical ? TRect(2, 4, 2, 4) : TRect(4, 2, 4, 2));
}

Integer TkxDockControlPainter::GetCaptionHeight() {
  return gxGetValueCurrentDPI(16);
}

// The caption must hold both its nominal height and a button with its offsets. For a horizontal
// caption at 96 dpi without custom images, the button is 7 + 2 + 3 = 12 high, the offsets add 2 +
// 2, and the result is max(16, 16) = 16. Custom images of 16 pixels make the button 21 high and
// the area 25.
Integer TkxDockControlPainter::GetCaptionAreaHeight() {
  const TRect AOffsets = GetCaptionContentOffsets(FDockControl && FDockControl->IsCaptionVertical());
  return std::max(GetCaptionHeight(), AOffsets.Top + AOffsets.Bottom + GetCaptionButtonSize().cy);
}

TSize TkxDockControlPainter::GetCaptionButtonSize() {
  TSize S = GetCaptionButtonDefaultGlyphSize();
  // Custom images can enlarge the button but not shrink it below the default glyph. Width and
  // height are compared separately, and the image sizes are taken as the list reports them,
  // without scaling here.
  if (FDockControl && FDockControl->CustomCaptionButtons())
    if (TCustomImageList* AImages = FDockControl->CustomCaptionButtons()->Images()) {
      S.cx = std::max(S.cx, AImages->Width());
      S.cy = std::max(S.cy, AImages->Height());
    }
  const TRect B = GetCaptionButtonBorderWidths();
  return TSize(S.cx + B.Left + B.Right, S.cy + B.Top + B.Bottom);
}

// Zero without an image list, so that a bar reserves no image space. The GetDefaultImage methods
// answer 16 in that case, for callers that need a usable size.
Integer TkxDockControlPainter::GetImageHeight() {
  TCustomImageList* AImages = FDockControl ? FDockControl->Images() : nullptr;
  return AImages ? AImages->Height() : 0;
}

Integer TkxDockControlPainter::GetImageWidth() {
  TCustomImageList* AImages = FDockControl ? FDockControl->Images() : nullptr;
  return AImages ? AImages->Width() : 0;
}

Integer TkxDockControlPainter::GetDefaultImageHeight() {
  TCustomImageList* AImages = FDockControl ? FDockControl->Images() : nullptr;
  return AImages ? AImages->Height() : 16;
}

Integer TkxDockControlPainter::GetDefaultImageWidth() {
  TCustomImageList* AImages = FDockControl ? FDockControl->Images() : nullptr;
  return AImages ? AImages->Width() : 16;
}

// Takes the image height for bars at the left and right, and the image width for any other
// position.
Integer TkxDockControlPainter::GetDefaultImageSize(TkxAutoHidePosition APosition) {
  return APosition == ahpLeft || APosition == ahpRight ? GetDefaultImageHeight() : GetDefaultImageWidth();
}

// False for every index when there is no image list. Negative indexes, such as -1 for no image,
// and an index equal to the count are rejected too.
bool TkxDockControlPainter::IsValidImageIndex(Integer AIndex) {
  TCustomImageList* AImages = FDockControl ? FDockControl->Images() : nullptr;
  return AImages && AIndex >= 0 && AIndex < AImages->Count();
}

// The thickness of an auto-hide bar is the larger of what the text and the image need. AMargin is
// scaled here, so callers pass it unscaled. With a margin of 10 at 96 dpi and a font size of 11
// the text needs 31; a 16 pixel image with intervals of 4 needs 2 + 8 + 2 + 16 = 28, so the result
// is 31.
Integer TkxDockControlPainter::GetHideBarExtent(Integer AMargin, Integer AImageSize) {
  // margin + font size + margin, or the image with its intervals.
  return std::max(2 * gxGetValueCurrentDPI(AMargin) + GetFont()->Size(),
                  2 + 2 * GetHideBarVertInterval() + 2 + AImageSize);
}

Integer TkxDockControlPainter::GetHideBarHeight() {
  return GetHideBarExtent(10, GetImageHeight());
}

Integer TkxDockControlPainter::GetHideBarWidth() {
  return GetHideBarExtent(10, GetImageWidth());
}

TSize TkxDockControlPainter::GetHideBarScrollButtonSize() {
  return gxGetValueCurrentDPI(TSize(16, 16));
}

TgxCustomLookAndFeelPainter* TkxDockControlPainter::LookAndFeelPainter() {
  return gxLookAndFeelPaintersManager()->GetPainter(lfsFlat);
}

// --- standard painter: colours and lines -----------------------------------------------------------

TColor TkxDockControlPainter::LightColor(TColor AColor) {
  return kxGetLighterColor(AColor, 60);
}

TColor TkxDockControlPainter::LightLightColor(TColor AColor) {
  return kxGetLighterColor(AColor, 20);
}

TColor TkxDockControlPainter::DarkColor(TColor AColor) {
  return kxGetDarkerColor(AColor, 60);
}

TColor TkxDockControlPainter::DarkDarkColor(TColor AColor) {
  return kxGetDarkerColor(AColor, 20);
}

// AEdgesKind picks the two colours: 1 is dark all round, 2 and 3 are raised with light left and
// top, 4 and 5 are sunken with the light at right and bottom, and any other value keeps AColor.
// Kinds 3 and 5 use the LightLight and DarkDark shades. AEdges is a set of bits: 1 left, 2 top, 4
// right, 8 bottom, 16 left and top, 32 right and bottom, 64 all four.
void TkxDockControlPainter::DrawColorEdge(TgxCanvas* ACanvas, const TRect& ARect, TColor AColor,
                                          Byte AEdgesKind, Byte AEdges) {
  TColor ATopLeft = AColor, ABottomRight = AColor;
  switch (AEdgesKind) {
  case 1:
    ATopLeft = DarkColor(AColor), ABottomRight = DarkColor(AColor);
    break;
  case 2:
    ATopLeft = LightColor(AColor), ABottomRight = DarkColor(AColor);
    break;
  case 3:
    ATopLeft = LightLightColor(AColor), ABottomRight = DarkDarkColor(AColor);
    break;
  case 4:
    ATopLeft = DarkColor(AColor), ABottomRight = LightColor(AColor);
    break;
  case 5:
    ATopLeft = DarkDarkColor(AColor), ABottomRight = LightLightColor(AColor);
    break;
  default:
    break;
  }
  const bool ALeft = (AEdges & (1 | 16 | 64)) != 0, ATop = (AEdges & (2 | 16 | 64)) != 0;
  const bool ARight = (AEdges & (4 | 32 | 64)) != 0, ABottom = (AEdges & (8 | 32 | 64)) != 0;
  const TRect& R = ARect;
  // Style and width are set here, and callers that go on drawing afterwards change just the pen
  // colour.
  ACanvas->Pen()->SetStyle(psSolid);
  ACanvas->Pen()->SetWidth(1);
  ACanvas->Pen()->SetColor(ATopLeft);
  if (ALeft) {
    ACanvas->MoveTo(R.Left, R.Bottom - 1);
    // LineTo leaves out its end point, so the target lies one pixel beyond the last one wanted:
    // ending at Top - 1 still paints the pixel at Top.
    ACanvas->LineTo(R.Left, R.Top - 1);
  }
  if (ATop) {
    ACanvas->MoveTo(R.Left, R.Top);
    ACanvas->LineTo(R.Right, R.Top);
  }
  // Right and bottom come after left and top, so with all edges on, the shared pixels at the top
  // right and bottom left take the bottom right colour.
  ACanvas->Pen()->SetColor(ABottomRight);
  if (ARight) {
    ACanvas->MoveTo(R.Right - 1, R.Top);
    ACanvas->LineTo(R.Right - 1, R.Bottom);
  }
  if (ABottom) {
    ACanvas->MoveTo(R.Right - 1, R.Bottom - 1);
    ACanvas->LineTo(R.Left - 1, R.Bottom - 1);
  }
}

// --- standard painter: drawing ---------------------------------------------------------------------

void TkxDockControlPainter::DrawBorder(TgxCanvas* ACanvas, const TRect& ARect) {
  const TRect B = GetBorderWidths();
  const TColor AColor = GetBorderColor();
  ACanvas->FillRect(TRect(ARect.Left, ARect.Top, ARect.Left + B.Left, ARect.Bottom), AColor);
  ACanvas->FillRect(TRect(ARect.Left, ARect.Top, ARect.Right, ARect.Top + B.Top), AColor);
  ACanvas->FillRect(TRect(ARect.Right - B.Right, ARect.Top, ARect.Right, ARect.Bottom), AColor);
  ACanvas->FillRect(TRect(ARect.Left, ARect.Bottom - B.Bottom, ARect.Right, ARect.Bottom), AColor);
  // Edge bits 2 | 1 limit the raised edge to top and left. The right and bottom lines are drawn
  // separately below, because kind 3 would give them the DarkDark shade instead of the Dark one.
  // All these lines lie on the outermost pixels of the border strips, hence the fills come first.
  DrawColorEdge(ACanvas, ARect, GetColor(), 3, 2 | 1);
  ACanvas->Pen()->SetColor(DarkColor(GetColor()));
  ACanvas->MoveTo(ARect.Right - 1, ARect.Top);
  ACanvas->LineTo(ARect.Right - 1, ARect.Bottom);
  ACanvas->MoveTo(ARect.Right - 1, ARect.Bottom - 1);
  ACanvas->LineTo(ARect.Left - 1, ARect.Bottom - 1);
}

// Covers the whole rectangle, so text, grip and buttons have to be drawn after it.
void TkxDockControlPainter::DrawCaption(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive) {
  ACanvas->FillRect(ARect, GetCaptionColor(IsActive));
}

void TkxDockControlPainter::DrawCaptionSeparator(TgxCanvas* ACanvas, const TRect& ARect) {
  ACanvas->FillRect(ARect, GetBorderColor());
}

void TkxDockControlPainter::DrawCaptionText(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive) {
  // No text: a grip of two raised 3-pixel lines through the middle.
  if (ARect.IsEmpty()) return;
  const TColor AColor = GetCaptionColor(IsActive);
  const TColor ALight = LightLightColor(AColor), ADark = DarkColor(AColor);
  TRect AStrips[2];
  if (FDockControl->IsCaptionVertical()) {
    // The strips are 3 pixels thick with one free pixel between them. A horizontal caption from 0
    // to 16 has its middle at 8, so the strips cover rows 4 to 6 and 8 to 10, and row 7 keeps the
    // caption colour.
    const Integer M = (ARect.Left + ARect.Right) / 2;
    AStrips[0] = TRect(M - 4, ARect.Top, M - 1, ARect.Bottom);
    AStrips[1] = TRect(M, ARect.Top, M + 3, ARect.Bottom);
  } else {
    const Integer M = (ARect.Top + ARect.Bottom) / 2;
    AStrips[0] = TRect(ARect.Left, M - 4, ARect.Right, M - 1);
    AStrips[1] = TRect(ARect.Left, M, ARect.Right, M + 3);
  }
  for (const TRect& S : AStrips) {
    ACanvas->Pen()->SetColor(ALight);
    ACanvas->MoveTo(S.Left, S.Bottom - 1);
    ACanvas->LineTo(S.Left, S.Top);
    ACanvas->LineTo(S.Right, S.Top);
    ACanvas->Pen()->SetColor(ADark);
    // Starting one pixel below the top and stopping short of the left end keeps the light colour
    // in the top right and bottom left corners. The middle of the strip is left unpainted.
    ACanvas->MoveTo(S.Right - 1, S.Top + 1);
    ACanvas->LineTo(S.Right - 1, S.Bottom - 1);
    ACanvas->LineTo(S.Left, S.Bottom - 1);
  }
}

// Just two looks exist here: pressed is sunken, and every other state, hot included, is raised.
// The second, inner edge runs along one pair of sides, left and top when pressed, right and bottom
// otherwise, which deepens the shadow there.
void TkxDockControlPainter::DrawCaptionButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive,
                                              TgxButtonState AState) {
  const TColor AColor = GetCaptionColor(IsActive);
  const TRect AInner = gxRectInflate(ARect, -1, -1);
  if (AState == gxbsPressed) {
    DrawColorEdge(ACanvas, ARect, AColor, 5, 64);
    DrawColorEdge(ACanvas, AInner, AColor, 1, 16);
  } else {
    DrawColorEdge(ACanvas, ARect, AColor, 3, 64);
    DrawColorEdge(ACanvas, AInner, AColor, 1, 32);
  }
}

// Centres the default glyph in the button and moves it one pixel right and down when pressed, so
// that the sign follows the sunken face. Close and hide signs take their place from here.
TRect TkxDockControlPainter::GetGlyphRect(const TRect& ARect, TgxButtonState AState) {
  const TSize G = GetCaptionButtonDefaultGlyphSize();
  TRect R = gxRectCenter(ARect, G.cx, G.cy);
  if (AState == gxbsPressed) R = gxRectOffset(R, 1, 1);
  return R;
}

void TkxDockControlPainter::DrawCaptionCloseButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive,
                                                   TgxButtonState AState) {
  DrawCaptionButton(ACanvas, ARect, IsActive, AState);
  const TRect G = GetGlyphRect(ARect, AState);
  ACanvas->Pen()->SetColor(GetCaptionSignColor(IsActive, AState));
  ACanvas->MoveTo(G.Left, G.Top);
  ACanvas->LineTo(G.Right, G.Bottom);
  // The second diagonal starts at Right - 1 and aims at Left - 1 because end points are not
  // painted. In a 7 x 7 glyph it runs from (6, 0) to (0, 6) and crosses the first one at (3, 3).
  ACanvas->MoveTo(G.Right - 1, G.Top);
  ACanvas->LineTo(G.Left - 1, G.Bottom);
}

void TkxDockControlPainter::DrawCaptionHideButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive,
                                                  bool IsSwitched, TgxButtonState AState) {
  DrawCaptionButton(ACanvas, ARect, IsActive, AState);
  const TRect G = GetGlyphRect(ARect, AState);
  const Integer L = G.Left, T = G.Top, R = G.Right, B = G.Bottom;
  ACanvas->Pen()->SetColor(GetCaptionSignColor(IsActive, AState));
  // With a clear brush, Rectangle draws an outline and lets the button face show through. The
  // brush is made solid again at the end so that later drawing does not inherit the clear style.
  ACanvas->Brush()->SetStyle(bsClear);
  if (!IsSwitched) {
    // Upright, needle down.
    ACanvas->Canvas()->Rectangle(L + 1, T, R - 1, B - 2);
    // In a 7 x 7 glyph at the origin, the body covers columns 1 to 5 and rows 0 to 4. This line
    // widens row 4 to the full width as the plate, the next doubles the right side at column 4,
    // and the last is the needle in column 3, rows 5 and 6.
    ACanvas->Line(L, B - 3, R, B - 3);
    ACanvas->Line(R - 3, T, R - 3, B - 3);
    ACanvas->Line(L + 3, B - 2, L + 3, B);
  } else {
    // Lying, needle left.
    ACanvas->Canvas()->Rectangle(L + 2, T + 1, R, B - 1);
    // The same pin turned on its side: in a 7 x 7 glyph the plate stands in column 2 over the full
    // height, row 4 doubles the lower side of the body, and the needle fills columns 0 and 1 of
    // row 3.
    ACanvas->Line(L + 2, T, L + 2, B);
    ACanvas->Line(L + 2, B - 3, R, B - 3);
    ACanvas->Line(L, T + 3, L + 2, T + 3);
  }
  ACanvas->Brush()->SetStyle(bsSolid);
}

void TkxDockControlPainter::DrawCaptionMaximizeButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive,
                                                      bool IsSwitched, TgxButtonState AState) {
  DrawCaptionButton(ACanvas, ARect, IsActive, AState);
  // A triangle of 7 x 7 whatever the painter's glyph size (the Office painter draws it too), centred and
  // moved by one pixel when pressed.
  const TSize T = gxGetValueCurrentDPI(TSize(7, 7));
  TRect G = gxRectCenter(ARect, T.cx, T.cy);
  if (AState == gxbsPressed) G = gxRectOffset(G, 1, 1);
  const TColor AColor = GetCaptionSignColor(IsActive, AState);
  // The apex in the middle ((3, 3) at 96 dpi), the base half the glyph wide and two thirds of that away:
  // down or up in a vertical container, right or left in a horizontal one.
  const Integer H = G.Width() / 2, D = H * 2 / 3;
  const TPoint A(G.Left + H, G.Top + H);
  // Without a side container the triangle is drawn as for a horizontal one.
  bool AVertical = false;
  if (TkxSideContainerDockSite* S = FDockControl->SideContainer())
    AVertical = S->InheritsFrom(TkxVertContainerDockSite::StaticClass());
  std::vector<TPoint> P;
  // With H = 3, D = 2 and the apex at (3, 3), the vertical switched form has the points (0, 1),
  // (6, 1) and (3, 3) and points down. Unswitched, the base moves to row 5 and the triangle points
  // up. The horizontal forms swap the roles of the two axes, with the base at column 1 or 5.
  if (AVertical)
    P = IsSwitched ? std::vector<TPoint>{{A.X - H, A.Y - D}, {A.X + H, A.Y - D}, A}
                   : std::vector<TPoint>{{A.X - H, A.Y + D}, {A.X + H, A.Y + D}, A};
  else
    P = IsSwitched ? std::vector<TPoint>{{A.X - D, A.Y - H}, {A.X - D, A.Y + H}, A}
                   : std::vector<TPoint>{{A.X + D, A.Y - H}, {A.X + D, A.Y + H}, A};
  ACanvas->Pen()->SetColor(AColor);
  ACanvas->Brush()->SetColor(AColor);
  ACanvas->Polygon(P);
}

void TkxDockControlPainter::DrawClient(TgxCanvas* ACanvas, const TRect& ARect) {
  ACanvas->FillRect(ARect, GetColor());
}

// --- NET painter -----------------------------------------------------------------------------------

TRect TkxDockControlNETPainter::GetCaptionButtonBorderWidths() {
  const Integer W = gxGetValueCurrentDPI(2);
  return TRect(W, W, W, W);
}

TSize TkxDockControlNETPainter::GetCaptionButtonDefaultGlyphSize() {
  return gxGetValueCurrentDPI(TSize(9, 9));
}

// The height follows the caption font, with 5 above and 5 below at 96 dpi, because this painter
// writes the caption text where the standard one draws a grip.
Integer TkxDockControlNETPainter::GetCaptionHeight() {
  return GetFont()->Size() + gxGetValueCurrentDPI(5 + 5);
}

// Same calculation as in the standard painter but with a margin of 8 instead of 10, so the bar is
// thinner where the text decides.
Integer TkxDockControlNETPainter::GetHideBarHeight() {
  return GetHideBarExtent(8, GetImageHeight());
}

Integer TkxDockControlNETPainter::GetHideBarWidth() {
  return GetHideBarExtent(8, GetImageWidth());
}

// The system colour is resolved to plain RGB for the active caption. An inactive caption has the
// colour of the control itself, which is why DrawCaption outlines it.
TColor TkxDockControlNETPainter::GetCaptionColor(bool IsActive) {
  return IsActive ? ColorToRGB(clActiveCaption) : GetColor();
}

TColor TkxDockControlNETPainter::GetCaptionFontColor(bool IsActive) {
  return IsActive ? clCaptionText : clBlack;
}

// Lightens the control colour by the same amount in all three channels, keeping their differences.
// The amount is 35 as long as the largest channel is at most 220, and beyond that just what is
// left up to 255. So (212, 208, 200) becomes (247, 243, 235), while 240 in all channels gets -20 +
// 35 = 15 and ends at 255. No channel can overflow its byte, and white stays white.
TColor TkxDockControlNETPainter::GetNETBackColor() {
  const TColor C = ColorToRGB(GetColor());
  const Integer R = GetRValue(C), G = GetGValue(C), B = GetBValue(C);
  const Integer M = std::max({R, G, B});
  const Integer D = std::min(0, 220 - M) + 35;
  return RGB(static_cast<Byte>(R + D), static_cast<Byte>(G + D), static_cast<Byte>(B + D));
}

void TkxDockControlNETPainter::DrawBorder(TgxCanvas* ACanvas, const TRect& ARect) {
  const TRect B = GetBorderWidths();
  const TColor AColor = GetBorderColor();
  ACanvas->FillRect(TRect(ARect.Left, ARect.Top, ARect.Left + B.Left, ARect.Bottom), AColor);
  ACanvas->FillRect(TRect(ARect.Left, ARect.Top, ARect.Right, ARect.Top + B.Top), AColor);
  ACanvas->FillRect(TRect(ARect.Right - B.Right, ARect.Top, ARect.Right, ARect.Bottom), AColor);
  ACanvas->FillRect(TRect(ARect.Left, ARect.Bottom - B.Bottom, ARect.Right, ARect.Bottom), AColor);
  // An auto-hide window gets an extra dark outline. It lies on the outermost pixels of the strips
  // just filled, so it has to come last.
  if (FDockControl->AutoHide()) ACanvas->FrameRect(ARect, DarkColor(GetColor()));
}

void TkxDockControlNETPainter::DrawCaption(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive) {
  if (IsActive) {
    ACanvas->FillRect(ARect, GetCaptionColor(true));
    return;
  }
  ACanvas->FillRect(ARect, GetColor());
  // Outlined in the dark shade, the four corner pixels left out.
  ACanvas->Pen()->SetColor(DarkColor(GetColor()));
  const TRect& R = ARect;
  ACanvas->Line(R.Left + 1, R.Top, R.Right - 1, R.Top);
  ACanvas->Line(R.Left + 1, R.Bottom - 1, R.Right - 1, R.Bottom - 1);
  ACanvas->Line(R.Left, R.Top + 1, R.Left, R.Bottom - 1);
  ACanvas->Line(R.Right - 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
}

void TkxDockControlNETPainter::DrawCaptionText(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive) {
  if (ARect.IsEmpty()) return;
  // The font is assigned for its face and size; the text colour is passed separately to
  // gxDrawText, since GetCaptionFontColor here does not take it from the font.
  ACanvas->Font()->Assign(GetCaptionFont(IsActive));
  TRect R = ARect;
  gxDrawText(ACanvas->Handle(), FDockControl->Caption(), R, kCaptionTextFlags, -1,
             GetCaptionFontColor(IsActive));
}

// Buttons are flat: in the normal state nothing is drawn and the caption shows through, so the
// caption must be painted anew before a button that leaves the hot or pressed state.
void TkxDockControlNETPainter::DrawCaptionButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive,
                                                 TgxButtonState AState) {
  const TColor AColor = GetCaptionColor(IsActive);
  if (AState == gxbsHot) {
    DrawColorEdge(ACanvas, ARect, AColor, 3, 64);
    DrawColorEdge(ACanvas, gxRectInflate(ARect, -1, -1), AColor, 1, 32);
  } else if (AState == gxbsPressed) {
    DrawColorEdge(ACanvas, ARect, AColor, 1, 16);
    DrawColorEdge(ACanvas, ARect, AColor, 3, 32);
  }
}

void TkxDockControlNETPainter::DrawCaptionCloseButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive,
                                                      TgxButtonState AState) {
  DrawCaptionButton(ACanvas, ARect, IsActive, AState);
  // Shrinking the 9 x 9 glyph by one pixel on each side gives a 7 x 7 cross at 96 dpi, with the
  // pressed shift already contained in the rectangle.
  const TRect G = gxRectInflate(GetGlyphRect(ARect, AState), -1, -1);
  ACanvas->Pen()->SetColor(GetCaptionSignColor(IsActive, AState));
  ACanvas->MoveTo(G.Left, G.Top);
  ACanvas->LineTo(G.Right, G.Bottom);
  ACanvas->MoveTo(G.Right - 1, G.Top);
  ACanvas->LineTo(G.Left - 1, G.Bottom);
}

void TkxDockControlNETPainter::DrawCaptionMaximizeButton(TgxCanvas* ACanvas, const TRect& ARect,
                                                         bool IsActive, bool IsSwitched,
                                                         TgxButtonState AState) {
  DrawCaptionButton(ACanvas, ARect, IsActive, AState);
  const TRect G = GetGlyphRect(ARect, AState);
  const TColor AColor = GetCaptionSignColor(IsActive, AState);
  if (IsSwitched) {
    // Two overlapping outlines.
    ACanvas->FrameRect(TRect(G.Left + 2, G.Top, G.Right, G.Bottom - 2), AColor);
    ACanvas->FrameRect(TRect(G.Left, G.Top + 2, G.Right - 2, G.Bottom), AColor);
  } else {
    ACanvas->FrameRect(G, AColor);
    // A second line under the top edge makes it two pixels thick, like the title bar of a window.
    ACanvas->Line(G.Left, G.Top + 1, G.Right, G.Top + 1);
  }
}

// --- Office painter --------------------------------------------------------------------------------

void TkxDockControlOfficePainter::RefreshColors() {
  RefreshOffice11Colors();
}

TColor TkxDockControlOfficePainter::GetCaptionColor(bool IsActive) {
  return IsActive ? kxOffice11BarFloatingCaptionColor : kxOffice11BarFloatingBorderColor2;
}

TColor TkxDockControlOfficePainter::GetCaptionFontColor(bool IsActive) {
  return IsActive ? kxOffice11BarFloatingCaptionTextColor1 : kxOffice11BarFloatingCaptionTextColor2;
}

// The Office caption text colour is meant for the caption background, so it serves an active
// caption with the button at rest. Hot and pressed buttons have a gradient of their own behind the
// sign, and they and inactive captions take the colour of the caption font through the standard
// painter's method.
TColor TkxDockControlOfficePainter::GetCaptionSignColor(bool IsActive, TgxButtonState AState) {
  if (IsActive && AState != gxbsHot && AState != gxbsPressed) return GetCaptionFontColor(true);
  return TkxDockControlPainter::GetCaptionFontColor(IsActive);
}

void TkxDockControlOfficePainter::DrawBorder(TgxCanvas* ACanvas, const TRect& ARect) {
  const TRect B = GetBorderWidths();
  const TRect& R = ARect;
  ACanvas->FillRect(TRect(R.Left, R.Top, R.Right, R.Top + B.Top), kxOffice11BarFloatingBorderColor2);
  ACanvas->FillRect(TRect(R.Left, R.Bottom - B.Bottom, R.Right, R.Bottom), kxOffice11BarFloatingBorderColor1);
  // The side strips blend between the colours of the top and bottom strips. They run over the full
  // height and so repaint the corners, which is why they follow the plain fills.
  FillGradientRect(ACanvas->Handle(), TRect(R.Left, R.Top, R.Left + B.Left, R.Bottom),
                   kxOffice11BarFloatingBorderColor2, kxOffice11BarFloatingBorderColor1, false);
  FillGradientRect(ACanvas->Handle(), TRect(R.Right - B.Right, R.Top, R.Right, R.Bottom),
                   kxOffice11BarFloatingBorderColor2, kxOffice11BarFloatingBorderColor1, false);
  if (FDockControl->AutoHide()) ACanvas->FrameRect(R, kxOffice11BarFloatingBorderColor1);
}

void TkxDockControlOfficePainter::DrawCaptionButton(TgxCanvas* ACanvas, const TRect& ARect, bool,
                                                    TgxButtonState AState) {
  // The normal state returns before the frame is drawn, so a resting button leaves the caption
  // untouched. Whether the caption is active makes no difference here, hence the unnamed
  // parameter.
  if (AState == gxbsHot)
    FillGradientRect(ACanvas->Handle(), ARect, kxOffice11SelectedColor1, kxOffice11SelectedColor2, false);
  else if (AState == gxbsPressed)
    FillGradientRect(ACanvas->Handle(), ARect, kxOffice11SelectedDownColor1, kxOffice11SelectedDownColor2,
                     false);
  else
    return;
  Office11FrameSelectedRect(ACanvas->Handle(), ARect);
}

void TkxDockControlOfficePainter::DrawCaptionMaximizeButton(TgxCanvas* ACanvas, const TRect& ARect,
                                                            bool IsActive, bool IsSwitched,
                                                            TgxButtonState AState) {
  // Names the standard method explicitly to get its triangle rather than the window outlines of
  // the NET painter.
  TkxDockControlPainter::DrawCaptionMaximizeButton(ACanvas, ARect, IsActive, IsSwitched, AState);
}

void TkxDockControlOfficePainter::DrawClient(TgxCanvas* ACanvas, const TRect& ARect) {
  FillGradientRect(ACanvas->Handle(), ARect, kxOffice11ToolbarsColor1, kxOffice11ToolbarsColor2, false);
}

// --- painters manager ------------------------------------------------------------------------------

void TkxDockingPaintersManager::Destroy() {
  // The prototypes belong to the manager and are deleted here, before the inherited part goes. The
  // registered classes are mere references and need no release.
  for (auto& P : FPrototypes)
    delete P.second;
  FPrototypes.clear();
  Inherited::Destroy();
}

// A class is listed once, however often it is registered, but the change is announced each time.
// Registration order counts, because Find returns the first class that supports a style.
void TkxDockingPaintersManager::Register(TClass APainterClass) {
  if (std::find(FPainters.begin(), FPainters.end(), APainterClass) == FPainters.end())
    FPainters.push_back(APainterClass);
  Changed();
}

// An unknown class is ignored apart from the notification. A prototype already made for the class
// stays cached until the manager is destroyed, and is used again if the class is registered later.
void TkxDockingPaintersManager::Unregister(TClass APainterClass) {
  auto It = std::find(FPainters.begin(), FPainters.end(), APainterClass);
  if (It != FPainters.end()) FPainters.erase(It);
  Changed();
}

void TkxDockingPaintersManager::Changed() {
  // Asks for the controller only if it already exists, so registering or unregistering painters
  // does not create one as a side effect.
  if (TkxDockingController* C = kxDockingControllerIfMade()) C->DoPainterChanged(nullptr, false);
}

// Makes the instance at the first query and returns the same one afterwards. It remains the
// manager's property, so callers must not delete it. The class has to descend from
// TkxDockControlPainter, as the cast does not check it. No dock control is handed over here, so
// HasLookAndFeelStyle must work without one.
TkxDockControlPainter* TkxDockingPaintersManager::Prototype(TClass APainterClass) {
  for (auto& P : FPrototypes)
    if (P.first == APainterClass) return P.second;
  auto* AProto = static_cast<TkxDockControlPainter*>(APainterClass->Factory());
  FPrototypes.emplace_back(APainterClass, AProto);
  return AProto;
}

TClass TkxDockingPaintersManager::Find(TgxLookAndFeelStyle AStyle) {
  for (TClass C : FPainters)
    if (Prototype(C)->HasLookAndFeelStyle(AStyle)) return C;
  return nullptr;
}

// Does not return null: a missing look and feel, or an active style no registered class supports,
// yields the standard painter, which need not be registered for this.
TClass TkxDockingPaintersManager::GetAvailablePainterClass(TgxLookAndFeel* ALookAndFeel) {
  if (!ALookAndFeel) return TkxDockControlPainter::StaticClass();
  TClass C = Find(ALookAndFeel->ActiveStyle());
  return C ? C : TkxDockControlPainter::StaticClass();
}

// Creates the manager on first use, but not once the docking unit is finalized, which would leave
// an object nobody frees. Callers must therefore expect null during shutdown.
TkxDockingPaintersManager* kxDockingPaintersManager() {
  if (!FPaintersManager && !kxDockingUnitFinalized()) FPaintersManager = New<TkxDockingPaintersManager>();
  return FPaintersManager;
}

// For callers that should not bring the manager into being just by asking, such as cleanup code;
// null means there is nothing to undo.
TkxDockingPaintersManager* kxDockingPaintersManagerIfMade() {
  return FPaintersManager;
}

void kxDockingPaintersManagerFree() {
  // Resetting the pointer along with the release keeps the two accessors above from handing out a
  // destroyed manager.
  FreeAndNil(FPaintersManager);
}
