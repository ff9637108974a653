// Image drawing: glyphs and image-list entries in every draw and fit mode, hatching and small queries.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "ui/foundation/gxGraphicsImages.h"

#include "platform/forms/CommCtrl.h"
#include "platform/forms/ImgList.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/gxGraphicsInternal.h"
#include "ui/foundation/gxImageList.h"
#include "ui/foundation/kxCoreGraphics.h"

// Draws a glyph or an image-list entry off screen and copies the finished picture to the target
// DC. gxDrawImage puts the background into one shared bitmap, gxPrepareBitmapForDrawing fills two
// more with the image and its mask, the draw mode alters the image, and the result is blended over
// the background. These three bitmaps are reused by later calls, so their content lasts only until
// the next one. The remaining functions fit rectangles, draw hatches, build regions, link image
// lists to their users and measure the cursor.
const TgxImageDrawMode EnabledImageDrawModeMap[2] = {idmDisabled, idmNormal};
// Optional hook. When it returns true, gxDrawImage skips its own preparation and blending but
// still copies the off-screen bitmap to the target.
TgxCustomDrawImageProc CustomDrawImageProc = nullptr;

namespace {

// TColor keeps red in the low byte, so the first is a light green and the second, used when
// selected, a light red.
constexpr TColor Colors[2] = {0x00A0FFA0, 0x009090FF};

TgxAlphaBitmap* DrawBitmap = nullptr;
TgxAlphaBitmap* ImageBitmap = nullptr;
TgxAlphaBitmap* MaskBitmap = nullptr;

// Takes the shared pointer by reference so that the first call can store the new bitmap in it.
// Either path returns a cleared bitmap of the requested size, with no transparent colours left
// from an earlier use.
TgxAlphaBitmap* gxBitmapInit(TgxAlphaBitmap*& ABitmap, Integer AWidth, Integer AHeight) {
  if (ABitmap)
    ABitmap->RefreshImage(AWidth, AHeight);
  else {
    ABitmap = New<TgxAlphaBitmap>(AWidth, AHeight);
    ABitmap->Clear();
  }
  return ABitmap;
}

TgxAlphaBitmap* GetDrawBitmap(Integer AWidth, Integer AHeight) {
  return gxBitmapInit(DrawBitmap, AWidth, AHeight);
}

TgxAlphaBitmap* GetImageBitmap(Integer AWidth, Integer AHeight) {
  return gxBitmapInit(ImageBitmap, AWidth, AHeight);
}

TgxAlphaBitmap* GetMaskBitmap(Integer AWidth, Integer AHeight) {
  return gxBitmapInit(MaskBitmap, AWidth, AHeight);
}

} // namespace

// The pointers are also set to null, so a later draw simply creates the bitmaps again.
void gxFreeImageBitmaps() {
  FreeAndNil(DrawBitmap);
  FreeAndNil(ImageBitmap);
  FreeAndNil(MaskBitmap);
}

UINT GetImageListStyle(TDrawingStyle ADrawingStyle, TImageType AImageType) {
  // Both tables are indexed by the enumerators' values, so their order must follow that of
  // TDrawingStyle and TImageType.
  static constexpr UINT ADrawingStyles[] = {ILD_FOCUS, ILD_SELECTED, ILD_NORMAL, ILD_TRANSPARENT};
  static constexpr UINT AImageTypes[] = {0, ILD_MASK};
  return ADrawingStyles[ADrawingStyle] | AImageTypes[AImageType];
}

bool IsXPManifestEnabled() {
  // Our common controls answer as the library a program without a manifest loads: 5.82, packed as
  // major << 16 | minor (they have no visual styles).
  constexpr DWORD AComCtlVersion = (5 << 16) | 82;
  // The packed value is 0x50052, below the limit, so the answer is false; major version 6 would
  // start at 0x60000.
  return AComCtlVersion > 0x5FFFF;
}

