// What the page-control tests share: a stand-in tab control that owns properties, controller, layout and
// painter as the control does, and a painter whose sizes the test sets.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/forms/Graphics.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/pagecontrol/gxPCController.h"
#include "ui/pagecontrol/gxPCLayout.h"
#include "ui/pagecontrol/gxPCPainters.h"
#include "ui/pagecontrol/gxPCProperties.h"
#include "ui/pagecontrol/gxPCViewInfos.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

namespace pctest {

// The sizes the test painter answers.
struct PainterSizes {
  Integer TabHeight = 20;
  Integer DefaultTabWidth = 60;
  // Holds only the exceptions: with {1: 90} tab 1 is 90 wide and every other tab keeps
  // DefaultTabWidth.
  std::map<Integer, Integer> TabWidths; // by tab index
  TgxPCDistance Distance{2, 0};
  Integer RowWidth = 300;   // NormalRowWidth
  Integer MinTabWidth = 42; // GetMinTabNormalWidth
  bool MainTabBoundWithClient = true;
  bool MultiSelection = false; // IsMultiSelectionAccepted
};

// One object shared by every source file that includes this header, since the function is inline
// and its static is unique. The painter reads it afresh on each call, so a changed size shows only
// after the next layout, not at once.
inline PainterSizes& Sizes() {
  static PainterSizes S;
  return S;
}

// Tabs of the widths the test gives; the tab area is a band at the control's top or bottom (left or right)
// edge as long as RowWidth.
class TTestPainter : public TgxPCCustomPainter {
  KX_CLASS(TTestPainter, TgxPCCustomPainter)
 public:
  static constexpr TgxPCStyleID StyleID = 1;
  TgxPCStyleID GetStyleID() override { return StyleID; }
  bool IsMainTabBoundWithClient() override { return Sizes().MainTabBoundWithClient; }
  bool IsMultiSelectionAccepted() override { return Sizes().MultiSelection; }
  Integer DoGetButtonHeight() override { return 16; }
  Integer DoGetButtonWidth(TgxPCNavigatorButton) override { return 16; }
  Integer CalculateTabNormalHeight() override { return Sizes().TabHeight; }
  Integer CalculateTabNormalWidth(TgxTabViewInfo* ATab) override {
    // Looked up with find, because operator[] would insert a width of 0 for a tab the test never
    // mentioned.
    auto It = Sizes().TabWidths.find(ATab->Index());
    return It == Sizes().TabWidths.end() ? Sizes().DefaultTabWidth : It->second;
  }
  TRect GetDrawImageOffset(Integer) override { return TRect(); }
  TgxPCWOffset GetDrawImageWithoutTextWOffset(Integer) override { return {}; }
  TRect GetDrawTextHOffset(Integer) override { return TRect(); }
  Integer GetImageTextDistance(Integer) override { return 0; }
  Integer GetMinTabNormalWidth(Integer) override { return Sizes().MinTabWidth; }
  TgxPCWOffset GetTabContentWOffset(Integer) override { return {}; }
  TgxPCWOffset GetTooNarrowTabContentWOffset(Integer) override { return {}; }
  TgxPCDistance GetTabsNormalDistance() override { return Sizes().Distance; }
  bool IsTabBorderThick(Integer) override { return false; }
  void DoDrawTabButton(TgxCanvas*, const TRect&, TgxPCNavigatorButtonState) override {}
  void DoDrawTabCloseButton(TgxCanvas* ACanvas, const TRect& R, TgxPCNavigatorButtonState) override {
    // Blue on the red tab body, so a test that reads pixels can tell the button from the tab
    // around it.
    ACanvas->FillRect(R, clBlue);
  }
  TColor GetTabBodyColor(Integer) override { return clRed; }
  Integer GetMinTabSelectionDistance() override { return 0; }
  void InternalPaintDragImage(TgxCanvas*, Integer) override {}
  void PaintButton(TgxCanvas*, const TRect&, TgxPCNavigatorButtonState, TgxPCNavigatorButton) override {}
  void PaintButtonsRegion(TgxCanvas*) override {}
  TColor GetDefaultClientColor() override { return clWhite; }
  // Each laid-out tab as a block of its body colour with its buttons on it.
  void PaintTabsRegion(TgxCanvas* ACanvas) override {
    for (Integer I = 0; I < ViewInfo()->TabsViewInfoCount(); ++I) {
      const TRect R = TabViewInfo(I)->GetVisibleRect();
      // A tab with no visible part, such as one scrolled out of the row, has nothing to paint.
      if (R.IsEmpty()) continue;
      ACanvas->FillRect(R, GetTabBodyColor(I));
      DrawTabButtons(ACanvas, I);
      // Must come last for each tab: it shields the finished tab from whatever is painted
      // afterwards, and done earlier it would also clip away the tab's own fill and buttons.
      ACanvas->ExcludeClipRect(R);
    }
  }
  TgxPCTabsPosition GetTabsPosition() override {
    TgxPCTabsPosition R;
    const TRect B = ViewInfo()->GetControlBounds();
    const TgxTabPosition P = ViewInfo()->Properties()->TabPosition();
    // The row's length comes from RowWidth and the other dimension from the control. For a 400 x
    // 200 control and RowWidth 300, tabs at the top or bottom get (0, 0, 300, 200), and tabs at
    // the left or right get (0, 0, 400, 300).
    R.ExtendedTabsRect = P == tpTop || P == tpBottom ? TRect(0, 0, Sizes().RowWidth, B.Bottom)
                                                     : TRect(0, 0, B.Right, Sizes().RowWidth);
    R.NormalTabsRect = R.ExtendedTabsRect;
    // Does not depend on the control's size, so resizing the control alone leaves the row as long
    // as before.
    R.NormalRowWidth = Sizes().RowWidth;
    return R;
  }
};

// Records what the view infos hand the controller.
class TTestController : public TgxCustomTabControlController {
  KX_CLASS(TTestController, TgxCustomTabControlController)
 public:
  std::vector<Integer> Clicks;
  // Both click methods append to the same list and skip the inherited handling, so a click is
  // recorded but selects nothing here.
  void DoTabClick(Integer ATabVisibleIndex, TShiftState) override { Clicks.push_back(ATabVisibleIndex); }
  void TabClick(Integer ATabVisibleIndex, TShiftState, bool) override { Clicks.push_back(ATabVisibleIndex); }
  void DoShowGoDialog() override {}
  TPoint GetMouseCursorPos() override { return MousePos; }
  // Set by the test in place of the real cursor; the default lies outside the control, whose
  // bounds start at (0, 0).
  TPoint MousePos{-1, -1};
  void CloseButtonClick() override {}
};

// The properties of a page control: the selected tab must be visible.
class TPageProperties : public TgxCustomTabControlProperties {
  KX_CLASS(TPageProperties, TgxCustomTabControlProperties)
 public:
  bool TabIndexTabMustBeVisible() override { return true; }
};

// A tab control without a window: properties, controller, layout and painter, wired as the control wires
// them; RequestLayout calculates at once.
class TTestTabControl : public TPersistent, public IgxTabControl {
  KX_CLASS(TTestTabControl, TPersistent)
 public:
  // Builds the parts in the order they need each other. Create itself requests no layout, so the
  // first one comes with SetBounds or a hard property change.
  void Create(TClass APropertiesClass = TgxCustomTabControlProperties::StaticClass()) {
    TPersistent::Create();
    FFont = New<TFont>();
    FProperties = NewOf<TgxCustomTabControlProperties>(APropertiesClass, static_cast<TPersistent*>(this));
    // Every change is recorded before it is acted on. A hard change requests a full layout, a
    // medium one only rearranges the rows, and other kinds are just noted. The handler uses
    // FViewInfo, which is created further down, so the properties must not be changed before
    // Create is done.
    FProperties->OnChanged = [this](TObject*, TgxCustomTabControlPropertiesChangedType AType) {
      ChangeKinds.push_back(AType);
      if (AType == pctHard) RequestLayout();
      if (AType == pctMedium) FViewInfo->RearrangeRows();
    };
    FController = New<TTestController>(static_cast<TObject*>(this));
    FViewInfo = New<TgxCustomTabControlViewInfo>(static_cast<TObject*>(this));
    // Made directly from its class, not looked up by style, so the look-and-feel has no say in
    // which painter is used. It takes the view info, which therefore has to exist first.
    FPainter = NewOf<TgxPCCustomPainter>(TTestPainter::StaticClass(), FViewInfo);
  }
  void Destroy() override {
    // Set before anything is freed, so that a layout requested during the teardown is counted but
    // not calculated.
    Destroying = true;
    // The parts go in the reverse order of their creation, the painter before the view info it was
    // built on.
    FreeAndNil(FPainter);
    FreeAndNil(FViewInfo);
    FreeAndNil(FController);
    FreeAndNil(FProperties);
    FreeAndNil(FFont);
    TPersistent::Destroy();
  }

