// The base hint windows: when an activation animates and how, the clamp into the work area above the task
// bar, windows that show only through ActivateHint and never take the activation, and the simple layout.
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Owned.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/foundation/hints/HintTestSupport.h"

namespace {

using namespace hinttest;

// The arguments of one recorded call; the window is left out because each test has a single hint
// window.
struct TAnimateCall {
  DWORD Time, Flags;
};
// gxAnimateWindowProc is a plain function pointer and can't carry the fixture along, so the record
// lives in a static that the recording function and the tests share. It keeps its entries between
// tests until someone clears it.
std::vector<TAnimateCall>& AnimateCalls() {
  static std::vector<TAnimateCall> Calls;
  return Calls;
}
// Records the call and animates as the window layer does.
BOOL RecordAnimateWindow(HWND AWnd, DWORD ATime, DWORD AFlags) {
  AnimateCalls().push_back({ATime, AFlags});
  return AnimateWindow(AWnd, ATime, AFlags);
}

// Runs a base hint window on a fake clock, so that pauses between activations are exact to the
// millisecond, and with a recording animation entry in place of the global one. The entry is saved
// and put back, and both tooltip settings are left switched off.
class HintWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureTestStyle();
    SetClock(&FClock);
    FClock.Advance(10000);
    AnimateCalls().clear();
    FSavedProc = gxAnimateWindowProc;
    gxAnimateWindowProc = &RecordAnimateWindow;
    FWindow = New<TgxBaseHintWindow>(static_cast<TComponent*>(nullptr));
  }
  void TearDown() override {
    FreeAndNil(FWindow);
    gxAnimateWindowProc = FSavedProc;
    SetTooltipSettings(false, false);
  }
  static void SetTooltipSettings(bool AAnimation, bool AFade) {
    // These two settings take the value itself in the pointer argument, not the address of a
    // variable. The last 0 means that the change is neither written to the user's profile nor
    // broadcast.
    SystemParametersInfoW(SPI_SETTOOLTIPANIMATION, 0, reinterpret_cast<PVOID>(AAnimation ? 1 : 0), 0);
    SystemParametersInfoW(SPI_SETTOOLTIPFADE, 0, reinterpret_cast<PVOID>(AFade ? 1 : 0), 0);
  }
  TFakeClock FClock;
  TgxAnimateWindowProc FSavedProc = nullptr;
  TgxBaseHintWindow* FWindow = nullptr;
};

// Each case activates the window twice. The first activation only sets the time from which the
// pause is measured; the second, after SinceLast milliseconds, is the one whose animation is
// checked.
TEST_F(HintWindowTest, AnActivationAnimatesAfterAPauseForShortTextsAsTheSystemAndTheStyleSay) {
  struct Case {
    const char* Name;
    Integer SinceLast; // ms since the previous activation ended
    std::size_t Length;
    bool SystemAnimation, SystemFade, EntryPresent;
    TgxHintAnimationStyle Style;
    DWORD Flags; // 0: no animation
  };
  // The limits are tested from both sides: 251 ms animates and 250 does not, 99 characters animate
  // and 100 do not. With the system's animation off even an explicit style stays still, while the
  // fade setting matters only to gxhaAuto. For gxhaActivate just AW_SLIDE is left, so that the
  // animation can't activate the hint.
  const Case kCases[] = {
      {"auto slides down", 251, 10, true, false, true, gxhaAuto, AW_VER_POSITIVE | AW_SLIDE},
      {"auto fades when the system fades", 251, 10, true, true, true, gxhaAuto, AW_BLEND | AW_SLIDE},
      {"within 250 ms of the last", 250, 10, true, false, true, gxhaAuto, 0},
      {"99 characters", 251, 99, true, false, true, gxhaAuto, AW_VER_POSITIVE | AW_SLIDE},
      {"100 characters", 251, 100, true, false, true, gxhaAuto, 0},
      {"system animation off", 251, 10, false, true, true, gxhaFadeIn, 0},
      {"style as set", 251, 10, true, false, true, gxhaSlideFromLeft, AW_HOR_POSITIVE | AW_SLIDE},
      {"style as set, fade", 251, 10, true, false, true, gxhaFadeIn, AW_BLEND | AW_SLIDE},
      {"style none", 251, 10, true, true, true, gxhaNone, 0},
      {"activate: never the activation", 251, 10, true, false, true, gxhaActivate, AW_SLIDE},
      {"no AnimateWindow entry", 251, 10, true, true, false, gxhaAuto, 0},
  };
  TFormWithPanel F;
  F.Form->Show();
  SetActiveWindow(F.Form->Handle());
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    SetTooltipSettings(C.SystemAnimation, C.SystemFade);
    // A null entry stands for a system without AnimateWindow; the hint must still show, only
    // without animation.
    gxAnimateWindowProc = C.EntryPresent ? &RecordAnimateWindow : nullptr;
    FWindow->SetAnimationStyle(C.Style);
    FWindow->ActivateHint(Bounds(300, 300, 80, 20), u"first");
    FClock.Advance(C.SinceLast);
    // The first activation may have animated too, so its call is dropped before the one that
    // counts.
    AnimateCalls().clear();
    FWindow->ActivateHint(Bounds(300, 300, 80, 20), String(C.Length, u'x'));
    if (C.Flags == 0) {
      EXPECT_TRUE(AnimateCalls().empty());
      EXPECT_FALSE(FWindow->HasAnimation());
    } else {
      ASSERT_EQ(AnimateCalls().size(), 1u);
      EXPECT_EQ(AnimateCalls()[0].Flags, C.Flags);
      EXPECT_EQ(AnimateCalls()[0].Time, 100u);
    }
    EXPECT_TRUE(IsWindowVisible(FWindow->Handle()));
    EXPECT_EQ(GetActiveWindow(), F.Form->Handle());
    // The time is renewed whether or not the hint animated, since the next pause is measured from
    // it in both cases.
    EXPECT_EQ(FWindow->LastActive(), GetTickCount());
    ShowWindow(FWindow->Handle(), SW_HIDE);
  }
}

