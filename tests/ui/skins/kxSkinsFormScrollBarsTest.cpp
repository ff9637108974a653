// The skinned form scroll bars over a real window on the headless display: the layout of the platform's
// bars and their parts, the repeat of a held part on the fake clock, paging up to the thumb, dragging the
// thumb, and both bars drawn in Foggy.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Owned.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/gxContainerRoutines.h"
#include "ui/foundation/kxCore.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/kxSkinsFormScrollBars.h"
#include "ui/skins/kxSkinsRegistration.h"

namespace {

using paintertest::ScopedDpi;
using paintertest::Surface;

struct ScrollMessage {
  UINT Msg;
  WORD Code;
  WORD Position;        // the high word of WParam
  int PlatformPosition; // the bar's platform position as the message arrives
  bool operator==(const ScrollMessage&) const = default;
};

void PrintTo(const ScrollMessage& M, std::ostream* OS) {
  *OS << "{" << (M.Msg == WM_VSCROLL ? "V" : "H") << ", code " << M.Code << ", pos " << M.Position
      << ", platform " << M.PlatformPosition << "}";
}

// The form controller's part: the window, its client bounds in window coordinates, the redraw lock and the
// border repaint, which recalculates the bars as the form's view info does.
class TTestOwner : public IkxSkinFormScrollBarsOwner {
 public:
  HWND ScrollBarsHandle() override { return Handle; }
  TgxCustomLookAndFeelPainter* ScrollBarsPainter() override { return Painter; }
  TRect ScrollBarsClientBounds() override {
    RECT AWindow{}, AClient{};
    GetWindowRect(Handle, &AWindow);
    GetClientRect(Handle, &AClient);
    POINT AOrigin{0, 0};
    ClientToScreen(Handle, &AOrigin);
    return Bounds(AOrigin.x - AWindow.left, AOrigin.y - AWindow.top, AClient.right, AClient.bottom);
  }
  void LockRedraw() override { ++LockCount; }
  void UnlockRedraw() override { --LockCount; }
  void InvalidateBorders() override {
    if (Controller) Controller->CalculateScrollArea();
  }

  HWND Handle = nullptr;
  TgxCustomLookAndFeelPainter* Painter = nullptr;
  TkxSkinFormScrollBarsController* Controller = nullptr;
  Integer LockCount = 0;
};

// The scrolled window: it moves its own position on each scroll message, as a scrolling control does,
// and its frame is then repainted (the bars recalculated).
struct TestWindow {
  static TestWindow*& Current() {
    static TestWindow* AWindow = nullptr;
    return AWindow;
  }
  static LRESULT Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    TestWindow* W = Current();
    if (W && W->Owner.Handle == h && (msg == WM_HSCROLL || msg == WM_VSCROLL)) {
      const int ABar = msg == WM_VSCROLL ? SB_VERT : SB_HORZ;
      SCROLLINFO AInfo{sizeof AInfo, SIF_ALL, 0, 0, 0, 0, 0};
      GetScrollInfo(h, ABar, &AInfo);
      W->Messages.push_back({msg, LOWORD(wp), HIWORD(wp), AInfo.nPos});
      int APos = AInfo.nPos;
      switch (LOWORD(wp)) {
      case SB_LINEUP:
        APos -= 1;
        break;
      case SB_LINEDOWN:
        APos += 1;
        break;
      case SB_PAGEUP:
        APos -= static_cast<int>(AInfo.nPage);
        break;
      case SB_PAGEDOWN:
        APos += static_cast<int>(AInfo.nPage);
        break;
      case SB_THUMBPOSITION:
        APos = HIWORD(wp);
        break;
      default:
        return 0;
      }
      SetScrollPos(h, ABar, APos, FALSE);
      W->Owner.InvalidateBorders();
      return 0;
    }
    return DefWindowProcW(h, msg, wp, lp);
  }

