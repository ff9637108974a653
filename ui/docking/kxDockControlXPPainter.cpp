// The dock painter of the native style: frames, captions, caption buttons and hide bars drawn with the
// visual-styles theme. Each element whose theme class does not open (visual styles off) is drawn by the
// standard painter instead.
#include <algorithm>

#include "platform/forms/ImgList.h"
#include "platform/gdi/WinGDI.h"
#include "platform/runtime/Owned.h"
#include "ui/docking/kxDockControlPainter.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/foundation/kxUxTheme.h"
#include "ui/skins/gxLookAndFeelPaintersNative.h"

namespace {

// Parts of the theme classes.
constexpr int kToolBarButton = 1;
constexpr int kButtonGroupBox = 4;
constexpr int kExplorerBarPin = 3;
constexpr int kExplorerBarGroupHead = 5;
constexpr int kTabTopItem = 5;
constexpr int kTabBody = 10;
constexpr int kWindowMaximize = 17;
constexpr int kWindowSmallClose = 19;
constexpr int kWindowRestore = 21;

// Theme states by button state (default, normal, hot, pressed, disabled).
constexpr int kGlyphStates[] = {1, 1, 2, 3, 4};
// Each entry answers for one button state by position. The last one is 1, so a disabled pin looks
// like the default one, while a disabled glyph takes 4 from the table above.
constexpr int kPinStates[] = {1, 1, 2, 3, 1};
// Spin parts by arrow direction (up, down, left, right).
constexpr int kSpinParts[] = {1, 2, 4, 3};

constexpr UINT kCaptionTextFlags = 0x8024;
// The colour left out when a glyph drawn into a bitmap is put on the canvas.
constexpr TColor kKeyColor = RGB(0xFF, 0x00, 0xFF);

// Null when the class does not open. The callers take that as the sign to hand the element to the
// inherited painter, so a new themed method must test the handle before drawing.
HTHEME Theme(TkxThemedObjectType AType) {
  return static_cast<HTHEME>(OpenTheme(AType));
}

// The state itself is the index, so the tables must keep the order default, normal, hot, pressed,
// disabled. Pressed, at index 3, gives 3 from kGlyphStates. The parameter type accepts only tables
// of exactly five entries.
int StateOf(const int (&AStates)[5], TgxButtonState AState) {
  return AStates[static_cast<size_t>(AState)];
}

// The part drawn into a bitmap of ASize lying along the top, turned by AAngle and put at ADest; with
// ATransparent the pixels the part leaves untouched keep the canvas under them.
void DrawTurnedPart(TgxCanvas* ACanvas, HTHEME ATheme, int APart, int AState, const TRect& ADest,
                    TgxRotationAngle AAngle, bool ATransparent) {
  // A quarter turn swaps the sides, so the bitmap starts with them exchanged and has ADest's size
  // after the turn. A destination 24 wide and 80 high is drawn as 80 x 24.
  const bool ASwap = AAngle == raPlus90 || AAngle == raMinus90;
  const Integer W = ASwap ? ADest.Height() : ADest.Width(), H = ASwap ? ADest.Width() : ADest.Height();
  if (W <= 0 || H <= 0) return;
  TOwned<TgxBitmap32> ABitmap = MakeOwned<TgxBitmap32>(W, H, false);
  // The whole bitmap gets the key colour before the part is drawn, so the pixels the theme does
  // not touch can be told apart afterwards.
  ABitmap->Canvas()->Brush()->SetColor(kKeyColor);
  ABitmap->Canvas()->FillRect(ABitmap->ClientRect());
  DrawThemeBackground(ATheme, ABitmap->Canvas()->Handle(), APart, AState, ABitmap->ClientRect());
  // The turn comes after the drawing, and the source handle is fetched only then, so that the copy
  // below reads the turned picture.
  if (AAngle != ra0) ABitmap->Rotate(AAngle);
  HDC ASource = ABitmap->Canvas()->Handle();
  // Only pixels exactly equal to the key are left out. Source and destination have the same size
  // in both copies, so nothing is stretched.
  if (ATransparent)
    TransparentBlt(ACanvas->Handle(), ADest.Left, ADest.Top, ADest.Width(), ADest.Height(), ASource, 0, 0,
                   ADest.Width(), ADest.Height(), static_cast<UINT>(kKeyColor));
  else
    BitBlt(ACanvas->Handle(), ADest.Left, ADest.Top, ADest.Width(), ADest.Height(), ASource, 0, 0, SRCCOPY);
}

} // namespace

