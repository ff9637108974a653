// Edit styles: the editor's six values by state and source, which of them the states share, their
// names and assigned answers, copying, and the edit style controller's streaming.
#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/Filer.h"
#include "platform/runtime/ObjectText.h"
#include "platform/runtime/Owned.h"
#include "ui/editors/gxEdit.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

// Checks where an edit style value comes from: the style itself, a style controller, or the normal
// style of the same container. The fixture gives a test a container of TgxEditStyle objects and a
// controller that starts unattached, so a test that wants controller values through the container
// must first call SetStyleController on the normal style. Style picks the container's style object
// for a state, and the typical test writes through one state and reads through others. Skins and
// the controller class are set up once for the suite, before any container exists.
class TgxEditStyleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    kxSkinsInitialize();
    RegisterClass(TgxEditStyleController::StaticClass());
  }
  void SetUp() override {
    Styles = New<TgxContainerStyles>(nullptr, TgxEditStyle::StaticClass());
    Controller = New<TgxEditStyleController>(nullptr);
  }
  // SharedAndPerStateValues calls this and SetUp itself for each case, so the pair must stay
  // repeatable within one test.
  void TearDown() override {
    FreeAndNil(Styles);
    FreeAndNil(Controller);
  }
  // The cast holds because SetUp creates the container with TgxEditStyle as its style class.
  TgxEditStyle* Style(TgxContainerStateItem AState) const {
    return static_cast<TgxEditStyle*>(Styles->Styles(AState));
  }

  TgxContainerStyles* Styles = nullptr;
  TgxEditStyleController* Controller = nullptr;
};

constexpr TgxContainerStateItem kStates[] = {csNormal, csActive, csDisabled, csHotTrack};

TEST_F(TgxEditStyleTest, DefaultsComeFromTheNormalStyle) {
  for (TgxContainerStateItem State : kStates) {
    TgxEditStyle* S = Style(State);
    EXPECT_EQ(S->ButtonStyle(), btsDefault);
    EXPECT_EQ(S->ButtonTransparency(), ebtNone);
    EXPECT_EQ(S->PopupBorderStyle(), epbsDefault);
    EXPECT_FALSE(S->Gradient());
    EXPECT_FALSE(S->GradientButtons());
    EXPECT_EQ(S->GradientDirection(), dirDown);
    EXPECT_TRUE(S->PopupCloseButton());
  }
  // Values set on the normal style show through states that have none of their own. Inheriting one
  // this way does not count as an assignment: the hot style reads btsFlat and still answers false
  // for svButtonStyle.
  Style(csNormal)->SetButtonStyle(btsFlat);
  Style(csNormal)->SetGradientButtons(true);
  EXPECT_EQ(Style(csHotTrack)->ButtonStyle(), btsFlat);
  EXPECT_TRUE(Style(csDisabled)->GradientButtons());
  EXPECT_FALSE(Style(csHotTrack)->IsValueAssigned(svButtonStyle));
}

// A value set on the hot style: the button style and gradient buttons stay with it, the other four go to
// the normal style and so reach every state.
TEST_F(TgxEditStyleTest, SharedAndPerStateValues) {
  // Set writes a value that differs from the default checked in the test above, so IsSet can be
  // true only in a state the write has reached.
  struct Case {
    const char* Name;
    TgxContainerStyleValue Value;
    std::function<void(TgxEditStyle*)> Set;
    std::function<bool(TgxEditStyle*)> IsSet;
    bool Shared;
  };
  const Case kCases[] = {
      {"ButtonStyle", svButtonStyle, [](TgxEditStyle* S) { S->SetButtonStyle(btsOffice11); },
       [](TgxEditStyle* S) { return S->ButtonStyle() == btsOffice11; }, false},
      {"GradientButtons", svGradientButtons, [](TgxEditStyle* S) { S->SetGradientButtons(true); },
       [](TgxEditStyle* S) { return S->GradientButtons(); }, false},
      {"ButtonTransparency", svButtonTransparency,
       [](TgxEditStyle* S) { S->SetButtonTransparency(ebtAlways); },
       [](TgxEditStyle* S) { return S->ButtonTransparency() == ebtAlways; }, true},
      {"Gradient", svGradient, [](TgxEditStyle* S) { S->SetGradient(true); },
       [](TgxEditStyle* S) { return S->Gradient(); }, true},
      {"GradientDirection", svGradientDirection, [](TgxEditStyle* S) { S->SetGradientDirection(dirLeft); },
       [](TgxEditStyle* S) { return S->GradientDirection() == dirLeft; }, true},
      {"PopupBorderStyle", svPopupBorderStyle, [](TgxEditStyle* S) { S->SetPopupBorderStyle(epbsFlat); },
       [](TgxEditStyle* S) { return S->PopupBorderStyle() == epbsFlat; }, true},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    // A fresh container for each case, so that the only value set is the one under test. The first
    // pass simply replaces the objects the framework has just made.
    TearDown();
    SetUp();
    C.Set(Style(csHotTrack));
    // Gradient, a shared value, must read true in all four states. ButtonStyle must match in
    // csHotTrack alone.
    for (TgxContainerStateItem State : kStates)
      EXPECT_EQ(C.IsSet(Style(State)), C.Shared || State == csHotTrack) << State;
    // The assigned flag sits with the style that stores the value. For Gradient that is the normal
    // style, although the call was made on the hot one; for ButtonStyle it is the hot style.
    EXPECT_EQ(Style(csNormal)->AssignedValues().Contains(C.Value), C.Shared);
    EXPECT_EQ(Style(csHotTrack)->AssignedValues().Contains(C.Value), !C.Shared);
  }
}

