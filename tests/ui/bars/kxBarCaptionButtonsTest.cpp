// Caption buttons: states following the mouse, the button under a point, clicks and hints, and the copies
// a merged bar takes over and gives back.
#include <gtest/gtest.h>

#include "BarsTestSupport.h"
#include "ui/bars/kxBarCaptionButtons.h"
#include "ui/foundation/hints/kxScreenTip.h"

using namespace barstest;

namespace {

class CaptionButtons : public BarsFixture {
 protected:
  // Three buttons of 16 x 16 side by side from x = 100; the middle one disabled.
  TkxBarCaptionButtons* Three(TkxBar* B) {
    TkxBarCaptionButtons* Bs = B->CaptionButtons();
    for (Integer I = 0; I < 3; ++I) {
      TkxBarCaptionButton* Btn = Bs->Add();
      Btn->SetRect(Bounds(100 + 16 * I, 2, 16, 16));
      Btn->SetHint(u"Button " + IntToStr(I));
    }
    Bs->Items(1)->SetEnabled(false);
    return Bs;
  }
  static std::vector<Integer> States(TkxBarCaptionButtons* Bs) {
    std::vector<Integer> S;
    for (Integer I = 0; I < Bs->Count(); ++I)
      S.push_back(Bs->Items(I)->State());
    return S;
  }
};

// The enabled buttons follow the mouse: hot under it, pressed when held there, normal elsewhere; a
// disabled button stays in state 1 whatever the mouse does, and no point finds it.
TEST_F(CaptionButtons, StatesFollowTheMouseAndADisabledButtonStaysDisabled) {
  TkxBarCaptionButtons* Bs = Three(Bar(u"Tools"));
  EXPECT_EQ(States(Bs), (std::vector<Integer>{0, 1, 0}));
  const struct {
    TPoint P;
    bool Pressed;
    std::vector<Integer> States;
    Integer Index;
  } kCases[] = {
      {{105, 5}, false, {2, 1, 0}, 0},  {{105, 5}, true, {4, 1, 0}, 0},   {{120, 5}, false, {0, 1, 0}, -1},
      {{120, 5}, true, {0, 1, 0}, -1},  {{147, 17}, false, {0, 1, 2}, 2}, {{148, 5}, false, {0, 1, 0}, -1},
      {{100, 18}, true, {0, 1, 0}, -1}, {{99, 5}, false, {0, 1, 0}, -1},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(std::to_string(C.P.X) + "," + std::to_string(C.P.Y) + (C.Pressed ? " pressed" : ""));
    Bs->UpdateButtonStates(C.P, C.Pressed);
    EXPECT_EQ(States(Bs), C.States);
    EXPECT_EQ(Bs->GetButtonIndex(C.P), C.Index);
  }
  // Enabling gives state 0 until the mouse comes.
  Bs->Items(1)->SetEnabled(true);
  EXPECT_EQ(Bs->Items(1)->State(), 0);
  EXPECT_EQ(Bs->GetButtonIndex(TPoint(120, 5)), 1);
  Bs->UpdateButtonStates(TPoint(120, 5), false);
  EXPECT_EQ(States(Bs), (std::vector<Integer>{0, 2, 0}));
  Bs->Items(1)->SetEnabled(false);
  EXPECT_EQ(Bs->Items(1)->State(), 1);
}

// The buttons' rectangle is the union of the non-empty ones; none gives an empty one.
TEST_F(CaptionButtons, RectIsTheUnionOfTheButtons) {
  TkxBarCaptionButtons* Bs = Bar(u"Tools")->CaptionButtons();
  EXPECT_TRUE(Bs->Rect().IsEmpty());
  Bs->Add();
  EXPECT_TRUE(Bs->Rect().IsEmpty());
  Bs->Add()->SetRect(TRect(30, 4, 46, 20));
  EXPECT_EQ(Bs->Rect(), TRect(30, 4, 46, 20));
  Bs->Add()->SetRect(TRect(50, 2, 66, 18));
  EXPECT_EQ(Bs->Rect(), TRect(30, 2, 66, 20));
}

// A click fires OnClick; the hint shows only while the button is hot; a screen tip freed elsewhere is
// forgotten.
TEST_F(CaptionButtons, ClickHintAndScreenTip) {
  TkxBarCaptionButtons* Bs = Three(Bar(u"Tools"));
  TkxBarCaptionButton* B = Bs->Items(0);
  Integer Clicks = 0;
  TObject* Sender = nullptr;
  B->SetOnClick([&](TObject* S) {
    ++Clicks;
    Sender = S;
  });
  B->Click();
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(Sender, B);
  EXPECT_EQ(B->DoHint(), u"");
  Bs->UpdateButtonStates(TPoint(105, 5), false);
  EXPECT_EQ(B->DoHint(), u"Button 0");
  Bs->UpdateButtonStates(TPoint(105, 5), true);
  EXPECT_EQ(B->DoHint(), u"");

  auto* Tips = New<TkxScreenTipRepository>(Form);
  TkxScreenTip* Tip = Tips->Items()->Add();
  B->SetScreenTip(Tip);
  EXPECT_EQ(B->ScreenTip(), Tip);
  Tip->Free();
  EXPECT_EQ(B->ScreenTip(), nullptr);
}

// A merged bar takes copies of the other bar's buttons (enabled state, hint, key tip, rectangle, click)
// after its own; unmerging frees the copies of those buttons only, or of any given none.
TEST_F(CaptionButtons, MergeCopiesAndUnmergeFreesOnlyTheCopies) {
  TkxBarCaptionButtons* Own = Bar(u"Main")->CaptionButtons();
  Own->Add()->SetHint(u"own");
  TkxBarCaptionButtons* A = Three(Bar(u"A"));
  A->Items(2)->SetKeyTip(u"K");
  Integer Clicks = 0;
  A->Items(2)->SetOnClick([&](TObject*) { ++Clicks; });
  TkxBarCaptionButtons* B = Bar(u"B")->CaptionButtons();
  B->Add()->SetHint(u"b");

  Own->Merge(A);
  Own->Merge(B);
  ASSERT_EQ(Own->Count(), 5);
  const struct {
    const char16_t* Hint;
    bool Enabled;
    TkxBarCaptionButtons* From;
  } kAfterMerge[] = {
      {u"own", true, nullptr}, {u"Button 0", true, A}, {u"Button 1", false, A},
      {u"Button 2", true, A},  {u"b", true, B},
  };
  for (Integer I = 0; I < 5; ++I) {
    const auto& E = kAfterMerge[I];
    EXPECT_EQ(Own->Items(I)->Hint(), E.Hint);
    EXPECT_EQ(Own->Items(I)->Enabled(), E.Enabled);
    EXPECT_EQ(Own->Items(I)->State(), E.Enabled ? 0 : 1);
    EXPECT_EQ(Own->Items(I)->CreatedFromMergingWith(), E.From);
  }
  EXPECT_EQ(Own->Items(3)->Rect(), Bounds(132, 2, 16, 16));
  EXPECT_EQ(Own->Items(3)->KeyTip(), u"K");
  Own->Items(3)->Click();
  EXPECT_EQ(Clicks, 1);

  Own->Unmerge(A);
  ASSERT_EQ(Own->Count(), 2);
  EXPECT_EQ(Own->Items(1)->Hint(), u"b");
  Own->Merge(A);
  Own->Unmerge(nullptr);
  ASSERT_EQ(Own->Count(), 1);
  EXPECT_EQ(Own->Items(0)->Hint(), u"own");
  EXPECT_EQ(A->Count(), 3);
}

} // namespace
