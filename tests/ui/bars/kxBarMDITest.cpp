// The main form's manager and its documents: a maximized document's main menu merges into the main form's
// after an item for the document's system menu; restoring, leaving or closing the document unmerges, and
// AlwaysMerge merges any active document.
#include "BarsMDITestSupport.h"

using namespace barstest;

namespace {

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
