// Message windows, the system controller's wake-up, system information with its listeners, and the
// message guard's queue operations and one-shot block.
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/SysUtils.h"
#include "platform/window/KxHeadless.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxHooks.h"

namespace {

// Checks how message windows dispatch, how the system controller takes over the main thread's
// wake-up, how system information follows setting changes, and how the messages controller
// removes, finds and blocks messages. A recording window and a listener note what reaches them,
// while the fixture makes plain windows whose procedure answers user messages with a number
// derived from the id. The fixture also counts reported exceptions and empties the message queue
// after each test, since the tests share the thread's queue.
class TRecordingWindow : public TgxMessageWindow {
  KX_CLASS(TRecordingWindow, TgxMessageWindow)
 public:
  std::vector<UINT> Received;

 protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg < WM_USER) return Inherited::WndProc(Message);
    Received.push_back(Message.Msg);
    if (Message.Msg == WM_USER + 2) throw Exception("window failed");
    Message.Result = 42;
  }
};

class TListener : public IkxSystemInfoListener {
 public:
  void SystemInfoChanged(Cardinal AParameter) override { Heard.push_back(AParameter); }
  std::vector<Cardinal> Heard;
};

LRESULT CALLBACK_Counting(HWND h, UINT m, WPARAM w, LPARAM l) {
  static_cast<void>(h);
  // WM_USER + 7 answers 107, which tells a sender that this procedure handled the message.
  if (m >= WM_USER) return static_cast<LRESULT>(m - WM_USER + 100);
  return DefWindowProcW(h, m, w, l);
}

class MessageWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW wc{};
    wc.lpfnWndProc = CALLBACK_Counting;
    wc.lpszClassName = u"KxMessageWindowsTest";
    RegisterClassW(&wc);
    kxApplicationExceptionHandler = [](TObject*) { ++Reported(); };
    Reported() = 0;
  }
  void TearDown() override {
    for (HWND h : windows_)
      DestroyWindow(h);
    // Takes what is left for any window of the thread, a quit message included, so that nothing
    // reaches the next test.
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
      ;
    kxApplicationExceptionHandler = nullptr;
  }
  // A static count, because the exception handler captures nothing; SetUp sets it back to zero.
  static Integer& Reported() {
    static Integer Count = 0;
    return Count;
  }
  HWND Make(HWND parent = nullptr) {
    HWND h = CreateWindowExW(0, u"KxMessageWindowsTest", u"", parent ? WS_CHILD : WS_POPUP, 0, 0, 10, 10,
                             parent, nullptr, nullptr, nullptr);
    windows_.push_back(h);
    return h;
  }
  // Removes the window's messages while listing them, so a second call returns only what came
  // since.
  std::vector<UINT> Queued(HWND h) {
    std::vector<UINT> ids;
    MSG m;
    while (PeekMessageW(&m, h, 0, 0, PM_REMOVE))
      ids.push_back(m.message);
    return ids;
  }
  std::vector<HWND> windows_;
};

TEST_F(MessageWindows, SentAndPostedMessagesReachWndProcAndAFailureIsReportedWithResultZero) {
  auto* W = New<TRecordingWindow>();
  ASSERT_TRUE(IsWindow(W->Handle()));
  EXPECT_EQ(SendMessageW(W->Handle(), WM_USER + 1, 0, 0), 42);
  PostMessageW(W->Handle(), WM_USER + 3, 0, 0);
  KxHeadlessProcessMessages();
  // WndProc records the message, then throws before it sets Result: the sender gets 0, and the
  // exception goes to the handler instead of out of SendMessageW.
  EXPECT_EQ(SendMessageW(W->Handle(), WM_USER + 2, 0, 0), 0);
  EXPECT_EQ(W->Received, (std::vector<UINT>{WM_USER + 1, WM_USER + 3, WM_USER + 2}));
  EXPECT_EQ(Reported(), 1);
  HWND Handle = W->Handle();
  W->Free();
  EXPECT_FALSE(IsWindow(Handle));
}

