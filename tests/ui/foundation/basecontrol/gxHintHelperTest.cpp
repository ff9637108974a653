// The element hint helper on a control of rows that draws its items itself, driven by scripted mouse and
// keyboard input on the headless display and by the fake clock: in-place hints over truncated rows, their
// placement, when they show again and when they hide.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/FakeClock.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/WinUser.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/foundation/basecontrol/BaseControlTestSupport.h"
#include "tests/ui/foundation/basecontrol/gxControlsPopupTestSupport.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/basecontrol/gxHintHelper.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/hints/gxHint.h"

namespace {

using basecontroltest::BaseControlFixture;

// A row of the control; it answers the helper's questions as a test sets them.
class TRow : public TObject, public IgxHintableObject {
 public:
  String Text;
  TRect Bounds; // the control's client coordinates
  bool AtMousePos = false;
  bool HidePause = true;
  bool HasHintPoint(const TPoint& P) override { return Bounds.Contains(P); }
  bool IsHintAtMousePos() override { return AtMousePos; }
  bool UseHintHidePause() override { return HidePause; }
};

// A hint window that counts its activations and records the widths it is measured at.
class TRecordingHintWindow : public THintWindow {
  KX_CLASS(TRecordingHintWindow, THintWindow)
 public:
  static inline Integer Activations = 0;
  static inline std::vector<Integer> MaxWidths;
  void ActivateHint(TRect Rect, const String& AHint) override {
    ++Activations;
    Inherited::ActivateHint(Rect, AHint);
  }
  TRect CalcHintRect(Integer MaxWidth, const String& AHint, void* AData) override {
    MaxWidths.push_back(MaxWidth);
    return Inherited::CalcHintRect(MaxWidth, AHint, AData);
  }
};

class TOtherHintWindow : public TRecordingHintWindow {
  KX_CLASS(TOtherHintWindow, TRecordingHintWindow)
};

class TRowsHintHelper : public TgxControlHintHelper {
  KX_CLASS(TRowsHintHelper, TgxControlHintHelper)
 public:
  TgxControl* Owner = nullptr;
  // None: the class the hint machinery chooses.
  TClass WindowClass = TRecordingHintWindow::StaticClass();

 protected:
  TgxControl* GetOwnerControl() override { return Owner; }
  TClass GetHintWindowClass() override { return WindowClass ? WindowClass : Inherited::GetHintWindowClass(); }
};

// Rows of 20 pixels with their text 4 pixels in and 3 down, clipped at 4 pixels before the right edge. A
// row whose text does not fit gets its hint while the mouse moves over it; a fitting row cancels it. A
// press or a key hides it.
class TRowsControl : public TgxControl {
  KX_CLASS(TRowsControl, TgxControl)
 public:
  Integer RowHeight = 20;
  std::vector<std::unique_ptr<TRow>> Rows;
  TRowsHintHelper* Helper = nullptr;
  bool MultiLine = false;
  // What the control names as the element of a row's hint: the row, an object that answers nothing, or
  // none.
  enum TElementKind { ekRow, ekPlainObject, ekNone } ElementKind = ekRow;
  TObject PlainObject;

  void Create(TComponent* AOwner) override {
    Inherited::Create(AOwner);
    LookAndFeel()->SetNativeStyle(false);
    LookAndFeel()->SetSkinName(u"BaseControlTest");
    SetKeys(TgxKeys{kArrows}); // a list moves its selection with the arrows
    Helper = New<TRowsHintHelper>();
    Helper->Owner = this;
  }
  void Destroy() override {
    FreeAndNil(Helper);
    Inherited::Destroy();
  }
  TRow* AddRow(const String& AText) {
    Rows.push_back(std::make_unique<TRow>());
    Rows.back()->Text = AText;
    Layout();
    return Rows.back().get();
  }
  // The rows' bounds, from the row height and the width.
  void Layout() {
    for (std::size_t I = 0; I < Rows.size(); ++I)
      Rows[I]->Bounds =
          Rect(0, static_cast<Integer>(I) * RowHeight, Width(), static_cast<Integer>(I + 1) * RowHeight);
    Invalidate();
  }
  static TRect TextRect(const TRow* ARow) { return gxRectInflate(ARow->Bounds, -4, -3, -4, 0); }

