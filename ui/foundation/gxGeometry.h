// Geometry of the UI layer: rectangle, point, size and margin arithmetic on the class library's TRect,
// TPoint and TSize, single-precision records, and the persistent value classes TgxRect, TgxSize and
// TgxMargin with their stream forms.
//
// Rectangles are half-open (Left <= x < Right, Top <= y < Bottom); widths and heights may be negative.
// Every routine returns a new value; only the classes' Set and Load operations and gxPointsOffset
// change anything.
#pragma once

#include <vector>

#include "platform/forms/Geometry.h"
#include "ui/foundation/kxCoreClasses.h"

class TStream;

struct TkxPointF {
  Single X = 0;
  Single Y = 0;
};
struct TkxSizeF {
  Single cx = 0;
  Single cy = 0;
};
struct TkxRectF {
  Single Left = 0;
  Single Top = 0;
  Single Right = 0;
  Single Bottom = 0;
};

enum TgxPtInRectType { ptrtNone, ptrtArea, ptrtLeft, ptrtTop, ptrtRight, ptrtBottom };

inline constexpr TRect gxNullRect{0, 0, 0, 0};
inline constexpr TRect gxEmptyRect{0, 0, 0, 0};
inline constexpr TPoint gxNullPoint{0, 0};
inline constexpr TSize gxNullSize{0, 0};
inline constexpr TRect gxInvalidRect{-1, -1, -1, -1};
inline constexpr TRect gxSimpleRect{1, 1, 1, 1};
inline constexpr TPoint gxInvalidPoint{-1, -1};
inline constexpr TPoint gxSimplePoint{1, 1};

// Construction and parts
TRect gxRect(const TSize& ASize);
TRect gxRect(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom);
TRect gxRect(const TPoint& ATopLeft, const TPoint& ABottomRight);
TRect gxRectBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
TRect gxRectBounds(const TPoint& P, Integer AWidth, Integer AHeight);
Integer gxRectWidth(const TRect& R);
Integer gxRectHeight(const TRect& R);
Single gxRectWidth(const TkxRectF& R);
Single gxRectHeight(const TkxRectF& R);
TSize gxRectSize(const TRect& R);
TSize gxSize(const TRect& R);
TPoint gxRectLeftBottom(const TRect& R);
TPoint gxRectRightTop(const TRect& R);
TPoint gxRectCenter(const TRect& R); // halves rounded toward minus infinity
TkxPointF gxRectCenter(const TkxRectF& R);
Integer gxMarginsWidth(const TRect& AMargins);
Integer gxMarginsHeight(const TRect& AMargins);

// Tests
bool gxRectIsEmpty(const TRect& R);
bool gxRectIsNull(const TRect& R);
bool gxRectIsEqual(const TRect& R1, const TRect& R2);
bool gxRectPtIn(const TRect& R, const TPoint& P);
bool gxRectPtIn(const TRect& R, Integer X, Integer Y);
bool gxRectContain(const TRect& ABounds, const TRect& AInner);
bool gxRectIntersect(const TRect& R1, const TRect& R2);
bool gxPointIsEqual(const TPoint& P1, const TPoint& P2);
bool gxSizeIsEqual(const TSize& S1, const TSize& S2);
bool gxSizeIsEmpty(const TSize& S);
TgxPtInRectType gxRectPtInEx(const TRect& R, Integer X, Integer Y, Integer ALeftBorder, Integer ATopBorder,
                             Integer ARightBorder, Integer ABottomBorder);

// Transformations
// The intersection; gxNullRect and false when it is empty.
bool gxRectIntersect(TRect& AResult, const TRect& R1, const TRect& R2);
TRect gxRectUnion(const TRect& R1, const TRect& R2);
TkxRectF gxRectUnion(const TkxRectF& R1, const TkxRectF& R2);
TRect gxRectInflate(const TRect& R, Integer DX, Integer DY);
TRect gxRectInflate(const TRect& R, Integer ALeft, Integer ATop, Integer ARight, Integer ABottom);
TRect gxRectInflate(const TRect& R, Integer AValue);
TRect gxRectInflate(const TRect& R, const TRect& AMargins);
TRect gxRectContent(const TRect& R, const TRect& AMargins);
TkxRectF gxRectContent(const TkxRectF& R, const TkxRectF& AMargins);
TRect gxRectTransform(const TRect& R, Integer ALeftOffset, Integer ATopOffset, Integer ARightOffset,
                      Integer ABottomOffset);
