// The standard colour dialog answered by scripted input on the headless display: arrow keys walking
// the palette and Return taking the colour, Escape changing nothing, the custom colours read and
// written as ColorA ... ColorP lines, the full dialog's edits, spectrum and "Add to Custom Colors", and
// a full opening that is prevented; pictures of the compact and the full dialog.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/forms/Dialogs.h"
#include "platform/window/KxHeadless.h"
#include "tests/platform/forms/FormsTestUtil.h"
#include "tests/support/GoldenImage.h"

namespace {

class ColorDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { Dialog = New<TColorDialog>(Application); }
  void TearDown() override {
    Application->OnIdle = nullptr;
    FreeObject(Dialog);
    Application->ProcessMessages();
  }
  // Runs Act once the modal dialog shows.
  void WhenShown(std::function<void(TColorDialogForm*)> Act) {
    auto acted = std::make_shared<bool>(false);
    Application->OnIdle = [acted, Act](TObject*, bool& Done) {
      Done = false;
      auto* form = dynamic_cast<TColorDialogForm*>(Screen->ActiveCustomForm());
      if (*acted || !form || !form->Showing() || !form->FormState().Contains(fsModal)) return;
      *acted = true;
      Act(form);
    };
  }
  static void ClickAt(TControl* C, const TPoint& P) {
    const TPoint S = C->ClientToScreen(P);
    KxHeadlessClick(S.X, S.Y);
  }
  static TControl* Child(TCustomForm* Form, const String& Name) {
    return dynamic_cast<TControl*>(Form->FindComponent(Name));
  }
  TColorDialog* Dialog = nullptr;
};

TEST_F(ColorDialogTest, ArrowKeysWalkThePaletteAndReturnTakesTheColour) {
  Dialog->SetColor(0x0000FF); // red: the first swatch of the second row
  Integer ASelected = -1, AAfter = -1;
  WhenShown([&](TColorDialogForm* F) {
    ASelected = F->Selected();
    KxHeadlessKey(VK_RIGHT);
    KxHeadlessKey(VK_DOWN);
    KxHeadlessKey(VK_LEFT);
    Application->ProcessMessages();
    AAfter = F->Selected();
    KxHeadlessKey(VK_RETURN);
  });
  ASSERT_TRUE(Dialog->Execute());
  EXPECT_EQ(ASelected, 8);
  EXPECT_EQ(AAfter, 16);
  EXPECT_EQ(Dialog->Color(), 0x404080) << "the third row's first swatch";
}

TEST_F(ColorDialogTest, EscapeChangesNothing) {
  Dialog->SetColor(0x123456);
  Dialog->CustomColors()->Add(u"ColorB=00FF00");
  WhenShown([](TColorDialogForm* F) {
    F->SelectSwatch(3);
    KxHeadlessKey(VK_ESCAPE);
  });
  EXPECT_FALSE(Dialog->Execute());
  EXPECT_EQ(Dialog->Color(), 0x123456);
  EXPECT_EQ(Dialog->CustomColors()->Count(), 1);
}

TEST_F(ColorDialogTest, FullDialogDefinesAndAddsCustomColours) {
  Dialog->CustomColors()->Add(u"ColorA=0000FF");
  Dialog->CustomColors()->Add(u"ColorC=nonsense");
  TColor ACustom0 = clNone, ASpectrum = clNone;
  bool AFullBefore = true;
  WhenShown([&](TColorDialogForm* F) {
    ACustom0 = F->CustomColor(0);
    AFullBefore = F->FullOpen();
    ClickAt(F, TPoint(Child(F, u"DefineCustom")->Left() + 10, Child(F, u"DefineCustom")->Top() + 10));
    Application->ProcessMessages();
    const TRect S = F->SpectrumRect();
    ClickAt(F, TPoint(S.Left, S.Top)); // hue 0, full saturation: red
    Application->ProcessMessages();
    ASpectrum = F->Color();
    auto* ABlue = static_cast<TEdit*>(Child(F, u"Blue"));
    ABlue->SetText(u"128");
    ClickAt(F, TPoint(Child(F, u"AddCustom")->Left() + 10, Child(F, u"AddCustom")->Top() + 10));
    Application->ProcessMessages();
    ClickAt(F, TPoint(Child(F, u"OK")->Left() + 10, Child(F, u"OK")->Top() + 10));
  });
  ASSERT_TRUE(Dialog->Execute());
  EXPECT_EQ(ACustom0, 0x0000FF);
  EXPECT_FALSE(AFullBefore);
  EXPECT_EQ(ASpectrum, 0x0000FF);
  EXPECT_EQ(Dialog->Color(), 0x8000FF);
  EXPECT_EQ(Dialog->CustomColors()->Count(), 16);
  EXPECT_EQ(Dialog->CustomColors()->Values(u"ColorA"), u"8000FF") << "the colour went into the first slot";
  EXPECT_EQ(Dialog->CustomColors()->Values(u"ColorC"), u"FFFFFF")
      << "an unreadable line leaves its slot white";
}

TEST_F(ColorDialogTest, FullOpenAndItsPrevention) {
  struct Case {
    TColorDialogOptions Options;
    bool Full, DefineEnabled;
  };
  const Case kCases[] = {
      {{cdFullOpen}, true, false}, {{cdFullOpen, cdPreventFullOpen}, false, false}, {{}, false, true}};
  for (const Case& C : kCases) {
    Dialog->SetOptions(C.Options);
    bool AFull = !C.Full, AEnabled = !C.DefineEnabled;
    WhenShown([&](TColorDialogForm* F) {
      AFull = F->FullOpen();
      AEnabled = Child(F, u"DefineCustom")->Enabled();
      KxHeadlessKey(VK_ESCAPE);
    });
    Dialog->Execute();
    EXPECT_EQ(AFull, C.Full);
    EXPECT_EQ(AEnabled, C.DefineEnabled);
  }
}

// The dialog as the user sees it: red checked in the palette with two custom colours, first compact,
// then opened full with "Define Custom Colors".
TEST_F(ColorDialogTest, Pictures) {
  Dialog->SetColor(0x0000FF);
  Dialog->CustomColors()->Add(u"ColorA=0080FF");
  Dialog->CustomColors()->Add(u"ColorB=808000");
  kxtest::RgbaImage ACompact, AFull;
  WhenShown([&](TColorDialogForm* F) {
    Application->ProcessMessages();
    ACompact = kxtest::WindowImage(F->Handle());
    ClickAt(F, TPoint(Child(F, u"DefineCustom")->Left() + 10, Child(F, u"DefineCustom")->Top() + 10));
    Application->ProcessMessages();
    AFull = kxtest::WindowImage(F->Handle());
    KxHeadlessKey(VK_ESCAPE);
  });
  EXPECT_FALSE(Dialog->Execute());
  EXPECT_TRUE(kxtest::MatchesGolden(ACompact, "color_dialog_compact.png"));
  EXPECT_TRUE(kxtest::MatchesGolden(AFull, "color_dialog_full.png"));
}

} // namespace
