// The bevel: a box, an etched frame or a single edge line drawn in the 3-D highlight and shadow
// colours, or an empty spacer. A lowered bevel has the shadow at its top and left, a raised one the
// highlight; the lines stay one pixel wide at every scale.
#pragma once

#include "platform/forms/Controls.h"

enum TBevelStyle { bsLowered, bsRaised };
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };

class TBevel : public TGraphicControl {
  KX_CLASS(TBevel, TGraphicControl)
  KX_PUBLISHED(TBevel)
 public:
  void Create(TComponent* AOwner) override;
  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape Value);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle Value);

 protected:
  void Paint() override;

 private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};
