// The group box: a frame with a caption around other controls.
#pragma once

#include "platform/forms/Controls.h"

class TCustomGroupBox : public TCustomControl {
  KX_CLASS(TCustomGroupBox, TCustomControl)
 public:
  void Create(TComponent* AOwner) override;

 protected:
  void AdjustClientRect(TRect& Rect) override;
  void Paint() override;
  void CreateParams(TCreateParams& Params) override;
};

class TGroupBox : public TCustomGroupBox {
  KX_CLASS(TGroupBox, TCustomGroupBox)
  KX_PUBLISHED(TGroupBox)
};
