// The window-less scroll bar and the windowed one: layout, hit test and part states as a table, the range
// check, and scripted mouse input on the fake clock (thumb dragging with its snap back, auto repeat of
// arrows and page areas); the parts in each state as golden pictures through a small test painter.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/foundation/basecontrol/RowsControl.h"
#include "tests/ui/foundation/basecontrol/ScrollBarTestPainter.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/basecontrol/gxScrollBar.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

using namespace scrollbartest;

// A host for a window-less bar: no window, only a look-and-feel with the test painter.
class TBarOwner : public IgxScrollBarOwner {
 public:
  TBarOwner() : FLookAndFeel(New<TgxLookAndFeel>(nullptr)) { UseTestPainter(FLookAndFeel); }
  ~TBarOwner() override { FLookAndFeel->Free(); }
  TWinControl* GetControl() override { return nullptr; }
  TgxLookAndFeel* GetLookAndFeel() override { return FLookAndFeel; }

 private:
  TgxLookAndFeel* FLookAndFeel;
};

// Painters, the test painter and fading switched off for every test; tests that fade switch it on.
class ScrollBarFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    kxSkinsInitialize();
    FPainter = std::make_unique<ScopedScrollBarTestPainter>();
    kxFader()->SetState(fasDisabled);
  }
  void TearDown() override {
    kxFader()->Clear();
    kxFader()->SetState(fasDefault);
    FPainter.reset();
  }
  std::unique_ptr<ScopedScrollBarTestPainter> FPainter;
};

// ---------------------------------------------------------------------------------------------------
// Layout, hit test and states

struct LayoutCase {
  const char* Name;
  TScrollBarKind Kind;
  Integer Length; // along the kind; the thickness is 16
  Integer Min, Max, Position, PageSize;
  bool Enabled;
  Integer Arrow;                // the arrow buttons' length
  Integer ThumbStart, ThumbEnd; // along the kind; equal when there is no thumb
};

// At 96 dpi the arrows and the classic thumb are 16 pixels; the test painter's minimal thumb is 8.
const LayoutCase kLayoutCases[] = {
    {"classic thumb at the start", sbHorizontal, 200, 0, 100, 0, 0, true, 16, 16, 32},
    // MulDiv(200 - 32 - 16, 50, 100) = 76.
    {"classic thumb in the middle", sbHorizontal, 200, 0, 100, 50, 0, true, 16, 92, 108},
    {"classic thumb at the end", sbVertical, 200, 0, 100, 100, 0, true, 16, 168, 184},
    {"range offset by Min", sbHorizontal, 200, 50, 150, 100, 0, true, 16, 92, 108},
    {"range of nothing", sbHorizontal, 200, 5, 5, 5, 0, true, 16, 16, 32},
    // Page 10 of 0..100: MulDiv(10, 168, 101) = 17; at 91 (= Max - Page + 1) the thumb is at the end.
    {"proportional thumb", sbHorizontal, 200, 0, 100, 0, 10, true, 16, 16, 33},
    {"proportional thumb at the last page", sbVertical, 200, 0, 100, 91, 10, true, 16, 167, 184},
    {"proportional thumb beyond the last page", sbVertical, 200, 0, 100, 100, 10, true, 16, 167, 184},
    // A page as long as the range: MulDiv(100, 168, 101) = 166, two pixels of track left.
    {"page of the whole range", sbHorizontal, 200, 0, 100, 100, 100, true, 16, 18, 184},
    {"minimal thumb", sbHorizontal, 200, 0, 10000, 0, 1, true, 16, 16, 24},
    // Ranges beyond 32 bits on the way: Max - Min + 1 of 0..2^31 - 1, and the span of every integer.
    {"range up to the largest integer", sbHorizontal, 200, 0, 2147483647, 1073741823, 1, true, 16, 96, 104},
    {"range over every integer", sbHorizontal, 200, -2147483647 - 1, 2147483647, 0, 0, true, 16, 92, 108},
    {"track shorter than the minimal thumb", sbHorizontal, 39, 0, 100, 0, 10, true, 16, 0, 0},
    {"track shorter than the classic thumb", sbHorizontal, 47, 0, 100, 0, 0, true, 16, 0, 0},
    {"bar shorter than two arrows", sbVertical, 24, 0, 100, 0, 0, true, 12, 0, 0},
    {"disabled bar", sbHorizontal, 200, 0, 100, 50, 10, false, 16, 0, 0},
};

