// The spin edit: the stepping rule with its wraps, keys, wheel and held buttons on the fake clock,
// typing with German separators, CanEdit off, the "ZeroIncrement" filing and the registration.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/runtime/Format.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/TypInfo.h"
#include "platform/window/WinUser.h"
#include "tests/support/ComponentStream.h"
#include "tests/ui/editors/gxEditTestEditor.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/editors/gxFilterEditHelpers.h"
#include "ui/editors/gxSpinEdit.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxVariants.h"

namespace {

constexpr Int64 kMaxInt64 = std::numeric_limits<Int64>::max();
constexpr Int64 kMinInt64 = std::numeric_limits<Int64>::min();

std::string U8(const String& S) {
  return StringToUTF8(S);
}

// --- The stepping rule --------------------------------------------------------------------------------

TEST(TgxSpinEditStepTest, IntegerSteps) {
  struct Case {
    const char* Name;
    TgxSpinBoundsCheckingKind Kind;
    Int64 Min, Max, V, Increment;
    bool Stepped;
    Int64 Expected;
  };
  const Case ACases[] = {
      {"within", bckCircular, 0, 10, 4, 3, true, 7},
      {"up at the maximum wraps", bckCircular, 0, 10, 10, 1, true, 0},
      {"down at the minimum wraps", bckCircular, 0, 10, 0, -1, true, 10},
      {"9 + 3 wraps to 1", bckCircular, 0, 10, 9, 3, true, 1},
      {"9 + 2 wraps to 0", bckCircular, 0, 10, 9, 2, true, 0},
      {"1 - 2 wraps to 10", bckCircular, 0, 10, 1, -2, true, 10},
      {"9 + 30 reduced by whole periods", bckCircular, 0, 10, 9, 30, true, 6},
      {"1 - 30 reduced by whole periods", bckCircular, 0, 10, 1, -30, true, 4},
      {"exactly one period", bckCircular, 0, 10, 3, 11, true, 3},
      {"one-value range", bckCircular, 5, 5, 5, 7, true, 5},
      {"full range wraps", bckCircular, kMinInt64, kMaxInt64, kMaxInt64, 1, true, kMinInt64},
      {"full range, far step", bckCircular, kMinInt64, kMaxInt64, kMinInt64, -kMaxInt64, true, 1},
      {"extends to the maximum", bckExtendToBound, 0, 10, 9, 3, true, 10},
      {"extends to the minimum", bckExtendToBound, 0, 10, 1, -3, true, 0},
      {"unbounded at the top", bckExtendToBound, kMinInt64, kMaxInt64, kMaxInt64, 1, true, kMaxInt64},
      {"refused", bckDoNotExceed, 0, 10, 9, 3, false, 9},
  };
  for (const Case& C : ACases) {
    SCOPED_TRACE(C.Name);
    Int64 V = C.V;
    EXPECT_EQ(gxSpinStepInt(C.Kind, C.Min, C.Max, V, C.Increment), C.Stepped);
    EXPECT_EQ(V, C.Expected);
  }
}

TEST(TgxSpinEditStepTest, FloatSteps) {
  constexpr Double kMax = 1.7976931348623157e308;
  struct Case {
    const char* Name;
    TgxSpinBoundsCheckingKind Kind;
    Double Min, Max, V, Increment;
    bool Stepped;
    Double Expected;
  };
  const Case ACases[] = {
      {"within", bckCircular, 0, 1, 0.25, 0.5, true, 0.75},
      {"0.9 + 0.25 wraps to 0.15", bckCircular, 0, 1, 0.9, 0.25, true, 0.15},
      {"0.1 - 0.25 wraps to 0.85", bckCircular, 0, 1, 0.1, -0.25, true, 0.85},
      {"0.5 + 3.25 reduced by whole periods", bckCircular, 0, 1, 0.5, 3.25, true, 0.75},
      {"-4 - 25 in -5 .. 5", bckCircular, -5, 5, -4, -25, true, 1},
      {"one-value range", bckCircular, 2, 2, 2, 1, true, 2},
      {"unbounded wraps within the range", bckCircular, -kMax, kMax, kMax, kMax, true, -kMax + kMax},
      {"extends to the maximum", bckExtendToBound, 0, 1, 0.9, 0.25, true, 1},
      {"unbounded extends", bckExtendToBound, -kMax, kMax, kMax, kMax, true, kMax},
      {"refused", bckDoNotExceed, 0, 1, 0.9, 0.25, false, 0.9},
      {"not a number is refused", bckCircular, 0, 1, 0.5, std::nan(""), false, 0.5},
  };
  for (const Case& C : ACases) {
    SCOPED_TRACE(C.Name);
    Double V = C.V;
    EXPECT_EQ(gxSpinStepFloat(C.Kind, C.Min, C.Max, V, C.Increment), C.Stepped);
    EXPECT_NEAR(V, C.Expected, 1e-9 * std::max(1.0, std::fabs(C.Expected)));
    EXPECT_TRUE(V >= C.Min && V <= C.Max);
  }
}

// A component that files a spin edit's properties as its "Properties".
class TSpinPropertiesHolder : public TComponent {
  KX_CLASS(TSpinPropertiesHolder, TComponent)
  KX_PUBLISHED(TSpinPropertiesHolder)
 public:
  void Create(TComponent* AOwner) override {
    Inherited::Create(AOwner);
    FProperties = New<TgxSpinEditProperties>(static_cast<TPersistent*>(nullptr));
  }
  void Destroy() override {
    FProperties->Free();
    Inherited::Destroy();
  }
  TgxSpinEditProperties* Properties() const { return FProperties; }

