// Touch gestures: the option mappings, over-pan taken back before the content scrolls, a scripted pan
// routed through a control's gesture helper, and the desktop DPI the pan scaling divides by.
#include <gtest/gtest.h>

#include <vector>

#include "platform/registry/WinReg.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/WinUserModule.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxGestures.h"

namespace {

// Tests the gesture code at three levels: the plain mappings, the helper called directly, and
// scripted touches that reach a control as window messages. TTouchBox is both owner and client of
// its helper and records what the helper hands back. Its WndProc offers a message to the helper
// first, then answers the notification with the options and passes gesture events to DoGesture.
// Scripted tests need a host window and must process the messages before they check anything. The
// last test covers the desktop DPI read from the registry.
TEST(GestureMappings, PanOptionsAndGestureIdsTranslateBothWays) {
  // A horizontal single-finger pan is 4 and inertia is 16, which gives 20. Passing gestures to the
  // parent has no pan flag, so it maps to 0 in the next line.
  EXPECT_EQ(GetPanOptionsByInteractiveGestureOptions({igoPanSingleFingerHorizontal, igoPanInertia}), 20);
  EXPECT_EQ(GetPanOptionsByInteractiveGestureOptions({igoParentPassthrough}), 0);
  // 31 sets all five flags, but the flag of value 1 is the general pan switch and has no option of
  // its own, so four options come back.
  EXPECT_EQ(GetInteractiveGestureOptionsByPanOptions(31),
            TInteractiveGestureOptions(
                {igoPanSingleFingerHorizontal, igoPanSingleFingerVertical, igoPanInertia, igoPanGutter}));
  EXPECT_EQ(GetInteractiveGestureOptionsByPanOptions(GC_PAN_WITH_SINGLE_FINGER_VERTICALLY),
            TInteractiveGestureOptions({igoPanSingleFingerVertical}));
  struct Case {
    Integer Id;
    TInteractiveGesture Gesture;
  } const Cases[] = {{GID_ZOOM, igZoom},
                     {GID_PAN, igPan},
                     {GID_ROTATE, igRotate},
                     {GID_TWOFINGERTAP, igTwoFingerTap},
                     {GID_PRESSANDTAP, igPressAndTap},
                     {99, igPressAndTap}};
  // The last case, 99, is no known identifier and shows that whatever is not recognised ends as
  // igPressAndTap.
  for (const Case& C : Cases)
    EXPECT_EQ(GetInteractiveGestureByGestureID(C.Id), C.Gesture) << C.Id;
}

// A control that owns a gesture helper and scrolls by what the helper hands it.
class TTouchBox : public TWinControl, public IkxGestureOwner, public IkxGestureClient {
  KX_CLASS(TTouchBox, TWinControl)
 public:
  void Create(TComponent* AOwner) override {
    Inherited::Create(AOwner);
    Helper = New<TkxGestureHelper>(static_cast<IkxGestureOwner*>(this));
  }
  void Destroy() override {
    // The helper goes first and its pointer becomes null, which WndProc tests because messages
    // still arrive while the window is being destroyed.
    FreeAndNil(Helper);
    Inherited::Destroy();
  }

  TObject* GetGestureClient(const TPoint&) override { return this; }
  // Without a window the box answers null, is no target and returns points unchanged, so the
  // over-pan test can run on a box that has no parent.
  HWND GetGestureClientHandle() override { return HandleAllocated() ? Handle() : nullptr; }
  bool IsGestureTarget(HWND AWnd) override { return HandleAllocated() && AWnd == Handle(); }
  TPoint ScreenToClient(const TPoint& P) override {
    return HandleAllocated() ? TWinControl::ScreenToClient(P) : P;
  }

