// The fading of a toolbar's mark and MDI buttons: when each can fade, the pictures the fader blends
// between, and what each step redraws.
#include <gtest/gtest.h>

#include "BarsTestSupport.h"
#include "platform/runtime/Owned.h"
#include "ui/bars/kxBarFadingHelpers.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/bars/kxBarToolbar.h"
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
  bool Fades = true;
  bool Opaque = false;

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
    Toolbar->Free();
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

} // namespace
