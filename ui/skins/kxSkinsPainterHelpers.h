// Small routines the skin painter's sources share: an element's offsets and sizes as plain values, its
// text colour with a fallback, and drawing inside or around a rectangle with the clip region put back
// however the drawing ends.
#pragma once

#include "platform/runtime/Finally.h"
#include "ui/skins/kxSkinsPainter.h"

namespace kxSkinsPainterHelpers {

inline TRect ContentOffsetOf(TkxSkinElement* AElement) {
  return AElement->ContentOffset()->Rect();
}

// The element's minimum size as width and height.
inline TSize MinSizeOf(TkxSkinElement* AElement) {
  return TSize(AElement->MinSize()->Width(), AElement->MinSize()->Height());
}

// The size of one frame of the picture the element draws: its image's, or its glyph's where the element
// has no image (skins that keep small marks in the glyph strip).
inline TSize PictureSizeOf(TkxSkinElement* AElement) {
  const TSize ASize = AElement->Size();
  return ASize.cx > 0 && ASize.cy > 0 ? ASize : AElement->Glyph()->Size();
}

// The element's text colour in the state, or the fallback where it has none (clDefault) there.
inline TColor TextColorOr(TkxSkinElement* AElement, TgxButtonState AState, TColor AFallback) {
  const TColor AColor = AElement->GetTextColor(AState);
  return AColor == clDefault ? AFallback : AColor;
}

// Draws with the clip region saved; it is put back however the drawing ends.
template <class F> void DrawSavingClip(TgxCanvas* ACanvas, F ADraw) {
  ACanvas->SaveClipRegion();
  auto ARestore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
  ADraw();
}

// Draws with the canvas clipped to R.
template <class F> void DrawInside(TgxCanvas* ACanvas, const TRect& R, F ADraw) {
  DrawSavingClip(ACanvas, [&] {
    ACanvas->IntersectClipRect(R);
    ADraw();
  });
}

// Draws with R taken out of the canvas's clip region.
template <class F> void DrawAround(TgxCanvas* ACanvas, const TRect& R, F ADraw) {
  DrawSavingClip(ACanvas, [&] {
    ACanvas->ExcludeClipRect(R);
    ADraw();
  });
}

} // namespace kxSkinsPainterHelpers