  // A borderless popup at (100, 50) with the bars of the style, each over 0..99 with a page of 10.
  TestWindow(DWORD AStyle, Integer AWidth = 200, Integer AHeight = 150) {
    static const bool ARegistered = [] {
      WNDCLASSEXW AClass{};
      AClass.cbSize = sizeof AClass;
      AClass.lpfnWndProc = Proc;
      AClass.lpszClassName = u"KxScrollBarsTestWindow";
      return RegisterClassExW(&AClass) != 0;
    }();
    EXPECT_TRUE(ARegistered);
    Current() = this;
    Owner.Handle = CreateWindowExW(0, u"KxScrollBarsTestWindow", u"", WS_POPUP | WS_VISIBLE | AStyle, 100, 50,
                                   AWidth, AHeight, nullptr, nullptr, nullptr, nullptr);
    for (int ABar : {SB_HORZ, SB_VERT})
      if (AStyle & (ABar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) SetRange(ABar, 0, 99, 10, 0);
    Controller = New<TkxSkinFormScrollBarsController>(&Owner);
    Owner.Controller = Controller;
    Controller->CalculateScrollArea();
  }
  ~TestWindow() {
    FreeAndNil(Controller);
    DestroyWindow(Owner.Handle);
    Current() = nullptr;
  }
  void SetRange(int ABar, int AMin, int AMax, UINT APage, int APos) {
    SCROLLINFO AInfo{sizeof AInfo, SIF_ALL | SIF_DISABLENOSCROLL, AMin, AMax, APage, APos, 0};
    SetScrollInfo(Owner.Handle, ABar, &AInfo, FALSE);
    if (Controller) Controller->CalculateScrollArea();
  }
  int Position(int ABar) const { return GetScrollPos(Owner.Handle, ABar); }
  TkxSkinFormScrollBarViewInfo* Bar(TScrollBarKind AKind) const {
    return Controller->ScrollBarViewInfo(AKind);
  }
  TkxSkinFormScrollBarPartViewInfo* Part(TScrollBarKind AKind, TgxScrollBarPart APart) const {
    return Bar(AKind)->Parts(APart);
  }
  // The cursor on a point of the window.
  void PointAt(const TPoint& P) const {
    RECT AWindow{};
    GetWindowRect(Owner.Handle, &AWindow);
    SetCursorPos(AWindow.left + P.X, AWindow.top + P.Y);
  }
  void Press(const TPoint& P) {
    PointAt(P);
    Controller->MouseDown(P);
  }
  void Move(const TPoint& P) {
    PointAt(P);
    Controller->MouseMove(P);
  }

  TTestOwner Owner;
  TkxSkinFormScrollBarsController* Controller = nullptr;
  std::vector<ScrollMessage> Messages;
};

class SkinFormScrollBars : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClock(&FClock);
    SetUsegxScrollBars();
    ASSERT_TRUE(UsegxScrollBars());
  }
  void Pump() {
    MSG M;
    while (PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&M);
      DispatchMessageW(&M);
    }
  }
  void Run(Integer AMilliseconds) {
    FClock.Advance(AMilliseconds);
    Pump();
  }

  TFakeClock FClock;
};

// A 200 x 150 window with both bars: client 184 x 134, the vertical bar at x 184..200 over y 0..134, the
// horizontal bar at y 134..150 over x 0..184. Line buttons are 16 long; the free track of the vertical bar
// runs 16..118, its 10-pixel thumb at 16 + 92 * position / 90.

TEST_F(SkinFormScrollBars, BarsLieBesideTheClientWithTheSizeGripOnlyWithBoth) {
  struct Case {
    DWORD Style;
    bool Horizontal, Vertical;
    TRect HorizontalBounds, VerticalBounds;
  };
  const Case kCases[] = {
      {WS_HSCROLL | WS_VSCROLL, true, true, Rect(0, 134, 184, 150), Rect(184, 0, 200, 134)},
      {WS_VSCROLL, false, true, TRect(), Rect(184, 0, 200, 150)},
      {WS_HSCROLL, true, false, Rect(0, 134, 200, 150), TRect()},
      {0, false, false, TRect(), TRect()},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << "style " << std::hex << C.Style);
    TestWindow W(C.Style);
    EXPECT_EQ(W.Bar(sbHorizontal)->Visible(), C.Horizontal);
    EXPECT_EQ(W.Bar(sbVertical)->Visible(), C.Vertical);
    if (C.Horizontal) {
      EXPECT_EQ(W.Bar(sbHorizontal)->Bounds(), C.HorizontalBounds);
    }
    if (C.Vertical) {
      EXPECT_EQ(W.Bar(sbVertical)->Bounds(), C.VerticalBounds);
    }
    const bool ABoth = C.Horizontal && C.Vertical;
    EXPECT_EQ(W.Controller->SizeGripVisible(), ABoth);
    if (ABoth) {
      EXPECT_EQ(W.Controller->SizeGripBounds(), Rect(184, 134, 200, 150));
    }
    // The draw region: the bars and the grip, in screen coordinates (the window is at 100, 50).
    HRGN ARgn = CreateRectRgn(0, 0, 0, 0);
    W.Controller->CalculateDrawRegion(ARgn);
    RECT ABox{};
    const int AKind = GetRgnBox(ARgn, &ABox);
    if (!C.Horizontal && !C.Vertical)
      EXPECT_EQ(AKind, NULLREGION);
    else
      EXPECT_EQ(TRect(ABox), Rect(C.Horizontal ? 100 : 284, C.Vertical ? 50 : 184, 300, 200));
    EXPECT_EQ(PtInRegion(ARgn, 290, 190) != FALSE, C.Horizontal || C.Vertical); // the corner
    DeleteObject(ARgn);
  }
}