  bool AllowGesture(TGestureID) override { return true; }
  bool AllowPan(TScrollBarKind) override { return true; }
  void BeginGestureScroll(const TPoint& P) override { Began.push_back(P); }
  void EndGestureScroll() override { ++Ended; }
  void GestureScroll(Integer DX, Integer DY) override { Scrolls.push_back(TPoint(DX, DY)); }
  Integer GetPanOptions() override { return 0; }
  bool IsPanArea(const TPoint&) override { return true; }
  // Only the horizontal direction asks for feedback, so a vertical over-pan must stay 0 in the
  // test below.
  bool NeedPanningFeedback(TScrollBarKind AKind) override { return AKind == sbHorizontal; }

  // The forms library asks for the gesture options when a gesture is announced.
  void AskForOptions() {
    TInteractiveGestures Gestures{igPan};
    TInteractiveGestureOptions Options{igoPanSingleFingerHorizontal, igoPanSingleFingerVertical};
    Helper->CheckGestureOptions(Gestures, Options);
  }

  TkxGestureHelper* Helper = nullptr;
  std::vector<TPoint> Began, Scrolls;
  int Ended = 0;

 protected:
  void WndProc(TMessage& M) override {
    if (!Helper) return Inherited::WndProc(M); // while the window goes
    if (Helper->HandleMessage(M)) return;
    if (M.Msg == WM_GESTURENOTIFY) AskForOptions();
    if (M.Msg == CM_GESTURE) {
      bool Handled = false;
      Helper->DoGesture(*reinterpret_cast<const TGestureEventInfo*>(M.LParam), Handled);
      // The result tells the sender whether the gesture was taken.
      M.Result = Handled ? 1 : 0;
      return;
    }
    Inherited::WndProc(M);
  }
};

TEST(GesturePan, OverPanIsTakenBackBeforeTheContentScrolls) {
  struct Case {
    const char* Name;
    Integer DX;
    bool End;
    Integer OverPan, Scroll;
  } const Cases[] = {
      {"a step back past the over-pan", -50, false, 0, -20},
      {"a step back within the over-pan", -10, false, 20, 0},
      {"a step the same way", 10, false, 30, 10},
      {"the end step clears the over-pan first", -50, true, 0, -50},
  };
  for (const Case& C : Cases) {
    TTouchBox* Box = New<TTouchBox>(nullptr);
    // This box has no window and receives no notification, so the options are asked for by hand.
    Box->AskForOptions();
    Box->Helper->Pan(TPoint(100, 100), true, false, false);
    ASSERT_TRUE(Box->Helper->IsPanning());
    Box->Helper->CheckOverpan(sbHorizontal, 50, 0, 100, 30, 0); // inside the range: no over-pan
    Box->Helper->CheckOverpan(sbVertical, 0, 0, 100, 0, 30);    // no feedback wanted vertically
    Box->Helper->CheckOverpan(sbHorizontal, 0, 0, 100, 30, 0);  // at the end: over-pan 30
    ASSERT_EQ(Box->Helper->OverPan(), TPoint(30, 0));
    // The over-pan stands at 30. A step of -50 uses up 30 and scrolls the remaining -20; a step of
    // -10 leaves 20 and scrolls nothing; a step of 10 the same way scrolls in full. The end step
    // drops the over-pan first, so all of -50 scrolls.
    Box->Helper->Pan(TPoint(100 + C.DX, 100), false, false, C.End);
    EXPECT_EQ(Box->Helper->OverPan().X, C.OverPan) << C.Name;
    ASSERT_EQ(Box->Scrolls.size(), 1u) << C.Name;
    EXPECT_EQ(Box->Scrolls[0], TPoint(C.Scroll, 0)) << C.Name;
    EXPECT_EQ(Box->Helper->IsPanning(), !C.End) << C.Name;
    EXPECT_EQ(Box->Ended, C.End ? 1 : 0) << C.Name;
    Box->Free();
  }
}

// The window class is registered once per process, since a second registration under the same name
// would fail. The host is a popup without a border at (50, 50), so its client area starts at that
// screen point. The caller destroys it.
HWND MakeHost() {
  static const bool Registered = [] {
    WNDCLASSW C{};
    C.lpfnWndProc = &DefWindowProcW;
    C.lpszClassName = u"KxTouchHost";
    return RegisterClassW(&C) != 0;
  }();
  EXPECT_TRUE(Registered);
  return CreateWindowExW(0, u"KxTouchHost", u"", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, nullptr,
                         nullptr, nullptr);
}

TEST(GesturePan, AScriptedPanReachesTheControlUnderTheFinger) {
  HWND Host = MakeHost();
  TTouchBox* Box = New<TTouchBox>(nullptr);
  Box->SetBounds(0, 0, 200, 100);
  Box->SetParentWindow(Host);
  Box->HandleNeeded();
  // The touch starts at screen point (150, 130), which is (100, 80) inside the box.
  KxHeadlessPan(150, 130, {{-30, 0}, {-25, 5}}, {{-10, 0}});
  KxHeadlessProcessMessages();
  ASSERT_EQ(Box->Began.size(), 1u);
  EXPECT_EQ(Box->Began[0], TPoint(100, 80)); // client coordinates
  // The closing (0, 0) comes from the end of the pan, which is passed on as a scroll by nothing.
  const std::vector<TPoint> Expected = {{-30, 0}, {-25, 5}, {-10, 0}, {0, 0}};
  EXPECT_EQ(Box->Scrolls, Expected);
  EXPECT_EQ(Box->Ended, 1);
  EXPECT_FALSE(Box->Helper->IsPanning());

  // Gestures locked on the window reach nothing.
  TMessage Notify(WM_GESTURENOTIFY, 0, 0);
  EXPECT_TRUE(kxLockGestures(Box->Handle(), Notify));
  EXPECT_EQ(Notify.Result, 1);
  // The steps of the first pan are removed, so anything recorded from here on would come from the
  // locked one.
  Box->Scrolls.clear();
  KxHeadlessPan(150, 130, {{-30, 0}});
  KxHeadlessProcessMessages();
  EXPECT_TRUE(Box->Scrolls.empty());
  Box->Free();
  DestroyWindow(Host);
}

// A windowless child with touch settings of its own, counting the gestures that reach it.
class TTouchChild : public TGraphicControl, public ITouchControl {
  KX_CLASS(TTouchChild, TGraphicControl)
 public:
  TTouchManager& Touch() override { return FTouch; }
  int Gestures = 0;

