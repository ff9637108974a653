// The theme's bars: scroll bars with their arrows, thumbs, tracks, grippers and size box; track bars
// with the track and the thumbs of each direction; progress bars lying and upright; status-bar panes and
// gripper; the grippers and background of tool-bar hosts (rebars).
#include <algorithm>

#include "platform/window/UxThemeInternal.h"

namespace kxtheme {

namespace {

constexpr COLORREF kThumb = RGB(0xC2, 0xC2, 0xC2);
constexpr COLORREF kGroove = RGB(0xE6, 0xE6, 0xE6);
constexpr COLORREF kDots = RGB(0xA0, 0xA0, 0xA0);

// Scroll-bar arrows: the track's colour, tinted when hot, the accent when pressed.
void ArrowColors(const TDraw& D, TColors& C) {
  C.Face = D.Mode == TMode::Hot ? kHotFace : D.Mode == TMode::Pressed ? kAccent : kTrack;
  C.Text = D.Mode == TMode::Pressed  ? kWhite
           : D.Mode == TMode::Hot    ? kAccent
           : D.Mode == TMode::Normal ? RGB(0x60, 0x60, 0x60)
                                     : RGB(0xC8, 0xC8, 0xC8);
}

void DrawArrow(const TDraw& D) {
  static constexpr TDir kDirs[] = {TDir::Up, TDir::Down, TDir::Left, TDir::Right};
  Fill(D.DC, D.R, D.C.Face);
  const int Size = std::min({D.R.right - D.R.left, D.R.bottom - D.R.top, D.S(9)});
  Triangle(D.DC, D.R, kDirs[(D.State - 1) / 4], Size, D.C.Text);
}

void ThumbColors(const TDraw& D, TColors& C) {
  C.Face = D.Mode == TMode::Hot ? Mix(kAccent, kWhite, 45) : D.Mode == TMode::Pressed ? kAccent : kThumb;
}

// A rounded bar across the middle of the track; a disabled scroll bar shows no thumb.
void DrawThumb(const TDraw& D, bool AHorizontal) {
  Fill(D.DC, D.R, kTrack);
  if (D.Mode == TMode::Disabled) return;
  const int Across = D.S(3), Along = D.S(1);
  RECT R = D.R;
  if (AHorizontal)
    R = {R.left + Along, R.top + Across, R.right - Along, R.bottom - Across};
  else
    R = {R.left + Across, R.top + Along, R.right - Across, R.bottom - Along};
  RoundBox(D.DC, R, std::min(R.right - R.left, R.bottom - R.top) / 2, D.C.Face, kNoColor, 0);
}
void DrawThumbHorz(const TDraw& D) {
  DrawThumb(D, true);
}
void DrawThumbVert(const TDraw& D) {
  DrawThumb(D, false);
}

void TrackColors(const TDraw& D, TColors& C) {
  C.Face = D.Mode == TMode::Pressed ? kHotFace : kTrack;
}

void DrawTrack(const TDraw& D) {
  Fill(D.DC, D.R, D.C.Face);
}

// Three short lines across the middle of the thumb.
void DrawGripper(const TDraw& D, bool AHorizontal) {
  if (D.Mode == TMode::Disabled) return;
  const int W = D.Line(), Gap = D.S(3), Len = D.S(6);
  const RECT R = AHorizontal ? Centred(D.R, 2 * Gap + W, Len) : Centred(D.R, Len, 2 * Gap + W);
  for (int I = 0; I < 3; ++I)
    if (AHorizontal)
      Fill(D.DC, {R.left + I * Gap, R.top, R.left + I * Gap + W, R.bottom}, kWhite);
    else
      Fill(D.DC, {R.left, R.top + I * Gap, R.right, R.top + I * Gap + W}, kWhite);
}
void DrawGripperHorz(const TDraw& D) {
  DrawGripper(D, true);
}
void DrawGripperVert(const TDraw& D) {
  DrawGripper(D, false);
}

// Six dots in a triangle against the bottom corner: the right one, or the left one when ALeft.
void DrawDots(const TDraw& D, bool ALeft) {
  const int Dot = D.S(2), Step = D.S(4), Pad = D.S(2);
  for (int Row = 0; Row < 3; ++Row)
    for (int Col = 0; Col <= Row; ++Col) {
      const int Y = D.R.bottom - Pad - (2 - Row) * Step - Dot;
      const int X = ALeft ? D.R.left + Pad + (Row - Col) * Step : D.R.right - Pad - (Row - Col) * Step - Dot;
      Fill(D.DC, {X, Y, X + Dot, Y + Dot}, kDots);
    }
}
void DrawSizeBox(const TDraw& D) {
  DrawDots(D, D.State == 2);
}
void DrawStatusGripper(const TDraw& D) {
  DrawDots(D, false);
}

void GrooveColors(const TDraw&, TColors& C) {
  C.Face = kGroove;
  C.Border = RGB(0xBC, 0xBC, 0xBC);
}

void DrawGroove(const TDraw& D) {
  Fill(D.DC, D.R, D.C.Face);
  Frame(D.DC, D.R, D.Line(), D.C.Border);
}

// Track-bar thumbs: a rounded block, or a block with a point towards the ticks.
void DrawThumbBlock(const TDraw& D) {
  RoundBox(D.DC, D.R, D.S(2), D.C.Face, D.C.Border, D.Line());
}

enum class TPoint { Down, Up, Left, Right };

void DrawPointer(const TDraw& D, TPoint APoint) {
  const double W = D.R.right - D.R.left, H = D.R.bottom - D.R.top, I = D.Line() / 2.0;
  switch (APoint) {
  case TPoint::Down:
    Shape(D.DC, D.R, {I, I, W - I, I, W - I, H - W / 2, W / 2, H - I, I, H - W / 2}, D.C.Face, D.C.Border,
          D.Line());
    break;
  case TPoint::Up:
    Shape(D.DC, D.R, {W / 2, I, W - I, W / 2, W - I, H - I, I, H - I, I, W / 2}, D.C.Face, D.C.Border,
          D.Line());
    break;
  case TPoint::Left:
    Shape(D.DC, D.R, {H / 2, I, W - I, I, W - I, H - I, H / 2, H - I, I, H / 2}, D.C.Face, D.C.Border,
          D.Line());
    break;
  case TPoint::Right:
    Shape(D.DC, D.R, {I, I, W - H / 2, I, W - I, H / 2, W - H / 2, H - I, I, H - I}, D.C.Face, D.C.Border,
          D.Line());
    break;
  }
}
void DrawThumbDown(const TDraw& D) {
  DrawPointer(D, TPoint::Down);
}
void DrawThumbUp(const TDraw& D) {
  DrawPointer(D, TPoint::Up);
}
void DrawThumbLeft(const TDraw& D) {
  DrawPointer(D, TPoint::Left);
}
void DrawThumbRight(const TDraw& D) {
  DrawPointer(D, TPoint::Right);
}

void ChunkColors(const TDraw&, TColors& C) {
  C.Face = kAccent;
  C.Border = kAccent;
}

void DrawChunk(const TDraw& D) {
  Fill(D.DC, D.R, D.C.Face);
}

// The light that runs along a moving progress bar.
void DrawOverlay(const TDraw& D) {
  RoundBox(D.DC, D.R, (D.R.bottom - D.R.top) / 2, Mix(kAccent, kWhite, 40), kNoColor, 0);
}

void DrawPane(const TDraw& D) {
  const int W = D.Line();
  Fill(D.DC, {D.R.right - W, D.R.top + D.S(2), D.R.right, D.R.bottom - D.S(2)}, RGB(0xD0, 0xD0, 0xD0));
}

// The status bar itself (part 0): the track's grey under a line along the top.
void DrawStatusBar(const TDraw& D) {
  Fill(D.DC, D.R, kTrack);
  Fill(D.DC, {D.R.left, D.R.top, D.R.right, D.R.top + D.Line()}, RGB(0xD0, 0xD0, 0xD0));
}

void DrawNothing(const TDraw&) {}

// The bar behind tool bars: the status bar's grey, answered as its face, fill and gradient.
void RebarColors(const TDraw&, TColors& C) {
  C.Face = C.Fill = C.Gradient1 = C.Gradient2 = kTrack;
}

void DrawRebarBackground(const TDraw& D) {
  Fill(D.DC, D.R, D.C.Face);
}

// A band's gripper: a row of dots along the middle, down the band for a lying bar (part 1), across it
// for an upright one (part 2), clear of both ends.
void DrawBandGripper(const TDraw& D, bool AColumn) {
  const int Dot = D.S(2), Step = D.S(4), Pad = D.S(2);
  if (AColumn) {
    const int X = D.R.left + (D.R.right - D.R.left - Dot) / 2;
    for (int Y = D.R.top + Pad; Y + Dot <= D.R.bottom - Pad; Y += Step)
      Fill(D.DC, {X, Y, X + Dot, Y + Dot}, kDots);
  } else {
    const int Y = D.R.top + (D.R.bottom - D.R.top - Dot) / 2;
    for (int X = D.R.left + Pad; X + Dot <= D.R.right - Pad; X += Step)
      Fill(D.DC, {X, Y, X + Dot, Y + Dot}, kDots);
  }
}
void DrawBandGripperLying(const TDraw& D) {
  DrawBandGripper(D, true);
}
void DrawBandGripperUpright(const TDraw& D) {
  DrawBandGripper(D, false);
}

constexpr MARGINS k1 = {1, 1, 1, 1};

const TPart kScrollBar[] = {
    {1, "NHPDNHPDNHPDNHPD", DrawArrow, {17, 17}, {}, {}, TOutline::Rect, false, ArrowColors},
    {2, "NHPD", DrawThumbHorz, {8, 17}, {}, {}, TOutline::Rect, false, ThumbColors},
    {3, "NHPD", DrawThumbVert, {17, 8}, {}, {}, TOutline::Rect, false, ThumbColors},
    {4, "NHPD", DrawTrack, {0, 17}, {}, {}, TOutline::Rect, false, TrackColors},
    {5, "NHPD", DrawTrack, {0, 17}, {}, {}, TOutline::Rect, false, TrackColors},
    {6, "NHPD", DrawTrack, {17, 0}, {}, {}, TOutline::Rect, false, TrackColors},
    {7, "NHPD", DrawTrack, {17, 0}, {}, {}, TOutline::Rect, false, TrackColors},
    {8, "NHPD", DrawGripperHorz, {8, 8}, {}, {}, TOutline::Rect, true},
    {9, "NHPD", DrawGripperVert, {8, 8}, {}, {}, TOutline::Rect, true},
    {10, "NN", DrawSizeBox, {17, 17}, {}, {}, TOutline::Rect, true},
};
const TPart kTrackBar[] = {
    {1, "N", DrawGroove, {0, 4}, k1, k1, TOutline::Rect, false, GrooveColors},
    {2, "N", DrawGroove, {4, 0}, k1, k1, TOutline::Rect, false, GrooveColors},
    {3, "NHSFD", DrawThumbBlock, {11, 19}, {}, {}, TOutline::Rounded},
    {4, "NHSFD", DrawThumbDown, {11, 19}, {}, {}, TOutline::Rect, true},
    {5, "NHSFD", DrawThumbUp, {11, 19}, {}, {}, TOutline::Rect, true},
    {6, "NHSFD", DrawThumbBlock, {19, 11}, {}, {}, TOutline::Rounded},
    {7, "NHSFD", DrawThumbLeft, {19, 11}, {}, {}, TOutline::Rect, true},
    {8, "NHSFD", DrawThumbRight, {19, 11}, {}, {}, TOutline::Rect, true},
};
// A chunk is 8 pixels along its bar and as thick as the bar.
const TPart kProgress[] = {
    {PP_BAR, "N", DrawGroove, {0, 0}, k1, k1, TOutline::Rect, false, GrooveColors},
    {PP_BARVERT, "N", DrawGroove, {0, 0}, k1, k1, TOutline::Rect, false, GrooveColors},
    {PP_CHUNK, "N", DrawChunk, {8, 0}, {}, {}, TOutline::Rect, false, ChunkColors},
    {PP_CHUNKVERT, "N", DrawChunk, {0, 8}, {}, {}, TOutline::Rect, false, ChunkColors},
    {PP_MOVEOVERLAY, "N", DrawOverlay, {24, 8}, {}, {}, TOutline::Rounded, true},
};
const TPart kStatus[] = {
    {0, "N", DrawStatusBar, {0, 0}, {0, 0, 1, 0}, {}},
    {1, "N", DrawPane, {2, 0}, {2, 2, 1, 1}, {}, TOutline::Rect, true},
    {2, "N", DrawNothing, {0, 0}, {2, 2, 1, 1}, {}, TOutline::Rect, true},
    {3, "N", DrawStatusGripper, {12, 12}, {}, {}, TOutline::Rect, true},
};

const TPart kRebar[] = {
    {RP_GRIPPER, "N", DrawBandGripperLying, {6, 0}, {}, {}, TOutline::Rect, true},
    {RP_GRIPPERVERT, "N", DrawBandGripperUpright, {0, 6}, {}, {}, TOutline::Rect, true},
    {RP_BACKGROUND, "N", DrawRebarBackground, {0, 0}, {}, {}, TOutline::Rect, false, RebarColors},
};

const TClass kClasses[] = {
    MakeClass(u"ScrollBar", kScrollBar), MakeClass(u"TrackBar", kTrackBar), MakeClass(u"Progress", kProgress),
    MakeClass(u"Status", kStatus),       MakeClass(u"Rebar", kRebar),
};

} // namespace

TClassList BarClasses() {
  return MakeList(kClasses);
}

} // namespace kxtheme
