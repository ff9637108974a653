// Container styles and style controllers: where each value comes from (own bit, controller chain,
// default by state and hot tracking), refused controller cycles, controllers that go, update brackets,
// the assigned-value answers and the styles' streaming.
#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/Filer.h"
#include "platform/runtime/ObjectText.h"
#include "platform/runtime/Owned.h"
#include "ui/editors/gxContainerStyle.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

// A root that files a set of styles (normal and focused) and lists the components it owns as children.
class TStyleHolder : public TComponent {
  KX_CLASS(TStyleHolder, TComponent)
  KX_PUBLISHED(TStyleHolder)
 public:
  void Create(TComponent* AOwner) override {
    Inherited::Create(AOwner);
    FStyles = New<TgxContainerStyles>(static_cast<TPersistent*>(this), TgxContainerStyle::StaticClass());
  }
  void Destroy() override {
    FreeAndNil(FStyles);
    Inherited::Destroy();
  }
  void GetChildren(const TGetChildProc& Proc, TComponent* /*Root*/) override {
    for (Integer I = 0; I < ComponentCount(); ++I)
      Proc(Components(I));
  }
  TgxContainerStyle* Style() const { return FStyles->Style(); }
  TgxContainerStyle* StyleFocused() const { return FStyles->StyleFocused(); }
  TgxContainerStyles* FStyles = nullptr;
};

} // namespace

void TStyleHolder::PublishProperties(TPropertyTable& T) {
  T.Object(u"Style", &TStyleHolder::Style);
  T.Object(u"StyleFocused", &TStyleHolder::StyleFocused);
}

namespace {

// Where a case assigns its value: on the style of the asked state itself, on the controller's style of
// that state, on the style of that state of the controller's own controller, or nowhere.
enum TSource { srcOwn, srcController, srcChain, srcDefault };

class TgxContainerStyleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    kxSkinsInitialize();
    RegisterClasses({TStyleHolder::StaticClass(), TgxStyleController::StaticClass()});
  }
  void SetUp() override {
    Styles = New<TgxContainerStyles>(nullptr, TgxContainerStyle::StaticClass());
    Controller = New<TgxStyleController>(nullptr);
    Chained = New<TgxStyleController>(nullptr);
  }
  void TearDown() override {
    FreeAndNil(Styles);
    FreeAndNil(Controller);
    FreeAndNil(Chained);
  }
  // Fresh styles and controllers for the next case of a table.
  void Renew() {
    TearDown();
    SetUp();
  }
  // Fresh styles using Controller, whose styles use Chained; the styles a case of that source assigns.
  TgxContainerStyles* RenewChain(TSource ASource) {
    Renew();
    Styles->Style()->SetStyleController(Controller);
    Controller->Style()->SetStyleController(Chained);
    switch (ASource) {
    case srcOwn:
      return Styles;
    case srcController:
      return Controller->Styles();
    case srcChain:
      return Chained->Styles();
    default:
      return nullptr;
    }
  }

  TgxContainerStyles* Styles = nullptr;
  TgxStyleController* Controller = nullptr;
  TgxStyleController* Chained = nullptr; // the controller of Controller's styles
};

// The three state styles are made on first use, as they would have been at once: the normal style as
// parent, the change handler set before (and none once it was cleared), values taken from the normal
// style.
TEST_F(TgxContainerStyleTest, StateStylesAreMadeOnFirstUse) {
  Integer AChanges = 0;
  Styles->SetOnChanged([&AChanges](TObject*) { ++AChanges; });
  Styles->Style()->SetEdges({bLeft, bTop});
  AChanges = 0;
  for (TgxContainerStateItem AState : {csActive, csDisabled, csHotTrack}) {
    SCOPED_TRACE(AState);
    EXPECT_EQ(Styles->StyleIfMade(AState), nullptr);
    TgxContainerStyle* S = Styles->Styles(AState);
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(Styles->StyleIfMade(AState), S);
    EXPECT_EQ(S->ParentStyle(), Styles->Style());
    EXPECT_EQ(S->State(), AState);
    EXPECT_EQ(S->Edges(), (TgxBorders{bLeft, bTop}));
    S->SetColor(clRed);
    EXPECT_EQ(S->Color(), clRed);
  }
  EXPECT_EQ(AChanges, 3);

  Renew();
  Styles->SetOnChanged([&AChanges](TObject*) { ++AChanges; });
  Styles->SetOnChanged(nullptr);
  AChanges = 0;
  Styles->StyleHot()->SetColor(clBlue);
  EXPECT_EQ(AChanges, 0);
}

