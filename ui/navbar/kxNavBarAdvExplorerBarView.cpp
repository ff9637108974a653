/*
 * Colours the explorer bar from the shared advanced palette and paints its buttons and signs. The
 * colour getters first ask whether the style colours they depend on are clNone and then answer
 * from the palette; otherwise the styled value passes through. The AssignDefault methods feed this
 * test by writing clNone into the default styles, so a style left alone follows the palette. The
 * painters draw with the resulting colours and states; the sign painter also reads the canvas, so
 * the caption background has to be painted before the sign.
 */
#include "ui/navbar/kxNavBarAdvExplorerBarView.h"

#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/navbar/kxNavBarGraphics.h"

// ---------------------------------------------------------------------------------------------------
// TkxNavBarAdvExplorerBarViewInfo

void TkxNavBarAdvExplorerBarViewInfo::CreateColors() {
  CreateAdvExplorerBarColors();
}

void TkxNavBarAdvExplorerBarViewInfo::RefreshColors() {
  RefreshAdvExplorerBarColors();
}

void TkxNavBarAdvExplorerBarViewInfo::ReleaseColors() {
  ReleaseAdvExplorerBarColors();
}

TSize TkxNavBarAdvExplorerBarViewInfo::GetGroupCaptionSignSize() {
  return TSize{gxGetValueCurrentDPI(22), gxGetValueCurrentDPI(22)};
}

// One missing colour makes the whole background default: with the first colour set and the second
// clNone, both colours, both alphas and the gradient mode come from here and the set colour is
// ignored. The test asks the Inherited getters, because the overrides below call it and would
// recurse without end.
bool TkxNavBarAdvExplorerBarViewInfo::IsDefaultBgColor() {
  return Inherited::BgBackColor() == clNone || Inherited::BgBackColor2() == clNone;
}

TColor TkxNavBarAdvExplorerBarViewInfo::BgBackColor() {
  return IsDefaultBgColor() ? kxAdvExplorerBarBackgroundColor1 : Inherited::BgBackColor();
}

TColor TkxNavBarAdvExplorerBarViewInfo::BgBackColor2() {
  return IsDefaultBgColor() ? kxAdvExplorerBarBackgroundColor2 : Inherited::BgBackColor2();
}

Byte TkxNavBarAdvExplorerBarViewInfo::BgAlphaBlend() {
  return IsDefaultBgColor() ? Byte(255) : Inherited::BgAlphaBlend();
}

Byte TkxNavBarAdvExplorerBarViewInfo::BgAlphaBlend2() {
  return IsDefaultBgColor() ? Byte(255) : Inherited::BgAlphaBlend2();
}

TkxBarStyleGradientMode TkxNavBarAdvExplorerBarViewInfo::BgGradientMode() {
  return IsDefaultBgColor() ? gmVertical : Inherited::BgGradientMode();
}

// ResetValues comes first, since it would overwrite colours set before it. The two clNone values
// are what make IsDefaultBgColor true.
void TkxNavBarAdvExplorerBarViewInfo::AssignDefaultBackgroundStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->SetBackColor(clNone);
  AStyle->SetBackColor2(clNone);
}

void TkxNavBarAdvExplorerBarViewInfo::AssignDefaultGroupBackgroundStyle(TkxNavBarBaseStyle* AStyle) {
  AssignDefaultBackgroundStyle(AStyle);
}

// A clNone font colour lets CaptionFontColor pick a palette colour by group kind and state; a real
// colour here would fix the caption text to it in all states.
void TkxNavBarAdvExplorerBarViewInfo::AssignDefaultGroupHeaderStyle(TkxNavBarBaseStyle* AStyle) {
  AssignDefaultBackgroundStyle(AStyle);
  AStyle->Font()->SetColor(clNone);
  AStyle->Font()->SetStyle(TFontStyles{fsBold});
}

// Takes over the font style of the group header, then clears the colours again, so the active
// header is resolved from the palette even if the copied style has colours.
void TkxNavBarAdvExplorerBarViewInfo::AssignDefaultGroupHeaderActiveStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->Assign(DefaultStyle(dsGroupHeader));
  AStyle->SetBackColor(clNone);
  AStyle->SetBackColor2(clNone);
  AStyle->Font()->SetColor(clNone);
}

