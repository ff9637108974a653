// The editor's validation: one refresh of the mark waits at a time, Enter validates only when asked, Escape
// restores the value and error state of entry, and an error on leaving shows the mark with its text as hint,
// keeps the typed text, beeps, reaches the user in a message box and takes the focus back unless losing it is
// allowed.
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/editors/gxEditTestEditor.h"

using namespace edittest;

namespace {

class TgxCustomEditValidationTest : public EditFixture {
 protected:
  // The editor at (20, 20), 120 x 21, with one ellipsis button, shown on the form.
  TgxTestEdit* MakeShownEdit() {
    TgxTestEdit* AEdit = MakeEdit(Bounds(20, 20, 120, 21));
    AddButton(AEdit);
    ShowForm();
    return AEdit;
  }
};

// Escape after an edit restores the value and the error state of entry and swallows the key; without
// an edit the key is left for the form.
TEST_F(TgxCustomEditValidationTest, EscapeRestoresTheValueAndErrorStateOfEntry) {
  TgxTestEdit* AEdit = MakeEdit(Bounds(20, 20, 120, 21));
  AEdit->SetEditValue(Variant(String(u"ab")));
  ShowForm();
  AEdit->Properties()->SetValidationOptions({evoShowErrorIcon, evoAllowLoseFocus});
  AEdit->Properties()->SetValidateOnEnter(true);
  AEdit->Properties()->OnValidate = [](TObject*, Variant& V, String& AText, bool& AError) {
    AError = VarToStr(V).size() > 2;
    AText = u"Too long";
  };
  AEdit->SetFocus();
  Pump();

  Word AKey = VK_ESCAPE;
  AEdit->KeyDown(AKey, TShiftState());
  EXPECT_EQ(AKey, VK_ESCAPE) << "nothing to restore";

  Type(u"x");
  Key(VK_RETURN);
  ASSERT_TRUE(AEdit->ValidationError());
  EXPECT_EQ(AEdit->Text, u"abx");
  AKey = VK_ESCAPE;
  AEdit->KeyDown(AKey, TShiftState());
  EXPECT_EQ(AKey, 0);
  EXPECT_EQ(VarToStr(AEdit->EditValue()), u"ab");
  EXPECT_EQ(AEdit->Text, u"ab");
  EXPECT_FALSE(AEdit->ValidationError());
  EXPECT_FALSE(AEdit->ModifiedAfterEnter());
}

// The mark is refreshed after the current message: validations made before the loop runs leave one
// refresh waiting, and a validation after it ran asks for the next.
TEST_F(TgxCustomEditValidationTest, ValidationsBeforeTheLoopRunsLeaveOneRefreshWaiting) {
  TgxTestEdit* AEdit = MakeShownEdit();
  AEdit->Properties()->SetValidationOptions({evoShowErrorIcon});
  AEdit->Properties()->OnValidate = [](TObject*, Variant&, String& AText, bool& AError) {
    AError = true;
    AText = u"Wrong";
  };
  Pump();
  auto ARefreshesRun = [&] {
    Integer ACount = 0;
    MSG M{};
    while (PeekMessageW(&M, AEdit->Handle(), GXM_SHORTREFRESH, GXM_SHORTREFRESH, PM_REMOVE)) {
      ++ACount;
      DispatchMessageW(&M);
    }
    return ACount;
  };
  for (Integer I = 0; I < 3; ++I)
    AEdit->ValidateEdit(false);
  EXPECT_EQ(ARefreshesRun(), 1);
  EXPECT_FALSE(AEdit->ViewInfo()->ErrorBounds().IsEmpty());
  AEdit->ValidateEdit(false);
  EXPECT_EQ(ARefreshesRun(), 1);
}

// Enter validates and posts only with ValidateOnEnter; otherwise it is left alone.
TEST_F(TgxCustomEditValidationTest, EnterValidatesOnlyWhenAsked) {
  TgxTestEdit* AEdit = MakeShownEdit();
  Integer AValidations = 0;
  AEdit->Properties()->OnValidate = [&](TObject*, Variant&, String&, bool&) { ++AValidations; };
  AEdit->SetFocus();
  Pump();
  for (bool AOn : {false, true}) {
    AValidations = 0;
    AEdit->Properties()->SetValidateOnEnter(AOn);
    Type(u"q");
    Word AKey = VK_RETURN;
    AEdit->KeyDown(AKey, TShiftState());
    EXPECT_EQ(AKey, AOn ? 0 : VK_RETURN) << AOn;
    EXPECT_EQ(AValidations, AOn ? 1 : 0) << AOn;
    EXPECT_EQ(AEdit->IsEditValidated(), AOn) << AOn;
  }
  EXPECT_EQ(VarToStr(AEdit->EditValue()), u"qq");
}

// An OnValidate error on leaving shows the mark with the error text as hint, keeps the typed text,
// beeps, reaches the user in a message box and takes the focus back; with evoAllowLoseFocus (and no
// exception) the focus moves on and only the mark stays.
TEST_F(TgxCustomEditValidationTest, ValidationErrorShowsMarkAndMessageAndKeepsTheFocusUnlessAllowed) {
  struct Case {
    const char* Name;
    TgxEditValidationOptions Options;
    bool StaysFocused;
    size_t Boxes;
  };
  const Case kCases[] = {
      {"raise", {evoRaiseException, evoShowErrorIcon}, true, 1},
      {"allow lose focus", {evoShowErrorIcon, evoAllowLoseFocus}, false, 0},
  };
  for (const Case& C : kCases) {
    TgxTestEdit* AEdit = MakeEdit(Bounds(10, 10, 100, 21));
    TgxTestEdit* ANext = MakeEdit(Bounds(10, 40, 100, 21));
    AEdit->Properties()->SetValidationOptions(C.Options);
    AEdit->Properties()->SetBeepOnError(true);
    AEdit->Properties()->OnValidate = [](TObject*, Variant& V, String& AText, bool& AError) {
      AError = VarToStr(V) == u"abc";
      AText = u"Not abc";
    };
    ShowForm();
    AEdit->SetFocus();
    Pump();
    BoxTexts.clear();
    BoxCaptions.clear();
    AnswerMessageBoxes();
    const Integer ABeeps = KxHeadlessMessageBeepCount();
    Type(u"abc");
    Key(VK_TAB);
    KxHeadlessSetIdleHandler(nullptr);

    EXPECT_EQ(AEdit->Focused(), C.StaysFocused) << C.Name;
    EXPECT_EQ(ANext->Focused(), !C.StaysFocused) << C.Name;
    EXPECT_EQ(AEdit->Text, u"abc") << C.Name;
    EXPECT_TRUE(AEdit->ValidationError()) << C.Name;
    EXPECT_EQ(KxHeadlessMessageBeepCount(), ABeeps + 1) << C.Name;
    ASSERT_EQ(BoxTexts.size(), C.Boxes) << C.Name;
    if (C.Boxes) {
      EXPECT_EQ(BoxTexts[0], u"Not abc.");
      EXPECT_EQ(BoxCaptions[0], u"Editors");
    }
    TgxCustomEditViewInfo* AViewInfo = AEdit->ViewInfo();
    EXPECT_FALSE(AViewInfo->ErrorBounds().IsEmpty()) << C.Name << ": the mark shows";
    const TRect AMark = AViewInfo->ErrorBounds();
    const Integer APart =
        AViewInfo->GetPart(TPoint((AMark.Left + AMark.Right) / 2, (AMark.Top + AMark.Bottom) / 2));
    EXPECT_EQ(APart, -2) << C.Name;
    EXPECT_EQ(AEdit->GetHintText(APart), u"Not abc") << C.Name;
    FreeObject(AEdit);
    FreeObject(ANext);
  }
}

} // namespace
