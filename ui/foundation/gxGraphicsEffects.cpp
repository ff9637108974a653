// The alpha bitmap and its pixel effects.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "ui/foundation/gxGraphicsInternal.h"

// Changes bitmap pixels one at a time. TransformBitmap reads the whole picture into an array,
// hands each colour to TransformPixel with the chosen mode, writes the array back and reports the
// change. Several modes leave transparent pixels alone, and IsColorTransparent decides that from
// FTransparentBkColor and FTransparentPixels, so both must be set before the transform runs.
// DrawShadow and gxMakeMaskBitmap build on these steps with temporary bitmaps.
const TgxColorTransitionMap DisableMap{0.0729f, 0.7146f, 0.2125f, 105, 151};
// The three weights of each map add up to 1, so ScaleColor keeps white at 255.
const TgxColorTransitionMap FadeMap{0.299f, 0.587f, 0.114f, 192, 64};
const TgxColorTransitionMap GrayMap{0.299f, 0.587f, 0.114f, 255, 255};

namespace {

Cardinal PixelValue(const RGBQUAD& C) {
  Cardinal V;
  std::memcpy(&V, &C, sizeof(V));
  return V;
}

// COLORREF holds red in its low byte while RGBQUAD starts with blue, so the channels are
// reordered: 0x0000FF becomes blue 0, green 0, red 255. ColorToRGB comes first because system
// colours such as clBtnShadow are indexes, not channel values.
RGBQUAD ColorQuad(TColor AColor, Byte AAlpha) {
  const auto C = static_cast<COLORREF>(ColorToRGB(AColor));
  return RGBQUAD{GetBValue(C), GetGValue(C), GetRValue(C), AAlpha};
}

BYTE ClampByte(Integer V) {
  return static_cast<BYTE>(std::clamp(V, 0, 255));
}

} // namespace

// The alpha byte is masked off here and again in Contains, so a listed colour matches at whatever
// alpha the pixel has.
void TgxColorList::Add(TColor AColor) {
  FItems.push_back(PixelValue(ColorQuad(AColor, 0)) & 0x00FFFFFF);
}

bool TgxColorList::Contains(Cardinal APixel) const {
  return std::find(FItems.begin(), FItems.end(), APixel & 0x00FFFFFF) != FItems.end();
}

void TgxAlphaBitmap::Create(Integer AWidth, Integer AHeight) {
  Inherited::Create(AWidth, AHeight);
}

void TgxAlphaBitmap::Create(Integer AWidth, Integer AHeight, const RGBQUAD& ATransparentBkColor) {
  Create(AWidth, AHeight);
  FTransparentBkColor = ATransparentBkColor;
}

void TgxAlphaBitmap::Initialize(Integer AWidth, Integer AHeight, TPixelFormat APixelFormat) {
  // RefreshImage and IsColorTransparent use the list without a null check, so it must exist before
  // either runs.
  FTransparentPixels = new TgxColorList;
  Inherited::Initialize(AWidth, AHeight, APixelFormat);
}

void TgxAlphaBitmap::Destroy() {
  delete FTransparentPixels;
  FTransparentPixels = nullptr;
  Inherited::Destroy();
}

void TgxAlphaBitmap::Clear() {
  // A background with alpha 0 goes to the inherited Clear, even if its colour channels are set.
  if (FTransparentBkColor.rgbReserved != 0)
    TransformBitmap(btmClear);
  else
    Inherited::Clear();
}

void TgxAlphaBitmap::RefreshImage(Integer AWidth, Integer AHeight) {
  SetSize(AWidth, AHeight);
  FTransparentPixels->Clear();
  Clear();
}

bool TgxAlphaBitmap::IsColorTransparent(const RGBQUAD& AColor) {
  const Cardinal V = PixelValue(AColor);
  // The background must match in all four bytes, alpha included, whereas the list compares colour
  // only.
  return V == PixelValue(FTransparentBkColor) || FTransparentPixels->Contains(V);
}