TRect gxRectTransform(const TRect& R, const TRect& AOffsets);
TRect gxRectOffset(const TRect& R, const TPoint& P, bool APositive = true);
TRect gxRectOffset(const TRect& R, Integer DX, Integer DY, bool APositive = true);
TRect gxRectOffsetHorz(const TRect& R, Integer DX);
TRect gxRectOffsetVert(const TRect& R, Integer DY);
TRect gxRectInvert(const TRect& R);
TRect gxRectRotate(const TRect& R);
TRect gxRectAdjust(const TRect& R);
TRect gxRectSetLeft(const TRect& R, Integer X);
TRect gxRectSetLeft(const TRect& R, Integer X, Integer AWidth);
TRect gxRectSetTop(const TRect& R, Integer Y);
TRect gxRectSetTop(const TRect& R, Integer Y, Integer AHeight);
TRect gxRectSetRight(const TRect& R, Integer X);
TRect gxRectSetRight(const TRect& R, Integer X, Integer AWidth);
TRect gxRectSetBottom(const TRect& R, Integer Y);
TRect gxRectSetBottom(const TRect& R, Integer Y, Integer AHeight);
TRect gxRectSetWidth(const TRect& R, Integer AWidth);
TRect gxRectSetWidth(const TRect& R, Integer X, Integer AWidth);
TRect gxRectSetHeight(const TRect& R, Integer AHeight);
TRect gxRectSetSize(const TRect& R, Integer AWidth, Integer AHeight);
TRect gxRectSetSize(const TRect& R, const TSize& ASize);
TRect gxRectSetXPos(const TRect& R, Integer X1, Integer X2);
TRect gxRectSetYPos(const TRect& R, Integer Y1, Integer Y2);
TRect gxRectSetOrigin(const TRect& R, const TPoint& P);
TRect gxRectSetNullOrigin(const TRect& R);
TRect gxRectCenter(const TRect& R, const TSize& ASize);
TRect gxRectCenter(const TRect& R, Integer AWidth, Integer AHeight);
TRect gxRectCenterHorizontally(const TRect& R, Integer AWidth);
TRect gxRectCenterVertically(const TRect& R, Integer AHeight);
TRect gxRectProportionalStretch(const TRect& R, const TSize& ASize);
TRect gxRectProportionalStretch(const TRect& R, Integer AWidth, Integer AHeight);

// Points and sizes
TPoint gxPoint(Integer X, Integer Y);
TPoint gxPoint(const TSize& ASize);
TPoint gxPoint(const TkxPointF& P, bool ATruncate = true); // else rounded half to even
TPoint gxPointInvert(const TPoint& P);
TPoint gxPointOffset(const TPoint& P, Integer DX, Integer DY, bool APositive = true);
TPoint gxPointOffset(const TPoint& P, const TPoint& ADelta, bool APositive = true);
TPoint gxPointScale(const TPoint& P, Integer ANumerator, Integer ADenominator); // MulDiv
void gxPointsOffset(std::vector<TPoint>& APoints, Integer DX, Integer DY);
TSize gxSize(Integer ACX, Integer ACY);
TSize gxSizeMax(const TSize& S1, const TSize& S2);
// S made narrower or shorter to the aspect ratio AWidth : AHeight; unchanged when any side is not
// positive.
TSize gxSizeProportionalStretch(const TSize& S, Integer AWidth, Integer AHeight);
TkxPointF kxPointF(Single X, Single Y);
TkxPointF kxPointF(const TPoint& P);
TkxSizeF kxSizeF(Single ACX, Single ACY);
TkxRectF kxRectF(const TRect& R);
TkxRectF kxRectF(Single ALeft, Single ATop, Single ARight, Single ABottom);

// ---------------------------------------------------------------------------------------------------
// Persistent value classes

class TgxGeometryObject : public TgxOwnedPersistent {
  KX_CLASS(TgxGeometryObject, TgxOwnedPersistent)
 public:
  virtual void LoadFromStream(TStream* AStream);
  virtual void SaveToStream(TStream* AStream);
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  virtual void DoChange();

 private:
  TNotifyEvent FOnChange;
};

