// The theme's buttons and glyphs: push, radio and check buttons, group boxes and command links; the
// combo-box and spin buttons; the back button, the small close, maximize and restore buttons, the header,
// pin and expand buttons of group panes, tree glyphs, tool-bar buttons with their split buttons and
// separators, and the minimize, restore and close buttons of a maximized MDI child.
#include <algorithm>

#include "platform/window/UxThemeInternal.h"

namespace kxtheme {

namespace {

// A rounded face with a one-pixel border in the state's colours.
void DrawFace(const TDraw& D) {
  RoundBox(D.DC, D.R, RoundRadius(), D.C.Face, D.C.Border, D.Line());
}

// Flat buttons (tool bars, command links, the small close button): nothing until the mouse or the
// keyboard reaches them.
bool Quiet(const TDraw& D) {
  return D.Mode == TMode::Normal || D.Mode == TMode::Disabled;
}

void DrawFlatFace(const TDraw& D) {
  if (!Quiet(D)) DrawFace(D);
}

// The glyph colour of flat buttons that turn to the accent fill when pressed.
COLORREF GlyphColor(const TDraw& D) {
  return D.Mode == TMode::Selected ? kWhite : D.C.Text;
}

// Radio and check buttons: an unchecked box is white, a checked one takes the accent fill.
void MarkColors(const TDraw& D, bool AMarked, COLORREF& AFill, COLORREF& ABorder) {
  if (D.Mode == TMode::Disabled) {
    AFill = AMarked ? D.C.Border : D.C.Fill;
    ABorder = D.C.Border;
  } else if (AMarked) {
    AFill = D.Mode == TMode::Hot       ? Mix(kAccent, kWhite, 20)
            : D.Mode == TMode::Pressed ? Mix(kAccent, 0, 20)
                                       : kAccent;
    ABorder = AFill;
  } else {
    AFill = D.Mode == TMode::Pressed ? kPressedFace : D.Mode == TMode::Hot ? kHotFace : kWhite;
    ABorder = D.C.Border;
  }
}

void DrawRadio(const TDraw& D) {
  const int Size = std::min(D.R.right - D.R.left, D.R.bottom - D.R.top);
  const RECT Box = Centred(D.R, Size, Size);
  const bool Checked = D.State > 4;
  COLORREF Fill, Border;
  MarkColors(D, Checked, Fill, Border);
  Disk(D.DC, Box, Fill, Border, D.Line());
  if (Checked) {
    const int Dot = Size * 6 / 13;
    Disk(D.DC, Centred(Box, Dot, Dot), kWhite, kNoColor, 0);
  }
}

void DrawCheck(const TDraw& D) {
  const int Size = std::min(D.R.right - D.R.left, D.R.bottom - D.R.top);
  const RECT Box = Centred(D.R, Size, Size);
  const int Mark = (D.State - 1) / 4; // unchecked, checked, mixed
  COLORREF Fill, Border;
  MarkColors(D, Mark == 1, Fill, Border);
  RoundBox(D.DC, Box, D.S(2), Fill, Border, D.Line());
  const double Z = Size;
  if (Mark == 1)
    Stroke(D.DC, Box, {0.25 * Z, 0.52 * Z, 0.42 * Z, 0.7 * Z, 0.76 * Z, 0.32 * Z}, Z / 8.0, kWhite);
  else if (Mark == 2) {
    const int Inner = Size - 2 * D.S(3);
    RoundBox(D.DC, Centred(Box, Inner, Inner), D.S(1), D.Mode == TMode::Disabled ? D.C.Border : kAccent,
             kNoColor, 0);
  }
}

// Lines that must show on any light face, the button face included: tool-bar separators and the frame
// of a disabled group box (the disabled border of other parts sits on their own face).
constexpr COLORREF kLine = RGB(0xB4, 0xB4, 0xB4);

void GroupBoxLine(const TDraw& D, TColors& C) {
  if (D.Mode == TMode::Disabled) C.Border = kLine;
}
void SeparatorLine(const TDraw&, TColors& C) {
  C.Border = kLine;
}

void DrawGroupBox(const TDraw& D) {
  RoundBox(D.DC, D.R, RoundRadius(), kNoColor, D.C.Border, D.Line());
}

void DrawCommandLinkGlyph(const TDraw& D) {
  const int Size = std::min(D.R.right - D.R.left, D.R.bottom - D.R.top);
  Chevron(D.DC, D.R, TDir::Right, Size, D.S(2), D.Mode == TMode::Disabled ? D.C.Text : kAccent);
}

// The arrow of the combo-box button and of spin buttons.
void DrawArrowButton(const TDraw& D, TDir ADir, bool AFlat) {
  if (!AFlat || !Quiet(D)) Fill(D.DC, D.R, D.C.Face), Frame(D.DC, D.R, D.Line(), D.C.Border);
  const int Size = std::min({D.R.right - D.R.left, D.R.bottom - D.R.top, D.S(12)});
  Chevron(D.DC, D.R, ADir, Size, D.S(3) / 2.0 + 0.25, GlyphColor(D));
}

void DrawComboButton(const TDraw& D) {
  DrawArrowButton(D, TDir::Down, true);
}

void DrawSpinUp(const TDraw& D) {
  DrawArrowButton(D, TDir::Up, false);
}
void DrawSpinDown(const TDraw& D) {
  DrawArrowButton(D, TDir::Down, false);
}
void DrawSpinRight(const TDraw& D) {
  DrawArrowButton(D, TDir::Right, false);
}
void DrawSpinLeft(const TDraw& D) {
  DrawArrowButton(D, TDir::Left, false);
}

void DrawBackButton(const TDraw& D) {
  const int Size = std::min(D.R.right - D.R.left, D.R.bottom - D.R.top);
  const RECT Box = Centred(D.R, Size, Size);
  Disk(D.DC, Box, D.Mode == TMode::Normal ? kNoColor : D.C.Face, D.C.Border, D.Line());
  const double Z = Size;
  Stroke(D.DC, Box,
         {0.7 * Z, 0.5 * Z, 0.3 * Z, 0.5 * Z, 0.46 * Z, 0.34 * Z, 0.3 * Z, 0.5 * Z, 0.46 * Z, 0.66 * Z},
         D.S(2), GlyphColor(D));
}

void DrawSmallClose(const TDraw& D) {
  DrawFlatFace(D);
  const int Size = std::min(D.R.right - D.R.left, D.R.bottom - D.R.top);
  const double Z = Size;
  const RECT Box = Centred(D.R, Size, Size);
  const COLORREF Color = GlyphColor(D);
  Stroke(D.DC, Box, {0.3 * Z, 0.3 * Z, 0.7 * Z, 0.7 * Z}, D.S(3) / 2.0, Color);
  Stroke(D.DC, Box, {0.7 * Z, 0.3 * Z, 0.3 * Z, 0.7 * Z}, D.S(3) / 2.0, Color);
}

void DrawGroupButton(const TDraw& D, TDir ADir) {
  const int Size = std::min(D.R.right - D.R.left, D.R.bottom - D.R.top);
  const RECT Box = Centred(D.R, Size, Size);
  Disk(D.DC, Box, D.C.Face, D.C.Border, D.Line());
  Chevron(D.DC, Box, ADir, Size / 2, D.S(3) / 2.0, GlyphColor(D));
}

void DrawGroupCollapse(const TDraw& D) {
  DrawGroupButton(D, TDir::Up);
}
void DrawGroupExpand(const TDraw& D) {
  DrawGroupButton(D, TDir::Down);
}

void DrawTreeGlyph(const TDraw& D) {
  const int Size = std::min(D.R.right - D.R.left, D.R.bottom - D.R.top);
  Chevron(D.DC, D.R, D.State == 2 ? TDir::Down : TDir::Right, Size, D.S(3) / 2.0, RGB(0x50, 0x50, 0x50));
}

// Tool-bar separators: one line across the middle, upright for part 5, lying for part 6.
void DrawSeparator(const TDraw& D, bool AUpright) {
  const int W = D.Line();
  const RECT& R = D.R;
  if (AUpright) {
    const int X = R.left + (R.right - R.left - W) / 2;
    Fill(D.DC, {X, R.top + D.S(2), X + W, R.bottom - D.S(2)}, D.C.Border);
  } else {
    const int Y = R.top + (R.bottom - R.top - W) / 2;
    Fill(D.DC, {R.left + D.S(2), Y, R.right - D.S(2), Y + W}, D.C.Border);
  }
}
void DrawSeparatorUpright(const TDraw& D) {
  DrawSeparator(D, true);
}
void DrawSeparatorLying(const TDraw& D) {
  DrawSeparator(D, false);
}

// The small maximize and restore buttons: one square outline with a heavier top, or two overlapping ones.
void DrawSmallMaximize(const TDraw& D) {
  DrawFlatFace(D);
  const int W = D.Line(), Size = std::min(D.R.right - D.R.left, D.R.bottom - D.R.top) / 2;
  const RECT Box = Centred(D.R, Size, Size);
  const COLORREF Color = GlyphColor(D);
  Frame(D.DC, Box, W, Color);
  Fill(D.DC, {Box.left, Box.top, Box.right, Box.top + 2 * W}, Color);
}

void DrawSmallRestore(const TDraw& D) {
  DrawFlatFace(D);
  const int W = D.Line(), Size = std::min(D.R.right - D.R.left, D.R.bottom - D.R.top) / 2;
  const int Shift = std::max(D.S(2), Size / 3);
  const RECT Box = Centred(D.R, Size + Shift, Size + Shift);
  const COLORREF Color = GlyphColor(D);
  // The back square shows above and to the right of the front one.
  Fill(D.DC, {Box.left + Shift, Box.top, Box.right, Box.top + W}, Color);
  Fill(D.DC, {Box.right - W, Box.top, Box.right, Box.bottom - Shift}, Color);
  Fill(D.DC, {Box.left + Shift, Box.top, Box.left + Shift + W, Box.top + Shift}, Color);
  Fill(D.DC, {Box.right - Shift, Box.bottom - Shift - W, Box.right, Box.bottom - Shift}, Color);
  const RECT Front{Box.left, Box.top + Shift, Box.right - Shift, Box.bottom};
  Frame(D.DC, Front, W, Color);
  Fill(D.DC, {Front.left, Front.top, Front.right, Front.top + 2 * W}, Color);
}

// The MDI child's minimize button: a bar along the bottom of a square glyph.
void DrawMdiMinimize(const TDraw& D) {
  DrawFlatFace(D);
  const int W = D.Line(), Size = std::min(D.R.right - D.R.left, D.R.bottom - D.R.top) / 2;
  const RECT Box = Centred(D.R, Size, Size);
  Fill(D.DC, {Box.left, Box.bottom - 2 * W, Box.right, Box.bottom}, GlyphColor(D));
}

// The two halves of a split button share one face: the button rounded on the left, its drop-down arrow
// rounded on the right, each closed by a straight line on the side where they meet.
void DrawHalfFace(const TDraw& D, bool ALeft) {
  if (Quiet(D)) return;
  const int W = D.Line(), Beyond = RoundRadius() + W;
  RECT Box = D.R;
  if (ALeft)
    Box.right += Beyond;
  else
    Box.left -= Beyond;
  const int Saved = SaveDC(D.DC);
  IntersectClipRect(D.DC, D.R.left, D.R.top, D.R.right, D.R.bottom);
  RoundBox(D.DC, Box, RoundRadius(), D.C.Face, D.C.Border, W);
  RestoreDC(D.DC, Saved);
  const int X = ALeft ? D.R.right - W : D.R.left;
  Fill(D.DC, {X, D.R.top, X + W, D.R.bottom}, D.C.Border);
}

void DrawSplitButton(const TDraw& D) {
  DrawHalfFace(D, true);
}

void DrawSplitDropDown(const TDraw& D) {
  DrawHalfFace(D, false);
  const int Size = std::min({D.R.right - D.R.left, D.R.bottom - D.R.top, D.S(8)});
  Chevron(D.DC, D.R, TDir::Down, Size, D.S(3) / 2.0, GlyphColor(D));
}

// The pin of a group pane, lying with its needle to the left: the flange, the body and the needle.
void DrawPin(const TDraw& D) {
  DrawFlatFace(D);
  const int W = D.Line(), Size = std::min(D.R.right - D.R.left, D.R.bottom - D.R.top);
  const RECT B = Centred(D.R, Size, Size);
  const auto At = [&](int AValue) { return AValue * Size / 16; };
  const COLORREF Color = GlyphColor(D);
  Fill(D.DC, {B.left + At(5), B.top + At(3), B.left + At(5) + W, B.top + At(13)}, Color);
  Frame(D.DC, {B.left + At(6), B.top + At(5), B.left + At(13), B.top + At(11)}, W, Color);
  Fill(D.DC, {B.left + At(6), B.top + At(9), B.left + At(13), B.top + At(9) + W}, Color);
  Fill(D.DC, {B.left + At(1), B.top + At(8) - W / 2, B.left + At(5), B.top + At(8) - W / 2 + W}, Color);
}

// The explorer bar: its background runs from a light to a deeper blue downwards; a normal group's
// body is a quiet accent tint framed in white (group panes draw their header with it); group heads are
// white, the special group's a mid blue. Each draws the colours it answers.
constexpr COLORREF kBarTop = RGB(0xC9, 0xDB, 0xF4);
constexpr COLORREF kBarBottom = RGB(0xA9, 0xC5, 0xEE);
constexpr COLORREF kSpecialHead = RGB(0x8F, 0xB7, 0xE8);
constexpr COLORREF kHeadText = RGB(0x15, 0x4A, 0x8C);

void BarBackgroundColors(const TDraw&, TColors& C) {
  C.Face = kBarTop;
  C.Fill = kBarBottom;
  C.Border = kAccent;
  C.Gradient1 = kBarTop;
  C.Gradient2 = kBarBottom;
}

// One line a row, from the first gradient colour at the top to the second at the bottom.
void DrawBarBackground(const TDraw& D) {
  const int H = D.R.bottom - D.R.top;
  for (int Y = 0; Y < H; ++Y)
    Fill(D.DC, {D.R.left, D.R.top + Y, D.R.right, D.R.top + Y + 1},
         Mix(D.C.Gradient1, D.C.Gradient2, H > 1 ? Y * 100 / (H - 1) : 0));
}

// Flat parts of one colour: Face, Fill and both gradient colours alike.
void Flat(TColors& C, COLORREF AFill, COLORREF ABorder, COLORREF AText) {
  C.Face = C.Fill = C.Gradient1 = C.Gradient2 = AFill;
  C.Border = ABorder;
  C.Text = AText;
}
void GroupBackgroundColors(const TDraw&, TColors& C) {
  Flat(C, kPressedFace, kWhite, ColorsOf(TMode::Normal).Text);
}
void NormalHeadColors(const TDraw&, TColors& C) {
  Flat(C, kWhite, kWhite, kHeadText);
}
void SpecialHeadColors(const TDraw&, TColors& C) {
  Flat(C, kSpecialHead, kWhite, ColorsOf(TMode::Normal).Text);
}

void DrawFilled(const TDraw& D) {
  Fill(D.DC, D.R, D.C.Fill);
}

// The command-link glyph and the tree glyph keep the accent and grey they draw with.
void LinkText(const TDraw& D, TColors& C) {
  if (D.Mode != TMode::Disabled) C.Text = D.Mode == TMode::Normal ? RGB(0x15, 0x4A, 0x8C) : kAccent;
}

constexpr MARGINS k3 = {3, 3, 3, 3};
constexpr MARGINS k1 = {1, 1, 1, 1};

const TPart kButton[] = {
    {1, "NHPDF", DrawFace, {0, 0}, k3, k3, TOutline::Rounded},
    {2, "NHPDNHPD", DrawRadio, {13, 13}, {}, {}, TOutline::Ellipse},
    {3, "NHPDNHPDNHPD", DrawCheck, {13, 13}, {}, {}, TOutline::Rounded},
    {4, "ND", DrawGroupBox, {0, 0}, {6, 6, 6, 6}, k3, TOutline::Rounded, true, GroupBoxLine},
    {6, "NHPDF", DrawFlatFace, {0, 0}, {8, 8, 8, 8}, k3, TOutline::Rounded, true, LinkText},
    {7, "NHPDF", DrawCommandLinkGlyph, {16, 16}, {}, {}, TOutline::Rect, true},
};
const TPart kComboBox[] = {
    {1, "NHSD", DrawComboButton, {17, 0}, {}, k1},
    {6, "NHSD", DrawComboButton, {17, 0}, {}, k1},
    {7, "NHSD", DrawComboButton, {17, 0}, {}, k1},
};
const TPart kSpin[] = {
    {1, "NHSD", DrawSpinUp, {15, 0}, k1, k1},
    {2, "NHSD", DrawSpinDown, {15, 0}, k1, k1},
    {3, "NHSD", DrawSpinRight, {0, 15}, k1, k1},
    {4, "NHSD", DrawSpinLeft, {0, 15}, k1, k1},
};
const TPart kNavigation[] = {
    {1, "NHSD", DrawBackButton, {24, 24}, {}, {}, TOutline::Ellipse},
};
const TPart kWindow[] = {
    {WP_MDIMINBUTTON, "NHSD", DrawMdiMinimize, {16, 16}, {}, {}, TOutline::Rounded, true},
    {17, "NHSD", DrawSmallMaximize, {13, 13}, {}, {}, TOutline::Rounded, true},
    {19, "NHSD", DrawSmallClose, {13, 13}, {}, {}, TOutline::Rounded, true},
    {WP_MDICLOSEBUTTON, "NHSD", DrawSmallClose, {16, 16}, {}, {}, TOutline::Rounded, true},
    {21, "NHSD", DrawSmallRestore, {13, 13}, {}, {}, TOutline::Rounded, true},
    {WP_MDIRESTOREBUTTON, "NHSD", DrawSmallRestore, {16, 16}, {}, {}, TOutline::Rounded, true},
};
const TPart kExplorerBar[] = {
    {1, "N", DrawBarBackground, {0, 0}, {}, {}, TOutline::Rect, false, BarBackgroundColors},
    {3, "NHP", DrawPin, {16, 16}, {}, {}, TOutline::Rounded, true},
    {5, "N", DrawFilled, {0, 0}, {}, {}, TOutline::Rect, false, GroupBackgroundColors},
    {6, "NHS", DrawGroupCollapse, {16, 16}, {}, {}, TOutline::Ellipse},
    {7, "NHS", DrawGroupExpand, {16, 16}, {}, {}, TOutline::Ellipse},
    {8, "N", DrawFilled, {0, 0}, {}, {}, TOutline::Rect, false, NormalHeadColors},
    {12, "N", DrawFilled, {0, 0}, {}, {}, TOutline::Rect, false, SpecialHeadColors},
};
const TPart kTreeView[] = {
    {2, "NN", DrawTreeGlyph, {9, 9}, {}, {}, TOutline::Rect, true},
};
const TPart kToolBar[] = {
    {TP_BUTTON, "NHPDPP", DrawFlatFace, {0, 0}, k3, k3, TOutline::Rounded, true},
    {TP_SPLITBUTTON, "NHPDPP", DrawSplitButton, {0, 0}, k3, k3, TOutline::Rect, true},
    {TP_SPLITBUTTONDROPDOWN, "NHPDPP", DrawSplitDropDown, {12, 0}, {}, {}, TOutline::Rect, true},
    {TP_SEPARATOR, "N", DrawSeparatorUpright, {6, 6}, {}, {}, TOutline::Rect, true, SeparatorLine},
    {TP_SEPARATORVERT, "N", DrawSeparatorLying, {6, 6}, {}, {}, TOutline::Rect, true, SeparatorLine},
};

const TClass kClasses[] = {
    MakeClass(u"Button", kButton),     MakeClass(u"ComboBox", kComboBox),
    MakeClass(u"Spin", kSpin),         MakeClass(u"Navigation", kNavigation),
    MakeClass(u"Window", kWindow),     MakeClass(u"ExplorerBar", kExplorerBar),
    MakeClass(u"TreeView", kTreeView), MakeClass(u"ToolBar", kToolBar),
};

} // namespace

TClassList ButtonClasses() {
  return MakeList(kClasses);
}

} // namespace kxtheme
