// Multiple documents: the main form's client window holds the document forms; which one is active and the
// list of documents follow it. Help requests reach the application's OnHelp.
#include <gtest/gtest.h>

#include "platform/forms/Forms.h"

namespace {

class FormsMdi : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Application->MainForm(), nullptr);
    Application->CreateForm(TForm::StaticClass(), Frame);
    Frame->SetFormStyle(fsMDIForm);
    Frame->SetBounds(0, 0, 640, 480);
    Frame->Show();
  }
  void TearDown() override {
    if (Frame) Frame->Free();
  }
  TForm* Document(const char16_t* ACaption) {
    TForm* F = New<TForm>(Application);
    F->SetFormStyle(fsMDIChild);
    F->SetCaption(ACaption);
    F->SetBounds(10, 10, 200, 150);
    F->Show();
    return F;
  }
  TForm* Frame = nullptr;
};

TEST_F(FormsMdi, DocumentsLiveInTheClientWindowAndTheNewestIsActive) {
  HWND Client = Frame->ClientHandle();
  ASSERT_NE(Client, nullptr);
  char16_t Class[32] = {};
  GetClassNameW(Client, Class, 32);
  EXPECT_EQ(String(Class), u"MDICLIENT");
  RECT Inside, C;
  GetClientRect(Frame->Handle(), &Inside);
  GetWindowRect(Client, &C);
  EXPECT_EQ(C.right - C.left, Inside.right);
  EXPECT_EQ(C.bottom - C.top, Inside.bottom);
  EXPECT_EQ(Frame->ActiveMDIChild(), nullptr);
  EXPECT_EQ(Frame->MDIChildCount(), 0);

  TForm* A = Document(u"A");
  TForm* B = Document(u"B");
  EXPECT_EQ(GetParent(A->Handle()), Client);
  EXPECT_EQ(Frame->ActiveMDIChild(), B);
  EXPECT_EQ(Frame->MDIChildCount(), 2);
  EXPECT_EQ(Frame->MDIChildren(0), B);
  EXPECT_EQ(Frame->MDIChildren(1), A);

  SendMessageW(B->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(IsZoomed(B->Handle()));
  B->Free();
  EXPECT_EQ(Frame->ActiveMDIChild(), A);
  EXPECT_TRUE(IsZoomed(A->Handle())); // the next document takes the maximized state over
  EXPECT_EQ(Frame->MDIChildCount(), 1);
  A->Free();
  EXPECT_EQ(Frame->ActiveMDIChild(), nullptr);
}

TEST_F(FormsMdi, ADocumentNeedsAMultipleDocumentMainForm) {
  Frame->SetFormStyle(fsNormal);
  TForm* F = New<TForm>(Application);
  F->SetFormStyle(fsMDIChild);
  EXPECT_THROW(F->HandleNeeded(), EInvalidOperation);
  F->Free();
}

TEST(ApplicationHelp, RequestsGoToOnHelpAndAnswerFalseWithoutIt) {
  EXPECT_FALSE(Application->HelpContext(12));
  std::vector<std::pair<Word, NativeInt>> Seen;
  Application->OnHelp = [&](Word ACommand, NativeInt AData, bool& ACallHelp) {
    Seen.emplace_back(ACommand, AData);
    ACallHelp = false;
    return true;
  };
  EXPECT_TRUE(Application->HelpContext(12));
  EXPECT_TRUE(Application->HelpCommand(static_cast<Integer>(HELP_CONTEXTPOPUP), 7));
  Application->OnHelp = nullptr;
  ASSERT_EQ(Seen.size(), 2u);
  EXPECT_EQ(Seen[0], (std::pair<Word, NativeInt>{1, 12})); // HELP_CONTEXT
  EXPECT_EQ(Seen[1], (std::pair<Word, NativeInt>{8, 7}));  // HELP_CONTEXTPOPUP
}

} // namespace
