// The picture of an open popup menu at 96 and 144 DPI: a side bar its OnPaintBar paints left of the
// items, and a group begun by the third item.
#include "BarsToolbarGallery.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FakeClock.h"
#include "tests/support/GoldenImage.h"
#include "ui/bars/kxBarPopupMenu.h"
#include "ui/bars/kxBarSubMenu.h"

using namespace barstest;

namespace {

// Opens a popup menu on a small form and compares the screen pixels of its window with a stored
// picture, once per DPI value. SetUp puts the fake clock and the DPI in place before the bars and
// the form are made, and TearDown undoes this in reverse order. The test shows the menu without
// waiting, lets it paint and then captures it.
class PopupMenuPicture : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    SetClock(&Clock);
    Dpi = std::make_unique<TScreenDpi>(GetParam());
    kxBarsInitialize();
    Form = New<TForm>(Application);
    Form->SetBounds(0, 0, 300, 200);
    Form->Show();
    Manager = New<TkxBarManager>(Form);
    Manager->SetStyle(bmsEnhanced);
  }
  void TearDown() override {
    FreeObject(Form);
    Dpi.reset();
    // Clock is a member of the fixture, so it must be unset before the fixture is destroyed.
    SetClock(nullptr);
  }
  TkxBarButton* Button(const char16_t* ACaption) {
    auto* B = New<TkxBarButton>(Form);
    B->SetCaption(ACaption);
    return B;
  }

  TFakeClock Clock;
  std::unique_ptr<TScreenDpi> Dpi;
  TForm* Form = nullptr;
  TkxBarManager* Manager = nullptr;
};

TEST_P(PopupMenuPicture, SideBarAndGroup) {
  auto* Menu = New<TkxBarPopupMenu>(Form);
  Menu->ItemLinks()->Add(Button(u"Open"));
  Menu->ItemLinks()->Add(Button(u"Save"));
  Menu->ItemLinks()->Add(Button(u"Close"))->SetBeginGroup(true);
  // The side bar scales with the DPI: 20 at 96, 20 * 144 / 96 = 30 at 144.
  Menu->SetBarSize(MulDiv(20, GetParam(), 96));
  // Navy with a lighter strip along its left edge.
  Menu->OnPaintBar = [](TObject*, TgxCanvas* ACanvas, const TRect& R) {
    HDC DC = ACanvas->Handle();
    HBRUSH Navy = CreateSolidBrush(RGB(0, 0, 128));
    HBRUSH Light = CreateSolidBrush(RGB(96, 128, 224));
    RECT All{R.Left, R.Top, R.Right, R.Bottom};
    FillRect(DC, &All, Navy);
    // Integer division rounds the strip down: a width of 20 gives 5, 30 gives 7.
    RECT Strip{R.Left, R.Top, R.Left + R.Width() / 4, R.Bottom};
    FillRect(DC, &Strip, Light);
    DeleteObject(Navy);
    DeleteObject(Light);
  };
  // With these arguments the call returns while the menu is still open, so its window can be
  // captured below.
  Menu->PopupEx(40, 30, 0, 0, false, nullptr, false, nullptr);
  TkxBarSubMenuControl* Window = Menu->SubMenuControl();
  ASSERT_NE(Window, nullptr);
  // The window's text is the popup menu's.
  EXPECT_EQ(Window->Font()->Height(), Menu->Font()->Height());
  // Pending paints must run before the screen is read.
  ProcessPaintMessages();
  RECT R{};
  GetWindowRect(Window->Handle(), &R);
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::ScreenImage(R.left, R.top, R.right, R.bottom),
                                    "bars_popup_sidebar_" + std::to_string(GetParam()) + ".png"));
  Window->Hide();
}

INSTANTIATE_TEST_SUITE_P(Dpi, PopupMenuPicture, ::testing::Values(96, 144),
                         [](const auto& AInfo) { return std::to_string(AInfo.param); });

} // namespace