// The parts of a bar from its SCROLLBARINFO. Positions are along the bar, which runs 0..150.
TEST_F(SkinFormScrollBars, PartsAndStatesComeFromTheScrollBarInfo) {
  constexpr DWORD U = STATE_SYSTEM_UNAVAILABLE, P = STATE_SYSTEM_PRESSED, H = STATE_SYSTEM_HOTTRACKED,
                  I = STATE_SYSTEM_INVISIBLE, UP = U | P;
  struct Span {
    Integer Start, Finish; // Start == Finish: no room; -1: invisible (empty bounds)
    TgxButtonState State;
  };
  struct Case {
    const char* Name;
    Integer Line, ThumbTop, ThumbBottom;
    DWORD States[6]; // as SCROLLBARINFO orders them: bar, line up, page up, thumb, page down, line down
    Span LineUp, LineDown, Thumb, PageUp, PageDown;
  };
  constexpr TgxButtonState N = gxbsNormal, Ht = gxbsHot, Pr = gxbsPressed, Ds = gxbsDisabled,
                           Df = gxbsDefault;
  // clang-format off
  const Case kCases[] = {
      // name, line, thumb, states; then line up, line down, thumb, page up, page down
      {"inside", 16, 40, 70, {0, 0, 0, 0, 0, 0}, {0, 16, N}, {134, 150, N}, {40, 70, N}, {16, 40, N}, {70, 134, N}},
      // The page part before a thumb at the start of its track takes no room.
      {"at start", 16, 16, 46, {0, 0, 0, 0, 0, 0}, {0, 16, N}, {134, 150, N}, {16, 46, N}, {16, 16, N}, {46, 134, N}},
      {"fills", 16, 16, 134, {0, 0, 0, 0, 0, 0}, {0, 16, N}, {134, 150, N}, {16, 134, N}, {16, 16, N}, {134, 134, N}},
      {"disabled", 16, 0, 0, {U, U, I, I, I, U}, {0, 16, Ds}, {134, 150, Ds}, {-1, -1, Df}, {-1, -1, Df}, {-1, -1, Df}},
      {"states", 20, 50, 60, {0, H, 0, P, 0, UP}, {0, 20, Ht}, {130, 150, Pr}, {50, 60, Pr}, {20, 50, N}, {60, 130, N}},
  };
  // clang-format on
  TestWindow W(WS_HSCROLL | WS_VSCROLL);
  for (TScrollBarKind AKind : {sbHorizontal, sbVertical})
    for (const Case& C : kCases) {
      SCOPED_TRACE(testing::Message() << C.Name << (AKind == sbHorizontal ? ", horizontal" : ", vertical"));
      // The bar is 17 thick, 150 long.
      const TRect ABar = AKind == sbHorizontal ? Rect(0, 30, 150, 47) : Rect(30, 0, 47, 150);
      SCROLLBARINFO AInfo{};
      AInfo.dxyLineButton = C.Line;
      AInfo.xyThumbTop = C.ThumbTop;
      AInfo.xyThumbBottom = C.ThumbBottom;
      std::copy(std::begin(C.States), std::end(C.States), AInfo.rgstate);
      TkxSkinFormScrollBarViewInfo* B = W.Bar(AKind);
      B->Calculate(ABar, AInfo, true);
      const std::pair<TgxScrollBarPart, Span> AParts[] = {{sbpLineUp, C.LineUp},
                                                          {sbpLineDown, C.LineDown},
                                                          {sbpThumbnail, C.Thumb},
                                                          {sbpPageUp, C.PageUp},
                                                          {sbpPageDown, C.PageDown}};
      for (const auto& [APart, S] : AParts) {
        SCOPED_TRACE(testing::Message() << "part " << APart);
        const TkxSkinFormScrollBarPartViewInfo* Info = B->Parts(APart);
        TRect AExpected;
        if (S.Start >= 0)
          AExpected =
              AKind == sbHorizontal ? Rect(S.Start, 30, S.Finish, 47) : Rect(30, S.Start, 47, S.Finish);
        EXPECT_EQ(Info->Bounds(), AExpected);
        EXPECT_EQ(Info->Visible(), S.Start >= 0);
        EXPECT_EQ(Info->State(), S.State);
        // Every point of the bar answers the part that covers it, and only that part.
        if (S.Start >= 0)
          for (Integer At = S.Start; At < S.Finish; ++At) {
            const TPoint APoint = AKind == sbHorizontal ? TPoint(At, 38) : TPoint(38, At);
            ASSERT_EQ(B->HitTest(APoint), Info) << "at " << At;
          }
      }
      EXPECT_EQ(B->Parts(sbpNone)->Bounds(), TRect());
    }
}

