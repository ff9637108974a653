// The spell checker's context-popup hook in a base control: while no checker is registered the hook
// declines and the control shows its own menu; a registered checker that takes the popup keeps the
// control's menu shut.
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/Finally.h"
#include "tests/ui/foundation/basecontrol/BaseControlTestSupport.h"
#include "ui/foundation/gxControlsTracking.h"
#include "ui/foundation/kxSpellChecker.h"

using namespace basecontroltest;

namespace {

class TTakingSpellChecker : public IkxSpellChecker {
 public:
  bool HandleContextPopup(TControl* AControl, TPopupMenu* APopupMenu, const TPoint& AMousePos) override {
    Asked.push_back({AControl, APopupMenu, AMousePos});
    return true;
  }
  struct TAsk {
    TControl* Control;
    TPopupMenu* Menu;
    TPoint At;
  };
  std::vector<TAsk> Asked;
};

} // namespace

TEST_F(BaseControlFixture, TheSpellCheckerHookDeclinesSoTheControlShowsItsOwnMenuUntilACheckerTakesIt) {
  ASSERT_EQ(gxContextPopupHookFunc, &kxSpellCheckerContextPopupHook);
  auto* Control = MakeControl(Bounds(10, 10, 200, 100));
  auto* Menu = New<TPopupMenu>(Form);
  Menu->Items()->Add(NewItem(u"Copy", 0, false, true, nullptr, String(), Menu));
  Integer Shown = 0;
  Menu->OnPopup = [&](TObject*) { ++Shown; };
  Control->SetPopupMenu(Menu);
  ShowForm();
  // The open menu is dismissed by a click far from it.
  KxHeadlessSetIdleHandler([] { KxHeadlessClick(5, 1000); });
  auto ContextMenuAt = [&](const TPoint& AScreen) {
    Control->Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Control->Handle()),
                     MAKELPARAM(static_cast<WORD>(AScreen.X), static_cast<WORD>(AScreen.Y)));
    Pump();
  };

  ContextMenuAt(ScreenOf(Control, 40, 30));
  EXPECT_EQ(Shown, 1);
  EXPECT_EQ(Menu->PopupPoint(), ScreenOf(Control, 40, 30));

  TTakingSpellChecker Checker;
  TkxSpellCheckerInstance::SetISpellChecker(&Checker);
  auto Restore = Finally([] { TkxSpellCheckerInstance::SetISpellChecker(nullptr); });
  ContextMenuAt(ScreenOf(Control, 50, 20));
  ContextMenuAt(TPoint(-1, -1));
  EXPECT_EQ(Shown, 1);
  ASSERT_EQ(Checker.Asked.size(), 2u);
  EXPECT_EQ(Checker.Asked[0].Control, Control);
  EXPECT_EQ(Checker.Asked[0].Menu, Menu);
  EXPECT_EQ(Checker.Asked[0].At, TPoint(50, 20));
  EXPECT_EQ(Checker.Asked[1].At, TPoint(-1, -1));
}