void gxSetImageList(TCustomImageList* ANewValue, TCustomImageList*& AField, TChangeLink* AChangeLink,
                    TComponent* ANotifyComponent) {
  // Setting the same list again does nothing and sends no change.
  if (AField == ANewValue) return;
  if (AField) {
    // The old list is released while AField still points to it; after the assignment it could no
    // longer be reached, and would go on notifying this component.
    AField->RemoveFreeNotification(ANotifyComponent);
    if (AChangeLink) AField->UnRegisterChanges(AChangeLink);
  }
  AField = ANewValue;
  if (AField) {
    if (AChangeLink) AField->RegisterChanges(AChangeLink);
    AField->FreeNotification(ANotifyComponent);
  }
  // Runs for a null list as well, so the owner also learns that its images are gone.
  if (AChangeLink) AChangeLink->Change();
}

bool IsGlyphAssigned(TBitmap* AGlyph) {
  return AGlyph && !AGlyph->Empty();
}

bool IsImageAssigned(TGraphic* AImage) {
  return AImage && !AImage->Empty();
}

bool IsImageAssigned(TCustomImageList* AImageList, Integer AImageIndex) {
  return AImageList && AImageIndex >= 0 && AImageIndex < AImageList->Count();
}

// An assigned graphic wins over the image list, the same preference gxPrepareBitmapForDrawing has.
TSize kxGetImageSize(TGraphic* AImage, TCustomImageList* AImages, Integer AImageIndex) {
  if (IsImageAssigned(AImage)) return TSize(AImage->Width(), AImage->Height());
  if (IsImageAssigned(AImages, AImageIndex)) return TSize(AImages->Width(), AImages->Height());
  return TSize(0, 0);
}

void gxBitBlt(HDC ADestDC, HDC ASrcDC, const TRect& ADestRect, const TPoint& ASrcTopLeft, DWORD AROP) {
  BitBlt(ADestDC, ADestRect.Left, ADestRect.Top, ADestRect.Width(), ADestRect.Height(), ASrcDC, ASrcTopLeft.X,
         ASrcTopLeft.Y, AROP);
}

void gxDrawBitmap(HDC ADC, TBitmap* ABitmap, const TRect& ADestRect, const TPoint& ASrcPoint, DWORD AROP) {
  // The screen and our bitmaps have 32 bits per pixel: no palette to realize.
  gxBitBlt(ADC, ABitmap->Canvas()->Handle(), ADestRect, ASrcPoint, AROP);
}

TRect gxGetImageRect(const TRect& ADrawRect, const TSize& AImageSize, TgxImageFitMode AFitMode) {
  return gxGetImageRect(ADrawRect, AImageSize, AFitMode, true, 100);
}

TRect gxGetImageRect(const TRect& ADrawRect, const TSize& AImageSize, TgxImageFitMode AFitMode, bool ACentre,
                     Integer AScale) {
  const Integer w = AImageSize.cx, h = AImageSize.cy;
  // An empty image would divide by zero below, so the whole rectangle is returned.
  if (w <= 0 || h <= 0) return ADrawRect;
  const Integer W = ADrawRect.Width(), H = ADrawRect.Height();
  const Double KX = static_cast<Double>(W) / w, KY = static_cast<Double>(H) / h;
  // Uses the smaller ratio so that the whole image fits. A 100x50 image in a 200x200 rectangle has
  // KX = 2 and KY = 4, and becomes 200x100.
  auto ProportionalStretch = [&]() {
    if (KX >= KY) return TSize(static_cast<Integer>(std::trunc(w * KY)), H);
    return TSize(W, static_cast<Integer>(std::trunc(h * KX)));
  };
  TSize ASize;
  switch (AFitMode) {
  case ifmNormal:
    // AScale is a percentage, and only this mode applies it.
    ASize = TSize(MulDiv(w, AScale, 100), MulDiv(h, AScale, 100));
    break;
  case ifmStretch:
    ASize = TSize(W, H);
    break;
  case ifmProportionalStretch:
    ASize = ProportionalStretch();
    break;
  case ifmFit:
    // Only shrinks: an image that already fits keeps its size, so 100x50 in 200x200 stays 100x50.
    ASize = std::min(KX, KY) >= 1 ? TSize(w, h) : ProportionalStretch();
    break;
  case ifmFill:
    // Uses the larger ratio, so the image covers the rectangle and may stick out of it: 100x50 in
    // 200x200 becomes 400x200, and centring puts its left edge at -100.
    ASize = KX > KY ? TSize(W, static_cast<Integer>(std::trunc(h * KX)))
                    : TSize(static_cast<Integer>(std::trunc(w * KY)), H);
    break;
  }
  if (!ACentre) return Bounds(ADrawRect.Left, ADrawRect.Top, ASize.cx, ASize.cy);
  // Centred, halves rounded toward minus infinity.
  const auto ALeft = static_cast<Integer>(std::floor((ADrawRect.Left + ADrawRect.Right - ASize.cx) / 2.0));
  const auto ATop = static_cast<Integer>(std::floor((ADrawRect.Top + ADrawRect.Bottom - ASize.cy) / 2.0));
  return Bounds(ALeft, ATop, ASize.cx, ASize.cy);
}