 protected:
  bool NeedsScrollBars() override { return false; }
  void DoPaint() override {
    Inherited::DoPaint();
    Canvas()->FillRect(ClientBounds(), clWhite);
    Canvas()->Font()->Assign(Font());
    Canvas()->Brush()->SetStyle(bsClear);
    for (const auto& ARow : Rows)
      Canvas()->DrawTexT(ARow->Text, TextRect(ARow.get()), gxtfLeft | gxtfTop | gxtfSingleLine);
  }
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override {
    Inherited::MouseMove(Shift, X, Y);
    for (const auto& ARow : Rows) {
      if (!ARow->Bounds.Contains(TPoint(X, Y))) continue;
      const TRect ATextRect = TextRect(ARow.get());
      if (gxTextWidth(Font(), ARow->Text) > ATextRect.Width())
        Helper->ShowHint(ARow->Bounds, ATextRect, ARow->Text, MultiLine, Element(ARow.get()), Font());
      else
        Helper->CancelHint();
      return;
    }
  }
  TObject* Element(TRow* ARow) {
    switch (ElementKind) {
    case ekRow:
      return ARow;
    case ekPlainObject:
      return &PlainObject;
    default:
      return nullptr;
    }
  }
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    Helper->MouseDown();
    Inherited::MouseDown(Button, Shift, X, Y);
  }
  void KeyDown(Word& Key, TShiftState Shift) override {
    Helper->HideHint();
    Inherited::KeyDown(Key, Shift);
  }
};

// A form at (100, 100) with the rows control at (20, 20), 120 x 100: its client origin is (120, 120) on
// the screen, and the text of row I starts at (124, 123 + 20 I).
class HintHelper : public BaseControlFixture {
 protected:
  void SetUp() override {
    BaseControlFixture::SetUp();
    SetClock(&FClock);
    TRecordingHintWindow::Activations = 0;
    TRecordingHintWindow::MaxWidths.clear();
    Control = MakeControl<TRowsControl>(Bounds(20, 20, 120, 100));
    Control->AddRow(u"Short");
    Control->AddRow(u"The second row has a long text");
    Control->AddRow(u"The third row is also too long");
    Control->AddRow(u"Fits");
    ShowForm();
    Control->SetFocus();
    Pump();
  }
  void TearDown() override {
    Application->OnShowHint = nullptr;
    BaseControlFixture::TearDown();
  }
  TRowsHintHelper* Helper() { return Control->Helper; }
  TRow* Row(Integer I) { return Control->Rows[static_cast<std::size_t>(I)].get(); }
  // X, Y in the control's client coordinates.
  void MoveTo(Integer X, Integer Y) {
    const TPoint P = ScreenOf(Control, X, Y);
    KxHeadlessMouseMove(P.X, P.Y);
    Pump();
  }
  void Hover(Integer ARow, Integer X = 60) { MoveTo(X, ARow * Control->RowHeight + Control->RowHeight / 2); }
  // Time passes in steps of 10 ms, each followed by the queue.
  void Advance(Integer AMilliseconds) {
    for (Integer T = 0; T < AMilliseconds; T += 10) {
      FClock.Advance(10);
      Pump();
    }
  }
  bool HintVisible() {
    THintWindow* W = Helper()->HintWindow();
    return W && W->HandleAllocated() && IsWindowVisible(W->Handle());
  }
  TRect HintBounds() {
    RECT R{};
    GetWindowRect(Helper()->HintWindow()->Handle(), &R);
    return TRect(R);
  }
  // The text's size in the control's font, measured by the GDI here.
  TSize TextSize(const String& AText) {
    HDC DC = GetDC(nullptr);
    HGDIOBJ Old = SelectObject(DC, Control->Font()->Handle());
    SIZE S{};
    GetTextExtentPoint32W(DC, AText.c_str(), static_cast<int>(AText.size()), &S);
    SelectObject(DC, Old);
    ReleaseDC(nullptr, DC);
    return TSize(S);
  }
  // The window of an in-place hint: 3 pixels around the text of the row at (ALeft, ATop) on the screen.
  TRect InPlaceBounds(Integer ALeft, Integer ATop, const String& AText) {
    const TSize S = TextSize(AText);
    return Rect(ALeft - 3, ATop - 3, ALeft + S.cx + 3, ATop + S.cy + 3);
  }
  // The hint is idle: nothing shows, nothing is remembered, no timer runs.
  void ExpectIdle() {
    EXPECT_FALSE(HintVisible());
    EXPECT_EQ(Helper()->HintableObject(), nullptr);
    EXPECT_EQ(Helper()->LastHintableObject(), nullptr);
    EXPECT_EQ(Helper()->HintCheckerTimer(), nullptr);
    EXPECT_EQ(Helper()->HintHideTimer(), nullptr);
  }

