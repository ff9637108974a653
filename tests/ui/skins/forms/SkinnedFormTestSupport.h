// What the skinned-form tests share: the engine running with a skin controller that puts every form in a
// built-in skin (Foggy unless told otherwise), forms made and freed by the fixture, their controllers,
// and the window's own pixels as an image.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/UxTheme.h"
#include "tests/support/GoldenImage.h"
#include "ui/skins/kxSkinsFormControllers.h"
#include "ui/skins/kxSkinsRegistration.h"

namespace skinformtest {

class SkinnedFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kxSkinsInitializeSkins();
    kxSkinsFormInitialize();
    ASSERT_NE(SkinnedControlsControllers(), nullptr);
    FSkinController = New<TkxSkinController>(nullptr);
    FSkinController->SetSkinName(u"Foggy");
    FSkinController->SetUseSkins(true);
  }
  void TearDown() override {
    for (TObject* AObject : FOwned)
      FreeObject(AObject);
    FOwned.clear();
    Application->ProcessMessages();
    FreeObject(FSkinController);
    KxSetVisualStyles(TRUE);
    kxSkinsFormFinalize();
  }

  // A form of that border style and those caption icons, at (100, 100), 320 x 200, shown (or only with a
  // window when AShow is false).
  template <class T = TForm>
  T* MakeForm(TFormBorderStyle AStyle = bsSizeable,
              TBorderIcons AIcons = TBorderIcons{biSystemMenu, biMinimize, biMaximize}, bool AShow = true) {
    T* AForm = New<T>(nullptr);
    FOwned.push_back(AForm);
    AForm->SetBorderStyle(AStyle);
    AForm->SetBorderIcons(AIcons);
    AForm->SetBoundsRect(Bounds(100, 100, 320, 200));
    AForm->SetCaption(u"Skinned form");
    AForm->HandleNeeded();
    if (AShow) AForm->Show();
    Application->ProcessMessages();
    return AForm;
  }
  static TkxSkinCustomFormController* ControllerOf(TWinControl* AControl) {
    return dynamic_cast<TkxSkinCustomFormController*>(
        SkinnedControlsControllers()->GetControllerByControl(AControl));
  }
  // The controller's layout worked out again from the window as it is now.
  static TkxSkinFormNonClientAreaInfo* Layout(TWinControl* AControl) {
    TkxSkinCustomFormController* AController = ControllerOf(AControl);
    if (!AController) return nullptr;
    AController->CalculateViewInfo();
    return AController->ViewInfo();
  }
  // Replaces the window's styles (the frame is recalculated).
  static void SetStyles(HWND AWnd, DWORD AStyle, DWORD AExStyle) {
    SetWindowLongW(AWnd, GWL_STYLE, static_cast<LONG>(AStyle));
    SetWindowLongW(AWnd, GWL_EXSTYLE, static_cast<LONG>(AExStyle));
    SetWindowPos(AWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    Application->ProcessMessages();
  }
  // The window's own pixels, frame included.
  static kxtest::RgbaImage WindowPixels(HWND AWnd) {
    RECT R{};
    GetWindowRect(AWnd, &R);
    kxtest::RgbaImage AImage(R.right - R.left, R.bottom - R.top);
    for (int Y = 0; Y < AImage.Height; ++Y)
      for (int X = 0; X < AImage.Width; ++X) {
        const COLORREF C = KxHeadlessWindowPixel(AWnd, X, Y);
        AImage.Set(X, Y, GetRValue(C), GetGValue(C), GetBValue(C));
      }
    return AImage;
  }
  // A screen point at (X, Y) of the window's corner.
  static POINT At(HWND AWnd, int X, int Y) {
    RECT R{};
    GetWindowRect(AWnd, &R);
    return POINT{R.left + X, R.top + Y};
  }

  TkxSkinController* FSkinController = nullptr;
  std::vector<TObject*> FOwned;
};

} // namespace skinformtest
