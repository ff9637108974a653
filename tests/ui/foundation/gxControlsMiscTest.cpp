// Small routines: the drop-down non-client height at two resolutions, whether shadows (and layered
// shadows) can be used, and the spell checker's context-popup hook, which declines while no checker is
// registered and hands the popup to one that is.
#include <gtest/gtest.h>

#include "platform/forms/Menus.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/window/WinUser.h"
#include "platform/window/WinUserModule.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/foundation/gxControlsMisc.h"
#include "ui/foundation/gxControlsTracking.h"
#include "ui/foundation/kxSpellChecker.h"

TEST(DropDownNCHeight, FollowsTheCaptionButtonOrTheScrollBarByResolution) {
  const int Saved = KxScreenDpi();
  auto Restore = Finally([&] { KxSetScreenDpi(Saved); });
  // At 96 dpi the scroll bar (16) is within two pixels of the caption button (18); at 144 dpi (24 and 27)
  // it is not, and the caption button decides.
  struct Case {
    int Dpi;
    Integer Expected;
  } const Cases[] = {{96, 19}, {144, 28}, {192, 37}};
  for (const Case& C : Cases) {
    KxSetScreenDpi(C.Dpi);
    EXPECT_EQ(kxDropDownNCHeight(), C.Expected) << C.Dpi;
  }
}

TEST(Shadows, UsableWithTheSystemSettingOnAndLayeredWhereTheWindowLayerOffersIt) {
  BOOL Saved = FALSE;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &Saved, 0));
  auto Restore = Finally([&] {
    SystemParametersInfoW(SPI_SETDROPSHADOW, 0, Saved ? reinterpret_cast<void*>(1) : nullptr, 0);
    kxSystemInfo()->UpdateCache(SPI_SETDROPSHADOW);
  });
  ASSERT_TRUE(kxUpdateLayeredWindowProc());
  EXPECT_EQ(kxUpdateLayeredWindowProc(), &UpdateLayeredWindow);
  for (bool On : {true, false}) {
    SystemParametersInfoW(SPI_SETDROPSHADOW, 0, On ? reinterpret_cast<void*>(1) : nullptr, 0);
    kxSystemInfo()->UpdateCache(SPI_SETDROPSHADOW);
    EXPECT_EQ(kxCanUseShadows(), On);
    EXPECT_EQ(kxCanUseTransparentShadows(), On);
  }
}

namespace {

class TRecordingSpellChecker : public IkxSpellChecker3 {
 public:
  bool HandleContextPopup(TControl* AControl, TPopupMenu* APopupMenu, const TPoint& AMousePos) override {
    Control = AControl;
    Menu = APopupMenu;
    At = AMousePos;
    return Answer;
  }
  bool Answer = true;
  TControl* Control = nullptr;
  TPopupMenu* Menu = nullptr;
  TPoint At;
};

} // namespace

TEST(SpellCheckerContextPopupHook, DeclinesWithoutACheckerAndHandsThePopupToOne) {
  ASSERT_EQ(gxContextPopupHookFunc, &kxSpellCheckerContextPopupHook);
  ASSERT_EQ(TkxSpellCheckerInstance::ISpellChecker(), nullptr);
  auto Control = MakeOwned<TControl>(nullptr);
  auto Menu = MakeOwned<TPopupMenu>(nullptr);
  EXPECT_FALSE(gxContextPopupHookFunc(Control.get(), Menu.get(), TPoint(5, 6)));

  TRecordingSpellChecker Checker;
  TkxSpellCheckerInstance::SetISpellChecker(&Checker);
  TkxSpellCheckerInstance::SetISpellChecker3(&Checker);
  auto Restore = Finally([] {
    TkxSpellCheckerInstance::SetISpellChecker(nullptr);
    TkxSpellCheckerInstance::SetISpellChecker3(nullptr);
  });
  for (bool Answer : {true, false}) {
    Checker.Answer = Answer;
    EXPECT_EQ(gxContextPopupHookFunc(Control.get(), Menu.get(), TPoint(-1, -1)), Answer);
    EXPECT_EQ(Checker.Control, Control.get());
    EXPECT_EQ(Checker.Menu, Menu.get());
    EXPECT_EQ(Checker.At, TPoint(-1, -1));
  }
}
