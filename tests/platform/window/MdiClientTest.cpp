// The client window of a multiple-document frame: which document is active and maximized, and the
// messages its documents get, in order, as they are shown, maximized, cycled, restored and closed.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/window/StdWindowClasses.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace kxwintest;
using ::testing::ElementsAre;

namespace {

class MdiClient : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    KxRegisterStdWindowClasses();
    Frame = MakeTop(0, 0, 600, 400, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Client = CreateWindowExW(0, u"MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 500,
                             300, Frame, nullptr, nullptr, nullptr);
    SetHandler(Frame, [this](HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT* r) {
      *r = DefFrameProcW(h, Client, msg, wp, lp);
      return true;
    });
    SetActiveWindow(Frame);
  }
  HWND Document(const char16_t* Title) {
    HWND h = CreateWindowExW(WS_EX_MDICHILD, kRecClass, Title,
                             WS_CHILD | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX, 10, 10, 200,
                             150, Client, nullptr, nullptr, nullptr);
    SetHandler(h, [](HWND w, UINT msg, WPARAM wp, LPARAM lp, LRESULT* r) {
      *r = DefMDIChildProcW(w, msg, wp, lp);
      return true;
    });
    Names[h] = Title[0];
    return h;
  }
  // A window's client area in the client window's client coordinates.
  std::vector<LONG> ClientArea(HWND W) {
    RECT R;
    GetClientRect(W, &R);
    MapWindowPoints(W, Client, reinterpret_cast<POINT*>(&R), 2);
    return {R.left, R.top, R.right, R.bottom};
  }
  std::string Name(HWND h) { return h ? std::string(1, static_cast<char>(Names[h])) : "-"; }
  // The activation messages the documents got since the last call.
  std::vector<std::string> Taken() {
    std::vector<std::string> R;
    for (const Rec& m : Log()) {
      if (!Names.count(m.hwnd)) continue;
      if (m.msg == WM_NCACTIVATE) R.push_back(Name(m.hwnd) + " nc " + std::to_string(m.wp));
      if (m.msg == WM_MDIACTIVATE)
        R.push_back(Name(m.hwnd) + " mdi " + Name(reinterpret_cast<HWND>(m.wp)) + ">" +
                    Name(reinterpret_cast<HWND>(m.lp)));
      if (m.msg == WM_CHILDACTIVATE) R.push_back(Name(m.hwnd) + " child");
    }
    Log().clear();
    return R;
  }
  // The active document and whether it is maximized, as "A max" or "A".
  std::string Active() {
    BOOL Max = FALSE;
    HWND h = reinterpret_cast<HWND>(SendMessageW(Client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&Max)));
    return Name(h) + (Max ? " max" : "");
  }

  HWND Frame = nullptr, Client = nullptr;
  std::map<HWND, char16_t> Names;
};

