// Message boxes answered by scripted keys and clicks; the owner stays disabled while one is open.
#include <gmock/gmock.h>

#include <cstdlib>

#include "platform/window/StdWindowClasses.h"
#include "tests/platform/window/WindowTestSupport.h"
#include "tests/support/GoldenImage.h"

using namespace kxwintest;

namespace {

class MessageBoxes : public WindowTest {};

TEST_F(MessageBoxes, AnswersComeFromKeysMnemonicsAndClicks) {
  HWND owner = MakeTop(0, 0, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // The lookup of the box and its button happens when the step runs, because neither exists yet
  // while the table of cases is built. The click lands on the middle of the button's screen
  // rectangle.
  auto click = [](int id) {
    return [id] {
      HWND box = FindWindowW(u"#32770", u"Question");
      RECT r;
      ASSERT_TRUE(GetWindowRect(GetDlgItem(box, id), &r));
      KxHeadlessClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
  };
  auto key = [](int vk) { return [vk] { KxHeadlessKey(vk); }; };
  struct Case {
    const char* name;
    UINT type;
    // One entry is played per idle call, so a case with two entries needs the box to survive the
    // first. With MB_YESNO, Escape leaves it open, the next idle call sends N, and the answer is
    // IDNO.
    std::vector<std::function<void()>> script;
    int want;
  } cases[] = {
      {"Return takes OK", MB_OK | MB_ICONINFORMATION, {key(VK_RETURN)}, IDOK},
      {"the second default", MB_YESNO | MB_DEFBUTTON2, {key(VK_RETURN)}, IDNO},
      {"a mnemonic", MB_YESNO, {key('Y')}, IDYES},
      {"Escape cancels", MB_OKCANCEL | MB_ICONWARNING, {key(VK_ESCAPE)}, IDCANCEL},
      {"Escape does nothing without Cancel", MB_YESNO, {key(VK_ESCAPE), key('N')}, IDNO},
      {"Tab moves the focus", MB_YESNOCANCEL, {key(VK_TAB), key(VK_RETURN)}, IDNO},
      {"a click", MB_RETRYCANCEL, {click(IDRETRY)}, IDRETRY},
  };
  for (auto& c : cases) {
    std::size_t step = 0;
    bool ownerDisabled = false;
    String shownText;
    // MessageBoxW returns only once the box is answered, so the handler has to be in place before
    // the call and feed the input from inside it.
    KxHeadlessSetIdleHandler([&] {
      HWND box = FindWindowW(u"#32770", u"Question");
      ASSERT_NE(box, nullptr) << c.name;
      // Sampled while the box is open, since the owner is enabled again by the time MessageBoxW
      // returns.
      ownerDisabled = !IsWindowEnabled(owner);
      char16_t buf[64];
      GetWindowTextW(GetDlgItem(box, 0xFFFF), buf, 64);
      shownText = buf;
      // Stops the handler before it indexes past the end of the script when the box is still open
      // after its last step.
      ASSERT_LT(step, c.script.size()) << c.name;
      c.script[step++]();
    });
    EXPECT_EQ(MessageBoxW(owner, u"Replace the file?", u"Question", c.type), c.want) << c.name;
    // The handler holds references to this iteration's locals, so it is removed before they go out
    // of scope.
    KxHeadlessSetIdleHandler(nullptr);
    EXPECT_TRUE(ownerDisabled) << c.name;
    EXPECT_EQ(shownText, u"Replace the file?");
    EXPECT_TRUE(IsWindowEnabled(owner));
    // A null title matches any box of the dialog class, so none may be left over for the next case
    // to find.
    EXPECT_EQ(FindWindowW(u"#32770", nullptr), nullptr);
    EXPECT_EQ(GetActiveWindow(), owner);
  }
}

TEST_F(MessageBoxes, TaskModalWithoutOwnerDisablesTheThreadsWindows) {
  HWND a = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND b = MakeTop(200, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  bool bothDisabled = false;
  KxHeadlessSetIdleHandler([&] {
    // The flag starts false, so the test also fails if the handler never runs.
    bothDisabled = !IsWindowEnabled(a) && !IsWindowEnabled(b);
    KxHeadlessKey(VK_RETURN);
  });
  EXPECT_EQ(MessageBoxW(nullptr, u"Missing library", u"Application Error", MB_TASKMODAL | MB_ICONERROR),
            IDOK);
  EXPECT_TRUE(bothDisabled);
  EXPECT_TRUE(IsWindowEnabled(a));
  EXPECT_TRUE(IsWindowEnabled(b));
}

// The active window ends its modes before the box comes up, whether or not it owns the box; a window
// holding the capture loses it.
TEST_F(MessageBoxes, TheActiveWindowIsToldToCancelItsModes) {
  HWND owner = MakeTop(0, 0, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND other = MakeTop(500, 0, 200, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // The owner is active in the first round and the unrelated window in the second, while the box
  // belongs to the owner in both.
  for (HWND active : {owner, other}) {
    SetActiveWindow(active);
    SetCapture(active);
    // Cleared after the activation and capture calls, so the counts below cover only what
    // MessageBoxW causes.
    Log().clear();
    KxHeadlessSetIdleHandler([] { KxHeadlessKey(VK_RETURN); });
    EXPECT_EQ(MessageBoxW(owner, u"Done.", u"Note", MB_OK), IDOK);
    KxHeadlessSetIdleHandler(nullptr);
    // One message in total and one for the active window together show that no other window
    // received it.
    EXPECT_EQ(Of(WM_CANCELMODE).size(), 1u);
    EXPECT_EQ(Of(WM_CANCELMODE, active).size(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

// The box is drawn by the standard static and button classes: the text wrapped at its width, the focused
// answer as the default push button. The snapshot is compared with golden/message_box.png.
TEST_F(MessageBoxes, DrawnWithTheStandardStaticAndButtons) {
  HWND owner = MakeTop(0, 0, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ::testing::AssertionResult matches = ::testing::AssertionFailure() << "the box was never drawn";
  std::vector<LONG_PTR> typesAfterTab;
  int step = 0;
  KxHeadlessSetIdleHandler([&] {
    HWND box = FindWindowW(u"#32770", u"Save Changes");
    ASSERT_NE(box, nullptr);
    // The first idle call checks the untouched box and presses Tab; the second sees the result of
    // that Tab and closes the box with Escape.
    if (step++ == 0) {
      char16_t cls[32];
      GetClassNameW(GetDlgItem(box, 0xFFFF), cls, 32);
      EXPECT_EQ(String(cls), u"STATIC");
      // Paints whatever is still pending, so the snapshot doesn't depend on whether the box was
      // drawn before it went idle.
      UpdateWindow(box);
      matches = kxtest::MatchesGolden(kxtest::WindowImage(box), "message_box.png");
      KxHeadlessKey(VK_TAB);
      return;
    }
    // The mask drops the other style bits and leaves only the button type.
    for (int id : {IDYES, IDNO, IDCANCEL})
      typesAfterTab.push_back(GetWindowLongPtrW(GetDlgItem(box, id), GWL_STYLE) & BS_TYPEMASK);
    KxHeadlessKey(VK_ESCAPE);
  });
  EXPECT_EQ(MessageBoxW(owner,
                        u"The document has changed since it was last saved. Do you want to save the changes "
                        u"before closing it?",
                        u"Save Changes", MB_YESNOCANCEL | MB_ICONQUESTION),
            IDCANCEL);
  KxHeadlessSetIdleHandler(nullptr);
  // Starts as a failure, so it passes only if the handler really compared an image.
  EXPECT_TRUE(matches);
  // In the order Yes, No, Cancel: Tab moved the focus from Yes to No, so No is now the default
  // button and Yes is plain again.
  EXPECT_THAT(typesAfterTab, testing::ElementsAre(static_cast<LONG_PTR>(BS_PUSHBUTTON),
                                                  static_cast<LONG_PTR>(BS_DEFPUSHBUTTON),
                                                  static_cast<LONG_PTR>(BS_PUSHBUTTON)));
}

} // namespace