// Needs an assigned glyph or a valid list index, since AImages is used unchecked when there is no
// glyph. The two bitmaps returned are the shared ones, so the caller must not free them.
void gxPrepareBitmapForDrawing(TBitmap* AGlyph, TCustomImageList* AImages, Integer AImageIndex,
                               bool AUseLeftBottomPixelAsTransparent, TColor ATransparentColor,
                               TgxAlphaBitmap*& AImageBitmap, TgxAlphaBitmap*& AMaskBitmap,
                               bool& AIsAlphaUsed) {
  const bool AHasGlyph = IsGlyphAssigned(AGlyph);
  const TSize ASize =
      AHasGlyph ? TSize(AGlyph->Width(), AGlyph->Height()) : TSize(AImages->Width(), AImages->Height());
  AImageBitmap = GetImageBitmap(ASize.cx, ASize.cy);
  if (AHasGlyph) {
    AImageBitmap->CopyBitmap(AGlyph);
    AIsAlphaUsed = gxGetBitmapPixelFormat(AGlyph) >= 32;
  } else {
    TgxImageList::GetImageInfo(AImages, AImageIndex, AImageBitmap, nullptr);
    AIsAlphaUsed = TgxImageList::GetPixelFormat(AImages->Handle()) >= 32;
  }
  // A 32-bit format alone does not prove real alpha; the pixels must use it too.
  AIsAlphaUsed = AIsAlphaUsed && AImageBitmap->IsAlphaUsed();
  // Without alpha the stored bytes mean nothing, so every pixel starts opaque and transparency
  // comes from the list's mask or the transparent colours below.
  if (!AIsAlphaUsed) AImageBitmap->TransformBitmap(btmSetOpaque);

  AMaskBitmap = GetMaskBitmap(ASize.cx, ASize.cy);
  AMaskBitmap->CopyBitmap(AImageBitmap);
  if (!AIsAlphaUsed) {
    if (!AHasGlyph) {
      TgxAlphaBitmap* AListMask = New<TgxAlphaBitmap>(AMaskBitmap->Width(), AMaskBitmap->Height());
      TgxImageList::GetImageInfo(AImages, AImageIndex, nullptr, AListMask);
      // Mask pixels with alpha 0 that do not count as transparent are made opaque before the mask
      // is applied.
      AListMask->TransformBitmap(btmCorrectBlend);
      AMaskBitmap->Filter(AListMask);
      AListMask->Free();
    }
    // These colours match although the pixels were just made opaque, because the list ignores
    // alpha. They must be added before btmMakeMask, which looks them up.
    if (ATransparentColor != clNone) AMaskBitmap->TransparentPixels()->Add(ATransparentColor);
    if (AUseLeftBottomPixelAsTransparent && AHasGlyph)
      AMaskBitmap->TransparentPixels()->Add(AMaskBitmap->TransparentColor());
  }
  AMaskBitmap->TransformBitmap(btmMakeMask);
  AImageBitmap->Filter(AMaskBitmap);
}

