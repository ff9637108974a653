// The hint controller and the hint style controllers: who serves which control, the application's hint
// event and window class hooked and put back, the order of a hint's handlers, the style registry and
// the pauses copied to the application.
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "tests/ui/foundation/hints/HintTestSupport.h"

namespace {

using namespace hinttest;

// Each test starts with an empty trace and a plain application handler, and ends with the
// controllers counted and the application's hint window class compared with the one found at the
// start. A test therefore has to free each controller it makes before it returns, even one whose
// owner would free it later.
class HintControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureTestStyle();
    Trace().clear();
    FSavedClass = TApplication::HintWindowClass();
    // The handler is set before a test makes its first controller, because the controllers hook
    // this same event. Its "application" entry shows whether the hook still passes the call on,
    // and later whether the handler has been put back.
    Application->OnShowHint = [](String&, bool&, THintInfo&) { Trace().push_back("application"); };
  }
  void TearDown() override {
    Application->OnShowHint = nullptr;
    // A controller still alive would keep its hook and window class in place, so the count is
    // checked first; when it fails, ASSERT leaves TearDown and the comparison of the class below
    // is skipped.
    ASSERT_EQ(gxHintController()->ControllerCount(), 0);
    EXPECT_EQ(TApplication::HintWindowClass(), FSavedClass);
  }
  TClass FSavedClass = nullptr;
};

// Two global controllers compete for all controls while a third belongs to one form. The test asks
// who serves a panel of each form, sends a hint through the hooked event, then frees the
// controllers one by one down to the application's own class and handler.
TEST_F(HintControllerTest, TwoGlobalControllersAndOneOnAFormServeTheirControlsAndPutTheHooksBack) {
  TFormWithPanel Own(100), Other(500);
  auto* A = New<TgxHintStyleController>(static_cast<TComponent*>(nullptr));
  EXPECT_EQ(TApplication::HintWindowClass(), TgxHintWindow::StaticClass());
  auto* B = New<TgxHintStyleController>(static_cast<TComponent*>(nullptr));
  // Changing the style of the newest global controller switches the application's window class at
  // once, from TgxHintWindow to TTestHintWindow, though A still lives with the default style.
  B->SetHintStyleClassName(u"TTestHintStyle");
  EXPECT_EQ(TApplication::HintWindowClass(), TTestHintWindow::StaticClass());
  auto* C = New<TgxHintStyleController>(static_cast<TComponent*>(Own.Form));
  C->SetGlobal(false);

  TgxHintController* H = gxHintController();
  // FindHintStyleController takes no argument and looks at the hinted control, so that is set
  // first. It is cleared again before returning, so that no control is left over for the next
  // question or for the handler call below.
  auto ServedBy = [&](TControl* AControl) {
    H->SetHintedControl(AControl);
    TgxCustomHintStyleController* Result = H->FindHintStyleController();
    H->SetHintedControl(nullptr);
    return Result;
  };
  // The controller on the form serves its controls though it is not global; others get the last global.
  EXPECT_EQ(ServedBy(Own.Panel), C);
  EXPECT_EQ(ServedBy(Other.Panel), B);

  // The hook is the controller's while any controller lives; a control's hint goes through it.
  String Hint = u"text";
  bool CanShow = true;
  THintInfo Info;
  Info.HintControl = Other.Panel;
  // Called as the application would call it. The panel is served by B, so the window class written
  // into Info comes from B's style, and the style runs before the application's own handler.
  Application->OnShowHint(Hint, CanShow, Info);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"style", "application"}));
  EXPECT_EQ(Info.HintWindowClass, TTestHintWindow::StaticClass());

  struct Step {
    TgxHintStyleController* Freed;
    TgxCustomHintStyleController* ServesOther;
    TClass WindowClass;
  };
  // Freed in this order, each step's server of the other form's panel and the application's class.
  const Step kSteps[] = {{C, B, TTestHintWindow::StaticClass()},
                         {B, A, TgxHintWindow::StaticClass()},
                         {A, nullptr, THintWindow::StaticClass()}};
  for (const Step& S : kSteps) {
    TgxHintStyleController* Freed = S.Freed;
    // FreeAndNil clears the variable it is given, and the table is const, so a local copy of the
    // pointer is passed.
    FreeAndNil(Freed);
    EXPECT_EQ(ServedBy(Other.Panel), S.ServesOther);
    // Once C is gone, the panel on its form has no controller of its own and falls back to the
    // last global one, like the panel of the other form: B, then A, then none.
    EXPECT_EQ(ServedBy(Own.Panel), S.ServesOther);
    EXPECT_EQ(TApplication::HintWindowClass(), S.WindowClass);
  }
  // The application's own handler is back.
  Trace().clear();
  // With no controller left the trace holds "application" alone; a "style" entry here would mean
  // that the hook had survived its controllers.
  Application->OnShowHint(Hint, CanShow, Info);
  EXPECT_EQ(Trace(), std::vector<std::string>{"application"});
}