void PrintTo(const LayoutCase& C, std::ostream* OS) {
  *OS << C.Name;
}

class ScrollBarLayout : public ScrollBarFixture, public ::testing::WithParamInterface<LayoutCase> {};

// A point of the bar at the given place along it, in the middle across it.
TPoint At(TScrollBarKind AKind, Integer AAlong) {
  return AKind == sbHorizontal ? TPoint(AAlong, 8) : TPoint(8, AAlong);
}

TEST_P(ScrollBarLayout, PartsHitTestAndStates) {
  const LayoutCase& C = GetParam();
  TBarOwner Owner;
  TOwned<TgxScrollBarHelper> Bar(New<TgxScrollBarHelper>(&Owner));
  Bar->SetKind(C.Kind);
  Bar->SetBoundsRect(C.Kind == sbHorizontal ? Bounds(0, 0, C.Length, 16) : Bounds(0, 0, 16, C.Length));
  Bar->SetEnabled(C.Enabled);
  Bar->SetScrollParams(C.Min, C.Max, C.Position, C.PageSize);
  Bar->Calculate();
  TgxScrollBarViewInfo* VI = Bar->ViewInfo();

  auto Along = [&](const TRect& R) {
    return C.Kind == sbHorizontal ? std::pair(R.Left, R.Right) : std::pair(R.Top, R.Bottom);
  };
  EXPECT_EQ(Along(VI->PartBounds(sbpLineUp)), std::pair(0, C.Arrow));
  EXPECT_EQ(Along(VI->PartBounds(sbpLineDown)), std::pair(C.Length - C.Arrow, C.Length));
  const TRect Thumb = VI->ThumbnailBounds();
  if (C.ThumbStart == C.ThumbEnd) {
    EXPECT_TRUE(Thumb.IsEmpty());
    EXPECT_TRUE(VI->PartBounds(sbpPageUp).IsEmpty());
    EXPECT_TRUE(VI->PartBounds(sbpPageDown).IsEmpty());
  } else {
    EXPECT_EQ(Along(Thumb), std::pair(C.ThumbStart, C.ThumbEnd));
    EXPECT_EQ(Along(VI->PartBounds(sbpPageUp)), std::pair(C.Arrow, C.ThumbStart));
    EXPECT_EQ(Along(VI->PartBounds(sbpPageDown)), std::pair(C.ThumbEnd, C.Length - C.Arrow));
  }

  // Hit test: left and top edges in, right and bottom edges out.
  EXPECT_EQ(VI->GetPart(At(C.Kind, 0)), sbpLineUp);
  EXPECT_EQ(VI->GetPart(At(C.Kind, C.Length - 1)), sbpLineDown);
  EXPECT_EQ(VI->GetPart(At(C.Kind, C.Length)), sbpNone);
  EXPECT_EQ(VI->GetPart(C.Kind == sbHorizontal ? TPoint(5, 16) : TPoint(16, 5)), sbpNone);
  if (C.ThumbStart != C.ThumbEnd) {
    EXPECT_EQ(VI->GetPart(At(C.Kind, C.ThumbStart)), sbpThumbnail);
    EXPECT_EQ(VI->GetPart(At(C.Kind, C.ThumbEnd)),
              C.ThumbEnd < C.Length - C.Arrow ? sbpPageDown : sbpLineDown);
    if (C.ThumbStart > C.Arrow) {
      EXPECT_EQ(VI->GetPart(At(C.Kind, C.ThumbStart - 1)), sbpPageUp);
    }
  }

  // States: a disabled bar shows every part disabled; otherwise the hot part is hot until a part is
  // pressed, and a pressed part shows pressed only while it is the hot part.
  for (Integer P = sbpLineUp; P <= sbpPageDown; ++P)
    EXPECT_EQ(VI->PartInfo(static_cast<TgxScrollBarPart>(P))->State(), C.Enabled ? gxbsNormal : gxbsDisabled);
  if (C.Enabled) {
    VI->SetHotPart(sbpLineDown);
    EXPECT_EQ(VI->PartInfo(sbpLineDown)->State(), gxbsHot);
    VI->SetPressedPart(sbpLineDown);
    EXPECT_EQ(VI->PartInfo(sbpLineDown)->State(), gxbsPressed);
    VI->SetHotPart(sbpLineUp);
    EXPECT_EQ(VI->PartInfo(sbpLineDown)->State(), gxbsNormal);
    EXPECT_EQ(VI->PartInfo(sbpLineUp)->State(), gxbsNormal);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollBarLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& I) {
                           std::string S;
                           for (const char* P = I.param.Name; *P; ++P)
                             if (std::isalnum(static_cast<unsigned char>(*P))) S += *P;
                           return S;
                         });