void gxDrawImage(HDC ADC, const TRect& AGlyphRect, const TRect& ABackgroundRect, TBitmap* AGlyph,
                 TCustomImageList* AImages, Integer AImageIndex, TgxImageDrawMode ADrawMode,
                 bool ASmoothImage, HBRUSH ABrush, TColor ATransparentColor,
                 bool AUseLeftBottomPixelAsTransparent) {
  if (!IsGlyphAssigned(AGlyph) && !IsImageAssigned(AImages, AImageIndex)) return;
  // The background is built off screen, so the target receives the finished picture in one copy.
  TgxAlphaBitmap* B = GetDrawBitmap(ABackgroundRect.Width(), ABackgroundRect.Height());
  // With a brush the background is painted afresh; without one, what the DC already shows is
  // copied in, so transparent parts of the image let it through.
  if (ABrush) {
    RECT AClient = B->ClientRect();
    FillRect(B->Canvas()->Handle(), &AClient, ABrush);
  } else
    gxBitBlt(B->Canvas()->Handle(), ADC, B->ClientRect(), ABackgroundRect.TopLeft());
  // Moves the glyph rectangle into the off-screen bitmap's coordinates: a glyph at 30 on a
  // background starting at 20 is drawn at 10.
  TRect R(AGlyphRect.Left - ABackgroundRect.Left, AGlyphRect.Top - ABackgroundRect.Top,
          AGlyphRect.Right - ABackgroundRect.Left, AGlyphRect.Bottom - ABackgroundRect.Top);
  if (!(CustomDrawImageProc &&
        CustomDrawImageProc(B->Canvas(), AImages, AImageIndex, ADrawMode, R, AGlyph))) {
    TgxAlphaBitmap* I = nullptr;
    TgxAlphaBitmap* M = nullptr;
    bool AIsAlphaUsed = false;
    gxPrepareBitmapForDrawing(AGlyph, AImages, AImageIndex, AUseLeftBottomPixelAsTransparent,
                              ATransparentColor, I, M, AIsAlphaUsed);
    Byte AConstantAlpha = 255;
    switch (ADrawMode) {
    case idmNormal:
      break;
    case idmDisabled:
      // Images with alpha are turned grey and weakened through the constant alpha. The others get
      // the shadowed grey look, with a highlight edge one pixel to the right and below.
      if (AIsAlphaUsed) {
        I->TransformBitmap(btmDisable);
        AConstantAlpha = DisableMap.SrcConstantAlpha;
      } else {
        // Must precede DrawShadow, or the highlight colour would be greyed along with the picture.
        I->TransformBitmap(btmDirty);
        I->DrawShadow(M, 1, clBtnHighlight, false);
      }
      break;
    case idmFaded:
      I->TransformBitmap(btmFade);
      AConstantAlpha = FadeMap.SrcConstantAlpha;
      break;
    case idmGrayScale:
      I->TransformBitmap(btmGrayScale);
      break;
    case idmDingy:
      I->TransformBitmap(btmDingy);
      break;
    case idmShadowed:
      I->DrawShadow(M, 2, clBtnShadow, true);
      // DrawShadow has enlarged the bitmap by 2 in each direction, so the rectangle grows by 1 on
      // every side: 16 becomes 18 in both, and an unscaled image stays unscaled.
      R = TRect(R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1);
      break;
    }
    I->AlphaBlend(B, R, ASmoothImage, AConstantAlpha);
  }
  gxDrawBitmap(ADC, B, ABackgroundRect, TPoint(0, 0), SRCCOPY);
}

// Passes the image rectangle as the background too and no brush, so the picture is blended over
// what the canvas shows there.
void gxDrawImage(TgxCanvas* ACanvas, const TRect& R, TBitmap* AGlyph, TCustomImageList* AImages,
                 Integer AImageIndex, TgxImageFitMode AFitMode, TgxImageDrawMode ADrawMode,
                 bool AUseLeftBottomPixelAsTransparent) {
  const TSize ASize = kxGetImageSize(AGlyph, AImages, AImageIndex);
  if (ASize.cx <= 0 || ASize.cy <= 0) return;
  const TRect AImageRect = gxGetImageRect(R, ASize, AFitMode);
  gxDrawImage(ACanvas->Handle(), AImageRect, AImageRect, AGlyph, AImages, AImageIndex, ADrawMode, false,
              nullptr, clNone, AUseLeftBottomPixelAsTransparent);
}

void gxDrawHatch(HDC ADC, const TRect& R, TColor AColor1, TColor AColor2, Byte AStep, Byte AAlpha1,
                 Byte AAlpha2) {
  if (R.IsEmpty()) return;
  TgxAlphaBitmap* ABitmap = New<TgxAlphaBitmap>(R.Width(), R.Height());
  // The current content is fetched first, because the hatch colours are blended into it with their
  // alphas.
  gxBitBlt(ABitmap->Canvas()->Handle(), ADC, ABitmap->ClientRect(), R.TopLeft());
  ABitmap->DrawHatch(AColor1, AColor2, AStep, AAlpha1, AAlpha2);
  gxBitBlt(ADC, ABitmap->Canvas()->Handle(), R, TPoint(0, 0));
  ABitmap->Free();
}

