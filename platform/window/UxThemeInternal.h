// The drawing theme's tables and drawing kit, shared by the theme API (UxTheme.cpp) and the class
// families (UxThemeButtons.cpp, UxThemeBars.cpp, UxThemeViews.cpp).
//
// A class is a list of parts. A part names its states with one letter each, from state 1 on (state 0,
// and -1 that reads the part as a whole, draw as state 1), and the letter says how the state looks: its
// colours. Sizes and margins are given at 96 dpi and scaled to the screen's resolution when asked for.
#pragma once

#include <initializer_list>

#include "platform/window/UxTheme.h"

namespace kxtheme {

// How a state looks. The letters are those of the parts' state strings.
enum class TMode : char {
  Normal = 'N',
  Hot = 'H',
  Pressed = 'P',
  Disabled = 'D',
  Focused = 'F',     // focused or defaulted: the accent border
  Selected = 'S',    // checked or selected: the accent fill
  HotSelected = 'T', // checked or selected under the mouse
  Inactive = 'G',    // selected without the focus
  ReadOnly = 'R',
};

struct TColors {
  COLORREF Face;
  COLORREF Border;
  COLORREF Fill;
  COLORREF Text;
  COLORREF EdgeLight;
  COLORREF EdgeHighlight;
  COLORREF Gradient1;
  COLORREF Gradient2;
};

// The accent of hot, pressed, focused and checked parts, and the plain colours the classes share.
constexpr COLORREF kAccent = RGB(0x1F, 0x6F, 0xD0);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kHotFace = RGB(0xE5, 0xF0, 0xFC);
constexpr COLORREF kPressedFace = RGB(0xCC, 0xE1, 0xF8);
constexpr COLORREF kTrack = RGB(0xF0, 0xF0, 0xF0);

TColors ColorsOf(TMode AMode);

// The outline of what a part draws: its background region.
enum class TOutline { Rect, Rounded, Ellipse };

struct TDraw {
  HDC DC;
  RECT R;
  int State; // 1 for state 0 and -1
  TMode Mode;
  TColors C;
  int S(int AValue) const; // scaled to the screen's resolution
  int Line() const;        // the width of a border line
};

struct TPart {
  int Id;
  const char* States;
  void (*Draw)(const TDraw& D);
  SIZE Size = {0, 0}; // the true size; 0 where the part stretches
  MARGINS Content = {0, 0, 0, 0};
  MARGINS Sizing = {0, 0, 0, 0};
  TOutline Outline = TOutline::Rect;
  bool SeeThrough = false; // leaves pixels of its rectangle untouched
  void (*Recolor)(const TDraw& D, TColors& C) = nullptr;
};

struct TClass {
  const char16_t* Name;
  const TPart* Parts;
  int Count;
};

template <int N> constexpr TClass MakeClass(const char16_t* AName, const TPart (&AParts)[N]) {
  return TClass{AName, AParts, N};
}

struct TClassList {
  const TClass* Items;
  int Count;
};
template <int N> constexpr TClassList MakeList(const TClass (&AItems)[N]) {
  return TClassList{AItems, N};
}

// Reads the start setting (KAVRIN_VISUAL_STYLES) again, as at the first call; for tests.
void ReadVisualStylesSetting();

// The class families.
TClassList ButtonClasses();
TClassList BarClasses();
TClassList ViewClasses();

int Scale(int AValue);
int RoundRadius(); // the corner of rounded parts

// ---------------------------------------------------------------------------------------------------
// Drawing kit. Rectangles and lines are aliased GDI; curves are anti-aliased (Cairo) and blended.
void Fill(HDC DC, const RECT& R, COLORREF AColor);
void Frame(HDC DC, const RECT& R, int AWidth, COLORREF AColor);
RECT Inflated(RECT R, int D);
RECT Centred(const RECT& R, int AWidth, int AHeight);
// A 32-bit DIB section of AWidth x AHeight whose rows run from the top, its pixels in *ABits; null (and
// *ABits null) when it cannot be made.
HBITMAP CreateTopDownDib(int AWidth, int AHeight, void** ABits);

enum class TDir { Up, Down, Left, Right };
// Anti-aliased shapes inside R (a border of AWidth, none when 0; a fill unless AFill is CLR_INVALID).
constexpr COLORREF kNoColor = 0xFFFFFFFF;
void RoundBox(HDC DC, const RECT& R, int ARadius, COLORREF AFill, COLORREF ABorder, int AWidth);
void Disk(HDC DC, const RECT& R, COLORREF AFill, COLORREF ABorder, int AWidth);
// A chevron pointing ADir, its arms AThick wide, inside a square of ASize centred in R.
void Chevron(HDC DC, const RECT& R, TDir ADir, int ASize, double AThick, COLORREF AColor);
// A filled triangle pointing ADir, ASize wide at its base, centred in R.
void Triangle(HDC DC, const RECT& R, TDir ADir, int ASize, COLORREF AColor);
// A polygon of points relative to R's top-left corner, filled and outlined.
void Shape(HDC DC, const RECT& R, std::initializer_list<double> AXY, COLORREF AFill, COLORREF ABorder,
           int AWidth);
// A polyline of points relative to R's top-left corner.
void Stroke(HDC DC, const RECT& R, std::initializer_list<double> AXY, double AWidth, COLORREF AColor);

COLORREF Mix(COLORREF A, COLORREF B, int APercentOfB);

} // namespace kxtheme