TEST_F(ScrollBarFixture, RangeIsCheckedAndTheSameValuesChangeNothing) {
  TBarOwner Owner;
  TOwned<TgxScrollBarHelper> Bar(New<TgxScrollBarHelper>(&Owner));
  Integer Changes = 0;
  Bar->SetOnChange([&](TObject*) { ++Changes; });
  Bar->SetScrollParams(0, 100, 30, 100);
  EXPECT_EQ(Changes, 1);
  EXPECT_THROW(Bar->SetScrollParams(0, 100, 30, 101), EInvalidOperation);
  EXPECT_THROW(Bar->SetScrollParams(10, 9, 9, 0), EInvalidOperation);
  EXPECT_EQ(Bar->PageSize(), 100); // nothing stored
  Bar->SetScrollParams(0, 100, 30, 100);
  EXPECT_EQ(Changes, 1);
  Bar->SetScrollParams(0, 100, 500, 0); // clamped
  EXPECT_EQ(Bar->Position(), 100);
  EXPECT_EQ(Changes, 2);
}

// ---------------------------------------------------------------------------------------------------
// Scripted input on the windowed bar

struct ScrollEvent {
  TScrollCode Code;
  Integer Pos;
  bool operator==(const ScrollEvent&) const = default;
};

void PrintTo(const ScrollEvent& E, std::ostream* OS) {
  *OS << "{" << static_cast<int>(E.Code) << ", " << E.Pos << "}";
}

class ScrollBarInput : public ScrollBarFixture {
 protected:
  void SetUp() override {
    ScrollBarFixture::SetUp();
    SetClock(&FClock);
    FForm = New<TForm>(Application);
    FForm->SetPosition(poDesigned);
    FForm->SetBorderStyle(bsNone);
    FForm->SetBoundsRect(Bounds(200, 300, 400, 100));
    FBar = New<TgxScrollBar>(FForm);
    FBar->SetBoundsRect(Bounds(10, 10, 300, 16));
    FBar->SetParent(FForm);
    UseTestPainter(FBar->LookAndFeel());
    FBar->OnScroll = [this](TObject*, TScrollCode ACode, Integer& APos) { FEvents.push_back({ACode, APos}); };
    FForm->Show();
    Pump();
  }
  void TearDown() override {
    KxHeadlessMouseUp();
    Pump();
    FreeObject(FForm);
    Pump();
    ScrollBarFixture::TearDown();
  }
  void Pump() { Application->ProcessMessages(); }
  void Run(Integer AMilliseconds) {
    FClock.Advance(AMilliseconds);
    Pump();
  }
  void MoveTo(Integer X, Integer Y) {
    const TPoint P = FBar->ClientToScreen(TPoint(X, Y));
    KxHeadlessMouseMove(P.X, P.Y);
    Pump();
  }
  void Press(Integer X, Integer Y) {
    MoveTo(X, Y);
    KxHeadlessMouseDown();
    Pump();
  }
  void Release() {
    KxHeadlessMouseUp();
    Pump();
  }
  Integer ThumbLeft() const { return FBar->Helper()->ViewInfo()->ThumbnailBounds().Left; }

  TFakeClock FClock;
  TForm* FForm = nullptr;
  TgxScrollBar* FBar = nullptr;
  std::vector<ScrollEvent> FEvents;
};

