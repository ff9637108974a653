#include "platform/forms/ExtCtrlsBevel.h"

#include "platform/runtime/TypInfo.h"

void TBevel::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FControlStyle.Include(csReplicatable);
  SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape Value) {
  if (Value == FShape) return;
  FShape = Value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Invalidate();
}

void TBevel::Paint() {
  TCanvas* c = Canvas();
  // The first colour takes the top and left, the second the bottom and right.
  TColor first = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
  TColor second = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
  const Integer w = Width(), h = Height();
  auto fill = [c](TColor Color, Integer L, Integer T, Integer R, Integer B) {
    c->Brush()->SetColor(Color);
    c->FillRect(TRect(L, T, R, B));
  };
  // A one-pixel outline of (L, T, R, B): top and left in A, bottom and right in B.
  auto outline = [&](TColor A, TColor B, Integer L, Integer T, Integer R, Integer Bm) {
    fill(A, L, T, R - 1, T + 1);
    fill(A, L, T, L + 1, Bm - 1);
    fill(B, R - 1, T, R, Bm);
    fill(B, L, Bm - 1, R, Bm);
  };
  switch (FShape) {
  case bsBox:
    outline(first, second, 0, 0, w, h);
    break;
  case bsFrame:
    // Two outlines one pixel apart give the etched groove (or ridge).
    outline(second, second, 1, 1, w, h);
    outline(first, first, 0, 0, w - 1, h - 1);
    break;
  case bsTopLine:
    fill(first, 0, 0, w, 1);
    fill(second, 0, 1, w, 2);
    break;
  case bsBottomLine:
    fill(first, 0, h - 2, w, h - 1);
    fill(second, 0, h - 1, w, h);
    break;
  case bsLeftLine:
    fill(first, 0, 0, 1, h);
    fill(second, 1, 0, 2, h);
    break;
  case bsRightLine:
    fill(first, w - 2, 0, w - 1, h);
    fill(second, w - 1, 0, w, h);
    break;
  case bsSpacer:
    break;
  }
}

void TBevel::PublishProperties(TPropertyTable& T) {
  using C = TBevel;
  static const char16_t* const kShapeNames[] = {u"bsBox",      u"bsFrame",     u"bsTopLine", u"bsBottomLine",
                                                u"bsLeftLine", u"bsRightLine", u"bsSpacer"};
  static const char16_t* const kStyleNames[] = {u"bsLowered", u"bsRaised"};
  T.Enum(u"Shape", &C::Shape, &C::SetShape, kShapeNames).Default(bsBox);
  T.Enum(u"Style", &C::Style, &C::SetStyle, kStyleNames).Default(bsLowered);
}
