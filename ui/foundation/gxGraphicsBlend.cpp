// Gradients, alpha blending and smooth resizing.
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "ui/foundation/gxGraphicsInternal.h"
#include "ui/foundation/kxCore.h"

namespace {

// Paints two-colour gradients, blends bitmaps by pixel and constant alpha, and resizes them with a
// Lanczos filter. Gradients use the system function if it was found and solid bands otherwise.
// Both gxAlphaBlend overloads lead to CommonAlphaBlend, which either calls the system directly or
// composes the result in temporary 32-bit bitmaps, with gxBlendFunction doing the arithmetic when
// the system call fails. Resizing builds weight lists once for the columns and once for the rows,
// then applies them in two passes over pixel arrays.
struct TChannels {
  Integer R, G, B;
};

// ColorToRGB comes first because a TColor may name a system colour, whose channels cannot be read
// from its bits.
TChannels Channels(TColor AColor) {
  const COLORREF C = static_cast<COLORREF>(ColorToRGB(AColor));
  return {GetRValue(C), GetGValue(C), GetBValue(C)};
}

TColor MakeColor(Integer R, Integer G, Integer B) {
  return static_cast<TColor>(RGB(static_cast<BYTE>(R), static_cast<BYTE>(G), static_cast<BYTE>(B)));
}

// Draws at most 256 bands. For W = 1000 the first ends at MulDiv(1, 1000, 256) = 4 and the second
// at 8; as a band starts where the previous one ended, rounding leaves no gaps.
void SoftwareGradient(HDC ADC, const TRect& R, TColor AColor1, TColor AColor2, bool AHorizontal) {
  const Integer W = AHorizontal ? R.Width() : R.Height();
  if (W <= 0) return;
  const Integer N = std::min(W, 256);
  const TChannels C1 = Channels(AColor1), C2 = Channels(AColor2);
  const Integer AStart = AHorizontal ? R.Left : R.Top;
  const Integer AEnd = AHorizontal ? R.Right : R.Bottom;
  Integer APrev = AStart;
  for (Integer I = 0; I < N; ++I) {
    const Integer ABandEnd = AStart + MulDiv(I + 1, W, N);
    TColor AColor = AColor1;
    // Dividing by N - 1 gives the first band AColor1 and the last one AColor2. A single band would
    // divide by zero and keeps AColor1.
    if (N > 1)
      AColor = MakeColor(C1.R + MulDiv(I, C2.R - C1.R, N - 1), C1.G + MulDiv(I, C2.G - C1.G, N - 1),
                         C1.B + MulDiv(I, C2.B - C1.B, N - 1));
    const TRect ABand =
        AHorizontal ? TRect(APrev, R.Top, ABandEnd, R.Bottom) : TRect(R.Left, APrev, R.Right, ABandEnd);
    if (!ABand.IsEmpty()) FillRectByColor(ADC, ABand, AColor);
    APrev = ABandEnd;
    if (ABandEnd >= AEnd) break;
  }
}

Integer TubeChannel(Integer I, Integer W, Integer C1, Integer C2, Integer APercent) {
  const Integer D = MulDiv(C1 - C2, APercent, 200);
  const Integer AHalf = W / 2;
  const Integer H = MulDiv(D, W, AHalf);
  Integer AValue;
  if (I < AHalf)
    AValue = C1 + MulDiv(I, -H, W - 1);
  else if (I == AHalf)
    AValue = C1 - D;
  else {
    const Integer T = C2 + MulDiv(C1 - D - C2, W, AHalf);
    AValue = T + MulDiv(I, C2 - T, W - 1);
  }
  return AValue & 0xFF;
}

// The Lanczos-3 resampling.
Single Sinc(Single X) {
  // The limit at zero is 1, while the quotient below would be 0 / 0.
  if (X == 0.0f) return 1.0f;
  const Single A = X * static_cast<Single>(M_PI);
  return std::sin(A) / A;
}

// A sinc windowed by a wider sinc: symmetric, 1 at zero, and cut to zero from a distance of 3 on,
// which bounds the pixels BuildContributors has to visit.
Single Lanczos3(Single X) {
  X = std::fabs(X);
  if (X >= 3.0f) return 0.0f;
  return Sinc(X / 3.0f) * Sinc(X);
}

// A source index along one axis and its weight in fixed point, where 256 stands for 1.0.
struct TContributor {
  Integer Pixel;
  Integer Weight;
};
using TContributorList = std::vector<TContributor>;

std::vector<TContributorList> BuildContributors(Integer N, Integer M, Single F) {
  // When shrinking, the filter is widened by 1 / F so that no source pixel is skipped, and the
  // weights are divided by B to keep their sum near 256. For 9 pixels to 5, F is 0.5, B is 2 and
  // the radius 6; the pixel at the centre weighs 128.
  const Single B = F < 1.0f ? 1.0f / F : 1.0f;
  const Single ARadius = 3.0f * B;
  std::vector<TContributorList> AResult(static_cast<std::size_t>(M));
  for (Integer I = 0; I < M; ++I) {
    TContributorList& AList = AResult[static_cast<std::size_t>(I)];
    AList.reserve(static_cast<std::size_t>(Trunc(2 * ARadius + 1)));
    const Single ACenter = static_cast<Single>(I) / F;
    const auto AFirst = static_cast<Integer>(std::floor(ACenter - ARadius));
    const auto ALast = static_cast<Integer>(std::ceil(ACenter + ARadius));
    for (Integer J = AFirst; J <= ALast; ++J) {
      const Single AWeight = Lanczos3((ACenter - static_cast<Single>(J)) / B) / B * 256.0f;
      const auto AValue = static_cast<Integer>(std::nearbyint(AWeight));
      // Weights that round to nothing are dropped, which shortens the inner loop of
      // ApplyContributors.
      if (AValue == 0) continue;
      // Positions outside the source are mirrored back: with N = 9, -1 becomes 1, 9 becomes 8 and
      // 10 becomes 7.
      Integer APixel = J < 0 ? -J : (J >= N ? 2 * N - 1 - J : J);
      // A radius as large as the source mirrors past its far end: keep the index inside.
      APixel = std::clamp(APixel, 0, N - 1);
      AList.push_back({APixel, AValue});
    }
  }
  return AResult;
}

// AStep is the distance between neighbouring pixels: 1 walks along a row, the row width walks down
// a column. Alpha is filtered like the colours.
RGBQUAD ApplyContributors(const TContributorList& AList, const RGBQUAD* ALine, std::size_t AStep) {
  Integer B = 0, G = 0, R = 0, A = 0;
  for (const TContributor& C : AList) {
    const RGBQUAD& P = ALine[static_cast<std::size_t>(C.Pixel) * AStep];
    B += C.Weight * P.rgbBlue;
    G += C.Weight * P.rgbGreen;
    R += C.Weight * P.rgbRed;
    A += C.Weight * P.rgbReserved;
  }
  // The filter has negative lobes, so a sum can leave the byte range on either side. A sum of
  // 71400 gives 278 and is cut to 255; a negative one becomes 0.
  auto Clip = [](Integer V) { return static_cast<BYTE>(V < 0 ? 0 : std::min(255, V / 256)); };
  return RGBQUAD{Clip(B), Clip(G), Clip(R), Clip(A)};
}

// Counts the steps between pixels, so that the end pixels of source and target coincide: 9 to 5
// gives 4 / 8, and target 4 lands on source 8. With a size of 1 that form would give zero or
// divide by zero, so the plain ratio is used.
Single ResizeScale(Integer ASource, Integer ADest) {
  if (ASource == 1 || ADest == 1) return static_cast<Single>(ADest) / static_cast<Single>(ASource);
  return static_cast<Single>(ADest - 1) / static_cast<Single>(ASource - 1);
}

// The first pass changes the width and leaves AMiddle at DW by SH; the second changes the height.
// Splitting the axes makes the cost per pixel grow with the sum of the two list lengths, not with
// their product.
void Lanczos3Resize(TBitmap* ASource, TBitmap* ADestination) {
  const Integer SW = ASource->Width(), SH = ASource->Height();
  const Integer DW = ADestination->Width(), DH = ADestination->Height();
  TRGBColors ASrc;
  GetBitmapBits(ASource, ASrc, false);
  const auto AHorz = BuildContributors(SW, DW, ResizeScale(SW, DW));
  TRGBColors AMiddle(static_cast<std::size_t>(DW) * static_cast<std::size_t>(SH));
  for (Integer Y = 0; Y < SH; ++Y) {
    const RGBQUAD* ALine = &ASrc[static_cast<std::size_t>(Y) * static_cast<std::size_t>(SW)];
    for (Integer X = 0; X < DW; ++X)
      AMiddle[static_cast<std::size_t>(Y * DW + X)] =
          ApplyContributors(AHorz[static_cast<std::size_t>(X)], ALine, 1);
  }
  const auto AVert = BuildContributors(SH, DH, ResizeScale(SH, DH));
  TRGBColors ADest(static_cast<std::size_t>(DW) * static_cast<std::size_t>(DH));
  // The line pointer starts at the top pixel of column X, and a step of DW moves it down one row.
  for (Integer X = 0; X < DW; ++X)
    for (Integer Y = 0; Y < DH; ++Y)
      ADest[static_cast<std::size_t>(Y * DW + X)] =
          ApplyContributors(AVert[static_cast<std::size_t>(Y)], &AMiddle[static_cast<std::size_t>(X)],
                            static_cast<std::size_t>(DW));
  SetBitmapBits(ADestination, ADest, false);
}

// Blends R over D with per-pixel alpha, through the platform when it can.
void BitmapBlend(TBitmap* D, TBitmap* R, Byte AConstantAlpha) {
  const TRect ABounds(0, 0, D->Width(), D->Height());
  if (SystemAlphaBlend(D->Canvas()->Handle(), R->Canvas()->Handle(), ABounds, ABounds, AConstantAlpha, true))
    return;
  TRGBColors ADest, ASource;
  GetBitmapBits(D, ADest, false);
  GetBitmapBits(R, ASource, false);
  for (std::size_t I = 0; I < ADest.size() && I < ASource.size(); ++I)
    gxBlendFunction(ASource[I], ADest[I], AConstantAlpha);
  SetBitmapBits(D, ADest, false);
}

// The composed path reads the destination, blends in memory and copies the finished rectangle back
// once, so the unblended scaled source does not appear in ADestDC.
void CommonAlphaBlend(HDC ADestDC, HDC ASrcDC, const TRect& ADestRect, const TRect& ASrcRect,
                      bool ASmoothImage, Byte AConstantAlpha) {
  if (ADestRect.IsEmpty() || ASrcRect.IsEmpty()) return;
  // Smoothing matters only when the size changes; at equal sizes the cheaper copy gives the same
  // pixels.
  const bool ASmooth =
      ASmoothImage && (ADestRect.Width() != ASrcRect.Width() || ADestRect.Height() != ASrcRect.Height());
  if (!(IsWin64Bit || IsWin9X || !AlphaBlendProc || ASmooth)) {
    SystemAlphaBlend(ADestDC, ASrcDC, ADestRect, ASrcRect, AConstantAlpha, true);
    return;
  }
  // S takes the source at its own size, D the present destination, and R the source brought to the
  // destination size. D and R are not cleared because they are overwritten in full.
  TOwned<TgxBitmap32> S = MakeOwned<TgxBitmap32>(ASrcRect, true);
  gxBitBlt(S->Canvas()->Handle(), ASrcDC, S->ClientRect(), ASrcRect.TopLeft());
  TOwned<TgxBitmap32> D = MakeOwned<TgxBitmap32>(ADestRect, false);
  gxBitBlt(D->Canvas()->Handle(), ADestDC, D->ClientRect(), ADestRect.TopLeft());
  TOwned<TgxBitmap32> R = MakeOwned<TgxBitmap32>(ADestRect, false);
  if (ASmooth)
    gxSmoothResizeBitmap(S.get(), R.get(), true);
  else
    gxStretchBlt(R->Canvas()->Handle(), S->Canvas()->Handle(), R->ClientRect(), S->ClientRect(), SRCCOPY);
  BitmapBlend(D.get(), R.get(), AConstantAlpha);
  gxBitBlt(ADestDC, D->Canvas()->Handle(), ADestRect, TPoint(0, 0));
}

} // namespace

