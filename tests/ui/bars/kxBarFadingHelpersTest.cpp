// The fading of a toolbar's mark and MDI buttons: when each can fade, the pictures the fader blends
// between, and what each step redraws.
#include <gtest/gtest.h>

#include "BarsTestSupport.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "ui/bars/kxBarFadingHelpers.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/bars/kxBarShadow.h"
#include "ui/bars/kxBarToolbar.h"
#include "ui/foundation/gxControlsMisc.h"
#include "ui/foundation/gxGraphics.h"

using namespace barstest;

namespace {

constexpr TColor kMarkNormal = 0x0000FF, kMarkSelected = 0x00FF00, kMDIDefault = 0xFF0000, kMDIHot = 0x00FFFF;

// A painter that fades when asked, drawing the mark and the MDI buttons in one colour per state.
class TFadingPainter : public TkxBarPainter, public IkxFadingPainterHelper {
  KX_CLASS(TFadingPainter, TkxBarPainter)
 public:
  bool IsFadingAvailable() override { return Fades; }
  bool BarMarkIsOpaque() override { return Opaque; }
  void DrawBarMarkState(TkxBarControl*, HDC DC, const TRect& R, TkxBarMarkState AState) override {
    Fill(DC, R, AState == msSelected ? kMarkSelected : kMarkNormal);
  }
  void BarDrawMDIButton(TkxBarControl*, TkxBarMDIButton, Integer AState, HDC DC, const TRect& R) override {
    Fill(DC, R, AState == 2 ? kMDIHot : kMDIDefault);
  }
  bool BarHasShadow(TCustomkxBarControl*) override { return Shadows; }
  // Where the toolbar draws its mark: the place TMarkedToolbar gives it.
  TRect BarMarkItemRect(TkxBarControl*) override { return Bounds(180, 0, 12, 22); }
  bool Fades = true;
  bool Opaque = false;
  bool Shadows = false;

 private:
  static void Fill(HDC DC, const TRect& R, TColor AColor) {
    HBRUSH B = CreateSolidBrush(static_cast<COLORREF>(AColor));
    const RECT WR = R;
    FillRect(DC, &WR, B);
    DeleteObject(B);
  }
};

// A toolbar whose mark and MDI buttons are switched on by hand.
class TMarkedToolbar : public TkxBarControl {
  KX_CLASS(TMarkedToolbar, TkxBarControl)
 public:
  bool MarkExists() const override { return HasTheMark; }
  TRect MarkRect() const override { return HasTheMark ? Bounds(180, 0, 12, 22) : TRect(); }
  bool MDIButtonsOnBar() const override { return ShowsMDIButtons; }
  bool HasTheMark = true;
  bool ShowsMDIButtons = true;
};

class FadingHelpers : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    Painter =
        static_cast<TFadingPainter*>(NewOf<TkxBarPainter>(TFadingPainter::StaticClass(), NativeUInt{0}));
    Toolbar = New<TMarkedToolbar>(Manager);
    Toolbar->SetPainter(Painter);
    Toolbar->SetParent(Form);
    Toolbar->SetBounds(0, 0, 200, 22);
    Toolbar->SetVisible(true);
    Form->Show();
    Toolbar->HandleNeeded();
  }
  void TearDown() override {
    if (Toolbar) Toolbar->Free();
    Painter->Free();
    BarsFixture::TearDown();
  }
  // The colour of a picture's pixel, and its alpha.
  static std::pair<TColor, Integer> Pixel(TgxBitmap* B, Integer X, Integer Y) {
    TRGBColors C;
    static_cast<TgxBitmap32*>(B)->GetBitmapColors(C);
    const auto& P = C[static_cast<std::size_t>(Y * B->Width() + X)];
    return {static_cast<TColor>(RGB(P.rgbRed, P.rgbGreen, P.rgbBlue)), P.rgbReserved};
  }

  TFadingPainter* Painter = nullptr;
  TMarkedToolbar* Toolbar = nullptr;
};

// The mark fades with a fading painter, a mark and the mark not pressed; an MDI button with a fading
// painter and the buttons shown.
TEST_F(FadingHelpers, WhenTheMarkAndTheMDIButtonsFade) {
  auto Mark = MakeOwned<TkxBarControlMarkFadingHelper>(static_cast<TkxBarControl*>(Toolbar));
  auto Close = MakeOwned<TkxBarControlMDIButtonFadingHelper>(static_cast<TkxBarControl*>(Toolbar), mdibClose);
  const struct {
    bool Fades, HasMark;
    TkxBarMarkState State;
    bool MDI;
    bool MarkFades, MDIFades;
  } kCases[] = {
      {true, true, msNone, true, true, true},     {true, true, msSelected, true, true, true},
      {true, true, msPressed, true, false, true}, {true, false, msNone, false, false, false},
      {false, true, msNone, true, false, false},
  };
  for (const auto& C : kCases) {
    Painter->Fades = C.Fades;
    Toolbar->HasTheMark = C.HasMark;
    Toolbar->FMarkState = C.State;
    Toolbar->ShowsMDIButtons = C.MDI;
    EXPECT_EQ(Mark->CanFade(), C.MarkFades) << C.Fades << C.HasMark << C.State << C.MDI;
    EXPECT_EQ(Close->CanFade(), C.MDIFades) << C.Fades << C.HasMark << C.State << C.MDI;
  }
  Toolbar->FMarkState = msNone;
}