  TFakeClock FClock;
  TRowsControl* Control = nullptr;
};

TEST_F(HintHelper, MovingFromRowToRowMovesOneWindowWithoutTakingTheFocus) {
  Hover(1);
  ASSERT_TRUE(HintVisible());
  THintWindow* AWindow = Helper()->HintWindow();
  EXPECT_EQ(TRecordingHintWindow::Activations, 1);
  EXPECT_EQ(AWindow->Caption(), Row(1)->Text);
  EXPECT_EQ(HintBounds(), InPlaceBounds(124, 143, Row(1)->Text));
  EXPECT_EQ(Helper()->HintableObject(), Row(1));
  EXPECT_NE(Helper()->HintCheckerTimer(), nullptr);
  EXPECT_NE(Helper()->HintHideTimer(), nullptr);
  EXPECT_EQ(AWindow->ParentWindow(), Application->Handle());
  EXPECT_EQ(GetFocus(), Control->Handle());
  EXPECT_EQ(GetActiveWindow(), Form->Handle());

  Advance(2000);
  Hover(2);
  ASSERT_TRUE(HintVisible());
  EXPECT_EQ(Helper()->HintWindow(), AWindow) << "the window is reused";
  EXPECT_EQ(TRecordingHintWindow::Activations, 2);
  EXPECT_EQ(AWindow->Caption(), Row(2)->Text);
  EXPECT_EQ(HintBounds(), InPlaceBounds(124, 163, Row(2)->Text));
  EXPECT_EQ(Helper()->LastHintableObject(), Row(2));
  EXPECT_EQ(GetFocus(), Control->Handle());
  Advance(600);
  EXPECT_TRUE(HintVisible()) << "the new row's pause runs from its own activation";

  // Another class makes a new window.
  Helper()->WindowClass = TOtherHintWindow::StaticClass();
  Hover(1);
  ASSERT_TRUE(HintVisible());
  EXPECT_EQ(Helper()->HintWindow()->ClassType(), TOtherHintWindow::StaticClass());

  // A row whose text fits cancels the hint.
  Hover(3);
  ExpectIdle();

  // Leaving the control: the mouse tracking cancels the hint on its next round.
  Hover(1);
  ASSERT_TRUE(HintVisible());
  const TPoint AOutside = ScreenOf(Control, 130, 10);
  KxHeadlessMouseMove(AOutside.X, AOutside.Y);
  Pump();
  Advance(10);
  ExpectIdle();
}

TEST_F(HintHelper, TheSameTextIsNotShownAgainWhileItShows) {
  // Worked by hand: every move stays on row 1, so its one activation stands.
  struct Case {
    const char* Name;
    bool AtMousePos, HidePause;
  } const kCases[] = {
      {"hides after the pause", false, true},
      {"stays until the mouse leaves", false, false},
      {"follows the mouse", true, true},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    Helper()->CancelHint();
    TRecordingHintWindow::Activations = 0;
    Row(1)->AtMousePos = C.AtMousePos;
    Row(1)->HidePause = C.HidePause;
    Hover(1, 30);
    Hover(1, 60);
    MoveTo(90, 25);
    EXPECT_TRUE(HintVisible());
    EXPECT_EQ(TRecordingHintWindow::Activations, 1);
    EXPECT_EQ(Helper()->HintHideTimer() != nullptr, C.HidePause);
  }
}