namespace {

// Fills or frames R with a temporary solid brush of the colour; nothing for clNone.
void PaintRectByColor(int (*APaint)(HDC, const RECT*, HBRUSH), HDC ADC, const TRect& R, TColor AColor) {
  if (AColor == clNone) return;
  HBRUSH ABrush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(AColor)));
  RECT ARect = R;
  APaint(ADC, &ARect, ABrush);
  DeleteObject(ABrush);
}

} // namespace

void FillRectByColor(HDC ADC, const TRect& R, TColor AColor) {
  PaintRectByColor(&FillRect, ADC, R, AColor);
}

void FrameRectByColor(HDC ADC, const TRect& R, TColor AColor) {
  PaintRectByColor(&FrameRect, ADC, R, AColor);
}

// Equal colours need no gradient and become a plain fill. The system function is looked at after
// gxCheckGraphicsInitialized has run; without it, SoftwareGradient draws the bands.
void FillGradientRect(HDC ADC, const TRect& R, TColor AColor1, TColor AColor2, bool AHorizontal) {
  gxCheckGraphicsInitialized();
  if (ColorToRGB(AColor1) == ColorToRGB(AColor2)) {
    FillRectByColor(ADC, R, AColor1);
    return;
  }
  if (!GradientFillProc) {
    SoftwareGradient(ADC, R, AColor1, AColor2, AHorizontal);
    return;
  }
  const TChannels C1 = Channels(AColor1), C2 = Channels(AColor2);
  // TRIVERTEX channels have 16 bits, so a byte moves to the upper half: 255 becomes 0xFF00.
  auto Vertex = [](Integer X, Integer Y, const TChannels& C) {
    return TRIVERTEX{
        X, Y, static_cast<COLOR16>(C.R << 8), static_cast<COLOR16>(C.G << 8), static_cast<COLOR16>(C.B << 8),
        0};
  };
  TRIVERTEX AVertices[2] = {Vertex(R.Left, R.Top, C1), Vertex(R.Right, R.Bottom, C2)};
  // The rectangle is given by the indices of its upper left and lower right vertices in AVertices.
  GRADIENT_RECT AMesh{0, 1};
  static constexpr ULONG ModesMap[2] = {GRADIENT_FILL_RECT_V, GRADIENT_FILL_RECT_H};
  GradientFillProc(ADC, AVertices, 2, &AMesh, 1, ModesMap[AHorizontal ? 1 : 0]);
}

