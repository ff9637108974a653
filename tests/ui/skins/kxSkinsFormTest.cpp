// The skinned-forms engine on the headless display: which windows get a controller and when, what the
// registered skin controllers decide, the hook's handling of destruction, and the flat scroll-bar
// functions.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FlatSB.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/KxHeadless.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"
#include "ui/skins/kxSkinsFormControllers.h"
#include "ui/skins/kxSkinsFormStdControls.h"
#include "ui/skins/kxSkinsRegistration.h"

namespace {

// A form whose window the test can destroy and make again.
class TTestForm : public TForm {
  KX_CLASS(TTestForm, TForm)
 public:
  using TWinControl::DestroyHandle;
};

class TMyButton : public TButton {
  KX_CLASS(TMyButton, TButton)
};
class TMyCheckBox : public TCheckBox {
  KX_CLASS(TMyCheckBox, TCheckBox)
};
class TMyRadioButton : public TRadioButton {
  KX_CLASS(TMyRadioButton, TRadioButton)
};
class TMyPanel : public TPanel {
  KX_CLASS(TMyPanel, TPanel)
};
class TUnskinnableCheckBox : public TCheckBox, public IkxSkinSupport2 {
  KX_CLASS(TUnskinnableCheckBox, TCheckBox)
 public:
  bool IsSkinnable() override { return false; }
};
class TUnskinnableForm : public TTestForm, public IkxSkinSupport2 {
  KX_CLASS(TUnskinnableForm, TTestForm)
 public:
  bool IsSkinnable() override { return false; }
};

// A skin controller whose answer is fixed: every form in Foggy.
class TFoggySkinController : public TkxSkinControllerBase {
  KX_CLASS(TFoggySkinController, TkxSkinControllerBase)
 public:
  void DoSkinForm(TCustomForm*, String& ASkinName, bool& AUseSkins) override {
    ASkinName = u"Foggy";
    AUseSkins = true;
  }
};

// A form controller that outlives its window, to be handed the window its form makes next.
class TKeptFormController : public TkxSkinFormController {
  KX_CLASS(TKeptFormController, TkxSkinFormController)
 public:
  bool CanFinalizeEngine() override { return false; }
};

TClass KeptFormControllerClass(HWND AWnd) {
  TClass AClass = kxSkinGetControllerClassForWindow(AWnd);
  return AClass == TkxSkinFormController::StaticClass() ? TKeptFormController::StaticClass() : AClass;
}

// Put in front of a control's window procedure before its window is made: while the control's WindowProc
// still holds it, nobody has subclassed the control. It answers AAnswered (when given) with *AAnswer
// instead of the control, and counts the kxSkinsMsgMDIChildChanged it gets in *ACounted.
struct TProbe {
  TWndMethod Own;
  UINT Answered;
  LRESULT* Answer;
  Integer* Counted;
  void operator()(TMessage& Message) const {
    if (Counted && Message.Msg == kxSkinsMsgMDIChildChanged) ++*Counted;
    if (Answered && Message.Msg == Answered) {
      Message.Result = *Answer;
      return;
    }
    Own(Message);
  }
};

void InstallProbe(TWinControl* AControl, UINT AAnswered = 0, LRESULT* AAnswer = nullptr,
                  Integer* ACounted = nullptr) {
  AControl->SetWindowProc(TProbe{AControl->WindowProc(), AAnswered, AAnswer, ACounted});
}

bool ProbeInPlace(TWinControl* AControl) {
  return AControl->WindowProc().target<TProbe>() != nullptr;
}

class SkinnedForms : public ::testing::Test {
 protected:
  void SetUp() override {
    kxSkinsInitializeSkins();
    kxSkinsFormFinalize(); // a fresh engine, whatever earlier tests left
    kxSkinsFormInitialize();
    ASSERT_NE(SkinnedControlsControllers(), nullptr);
    ASSERT_TRUE(TkxSkinControllersList::GetSkinPainter(u"Foggy", FFoggy));
  }
  void TearDown() override {
    for (auto I = FOwned.rbegin(); I != FOwned.rend(); ++I)
      FreeObject(*I);
    Application->ProcessMessages();
    IsDesigning = false;
    kxSkinsFormFinalize();
    kxSkinsFinalizeSkins();
  }
  template <class T = TTestForm> T* MakeForm() {
    T* AForm = New<T>(nullptr);
    FOwned.push_back(AForm);
    AForm->SetBoundsRect(Bounds(20, 20, 300, 200));
    return AForm;
  }
  template <class T> static T* Place(TWinControl* AParent) {
    T* AControl = New<T>(AParent);
    AControl->SetBoundsRect(Bounds(10, 10, 80, 24));
    AControl->SetParent(AParent);
    AControl->HandleNeeded();
    return AControl;
  }
  // A skin controller component that puts every form in the skin.
  TkxSkinController* AddSkinController(const String& ASkinName = u"Foggy") {
    auto* AController = New<TkxSkinController>(nullptr);
    FOwned.push_back(AController);
    AController->SetSkinName(ASkinName);
    return AController;
  }
  void FreeOwned(TObject* AObject) {
    FOwned.erase(std::find(FOwned.begin(), FOwned.end(), AObject));
    FreeObject(AObject);
  }
  static TkxSkinWinController* ControllerOf(TWinControl* AControl) {
    return SkinnedControlsControllers()->GetControllerByControl(AControl);
  }
  static TkxSkinWinController* ControllerOf(HWND AWnd) {
    return SkinnedControlsControllers()->GetControllerByHandle(AWnd);
  }
  static bool ChainChanged(TWinControl* AControl) {
    return gxWindowProcController()->GetControlWindowProcObjects(AControl) != nullptr;
  }
  static bool ChainChanged(HWND AWnd) {
    return gxWindowProcController()->GetControlWindowProcObjects(AWnd) != nullptr;
  }
  // A raw child window of the class, registered on first use (later registrations find it taken).
  static HWND MakeChild(const char16_t* AClassName, HWND AParent) {
    WNDCLASSEXW AClass{};
    AClass.cbSize = sizeof AClass;
    AClass.lpfnWndProc = &DefWindowProcW;
    AClass.lpszClassName = AClassName;
    RegisterClassExW(&AClass);
    return CreateWindowExW(0, AClassName, u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, AParent, nullptr,
                           nullptr, nullptr);
  }
  // The window layer has no MDI of its own: a window of that class stands for the MDI client.
  static HWND MakeMDIClient(HWND AParent) { return MakeChild(u"MDICLIENT", AParent); }
  static void SendHook(HWND AWnd, UINT AMsg, WPARAM AWParam) {
    CWPSTRUCT AMessage{0, AWParam, AMsg, AWnd};
    LRESULT AResult = 0;
    kxSkinsWndProcHook(HC_ACTION, 0, reinterpret_cast<LPARAM>(&AMessage), AResult);
    EXPECT_EQ(AResult, 0) << "the hook leaves the result alone";
  }
  std::vector<TObject*> FOwned;
  TkxSkinLookAndFeelPainter* FFoggy = nullptr;
};

TEST_F(SkinnedForms, WithoutASkinControllerAFormHasAControllerForItsWindowsLife) {
  TTestForm* AForm = MakeForm();
  InstallProbe(AForm);
  const Integer ABefore = SkinnedControlsControllers()->Count();
  AForm->HandleNeeded();
  ASSERT_EQ(SkinnedControlsControllers()->Count(), ABefore + 1);
  TkxSkinWinController* AController = ControllerOf(AForm);
  ASSERT_NE(AController, nullptr);
  EXPECT_EQ(AController->ClassType(), TkxSkinFormController::StaticClass());
  EXPECT_EQ(AController->Handle(), AForm->Handle());
  EXPECT_EQ(AController->Master(), nullptr);
  EXPECT_EQ(AController->LookAndFeelPainter(), nullptr);
  EXPECT_FALSE(AController->UseSkin());
  EXPECT_FALSE(AController->IsHooked());
  AForm->DestroyHandle();
  EXPECT_EQ(SkinnedControlsControllers()->Count(), ABefore);
  EXPECT_EQ(ControllerOf(AForm), nullptr);
  EXPECT_TRUE(ProbeInPlace(AForm));
  EXPECT_FALSE(ChainChanged(AForm));
}

// What start-up brings into a program that registers no skin controller: controllers, but not one window
// subclassed, whatever happens to the windows; the flat scroll-bar functions redraw as asked.
TEST_F(SkinnedForms, WithoutASkinControllerNoWindowIsSubclassed) {
  TTestForm* AForm = MakeForm();
  InstallProbe(AForm);
  AForm->HandleNeeded();
  std::vector<TWinControl*> AControls = {AForm};
  auto PlaceProbed = [&]<class T>(T*) {
    T* AControl = New<T>(AForm);
    InstallProbe(AControl);
    AControl->SetParent(AForm);
    AControl->HandleNeeded();
    AControls.push_back(AControl);
  };
  PlaceProbed(static_cast<TButton*>(nullptr));
  PlaceProbed(static_cast<TCheckBox*>(nullptr));
  PlaceProbed(static_cast<TRadioButton*>(nullptr));
  PlaceProbed(static_cast<TPanel*>(nullptr));
  PlaceProbed(static_cast<TEdit*>(nullptr));
  HWND AClient = MakeMDIClient(AForm->Handle());
  const LONG_PTR AClientProc = GetWindowLongPtrW(AClient, GWLP_WNDPROC);
  AForm->Show();
  Application->ProcessMessages();
  ASSERT_NE(ControllerOf(AClient), nullptr);
  AForm->SetBoundsRect(Bounds(40, 40, 400, 300));
  AForm->SetCaption(u"Plain");
  for (TWinControl* AControl : AControls)
    SendMessageW(AControl->Handle(), kxSkinsMsgRefreshController, 0, 0);
  SendMessageW(AClient, kxSkinsMsgRefreshController, 0, 0);
  Application->ProcessMessages();

  EXPECT_EQ(SkinnedControlsControllers()->Count(), 6) << "the form, four standard controls, the MDI client";
  for (TWinControl* AControl : AControls) {
    SCOPED_TRACE(StringToUTF8(AControl->ClassName()));
    EXPECT_TRUE(ProbeInPlace(AControl));
    EXPECT_FALSE(ChainChanged(AControl));
    if (TkxSkinWinController* AController = ControllerOf(AControl)) {
      EXPECT_FALSE(AController->IsHooked());
    }
  }
  EXPECT_FALSE(ChainChanged(AClient));
  EXPECT_EQ(GetWindowLongPtrW(AClient, GWLP_WNDPROC), AClientProc);
  EXPECT_FALSE(ControllerOf(AClient)->IsHooked());
  EXPECT_EQ(AForm->Caption(), u"Plain");
}

// A shown form with standard controls, as the screen has it: its pixels and bounds, and how often it was
// told it was resized.
struct TPlainFormLook {
  std::vector<COLORREF> Pixels;
  TRect Bounds;
  Integer Resizes = 0;
  bool operator==(const TPlainFormLook&) const = default;
};

TPlainFormLook ShowPlainForm() {
  TPlainFormLook ALook;
  TOwned<TTestForm> AForm = MakeOwned<TTestForm>(nullptr);
  AForm->SetPosition(poDesigned);
  AForm->SetBoundsRect(Bounds(20, 20, 240, 160));
  AForm->SetCaption(u"Plain");
  AForm->OnResize = [&ALook](TObject*) { ++ALook.Resizes; };
  TWinControl* AParent = AForm.get();
  Integer ATop = 8;
  auto PlaceAt = [&](TWinControl* AControl, const String& ACaption) {
    AControl->SetBoundsRect(Bounds(8, ATop, 120, 24));
    AControl->SetParent(AParent);
    AControl->SetText(ACaption);
    ATop += 28;
  };
  PlaceAt(New<TButton>(AForm.get()), u"Button");
  PlaceAt(New<TCheckBox>(AForm.get()), u"Check");
  PlaceAt(New<TRadioButton>(AForm.get()), u"Radio");
  PlaceAt(New<TPanel>(AForm.get()), u"Panel");
  AForm->Show();
  Application->ProcessMessages();
  ALook.Bounds = AForm->BoundsRect();
  for (Integer Y = 0; Y < AForm->Height(); ++Y)
    for (Integer X = 0; X < AForm->Width(); ++X)
      ALook.Pixels.push_back(KxHeadlessWindowPixel(AForm->Handle(), X, Y));
  return ALook;
}

// Without a skin controller the engine changes nothing a person sees.
TEST_F(SkinnedForms, WithoutASkinControllerAFormLooksAsWithoutTheEngine) {
  const TPlainFormLook AWith = ShowPlainForm();
  kxSkinsFormFinalize();
  const TPlainFormLook AWithout = ShowPlainForm();
  const std::set<COLORREF> AColors(AWithout.Pixels.begin(), AWithout.Pixels.end());
  ASSERT_GT(AColors.size(), 4u) << "a frame, a caption and controls drawn";
  EXPECT_TRUE(AWith == AWithout);
}

// The class comes from the window's control: a form, a check box or a descendant of one, and exactly a
// button, a radio button or a panel; a control that says it cannot be skinned gets none.
TEST_F(SkinnedForms, ControllerClassesFollowTheExactClassRules) {
  TTestForm* AForm = MakeForm();
  AForm->HandleNeeded();
  TkxSkinWinController* AFormController = ControllerOf(AForm);
  ASSERT_NE(AFormController, nullptr);
  EXPECT_EQ(AFormController->ClassType(), TkxSkinFormController::StaticClass()) << "a form descendant";
  TPanel* APanel = Place<TPanel>(AForm);
  struct Case {
    const char* what;
    TWinControl* control;
    TClass want; // none: no controller
  };
  const Case kCases[] = {
      {"button", Place<TButton>(AForm), TkxSkinButtonController::StaticClass()},
      {"button descendant", Place<TMyButton>(AForm), nullptr},
      {"check box", Place<TCheckBox>(AForm), TkxSkinCheckBoxController::StaticClass()},
      {"check box descendant", Place<TMyCheckBox>(AForm), TkxSkinCheckBoxController::StaticClass()},
      {"check box that cannot be skinned", Place<TUnskinnableCheckBox>(AForm), nullptr},
      {"radio button", Place<TRadioButton>(AForm), TkxSkinRadioButtonController::StaticClass()},
      {"radio button descendant", Place<TMyRadioButton>(AForm), nullptr},
      {"panel", APanel, TkxSkinPanelController::StaticClass()},
      {"panel descendant", Place<TMyPanel>(AForm), nullptr},
      {"button on a panel", Place<TButton>(APanel), TkxSkinButtonController::StaticClass()},
      {"edit", Place<TEdit>(AForm), nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TkxSkinWinController* AController = ControllerOf(c.control);
    if (!c.want) {
      EXPECT_EQ(AController, nullptr);
      EXPECT_EQ(kxSkinGetControllerClassForWindow(c.control->Handle()), nullptr);
      continue;
    }
    ASSERT_NE(AController, nullptr);
    EXPECT_EQ(AController->ClassType(), c.want);
    EXPECT_EQ(AController->Master(), AFormController) << "the parent form's controller";
  }
  TUnskinnableForm* AUnskinnable = MakeForm<TUnskinnableForm>();
  AUnskinnable->HandleNeeded();
  EXPECT_EQ(ControllerOf(AUnskinnable), nullptr);
  EXPECT_EQ(kxSkinGetControllerClassForWindow(nullptr), nullptr);
}

// Windows told apart by their window class: a message dialog's is "TMessageForm" or "TForm", an MDI
// client's "MDICLIENT".
TEST_F(SkinnedForms, MessageDialogsAndMDIClientsAreKnownByTheirWindowClass) {
  TForm* APlainForm = MakeForm<TForm>();
  TTestForm* AOtherForm = MakeForm();
  const HWND AClient = MakeMDIClient(AOtherForm->Handle());
  struct Case {
    const char* what;
    HWND wnd;
    bool dialog, client;
  };
  const Case kCases[] = {{"TForm", APlainForm->Handle(), true, false},
                         {"a form of another class", AOtherForm->Handle(), false, false},
                         {"MDICLIENT", AClient, false, true},
                         {"no window", nullptr, false, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TkxSkinWinController::IsMessageDlgWindow(c.wnd), c.dialog);
    EXPECT_EQ(TkxSkinWinController::IsMDIClientWindow(c.wnd), c.client);
    EXPECT_FALSE(TkxSkinWinController::IsMDIChildWindow(c.wnd));
  }
}

TEST_F(SkinnedForms, AWindowAnsweringTheRefusalMessageGetsNoController) {
  TTestForm* AForm = MakeForm();
  LRESULT ARefuse = 1;
  InstallProbe(AForm, kxSkinsMsgRefuseController, &ARefuse);
  ASSERT_EQ(kxSkinsMsgRefuseController, 0x8118u);
  AForm->HandleNeeded();
  EXPECT_EQ(ControllerOf(AForm), nullptr);
  EXPECT_EQ(ControllerOf(AForm->Handle()), nullptr);
  ARefuse = 0;
  AForm->DestroyHandle();
  AForm->HandleNeeded();
  EXPECT_NE(ControllerOf(AForm), nullptr) << "a window answering 0 takes one";
}

// An MDI client is attached only when the helper window has the deferred request back; its master is the
// frame's controller. A child of the client that goes tells the frame. Once a skin controller skins the
// frame, the client joins its raw window's procedure chain, and leaves it when it is destroyed.
TEST_F(SkinnedForms, AnMDIClientIsAttachedLaterThroughTheHelperWindow) {
  TTestForm* AFrame = MakeForm();
  Integer AChildChanges = 0;
  InstallProbe(AFrame, 0, nullptr, &AChildChanges);
  AFrame->HandleNeeded();
  HWND AClient = MakeMDIClient(AFrame->Handle());
  ASSERT_NE(AClient, nullptr);
  EXPECT_EQ(ControllerOf(AClient), nullptr) << "not yet";
  Application->ProcessMessages();
  TkxSkinWinController* AController = ControllerOf(AClient);
  ASSERT_NE(AController, nullptr);
  EXPECT_EQ(AController->ClassType(), TkxSkinFormMDIClientController::StaticClass());
  EXPECT_EQ(AController->WinControl(), nullptr);
  EXPECT_EQ(AController->Master(), ControllerOf(AFrame));
  EXPECT_FALSE(AController->IsHooked());

  HWND AChild = MakeChild(u"TestMDIChild", AClient);
  Application->ProcessMessages();
  AChildChanges = 0;
  DestroyWindow(AChild);
  Application->ProcessMessages();
  EXPECT_EQ(AChildChanges, 1);

  // One destroyed before its request comes back gets none.
  const Integer ACount = SkinnedControlsControllers()->Count();
  const HWND AShortLived = MakeMDIClient(AFrame->Handle());
  DestroyWindow(AShortLived);
  Application->ProcessMessages();
  EXPECT_EQ(SkinnedControlsControllers()->Count(), ACount);

  AddSkinController();
  EXPECT_EQ(AController->LookAndFeelPainter(), FFoggy);
  EXPECT_TRUE(AController->UseSkin());
  EXPECT_TRUE(AController->IsHooked());
  EXPECT_TRUE(ChainChanged(AClient));
  DestroyWindow(AClient);
  EXPECT_EQ(ControllerOf(AClient), nullptr);
  EXPECT_FALSE(ChainChanged(AClient));
}

TEST_F(SkinnedForms, WhileDesigningNoWindowGetsAController) {
  IsDesigning = true;
  TTestForm* AForm = MakeForm();
  AForm->HandleNeeded();
  HWND AClient = MakeMDIClient(AForm->Handle());
  Application->ProcessMessages();
  EXPECT_EQ(ControllerOf(AForm), nullptr);
  EXPECT_EQ(ControllerOf(AClient), nullptr);
  EXPECT_EQ(SkinnedControlsControllers()->Count(), 0);
  IsDesigning = false;
  AForm->DestroyHandle();
  AForm->HandleNeeded();
  EXPECT_NE(ControllerOf(AForm), nullptr);
}

// A skin controller component naming a skin puts the forms in it while it lives: the forms made before it
// and after it, and their controls through their master, join their windows' chains and leave them when
// the component stops using skins or goes.
TEST_F(SkinnedForms, ASkinControllerComponentSkinsFormsWhileItLives) {
  TTestForm* AForm = MakeForm();
  InstallProbe(AForm);
  AForm->HandleNeeded();
  TButton* AButton = Place<TButton>(AForm);
  TkxSkinWinController *AFormController = ControllerOf(AForm), *AButtonController = ControllerOf(AButton);
  EXPECT_FALSE(ChainChanged(AForm));

  TkxSkinController* ASkins = AddSkinController();
  EXPECT_EQ(AFormController->LookAndFeelPainter(), FFoggy);
  EXPECT_EQ(AButtonController->LookAndFeelPainter(), FFoggy) << "the master's painter";
  EXPECT_TRUE(AFormController->IsHooked());
  EXPECT_TRUE(AButtonController->IsHooked());
  EXPECT_TRUE(ChainChanged(AForm));
  EXPECT_TRUE(ChainChanged(AButton));
  EXPECT_TRUE(TkxSkinWinController::IsSkinActive(AForm->Handle()));
  AForm->SetCaption(u"Skinned");
  EXPECT_EQ(AForm->Caption(), u"Skinned") << "the form still works through the chain";
  TTestForm* ALater = MakeForm();
  ALater->HandleNeeded();
  EXPECT_TRUE(ControllerOf(ALater)->IsHooked());

  ASkins->SetUseSkins(false);
  EXPECT_FALSE(AFormController->IsHooked());
  EXPECT_FALSE(ChainChanged(AForm));
  EXPECT_FALSE(ChainChanged(AButton));
  ASkins->SetUseSkins(true);
  EXPECT_TRUE(AFormController->IsHooked());

  FreeOwned(ASkins);
  EXPECT_EQ(kxSkinControllersList()->Count(), 0);
  for (TWinControl* AControl : std::initializer_list<TWinControl*>{AForm, AButton, ALater}) {
    SCOPED_TRACE(StringToUTF8(AControl->ClassName()));
    EXPECT_EQ(ControllerOf(AControl)->LookAndFeelPainter(), nullptr);
    EXPECT_FALSE(ControllerOf(AControl)->IsHooked());
    EXPECT_FALSE(ChainChanged(AControl));
  }
  EXPECT_TRUE(ProbeInPlace(AForm));
  EXPECT_FALSE(TkxSkinWinController::IsSkinActive(AForm->Handle()));

  // One that answers from the start skins the forms as it comes.
  auto* AFixed = New<TFoggySkinController>(nullptr);
  FOwned.push_back(AFixed);
  EXPECT_TRUE(AFormController->IsHooked());
  FreeOwned(AFixed);
  EXPECT_FALSE(AFormController->IsHooked());
}

// A form that answers the skin-refusal message keeps its own look, and takes the skin once it stops
// refusing and asks for a refresh; a skin name that is not a skin painter gives no painter.
TEST_F(SkinnedForms, AFormRefusingTheSkinOrAnUnknownSkinStaysUnskinned) {
  struct Case {
    const char* what;
    String skin;
    LRESULT refuse;
    bool skinned;
  };
  const Case kCases[] = {{"skinned", u"Foggy", 0, true},
                         {"the form refuses", u"Foggy", 1, false},
                         {"not a skin painter", u"Standard", 0, false},
                         {"no such painter", u"NoSuchSkin", 0, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TkxSkinController* ASkins = AddSkinController(c.skin);
    TTestForm* AForm = MakeForm();
    LRESULT ARefuse = c.refuse;
    InstallProbe(AForm, kxSkinsMsgRefuseSkin, &ARefuse);
    AForm->HandleNeeded();
    ASSERT_NE(ControllerOf(AForm), nullptr);
    EXPECT_EQ(ControllerOf(AForm)->UseSkin(), c.skinned);
    EXPECT_EQ(ChainChanged(AForm), c.skinned);
    // The refusal turned over, then the form's controller refreshed.
    ARefuse = !ARefuse;
    SendMessageW(AForm->Handle(), kxSkinsMsgRefreshController, 0, 0);
    const bool ANowSkinned = ARefuse == 0 && c.skin == u"Foggy";
    EXPECT_EQ(ControllerOf(AForm)->IsHooked(), ANowSkinned);
    EXPECT_EQ(ChainChanged(AForm), ANowSkinned);
    FreeOwned(AForm);
    FreeOwned(ASkins);
  }
}

// The queries run from the last registered skin controller to the first: the control query stops at the
// first answer that leaves it true, the form query at the first skin painter named with skins on.
TEST_F(SkinnedForms, SkinControllersAreAskedFromTheLastToTheFirst) {
  TTestForm* AForm = MakeForm();
  TkxSkinController* AFirst = AddSkinController();
  TkxSkinController* ALast = AddSkinController();
  std::vector<String> AAsked;
  struct Case {
    const char* what;
    bool first, last; // what each sets in the control query
    bool want;
    std::vector<String> asked;
  };
  const Case kCases[] = {{"the last says yes", true, true, true, {u"last"}},
                         {"the last says no, the first yes", true, false, true, {u"last", u"first"}},
                         {"both say no", false, false, false, {u"last", u"first"}}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    AAsked.clear();
    AFirst->OnSkinControl = [&](TObject*, TWinControl*, bool& AUse) {
      AAsked.push_back(u"first");
      AUse = c.first;
    };
    ALast->OnSkinControl = [&](TObject*, TWinControl*, bool& AUse) {
      AAsked.push_back(u"last");
      AUse = c.last;
    };
    EXPECT_EQ(kxSkinControllersList()->CanSkinControl(AForm), c.want);
    EXPECT_EQ(AAsked, c.asked);
  }
  AAsked.clear();
  EXPECT_FALSE(kxSkinControllersList()->CanSkinControl(nullptr));
  EXPECT_TRUE(AAsked.empty()) << "no control: nobody is asked";

  ALast->SetUseSkins(false);
  AFirst->SetSkinName(u"Black");
  TkxSkinLookAndFeelPainter* ABlack = nullptr;
  ASSERT_TRUE(TkxSkinControllersList::GetSkinPainter(u"Black", ABlack));
  EXPECT_EQ(kxSkinControllersList()->CanSkinForm(AForm), ABlack) << "the first answers";
  ALast->SetUseSkins(true);
  EXPECT_EQ(kxSkinControllersList()->CanSkinForm(AForm), FFoggy) << "the last answers";
  ALast->SetUseSkins(false);
  AFirst->SetSkinName(u"NoSuchSkin");
  EXPECT_EQ(kxSkinControllersList()->CanSkinForm(AForm), nullptr);
  EXPECT_EQ(kxSkinControllersList()->CanSkinForm(nullptr), nullptr);
}

// Every WM_DESTROY takes the hooked controller away, whatever its WParam, so that the next window given
// the same handle gets a controller of its own; a WM_MDIDESTROY does only with WParam 0 (otherwise it names
// a child of the MDI client that goes).
TEST_F(SkinnedForms, DestroyMessagesUnhookAndFreeTheController) {
  AddSkinController();
  struct Case {
    const char* what;
    UINT msg;
    WPARAM wparam;
    bool freed;
  };
  const Case kCases[] = {{"WM_DESTROY", WM_DESTROY, 0, true},
                         {"WM_DESTROY with a WParam", WM_DESTROY, 1, true},
                         {"WM_MDIDESTROY", WM_MDIDESTROY, 0, true},
                         {"WM_MDIDESTROY of a child", WM_MDIDESTROY, 1, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TTestForm* AForm = MakeForm();
    AForm->HandleNeeded();
    const HWND AWnd = AForm->Handle();
    ASSERT_NE(ControllerOf(AWnd), nullptr);
    ASSERT_TRUE(ChainChanged(AForm));
    SendHook(AWnd, c.msg, c.wparam);
    EXPECT_EQ(ControllerOf(AWnd) == nullptr, c.freed);
    EXPECT_EQ(ChainChanged(AForm), !c.freed);
    if (c.freed) {
      // What the next WM_CREATE on that handle does.
      SkinHelper()->InitializeEngine(AWnd);
      ASSERT_NE(ControllerOf(AWnd), nullptr);
      EXPECT_TRUE(ControllerOf(AWnd)->IsHooked());
    }
    FreeOwned(AForm);
    EXPECT_EQ(ControllerOf(AWnd), nullptr);
  }
}

// A controller that cannot be finalized stays registered when its window goes, but lets the window go
// (out of the chain, without the handle, which another window may be given), and takes the window that
// its form makes next; it goes with its form.
TEST_F(SkinnedForms, AControllerKeptPastItsWindowTakesTheFormsNextWindow) {
  kxSkinGetControllerClassForWindowProc = &KeptFormControllerClass;
  auto Restore = Finally([] { kxSkinGetControllerClassForWindowProc = &kxSkinGetControllerClassForWindow; });
  AddSkinController();
  TTestForm* AForm = MakeForm();
  AForm->HandleNeeded();
  TkxSkinWinController* AController = ControllerOf(AForm);
  ASSERT_NE(AController, nullptr);
  ASSERT_EQ(AController->ClassType(), TKeptFormController::StaticClass());
  const HWND AOldWnd = AForm->Handle();
  EXPECT_TRUE(AController->IsHooked());

  AForm->DestroyHandle();
  EXPECT_EQ(ControllerOf(AForm), AController) << "still registered";
  EXPECT_EQ(AController->Handle(), nullptr);
  EXPECT_FALSE(AController->IsHooked());
  EXPECT_FALSE(ChainChanged(AForm));
  EXPECT_EQ(ControllerOf(AOldWnd), nullptr);
  EXPECT_EQ(ControllerOf(HWND{}), nullptr);

  AForm->HandleNeeded();
  EXPECT_EQ(ControllerOf(AForm->Handle()), AController);
  EXPECT_EQ(SkinnedControlsControllers()->Count(), 1);
  EXPECT_TRUE(AController->IsHooked());
  EXPECT_TRUE(ChainChanged(AForm));

  FreeOwned(AForm);
  EXPECT_EQ(SkinnedControlsControllers()->Count(), 0) << "no next window from a form that goes";
}

// The flat scroll-bar functions installed before start-up keep serving; the redraw flag stays only for a
// window whose skin is not active. Shut-down puts the previous functions back.
struct TScrollCall {
  int pos;
  BOOL redraw;
  bool operator==(const TScrollCall&) const = default;
};
std::vector<TScrollCall> gScrollCalls;
int RecordScrollPos(HWND, int, int APos, BOOL ARedraw) {
  gScrollCalls.push_back({APos, ARedraw});
  return 3;
}
int RecordScrollInfo(HWND, int, LPCSCROLLINFO AInfo, BOOL ARedraw) {
  gScrollCalls.push_back({AInfo->nPos, ARedraw});
  return 4;
}

TEST_F(SkinnedForms, FlatScrollBarsRedrawOnlyWindowsWithoutAnActiveSkin) {
  kxSkinsFormFinalize();
  EXPECT_EQ(FlatSB_SetScrollPos, &SetScrollPos);
  EXPECT_EQ(FlatSB_SetScrollInfo, &SetScrollInfo);
  FlatSB_SetScrollPos = &RecordScrollPos;
  FlatSB_SetScrollInfo = &RecordScrollInfo;
  auto Restore = Finally([] {
    FlatSB_SetScrollPos = &SetScrollPos;
    FlatSB_SetScrollInfo = &SetScrollInfo;
  });
  kxSkinsFormInitialize();
  EXPECT_EQ(FlatSB_SetScrollPos, &My_SetScrollPos);
  EXPECT_EQ(FlatSB_SetScrollInfo, &My_SetScrollInfo);

  TTestForm* APlain = MakeForm();
  APlain->HandleNeeded();
  TkxSkinController* ASkins = AddSkinController();
  ASkins->OnSkinForm = [APlain](TObject*, TCustomForm* AForm, String&, bool& AUseSkins) {
    if (AForm == APlain) AUseSkins = false;
  };
  TTestForm* ASkinned = MakeForm();
  ASkinned->HandleNeeded();
  SendMessageW(APlain->Handle(), kxSkinsMsgRefreshController, 0, 0);
  ASSERT_FALSE(TkxSkinWinController::IsSkinActive(APlain->Handle()));
  ASSERT_TRUE(TkxSkinWinController::IsSkinActive(ASkinned->Handle()));
  struct Case {
    const char* what;
    HWND wnd;
    BOOL redraw;
    BOOL passed;
  };
  const Case kCases[] = {{"plain, redraw", APlain->Handle(), TRUE, TRUE},
                         {"plain, no redraw", APlain->Handle(), FALSE, FALSE},
                         {"skinned, redraw", ASkinned->Handle(), TRUE, FALSE},
                         {"skinned, no redraw", ASkinned->Handle(), FALSE, FALSE},
                         {"no controller", nullptr, TRUE, TRUE}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    gScrollCalls.clear();
    EXPECT_EQ(FlatSB_SetScrollPos(c.wnd, SB_VERT, 7, c.redraw), 3);
    SCROLLINFO AInfo{sizeof AInfo, SIF_POS, 0, 0, 0, 9, 0};
    EXPECT_EQ(FlatSB_SetScrollInfo(c.wnd, SB_VERT, &AInfo, c.redraw), 4);
    EXPECT_THAT(gScrollCalls, ::testing::ElementsAre(TScrollCall{7, c.passed}, TScrollCall{9, c.passed}));
  }
  kxSkinsFormFinalize();
  EXPECT_EQ(FlatSB_SetScrollPos, &RecordScrollPos);
  EXPECT_EQ(FlatSB_SetScrollInfo, &RecordScrollInfo);
}

} // namespace