TEST_F(HintHelper, HidesAfterThePauseAndDoesNotShowAgainOnTheSameRow) {
  // Hide pause 2500 ms (the application's); a row that follows the mouse restarts it on a move.
  struct Case {
    const char* Name;
    bool AtMousePos;
    Integer MoveAt;   // ms after showing, or -1
    Integer HiddenAt; // ms after showing
  } const kCases[] = {
      {"the pause runs from the activation", false, 2000, 2500},
      {"a move restarts the pause", true, 2000, 4500},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    Helper()->CancelHint();
    TRecordingHintWindow::Activations = 0;
    Row(1)->AtMousePos = C.AtMousePos;
    Hover(1, 30);
    Advance(C.MoveAt);
    Hover(1, 40);
    Advance(C.HiddenAt - C.MoveAt - 10);
    EXPECT_TRUE(HintVisible()) << "10 ms before the pause ends";
    Advance(10);
    EXPECT_FALSE(HintVisible());
    EXPECT_EQ(Helper()->HintCheckerTimer(), nullptr);
    EXPECT_EQ(Helper()->HintHideTimer(), nullptr);
    EXPECT_EQ(Helper()->LastHintableObject(), Row(1));

    // Resting and moving on the row shows nothing more.
    Hover(1, 50);
    Advance(500);
    Hover(1, 60);
    EXPECT_FALSE(HintVisible());
    EXPECT_EQ(TRecordingHintWindow::Activations, 1);
  }
  Row(1)->AtMousePos = false;

  // A changed text shows on the move after the one that sees it.
  Row(1)->Text = u"The second row has a new long text";
  Hover(1, 70);
  EXPECT_FALSE(HintVisible());
  Hover(1, 80);
  EXPECT_TRUE(HintVisible());
  EXPECT_EQ(Helper()->HintWindow()->Caption(), Row(1)->Text);

  // So does another row, and the first one again after it.
  Advance(2500);
  ASSERT_FALSE(HintVisible());
  Hover(2);
  Hover(1);
  EXPECT_TRUE(HintVisible());
  EXPECT_EQ(Helper()->HintableObject(), Row(1));
}

TEST_F(HintHelper, AnElementThatCannotAnswerKeepsItsHintWhileTheMouseIsOnItsBounds) {
  // Without answers of its own an object hides only when the mouse leaves (no hide pause), while no
  // element at all hides after the application's pause of 2500 ms. Below the last row (y 80) the
  // control says nothing: only the mouse tracking sees the mouse leave.
  struct Case {
    const char* Name;
    TRowsControl::TElementKind Kind;
    bool VisibleAfter3000;
  } const kCases[] = {
      {"an object without answers", TRowsControl::ekPlainObject, true},
      {"no element", TRowsControl::ekNone, false},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    Helper()->CancelHint();
    Control->ElementKind = C.Kind;
    Hover(1);
    ASSERT_TRUE(HintVisible());
    Advance(3000);
    EXPECT_EQ(HintVisible(), C.VisibleAfter3000);
    Hover(1, 30);
    ASSERT_TRUE(HintVisible()) << "a move shows it again or leaves it showing";
    MoveTo(60, 90);
    Advance(10);
    EXPECT_FALSE(HintVisible());
    EXPECT_EQ(Helper()->HintCheckerTimer(), nullptr);
  }
}

TEST_F(HintHelper, APressOrAKeyHidesTheHintAtOnce) {
  struct Case {
    const char* Name;
    std::function<void()> Input;
  } const kCases[] = {
      {"left button",
       [] {
         KxHeadlessMouseDown(VK_LBUTTON);
         KxHeadlessMouseUp(VK_LBUTTON);
       }},
      {"right button",
       [] {
         KxHeadlessMouseDown(VK_RBUTTON);
         KxHeadlessMouseUp(VK_RBUTTON);
       }},
      {"middle button",
       [] {
         KxHeadlessMouseDown(VK_MBUTTON);
         KxHeadlessMouseUp(VK_MBUTTON);
       }},
      {"key", [] { KxHeadlessKey(VK_DOWN); }},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    Helper()->CancelHint();
    TRecordingHintWindow::Activations = 0;
    Hover(1);
    ASSERT_TRUE(HintVisible());
    C.Input();
    Pump();
    EXPECT_FALSE(HintVisible());
    EXPECT_EQ(Helper()->HintCheckerTimer(), nullptr);
    // The row stays remembered: moving on it brings nothing back.
    Hover(1, 70);
    EXPECT_FALSE(HintVisible());
    EXPECT_EQ(TRecordingHintWindow::Activations, 1);
  }
}

