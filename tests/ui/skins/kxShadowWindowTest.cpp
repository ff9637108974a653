#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/foundation/gxControlsMisc.h"
#include "ui/skins/kxShadowWindow.h"
#include "ui/skins/kxSkinsCore.h"

namespace {

// Turns the system's drop-shadow setting on or off for the test's life, as the system information sees it.
class DropShadowSetting {
 public:
  explicit DropShadowSetting(bool AOn) {
    BOOL AWas = FALSE;
    SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &AWas, 0);
    FWas = AWas != FALSE;
    Set(AOn);
  }
  ~DropShadowSetting() { Set(FWas); }
  DropShadowSetting(const DropShadowSetting&) = delete;
  DropShadowSetting& operator=(const DropShadowSetting&) = delete;

 private:
  static void Set(bool AOn) {
    SystemParametersInfoW(SPI_SETDROPSHADOW, 0, AOn ? reinterpret_cast<void*>(1) : nullptr, SPIF_SENDCHANGE);
    KxHeadlessProcessMessages();
    if (TkxSystemInfo* AInfo = kxSystemInfo()) AInfo->UpdateCache(SPI_SETDROPSHADOW);
  }
  bool FWas = false;
};

// An owner form at (40, 40), 160 x 100, white, shown.
struct OwnerForm {
  TOwned<TForm> Form = MakeOwned<TForm>(nullptr);
  OwnerForm() {
    Form->SetBorderStyle(bsNone);
    Form->SetPosition(poDesigned);
    Form->SetColor(clWhite);
    Form->SetBounds(40, 40, 160, 100);
    Form->Show();
    KxHeadlessProcessMessages();
  }
};

DWORD ExStyleOf(HWND AWnd) {
  return static_cast<DWORD>(GetWindowLongPtrW(AWnd, GWL_EXSTYLE));
}
DWORD StyleOf(HWND AWnd) {
  return static_cast<DWORD>(GetWindowLongPtrW(AWnd, GWL_STYLE));
}

// The window is a disabled, owned popup; layered exactly when transparent shadows can be used, and topmost
// exactly when its owner is.
TEST(kxCustomShadowWindow, WindowStylesFollowTheOwnerAndTheShadowSetting) {
  const struct {
    bool DropShadow;
    bool OwnerTopmost;
    bool Layered;
  } kCases[] = {{true, false, true}, {true, true, true}, {false, false, false}, {false, true, false}};
  for (const auto& C : kCases) {
    SCOPED_TRACE(testing::Message() << "shadows " << C.DropShadow << ", owner topmost " << C.OwnerTopmost);
    DropShadowSetting ASetting(C.DropShadow);
    OwnerForm AOwner;
    if (C.OwnerTopmost)
      SetWindowPos(AOwner.Form->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    TOwned<TkxCustomShadowWindow> AShadow = MakeOwned<TkxCustomShadowWindow>(AOwner.Form.get());
    EXPECT_EQ(AShadow->Transparent(), C.Layered);
    EXPECT_FALSE(AShadow->Enabled());
    EXPECT_TRUE(AShadow->ControlStyle().Contains(csOverrideStylePaint));
    EXPECT_FALSE(AShadow->HandleAllocated());
    const HWND AWnd = AShadow->Handle();
    EXPECT_EQ(StyleOf(AWnd) & (WS_POPUP | WS_CHILD | WS_CAPTION | WS_DISABLED), WS_POPUP | WS_DISABLED);
    EXPECT_EQ((ExStyleOf(AWnd) & WS_EX_LAYERED) != 0, C.Layered);
    EXPECT_EQ((ExStyleOf(AWnd) & WS_EX_TOPMOST) != 0, C.OwnerTopmost);
    EXPECT_EQ(GetWindow(AWnd, GW_OWNER), AOwner.Form->Handle());
    EXPECT_EQ(SendMessageW(AWnd, WM_NCHITTEST, 0, MAKELPARAM(50, 50)), HTTRANSPARENT);
  }
}

// Shown, the shadow sits right behind its owner without taking the activation; hidden, it has no handle.
TEST(kxCustomShadowWindow, ShowPlacesItBehindTheOwnerAndHideDestroysTheHandle) {
  DropShadowSetting ASetting(true);
  OwnerForm AOwner;
  const HWND AActive = GetActiveWindow();
  TOwned<TkxCustomShadowWindow> AShadow = MakeOwned<TkxCustomShadowWindow>(AOwner.Form.get());
  AShadow->SetBounds(46, 46, 160, 100);
  EXPECT_FALSE(AShadow->GetVisible());
  AShadow->Show();
  EXPECT_TRUE(AShadow->GetVisible());
  EXPECT_EQ(GetWindow(AOwner.Form->Handle(), GW_HWNDNEXT), AShadow->Handle());
  EXPECT_EQ(GetActiveWindow(), AActive);
  AShadow->Hide();
  EXPECT_FALSE(AShadow->HandleAllocated());
  EXPECT_FALSE(AShadow->GetVisible());
}

// The screen around a white owner with its shadow 6 pixels down and right: the mask's soft edge shows
// to the right of and below the owner, over the grey desktop.
TEST(kxCustomShadowWindow, TransparentShadowShowsTheMaskAroundTheOwner) {
  DropShadowSetting ASetting(true);
  OwnerForm AOwner;
  TOwned<TkxCustomShadowWindow> AShadow = MakeOwned<TkxCustomShadowWindow>(AOwner.Form.get());
  ASSERT_TRUE(AShadow->Transparent());
  AShadow->SetBounds(46, 46, 160, 100);
  AShadow->Show();
  KxHeadlessProcessMessages();
  const RECT AArea{30, 30, 220, 160};
  const std::vector<COLORREF> APixels = KxHeadlessCaptureScreen(AArea);
  kxtest::RgbaImage AImage(AArea.right - AArea.left, AArea.bottom - AArea.top);
  for (int Y = 0; Y < AImage.Height; ++Y)
    for (int X = 0; X < AImage.Width; ++X) {
      const COLORREF C = APixels[static_cast<std::size_t>(Y * AImage.Width + X)];
      AImage.Set(X, Y, GetRValue(C), GetGValue(C), GetBValue(C));
    }
  EXPECT_TRUE(kxtest::MatchesGolden(AImage, "kxShadowWindow_transparent.png"));
}

// Without drop shadows the window is opaque and painted in the 3D dark-shadow colour.
TEST(kxCustomShadowWindow, OpaqueShadowIsPaintedInTheDarkShadowColour) {
  DropShadowSetting ASetting(false);
  OwnerForm AOwner;
  TOwned<TkxCustomShadowWindow> AShadow = MakeOwned<TkxCustomShadowWindow>(AOwner.Form.get());
  ASSERT_FALSE(AShadow->Transparent());
  AShadow->SetBounds(46, 46, 160, 100);
  AShadow->Show();
  KxHeadlessProcessMessages();
  UpdateWindow(AShadow->Handle());
  const COLORREF AExpected = GetSysColor(COLOR_3DDKSHADOW);
  EXPECT_EQ(KxHeadlessWindowPixel(AShadow->Handle(), 159, 99), AExpected);
  EXPECT_EQ(KxHeadlessScreenPixel(46 + 159, 46 + 99), AExpected); // beyond the owner
  EXPECT_EQ(KxHeadlessScreenPixel(100, 100), RGB(255, 255, 255)); // the owner covers the rest
}

} // namespace
