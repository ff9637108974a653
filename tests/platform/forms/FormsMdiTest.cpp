// Multiple documents: the main form's client window holds the document forms; which one is active and the
// list of documents follow it. Help requests reach the application's OnHelp.
#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"

namespace {

// Each test starts with a shown frame form that holds documents and is the application's main
// form, and Document adds child forms to it. The tests follow the client window, the active
// document and the document list as documents open, maximize and close, and as aligned panels move
// the window's edges. The application's help requests are tested apart, without the fixture.
class FormsMdi : public ::testing::Test {
 protected:
  void SetUp() override {
    // CreateForm makes the first form the main form, so a main form left by an earlier test would
    // take the frame's place.
    ASSERT_EQ(Application->MainForm(), nullptr);
    Application->CreateForm(TForm::StaticClass(), Frame);
    Frame->SetFormStyle(fsMDIForm);
    Frame->SetBounds(0, 0, 640, 480);
    Frame->Show();
  }
  void TearDown() override {
    // TearDown runs even when the assertion in SetUp has failed, and Frame is still null then.
    if (Frame) Frame->Free();
  }
  TForm* Document(const char16_t* ACaption) {
    TForm* F = New<TForm>(Application);
    // The style is set before Show makes the window, so the window is created as a document from
    // the start.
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
  // One rectangle is in client and the other in screen coordinates, so only the sizes are
  // compared. With no aligned controls the client window fills the frame.
  EXPECT_EQ(C.right - C.left, Inside.right);
  EXPECT_EQ(C.bottom - C.top, Inside.bottom);
  EXPECT_EQ(Frame->ActiveMDIChild(), nullptr);
  EXPECT_EQ(Frame->MDIChildCount(), 0);

  TForm* A = Document(u"A");
  TForm* B = Document(u"B");
  EXPECT_EQ(GetParent(A->Handle()), Client);
  EXPECT_EQ(Frame->ActiveMDIChild(), B);
  EXPECT_EQ(Frame->MDIChildCount(), 2);
  // The list starts with the active document: B was shown last and has index 0, A has index 1.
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

// The client window takes what the form's aligned controls leave, as they come, change and go and as the
// form is sized; a maximized document's client area fills it inside its 2-pixel client edge.
TEST_F(FormsMdi, TheClientWindowLiesBesideTheAlignedControls) {
  auto Place = [&](HWND W) {
    RECT R;
    GetWindowRect(W, &R);
    // The rectangle is mapped as two points, from the screen to the frame's client area, so that
    // it can be compared with the panels' sizes.
    MapWindowPoints(nullptr, Frame->Handle(), reinterpret_cast<POINT*>(&R), 2);
    return std::vector<LONG>{R.left, R.top, R.right, R.bottom};
  };
  auto ClientPlace = [&](TForm* F) {
    RECT R;
    GetClientRect(F->Handle(), &R);
    MapWindowPoints(F->Handle(), Frame->Handle(), reinterpret_cast<POINT*>(&R), 2);
    return std::vector<LONG>{R.left, R.top, R.right, R.bottom};
  };
  const Integer W = Frame->ClientWidth(), H = Frame->ClientHeight();
  auto* Top = New<TPanel>(Frame);
  Top->SetParent(Frame);
  Top->SetHeight(30);
  Top->SetAlign(alTop);
  auto* Side = New<TPanel>(Frame);
  Side->SetParent(Frame);
  Side->SetWidth(50);
  Side->SetAlign(alLeft);
  // The left panel's width gives 50 and the top panel's height gives 30; the right and bottom
  // edges stay at the frame's own client size.
  EXPECT_EQ(Place(Frame->ClientHandle()), (std::vector<LONG>{50, 30, W, H}));
  TForm* A = Document(u"A");
  SendMessageW(A->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_EQ(ClientPlace(A), (std::vector<LONG>{52, 32, W - 2, H - 2}));

  // Nothing is sent to the maximized document from here on, so it has to follow the client window
  // by itself: its top goes from 32 to 42.
  Top->SetHeight(40);
  Frame->SetBounds(0, 0, 700, 500);
  const Integer W2 = Frame->ClientWidth(), H2 = Frame->ClientHeight();
  EXPECT_EQ(Place(Frame->ClientHandle()), (std::vector<LONG>{50, 40, W2, H2}));
  EXPECT_EQ(ClientPlace(A), (std::vector<LONG>{52, 42, W2 - 2, H2 - 2}));
  Side->Free();
  EXPECT_EQ(Place(Frame->ClientHandle()), (std::vector<LONG>{0, 40, W2, H2}));
  A->Free();
}

TEST_F(FormsMdi, ADocumentNeedsAMultipleDocumentMainForm) {
  Frame->SetFormStyle(fsNormal);
  TForm* F = New<TForm>(Application);
  F->SetFormStyle(fsMDIChild);
  // Setting the style alone raises nothing; the missing client window is noticed when the
  // document's own window is made.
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
  // The handler holds a reference to the local Seen, so it is detached before the test ends.
  Application->OnHelp = nullptr;
  ASSERT_EQ(Seen.size(), 2u);
  EXPECT_EQ(Seen[0], (std::pair<Word, NativeInt>{1, 12})); // HELP_CONTEXT
  EXPECT_EQ(Seen[1], (std::pair<Word, NativeInt>{8, 7}));  // HELP_CONTEXTPOPUP
}

} // namespace
