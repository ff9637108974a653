// The toolbar window's client area: the background around the items and around their glyphs, the
// separators between groups and a docked toolbar's mark; the floating toolbar's mark in its caption, and
// the mouse on it; the mark and the close button as the bar and the painter give them; the status bar's
// size grip; the floating caption's text at each DPI, the back button's caption beside its arrow, captions
// turned on a toolbar dragged onto a side dock, and the rows a floating toolbar shows while its frame is
// dragged.
#include <functional>
#include <string>
#include <vector>

#include "BarsToolbarGallery.h"
#include "platform/runtime/FakeClock.h"
#include "tests/support/GoldenImage.h"

using namespace barstest;

namespace {

COLORREF PixelAt(const kxtest::RgbaImage& AImage, Integer X, Integer Y) {
  const std::uint8_t* P = AImage.At(X, Y);
  return RGB(P[0], P[1], P[2]);
}

// The pixels of R that differ between two pictures of one window.
Integer ChangedPixels(const kxtest::RgbaImage& ABefore, const kxtest::RgbaImage& AAfter, const TRect& R) {
  Integer Changed = 0;
  for (Integer Y = R.Top; Y < R.Bottom; ++Y)
    for (Integer X = R.Left; X < R.Right; ++X)
      if (PixelAt(ABefore, X, Y) != PixelAt(AAfter, X, Y)) ++Changed;
  return Changed;
}

// The toolbar's client area as the screen shows it.
kxtest::RgbaImage ClientImage(TkxBarControl* C) {
  POINT O{0, 0};
  ClientToScreen(C->Handle(), &O);
  return kxtest::ScreenImage(O.x, O.y, O.x + C->ClientWidth(), O.y + C->ClientHeight());
}

// The client area filled magenta, as a window may hold anything before its first paint.
void FillMagenta(TkxBarControl* C) {
  HDC DC = GetDC(C->Handle());
  RECT All{0, 0, C->ClientWidth(), C->ClientHeight()};
  HBRUSH Magenta = CreateSolidBrush(RGB(255, 0, 255));
  FillRect(DC, &All, Magenta);
  DeleteObject(Magenta);
  ReleaseDC(C->Handle(), DC);
}

// The magenta pixels left in the rectangle of the image.
Integer MagentaIn(const kxtest::RgbaImage& AImage, const TRect& R) {
  Integer Count = 0;
  for (Integer Y = std::max(R.Top, 0); Y < std::min(R.Bottom, AImage.Height); ++Y)
    for (Integer X = std::max(R.Left, 0); X < std::min(R.Right, AImage.Width); ++X)
      if (PixelAt(AImage, X, Y) == RGB(255, 0, 255)) ++Count;
  return Count;
}

// Presses the left button at AFrom and handles the messages, running the next of ASteps each time the
// program goes idle (a drag's loop goes idle too); how many of them ran.
std::size_t PressAndStep(POINT AFrom, const std::vector<std::function<void()>>& ASteps) {
  std::size_t Next = 0;
  KxHeadlessSetIdleHandler([&] {
    if (Next < ASteps.size()) ASteps[Next++]();
  });
  KxHeadlessMouseMove(AFrom.x, AFrom.y);
  KxHeadlessMouseDown();
  KxHeadlessProcessMessages();
  KxHeadlessSetIdleHandler({});
  return Next;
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
// handles it), not the caption's drag; and the caption's text keeps clear of it in each style. The standard
// painter offers no quick customizing and nothing of a floating toolbar is cut off: it shows no mark, and
// its caption's text as well.
TEST_F(ToolbarPaint, AFloatingToolbarsMarkLiesInItsCaption) {
  for (TkxBarManagerStyle S : {bmsStandard, bmsEnhanced, bmsFlat}) {
    SCOPED_TRACE(S);
    TGalleryForm G(S, TRect(20, 20, 520, 320));
    TkxBar* B = G.Bar(u"Floating");
    B->ItemLinks()->Add(G.Item(u"A", 0, psCaption));
    TkxBarControl* C = G.Floating(B, {40, 40}, 200);
    G.Redraw();
    const TRect Caption = C->GetCaptionNCRect(), Mark = C->MarkNCRect();
    RECT W;
    GetWindowRect(C->Handle(), &W);
    if (S == bmsStandard)
      EXPECT_TRUE(Mark.IsEmpty());
    else {
      ASSERT_FALSE(Mark.IsEmpty());
      EXPECT_TRUE(Caption.Contains(Mark.TopLeft()) && Mark.Right <= Caption.Right &&
                  Mark.Bottom <= Caption.Bottom);
      const TPoint AtMark{W.left + (Mark.Left + Mark.Right) / 2, W.top + (Mark.Top + Mark.Bottom) / 2};
      SendMessageW(C->Handle(), WM_NCHITTEST, 0, MAKELPARAM(AtMark.X, AtMark.Y));
      EXPECT_EQ(C->HitTest(), HTCLIENT);
    }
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

// A toolbar window's mark and close button follow its bar and its painter. The close button: floating, and
// the bar allows closing and is no main menu. The mark: the bar shows it and either items are cut off (a
// docked toolbar squeezed into a narrow form) or both the painter (not the standard one) and the bar allow
// quick customizing. A press on the place of each is its own where it is shown (the window's client takes
// the mark's, the frame answers the close button's) and the caption's where it is not. Before, the
// toolbar showed neither unless a test set it up by hand.
TEST_F(ToolbarPaint, TheMarkAndTheCloseButtonFollowTheBarAndThePainter) {
  struct Case {
    const char* Name;
    bool Floating;
    TkxBarManagerStyle Style;
    bool AllowClose, MainMenu, ShowMark, CutOff, QuickCustomizing;
    bool Mark, Close;
  } const kCases[] = {
      // Worked by hand from the rules above.
      {"floating", true, bmsEnhanced, true, false, true, false, true, true, true},
      {"floating, closing not allowed", true, bmsEnhanced, false, false, true, false, true, true, false},
      {"floating main menu", true, bmsFlat, true, true, true, false, true, true, false},
      {"floating, no mark shown", true, bmsFlat, true, false, false, false, true, false, true},
      {"floating, standard painter", true, bmsStandard, true, false, true, false, true, false, true},
      {"floating, bar without quick customizing", true, bmsFlat, true, false, true, false, false, false,
       true},
      {"docked", false, bmsEnhanced, true, false, true, false, true, true, false},
      {"docked, no mark shown", false, bmsEnhanced, true, false, false, false, true, false, false},
      {"docked, standard painter", false, bmsStandard, true, false, true, false, true, false, false},
      {"docked, standard painter, cut off", false, bmsStandard, true, false, true, true, true, true, false},
      {"docked, cut off, no mark shown", false, bmsStandard, true, false, false, true, true, false, false},
      {"docked, bar without quick customizing", false, bmsFlat, true, false, true, false, false, false,
       false},
      {"docked, bar without quick customizing, cut off", false, bmsFlat, true, false, true, true, false, true,
       false},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Name);
    TGalleryForm G(K.Style, TRect(20, 20, 220, 220));
    TkxBar* B = G.Bar(u"Tools");
    for (Integer I = 1; I <= (K.CutOff ? 8 : 2); ++I)
      B->ItemLinks()->Add(G.Item(u"Cmd " + IntToStr(I), 0, psCaption));
    B->SetAllowClose(K.AllowClose);
    B->SetIsMainMenu(K.MainMenu);
    B->SetShowMark(K.ShowMark);
    B->SetAllowQuickCustomizing(K.QuickCustomizing);
    TkxBarControl* C = K.Floating ? G.Floating(B, {20, 40}, 150) : G.Docked(B, dsTop, true, 0, K.ShowMark);
    G.Redraw();
    ASSERT_EQ(C->Floating(), K.Floating);
    ASSERT_EQ(C->Truncated(), K.CutOff);
    EXPECT_EQ(C->MarkNCRect().IsEmpty(), !K.Mark);
    EXPECT_EQ(C->CloseButtonRectNC().IsEmpty(), !K.Close);
    // The places: the painter's mark square (in the caption of a floating toolbar, window coordinates; at
    // the end of a docked one's client area) and the square at the caption's right end.
    TkxBarPainter* P = C->Painter();
    ASSERT_NE(P, nullptr);
    RECT W;
    GetWindowRect(C->Handle(), &W);
    auto HitTestAt = [&](const TRect& R, bool AClient) {
      TPoint At{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
      At = AClient ? C->ClientToScreen(At) : TPoint{W.left + At.X, W.top + At.Y};
      const LRESULT Answer = SendMessageW(C->Handle(), WM_NCHITTEST, 0, MAKELPARAM(At.X, At.Y));
      return std::pair{Answer, C->HitTest()};
    };
    // On its mark a floating toolbar answers as its client, a docked one leaves the press to its client
    // without a part of its own (0); elsewhere the caption or the item there answers.
    const auto [MarkAnswer, OnMark] = HitTestAt(P->BarMarkItemRect(C), !K.Floating);
    EXPECT_NE(MarkAnswer, HTCLOSE);
    EXPECT_EQ(OnMark == (K.Floating ? HTCLIENT : 0), K.Mark) << OnMark;
    if (K.Floating) {
      const TRect Caption = C->GetCaptionNCRect();
      const Integer S = P->BarCaptionSize();
      const auto [CloseAnswer, OnClose] =
          HitTestAt({Caption.Right - S, Caption.Top, Caption.Right, Caption.Top + S}, false);
      EXPECT_EQ(CloseAnswer == HTCLOSE || OnClose == HTCLOSE, K.Close) << CloseAnswer << " " << OnClose;
    }
  }
}

// A change of the bar reaches its shown window: a floating caption is drawn again without the close
// button or the mark the bar no longer allows, and a docked toolbar without its mark is laid out again,
// shorter by the mark. Before, the bar had none of these properties.
TEST_F(ToolbarPaint, ANewCaptionShowsInTheFloatingCaption) {
  TGalleryForm G(bmsEnhanced, TRect(20, 20, 320, 220));
  TkxBar* B = G.Bar(u"Tools");
  B->ItemLinks()->Add(G.Item(u"Cmd 1", 0, psCaption));
  TkxBarControl* C = G.Floating(B, {20, 40}, 150);
  G.Redraw();
  const TRect Caption = C->GetCaptionNCRect();
  ASSERT_FALSE(Caption.IsEmpty());
  RECT W;
  GetWindowRect(C->Handle(), &W);
  const kxtest::RgbaImage Before = kxtest::ScreenImage(W.left, W.top, W.right, W.bottom);
  B->SetCaption(u"Renamed");
  Application->ProcessMessages();
  const kxtest::RgbaImage After = kxtest::ScreenImage(W.left, W.top, W.right, W.bottom);
  EXPECT_GT(ChangedPixels(Before, After, Caption), 0);
}

TEST_F(ToolbarPaint, TheBarsChangesReachItsShownWindow) {
  struct Case {
    const char* Name;
    bool Floating;
    std::function<void(TkxBar*)> Change;
    bool CloseButton; // the close button goes, else the mark
  } const kCases[] = {
      {"floating, closing not allowed", true, [](TkxBar* B) { B->SetAllowClose(false); }, true},
      {"floating, quick customizing not allowed", true, [](TkxBar* B) { B->SetAllowQuickCustomizing(false); },
       false},
      {"docked, no mark shown", false, [](TkxBar* B) { B->SetShowMark(false); }, false},
      {"docked, quick customizing not allowed", false, [](TkxBar* B) { B->SetAllowQuickCustomizing(false); },
       false},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Name);
    TGalleryForm G(bmsEnhanced, TRect(20, 20, 320, 220));
    TkxBar* B = G.Bar(u"Tools");
    for (Integer I = 1; I <= 2; ++I)
      B->ItemLinks()->Add(G.Item(u"Cmd " + IntToStr(I), 0, psCaption));
    TkxBarControl* C = K.Floating ? G.Floating(B, {20, 40}, 150) : G.Docked(B, dsTop, true, 0, true);
    G.Redraw();
    const TRect Place = K.CloseButton ? C->CloseButtonRectNC() : C->MarkNCRect();
    ASSERT_FALSE(Place.IsEmpty());
    const Integer Width = C->Width();
    RECT W;
    GetWindowRect(C->Handle(), &W);
    const kxtest::RgbaImage Before = kxtest::ScreenImage(W.left, W.top, W.right, W.bottom);
    K.Change(B);
    Application->ProcessMessages();
    EXPECT_TRUE((K.CloseButton ? C->CloseButtonRectNC() : C->MarkNCRect()).IsEmpty());
    EXPECT_EQ(C->Width(), K.Floating ? Width : Width - C->FMarkSize);
    const kxtest::RgbaImage After = kxtest::ScreenImage(W.left, W.top, W.right, W.bottom);
    EXPECT_GT(ChangedPixels(Before, After, Place), 0);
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

// A button's glyph lies on the item's brush over its whole cell (the button less its one-pixel border), on
// a floating toolbar (which does not show through its items) as on a docked one, small or large. Before,
// only the image itself was drawn and the rest of the cell kept what the window held (here magenta; on
// screen the white of a new window and stale lines).
TEST_F(ToolbarPaint, AGlyphsWholeCellIsPaintedAroundItsImage) {
  TGalleryGlyphs Glyphs;
  TGalleryControlClasses Classes;
  for (TkxBarManagerStyle S : {bmsStandard, bmsEnhanced, bmsFlat}) {
    SCOPED_TRACE(S);
    TGalleryForm G(S, TRect(20, 20, 520, 320));
    TkxBar* B = G.Bar(u"Floating");
    auto* Large = G.Item<TkxBarLargeButton>(u"Large", 2);
    Large->SetShowCaption(false);
    B->ItemLinks()->Add(Large);
    B->ItemLinks()->Add(G.Item(u"Small", 1));
    TkxBarControl* Floating = G.Floating(B, {40, 40}, 200);
    B = G.Bar(u"Docked");
    B->ItemLinks()->Add(G.Item(u"Docked", 3));
    TkxBarControl* Docked = G.Docked(B, dsTop, true);
    for (TkxBarControl* C : {Floating, Docked})
      FillMagenta(C);
    G.Redraw();
    for (TkxBarControl* C : {Floating, Docked}) {
      const kxtest::RgbaImage Image = ClientImage(C);
      for (Integer I = 0; I < C->ViewInfo()->ItemControlCount(); ++I) {
        TkxBarItemControl* Item = C->ViewInfo()->ItemControlViewInfos(I);
        SCOPED_TRACE(StringToAnsi(Item->Item()->Caption()));
        const TRect Cell = Item->FBounds;
        ASSERT_GT(Cell.Width(), Item->FImageBounds.Width());
        EXPECT_EQ(MagentaIn(Image, TRect{Cell.Left + 1, Cell.Top + 1, Cell.Right - 1, Cell.Bottom - 1}), 0);
      }
    }
  }
}

// Every item of the gallery paints its whole cell, around its glyph and its text, in every style: with each
// toolbar window filled magenta before the redraw, no magenta may stay inside an item (its outer pixel
// included). Before, the item controls left what the window held under the cells of their text and glyphs.
TEST_F(ToolbarPaint, EveryItemPaintsItsWholeCell) {
  using TToolbar = TkxBarControl* TToolbarGallery::*;
  struct Case {
    TToolbar Toolbar;
    const char16_t* Caption;
    const char* Kind;
  };
  const Case kCases[] = {
      {&TToolbarGallery::Standard, u"New", "glyph button"},
      {&TToolbarGallery::Standard, u"Open", "hot button"},
      {&TToolbarGallery::Standard, u"Save", "pressed button"},
      {&TToolbarGallery::Standard, u"Bold", "checked button"},
      {&TToolbarGallery::Standard, u"Cut", "disabled button"},
      {&TToolbarGallery::Standard, u"Undo", "split button"},
      {&TToolbarGallery::Standard, u"Insert", "sub item"},
      {&TToolbarGallery::View, u"&Zoom", "sub item shown as a caption"},
      {&TToolbarGallery::View, u"Grid", "caption and glyph"},
      {&TToolbarGallery::Items, u"Label:", "label"},
      {&TToolbarGallery::Items, u"Right", "button after a group"},
      {&TToolbarGallery::Items, u"Container", "container item"},
      {&TToolbarGallery::Items, u"Back", "back button"},
      {&TToolbarGallery::Long, u"Cmd 1", "caption button"},
      {&TToolbarGallery::Tools, u"Pointer", "turned caption and glyph"},
      {&TToolbarGallery::Tools, u"Text", "turned caption"},
      {&TToolbarGallery::Tools, u"Draw", "glyph on a vertical toolbar"},
      {&TToolbarGallery::Shapes, u"Shape 1", "glyph on the right dock"},
      {&TToolbarGallery::Status, u"Ready", "status bar panel"},
      {&TToolbarGallery::Large, u"Left", "large button, glyph left"},
      {&TToolbarGallery::Large, u"Right", "large button, glyph right"},
      {&TToolbarGallery::Large, u"Top", "large button, glyph top"},
      {&TToolbarGallery::Large, u"Bottom", "large button, glyph bottom"},
  };
  TGalleryGlyphs Glyphs;
  TGalleryControlClasses Classes;
  for (TkxBarManagerStyle S : {bmsStandard, bmsEnhanced, bmsFlat}) {
    SCOPED_TRACE(S);
    TToolbarGallery G(S, 20, 20);
    for (TkxBarControl* C : G.Toolbars)
      FillMagenta(C);
    G.Redraw();
    for (const Case& K : kCases) {
      SCOPED_TRACE(K.Kind);
      TkxBarControl* C = G.*K.Toolbar;
      TkxBarItemControl* Item = TGalleryForm::ControlOf(C, K.Caption);
      ASSERT_NE(Item, nullptr);
      const TRect Cell = Item->FBounds;
      ASSERT_FALSE(Cell.IsEmpty());
      EXPECT_EQ(MagentaIn(ClientImage(C), Cell), 0);
    }
  }
}

// A status bar shows its size grip at its right end, answers the sizing hit test there and keeps its
// items clear of it, while it can size the form: not when its grip is switched off, the form is maximized
// or another bar lies below it. Before, no grip was drawn, measured or answered.
TEST_F(ToolbarPaint, AStatusBarShowsItsSizeGripWhereItCanSizeTheForm) {
  enum TWhy { wGrip, wSwitchedOff, wMaximized, wBarBelow };
  for (TWhy Why : {wGrip, wSwitchedOff, wMaximized, wBarBelow}) {
    SCOPED_TRACE(Why);
    TGalleryForm G(bmsStandard, TRect(20, 20, 420, 220));
    TkxBar* B = G.Bar(u"Status");
    B->SetBorderStyle(bbsNone);
    B->SetWholeRow(true);
    B->SetSizeGrip(Why != wSwitchedOff);
    B->ItemLinks()->Add(G.Item<TkxBarLabel>(u"Ready"));
    TkxBarControl* C = G.Docked(B, dsBottom, true);
    if (Why == wBarBelow) {
      TkxBar* Below = G.Bar(u"Below");
      Below->ItemLinks()->Add(G.Item(u"Cmd", 0, psCaption));
      G.Docked(Below, dsBottom, true);
    }
    if (Why == wMaximized) ShowWindow(G.Form->Handle(), SW_MAXIMIZE);
    G.Redraw();
    const bool Grip = Why == wGrip;
    EXPECT_EQ(C->HasSizeGrip(), Grip);
    RECT W;
    GetWindowRect(C->Handle(), &W);
    // The grip is the scroll bars' width square (16 pixels on the headless display), in the bottom right.
    const Integer Size = GetSystemMetrics(SM_CXHSCROLL);
    ASSERT_EQ(Size, 16);
    EXPECT_EQ(W.right - W.left - C->ClientWidth(), Grip ? Size : 0);
    const TPoint InGrip{W.right - 4, W.bottom - 4};
    SendMessageW(C->Handle(), WM_NCHITTEST, 0, MAKELPARAM(InGrip.X, InGrip.Y));
    EXPECT_EQ(C->HitTest(), Grip ? HTBOTTOMRIGHT : HTCAPTION);
    const kxtest::RgbaImage Image = kxtest::ScreenImage(W.right - Size, W.bottom - Size, W.right, W.bottom);
    Integer Lines = 0;
    for (Integer Y = 0; Y < Image.Height; ++Y)
      for (Integer X = 0; X < Image.Width; ++X)
        if (PixelAt(Image, X, Y) == GetSysColor(COLOR_BTNSHADOW)) ++Lines;
    if (Grip)
      EXPECT_GT(Lines, 10);
    else
      EXPECT_EQ(Lines, 0);
  }
}

// A press on the grip sizes the form that holds the status bar by its bottom-right corner (the status bar
// is not moved off its place) and the grip stays in the status bar's corner at the new size. In an MDI
// document that form is the document, and the main form, sizable too, keeps its place and size; before,
// the grip sized the main form.
TEST_F(ToolbarPaint, APressOnTheStatusBarsGripSizesTheForm) {
  for (bool InDocument : {false, true}) {
    SCOPED_TRACE(InDocument ? "MDI document" : "form");
    TForm* Frame = nullptr;
    if (InDocument) {
      ASSERT_EQ(Application->MainForm(), nullptr);
      Application->CreateForm(TForm::StaticClass(), Frame);
      Frame->SetFormStyle(fsMDIForm);
      Frame->SetPosition(poDesigned);
      Frame->SetBoundsRect(TRect(20, 20, 620, 460));
      Frame->Show();
    }
    auto FreeFrame = Finally([&] {
      if (Frame) Frame->Free();
    });
    TForm* Form = New<TForm>(Application);
    auto FreeForm = Finally([&] { Form->Free(); });
    if (InDocument) {
      Form->SetFormStyle(fsMDIChild);
      Form->SetBounds(10, 10, 300, 200);
    } else {
      Form->SetPosition(poDesigned);
      Form->SetBoundsRect(TRect(40, 40, 440, 300));
    }
    TGalleryForm G(bmsStandard, Form);
    TkxBar* B = G.Bar(u"Status");
    B->SetBorderStyle(bbsNone);
    B->SetWholeRow(true);
    B->ItemLinks()->Add(G.Item<TkxBarLabel>(u"Ready"));
    TkxBarControl* C = G.Docked(B, dsBottom, true);
    G.Redraw();
    ASSERT_TRUE(C->HasSizeGrip());
    const TRect Before = G.ScreenRect();
    RECT W, FrameBefore{}, FrameAfter{};
    if (Frame) GetWindowRect(Frame->Handle(), &FrameBefore);
    GetWindowRect(C->Handle(), &W);
    KxHeadlessDrag(W.right - 6, W.bottom - 6, W.right - 6 + 50, W.bottom - 6 + 30, 5);
    Application->ProcessMessages();
    const TRect After = G.ScreenRect();
    EXPECT_EQ(After.Left, Before.Left);
    EXPECT_EQ(After.Top, Before.Top);
    EXPECT_EQ(After.Width(), Before.Width() + 50);
    EXPECT_EQ(After.Height(), Before.Height() + 30);
    if (Frame) GetWindowRect(Frame->Handle(), &FrameAfter);
    EXPECT_TRUE(EqualRect(&FrameAfter, &FrameBefore));
    EXPECT_EQ(B->DockingStyle(), dsBottom);
    EXPECT_TRUE(C->HasSizeGrip());
    RECT Client, Now;
    GetClientRect(Form->Handle(), &Client);
    GetWindowRect(C->Handle(), &Now);
    POINT Corner{Client.right, Client.bottom};
    ClientToScreen(Form->Handle(), &Corner);
    EXPECT_EQ(Now.right, Corner.x);
    EXPECT_EQ(Now.bottom, Corner.y);
  }
}

// The caption band of a floating toolbar is the system's small caption height at the screen's DPI (the
// platform's small caption buttons: 12 pixels at 96 DPI, scaled); at 144 DPI the caption's text (no
// descenders) lies clear of the band's top and bottom rows. Before, the pictures at 144 DPI kept the band
// of 96 DPI (the system information was not told of the DPI) while the text grew with it, and its top was
// cut off.
TEST_F(ToolbarPaint, AFloatingCaptionHoldsItsTextAtEachDpi) {
  const std::pair<int, Integer> Cases[] = {{96, 12}, {144, 18}};
  for (auto [Dpi, Band] : Cases)
    for (TkxBarManagerStyle S : {bmsStandard, bmsEnhanced, bmsFlat}) {
      SCOPED_TRACE(testing::Message() << Dpi << " DPI, style " << S);
      TScreenDpi Screen(Dpi);
      TGalleryForm G(S, TRect(20, 20, 520, 320));
      TkxBar* B = G.Bar(u"Tools");
      B->ItemLinks()->Add(G.Item(u"A", 0, psCaption));
      TkxBarControl* C = G.Floating(B, {40, 40}, 200);
      G.Redraw();
      const TRect Caption = C->GetCaptionNCRect(), Mark = C->MarkNCRect(), Close = C->CloseButtonRectNC();
      EXPECT_EQ(Caption.Height(), Band);
      RECT W;
      GetWindowRect(C->Handle(), &W);
      const kxtest::RgbaImage Image = kxtest::ScreenImage(W.left, W.top, W.right, W.bottom);
      const COLORREF Text = static_cast<COLORREF>(ColorToRGB(C->GetCaptionColor()));
      Integer First = -1, Last = -1;
      for (Integer Y = Caption.Top; Y < Caption.Bottom; ++Y)
        for (Integer X = Caption.Left; X < Caption.Right; ++X)
          if (!Mark.Contains(TPoint(X, Y)) && !Close.Contains(TPoint(X, Y)) && PixelAt(Image, X, Y) == Text) {
            if (First < 0) First = Y;
            Last = Y;
          }
      ASSERT_GE(First, 0);
      if (Dpi == 144) {
        EXPECT_GT(First, Caption.Top);
        EXPECT_LT(Last, Caption.Bottom - 1);
      }
    }
}

bool IsInk(const kxtest::RgbaImage& AImage, Integer X, Integer Y) {
  const std::uint8_t* P = AImage.At(X, Y);
  return P[0] + P[1] + P[2] < 3 * 150;
}

// The back button placed on a toolbar draws its arrow in the icon column at its left and its whole caption
// past it, the button wide enough for both. Before, the caption started where the arrow is, and the
// arrow's background covered "Ba".
TEST_F(ToolbarPaint, ABackButtonOnAToolbarShowsItsCaptionPastItsArrow) {
  for (TkxBarManagerStyle S : {bmsStandard, bmsEnhanced, bmsFlat}) {
    SCOPED_TRACE(S);
    TGalleryForm G(S, TRect(20, 20, 520, 320));
    TkxBar* B = G.Bar(u"Items");
    B->ItemLinks()->Add(G.Item(u"Label", 0, psCaption));
    B->ItemLinks()->Add(G.Item<TkxBarSubMenuBackButton>(u"Back"))->SetBeginGroup(true);
    TkxBarControl* C = G.Docked(B, dsTop, true);
    G.Redraw();
    TkxBarItemControl* I = G.ControlOf(C, u"Back");
    ASSERT_NE(I, nullptr);
    const TRect R = I->FBounds;
    const Integer ArrowEnd = R.Left + C->GetIconAreaSize();
    const kxtest::RgbaImage Image = ClientImage(C);
    bool Arrow = false;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < ArrowEnd; ++X)
        Arrow = Arrow || IsInk(Image, X, Y);
    EXPECT_TRUE(Arrow);
    Integer First = -1, Last = -1;
    for (Integer X = ArrowEnd; X < R.Right; ++X)
      for (Integer Y = R.Top; Y < R.Bottom; ++Y)
        if (IsInk(Image, X, Y)) {
          if (First < 0) First = X;
          Last = X;
          break;
        }
    ASSERT_GE(First, 0);
    // The caption is drawn bold, wider than the canvas font measures it.
    EXPECT_GE(Last - First + 1, C->Canvas()->TextWidth(u"Back") - 2);
  }
}

// A floating toolbar dragged by its caption onto the left dock (the mouse resting there) turns its captions
// to run down its items, as one docked there from the start does: each caption's ink is much taller than
// wide. Before, the window taken back for the dock kept the font of the floating one, and each item showed
// the first letter of its caption, across.
TEST_F(ToolbarPaint, AToolbarDraggedOntoTheLeftDockTurnsItsCaptions) {
  TFakeClock Clock;
  SetClock(&Clock);
  auto Restore = Finally([] {
    KxHeadlessSetIdleHandler({});
    SetClock(nullptr);
  });
  TGalleryForm G(bmsEnhanced, TRect(20, 20, 520, 320));
  TkxBar* Side = G.Bar(u"Side");
  Side->ItemLinks()->Add(G.Item(u"Up", 0, psCaption));
  TkxBarControl* Docked = G.Docked(Side, dsLeft, true);
  TkxBar* B = G.Bar(u"Tools");
  for (const char16_t* N : {u"Open", u"Save", u"Paste"})
    B->ItemLinks()->Add(G.Item(N, 0, psCaption));
  TkxBarControl* C = G.Docked(B, dsTop, true);
  B->SetFloatLeft(220);
  B->SetFloatTop(160);
  C->FloatOrDock();
  ASSERT_TRUE(C->Floating());
  G.Redraw();
  RECT W;
  GetWindowRect(C->Handle(), &W);
  const TRect Caption = C->GetCaptionNCRect();
  const POINT From{W.left + Caption.Left + 10, W.top + (Caption.Top + Caption.Bottom) / 2};
  RECT D;
  GetWindowRect(Docked->Handle(), &D);
  const POINT Over{(D.left + D.right) / 2, D.bottom + 40};
  // Over the dock, then a rest there, then the release.
  std::vector<std::function<void()>> Steps{[&] { KxHeadlessMouseMove(Over.x, Over.y); },
                                           [&] { Clock.Advance(21); }, [] {}, [] { KxHeadlessMouseUp(); }};
  PressAndStep(From, Steps);
  ASSERT_EQ(B->DockingStyle(), dsLeft);
  G.Redraw();
  const kxtest::RgbaImage Image = ClientImage(C);
  for (const char16_t* N : {u"Open", u"Save", u"Paste"}) {
    SCOPED_TRACE(N == std::u16string_view(u"Open")   ? "Open"
                 : N == std::u16string_view(u"Save") ? "Save"
                                                     : "Paste");
    TkxBarItemControl* I = G.ControlOf(C, N);
    ASSERT_NE(I, nullptr);
    const TRect R = I->FBounds;
    TRect Ink{R.Right, R.Bottom, R.Left, R.Top};
    for (Integer Y = R.Top; Y < std::min(R.Bottom, Image.Height); ++Y)
      for (Integer X = R.Left; X < std::min(R.Right, Image.Width); ++X)
        if (IsInk(Image, X, Y))
          Ink = TRect{std::min(Ink.Left, X), std::min(Ink.Top, Y), std::max(Ink.Right, X + 1),
                      std::max(Ink.Bottom, Y + 1)};
    ASSERT_FALSE(Ink.IsEmpty());
    EXPECT_GT(Ink.Height(), 2 * Ink.Width());
  }
}

// A floating toolbar sized by its left edge lays its items out in the client area each step gives it, and
// what shows after the release is what a full redraw shows, also when the window was drawn before the
// release. Before, each step laid the items out in the width the window had before it (rows of an older
// width, cut at the bottom), and the release laid them out anew without drawing them.
TEST_F(ToolbarPaint, AFloatingToolbarSizedByItsLeftEdgeShowsTheLayoutOfEachSize) {
  auto Restore = Finally([] { KxHeadlessSetIdleHandler({}); });
  TGalleryForm G(bmsEnhanced, TRect(20, 20, 620, 420));
  TkxBar* B = G.Bar(u"Tools");
  for (const char16_t* N : {u"New", u"Open", u"Save", u"Cut", u"Copy", u"Paste"})
    B->ItemLinks()->Add(G.Item(N, 0, psCaption));
  TkxBarControl* C = G.Floating(B, {300, 60}, 60);
  G.Redraw();
  ASSERT_GT(C->ViewInfo()->ItemControlCount(), 0);
  auto Misplaced = [&] {
    std::string Out;
    const TRect Client{0, 0, C->ClientWidth(), C->ClientHeight()};
    for (Integer I = 0; I < C->ViewInfo()->ItemControlCount(); ++I) {
      const TRect R = C->ViewInfo()->ItemControlViewInfos(I)->FBounds;
      if (R.Left < 0 || R.Top < 0 || R.Right > Client.Right || R.Bottom > Client.Bottom)
        Out += std::to_string(I) + " at " + std::to_string(R.Left) + "," + std::to_string(R.Top) + "; ";
    }
    return Out;
  };
  RECT W;
  GetWindowRect(C->Handle(), &W);
  const POINT From{W.left + 1, (W.top + W.bottom) / 2};
  // Six steps of 20 pixels to the left, each drawn and checked before the next, then the release.
  std::vector<std::function<void()>> Steps;
  std::string Outside; // the items outside the client area after a step, by the window's width
  for (Integer I = 1; I <= 6; ++I) {
    Steps.push_back([&, I] { KxHeadlessMouseMove(From.x - 20 * I, From.y); });
    Steps.push_back([&] {
      if (const std::string M = Misplaced(); !M.empty())
        Outside += std::to_string(C->Width()) + " wide: " + M;
    });
  }
  Steps.push_back([] { KxHeadlessMouseUp(); });
  ASSERT_EQ(PressAndStep(From, Steps), Steps.size());
  GetWindowRect(C->Handle(), &W);
  ASSERT_LT(W.left, From.x - 60) << "the drag sized the toolbar";
  EXPECT_EQ(Outside, "");
  EXPECT_EQ(Misplaced(), "");
  const kxtest::RgbaImage Shown = ClientImage(C);
  G.Redraw();
  const kxtest::RgbaImage Redrawn = ClientImage(C);
  ASSERT_EQ(Shown.Width, Redrawn.Width);
  ASSERT_EQ(Shown.Height, Redrawn.Height);
  Integer Differ = 0;
  for (Integer Y = 0; Y < Shown.Height; ++Y)
    for (Integer X = 0; X < Shown.Width; ++X)
      if (PixelAt(Shown, X, Y) != PixelAt(Redrawn, X, Y)) ++Differ;
  EXPECT_EQ(Differ, 0);
}

} // namespace