// Gives alpha to a picture that has none: pixels of the given colour stay at alpha 0 and other
// pixels with alpha 0 become 255. Earlier transparent colours are dropped first, or they would
// stay transparent too.
void TgxAlphaBitmap::RecoverAlphaChannel(TColor ATransparentColor) {
  FTransparentPixels->Clear();
  FTransparentPixels->Add(ATransparentColor);
  FTransparentBkColor = ColorQuad(ATransparentColor, 0);
  TransformBitmap(btmCorrectBlend);
}

void TgxAlphaBitmap::DrawHatch(const TgxHatchData& AHatchData) {
  FHatchData = AHatchData;
  TransformBitmap(btmHatch);
}

void TgxAlphaBitmap::DrawHatch(TColor AColor1, TColor AColor2, Byte AStep, Byte AAlpha1, Byte AAlpha2) {
  TgxHatchData AData{};
  AData.Color1 = ColorQuad(AColor1, 255);
  AData.Alpha1 = AAlpha1;
  AData.Color2 = ColorQuad(AColor2, 255);
  AData.Alpha2 = AAlpha2;
  AData.Step = AStep;
  DrawHatch(AData);
}

void TgxAlphaBitmap::ScaleColor(RGBQUAD& AColor, const TgxColorTransitionMap& AColorMap) {
  const Single V = AColor.rgbRed * AColorMap.RedScale + AColor.rgbGreen * AColorMap.GreenScale +
                   AColor.rgbBlue * AColorMap.BlueScale;
  // Rounded to the nearest integer: a red of 255 at weight 0.299 gives 76.245, so 76. Alpha is
  // left as it was.
  const BYTE B = ClampByte(static_cast<Integer>(std::nearbyint(V)));
  AColor.rgbRed = AColor.rgbGreen = AColor.rgbBlue = B;
}

void TgxAlphaBitmap::TransformBitmap(TgxBitmapTransformationMode AMode) {
  TRGBColors AColors;
  GetBitmapColors(AColors);
  const Integer W = Width(), H = Height();
  for (Integer X = 0; X < W; ++X)
    for (Integer Y = 0; Y < H; ++Y) {
      // btmHatch chooses its colour by position, so the index must be set before each
      // TransformPixel call.
      FCurrentColorIndex = TPoint(X, Y);
      TransformPixel(AMode, AColors[static_cast<std::size_t>(Y * W + X)]);
    }
  SetBitmapColors(AColors);
  Changed(this);
}

void TgxAlphaBitmap::TransformPixel(TgxBitmapTransformationMode AMode, RGBQUAD& C) {
  switch (AMode) {
  case btmDingy:
    if (IsColorTransparent(C)) return;
    if (C.rgbReserved == 255) {
      // Moves each channel 30% of the way to white: 105 becomes 105 + 45 = 150.
      for (BYTE* P : {&C.rgbRed, &C.rgbGreen, &C.rgbBlue})
        *P = ClampByte(*P + MulDiv(255 - *P, 3, 10));
    } else
      for (BYTE* P : {&C.rgbRed, &C.rgbGreen, &C.rgbBlue, &C.rgbReserved})
        *P = ClampByte(MulDiv(*P, 200, 255));
    break;
  case btmDirty:
    if (IsColorTransparent(C)) return;
    ScaleColor(C, GrayMap);
    gxBlendFunction(ColorQuad(clBtnShadow, 0xC0), C, 238);
    break;
  case btmGrayScale:
    if (IsColorTransparent(C)) return;
    // A plain mean, unlike the weighted ScaleColor: pure red gives 85.
    C.rgbRed = C.rgbGreen = C.rgbBlue = static_cast<BYTE>((C.rgbRed + C.rgbGreen + C.rgbBlue) / 3);
    break;
  case btmSetOpaque:
    C.rgbReserved = 255;
    break;
  case btmMakeMask:
    C = IsColorTransparent(C) ? ClrNone : ClrTransparent;
    break;
  case btmFade:
    if (!IsColorTransparent(C)) ScaleColor(C, FadeMap);
    break;
  case btmDisable:
    if (!IsColorTransparent(C)) ScaleColor(C, DisableMap);
    break;
  case btmCorrectBlend:
    if (C.rgbReserved == 0 && !IsColorTransparent(C)) C.rgbReserved = 255;
    break;
  case btmHatch: {
    // A step of 0 would divide by zero below. With step 4, pixel (5, 2) gives 1 + 0, odd, so
    // Color2; pixel (5, 6) gives 1 + 1, even, so Color1.
    const Integer S = std::max<Integer>(FHatchData.Step, 1);
    if ((FCurrentColorIndex.X / S + FCurrentColorIndex.Y / S) % 2 == 1)
      gxBlendFunction(FHatchData.Color2, C, FHatchData.Alpha2);
    else
      gxBlendFunction(FHatchData.Color1, C, FHatchData.Alpha1);
    break;
  }
  case btmClear:
    C = FTransparentBkColor;
    break;
  case btmResetAlpha:
    C.rgbReserved = 0;
    break;
  case btmExtractLayer:
    if (IsColorTransparent(C)) C = ClrTransparent;
    break;
  }
}