 protected:
  void WndProc(TMessage& M) override {
    if (M.Msg == CM_GESTURE) {
      ++Gestures;
      // Answering 1 marks the gesture as taken by the child.
      M.Result = 1;
      return;
    }
    Inherited::WndProc(M);
  }

 private:
  TTouchManager FTouch;
};

TEST(GesturePan, AWindowlessChildPassingPansThroughHandsThemToItsParent) {
  struct Case {
    const char* Name;
    TInteractiveGestures ChildGestures;
    bool ToParent;
  } const Cases[] = {
      {"passes the pan through", TInteractiveGestures{igZoom}, true},
      {"takes pans itself", TInteractiveGestures{igPan}, false},
  };
  for (const Case& C : Cases) {
    HWND Host = MakeHost();
    TTouchBox* Box = New<TTouchBox>(nullptr);
    Box->SetBounds(0, 0, 200, 100);
    Box->SetParentWindow(Host);
    Box->HandleNeeded();
    // The box owns the child, so freeing the box below frees the child as well.
    TTouchChild* Child = New<TTouchChild>(Box);
    Child->SetBounds(50, 20, 100, 60);
    Child->SetParent(Box);
    Child->Touch().SetInteractiveGestures(C.ChildGestures);
    // Both cases set this option, so it does not decide alone: a child that lists igPan keeps the
    // pan in spite of it.
    Child->Touch().SetInteractiveGestureOptions({igoParentPassthrough});
    // Screen point (150, 110) is (100, 60) in the box and (50, 40) in the child, so the touch
    // begins on the child.
    KxHeadlessPan(150, 110, {{-20, 0}});
    KxHeadlessProcessMessages();
    EXPECT_EQ(Box->Scrolls.size(), C.ToParent ? 2u : 0u) << C.Name; // the step and the end
    EXPECT_EQ(Child->Gestures, C.ToParent ? 0 : 3) << C.Name;       // begin, step and end of the pan
    Box->Free();
    DestroyWindow(Host);
  }
}

// A box that also zooms and rotates.
class TZoomBox : public TTouchBox, public IkxZoomClient, public IkxRotateClient {
  KX_CLASS(TZoomBox, TTouchBox)
 public:
  void Zoom(Integer ADelta, bool& AHandled) override {
    Zooms.push_back(ADelta);
    AHandled = true;
  }
  void Rotate(double AAngle, bool& AHandled) override {
    Angles.push_back(AAngle);
    AHandled = true;
  }
  std::vector<Integer> Zooms;
  std::vector<double> Angles;
};

TEST(GestureZoom, ZoomStepsAndRotationsReachOnlyAClientThatTakesThem) {
  for (const bool Takes : {true, false}) {
    HWND Host = MakeHost();
    // The plain box implements neither the zoom nor the rotation interface, so the second pass
    // shows that these gestures are dropped and not turned into scrolling.
    TTouchBox* Box = Takes ? New<TZoomBox>(nullptr) : New<TTouchBox>(nullptr);
    Box->SetBounds(0, 0, 200, 100);
    Box->SetParentWindow(Host);
    Box->HandleNeeded();
    const POINT At{120, 90};
    KxHeadlessGesture({{GID_ZOOM, GF_BEGIN, At, 100},
                       {GID_ZOOM, 0, At, 130},
                       {GID_ZOOM, GF_END, At, 120},
                       {GID_ROTATE, GF_BEGIN | GF_END, At, GID_ROTATE_ANGLE_TO_ARGUMENT(1.0)}});
    KxHeadlessProcessMessages();
    if (auto* Zoomer = dynamic_cast<TZoomBox*>(Box)) {
      // Each value is the change from the distance before: the start gives 0, then 130 - 100 = 30
      // and 120 - 130 = -10.
      EXPECT_EQ(Zoomer->Zooms, (std::vector<Integer>{0, 30, -10}));
      ASSERT_EQ(Zoomer->Angles.size(), 1u);
      // The angle travels packed into a 16-bit argument, so it comes back only close to 1.0.
      EXPECT_NEAR(Zoomer->Angles[0], 1.0, 1e-3);
    }
    EXPECT_TRUE(Box->Scrolls.empty()) << Takes;
    Box->Free();
    DestroyWindow(Host);
  }
}

TEST(GestureDpi, AnAppliedDpiOfZeroFallsBackToTheScreensDpi) {
  HKEY Key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Control Panel\\Desktop\\WindowMetrics", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &Key, nullptr),
            ERROR_SUCCESS);
  struct Case {
    DWORD Value;
    Integer Expected;
  } const Cases[] = {{0, gxGetCurrentDPI()}, {120, 120}};
  for (const Case& C : Cases) {
    RegSetValueExW(Key, u"AppliedDPI", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&C.Value), sizeof C.Value);
    // The value changes between the passes, so the function has to read the registry on each call
    // and not keep an earlier answer.
    EXPECT_EQ(kxReadDesktopCurrentDPI(), C.Expected) << C.Value;
  }
  // A value that does not exist must give the same fallback as 0. Removing it also keeps the
  // setting from reaching later tests.
  RegDeleteValueW(Key, u"AppliedDPI");
  EXPECT_EQ(kxReadDesktopCurrentDPI(), gxGetCurrentDPI());
  RegCloseKey(Key);
}

} // namespace
