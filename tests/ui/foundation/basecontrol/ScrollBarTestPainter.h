// A small look-and-feel painter for scroll-bar tests: flat parts in one colour per part and state, so that
// tests can read what was drawn where, with framed arrow buttons and thumb and an arrow glyph for the
// golden pictures. It is registered as a skin painter under its own name (a look-and-feel takes it through
// UseTestPainter), hot-tracks its buttons and so lets the bar parts fade.
#pragma once

#include <algorithm>
#include <vector>

#include "ui/foundation/gxGraphics.h"
#include "ui/skins/gxLookAndFeelPainters.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

namespace scrollbartest {

inline const String kScrollBarTestPainterName = u"ScrollBarTest";

constexpr TColor kTrackColor = static_cast<TColor>(0xE8E8E8);
constexpr TColor kFrameColor = static_cast<TColor>(0x707070);
constexpr TColor kGlyphColor = static_cast<TColor>(0x202020);
constexpr TColor kDisabledGlyphColor = static_cast<TColor>(0xB0B0B0);

// The face of an arrow or the thumb in a state.
inline TColor FaceColor(TgxButtonState AState) {
  switch (AState) {
  case gxbsHot:
    return static_cast<TColor>(0xF5D6A8); // light blue
  case gxbsPressed:
    return static_cast<TColor>(0xB06A20); // dark blue
  case gxbsDisabled:
    return static_cast<TColor>(0xDCDCDC);
  default:
    return static_cast<TColor>(0xC8C8C8);
  }
}
// A page area in a state: only a pressed one shows.
inline TColor PageColor(TgxButtonState AState) {
  return AState == gxbsPressed ? static_cast<TColor>(0x909090) : kTrackColor;
}

class TScrollBarTestPainter : public TgxCustomLookAndFeelPainter {
  KX_CLASS(TScrollBarTestPainter, TgxCustomLookAndFeelPainter)
 public:
  String LookAndFeelName() override { return kScrollBarTestPainterName; }
  TgxLookAndFeelStyle LookAndFeelStyle() override { return lfsSkin; }
  bool IsButtonHotTrack() override { return true; }

  void DrawScrollBarBackground(TgxCanvas* ACanvas, const TRect& R, bool) override {
    ACanvas->FillRect(R, kTrackColor);
  }

  void DrawScrollBarPart(TgxCanvas* ACanvas, bool AHorizontal, const TRect& R, TgxScrollBarPart APart,
                         TgxButtonState AState) override {
    if (APart == sbpPageUp || APart == sbpPageDown) {
      ACanvas->FillRect(R, PageColor(AState));
      return;
    }
    ACanvas->FillRect(R, FaceColor(AState));
    ACanvas->FrameRect(R, kFrameColor);
    if (APart == sbpThumbnail) return;
    DrawGlyph(ACanvas, R, AHorizontal, APart == sbpLineUp,
              AState == gxbsDisabled ? kDisabledGlyphColor : kGlyphColor);
  }

 private:
  // A solid triangle pointing back (up or left) or forward, a third of the button's side deep.
  static void DrawGlyph(TgxCanvas* ACanvas, const TRect& R, bool AHorizontal, bool ABack, TColor AColor) {
    const Integer Side = std::min(R.Width(), R.Height());
    const Integer Depth = std::max(Side / 4, 1);
    const Integer CX = (R.Left + R.Right) / 2, CY = (R.Top + R.Bottom) / 2;
    for (Integer I = 0; I < Depth; ++I) {
      // Row I of the triangle, from its tip: 2 * I + 1 pixels wide.
      const Integer Offset = ABack ? -Depth / 2 + I : Depth / 2 - I;
      const TRect Row = AHorizontal ? TRect(CX + Offset, CY - I, CX + Offset + 1, CY + I + 1)
                                    : TRect(CX - I, CY + Offset, CX + I + 1, CY + Offset + 1);
      ACanvas->FillRect(Row, AColor);
    }
  }
};

// Makes the look-and-feel draw with the test painter.
inline void UseTestPainter(TgxLookAndFeel* ALookAndFeel) {
  ALookAndFeel->SetNativeStyle(false);
  ALookAndFeel->SetSkinName(kScrollBarTestPainterName);
}

// Registers the painter for the life of the guard.
class ScopedScrollBarTestPainter {
 public:
  ScopedScrollBarTestPainter() { gxLookAndFeelPaintersManager()->Register(New<TScrollBarTestPainter>()); }
  ~ScopedScrollBarTestPainter() { gxLookAndFeelPaintersManager()->Unregister(kScrollBarTestPainterName); }
  ScopedScrollBarTestPainter(const ScopedScrollBarTestPainter&) = delete;
  ScopedScrollBarTestPainter& operator=(const ScopedScrollBarTestPainter&) = delete;
};

} // namespace scrollbartest
