// Skin streams built by hand, field by field, for the reader's tests and the fuzz seeds: a byte writer
// that marks the offsets of chosen fields (so that a test can corrupt exactly one of them), and one
// small skin laid out in any of the format's versions, with knobs for the fields that tests corrupt.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace skinstream {

// A 2 x 1 RGBA PNG (a red and a half-transparent blue pixel), written by a few lines of Python (zlib).
inline const std::vector<std::uint8_t> kPng = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xF4,
    0x22, 0x7F, 0x8A, 0x00, 0x00, 0x00, 0x0E, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0xF8,
    0xCF, 0xC0, 0x00, 0x42, 0x0D, 0x00, 0x0F, 0x7A, 0x03, 0x7E, 0x6A, 0x81, 0x31, 0xE1, 0x00,
    0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// A 1 x 1 GIF89a whose one pixel is black (palette of black and white), written out by hand.
inline const std::vector<std::uint8_t> kGif = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01,
                                               0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF,
                                               0xFF, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
                                               0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

// Little-endian field writer. Mark(label) remembers where the next field starts.
struct Bytes {
  std::vector<std::uint8_t> B;
  std::map<std::string, std::size_t> Marks;

  Bytes& Mark(const std::string& ALabel) {
    Marks[ALabel] = B.size();
    return *this;
  }
  Bytes& Raw(const void* P, std::size_t N) {
    const auto* C = static_cast<const std::uint8_t*>(P);
    B.insert(B.end(), C, C + N);
    return *this;
  }
  Bytes& Raw(const std::vector<std::uint8_t>& V) { return Raw(V.data(), V.size()); }
  Bytes& U8(std::uint8_t V) { return Raw(&V, 1); }
  Bytes& U16(std::uint16_t V) { return U8(std::uint8_t(V)).U8(std::uint8_t(V >> 8)); }
  Bytes& I32(std::int64_t V) {
    const auto U = std::uint32_t(V);
    return U16(std::uint16_t(U)).U16(std::uint16_t(U >> 16));
  }
  Bytes& F64(double V) {
    std::uint64_t U;
    std::memcpy(&U, &V, 8);
    return I32(std::int64_t(U & 0xFFFFFFFFu)).I32(std::int64_t(U >> 32));
  }
  Bytes& AStr(const std::string& S) { return I32(std::int64_t(S.size())).Raw(S.data(), S.size()); }
  Bytes& WStr(const std::u16string& S) {
    I32(std::int64_t(S.size()));
    for (char16_t C : S)
      U16(C);
    return *this;
  }
  Bytes& Image(const std::vector<std::uint8_t>& V) { return I32(std::int64_t(V.size())).Raw(V); }
  Bytes& Rect(std::int32_t L, std::int32_t T, std::int32_t R, std::int32_t Bo) {
    return I32(L).I32(T).I32(R).I32(Bo);
  }
  Bytes& Header(double AVersion, std::int32_t AReserved = 0, const char* ASignature = "kxSkin") {
    return I32(AReserved).Raw(ASignature, 6).F64(AVersion);
  }
  // Overwrites the int32 at a marked field.
  void Patch(const std::string& ALabel, std::int64_t AValue) {
    const auto U = std::uint32_t(AValue);
    for (int I = 0; I < 4; I++)
      B.at(Marks.at(ALabel) + std::size_t(I)) = std::uint8_t(U >> (8 * I));
  }
  void PatchByte(const std::string& ALabel, std::uint8_t AValue) { B.at(Marks.at(ALabel)) = AValue; }
};

// What the hand-built skin "Lagoon" holds, in every version (V is the version in hundredths):
// - details: "Lagoon"; from 1.04 on also "Lagoon Blue", "Waters", the notes and a 16-pixel icon (PNG) with
//   an empty 48-pixel one;
// - colours: "Frame" = 0x00112233;
// - skin properties: Integer "Margin" = 7, before 1.04 also the strings "DisplayName" and "SkinGroupName";
// - group "Common" with the Boolean property "Flat" = True and the element "Button": colour 0x000000FF,
//   alpha 200, content offset (1, 2, 3, 4), text colour 0x00FF0000, minimum size 10 x 20, the Rect property
//   "Padding" (5, 6, 7, 8), the alternate image attributes "AlternateImage1Hot" (alpha 128, vertical
//   gradient 0x00010203 to 0x00040506, outer and inner borders as the element's, content offsets
//   (1, 1, 2, 2)), borders (Left 0x00000010 thin 1, Top 0x00000020 thin 2, Right 0x00000030 thin 3,
//   Bottom 0x00000040 thin 4); its glyph has no picture, its image the PNG; both have margins (2, 3, 4, 5),
//   the vertical layout, the states Normal and Hot, tiling, from 1.02 on the gradient 0x0000FF00 to
//   0x00FF00FF forward diagonal, and the image count 3 (before 1.1, from the element block) or 4;
// - before 1.04 also the element "SkinIcon" of "Common" with the PNG as its image (and, when asked, the
//   element "SkinIconLarge" with the GIF).
struct LagoonOptions {
  int V = 110;
  double Version = 0; // the header's version when not 0, else V / 100
  std::int32_t Reserved = 0;
  bool OldDetailProperties = true; // before 1.04: "DisplayName" and "SkinGroupName" are present
  bool SkinIcon = true;            // before 1.04: the element "SkinIcon", whose image is OldIcon
  std::vector<std::uint8_t> OldIcon = kPng;
  bool SkinIconLarge = false; // before 1.04: the element "SkinIconLarge"
  std::string ColorClass = "TkxSkinColor";
  std::string PropertyClass = "TkxSkinIntegerProperty"; // the class named for "Margin"
  std::uint8_t Layout = 1, Stretch = 1, Gradient = 2, AlternateGradient = 1;
  std::uint16_t States = 0x0003;
  std::vector<std::uint8_t> Texture = kPng; // the Button's image
  bool Icon = true;                         // from 1.04 on: the 16-pixel icon
};