// Themed captions stay horizontal; vertical ones are allowed only while the tab class does not
// open. The inherited answer is not asked for.
bool TkxDockControlXPPainter::CanVerticalCaption() {
  return !Theme(totTab);
}

// DrawBorder fits one themed part to the whole rectangle when this same class opens, so a new size
// changes the picture and not just the uncovered strip.
bool TkxDockControlXPPainter::NeedRedrawOnResize() {
  return Theme(totToolBar) != nullptr;
}

// The border is 2 pixels on each side at 96 dpi and 3 at 144. It depends on the class that
// DrawCaptionButton draws with, so measure and picture change over together.
TRect TkxDockControlXPPainter::GetCaptionButtonBorderWidths() {
  if (!Theme(totToolBar)) return Inherited::GetCaptionButtonBorderWidths();
  const Integer W = gxGetValueCurrentDPI(2);
  return TRect(W, W, W, W);
}

TSize TkxDockControlXPPainter::GetCaptionButtonDefaultGlyphSize() {
  if (!Theme(totWindow)) return Inherited::GetCaptionButtonDefaultGlyphSize();
  return gxGetValueCurrentDPI(TSize(10, 10));
}

// The larger of two needs wins: the font's size plus 14, or the image height plus 4, with the
// paddings scaled by dpi. At 96 dpi a font size of 8 and an image 16 high give max(22, 20) = 22;
// an image 32 high gives 36.
Integer TkxDockControlXPPainter::GetCaptionHeight() {
  if (!Theme(totExplorerBar)) return Inherited::GetCaptionHeight();
  return std::max(GetFont()->Size() + gxGetValueCurrentDPI(2 * 7),
                  gxGetValueCurrentDPI(2 * 2) + GetImageHeight());
}

TSize TkxDockControlXPPainter::GetHideBarScrollButtonSize() {
  if (!Theme(totSpin)) return Inherited::GetHideBarScrollButtonSize();
  return gxGetValueCurrentDPI(TSize(17, 17));
}

void TkxDockControlXPPainter::DrawBorder(TgxCanvas* ACanvas, const TRect& ARect) {
  HTHEME T = Theme(totToolBar);
  if (!T) return Inherited::DrawBorder(ACanvas, ARect);
  // A part with see-through pixels would let the old canvas contents show, so the control's colour
  // is laid down first. The query must name the same part and state as the drawing below.
  if (IsThemeBackgroundPartiallyTransparent(T, kToolBarButton, 2)) ACanvas->FillRect(ARect, GetColor());
  DrawThemeBackground(T, ACanvas->Handle(), kToolBarButton, 2, ARect);
}

