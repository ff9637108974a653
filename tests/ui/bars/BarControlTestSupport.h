// What the bar-control tests share: an item control that records what its bar control tells it, and a
// form with a toolbar window showing a bar's links, laid out as a row of 30-pixel items.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BarsTestSupport.h"
#include "platform/window/KxHeadless.h"
#include "ui/bars/kxBarSubMenu.h"
#include "ui/bars/kxBarToolbar.h"

namespace barstest {

inline std::vector<std::string>& ItemLog() {
  static std::vector<std::string> Log;
  return Log;
}
// The items painted, apart.
inline std::vector<std::string>& PaintLog() {
  static std::vector<std::string> Log;
  return Log;
}

// Records "<item name> <event>"; selection, customizing and windows follow its switches.
class TTestItemControl : public TkxBarItemControl {
  KX_CLASS(TTestItemControl, TkxBarItemControl)
 public:
  bool WantsDblClick() override { return WantsDouble; }
  void DblClick() override { Note("dblclick"); }
  void MouseEnter(const TShiftState&, Integer, Integer) override { Note("enter"); }
  void MouseLeave() override { Note("leave"); }
  bool CanSelect() override { return Selectable; }
  bool CanCustomize() override { return Customizable; }
  bool IsHiddenForCustomization() override { return Hidden; }
  bool HasWindow() override { return Windowed; }
  void Click(bool AByMouse, Char) override { Note(AByMouse ? "click by mouse" : "click"); }
  void ControlClick(bool, Char) override { Note("press"); }
  void Paint(TgxCanvas*, const TRect&, TkxBarPaintType) override { PaintLog().push_back(Name()); }
  Integer RealHeight() override { return Tall > 0 ? Tall : Inherited::RealHeight(); }

  bool WantsDouble = false;
  bool Selectable = true;
  bool Customizable = true;
  bool Hidden = false;
  bool Windowed = false;
  Integer Tall = 0; // a height of its own when above 0

  std::string Name() const {
    std::string S;
    if (Item())
      for (char16_t C : Item()->Name())
        S += static_cast<char>(C);
    return S;
  }

 private:
  void Note(const char* AWhat) { ItemLog().push_back(Name() + " " + AWhat); }
};

// Lays the visible links of a bar control out in a row, 30 x 22 pixels each, from its client area's left.
inline void LayoutInARow(TCustomkxBarControl* C) {
  C->ViewInfo()->Clear();
  Integer X = 0;
  for (TkxBarItemLink* L : C->ItemLinks()->VisibleItems())
    if (auto* I = dynamic_cast<TkxBarItemControl*>(L->Control())) {
      I->FBounds = {X, 0, X + 30, 22};
      C->ViewInfo()->AddItemControlViewInfo(I);
      X += 30;
    }
}

// A toolbar window 200 x 22 pixels with its items in a row of 30 x 22 pixels each from its left edge.
class TRowToolbar : public TkxBarControl {
  KX_CLASS(TRowToolbar, TkxBarControl)
 public:
  void CalcControlsPositions() override { LayoutInARow(this); }
  Integer GetMinWidth(TkxBarDockingStyle) override { return Length(); }
  Integer GetMaxWidth(TkxBarDockingStyle) override { return Length(); }
  Integer GetMinHeight(TkxBarDockingStyle) override { return 22; }
  Integer GetMaxHeight(TkxBarDockingStyle) override { return 22; }
  void GetSizeForWidth(TkxBarDockingStyle, Integer, TSize& ASize) override { ASize = TSize{Length(), 22}; }
  void GetSizeForHeight(TkxBarDockingStyle, Integer, TSize& ASize, bool) override {
    ASize = TSize{Length(), 22};
  }

