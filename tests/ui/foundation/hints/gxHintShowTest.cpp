// A hint as a person sees it on the headless display: the application's hint over a control goes through
// the controller into an advanced hint window that takes no activation and vanishes on a click or a key;
// the hint test of containers and the window-region routines.
#include "tests/ui/foundation/hints/HintTestSupport.h"
#include "ui/foundation/gxContainerRoutines.h"

namespace {

using namespace hinttest;

TEST(HintShow, AnAdvancedHintShowsOverAControlAndVanishesOnAClickOrAKey) {
  EnsureTestStyle();
  TFormWithPanel F;
  auto* Controller = New<TgxHintStyleController>(static_cast<TComponent*>(nullptr));
  dynamic_cast<TgxHintStyle*>(Controller->HintStyle())->SetCallOutPosition(gxbpTopLeft);
  F.Form->Show();
  SetActiveWindow(F.Form->Handle());
  KxHeadlessProcessMessages();
  const TPoint Over = F.Panel->ClientToScreen(TPoint(30, 20));
  struct Case {
    const char* Name;
    std::function<void()> Dismiss;
  };
  const Case kCases[] = {{"click", [&] { KxHeadlessClick(Over.X, Over.Y); }},
                         {"key", [] { KxHeadlessKey(VK_SHIFT); }}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    KxHeadlessMouseMove(Over.X, Over.Y);
    KxHeadlessProcessMessages();
    EXPECT_TRUE(gxCanShowHint(F.Panel));
    Application->ActivateHint(Over);
    THintWindow* Window = Application->HintWindow();
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(Window->ClassType(), TgxHintWindow::StaticClass());
    EXPECT_TRUE(IsWindowVisible(Window->Handle()));
    EXPECT_EQ(GetActiveWindow(), F.Form->Handle());
    EXPECT_EQ(dynamic_cast<TgxHintWindow*>(Window)->ViewInfo()->CalculatedCallOutPos(), gxbpTopLeft);
    C.Dismiss();
    Application->ProcessMessages();
    EXPECT_FALSE(IsWindowVisible(Window->Handle()));
  }
  // Not under the cursor: no hint.
  KxHeadlessMouseMove(5, 5);
  EXPECT_FALSE(gxCanShowHint(F.Panel));
  FreeAndNil(Controller);
}

HWND gPopupOwner = nullptr;
HWND PopupOwner() {
  return gPopupOwner;
}

TEST(HintShow, AControlOnAFormThatIsNotActiveShowsHintsOnlyForTheOwnerOfTheOpenPopup) {
  TFormWithPanel Back(100), Front(600);
  Back.Form->Show();
  Front.Form->Show();
  SetActiveWindow(Front.Form->Handle());
  KxHeadlessProcessMessages();
  const TPoint Over = Back.Panel->ClientToScreen(TPoint(30, 20));
  KxHeadlessMouseMove(Over.X, Over.Y);
  KxHeadlessProcessMessages();
  ASSERT_EQ(GetActiveWindow(), Front.Form->Handle());
  EXPECT_FALSE(gxCanShowHint(Back.Panel));
  // A popup open for a control of the form behind lets it hint; one of another form does not.
  gxRegisterVisiblePopupOwnerWindowProc(&PopupOwner);
  gPopupOwner = Back.Panel->Handle();
  EXPECT_TRUE(gxCanShowHint(Back.Panel));
  gPopupOwner = Front.Panel->Handle();
  EXPECT_FALSE(gxCanShowHint(Back.Panel));
  gxRegisterVisiblePopupOwnerWindowProc(nullptr);
  // The active form's own controls hint as they are.
  const TPoint OverFront = Front.Panel->ClientToScreen(TPoint(30, 20));
  KxHeadlessMouseMove(OverFront.X, OverFront.Y);
  KxHeadlessProcessMessages();
  EXPECT_TRUE(gxCanShowHint(Front.Panel));
}

TEST(HintShow, AWindowRegionIsSetOnlyWhenItDiffers) {
  TFormWithPanel F;
  HWND Wnd = F.Panel->Handle();
  EXPECT_EQ(GetWindowRegion(Wnd), nullptr);
  SetWindowRegion(Wnd, CreateRectRgn(0, 0, 50, 30));
  HRGN Copy = GetWindowRegion(Wnd);
  ASSERT_NE(Copy, nullptr);
  RECT Box{};
  GetRgnBox(Copy, &Box);
  EXPECT_EQ(TRect(Box), TRect(0, 0, 50, 30));
  // The same region again is deleted, not applied: the window keeps its own.
  HRGN Same = CreateRectRgn(0, 0, 50, 30);
  SetWindowRegion(Wnd, Same);
  EXPECT_EQ(GetObjectType(Same), 0u);
  // An operation combines with the current region; none removes it.
  SetWindowRegion(Wnd, CreateRectRgn(50, 0, 80, 30), roAdd);
  HRGN Joined = GetWindowRegion(Wnd);
  GetRgnBox(Joined, &Box);
  EXPECT_EQ(TRect(Box), TRect(0, 0, 80, 30));
  SetWindowRegion(Wnd, nullptr);
  EXPECT_EQ(GetWindowRegion(Wnd), nullptr);
  DeleteObject(Copy);
  DeleteObject(Joined);
}

} // namespace
