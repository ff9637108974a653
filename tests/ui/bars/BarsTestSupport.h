// What the bar-manager tests share: a form with a manager, an item-control class that records what its
// link and item tell it, registered for every item class, and small builders.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "ui/bars/kxBar.h"
#include "ui/skins/gxLookAndFeels.h"

namespace barstest {

inline std::vector<std::string>& ControlLog() {
  static std::vector<std::string> Log;
  return Log;
}

// Records "<caption of the link's item> <event>" for each notification.
class TRecordingItemControl : public TkxBarItemControlBase {
  KX_CLASS(TRecordingItemControl, TkxBarItemControlBase)
 public:
  void Create(TkxBarItemLink* AItemLink) override {
    Inherited::Create(AItemLink);
    Note("created");
  }
  void Destroy() override {
    Note("destroyed");
    Inherited::Destroy();
  }
  void BeginGroupChanged() override { Note("begingroup"); }
  void CaptionChanged() override { Note("caption"); }
  void EnabledChanged() override { Note("enabled"); }
  void GlyphChanged() override { Note("glyph"); }
  void PaintStyleChanged() override { Note("paintstyle"); }
  void VisibleChanged() override { Note("visible"); }
  void WidthChanged() override { Note("width"); }
  void Repaint() override { Note("repaint"); }

 private:
  void Note(const char* AWhat) {
    std::string Name;
    if (ItemLink() && ItemLink()->Item())
      for (char16_t C : ItemLink()->Item()->Name())
        Name += static_cast<char>(C);
    ControlLog().push_back(Name + " " + AWhat);
  }
};

// The keyboard state: the given keys held, every other key up.
inline void SetHeldKeys(const std::vector<Word>& ADown) {
  BYTE Keys[256] = {};
  for (Word K : ADown)
    Keys[K] = 0x80;
  SetKeyboardState(Keys);
}

class BarsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    kxBarsInitialize();
    SavedControlClasses.clear();
    for (Integer I = 0; I < RegkxItemList()->Count(); ++I) {
      SavedControlClasses.push_back(RegkxItemList()->ItemControlClass(I));
      RegkxItemList()->SetItemControlClass(RegkxItemList()->ItemClass(I),
                                           TRecordingItemControl::StaticClass());
    }
    ControlLog().clear();
    Form = New<TForm>(Application);
    static_cast<TComponent*>(Form)->SetName(u"MainForm");
    Manager = New<TkxBarManager>(Form);
    Manager->SetName(u"BarManager1");
    // The standard look paints without recent items; most tests want them.
    Manager->SetStyle(bmsEnhanced);
  }
  void TearDown() override {
    FreeObject(Form);
    RestoreItemControlClasses();
  }
  // The registry's own control classes come back. A bar window lays out only item controls, so a test
  // that wants laid-out links on a bar window (sizes, places) puts them back before making its bars.
  void RestoreItemControlClasses() {
    for (Integer I = 0; I < RegkxItemList()->Count(); ++I)
      RegkxItemList()->SetItemControlClass(RegkxItemList()->ItemClass(I),
                                           SavedControlClasses[static_cast<std::size_t>(I)]);
  }

  template <class T = TkxBarButton> T* Item(const char16_t* AName, const char16_t* ACaption = nullptr) {
    auto* I = New<T>(Form);
    I->SetName(AName);
    I->SetCaption(ACaption ? String(ACaption) : String(AName));
    I->SetCategory(0);
    return I;
  }
  TkxBar* Bar(const char16_t* ACaption) {
    TkxBar* B = Manager->Bars()->Add();
    B->SetCaption(ACaption);
    return B;
  }
  // The names of the items of a list of links, blank-separated.
  static std::string Names(const std::vector<TkxBarItemLink*>& ALinks) {
    std::string S;
    for (TkxBarItemLink* L : ALinks) {
      if (!S.empty()) S += ' ';
      for (char16_t C : L->Item() ? L->Item()->Name() : String(u"?"))
        S += static_cast<char>(C);
    }
    return S;
  }
  static std::string Names(TkxBarItemLinks* ALinks) {
    std::vector<TkxBarItemLink*> L;
    for (Integer I = 0; I < ALinks->Count(); ++I)
      L.push_back(ALinks->Items(I));
    return Names(L);
  }

  TForm* Form = nullptr;
  TkxBarManager* Manager = nullptr;
  std::vector<TClass> SavedControlClasses;
};

} // namespace barstest