// A rectangle; 16 bytes in a stream (left, top, right, bottom as int32).
class TgxRect : public TgxGeometryObject {
  KX_CLASS(TgxRect, TgxGeometryObject)
 public:
  void LoadFromStream(TStream* AStream) override;
  void SaveToStream(TStream* AStream) override;

  const TRect& Rect() const { return FRect; }
  void SetRect(const TRect& Value);
  bool IsEqual(const TRect& R) const;
  bool IsEqual(const TgxRect* R) const;
  // 0 Left, 1 Top, 2 Right, anything else Bottom.
  Integer GetValue(Integer AIndex) const;
  // Indexes 0 to 3 replace a side; another index changes nothing.
  void SetValue(Integer AIndex, Integer AValue);
  Integer Left() const { return GetValue(0); }
  Integer Top() const { return GetValue(1); }
  Integer Right() const { return GetValue(2); }
  Integer Bottom() const { return GetValue(3); }
  void SetLeft(Integer V) { SetValue(0, V); }
  void SetTop(Integer V) { SetValue(1, V); }
  void SetRight(Integer V) { SetValue(2, V); }
  void SetBottom(Integer V) { SetValue(3, V); }

 protected:
  void DoAssign(TgxOwnedPersistent* Source) override;
  virtual void ValidateRect(TRect& R);

 private:
  TRect FRect;
};

// A size whose sides are never negative; 8 bytes in a stream (width, height as int32).
class TgxSize : public TgxGeometryObject {
  KX_CLASS(TgxSize, TgxGeometryObject)
 public:
  void Create(TPersistent* AOwner) override { Create(AOwner, 0, 0); }
  virtual void Create(TPersistent* AOwner, Integer ADefaultWidth, Integer ADefaultHeight);
  void LoadFromStream(TStream* AStream) override;
  void SaveToStream(TStream* AStream) override;

  TSize Size() const;
  virtual void SetSize(const TSize& Value);
  bool IsEqual(const TSize& S) const;
  bool IsEqual(const TgxSize* S) const;
  // 0 the height, anything else the width.
  virtual Integer GetValue(Integer AIndex) const;
  void SetValue(Integer AIndex, Integer AValue);
  virtual bool IsSizeStored(Integer AIndex) const;
  Integer Height() const { return GetValue(0); }
  Integer Width() const { return GetValue(1); }
  void SetHeight(Integer V) { SetValue(0, V); }
  void SetWidth(Integer V) { SetValue(1, V); }

 protected:
  void DoAssign(TgxOwnedPersistent* Source) override;

 private:
  TSize FDefaultSize;
  TSize FSize;
};

// Four margins; 16 bytes in a stream (left, top, right, bottom as int32). All (index 0) reads the common
// value of the four sides, or -1 when they differ.
class TgxMargin : public TgxGeometryObject {
  KX_CLASS(TgxMargin, TgxGeometryObject)
 public:
  void Create(TPersistent* AOwner) override { Create(AOwner, 0); }
  virtual void Create(TPersistent* AOwner, Integer ADefaultValue);
  void LoadFromStream(TStream* AStream) override;
  void SaveToStream(TStream* AStream) override;

  const TRect& Margin() const { return FMargin; }
  void SetMargin(const TRect& Value);
  bool IsEqual(const TgxMargin* AMargin) const;
  // 1 left, 2 top, 3 right, 4 bottom; anything else All.
  Integer GetValue(Integer AIndex) const;
  void SetValue(Integer AIndex, Integer AValue);
  bool IsMarginStored(Integer AIndex) const;
  Integer All() const { return GetValue(0); }
  Integer Left() const { return GetValue(1); }
  Integer Top() const { return GetValue(2); }
  Integer Right() const { return GetValue(3); }
  Integer Bottom() const { return GetValue(4); }
  void SetAll(Integer V) { SetValue(0, V); }
  void SetLeft(Integer V) { SetValue(1, V); }
  void SetTop(Integer V) { SetValue(2, V); }
  void SetRight(Integer V) { SetValue(3, V); }
  void SetBottom(Integer V) { SetValue(4, V); }

 protected:
  void DoAssign(TgxOwnedPersistent* Source) override;

 private:
  Integer FDefaultValue = 0;
  TRect FMargin;
};
