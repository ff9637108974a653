// The toolbar window's client area: the background around the items, the separators between groups and a
// docked toolbar's mark; the floating toolbar's mark in its caption, and the mouse on it.
#include "BarsToolbarGallery.h"
#include "platform/runtime/FakeClock.h"
#include "tests/support/GoldenImage.h"

using namespace barstest;

namespace {

COLORREF PixelAt(const kxtest::RgbaImage& AImage, Integer X, Integer Y) {
  const std::uint8_t* P = AImage.At(X, Y);
  return RGB(P[0], P[1], P[2]);
}

// The toolbar's client area as the screen shows it.
kxtest::RgbaImage ClientImage(TkxBarControl* C) {
  POINT O{0, 0};
  ClientToScreen(C->Handle(), &O);
  return kxtest::ScreenImage(O.x, O.y, O.x + C->ClientWidth(), O.y + C->ClientHeight());
}

class ToolbarPaint : public ::testing::Test {
 protected:
  void SetUp() override { kxBarsInitialize(); }
};

// Whatever lies outside the items of a floating toolbar (here below the small buttons beside large ones and
// in the gaps between groups) shows the toolbar's background; before, it was left unpainted.
TEST_F(ToolbarPaint, AFloatingToolbarsClientAreaOutsideItsItemsIsItsBackground) {
  for (TkxBarManagerStyle S : {bmsStandard, bmsEnhanced, bmsFlat}) {
    SCOPED_TRACE(S);
    TGalleryForm G(S, TRect(20, 20, 520, 320));
    TkxBar* B = G.Bar(u"Floating");
    B->ItemLinks()->Add(G.Item<TkxBarLargeButton>(u"Large"));
    B->ItemLinks()->Add(G.Item(u"A", 0, psCaption))->SetBeginGroup(true);
    B->ItemLinks()->Add(G.Item(u"B", 0, psCaption));
    TkxBarControl* C = G.Floating(B, {40, 40}, 300);
    G.Redraw();
    const COLORREF Background = S == bmsFlat
                                    ? static_cast<COLORREF>(ColorToRGB(G.Manager->FlatToolbarsColor()))
                                    : GetSysColor(COLOR_BTNFACE);
    std::vector<TRect> Drawn;
    for (Integer I = 0; I < C->ViewInfo()->ItemControlCount(); ++I)
      Drawn.push_back(C->ViewInfo()->ItemControlViewInfos(I)->FBounds);
    for (Integer I = 0; I < C->ViewInfo()->SeparatorCount(); ++I)
      Drawn.push_back(C->ViewInfo()->SeparatorInfos(I).Bounds);
    ASSERT_EQ(Drawn.size(), 4u);
    const kxtest::RgbaImage Image = ClientImage(C);
    Integer Checked = 0, Wrong = 0;
    for (Integer Y = 0; Y < Image.Height; ++Y)
      for (Integer X = 0; X < Image.Width; ++X) {
        if (std::any_of(Drawn.begin(), Drawn.end(), [&](const TRect& R) { return R.Contains(TPoint(X, Y)); }))
          continue;
        ++Checked;
        if (PixelAt(Image, X, Y) != Background) ++Wrong;
      }
    EXPECT_GT(Checked, 100);
    EXPECT_EQ(Wrong, 0);
  }
}

// A docked toolbar draws the separator between its groups and, squeezed in a narrow dock, its mark with
// the chevrons at its end; before, both places showed what lay under the toolbar.
TEST_F(ToolbarPaint, ADockedToolbarDrawsItsSeparatorsAndItsMark) {
  TGalleryForm G(bmsStandard, TRect(20, 20, 220, 220));
  TkxBar* B = G.Bar(u"Squeezed");
  for (Integer I = 1; I <= 8; ++I)
    B->ItemLinks()->Add(G.Item(u"Cmd " + IntToStr(I), 0, psCaption))->SetBeginGroup(I == 2);
  TkxBarControl* C = G.Docked(B, dsTop, true, 0, true);
  G.Redraw();
  ASSERT_TRUE(C->Truncated());
  ASSERT_EQ(C->ViewInfo()->SeparatorCount(), 1);
  const kxtest::RgbaImage Image = ClientImage(C);
  auto Count = [&](const TRect& R, auto APredicate) {
    Integer N = 0;
    for (Integer Y = std::max(R.Top, 0); Y < std::min(R.Bottom, Image.Height); ++Y)
      for (Integer X = std::max(R.Left, 0); X < std::min(R.Right, Image.Width); ++X)
        if (APredicate(PixelAt(Image, X, Y))) ++N;
    return N;
  };
  const COLORREF Face = GetSysColor(COLOR_BTNFACE), Shadow = GetSysColor(COLOR_BTNSHADOW);
  EXPECT_GT(Count(C->ViewInfo()->SeparatorInfos(0).Bounds, [&](COLORREF P) { return P == Shadow; }), 0);
  // The chevrons, etched on the button face, clear of the items.
  const TRect Mark = G.Painter->BarMarkItemRect(C);
  ASSERT_FALSE(Mark.IsEmpty());
  for (Integer I = 0; I < C->ViewInfo()->ItemControlCount(); ++I)
    ASSERT_LE(C->ViewInfo()->ItemControlViewInfos(I)->FBounds.Right, Mark.Left);
  EXPECT_GE(Count(Mark, [&](COLORREF P) { return P == Shadow; }), 8);
  EXPECT_GT(Count(Mark, [&](COLORREF P) { return P == Face; }), Mark.Width() * Mark.Height() / 2);
}

// The mark of a floating toolbar lies in its caption: a press there is the mark's (the window's client
// handles it), not the caption's drag; and the caption's text keeps clear of it in each style.
TEST_F(ToolbarPaint, AFloatingToolbarsMarkLiesInItsCaption) {
  for (TkxBarManagerStyle S : {bmsStandard, bmsEnhanced, bmsFlat}) {
    SCOPED_TRACE(S);
    TGalleryForm G(S, TRect(20, 20, 520, 320));
    TkxBar* B = G.Bar(u"Floating");
    B->ItemLinks()->Add(G.Item(u"A", 0, psCaption));
    TkxBarControl* C = G.Floating(B, {40, 40}, 200);
    G.Redraw();
    const TRect Caption = C->GetCaptionNCRect(), Mark = C->MarkNCRect();
    ASSERT_FALSE(Mark.IsEmpty());
    EXPECT_TRUE(Caption.Contains(Mark.TopLeft()) && Mark.Right <= Caption.Right &&
                Mark.Bottom <= Caption.Bottom);
    RECT W;
    GetWindowRect(C->Handle(), &W);
    const TPoint AtMark{W.left + (Mark.Left + Mark.Right) / 2, W.top + (Mark.Top + Mark.Bottom) / 2};
    SendMessageW(C->Handle(), WM_NCHITTEST, 0, MAKELPARAM(AtMark.X, AtMark.Y));
    EXPECT_EQ(C->HitTest(), HTCLIENT);
    // The caption's text: pixels of the caption colour outside the mark and the close button.
    const kxtest::RgbaImage Image = kxtest::ScreenImage(W.left, W.top, W.right, W.bottom);
    const COLORREF Text = static_cast<COLORREF>(ColorToRGB(C->GetCaptionColor()));
    const TRect Close = C->CloseButtonRectNC();
    Integer N = 0;
    for (Integer Y = Caption.Top; Y < Caption.Bottom; ++Y)
      for (Integer X = Caption.Left; X < Caption.Right; ++X)
        if (!Mark.Contains(TPoint(X, Y)) && !Close.Contains(TPoint(X, Y)) && PixelAt(Image, X, Y) == Text)
          ++N;
    EXPECT_GT(N, 10);
  }
}

// The mouse on a floating toolbar's mark, in its caption above the client area, makes the mark hot on a
// painter that hot-tracks, and it stays hot while the mouse rests there (the toolbar's mouse tracking covers
// its whole window); elsewhere in the caption it is normal again; a press on it presses it. Before, the
// mark's rectangle (in window coordinates) was tested against the client point, and the tracking ended
// as soon as the mouse was in the caption, which took the hot look off.
TEST_F(ToolbarPaint, AFloatingToolbarsMarkFollowsTheMouse) {
  TFakeClock Clock;
  SetClock(&Clock);
  TGalleryForm G(bmsFlat, TRect(20, 20, 520, 320));
  TkxBar* B = G.Bar(u"Floating");
  B->ItemLinks()->Add(G.Item(u"A", 0, psCaption));
  TkxBarControl* C = G.Floating(B, {40, 40}, 200);
  G.Redraw();
  RECT W;
  GetWindowRect(C->Handle(), &W);
  const TRect Mark = C->MarkNCRect(), Caption = C->GetCaptionNCRect();
  ASSERT_FALSE(Mark.IsEmpty());
  // A move, then time for the mouse tracking's timer to look where the mouse is.
  auto MoveTo = [&](Integer X, Integer Y) {
    KxHeadlessMouseMove(W.left + X, W.top + Y);
    Application->ProcessMessages();
    for (Integer I = 0; I < 5; ++I) {
      Clock.Advance(20);
      Application->ProcessMessages();
    }
  };
  auto Restore = Finally([] {
    KxHeadlessMouseMove(0, 0);
    Application->ProcessMessages();
  });
  const Integer MidY = (Mark.Top + Mark.Bottom) / 2;
  MoveTo(Caption.Left + 2, MidY);
  EXPECT_EQ(C->GetMarkDrawState(), msNone);
  MoveTo((Mark.Left + Mark.Right) / 2, MidY);
  EXPECT_EQ(C->GetMarkDrawState(), msSelected);
  MoveTo(Mark.Left - 2, MidY);
  EXPECT_EQ(C->GetMarkDrawState(), msNone);
  MoveTo(Mark.Left + 1, MidY);
  EXPECT_EQ(C->GetMarkDrawState(), msSelected);
  KxHeadlessMouseDown();
  Application->ProcessMessages();
  EXPECT_EQ(C->GetMarkDrawState(), msPressed);
  KxHeadlessMouseUp();
  Application->ProcessMessages();
  // Off the window the tracking ends: a hot mark would go back to normal (here it stays pressed).
}

} // namespace