// Each handler sees what the one before it did to the hint: OnShowHint turns "text" into "text!",
// and OnShowHintEx checks for exactly that before it sets the caption, which ends up in the
// controller's hint window.
TEST_F(HintControllerTest, AHintRunsTheStyleThenOnShowHintThenOnShowHintExWithItsCaption) {
  TFormWithPanel F;
  auto* Controller = New<TgxHintStyleController>(static_cast<TComponent*>(nullptr));
  Controller->SetHintStyleClassName(u"TTestHintStyle");
  Controller->FOnShowHint = [](TObject*, String& AHint, bool&, THintInfo&) {
    Trace().push_back("OnShowHint");
    AHint += u"!";
  };
  bool Allow = true;
  // Allow is captured by reference, so the runs below change the handler's answer without
  // assigning a new handler.
  Controller->FOnShowHintEx = [&](TObject*, String& ACaption, String& AHint, bool& ACanShow, THintInfo&) {
    Trace().push_back("OnShowHintEx");
    EXPECT_EQ(AHint, u"text!");
    ACaption = u"Caption";
    ACanShow = Allow;
  };
  String Hint = u"text";
  bool CanShow = true;
  THintInfo Info;
  Info.HintControl = F.Panel;
  Application->OnShowHint(Hint, CanShow, Info);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"style", "OnShowHint", "OnShowHintEx", "application"}));
  EXPECT_EQ(Controller->HintWindow()->Caption(), u"Caption");
  EXPECT_EQ(gxHintController()->HintedControl(), F.Panel);

  // A hint that is not to show forgets its control; so does a destroyed control.
  Allow = false;
  // The run before may have left its "!" in Hint. Starting again from "text" keeps the check for
  // "text!" in OnShowHintEx true.
  Hint = u"text";
  Application->OnShowHint(Hint, CanShow, Info);
  EXPECT_EQ(gxHintController()->HintedControl(), nullptr);
  Allow = true;
  Hint = u"text";
  CanShow = true;
  Application->OnShowHint(Hint, CanShow, Info);
  ASSERT_EQ(gxHintController()->HintedControl(), F.Panel);
  TPanel* Panel = F.Panel;
  FreeAndNil(Panel);
  EXPECT_EQ(gxHintController()->HintedControl(), nullptr);
  FreeAndNil(Controller);
}

TEST_F(HintControllerTest, StyleClassesComeFromTheRegistryAndAnUnknownNameKeepsTheStyle) {
  TgxRegisteredClasses* Styles = gxRegisteredHintStyles();
  EXPECT_EQ(Styles->FindByClassName(u"TgxHintStyle"), TgxHintStyle::StaticClass());
  EXPECT_EQ(Styles->Descriptions(Styles->GetIndexByClass(TgxHintStyle::StaticClass())), u"Advanced hint");

  auto* Controller = New<TgxHintStyleController>(static_cast<TComponent*>(nullptr));
  EXPECT_EQ(Controller->HintStyleClassName(), u"TgxHintStyle");
  Controller->SetHintStyleClassName(u"TTestHintStyle");
  // The style and window are kept as pointers so that the checks after the unknown name compare
  // identity: a new style of the same class would fail them.
  TgxCustomHintStyle* Style = Controller->HintStyle();
  TgxCustomHintWindow* Window = Controller->HintWindow();
  EXPECT_EQ(Style->ClassType(), TTestHintStyle::StaticClass());
  EXPECT_EQ(Window->ClassType(), TTestHintWindow::StaticClass());
  // No class is registered under the name: the style and its window stay as they are.
  Controller->SetHintStyleClassName(u"TNoSuchHintStyle");
  EXPECT_EQ(Controller->HintStyle(), Style);
  EXPECT_EQ(Controller->HintWindow(), Window);
  // The name read back is that of the style in use, not the last name asked for.
  EXPECT_EQ(Controller->HintStyleClassName(), u"TTestHintStyle");
  FreeAndNil(Controller);
}

TEST_F(HintControllerTest, PausesReachTheApplicationOutsideAnUpdate) {
  auto* Controller = New<TgxHintStyleController>(static_cast<TComponent*>(nullptr));
  Controller->BeginUpdate();
  Controller->SetHintPause(700);
  Controller->SetHintShortPause(70);
  Controller->SetHintHidePause(7000);
  // 700 is already set on the controller, yet the application keeps its 500 until EndUpdate passes
  // the three pauses on together.
  EXPECT_EQ(Application->HintPause(), 500);
  Controller->EndUpdate();
  EXPECT_EQ(Application->HintPause(), 700);
  EXPECT_EQ(Application->HintShortPause(), 70);
  EXPECT_EQ(Application->HintHidePause(), 7000);
  // Outside an update each value goes through at once. The application outlives the test, so 500
  // is put back for this and later tests that start from it.
  Controller->SetHintPause(500);
  Controller->SetHintShortPause(50);
  Controller->SetHintHidePause(2500);
  EXPECT_EQ(Application->HintHidePause(), 2500);
  FreeAndNil(Controller);
}