// The controller's own hot and pressed parts colour the states the platform leaves alone.
TEST_F(SkinFormScrollBars, HotAndPressedPartsFollowTheMouse) {
  TestWindow W(WS_HSCROLL | WS_VSCROLL);
  const TPoint ALineDown(192, 126), APage(192, 60), AThumb(192, 20);
  W.Move(ALineDown);
  EXPECT_EQ(W.Controller->HotPart(), W.Part(sbVertical, sbpLineDown));
  EXPECT_EQ(W.Part(sbVertical, sbpLineDown)->State(), gxbsHot);
  W.Press(ALineDown);
  EXPECT_EQ(W.Part(sbVertical, sbpLineDown)->State(), gxbsPressed);
  EXPECT_EQ(GetCapture(), W.Owner.Handle);
  W.Move(APage); // off the pressed part: it shows normal, the page part hot
  EXPECT_EQ(W.Part(sbVertical, sbpLineDown)->State(), gxbsNormal);
  EXPECT_EQ(W.Part(sbVertical, sbpPageDown)->State(), gxbsHot);
  W.Controller->MouseUp(APage);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(W.Controller->PressedPart(), nullptr);
  EXPECT_FALSE(W.Controller->Scrolling());
  // A dragged thumb shows pressed wherever the mouse goes.
  W.Press(AThumb);
  W.Move(Point(20, 20));
  EXPECT_EQ(W.Part(sbVertical, sbpThumbnail)->State(), gxbsPressed);
  W.Controller->MouseUp(Point(20, 20));
  W.Move(Point(20, 20)); // over the client: nothing hot
  EXPECT_EQ(W.Controller->HotPart(), nullptr);
  EXPECT_EQ(W.Owner.LockCount, 0);
}