TEST_F(HintHelper, TheCheckerCancelsWithinItsPeriodWhenTheControlCannotShowHints) {
  struct Case {
    const char* Name;
    std::function<void(HWND AControlWnd)> Break, Mend;
  } const kCases[] = {
      // Only the checker notices this one: the mouse stays on the row.
      {"the application is inactive", [](HWND) { SendMessageW(Application->Handle(), WM_ACTIVATEAPP, 0, 0); },
       [](HWND) { SendMessageW(Application->Handle(), WM_ACTIVATEAPP, 1, 0); }},
      {"the control's window is hidden", [](HWND W) { ShowWindow(W, SW_HIDE); },
       [](HWND W) { ShowWindow(W, SW_SHOWNA); }},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    Helper()->CancelHint();
    Hover(1);
    ASSERT_TRUE(HintVisible());
    C.Break(Control->Handle());
    EXPECT_TRUE(HintVisible()) << "nothing hides it before a tick";
    Advance(100);
    ExpectIdle();
    // Nothing shows while it lasts.
    Hover(2);
    EXPECT_FALSE(HintVisible());
    C.Mend(Control->Handle());
    Pump();
  }
}

TEST_F(HintHelper, ASingleLineIsMeasuredAt32000AndAMultiLineHintAtItsTextRect) {
  // The text rectangle is 112 pixels wide (120 less 4 on each side).
  struct Case {
    bool MultiLine;
    Integer MaxWidth;
    bool Wraps;
  } const kCases[] = {{false, 32000, false}, {true, 112, true}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.MultiLine);
    Helper()->CancelHint();
    TRecordingHintWindow::MaxWidths.clear();
    Control->MultiLine = C.MultiLine;
    Hover(1);
    ASSERT_TRUE(HintVisible());
    EXPECT_EQ(TRecordingHintWindow::MaxWidths, std::vector<Integer>{C.MaxWidth});
    const Integer ALineHeight = TextSize(Row(1)->Text).cy;
    if (C.Wraps)
      EXPECT_GT(HintBounds().Height(), 2 * ALineHeight);
    else
      EXPECT_EQ(HintBounds(), InPlaceBounds(124, 143, Row(1)->Text));
  }
}

TEST_F(HintHelper, TheHintEventDecidesTextAndShowing) {
  struct Case {
    const char* Name;
    std::function<void(String&, bool&, THintInfo&)> Event;
    bool Shows;
    const char16_t* Caption;
  } const kCases[] = {
      {"forbidden", [](String&, bool& CanShow, THintInfo&) { CanShow = false; }, false, u""},
      {"emptied", [](String& S, bool&, THintInfo&) { S.clear(); }, false, u""},
      {"changed", [](String& S, bool&, THintInfo&) { S = u"Changed by the event"; }, true,
       u"Changed by the event"},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    Helper()->CancelHint();
    TRecordingHintWindow::Activations = 0;
    THintInfo AInfo;
    Application->OnShowHint = [&](String& S, bool& CanShow, THintInfo& I) {
      C.Event(S, CanShow, I);
      AInfo = I;
    };
    Hover(1);
    EXPECT_EQ(HintVisible(), C.Shows);
    EXPECT_EQ(TRecordingHintWindow::Activations, C.Shows ? 1 : 0);
    // What the event was given: the row's text, the control, the hide pause, the hint's place.
    EXPECT_EQ(AInfo.HintControl, Control);
    EXPECT_EQ(AInfo.HideTimeout, 2500);
    EXPECT_EQ(AInfo.HintPos, TPoint(121, 140));
    EXPECT_EQ(AInfo.CursorPos, TPoint(60, 30));
    EXPECT_EQ(AInfo.CursorRect, Rect(0, 0, 120, 100));
    EXPECT_EQ(AInfo.HintData, static_cast<void*>(Row(1)));
    if (C.Shows) {
      EXPECT_EQ(Helper()->HintWindow()->Caption(), String(C.Caption));
      EXPECT_EQ(Helper()->LastHintText(), Row(1)->Text);
    } else {
      EXPECT_EQ(Helper()->HintableObject(), nullptr);
    }
  }
}

