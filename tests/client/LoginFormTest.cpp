// The login dialog driven by scripted input on the headless display: OK enabled above 4 characters of
// password, an empty user name refused with a message while the dialog stays, Cancel closing it even
// then, and what ShowLoginDialog gives back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "client/LoginForm.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/Encoding.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "ui/controls/gxCheckBox.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"
#include "ui/skins/kxSkinsRegistration.h"

using namespace dorvex;

namespace {

// One step of a script: runs when its modal window is the active one.
struct Step {
  bool OnMessage; // the message dialog, else the login dialog
  std::function<void(TCustomForm*)> Act;
};

// ShowLoginDialog does not return while its dialog is open, so a test cannot act on the dialog
// after the call. Each test therefore stores its steps with Script first, and the idle handler
// plays them from inside the modal loop. The last step has to close the login dialog, or the call
// never comes back.
class LoginFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kxSkinsInitialize();
    kxSkinsInitializeSkins();
    // The look the program starts with, whatever tests before changed.
    RootLookAndFeel()->Reset();
  }
  void TearDown() override {
    // The handler holds this fixture and closures over a test's locals, so it is removed before
    // the remaining messages are run.
    Application->OnIdle = nullptr;
    Application->ProcessMessages();
  }
  // Plays the steps in order, each once its window is the active modal one; what the message dialogs
  // said is gathered in Messages.
  void Script(std::vector<Step> Steps) {
    // The position and the steps are shared with the handler, which outlives this call.
    auto next = std::make_shared<size_t>(0);
    auto steps = std::make_shared<std::vector<Step>>(std::move(Steps));
    Messages.clear();
    Application->OnIdle = [this, next, steps](TObject*, bool& Done) {
      // Keeps the idle calls coming while a step still waits for its window; with Done left true
      // the loop could sleep until some input arrives.
      Done = false;
      TCustomForm* active = Screen->ActiveCustomForm();
      if (*next >= steps->size() || !active || !active->Showing() || !active->FormState().Contains(fsModal))
        return;
      auto* message = dynamic_cast<TMessageForm*>(active);
      const Step& step = (*steps)[*next];
      // A step meant for the other kind of dialog stays pending and is looked at again on the next
      // idle call, so the order of steps is kept.
      if (step.OnMessage != (message != nullptr)) return;
      if (message) Messages.push_back(StringToUTF8(message->Message()->Caption()));
      // Counted before Act runs: a click handled inside Act can open a nested modal loop that
      // calls this handler again, and the same step would then play twice.
      ++*next;
      step.Act(active);
      Application->ProcessMessages();
    };
  }
  // The cast is unchecked. It holds for steps with OnMessage false, which run only when the active
  // modal form is not a message dialog.
  static TLoginForm* Login(TCustomForm* F) { return static_cast<TLoginForm*>(F); }
  static void ClickOn(TControl* C) {
    TPoint p = C->ClientToScreen(TPoint(C->Width() / 2, C->Height() / 2));
    KxHeadlessClick(p.X, p.Y);
  }
  static void TypeInto(TWinControl* Edit, const String& Text) {
    // The click moves the focus to the edit, and its messages are run before the text is sent,
    // since typed text goes to the focused control.
    ClickOn(Edit);
    Application->ProcessMessages();
    KxHeadlessText(Text);
    Application->ProcessMessages();
  }
  std::vector<std::string> Messages;
};

} // namespace

TEST_F(LoginFormTest, OKIsEnabledExactlyAboveFourCharactersOfPassword) {
  struct Case {
    const char16_t* Typed;
    Integer Backspaces;
    bool Enabled;
  };
  // Both sides of the limit: four characters leave OK disabled, five enable it, and five less one
  // Backspace disable it again.
  const Case kCases[] = {
      {u"", 0, false}, {u"abcd", 0, false}, {u"abcde", 0, true}, {u"geheim12", 0, true}, {u"abcde", 1, false},
  };
  for (const Case& c : kCases) {
    std::vector<bool> seen;
    Script({{false, [&](TCustomForm* F) {
               TLoginForm* login = Login(F);
               seen.push_back(login->OKBtn->Enabled()); // disabled at start
               TypeInto(login->Password, c.Typed);
               for (Integer i = 0; i < c.Backspaces; ++i)
                 KxHeadlessKey(VK_BACK);
               Application->ProcessMessages();
               seen.push_back(login->OKBtn->Enabled());
               // Cancel ends the dialog whether or not OK is enabled, so every case returns false.
               ClickOn(login->CancelBtn);
             }}});
    TLoginPrompt prompt;
    prompt.UserName = u"anna";
    EXPECT_FALSE(ShowLoginDialog(prompt));
    // Stops here if the step did not run to its end, since the next lines index both entries.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0]);
    EXPECT_EQ(seen[1], c.Enabled) << StringToUTF8(c.Typed) << " less " << c.Backspaces;
  }
}

