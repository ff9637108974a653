/*
 * Works out where the tabs, their rows and the header buttons go, and keeps the state that
 * painting and input share: the main, focused, hot and pressed tab and the first and last tab
 * shown. Calculate drives a layout: it rebuilds the view infos if needed, measures the tabs,
 * places them along and across the rows and then lays out the parts of each tab. While it runs,
 * the tab index is held in a working copy that is written back at the end. Scrolling changes the
 * first shown tab and then needs a new layout. Rows of a multi-line control are balanced by
 * comparing sums of powers of two of their free space.
 */
#include "ui/pagecontrol/gxPCLayout.h"

#include <algorithm>
#include <cmath>

#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/pagecontrol/gxPCController.h"
#include "ui/pagecontrol/gxPCPainters.h"
#include "ui/pagecontrol/gxPCProperties.h"
#include "ui/pagecontrol/gxPCViewInfos.h"
#include "ui/skins/gxLookAndFeels.h"

// ---------------------------------------------------------------------------------------------------
// TgxPCRowDeviation

TgxPCRowDeviation TgxPCRowDeviation::Power(Integer AFreeSpace) {
  // A row's free space becomes an exponent, so one very empty row outweighs several fairly full
  // ones: a row with 10 free pixels counts 2^10, while two rows with 8 free pixels count 2^9
  // together.
  TgxPCRowDeviation Result;
  Result.FExponents.push_back(AFreeSpace);
  return Result;
}

void TgxPCRowDeviation::AddPower(Integer AExponent) {
  // Two equal powers make the next one up.
  for (;;) {
    auto It = std::find(FExponents.begin(), FExponents.end(), AExponent);
    if (It == FExponents.end()) break;
    // Adding 3 to {5, 3} finds the 3, removes it and carries on with 4, which is not there, so the
    // list becomes {5, 4}: 32 + 8 + 8 = 32 + 16.
    FExponents.erase(It);
    ++AExponent;
  }
  // The list stays in descending order without duplicates; operator< relies on both.
  FExponents.insert(
      std::upper_bound(FExponents.begin(), FExponents.end(), AExponent, std::greater<Integer>()), AExponent);
}

// AOther must be another object, because its list is read while AddPower changes this one.
TgxPCRowDeviation& TgxPCRowDeviation::operator+=(const TgxPCRowDeviation& AOther) {
  for (Integer E : AOther.FExponents)
    AddPower(E);
  return *this;
}

bool TgxPCRowDeviation::operator<(const TgxPCRowDeviation& AOther) const {
  // Distinct powers: the sum of all powers below 2^e is below 2^e, so the first difference decides.
  const size_t N = std::min(FExponents.size(), AOther.FExponents.size());
  for (size_t I = 0; I < N; ++I)
    if (FExponents[I] != AOther.FExponents[I]) return FExponents[I] < AOther.FExponents[I];
  // When one list is the beginning of the other, the longer one has further positive powers and is
  // the larger: {5} is less than {5, 2}.
  return FExponents.size() < AOther.FExponents.size();
}

// For a free space above 1023 the double becomes infinite; comparisons use the exponents, which
// stay exact.
double TgxPCRowDeviation::ToDouble() const {
  double Result = 0;
  for (Integer E : FExponents)
    Result += std::ldexp(1.0, E);
  return Result;
}

// Returns the shared screen canvas with the tab's own font selected. The font stays on it, so
// measure at once, before another tab prepares the same canvas.
TgxCanvas* PrepareMeasureCanvas(TgxTabViewInfo* ATabViewInfo) {
  TgxCanvas* Canvas = gxScreenCanvas();
  ATabViewInfo->GetControlViewInfo()->PrepareTabCanvasFont(ATabViewInfo, Canvas->Canvas());
  return Canvas;
}

// A given font replaces the tab's whole font setup, including what the font handlers would change.
TSize TextSize(TgxTabViewInfo* ATabViewInfo, const String& AText, TFont* AFont) {
  TgxCanvas* Canvas = gxScreenCanvas();
  if (AFont)
    Canvas->Canvas()->SetFont(AFont);
  else
    PrepareMeasureCanvas(ATabViewInfo);
  return Canvas->TextExtent(AText);
}

// ---------------------------------------------------------------------------------------------------
// TgxTabsViewInfo

void TgxTabsViewInfo::Create(TgxTabs* ATabs, TgxCustomTabControlViewInfo* AControlViewInfo) {
  Inherited::Create();
  FTabs = ATabs;
  FControlViewInfo = AControlViewInfo;
  FViewInfos = New<TgxObjectList>(true);
  FTabs->ChangedHandlers()->Add(TgxEventHandler(this, &TgxTabsViewInfo::TabsChangedHandler));
  FTabs->DestroyHandlers()->Add(TgxEventHandler(this, &TgxTabsViewInfo::TabsDestroyHandler));
}

// FTabs is null when the collection was destroyed first; TabsDestroyHandler cleared it, and there
// is nothing left to unsubscribe from.
void TgxTabsViewInfo::Destroy() {
  if (FTabs) {
    FTabs->ChangedHandlers()->Remove(TgxEventHandler(this, &TgxTabsViewInfo::TabsChangedHandler));
    FTabs->DestroyHandlers()->Remove(TgxEventHandler(this, &TgxTabsViewInfo::TabsDestroyHandler));
  }
  DestroyViewInfos();
  FreeAndNil(FViewInfos);
  Inherited::Destroy();
}

TgxTabViewInfo* TgxTabsViewInfo::ViewInfos(Integer AIndex) const {
  return static_cast<TgxTabViewInfo*>(FViewInfos->Items(AIndex));
}

// Only visible tabs get a view info, so a position in this list is a visible index and differs
// from the collection index once a tab is hidden. The new-tab button comes last, and not at design
// time, which GetMaxMainTabIndex counts on.
void TgxTabsViewInfo::CreateViewInfos() {
  if (!FTabs) return;
  for (Integer I = 0; I < FTabs->Count(); ++I)
    if (TgxTab* Tab = FTabs->Tabs(I); Tab->Visible())
      FViewInfos->Add(NewOf<TgxTabViewInfo>(Tab->GetViewInfoClass(), Tab, this));
  if (!FControlViewInfo->IsDesigning() && FTabs->NewButton()->Visible())
    FViewInfos->Add(NewOf<TgxTabViewInfo>(FTabs->NewButton()->GetViewInfoClass(),
                                          static_cast<TgxTab*>(FTabs->NewButton()), this));
}

void TgxTabsViewInfo::DestroyViewInfos() {
  if (FViewInfos) FViewInfos->Clear();
}

Integer TgxTabsViewInfo::GetTabDefaultHeight() {
  return FControlViewInfo->Properties()->TabHeight();
}

// Under an update lock the rebuild is only noted, and the next unlocked calculation does it.
// Without the flag the existing view infos are kept, along with pointers to them.
void TgxTabsViewInfo::RecreateViewInfos() {
  if (FControlViewInfo->Properties()->IsUpdateLocked()) {
    FNeedRecreateViewInfos = true;
    return;
  }
  if (!FNeedRecreateViewInfos) return;
  DestroyViewInfos();
  CreateViewInfos();
  FNeedRecreateViewInfos = false;
}

void TgxTabsViewInfo::RemoveViewInfo(TgxTabViewInfo* AViewInfo) {
  FViewInfos->FreeAndRemove(AViewInfo);
}

// Makes the selected tab follow the main tab after the selected one was hidden. It must run once
// SetMainTab has chosen the replacement; during a calculation the new index goes to the working
// copy.
void TgxTabsViewInfo::CheckTabIndex() {
  if (!FNeedCheckTabIndex) return;
  FNeedCheckTabIndex = false;
  const Integer Main = FControlViewInfo->MainTabVisibleIndex();
  if (FControlViewInfo->IsTabVisibleIndexValid(Main) && ViewInfos(Main)->Tab())
    FControlViewInfo->SetTabIndex(ViewInfos(Main)->Tab()->Index());
}

void TgxTabsViewInfo::TabsChangedHandler(TObject*, const void* AEventArgs) {
  const auto& Args = *static_cast<const TgxPCTabsChangedEventArgs*>(AEventArgs);
  const bool Layout = Args.PropertyChanged == tpcLayout || Args.PropertyChanged == tpcVisible;
  if (Layout) FNeedRecreateViewInfos = true;
  // A tab with a view info that changes its visibility is on its way out. Its view info is removed
  // now, not at the next rebuild, and IsMainTab has to be asked before that, as V is gone
  // afterwards.
  if (Args.PropertyChanged == tpcVisible && Args.Tab && Args.Tab->GetViewInfo()) {
    TgxTabViewInfo* V = Args.Tab->GetViewInfo();
    if (FControlViewInfo->Properties()->TabIndexTabMustBeVisible() && V->IsMainTab())
      FNeedCheckTabIndex = true;
    RemoveViewInfo(V);
  }
  // The flags set above outlast the lock, so the layout that follows it picks the change up; no
  // layout or repaint is asked for here.
  if (FControlViewInfo->Properties()->IsUpdateLocked()) return;
  if (Layout) {
    if (IgxTabControl* C = FControlViewInfo->IControl()) C->RequestLayout();
  } else if (Args.Tab && Args.Tab->GetViewInfo())
    FControlViewInfo->RepaintTab(Args.Tab->GetViewInfo()->VisibleIndex(), Args.PropertyChanged);
}

