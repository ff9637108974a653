// What the menu tests share: the look-and-feel painters the menus' scroll arrows are drawn with, brought
// up for a test and shut down after it when the test started them.
#pragma once

#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace barstest {

class TMenuLookAndFeel {
 public:
  TMenuLookAndFeel() : FStarted(gxLookAndFeelPaintersManager() == nullptr) {
    if (FStarted) kxSkinsInitialize();
  }
  ~TMenuLookAndFeel() {
    if (FStarted) kxSkinsFinalize();
  }
  TMenuLookAndFeel(const TMenuLookAndFeel&) = delete;
  TMenuLookAndFeel& operator=(const TMenuLookAndFeel&) = delete;

 private:
  bool FStarted;
};

} // namespace barstest
