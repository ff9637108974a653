// What the bar-control tests share: an item control that records what its bar control tells it, and a
// form with a toolbar window showing a bar's links, laid out as a row of 30-pixel items.
#pragma once

#include <string>
#include <vector>

#include "BarsTestSupport.h"
#include "platform/window/KxHeadless.h"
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

  bool WantsDouble = false;
  bool Selectable = true;
  bool Customizable = true;
  bool Hidden = false;
  bool Windowed = false;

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
    for (TkxBarControl* C : Toolbars) {
      if (C->Bar()) C->Bar()->SetControl(nullptr);
      C->Free();
    }
    Toolbars.clear();
    if (ActiveBarControl()) kxBarSetActiveBarControl(nullptr);
    BarsFixture::TearDown();
  }

  // A toolbar window on the form at (0, ATop) showing a new bar with a button per name, laid out.
  TkxBarControl* MakeToolbar(const char16_t* ACaption, std::initializer_list<const char16_t*> ANames,
                             Integer ATop = 0) {
    TkxBar* B = Bar(ACaption);
    for (const char16_t* N : ANames)
      B->ItemLinks()->Add(Item(N));
    auto* C = New<TkxBarControl>(Manager);
    Toolbars.push_back(C);
    C->SetBar(B);
    B->SetControl(C);
    C->SetParent(Form);
    C->SetBounds(0, ATop, 200, 22);
    C->SetVisible(true);
    C->HandleNeeded();
    Layout(C);
    return C;
  }
  // Lays the visible links out in a row, 30 pixels each.
  static void Layout(TCustomkxBarControl* C) {
    C->ViewInfo()->Clear();
    Integer X = 0;
    for (TkxBarItemLink* L : C->ItemLinks()->VisibleItems())
      if (auto* I = dynamic_cast<TkxBarItemControl*>(L->Control())) {
        I->FBounds = {X, 0, X + 30, 22};
        C->ViewInfo()->AddItemControlViewInfo(I);
        X += 30;
      }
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
  static LRESULT Key(TCustomkxBarControl* C, Word AKey) {
    return SendMessageW(C->Handle(), WM_KEYDOWN, AKey, 0);
  }

  TkxBarControl* Toolbar = nullptr;
  std::vector<TkxBarControl*> Toolbars;
};

} // namespace barstest