void gxDrawTransparencyCheckerboard(HDC ADC, const TRect& R, Integer ACellSize) {
  // The cell at the top left corner is the grey one, since the even cells take the first colour.
  // The size travels as a byte, so it must be between 1 and 255.
  gxDrawHatch(ADC, R, 0xBFBFBF, clWhite, static_cast<Byte>(ACellSize), 255, 255);
}

void gxDrawTransparencyCheckerboard(TgxCanvas* ACanvas, const TRect& R, Integer ACellSize) {
  gxDrawTransparencyCheckerboard(ACanvas->Handle(), R, ACellSize);
}

void gxDrawHatchRect(TgxCanvas* ACanvas, const TRect& R, TColor AColor) {
  if (R.IsEmpty()) return;
  ACanvas->SaveState();
  // Keeps the hatch lines, which run past the left and bottom edges, inside R. RestoreState lifts
  // this clip again.
  ACanvas->SetClipRegion(New<TgxRegion>(R), roSet);
  ACanvas->FillRect(R, AColor);
  ACanvas->Pen()->SetColor(kxGetDarkerColor(AColor, 75));
  const Integer N = MulDiv(std::max(R.Right, R.Bottom), 3, 2);
  for (Integer I = 1; I <= N; ++I)
    ACanvas->Line(R.Right - 3 * I, R.Top, R.Right, R.Top + 3 * I);
  ACanvas->FrameRect(R, kxGetDarkerColor(AColor, 50));
  ACanvas->RestoreState();
  // Done after RestoreState so that the exclusion outlives this function. The shadow then shows
  // only as a one-pixel edge at the right and bottom, and later drawing on the canvas cannot cover
  // the rectangle or its shadow.
  ACanvas->ExcludeClipRect(R);
  const TRect AShadow(R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1);
  ACanvas->FillRect(AShadow, clBtnShadow);
  ACanvas->ExcludeClipRect(AShadow);
}

void gxDrawDesignRect(TgxCanvas* ACanvas, const TRect& R, bool ASelected) {
  gxDrawHatchRect(ACanvas, R, Colors[ASelected ? 1 : 0]);
}

// Builds a region from the pixels that differ from the transparent colour, one rectangle for each
// horizontal run. Returns null if the bits cannot be read or no pixel differs. The caller owns the
// region and must delete it.
HRGN gxCreateRegionFromBitmap(TBitmap* ABitmap, TColor ATransparentColor) {
  TRGBColors AColors;
  if (!GetBitmapBits(ABitmap, AColors, true)) return nullptr;
  const auto C = static_cast<COLORREF>(ColorToRGB(ATransparentColor));
  const Cardinal AKey = static_cast<Cardinal>(GetBValue(C)) | (static_cast<Cardinal>(GetGValue(C)) << 8) |
                        (static_cast<Cardinal>(GetRValue(C)) << 16);
  HRGN AResult = nullptr;
  // X is the first column after the run, which suits CreateRectRgn's exclusive right edge: three
  // pixels at 4 to 6 end at X = 7 and give the rectangle from 4 to 7. The first run becomes the
  // result itself; later ones are merged into it and deleted.
  auto EndRun = [&](Integer X, Integer Y, Integer& ACount) {
    if (ACount <= 0) return;
    HRGN ARun = CreateRectRgn(X - ACount, Y, X, Y + 1);
    if (!AResult)
      AResult = ARun;
    else {
      CombineRgn(AResult, AResult, ARun, RGN_OR);
      DeleteObject(ARun);
    }
    ACount = 0;
  };
  const Integer W = ABitmap->Width(), H = ABitmap->Height();
  for (Integer Y = 0; Y < H; ++Y) {
    Integer ACount = 0;
    for (Integer X = 0; X < W; ++X) {
      const RGBQUAD& P = AColors[static_cast<std::size_t>(Y * W + X)];
      // Alpha is left out, so pixels are compared with the key by colour only.
      const Cardinal V = static_cast<Cardinal>(P.rgbBlue) | (static_cast<Cardinal>(P.rgbGreen) << 8) |
                         (static_cast<Cardinal>(P.rgbRed) << 16);
      if (V == AKey)
        EndRun(X, Y, ACount);
      else
        ++ACount;
    }
    // A run that touches the right edge meets no transparent pixel, so it is closed here.
    EndRun(W, Y, ACount);
  }
  return AResult;
}

