// The bitmap button: its kinds, a click and the keyboard ending a modal form with its result, and the
// glyph placed by layout and margin, chosen by state, transparent where its bottom-left colour is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Buttons.h"
#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "tests/platform/forms/FormsTestUtil.h"

namespace {

// Gives each test a fresh form of 300 by 120 with helpers to place buttons on it, run it modally
// and read its pixels.
class BitBtnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = New<TForm>(Application);
    // The designed position and the missing border keep the form where its bounds say, with client
    // and window coordinates the same.
    form->SetPosition(poDesigned);
    form->SetBorderStyle(bsNone);
    form->SetBoundsRect(Bounds(40, 40, 300, 120));
  }
  void TearDown() override {
    // The idle handler refers to a local variable of RunModal that is gone by now, so it must be
    // removed before messages are processed again.
    Application->OnIdle = nullptr;
    FreeObject(form);
    Application->ProcessMessages();
  }
  TBitBtn* Place(TBitBtnKind Kind, const TRect& R) {
    auto* b = New<TBitBtn>(form);
    b->SetKind(Kind);
    b->SetBoundsRect(R);
    b->SetParent(form);
    return b;
  }
  // Runs the form modally; once it shows, Act does the user's part.
  TModalResult RunModal(std::function<void()> Act) {
    // The handler captures this by reference, which holds because ShowModal returns only after the
    // modal run. It is set before Act runs, so an idle call from within Act cannot repeat the
    // action.
    bool done = false;
    Application->OnIdle = [&, Act](TObject*, bool& Done) {
      if (!done && form->Showing()) {
        done = true;
        Act();
      }
      // Reporting unfinished work keeps the idle calls coming, in case the form was not showing
      // yet.
      Done = false;
    };
    return form->ShowModal();
  }
  TColor Pixel(TControl* C, int X, int Y) {
    // Going through screen coordinates gives the control's offset inside the form: (11, 20) in a
    // button at (10, 10) reads the form's pixel (21, 30).
    TPoint p = C->ClientToScreen(TPoint(X, Y)), o = form->ClientToScreen(TPoint(0, 0));
    return static_cast<TColor>(KxHeadlessWindowPixel(form->Handle(), p.X - o.X, p.Y - o.Y));
  }
  TForm* form = nullptr;
};

TEST_F(BitBtnTest, KindsGiveCaptionModalResultDefaultAndCancel) {
  struct Case {
    TBitBtnKind Kind;
    const char16_t* Caption;
    TModalResult Result;
    bool Default, Cancel;
  };
  const Case cases[] = {{bkOK, u"OK", mrOk, true, false},
                        {bkCancel, u"Cancel", mrCancel, false, true},
                        {bkYes, u"&Yes", mrYes, true, false},
                        {bkNo, u"&No", mrNo, false, true},
                        {bkHelp, u"&Help", mrNone, false, false},
                        {bkClose, u"&Close", mrNone, false, false},
                        {bkAbort, u"Abort", mrAbort, false, false},
                        {bkRetry, u"&Retry", mrRetry, false, false},
                        {bkIgnore, u"&Ignore", mrIgnore, false, false},
                        {bkAll, u"&All", mrAll, false, false}};
  for (const Case& c : cases) {
    TBitBtn* b = Place(c.Kind, Bounds(0, 0, 75, 25));
    EXPECT_EQ(b->Caption(), c.Caption) << c.Kind;
    EXPECT_EQ(b->ModalResult(), c.Result) << c.Kind;
    EXPECT_EQ(b->Default(), c.Default) << c.Kind;
    EXPECT_EQ(b->Cancel(), c.Cancel) << c.Kind;
    // Freed at once, so that each kind is checked with no other button on the form.
    b->Free();
  }
  formstest::Owned<TBitmap> glyph = formstest::SolidBitmap(16, 16, clRed);
  TBitBtn* b = Place(bkOK, Bounds(0, 0, 75, 25));
  b->SetGlyph(glyph.get());
  EXPECT_EQ(b->Kind(), bkCustom);
}

TEST_F(BitBtnTest, ClickOrKeysEndTheModalFormWithTheButtonsResult) {
  TBitBtn* ok = Place(bkOK, Bounds(10, 10, 75, 25));
  TBitBtn* cancel = Place(bkCancel, Bounds(100, 10, 75, 25));
  TBitBtn* close = Place(bkClose, Bounds(190, 10, 75, 25));
  auto click = [](TControl* C) {
    // The position is worked out when the action runs, by which time the form is showing.
    return [C] {
      TPoint p = C->ClientToScreen(TPoint(20, 12));
      KxHeadlessClick(p.X, p.Y);
    };
  };
  EXPECT_EQ(RunModal(click(cancel)), mrCancel);
  EXPECT_EQ(RunModal(click(ok)), mrOk);
  // Neither key is aimed at a button: Escape finds the one marked Cancel, Return the one marked
  // Default.
  EXPECT_EQ(RunModal([] { KxHeadlessKey(VK_ESCAPE); }), mrCancel);
  EXPECT_EQ(RunModal([] { KxHeadlessKey(VK_RETURN); }), mrOk);
  EXPECT_EQ(RunModal(click(close)), mrCancel); // closing a modal form cancels it
}

TEST_F(BitBtnTest, GlyphFollowsLayoutMarginAndState) {
  // Two images: red (up) and blue (disabled), with a green bottom-left pixel that stays transparent.
  formstest::Owned<TBitmap> glyph = formstest::SolidBitmap(24, 12, clRed);
  glyph->Canvas()->Brush()->SetColor(clBlue);
  glyph->Canvas()->FillRect(TRect(12, 0, 24, 12));
  glyph->Canvas()->SetPixels(0, 11, clLime);
  TBitBtn* b = Place(bkCustom, Bounds(10, 10, 120, 40));
  b->SetCaption(u"Glyph");
  b->SetGlyph(glyph.get());
  // The 24-pixel strip is now split into two images of 12 by 12.
  b->SetNumGlyphs(2);
  b->SetMargin(6);
  form->Show();
  Application->ProcessMessages();
  // With margin 6 the image covers x 6 to 17 and, centred in a height of 40, y 14 to 25, so this
  // point lies well inside.
  EXPECT_EQ(Pixel(b, 6 + 5, 20), clRed);
  int lime = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      lime += Pixel(b, x, y) == clLime;
  EXPECT_EQ(lime, 0);
  b->SetLayout(blGlyphRight);
  Application->ProcessMessages();
  // On the right the image covers x 102 to 113, and 120 - 6 - 5 = 109 falls inside it.
  EXPECT_EQ(Pixel(b, 120 - 6 - 5, 20), clRed);
  EXPECT_NE(Pixel(b, 6 + 5, 20), clRed);
  b->SetEnabled(false);
  Application->ProcessMessages();
  // Disabling the button selects the second image of the strip.
  EXPECT_EQ(Pixel(b, 120 - 6 - 5, 20), clBlue);
  // A kind's own glyph: the check mark is green.
  TBitBtn* ok = Place(bkOK, Bounds(140, 10, 100, 40));
  Application->ProcessMessages();
  int green = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 100; ++x)
      green += Pixel(ok, x, y) == clGreen;
  EXPECT_GT(green, 10);
}

} // namespace
