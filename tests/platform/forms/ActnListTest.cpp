// Action lists: the controls and menu items that follow an action, the list's say over its actions, the
// idle update, and actions, menus and their links read from a text form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/ActnList.h"
#include "platform/forms/Forms.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/Collections.h"
#include "platform/runtime/ObjectText.h"
#include "platform/runtime/Owned.h"
#include "tests/platform/forms/FormsTestUtil.h"

namespace {

using formstest::Find;

// A shown form with a button and a popup menu item on one action of an action list.
struct ActionFixture {
  formstest::Owned<TForm> Form = formstest::Make<TForm>(Application);
  TActionList* List = New<TActionList>(Form.get());
  TAction* Go = New<TAction>(Form.get());
  TButton* Button = New<TButton>(Form.get());
  TPopupMenu* Menu = New<TPopupMenu>(Form.get());
  TMenuItem* Item = New<TMenuItem>(Form.get());
  std::vector<std::u16string> Runs; // the ActionComponent of each run, by name

  ActionFixture() {
    Form->SetPosition(poDesigned);
    Form->SetBoundsRect(Bounds(50, 50, 200, 120));
    Go->SetName(u"acGo");
    Go->SetCaption(u"&Go");
    Go->SetActionList(List);
    Go->SetOnExecute([this](TObject*) {
      Runs.push_back(Go->ActionComponent() ? Go->ActionComponent()->Name() : u"(none)");
    });
    static_cast<TComponent*>(Button)->SetName(u"btnGo");
    Button->SetParent(Form.get());
    Button->SetAction(Go);
    Item->SetName(u"miGo");
    Menu->Items()->Add(Item);
    Item->SetAction(Go);
  }
};

TEST(ActionList, AButtonAndAMenuItemFollowOneActionAndRunIt) {
  ActionFixture F;
  EXPECT_EQ(F.Go->ActionList(), F.List);
  EXPECT_EQ(F.List->ActionCount(), 1);
  EXPECT_EQ(F.Button->Caption(), u"&Go");
  EXPECT_EQ(F.Item->Caption(), u"&Go");

  F.Go->SetCaption(u"&Run");
  F.Go->SetEnabled(false);
  F.Go->SetShortCut(ShortCut(VK_F5, {ssCtrl}));
  F.Go->SetImageIndex(3);
  EXPECT_EQ(F.Button->Caption(), u"&Run");
  EXPECT_EQ(F.Item->Caption(), u"&Run");
  EXPECT_FALSE(F.Button->Enabled());
  EXPECT_FALSE(F.Item->Enabled());
  EXPECT_EQ(F.Item->ShortCut(), ShortCut(VK_F5, {ssCtrl}));
  EXPECT_EQ(F.Item->ImageIndex(), 3);

  // Disabled, a click of either runs nothing.
  F.Item->Click();
  F.Go->Execute();
  EXPECT_TRUE(F.Runs.empty());

  F.Go->SetEnabled(true);
  EXPECT_TRUE(F.Button->Enabled());
  EXPECT_TRUE(F.Item->Enabled());
  F.Button->Click();
  F.Item->Click();
  EXPECT_EQ(F.Runs, (std::vector<std::u16string>{u"btnGo", u"miGo"}));

  // A checked action checks the item.
  F.Go->SetChecked(true);
  EXPECT_TRUE(F.Item->Checked());

  // The action freed, both let go of it and keep what they showed.
  F.Go->Free();
  EXPECT_EQ(F.List->ActionCount(), 0);
  EXPECT_EQ(F.Button->Action(), nullptr);
  EXPECT_EQ(F.Item->Action(), nullptr);
  EXPECT_EQ(F.Button->Caption(), u"&Run");
  F.Item->Click();
  EXPECT_EQ(F.Runs.size(), 2u);
}

TEST(ActionList, TheListAnswersItsActionsFirstAndTheIdleUpdateReachesThem) {
  ActionFixture F;
  std::vector<std::string> Calls;
  bool goAllowed = false;
  bool listHandles = true;
  F.List->OnUpdate = [&](TBasicAction* A, bool& Handled) {
    Calls.push_back("list update");
    if (A == F.Go) F.Go->SetEnabled(goAllowed);
    Handled = listHandles;
  };
  F.Go->OnUpdate = [&](TObject*) { Calls.push_back("own update"); };
  F.List->OnExecute = [&](TBasicAction*, bool& Handled) {
    Calls.push_back("list execute");
    Handled = listHandles;
  };

  // An idle turn of the application updates the actions of the shown form's controls.
  F.Form->Show();
  Application->ProcessMessages();
  HWND wnd = F.Form->Handle();
  Application->OnIdle = [wnd](TObject*, bool&) { PostMessageW(wnd, WM_NULL, 0, 0); };
  Application->HandleMessage();
  Application->OnIdle = nullptr;
  Application->ProcessMessages();
  EXPECT_EQ(Calls, (std::vector<std::string>{"list update"}));
  EXPECT_FALSE(F.Button->Enabled());
  EXPECT_FALSE(F.Item->Enabled());

  // Execute updates first; the list handling it keeps the action's OnExecute from running; a list that
  // leaves it lets the action's own events run.
  Calls.clear();
  goAllowed = true;
  EXPECT_TRUE(F.Go->Execute());
  EXPECT_EQ(Calls, (std::vector<std::string>{"list update", "list execute"}));
  EXPECT_TRUE(F.Runs.empty());
  Calls.clear();
  listHandles = false;
  EXPECT_TRUE(F.Go->Execute());
  EXPECT_EQ(Calls, (std::vector<std::string>{"list update", "own update", "list execute"}));
  EXPECT_EQ(F.Runs.size(), 1u);

  // A popup menu updates its items' actions before it shows.
  Calls.clear();
  goAllowed = false;
  F.Menu->Items()->InitiateActions();
  EXPECT_FALSE(F.Item->Enabled());
  EXPECT_EQ(Calls, (std::vector<std::string>{"list update", "own update"}));

  // The list freed takes its actions with it.
  F.List->Free();
  EXPECT_EQ(F.Form->FindComponent(u"acGo"), nullptr);
  EXPECT_EQ(F.Item->Action(), nullptr);
}

class TActionForm : public TForm {
  KX_CLASS(TActionForm, TForm)
  KX_PUBLISHED(TActionForm)
 public:
  Integer Closes = 0;
  std::vector<String> Updated;
  void CloseExecute(TObject*) { ++Closes; }
  void alMainUpdate(TBasicAction* Action, bool&) { Updated.push_back(Action->Name()); }
};

void TActionForm::PublishProperties(TPropertyTable& T) {
  T.Method(u"CloseExecute", &TActionForm::CloseExecute);
  T.Method(u"alMainUpdate", &TActionForm::alMainUpdate);
}

const char kActionFormText[] = R"(object ActionForm: TActionForm
  Left = 10
  Top = 10
  Width = 300
  Height = 200
  Caption = 'Actions'
  object btnClose: TButton
    Left = 200
    Top = 140
    Width = 75
    Height = 25
    Action = acClose
  end
  object ilActions: TImageList
  end
  object alMain: TActionList
    Images = ilActions
    OnUpdate = alMainUpdate
    object acRename: TAction
      Caption = 'Rename'
      ImageIndex = 6
      ShortCut = 113
    end
    object acClose: TAction
      Caption = '&Close'
      ShortCut = 27
      OnExecute = CloseExecute
    end
  end
  object pmItems: TPopupMenu
    Images = ilActions
    object miRename: TMenuItem
      Action = acRename
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object miMore: TMenuItem
      Caption = 'More'
      object miClose: TMenuItem
        Action = acClose
      end
    end
  end
end
)";

