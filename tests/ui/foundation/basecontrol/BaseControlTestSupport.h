// What the base-control tests share: a painter that draws borders and bar parts in flat colours, a
// control whose bar wishes, scrolling and painting a test can script, and a form on the headless display.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "ui/foundation/basecontrol/gxControlsBase.h"
#include "ui/foundation/basecontrol/gxControlsWindowedScrollBars.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace basecontroltest {

// Flat colours, so that pixels say which part drew them.
constexpr TColor kBorderColor = TColor(0x00804000);
constexpr TColor kContentColor = TColor(0x0000C0FF);
constexpr TColor kGripColor = TColor(0x00FF00FF);
constexpr TColor kBarBackgroundColor = TColor(0x00C0C0C0);
constexpr TColor kArrowColor = TColor(0x00008000);
constexpr TColor kThumbColor = TColor(0x00800000);
constexpr TColor kPageColor = TColor(0x00E0E0E0);

// A skin painter of flat rectangles: a 2-pixel border, bar parts each in one colour.
class TBaseControlTestPainter : public TgxCustomLookAndFeelPainter {
  KX_CLASS(TBaseControlTestPainter, TgxCustomLookAndFeelPainter)
 public:
  String LookAndFeelName() override { return u"BaseControlTest"; }
  TgxLookAndFeelStyle LookAndFeelStyle() override { return lfsSkin; }
  Integer BorderSize() override { return 2; }
  void DrawBorder(TgxCanvas* ACanvas, const TRect& R) override {
    ACanvas->FrameRect(R, kBorderColor, BorderSize());
  }
  TColor DefaultSizeGripAreaColor() override { return kGripColor; }
  Integer ScrollBarMinimalThumbSize(bool) override { return 8; }
  void DrawScrollBarBackground(TgxCanvas* ACanvas, const TRect& R, bool) override {
    ACanvas->FillRect(R, kBarBackgroundColor);
  }
  void DrawScrollBarPart(TgxCanvas* ACanvas, bool, const TRect& R, TgxScrollBarPart APart,
                         TgxButtonState) override {
    if (R.IsEmpty()) return;
    switch (APart) {
    case sbpLineUp:
    case sbpLineDown:
      ACanvas->FillRect(R, kArrowColor);
      break;
    case sbpThumbnail:
      ACanvas->FillRect(R, kThumbColor);
      break;
    case sbpPageUp:
    case sbpPageDown:
      ACanvas->FillRect(R, kPageColor);
      break;
    default:
      break;
    }
  }
};

// Registers the test painter once for the test binary; true when it is there.
inline bool EnsureTestPainter() {
  kxSkinsInitialize();
  TgxLookAndFeelPaintersManager* Manager = gxLookAndFeelPaintersManager();
  if (!Manager) return false;
  if (!Manager->GetPainter(u"BaseControlTest")) Manager->Register(New<TBaseControlTestPainter>());
  return Manager->GetPainter(u"BaseControlTest") != nullptr;
}

// Hidden unless a test says otherwise: one page covers the range.
struct TBarWish {
  Integer Min = 0, Max = 0, Page = 1, Pos = 0;
  bool AllowShow = true, AllowHide = true;
};

// A windowed bar that counts how often it draws itself.
class TCountingScrollBar : public TgxControlScrollBar {
  KX_CLASS(TCountingScrollBar, TgxControlScrollBar)
 public:
  Integer Paints = 0;

 protected:
  void DoPaint(TgxCanvas* ACanvas) override {
    ++Paints;
    Inherited::DoPaint(ACanvas);
  }
};

// A control that asks for the bars a test describes, records its scrolling and the messages it gets,
// and paints its client bounds in one colour.
class TTestControl : public TgxControl {
  KX_CLASS(TTestControl, TgxControl)
 public:
  void Create(TComponent* AOwner) override {
    Inherited::Create(AOwner);
    LookAndFeel()->SetNativeStyle(false);
    LookAndFeel()->SetSkinName(u"BaseControlTest");
  }

