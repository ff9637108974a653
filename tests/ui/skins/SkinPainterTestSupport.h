// What the skin painter's tests share: a skin made in code whose every bound element draws solid frames
// that tell which element, which frame and which state drew a pixel; the same painter over an empty skin
// (every element the blank red cross), a painter without any skin, and the Office 11 painter.
#pragma once

#include <map>
#include <ostream>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeelPaintersOffice11.h"
#include "ui/skins/kxSkinsPainter.h"

namespace skinpaintertest {

// Each coded image holds kFrames images of every state, each frame a solid kFrameSize square.
inline constexpr Integer kFrames = 16;
inline constexpr Integer kFrameSize = 4;

// A coded pixel: red and the low bits of blue carry the element's number, green the frame and the state;
// the high bits of blue mark the pixel as coded and tell the image from the glyph.
inline constexpr Byte kCodedMark = 0x80;
inline constexpr Byte kGlyphMark = 0x20;

inline TColor Code(Integer AElement, Integer AFrame, Integer AState, bool AGlyph) {
  return static_cast<TColor>(
      RGB(static_cast<Byte>(AElement & 0xFF), static_cast<Byte>(AFrame * 16 + AState),
          static_cast<Byte>(kCodedMark | (AGlyph ? kGlyphMark : 0) | (AElement >> 8))));
}

// Who drew a pixel: element number, frame, state, image or glyph; Element is -1 for an uncoded pixel.
struct Hit {
  Integer Element = -1;
  Integer Frame = -1;
  Integer State = -1;
  bool Glyph = false;
  bool operator==(const Hit&) const = default;
};

inline std::ostream& operator<<(std::ostream& AStream, const Hit& AHit) {
  return AStream << "{element " << AHit.Element << ", frame " << AHit.Frame << ", state " << AHit.State
                 << (AHit.Glyph ? ", glyph}" : "}");
}

inline Hit Decode(TColor APixel) {
  const Byte B = GetBValue(APixel);
  if ((B & 0xC0) != kCodedMark) return Hit();
  const Byte G = GetGValue(APixel);
  return Hit{GetRValue(APixel) | ((B & 0x03) << 8), G / 16, G % 16, (B & kGlyphMark) != 0};
}

// Fills the image with its coded strip: every state, kFrames images, stretched.
inline void CodeImage(TkxSkinImage* AImage, Integer AElement, bool AGlyph) {
  TkxSkinElementStates AStates;
  for (Integer S = 0; S < kxSkinElementStateCount; S++)
    AStates.Include(static_cast<TkxSkinElementState>(S));
  const Integer AWidth = kFrames * kxSkinElementStateCount * kFrameSize;
  TRGBColorArray ABits;
  for (Integer Y = 0; Y < kFrameSize; ++Y)
    for (Integer X = 0; X < AWidth; ++X) {
      const Integer AFrame = X / kFrameSize;
      const TColor C =
          Code(AElement, AFrame / kxSkinElementStateCount, AFrame % kxSkinElementStateCount, AGlyph);
      RGBQUAD Q{};
      Q.rgbRed = GetRValue(C), Q.rgbGreen = GetGValue(C), Q.rgbBlue = GetBValue(C), Q.rgbReserved = 255;
      ABits.push_back(Q);
    }
  AImage->Texture()->LoadFromBits(AWidth, kFrameSize, ABits, true);
  AImage->SetImageLayout(ilHorizontal);
  AImage->SetStretch(smStretch);
  AImage->SetStates(AStates);
  AImage->SetImageCount(kFrames);
}

// The number of pixels in which two pictures of the same size differ.
inline Integer Differences(const paintertest::Surface& A, const paintertest::Surface& B) {
  Integer N = 0;
  for (Integer Y = 0; Y < A.Height(); ++Y)
    for (Integer X = 0; X < A.Width(); ++X)
      if (A.Pixel(X, Y) != B.Pixel(X, Y)) ++N;
  return N;
}

// A skin painter whose skin is handed to it instead of read from a resource.
inline TOwned<TkxSkinLookAndFeelPainter> PainterWithSkin(TkxSkin* ASkin) {
  TOwned<TkxSkinLookAndFeelPainter> APainter = MakeOwned<TkxSkinLookAndFeelPainter>(String(), HInstance);
  APainter->GetSkinInfo()->SetSkin(ASkin);
  return APainter;
}

// The painters the tests compare. Coded: a skin made in code, every element the binding asks for coded
// with its own number (its glyph is left empty, since an element draws it over its image; CodeGlyph codes
// it for the operations that draw the glyph alone). Lacking: an empty skin, so that every element is bound to
// the blank red cross. Bare: no skin at all. Office11: the painter the skin painter falls back on.
class Painters {
 public:
  Painters() {
    kxSkinsCoreInitialize();
    kxSkinsInitialize();
    FCoded = PainterWithSkin(New<TkxSkin>(u"Coded"));
    FLacking = PainterWithSkin(New<TkxSkin>(u"Lacking"));
    TkxSkin* ASkin = FCoded->GetSkinInfo()->Skin();
    Integer ANumber = 1;
    for (Integer G = 0; G < ASkin->GroupCount(); G++)
      for (Integer E = 0; E < ASkin->Group(G)->Count(); E++) {
        TkxSkinElement* AElement = ASkin->Group(G)->Element(E);
        FNumbers[AElement] = ANumber;
        CodeImage(AElement->Image(), ANumber, false);
        ANumber++;
      }
  }

  TkxSkinLookAndFeelPainter* Coded() const { return FCoded.get(); }
  TkxSkinLookAndFeelPainter* Lacking() const { return FLacking.get(); }
  TkxSkinLookAndFeelPainter* Bare() const { return FBare.get(); }
  TgxOffice11LookAndFeelPainter* Office11() const { return FOffice11.get(); }
  TkxSkinLookAndFeelPainterInfo* Info() const { return FCoded->GetSkinInfo(); }

  // Codes the element's glyph (if any element) with the element's number, until the guard ends.
  auto CodeGlyph(TkxSkinElement* AElement) const {
    if (AElement) CodeImage(AElement->Glyph(), Expected(AElement, 0, esNormal).Element, true);
    return Finally([AElement] {
      if (AElement) AElement->Glyph()->Clear();
    });
  }

  // What that frame of the element's image (or glyph) in that state draws.
  Hit Expected(TkxSkinElement* AElement, Integer AFrame, TkxSkinElementState AState,
               bool AGlyph = false) const {
    const auto I = FNumbers.find(AElement);
    return I == FNumbers.end() ? Hit{-2, AFrame, AState, AGlyph} : Hit{I->second, AFrame, AState, AGlyph};
  }

 private:
  TOwned<TkxSkinLookAndFeelPainter> FCoded;
  TOwned<TkxSkinLookAndFeelPainter> FLacking;
  TOwned<TkxSkinLookAndFeelPainter> FBare = MakeOwned<TkxSkinLookAndFeelPainter>(String(), HInstance);
  TOwned<TgxOffice11LookAndFeelPainter> FOffice11 = MakeOwned<TgxOffice11LookAndFeelPainter>();
  std::map<TkxSkinElement*, Integer> FNumbers;
};

} // namespace skinpaintertest