// The tree the text describes: lists, actions in order, menu items under their parents, references.
void ExpectActionFormTree(TActionForm* Form) {
  auto* List = Find<TActionList>(Form, u"alMain");
  auto* Images = Find<TImageList>(Form, u"ilActions");
  auto* Rename = Find<TAction>(Form, u"acRename");
  auto* Close = Find<TAction>(Form, u"acClose");
  auto* Menu = Find<TPopupMenu>(Form, u"pmItems");
  auto* Button = Find<TButton>(Form, u"btnClose");
  ASSERT_TRUE(List && Images && Rename && Close && Menu && Button);
  EXPECT_EQ(List->Images(), Images);
  EXPECT_EQ(Rename->Images(), Images);
  EXPECT_EQ(Menu->Images(), Images);
  ASSERT_EQ(List->ActionCount(), 2);
  EXPECT_EQ(List->Actions(0), Rename);
  EXPECT_EQ(List->Actions(1), Close);
  EXPECT_EQ(Close->ShortCut(), VK_ESCAPE);
  EXPECT_EQ(Rename->ShortCut(), VK_F2);
  EXPECT_EQ(Rename->ImageIndex(), 6);

  ASSERT_EQ(Menu->Items()->Count(), 3);
  TMenuItem* Item = Menu->Items()->Items(0);
  EXPECT_EQ(Item->Name(), u"miRename");
  EXPECT_EQ(Item->Action(), Rename);
  EXPECT_EQ(Item->Caption(), u"Rename");
  EXPECT_EQ(Item->ImageIndex(), 6);
  EXPECT_EQ(Item->ShortCut(), VK_F2);
  EXPECT_TRUE(Menu->Items()->Items(1)->IsLine());
  TMenuItem* More = Menu->Items()->Items(2);
  ASSERT_EQ(More->Count(), 1);
  EXPECT_EQ(More->Items(0)->Action(), Close);
  EXPECT_EQ(More->Items(0)->Caption(), u"&Close");
  EXPECT_EQ(Button->Action(), Close);
  EXPECT_EQ(Button->Caption(), u"&Close");

  // The handlers named in the text run.
  Button->Click();
  More->Items(0)->Click();
  EXPECT_EQ(Form->Closes, 2);
  EXPECT_EQ(Form->Updated, (std::vector<String>{u"acClose", u"acClose"}));
}

TEST(ActionListStream, ActionsMenusAndTheirReferencesReadFromATextFormAndWriteBack) {
  RegisterClasses({TButton::StaticClass(), TImageList::StaticClass(), TActionList::StaticClass(),
                   TAction::StaticClass(), TPopupMenu::StaticClass(), TMenuItem::StaticClass()});
  formstest::RegisterFormText("TACTIONFORM", kActionFormText);

  auto Form = Owned(New<TActionForm>(Application));
  ExpectActionFormTree(Form.get());

  // Written back, the linked values stay with the actions, and the same tree reads again.
  auto Bytes = MakeOwned<TBytesStream>();
  Bytes->WriteComponent(Form.get());
  Bytes->SetPosition(0);
  auto Text = MakeOwned<TBytesStream>();
  ObjectBinaryToText(Bytes.get(), Text.get());
  const TBytes& T = Text->Bytes();
  std::string Written(T.begin(), T.end());
  EXPECT_EQ(Written.find("Caption = 'Rename'"), Written.rfind("Caption = 'Rename'")) << Written;
  EXPECT_EQ(Written.find("ImageIndex = 6"), Written.rfind("ImageIndex = 6")) << Written;
  Bytes->SetPosition(0);
  auto Copy = Owned(New<TActionForm>(Application));
  Copy->DestroyComponents();
  Bytes->ReadComponent(Copy.get());
  ExpectActionFormTree(Copy.get());
}

} // namespace