TEST_F(TgxEditStyleTest, ValuesFromTheControllerAndTheirAssignedAnswers) {
  // Attaching to the normal style is enough: the active style reports the same controller.
  Style(csNormal)->SetStyleController(Controller);
  ASSERT_EQ(Style(csActive)->StyleController(), Controller);
  // The loop counts in Integer and casts back because a plain enum has no increment. It relies on
  // the editor's values lying in one run from svButtonStyle to svGradientDirection.
  for (Integer I = svButtonStyle; I <= svGradientDirection; ++I)
    EXPECT_FALSE(Style(csActive)->IsValueAssigned(static_cast<TgxContainerStyleValue>(I))) << I;
  // The two values take different routes. The hot button style serves only the container's hot
  // style, so the normal one stays at btsDefault, while the gradient on the controller's normal
  // style reaches every state.
  Controller->StyleHot()->SetButtonStyle(bts3D);
  Controller->Style()->SetGradient(true);
  EXPECT_EQ(Style(csHotTrack)->ButtonStyle(), bts3D);
  EXPECT_EQ(Style(csNormal)->ButtonStyle(), btsDefault);
  // Unlike a value inherited from the normal style, one that comes from the controller's style for
  // the same state does count as assigned.
  EXPECT_TRUE(Style(csHotTrack)->IsValueAssigned(svButtonStyle));
  EXPECT_FALSE(Style(csNormal)->IsValueAssigned(svButtonStyle));
  EXPECT_TRUE(Style(csDisabled)->Gradient()); // through the normal style's controller
  EXPECT_TRUE(Style(csNormal)->IsValueAssigned(svGradient));
  // The style's own value wins over the controller's.
  Style(csHotTrack)->SetButtonStyle(btsSimple);
  EXPECT_EQ(Style(csHotTrack)->ButtonStyle(), btsSimple);
}

TEST_F(TgxEditStyleTest, ValueNames) {
  TgxEditStyle* S = Style(csNormal);
  EXPECT_EQ(S->GetStyleValueCount(), 16);
  String Name;
  EXPECT_TRUE(S->GetStyleValueName(svTransparentBorder, Name));
  EXPECT_EQ(Name, u"TransparentBorder");
  EXPECT_TRUE(S->GetStyleValueName(svButtonStyle, Name));
  EXPECT_EQ(Name, u"ButtonStyle");
  EXPECT_TRUE(S->GetStyleValueName(svGradientDirection, Name));
  EXPECT_EQ(Name, u"GradientDirection");
  // With 16 names the valid indexes are 0 to 15, so 16 is the first one past the end. The failed
  // call must also clear Name, which still holds GradientDirection from the lookup before.
  EXPECT_FALSE(S->GetStyleValueName(static_cast<TgxContainerStyleValue>(16), Name));
  EXPECT_EQ(Name, u"");
  TgxContainerStyleValue Value{};
  // The lookup by name ignores case.
  ASSERT_TRUE(S->GetStyleValue(u"popupborderstyle", Value));
  EXPECT_EQ(Value, svPopupBorderStyle);
  // State styles publish the button style, not the values they share with the normal style.
  EXPECT_TRUE(Style(csActive)->IsExtendedStylePropertyPublished(u"ButtonStyle"));
  EXPECT_FALSE(Style(csActive)->IsExtendedStylePropertyPublished(u"Gradient"));
  EXPECT_FALSE(Style(csActive)->IsExtendedStylePropertyPublished(u"StyleController"));
}

TEST_F(TgxEditStyleTest, AssignCopiesTheEditorValues) {
  TgxEditStyle* Source = Controller->StyleHot();
  Source->SetButtonStyle(btsHotFlat);
  Source->SetGradientButtons(true);
  // The text colour is not one of the six editor values; it shows that Assign also copies the
  // general container style values.
  Source->SetTextColor(clRed);
  Controller->Style()->SetPopupCloseButton(false);
  TgxEditStyle* Target = Style(csHotTrack);
  Target->Assign(Source);
  EXPECT_EQ(Target->ButtonStyle(), btsHotFlat);
  EXPECT_TRUE(Target->GradientButtons());
  EXPECT_EQ(Target->TextColor(), clRed);
  EXPECT_EQ(Target->AssignedValues(), Source->AssignedValues());
  // The popup close button is a shared value, so the hot style's Assign does not bring it along.
  // It needs a copy from normal style to normal style, and is then read through the disabled
  // state.
  Style(csNormal)->Assign(Controller->Style());
  EXPECT_FALSE(Style(csDisabled)->PopupCloseButton());
}