TEST_F(HintControllerTest, AStyleFollowsAForeignControllerAndHearsItsChangesUntilItGoes) {
  auto* Controller = New<TgxHintStyleController>(static_cast<TComponent*>(nullptr));
  Integer Changes = 0;
  auto* Style = New<TgxHintStyle>(static_cast<TPersistent*>(nullptr));
  Style->SetOnChanged([&](TObject*) { ++Changes; });
  Style->BaseSetHintStyleController(Controller);
  // Attaching to a controller already counts as one change; the counts below go on from it.
  EXPECT_EQ(Changes, 1);
  // The controller's own style never follows the controller it belongs to.
  auto* Own = dynamic_cast<TgxHintStyle*>(Controller->HintStyle());
  ASSERT_NE(Own, nullptr);
  EXPECT_EQ(Own->BaseGetHintStyleController(), nullptr);
  Controller->Changed();
  EXPECT_EQ(Changes, 2);
  // Two properties change inside one update, but the count goes from 2 to 3 only at EndUpdate: one
  // notification for the whole batch.
  Style->BeginUpdate();
  Style->SetRounded(true);
  Style->SetRoundRadius(20);
  EXPECT_EQ(Changes, 2);
  Style->EndUpdate();
  EXPECT_EQ(Changes, 3);
  // The controller goes first on purpose: the style outlives it and must have dropped its pointer
  // by itself.
  FreeAndNil(Controller);
  EXPECT_EQ(Style->BaseGetHintStyleController(), nullptr);
  FreeAndNil(Style);
}

} // namespace

namespace {

// A root that files the components it owns, as a data module does.
class THintsRoot : public TComponent {
  KX_CLASS(THintsRoot, TComponent)
 public:
  // The writer learns from this which components to store under the root. A component with a
  // parent is left out, since its parent lists it, and nothing is passed when Root is not the
  // owner of these components.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override {
    for (Integer I = 0; I < ComponentCount(); ++I)
      if (Components(I)->Owner() == Root && !Components(I)->HasParent()) Proc(Components(I));
  }
};

TEST(HintStreaming, AControllerWithItsAdvancedStyleComesBackFromAStream) {
  hinttest::EnsureTestStyle();
  // The reader creates components from the class names in the stream, so both classes must be
  // registered before reading.
  RegisterClasses({THintsRoot::StaticClass(), TgxHintStyleController::StaticClass()});
  auto Stream = MakeOwned<TMemoryStream>();
  {
    auto Source = MakeOwned<THintsRoot>(nullptr);
    auto* Controller = New<TgxHintStyleController>(Source.get());
    // The name is stored with the controller and is the only way to find it again in the target
    // root.
    Controller->SetName(u"Hints");
    Controller->SetGlobal(false);
    Controller->SetHintPause(800);
    auto* Style = dynamic_cast<TgxHintStyle*>(Controller->HintStyle());
    Style->SetCallOutPosition(gxbpRightTop);
    Style->SetIconType(gxhiWarning);
    Style->SetIconSize(gxisSmall);
    Style->SetRounded(true);
    Style->SetRoundRadius(24);
    Style->SetColor(clWindow);
    Style->CaptionFont()->SetStyle(TFontStyles{fsBold});
    Stream->WriteComponent(Source.get());
    FreeAndNil(Controller);
  }
  // Writing leaves the position at the end of the stream; without the rewind there would be
  // nothing to read.
  Stream->SetPosition(0);
  auto Target = MakeOwned<THintsRoot>(nullptr);
  Stream->ReadComponent(Target.get());
  auto* Controller = dynamic_cast<TgxHintStyleController*>(Target->FindComponent(u"Hints"));
  ASSERT_NE(Controller, nullptr);
  EXPECT_FALSE(Controller->Global());
  EXPECT_EQ(Controller->HintPause(), 800);
  EXPECT_EQ(Application->HintPause(), 800); // applied when loaded
  auto* Style = dynamic_cast<TgxHintStyle*>(Controller->HintStyle());
  ASSERT_NE(Style, nullptr);
  EXPECT_EQ(Style->CallOutPosition(), gxbpRightTop);
  EXPECT_EQ(Style->IconType(), gxhiWarning);
  EXPECT_EQ(Style->IconSize(), gxisSmall);
  EXPECT_TRUE(Style->Rounded());
  EXPECT_EQ(Style->RoundRadius(), 24);
  EXPECT_EQ(Style->Color(), clWindow);
  EXPECT_TRUE(Style->CaptionFont()->Style().Contains(fsBold));
  // Reading has set the application's pause to 800, which would outlast this test;
  // PausesReachTheApplicationOutsideAnUpdate expects to start from 500.
  Controller->SetHintPause(500);
  FreeAndNil(Controller);
}

} // namespace