void TgxTabsViewInfo::TabsDestroyHandler(TObject*, const void*) {
  // The collection goes before the layout: the view infos go with it, and nothing is listened to any more.
  DestroyViewInfos();
  FTabs = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomTabControlViewInfo: creation and owner access

void TgxCustomTabControlViewInfo::Create(TObject* AOwner) {
  Inherited::Create();
  FOwner = AOwner;
  FIControl = dynamic_cast<IgxTabControl*>(AOwner);
  FNavigatorButtonInfos = New<TgxObjectList>(true);
  // Properties() goes through FIControl, so the interface has to be set before the tabs can be
  // reached.
  TgxTabs* ATabs = Properties()->Tabs();
  FTabsViewInfo = NewOf<TgxTabsViewInfo>(ATabs->GetViewInfoClass(), ATabs, this);
}

void TgxCustomTabControlViewInfo::Destroy() {
  FreeAndNil(FTabsViewInfo);
  DestroyHeaderButtons();
  FreeAndNil(FNavigatorButtonInfos);
  Inherited::Destroy();
}

TgxCustomTabControlProperties* TgxCustomTabControlViewInfo::Properties() const {
  return FIControl->GetProperties();
}

TgxPCCustomPainter* TgxCustomTabControlViewInfo::Painter() const {
  return FIControl->GetPainter();
}

TgxCustomTabControlController* TgxCustomTabControlViewInfo::Controller() const {
  return FIControl->GetController();
}

TgxTabs* TgxCustomTabControlViewInfo::Tabs() const {
  return Properties()->Tabs();
}

TgxPCCustomHeaderButtonViewInfo* TgxCustomTabControlViewInfo::NavigatorButtonInfos(Integer I) const {
  return static_cast<TgxPCCustomHeaderButtonViewInfo*>(FNavigatorButtonInfos->Items(I));
}

bool TgxCustomTabControlViewInfo::IsDesigning() {
  return FIControl->IsDesigning();
}

bool TgxCustomTabControlViewInfo::IsEnabled() {
  return FIControl->IsEnabled();
}

// Without a painters factory there is no class to choose and the result is null.
TClass TgxCustomTabControlViewInfo::GetPainterClass() {
  TgxPCPaintersFactory* F = PaintersFactory();
  return F ? F->GetPainterClass(Properties()->GetRealStyle(FIControl->GetLookAndFeel())) : nullptr;
}

Integer TgxCustomTabControlViewInfo::DoGetTabIndex() {
  return Properties()->TabIndex();
}

void TgxCustomTabControlViewInfo::DoSetTabIndex(Integer Value) {
  Properties()->SetTabIndex(Value);
}

TColor TgxCustomTabControlViewInfo::GetTabColor(Integer ATabVisibleIndex) {
  TgxTab* Tab = TabViewInfos(ATabVisibleIndex)->Tab();
  return Tab ? Tab->Color() : clDefault;
}

// The test for -1 matters: with no main tab FMainTabVisibleIndex is -1 too, and a point beside the
// tabs would match it.
bool TgxCustomTabControlViewInfo::CanFocusOnClick(Integer X, Integer Y) {
  const Integer I = VisibleIndexOfTabAt(X, Y);
  return I != -1 && I == FMainTabVisibleIndex;
}

// Later steps override earlier ones: the control's font, the painter's text color, the tab drawing
// handler and at last the font handler. A view info without a visible index skips the two middle
// steps.
void TgxCustomTabControlViewInfo::PrepareTabCanvasFont(TgxTabViewInfo* ATabViewInfo, TCanvas* ACanvas) {
  ACanvas->SetFont(FIControl->GetFont());
  const Integer I = ATabViewInfo->VisibleIndex();
  if (I != -1) {
    ACanvas->Font()->SetColor(Painter()->GetTextColor(I));
    Properties()->DoDrawTabEx(I, ACanvas->Font());
  }
  Properties()->DoPrepareTabCanvasFont(ATabViewInfo->Tab(), ACanvas);
}

// ---------------------------------------------------------------------------------------------------
// Queries

Integer TgxCustomTabControlViewInfo::GetTabIndex() {
  // During a calculation the index is read from and written to a working copy, so the property
  // doesn't change halfway through a layout. EndCalculate hands the final value over.
  return FUpdating ? FTabCalculatingIndex : DoGetTabIndex();
}

void TgxCustomTabControlViewInfo::SetTabIndex(Integer Value) {
  if (FUpdating)
    FTabCalculatingIndex = Value;
  else
    DoSetTabIndex(Value);
}

bool TgxCustomTabControlViewInfo::IsTabsVisible() {
  return !Properties()->HideTabs() && FRowCount > 0;
}

bool TgxCustomTabControlViewInfo::IsTabAccessible(Integer I) {
  if (!IsTabVisibleIndexValid(I)) return false;
  return TabViewInfos(I)->ActuallyEnabled() || AllowDisabledTabAccess() || IsDesigning();
}

// In multi-line mode no row is scrolled away, so the first and last shown index play no part.
bool TgxCustomTabControlViewInfo::IsTabActuallyVisible(TgxTabViewInfo* ATabViewInfo) {
  if (Properties()->MultiLine()) return true;
  const Integer I = ATabViewInfo->VisibleIndex();
  return I >= FFirstTabVisibleIndex && I <= FLastTabVisibleIndex;
}

bool TgxCustomTabControlViewInfo::IsTabFullVisible(Integer I) {
  TgxTabViewInfo* Tab = TabViewInfos(I);
  return Tab->GetVisibleRect() == Tab->GetFullRect();
}

// Returns -1 for a point that hits no tab. The rectangle is tested first and then the painter,
// whose tab shape may leave parts of the rectangle out.
Integer TgxCustomTabControlViewInfo::VisibleIndexOfTabAt(Integer X, Integer Y) {
  Integer First = FFirstTabVisibleIndex, Last = FLastTabVisibleIndex;
  if (Properties()->MultiLine()) {
    First = 0;
    Last = TabsViewInfoCount() - 1;
  } else if (First == -1)
    return -1;
  // The last index can be out of date after tabs were removed, so the loop also stops at the first
  // invalid index.
  for (Integer I = First; I <= Last && IsTabVisibleIndexValid(I); ++I)
    if (gxRectPtIn(TabViewInfos(I)->GetVisibleRect(), X, Y) && Painter()->PtInTab(I, X, Y)) return I;
  return -1;
}

TRect TgxCustomTabControlViewInfo::GetTabExtendedTabsRect(TgxTabViewInfo* ATab) {
  return ATab->VisibleRow() < FTopOrLeftPartRowCount ? FExtendedTopOrLeftTabsRect
                                                     : FExtendedBottomOrRightTabsRect;
}

// Side tabs have vertical text unless they are rotated, and top or bottom tabs have it only when
// rotated; the inequality covers both cases.
bool TgxCustomTabControlViewInfo::IsVerticalText() {
  return gxPCIsSidePosition(Properties()->TabPosition()) != ActuallyRotate();
}

TgxRotationAngle TgxCustomTabControlViewInfo::GetTextRotationAngle() {
  if (!IsVerticalText()) return ra0;
  return Properties()->Options().Contains(pcoTopToBottomText) ? raMinus90 : raPlus90;
}

// For native painting this and InternalGetTextRotationAngle report plain horizontal text, whatever
// the tab position says.
bool TgxCustomTabControlViewInfo::InternalIsVerticalText() {
  return !Painter()->IsNativePainting() && IsVerticalText();
}

TgxRotationAngle TgxCustomTabControlViewInfo::InternalGetTextRotationAngle() {
  return Painter()->IsNativePainting() ? ra0 : GetTextRotationAngle();
}

// Text turned by plus 90 degrees reads upwards, so unrotated side tabs then run from the bottom up
// as well. IsRightToLeftAlignment is the counterpart for rotated top and bottom tabs with
// top-to-bottom text.
bool TgxCustomTabControlViewInfo::IsBottomToTopAlignment() {
  return gxPCIsSidePosition(Properties()->TabPosition()) && !ActuallyRotate() &&
         !Properties()->Options().Contains(pcoTopToBottomText);
}

bool TgxCustomTabControlViewInfo::IsRightToLeftAlignment() {
  return !gxPCIsSidePosition(Properties()->TabPosition()) && ActuallyRotate() &&
         Properties()->Options().Contains(pcoTopToBottomText);
}

bool TgxCustomTabControlViewInfo::ActuallyRotate() {
  return Properties()->Rotate() && Painter()->AllowRotate();
}

// Zero or a negative value means no limit and passes through unchanged. A real limit is raised to
// the painter's minimum: 40 with a minimum of 55 gives 55.
Integer TgxCustomTabControlViewInfo::ActuallyRotatedTabsMaxWidth() {
  const Integer W = Properties()->RotatedTabsMaxWidth();
  return W <= 0 ? W : std::max(W, Painter()->GetMinTabNormalWidth(-1));
}

// For top and left tabs the other side is used when some rows are not in the top or left part; for
// bottom and right tabs when that part has rows at all.
bool TgxCustomTabControlViewInfo::IsTabsOnBothSides() {
  const TgxTabPosition P = Properties()->TabPosition();
  return P == tpTop || P == tpLeft ? FTopOrLeftPartRowCount != FRowCount : FTopOrLeftPartRowCount != 0;
}

bool TgxCustomTabControlViewInfo::IsInverseNavigatorButtonsOrder() {
  const TgxPCNavigatorPosition N = Properties()->NavigatorPosition();
  if (gxPCIsSidePosition(Properties()->TabPosition())) return N == npLeftTop || N == npRightTop;
  return N == npLeftTop || N == npLeftBottom;
}

TColor TgxCustomTabControlViewInfo::GetColor() {
  const TColor C = FIControl->GetColor();
  return C == clNone ? clBtnFace : C;
}

TSize TgxCustomTabControlViewInfo::GetTabImageSize() {
  return Properties()->ImagesWrapper()->GetBaseImageSize();
}

Integer TgxCustomTabControlViewInfo::GetTabImageAreaWidth() {
  return GetTabImageSize().cx + 2 * Properties()->ImageBorder();
}

Integer TgxCustomTabControlViewInfo::GetTabImageAreaHeight() {
  return GetTabImageSize().cy + 2 * Properties()->ImageBorder();
}

TRect TgxCustomTabControlViewInfo::GetControlBounds() {
  const TRect R = FIControl->GetBoundsRect();
  return TRect(0, 0, R.Width(), R.Height());
}

TRect TgxCustomTabControlViewInfo::GetClientRect() {
  return GetControlBounds();
}

TRect TgxCustomTabControlViewInfo::GetPageClientRect() {
  return Painter()->GetPageClientRect();
}

TRect TgxCustomTabControlViewInfo::GetPageFrameRect() {
  return Painter()->GetPageFrameRect();
}

// The area reaches from the control's edge to the page frame on the side of the tabs; the other
// three edges are those of the client area.
TRect TgxCustomTabControlViewInfo::GetTabsAreaRect() {
  TRect R = GetClientRect();
  const TRect Frame = GetPageFrameRect();
  switch (Properties()->TabPosition()) {
  case tpTop:
    R.Bottom = Frame.Top;
    break;
  case tpBottom:
    R.Top = Frame.Bottom;
    break;
  case tpLeft:
    R.Right = Frame.Left;
    break;
  case tpRight:
    R.Left = Frame.Right;
    break;
  }
  return R;
}

bool TgxCustomTabControlViewInfo::AllowHotTrack() {
  return Properties()->HotTrack() || Painter()->IsEnableHotTrack();
}

bool TgxCustomTabControlViewInfo::AllowMultiSelect() {
  return Properties()->MultiSelect() && Painter()->IsMultiSelectionAccepted();
}

bool TgxCustomTabControlViewInfo::AllowDisabledTabAccess() {
  return Properties()->AllowDisabledTabAccess();
}

// The list also holds custom header buttons, which the cast skips. The result is null when the
// current set has no such button.
TgxPCNavigatorButtonViewInfo*
TgxCustomTabControlViewInfo::GetNavigatorButtonInfoByType(TgxPCNavigatorButton AButton) {
  for (Integer I = 0; I < NavigatorButtonInfoCount(); ++I)
    if (auto* B = dynamic_cast<TgxPCNavigatorButtonViewInfo*>(NavigatorButtonInfos(I));
        B && B->ButtonType() == AButton)
      return B;
  return nullptr;
}

TWinControl* TgxCustomTabControlViewInfo::GetPopupOwner() {
  return dynamic_cast<TWinControl*>(FIControl->GetControl());
}

// A custom header button has no navigator type and is spaced as if it were the go-dialog button.
Integer TgxCustomTabControlViewInfo::GetHeaderButtonsDistance(TgxPCCustomHeaderButtonViewInfo* AButton1,
                                                              TgxPCCustomHeaderButtonViewInfo* AButton2) {
  auto Kind = [](TgxPCCustomHeaderButtonViewInfo* B) {
    auto* N = dynamic_cast<TgxPCNavigatorButtonViewInfo*>(B);
    return N ? N->ButtonType() : nbGoDialog;
  };
  return Painter()->GetButtonsDistance(Kind(AButton1), Kind(AButton2));
}

// Rotation swaps the axes: what separates neighbours in a row of unrotated tabs separates the rows
// of rotated ones. GetBetweenRowsDistance takes the opposite axis.
Integer TgxCustomTabControlViewInfo::GetInRowDistance() {
  return DistanceGetter(Painter()->GetTabsNormalDistance(), !ActuallyRotate());
}

Integer TgxCustomTabControlViewInfo::GetBetweenRowsDistance() {
  return DistanceGetter(Painter()->GetTabsNormalDistance(), ActuallyRotate());
}

// A row of n tabs has n - 1 gaps: tabs 2 to 4 with sizes 50, 60 and 70 and a distance of 3 give
// 180 + 3 * 2 = 186. An emptied interval, with Right = Left - 1, gives -ADistance.
Integer TgxCustomTabControlViewInfo::GetLineWidth(const TgxPCLineIndexBoundsArray& ABounds, Integer ARow,
                                                  Integer ADistance) {
  const TgxPCIndexInterval& B = ABounds[static_cast<size_t>(ARow)];
  Integer Result = 0;
  for (Integer I = B.Left; I <= B.Right; ++I)
    Result += TabViewInfos(I)->GetNormalLongitudinalSize();
  return Result + ADistance * (B.Right - B.Left);
}

// Splits the range wherever Row changes, so rows must ascend with the index: rows 0, 0, 1, 1, 1
// give {0, 1} and {2, 4}. An empty range gives an empty list.
void TgxCustomTabControlViewInfo::InitializeLineBoundsA(TgxPCLineIndexBoundsArray& ABounds, Integer AFirst,
                                                        Integer ALast) {
  ABounds.clear();
  for (Integer I = AFirst; I <= ALast; ++I)
    if (I == AFirst || TabViewInfos(I)->Row() != TabViewInfos(I - 1)->Row())
      ABounds.push_back({I, I});
    else
      ABounds.back().Right = I;
}

// Unlike InitializeLineBoundsA this one is indexed by VisibleRow, the row on screen after
// RearrangeRows. A row without tabs keeps {-1, -1}.
void TgxCustomTabControlViewInfo::InitializeLineBoundsArray(TgxPCLineIndexBoundsArray& ABounds) {
  ABounds.assign(static_cast<size_t>(std::max(FRowCount, 0)), TgxPCIndexInterval{-1, -1});
  Integer First = FFirstTabVisibleIndex, Last = FLastTabVisibleIndex;
  if (Properties()->MultiLine()) {
    First = 0;
    Last = TabsViewInfoCount() - 1;
  }
  for (Integer I = std::max(First, 0); I <= Last && IsTabVisibleIndexValid(I); ++I) {
    const Integer Row = TabViewInfos(I)->VisibleRow();
    if (Row < 0 || Row >= FRowCount) continue;
    TgxPCIndexInterval& B = ABounds[static_cast<size_t>(Row)];
    B.Left = B.Left == -1 ? I : std::min(B.Left, I);
    B.Right = std::max(B.Right, I);
  }
}

Integer TgxCustomTabControlViewInfo::GetNextFocusedTabVisibleIndex(Integer AStart, Integer ADelta,
                                                                   bool ACycle, bool ASelectableOnly) {
  const Integer Count = TabsViewInfoCount();
  if (Count <= 1) return -1;
  auto Passes = [&](Integer I) {
    TgxTabViewInfo* T = TabViewInfos(I);
    return IsTabAccessible(I) && T->CanFocus() && (!ASelectableOnly || T->CanSelect());
  };
  Integer I = AStart;
  for (;;) {
    I += ADelta;
    if (I < 0 || I >= Count) {
      if (!ACycle) return -1;
      // The second addition keeps the remainder positive for steps to the left: -1 with 5 tabs
      // becomes 4.
      I = (I % Count + Count) % Count;
    }
    // Coming back to a valid AStart ends a full turn in which no other tab passed. The start tab
    // is then tested like the others below, so the result can be AStart itself or -1.
    if (I == AStart || Passes(I)) break;
  }
  return IsTabVisibleIndexValid(I) && Passes(I) ? I : -1;
}

// ---------------------------------------------------------------------------------------------------
// State setters

void TgxCustomTabControlViewInfo::RepaintTab(Integer ATabVisibleIndex, TgxPCTabPropertyChanged AType) {
  // Invalid indexes are ignored, so the setters can pass the old or new index without checking for
  // -1.
  if (IsTabVisibleIndexValid(ATabVisibleIndex) && Painter()) Painter()->RepaintTab(ATabVisibleIndex, AType);
}

// A new main tab drops the separate focus, and GetFocusedTabVisibleIndex falls back to the main
// tab. The header buttons are refreshed because those other than the arrows and the go-dialog
// button need a main tab.
void TgxCustomTabControlViewInfo::SetMainTabVisibleIndex(Integer I) {
  if (FMainTabVisibleIndex == I) return;
  FTrackingTabVisibleIndex = -1;
  FFocusedTabVisibleIndex = -1;
  RepaintTab(FMainTabVisibleIndex, tpcIsMainTab);
  RepaintTab(I, tpcIsMainTab);
  FMainTabVisibleIndex = I;
  UpdateNavigatorButtonStates();
}

Integer TgxCustomTabControlViewInfo::GetFocusedTabVisibleIndex() {
  if (FFocusedTabVisibleIndex == -1 || Properties()->ActivateFocusedTab()) return FMainTabVisibleIndex;
  return FFocusedTabVisibleIndex;
}

void TgxCustomTabControlViewInfo::SetFocusedTabVisibleIndex(Integer I) {
  if (FFocusedTabVisibleIndex == I) return;
  // The old focus is taken from the getter, since a stored -1 stands for the main tab, which may
  // be the one showing the focus.
  RepaintTab(GetFocusedTabVisibleIndex(), tpcFocused);
  FFocusedTabVisibleIndex = I;
  if (!IsTabVisibleIndexValid(I)) return;
  // A clipped or hidden tab is scrolled into view instead; the layout this asks for takes the
  // place of the single repaint.
  if (IsTabFullVisible(I))
    RepaintTab(I, tpcFocused);
  else
    MakeTabVisible(I);
}

void TgxCustomTabControlViewInfo::SetTrackingTabVisibleIndex(Integer I) {
  if (FTrackingTabVisibleIndex == I) return;
  RepaintTab(FTrackingTabVisibleIndex, tpcTracking);
  FTrackingTabVisibleIndex = I;
  if (!IsTabVisibleIndexValid(I)) return;
  if (IsTabFullVisible(I))
    RepaintTab(I, tpcTracking);
  else
    MakeTabVisible(I);
}

void TgxCustomTabControlViewInfo::SetPressedTabVisibleIndex(Integer I) {
  if (FPressedTabVisibleIndex == I) return;
  RepaintTab(FPressedTabVisibleIndex, tpcPressed);
  FPressedTabVisibleIndex = I;
  RepaintTab(I, tpcPressed);
}

void TgxCustomTabControlViewInfo::SetHotTrackTabVisibleIndex(Integer I) {
  if (FHotTrackTabVisibleIndex == I) return;
  const Integer Old = FHotTrackTabVisibleIndex;
  // The index changes before the rebuild, so both tabs make their buttons with the new hot state
  // in place. Button pointers taken from these tabs before the call are no longer valid after it.
  FHotTrackTabVisibleIndex = I;
  for (Integer Index : {Old, I})
    if (IsTabVisibleIndexValid(Index)) {
      TabViewInfos(Index)->RecreateButtonViewInfos();
      TabViewInfos(Index)->CalculateParts();
      RepaintTab(Index, tpcHotTrack);
    }
}

void TgxCustomTabControlViewInfo::SetHotTrackTabButton(TgxPCCustomTabButtonViewInfo* B) {
  if (FHotTrackTabButton == B) return;
  if (FHotTrackTabButton) FHotTrackTabButton->SetState(nbsNormal);
  FHotTrackTabButton = B;
  // A button that is still held down looks pressed again when the mouse comes back to it. Without
  // hot tracking the button is remembered but keeps its normal look.
  if (B) B->SetState(B == FPressedTabButton ? nbsPressed : AllowHotTrack() ? nbsHotTrack : nbsNormal);
}

void TgxCustomTabControlViewInfo::SetHotTrackNavigatorButton(TgxPCCustomHeaderButtonViewInfo* B) {
  if (FHotTrackNavigatorButton == B) return;
  if (FHotTrackNavigatorButton) FHotTrackNavigatorButton->SetState(nbsNormal);
  FHotTrackNavigatorButton = B;
  if (B) B->SetState(B == FPressedNavigatorButton ? nbsPressed : AllowHotTrack() ? nbsHotTrack : nbsNormal);
}

void TgxCustomTabControlViewInfo::SetPressedTabButton(TgxPCCustomTabButtonViewInfo* B) {
  if (FPressedTabButton == B) return;
  // Releasing returns the button to the hot look if the mouse is still on it, otherwise to normal.
  // SetPressedNavigatorButton follows the same rule for the header.
  if (FPressedTabButton)
    FPressedTabButton->SetState(AllowHotTrack() && FPressedTabButton == FHotTrackTabButton ? nbsHotTrack
                                                                                           : nbsNormal);
  FPressedTabButton = B;
  if (B) B->SetState(nbsPressed);
}

void TgxCustomTabControlViewInfo::SetPressedNavigatorButton(TgxPCCustomHeaderButtonViewInfo* B) {
  if (FPressedNavigatorButton == B) return;
  if (FPressedNavigatorButton)
    FPressedNavigatorButton->SetState(
        AllowHotTrack() && FPressedNavigatorButton == FHotTrackNavigatorButton ? nbsHotTrack : nbsNormal);
  FPressedNavigatorButton = B;
  if (B) B->SetState(nbsPressed);
}

// With a painter that shows pressed tabs the press is only marked here and nothing is selected
// yet. Otherwise, and at design time, the tab is selected at once, and Ctrl is passed on to
// Select.
void TgxCustomTabControlViewInfo::TabDown(Integer ATabVisibleIndex, TShiftState AShift) {
  if (Painter()->IsTabPressable() && !IsDesigning())
    SetPressedTabVisibleIndex(ATabVisibleIndex);
  else
    TabViewInfos(ATabVisibleIndex)->Select(AShift.Contains(ssCtrl));
}

bool TgxCustomTabControlViewInfo::ArrowButtonClick(TgxPCNavigatorButton AButton) {
  TgxPCNavigatorButtonViewInfo* B = GetNavigatorButtonInfoByType(AButton);
  if (!B || B->State() == nbsDisabled) return false;
  // The bottom-right arrow steps to higher indexes and the top-left one to lower. In a reversed
  // row the two change roles, so from first tab 3 the bottom-right arrow goes to 2.
  const Integer Delta = (AButton == nbBottomRight ? 1 : -1) * (IsSpecialAlignment() ? -1 : 1);
  const Integer First = FFirstTabVisibleIndex + Delta;
  if (!IsTabVisibleIndexValid(First)) return false;
  // Only the index moves; true tells the caller that the tabs now need a new layout.
  FFirstTabVisibleIndex = First;
  return true;
}

bool TgxCustomTabControlViewInfo::CanMouseWheel(const TPoint& P) {
  if (Properties()->MultiLine() || !IsTabVisibleIndexValid(FFirstTabVisibleIndex)) return false;
  // Only the coordinate across the row is compared, so the wheel also works beside the tabs, for
  // example over the header buttons at the same height.
  const TRect R = TabViewInfos(FFirstTabVisibleIndex)->GetVisibleRect();
  const TgxTabPosition Pos = Properties()->TabPosition();
  return Pos == tpTop || Pos == tpBottom ? P.Y >= R.Top && P.Y < R.Bottom : P.X >= R.Left && P.X < R.Right;
}

bool TgxCustomTabControlViewInfo::PtInScrollingArea(const TPoint& P, Integer& ADirection) {
  ADirection = 0;
  const Integer I = VisibleIndexOfTabAt(P.X, P.Y);
  if (I == -1) return false;
  // Scrolling forward makes sense at the last shown tab while more tabs follow or while it is
  // clipped itself. This case is tested first, so a tab that is both first and last shown scrolls
  // forward if it can.
  if (I == FLastTabVisibleIndex && (I < TabsViewInfoCount() - 1 || !IsTabFullVisible(I)))
    ADirection = 1;
  else if (I == FFirstTabVisibleIndex && I > 0)
    ADirection = -1;
  return ADirection != 0 && gxRectPtIn(TabViewInfos(I)->GetScrollingArea(), P);
}

void TgxCustomTabControlViewInfo::ResetHotTrack() {
  SetHotTrackTabVisibleIndex(-1);
  SetHotTrackTabButton(nullptr);
  SetHotTrackNavigatorButton(nullptr);
}

// Takes the hot tab and buttons from the current mouse position, not from a mouse message, so the
// states are right after a layout moved things under a resting pointer.
void TgxCustomTabControlViewInfo::SynchronizeHotTrackStates(TShiftState AShift) {
  TgxCustomTabControlController* C = Controller();
  // While the go dialog is open the hot states stay frozen.
  if (!C || C->IsGoDialogShowing()) return;
  TgxCustomTabControlHitTest* H = C->HitTest();
  H->Update(AShift, C->GetMouseCursorPos());
  Integer HotTab = -1;
  TgxPCCustomHeaderButtonViewInfo* HotButton = nullptr;
  // With the control disabled or a drag under way both results stay empty, and the setters below
  // clear the old hot states.
  if (IsEnabled() && FIControl->GetDragAndDropState() != ddsInProcess) {
    auto* Header =
        H->HitAtHeaderButton() ? dynamic_cast<TgxPCCustomHeaderButtonViewInfo*>(H->HitObject()) : nullptr;
    // A header button wins over a tab: once one is hot, no tab becomes hot. A disabled button
    // doesn't count.
    if (Header && Header->State() != nbsDisabled && Header->AllowHotTrack()) HotButton = Header;
    if (!HotButton && AllowHotTrack() && H->HitTab() && H->HitTab()->ActuallyEnabled())
      HotTab = H->HitTab()->VisibleIndex();
  }
  const Integer OldHotTab = FHotTrackTabVisibleIndex;
  SetHotTrackTabVisibleIndex(HotTab);
  SetHotTrackNavigatorButton(HotButton);
  // Changing the hot tab rebuilt the buttons of the old and new tab, so the hit object found above
  // may be gone. The elements are looked up again before the button is read.
  if (OldHotTab != FHotTrackTabVisibleIndex) H->Recalculate();
  SetHotTrackTabButton(HotTab != -1 && H->HitAtTabButton()
                           ? dynamic_cast<TgxPCCustomTabButtonViewInfo*>(H->HitObject())
                           : nullptr);
}

// Has to run before a button is freed, as the hit test and the four state fields hold plain
// pointers. The fields are cleared directly, because the setters would still call SetState on the
// dying button.
void TgxCustomTabControlViewInfo::ButtonDestroying(TgxPCCustomButtonViewInfo* AButton) {
  if (TgxCustomTabControlController* C = FIControl ? Controller() : nullptr)
    if (C->HitTest()->HitObject() == AButton) C->HitTest()->SetHitObject(nullptr);
  if (FHotTrackTabButton == AButton) FHotTrackTabButton = nullptr;
  if (FPressedTabButton == AButton) FPressedTabButton = nullptr;
  if (FHotTrackNavigatorButton == AButton) FHotTrackNavigatorButton = nullptr;
  if (FPressedNavigatorButton == AButton) FPressedNavigatorButton = nullptr;
}

void TgxCustomTabControlViewInfo::TabDestroying(TgxTabViewInfo* ATab) {
  TgxCustomTabControlController* C = FIControl ? Controller() : nullptr;
  if (!C) return;
  if (C->HitTest()->HitObject() == ATab) C->HitTest()->SetHitObject(nullptr);
  if (C->HitTest()->HitTab() == ATab) C->HitTest()->SetHitTab(nullptr);
}

void TgxCustomTabControlViewInfo::UpdateNavigatorButtonStates() {
  const Integer Count = TabsViewInfoCount();
  // The end is reached when the last tab is shown in full, or when it is the only one shown, since
  // a tab wider than the row gains nothing from more scrolling. Without tabs both indexes are -1
  // and neither arrow can act.
  const bool Forward = FLastTabVisibleIndex == Count - 1 &&
                       (FIsLastTabFullyVisible || FFirstTabVisibleIndex == FLastTabVisibleIndex);
  const bool CanGoForward = !Forward;
  const bool CanGoBack = FFirstTabVisibleIndex > 0;
  const TgxPCNavigatorButton ForwardButton = IsSpecialAlignment() ? nbTopLeft : nbBottomRight;
  const TgxPCNavigatorButton BackButton = IsSpecialAlignment() ? nbBottomRight : nbTopLeft;
  for (Integer I = 0; I < NavigatorButtonInfoCount(); ++I) {
    auto* B = dynamic_cast<TgxPCNavigatorButtonViewInfo*>(NavigatorButtonInfos(I));
    if (!B || B->ButtonType() == nbGoDialog) continue;
    bool CanAct = FMainTabVisibleIndex != -1;
    if (B->ButtonType() == ForwardButton)
      CanAct = CanGoForward;
    else if (B->ButtonType() == BackButton)
      CanAct = CanGoBack;
    // The hot and pressed fields are cleared without their setters, which would set the button
    // back to normal and undo the disabled state. A button that can act is changed only if it was
    // disabled, so a hot or pressed look survives.
    if (!CanAct) {
      B->SetState(nbsDisabled);
      if (FHotTrackNavigatorButton == B) FHotTrackNavigatorButton = nullptr;
      if (FPressedNavigatorButton == B) FPressedNavigatorButton = nullptr;
    } else if (B->TgxPCCustomButtonViewInfo::GetState() == nbsDisabled)
      B->SetState(nbsNormal);
  }
}

// ---------------------------------------------------------------------------------------------------
// The calculation

void TgxCustomTabControlViewInfo::Calculate() {
  // A call that arrives while a calculation runs is ignored, so handlers and setters reached from
  // inside can't start a nested layout.
  if (FUpdating) return;
  BeginCalculate();
  // The guard closes the calculation on every way out, after the hot states were synchronized.
  auto End = Finally([this] { EndCalculate(); });
  DoCalculate();
  SynchronizeImagesRotation();
  SynchronizeHotTrackStates(KeyboardStateToShiftState());
}

void TgxCustomTabControlViewInfo::BeginCalculate() {
  FTabCalculatingIndex = DoGetTabIndex();
  FUpdating = true;
}

void TgxCustomTabControlViewInfo::EndCalculate() {
  // The flag falls only after the index was written, so a Calculate caused by the property's
  // change returns at once. The guard clears it even if a handler throws.
  auto Clear = Finally([this] { FUpdating = false; });
  DoSetTabIndex(FTabCalculatingIndex);
}

// Tab images turn with the tab text. Header images depend on the tab side and the text direction
// alone, so rotated tabs leave them as they are.
void TgxCustomTabControlViewInfo::SynchronizeImagesRotation() {
  Properties()->ImagesWrapper()->SetImageRotationAngle(
      Painter()->IsNativePainting() ? ra0 : GetTextRotationAngle());
  TgxRotationAngle HeaderAngle = ra0;
  if (gxPCIsSidePosition(Properties()->TabPosition()))
    HeaderAngle = Properties()->Options().Contains(pcoTopToBottomText) ? raMinus90 : raPlus90;
  Properties()->CustomButtons()->HeaderImages()->SetImageRotationAngle(HeaderAngle);
}

void TgxCustomTabControlViewInfo::CalculateTabButtonHeight() {
  TgxCustomTabControlProperties* P = Properties();
  if (P->CloseButtonMode() == cbmNone && P->CustomButtons()->Mode() == cbmNone) {
    FTabButtonHeight = 0;
    return;
  }
  // The height must hold the close button and a custom image with its offsets: a button of 14 and
  // an image of 16 with offsets of 2 and 2 give 20.
  FTabButtonHeight = Painter()->GetCloseButtonSize().cy;
  TgxPCImageList* Images = P->CustomButtons()->TabImages();
  if (Images->IsImagesAssigned()) {
    const TRect O = Painter()->GetTabButtonGlyphOffset();
    FTabButtonHeight = std::max(FTabButtonHeight, O.Top + Images->GetBaseImageSize().cy + O.Bottom);
  }
}

void TgxCustomTabControlViewInfo::DoCalculate() {
  CalculateTabButtonHeight();
  // The rebuild comes first, because the count and the visible indexes used below depend on it.
  FTabsViewInfo->RecreateViewInfos();
  const Integer PrevTabIndex = GetTabIndex();
  FExtendedTopOrLeftTabsRect = TRect();
  FExtendedBottomOrRightTabsRect = TRect();
  FRowCount = 0;
  FTopOrLeftPartRowCount = 0;

  const Integer Count = TabsViewInfoCount();
  // These indexes may point past the end after tabs were removed or hidden; they become -1 here
  // before anything looks a tab up with them.
  for (Integer* Index :
       {&FMainTabVisibleIndex, &FHotTrackTabVisibleIndex, &FPressedTabVisibleIndex, &FFocusedTabVisibleIndex})
    if (*Index >= Count) *Index = -1;
  if (Properties()->ActivateFocusedTab()) FFocusedTabVisibleIndex = -1;
  // With tabs present the first shown index is valid from here on, and without tabs it is -1. The
  // scroll position is kept as far as the count allows.
  if (Count == 0)
    FFirstTabVisibleIndex = -1;
  else if (FFirstTabVisibleIndex == -1)
    FFirstTabVisibleIndex = 0;
  else
    FFirstTabVisibleIndex = std::min(FFirstTabVisibleIndex, Count - 1);
  FLastTabVisibleIndex = std::max(FLastTabVisibleIndex, FFirstTabVisibleIndex);
  if (FLastTabVisibleIndex >= Count) FLastTabVisibleIndex = -1;
  if (GetTabIndex() >= Tabs()->Count()) SetTabIndex(Tabs()->Count() - 1);
  const Integer PrevMain = FMainTabVisibleIndex;

  // Without tabs nothing is measured, and the header buttons are removed, but the page area is
  // still worked out.
  if (Count == 0) {
    UpdateNavigatorButtons(true);
    UpdateTabPosition(false);
    FTabsViewInfo->CheckTabIndex();
    return;
  }
  // The order counts: the main tab has to be known before buttons are made and widths measured,
  // and the widths before tabs are placed.
  Painter()->Init();
  SetMainTab();
  for (Integer I = 0; I < Count; ++I)
    TabViewInfos(I)->RecreateButtonViewInfos();
  CalculateNormalSizes();
  CalculateTabsPositions();
  // The main tab now has another visible index while the tab index stayed the same during this
  // calculation, so it is scrolled into view. FUpdating is set, so MakeTabVisible places the tabs
  // again without asking for another layout.
  if (GetTabIndex() == PrevTabIndex && FMainTabVisibleIndex != PrevMain &&
      IsTabVisibleIndexValid(FMainTabVisibleIndex))
    MakeTabVisible(FMainTabVisibleIndex);
  FTabsViewInfo->CheckTabIndex();
  // The parts come last, as the scrolling above may have moved the tabs once more.
  for (Integer I = 0; I < TabsViewInfoCount(); ++I)
    TabViewInfos(I)->CalculateParts();
}

// The new-tab button sits last in the list and can't be the main tab. The result is -1 when there
// is nothing else.
Integer TgxCustomTabControlViewInfo::GetMaxMainTabIndex() {
  Integer Result = TabsViewInfoCount() - 1;
  if (Result >= 0 && TabViewInfos(Result)->Tab() && TabViewInfos(Result)->Tab()->IsNewButton()) --Result;
  return Result;
}

void TgxCustomTabControlViewInfo::SetMainTab() {
  const Integer TabIndex = GetTabIndex();
  if (TabIndex == -1) {
    SetMainTabVisibleIndex(-1);
    return;
  }
  // A hidden selected tab has no view info. The main index then stays where it was, so the
  // following tab takes over, or it is capped at the last one: with A, B and C, hiding B at index
  // 1 makes C the main tab, and hiding C at index 2 gives index 1, which is B.
  if (TgxTabViewInfo* V = Tabs()->Tabs(TabIndex)->GetViewInfo())
    SetMainTabVisibleIndex(V->VisibleIndex());
  else if (FMainTabVisibleIndex > GetMaxMainTabIndex())
    SetMainTabVisibleIndex(GetMaxMainTabIndex());
}

// Widths are measured anew in each calculation, because stretching and row placing overwrite them;
// without this the changes would add up from layout to layout.
void TgxCustomTabControlViewInfo::CalculateNormalSizes() {
  FTabsViewInfo->SetTabNormalHeight(Painter()->CalculateTabNormalHeight());
  for (Integer I = 0; I < TabsViewInfoCount(); ++I)
    TabViewInfos(I)->SetNormalWidth(Painter()->CalculateTabNormalWidth(TabViewInfos(I)));
}

// Only chooses the set of buttons. UpdateTabPosition has to follow to create them and to
// recalculate the room left for tabs.
void TgxCustomTabControlViewInfo::UpdateNavigatorButtons(bool AllTabsFit) {
  FNavigatorButtons = Properties()->GetNavigatorButtons(AllTabsFit);
}

void TgxCustomTabControlViewInfo::DestroyHeaderButtons() {
  if (FNavigatorButtonInfos) FNavigatorButtonInfos->Clear();
}

// The painter is asked for the tabs' area last, when the header buttons and their height are
// known. A multi-line control gets no header buttons, whatever the caller asks for.
void TgxCustomTabControlViewInfo::UpdateTabPosition(bool ACreateHeaderButtons) {
  DestroyHeaderButtons();
  FHeaderButtonHeight = Painter()->GetButtonHeight();
  if (ACreateHeaderButtons && !Properties()->MultiLine()) CreateHeaderButtons();
  FTabsPosition = Painter()->GetTabsPosition();
}

// Normally the order is custom buttons, go dialog, the two arrows, close. The inverse order is
// close, the arrows, go dialog, custom buttons; the arrows keep their order between themselves.
void TgxCustomTabControlViewInfo::CreateHeaderButtons() {
  const bool Inverse = IsInverseNavigatorButtonsOrder();
  auto AddNavigatorButtons = [&] {
    static const TgxPCNavigatorButton Order[] = {nbGoDialog, nbTopLeft, nbBottomRight, nbClose};
    static const TgxPCNavigatorButton InverseOrder[] = {nbClose, nbTopLeft, nbBottomRight, nbGoDialog};
    for (TgxPCNavigatorButton B : Inverse ? InverseOrder : Order)
      if (FNavigatorButtons.Contains(B))
        FNavigatorButtonInfos->Add(New<TgxPCNavigatorButtonViewInfo>(this, B));
  };
  auto AddCustomButtons = [&] {
    TgxPCButtons* Buttons = Properties()->CustomButtons()->Buttons();
    for (Integer I = 0; I < Buttons->Count(); ++I) {
      TgxPCButton* B = Buttons->Items(I);
      if (B->Visible() && (B->Position() == pcbpHeader || B->Position() == pcbpTabsAndHeader))
        FNavigatorButtonInfos->Add(New<TgxPCHeaderButtonViewInfo>(this, B));
    }
  };
  if (Inverse) {
    AddNavigatorButtons();
    AddCustomButtons();
  } else {
    AddCustomButtons();
    AddNavigatorButtons();
  }
  TgxPCImageList* Images = Properties()->CustomButtons()->HeaderImages();
  if (Images->IsImagesAssigned()) {
    const TRect O = Painter()->GetHeaderButtonGlyphOffset();
    FHeaderButtonHeight = std::max(FHeaderButtonHeight, O.Top + Images->GetBaseImageSize().cy + O.Bottom);
  }
  // The buttons are new, so their enabled states have to be set from the current scroll position.
  UpdateNavigatorButtonStates();
}

void TgxCustomTabControlViewInfo::CalculateTabsPositions() {
  if (Properties()->MultiLine()) {
    UpdateNavigatorButtons(true);
    UpdateTabPosition(false);
    if (IsTooSmallControlSize()) return;
    // The steps build on one another: the rows decide which tabs share a line, the positions along
    // the line may change widths, rotated tabs take their row height from those widths, and
    // RearrangeRows needs that height.
    PlaceVisibleTabsOnRows(FTabsPosition.NormalRowWidth, GetInRowDistance());
    CalculateLongitudinalTabPositions();
    CalculateRowHeight();
    RearrangeRows();
    return;
  }
  FRowCount = 1;
  FTopOrLeftPartRowCount =
      Properties()->TabPosition() == tpTop || Properties()->TabPosition() == tpLeft ? 1 : 0;
  // Comes before the row height, since rotated tabs may take the height from the shown tabs alone,
  // and these are known only after this call.
  CalculateLongitudinalTabPositions();
  if (IsTooSmallControlSize()) return;
  for (Integer I = 0; I < TabsViewInfoCount(); ++I) {
    TabViewInfos(I)->SetRow(0);
    TabViewInfos(I)->SetVisibleRow(0);
  }
  CalculateRowHeight();
  CalculateRowPositions();
}

void TgxCustomTabControlViewInfo::CalculateLongitudinalTabPositions() {
  if (TabsViewInfoCount() == 0) return;
  // A multi-line control whose tabs fit in one row goes through the single-line cases too;
  // UpdateTabPosition still keeps header buttons away from it.
  if (FRowCount >= 2)
    CalculateMultiLineLongitudinalTabPositions();
  else if (Properties()->TabsScroll())
    CalculateScrollingSingleLineLongitudinalTabPositions();
  else
    CalculateSqueezingSingleLineLongitudinalTabPositions();
  if (IsTooSmallControlSize()) return;
  // Only the edges along the row are set here; CalculateRowPositions sets the edges across it.
  const TRect& E = FTabsPosition.ExtendedTabsRect;
  if (gxPCIsSidePosition(Properties()->TabPosition())) {
    FExtendedTopOrLeftTabsRect.Top = FExtendedBottomOrRightTabsRect.Top = E.Top;
    FExtendedTopOrLeftTabsRect.Bottom = FExtendedBottomOrRightTabsRect.Bottom = E.Bottom;
  } else {
    FExtendedTopOrLeftTabsRect.Left = FExtendedBottomOrRightTabsRect.Left = E.Left;
    FExtendedTopOrLeftTabsRect.Right = FExtendedBottomOrRightTabsRect.Right = E.Right;
  }
}

// Ends are inclusive. A row from 0 with width 80 ends at 79; with tabs of 40 and a distance of 2
// the first covers 0 to 39 and the second 42 to 81. The next would start at 84, beyond the row, so
// the loop stops and the second, clipped tab is the last shown one.
void TgxCustomTabControlViewInfo::InternalCalculateLongitudinalTabPositions(Integer AFirst, Integer ALast,
                                                                            bool ACalculateAll) {
  const bool IsY = gxPCIsSidePosition(Properties()->TabPosition());
  const Integer RowStart = PointGetter(FTabsPosition.NormalTabsRect.TopLeft(), IsY);
  const Integer RowEnd = RowStart + FTabsPosition.NormalRowWidth - 1;
  const Integer Distance = GetInRowDistance();
  const bool Reverse = IsSpecialAlignment();
  const Integer Direction = Reverse ? -1 : 1;
  auto Beyond = [&](Integer P) { return Reverse ? P < RowStart : P > RowEnd; };
  Integer Position = Reverse ? RowEnd : RowStart;
  Integer End = Position;
  Integer Placed = -1;
  for (Integer I = AFirst; I <= ALast; ++I) {
    FLastTabVisibleIndex = I;
    Placed = I;
    TgxTabViewInfo* Tab = TabViewInfos(I);
    End = Position + Direction * (Tab->GetNormalLongitudinalSize() - 1);
    TPoint P = Tab->NormalPosition();
    // The stored position is the lower coordinate. In a reversed row the tab grows downwards from
    // Position, so that is its End: in a row from 0 to 99 a first tab of 40 is stored at 60.
    PointSetter(P, IsY, Reverse ? End : Position);
    Tab->SetNormalPosition(P);
    Position = End + Direction * (Distance + 1);
    // Tested after placing, so at least one tab is placed even if it is wider than the row. With
    // ACalculateAll tabs beyond the end get positions too.
    if (Beyond(Position) && !ACalculateAll) break;
  }
  // True only if the last tab of the control was placed and its end lies within the row.
  FIsLastTabFullyVisible = Placed == TabsViewInfoCount() - 1 && !Beyond(End);
}

void TgxCustomTabControlViewInfo::CalculateScrollingSingleLineLongitudinalTabPositions() {
  const Integer Count = TabsViewInfoCount();
  const Integer Saved = FFirstTabVisibleIndex;
  // First it tries the full row from tab 0 with the button set for tabs that all fit. If the last
  // tab is then fully visible, the old scroll position is dropped and the row starts at 0.
  FFirstTabVisibleIndex = 0;
  UpdateNavigatorButtons(true);
  UpdateTabPosition(true);
  if (IsTooSmallControlSize()) return;
  InternalCalculateLongitudinalTabPositions(0, Count - 1, true);
  if (!FIsLastTabFullyVisible) {
    // The tabs don't fit, so the old scroll position comes back. The other button set may leave
    // less room, hence the second placing.
    FFirstTabVisibleIndex = Saved;
    UpdateNavigatorButtons(false);
    UpdateTabPosition(true);
    if (IsTooSmallControlSize()) return;
    InternalCalculateLongitudinalTabPositions(FFirstTabVisibleIndex, Count - 1, false);
    // If the last tab is fully visible there may be unused room behind it, for example after the
    // control grew. The first tab moves back until the last one no longer fits, then one step
    // forward: five tabs of 30 in a row of 100 with no distance, starting at 4, end at 2, as three
    // tabs take 90 and four take 120.
    if (FIsLastTabFullyVisible)
      while (FFirstTabVisibleIndex > 0) {
        --FFirstTabVisibleIndex;
        InternalCalculateLongitudinalTabPositions(FFirstTabVisibleIndex, Count - 1, false);
        if (!FIsLastTabFullyVisible) {
          ++FFirstTabVisibleIndex;
          // The failed attempt overwrote the positions and the last index, so they are calculated
          // again for the final start.
          InternalCalculateLongitudinalTabPositions(FFirstTabVisibleIndex, Count - 1, false);
          break;
        }
      }
  }
  UpdateNavigatorButtonStates();
}

void TgxCustomTabControlViewInfo::CalculateSqueezingSingleLineLongitudinalTabPositions() {
  const Integer Count = TabsViewInfoCount();
  UpdateNavigatorButtons(true);
  UpdateTabPosition(true);
  if (IsTooSmallControlSize()) return;
  TgxPCLineIndexBoundsArray Bounds{{0, Count - 1}};
  const Integer LineWidth = GetLineWidth(Bounds, 0, GetInRowDistance());
  // Changing the width of a rotated tab would not shorten the row, so rotated tabs scroll. Tabs
  // that fit take the same way, which then starts at 0.
  if (ActuallyRotate() || LineWidth <= FTabsPosition.NormalRowWidth) {
    CalculateScrollingSingleLineLongitudinalTabPositions();
    return;
  }
  FFirstTabVisibleIndex = 0;
  // The difference is negative here and shrinks the tabs: a line of 130 in a row of 100 passes
  // -30.
  StretchTabWidths(Bounds[0], FTabsPosition.NormalRowWidth - LineWidth);
  InternalCalculateLongitudinalTabPositions(0, Count - 1, false);
}

void TgxCustomTabControlViewInfo::CalculateMultiLineLongitudinalTabPositions() {
  UpdateNavigatorButtons(true);
  UpdateTabPosition(false);
  if (IsTooSmallControlSize()) return;
  TgxPCLineIndexBoundsArray Bounds;
  InitializeLineBoundsA(Bounds, 0, TabsViewInfoCount() - 1);
  const Integer Distance = GetInRowDistance();
  // Rows that fall short are filled by widening their tabs. A ragged right edge keeps the measured
  // widths, and for rotated tabs the width doesn't lie along the row.
  if (!ActuallyRotate() && !Properties()->RaggedRight())
    for (size_t Row = 0; Row < Bounds.size(); ++Row) {
      const Integer LineWidth = GetLineWidth(Bounds, static_cast<Integer>(Row), Distance);
      if (LineWidth < FTabsPosition.NormalRowWidth)
        StretchTabWidths(Bounds[Row], FTabsPosition.NormalRowWidth - LineWidth);
    }
  // Each row starts again at the beginning of the line. The last shown index ends up at the last
  // tab, as the rows are in index order.
  for (const TgxPCIndexInterval& B : Bounds)
    InternalCalculateLongitudinalTabPositions(B.Left, B.Right, false);
}

void TgxCustomTabControlViewInfo::StretchTabWidths(const TgxPCIndexInterval& ARowBounds, Integer ADelta) {
  Integer Total = 0;
  for (Integer I = ARowBounds.Left; I <= ARowBounds.Right; ++I)
    Total += TabViewInfos(I)->NormalWidth();
  // Tabs without width (no caption, image or content offsets) have no proportion: the last tab takes the
  // whole difference.
  Integer Rest = ADelta;
  // Each tab gets its share rounded towards zero and the last tab the remainder, so the sum is
  // exact: widths 33, 33 and 34 with a difference of 10 become 36, 36 and 38. The product is
  // formed in 64 bits so that wide rows can't overflow it.
  if (Total != 0)
    for (Integer I = ARowBounds.Left; I < ARowBounds.Right; ++I) {
      TgxTabViewInfo* Tab = TabViewInfos(I);
      const Integer Add = static_cast<Integer>(static_cast<Int64>(ADelta) * Tab->NormalWidth() / Total);
      Tab->SetNormalWidth(Tab->NormalWidth() + Add);
      Rest -= Add;
    }
  TgxTabViewInfo* Last = TabViewInfos(ARowBounds.Right);
  Last->SetNormalWidth(Last->NormalWidth() + Rest);
}

void TgxCustomTabControlViewInfo::PlaceVisibleTabsOnRows(Integer ARowWidth, Integer ADistance) {
  const Integer Count = TabsViewInfoCount();
  FRowCount = 1;
  Integer Used = 0;
  bool RowHasTabs = false;
  Integer SegmentStart = 0;
  for (Integer I = 0; I < Count; ++I) {
    TgxTabViewInfo* Tab = TabViewInfos(I);
    const Integer Size = Tab->GetNormalLongitudinalSize();
    if (Size < ARowWidth) {
      // Used already contains the gap behind the previous tab. In a row of 100 with a distance of
      // 2, sizes 40 and 40 give Used 84; a third tab of 30 would reach 114, so it opens a new row
      // with Used 32.
      if (Size + Used > ARowWidth) {
        ++FRowCount;
        Used = Size + ADistance;
      } else
        Used += Size + ADistance;
      Tab->SetRow(FRowCount - 1);
      RowHasTabs = true;
      continue;
    }
    // A tab as wide as the row or wider gets a row of its own, so a row already started is closed
    // first.
    if (RowHasTabs) {
      ++FRowCount;
      Used = 0;
      RowHasTabs = false;
    }
    // Wide tabs cut the control into segments. The segment before this tab is balanced on its own,
    // and only if it covers more than one row, since one row has nothing to exchange.
    if (SegmentStart < I && TabViewInfos(SegmentStart)->Row() != TabViewInfos(I - 1)->Row())
      ImproveTabsLayout(SegmentStart, I - 1, ARowWidth, ADistance);
    // The wide tab is cut to the row width if the painter's minimum allows it; otherwise it keeps
    // its width and sticks out.
    if (!ActuallyRotate() && Painter()->GetMinTabNormalWidth(I) < ARowWidth) Tab->SetNormalWidth(ARowWidth);
    Tab->SetRow(FRowCount - 1);
    if (I != Count - 1) ++FRowCount;
    SegmentStart = I + 1;
  }
  // The tabs behind the last wide tab, or all tabs if there was none, form the final segment.
  if (Count - SegmentStart >= 2 && TabViewInfos(SegmentStart)->Row() != TabViewInfos(Count - 1)->Row())
    ImproveTabsLayout(SegmentStart, Count - 1, ARowWidth, ADistance);
}

// Evens out the rows by moving tabs across row boundaries; the order of the tabs and the number of
// rows stay the same. The measure is the sum of 2^free space: free spaces of 60 and 0 give 2^60 +
// 1, while 30 and 30 give only 2^31.
void TgxCustomTabControlViewInfo::ImproveTabsLayout(Integer AFirst, Integer ALast, Integer ARowWidth,
                                                    Integer ADistance) {
  if (ActuallyRotate() && Properties()->RaggedRight()) return;
  TgxPCLineIndexBoundsArray Bounds;
  InitializeLineBoundsA(Bounds, AFirst, ALast);
  const Integer RowCount = static_cast<Integer>(Bounds.size());

  auto RowDeviation = [&](const TgxPCLineIndexBoundsArray& B, Integer ARow) {
    return TgxPCRowDeviation::Power(ARowWidth - GetLineWidth(B, ARow, ADistance));
  };
  auto TotalDeviation = [&](const TgxPCLineIndexBoundsArray& B) {
    TgxPCRowDeviation Result;
    for (Integer Row = 0; Row < RowCount; ++Row)
      Result += RowDeviation(B, Row);
    return Result;
  };
  // One tab crosses the boundary of the row: from the previous row (-1) or from the next one (+1). A row
  // that has no tab left gives none.
  auto DoBest = [&](TgxPCLineIndexBoundsArray& B, Integer ARow, Integer ADirection) {
    const Integer Other = ARow + ADirection;
    if (Other < 0 || Other >= RowCount) return false;
    const TgxPCIndexInterval& Source = B[static_cast<size_t>(Other)];
    if (Source.Left > Source.Right) return false;
    // The move is tried on a copy and taken over only if the receiving row gets fuller and still
    // fits; the caller judges what it means for the total.
    TgxPCLineIndexBoundsArray Copy = B;
    if (ADirection < 0) {
      --Copy[static_cast<size_t>(ARow)].Left;
      --Copy[static_cast<size_t>(Other)].Right;
    } else {
      ++Copy[static_cast<size_t>(ARow)].Right;
      ++Copy[static_cast<size_t>(Other)].Left;
    }
    if (!(RowDeviation(Copy, ARow) < RowDeviation(B, ARow)) ||
        ARowWidth < GetLineWidth(Copy, ARow, ADistance))
      return false;
    B = std::move(Copy);
    return true;
  };
  // Pulls tabs downwards from the last row up. The copy keeps the moves of lower rows, even one
  // that raised the total, because a row above may make up for it. B changes only once the total
  // is below X.
  auto DoComplexBest = [&](TgxPCLineIndexBoundsArray& B, const TgxPCRowDeviation& X) {
    TgxPCLineIndexBoundsArray Copy = B;
    for (Integer Row = RowCount - 1; Row >= 1; --Row) {
      for (;;) {
        const TgxPCRowDeviation Before = TotalDeviation(Copy);
        if (!DoBest(Copy, Row, -1) || Before < TotalDeviation(Copy)) break;
      }
      if (TotalDeviation(Copy) < X) {
        B = std::move(Copy);
        return true;
      }
    }
    return false;
  };
  // Looks for one single move that lowers the total, for layouts where the chain above finds
  // nothing.
  auto DoSimpleBest = [&](TgxPCLineIndexBoundsArray& B, Integer ADirection) {
    const TgxPCRowDeviation Current = TotalDeviation(B);
    for (Integer Row = 0; Row < RowCount; ++Row) {
      TgxPCLineIndexBoundsArray Copy = B;
      if (DoBest(Copy, Row, ADirection) && TotalDeviation(Copy) < Current) {
        B = std::move(Copy);
        return true;
      }
    }
    return false;
  };
  // Each successful step strictly lowers the total and the number of arrangements is finite, so
  // the loop ends.
  while (DoComplexBest(Bounds, TotalDeviation(Bounds)) || DoSimpleBest(Bounds, 1) ||
         DoSimpleBest(Bounds, -1)) {
  }
  // The rows in Bounds count from 0 within the segment, so the segment's first row is added. It is
  // read before SetRow changes the tabs.
  const Integer FirstRow = TabViewInfos(AFirst)->Row();
  for (Integer Row = 0; Row < RowCount; ++Row)
    for (Integer I = Bounds[static_cast<size_t>(Row)].Left; I <= Bounds[static_cast<size_t>(Row)].Right; ++I)
      TabViewInfos(I)->SetRow(FirstRow + Row);
}

void TgxCustomTabControlViewInfo::CalculateRowHeight() {
  if (!ActuallyRotate()) {
    FRowHeight = FTabsViewInfo->TabNormalHeight();
    return;
  }
  Integer First = FFirstTabVisibleIndex, Last = FLastTabVisibleIndex;
  // With fixed width all tabs are measured, not just the shown ones, so the row height doesn't
  // change while scrolling.
  if (Properties()->MultiLine() || Properties()->Options().Contains(pcoFixedTabWidthWhenRotated)) {
    First = 0;
    Last = TabsViewInfoCount() - 1;
  }
  TgxTabViewInfo* Widest = nullptr;
  for (Integer I = std::max(First, 0); I <= Last && IsTabVisibleIndexValid(I); ++I)
    if (!Widest || TabViewInfos(I)->NormalWidth() > Widest->NormalWidth()) Widest = TabViewInfos(I);
  // The widest tab sets the height of rotated rows, and the width of its caption is kept as the
  // maximum. The optional limit then cuts the height only.
  FMaxTabCaptionWidth = Widest ? TextSize(Widest, Widest->Caption()).cx : 0;
  FRowHeight = Widest ? Widest->NormalWidth() : 0;
  const Integer MaxWidth = ActuallyRotatedTabsMaxWidth();
  if (MaxWidth > 0 && MaxWidth < FRowHeight) FRowHeight = MaxWidth;
}

void TgxCustomTabControlViewInfo::RearrangeRows() {
  const TgxTabPosition Position = Properties()->TabPosition();
  const bool Rotated = ActuallyRotate();
  const bool TopToBottom = Properties()->Options().Contains(pcoTopToBottomText);
  bool Reverse = false;
  switch (Position) {
  case tpTop:
    Reverse = Rotated && !TopToBottom;
    break;
  case tpBottom:
    Reverse = !(Rotated && !TopToBottom);
    break;
  case tpLeft:
    Reverse = !Rotated && TopToBottom;
    break;
  case tpRight:
    Reverse = !(!Rotated && TopToBottom);
    break;
  }
  const Integer Count = TabsViewInfoCount();
  for (Integer I = 0; I < Count; ++I) {
    TgxTabViewInfo* Tab = TabViewInfos(I);
    Tab->SetVisibleRow(Reverse ? FRowCount - Tab->Row() - 1 : Tab->Row());
  }
  // Up to the mirroring below, visible rows count towards the page: the highest one lies next to
  // it. BeforePage is the number of rows on the tabs' own side, at first all of them.
  Integer BeforePage = FRowCount;
  if (IsTabVisibleIndexValid(FMainTabVisibleIndex) && FRowCount > 0) {
    const Integer MainRow = TabViewInfos(FMainTabVisibleIndex)->VisibleRow();
    // Rows between the main row and the page move to the opposite side. With 4 rows and the main
    // tab in visible row 1, two rows stay and two go across.
    if (Properties()->ScrollOpposite())
      BeforePage = MainRow + 1;
    else if (Painter()->IsMainTabBoundWithClient())
      for (Integer I = 0; I < Count; ++I) {
        TgxTabViewInfo* Tab = TabViewInfos(I);
        // Turns the rows in a circle until the main row touches the page. With 3 rows and the main
        // row 0, rows 0, 1 and 2 become 2, 0 and 1, so the others keep their cyclic order.
        Tab->SetVisibleRow((Tab->VisibleRow() + FRowCount - MainRow - 1) % FRowCount);
      }
  }
  // On screen rows are numbered from the top or left, but for bottom and right tabs the page lies
  // on that side, so the numbering is mirrored. The rows on the far side are then the top or left
  // part.
  if (Position == tpBottom || Position == tpRight) {
    for (Integer I = 0; I < Count; ++I)
      TabViewInfos(I)->SetVisibleRow(FRowCount - TabViewInfos(I)->VisibleRow() - 1);
    FTopOrLeftPartRowCount = FRowCount - BeforePage;
  } else
    FTopOrLeftPartRowCount = BeforePage;
  CalculateRowPositions();
}

void TgxCustomTabControlViewInfo::CalculateRowPositions() {
  const bool Side = gxPCIsSidePosition(Properties()->TabPosition());
  const bool CrossIsY = !Side;
  const Integer D = GetBetweenRowsDistance();
  const TRect& NR = FTabsPosition.NormalTabsRect;
  const TRect& ER = FTabsPosition.ExtendedTabsRect;
  const Integer N = CrossIsY ? NR.Top : NR.Left;
  const Integer F = CrossIsY ? NR.Bottom : NR.Right;
  const Integer ENear = CrossIsY ? ER.Top : ER.Left;
  const Integer EFar = CrossIsY ? ER.Bottom : ER.Right;
  for (Integer I = 0; I < TabsViewInfoCount(); ++I) {
    TgxTabViewInfo* Tab = TabViewInfos(I);
    const Integer Row = Tab->VisibleRow();
    // The first part is stacked from the near edge, the rest back from the far edge. With 3 rows,
    // one of them in the first part, a height of 20, a distance of 2 and F = 100, row 1 starts at
    // 100 - 40 - 2 = 58 and row 2 at 80.
    const Integer Coordinate = Row < FTopOrLeftPartRowCount
                                   ? N + Row * (FRowHeight + D)
                                   : F - (FRowCount - Row) * FRowHeight - (FRowCount - Row - 1) * D;
    TPoint P = Tab->NormalPosition();
    PointSetter(P, CrossIsY, Coordinate);
    Tab->SetNormalPosition(P);
  }
  // The last distance is taken off again, as no gap follows the outermost row. Both areas are
  // limited to the extended rectangle.
  Integer BeforeNear = ENear;
  Integer BeforeFar =
      std::min(EFar, (FRowHeight + D) * FTopOrLeftPartRowCount + N +
                         FTabsPosition.ExtendedTopOrLeftTabsRectBottomOrRightBorderOffset - D);
  Integer AfterFar = EFar;
  Integer AfterNear =
      std::max(ENear, F + D + FTabsPosition.ExtendedBottomOrRightTabsRectTopOrLeftBorderOffset -
                          (FRowCount - FTopOrLeftPartRowCount) * (FRowHeight + D));
  // In a small control the two areas could meet. The area on the side of the tab position keeps
  // its size and the opposite one gives way, though not past the outer edge.
  if (IsTabsOnBothSides()) {
    const Integer MinDistance = FTabsPosition.MinDistanceBetweenTopOrLeftAndBottomOrRightExtendedTabsRects;
    const TgxTabPosition P = Properties()->TabPosition();
    if (P == tpTop || P == tpLeft)
      AfterNear = std::min(std::max(AfterNear, BeforeFar + MinDistance), EFar);
    else
      BeforeFar = std::max(std::min(BeforeFar, AfterNear - MinDistance), ENear);
  }
  RectSetter(FExtendedTopOrLeftTabsRect, true, CrossIsY, BeforeNear);
  RectSetter(FExtendedTopOrLeftTabsRect, false, CrossIsY, BeforeFar);
  RectSetter(FExtendedBottomOrRightTabsRect, true, CrossIsY, AfterNear);
  RectSetter(FExtendedBottomOrRightTabsRect, false, CrossIsY, AfterFar);
}

// The positions are recalculated at once, so callers can go on with valid rectangles. A layout is
// requested only outside a calculation, as a running one finishes the work itself.
void TgxCustomTabControlViewInfo::MakeTabVisible(Integer ATabVisibleIndex) {
  if (Properties()->MultiLine() || !IsTabVisibleIndexValid(ATabVisibleIndex) ||
      IsTabFullVisible(ATabVisibleIndex))
    return;
  if (!CorrectFirstTabVisibleIndex(ATabVisibleIndex)) return;
  CalculateTabsPositions();
  if (!FUpdating) FIControl->RequestLayout();
}

bool TgxCustomTabControlViewInfo::CorrectFirstTabVisibleIndex(Integer ATabVisibleIndex) {
  const Integer Old = FFirstTabVisibleIndex;
  if (ATabVisibleIndex < FFirstTabVisibleIndex)
    FFirstTabVisibleIndex = ATabVisibleIndex;
  else if (ATabVisibleIndex > FLastTabVisibleIndex ||
           (ATabVisibleIndex == FLastTabVisibleIndex && !IsTabFullVisible(ATabVisibleIndex))) {
    // The header buttons are renewed first, because the row width used below depends on the room
    // they take.
    UpdateTabPosition(true);
    FFirstTabVisibleIndex = ATabVisibleIndex;
    if (!IsTooSmallControlSize()) {
      const Integer Distance = GetInRowDistance();
      Integer Length = TabViewInfos(ATabVisibleIndex)->GetNormalLongitudinalSize();
      // Walks back from the wanted tab as long as its predecessors fit, which makes it the last
      // shown tab. In a row of 100 with tabs of 30 and a distance of 2, tab 5 gives lengths 30, 62
      // and 94; the next would be 126, so tab 3 becomes the first. A tab wider than the row
      // becomes the first itself.
      while (FFirstTabVisibleIndex > 0 && Length + Distance < FTabsPosition.NormalRowWidth) {
        Length += Distance + TabViewInfos(FFirstTabVisibleIndex - 1)->GetNormalLongitudinalSize();
        if (Length > FTabsPosition.NormalRowWidth) break;
        --FFirstTabVisibleIndex;
      }
    }
  }
  return FFirstTabVisibleIndex != Old;
}

// The first element that reports a hit ends the search, so header buttons win over tabs lying
// under them.
void TgxCustomTabControlViewInfo::CalculateHitTest(TgxCustomTabControlHitTest* AHitTest) {
  for (Integer I = 0; I < NavigatorButtonInfoCount(); ++I)
    if (NavigatorButtonInfos(I)->GetHitTest(AHitTest)) return;
  for (Integer I = 0; I < TabsViewInfoCount(); ++I)
    if (TabViewInfos(I)->GetHitTest(AHitTest)) return;
}
