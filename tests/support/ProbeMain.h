// The start of a probe program (the program an X11 test runs on its own X server): the application with the
// look-and-feel painters and the probe's main form, and the screen points the probe says.
#pragma once

#include <string>

#include "platform/forms/Forms.h"
#include "tests/support/ProbeLines.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace kxtest {

// Initializes the application and the painters, then whatever else the probe needs before its form
// exists (AInitializeMore, e.g. the editors or the skins), and creates the main form.
template <typename TInitializeMore> TForm* ProbeStart(TInitializeMore AInitializeMore) {
  Application->Initialize();
  kxSkinsInitialize();
  AInitializeMore();
  TForm* Form = nullptr;
  Application->CreateForm(TForm::StaticClass(), Form);
  return Form;
}

inline TForm* ProbeStart() {
  return ProbeStart([] {});
}

// "<x> <y>" of a point of AControl's client area on the screen.
inline std::string ScreenPointText(TControl* AControl, const TPoint& AClientPoint) {
  const TPoint P = AControl->ClientToScreen(AClientPoint);
  return PointText(P.X, P.Y);
}

} // namespace kxtest