TEST_F(SkinFormScrollBars, HeldLineButtonScrollsAtOnceAfter400ThenEvery60Milliseconds) {
  struct Case {
    TScrollBarKind Kind;
    TPoint Button, Elsewhere;
    int Start, Step;
  };
  const Case kCases[] = {
      {sbVertical, Point(192, 126), Point(192, 60), 0, 1},    // line down
      {sbHorizontal, Point(8, 142), Point(100, 142), 50, -1}, // line left
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Kind == sbVertical ? "vertical" : "horizontal");
    TestWindow W(WS_HSCROLL | WS_VSCROLL);
    const int ABar = C.Kind == sbVertical ? SB_VERT : SB_HORZ;
    W.SetRange(ABar, 0, 99, 10, C.Start);
    W.Press(C.Button);
    ASSERT_NE(W.Controller->ScrollTimer(), nullptr);
    EXPECT_EQ(W.Position(ABar), C.Start + C.Step);
    // (milliseconds more, clicks so far)
    const std::pair<Integer, int> kTimeline[] = {{399, 1}, {1, 2}, {59, 2}, {1, 3}, {60, 4}, {60, 5}};
    for (auto [AMs, AClicks] : kTimeline) {
      Run(AMs);
      EXPECT_EQ(W.Position(ABar), C.Start + AClicks * C.Step) << "after " << AMs << " ms more";
    }
    W.Move(C.Elsewhere); // off the button: the repeat pauses
    Run(300);
    EXPECT_EQ(W.Position(ABar), C.Start + 5 * C.Step);
    W.Move(C.Button); // back on it: every 60 ms again
    Run(60);
    EXPECT_EQ(W.Position(ABar), C.Start + 6 * C.Step);
    W.Controller->MouseUp(C.Button);
    EXPECT_EQ(W.Controller->ScrollTimer(), nullptr);
    Run(1000);
    const UINT AMsg = C.Kind == sbVertical ? WM_VSCROLL : WM_HSCROLL;
    const WORD ACode = C.Step > 0 ? SB_LINEDOWN : SB_LINEUP;
    ASSERT_EQ(W.Messages.size(), 7u);
    for (std::size_t I = 0; I < 6; ++I)
      EXPECT_EQ(W.Messages[I], (ScrollMessage{AMsg, ACode, 0, C.Start + static_cast<int>(I) * C.Step}));
    EXPECT_EQ(W.Messages.back(), (ScrollMessage{AMsg, SB_ENDSCROLL, 0, C.Start + 6 * C.Step}));
    EXPECT_EQ(W.Owner.LockCount, 0);
  }
}

// Paging down with the mouse at y 100: position 80 puts the thumb at 97..107, under the mouse.
TEST_F(SkinFormScrollBars, HeldPageAreaStopsPagingWhenTheThumbReachesTheMouse) {
  TestWindow W(WS_HSCROLL | WS_VSCROLL);
  const TPoint AMouse(192, 100);
  W.Press(AMouse);
  EXPECT_EQ(W.Controller->PressedPart(), W.Part(sbVertical, sbpPageDown));
  EXPECT_EQ(W.Position(SB_VERT), 10);
  Run(400);
  for (Integer I = 0; I < 20; ++I)
    Run(60);
  EXPECT_EQ(W.Position(SB_VERT), 80);
  EXPECT_EQ(W.Part(sbVertical, sbpThumbnail)->Bounds(), Rect(184, 97, 200, 107));
  W.Controller->MouseUp(AMouse);
  ASSERT_EQ(W.Messages.size(), 9u); // 10, 20 ... 80, then the end
  for (std::size_t I = 0; I < 8; ++I)
    EXPECT_EQ(W.Messages[I].Code, SB_PAGEDOWN);
  EXPECT_EQ(W.Messages.back().Code, SB_ENDSCROLL);
}

// Pressing below a thumb at the start of its track pages down: the empty page part above the thumb takes
// no clicks.
TEST_F(SkinFormScrollBars, PressBelowAThumbAtTheStartPagesDown) {
  TestWindow W(WS_HSCROLL | WS_VSCROLL);
  ASSERT_EQ(W.Part(sbVertical, sbpPageUp)->Length(), 0);
  W.Press(Point(192, 60));
  W.Controller->MouseUp(Point(192, 60));
  ASSERT_FALSE(W.Messages.empty());
  EXPECT_EQ(W.Messages.front(), (ScrollMessage{WM_VSCROLL, SB_PAGEDOWN, 0, 0}));
  EXPECT_EQ(W.Position(SB_VERT), 10);
}

