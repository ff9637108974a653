// What the tests of the classic painters share: a light edge colour of its own for the life of the test
// (by default it equals the button face, so the two could not be told apart in a worked picture), the
// legend that reads the classic colours as letters, a picture of one drawing call, and one painter of
// each classic class made for the tests.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/WinUserGdi.h"
#include "platform/runtime/Owned.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/skins/gxLookAndFeelPaintersFlat.h"
#include "ui/skins/gxLookAndFeelPaintersStandard.h"
#include "ui/skins/gxLookAndFeelPaintersUltraFlat.h"

namespace classictest {

// Where a test has drawn nothing.
constexpr TColor kUntouched = static_cast<TColor>(0x00FF00);

// One system colour replaced for the life of the guard.
class ScopedSysColor {
 public:
  ScopedSysColor(int AIndex, COLORREF AColor) : FIndex(AIndex), FSaved(GetSysColor(AIndex)) {
    KxStoreSysColor(AIndex, AColor);
  }
  ~ScopedSysColor() { KxStoreSysColor(FIndex, FSaved); }
  ScopedSysColor(const ScopedSysColor&) = delete;
  ScopedSysColor& operator=(const ScopedSysColor&) = delete;

 private:
  int FIndex;
  COLORREF FSaved;
};

class DistinctLightColour : public ScopedSysColor {
 public:
  DistinctLightColour() : ScopedSysColor(COLOR_3DLIGHT, RGB(230, 225, 215)) {}
};

// The pixels of a W x H surface after one drawing call, one letter a pixel: K black, H highlight,
// L light edge, F face, S shadow, D dark shadow, B highlight (selection) colour, '.' untouched, '?'
// anything else.
inline std::vector<std::string> Picture(Integer W, Integer H, const std::function<void(TgxCanvas*)>& ADraw) {
  paintertest::Surface S(W, H, kUntouched);
  ADraw(S.Canvas());
  std::vector<std::string> ARows = S.Rows(TRect(0, 0, W, H), {{clBlack, 'K'},
                                                              {clBtnHighlight, 'H'},
                                                              {cl3DLight, 'L'},
                                                              {clBtnFace, 'F'},
                                                              {clBtnShadow, 'S'},
                                                              {cl3DDkShadow, 'D'},
                                                              {clHighlight, 'B'},
                                                              {kUntouched, ','}});
  // Rows() gives '.' to every colour outside the legend: those become '?', untouched pixels '.'.
  for (std::string& ARow : ARows)
    for (char& C : ARow)
      C = C == '.' ? '?' : C == ',' ? '.' : C;
  return ARows;
}

// The one-pixel rings round a 6 x 5 rectangle in Picture's letters, and the rectangle left untouched.
inline const std::vector<std::string> kRaisedRing = {"HHHHHS", "H....S", "H....S", "H....S", "SSSSSS"};
inline const std::vector<std::string> kSunkenRing = {"SSSSSH", "S....H", "S....H", "S....H", "HHHHHH"};
inline const std::vector<std::string> kShadowRing = {"SSSSSS", "S....S", "S....S", "S....S", "SSSSSS"};
inline const std::vector<std::string> kBlackRing = {"KKKKKK", "K....K", "K....K", "K....K", "KKKKKK"};
inline const std::vector<std::string> kHighlightRing = {"BBBBBB", "B....B", "B....B", "B....B", "BBBBBB"};
inline const std::vector<std::string> kNoFrame(5, "......");

// One drawing call on a 6 x 5 surface and the picture it should leave.
struct FrameCase {
  const char* Name;
  std::function<void(TgxCanvas*)> Draw;
  std::vector<std::string> Expected;
};
template <std::size_t N> void ExpectFrames(const FrameCase (&ACases)[N]) {
  for (const FrameCase& C : ACases)
    EXPECT_EQ(Picture(6, 5, C.Draw), C.Expected) << C.Name;
}

// Painters of the tests' own, apart from the registered ones.
template <class T> T* TestPainter() {
  static TOwned<T> APainter = MakeOwned<T>();
  return APainter.get();
}
inline TgxStandardLookAndFeelPainter* Standard() {
  return TestPainter<TgxStandardLookAndFeelPainter>();
}
inline TgxFlatLookAndFeelPainter* Flat() {
  return TestPainter<TgxFlatLookAndFeelPainter>();
}
inline TgxUltraFlatLookAndFeelPainter* UltraFlat() {
  return TestPainter<TgxUltraFlatLookAndFeelPainter>();
}

} // namespace classictest