// Paints one solid line per pixel. AGradientPercent sets how far the middle has moved towards
// AColor2: at 100 it lies halfway, at 0 the first half keeps AColor1 and the change happens in the
// second half.
void FillTubeGradientRect(HDC ADC, const TRect& R, TColor AColor1, TColor AColor2, Integer AGradientPercent,
                          bool AHorizontal) {
  if (ColorToRGB(AColor1) == ColorToRGB(AColor2)) {
    FillRectByColor(ADC, R, AColor1);
    return;
  }
  const Integer W = AHorizontal ? R.Width() : R.Height();
  if (W < 1) return;
  const Integer S = AHorizontal ? R.Left : R.Top;
  const Integer AEnd = AHorizontal ? R.Right : R.Bottom;
  const TChannels C1 = Channels(AColor1), C2 = Channels(AColor2);
  for (Integer I = 0; I < W; ++I) {
    const TColor AColor = MakeColor(TubeChannel(I, W, C1.R, C2.R, AGradientPercent),
                                    TubeChannel(I, W, C1.G, C2.G, AGradientPercent),
                                    TubeChannel(I, W, C1.B, C2.B, AGradientPercent));
    const TRect ABand =
        AHorizontal ? TRect(S + I, R.Top, S + I + 1, R.Bottom) : TRect(R.Left, S + I, R.Right, S + I + 1);
    if (!ABand.IsEmpty()) FillRectByColor(ADC, ABand, AColor);
    if (S + I + 1 >= AEnd) break;
  }
}

