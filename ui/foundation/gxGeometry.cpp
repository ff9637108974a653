/*
 * Does integer and single-precision arithmetic on rectangles, points and sizes, and implements
 * three persistent value objects that hold a rectangle, a size and four margins. The free
 * functions keep no state: short overloads forward to a fuller one, and two integer operations,
 * union and content, go through their single-precision versions and truncate back. In the value
 * objects, loading, assignment and the indexed setters lead to a compare-then-store step that
 * calls DoChange only when the stored value really changes. A static object at the end ties class
 * registration to the lifetime of the program.
 */
#include "ui/foundation/gxGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Collections.h"
#include "platform/runtime/Streams.h"
#include "ui/foundation/kxCore.h"

namespace {

// Half of a sum, rounded toward minus infinity (an arithmetic shift).
Integer FloorHalf(Int64 Sum) {
  // The sum arrives as Int64, so adding two large coordinates cannot wrap. The shift matters for
  // negative odd sums: -3 gives -2, where division by 2 would give -1, so centering does not shift
  // its rounding direction at zero.
  return static_cast<Integer>(Sum >> 1);
}

// Rounds toward zero, so -2.5 becomes -2. The value must fit an Integer after truncation, since
// the cast does not clamp.
Integer Trunc32(Single V) {
  return static_cast<Integer>(std::trunc(V));
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Construction and parts

TRect gxRect(const TSize& ASize) {
  return TRect(0, 0, ASize.cx, ASize.cy);
}

TRect gxRect(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom) {
  return TRect(ALeft, ATop, ARight, ABottom);
}

TRect gxRect(const TPoint& ATopLeft, const TPoint& ABottomRight) {
  return TRect(ATopLeft, ABottomRight);
}

TRect gxRectBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // Right and bottom are exclusive, so they are origin plus extent: left 10 with width 5 gives
  // right 15, and the last column inside is 14.
  return TRect(ALeft, ATop, ALeft + AWidth, ATop + AHeight);
}

TRect gxRectBounds(const TPoint& P, Integer AWidth, Integer AHeight) {
  return gxRectBounds(P.X, P.Y, AWidth, AHeight);
}

Integer gxRectWidth(const TRect& R) {
  return R.Right - R.Left;
}

Integer gxRectHeight(const TRect& R) {
  return R.Bottom - R.Top;
}

Single gxRectWidth(const TkxRectF& R) {
  return R.Right - R.Left;
}

Single gxRectHeight(const TkxRectF& R) {
  return R.Bottom - R.Top;
}

TSize gxRectSize(const TRect& R) {
  return TSize(gxRectWidth(R), gxRectHeight(R));
}

TSize gxSize(const TRect& R) {
  return gxRectSize(R);
}

TPoint gxRectLeftBottom(const TRect& R) {
  return TPoint(R.Left, R.Bottom);
}

TPoint gxRectRightTop(const TRect& R) {
  return TPoint(R.Right, R.Top);
}

TPoint gxRectCenter(const TRect& R) {
  // One operand is widened before the addition, so the whole sum is computed in 64 bits. Edges -3
  // and 0 give a center of -2.
  return TPoint(FloorHalf(Int64(R.Left) + R.Right), FloorHalf(Int64(R.Top) + R.Bottom));
}

TkxPointF gxRectCenter(const TkxRectF& R) {
  // Unlike the integer overload this keeps the fraction: edges 0 and 5 give 2.5, not 2.
  return TkxPointF{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

Integer gxMarginsWidth(const TRect& AMargins) {
  // AMargins is a TRect used as four separate amounts, so the total is left plus right, not the
  // difference gxRectWidth takes.
  return AMargins.Left + AMargins.Right;
}

Integer gxMarginsHeight(const TRect& AMargins) {
  return AMargins.Top + AMargins.Bottom;
}

// ---------------------------------------------------------------------------------------------------
// Tests

bool gxRectIsEmpty(const TRect& R) {
  // Inverted rectangles count as empty too, as does one with a single collapsed axis. gxRectIsNull
  // is stricter: (5, 5, 5, 5) is empty but not null.
  return R.Right <= R.Left || R.Bottom <= R.Top;
}

bool gxRectIsNull(const TRect& R) {
  return R.Left == 0 && R.Top == 0 && R.Right == 0 && R.Bottom == 0;
}

bool gxRectIsEqual(const TRect& R1, const TRect& R2) {
  return R1 == R2;
}

bool gxRectPtIn(const TRect& R, const TPoint& P) {
  return gxRectPtIn(R, P.X, P.Y);
}

bool gxRectPtIn(const TRect& R, Integer X, Integer Y) {
  // The right and bottom edges are outside, so adjoining rectangles never both claim a point. An
  // empty or inverted rectangle contains no point.
  return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

bool gxRectContain(const TRect& ABounds, const TRect& AInner) {
  // Shared edges are allowed, so a rectangle contains itself. AInner is not tested for emptiness;
  // only its four edges are compared.
  return AInner.Left >= ABounds.Left && AInner.Right <= ABounds.Right && AInner.Top >= ABounds.Top &&
         AInner.Bottom <= ABounds.Bottom;
}

bool gxRectIntersect(const TRect& R1, const TRect& R2) {
  // The three-argument overload does the work; the intersection itself is discarded.
  TRect Dummy;
  return gxRectIntersect(Dummy, R1, R2);
}

bool gxPointIsEqual(const TPoint& P1, const TPoint& P2) {
  return P1 == P2;
}

bool gxSizeIsEqual(const TSize& S1, const TSize& S2) {
  return S1 == S2;
}

bool gxSizeIsEmpty(const TSize& S) {
  // Both sides must be zero: 0 by 5 is not empty here, whereas gxRectIsEmpty needs just one
  // collapsed axis.
  return S == gxNullSize;
}

// Classifies a point as inside, in one of the four border zones around the rectangle, or outside
// both. The order of the tests decides the corners, where two zones overlap: right wins over
// bottom, bottom over left, left over top.
TgxPtInRectType gxRectPtInEx(const TRect& R, Integer X, Integer Y, Integer ALeftBorder, Integer ATopBorder,
                             Integer ARightBorder, Integer ABottomBorder) {
  if (gxRectPtIn(R, X, Y)) return ptrtArea;
  // Rejecting points beyond the outer frame first is what lets the later tests look at one axis
  // each.
  if (!gxRectPtIn(gxRectInflate(R, ALeftBorder, ATopBorder, ARightBorder, ABottomBorder), X, Y))
    return ptrtNone;
  // D is the signed distance from an edge, and the band lies on both sides of it. For (0, 0, 100,
  // 50) with borders of 5, the point (98, 52) has D = -2 from the right edge and is reported as
  // ptrtRight, though it lies below the bottom.
  auto InBand = [](Int64 D, Integer Border) { return -Border <= D && D < Border; };
  if (InBand(Int64(X) - R.Right, ARightBorder)) return ptrtRight;
  if (InBand(Int64(Y) - R.Bottom, ABottomBorder)) return ptrtBottom;
  if (InBand(Int64(X) - R.Left, ALeftBorder)) return ptrtLeft;
  // With non-negative borders only points above the top edge are left: the earlier tests have
  // taken those past the right, bottom and left sides.
  return ptrtTop;
}

// ---------------------------------------------------------------------------------------------------
// Transformations

bool gxRectIntersect(TRect& AResult, const TRect& R1, const TRect& R2) {
  // The new value is built in full before it is assigned, so AResult may be the same object as R1
  // or R2.
  AResult = TRect(std::max(R1.Left, R2.Left), std::max(R1.Top, R2.Top), std::min(R1.Right, R2.Right),
                  std::min(R1.Bottom, R2.Bottom));
  // Rectangles that merely touch do not intersect: (0, 0, 10, 10) and (10, 0, 20, 10) give left 10
  // and right 10. The result is then reset, so callers never see inverted edges.
  if (AResult.Left >= AResult.Right || AResult.Top >= AResult.Bottom) {
    AResult = gxNullRect;
    return false;
  }
  return true;
}

TkxRectF gxRectUnion(const TkxRectF& R1, const TkxRectF& R2) {
  // Only R2 is tested, so the argument order matters: an empty R2 yields R1 unchanged, while the
  // edges of an empty R1 still take part. (0, 0, 0, 0) with (10, 10, 20, 20) gives (0, 0, 20, 20).
  if (gxRectWidth(R2) <= 0 || gxRectHeight(R2) <= 0) return R1;
  return TkxRectF{std::min(R1.Left, R2.Left), std::min(R1.Top, R2.Top), std::max(R1.Right, R2.Right),
                  std::max(R1.Bottom, R2.Bottom)};
}

TRect gxRectUnion(const TRect& R1, const TRect& R2) {
  // Inherits the treatment of an empty R2 from the single-precision overload. Single represents
  // whole numbers exactly up to 16777216 in magnitude, so within that range the round trip does
  // not alter an edge.
  TkxRectF U = gxRectUnion(kxRectF(R1), kxRectF(R2));
  return TRect(Trunc32(U.Left), Trunc32(U.Top), Trunc32(U.Right), Trunc32(U.Bottom));
}

TRect gxRectInflate(const TRect& R, Integer DX, Integer DY) {
  // Each side moves, so the width grows by twice DX: (10, 10, 20, 20) with 3 and 0 becomes (7, 10,
  // 23, 20). Negative amounts shrink.
  return TRect(R.Left - DX, R.Top - DY, R.Right + DX, R.Bottom + DY);
}

TRect gxRectInflate(const TRect& R, Integer ALeft, Integer ATop, Integer ARight, Integer ABottom) {
  return TRect(R.Left - ALeft, R.Top - ATop, R.Right + ARight, R.Bottom + ABottom);
}

TRect gxRectInflate(const TRect& R, Integer AValue) {
  return gxRectInflate(R, AValue, AValue, AValue, AValue);
}

TRect gxRectInflate(const TRect& R, const TRect& AMargins) {
  return gxRectInflate(R, AMargins.Left, AMargins.Top, AMargins.Right, AMargins.Bottom);
}

TkxRectF gxRectContent(const TkxRectF& R, const TkxRectF& AMargins) {
  // The inverse of inflating by margins. Nothing is clamped, so margins larger than the rectangle
  // give inverted edges: width 10 with 6 on each side leaves width -2.
  return TkxRectF{R.Left + AMargins.Left, R.Top + AMargins.Top, R.Right - AMargins.Right,
                  R.Bottom - AMargins.Bottom};
}

TRect gxRectContent(const TRect& R, const TRect& AMargins) {
  TkxRectF C = gxRectContent(kxRectF(R), kxRectF(AMargins));
  return TRect(Trunc32(C.Left), Trunc32(C.Top), Trunc32(C.Right), Trunc32(C.Bottom));
}

TRect gxRectTransform(const TRect& R, Integer ALeftOffset, Integer ATopOffset, Integer ARightOffset,
                      Integer ABottomOffset) {
  // All four offsets are added, so a positive left offset moves the left edge right, the opposite
  // of gxRectInflate.
  return TRect(R.Left + ALeftOffset, R.Top + ATopOffset, R.Right + ARightOffset, R.Bottom + ABottomOffset);
}

TRect gxRectTransform(const TRect& R, const TRect& AOffsets) {
  return gxRectTransform(R, AOffsets.Left, AOffsets.Top, AOffsets.Right, AOffsets.Bottom);
}

TRect gxRectOffset(const TRect& R, const TPoint& P, bool APositive) {
  return gxRectOffset(R, P.X, P.Y, APositive);
}

TRect gxRectOffset(const TRect& R, Integer DX, Integer DY, bool APositive) {
  // A false APositive reverses the shift, so the same delta can undo an earlier offset.
  if (!APositive) {
    DX = -DX;
    DY = -DY;
  }
  return TRect(R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY);
}

TRect gxRectOffsetHorz(const TRect& R, Integer DX) {
  return gxRectOffset(R, DX, 0);
}

TRect gxRectOffsetVert(const TRect& R, Integer DY) {
  return gxRectOffset(R, 0, DY);
}

TRect gxRectInvert(const TRect& R) {
  // Negates each edge in place, so an ordered rectangle comes out inverted: (1, 2, 5, 8) gives
  // (-1, -2, -5, -8). gxRectAdjust puts the edges back in order.
  return TRect(-R.Left, -R.Top, -R.Right, -R.Bottom);
}

TRect gxRectRotate(const TRect& R) {
  // Swaps the axes rather than turning about a center: (1, 2, 5, 8), 4 wide and 6 high, becomes
  // (2, 1, 8, 5), 6 wide and 4 high.
  return TRect(R.Top, R.Left, R.Bottom, R.Right);
}

TRect gxRectAdjust(const TRect& R) {
  return TRect(std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right),
               std::max(R.Top, R.Bottom));
}

TRect gxRectSetLeft(const TRect& R, Integer X) {
  // Passing the current width makes this a move, not a resize. The top, right and bottom setters
  // without an extent work the same way.
  return gxRectSetLeft(R, X, gxRectWidth(R));
}

TRect gxRectSetLeft(const TRect& R, Integer X, Integer AWidth) {
  return TRect(X, R.Top, X + AWidth, R.Bottom);
}

TRect gxRectSetTop(const TRect& R, Integer Y) {
  return gxRectSetTop(R, Y, gxRectHeight(R));
}

TRect gxRectSetTop(const TRect& R, Integer Y, Integer AHeight) {
  return TRect(R.Left, Y, R.Right, Y + AHeight);
}

TRect gxRectSetRight(const TRect& R, Integer X) {
  return gxRectSetRight(R, X, gxRectWidth(R));
}

TRect gxRectSetRight(const TRect& R, Integer X, Integer AWidth) {
  // Anchored at the right edge, so the left one is derived: X = 100 with width 30 gives left 70.
  return TRect(X - AWidth, R.Top, X, R.Bottom);
}

TRect gxRectSetBottom(const TRect& R, Integer Y) {
  return gxRectSetBottom(R, Y, gxRectHeight(R));
}

TRect gxRectSetBottom(const TRect& R, Integer Y, Integer AHeight) {
  return TRect(R.Left, Y - AHeight, R.Right, Y);
}

TRect gxRectSetWidth(const TRect& R, Integer AWidth) {
  return TRect(R.Left, R.Top, R.Left + AWidth, R.Bottom);
}

TRect gxRectSetWidth(const TRect& R, Integer X, Integer AWidth) {
  return gxRectSetLeft(R, X, AWidth);
}

TRect gxRectSetHeight(const TRect& R, Integer AHeight) {
  return TRect(R.Left, R.Top, R.Right, R.Top + AHeight);
}

TRect gxRectSetSize(const TRect& R, Integer AWidth, Integer AHeight) {
  return TRect(R.Left, R.Top, R.Left + AWidth, R.Top + AHeight);
}

TRect gxRectSetSize(const TRect& R, const TSize& ASize) {
  return gxRectSetSize(R, ASize.cx, ASize.cy);
}

TRect gxRectSetXPos(const TRect& R, Integer X1, Integer X2) {
  // Both edges are taken as given, without ordering them.
  return TRect(X1, R.Top, X2, R.Bottom);
}

TRect gxRectSetYPos(const TRect& R, Integer Y1, Integer Y2) {
  return TRect(R.Left, Y1, R.Right, Y2);
}

TRect gxRectSetOrigin(const TRect& R, const TPoint& P) {
  // Offsetting by the distance to P moves the rectangle and keeps its width and height.
  return gxRectOffset(R, P.X - R.Left, P.Y - R.Top);
}

TRect gxRectSetNullOrigin(const TRect& R) {
  return gxRectSetOrigin(R, gxNullPoint);
}

TRect gxRectCenter(const TRect& R, const TSize& ASize) {
  return gxRectCenter(R, ASize.cx, ASize.cy);
}

TRect gxRectCenter(const TRect& R, Integer AWidth, Integer AHeight) {
  // Each step changes one axis and leaves the other alone, so their order does not affect the
  // result.
  return gxRectCenterVertically(gxRectCenterHorizontally(R, AWidth), AHeight);
}

TRect gxRectCenterHorizontally(const TRect& R, Integer AWidth) {
  // Half of the free space goes to the left. In 0 to 10, width 5 gives 2 to 7; a width of 15
  // overhangs and gives -3 to 12, since nothing is clamped. The right edge comes from the left, so
  // the width is exact.
  const Integer Left = FloorHalf(Int64(R.Left) + R.Right - AWidth);
  return TRect(Left, R.Top, Left + AWidth, R.Bottom);
}

TRect gxRectCenterVertically(const TRect& R, Integer AHeight) {
  const Integer Top = FloorHalf(Int64(R.Top) + R.Bottom - AHeight);
  return TRect(R.Left, Top, R.Right, Top + AHeight);
}

TRect gxRectProportionalStretch(const TRect& R, const TSize& ASize) {
  return gxRectProportionalStretch(R, ASize.cx, ASize.cy);
}

TRect gxRectProportionalStretch(const TRect& R, Integer AWidth, Integer AHeight) {
  TSize S = gxSizeProportionalStretch(gxRectSize(R), AWidth, AHeight);
  // The fitted size stays at the top left corner; center it separately if that is wanted.
  return gxRectBounds(R.Left, R.Top, S.cx, S.cy);
}

// ---------------------------------------------------------------------------------------------------
// Points and sizes

TPoint gxPoint(Integer X, Integer Y) {
  return TPoint(X, Y);
}

TPoint gxPoint(const TSize& ASize) {
  return TPoint(ASize.cx, ASize.cy);
}

TPoint gxPoint(const TkxPointF& P, bool ATruncate) {
  if (ATruncate) return TPoint(static_cast<Integer>(Trunc(P.X)), static_cast<Integer>(Trunc(P.Y)));
  return TPoint(static_cast<Integer>(Round(P.X)), static_cast<Integer>(Round(P.Y)));
}

TPoint gxPointInvert(const TPoint& P) {
  return TPoint(-P.X, -P.Y);
}

TPoint gxPointOffset(const TPoint& P, Integer DX, Integer DY, bool APositive) {
  return APositive ? TPoint(P.X + DX, P.Y + DY) : TPoint(P.X - DX, P.Y - DY);
}

TPoint gxPointOffset(const TPoint& P, const TPoint& ADelta, bool APositive) {
  return gxPointOffset(P, ADelta.X, ADelta.Y, APositive);
}

TPoint gxPointScale(const TPoint& P, Integer ANumerator, Integer ADenominator) {
  return TPoint(MulDiv(P.X, ANumerator, ADenominator), MulDiv(P.Y, ANumerator, ADenominator));
}

void gxPointsOffset(std::vector<TPoint>& APoints, Integer DX, Integer DY) {
  for (TPoint& P : APoints)
    P = gxPointOffset(P, DX, DY);
}

TSize gxSize(Integer ACX, Integer ACY) {
  return TSize(ACX, ACY);
}

TSize gxSizeMax(const TSize& S1, const TSize& S2) {
  return TSize(std::max(S1.cx, S2.cx), std::max(S1.cy, S2.cy));
}

TSize gxSizeProportionalStretch(const TSize& S, Integer AWidth, Integer AHeight) {
  // This guard also keeps both divisions below away from zero.
  if (S.cx <= 0 || S.cy <= 0 || AWidth <= 0 || AHeight <= 0) return S;
  const Double Ratio = static_cast<Double>(AWidth) / AHeight;
  // S is too wide for the ratio, so the height is kept and the width cut: 100 by 50 at 1:1 gives
  // 50 by 50.
  if (static_cast<Double>(S.cx) / S.cy >= Ratio)
    return TSize(static_cast<Integer>(Trunc(S.cy * Ratio)), S.cy);
  // S is too tall, so the width is kept: 100 by 100 at 16:9 gives 100 by 56, from 56.25 truncated.
  return TSize(S.cx, static_cast<Integer>(Trunc(S.cx / Ratio)));
}

TkxPointF kxPointF(Single X, Single Y) {
  return TkxPointF{X, Y};
}

TkxPointF kxPointF(const TPoint& P) {
  return TkxPointF{static_cast<Single>(P.X), static_cast<Single>(P.Y)};
}

TkxSizeF kxSizeF(Single ACX, Single ACY) {
  return TkxSizeF{ACX, ACY};
}

TkxRectF kxRectF(const TRect& R) {
  return TkxRectF{static_cast<Single>(R.Left), static_cast<Single>(R.Top), static_cast<Single>(R.Right),
                  static_cast<Single>(R.Bottom)};
}

TkxRectF kxRectF(Single ALeft, Single ATop, Single ARight, Single ABottom) {
  return TkxRectF{ALeft, ATop, ARight, ABottom};
}

// ---------------------------------------------------------------------------------------------------
// Value classes

namespace {

// Decodes 32-bit integers stored low byte first, independent of the byte order of the machine.
// ACount must not exceed 4, the capacity of the 16-byte buffer. Assembling in Cardinal keeps the
// shift into the top bit unsigned; bytes FF FF FF FF come out as -1.
void ReadInts(TStream* AStream, Integer* AValues, Integer ACount) {
  Byte B[16];
  AStream->ReadBuffer(B, 4 * ACount);
  for (Integer I = 0; I < ACount; ++I)
    AValues[I] = static_cast<Integer>(Cardinal(B[4 * I]) | Cardinal(B[4 * I + 1]) << 8 |
                                      Cardinal(B[4 * I + 2]) << 16 | Cardinal(B[4 * I + 3]) << 24);
}

// The order of the values is the stream format, so it must match the order in which the loading
// methods index their array.
void WriteInts(TStream* AStream, const Integer* AValues, Integer ACount) {
  for (Integer I = 0; I < ACount; ++I)
    WriteIntegerToStream(AStream, AValues[I]);
}

} // namespace

// The base class has no value of its own, so loading and saving are empty until a descendant
// overrides them.
void TgxGeometryObject::LoadFromStream(TStream*) {}

void TgxGeometryObject::SaveToStream(TStream*) {}

void TgxGeometryObject::DoChange() {
  // The setters store the new value before coming here, so a handler that reads the sender sees
  // the new state.
  kxCallNotify(FOnChange, this);
}

void TgxRect::LoadFromStream(TStream* AStream) {
  Integer V[4];
  ReadInts(AStream, V, 4);
  // Using the setter means loaded data is validated like any other, and loading an identical
  // rectangle raises no change.
  SetRect(TRect(V[0], V[1], V[2], V[3]));
}

void TgxRect::SaveToStream(TStream* AStream) {
  const Integer V[4] = {FRect.Left, FRect.Top, FRect.Right, FRect.Bottom};
  WriteInts(AStream, V, 4);
}

void TgxRect::SetRect(const TRect& Value) {
  TRect R = Value;
  // Validation works on a copy and runs before the comparison, so a value that is corrected back
  // to the current one does not notify.
  ValidateRect(R);
  if (R == FRect) return;
  FRect = R;
  DoChange();
}

bool TgxRect::IsEqual(const TRect& R) const {
  return FRect == R;
}

bool TgxRect::IsEqual(const TgxRect* R) const {
  return R && FRect == R->FRect;
}

Integer TgxRect::GetValue(Integer AIndex) const {
  switch (AIndex) {
  case 0:
    return FRect.Left;
  case 1:
    return FRect.Top;
  case 2:
    return FRect.Right;
  default:
    return FRect.Bottom;
  }
}

void TgxRect::SetValue(Integer AIndex, Integer AValue) {
  // Edits a copy and hands it to SetRect, so changing one side takes the same validation and
  // notification path as replacing the rectangle.
  TRect R = FRect;
  switch (AIndex) {
  case 0:
    R.Left = AValue;
    break;
  case 1:
    R.Top = AValue;
    break;
  case 2:
    R.Right = AValue;
    break;
  case 3:
    R.Bottom = AValue;
    break;
  default:
    break;
  }
  SetRect(R);
}

void TgxRect::DoAssign(TgxOwnedPersistent* Source) {
  Inherited::DoAssign(Source);
  // A source of another class, or null, makes the cast yield null and leaves the rectangle alone.
  if (auto* S = dynamic_cast<TgxRect*>(Source)) SetRect(S->Rect());
}

// Hook for descendants, which may adjust the rectangle in place before it is compared and stored.
void TgxRect::ValidateRect(TRect&) {}

void TgxSize::Create(TPersistent* AOwner, Integer ADefaultWidth, Integer ADefaultHeight) {
  Inherited::Create(AOwner);
  FDefaultSize = TSize(ADefaultWidth, ADefaultHeight);
  // Written directly rather than through SetSize, so creation raises no change notification.
  // IsSizeStored later compares against the default kept here.
  FSize = FDefaultSize;
}

void TgxSize::LoadFromStream(TStream* AStream) {
  Integer V[2];
  ReadInts(AStream, V, 2);
  SetSize(TSize(V[0], V[1]));
}

void TgxSize::SaveToStream(TStream* AStream) {
  const Integer V[2] = {FSize.cx, FSize.cy};
  WriteInts(AStream, V, 2);
}

TSize TgxSize::Size() const {
  // Reads through the virtual GetValue, so a descendant that overrides it also affects Size,
  // IsEqual, SetValue and assignment. SaveToStream and IsSizeStored use the raw field instead.
  return TSize(GetValue(1), GetValue(0));
}

void TgxSize::SetSize(const TSize& Value) {
  // Negative sides become 0 before the comparison: -5 by 20 is stored as 0 by 20, and setting it
  // again does not notify.
  TSize S(std::max(Value.cx, 0), std::max(Value.cy, 0));
  if (S == FSize) return;
  FSize = S;
  DoChange();
}

bool TgxSize::IsEqual(const TSize& S) const {
  return Size() == S;
}

bool TgxSize::IsEqual(const TgxSize* S) const {
  return S && Size() == S->Size();
}

Integer TgxSize::GetValue(Integer AIndex) const {
  return AIndex == 0 ? FSize.cy : FSize.cx;
}

void TgxSize::SetValue(Integer AIndex, Integer AValue) {
  TSize S = Size();
  if (AIndex != 0)
    S.cx = AValue;
  else
    S.cy = AValue;
  SetSize(S);
}

bool TgxSize::IsSizeStored(Integer AIndex) const {
  // Each side is judged alone, so changing only the width leaves the height unstored.
  return AIndex != 0 ? FSize.cx != FDefaultSize.cx : FSize.cy != FDefaultSize.cy;
}

void TgxSize::DoAssign(TgxOwnedPersistent* Source) {
  Inherited::DoAssign(Source);
  if (auto* S = dynamic_cast<TgxSize*>(Source)) SetSize(S->Size());
}

void TgxMargin::Create(TPersistent* AOwner, Integer ADefaultValue) {
  Inherited::Create(AOwner);
  FDefaultValue = ADefaultValue;
  // Goes through the All index, so DoChange runs during creation when the default differs from the
  // common value read at that point.
  SetValue(0, ADefaultValue);
}

void TgxMargin::LoadFromStream(TStream* AStream) {
  Integer V[4];
  ReadInts(AStream, V, 4);
  SetMargin(TRect(V[0], V[1], V[2], V[3]));
}

void TgxMargin::SaveToStream(TStream* AStream) {
  const Integer V[4] = {FMargin.Left, FMargin.Top, FMargin.Right, FMargin.Bottom};
  WriteInts(AStream, V, 4);
}

void TgxMargin::SetMargin(const TRect& Value) {
  if (Value == FMargin) return;
  FMargin = Value;
  DoChange();
}

bool TgxMargin::IsEqual(const TgxMargin* AMargin) const {
  return AMargin && FMargin == AMargin->FMargin;
}

Integer TgxMargin::GetValue(Integer AIndex) const {
  switch (AIndex) {
  case 1:
    return FMargin.Left;
  case 2:
    return FMargin.Top;
  case 3:
    return FMargin.Right;
  case 4:
    return FMargin.Bottom;
  default:
    // -1 doubles as the mark for differing sides: (3, 3, 3, 3) reads 3 and (3, 3, 3, 4) reads -1.
    // Four sides of -1 read the same as mixed ones.
    if (FMargin.Left == FMargin.Top && FMargin.Left == FMargin.Right && FMargin.Left == FMargin.Bottom)
      return FMargin.Left;
    return -1;
  }
}

void TgxMargin::SetValue(Integer AIndex, Integer AValue) {
  // Besides suppressing needless notifications, this protects mixed margins: All reads -1 for
  // them, so writing that -1 back returns here instead of flattening the sides.
  if (AValue == GetValue(AIndex)) return;
  switch (AIndex) {
  case 1:
    FMargin.Left = AValue;
    break;
  case 2:
    FMargin.Top = AValue;
    break;
  case 3:
    FMargin.Right = AValue;
    break;
  case 4:
    FMargin.Bottom = AValue;
    break;
  default:
    FMargin = TRect(AValue, AValue, AValue, AValue);
    break;
  }
  DoChange();
}

bool TgxMargin::IsMarginStored(Integer AIndex) const {
  // With a default of 0, margins of 3 all round store All and no single side. Mixed margins read
  // as -1, which differs from 0, so All is stored along with the sides.
  if (AIndex < 1 || AIndex > 4) return GetValue(0) != FDefaultValue;
  // Single sides are stored only when All cannot express them.
  return GetValue(0) == -1;
}

void TgxMargin::DoAssign(TgxOwnedPersistent* Source) {
  Inherited::DoAssign(Source);
  if (auto* S = dynamic_cast<TgxMargin*>(Source)) SetMargin(S->Margin());
}

// ---------------------------------------------------------------------------------------------------
// The unit registers TgxRect for streaming by class name.

namespace {

struct TGeometryUnit {
  // Runs during static initialization, so the class registry must already be usable then; the
  // destructor withdraws the class at program end.
  TGeometryUnit() { RegisterClass(TgxRect::StaticClass()); }
  ~TGeometryUnit() { UnRegisterClass(TgxRect::StaticClass()); }
};

// Exists only for the effects of its constructor and destructor; removing it would leave TgxRect
// unregistered by this unit.
const TGeometryUnit GeometryUnit;

} // namespace