  bool IsDesigning() override { return false; }
  bool IsDestroying() override { return Destroying; }
  bool IsLoading() override { return Loading; }
  TgxCustomTabControlController* GetController() override { return FController; }
  TgxPCCustomPainter* GetPainter() override { return FPainter; }
  TgxCustomTabControlProperties* GetProperties() override { return FProperties; }
  TgxCustomTabControlViewInfo* GetViewInfo() override { return FViewInfo; }
  bool CanDrawParentBackground() override { return true; }
  TRect GetBoundsRect() override { return BoundsRect; }
  TgxCanvas* GetCanvas() override { return nullptr; }
  TComponent* GetControl() override { return nullptr; }
  TColor GetColor() override { return clBtnFace; }
  TgxDragAndDropObject* GetDragAndDropObject() override { return nullptr; }
  TgxDragAndDropState GetDragAndDropState() override { return DragState; }
  TFont* GetFont() override { return FFont; }
  TgxLookAndFeel* GetLookAndFeel() override { return nullptr; }
  void InvalidateRect(const TRect&, bool) override {}
  void SetModified() override { ++Modified; }
  bool IsEnabled() override { return Enabled; }
  bool IsFocused() override { return false; }
  bool IsParentBackground() override { return false; }
  void RequestLayout() override {
    // Counts requests, not calculations: with Loading set, SetBounds raises Layouts by 1 and
    // calculates nothing. Clearing Loading does not make up for it; the test has to request a
    // layout again.
    ++Layouts;
    // Destroying is tested before FViewInfo is touched, because the pointer is already null late
    // in Destroy.
    if (!Loading && !Destroying && !FViewInfo->Updating()) FViewInfo->Calculate();
  }

