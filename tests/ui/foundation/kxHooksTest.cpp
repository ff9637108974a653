// The hook controller: one system hook per kind shared by many subscribers, newest first, with the
// shared result, exceptions kept inside, and shut-down removing the system hooks it still holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/KxHeadless.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/kxHooks.h"

namespace {

std::vector<std::string> gTrace;
LRESULT gNewerSets = 0, gOlderSets = 0, gNextReturns = 0;
std::vector<LRESULT> gSeen; // what the chain above the controller got back
Integer gReported = 0;

void Older(Integer, WPARAM, LPARAM, LRESULT& R) {
  gTrace.push_back("older");
  if (gOlderSets) R = gOlderSets;
}
void Newer(Integer, WPARAM, LPARAM, LRESULT& R) {
  gTrace.push_back("newer");
  if (gNewerSets) R = gNewerSets;
}
void Raising(Integer, WPARAM, LPARAM, LRESULT&) {
  gTrace.push_back("raising");
  throw Exception("subscriber failed");
}
void RaisingForeign(Integer, WPARAM, LPARAM, LRESULT&) {
  throw 42;
}
void Counting(Integer, WPARAM, LPARAM, LRESULT&) {
  gTrace.push_back("count");
}

// Raw hooks around the controller's: one installed before it (next in the chain), one after it (the
// caller, which records what the controller's hook returns).
LRESULT NextInChain(int, WPARAM, LPARAM) {
  gTrace.push_back("next");
  return gNextReturns;
}
LRESULT Recorder(int code, WPARAM w, LPARAM l) {
  gSeen.push_back(CallNextHookEx(nullptr, code, w, l));
  return 0;
}

LRESULT CALLBACK_Plain(HWND h, UINT m, WPARAM w, LPARAM l) {
  return DefWindowProcW(h, m, w, l);
}

class HookController : public ::testing::Test {
 protected:
  void SetUp() override {
    gTrace.clear();
    gSeen.clear();
    gNewerSets = gOlderSets = gNextReturns = 0;
    gReported = 0;
    kxApplicationExceptionHandler = [](TObject*) {
      try {
        throw;
      } catch (Exception& E) {
        if (E.Message() == u"subscriber failed") ++gReported;
      }
    };
    WNDCLASSW wc{};
    wc.lpfnWndProc = CALLBACK_Plain;
    wc.lpszClassName = u"KxHooksTest";
    RegisterClassW(&wc);
    wnd_ =
        CreateWindowExW(0, u"KxHooksTest", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    for (TkxHookProc P : {Older, Newer, Raising, Counting})
      for (int I = 0; I < 3; ++I)
        kxReleaseHook(P);
    for (HHOOK H : raw_)
      UnhookWindowsHookEx(H);
    DestroyWindow(wnd_);
    kxApplicationExceptionHandler = nullptr;
  }
  void Raw(HOOKPROC P) {
    raw_.push_back(SetWindowsHookExW(WH_CALLWNDPROC, P, nullptr, GetCurrentThreadId()));
  }
  void Send() { SendMessageW(wnd_, WM_USER + 7, 0, 0); }
  HHOOK Handle(TkxHookType T) { return kxHookController->SystemHooks(T)->Handle(); }

  HWND wnd_ = nullptr;
  std::vector<HHOOK> raw_;
};

TEST_F(HookController, SubscribersShareOneSystemHookNewestFirstAndAFailureStaysInside) {
  Raw(NextInChain);
  kxSetHook(htWndProc, Older);
  HHOOK Installed = Handle(htWndProc);
  ASSERT_NE(Installed, nullptr);
  kxSetHook(htWndProc, Raising);
  kxSetHook(htWndProc, Newer);
  EXPECT_EQ(Handle(htWndProc), Installed);
  EXPECT_EQ(Handle(htKeyboard), nullptr);

  Send();
  // One pass of the controller's hook: every subscriber, newest first, then the rest of the chain once.
  EXPECT_EQ(gTrace, (std::vector<std::string>{"newer", "raising", "older", "next"}));
  EXPECT_EQ(gReported, 1);
}

TEST_F(HookController, TheSharedResultAndTheNextHooksResult) {
  struct Case {
    LRESULT newer, older, next, expected;
  } const kCases[] = {
      {1, 0, 0, 1},               // the newer one's result stands
      {1, 2, 0, 2},               // an older subscriber runs later and overwrites it
      {0, 0, 7, 7},               // nobody sets one: exactly the next hook's
      {0, 0, 0, 0}, {3, 0, 7, 3}, // a set result wins over the next hook's
  };
  Raw(NextInChain);
  kxSetHook(htWndProc, Older);
  kxSetHook(htWndProc, Newer);
  Raw(Recorder);
  for (const Case& C : kCases) {
    gNewerSets = C.newer;
    gOlderSets = C.older;
    gNextReturns = C.next;
    gTrace.clear();
    gSeen.clear();
    Send();
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(gSeen[0], C.expected) << C.newer << " " << C.older << " " << C.next;
    EXPECT_EQ(gTrace.back(), "next"); // the chain always goes on
  }
}

TEST_F(HookController, ReleasingRemovesOneOccurrenceFromEveryKindAndTheLastTakesTheSystemHook) {
  kxSetHook(htWndProc, Counting);
  kxSetHook(htWndProc, Counting);
  kxSetHook(htCBT, Counting);
  kxSetHook(htCBT, Older);
  Send();
  EXPECT_EQ(gTrace, (std::vector<std::string>{"count", "count"}));

  kxReleaseHook(Counting); // one occurrence of each kind
  EXPECT_NE(Handle(htWndProc), nullptr);
  EXPECT_NE(Handle(htCBT), nullptr); // Older still subscribed
  EXPECT_EQ(kxHookController->SystemHooks(htCBT)->HookProcCount(), 1);
  gTrace.clear();
  Send();
  EXPECT_EQ(gTrace, (std::vector<std::string>{"count"}));

  kxReleaseHook(Counting);
  EXPECT_EQ(Handle(htWndProc), nullptr);
  kxReleaseHook(Counting); // found nowhere: nothing changes
  EXPECT_NE(Handle(htCBT), nullptr);
  gTrace.clear();
  Send();
  EXPECT_TRUE(gTrace.empty());
}

TEST_F(HookController, ShutDownRemovesTheSystemHooksBeforeFreeingTheirObjects) {
  kxSetHook(htWndProc, Counting);
  kxSetHook(htGetMessage, Counting);
  kxHookController->DestroySystemHooks(); // what the unit's shut-down does
  // A message after the shut-down must not reach the freed per-kind objects.
  Send();
  PostMessageW(wnd_, WM_USER + 8, 0, 0);
  MSG M;
  while (PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE))
    DispatchMessageW(&M);
  EXPECT_TRUE(gTrace.empty());
  kxHookController->CreateSystemHooks();
}

// Without a handler of its own, the layer hands what its timers, message windows and hook subscribers
// raise to the application object, with the object that caught it as sender.
class TFailingWindow : public TgxMessageWindow {
  KX_CLASS(TFailingWindow, TgxMessageWindow)
 protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg != WM_USER + 9) return Inherited::WndProc(Message);
    throw Exception("window failed");
  }
};

