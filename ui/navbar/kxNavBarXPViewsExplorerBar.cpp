// View 11: the explorer bar in the theme's explorer-bar colours.
#include "platform/runtime/Finally.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/foundation/kxUxTheme.h"
#include "ui/navbar/kxNavBarGraphics.h"
#include "ui/navbar/kxNavBarXPViews.h"

namespace {

// The explorer bar's parts.
constexpr Integer kHeaderBackground = 1;
// These numbers go to the theme's colour query as part ids, so they must match the part numbering
// of the Windows explorer-bar theme class.
constexpr Integer kNormalGroupBackground = 5;
constexpr Integer kNormalGroupHead = 8;
constexpr Integer kSpecialGroupHead = 12;

// The fonts of the shell's style sheet apply.
bool UseShellFonts() {
  // The shell check is asked only once the theme has opened; a classic desktop therefore keeps the
  // inherited fonts and font colours.
  return kxNavBarIsXPExplorerBarThemed() && CheckShellInstance();
}

// AFont takes ASource (when there is one), without underline when asked.
void AssignShellFont(TFont* AFont, TFont* ASource, bool ARemoveUnderline) {
  // With no source font AFont stays exactly as it was, underline included, so the caller goes on
  // with the inherited font.
  if (!ASource) return;
  AFont->Assign(ASource);
  if (!ARemoveUnderline) return;
  // This has to follow Assign, which replaces the style along with the rest of the font. Style()
  // is changed in a local copy, so the result must be written back with SetStyle.
  TFontStyles AStyles = AFont->Style();
  AStyles.Exclude(fsUnderline);
  AFont->SetStyle(AStyles);
}

} // namespace

// Nothing is remembered here: each call asks OpenTheme again, and the getters below choose between
// theme values and inherited ones at the moment they are called.
bool kxNavBarIsXPExplorerBarThemed() {
  return OpenTheme(totExplorerBar) != nullptr;
}