TEST_F(TgxContainerStyleTest, BorderStyleResolvesByStateSourceAndHotTrack) {
  struct Case {
    const char* Name;
    TgxContainerStateItem State;
    bool HotTrack;
    TSource Source; // where cbsUltraFlat is assigned
    TgxContainerBorderStyle Base;
    TgxContainerBorderStyle Expected;
  };
  const Case kCases[] = {
      {"normal own", csNormal, true, srcOwn, cbsSingle, cbsUltraFlat},
      {"focused own", csActive, true, srcOwn, cbsSingle, cbsUltraFlat},
      {"focused from controller", csActive, true, srcController, cbsSingle, cbsUltraFlat},
      {"hot from the controller's controller", csHotTrack, true, srcChain, cbsFlat, cbsUltraFlat},
      {"focused default raises single", csActive, true, srcDefault, cbsSingle, cbsThick},
      {"hot default raises flat", csHotTrack, true, srcDefault, cbsFlat, cbs3D},
      {"focused default raises none", csActive, true, srcDefault, cbsNone, cbsFlat},
      {"focused default without hot tracking", csActive, false, srcDefault, cbsSingle, cbsSingle},
      {"hot default without hot tracking", csHotTrack, false, srcDefault, cbsFlat, cbsFlat},
      {"disabled default keeps", csDisabled, true, srcDefault, cbsFlat, cbsFlat},
      {"disabled default keeps without hot tracking", csDisabled, false, srcDefault, cbs3D, cbs3D},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    TgxContainerStyles* Target = RenewChain(C.Source);
    Styles->Style()->SetBorderStyle(C.Base);
    Styles->Style()->SetHotTrack(C.HotTrack);
    if (Target) Target->Styles(C.State)->SetBorderStyle(cbsUltraFlat);
    EXPECT_EQ(Styles->Styles(C.State)->BorderStyle(), C.Expected);
    EXPECT_EQ(Styles->Styles(C.State)->IsValueAssigned(svBorderStyle), Target != nullptr);
  }
}

TEST_F(TgxContainerStyleTest, ColoursResolveByStateAndSource) {
  struct Case {
    const char* Name;
    TgxContainerStateItem State;
    TSource Source; // where the colour, text colour and border colour are assigned
    TColor Color, TextColor, BorderColor;
  };
  // The base style's own values are red text on a yellow face with a green frame.
  const Case kCases[] = {
      {"normal own", csNormal, srcOwn, clAqua, clNavy, clMaroon},
      {"focused from controller", csActive, srcController, clAqua, clNavy, clMaroon},
      {"disabled from the chain", csDisabled, srcChain, clAqua, clNavy, clMaroon},
      {"focused default is the base's", csActive, srcDefault, clYellow, clRed, clGreen},
      {"hot default is the base's", csHotTrack, srcDefault, clYellow, clRed, clGreen},
      {"disabled default greys text and frame", csDisabled, srcDefault, clYellow, clBtnShadow, clBtnShadow},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    TgxContainerStyles* Target = RenewChain(C.Source);
    TgxContainerStyle* Base = Styles->Style();
    if (C.State != csNormal) {
      Base->SetColor(clYellow);
      Base->SetTextColor(clRed);
      Base->SetBorderColor(clGreen);
    }
    if (Target) {
      Target->Styles(C.State)->SetColor(clAqua);
      Target->Styles(C.State)->SetTextColor(clNavy);
      Target->Styles(C.State)->SetBorderColor(clMaroon);
    }
    TgxContainerStyle* S = Styles->Styles(C.State);
    EXPECT_EQ(S->Color(), C.Color);
    EXPECT_EQ(S->TextColor(), C.TextColor);
    EXPECT_EQ(S->BorderColor(), C.BorderColor);
  }
}

