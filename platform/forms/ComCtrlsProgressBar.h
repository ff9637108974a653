// The progress bar, over the "msctls_progress32" window class.
#pragma once

#include "platform/forms/Controls.h"

enum TProgressBarOrientation { pbHorizontal, pbVertical };

class TProgressBar : public TWinControl {
  KX_CLASS(TProgressBar, TWinControl)
 public:
  void Create(TComponent* AOwner) override;
  Integer Min() const { return FMin; }
  // The setters for Min, Max and Position go through SetParams with the other two values
  // unchanged, so the three are handled in one place. On a new bar SetMax(50) becomes SetParams(0,
  // 0, 50).
  void SetMin(Integer Value) { SetParams(FPosition, Value, FMax); }
  Integer Max() const { return FMax; }
  void SetMax(Integer Value) { SetParams(FPosition, FMin, Value); }
  // Clamped to Min .. Max.
  Integer Position();
  void SetPosition(Integer Value) { SetParams(Value, FMin, FMax); }
  Integer Step() const { return FStep; }
  void SetStep(Integer Value);
  // Advances by Step; past Max the bar starts again from Min.
  void StepIt();
  // Takes its own distance and so does not depend on FStep, which StepIt uses.
  void StepBy(Integer Delta);
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value);
  TProgressBarOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TProgressBarOrientation Value);
  void SetParams(Integer APosition, Integer AMin, Integer AMax);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;

 private:
  Integer FMin = 0;
  Integer FMax = 100;
  Integer FPosition = 0;
  // With the starting range of 0 to 100, ten steps lead from Min to Max.
  Integer FStep = 10;
  bool FSmooth = false;
  TProgressBarOrientation FOrientation = pbHorizontal;
};
