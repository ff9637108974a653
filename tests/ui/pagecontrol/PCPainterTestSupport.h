// What the tab painter tests share: the stand-in tab control drawing through a real painter class, with a
// look-and-feel of its own and a focus the test sets, and sheets that put several controls on one picture.
#pragma once

#include <gtest/gtest.h>

#include "platform/runtime/Owned.h"
#include "tests/ui/pagecontrol/PCTestSupport.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/pagecontrol/gxPCPaintersClassic.h"

namespace pctest {

class TPainterTestControl : public TTestTabControl {
  KX_CLASS(TPainterTestControl, TTestTabControl)
 public:
  void Create(TClass APainterClass) {
    TTestTabControl::Create();
    FLookAndFeel = New<TgxLookAndFeel>(nullptr);
    FLookAndFeel->SetKind(lfStandard);
    FLookAndFeel->SetNativeStyle(false);
    FRealPainter = NewOf<TgxPCCustomPainter>(APainterClass, ViewInfo());
  }
  void Destroy() override {
    Destroying = true;
    FreeAndNil(FRealPainter);
    TTestTabControl::Destroy();
    FreeAndNil(FLookAndFeel);
  }
  TgxPCCustomPainter* GetPainter() override {
    return FRealPainter ? FRealPainter : TTestTabControl::GetPainter();
  }
  TgxLookAndFeel* GetLookAndFeel() override { return FLookAndFeel; }
  bool IsFocused() override { return Focused; }
  TgxLookAndFeel* LookAndFeel() const { return FLookAndFeel; }
  TgxPCCustomPainter* Painter() const { return FRealPainter; }

  // Paints the control into a picture of its size.
  std::unique_ptr<paintertest::Surface> Paint() {
    auto S = std::make_unique<paintertest::Surface>(BoundsRect.Width(), BoundsRect.Height(), clFuchsia);
    FRealPainter->Paint(S->Canvas());
    return S;
  }

  bool Focused = false;

 private:
  TgxLookAndFeel* FLookAndFeel = nullptr;
  TgxPCCustomPainter* FRealPainter = nullptr;
};

// Starts the look-and-feel unit and registers the classic painters as the program does.
class TabPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kxSkinsInitialize();
    gxPCClassicPaintersUnitInitialize();
  }
  void TearDown() override {
    for (auto It = Controls.rbegin(); It != Controls.rend(); ++It)
      (*It)->Free();
    gxPCClassicPaintersUnitFinalize();
  }

 public:
  TPainterTestControl* MakeControl(TClass APainterClass, Integer AWidth, Integer AHeight,
                                   std::initializer_list<const char16_t*> ACaptions) {
    auto* C = New<TPainterTestControl>(APainterClass);
    Controls.push_back(C);
    C->BoundsRect = TRect(0, 0, AWidth, AHeight);
    C->Properties()->BeginUpdate();
    for (const char16_t* Caption : ACaptions)
      C->Properties()->Tabs()->Add(Caption);
    C->Properties()->EndUpdate();
    return C;
  }

 protected:
  std::vector<TPainterTestControl*> Controls;
};

// A picture made of several controls' pictures, each at its place.
class Sheet {
 public:
  Sheet(Integer AWidth, Integer AHeight) : FSurface(AWidth, AHeight, clWhite) {}
  void Put(TPainterTestControl* AControl, Integer X, Integer Y) {
    auto S = AControl->Paint();
    FSurface.Canvas()->CopyRect(TRect(X, Y, X + S->Width(), Y + S->Height()), S->Bitmap()->Canvas(),
                                TRect(0, 0, S->Width(), S->Height()));
  }
  const paintertest::Surface& Surface() const { return FSurface; }

 private:
  paintertest::Surface FSurface;
};