TEST_F(HintHelper, AHintStyleControllerOnTheFormChoosesTheWindowAndSeesTheHint) {
  Helper()->WindowClass = nullptr;
  auto* AController = New<TgxHintStyleController>(static_cast<TComponent*>(Form));
  TControl* AHintControl = nullptr;
  String AHintStr;
  AController->FOnShowHint = [&](TObject*, String& S, bool&, THintInfo& I) {
    AHintControl = I.HintControl;
    AHintStr = S;
  };
  Hover(1);
  ASSERT_TRUE(HintVisible());
  EXPECT_EQ(Helper()->HintWindow()->ClassType(), AController->GetHintWindowClass());
  EXPECT_EQ(AHintControl, Control);
  EXPECT_EQ(AHintStr, Row(1)->Text);
  EXPECT_EQ(GetFocus(), Control->Handle());
  Helper()->CancelHint();
  FreeObject(AController);
}

TEST_F(HintHelper, RightToLeftShiftsTheHintLeftByItsWidestLine) {
  // With a hint event the window takes the control's mode; right to left it moves left by the widest
  // line and 5 pixels. Its left edge is otherwise 3 pixels before the row's text, at 121.
  Application->OnShowHint = [](String&, bool&, THintInfo&) {};
  struct Case {
    TBiDiMode Mode;
    const char16_t* Text;
    const char16_t* WidestLine; // none: no shift
  } const kCases[] = {
      {bdLeftToRight, u"The second row has a long text", nullptr},
      {bdRightToLeft, u"The second row has a long text", u"The second row has a long text"},
      {bdRightToLeft, u"Short first line\r\nThe widest line of the two", u"The widest line of the two"},
      {bdRightToLeft, u"The widest line of the two\nShort last line", u"The widest line of the two"},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(String(C.Text).size());
    Helper()->CancelHint();
    Control->SetBiDiMode(C.Mode);
    Row(1)->Text = C.Text;
    Hover(1);
    ASSERT_TRUE(HintVisible());
    const TRect R = HintBounds();
    const Integer AShift = C.WidestLine ? TextSize(C.WidestLine).cx + 5 : 0;
    EXPECT_EQ(R.Left, 121 - AShift);
    EXPECT_EQ(R.Top, 140);
    EXPECT_EQ(Helper()->HintWindow()->BiDiMode(), C.Mode);
  }
}

TEST_F(HintHelper, AHintNearTheScreenEdgeStaysOnTheWorkArea) {
  // The headless screen is 1920 x 1080, all of it work area; the control ends 10 pixels before its right.
  Form->SetBounds(1920 - 150, 1080 - 150, 150, 150);
  Pump();
  Hover(1);
  ASSERT_TRUE(HintVisible());
  const TRect R = HintBounds();
  EXPECT_EQ(R.Right, 1920);
  EXPECT_EQ(R.Top, 1080 - 150 + 20 + 20 + 3 - 3);
  EXPECT_EQ(R.Width(), TextSize(Row(1)->Text).cx + 6);
}

TEST_F(HintHelper, GoldenInPlaceHintOverATruncatedRow) {
  Helper()->WindowClass = nullptr; // the plain hint window of the application
  Hover(1);
  ASSERT_TRUE(HintVisible());
  Pump();
  const TRect AArea = Bounds(110, 110, 240, 120);
  EXPECT_TRUE(kxtest::MatchesGolden(popuptest::ScreenImage(AArea), "hint_helper_in_place.png"));
}

TEST_F(HintHelper, GoldenInPlaceHintAt144Dpi) {
  // At 144 DPI the font and the rows are half as large again (rows of 30 pixels in a control of 180 x
  // 150); the hint follows the font and still lands on the text of row 1, at (124, 153).
  paintertest::ScopedDpi Dpi(144);
  Helper()->WindowClass = nullptr;
  Control->Font()->SetHeight(-MulDiv(8, 144, 72));
  Control->SetBounds(20, 20, 180, 150);
  Control->RowHeight = 30;
  Control->Layout();
  Pump();
  Hover(1);
  ASSERT_TRUE(HintVisible());
  EXPECT_EQ(HintBounds(), InPlaceBounds(124, 153, Row(1)->Text));
  const TRect AArea = Bounds(110, 110, 360, 170);
  EXPECT_TRUE(kxtest::MatchesGolden(popuptest::ScreenImage(AArea), "hint_helper_in_place_144dpi.png"));
}

} // namespace
