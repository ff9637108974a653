// The main form's manager and its documents: a maximized document's main menu merges into the main form's
// after an item for the document's system menu; restoring, leaving or closing the document unmerges, and
// AlwaysMerge merges any active document.
#include "BarsTestSupport.h"

using namespace barstest;

namespace {

class MDIFixture : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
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
    TkxBar* B = M->Bars()->Add();
    B->SetCaption(u"Menu");
    B->SetIsMainMenu(true);
    M->SetMainMenuBar(B);
    auto* I = New<TkxBarSubItem>(AOwner);
    I->SetName(AItem);
    I->SetCaption(AItem);
    B->ItemLinks()->Add(I);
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

  TForm* Frame = nullptr;
  TkxBarManager* FrameManager = nullptr;
  TkxBar* FrameMenu = nullptr;
  std::vector<TForm*> Documents;
};

TEST_F(MDIFixture, AMaximizedDocumentsMenuMergesAfterItsSystemMenu) {
  TForm* A = Document(u"DocA", u"EditA");
  TkxBar* AMenu = GetBarManagerByComponent(A)->MainMenuBar();
  EXPECT_EQ(Menu(), "FileMenu");
  EXPECT_FALSE(FrameManager->IsMDIMaximized());

  Send(A, SC_MAXIMIZE);
  EXPECT_EQ(FrameManager->ActiveMDIChild(), A);
  EXPECT_TRUE(FrameManager->IsMDIMaximized());
  EXPECT_EQ(Menu(), "[system] FileMenu EditA");
  EXPECT_EQ(AMenu->MergedWith(), FrameMenu);
  EXPECT_FALSE(AMenu->Visible());

  // The restore button of the main menu restores the document: unmerged, its menu visible again.
  FrameManager->DoMDIButtonCommand(mdibRestore);
  Application->ProcessMessages();
  EXPECT_FALSE(IsZoomed(A->Handle()));
  EXPECT_EQ(Menu(), "FileMenu");
  EXPECT_FALSE(AMenu->IsMerged());
  EXPECT_TRUE(AMenu->Visible());
  EXPECT_FALSE(FrameManager->IsMDIChildSystemMenuExist());

  // A second document takes over the maximized state from the first and brings its own menu.
  Send(A, SC_MAXIMIZE);
  TForm* B = Document(u"DocB", u"EditB");
  EXPECT_EQ(FrameManager->ActiveMDIChild(), B);
  EXPECT_TRUE(IsZoomed(B->Handle()));
  EXPECT_EQ(Menu(), "[system] FileMenu EditB");
  EXPECT_TRUE(AMenu->Visible());

  // Closing it leaves the first one active and maximized, merged again.
  Send(B, SC_CLOSE);
  EXPECT_EQ(FrameManager->ActiveMDIChild(), A);
  EXPECT_EQ(Menu(), "[system] FileMenu EditA");
  Send(A, SC_RESTORE);
  EXPECT_EQ(Menu(), "FileMenu");
}

TEST_F(MDIFixture, AlwaysMergeMergesEveryActiveDocumentWithoutASystemMenu) {
  FrameManager->SetAlwaysMerge(true);
  std::string Merges; // '+' a merge, '-' an unmerge
  FrameManager->OnMerge = [&](TkxBarManager*, TkxBarManager*, bool AAddItems) {
    Merges += AAddItems ? '+' : '-';
  };
  TForm* A = Document(u"DocA", u"EditA");
  EXPECT_EQ(Menu(), "FileMenu EditA");
  TForm* B = Document(u"DocB", u"EditB");
  EXPECT_EQ(Menu(), "FileMenu EditB");
  // Maximizing changes nothing but the system-menu item.
  Send(B, SC_MAXIMIZE);
  EXPECT_EQ(Menu(), "[system] FileMenu EditB");
  Send(B, SC_RESTORE);
  EXPECT_EQ(Menu(), "FileMenu EditB");
  SendMessageW(Frame->ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(A->Handle()), 0);
  Application->ProcessMessages();
  EXPECT_EQ(Menu(), "FileMenu EditA");
  // Merge A, unmerge for A's leaving, merge B, unmerge for B's leaving, merge A.
  EXPECT_EQ(Merges, "+-+-+");
  FrameManager->OnMerge = nullptr;
}

} // namespace
