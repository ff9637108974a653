// What the MDI tests share: an MDI main form with its manager and main menu, and documents, each with its
// own manager and main menu, shown and so active.
#pragma once

#include <string>
#include <vector>

#include "BarsTestSupport.h"

namespace barstest {

class MDIFixture : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    if (RealItemControls) RestoreItemControlClasses();
    ASSERT_EQ(Application->MainForm(), nullptr);
    Application->CreateForm(TForm::StaticClass(), Frame);
    static_cast<TComponent*>(Frame)->SetName(u"Frame");
    Frame->SetFormStyle(fsMDIForm);
    Frame->SetBounds(0, 0, 800, 600);
    FrameManager = New<TkxBarManager>(Frame);
    FrameMenu = MainMenu(FrameManager, Frame, u"FileMenu");
    Frame->Show();
  }
  void TearDown() override {
    for (TForm* D : Documents)
      if (D) D->Free();
    Frame->Free();
    BarsFixture::TearDown();
  }
  static TkxBar* MainMenu(TkxBarManager* M, TForm* AOwner, const char16_t* AItem) {
    // The plain look: no mark at the menu bar's end beside the document's buttons.
    M->SetStyle(bmsStandard);
    TkxBar* B = M->Bars()->Add();
    B->SetCaption(u"Menu");
    B->SetIsMainMenu(true);
    M->SetMainMenuBar(B);
    auto* I = New<TkxBarSubItem>(AOwner);
    I->SetName(AItem);
    I->SetCaption(AItem);
    B->ItemLinks()->Add(I);
    B->SetDockingStyle(dsTop);
    B->SetVisible(true);
    return B;
  }
  // A document form with its own manager and main menu, shown (so active).
  TForm* Document(const char16_t* AName, const char16_t* AItem) {
    TForm* F = New<TForm>(Application);
    static_cast<TComponent*>(F)->SetName(AName);
    F->SetFormStyle(fsMDIChild);
    F->SetBounds(10, 10, 300, 200);
    MainMenu(New<TkxBarManager>(F), F, AItem);
    F->Show();
    Documents.push_back(F);
    Application->ProcessMessages();
    return F;
  }
  // The main form's menu: its item names, the system-menu item as "[system]".
  std::string Menu() {
    std::string S;
    for (Integer I = 0; I < FrameMenu->ItemLinks()->Count(); ++I) {
      TkxBarItem* Item = FrameMenu->ItemLinks()->Items(I)->Item();
      if (!S.empty()) S += ' ';
      if (Item->Name().empty()) {
        S += "[system]";
        continue;
      }
      for (char16_t C : Item->Name())
        S += static_cast<char>(C);
    }
    return S;
  }
  void Send(TForm* F, WPARAM ACommand) {
    SendMessageW(F->Handle(), WM_SYSCOMMAND, ACommand, 0);
    Application->ProcessMessages();
  }

  // The bars' links get the registry's own item controls (laid out on the bar windows), not recording ones.
  bool RealItemControls = false;
  TForm* Frame = nullptr;
  TkxBarManager* FrameManager = nullptr;
  TkxBar* FrameMenu = nullptr;
  std::vector<TForm*> Documents;
};

} // namespace barstest
