// The bevel: a windowless decoration that draws a box, a frame or a single line with the look-and-feel
// painter's bevel drawing, and can size a line to the painter's minimal thickness.
#pragma once

#include "platform/forms/Controls.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/skins/gxLookAndFeelPainters.h"
#include "ui/skins/gxLookAndFeels.h"

// A horizontal line along the top or bottom, or centred vertically.
bool IsHorzLineShape(TkxBevelShape AShape);
// A vertical line along the left or right side, or centred horizontally.
bool IsVertLineShape(TkxBevelShape AShape);

class TkxCustomBevel : public TGraphicControl {
  KX_CLASS(TkxCustomBevel, TGraphicControl)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  virtual bool CanAutoHeight(TkxBevelShape AShape);
  virtual bool CanAutoWidth(TkxBevelShape AShape);
  virtual void LookAndFeelChangeHandler(TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AChangedValues);
  virtual TgxLookAndFeel* GetLookAndFeel() { return FLookAndFeel; }

  TgxCanvas* gxCanvas() const { return FgxCanvas; }
  TgxLookAndFeel* LookAndFeel() { return GetLookAndFeel(); }
  void SetLookAndFeel(TgxLookAndFeel* Value) { FLookAndFeel->Assign(Value); }
  TgxCustomLookAndFeelPainter* LookAndFeelPainter() { return GetLookAndFeel()->Painter(); }
  TkxBevelShape Shape() const { return FShape; }
  void SetShape(TkxBevelShape Value);
  TkxBevelStyle Style() const { return FStyle; }
  void SetStyle(TkxBevelStyle Value);

 protected:
  bool CanAutoSize(Integer& NewWidth, Integer& NewHeight) override;
  void Paint() override;

 private:
  TgxCanvas* FgxCanvas = nullptr;
  TgxLookAndFeel* FLookAndFeel = nullptr;
  TkxBevelShape FShape = kxbsBox;
  TkxBevelStyle FStyle = kxbsLowered;
};

class TkxBevel : public TkxCustomBevel {
  KX_CLASS(TkxBevel, TkxCustomBevel)
  KX_PUBLISHED(TkxBevel)
};