// Gives the gradient colour at X without painting, on the same scale of up to 256 steps as
// SoftwareGradient. X should lie inside R, and is a vertical position if AHorizontal is false. For
// a width of 1000, the first pixel gives step 0 and the last one step 255, which is AColor2.
TColor GetGradientColorRect(const TRect& R, Integer X, TColor AColor1, TColor AColor2, bool AHorizontal) {
  const Integer S = AHorizontal ? R.Left : R.Top;
  const Integer W = AHorizontal ? R.Width() : R.Height();
  const Integer N = std::min(W, 256);
  if (N <= 1) return static_cast<TColor>(ColorToRGB(AColor1));
  const Integer K = std::max(MulDiv(X - S + 1, N, W) - 1, 0);
  const TChannels C1 = Channels(AColor1), C2 = Channels(AColor2);
  return MakeColor(C1.R + MulDiv(K, C2.R - C1.R, N - 1), C1.G + MulDiv(K, C2.G - C1.G, N - 1),
                   C1.B + MulDiv(K, C2.B - C1.B, N - 1));
}

bool CanApplySystemAlphaBlending() {
  gxCheckGraphicsInitialized();
  return AlphaBlendProc != nullptr;
}

// False means the function is missing or the call failed, which BitmapBlend uses to switch to its
// own arithmetic. With per-pixel alpha, the system expects source colours already multiplied by
// their alpha.
bool SystemAlphaBlend(HDC ADestDC, HDC ASrcDC, const TRect& ADestRect, const TRect& ASrcRect,
                      Byte AConstantAlpha, bool AHasPerPixelAlpha) {
  if (!CanApplySystemAlphaBlending()) return false;
  static constexpr BYTE AlphaFormatMode[2] = {0, AC_SRC_ALPHA};
  const BLENDFUNCTION ABlend{AC_SRC_OVER, 0, AConstantAlpha, AlphaFormatMode[AHasPerPixelAlpha ? 1 : 0]};
  return AlphaBlendProc(ADestDC, ADestRect.Left, ADestRect.Top, ADestRect.Width(), ADestRect.Height(), ASrcDC,
                        ASrcRect.Left, ASrcRect.Top, ASrcRect.Width(), ASrcRect.Height(), ABlend) != FALSE;
}