void TkxDockControlXPPainter::DrawCaption(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive) {
  HTHEME AHead = Theme(totExplorerBar), ABody = Theme(totTab), AFrame = Theme(totButton);
  // One missing class sends the whole caption to the standard painter, so a caption is not put
  // together from themed and standard pieces.
  if (!AHead || !ABody || !AFrame) return Inherited::DrawCaption(ACanvas, ARect, IsActive);
  if (IsActive) {
    // The head's fill with its four 2 x 2 corners left out.
    const Integer C = gxGetValueCurrentDPI(2);
    const TRect& R = ARect;
    // The exclusions last only for the head. Without the restore below, the frame and whatever is
    // drawn later on this canvas would lose the corners too.
    ACanvas->SaveClipRegion();
    ACanvas->ExcludeClipRect(TRect(R.Left, R.Top, R.Left + C, R.Top + C));
    ACanvas->ExcludeClipRect(TRect(R.Right - C, R.Top, R.Right, R.Top + C));
    ACanvas->ExcludeClipRect(TRect(R.Left, R.Bottom - C, R.Left + C, R.Bottom));
    ACanvas->ExcludeClipRect(TRect(R.Right - C, R.Bottom - C, R.Right, R.Bottom));
    DrawThemeBackground(AHead, ACanvas->Handle(), kExplorerBarGroupHead, 1, R);
    ACanvas->RestoreClipRegion();
  } else
    DrawThemeBackground(ABody, ACanvas->Handle(), kTabBody, 1, ARect);
  // The frame goes last, over either fill, and with the full clip region, so its own corners are
  // complete.
  DrawThemeBackground(AFrame, ACanvas->Handle(), kButtonGroupBox, 1, ARect);
}

// Uses the same part and state as the inactive caption's fill, so the two match.
void TkxDockControlXPPainter::DrawCaptionSeparator(TgxCanvas* ACanvas, const TRect& ARect) {
  HTHEME T = Theme(totTab);
  if (!T) return Inherited::DrawCaptionSeparator(ACanvas, ARect);
  DrawThemeBackground(T, ACanvas->Handle(), kTabBody, 1, ARect);
}

void TkxDockControlXPPainter::DrawCaptionText(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive) {
  if (!Theme(totExplorerBar)) return Inherited::DrawCaptionText(ACanvas, ARect, IsActive);
  if (ARect.IsEmpty()) return;
  // This gap is used twice: before the image and before the text.
  const Integer ASpace = 2 * GetSpaceBetweenCaptionButtons();
  TRect R = ARect;
  TCustomImageList* AImages = FDockControl->Images();
  // The image is drawn only when it fits whole. With a gap of 8 and an image 16 wide the caption
  // must be at least 24 wide; otherwise the text takes the image's place.
  if (AImages && IsValidImageIndex(FDockControl->ImageIndex()) && R.Width() >= ASpace + AImages->Width() &&
      R.Height() >= AImages->Height()) {
    // Centred vertically; the height test above keeps the offset from going negative. A 16 high
    // image in a 22 high caption starts 3 below the top.
    const Integer ATop = R.Top + (R.Height() - AImages->Height()) / 2;
    AImages->Draw(ACanvas->Canvas(), R.Left + ASpace, ATop, FDockControl->ImageIndex());
    R.Left += ASpace + AImages->Width();
  }
  // The gap before the text applies with or without an image. With a gap of 8 and a 16 wide image,
  // the image starts at 8 and the text at 8 + 16 + 8 = 32.
  R.Left += ASpace;
  if (R.IsEmpty()) return;
  // The text is drawn through the bare handle, so the canvas font must be set first; the colour is
  // passed separately.
  ACanvas->Font()->Assign(GetCaptionFont(IsActive));
  gxDrawText(ACanvas->Handle(), FDockControl->Caption(), R, kCaptionTextFlags, -1,
             GetCaptionFontColor(IsActive));
}

// Also serves as the background of the hide button below. The state goes through
// BtnStateToXPBtnState and not through the tables above.
void TkxDockControlXPPainter::DrawCaptionButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive,
                                                TgxButtonState AState) {
  HTHEME T = Theme(totToolBar);
  if (!T) return Inherited::DrawCaptionButton(ACanvas, ARect, IsActive, AState);
  DrawThemeBackground(T, ACanvas->Handle(), kToolBarButton, BtnStateToXPBtnState(AState), ARect);
}

void TkxDockControlXPPainter::DrawCaptionCloseButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive,
                                                     TgxButtonState AState) {
  HTHEME T = Theme(totWindow);
  if (!T) return Inherited::DrawCaptionCloseButton(ACanvas, ARect, IsActive, AState);
  // Drawn straight onto the caption, without the button background that the hide button gets.
  DrawThemeBackground(T, ACanvas->Handle(), kWindowSmallClose, StateOf(kGlyphStates, AState), ARect);
}