// The thumb at 16..26 over 92 free pixels: 89 positions over 92 pixels.
TEST_F(SkinFormScrollBars, DragMovesThePositionSilentlyThenSendsThumbPositionAndEndScroll) {
  TestWindow W(WS_HSCROLL | WS_VSCROLL);
  W.Press(Point(192, 20));
  ASSERT_TRUE(W.Controller->IsTracking());
  EXPECT_EQ(W.Controller->TrackingScrollBarKind(), sbVertical);
  EXPECT_FLOAT_EQ(W.Controller->TrackingScale(), 89.0f / 92.0f);
  EXPECT_EQ(W.Controller->TrackingAreaInfo().nPos, 0);
  EXPECT_EQ(W.Controller->ScrollTimer(), nullptr);
  struct Step {
    TPoint To;
    int Position, ThumbTop;
  };
  const Step kSteps[] = {
      {Point(192, 66), 44, 60},   // 46 * 89 / 92 = 44.5; the thumb drawn at 16 + 92 * 44 / 90
      {Point(150, 76), 54, 71},   // across the bar does not count: 10 more down
      {Point(192, 400), 90, 108}, // far below: the platform keeps the last page
  };
  for (const Step& S : kSteps) {
    W.Move(S.To);
    EXPECT_EQ(W.Position(SB_VERT), S.Position);
    EXPECT_EQ(W.Part(sbVertical, sbpThumbnail)->Bounds().Top, S.ThumbTop);
  }
  W.Move(Point(192, 76)); // back: the thumb follows the mouse again, whatever happened beyond the track
  EXPECT_EQ(W.Position(SB_VERT), 54);
  EXPECT_TRUE(W.Messages.empty()) << "no SB_THUMBTRACK while dragging";
  W.Controller->MouseUp(Point(192, 76));
  // The platform position is given back before SB_THUMBPOSITION; the window then sets the dragged one.
  EXPECT_EQ(W.Messages, (std::vector<ScrollMessage>{{WM_VSCROLL, SB_THUMBPOSITION, 54, 0},
                                                    {WM_VSCROLL, SB_ENDSCROLL, 0, 54}}));
  EXPECT_EQ(W.Position(SB_VERT), 54);
  EXPECT_FALSE(W.Controller->IsTracking());
  EXPECT_EQ(W.Owner.LockCount, 0);
}

// A thumb dragged beyond the end of its track reports the position of the last page, the one the platform
// keeps, not the range's maximum.
TEST_F(SkinFormScrollBars, DragBeyondTheTrackReportsTheLastPage) {
  TestWindow W(WS_HSCROLL | WS_VSCROLL);
  W.Press(Point(192, 20));
  ASSERT_TRUE(W.Controller->IsTracking());
  W.Move(Point(192, 400));
  W.Controller->MouseUp(Point(192, 400));
  EXPECT_EQ(W.Messages, (std::vector<ScrollMessage>{{WM_VSCROLL, SB_THUMBPOSITION, 90, 0},
                                                    {WM_VSCROLL, SB_ENDSCROLL, 0, 90}}));
}

// A platform may report a thumb that fills its whole track: the page parts then have no length, and a
// drag of that thumb moves no position instead of dividing by that length.
TEST_F(SkinFormScrollBars, DragOfAThumbFillingItsTrackMovesNothing) {
  TestWindow W(WS_HSCROLL | WS_VSCROLL);
  W.SetRange(SB_VERT, 0, 99, 10, 30);
  TkxSkinFormScrollBarViewInfo* B = W.Bar(sbVertical);
  SCROLLBARINFO AInfo = B->Info();
  AInfo.xyThumbTop = AInfo.dxyLineButton;
  AInfo.xyThumbBottom = B->Bounds().Height() - AInfo.dxyLineButton;
  B->Calculate(B->Bounds(), AInfo, true);
  ASSERT_EQ(B->Parts(sbpPageUp)->Length() + B->Parts(sbpPageDown)->Length(), 0);
  W.Press(Point(192, 60));
  ASSERT_TRUE(W.Controller->IsTracking());
  EXPECT_EQ(W.Controller->TrackingScale(), 0.0f);
  for (Integer Y : {60, 90, 400, -300, 61}) {
    W.Move(Point(192, Y));
    EXPECT_EQ(W.Position(SB_VERT), 30) << "mouse at " << Y;
  }
  W.Controller->MouseUp(Point(192, 61));
  EXPECT_EQ(W.Messages, (std::vector<ScrollMessage>{{WM_VSCROLL, SB_THUMBPOSITION, 30, 30},
                                                    {WM_VSCROLL, SB_ENDSCROLL, 0, 30}}));
}

TEST_F(SkinFormScrollBars, TrackingScrollBarKindOutsideADragRaises) {
  TestWindow W(WS_HSCROLL | WS_VSCROLL);
  auto ExpectRaises = [&](const char* AWhen) {
    try {
      W.Controller->TrackingScrollBarKind();
      ADD_FAILURE() << "no exception " << AWhen;
    } catch (const EkxException& E) {
      EXPECT_EQ(StringToUTF8(E.Message()), "GetTrackingScrollBarKind") << AWhen;
    }
  };
  ExpectRaises("before any press");
  W.Press(Point(192, 126)); // the line-down button
  ASSERT_TRUE(W.Controller->Scrolling());
  ExpectRaises("while a line button is held");
  W.Controller->MouseUp(Point(192, 126));
  W.Press(Point(20, 142)); // the horizontal thumb, 16..31
  EXPECT_EQ(W.Controller->TrackingScrollBarKind(), sbHorizontal);
  W.Controller->MouseUp(Point(20, 142));
  ExpectRaises("after the drag");
}