TEST_F(HookController, WithoutAHandlerFailuresReachTheApplication) {
  kxApplicationExceptionHandler = nullptr;
  ASSERT_NE(nullptr, Application);
  struct TReport {
    TObject* Sender;
    String Message;
  };
  std::vector<TReport> Reports;
  TExceptionEvent Saved = Application->OnException;
  Application->OnException = [&](TObject* Sender, Exception& E) { Reports.push_back({Sender, E.Message()}); };
  TFakeClock Clock;
  SetClock(&Clock);

  TgxTimer* Timer = gxCreateTimer([](TObject*) { throw Exception("tick failed"); }, 10);
  auto* Window = New<TFailingWindow>();
  struct Case {
    const char* Source;
    std::function<void()> Provoke;
    TObject* Sender;
    const char16_t* Message;
  } const kCases[] = {
      {"timer",
       [&] {
         Clock.Advance(10);
         KxHeadlessProcessMessages();
       },
       gxTimerWindow(), u"tick failed"},
      {"message window", [&] { SendMessageW(Window->Handle(), WM_USER + 9, 0, 0); }, Window,
       u"window failed"},
      {"hook subscriber",
       [&] {
         kxSetHook(htWndProc, Raising);
         Send();
         kxReleaseHook(Raising);
       },
       kxHookController->SystemHooks(htWndProc), u"subscriber failed"},
      {"foreign exception",
       [&] {
         kxSetHook(htWndProc, RaisingForeign);
         Send();
         kxReleaseHook(RaisingForeign);
       },
       kxHookController->SystemHooks(htWndProc), u"unknown exception"},
  };
  for (const Case& C : kCases) {
    Reports.clear();
    C.Provoke();
    ASSERT_EQ(1u, Reports.size()) << C.Source;
    EXPECT_EQ(C.Sender, Reports[0].Sender) << C.Source;
    EXPECT_TRUE(Reports[0].Message == C.Message) << C.Source;
  }
  Timer->Free();
  Window->Free();
  Application->OnException = Saved;
}

} // namespace
