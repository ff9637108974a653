// Points, sizes and rectangles of the class library, with the same layout as the GDI's POINT, SIZE
// and RECT and conversions both ways. Rectangles are half-open: Right and Bottom lie outside.
#pragma once

#include "platform/gdi/WinGDI.h"

// Gives coordinates, extents and rectangles as constexpr values that start at zero and turn into
// the GDI structures and back implicitly. A rectangle stores its four edges, so size, emptiness
// and hit tests are worked out from them at each call. No constructor or helper sorts or checks
// the edges.
struct TPoint {
  Integer X = 0;
  Integer Y = 0;
  constexpr TPoint() = default;
  constexpr TPoint(Integer AX, Integer AY) : X(AX), Y(AY) {}
  constexpr TPoint(const POINT& P) : X(P.x), Y(P.y) {}
  constexpr operator POINT() const { return POINT{X, Y}; }
  constexpr bool operator==(const TPoint& O) const { return X == O.X && Y == O.Y; }
};

struct TSize {
  Integer cx = 0;
  Integer cy = 0;
  constexpr TSize() = default;
  constexpr TSize(Integer ACx, Integer ACy) : cx(ACx), cy(ACy) {}
  constexpr TSize(const SIZE& S) : cx(S.cx), cy(S.cy) {}
  constexpr operator SIZE() const { return SIZE{cx, cy}; }
  constexpr Integer Width() const { return cx; }
  constexpr Integer Height() const { return cy; }
  constexpr bool operator==(const TSize& O) const { return cx == O.cx && cy == O.cy; }
};

struct TRect {
  Integer Left = 0;
  Integer Top = 0;
  Integer Right = 0;
  Integer Bottom = 0;
  constexpr TRect() = default;
  constexpr TRect(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom)
      : Left(ALeft), Top(ATop), Right(ARight), Bottom(ABottom) {}
  constexpr TRect(const TPoint& TopLeft, const TPoint& BottomRight)
      : Left(TopLeft.X), Top(TopLeft.Y), Right(BottomRight.X), Bottom(BottomRight.Y) {}
  constexpr TRect(const RECT& R) : Left(R.left), Top(R.top), Right(R.right), Bottom(R.bottom) {}
  // Yields a separate copy, so a change made to the RECT does not reach this rectangle.
  constexpr operator RECT() const { return RECT{Left, Top, Right, Bottom}; }
  // Negative when the edges are reversed: Left 5 and Right 2 give -3.
  constexpr Integer Width() const { return Right - Left; }
  constexpr Integer Height() const { return Bottom - Top; }
  constexpr TPoint TopLeft() const { return {Left, Top}; }
  constexpr TPoint BottomRight() const { return {Right, Bottom}; }
  // Reversed edges count as empty too, and Contains is then false for every point.
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool Contains(const TPoint& P) const {
    return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom;
  }
  // Compares edges, so two empty rectangles at different places are unequal.
  constexpr bool operator==(const TRect& O) const {
    return Left == O.Left && Top == O.Top && Right == O.Right && Bottom == O.Bottom;
  }
};

constexpr TPoint Point(Integer X, Integer Y) {
  return {X, Y};
}
constexpr TRect Rect(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  return {Left, Top, Right, Bottom};
}
// Takes a size where Rect takes edges: Bounds(10, 20, 30, 40) ends at Right 40, Bottom 60, and the
// last point inside is (39, 59).
constexpr TRect Bounds(Integer Left, Integer Top, Integer Width, Integer Height) {
  return {Left, Top, Left + Width, Top + Height};
}