// Page 10 of 0..100 on a 300-pixel bar: a 27-pixel thumb on 268 pixels of track, 241 of them free.
TEST_F(ScrollBarInput, ThumbDragFollowsTheMouseAndSnapsBackFarFromTheBar) {
  FBar->SetScrollParams(0, 100, 0, 10);
  ASSERT_EQ(ThumbLeft(), 16);
  Press(29, 8);
  EXPECT_EQ(FBar->Helper()->ViewInfo()->PressedPart(), sbpThumbnail);

  struct Step {
    Integer X, Y;
    Integer Position, ThumbLeft;
  };
  const Step kSteps[] = {
      {79, 8, 19, 66},   // 50 pixels on: MulDiv(91, 50, 241) = 19, the thumb moved pixel by pixel
      {79, -137, 0, 16}, // 137 pixels above the bar: back to where the drag began
      {79, -136, 0, 16}, // inside again, but the same coordinate along the bar: nothing
      {80, 8, 19, 67},   // the next new coordinate resumes
      {333, 8, 91, 257}, // 33 pixels beyond the end: the thumb stops at the end of the track
      {335, 8, 0, 16},   // 35 pixels beyond: back again
      {200, 8, 65, 187}, // MulDiv(91, 171, 241) = 65
  };
  for (const Step& S : kSteps) {
    MoveTo(S.X, S.Y);
    EXPECT_EQ(FBar->Position(), S.Position) << S.X << "," << S.Y;
    EXPECT_EQ(ThumbLeft(), S.ThumbLeft) << S.X << "," << S.Y;
  }
  for (const ScrollEvent& E : FEvents)
    EXPECT_EQ(E.Code, scTrack);

  FEvents.clear();
  Release();
  EXPECT_EQ(FEvents, (std::vector<ScrollEvent>{{scPosition, 65}, {scEndScroll, 65}}));
  EXPECT_EQ(FBar->Position(), 65);
  // The thumb snaps to the place of the position: MulDiv(241, 65, 91) = 172.
  EXPECT_EQ(ThumbLeft(), 16 + 172);
  EXPECT_EQ(FBar->Helper()->ViewInfo()->PressedPart(), sbpNone);
}

TEST_F(ScrollBarInput, HeldArrowRepeatsAfter400ThenEvery60MillisecondsWhileOverIt) {
  FBar->SetScrollParams(0, 100, 0, 0);
  Press(292, 8); // the right arrow
  EXPECT_EQ(FBar->Position(), 1);
  const std::pair<Integer, Integer> kTimeline[] = {{399, 1}, {1, 2}, {59, 2}, {1, 3}, {60, 4}};
  for (auto [Ms, Position] : kTimeline) {
    Run(Ms);
    EXPECT_EQ(FBar->Position(), Position) << "after " << Ms << " ms more";
  }
  MoveTo(150, 8); // off the arrow: the repeat pauses
  Run(300);
  EXPECT_EQ(FBar->Position(), 4);
  MoveTo(291, 8); // back: it goes on at 60 ms
  Run(59);
  EXPECT_EQ(FBar->Position(), 4);
  Run(1);
  EXPECT_EQ(FBar->Position(), 5);
  Release();
  EXPECT_EQ(FEvents.back(), (ScrollEvent{scEndScroll, 5}));
  Run(1000);
  EXPECT_EQ(FBar->Position(), 5);
  EXPECT_FALSE(FBar->Helper()->Controller()->Timer()->Enabled());
}

TEST_F(ScrollBarInput, HeldPageAreaStopsWhenTheThumbReachesTheMouse) {
  FBar->SetScrollParams(0, 100, 0, 10);
  FBar->SetLargeChange(10);
  Press(150, 8);
  EXPECT_EQ(FBar->Position(), 10);
  Run(400);
  for (Integer I = 0; I < 20; ++I)
    Run(60);
  // 50 puts the thumb at MulDiv(241, 50, 91) = 132 into the track: pixels 148..174 cover the mouse.
  EXPECT_EQ(FBar->Position(), 50);
  EXPECT_TRUE(FBar->Helper()->ViewInfo()->ThumbnailBounds().Contains(TPoint(150, 8)));
  Release();
  EXPECT_EQ(FEvents.back(), (ScrollEvent{scEndScroll, 50}));
}

// A thumb that fills its track stands for no other position: pressing and releasing it keeps the
// position instead of dividing by the empty free track.
TEST_F(ScrollBarInput, ThumbFillingTheTrackKeepsThePosition) {
  FBar->SetScrollParams(0, 1000, 7, 1000);
  const TRect Thumb = FBar->Helper()->ViewInfo()->ThumbnailBounds();
  ASSERT_EQ(Thumb.Width(), 268); // MulDiv(1000, 268, 1001)
  Press(Thumb.Left + 100, 8);
  MoveTo(Thumb.Left + 120, 8);
  Release();
  EXPECT_EQ(FBar->Position(), 7);
  EXPECT_EQ(FEvents.back(), (ScrollEvent{scEndScroll, 7}));
}

