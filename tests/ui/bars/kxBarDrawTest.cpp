// The drawing helpers: the glyph modes by state, and the gallery of helpers and a hint with its shortcut as
// pictures at 96 and 144 DPI.
#include "BarsGalleryForm.h"
#include "BarsTestSupport.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FakeClock.h"
#include "tests/support/GoldenImage.h"

using namespace barstest;

namespace {

TEST(BarDrawing, GlyphModeOfTheState) {
  struct Case {
    // Rows fill these fields by position, so a new field must be added to each row in the same
    // place. Dingy is not part of the glyph state: it goes into the global switch the draw mode
    // also depends on. Rows 4 and 5, counted from zero, differ only there and give idmDingy
    // against idmNormal.
    bool Enabled, Grayed, Flat, Selected, Checked, Down, Shadow, Faded, Dingy;
    TgxImageDrawMode Mode;
  } const kCases[] = {
      // Worked from the rules, first that applies.
      {false, true, true, true, false, false, true, false, true, idmDisabled},
      {false, true, true, true, false, false, true, true, true, idmFaded},
      {true, true, true, false, false, false, false, false, true, idmGrayScale},
      {true, false, false, false, false, false, false, false, true, idmNormal},
      {true, false, true, false, false, false, true, false, true, idmDingy},
      {true, false, true, false, false, false, true, false, false, idmNormal},
      {true, false, true, false, true, false, false, false, true, idmNormal},
      {true, false, true, true, false, false, true, false, true, idmShadowed},
      {true, false, true, true, false, true, true, false, true, idmNormal},
      {true, false, true, true, false, false, false, false, true, idmNormal},
  };
  const bool Saved = kxBarMakeInactiveImagesDingy;
  for (const Case& C : kCases) {
    kxBarMakeInactiveImagesDingy = C.Dingy;
    TkxBarGlyphState S;
    S.Enabled = C.Enabled;
    S.Grayed = C.Grayed;
    S.Flat = C.Flat;
    S.Selected = C.Selected;
    S.Checked = C.Checked;
    S.Down = C.Down;
    S.Shadow = C.Shadow;
    S.Faded = C.Faded;
    // The streamed number is the zero-based row in kCases. The check is non-fatal, so a mismatch
    // still lets the loop finish and the global be restored.
    EXPECT_EQ(kxBarGlyphDrawMode(S), C.Mode) << (&C - kCases);
  }
  kxBarMakeInactiveImagesDingy = Saved;
}

class BarPictures : public BarsFixture, public ::testing::WithParamInterface<int> {
 protected:
  // The fake clock and the DPI go in before the base SetUp, so whatever it builds already runs
  // under them.
  void SetUp() override {
    SetClock(&Clock);
    FSavedDpi = KxScreenDpi();
    KxSetScreenDpi(GetParam());
    BarsFixture::SetUp();
    Application->SetHintShortCuts(false);
  }
  // Undoes SetUp in reverse. The clock pointer is dropped last, but before the Clock member it
  // refers to is destroyed with the fixture.
  void TearDown() override {
    BarsFixture::TearDown();
    Application->SetHintShortCuts(true);
    KxSetScreenDpi(FSavedDpi);
    SetClock(nullptr);
  }
  // Gives each DPI its own golden file: "bars_helpers" at 144 becomes "bars_helpers_144.png".
  std::string Name(const char* ABase) const {
    return std::string(ABase) + "_" + std::to_string(GetParam()) + ".png";
  }
  TFakeClock Clock;
  int FSavedDpi = 96;
};

TEST_P(BarPictures, HelpersGallery) {
  auto* G = New<TBarsGalleryForm>(Application);
  G->Show();
  Application->ProcessMessages();
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(G->Gallery->Handle()), Name("bars_helpers")));
  G->Free();
}

class TShortCutHintObject : public TObject, public IkxBarHintKeeper {
  KX_CLASS(TShortCutHintObject, TObject)
 public:
  bool GetHintInfo(String& AHint, String& AShortCut, bool&) override {
    AHint = u"Save the layout";
    // 16467 is 16384, the Ctrl bit, plus 83, the code of S.
    AShortCut = GetShortCutToHint(16467); // Ctrl+S
    return true;
  }
  bool IsHintObjectEnabled() override { return true; }
  TPoint GetHintPosition(const TPoint&, Integer) override { return TPoint(100, 100); }
};

TEST_P(BarPictures, HintWithItsShortCut) {
  TShortCutHintObject Object;
  Manager->SetShowShortCutInHint(true);
  Manager->ActivateHint(true, String(), &Object);
  // Moves fake time on by 1000 without waiting; ProcessMessages then lets the pending hint appear.
  Clock.Advance(1000);
  Application->ProcessMessages();
  // Fatal, because the checks below read the hint window.
  ASSERT_TRUE(Manager->IsHintActive());
  EXPECT_EQ(kxBarHintWindow()->Caption(), u"Save the layout (Ctrl+S)");
  EXPECT_TRUE(
      kxtest::MatchesGolden(kxtest::WindowImage(kxBarHintWindow()->Handle()), Name("bars_hint_shortcut")));
}

// Another DPI here needs a golden image for both picture tests.
INSTANTIATE_TEST_SUITE_P(Dpi, BarPictures, ::testing::Values(96, 144));

} // namespace