void TkxNavBarAdvExplorerBarViewInfo::AssignDefaultItemStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->Font()->SetColor(kxAdvExplorerBarFontColor);
  AStyle->SetHAlignment(haCenter);
}

void TkxNavBarAdvExplorerBarViewInfo::AssignDefaultItemDisabledStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->Assign(DefaultStyle(dsItem));
  AStyle->Font()->SetColor(LightLightColor(kxAdvExplorerBarFontColor));
}

void TkxNavBarAdvExplorerBarViewInfo::AssignDefaultItemHotTrackedStyle(TkxNavBarBaseStyle* AStyle) {
  Inherited::AssignDefaultItemHotTrackedStyle(AStyle);
  AStyle->Font()->SetColor(kxAdvExplorerBarFontHotColor);
}

void TkxNavBarAdvExplorerBarViewInfo::AssignDefaultItemPressedStyle(TkxNavBarBaseStyle* AStyle) {
  Inherited::AssignDefaultItemPressedStyle(AStyle);
  AStyle->Font()->SetColor(kxAdvExplorerBarFontHotColor);
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarAdvExplorerBarGroupViewInfo

bool TkxNavBarAdvExplorerBarGroupViewInfo::IsDefaultBgColor() {
  return Inherited::BgBackColor() == clNone || Inherited::BgBackColor2() == clNone;
}

// Independent of the background test, so a group may have a styled body under a palette caption.
// BorderColor and the sign colour of a special group depend on it too.
bool TkxNavBarAdvExplorerBarGroupViewInfo::IsDefaultCaptionColor() {
  return Inherited::CaptionBackColor() == clNone || Inherited::CaptionBackColor2() == clNone;
}

// Both ends are the same palette colour, so the default group body is flat and the gradient mode
// below makes no visible difference.
TColor TkxNavBarAdvExplorerBarGroupViewInfo::BgBackColor() {
  return IsDefaultBgColor() ? kxAdvExplorerBarGroupBackgroundColor : Inherited::BgBackColor();
}

TColor TkxNavBarAdvExplorerBarGroupViewInfo::BgBackColor2() {
  return IsDefaultBgColor() ? kxAdvExplorerBarGroupBackgroundColor : Inherited::BgBackColor2();
}

Byte TkxNavBarAdvExplorerBarGroupViewInfo::BgAlphaBlend() {
  return IsDefaultBgColor() ? Byte(255) : Inherited::BgAlphaBlend();
}

Byte TkxNavBarAdvExplorerBarGroupViewInfo::BgAlphaBlend2() {
  return IsDefaultBgColor() ? Byte(255) : Inherited::BgAlphaBlend2();
}

TkxBarStyleGradientMode TkxNavBarAdvExplorerBarGroupViewInfo::BgGradientMode() {
  return IsDefaultBgColor() ? gmHorizontal : Inherited::BgGradientMode();
}

TColor TkxNavBarAdvExplorerBarGroupViewInfo::CaptionBackColor() {
  if (!IsDefaultCaptionColor()) return Inherited::CaptionBackColor();
  return IsSpecial() ? kxAdvExplorerBarSpecialGroupCaptionColor1 : kxAdvExplorerBarGroupCaptionColor1;
}

TColor TkxNavBarAdvExplorerBarGroupViewInfo::CaptionBackColor2() {
  if (!IsDefaultCaptionColor()) return Inherited::CaptionBackColor2();
  return IsSpecial() ? kxAdvExplorerBarSpecialGroupCaptionColor2 : kxAdvExplorerBarGroupCaptionColor2;
}

Byte TkxNavBarAdvExplorerBarGroupViewInfo::CaptionAlphaBlend() {
  return IsDefaultCaptionColor() ? Byte(255) : Inherited::CaptionAlphaBlend();
}

Byte TkxNavBarAdvExplorerBarGroupViewInfo::CaptionAlphaBlend2() {
  return IsDefaultCaptionColor() ? Byte(255) : Inherited::CaptionAlphaBlend2();
}

TkxBarStyleGradientMode TkxNavBarAdvExplorerBarGroupViewInfo::CaptionGradientMode() {
  return IsDefaultCaptionColor() ? gmHorizontal : Inherited::CaptionGradientMode();
}

// With a palette caption the border is white, except around a body of colour 0xFFFFFF, where white
// would vanish and a light shade of the highlight colour takes its place.
TColor TkxNavBarAdvExplorerBarGroupViewInfo::BorderColor() {
  if (!IsDefaultCaptionColor()) return Inherited::BorderColor();
  return BgBackColor() == TColor(0xFFFFFF) ? LightLightColor(clHighlight) : TColor(0xFFFFFF);
}

// Disabled wins over the other states: a disabled group under the mouse gets the light shade of
// the normal colour, not the hot one.
TColor TkxNavBarAdvExplorerBarGroupViewInfo::GetColor(TColor ANormal, TColor AHot) {
  const TkxNavBarObjectStates AState = GetState();
  if (AState.Contains(sDisabled)) return LightLightColor(ANormal);
  if (AState.Contains(sHotTracked) || AState.Contains(sPressed) || AState.Contains(sSelected)) return AHot;
  return ANormal;
}

TColor TkxNavBarAdvExplorerBarGroupViewInfo::CaptionFontColor() {
  if (const TColor AColor = CaptionFont()->Color(); AColor != clNone) return AColor;
  return IsSpecial()
             ? GetColor(kxAdvExplorerBarSpecialGroupFontColor, kxAdvExplorerBarSpecialGroupFontHotColor)
             : GetColor(kxAdvExplorerBarGroupFontColor, kxAdvExplorerBarGroupFontHotColor);
}

// A special group ignores the font colour here: its sign takes the second caption colour when the
// caption is styled, else the state colour. The sign of a normal group follows an explicit font
// colour and falls back to the palette when there is none.
TColor TkxNavBarAdvExplorerBarGroupViewInfo::CaptionSignColor() {
  if (IsSpecial())
    return !IsDefaultCaptionColor() ? CaptionBackColor2()
                                    : GetColor(kxAdvExplorerBarSpecialGroupCaptionSignColor,
                                               kxAdvExplorerBarSpecialGroupCaptionSignHotColor);
  if (CaptionFont()->Color() != clNone) return CaptionFontColor();
  return GetColor(kxAdvExplorerBarGroupCaptionSignColor, kxAdvExplorerBarGroupCaptionSignHotColor);
}

// ---------------------------------------------------------------------------------------------------
// Element painters

const TkxNavBarAdvExplorerButtonPainter& TkxNavBarAdvExplorerButtonPainter::Instance() {
  static const TkxNavBarAdvExplorerButtonPainter AInstance;
  return AInstance;
}

void TkxNavBarAdvExplorerButtonPainter::InternalDrawButton(TCanvas* ACanvas, TRect R, TPicture* APicture,
                                                           TColor AColor1, TColor AColor2, Byte AAlphaBlend1,
                                                           Byte AAlphaBlend2,
                                                           TkxBarStyleGradientMode AGradientMode,
                                                           TColor ABorderColor,
                                                           const TkxNavBarObjectStates& AState) const {
  // The corners are cut by clipping, so whatever lies beneath stays visible there. Each corner
  // loses three pixels: for R from (10, 5) to (50, 30) these are (10, 5), (11, 5), (10, 6) on the
  // left and (48, 5), (49, 5), (49, 6) on the right.
  const HDC DC = ACanvas->Handle();
  const Integer ASaved = SaveDC(DC);
  ExcludeClipRect(DC, R.Left, R.Top, R.Left + 2, R.Top + 1);
  ExcludeClipRect(DC, R.Left, R.Top, R.Left + 1, R.Top + 2);
  ExcludeClipRect(DC, R.Right - 2, R.Top, R.Right, R.Top + 1);
  ExcludeClipRect(DC, R.Right - 1, R.Top, R.Right, R.Top + 2);
  TkxNavBarCustomButtonPainter::InternalDrawButton(ACanvas, R, APicture, AColor1, AColor2, AAlphaBlend1,
                                                   AAlphaBlend2, AGradientMode, ABorderColor, AState);
  // Without this the cut corners would stay excluded for later drawing on the canvas.
  RestoreDC(DC, ASaved);
}

const TkxNavBarAdvExplorerBarSignPainter& TkxNavBarAdvExplorerBarSignPainter::Instance() {
  static const TkxNavBarAdvExplorerBarSignPainter AInstance;
  return AInstance;
}

// Works on a copy, since the shared bitmap must stay unchanged for the next state and colour; the
// caller frees the copy. The canvas must already show the caption at (AX, AY), because its pixels
// are mixed into the result.
TBitmap* TkxNavBarAdvExplorerBarSignPainter::PrepareBitmap(TCanvas* ACanvas, Integer AX, Integer AY,
                                                           TColor AColor,
                                                           const TkxNavBarObjectStates& AState) {
  TBitmap* ASource = AState.Contains(sExpanded) ? kxAdvExplorerBarGroupCaptionCollapseSignBitmap
                                                : kxAdvExplorerBarGroupCaptionExpandSignBitmap;
  if (!ASource) return nullptr;
  auto* ABitmap = New<TBitmap>();
  ABitmap->Assign(ASource);
  ABitmap->SetPixelFormat(pf24bit);
  TCanvas* APixels = ABitmap->Canvas();
  // Read after the change to 24 bits, so the key and the pixels compared with it have gone through
  // the same conversion.
  const TColor AKey = APixels->Pixels(0, 0);
  const TColor ASignColor = static_cast<TColor>(ColorToRGB(AColor));
  for (Integer Y = 0; Y < ABitmap->Height(); ++Y)
    for (Integer X = 0; X < ABitmap->Width(); ++X) {
      const TColor P = APixels->Pixels(X, Y);
      if (P == AKey) continue;
      // TColor keeps blue in the high byte. For the other pixels the red part serves as the
      // brightness: red 255 takes 0 percent of the canvas pixel, 128 takes 50 and 0 takes 100.
      if (P == TColor(0xFF0000))
        APixels->SetPixels(X, Y, ASignColor);
      else
        APixels->SetPixels(X, Y,
                           kxGetMiddleRGB(ACanvas->Pixels(AX + X, AY + Y), P,
                                          static_cast<Byte>(MulDiv(255 - GetRValue(P), 100, 255))));
    }
  ABitmap->SetTransparentColor(AKey);
  ABitmap->SetTransparent(true);
  return ABitmap;
}

void TkxNavBarAdvExplorerBarSignPainter::InternalDrawSign(TCanvas* ACanvas, TRect R, TColor AForeColor,
                                                          TColor, TColor,
                                                          const TkxNavBarObjectStates& AState) const {
  // Chosen by the same state test as in PrepareBitmap, so the size used for centring is that of
  // the bitmap drawn, and the nil check also covers the result of PrepareBitmap.
  TBitmap* ASource = AState.Contains(sExpanded) ? kxAdvExplorerBarGroupCaptionCollapseSignBitmap
                                                : kxAdvExplorerBarGroupCaptionExpandSignBitmap;
  if (!ASource) return;
  // The sign keeps its size; a larger rectangle (at a higher resolution) centres it.
  const Integer X = R.Left + std::max(0, (R.Width() - ASource->Width()) / 2);
  // In a 33 pixel high rectangle a 22 pixel bitmap starts 5 pixels down; a bitmap higher than the
  // rectangle starts at its top edge instead of above it.
  const Integer Y = R.Top + std::max(0, (R.Height() - ASource->Height()) / 2);
  TBitmap* ABitmap = PrepareBitmap(ACanvas, X, Y, AForeColor, AState);
  ACanvas->Draw(X, Y, ABitmap);
  ABitmap->Free();
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarAdvExplorerBarPainter

const TkxNavBarCustomButtonPainter& TkxNavBarAdvExplorerBarPainter::ButtonPainterClass() {
  return TkxNavBarAdvExplorerButtonPainter::Instance();
}

const TkxNavBarCustomSignPainter& TkxNavBarAdvExplorerBarPainter::SignPainterClass() {
  return TkxNavBarAdvExplorerBarSignPainter::Instance();
}