inline void BordersBlock(Bytes& O, int V, const std::string& ALabel) {
  for (int I = 1; I <= 4; I++) {
    if (I == 1) O.Mark(ALabel);
    if (V < 109) O.AStr("old").AStr("");
    O.I32(0x10 * I).I32(I);
  }
}

inline void ImageBlock(Bytes& O, const LagoonOptions& P, const std::vector<std::uint8_t>& ATexture,
                       const std::string& ALabel) {
  O.Rect(2, 3, 4, 5).Mark(ALabel + ".layout").U8(P.Layout);
  if (P.V >= 110) O.I32(4);
  O.Mark(ALabel + ".states").U16(P.States).Mark(ALabel + ".stretch").U8(P.Stretch);
  if (P.V >= 102) O.I32(0x0000FF00).I32(0x00FF00FF).Mark(ALabel + ".gradient").U8(P.Gradient);
  O.Mark(ALabel + ".texture").Image(ATexture);
}

inline void ElementBlock(Bytes& O, const LagoonOptions& P, const std::vector<std::uint8_t>& ATexture,
                         const std::string& ALabel) {
  O.I32(0x000000FF).U8(200);
  if (P.V < 110) O.I32(3);
  O.Rect(1, 2, 3, 4);
  ImageBlock(O, P, {}, ALabel + ".glyph");
  ImageBlock(O, P, ATexture, ALabel + ".image");
  BordersBlock(O, P.V, ALabel + ".borders");
  O.I32(0x00FF0000).I32(10).I32(20);
  O.Mark(ALabel + ".properties").I32(2).AStr("TkxSkinRectProperty").AStr("Padding").Rect(5, 6, 7, 8);
  O.AStr("TkxSkinAlternateImageAttributes").AStr("AlternateImage1Hot").U8(128);
  O.Mark(ALabel + ".alternate.gradient").U8(P.AlternateGradient).I32(0x00010203).I32(0x00040506);
  BordersBlock(O, P.V, ALabel + ".alternate.borders");
  BordersBlock(O, P.V, ALabel + ".alternate.inner");
  O.Rect(1, 1, 2, 2);
}

inline Bytes Lagoon(const LagoonOptions& P = {}) {
  Bytes O;
  O.Header(P.Version != 0 ? P.Version : P.V / 100.0, P.Reserved);
  O.Mark("name").AStr("Lagoon");
  if (P.V >= 104) {
    O.AStr("Lagoon Blue").AStr("Waters").Mark("notes").WStr(u"Calm \u00FCber alles");
    O.Mark("icon16").Image(P.Icon ? kPng : std::vector<std::uint8_t>{}).Image({});
  }
  O.Mark("colors").I32(1).AStr(P.ColorClass).AStr("Frame").I32(0x00112233);
  const bool Old = P.V < 104 && P.OldDetailProperties;
  O.Mark("properties").I32(Old ? 3 : 1);
  if (Old)
    O.AStr("TkxSkinStringProperty")
        .AStr("DisplayName")
        .AStr("Lagoon Blue")
        .AStr("TkxSkinStringProperty")
        .AStr("SkinGroupName")
        .AStr("Waters");
  O.AStr(P.PropertyClass).AStr("Margin").I32(7);
  O.Mark("groups").I32(1).AStr("Common");
  const bool SmallIcon = P.V < 104 && P.SkinIcon, LargeIcon = P.V < 104 && P.SkinIconLarge;
  O.Mark("elements").I32(1 + int(SmallIcon) + int(LargeIcon)).AStr("Button");
  ElementBlock(O, P, P.Texture, "button");
  if (SmallIcon) {
    O.AStr("SkinIcon");
    ElementBlock(O, P, P.OldIcon, "skinicon");
  }
  if (LargeIcon) {
    O.AStr("SkinIconLarge");
    ElementBlock(O, P, kGif, "skiniconlarge");
  }
  O.Mark("group.properties").I32(1).AStr("TkxSkinBooleanProperty").AStr("Flat").U8(1);
  return O;
}

} // namespace skinstream
