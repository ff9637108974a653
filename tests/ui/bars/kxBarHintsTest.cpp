// The manager's hints on the fake clock: when they show, when they go, and what they say.
#include "BarsTestSupport.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FakeClock.h"

using namespace barstest;

namespace {

class TScreenTipViewInfo : public TkxBarHintViewInfo {
  KX_CLASS(TScreenTipViewInfo, TkxBarHintViewInfo)
 public:
  bool IsScreenTip() override { return true; }
};

// An object with a hint, as an item control is.
class TTestHintObject : public TObject, public IkxBarHintKeeper {
  KX_CLASS(TTestHintObject, TObject)
 public:
  bool GetHintInfo(String& AHint, String& AShortCut, bool&) override {
    AHint = Hint;
    AShortCut = ShortCut;
    return !Hint.empty();
  }
  bool IsHintObjectEnabled() override { return Enabled; }
  TkxBarCustomHintViewInfo* CreateHintViewInfo(const String& AHint, const String& AShortCut) override {
    return ScreenTip ? New<TScreenTipViewInfo>(Manager, TPoint(0, 0), AHint, AShortCut) : nullptr;
  }
  String Hint = u"Open";
  String ShortCut = u" (Ctrl+O)";
  bool Enabled = true;
  bool ScreenTip = false;
  TkxBarManager* Manager = nullptr;
};

class HintsFixture : public BarsFixture {
 protected:
  void SetUp() override {
    SetClock(&Clock);
    BarsFixture::SetUp();
    Application->SetHintShortCuts(false);
    A.Manager = B.Manager = Manager;
    B.Hint = u"Save";
  }
  void TearDown() override {
    BarsFixture::TearDown();
    Application->SetHintShortCuts(true);
    SetClock(nullptr);
  }
  void Pass(Int64 AMilliseconds) {
    Clock.Advance(AMilliseconds);
    Application->ProcessMessages();
  }
  String Shown() const { return Manager->IsHintActive() ? kxBarHintWindow()->Caption() : String(u"-"); }

  TFakeClock Clock;
  TTestHintObject A, B;
};

TEST_F(HintsFixture, ShowAfterASecondGoAfterTenAndAgainAtOnceWithin400ms) {
  Manager->ActivateHint(true, String(), &A);
  Pass(999);
  EXPECT_EQ(Shown(), u"-");
  Pass(1);
  EXPECT_EQ(Shown(), u"Open");
  Pass(9999);
  EXPECT_EQ(Shown(), u"Open");
  Pass(1);
  EXPECT_EQ(Shown(), u"-");

  // From a hint to an object without one: the hint goes at once, and a hint asked for within 400 ms
  // shows at once.
  Manager->ActivateHint(true, String(), &A);
  Pass(1000);
  EXPECT_EQ(Shown(), u"Open");
  Manager->ActivateHint(true, String(), nullptr);
  EXPECT_EQ(Shown(), u"-");
  Pass(399);
  Manager->ActivateHint(true, String(), &B);
  EXPECT_EQ(Shown(), u"Save");
  // A hint showing passes straight to the next object's.
  Manager->ActivateHint(true, String(), &A);
  EXPECT_EQ(Shown(), u"Open");

  // After 400 ms the next hint waits its second again.
  Manager->ActivateHint(true, String(), nullptr);
  Pass(400);
  Manager->ActivateHint(true, String(), &B);
  EXPECT_EQ(Shown(), u"-");
  Pass(999);
  EXPECT_EQ(Shown(), u"-");
  Pass(1);
  EXPECT_EQ(Shown(), u"Save");

  // A request to hide after a show hides; a second one does nothing more.
  Manager->ActivateHint(false);
  EXPECT_EQ(Shown(), u"-");
  Manager->ActivateHint(false);
  EXPECT_EQ(Shown(), u"-");
}

TEST_F(HintsFixture, ScreenTipsWait900msAndStay200Seconds) {
  A.ScreenTip = true;
  Manager->ActivateHint(true, String(), &A);
  // The window knows it shows screen tips only from the first one on.
  Pass(1000);
  EXPECT_EQ(Shown(), u"Open");
  EXPECT_TRUE(kxBarHintWindow()->IsScreenTipWindow());
  Pass(199999);
  EXPECT_EQ(Shown(), u"Open");
  Pass(1);
  EXPECT_EQ(Shown(), u"-");
  Manager->ActivateHint(true, String(), &A);
  Pass(899);
  EXPECT_EQ(Shown(), u"-");
  Pass(1);
  EXPECT_EQ(Shown(), u"Open");
}

TEST_F(HintsFixture, ShortCutsDisabledObjectsAndOwnTexts) {
  struct Case {
    bool ShowShortCut;
    bool AppShortCuts;
    bool Enabled;
    bool ForDisabled;
    const char16_t* Text; // nullptr: no hint
    const char16_t* Shown;
  } const kCases[] = {
      {false, false, true, true, nullptr, u"Open"},
      {true, false, true, true, nullptr, u"Open (Ctrl+O)"},
      {false, true, true, true, nullptr, u"Open (Ctrl+O)"},
      {true, false, false, true, nullptr, u"Open (Ctrl+O)"},
      {true, false, false, false, nullptr, u"-"},
      {true, false, true, true, u"Own text", u"Own text"},
  };
  for (const Case& C : kCases) {
    Manager->SetShowShortCutInHint(C.ShowShortCut);
    Application->SetHintShortCuts(C.AppShortCuts);
    Manager->SetShowHintForDisabledItems(C.ForDisabled);
    A.Enabled = C.Enabled;
    Manager->ActivateHint(true, C.Text ? String(C.Text) : String(), &A);
    Pass(1000);
    EXPECT_EQ(Shown(), String(C.Shown)) << C.ShowShortCut << C.AppShortCuts << C.Enabled << C.ForDisabled;
    Manager->ActivateHint(false);
    Pass(400);
  }
  // No hints while they are off.
  Manager->SetShowHint(false);
  Manager->ActivateHint(true, String(), &A);
  Pass(1000);
  EXPECT_EQ(Shown(), u"-");
}

} // namespace