TEST_F(TgxContainerStyleTest, DefaultsWithNothingAssigned) {
  TgxContainerStyle* Base = Styles->Style();
  EXPECT_EQ(Base->Color(), clBtnFace); // no container: the parent-coloured default
  EXPECT_EQ(Base->BorderColor(), clWindowFrame);
  EXPECT_EQ(Base->Edges(), (TgxBorders{bLeft, bTop, bRight, bBottom}));
  EXPECT_TRUE(Base->HotTrack());
  EXPECT_FALSE(Base->Shadow());
  EXPECT_TRUE(Base->TransparentBorder());
  EXPECT_EQ(Base->TextColor(), Base->Font()->Color());
  // State styles take edges, shadow and the rest from the base style, and setting them sets the base's.
  Styles->StyleFocused()->SetShadow(true);
  EXPECT_TRUE(Base->Shadow());
  EXPECT_TRUE(Base->AssignedValues().Contains(svShadow));
  EXPECT_FALSE(Styles->StyleFocused()->AssignedValues().Contains(svShadow));
  EXPECT_EQ(Styles->StyleHot()->Font(), Base->Font());
  EXPECT_EQ(Styles->StyleHot()->LookAndFeel(), Base->LookAndFeel());
}

TEST_F(TgxContainerStyleTest, RestoreDefaultsClearsValuesFontAndLookAndFeel) {
  TgxContainerStyle* Base = Styles->Style();
  Base->SetColor(clRed);
  Base->Font()->SetHeight(-30);
  Base->LookAndFeel()->SetKind(lfFlat);
  Styles->StyleHot()->SetTextColor(clBlue);
  Integer Notices = 0;
  Base->SetOnChanged([&](TObject*) { ++Notices; });
  Styles->StyleHot()->RestoreDefaults();
  EXPECT_TRUE(Styles->StyleHot()->AssignedValues().Empty());
  EXPECT_EQ(Base->Color(), clRed);
  Base->RestoreDefaults();
  EXPECT_TRUE(Base->AssignedValues().Empty()); // the font reset does not mark the font again
  EXPECT_NE(Base->Font()->Height(), -30);
  EXPECT_TRUE(Base->LookAndFeel()->AssignedValues().Empty());
  EXPECT_EQ(Notices, 1);
}

TEST_F(TgxContainerStyleTest, ControllerCyclesAreRefused) {
  // Chained uses Controller; Controller's styles may not then use Chained, nor Controller itself.
  Chained->Style()->SetStyleController(Controller);
  ASSERT_EQ(Chained->Style()->StyleController(), Controller);
  Controller->Style()->SetStyleController(Chained);
  EXPECT_EQ(Controller->Style()->StyleController(), nullptr);
  Controller->Styles()->StyleFocused()->SetStyleController(Controller);
  EXPECT_EQ(Controller->Style()->StyleController(), nullptr);
  // A style that uses the chain's head is fine, and reads through both.
  Chained->Style()->SetColor(clLime);
  Styles->Style()->SetStyleController(Chained);
  EXPECT_EQ(Styles->Style()->Color(), clLime);
  Controller->Styles()->StyleFocused()->SetTextColor(clPurple);
  EXPECT_EQ(Styles->StyleFocused()->TextColor(), clPurple);
  EXPECT_EQ(Controller->Listeners().size(), 1u);
  EXPECT_EQ(Chained->Listeners().size(), 1u);
}

TEST_F(TgxContainerStyleTest, DestroyedControllerDetachesItsListeners) {
  auto Other = MakeOwned<TgxContainerStyles>(nullptr, TgxContainerStyle::StaticClass());
  Controller->Style()->SetTextColor(clTeal);
  Controller->Style()->LookAndFeel()->SetKind(lfOffice11);
  Styles->Style()->SetStyleController(Controller);
  Other->Style()->SetStyleController(Controller);
  ASSERT_EQ(Controller->Listeners().size(), 2u);
  ASSERT_EQ(Styles->Style()->LookAndFeel()->Kind(), lfOffice11);
  Integer Notices = 0;
  Styles->SetOnChanged([&](TObject*) { ++Notices; });

  FreeAndNil(Controller);

  for (TgxContainerStyles* S : {Styles, Other.get()}) {
    // Back to the default controller (none unless the editor unit installed one).
    TgxStyleController* Default = DefaultContainerStyleController();
    EXPECT_EQ(S->Style()->StyleController(), nullptr);
    EXPECT_EQ(S->Style()->ActiveStyleController(), Default);
    EXPECT_EQ(S->Style()->LookAndFeel()->MasterLookAndFeel(),
              Default ? Default->Style()->LookAndFeel() : RootLookAndFeel());
    EXPECT_NE(S->Style()->TextColor(), clTeal);
    EXPECT_FALSE(S->Style()->IsValueAssigned(svTextColor));
  }
  EXPECT_EQ(Notices, 1);
  // The styles outlive the controller without touching it again.
  Styles->Style()->SetColor(clRed);
  EXPECT_EQ(Styles->Style()->Color(), clRed);
}