// The source colours must already be multiplied by their alpha, so they are scaled by the constant
// alone. Red 128 with alpha 128 at constant 255 over red 200 gives 128 + 0.498 * 200, rounded to
// 228.
void gxBlendFunction(const RGBQUAD& ASource, RGBQUAD& ADestination, Byte ASourceConstantAlpha) {
  const Single K = static_cast<Single>(ASourceConstantAlpha) / 255.0f;
  const Single A = K * static_cast<Single>(ASource.rgbReserved);
  const Single R = 1.0f - A / 255.0f;
  auto Blend = [](Single AValue) {
    const auto V = static_cast<Integer>(std::nearbyint(AValue));
    // A colour larger than its alpha can push the sum past a byte: 255 with alpha 0 over 100 gives
    // 355, which is cut to 255.
    return static_cast<BYTE>(std::clamp(V, 0, 255));
  };
  ADestination.rgbRed = Blend(K * ASource.rgbRed + R * ADestination.rgbRed);
  ADestination.rgbGreen = Blend(K * ASource.rgbGreen + R * ADestination.rgbGreen);
  ADestination.rgbBlue = Blend(K * ASource.rgbBlue + R * ADestination.rgbBlue);
  ADestination.rgbReserved = Blend(A + R * ADestination.rgbReserved);
}

void gxAlphaBlend(TBitmap* ADestBitmap, TBitmap* ASrcBitmap, const TRect& ADestRect, const TRect& ASrcRect,
                  bool ASmoothImage, Byte AConstantAlpha) {
  CommonAlphaBlend(ADestBitmap->Canvas()->Handle(), ASrcBitmap->Canvas()->Handle(), ADestRect, ASrcRect,
                   ASmoothImage, AConstantAlpha);
}

void gxAlphaBlend(HDC ADestDC, TBitmap* ASrcBitmap, const TRect& ADestRect, const TRect& ASrcRect,
                  bool ASmoothImage, Byte AConstantAlpha) {
  CommonAlphaBlend(ADestDC, ASrcBitmap->Canvas()->Handle(), ADestRect, ASrcRect, ASmoothImage,
                   AConstantAlpha);
}

// Uses the HALFTONE stretch on IsWinNT unless the caller insists on the Lanczos filter, as
// CommonAlphaBlend does. Both canvases stay locked throughout and are unlocked in reverse order,
// even after an exception.
void gxSmoothResizeBitmap(TBitmap* ASource, TBitmap* ADestination, bool AForceUseLanczos3Filter) {
  if (ASource->Empty() || ADestination->Empty()) return;
  ASource->Canvas()->Lock();
  ADestination->Canvas()->Lock();
  auto Cleanup = Finally([&] {
    ADestination->Canvas()->Unlock();
    ASource->Canvas()->Unlock();
  });
  if (IsWinNT && !AForceUseLanczos3Filter) {
    const HDC DC = ADestination->Canvas()->Handle();
    // The stretch mode belongs to the destination DC, which outlives this call, so the old one is
    // put back.
    const int APrevMode = SetStretchBltMode(DC, HALFTONE);
    gxStretchBlt(DC, ASource->Canvas()->Handle(), TRect(0, 0, ADestination->Width(), ADestination->Height()),
                 TRect(0, 0, ASource->Width(), ASource->Height()), SRCCOPY);
    SetStretchBltMode(DC, APrevMode);
  } else
    Lanczos3Resize(ASource, ADestination);
}

void gxStretchBlt(HDC ADestDC, HDC ASrcDC, const TRect& ADestRect, const TRect& ASrcRect, DWORD AROP) {
  StretchBlt(ADestDC, ADestRect.Left, ADestRect.Top, ADestRect.Width(), ADestRect.Height(), ASrcDC,
             ASrcRect.Left, ASrcRect.Top, ASrcRect.Width(), ASrcRect.Height(), AROP);
}