  TgxCustomTabControlProperties* Properties() const { return FProperties; }
  TgxCustomTabControlViewInfo* ViewInfo() const { return FViewInfo; }
  TTestController* Controller() const { return FController; }
  // Requests a layout even when the size stays the same.
  void SetBounds(Integer AWidth, Integer AHeight) {
    BoundsRect = TRect(0, 0, AWidth, AHeight);
    RequestLayout();
  }
  // Adds tabs in one batch (one layout at the end).
  void AddTabs(Integer ACount) {
    FProperties->BeginUpdate();
    for (Integer I = 0; I < ACount; ++I)
      FProperties->Tabs()->Add(u"Tab" + IntToStr(I));
    FProperties->EndUpdate();
  }

  TRect BoundsRect{0, 0, 400, 200};
  bool Loading = false;
  bool Enabled = true;
  TgxDragAndDropState DragState = ddsNone;
  bool Destroying = false;
  Integer Modified = 0;
  Integer Layouts = 0;
  // In order of arrival and never cleared here; a test interested in one step clears it first.
  std::vector<TgxCustomTabControlPropertiesChangedType> ChangeKinds;

 private:
  TFont* FFont = nullptr;
  TgxCustomTabControlProperties* FProperties = nullptr;
  TTestController* FController = nullptr;
  TgxCustomTabControlViewInfo* FViewInfo = nullptr;
  TgxPCCustomPainter* FPainter = nullptr;
};

// Registers the test painter and starts the look-and-feel unit; the sizes start from their defaults.
class PageControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kxSkinsInitialize();
    // The sizes are static and outlive a test, so without this a TabHeight of 30 set by one test
    // would carry over into the next.
    Sizes() = PainterSizes();
    RegisterPCPainterClass(TTestPainter::StaticClass());
  }
  void TearDown() override {
    // Controls are freed newest first, and before the painter class they use is unregistered.
    for (auto It = Controls.rbegin(); It != Controls.rend(); ++It)
      (*It)->Free();
    UnregisterPCPainterClass(TTestPainter::StaticClass());
  }
  // The fixture owns the result and frees it in TearDown, so a test must not free it as well. Pass
  // TPageProperties::StaticClass() to get the page control's rule for the selected tab.
  TTestTabControl* MakeControl(TClass APropertiesClass = TgxCustomTabControlProperties::StaticClass()) {
    auto* C = New<TTestTabControl>(APropertiesClass);
    Controls.push_back(C);
    return C;
  }
  std::vector<TTestTabControl*> Controls;
};

} // namespace pctest