TEST_F(TgxEditStyleTest, DefaultControllerServesStylesWithoutOne) {
  // Must run before the default controller is fetched; the fixture's own setup does not call it.
  gxEditPropertiesUnitInitialize();
  TgxEditStyleController* Default = DefaultEditStyleController();
  ASSERT_NE(Default, nullptr);
  auto Edit = MakeOwned<TgxContainerStyles>(nullptr, TgxEditStyle::StaticClass());
  auto* Normal = static_cast<TgxEditStyle*>(Edit->Style());
  EXPECT_EQ(Normal->ActiveStyleController(), Default);
  EXPECT_EQ(Normal->StyleController(), nullptr); // the default is not reported
  Default->StyleHot()->SetButtonStyle(btsUltraFlat);
  EXPECT_EQ(static_cast<TgxEditStyle*>(Edit->StyleHot())->ButtonStyle(), btsUltraFlat);
  // The default controller outlives this test. Left in place, btsUltraFlat would go on serving the
  // hot state of other styles that have no controller of their own.
  Default->StyleHot()->SetAssignedValues({});
  // A style for drawing without a control takes no controller, nor does an in-place editor's.
  auto Direct = MakeOwned<TgxEditStyle>(nullptr, true, nullptr, csNormal);
  EXPECT_EQ(Direct->ActiveStyleController(), nullptr);
  auto Inplace = MakeOwned<TgxCustomEdit>(nullptr, true);
  EXPECT_EQ(Inplace->Style()->ActiveStyleController(), nullptr);
  auto Standalone = MakeOwned<TgxCustomEdit>(nullptr, false);
  EXPECT_EQ(Standalone->Style()->ActiveStyleController(), Default);
}

// --- streaming

TEST_F(TgxEditStyleTest, ControllerStreamingRoundTrip) {
  Controller->SetName(u"EditStyles");
  Controller->Style()->SetButtonStyle(btsFlat);
  Controller->Style()->SetGradientDirection(dirUp);
  Controller->StyleHot()->SetButtonStyle(bts3D);
  Controller->StyleHot()->SetGradient(true); // the normal style's
  Controller->StyleFocused()->SetTextColor(clNavy);
  Controller->StyleDisabled()->SetPopupBorderStyle(epbsSingle); // the normal style's

  auto Stream = MakeOwned<TBytesStream>();
  // The writer is a temporary and is destroyed at the end of this statement, before the stream is
  // rewound and read.
  MakeOwned<TWriter>(Stream.get())->WriteRootComponent(Controller);
  auto Text = MakeOwned<TStringStream>();
  Stream->SetPosition(0);
  ObjectBinaryToText(Stream.get(), Text.get());
  const String S = Text->DataString();
  // Gradient was set through the hot style but must be written once, under Style.
  // ButtonTransparency was never set, so it must not appear in the text at all.
  EXPECT_NE(S.find(u"Style.Gradient = True"), String::npos);
  EXPECT_NE(S.find(u"StyleHot.ButtonStyle = bts3D"), String::npos);
  EXPECT_EQ(S.find(u"StyleHot.Gradient"), String::npos);
  EXPECT_EQ(S.find(u"StyleDisabled.PopupBorderStyle"), String::npos);
  EXPECT_EQ(S.find(u"ButtonTransparency"), String::npos);

  auto Copy = MakeOwned<TgxEditStyleController>(nullptr);
  // The conversion to text has read the stream to its end, so it is rewound again for the reader.
  Stream->SetPosition(0);
  MakeOwned<TReader>(Stream.get())->ReadRootComponent(Copy.get());
  for (TgxContainerStateItem State : kStates) {
    SCOPED_TRACE(State);
    TgxEditStyle* A = Controller->GetInternalStyle(State);
    TgxEditStyle* B = Copy->GetInternalStyle(State);
    // Comparing the assigned sets as well as the values catches a value that reads the same but
    // was restored into the wrong style.
    EXPECT_EQ(B->AssignedValues(), A->AssignedValues());
    EXPECT_EQ(B->ButtonStyle(), A->ButtonStyle());
    EXPECT_EQ(B->Gradient(), A->Gradient());
    EXPECT_EQ(B->GradientDirection(), A->GradientDirection());
    EXPECT_EQ(B->PopupBorderStyle(), A->PopupBorderStyle());
    EXPECT_EQ(B->TextColor(), A->TextColor());
  }
}

} // namespace