// The mark's pictures are its background in the normal and the selected state, of the mark's size, made
// opaque when the painter asks; an MDI button's are its default and hot drawing. A step redraws the mark.
TEST_F(FadingHelpers, PicturesAreThePaintersDrawingsInBothStates) {
  auto Mark = MakeOwned<TkxBarControlMarkFadingHelper>(static_cast<TkxBarControl*>(Toolbar));
  for (bool Opaque : {false, true}) {
    Painter->Opaque = Opaque;
    TgxBitmap *Out = nullptr, *In = nullptr;
    Mark->GetFadingImages(Out, In);
    ASSERT_NE(Out, nullptr);
    ASSERT_NE(In, nullptr);
    EXPECT_EQ(Out->Width(), 12);
    EXPECT_EQ(Out->Height(), 22);
    EXPECT_EQ(Pixel(Out, 5, 10).first, kMarkNormal);
    EXPECT_EQ(Pixel(In, 5, 10).first, kMarkSelected);
    EXPECT_EQ(Pixel(In, 0, 0).second, Opaque ? 255 : 0);
    Out->Free();
    In->Free();
  }

  auto Close = MakeOwned<TkxBarControlMDIButtonFadingHelper>(static_cast<TkxBarControl*>(Toolbar), mdibClose);
  const TRect R = Toolbar->RectMDI(mdibClose);
  ASSERT_FALSE(R.IsEmpty());
  TgxBitmap *Out = nullptr, *In = nullptr;
  Close->GetFadingImages(Out, In);
  ASSERT_NE(Out, nullptr);
  EXPECT_EQ(Out->Width(), R.Width());
  EXPECT_EQ(Pixel(Out, 1, 1).first, kMDIDefault);
  EXPECT_EQ(Pixel(In, 1, 1).first, kMDIHot);
  Out->Free();
  In->Free();

  ValidateRect(Toolbar->Handle(), nullptr);
  Mark->DrawFadeImage();
  RECT U{};
  GetUpdateRect(Toolbar->Handle(), &U, FALSE);
  EXPECT_EQ(TRect(U.left, U.top, U.right, U.bottom), Bounds(180, 0, 12, 22));
}

// The toolbar's own helpers on the fake clock, with fading switched on.
class ToolbarFading : public FadingHelpers {
 protected:
  void SetUp() override {
    FadingHelpers::SetUp();
    SetClock(&Clock);
    State = kxFader()->State();
    kxFader()->SetState(fasEnabled);
  }
  void TearDown() override {
    kxFader()->Clear();
    kxFader()->SetState(State);
    FadingHelpers::TearDown();
  }
  // Ticks of the fader's 10 ms timer.
  void Tick(Integer ACount = 1) {
    for (Integer I = 0; I < ACount; ++I) {
      Clock.Advance(10);
      KxHeadlessProcessMessages();
    }
  }
  // The colour of the mark's fade frame (the selected look is green, the normal one red); -1 for none.
  TColor MarkFrameColor() {
    auto B = MakeOwned<TgxBitmap32>(12, 22, true);
    if (!Toolbar->MarkFadingHelper()->DrawImage(B->gxCanvas()->Handle(), TRect(0, 0, 12, 22)))
      return static_cast<TColor>(-1);
    return Pixel(B.get(), 5, 10).first;
  }
  Integer MarkFrameGreen() {
    const TColor C = MarkFrameColor();
    return C == static_cast<TColor>(-1) ? -1 : GetGValue(static_cast<COLORREF>(C));
  }
  TFakeClock Clock;
  TkxFaderAnimationState State = fasDefault;
};

// A mark turning hot fades in through the fader's frames, from the normal look to the hot one, one frame
// a tick; turning normal again it fades out; a mark pressed from normal does not fade. A toolbar that
// goes takes its helpers out of the fader.
TEST_F(ToolbarFading, AHotMarkFadesInAndOutThroughTheFadersFrames) {
  Toolbar->SetMarkState(msSelected);
  ASSERT_TRUE(Toolbar->MarkFadingHelper()->Active());
  std::vector<Integer> Greens;
  for (Integer Frame = 0; Frame < 10 && Toolbar->MarkFadingHelper()->Active(); ++Frame) {
    Greens.push_back(MarkFrameGreen());
    Tick();
  }
  ASSERT_EQ(Greens.size(), 5u) << "four frames after the first";
  EXPECT_EQ(Greens.front(), 0);
  EXPECT_EQ(Greens.back(), 255);
  for (std::size_t I = 1; I < Greens.size(); ++I)
    EXPECT_GT(Greens[I], Greens[I - 1]);

  Toolbar->SetMarkState(msNone);
  ASSERT_TRUE(Toolbar->MarkFadingHelper()->Active());
  EXPECT_EQ(MarkFrameGreen(), 255);
  Tick(2);
  const Integer Halfway = MarkFrameGreen();
  EXPECT_LT(Halfway, 255);
  EXPECT_GT(Halfway, 0);
  Tick(30);
  EXPECT_FALSE(Toolbar->MarkFadingHelper()->Active());

  Toolbar->SetMarkState(msPressed);
  EXPECT_FALSE(Toolbar->MarkFadingHelper()->Active());
  Toolbar->SetMarkState(msNone);
  Toolbar->SetMarkState(msSelected);
  TkxBarControlMarkFadingHelper* Helper = Toolbar->MarkFadingHelper();
  ASSERT_TRUE(kxFader()->Contains(Helper));
  Toolbar->Free();
  Toolbar = nullptr;
  EXPECT_FALSE(kxFader()->Contains(Helper));
}