// AColor is written only on success. Callers pass an uninitialised variable and may read it only
// when the result is true, which also lets them chain two queries with ||.
bool kxNavBarGetXPExplorerBarColor(Integer APartId, Integer AStateId, Integer APropId, TColor& AColor) {
  const TkxTheme ATheme = OpenTheme(totExplorerBar);
  auto Get = kxThemeLibraryMethodPointers().FGetThemeColor;
  // The query function is a pointer taken from the theme library's table and can be null, so it is
  // tested along with the theme handle.
  if (!ATheme || !Get) return false;
  COLORREF C = 0;
  if (FAILED(Get(ATheme, APartId, AStateId, APropId, &C))) return false;
  AColor = static_cast<TColor>(C);
  return true;
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarXPExplorerBarViewInfo

void TkxNavBarXPExplorerBarViewInfo::CreateColors() {
  // This and the next two methods pass no instance, so the colour set they create, refresh and
  // release does not belong to one view info.
  CreateXPExplorerBarColors();
}

void TkxNavBarXPExplorerBarViewInfo::RefreshColors() {
  RefreshXPExplorerBarColors();
}

void TkxNavBarXPExplorerBarViewInfo::ReleaseColors() {
  ReleaseXPExplorerBarColors();
}

// The themed sign gets a square of 22 units passed through the DPI conversion; without the theme
// the inherited size stands.
TSize TkxNavBarXPExplorerBarViewInfo::GetGroupCaptionSignSize() {
  if (!kxNavBarIsXPExplorerBarThemed()) return Inherited::GetGroupCaptionSignSize();
  return TSize{gxGetValueCurrentDPI(22), gxGetValueCurrentDPI(22)};
}

// Start colour of the bar's own background. A theme that is closed or lacks this property leads to
// the inherited colour, and BgBackColor2 decides separately for the end colour.
TColor TkxNavBarXPExplorerBarViewInfo::BgBackColor() {
  TColor AColor;
  return kxNavBarGetXPExplorerBarColor(kHeaderBackground, -1, TMT_GRADIENTCOLOR1, AColor)
             ? AColor
             : Inherited::BgBackColor();
}

TColor TkxNavBarXPExplorerBarViewInfo::BgBackColor2() {
  TColor AColor;
  return kxNavBarGetXPExplorerBarColor(kHeaderBackground, -1, TMT_GRADIENTCOLOR2, AColor)
             ? AColor
             : Inherited::BgBackColor2();
}

// Theme colours are meant to show undiluted, so both alpha values are raised to 255, fully opaque,
// instead of taking the inherited blending.
Byte TkxNavBarXPExplorerBarViewInfo::BgAlphaBlend() {
  return kxNavBarIsXPExplorerBarThemed() ? Byte(255) : Inherited::BgAlphaBlend();
}

Byte TkxNavBarXPExplorerBarViewInfo::BgAlphaBlend2() {
  return kxNavBarIsXPExplorerBarThemed() ? Byte(255) : Inherited::BgAlphaBlend2();
}

// The bar runs its gradient from top to bottom, while group bodies and captions below run theirs
// from side to side.
TkxBarStyleGradientMode TkxNavBarXPExplorerBarViewInfo::BgGradientMode() {
  return kxNavBarIsXPExplorerBarThemed() ? gmVertical : Inherited::BgGradientMode();
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarXPExplorerBarGroupViewInfo

TColor TkxNavBarXPExplorerBarGroupViewInfo::BorderColor() {
  // The order matters: without the theme the inherited border wins even if
  // kxXPExplorerBarGroupBorderColor is set. With the theme that variable comes first, clNone
  // meaning it holds no colour, then the theme's border property, then the inherited colour.
  if (!kxNavBarIsXPExplorerBarThemed()) return Inherited::BorderColor();
  if (kxXPExplorerBarGroupBorderColor != clNone) return kxXPExplorerBarGroupBorderColor;
  TColor AColor;
  return kxNavBarGetXPExplorerBarColor(kNormalGroupBackground, 0, TMT_BORDERCOLOR, AColor)
             ? AColor
             : Inherited::BorderColor();
}

TColor TkxNavBarXPExplorerBarGroupViewInfo::BgBackColor() {
  TColor AColor;
  // A flat fill colour is preferred to the gradient. BgBackColor2 asks for the same fill first, so
  // a theme that defines one returns it at both ends and the gradient becomes a solid area.
  if (kxNavBarGetXPExplorerBarColor(kNormalGroupBackground, 0, TMT_FILLCOLOR, AColor) ||
      kxNavBarGetXPExplorerBarColor(kNormalGroupBackground, 0, TMT_GRADIENTCOLOR1, AColor))
    return AColor;
  return Inherited::BgBackColor();
}

TColor TkxNavBarXPExplorerBarGroupViewInfo::BgBackColor2() {
  TColor AColor;
  // Differs from BgBackColor only in the second query; keep the fill colour first in both, or a
  // flat theme would be drawn as a gradient.
  if (kxNavBarGetXPExplorerBarColor(kNormalGroupBackground, 0, TMT_FILLCOLOR, AColor) ||
      kxNavBarGetXPExplorerBarColor(kNormalGroupBackground, 0, TMT_GRADIENTCOLOR2, AColor))
    return AColor;
  return Inherited::BgBackColor2();
}

Byte TkxNavBarXPExplorerBarGroupViewInfo::BgAlphaBlend() {
  return kxNavBarIsXPExplorerBarThemed() ? Byte(255) : Inherited::BgAlphaBlend();
}

Byte TkxNavBarXPExplorerBarGroupViewInfo::BgAlphaBlend2() {
  return kxNavBarIsXPExplorerBarThemed() ? Byte(255) : Inherited::BgAlphaBlend2();
}

TkxBarStyleGradientMode TkxNavBarXPExplorerBarGroupViewInfo::BgGradientMode() {
  return kxNavBarIsXPExplorerBarThemed() ? gmHorizontal : Inherited::BgGradientMode();
}

// Shared by both caption colours. AGradientProp selects the end of the gradient, and AInherited is
// worked out by the caller beforehand, so it is computed even when the theme supplies the answer.
TColor TkxNavBarXPExplorerBarGroupViewInfo::CaptionColor(Integer AGradientProp, TColor AInherited) {
  const Integer APart = IsSpecial() ? kSpecialGroupHead : kNormalGroupHead;
  TColor AColor;
  // As with the group body, a fill colour answers for both gradient ends and makes the caption
  // solid; the gradient property counts only when there is no fill.
  if (kxNavBarGetXPExplorerBarColor(APart, 0, TMT_FILLCOLOR, AColor) ||
      kxNavBarGetXPExplorerBarColor(APart, 0, AGradientProp, AColor))
    return AColor;
  return AInherited;
}

TColor TkxNavBarXPExplorerBarGroupViewInfo::CaptionBackColor() {
  return CaptionColor(TMT_GRADIENTCOLOR1, Inherited::CaptionBackColor());
}

TColor TkxNavBarXPExplorerBarGroupViewInfo::CaptionBackColor2() {
  return CaptionColor(TMT_GRADIENTCOLOR2, Inherited::CaptionBackColor2());
}

Byte TkxNavBarXPExplorerBarGroupViewInfo::CaptionAlphaBlend() {
  return kxNavBarIsXPExplorerBarThemed() ? Byte(255) : Inherited::CaptionAlphaBlend();
}

Byte TkxNavBarXPExplorerBarGroupViewInfo::CaptionAlphaBlend2() {
  return kxNavBarIsXPExplorerBarThemed() ? Byte(255) : Inherited::CaptionAlphaBlend2();
}

TkxBarStyleGradientMode TkxNavBarXPExplorerBarGroupViewInfo::CaptionGradientMode() {
  return kxNavBarIsXPExplorerBarThemed() ? gmHorizontal : Inherited::CaptionGradientMode();
}

// Changes the font object that the inherited method returns and hands back the same pointer, so no
// new font is created and the caller has nothing to free. The assignment is repeated on each call,
// which is how the hot and normal fonts swap with the state.
TFont* TkxNavBarXPExplorerBarGroupViewInfo::CaptionFont() {
  TFont* AFont = Inherited::CaptionFont();
  if (UseShellFonts())
    AssignShellFont(AFont,
                    GetState().Contains(sHotTracked) ? kxXPExplorerBarGroupHeaderFontHot
                                                     : kxXPExplorerBarGroupHeaderFont,
                    true);
  return AFont;
}

// Special groups get white text. Other groups read the colour through CaptionFont(), which first
// reassigns the font, so a hot-tracked caption takes the hot font's colour.
TColor TkxNavBarXPExplorerBarGroupViewInfo::CaptionFontColor() {
  if (!UseShellFonts()) return Inherited::CaptionFontColor();
  return IsSpecial() ? TColor(0xFFFFFF) : CaptionFont()->Color();
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarXPExplorerBarLinkViewInfo

TFont* TkxNavBarXPExplorerBarLinkViewInfo::Font() {
  // The last argument removes the underline from disabled links, whereas enabled ones keep
  // whatever underline the shell font carries.
  TFont* AFont = Inherited::Font();
  if (UseShellFonts())
    AssignShellFont(AFont,
                    GetState().Contains(sHotTracked) ? kxXPExplorerBarItemFontHot : kxXPExplorerBarItemFont,
                    !IsEnabled());
  return AFont;
}

TColor TkxNavBarXPExplorerBarLinkViewInfo::FontColor() {
  // Just disabled links under shell fonts are recoloured, using a lightened form of the shell
  // font's colour; the rest keep the inherited choice.
  if (!UseShellFonts() || IsEnabled()) return Inherited::FontColor();
  return LightColor(Font()->Color());
}

// ---------------------------------------------------------------------------------------------------
// Element painters

namespace {

// The shell's bitmap drawn over R, magenta see-through, when the theme is open and the bitmap exists.
bool StretchShellBitmap(TCanvas* ACanvas, const TRect& R, TBitmap* ABitmap) {
  // False means nothing was drawn, and the caller must then paint by other means. The background
  // and button painters rely on this to fall back to their base class.
  if (!ABitmap || !kxNavBarIsXPExplorerBarThemed()) return false;
  // These settings are made on the passed bitmap itself, not on a copy, and must precede
  // StretchDraw, which uses them.
  ABitmap->SetPixelFormat(pf32bit);
  ABitmap->SetTransparent(true);
  ABitmap->SetTransparentColor(TColor(0xFF00FF));
  ACanvas->StretchDraw(R, ABitmap);
  return true;
}

} // namespace

// One shared const painter, built on the first call and handed out by reference; callers must not
// free it. The button and sign painters follow the same pattern.
const TkxNavBarXPExplorerBarBackgroundPainter& TkxNavBarXPExplorerBarBackgroundPainter::Instance() {
  static const TkxNavBarXPExplorerBarBackgroundPainter AInstance;
  return AInstance;
}

void TkxNavBarXPExplorerBarBackgroundPainter::InternalDrawBackground(
    TCanvas* ACanvas, TRect R, TPicture* APicture, bool AEraseBackground, TColor ABackgroundColor,
    TColor AColor1, TColor AColor2, Byte AAlphaBlend1, Byte AAlphaBlend2,
    TkxBarStyleGradientMode AGradientMode) const {
  // The colours, alphas and picture matter only when the shell bitmap could not be drawn.
  // Otherwise the bitmap covers R and they are ignored.
  if (!StretchShellBitmap(ACanvas, R, kxXPExplorerBarBackground))
    TkxNavBarCustomBackgroundPainter::InternalDrawBackground(ACanvas, R, APicture, AEraseBackground,
                                                             ABackgroundColor, AColor1, AColor2, AAlphaBlend1,
                                                             AAlphaBlend2, AGradientMode);
}

const TkxNavBarXPExplorerBarButtonPainter& TkxNavBarXPExplorerBarButtonPainter::Instance() {
  static const TkxNavBarXPExplorerBarButtonPainter AInstance;
  return AInstance;
}

void TkxNavBarXPExplorerBarButtonPainter::InternalDrawButton(TCanvas* ACanvas, TRect R, TPicture* APicture,
                                                             TColor AColor1, TColor AColor2,
                                                             Byte AAlphaBlend1, Byte AAlphaBlend2,
                                                             TkxBarStyleGradientMode AGradientMode,
                                                             TColor ABorderColor,
                                                             const TkxNavBarObjectStates& AState) const {
  // A special group without a special header bitmap borrows the normal one. If that is missing
  // too, AHeader is null, StretchShellBitmap returns false and the gradient button is drawn.
  TBitmap* AHeader = AState.Contains(sSpecial) && kxXPExplorerBarSpecialGroupHeader
                         ? kxXPExplorerBarSpecialGroupHeader
                         : kxXPExplorerBarNormalGroupHeader;
  if (!StretchShellBitmap(ACanvas, R, AHeader))
    TkxNavBarCustomButtonPainter::InternalDrawButton(ACanvas, R, APicture, AColor1, AColor2, AAlphaBlend1,
                                                     AAlphaBlend2, AGradientMode, ABorderColor, AState);
}

const TkxNavBarXPExplorerBarSignPainter& TkxNavBarXPExplorerBarSignPainter::Instance() {
  static const TkxNavBarXPExplorerBarSignPainter AInstance;
  return AInstance;
}

// Blends ABitmap over what DC already shows at X, Y, using the bitmap's fourth byte per pixel as
// alpha. The work is done on an off-screen copy of the background, which is then copied back in
// one step. The bitmap keeps its own size.
void TkxNavBarXPExplorerBarSignPainter::DrawMaskBitmap(Integer X, Integer Y, TBitmap* ABitmap, HDC DC) {
  const Integer W = ABitmap->Width(), H = ABitmap->Height();
  if (W <= 0 || H <= 0) return;
  // The loops below step four bytes per pixel in both bitmaps, so both must be 32-bit before
  // ScanLine is used.
  ABitmap->SetPixelFormat(pf32bit);
  auto* ADest = New<TBitmap>();
  // Frees the off-screen bitmap on leaving the function by whatever path.
  auto Free = Finally([&] { ADest->Free(); });
  ADest->SetPixelFormat(pf32bit);
  ADest->SetSize(W, H);
  // The background has to be fetched before blending, since D supplies the second half of the mix.
  BitBlt(ADest->Canvas()->Handle(), 0, 0, W, H, DC, X, Y, SRCCOPY);
  for (Integer Row = 0; Row < H; ++Row) {
    const auto* S = static_cast<const Byte*>(ABitmap->ScanLine(Row));
    auto* D = static_cast<Byte*>(ADest->ScanLine(Row));
    for (Integer I = 0; I < W; ++I, S += 4, D += 4) {
      const Integer A = S[3];
      for (Integer C = 0; C < 3; ++C)
        D[C] = static_cast<Byte>(((S[C] * A + D[C] * (255 - A)) >> 8) + 1);
      D[3] = static_cast<Byte>(A);
    }
  }
  BitBlt(DC, X, Y, W, H, ADest->Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TkxNavBarXPExplorerBarSignPainter::InternalDrawSign(TCanvas* ACanvas, TRect R, TColor AForeColor,
                                                         TColor ABackColor1, TColor ABackColor2,
                                                         const TkxNavBarObjectStates& AState) const {
  const bool ACollapse = AState.Contains(sExpanded), AHot = AState.Contains(sHotTracked);
  // The indexes are special, expanded and hot, each 0 or 1. An expanded, hot normal group uses
  // [0][1][1]; a special group whose own sign is missing falls back to the normal row.
  TBitmap* ASign = kxXPExplorerBarSigns[1][ACollapse][AHot];
  if (!AState.Contains(sSpecial) || !ASign) ASign = kxXPExplorerBarSigns[0][ACollapse][AHot];
  if (!ASign || !kxNavBarIsXPExplorerBarThemed())
    return TkxNavBarExplorerBarSignPainter::InternalDrawSign(ACanvas, R, AForeColor, ABackColor1, ABackColor2,
                                                             AState);
  // When a header bitmap exists the sign is alpha-blended over it at its natural size from the top
  // left of R. Without one, it is stretched to fill R with magenta as the transparent colour.
  if (kxXPExplorerBarNormalGroupHeader || kxXPExplorerBarSpecialGroupHeader)
    DrawMaskBitmap(R.Left, R.Top, ASign, ACanvas->Handle());
  else
    StretchShellBitmap(ACanvas, R, ASign);
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarXPExplorerBarPainter

const TkxNavBarCustomBackgroundPainter& TkxNavBarXPExplorerBarPainter::BackgroundPainterClass() {
  // This painter's three overrides select the themed element painters, each of which falls back to
  // its base class by itself, so no theme check is needed here.
  return TkxNavBarXPExplorerBarBackgroundPainter::Instance();
}

const TkxNavBarCustomButtonPainter& TkxNavBarXPExplorerBarPainter::ButtonPainterClass() {
  return TkxNavBarXPExplorerBarButtonPainter::Instance();
}

const TkxNavBarCustomSignPainter& TkxNavBarXPExplorerBarPainter::SignPainterClass() {
  return TkxNavBarXPExplorerBarSignPainter::Instance();
}
