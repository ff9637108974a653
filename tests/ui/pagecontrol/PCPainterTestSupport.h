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

} // namespace pctest