 private:
  TgxSpinEditProperties* FProperties = nullptr;
};

void TSpinPropertiesHolder::PublishProperties(TPropertyTable& T) {
  T.Object(u"Properties", &TSpinPropertiesHolder::Properties);
}

// --- The control --------------------------------------------------------------------------------------

class TgxSpinEditTest : public edittest::EditFixture {
 protected:
  void SetUp() override {
    EditFixture::SetUp();
    gxSpinEditUnitInitialize();
  }
  TgxSpinEdit* MakeSpin(bool AFocus = true) {
    auto* AEdit = New<TgxSpinEdit>(Form);
    AEdit->SetBoundsRect(Bounds(20, 20, 120, 21));
    AEdit->SetParent(Form);
    ShowForm();
    if (AFocus) {
      AEdit->SetFocus();
      Pump();
    }
    return AEdit;
  }
  static void SetBounds(TgxSpinEdit* AEdit, Double AMin, Double AMax) {
    AEdit->Properties()->SetMinValue(AMin);
    AEdit->Properties()->SetMaxValue(AMax);
  }
  static std::string ValueText(TgxSpinEdit* AEdit) { return U8(VarToStr(AEdit->Value())); }
  // The centre of a spin button on the screen.
  TPoint ButtonCentre(TgxSpinEdit* AEdit, Integer AIndex) {
    const TRect R = AEdit->ViewInfo()->ButtonsInfo[static_cast<std::size_t>(AIndex)]->Bounds;
    return ScreenOf(AEdit, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
};

// Keys and the wheel step the value within the bounds: the edge cases of the stepping rule on the
// control, with the mended wraps.
TEST_F(TgxSpinEditTest, KeysAndWheelStepWithinBounds) {
  TgxSpinEdit* AEdit = MakeSpin();
  struct Step {
    const char* Name;
    bool Circular;
    Double Increment;
    Int64 Start;
    int Key;   // 0: the wheel by Wheel
    int Wheel; // +1 up, -1 down
    const char* Expected;
  };
  const Step ASteps[] = {
      {"Up at 10 wraps to 0", true, 1, 10, VK_UP, 0, "0"},
      {"Down at 0 wraps to 10", true, 1, 0, VK_DOWN, 0, "10"},
      {"9 + 3 wraps to 1", true, 3, 9, VK_UP, 0, "1"},
      {"9 + 30 stays within the bounds", true, 30, 9, VK_UP, 0, "6"},
      {"Page Up steps by LargeIncrement and wraps", true, 1, 5, VK_PRIOR, 0, "4"},
      {"Page Down steps by LargeIncrement", true, 1, 10, VK_NEXT, 0, "0"},
      {"9 + 3 extends to the bound", false, 3, 9, VK_UP, 0, "10"},
      {"wheel up", false, 1, 4, 0, 1, "5"},
      {"wheel down", false, 1, 4, 0, -1, "3"},
      {"Increment 0.5 rounds to no step", false, 0.5, 4, VK_UP, 0, "4"},
      {"Increment 1.5 steps by 2", false, 1.5, 4, VK_UP, 0, "6"},
  };
  SetBounds(AEdit, 0, 10);
  for (const Step& S : ASteps) {
    SCOPED_TRACE(S.Name);
    AEdit->Properties()->SetCircular(S.Circular);
    AEdit->Properties()->SetIncrement(S.Increment);
    AEdit->SetValue(Variant(S.Start));
    Pump();
    if (S.Key)
      Key(S.Key);
    else {
      const TPoint P = ScreenOf(AEdit, 30, 10);
      KxHeadlessWheel(P.X, P.Y, S.Wheel * WHEEL_DELTA);
      Pump();
    }
    EXPECT_EQ(ValueText(AEdit), S.Expected);
    EXPECT_EQ(U8(AEdit->Text()), S.Expected);
  }
}

// A typed value beyond the bound: Down brings it to the bound, Up is refused; the largest integer
// without bounds extends to itself, so the text does not change.
TEST_F(TgxSpinEditTest, OutOfBoundsAndExtremes) {
  TgxSpinEdit* AEdit = MakeSpin();
  SetBounds(AEdit, 0, 10);
  AEdit->SelectAll();
  Type(u"15");
  EXPECT_FALSE(AEdit->Increment(sebForward));
  EXPECT_EQ(U8(AEdit->Text()), "15");
  EXPECT_TRUE(AEdit->Increment(sebBackward));
  EXPECT_EQ(ValueText(AEdit), "10");

  SetBounds(AEdit, 0, 0);
  AEdit->SetValue(Variant(kMaxInt64));
  EXPECT_FALSE(AEdit->Increment(sebForward));
  EXPECT_EQ(AEdit->Value().AsInt64(), kMaxInt64);
}

// Leaving the editor validates its text: an empty text becomes 0, or the nearer bound when 0 lies
// outside the bounds; a value beyond a bound is brought to it.
TEST_F(TgxSpinEditTest, ValidationOnExit) {
  TgxSpinEdit* AEdit = MakeSpin();
  TgxSpinEdit* AOther = MakeSpin(false);
  AOther->SetTop(60);
  struct Case {
    const char* Name;
    Double Min, Max;
    const char* Typed;
    const char* Expected;
  };
  const Case ACases[] = {
      {"empty without bounds", 0, 0, "", "0"},
      {"empty with 0 below the bounds", 5, 10, "", "5"},
      {"above the maximum", 5, 10, "15", "10"},
      {"below the minimum", -10, -5, "-20", "-10"},
  };
  for (const Case& C : ACases) {
    SCOPED_TRACE(C.Name);
    SetBounds(AEdit, C.Min, C.Max);
    AEdit->SetFocus();
    Pump();
    AEdit->SelectAll();
    Key(VK_DELETE);
    Type(UTF8ToString(C.Typed));
    AOther->SetFocus();
    Pump();
    EXPECT_EQ(U8(AEdit->Text()), C.Expected);
    EXPECT_EQ(ValueText(AEdit), C.Expected);
  }
}

// Typing: an integer editor takes "e" but not a separator; "1e3" does not parse, so the value stays
// the last accepted one. With CanEdit off only spinning changes the value: characters and Backspace
// beep and paste does nothing.
TEST_F(TgxSpinEditTest, TypingAndCanEdit) {
  TgxSpinEdit* AEdit = MakeSpin();
  AEdit->SetValue(Variant(Int64(7)));
  AEdit->SelectAll();
  int ABeeps = KxHeadlessMessageBeepCount();
  Type(u"1e3x");
  EXPECT_EQ(U8(AEdit->Text()), "1e3");
  EXPECT_EQ(KxHeadlessMessageBeepCount() - ABeeps, 1);
  EXPECT_EQ(ValueText(AEdit), "7");

  AEdit->Properties()->SetCanEdit(false);
  AEdit->SetValue(Variant(Int64(7)));
  Pump();
  ABeeps = KxHeadlessMessageBeepCount();
  Type(u"5");
  Key(VK_BACK);
  AEdit->PasteFromClipboard();
  EXPECT_EQ(U8(AEdit->Text()), "7");
  EXPECT_EQ(KxHeadlessMessageBeepCount() - ABeeps, 2);
  Key(VK_UP);
  EXPECT_EQ(U8(AEdit->Text()), "8");
}

// With German settings "." and "," both type the decimal comma and the text parses with it.
TEST_F(TgxSpinEditTest, GermanSeparators) {
  const TFormatSettings ASaved = FormatSettings;
  FormatSettings.DecimalSeparator = u',';
  FormatSettings.ThousandSeparator = u'.';
  {
    TgxSpinEdit* AEdit = MakeSpin();
    AEdit->Properties()->SetValueType(vtFloat);
    AEdit->Properties()->SetIncrement(0.25);
    AEdit->SelectAll();
    Type(u"1.5");
    EXPECT_EQ(U8(AEdit->Text()), "1,5");
    EXPECT_DOUBLE_EQ(AEdit->Value().AsDouble(), 1.5);
    AEdit->SelectAll();
    Type(u"2,25");
    EXPECT_DOUBLE_EQ(AEdit->Value().AsDouble(), 2.25);
    Key(VK_UP);
    EXPECT_EQ(U8(AEdit->Text()), "2,5");
  }
  FormatSettings = ASaved;
}

// A held button steps at once, again 400 ms later, then every 100 ms; a key stops the repeat.
TEST_F(TgxSpinEditTest, HeldButtonRepeats) {
  TgxSpinEdit* AEdit = MakeSpin();
  const TPoint P = ButtonCentre(AEdit, sebForward);
  KxHeadlessMouseMove(P.X, P.Y);
  KxHeadlessMouseDown();
  Pump();
  EXPECT_EQ(ValueText(AEdit), "1");
  ASSERT_NE(AEdit->Timer(), nullptr);
  Tick(390);
  EXPECT_EQ(ValueText(AEdit), "1");
  Tick(10);
  EXPECT_EQ(ValueText(AEdit), "2");
  Tick(100);
  EXPECT_EQ(ValueText(AEdit), "3");
  Tick(100);
  EXPECT_EQ(ValueText(AEdit), "4");
  Key(VK_END);
  EXPECT_EQ(AEdit->Timer(), nullptr);
  Tick(300);
  EXPECT_EQ(ValueText(AEdit), "4");
  KxHeadlessMouseUp();
  Pump();

  // The backward button, released after the first repeat.
  const TPoint B = ButtonCentre(AEdit, sebBackward);
  KxHeadlessMouseMove(B.X, B.Y);
  KxHeadlessMouseDown();
  Pump();
  Tick(400);
  KxHeadlessMouseUp();
  Pump();
  EXPECT_EQ(AEdit->Timer(), nullptr);
  Tick(500);
  EXPECT_EQ(ValueText(AEdit), "2");
}

// Increment 0 is filed as "ZeroIncrement" (True) and read back as 0; the default increments are
// not filed.
TEST_F(TgxSpinEditTest, ZeroIncrementStreaming) {
  auto AHolder = MakeOwned<TSpinPropertiesHolder>(nullptr);
  static_cast<TComponent*>(AHolder.get())->SetName(u"Holder");
  const String ADefaults = streamtest::AsText(streamtest::WriteRoot(AHolder.get()));
  EXPECT_EQ(ADefaults.find(u"Increment"), String::npos) << U8(ADefaults);

  AHolder->Properties()->SetIncrement(0);
  AHolder->Properties()->SetLargeIncrement(5);
  const TBytes ABytes = streamtest::WriteRoot(AHolder.get());
  const String AText = streamtest::AsText(ABytes);
  EXPECT_NE(AText.find(u"Properties.ZeroIncrement = True"), String::npos) << U8(AText);
  EXPECT_NE(AText.find(u"Properties.LargeIncrement = 5"), String::npos) << U8(AText);

  auto ACopy = MakeOwned<TSpinPropertiesHolder>(nullptr);
  streamtest::ReadRoot(ABytes, ACopy.get());
  EXPECT_EQ(ACopy->Properties()->Increment(), 0);
  EXPECT_EQ(ACopy->Properties()->LargeIncrement(), 5);
}

// The buttons follow SpinButtons; the unit registers the editor and its filter helper.
TEST_F(TgxSpinEditTest, ButtonsAndRegistration) {
  TgxSpinEdit* AEdit = MakeSpin(false);
  EXPECT_EQ(AEdit->Properties()->Buttons()->Count(), 2);
  AEdit->Properties()->SpinButtons()->SetShowFastButtons(true);
  EXPECT_EQ(AEdit->Properties()->Buttons()->Count(), 4);
  AEdit->Properties()->SpinButtons()->SetVisible(false);
  EXPECT_EQ(AEdit->Properties()->Buttons()->Count(), 0);
  volatile int AOutside = 4;
  EXPECT_THROW(AEdit->Properties()->GetIncrement(static_cast<TgxSpinEditButton>(AOutside)), EkxException);

  TgxRegisteredClasses* ARegistry = GetRegisteredEditProperties();
  ASSERT_NE(ARegistry, nullptr);
  EXPECT_EQ(ARegistry->FindByClassName(u"TgxSpinEditProperties"), TgxSpinEditProperties::StaticClass());
  EXPECT_EQ(FilterEditsController()->FindHelper(TgxSpinEditProperties::StaticClass()),
            TgxFilterSpinEditHelper::StaticClass());
}

} // namespace
