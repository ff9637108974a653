// The timer component.
#pragma once

#include "platform/forms/Controls.h"

// A timer on a hidden window: OnTimer runs from the message loop every Interval milliseconds of the
// clock while Enabled.
class TTimer : public TComponent {
  KX_CLASS(TTimer, TComponent)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  Cardinal Interval() const { return FInterval; }
  void SetInterval(Cardinal Value);
  TNotifyEvent OnTimer;

 protected:
  virtual void Timer();

 private:
  void UpdateTimer();
  void WndProc(TMessage& Message);
  HWND FWindowHandle = nullptr;
  bool FEnabled = true;
  Cardinal FInterval = 1000;
  bool FRunning = false;
};