TEST_F(MessageWindows, SystemControllerTakesOverTheWakeUpAndGivesItBack) {
  Integer PreviousCalls = 0;
  // The window layer takes the wake-up over on its first message call; let that happen before the test
  // installs its own.
  MSG Msg;
  PeekMessageW(&Msg, nullptr, 0, 0, PM_NOREMOVE);
  TNotifyEvent Saved = WakeMainThread.Handler();
  WakeMainThread = [&](TObject*) { ++PreviousCalls; };
  auto* C = New<TgxSystemController>();
  C->HookSynchronizeWakeup();
  // The wake-up now posts a message to the controller's window and no longer calls the handler
  // installed before it.
  WakeMainThread(nullptr);
  EXPECT_EQ(PreviousCalls, 0);
  EXPECT_TRUE(kxMessagesController()->IsMessageInQueue(C->Handle(), gxSynchronizeThreadsMessage));
  KxHeadlessProcessMessages();
  EXPECT_FALSE(kxMessagesController()->IsMessageInQueue(C->Handle(), gxSynchronizeThreadsMessage));
  C->Free(); // unhooks
  WakeMainThread(nullptr);
  EXPECT_EQ(PreviousCalls, 1);
  // The test's handler refers to the local PreviousCalls, so it must be replaced before the test
  // returns.
  WakeMainThread = Saved;
}

TEST_F(MessageWindows, SettingChangesRefreshTheCacheAndTellTheListeners) {
  TkxSystemInfo* Info = kxSystemInfo();
  ASSERT_NE(Info, nullptr);
  EXPECT_EQ(Info->NonClientMetrics().cbSize, sizeof(NONCLIENTMETRICSW));
  EXPECT_GT(Info->NonClientMetrics().iScrollWidth, 0);
  TListener A, B;
  Info->AddListener(&A);
  Info->AddListener(&B);
  bool Before = Info->IsDropShadow();

  // The new value travels in the pointer argument itself. SPIF_SENDCHANGE broadcasts the change,
  // and that message is what makes Info refresh its cache and tell the listeners.
  SystemParametersInfoW(SPI_SETDROPSHADOW, 0, reinterpret_cast<PVOID>(Before ? 0 : 1), SPIF_SENDCHANGE);
  EXPECT_EQ(Info->IsDropShadow(), !Before);
  EXPECT_EQ(A.Heard, std::vector<Cardinal>{SPI_SETDROPSHADOW});
  EXPECT_EQ(B.Heard, std::vector<Cardinal>{SPI_SETDROPSHADOW});

  SendMessageW(Info->Handle(), WM_SETTINGCHANGE, 0, 0); // no parameter: nobody hears
  Info->RemoveListener(&A);
  SystemParametersInfoW(SPI_SETDROPSHADOW, 0, reinterpret_cast<PVOID>(Before ? 1 : 0), SPIF_SENDCHANGE);
  EXPECT_EQ(Info->IsDropShadow(), Before);
  EXPECT_EQ(A.Heard.size(), 1u);
  // One entry for each of the two switches; the message with parameter 0 added none.
  EXPECT_EQ(B.Heard.size(), 2u);
  // The listeners are locals and Info lives on, so B has to be removed before the test ends.
  Info->RemoveListener(&B);

  ANIMATIONINFO Animation{};
  EXPECT_TRUE(Info->GetParameter(SPI_GETANIMATION, Animation));
  EXPECT_EQ(Animation.cbSize, 8u);
}

