// What the tests of the classic painters share: a light edge colour of its own for the life of the test
// (by default it equals the button face, so the two could not be told apart in a worked picture), the
// legend that reads the classic colours as letters, and a picture of one drawing call.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/WinUserGdi.h"
#include "tests/ui/skins/PainterTestSupport.h"

namespace classictest {

// Where a test has drawn nothing.
constexpr TColor kUntouched = static_cast<TColor>(0x00FF00);

class DistinctLightColour {
 public:
  DistinctLightColour() : FSaved(GetSysColor(COLOR_3DLIGHT)) {
    KxStoreSysColor(COLOR_3DLIGHT, RGB(230, 225, 215));
  }
  ~DistinctLightColour() { KxStoreSysColor(COLOR_3DLIGHT, FSaved); }
  DistinctLightColour(const DistinctLightColour&) = delete;
  DistinctLightColour& operator=(const DistinctLightColour&) = delete;

 private:
  COLORREF FSaved;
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

} // namespace classictest