void TgxAlphaBitmap::DrawShadow(TgxAlphaBitmap* AMaskBitmap, Integer AShadowSize, TColor AShadowColor,
                                bool AInflateImageRect) {
  const Integer W = Width(), H = Height(), S = AShadowSize;
  // The margin of S on every side leaves room for the offset copy. For a 16x16 picture and S = 2,
  // the shadow bitmap is 20x20 and the result 18x18.
  TOwned<TgxAlphaBitmap> AShadow = MakeOwned<TgxAlphaBitmap>(W + 2 * S, H + 2 * S, ClrNone);
  AShadow->Clear();
  AShadow->CopyBitmap(AMaskBitmap, TRect(S, S, S + W, S + H), TPoint(0, 0), SRCCOPY);
  // The bitmap drawn onto itself at (S, S) through a copy, so that the transfer reads the pixels as
  // they were before it.
  TOwned<TgxAlphaBitmap> ACopy = MakeOwned<TgxAlphaBitmap>(AShadow->Width(), AShadow->Height());
  ACopy->CopyBitmap(AShadow.get());
  TCanvas* ACanvas = AShadow->Canvas();
  ACanvas->Brush()->SetColor(AShadowColor);
  // The brush must be selected into the DC before the transfer, which bypasses the canvas.
  ACanvas->RequiredState({csHandleValid, csBrushValid});
  gxBitBlt(ACanvas->Handle(), ACopy->Canvas()->Handle(), TRect(S, S, AShadow->Width(), AShadow->Height()),
           TPoint(0, 0), 0x00200F09);
  // Set before btmCorrectBlend, which then leaves ClrTransparent pixels alone and makes other
  // pixels with alpha 0 opaque.
  AShadow->SetTransparentBkColor(ClrTransparent);
  AShadow->TransformBitmap(btmCorrectBlend);

  TOwned<TgxAlphaBitmap> AResult = MakeOwned<TgxAlphaBitmap>(W + S, H + S);
  AResult->Clear();
  AResult->CopyBitmap(this, TRect(0, 0, W, H), TPoint(0, 0), SRCCOPY);
  AResult->CopyBitmap(AShadow.get(), AResult->ClientRect(), TPoint(S, S), SRCPAINT);
  if (AInflateImageRect) SetSize(W + S, H + S);
  CopyBitmap(AResult.get());
}

// The caller owns the copy and must free it.
TgxAlphaBitmap* gxCreateBitmapCopy(TBitmap* ASourceBitmap) {
  TgxAlphaBitmap* AResult = New<TgxAlphaBitmap>(ASourceBitmap->Width(), ASourceBitmap->Height());
  AResult->CopyBitmap(ASourceBitmap);
  return AResult;
}

void gxMakeMaskBitmap(TBitmap* ASourceBitmap, TBitmap* AMaskBitmap) {
  TgxAlphaBitmap* ACopy = gxCreateBitmapCopy(ASourceBitmap);
  // Without alpha, the source's transparent colour decides what the mask leaves out. AMaskBitmap
  // is not resized here, so it must already be large enough.
  if (!ACopy->IsAlphaUsed()) ACopy->RecoverAlphaChannel(ASourceBitmap->TransparentColor());
  ACopy->TransformBitmap(btmMakeMask);
  gxBitBlt(AMaskBitmap->Canvas()->Handle(), ACopy->Canvas()->Handle(), ACopy->ClientRect(), TPoint(0, 0));
  ACopy->Free();
}
