// What the feedback-window tests share: borderless backdrop forms on the headless display that record
// the mouse presses they get, and the composed screen as an image.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"

namespace popuptest {

// A form that counts the left-button presses that reach it and records the caption states it is told
// to show.
class TBackdropForm : public TForm {
  KX_CLASS(TBackdropForm, TForm)
 public:
  Integer Presses = 0;
  std::vector<bool> CaptionActive;

 protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_LBUTTONDOWN) ++Presses;
    if (Message.Msg == WM_NCACTIVATE) CaptionActive.push_back(Message.WParam != 0);
    Inherited::WndProc(Message);
  }
};

// The composed screen in R (screen coordinates) pasted into AImage at R's offset from AOrigin; what falls
// outside the image is left out.
inline void PasteScreen(kxtest::RgbaImage& AImage, const TPoint& AOrigin, const TRect& R) {
  const std::vector<COLORREF> APixels = KxHeadlessCaptureScreen(R);
  for (Integer Y = 0; Y < R.Height(); ++Y)
    for (Integer X = 0; X < R.Width(); ++X) {
      const Integer AX = R.Left - AOrigin.X + X, AY = R.Top - AOrigin.Y + Y;
      if (AX < 0 || AY < 0 || AX >= AImage.Width || AY >= AImage.Height) continue;
      const COLORREF C = APixels[static_cast<std::size_t>(Y * R.Width() + X)];
      AImage.Set(AX, AY, GetRValue(C), GetGValue(C), GetBValue(C));
    }
}

// The composed screen in R as an opaque image.
inline kxtest::RgbaImage ScreenImage(const TRect& R) {
  kxtest::RgbaImage AImage(R.Width(), R.Height());
  PasteScreen(AImage, R.TopLeft(), R);
  return AImage;
}

inline COLORREF ScreenPixel(Integer X, Integer Y) {
  return KxHeadlessScreenPixel(X, Y);
}

// Frees what a test made, newest first, and runs the queue after each test.
class PopupFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    for (TObject* AObject : FObjects)
      AObject->Free();
    Application->ProcessMessages();
  }
  template <class T> T* Keep(T* AObject) {
    FObjects.insert(FObjects.begin(), AObject);
    return AObject;
  }
  // Borderless at R, painted in one colour (or by APaint on its canvas); hidden.
  TBackdropForm* MakeBackdrop(const TRect& R, TColor AColor = clWhite,
                              std::function<void(TCanvas*)> APaint = nullptr) {
    auto* AForm = Keep(New<TBackdropForm>(Application));
    AForm->SetPosition(poDesigned);
    AForm->SetBorderStyle(bsNone);
    AForm->SetColor(AColor);
    AForm->SetBoundsRect(R);
    if (APaint) AForm->OnPaint = [AForm, APaint](TObject*) { APaint(AForm->Canvas()); };
    return AForm;
  }
  // The same, shown and active.
  TBackdropForm* ShowBackdrop(const TRect& R, TColor AColor = clWhite,
                              std::function<void(TCanvas*)> APaint = nullptr) {
    TBackdropForm* AForm = MakeBackdrop(R, AColor, std::move(APaint));
    AForm->Show();
    Application->ProcessMessages();
    return AForm;
  }
  void Pump() { Application->ProcessMessages(); }

  std::vector<TObject*> FObjects;
};

} // namespace popuptest