// The width is the mask's, but the height is only the part below the hotspot. If the cursor or its
// one-bit mask cannot be read, the system cursor size is returned.
TSize gxGetCursorSize() {
  TSize AResult(GetSystemMetrics(SM_CXCURSOR), GetSystemMetrics(SM_CYCURSOR));
  ICONINFO AIconInfo{};
  if (!GetIconInfo(GetCursor(), &AIconInfo)) return AResult;
  const HDC DC = CreateCompatibleDC(nullptr);
  BITMAPINFO AInfo{};
  AInfo.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // With no buffer and a zero bit count, this call only fills in the header.
  if (AIconInfo.hbmMask && GetDIBits(DC, AIconInfo.hbmMask, 0, 0, nullptr, &AInfo, DIB_RGB_COLORS) &&
      AInfo.bmiHeader.biBitCount == 1) {
    const Integer AWidth = AInfo.bmiHeader.biWidth;
    const Integer AHeight = std::abs(AInfo.bmiHeader.biHeight);
    // DIB rows are padded to 4 bytes: a width of 32 takes 4 bytes, 33 takes 8.
    const Integer ARowBytes = ((AWidth + 31) & ~31) / 8;
    // Room for the header's two colours after it.
    std::vector<BYTE> AHeader(sizeof(BITMAPINFO) + 2 * sizeof(RGBQUAD));
    auto* ABitmapInfo = reinterpret_cast<BITMAPINFO*>(AHeader.data());
    ABitmapInfo->bmiHeader = AInfo.bmiHeader;
    ABitmapInfo->bmiHeader.biHeight = AHeight; // bottom-up
    std::vector<BYTE> ABits(static_cast<std::size_t>(ARowBytes) * AHeight);
    // One block is a square, as many rows as the cursor is wide. A 32x32 cursor has blocks of 128
    // bytes.
    const Integer ABlock = AWidth * ARowBytes;
    if (GetDIBits(DC, AIconInfo.hbmMask, 0, static_cast<UINT>(AHeight), ABits.data(), ABitmapInfo,
                  DIB_RGB_COLORS) &&
        static_cast<Integer>(ABits.size()) >= ABlock) {
      AResult.cx = AWidth;
      // The AND mask is the last block, bottom-up: the bytes after its first one that shows
      // something are the cursor's visible rows.
      auto ACountAfter = [&](Integer AStart, BYTE AEmpty) {
        for (Integer I = AStart; I < AStart + ABlock; ++I)
          if (ABits[static_cast<std::size_t>(I)] != AEmpty) return AStart + ABlock - I - 1;
        return 0;
      };
      const Integer AEnd = static_cast<Integer>(ABits.size());
      // Set bits in the AND mask leave the screen as it is, so 0xFF counts as empty. For 128-byte
      // blocks, a first other byte at offset 40 leaves 87 bytes, which is 21 rows of 4; a hotspot
      // at 5 then gives 16.
      Integer C = ACountAfter(AEnd - ABlock, 0xFF);
      // A monochrome cursor stores its XOR mask in the same bitmap, at double height. If the AND
      // mask shows nothing, the block before it is searched, where 0 is empty.
      if (C == 0 && AHeight >= 2 * AWidth && AEnd >= 2 * ABlock) C = ACountAfter(AEnd - 2 * ABlock, 0);
      AResult.cy = C / ARowBytes - static_cast<Integer>(AIconInfo.yHotspot);
    }
  }
  DeleteDC(DC);
  // GetIconInfo creates both bitmaps for the caller, so they must be deleted here or each call
  // would leak them.
  if (AIconInfo.hbmMask) DeleteObject(AIconInfo.hbmMask);
  if (AIconInfo.hbmColor) DeleteObject(AIconInfo.hbmColor);
  return AResult;
}
