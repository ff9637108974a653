// The bevel.
#include "ui/controls/gxBevel.h"

// Draws a bevel through the look-and-feel painter and, with auto-size on, keeps a line shape as
// thin as that painter allows. Paint() hands the shape and style to the painter, while the setters
// store a new value and invalidate. Size flows through CanAutoSize(), which asks CanAutoWidth()
// and CanAutoHeight() which dimension may shrink. A look-and-feel change goes through its handler,
// because both the thickness and the drawing depend on the painter.
bool IsHorzLineShape(TkxBevelShape AShape) {
  return AShape == kxbsLineTop || AShape == kxbsLineBottom || AShape == kxbsLineCenteredVert;
}

bool IsVertLineShape(TkxBevelShape AShape) {
  return AShape == kxbsLineLeft || AShape == kxbsLineRight || AShape == kxbsLineCenteredHorz;
}

void TkxBevel::PublishProperties(TPropertyTable& T) {
  using C = TkxBevel;
  static const char16_t* const kShapeNames[] = {u"kxbsNone",
                                                u"kxbsBox",
                                                u"kxbsFrame",
                                                u"kxbsLineTop",
                                                u"kxbsLineBottom",
                                                u"kxbsLineLeft",
                                                u"kxbsLineRight",
                                                u"kxbsLineCenteredHorz",
                                                u"kxbsLineCenteredVert"};
  static const char16_t* const kStyleNames[] = {u"kxbsLowered", u"kxbsRaised"};
  T.Object(u"LookAndFeel", &C::LookAndFeel);
  T.Enum(u"Shape", &C::Shape, &C::SetShape, kShapeNames).Default(kxbsBox);
  T.Enum(u"Style", &C::Style, &C::SetStyle, kStyleNames).Default(kxbsLowered);
}

void TkxCustomBevel::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FLookAndFeel = New<TgxLookAndFeel>(static_cast<TPersistent*>(this));
  FLookAndFeel->SetOnChanged([this](TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AValues) {
    LookAndFeelChangeHandler(Sender, AValues);
  });
  FgxCanvas = New<TgxCanvas>(Canvas());
  FShape = kxbsBox;
  SetBounds(Left(), Top(), 50, 50);
}

void TkxCustomBevel::Destroy() {
  // The canvas is built over the inherited Canvas(), so it goes before the inherited teardown.
  FreeAndNil(FgxCanvas);
  FreeAndNil(FLookAndFeel);
  Inherited::Destroy();
}

// Alignments such as alLeft or alClient dictate the height, so a horizontal line may choose its
// own only under the four listed here.
bool TkxCustomBevel::CanAutoHeight(TkxBevelShape AShape) {
  return IsHorzLineShape(AShape) &&
         (Align() == alNone || Align() == alTop || Align() == alBottom || Align() == alCustom);
}

bool TkxCustomBevel::CanAutoWidth(TkxBevelShape AShape) {
  return IsVertLineShape(AShape) &&
         (Align() == alNone || Align() == alLeft || Align() == alRight || Align() == alCustom);
}

// Only the thickness of a line is replaced; its length stays as requested. Returning false for
// boxes, frames and unsuitable alignments leaves both dimensions alone.
bool TkxCustomBevel::CanAutoSize(Integer& NewWidth, Integer& NewHeight) {
  if (CanAutoWidth(FShape))
    NewWidth = LookAndFeelPainter()->GetBevelMinimalShapeSize(FShape).cx;
  else if (CanAutoHeight(FShape))
    NewHeight = LookAndFeelPainter()->GetBevelMinimalShapeSize(FShape).cy;
  else
    return false;
  return true;
}

void TkxCustomBevel::LookAndFeelChangeHandler(TgxLookAndFeel*, const TgxLookAndFeelValues&) {
  if (ComponentState().Contains(csDestroying)) return;
  if (AutoSize()) AdjustSize();
  Invalidate();
}

void TkxCustomBevel::SetShape(TkxBevelShape Value) {
  if (FShape == Value) return;
  const TkxBevelShape APrevious = FShape;
  FShape = Value;
  if (AutoSize()) {
    // A line that turns by ninety degrees keeps its length: 50 wide by 2 high becomes 2 wide by 50
    // high. Both tests can hold together only under alNone or alCustom.
    if ((CanAutoHeight(APrevious) && CanAutoWidth(Value)) ||
        (CanAutoWidth(APrevious) && CanAutoHeight(Value)))
      SetBounds(Left(), Top(), Height(), Width());
    else
      AdjustSize();
  }
  Invalidate();
}

void TkxCustomBevel::SetStyle(TkxBevelStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Invalidate();
}

void TkxCustomBevel::Paint() {
  const TRect R = ClientRect();
  // A bevel without a shape draws nothing at run time; the hatch keeps it visible in the designer.
  if (FShape != kxbsNone)
    LookAndFeelPainter()->DrawBevelShape(FgxCanvas, R, FShape, FStyle);
  else if (ComponentState().Contains(csDesigning))
    gxDrawHatchRect(FgxCanvas, R, TColor(RGB(163, 200, 237)));
}