// Halfway through its fade, the mark the toolbar paints is the fader's frame of the moment, a blend of the
// normal and the hot look.
TEST_F(ToolbarFading, ThePaintedMarkIsTheFadeFrame) {
  Toolbar->ShowsMDIButtons = false;
  Painter->Opaque = true;
  Toolbar->SetMarkState(msSelected);
  Tick(2);
  ASSERT_TRUE(Toolbar->MarkFadingHelper()->Active());
  const TColor Frame = MarkFrameColor();
  ASSERT_GT(GetGValue(static_cast<COLORREF>(Frame)), 0);
  ASSERT_LT(GetGValue(static_cast<COLORREF>(Frame)), 255);
  Toolbar->Invalidate();
  UpdateWindow(Toolbar->Handle());
  POINT O{0, 0};
  ClientToScreen(Toolbar->Handle(), &O);
  const kxtest::RgbaImage Image = kxtest::ScreenImage(O.x + 180, O.y, O.x + 192, O.y + 22);
  const std::uint8_t* P = Image.At(1, 2); // clear of the mark's arrow
  EXPECT_EQ(static_cast<TColor>(RGB(P[0], P[1], P[2])), Frame);
}

// With no bar control active, the mouse on the mark makes it hot, which fades it in; off it, normal again.
TEST_F(ToolbarFading, TheMouseOnTheMarkMakesItHot) {
  auto MoveTo = [&](const TPoint& P) {
    POINT S{P.X, P.Y};
    ClientToScreen(Toolbar->Handle(), &S);
    KxHeadlessMouseMove(S.x, S.y);
    KxHeadlessProcessMessages();
  };
  MoveTo({100, 10});
  EXPECT_EQ(Toolbar->GetMarkDrawState(), msNone);
  MoveTo({185, 10});
  EXPECT_EQ(Toolbar->GetMarkDrawState(), msSelected);
  EXPECT_TRUE(Toolbar->MarkFadingHelper()->Active());
  MoveTo({100, 10});
  EXPECT_EQ(Toolbar->GetMarkDrawState(), msNone);
}

// A floating toolbar whose painter gives it a shadow casts it while it shows: the rim right of and below
// its window, moving with it and rebuilt with its new size; hidden, docked or gone, the shadow goes too.
TEST_F(ToolbarFading, AFloatingToolbarCastsAShadowThatFollowsIt) {
  if (!kxCanUseShadows()) GTEST_SKIP() << "no drop shadows on this display";
  Painter->Shadows = true;
  auto* F = New<TkxBarControl>(Manager);
  F->SetPainter(Painter);
  F->SetBounds(300, 200, 120, 40);
  F->SetParentWindow(Form->Handle());
  F->SetVisible(true);
  F->HandleNeeded();
  KxHeadlessProcessMessages();
  const Integer S = TkxBarShadow::ShadowSize();
  auto ShadowBounds = [&] {
    TkxBarShadowPart* P = F->Shadow()->Parts(0);
    return P && P->HandleAllocated() && IsWindowVisible(P->Handle()) ? P->BoundsRect() : TRect();
  };
  ASSERT_TRUE(F->Shadow()->Visible());
  EXPECT_EQ(ShadowBounds(), Bounds(300 + S, 200 + S, 120, 40));
  SetWindowPos(F->Handle(), nullptr, 340, 260, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(ShadowBounds(), Bounds(340 + S, 260 + S, 120, 40));
  SetWindowPos(F->Handle(), nullptr, 0, 0, 150, 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(ShadowBounds(), Bounds(340 + S, 260 + S, 150, 60));
  F->SetVisible(false);
  EXPECT_FALSE(F->Shadow()->Visible());
  EXPECT_EQ(ShadowBounds(), TRect());
  F->SetVisible(true);
  EXPECT_EQ(ShadowBounds(), Bounds(340 + S, 260 + S, 150, 60));
  Painter->Shadows = false; // as when the toolbar docks: the painter gives a docked one none
  SetWindowPos(F->Handle(), nullptr, 350, 260, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_FALSE(F->Shadow()->Visible());
  Painter->Shadows = true;
  SetWindowPos(F->Handle(), nullptr, 340, 260, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(F->Shadow()->Visible());
  const HWND Shown = F->Shadow()->Parts(0)->Handle();
  F->Free();
  EXPECT_FALSE(IsWindow(Shown));
}

} // namespace