 private:
  Integer Length() const {
    const auto N = ItemLinks() ? ItemLinks()->VisibleItems().size() : 0;
    return std::max(static_cast<Integer>(N) * 30, 200);
  }
};

// A bar whose window is a TRowToolbar.
class TRowBar : public TkxBar {
  KX_CLASS(TRowBar, TkxBar)
 public:
  TClass GetControlClass() const override { return TRowToolbar::StaticClass(); }
};

class BarControlFixture : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    for (Integer I = 0; I < RegkxItemList()->Count(); ++I)
      RegkxItemList()->SetItemControlClass(RegkxItemList()->ItemClass(I), TTestItemControl::StaticClass());
    ItemLog().clear();
    Form->SetBounds(100, 100, 400, 300);
    Form->Show();
    Toolbar = MakeToolbar(u"Tools", {u"A", u"B", u"C", u"D"});
  }
  void TearDown() override {
    if (ActiveBarControl()) kxBarSetActiveBarControl(nullptr);
    BarsFixture::TearDown();
  }

  // The window of a new bar with a button per name, shown alone on row ATop / 30 of the top dock.
  TkxBarControl* MakeToolbar(const char16_t* ACaption, std::initializer_list<const char16_t*> ANames,
                             Integer ATop = 0) {
    auto* B = New<TRowBar>(Form);
    static_cast<TComponent*>(B)->SetParentComponent(Manager);
    B->SetCaption(ACaption);
    for (const char16_t* N : ANames)
      B->ItemLinks()->Add(Item(N));
    B->SetDockingStyle(dsTop);
    B->SetRow(ATop / 30);
    B->SetOneOnRow(true);
    B->SetVisible(true);
    return B->Control();
  }
  static void Layout(TCustomkxBarControl* C) { LayoutInARow(C); }
  // A menu window over the links of a new sub item with a button per name, painted like the toolbar,
  // its item controls made. The test frees it after giving the links none.
  TkxBarSubMenuControl* MenuOf(const char16_t* ASubName, std::initializer_list<const char16_t*> ANames,
                               TkxBarSubItem** ASub = nullptr) {
    auto* Sub = Item<TkxBarSubItem>(ASubName);
    for (const char16_t* N : ANames)
      Sub->ItemLinks()->Add(Item(N));
    auto* Menu = New<TkxBarSubMenuControl>(Manager);
    Menu->SetPainter(Toolbar->Painter());
    Menu->SetItemLinks(Sub->ItemLinks());
    Sub->ItemLinks()->SetBarControl(Menu);
    Sub->ItemLinks()->CreateControls();
    if (ASub) *ASub = Sub;
    return Menu;
  }
  TTestItemControl* ControlOf(TCustomkxBarControl* C, const char16_t* AName) {
    for (Integer I = 0; I < C->ItemLinks()->Count(); ++I) {
      TkxBarItemLink* L = C->ItemLinks()->Items(I);
      if (L->Item() && L->Item()->Name() == AName) return dynamic_cast<TTestItemControl*>(L->Control());
    }
    return nullptr;
  }
  TTestItemControl* ControlOf(const char16_t* AName) { return ControlOf(Toolbar, AName); }
  static std::string NameOf(TkxBarItemControl* C) {
    auto* T = dynamic_cast<TTestItemControl*>(C);
    return T ? T->Name() : std::string("none");
  }
  // The screen point of a client point of the toolbar.
  static TPoint ScreenOf(TCustomkxBarControl* C, const TPoint& P) {
    POINT S{P.X, P.Y};
    ClientToScreen(C->Handle(), &S);
    return {S.x, S.y};
  }
  void MoveTo(TCustomkxBarControl* C, const TPoint& P) {
    const TPoint S = ScreenOf(C, P);
    KxHeadlessMouseMove(S.X, S.Y);
    KxHeadlessProcessMessages();
  }
  // A step of a modal loop (RunAtIdleSteps) moving the pointer to P (screen).
  static std::function<void()> MoveTo(const TPoint& P) {
    return [P] { KxHeadlessMouseMove(P.X, P.Y); };
  }
  static LRESULT Key(TCustomkxBarControl* C, Word AKey) {
    return SendMessageW(C->Handle(), WM_KEYDOWN, AKey, 0);
  }

  TkxBarControl* Toolbar = nullptr;
};

// Steps run where a modal loop (a bar's move, a customization drag) waits for input: AStart begins it (the
// press, a move past the drag threshold), each wait of the loop runs the next step, and the wait after the
// last lets the left button go. How many steps ran, and whether the button went up inside the loop.
struct TIdleStepsRun {
  std::size_t Ran = 0;
  bool Released = false;
};
inline TIdleStepsRun RunAtIdleSteps(const std::function<void()>& AStart,
                                    std::vector<std::function<void()>> ASteps) {
  TIdleStepsRun R;
  KxHeadlessSetIdleHandler([&] {
    if (R.Ran < ASteps.size()) {
      ASteps[R.Ran++]();
    } else if (!R.Released) {
      R.Released = true;
      KxHeadlessMouseUp();
    }
  });
  AStart();
  KxHeadlessProcessMessages();
  KxHeadlessSetIdleHandler({});
  return R;
}

} // namespace barstest
