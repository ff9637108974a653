// What the tab-control and controller tests share: a tab control on a borderless form of the headless
// display, drawn by the test painter, with the runtime clock replaced and helpers for scripted input.
#pragma once

#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "platform/runtime/FakeClock.h"
#include "platform/window/KxHeadless.h"
#include "tests/ui/pagecontrol/PCTestSupport.h"
#include "ui/foundation/gxGeometry.h"

namespace pctest {

// The test painter with the header buttons in a line after the row, 2 pixels from the top.
class THeaderTestPainter : public TTestPainter {
  KX_CLASS(THeaderTestPainter, TTestPainter)
 public:
  static constexpr TgxPCStyleID StyleID = 3;
  TgxPCStyleID GetStyleID() override { return StyleID; }
  TgxPCTabsPosition GetTabsPosition() override {
    TgxPCTabsPosition Result = TTestPainter::GetTabsPosition();
    Integer X = Sizes().RowWidth + 4;
    for (Integer I = 0; I < ViewInfo()->NavigatorButtonInfoCount(); ++I) {
      TgxPCCustomHeaderButtonViewInfo* B = ViewInfo()->NavigatorButtonInfos(I);
      B->SetBounds(Bounds(X, 2, B->GetWidth(), 16));
      X += B->GetWidth();
    }
    return Result;
  }
};

class TabControlFixture : public PageControlTest {
 protected:
  void SetUp() override {
    PageControlTest::SetUp();
    RegisterPCPainterClass(THeaderTestPainter::StaticClass());
    SetClock(&Clock);
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(Bounds(100, 100, 500, 300));
  }
  void TearDown() override {
    KxHeadlessMouseUp();
    KxHeadlessMouseUp(VK_MBUTTON);
    for (int Key : {VK_CONTROL, VK_SHIFT, VK_MENU})
      KxHeadlessKeyUp(Key);
    Pump();
    if (Form) FreeObject(Form);
    Pump();
    UnregisterPCPainterClass(THeaderTestPainter::StaticClass());
    PageControlTest::TearDown();
  }
  void Pump() { Application->ProcessMessages(); }
  void Run(Integer AMilliseconds) {
    Clock.Advance(AMilliseconds);
    Pump();
  }
  // A shown tab control at (10, 10) of the form, 400 x 200, with ACount tabs "Tab0" ... and header buttons.
  TgxTabControl* MakeTabControl(Integer ACount) {
    Control = New<TgxTabControl>(Form);
    Control->SetBoundsRect(Bounds(10, 10, 400, 200));
    Control->SetParent(Form);
    Control->SetStyle(THeaderTestPainter::StyleID);
    Control->Properties()->BeginUpdate();
    for (Integer I = 0; I < ACount; ++I)
      Control->Tabs()->Add(u"Tab" + IntToStr(I));
    Control->Properties()->EndUpdate();
    Subject = Control;
    Form->Show();
    Pump();
    return Control;
  }
  TgxCustomTabControlViewInfo* V() const { return Subject->ViewInfo(); }
  // The centre of a laid-out tab or navigator button, in the control's client coordinates.
  TPoint TabCentre(Integer ATabVisibleIndex) const {
    return gxRectCenter(V()->TabViewInfos(ATabVisibleIndex)->GetVisibleRect());
  }
  TPoint ButtonCentre(TgxPCNavigatorButton AButton) const {
    return gxRectCenter(V()->GetNavigatorButtonInfoByType(AButton)->AbsoluteBounds());
  }
  void MoveTo(const TPoint& P) {
    const TPoint S = Subject->ClientToScreen(P);
    KxHeadlessMouseMove(S.X, S.Y);
    Pump();
  }
  void Press(const TPoint& P, int AButton = VK_LBUTTON) {
    MoveTo(P);
    KxHeadlessMouseDown(AButton);
    Pump();
  }
  void Release(int AButton = VK_LBUTTON) {
    KxHeadlessMouseUp(AButton);
    Pump();
  }
  void Click(const TPoint& P, int AButton = VK_LBUTTON) {
    Press(P, AButton);
    if (Subject) Release(AButton);
  }
  void Key(int AKey, int AModifier = 0) {
    KxHeadlessKey(AKey, AModifier);
    Pump();
  }

  TFakeClock Clock;
  TForm* Form = nullptr;
  TgxTabControl* Control = nullptr;
  // The control the input goes to; nil once a test freed it.
  TgxCustomTabControl* Subject = nullptr;
};

} // namespace pctest