// One sheet of a painter: tabs on each side with the main, hot, pressed, disabled, highlighted and
// focused tabs; a scrolled row with its navigator buttons in all four states; close buttons on every tab.
// With a skin name the controls' look-and-feel is flat and skinned.
inline kxtest::RgbaImage DrawSheet(TabPainterTest& ATest, TClass APainterClass, bool ANative,
                                   const char16_t* ASkinName = nullptr) {
  auto Make = [&](Integer W, Integer H, std::initializer_list<const char16_t*> ACaptions) {
    TPainterTestControl* C = ATest.MakeControl(APainterClass, W, H, ACaptions);
    C->LookAndFeel()->SetNativeStyle(ANative);
    if (ASkinName) {
      C->LookAndFeel()->SetKind(lfFlat);
      C->LookAndFeel()->SetSkinName(ASkinName);
    }
    C->Properties()->SetHotTrack(true);
    C->Properties()->SetShowFrame(true);
    C->RequestLayout();
    return C;
  };
  const Integer S = gxGetValueCurrentDPI(1);
  Sheet Sheet(560 * S, 370 * S);
  const TgxTabPosition Positions[] = {tpTop, tpBottom, tpLeft, tpRight};
  for (Integer I = 0; I < 4; ++I) {
    const bool Side = Positions[I] == tpLeft || Positions[I] == tpRight;
    TPainterTestControl* C = Make((Side ? 130 : 550) * S, (Side ? 200 : 70) * S,
                                  {u"Main", u"Hot", u"Down", u"Off", u"Lit", u"Focus"});
    C->Properties()->SetTabPosition(Positions[I]);
    C->Properties()->SetMultiLine(Side);
    C->Properties()->SetTabIndex(0);
    C->Properties()->SetActivateFocusedTab(false);
    C->Properties()->Tabs()->Tabs(3)->SetEnabled(false);
    C->Properties()->Tabs()->Tabs(4)->SetHighlighted(true);
    C->Focused = true;
    C->ViewInfo()->SetHotTrackTabVisibleIndex(1);
    C->ViewInfo()->SetPressedTabVisibleIndex(2);
    C->ViewInfo()->SetFocusedTabVisibleIndex(5);
    Sheet.Put(C, (Side ? (I - 2) * 140 : 0) * S, (Side ? 160 : I * 80) * S);
  }
  // Navigator buttons: the left arrow disabled at the start, the right one hot, the go dialog pressed.
  TPainterTestControl* N =
      Make(270 * S, 60 * S, {u"First", u"Second", u"Third", u"Fourth", u"Fifth", u"Sixth"});
  TgxPCOptions Options = N->Properties()->Options();
  Options.Include(pcoGoDialog);
  Options.Include(pcoCloseButton);
  N->Properties()->SetOptions(Options);
  N->Properties()->SetTabIndex(1);
  N->ViewInfo()->SetHotTrackNavigatorButton(N->ViewInfo()->GetNavigatorButtonInfoByType(nbBottomRight));
  N->ViewInfo()->SetPressedNavigatorButton(N->ViewInfo()->GetNavigatorButtonInfoByType(nbGoDialog));
  Sheet.Put(N, 280 * S, 160 * S);
  // Close buttons on every tab, the one on the main tab hot.
  TPainterTestControl* B = Make(270 * S, 60 * S, {u"Alpha", u"Beta", u"Gamma"});
  B->Properties()->SetCloseButtonMode(cbmEveryTab);
  B->Properties()->SetTabIndex(1);
  B->ViewInfo()->SetHotTrackTabButton(B->ViewInfo()->TabViewInfos(1)->CloseButtonInfo());
  Sheet.Put(B, 280 * S, 230 * S);
  // Right-to-left navigator: buttons on the left, the tabs scrolled to the end.
  TPainterTestControl* R =
      Make(270 * S, 60 * S, {u"One", u"Two", u"Three", u"Four", u"Five", u"Six", u"Seven"});
  R->Properties()->SetNavigatorPosition(npLeftTop);
  R->Properties()->SetTabIndex(6);
  Sheet.Put(R, 280 * S, 300 * S);
  return Sheet.Surface().Image();
}

} // namespace pctest