// The default controller freed while it is still the default (as at a unit's shut-down): its styles do
// not fall back to it again, so none keeps the freed controller.
TEST_F(TgxContainerStyleTest, FreedDefaultControllerIsNotTakenBackAsFallback) {
  TgxStyleController* Saved = gxContainerDefaultStyleController;
  auto Restore = Finally([Saved] { gxContainerDefaultStyleController = Saved; });
  gxContainerDefaultStyleController = Controller;
  auto Own = MakeOwned<TgxContainerStyles>(nullptr, TgxContainerStyle::StaticClass());
  ASSERT_EQ(Own->Style()->ActiveStyleController(), Controller);
  FreeAndNil(Controller);
  EXPECT_EQ(Own->Style()->ActiveStyleController(), nullptr);
  Own->StyleFocused()->SetColor(clRed); // reads through the controller chain
  EXPECT_EQ(Own->StyleFocused()->Color(), clRed);
  EXPECT_FALSE(Own->StyleHot()->IsValueAssigned(svColor));
}

TEST_F(TgxContainerStyleTest, NestedUpdatesNotifyOnce) {
  TgxContainerStyle* Base = Styles->Style();
  Integer Notices = 0;
  Base->SetOnChanged([&](TObject*) { ++Notices; });
  Base->BeginUpdate();
  Base->BeginUpdate();
  Base->SetColor(clRed);
  Base->SetBorderColor(clBlue);
  Base->EndUpdate();
  EXPECT_EQ(Notices, 0);
  Base->EndUpdate();
  EXPECT_EQ(Notices, 1);
  // An unmatched EndUpdate leaves the count at zero: the next change notifies at once.
  Base->EndUpdate();
  Base->SetColor(clGreen);
  EXPECT_EQ(Notices, 2);
  // An equal value assigned again changes nothing; a controller change reaches its listeners once.
  Base->SetColor(clGreen);
  EXPECT_EQ(Notices, 2);
  Base->SetStyleController(Controller);
  Notices = 0;
  Controller->Style()->SetColor(clYellow);
  EXPECT_EQ(Notices, 1);
  // A direct-access style never notifies.
  auto Direct = MakeOwned<TgxContainerStyle>(nullptr, true, nullptr, csNormal);
  Direct->SetOnChanged([&](TObject*) { ++Notices; });
  Direct->SetBorderStyle(cbsFlat);
  Direct->SetColor(clRed);
  EXPECT_EQ(Notices, 1);
  EXPECT_EQ(Direct->Color(), clRed);
  EXPECT_EQ(Direct->BorderStyle(), cbsFlat);
}

TEST_F(TgxContainerStyleTest, IsValueAssignedAnswersEveryValueFromOwnBitOrController) {
  for (Integer I = svBorderColor; I <= svTransparentBorder; ++I) {
    const auto V = static_cast<TgxContainerStyleValue>(I);
    SCOPED_TRACE(I);
    Renew();
    Styles->Style()->SetStyleController(Controller);
    EXPECT_FALSE(Styles->Style()->IsValueAssigned(V));
    Controller->Style()->SetAssignedValues({V});
    EXPECT_TRUE(Styles->Style()->IsValueAssigned(V));
    Controller->Style()->SetAssignedValues({});
    Styles->Style()->SetAssignedValues({V});
    EXPECT_TRUE(Styles->Style()->IsValueAssigned(V));
  }
  // The transparent border assigned through its setter, on the base style or through a state style.
  Styles->StyleHot()->SetTransparentBorder(false);
  EXPECT_TRUE(Styles->Style()->IsValueAssigned(svTransparentBorder));
  EXPECT_FALSE(Styles->Style()->TransparentBorder());
}

// --- streaming

TBytes WriteRoot(TComponent* ARoot) {
  auto Stream = MakeOwned<TBytesStream>();
  auto Writer = MakeOwned<TWriter>(Stream.get());
  Writer->WriteRootComponent(ARoot);
  Writer.reset();
  return Stream->Bytes();
}