// The arrow under the mouse cross-fades from its normal to its hot look on the fader's 10 ms ticks; a
// press half-way stops the fade and shows the pressed look at once.
TEST_F(ScrollBarInput, ArrowFadesInUnderTheMouseAndAPressStopsTheFade) {
  kxFader()->SetState(fasEnabled);
  FBar->SetScrollParams(0, 100, 0, 0);
  auto FaceOfRightArrow = [this] {
    const TPoint P = FBar->ClientToScreen(TPoint(286, 3));
    return static_cast<TColor>(KxHeadlessScreenPixel(P.X, P.Y));
  };
  TkxFadingObjectHelper* Fading = FBar->Helper()->ViewInfo()->PartInfo(sbpLineDown)->FadingHelper();
  MoveTo(292, 8);
  EXPECT_TRUE(Fading->Active());
  EXPECT_EQ(FaceOfRightArrow(), FaceColor(gxbsNormal));
  Run(10);
  Run(10);
  // Half-way (128 of 255) from grey 200 to the hot (168, 214, 245).
  EXPECT_EQ(FaceOfRightArrow(), static_cast<TColor>(RGB(184, 207, 223)));
  KxHeadlessMouseDown();
  Pump();
  EXPECT_FALSE(Fading->Active());
  EXPECT_EQ(FaceOfRightArrow(), FaceColor(gxbsPressed));
  KxHeadlessMouseUp();
  Pump();
  Run(10 * 5);
  EXPECT_EQ(FaceOfRightArrow(), FaceColor(gxbsHot));
  EXPECT_FALSE(Fading->Active());
}

// The windowed bar follows its control: a new kind swaps width and height, disabling shows no thumb,
// hiding ends a press with its end event; touch panning is locked on it.
TEST_F(ScrollBarInput, BarFollowsKindEnabledAndVisibleOfItsControl) {
  FBar->SetScrollParams(0, 100, 30, 10);
  FBar->SetKind(sbVertical);
  EXPECT_EQ(FBar->Width(), 16);
  EXPECT_EQ(FBar->Height(), 300);
  EXPECT_EQ(FBar->Helper()->ViewInfo()->ThumbnailBounds().Width(), 16);
  FBar->SetEnabled(false);
  Pump();
  EXPECT_FALSE(FBar->Helper()->Enabled());
  EXPECT_TRUE(FBar->Helper()->ViewInfo()->ThumbnailBounds().IsEmpty());
  EXPECT_EQ(FBar->Helper()->ViewInfo()->PartInfo(sbpLineUp)->State(), gxbsDisabled);
  FBar->SetEnabled(true);
  Pump();
  Press(8, 8); // the upper arrow
  EXPECT_EQ(FBar->Position(), 29);
  FEvents.clear();
  FBar->SetVisible(false);
  Pump();
  EXPECT_EQ(FEvents, (std::vector<ScrollEvent>{{scEndScroll, 29}}));
  EXPECT_FALSE(FBar->Helper()->Controller()->Timer()->Enabled());
  EXPECT_EQ(FBar->Helper()->ViewInfo()->PressedPart(), sbpNone);
  EXPECT_EQ(FBar->Perform(WM_GESTURENOTIFY, 0, 0), 1);
}