// Foggy's bars in a few states, at 96 and 144 dpi: at rest with the vertical line-up button hot; the
// vertical page-down part held; the horizontal thumb dragged beside a vertical bar with nothing to scroll.
class SkinFormScrollBarsDrawing : public SkinFormScrollBars {
 protected:
  void SetUp() override {
    SkinFormScrollBars::SetUp();
    kxSkinsInitializeSkins();
    FPainter = gxLookAndFeelPaintersManager()->GetPainter(u"Foggy");
    ASSERT_NE(FPainter, nullptr);
  }
  TgxCustomLookAndFeelPainter* FPainter = nullptr;
};

TEST_F(SkinFormScrollBarsDrawing, GoldenFoggyBarsInTheirStates) {
  for (const int ADpi : {96, 144}) {
    SCOPED_TRACE(testing::Message() << ADpi << " dpi");
    ScopedDpi AScope(ADpi);
    auto S = [&](Integer AValue) { return MulDiv(AValue, ADpi, 96); };
    const Integer AWidth = S(160), AHeight = S(110), AGap = S(8), ABar = S(16);
    Surface ASheet(AGap + 3 * (AWidth + AGap), AHeight + 2 * AGap);
    for (Integer AScene = 0; AScene < 3; ++AScene) {
      TestWindow W(WS_HSCROLL | WS_VSCROLL, AWidth, AHeight);
      W.Owner.Painter = FPainter;
      const TRect V = W.Bar(sbVertical)->Bounds(), H = W.Bar(sbHorizontal)->Bounds();
      EXPECT_EQ(V.Width(), ABar);
      EXPECT_EQ(H.Height(), ABar);
      EXPECT_EQ(W.Controller->SizeGripBounds(), Rect(V.Left, H.Top, V.Right, H.Bottom));
      const TPoint AVerticalMiddle((V.Left + V.Right) / 2, 0), AHorizontalMiddle(0, (H.Top + H.Bottom) / 2);
      auto HorizontalThumb = [&] {
        const TRect T = W.Part(sbHorizontal, sbpThumbnail)->Bounds();
        return TPoint((T.Left + T.Right) / 2, AHorizontalMiddle.Y);
      };
      switch (AScene) {
      case 0:
        W.SetRange(SB_VERT, 0, 99, 20, 30);
        W.Move(TPoint(AVerticalMiddle.X, V.Top + ABar / 2));
        ASSERT_EQ(W.Part(sbVertical, sbpLineUp)->State(), gxbsHot);
        break;
      case 1: {
        W.SetRange(SB_HORZ, 0, 99, 30, 40);
        const TPoint APage(AVerticalMiddle.X, V.Bottom - ABar - S(4));
        W.Move(APage);
        W.Press(APage);
        ASSERT_EQ(W.Part(sbVertical, sbpPageDown)->State(), gxbsPressed);
        break;
      }
      default:
        W.SetRange(SB_VERT, 0, 5, 10, 0);
        W.Press(HorizontalThumb());
        W.Move(TPoint(HorizontalThumb().X + S(40), AHorizontalMiddle.Y));
        ASSERT_EQ(W.Part(sbHorizontal, sbpThumbnail)->State(), gxbsPressed);
        ASSERT_EQ(W.Part(sbVertical, sbpLineDown)->State(), gxbsDisabled);
        break;
      }
      Surface ASceneSurface(AWidth, AHeight, FPainter->DefaultSizeGripAreaColor());
      W.Controller->DrawScrollArea(ASceneSurface.Canvas());
      BitBlt(ASheet.Canvas()->Handle(), AGap + AScene * (AWidth + AGap), AGap, AWidth, AHeight,
             ASceneSurface.Canvas()->Handle(), 0, 0, SRCCOPY);
      W.Controller->MouseUp(TPoint());
    }
    EXPECT_TRUE(
        kxtest::MatchesGolden(ASheet.Image(), "kxSkinsFormScrollBars_foggy" + std::to_string(ADpi) + ".png"));
  }
}

} // namespace
