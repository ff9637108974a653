// Drawing skin elements: the frame information of an image strip, the nine-part stretch and tile, the
// gradient fill, borders, alternate image attributes, the element itself and its cache.
#include <algorithm>

#include "platform/gdi/WinGDI.h"
#include "platform/runtime/SysUtils.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/skins/kxSkinsCore.h"

namespace {

// Opens the shared paint canvas on DC for R, runs ADraw on it and closes it again, also on failure.
template <class F> void PaintOnDC(HDC DC, const TRect& R, F ADraw) {
  // The canvas is shared, so a paint session must not be left open. Without a canvas nothing is
  // drawn and ADraw is not called.
  TkxGPPaintCanvas* ACanvas = kxGPPaintCanvas();
  if (!ACanvas) return;
  ACanvas->BeginPaint(DC, R);
  auto Done = Finally([ACanvas] { ACanvas->EndPaint(); });
  ADraw(ACanvas);
}

// Values read from a skin stream may be anything: sums of coordinates and sizes are taken in 64 bits and
// brought back into a range in which the width or height of any two coordinates still fits an integer.
Integer ClampToInteger(Int64 AValue) {
  // The limit is 2^30 - 1, so the difference of two clamped coordinates is at most 2^31 - 2 and
  // still fits a 32-bit integer.
  constexpr Int64 kLimit = (Int64(1) << 30) - 1;
  return static_cast<Integer>(std::clamp<Int64>(AValue, -kLimit, kLimit));
}

// AValue * ANumerator / ADenominator rounded half up, for non-negative values and a positive denominator.
Int64 ShareOf(Int64 AValue, Int64 ANumerator, Int64 ADenominator) {
  // For 10 * 5 / 30 the product is 50, the quotient 1 and the remainder 20; twice 20 reaches 30,
  // so the result is 2.
  const Int64 AProduct = AValue * ANumerator;
  return AProduct / ADenominator + (2 * (AProduct % ADenominator) >= ADenominator ? 1 : 0);
}

// One pair of margins fitted to a size: each side loses its own share of the excess.
void FitMarginPair(Integer& A, Integer& B, Integer ASize) {
  A = std::max(A, 0);
  B = std::max(B, 0);
  // Margins 10 and 20 in a size of 24 exceed it by 6: the first loses 2, the second 4, leaving 8
  // and 16. When both shares end in exactly one half, both round up and the sum ends one below the
  // size, as 1 and 1 in a size of 1 become 0 and 0.
  const Int64 S = Int64(A) + B, AExcess = S - ASize;
  // Margins that already fit stay as they are. The test of S keeps ShareOf from dividing by zero
  // when both margins are zero and the size is negative.
  if (AExcess < 1 || S == 0) return;
  A = ClampToInteger(A - ShareOf(A, AExcess, S));
  B = ClampToInteger(B - ShareOf(B, AExcess, S));
}

// R less the margins on each side.
TRect ContentRect(const TRect& R, const TRect& AMargins) {
  // Margins are not fitted to R here, so large ones can give a rectangle whose right edge lies
  // left of its left edge.
  return TRect(ClampToInteger(Int64(R.Left) + AMargins.Left), ClampToInteger(Int64(R.Top) + AMargins.Top),
               ClampToInteger(Int64(R.Right) - AMargins.Right),
               ClampToInteger(Int64(R.Bottom) - AMargins.Bottom));
}

// The source rectangle of the image drawn whole onto the destination, its last column and row included.
// The image part routine leaves one source column and row out when it scales up; a frame drawn at a
// larger size would lose its right and bottom edges with them.
void DrawWholeSource(TkxGPCanvas* ACanvas, TkxGPImage* AImage, const TRect& ADest, const TRect& ASource) {
  if (gxRectIsEmpty(ADest) || gxRectIsEmpty(ASource) || !kxGpIsRectVisible(ACanvas->Handle(), ADest)) return;
  GdipCheck(GdipDrawImageRectRectI(ACanvas->Handle(), AImage->Handle(), ADest.Left, ADest.Top, ADest.Width(),
                                   ADest.Height(), ASource.Left, ASource.Top, ASource.Width(),
                                   ASource.Height(), UnitPixel, nullptr, nullptr, nullptr));
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Free routines

void kxSkinsCalculatePartsBounds(const TRect& R, const TRect& AMargins,
                                 TRect (&AParts)[kxSkinImagePartCount]) {
  // X1 and X2 are the inner vertical cuts, each held within R. With R from 0 to 100 and margins 10
  // and 20 they are 10 and 80. Margins of 60 and 60 give 60 and 40: the cuts cross, so callers
  // that need a proper grid run kxSkinsCheckMargins first.
  const Integer X1 = ClampToInteger(std::min<Int64>(Int64(R.Left) + AMargins.Left, R.Right));
  const Integer X2 = ClampToInteger(std::max<Int64>(Int64(R.Right) - AMargins.Right, R.Left));
  const Integer Y1 = ClampToInteger(std::min<Int64>(Int64(R.Top) + AMargins.Top, R.Bottom));
  const Integer Y2 = ClampToInteger(std::max<Int64>(Int64(R.Bottom) - AMargins.Bottom, R.Top));
  // Neighbouring parts use the same cut as their common edge, so the nine leave no gap between
  // them.
  AParts[sipTopLeft] = TRect(R.Left, R.Top, X1, Y1);
  AParts[sipTop] = TRect(X1, R.Top, X2, Y1);
  AParts[sipTopRight] = TRect(X2, R.Top, R.Right, Y1);
  AParts[sipLeft] = TRect(R.Left, Y1, X1, Y2);
  AParts[sipCenter] = TRect(X1, Y1, X2, Y2);
  AParts[sipRight] = TRect(X2, Y1, R.Right, Y2);
  AParts[sipBottomLeft] = TRect(R.Left, Y2, X1, R.Bottom);
  AParts[sipBottom] = TRect(X1, Y2, X2, R.Bottom);
  AParts[sipBottomRight] = TRect(X2, Y2, R.Right, R.Bottom);
}

// Changes the margins in place. Width and height are fitted independently, so a low but wide R
// shrinks only the top and bottom margins.
void kxSkinsCheckMargins(TRect& AMargins, const TRect& R) {
  FitMarginPair(AMargins.Left, AMargins.Right, R.Width());
  FitMarginPair(AMargins.Top, AMargins.Bottom, R.Height());
}

void TkxSkinCanvasHelper::FillRectByGradient(TkxGPCanvas* ACanvas, const TRect& R, TColor AColor1,
                                             TColor AColor2, TkxSkinGradientMode AMode, Byte AAlpha) {
  // The first colour decides whether anything is drawn at all; a missing or equal second colour
  // only turns the gradient into a plain fill.
  if (!gxColorIsValid(AColor1) || gxRectIsEmpty(R)) return;
  if (AColor2 == AColor1 || !gxColorIsValid(AColor2))
    ACanvas->FillRectangle(R, kxColorToAlphaColor(AColor1, AAlpha));
  else
    ACanvas->FillRectangleByGradient(R, kxColorToAlphaColor(AColor1, AAlpha),
                                     kxColorToAlphaColor(AColor2, AAlpha), kxSkinsGradientModeMap[AMode]);
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinImage: frame information and drawing

void TkxSkinImage::InitializeInfo() {
  // The texture is a strip of FImageCount images, each holding one frame for every state in
  // FStates. A horizontal texture of 120 by 20 with 2 images and 3 states gives frames of 20 by
  // 20.
  FStateCount = 0;
  for (Integer S = 0; S < kxSkinElementStateCount; ++S)
    if (FStates.Contains(static_cast<TkxSkinElementState>(S))) ++FStateCount;
  FSize = TSize(FTexture->Width(), FTexture->Height());
  if (FStateCount >= 1) {
    Integer& AExtent = FImageLayout == ilHorizontal ? FSize.cx : FSize.cy;
    // Both divisions drop their remainder, so surplus pixels at the end of the strip belong to no
    // frame. FImageCount must not be zero here.
    AExtent = AExtent / FImageCount / FStateCount;
  }
  TRect AFrame(0, 0, FSize.cx, FSize.cy);
  for (Integer S = 0; S < kxSkinElementStateCount; ++S) {
    // Absent states take no room in the strip: AFrame advances only past present ones. With only
    // the first and third state present, the third uses the second frame.
    if (!FStates.Contains(static_cast<TkxSkinElementState>(S))) {
      FStateBounds[S] = TRect();
      continue;
    }
    FStateBounds[S] = AFrame;
    AFrame =
        FImageLayout == ilHorizontal ? gxRectOffset(AFrame, FSize.cx, 0) : gxRectOffset(AFrame, 0, FSize.cy);
  }
  // Parts are measured from the corner of a single frame, so one set serves every state and image;
  // DrawEx shifts them to the chosen frame.
  kxSkinsCalculatePartsBounds(TRect(0, 0, FSize.cx, FSize.cy), FMargins->Margin(), FPartsBounds);
  for (Integer P = 0; P < kxSkinImagePartCount; ++P)
    FPartsVisibility[P] = !gxRectIsEmpty(FPartsBounds[P]);
}

// Frame data is computed on first use after FIsDirty is set. Code that changes the texture,
// states, layout, image count or margins must set the flag, or the old frames stay in use.
void TkxSkinImage::CheckInfo() {
  if (!FIsDirty) return;
  FIsDirty = false;
  InitializeInfo();
}

// Adjusts both arguments to what the strip offers: an index past the end becomes the last image,
// and an absent state becomes the first present one in enumeration order. With no states at all
// the state is left alone and its bounds are empty.
void TkxSkinImage::CheckState(TkxSkinElementState& AState, Integer& AImageIndex) {
  AImageIndex = std::min(AImageIndex, FImageCount - 1);
  if (FStates.Contains(AState) || FStates.Empty()) return;
  for (Integer S = 0; S < kxSkinElementStateCount; ++S)
    if (FStates.Contains(static_cast<TkxSkinElementState>(S))) {
      AState = static_cast<TkxSkinElementState>(S);
      return;
    }
}

// Takes index and state as given, so CheckState has to run first. With frames 20 wide and 3
// states, image 1 lies 60 further right, and its third state spans 100 to 120. An index of zero or
// below gives the first image.
TRect TkxSkinImage::GetStateBounds(Integer AImageIndex, TkxSkinElementState AState) {
  CheckInfo();
  TRect R = FStateBounds[AState];
  if (AImageIndex > 0) {
    if (FImageLayout == ilHorizontal)
      R = gxRectOffset(R, ClampToInteger(Int64(AImageIndex) * FStateCount * FSize.cx), 0);
    else
      R = gxRectOffset(R, 0, ClampToInteger(Int64(AImageIndex) * FStateCount * FSize.cy));
  }
  return R;
}

// The size of a single frame, not of the whole strip; without any states it is the full texture
// size.
TSize TkxSkinImage::Size() {
  CheckInfo();
  return FSize;
}

Integer TkxSkinImage::StateCount() {
  CheckInfo();
  return FStateCount;
}

// Tells whether the part has any area in the source frame, whatever the size of the destination.
bool TkxSkinImage::PartVisible(TkxSkinImagePart APart) {
  CheckInfo();
  return FPartsVisibility[APart];
}

TRect TkxSkinImage::PartBounds(TkxSkinImagePart APart) {
  CheckInfo();
  return FPartsBounds[APart];
}

void TkxSkinImage::Draw(HDC DC, const TRect& R, Integer AImageIndex, TkxSkinElementState AState) {
  if (gxRectIsEmpty(R)) return;
  PaintOnDC(DC, R, [&](TkxGPCanvas* ACanvas) { DrawEx(ACanvas, R, AImageIndex, AState); });
}

void TkxSkinImage::DrawEx(TkxGPCanvas* ACanvas, const TRect& R, Integer AImageIndex,
                          TkxSkinElementState AState) {
  // Without an image the gradient colours alone are drawn, inside the margins.
  if (Empty()) {
    TkxSkinCanvasHelper::FillRectByGradient(ACanvas, ContentRect(R, FMargins->Margin()), FGradientBeginColor,
                                            FGradientEndColor, FGradient, 255);
    return;
  }
  // A source name without a picture leaves nothing to draw from.
  if (FTexture->Empty()) return;
  CheckInfo();
  CheckState(AState, AImageIndex);
  const TRect ASource = GetStateBounds(AImageIndex, AState);
  // The frame is centred in R at its size for the current DPI; margins, parts and the gradient
  // play no role in this mode.
  if (FStretch == smNoResize) {
    DrawWholeSource(ACanvas, FTexture, gxRectCenter(R, gxGetValueCurrentDPI(FSize)), ASource);
    return;
  }
  TRect AMargins = FMargins->Margin();
  // Only the destination margins are fitted to R. The source parts keep their full margins, so in
  // a small R the corners are scaled down instead of overlapping.
  kxSkinsCheckMargins(AMargins, R);
  TRect AParts[kxSkinImagePartCount];
  kxSkinsCalculatePartsBounds(R, AMargins, AParts);
  for (Integer P = 0; P < kxSkinImagePartCount; ++P) {
    // This also skips the gradient below: a frame whose margins leave no centre gets no centre
    // fill.
    if (!FPartsVisibility[P]) continue;
    const TRect APartSource = gxRectOffset(FPartsBounds[P], ASource.Left, ASource.Top);
    // A valid begin colour replaces the centre of the picture by the gradient, while the other
    // eight parts still come from the texture.
    if (P == sipCenter && gxColorIsValid(FGradientBeginColor))
      TkxSkinCanvasHelper::FillRectByGradient(ACanvas, AParts[P], FGradientBeginColor, FGradientEndColor,
                                              FGradient, 255);
    else if (FStretch == smTile)
      kxGpTilePartEx(ACanvas->Handle(), AParts[P], APartSource, 255, FTexture->Handle());
    else
      kxGpDrawImage(ACanvas->Handle(), AParts[P], APartSource, FTexture->Handle(), 255);
  }
}

// ---------------------------------------------------------------------------------------------------
// Borders and alternate image attributes

void TkxSkinBorder::DrawEx(TkxGPCanvas* ACanvas, const TRect& R) {
  if (FColor == clNone) return;
  // The strip stays inside R, however thick the border.
  TRect AStrip = R;
  // Each kind keeps three edges of R and moves the fourth. A right border of 3 in an R from 0 to
  // 100 covers 97 to 100 over the full height.
  switch (FKind) {
  case bLeft:
    AStrip.Right = static_cast<Integer>(std::min<Int64>(Int64(R.Left) + FThin, R.Right));
    break;
  case bTop:
    AStrip.Bottom = static_cast<Integer>(std::min<Int64>(Int64(R.Top) + FThin, R.Bottom));
    break;
  case bRight:
    AStrip.Left = static_cast<Integer>(std::max<Int64>(Int64(R.Right) - FThin, R.Left));
    break;
  case bBottom:
    AStrip.Top = static_cast<Integer>(std::max<Int64>(Int64(R.Bottom) - FThin, R.Top));
    break;
  }
  // A thickness of zero ends here, as the strip has no width or height left.
  if (gxRectIsEmpty(AStrip)) return;
  ACanvas->FillRectangle(AStrip, kxColorToAlphaColor(FColor, 255));
}

void TkxSkinBorder::Draw(HDC DC, const TRect& R) {
  // Tested before PaintOnDC so that no paint session is opened for a border that would draw
  // nothing.
  if (FColor == clNone || gxRectIsEmpty(R)) return;
  PaintOnDC(DC, R, [&](TkxGPCanvas* ACanvas) { DrawEx(ACanvas, R); });
}

// Strips run the full length of their side and meet in the corners, where the border later in
// FBorders is painted over the earlier one.
void TkxSkinBorders::Draw(TkxGPCanvas* ACanvas, const TRect& R) {
  for (TkxSkinBorder* ABorder : FBorders)
    ABorder->DrawEx(ACanvas, R);
}

// The content offsets shrink only the fill. The outer borders follow R itself, and the inner ones
// lie within the space that the outer margins leave.
void TkxSkinAlternateImageAttributes::Draw(TkxGPCanvas* ACanvas, const TRect& R) {
  TkxSkinCanvasHelper::FillRectByGradient(ACanvas, ContentRect(R, FContentOffsets->Rect()),
                                          FGradientBeginColor, FGradientEndColor, FGradient, FAlpha);
  FBorders->Draw(ACanvas, R);
  FBordersInner->Draw(ACanvas, ContentRect(R, FBorders->ContentMargins()));
}

// ---------------------------------------------------------------------------------------------------
// Elements

void TkxSkinElement::Draw(HDC DC, const TRect& R, Integer AImageIndex, TkxSkinElementState AState) {
  // RectVisible needs a RECT of its own. Elements wholly outside the clipping region are skipped
  // before any rendering or cache work.
  const RECT AClip = R;
  if (gxRectIsEmpty(R) || !RectVisible(DC, &AClip)) return;
  // The cache renders through DrawEx, not through this method, which would lead straight back into
  // the cache.
  if (FCache)
    FCache->DrawEx(DC, this, AImageIndex, AState, R);
  else
    PaintOnDC(DC, R, [&](TkxGPCanvas* ACanvas) { DrawEx(ACanvas, R, AImageIndex, AState); });
}

// Paints from back to front: colour, then the alternate attributes or the image, then borders,
// then the glyph. Changing the order would let the ground cover what belongs on top.
void TkxSkinElement::DrawEx(TkxGPCanvas* ACanvas, const TRect& R, Integer AImageIndex,
                            TkxSkinElementState AState) {
  // An invalid colour fills with full transparency, which leaves the canvas as it is.
  if (gxColorIsValid(FColor) && !gxRectIsEmpty(R))
    ACanvas->FillRectangle(R, kxColorToAlphaColor(FColor, FAlpha));
  TkxSkinAlternateImageAttributes* AAttributes = nullptr;
  if (CanUseAlternateImageSet(AImageIndex, AState, ACanvas->IsLowColorsMode(), AAttributes))
    AAttributes->Draw(ACanvas, R);
  else
    FImage->DrawEx(ACanvas, R, AImageIndex, AState);
  FBorders->Draw(ACanvas, R);
  // Index and state are passed by value, so a fallback made by the image does not reach the glyph,
  // which picks its own from its own states.
  FGlyph->DrawEx(ACanvas, ContentRect(R, FContentOffset->Rect()), AImageIndex, AState);
}

// Decides which kind of bitmap the cache keeps: true leads to one with transparency, false to an
// opaque one. Without an image, only a valid colour at an alpha of 255 counts as opaque.
bool TkxSkinElement::IsAlphaUsed() {
  if (!FImage->Empty()) return !gxColorIsValid(FColor) && FImage->Texture()->IsAlphaUsed();
  return !gxColorIsValid(FColor) || FAlpha < 255;
}

void TkxSkinEmptyElement::Draw(HDC DC, const TRect& R, Integer /*AImageIndex*/,
                               TkxSkinElementState /*AState*/) {
  // Draws a white box with a red frame directly through GDI, with neither the shared canvas nor a
  // cache.
  const RECT ARect = R;
  FillRect(DC, &ARect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HBRUSH ABrush = CreateSolidBrush(RGB(255, 0, 0));
  FrameRect(DC, &ARect, ABrush);
  // The created brush is owned here and must be deleted; the white one is a stock object and needs
  // no deletion.
  DeleteObject(ABrush);
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinElementCache

void TkxSkinElementCache::Destroy() {
  FreeCache();
  Inherited::Destroy();
}

// Renders anew only when element, state, image index, size or image set differ. Position is not
// compared, so an element moved from 10 to 50 at the same size reuses its bitmap. A change inside
// the element itself is not noticed and needs a Flush.
void TkxSkinElementCache::CheckCacheState(TkxSkinElement* AElement, const TRect& R,
                                          TkxSkinElementState AState, Integer AImageIndex) {
  if (FElement == AElement && FState == AState && FImageIndex == AImageIndex && FRect.Width() == R.Width() &&
      FRect.Height() == R.Height() && FImageSet == kxSkinsUseImageSet)
    return;
  // The key is stored before rendering because InitCache and InitOpaqueCache read the element,
  // index and state from these fields.
  FElement = AElement;
  FRect = R;
  FState = AState;
  FImageIndex = AImageIndex;
  FImageSet = kxSkinsUseImageSet;
  // The old bitmap goes before the test for an empty rectangle, so in that case Draw finds nothing
  // to paint.
  FreeCache();
  if (gxRectIsEmpty(R) || !AElement) return;
  if (AElement->IsAlphaUsed())
    InitCache(R);
  else
    InitOpaqueCache(R);
  // Counts completed renderings, not draws; a request answered from the bitmap leaves it
  // unchanged.
  ++FRenderCount;
}

void TkxSkinElementCache::InitCache(const TRect& R) {
  // A local copy, since a Flush during drawing sets FElement to null.
  TkxSkinElement* AElement = FElement;
  // Rendered at the origin, so the bitmap can be placed anywhere later.
  const TRect ABounds(0, 0, R.Width(), R.Height());
  GpBitmap* ABitmap = kxGpCreateBitmap(R.Width(), R.Height());
  // Until the bitmap is handed to FCache at the end, an exception has to dispose of it here.
  auto Undone = OnFailure([ABitmap] { GdipDisposeImage(ABitmap); });
  GpGraphics* AGraphics = nullptr;
  GdipCheck(GdipGetImageGraphicsContext(ABitmap, &AGraphics));
  {
    TkxGPPaintCanvas* ACanvas = kxGPPaintCanvas();
    ACanvas->BeginPaint(AGraphics);
    // Painting must end before the graphics object it uses is deleted. The enclosing block makes
    // both happen before the bitmap is stored.
    auto Done = Finally([ACanvas, AGraphics] {
      ACanvas->EndPaint();
      GdipDeleteGraphics(AGraphics);
    });
    AElement->DrawEx(ACanvas, ABounds, FImageIndex, FState);
  }
  // Drawing may have flushed the cache; the new rendering is kept all the same.
  FreeCache();
  FCache = ABitmap;
}

void TkxSkinElementCache::InitOpaqueCache(const TRect& R) {
  TkxSkinElement* AElement = FElement;
  // This bitmap is painted through its device context and later copied by plain BitBlt, so it
  // suits only elements that cover their whole area.
  auto* ABitmap = New<TgxBitmap>(R.Width(), R.Height(), pf32bit);
  auto Undone = OnFailure([ABitmap] { ABitmap->Free(); });
  PaintOnDC(ABitmap->Canvas()->Handle(), ABitmap->ClientRect(), [&](TkxGPCanvas* ACanvas) {
    AElement->DrawEx(ACanvas, ABitmap->ClientRect(), FImageIndex, FState);
  });
  FreeCache();
  FCacheOpaque = ABitmap;
}

// At most one of the two bitmaps exists, as FreeCache empties both before either is set. The
// opaque one overwrites the target, while the other is blended onto it. With neither, nothing is
// drawn.
void TkxSkinElementCache::Draw(HDC DC, const TRect& R) {
  if (FCacheOpaque)
    gxBitBlt(DC, FCacheOpaque->Canvas()->Handle(), R, TPoint(0, 0), SRCCOPY);
  else if (FCache) {
    TkxGPCustomPaintCanvas* ACanvas = kxGpBeginPaint(DC, R);
    auto Done = Finally([&ACanvas] { kxGpEndPaint(ACanvas); });
    GdipCheck(GdipDrawImageRectI(ACanvas->Handle(), FCache, R.Left, R.Top, R.Width(), R.Height()));
  }
}

void TkxSkinElementCache::DrawEx(HDC DC, TkxSkinElement* AElement, Integer AImageIndex,
                                 TkxSkinElementState AState, const TRect& R) {
  // Must precede Draw, which does not compare R with the size of the stored bitmap.
  CheckCacheState(AElement, R, AState, AImageIndex);
  Draw(DC, R);
}

void TkxSkinElementCache::Flush() {
  // Clearing the element is enough to make the next request for a real element fail the comparison
  // and render again, so state and index may stay.
  FElement = nullptr;
  FRect = TRect();
  FreeCache();
}

// Releases the bitmaps but leaves the key alone. Both pointers end up null, so repeated calls do
// no harm.
void TkxSkinElementCache::FreeCache() {
  if (FCache) {
    GdipDisposeImage(FCache);
    FCache = nullptr;
  }
  FreeAndNil(FCacheOpaque);
}