TEST_F(HintWindowTest, AHintStaysInTheWorkAreaAboveTheTaskBarTopmostAndWithoutTheActivation) {
  TFormWithPanel F;
  F.Form->Show();
  SetActiveWindow(F.Form->Handle());
  // 1920 x 1080 with a 40-pixel task bar: the work area ends at 1040.
  struct Case {
    TRect Asked, Shown;
  };
  // In the first case the right edge would be at 2000 and the bottom at 1060, so the hint moves to
  // 1920 - 100 = 1820 and 1040 - 30 = 1010. The second moves to the top left corner, the third
  // fits and stays. The size is kept in all three.
  const Case kCases[] = {{Bounds(1900, 1030, 100, 30), Bounds(1820, 1010, 100, 30)},
                         {Bounds(-20, -5, 100, 30), Bounds(0, 0, 100, 30)},
                         {Bounds(500, 600, 100, 30), Bounds(500, 600, 100, 30)}};
  for (const Case& C : kCases) {
    FWindow->SetBounds(C.Asked.Left, C.Asked.Top, C.Asked.Width(), C.Asked.Height());
    EXPECT_EQ(FWindow->BoundsRect(), C.Shown);
  }
  // The clamp has to hold on the way through ActivateHint as well, so the real window rectangle is
  // read here instead of the control's bounds.
  FWindow->ActivateHint(Bounds(1900, 1030, 100, 30), u"at the corner");
  RECT R{};
  GetWindowRect(FWindow->Handle(), &R);
  EXPECT_EQ(TRect(R), Bounds(1820, 1010, 100, 30));
  EXPECT_TRUE(GetWindowLongW(FWindow->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetActiveWindow(), F.Form->Handle());
  EXPECT_TRUE(FWindow->HintAreaBounds().IsEmpty());

  // Moved or shown by anyone else, a hidden hint stays hidden.
  ShowWindow(FWindow->Handle(), SW_HIDE);
  SetWindowPos(FWindow->Handle(), HWND_TOPMOST, 10, 10, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  EXPECT_FALSE(IsWindowVisible(FWindow->Handle()));
}

TEST_F(HintWindowTest, TheSimpleLayoutMeasuresTheStatusFontAndDrawsARaisedEdge) {
  TOwned<TBitmap> Bitmap = MakeOwned<TBitmap>();
  Bitmap->SetPixelFormat(pf32bit);
  Bitmap->SetSize(200, 40);
  TOwned<TgxCanvas> Canvas = MakeOwned<TgxCanvas>(Bitmap->Canvas());
  // A shortcut alone makes no hint: with an empty text the shortcut is dropped too, and the bounds
  // stay empty.
  TOwned<TkxHintViewInfoHelper> Empty = MakeOwned<TkxHintViewInfoHelper>(u"", u" (Ctrl+S)", TPoint(0, 0));
  Empty->Calculate(Canvas.get());
  EXPECT_TRUE(Empty->BoundsRect().IsEmpty());
  EXPECT_EQ(Empty->Text(), u"");

  TOwned<TkxHintViewInfoHelper> Helper =
      MakeOwned<TkxHintViewInfoHelper>(u"Save", u" (Ctrl+S)", TPoint(0, 0));
  EXPECT_EQ(Helper->Text(), u"Save (Ctrl+S)");
  Helper->Calculate(Canvas.get());
  // The text's own extent in the status font, measured here by the platform, plus 3 pixels each side.
  NONCLIENTMETRICSW Metrics{};
  // The call needs the size of the structure filled in beforehand, or it fails.
  Metrics.cbSize = sizeof Metrics;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof Metrics, &Metrics, 0));
  HFONT Font = CreateFontIndirectW(&Metrics.lfStatusFont);
  HDC DC = GetDC(nullptr);
  HGDIOBJ Old = SelectObject(DC, Font);
  // 1000 is only the width at which lines would wrap. DT_CALCRECT draws nothing and shrinks the
  // rectangle to the text, so right and bottom become its width and height.
  RECT Text{0, 0, 1000, 0};
  DrawTextW(DC, u"Save (Ctrl+S)", -1, &Text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  // A font can't be deleted properly while it is selected into a device context, so the old one
  // goes back first.
  SelectObject(DC, Old);
  ReleaseDC(nullptr, DC);
  DeleteObject(Font);
  EXPECT_EQ(Helper->BoundsRect(), TRect(0, 0, Text.right + 6, Text.bottom + 6));

  Canvas->FillRect(TRect(0, 0, 200, 40), clInfoBk);
  Helper->Paint(Canvas.get());
  kxtest::RgbaImage Image(200, 40);
  // The bitmap is copied pixel by pixel into the image type that the golden comparison takes.
  for (int Y = 0; Y < 40; ++Y)
    for (int X = 0; X < 200; ++X) {
      COLORREF C = GetPixel(Bitmap->Canvas()->Handle(), X, Y);
      Image.Set(X, Y, GetRValue(C), GetGValue(C), GetBValue(C));
    }
  EXPECT_TRUE(kxtest::MatchesGolden(Image, "plain_hint.png"));
}

} // namespace