TEST_F(MdiClient, TwoDocumentsShownMaximizedCycledRestoredAndClosed) {
  HWND A = Document(u"A"), B = Document(u"B");
  Log().clear();
  ShowWindow(A, SW_SHOW);
  EXPECT_THAT(Taken(), ElementsAre("A nc 1", "A mdi ->A", "A child"));
  ShowWindow(B, SW_SHOW);
  EXPECT_THAT(Taken(), ElementsAre("A nc 0", "A mdi A>B", "B nc 1", "B mdi A>B", "B child"));
  EXPECT_EQ(Active(), "B");
  EXPECT_EQ(GetFocus(), B);

  SendMessageW(Client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(B), 0);
  EXPECT_THAT(Taken(), ElementsAre("B child"));
  EXPECT_EQ(Active(), "B max");
  EXPECT_EQ(ClientArea(B), (std::vector<LONG>{0, 0, 500, 300}));

  // The next document takes the maximized state over; the one left goes behind it.
  SendMessageW(Client, WM_MDINEXT, 0, 0);
  EXPECT_THAT(Taken(), ElementsAre("B nc 0", "B mdi B>A", "A nc 1", "A mdi B>A", "A child"));
  EXPECT_EQ(Active(), "A max");
  EXPECT_FALSE(IsZoomed(B));
  EXPECT_EQ(GetWindow(Client, GW_CHILD), A);

  SendMessageW(A, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_THAT(Taken(), ElementsAre("A child"));
  EXPECT_EQ(Active(), "A");
  RECT R;
  GetWindowRect(A, &R);
  MapWindowPoints(nullptr, Client, reinterpret_cast<POINT*>(&R), 2);
  EXPECT_EQ(R.left, 10);
  EXPECT_EQ(R.right, 210);

  SendMessageW(A, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_EQ(Active(), "A max");
  Taken();
  // Closing the active document destroys it and activates the one behind, maximized as it was.
  SendMessageW(A, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(A));
  EXPECT_THAT(Taken(), ElementsAre("A nc 0", "A mdi A>B", "B nc 1", "B mdi A>B", "B child"));
  EXPECT_EQ(Active(), "B max");

  SendMessageW(Client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(B), 0);
  EXPECT_FALSE(IsWindow(B));
  EXPECT_EQ(Active(), "-");
}

// The frame keeps its client window filling its client area, and a maximized document's client area
// fills the client window at each of its sizes; a restored one keeps its place.
TEST_F(MdiClient, TheFrameSizesItsClientAndTheClientItsMaximizedDocument) {
  HWND A = Document(u"A"), B = Document(u"B");
  ShowWindow(A, SW_SHOW);
  ShowWindow(B, SW_SHOW);
  SendMessageW(Client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(B), 0);
  SetWindowPos(Frame, nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
  RECT Inside, C;
  GetClientRect(Frame, &Inside);
  GetClientRect(Client, &C);
  EXPECT_EQ(C.right, Inside.right);
  EXPECT_EQ(C.bottom, Inside.bottom);
  auto InClient = [&](HWND W) {
    RECT R;
    GetWindowRect(W, &R);
    MapWindowPoints(nullptr, Client, reinterpret_cast<POINT*>(&R), 2);
    return std::vector<LONG>{R.left, R.top, R.right, R.bottom};
  };
  EXPECT_EQ(ClientArea(B), (std::vector<LONG>{0, 0, C.right, C.bottom}));
  SetWindowPos(Client, nullptr, 20, 30, 300, 200, SWP_NOZORDER);
  EXPECT_EQ(ClientArea(B), (std::vector<LONG>{0, 0, 300, 200}));
  EXPECT_EQ(InClient(A), (std::vector<LONG>{10, 10, 210, 160}));
}

// However a document comes to be maximized, its client area is the client window's whole client area and
// its frame lies outside, clipped away: no row of its caption or borders shows in the client window, and
// a press at the client window's top left corner is a press in the document's client area. Before, the
// document's frame filled the client window and showed its caption there.
TEST_F(MdiClient, AMaximizedDocumentsFrameLiesOutsideTheClientWindow) {
  enum TWay { wMessage, wSystemCommand, wNextDocument, wClientResized };
  for (TWay Way : {wMessage, wSystemCommand, wNextDocument, wClientResized}) {
    SCOPED_TRACE(Way);
    HWND A = Document(u"A"), B = Document(u"B");
    ShowWindow(A, SW_SHOW);
    ShowWindow(B, SW_SHOW);
    if (Way == wSystemCommand)
      SendMessageW(B, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    else
      SendMessageW(Client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(B), 0);
    if (Way == wNextDocument) SendMessageW(Client, WM_MDINEXT, 0, 0);
    if (Way == wClientResized) SetWindowPos(Client, nullptr, 20, 30, 300, 200, SWP_NOZORDER);
    HWND Max = Way == wNextDocument ? A : B;
    ASSERT_TRUE(IsZoomed(Max));
    RECT C;
    GetClientRect(Client, &C);
    EXPECT_EQ(ClientArea(Max), (std::vector<LONG>{0, 0, C.right, C.bottom}));
    KxHeadlessProcessMessages();
    const COLORREF Green = RGB(0, 200, 0);
    Fill(Max, Green);
    POINT O{0, 0};
    ClientToScreen(Client, &O);
    int Other = 0;
    for (int Y = 0; Y < C.bottom; ++Y)
      for (int X = 0; X < C.right; ++X)
        Other += KxHeadlessScreenPixel(O.x + X, O.y + Y) != Green;
    EXPECT_EQ(Other, 0);
    EXPECT_EQ(SendMessageW(Max, WM_NCHITTEST, 0, MAKELPARAM(O.x, O.y)), HTCLIENT);
    DestroyWindow(A);
    DestroyWindow(B);
    SetWindowPos(Client, nullptr, 0, 0, 500, 300, SWP_NOZORDER);
  }
}

} // namespace
