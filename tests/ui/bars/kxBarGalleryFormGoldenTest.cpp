// Pictures of the gallery form with its bars (BarsGalleryForm.h) in each paint style at 96 and 144 DPI:
// the main menu's File open with its Recent sub-menu open beside it, and the panel's context menu opened
// by a right click through the message queue; the toolbar's edit shows its text and the combo its entry.
#include "BarsGalleryForm.h"
#include "BarsGalleryTest.h"
#include "SubMenuTestSupport.h"
#include "platform/runtime/Finally.h"
#include "platform/window/KxHeadless.h"
#include "ui/bars/kxBarSubMenu.h"

using namespace barstest;

namespace {

class GalleryFormPictures : public TGalleryTest {
 protected:
  void TearDown() override {
    KxHeadlessSetIdleHandler(nullptr);
    if (ActiveBarControl()) kxBarSetActiveBarControl(nullptr);
    TGalleryTest::TearDown();
  }
  static TkxBarSubMenuControl* MenuOf(TkxBarSubItem* S) {
    return dynamic_cast<TkxBarSubMenuControl*>(S->ItemLinks()->BarControl());
  }
  static TRect WindowRect(HWND H) {
    RECT R{};
    GetWindowRect(H, &R);
    return {R.left, R.top, R.right, R.bottom};
  }
  static TRect Union(const TRect& A, const TRect& B) {
    return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
            std::max(A.Bottom, B.Bottom)};
  }
  // The edit's text and the combo's entry as the toolbar shows them.
  static void ExpectEditAndComboShown(const TBarsGalleryWithBars& G) {
    EXPECT_EQ(G.Find->Text(), u"Quarterly report");
    EXPECT_EQ(G.Size->Text(), u"12");
  }
  TMenuLookAndFeel LookAndFeel;
};

TEST_P(GalleryFormPictures, MainMenuWithASubMenuOpenAndThePanelsContextMenu) {
  TBarsGalleryWithBars G(GetParam().Style, 20, 20);
  ExpectEditAndComboShown(G);

  // File opened by a click on the menu bar, Recent by Right from its item.
  const TRect FileAt = G.MainMenu->GetItemScreenRect(TGalleryForm::ControlOf(G.MainMenu, u"&File"));
  KxHeadlessClick((FileAt.Left + FileAt.Right) / 2, (FileAt.Top + FileAt.Bottom) / 2);
  Application->ProcessMessages();
  TkxBarSubMenuControl* FileMenu = MenuOf(G.File);
  ASSERT_NE(FileMenu, nullptr);
  auto* RecentControl = dynamic_cast<TkxBarItemControl*>(G.File->ItemLinks()->Items(2)->Control());
  ASSERT_NE(RecentControl, nullptr);
  FileMenu->SetKeySelectedItem(RecentControl);
  SendMessageW(FileMenu->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
  Application->ProcessMessages();
  TkxBarSubMenuControl* RecentMenu = MenuOf(G.Recent);
  ASSERT_NE(RecentMenu, nullptr);
  EXPECT_EQ(RecentMenu->ParentBar(), FileMenu);
  // Beside File's menu, not over it, and its top item level with Recent.
  const TRect FileRect = WindowRect(FileMenu->Handle()), RecentRect = WindowRect(RecentMenu->Handle());
  EXPECT_TRUE(RecentRect.Left >= FileRect.Right - 4 || RecentRect.Right <= FileRect.Left + 4);
  G.Redraw();
  for (TkxBarSubMenuControl* M : {FileMenu, RecentMenu})
    RedrawWindow(M->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  Application->ProcessMessages();
  const TRect MenusRect = Union(G.ScreenRect(), Union(FileRect, RecentRect));
  const kxtest::RgbaImage Menus = ScreenOf(MenusRect);
  // The selected items, Recent and the sub-menu's first, lie on the selection at their right ends, not
  // on the menu's face, where the highlighted caption would not show (the XP painter filled only the
  // empty glyph cell).
  for (TkxBarSubMenuControl* M : {FileMenu, RecentMenu}) {
    TkxBarItemControl* Selected = M->SelectedControl();
    ASSERT_NE(Selected, nullptr);
    const TRect& B = Selected->ItemBounds();
    const TPoint At = M->ClientToScreen(TPoint(B.Right - TGalleryForm::Scaled(4), (B.Top + B.Bottom) / 2));
    const std::uint8_t* Px = Menus.At(At.X - MenusRect.Left, At.Y - MenusRect.Top);
    EXPECT_NE(RGB(Px[0], Px[1], Px[2]), static_cast<COLORREF>(GetSysColor(COLOR_BTNFACE)))
        << (M == FileMenu ? "File" : "Recent");
  }
  SendMessageW(RecentMenu->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  SendMessageW(FileMenu->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  Application->ProcessMessages();
  if (ActiveBarControl()) kxBarSetActiveBarControl(nullptr);
  ASSERT_EQ(MenuOf(G.File), nullptr);

  // The context menu: a right click on the panel goes through the queue; the menu's own loop runs the
  // idle step, which takes the picture and closes the menu.
  kxtest::RgbaImage Context;
  TRect ContextRect{};
  int Steps = 0;
  KxHeadlessSetIdleHandler([&] {
    if (Steps++ > 0 || !G.Context->SubMenuControl()) return;
    HWND H = G.Context->SubMenuControl()->Handle();
    RedrawWindow(H, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    ContextRect = WindowRect(H);
    Context = ScreenOf(Union(G.ScreenRect(), ContextRect));
    KxHeadlessKey(VK_ESCAPE);
  });
  auto NoIdle = Finally([] { KxHeadlessSetIdleHandler(nullptr); });
  const TPoint Click = G.Panel->ClientToScreen(TPoint(TGalleryForm::Scaled(260), TGalleryForm::Scaled(30)));
  KxHeadlessClick(Click.X, Click.Y, VK_RBUTTON);
  Application->ProcessMessages();
  ASSERT_GT(Steps, 0);
  EXPECT_FALSE(G.Context->Visible());
  // Opened at the click.
  EXPECT_EQ(ContextRect.Left, Click.X);
  EXPECT_EQ(ContextRect.Top, Click.Y);
  ExpectEditAndComboShown(G);

  EXPECT_TRUE(
      kxtest::MatchesGolden(Sheet({&Menus, &Context}, false, RGB(255, 255, 255)), Golden("galleryform")));
}

INSTANTIATE_TEST_SUITE_P(, GalleryFormPictures, GalleryCases(), GalleryCaseName);

} // namespace