TEST_F(MessageWindows, KillMessagesRemovesARangeAndStopsAtTheQuitMessage) {
  HWND H = Make();
  // A max of 0 limits the removal to min alone. The queue holds user messages 1, 3, 1: with all
  // set both 1s go and 3 stays; without it only the first goes, leaving 3, 1. The result tells
  // whether a message was removed.
  struct Case {
    UINT min, max;
    bool all;
    bool quit;
    bool result;
    std::vector<UINT> left;
  } const kCases[] = {
      {WM_USER + 1, 0, true, true, true, {WM_USER + 3}},               // both removed, quit kept
      {WM_USER + 1, 0, false, true, true, {WM_USER + 3, WM_USER + 1}}, // only the first
      {WM_USER + 1, WM_USER + 3, true, false, true, {}},
      {WM_USER + 5, 0, true, true, false, {WM_USER + 1, WM_USER + 3, WM_USER + 1}},
  };
  for (const Case& C : kCases) {
    PostMessageW(H, WM_USER + 1, 0, 0);
    PostMessageW(H, WM_USER + 3, 0, 0);
    PostMessageW(H, WM_USER + 1, 0, 0);
    if (C.quit) PostQuitMessage(9);
    EXPECT_EQ(kxMessagesController()->KillMessages(H, C.min, C.max, C.all), C.result)
        << C.min << " " << C.all;
    std::vector<UINT> Left;
    MSG M;
    // The quit message is taken first, so it can neither turn up in Left nor stay for the next
    // case.
    bool Quit = PeekMessageW(&M, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && M.message == WM_QUIT;
    if (Quit) {
      EXPECT_EQ(M.wParam, 9u);
    }
    EXPECT_EQ(Quit, C.quit);
    while (PeekMessageW(&M, H, WM_USER, WM_USER + 10, PM_REMOVE))
      Left.push_back(M.message);
    EXPECT_EQ(Left, C.left) << C.min << " " << C.all;
  }
}

TEST_F(MessageWindows, IsMessageInQueueAsksForThatVeryWindow) {
  HWND Parent = Make();
  HWND Child = Make(Parent);
  TkxMessagesController* G = kxMessagesController();
  PostMessageW(Child, WM_USER + 4, 0, 0);
  // Peeking with a parent's handle also finds messages of its children, so a hit alone is not
  // enough: the message's own window has to match.
  EXPECT_FALSE(G->IsMessageInQueue(Parent, WM_USER + 4));
  EXPECT_TRUE(G->IsMessageInQueue(Child, WM_USER + 4));
  EXPECT_FALSE(G->IsMessageInQueue(Child, WM_USER + 5));
  EXPECT_EQ(Queued(Child), std::vector<UINT>{WM_USER + 4}); // peeking removed nothing
}

TEST_F(MessageWindows, LockedMessagesAndTheOneShotBlock) {
  auto* G = New<TkxMessagesController>();
  // Locks are counted: WM_USER + 1 is locked twice and unlocked once, so it stays locked, while
  // WM_USER + 2 drops to zero.
  G->LockMessages({WM_USER + 1, WM_USER + 1, WM_USER + 2});
  G->UnlockMessages({WM_USER + 1, WM_USER + 2});
  EXPECT_TRUE(G->IsMessageLocked(WM_USER + 1));
  EXPECT_FALSE(G->IsMessageLocked(WM_USER + 2));

  HWND H = Make();
  UINT Id = WM_USER + 2;
  G->BlockLockedMessage(H, Id); // not locked: nothing
  EXPECT_EQ(Id, WM_USER + 2u);
  Id = WM_USER + 1;
  // A locked id is set to 0 for the caller and the window gets a one-shot block, which is why
  // BlockMessage below throws.
  G->BlockLockedMessage(H, Id);
  EXPECT_EQ(Id, 0u);
  try {
    G->BlockMessage(H);
    ADD_FAILURE() << "a second block before the first fired";
  } catch (EkxException& E) {
    EXPECT_EQ(E.Message(), u"kxLockMessage fails");
  }
  // The window loses exactly the next message.
  EXPECT_EQ(SendMessageW(H, WM_USER + 7, 0, 0), 1);
  // The blocked message was answered with 1; this one gets 7 + 100 from the window's own
  // procedure, back in place.
  EXPECT_EQ(SendMessageW(H, WM_USER + 7, 0, 0), 107);
  G->BlockMessage(H); // possible again
  G->Free();          // a block that never fired gives the procedure back
  EXPECT_EQ(SendMessageW(H, WM_USER + 7, 0, 0), 107);
}

} // namespace