  // Called for every pass of the bar calculation; the default describes H and V.
  std::function<void(TTestControl*)> OnInitScrollBars;
  TBarWish H, V;
  bool PixelBars = false;
  TgxMouseWheelScrollingKind WheelKind = mwskVertical;
  bool UseWheelKind = false;
  Integer CalculationPasses = 0;
  Integer Calculations = 0;
  struct TScrollCall {
    TScrollBarKind Kind;
    TScrollCode Code;
    Integer Pos;
  };
  std::vector<TScrollCall> Scrolls;
  std::vector<UINT> Messages;
  std::vector<bool> ErasesToMemory; // per WM_ERASEBKGND: its DC equals its second parameter
  Integer Paints = 0;
  std::function<void(TTestControl*)> OnMouseDownHook;

  using TgxControl::DoMouseWheel;
  using TgxControl::DragAndDropState;
  using TgxControl::SetScrollBarInfo;
  void Describe() {
    SetScrollBarInfo(sbHorizontal, H.Min, H.Max, 1, H.Page, H.Pos, H.AllowShow, H.AllowHide);
    SetScrollBarInfo(sbVertical, V.Min, V.Max, 1, V.Page, V.Pos, V.AllowShow, V.AllowHide);
  }

 protected:
  void InitScrollBarsParameters() override {
    ++CalculationPasses;
    if (OnInitScrollBars)
      OnInitScrollBars(this);
    else
      Describe();
  }
  TClass GetScrollBarClass(TScrollBarKind) override { return TCountingScrollBar::StaticClass(); }
  void InitScrollBarsParametersCache() override { ++Calculations; }
  bool IsPixelScrollBar(TScrollBarKind) override { return PixelBars; }
  TgxMouseWheelScrollingKind GetMouseWheelScrollingKind() override {
    return UseWheelKind ? WheelKind : TgxControl::GetMouseWheelScrollingKind();
  }
  void Scroll(TScrollBarKind AKind, TScrollCode ACode, Integer& APos) override {
    Scrolls.push_back({AKind, ACode, APos});
  }
  void DoPaint() override {
    Inherited::DoPaint();
    ++Paints;
    // All of the bounds: what shows of it says how the canvas was clipped.
    Canvas()->FillRect(Bounds(), kContentColor);
  }
  void WndProc(TMessage& Message) override {
    Messages.push_back(Message.Msg);
    if (Message.Msg == WM_ERASEBKGND)
      ErasesToMemory.push_back(Message.WParam == static_cast<WPARAM>(Message.LParam));
    Inherited::WndProc(Message);
  }
  void BeforeMouseDown(TMouseButton AButton, TShiftState AShift, Integer X, Integer Y) override {
    Inherited::BeforeMouseDown(AButton, AShift, X, Y);
    if (OnMouseDownHook) OnMouseDownHook(this);
  }
};

// A borderless form at (100, 100) on the headless display, freed after the test.
class BaseControlFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(EnsureTestPainter());
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(Bounds(100, 100, 400, 300));
  }
  void TearDown() override {
    KxHeadlessSetIdleHandler(nullptr);
    if (Form) FreeObject(Form);
    Pump();
    EXPECT_EQ(GetCapture(), nullptr) << "a capture outlived the test";
  }
  void Pump() { Application->ProcessMessages(); }
  template <class T = TTestControl> T* MakeControl(const TRect& R) {
    T* Control = New<T>(Form);
    Control->SetBoundsRect(R);
    Control->SetParent(Form);
    return Control;
  }
  void ShowForm() {
    Form->Show();
    Pump();
  }
  TPoint ScreenOf(TControl* C, Integer X, Integer Y) { return C->ClientToScreen(TPoint(X, Y)); }

  TForm* Form = nullptr;
};

} // namespace basecontroltest
