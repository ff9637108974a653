// What the item-control tests share: a toolbar and a menu without windows that record what their item
// controls ask of them, links on them whose controls come from the registry's own classes, and glyphs.
#pragma once

#include <string>
#include <vector>

#include "BarsPainterSupport.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/Menus.h"
#include "ui/bars/kxBarItemControl.h"

namespace barstest {

inline std::vector<std::string> Log;

// The bar windows as the item controls see them; every request is written to Log.
template <class TBase> class TTestBar : public TBase {
 public:
  void HideAll(TkxBarCloseUpReason AReason) override { Log.push_back("hideall " + std::to_string(AReason)); }
  void DoRepaintBar(bool) override { Log.push_back("repaintbar"); }
  bool CanAlignControl(TkxBarItemControl*) const override { return AlignControls; }
  Integer GetBeginGroupSize() const override { return BeginGroupSize; }
  bool IsVertical() const override { return Vertical; }
  bool IsRealVertical() const override { return Vertical; }
  bool GetHorizontal() const override { return !Vertical && TBase::GetHorizontal(); }
  TkxBarItemLinks* Links = nullptr;
  bool AlignControls = false;
  bool Vertical = false;
  Integer BeginGroupSize = 0;
};
class TTestToolbar : public TTestBar<TkxBarControl> {
  KX_CLASS(TTestToolbar, TkxBarControl)
};
class TTestMenu : public TTestBar<TkxBarSubMenuControl> {
  KX_CLASS(TTestMenu, TkxBarSubMenuControl)
};

// An item control whose glyph is the one the test sets.
class TGlyphControl : public TkxBarItemControl {
  KX_CLASS(TGlyphControl, TkxBarItemControl)
 public:
  TBitmap* GetGlyph() const override { return Glyph; }
  static inline TBitmap* Glyph = nullptr;
};

class TNoLevelsControl : public TkxBarItemControl {
  KX_CLASS(TNoLevelsControl, TkxBarItemControl)
 public:
  TkxBarItemViewLevels GetPossibleViewLevels() const override { return {}; }
};

class ItemControlFixture : public PainterFixture {
 protected:
  void SetUp() override {
    PainterFixture::SetUp();
    // The registry's own classes, and plain buttons drawn with the test's glyph.
    for (Integer I = 0; I < RegkxItemList()->Count(); ++I)
      RegkxItemList()->SetItemControlClass(RegkxItemList()->ItemClass(I),
                                           SavedControlClasses[static_cast<std::size_t>(I)]);
    RegkxItemList()->SetItemControlClass(TkxBarButton::StaticClass(), TGlyphControl::StaticClass());
    Log.clear();
    TGlyphControl::Glyph = nullptr;
    MakeBars();
  }
  void TearDown() override {
    FreeBars();
    for (TObject* O : Owned)
      O->Free();
    Owned.clear();
    TGlyphControl::Glyph = nullptr;
    PainterFixture::TearDown();
  }
  void MakeBars() {
    Toolbar = New<TTestToolbar>(Manager);
    Toolbar->FBkBrush = GetSysColorBrush(COLOR_BTNFACE);
    Menu = New<TTestMenu>(Manager);
    Menu->FBkBrush = GetSysColorBrush(COLOR_BTNFACE);
    for (auto* B : std::initializer_list<TCustomkxBarControl*>{Toolbar, Menu}) {
      auto* L = New<TkxBarItemLinks>(Manager, nullptr);
      L->SetBarControl(B);
      if (B == Toolbar)
        Toolbar->Links = L;
      else
        Menu->Links = L;
    }
  }
  void FreeBars() {
    for (TkxBarItemLinks* L : {Toolbar->Links, Menu->Links})
      L->Free();
    FreeObject(Toolbar);
    FreeObject(Menu);
  }
  // Empties both bars and the log.
  void Reset() {
    FreeBars();
    MakeBars();
    Log.clear();
  }
  template <class TBar> TkxBarItemLink* AddLink(TBar* ABar, TkxBarItem* AItem) {
    TkxBarItemLink* L = ABar->Links->Add(AItem);
    ABar->Links->RefreshVisibilityLists();
    L->CreateControl();
    return L;
  }
  // Links to all the items, then their controls (a separator shows only between items).
  template <class TBar>
  std::vector<TkxBarItemLink*> Fill(TBar* ABar, const std::vector<TkxBarItem*>& AItems) {
    std::vector<TkxBarItemLink*> R;
    for (TkxBarItem* I : AItems)
      R.push_back(ABar->Links->Add(I));
    ABar->Links->RefreshVisibilityLists();
    for (TkxBarItemLink* L : R)
      L->CreateControl();
    return R;
  }
  // A component name with a number, for items made in a loop.
  static String Named(const char16_t* ABase, std::ptrdiff_t AIndex) {
    return ABase + IntToStr(static_cast<Integer>(AIndex));
  }
  static TkxBarItemControl* ControlOf(TkxBarItemLink* L) {
    return dynamic_cast<TkxBarItemControl*>(L->Control());
  }
  TBitmap* Bitmap(Integer W, Integer H) {
    auto* B = New<TBitmap>();
    B->SetSize(W, H);
    Owned.push_back(B);
    return B;
  }
  TBitmap* SmallGlyph() {
    if (!FSmall) FSmall = Bitmap(12, 10);
    return FSmall;
  }
  TBitmap* OtherGlyph() { return Bitmap(12, 10); }
  TCustomImageList* Images(Integer ACount) {
    auto* L = New<TImageList>(Form);
    L->SetWidth(12);
    L->SetHeight(10);
    for (Integer I = 0; I < ACount; ++I)
      L->Add(SmallGlyph(), nullptr);
    return L;
  }

  TTestToolbar* Toolbar = nullptr;
  TTestMenu* Menu = nullptr;
  std::vector<TObject*> Owned;

 private:
  TBitmap* FSmall = nullptr;
};

} // namespace barstest