// A control's windowed bar scrolling its rows under scripted input: the thumb dragged (and snapping back
// far from the bar), a notch of the wheel, the lower arrow held. The X11 test plays the same script on a
// real window and must see the same rows.
TEST_F(ScrollBarFixture, RowsScrollByThumbWheelAndArrowOfTheControlsBar) {
  TFakeClock Clock;
  SetClock(&Clock);
  TForm* Form = New<TForm>(Application);
  auto FreeForm = Finally([Form] { FreeObject(Form); });
  Form->SetPosition(poDesigned);
  Form->SetBorderStyle(bsNone);
  Form->SetBoundsRect(Bounds(300, 200, 260, 320));
  auto* Rows = New<TRowsControl>(Form);
  UseTestPainter(Rows->LookAndFeel());
  Rows->SetBoundsRect(Bounds(0, 0, 240, 300));
  Rows->SetParent(Form);
  std::vector<Integer> Tops, Ends;
  Rows->OnTopRowChanged = [&](Integer ATop) { Tops.push_back(ATop); };
  Rows->OnScrollEnded = [&](Integer ATop) { Ends.push_back(ATop); };
  Form->Show();
  Application->ProcessMessages();
  TgxScrollBar* Bar = Rows->Bar();
  ASSERT_NE(Bar, nullptr);
  ASSERT_EQ(Bar->Height(), 300);
  auto Mouse = [&](Integer X, Integer Y) {
    const TPoint P = Bar->ClientToScreen(TPoint(X, Y));
    KxHeadlessMouseMove(P.X, P.Y);
    Application->ProcessMessages();
  };
  auto Button = [](bool ADown) {
    ADown ? KxHeadlessMouseDown() : KxHeadlessMouseUp();
    Application->ProcessMessages();
  };

  // Rows 0..99, 10 to a page, on 268 pixels of track: a 27-pixel thumb and 241 pixels for 90 positions.
  const Integer ThumbTop = Bar->Helper()->ViewInfo()->ThumbnailBounds().Top;
  ASSERT_EQ(ThumbTop, 16);
  Mouse(8, ThumbTop + 13);
  Button(true);
  Mouse(8, ThumbTop + 63);    // MulDiv(90, 50, 241) = 19
  Mouse(-192, ThumbTop + 63); // 200 pixels to the side: back to 0
  Mouse(8, ThumbTop + 73);    // MulDiv(90, 60, 241) = 22
  Button(false);
  EXPECT_EQ(Tops, (std::vector<Integer>{19, 0, 22}));
  EXPECT_EQ(Ends, (std::vector<Integer>{22}));

  const TPoint Middle = Rows->ClientToScreen(TPoint(100, 150));
  KxHeadlessWheel(Middle.X, Middle.Y, -WHEEL_DELTA);
  Application->ProcessMessages();
  EXPECT_EQ(Rows->TopRow(), 25); // three rows a notch

  Mouse(8, 292); // the lower arrow: a row at once, after 400 ms and then every 60 ms
  Button(true);
  Clock.Advance(400);
  Application->ProcessMessages();
  Clock.Advance(60);
  Application->ProcessMessages();
  Button(false);
  EXPECT_EQ(Tops, (std::vector<Integer>{19, 0, 22, 23, 24, 25, 26, 27, 28}));
  EXPECT_EQ(Ends, (std::vector<Integer>{22, 28}));
  EXPECT_EQ(Bar->Position(), 28);
}

// ---------------------------------------------------------------------------------------------------
// Golden pictures

struct StateRow {
  TgxScrollBarPart Hot, Pressed;
  bool Enabled;
};
// Normal, an arrow hot, the thumb pressed, a page area pressed, disabled.
const StateRow kStateRows[] = {{sbpNone, sbpNone, true},
                               {sbpLineDown, sbpNone, true},
                               {sbpThumbnail, sbpThumbnail, true},
                               {sbpPageDown, sbpPageDown, true},
                               {sbpNone, sbpNone, false}};

// Each state as a horizontal bar (rows on the left) and a vertical one (columns on the right), with a
// margin of the bar's thickness around and between them.
kxtest::RgbaImage DrawStates() {
  const Integer T = GetSystemMetrics(SM_CYHSCROLL);
  const Integer L = 12 * T;
  const Integer Count = static_cast<Integer>(std::size(kStateRows));
  paintertest::Surface S(T + L + T + Count * 2 * T, T + L + T, clWhite);
  TBarOwner Owner;
  for (Integer I = 0; I < Count; ++I) {
    for (TScrollBarKind Kind : {sbHorizontal, sbVertical}) {
      TOwned<TgxScrollBarHelper> Bar(New<TgxScrollBarHelper>(&Owner));
      Bar->SetKind(Kind);
      Bar->SetBoundsRect(Kind == sbHorizontal ? Bounds(T, T + I * 2 * T, L, T)
                                              : Bounds(2 * T + L + I * 2 * T, T, T, L));
      Bar->SetEnabled(kStateRows[I].Enabled);
      Bar->SetScrollParams(0, 100, 40, 20);
      Bar->Calculate();
      Bar->ViewInfo()->SetHotPart(kStateRows[I].Hot);
      Bar->ViewInfo()->SetPressedPart(kStateRows[I].Pressed);
      Bar->Paint(S.Canvas());
    }
  }
  return S.Image();
}

TEST_F(ScrollBarFixture, PartsInEachStateMatchTheGoldenPictures) {
  EXPECT_TRUE(kxtest::MatchesGolden(DrawStates(), "scrollbar_states.png"));
  paintertest::ScopedDpi Dpi(144);
  EXPECT_TRUE(kxtest::MatchesGolden(DrawStates(), "scrollbar_states_144dpi.png"));
}

} // namespace