String AsText(const TBytes& ABytes) {
  auto Input = MakeOwned<TBytesStream>(ABytes);
  auto Output = MakeOwned<TStringStream>();
  ObjectBinaryToText(Input.get(), Output.get());
  return Output->DataString();
}

void ReadRoot(const TBytes& ABytes, TComponent* ARoot) {
  auto Stream = MakeOwned<TBytesStream>(ABytes);
  auto Reader = MakeOwned<TReader>(Stream.get());
  Reader->ReadRootComponent(ARoot);
}

TBytes FromText(const String& AText) {
  auto Input = MakeOwned<TStringStream>(AText);
  auto Output = MakeOwned<TBytesStream>();
  ObjectTextToBinary(Input.get(), Output.get());
  return Output->Bytes();
}

TEST_F(TgxContainerStyleTest, StreamingRoundTripKeepsAssignedValuesOnly) {
  auto Source = MakeOwned<TStyleHolder>(nullptr);
  Source->SetName(u"Holder");
  auto* Shared = New<TgxStyleController>(Source.get());
  Shared->SetName(u"Shared");
  TgxContainerStyle* S = Source->Style();
  S->SetStyleController(Shared);
  S->SetBorderStyle(cbsFlat);
  S->SetEdges({bLeft, bBottom});
  S->SetTextStyle({fsBold});
  S->SetTransparentBorder(false);
  S->Font()->SetName(u"DejaVu Sans");
  S->Font()->SetHeight(-15);
  S->LookAndFeel()->SetKind(lfFlat);
  Source->StyleFocused()->SetTextColor(clHighlight);
  Source->StyleFocused()->SetHotTrack(false); // set on the base style

  const TBytes Bytes = WriteRoot(Source.get());
  const String Text = AsText(Bytes);
  EXPECT_NE(Text.find(u"Style.IsFontAssigned = True"), String::npos);
  EXPECT_NE(Text.find(u"Style.StyleController = Shared"), String::npos);
  EXPECT_EQ(Text.find(u"Style.Color"), String::npos);           // not assigned
  EXPECT_EQ(Text.find(u"StyleFocused.Font"), String::npos);     // the base style's
  EXPECT_EQ(Text.find(u"StyleFocused.HotTrack"), String::npos); // the base style's
  EXPECT_EQ(Text.find(u"AssignedValues"), String::npos);

  auto Target = MakeOwned<TStyleHolder>(nullptr);
  ReadRoot(Bytes, Target.get());
  TgxContainerStyle* T = Target->Style();
  EXPECT_EQ(T->AssignedValues(), S->AssignedValues());
  EXPECT_EQ(Target->StyleFocused()->AssignedValues(), Source->StyleFocused()->AssignedValues());
  ASSERT_NE(T->StyleController(), nullptr);
  EXPECT_EQ(T->StyleController()->Name(), u"Shared");
  EXPECT_EQ(T->BorderStyle(), cbsFlat);
  EXPECT_EQ(T->Edges(), (TgxBorders{bLeft, bBottom}));
  EXPECT_EQ(T->TextStyle(), TFontStyles{fsBold});
  EXPECT_FALSE(T->TransparentBorder());
  EXPECT_FALSE(T->HotTrack());
  EXPECT_EQ(T->Font()->Name(), u"DejaVu Sans");
  EXPECT_EQ(T->Font()->Height(), -15);
  EXPECT_EQ(T->LookAndFeel()->Kind(), lfFlat);
  EXPECT_EQ(Target->StyleFocused()->TextColor(), clHighlight);
  // Written again, the copy files the same bytes.
  EXPECT_EQ(AsText(WriteRoot(Target.get())), Text);
}

TEST_F(TgxContainerStyleTest, IsFontAssignedFalseStillMarksTheFont) {
  auto Holder = MakeOwned<TStyleHolder>(nullptr);
  ReadRoot(FromText(u"object Holder: TStyleHolder\n  Style.IsFontAssigned = False\nend\n"), Holder.get());
  EXPECT_TRUE(Holder->Style()->AssignedValues().Contains(svFont));
  EXPECT_EQ(Holder->Style()->AssignedValues(), TgxContainerStyleValues{svFont});
}

} // namespace
