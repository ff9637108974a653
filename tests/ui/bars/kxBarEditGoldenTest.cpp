// Pictures of edit and combo items on a toolbar in each paint style at 96 and 144 DPI: none focused, the
// edit focused (its window over the editor), and the combo focused with its list open, stacked.
#include "BarsToolbarGallery.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FakeClock.h"
#include "platform/window/StdWindowClasses.h"
#include "tests/support/GoldenImage.h"
#include "ui/bars/kxBarEdit.h"

using namespace barstest;

namespace {

struct EditCase {
  TkxBarManagerStyle Style;
  int Dpi;
  const char* Name;
};

class EditGallery : public ::testing::TestWithParam<EditCase> {
 protected:
  void SetUp() override {
    SetClock(&Clock);
    Dpi = std::make_unique<TScreenDpi>(GetParam().Dpi);
  }
  void TearDown() override {
    Dpi.reset();
    SetClock(nullptr);
  }
  TFakeClock Clock;
  std::unique_ptr<TScreenDpi> Dpi;
};

// The pictures one under the other on the button face, a few pixels apart.
kxtest::RgbaImage Stacked(const std::vector<kxtest::RgbaImage>& AImages) {
  const int Gap = 8;
  int W = 0, H = 0;
  for (const auto& I : AImages) {
    W = std::max(W, I.Width);
    H += I.Height + Gap;
  }
  kxtest::RgbaImage R(W, H - Gap);
  const COLORREF Face = GetSysColor(COLOR_BTNFACE);
  for (int Y = 0; Y < R.Height; ++Y)
    for (int X = 0; X < R.Width; ++X)
      R.Set(X, Y, GetRValue(Face), GetGValue(Face), GetBValue(Face));
  int Top = 0;
  for (const auto& I : AImages) {
    for (int Y = 0; Y < I.Height; ++Y)
      for (int X = 0; X < I.Width; ++X) {
        const std::uint8_t* P = I.At(X, Y);
        R.Set(X, Top + Y, P[0], P[1], P[2], P[3]);
      }
    Top += I.Height + Gap;
  }
  return R;
}

TEST_P(EditGallery, EditAndComboItemsFocusedAndNotAndAnOpenList) {
  const Integer W = TGalleryForm::Scaled(360), H = TGalleryForm::Scaled(170);
  TGalleryForm G(GetParam().Style, TRect{20, 20, 20 + W, 20 + H});
  auto* Find = G.Item<TkxBarEdit>(u"Find");
  Find->SetShowCaption(true);
  Find->SetText(u"Quarterly report");
  Find->SetWidth(TGalleryForm::Scaled(110));
  auto* Size = G.Item<TkxBarCombo>(u"Size");
  Size->SetShowCaption(true);
  Size->SetWidth(TGalleryForm::Scaled(50));
  for (const char16_t* S : {u"8", u"9", u"10", u"11", u"12", u"14", u"16", u"18", u"20", u"24", u"28", u"36"})
    Size->Items()->Add(S);
  Size->SetItemIndex(4);
  auto* Font = G.Item<TkxBarCombo>(u"Font");
  Font->SetWidth(TGalleryForm::Scaled(90));
  for (const char16_t* S : {u"Arial", u"Courier", u"Georgia", u"Tahoma"})
    Font->Items()->Add(S);
  Font->SetItemIndex(3);
  TkxBar* B = G.Bar(u"Format");
  B->ItemLinks()->Add(Find);
  B->ItemLinks()->Add(Size);
  B->ItemLinks()->Add(Font);
  TkxBarControl* T = G.Docked(B, dsTop, true);
  const auto Control = [](TkxBarItem* I) { return dynamic_cast<TkxBarEditControl*>(I->Links(0)->Control()); };
  const auto Shot = [&] {
    G.Redraw();
    KxHeadlessProcessMessages();
    RECT R{};
    GetWindowRect(G.Form->Handle(), &R);
    return kxtest::ScreenImage(R.left, R.top, R.right, R.bottom);
  };
  std::vector<kxtest::RgbaImage> Shots;
  Shots.push_back(Shot());

  T->BarGetFocus(Control(Find));
  Control(Find)->Click(false);
  ASSERT_TRUE(Control(Find)->Focused());
  SendMessageW(Control(Find)->GetHandle(), EM_SETSEL, 0, 9);
  Shots.push_back(Shot());

  T->BarGetFocus(Control(Size));
  Control(Size)->Click(false);
  ASSERT_TRUE(Control(Size)->Focused());
  dynamic_cast<TCustomkxBarComboControl*>(Control(Size))->SetDroppedDown(true);
  ASSERT_TRUE(Size->DroppedDown());
  RedrawWindow(Size->GetDropDownWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  Shots.push_back(Shot());
  dynamic_cast<TCustomkxBarComboControl*>(Control(Size))->SetDroppedDown(false);
  if (ActiveBarControl()) kxBarSetActiveBarControl(nullptr);

  EXPECT_TRUE(kxtest::MatchesGolden(Stacked(Shots), std::string("bars_edits_") + GetParam().Name + "_" +
                                                        std::to_string(GetParam().Dpi) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(
    , EditGallery,
    ::testing::Values(EditCase{bmsStandard, 96, "standard"}, EditCase{bmsEnhanced, 96, "enhanced"},
                      EditCase{bmsFlat, 96, "flat"}, EditCase{bmsOffice11, 96, "office11"},
                      EditCase{bmsXP, 96, "xp"}, EditCase{bmsStandard, 144, "standard"},
                      EditCase{bmsEnhanced, 144, "enhanced"}, EditCase{bmsFlat, 144, "flat"},
                      EditCase{bmsOffice11, 144, "office11"}, EditCase{bmsXP, 144, "xp"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name) + std::to_string(AInfo.param.Dpi); });

} // namespace