void TkxDockControlXPPainter::DrawCaptionHideButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive,
                                                    bool IsSwitched, TgxButtonState AState) {
  HTHEME T = Theme(totExplorerBar);
  if (!T) return Inherited::DrawCaptionHideButton(ACanvas, ARect, IsActive, IsSwitched, AState);
  // The background makes its own choice between theme and standard painter, so only the pin
  // depends on the class tested here.
  DrawCaptionButton(ACanvas, ARect, IsActive, AState);
  // The pin lies with its needle left; an upright pin (not auto-hidden) is the lying one turned. It is
  // drawn at the size it is shown, so that no line is lost to stretching.
  DrawTurnedPart(ACanvas, T, kExplorerBarPin, StateOf(kPinStates, AState), gxRectInflate(ARect, -1, -1),
                 IsSwitched ? ra0 : raPlus90, true);
}

void TkxDockControlXPPainter::DrawCaptionMaximizeButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive,
                                                        bool IsSwitched, TgxButtonState AState) {
  HTHEME T = Theme(totWindow);
  if (!T) return Inherited::DrawCaptionMaximizeButton(ACanvas, ARect, IsActive, IsSwitched, AState);
  // A switched button offers the way back, so it shows the restore part.
  DrawThemeBackground(T, ACanvas->Handle(), IsSwitched ? kWindowRestore : kWindowMaximize,
                      StateOf(kGlyphStates, AState), ARect);
}

void TkxDockControlXPPainter::DrawClient(TgxCanvas* ACanvas, const TRect& ARect) {
  HTHEME T = Theme(totTab);
  if (!T) return Inherited::DrawClient(ACanvas, ARect);
  DrawThemeBackground(T, ACanvas->Handle(), kTabBody, 1, ARect);
}

// The themed bar looks the same on each side; the position matters only to the inherited painter.
void TkxDockControlXPPainter::DrawHideBar(TgxCanvas* ACanvas, const TRect& ARect,
                                          TkxAutoHidePosition APosition) {
  HTHEME T = Theme(totTab);
  if (!T) return Inherited::DrawHideBar(ACanvas, ARect, APosition);
  DrawThemeBackground(T, ACanvas->Handle(), kTabBody, 1, ARect);
}

void TkxDockControlXPPainter::DrawHideBarButtonBackground(TgxCanvas* ACanvas,
                                                          TkxDockSiteHideBarButton* AButton,
                                                          TkxAutoHidePosition APosition) {
  HTHEME T = Theme(totTab);
  if (!T) return Inherited::DrawHideBarButtonBackground(ACanvas, AButton, APosition);
  // A top tab turned so that its open side faces the dock edge.
  const TgxRotationAngle AAngles[] = {raMinus90, ra180, raPlus90, ra0, ra0};
  // The position is the index, so the angles must follow the order of its values. The tab is drawn
  // in state 1 whatever the button's state, and copied with all its pixels.
  DrawTurnedPart(ACanvas, T, kTabTopItem, 1, AButton->Bounds(), AAngles[static_cast<size_t>(APosition)],
                 false);
}

void TkxDockControlXPPainter::DrawHideBarScrollButton(TgxCanvas* ACanvas, const TRect& ARect,
                                                      TgxButtonState AState, TgxArrowDirection ADirection) {
  HTHEME T = Theme(totSpin);
  if (!T) return Inherited::DrawHideBarScrollButton(ACanvas, ARect, AState, ADirection);
  // The direction picks the part and the button state picks its look: left, at index 2, gives part
  // 4, and right, at index 3, gives part 3.
  DrawThemeBackground(T, ACanvas->Handle(), kSpinParts[static_cast<size_t>(ADirection)],
                      StateOf(kGlyphStates, AState), ARect);
}