TEST_F(LoginFormTest, ScriptedAnswers) {
  struct Case {
    const char* What;
    const char16_t* LastName;
    std::vector<Step> Steps;
    bool Result;
    const char16_t* Name;
    const char16_t* Password;
    bool Save;
    std::vector<std::string> Messages;
  };
  const std::string refused = "User name can not be empty";
  const Case kCases[] = {
      {"prefilled name, password, Return",
       u"anna",
       {{false,
         [](TCustomForm* F) {
           TypeInto(Login(F)->Password, u"secret");
           KxHeadlessKey(VK_RETURN);
         }}},
       true,
       u"anna",
       u"secret",
       false,
       {}},
      {"name and password typed, Save password ticked, OK clicked",
       u"",
       {{false,
         [](TCustomForm* F) {
           TypeInto(Login(F)->UserName, u"bert");
           TypeInto(Login(F)->Password, u"12345");
           ClickOn(Login(F)->SavePassBox);
           Application->ProcessMessages();
           ClickOn(Login(F)->OKBtn);
         }}},
       true,
       u"bert",
       u"12345",
       true,
       {}},
      {"an empty name is refused with a message and the dialog stays for the name",
       u"",
       {{false,
         [](TCustomForm* F) {
           // Five characters enable OK first; with a shorter password the click would not reach
           // the check of the name. The password stays in the dialog after the refusal, so the
           // third step types only the name.
           TypeInto(Login(F)->Password, u"12345");
           ClickOn(Login(F)->OKBtn);
         }},
        {true, [](TCustomForm*) { KxHeadlessKey(VK_RETURN); }},
        {false,
         [](TCustomForm* F) {
           TypeInto(Login(F)->UserName, u"carla");
           ClickOn(Login(F)->OKBtn);
         }}},
       true,
       u"carla",
       u"12345",
       false,
       {refused}},
      {"Cancel closes even with an empty name",
       u"",
       {{false, [](TCustomForm* F) { ClickOn(Login(F)->CancelBtn); }}},
       false,
       u"",
       u"",
       false,
       {}},
      {"Escape cancels",
       u"dora",
       {{false, [](TCustomForm*) { KxHeadlessKey(VK_ESCAPE); }}},
       false,
       u"dora",
       u"",
       false,
       {}},
  };
  for (const Case& c : kCases) {
    Script(c.Steps);
    TLoginPrompt prompt;
    prompt.UserName = c.LastName;
    EXPECT_EQ(ShowLoginDialog(prompt), c.Result) << c.What;
    EXPECT_EQ(StringToUTF8(prompt.UserName), StringToUTF8(c.Name)) << c.What;
    EXPECT_EQ(StringToUTF8(prompt.Password), StringToUTF8(c.Password)) << c.What;
    EXPECT_EQ(prompt.SavePassword, c.Save) << c.What;
    // Script emptied the list for this case, so an unexpected message fails it as much as a
    // missing one.
    EXPECT_EQ(Messages, c.Messages) << c.What;
  }
}

TEST_F(LoginFormTest, DialogLooksFinished) {
  // A name, a masked password, "Save password" ticked and OK enabled.
  kxtest::RgbaImage filled;
  Script({{false, [&](TCustomForm* F) {
             TLoginForm* login = Login(F);
             TypeInto(login->Password, u"geheim");
             ClickOn(login->SavePassBox);
             Application->ProcessMessages();
             // Puts the focus on a fixed control, so the picture does not depend on where the last
             // click left it.
             login->SetActiveControl(login->OKBtn);
             Application->ProcessMessages();
             // Taken while the dialog is still open, because its window is needed for the image;
             // the comparison waits until the dialog has closed.
             filled = kxtest::WindowImage(login->Handle());
             ClickOn(login->CancelBtn);
           }}});
  TLoginPrompt prompt;
  prompt.UserName = u"anna";
  EXPECT_FALSE(ShowLoginDialog(prompt));
  EXPECT_TRUE(kxtest::MatchesGolden(filled, "login_dialog.png"));
}
