/*
 * Answers where tabs and buttons lie, what state they are in and what a click on them does, and
 * lays out the inside of a tab. Pressed, hot, focused and main are not stored in a tab: they come
 * from comparing its index with the one the control view info holds. Clicks pass a Can check
 * first, then reach the controller, the properties or an event through a Do method.
 * RecreateButtonViewInfos has to run before CalculateParts, which sizes and places the buttons it
 * finds. Part rectangles may be local to the tab, so GetAbsolutePartRect turns them into control
 * coordinates for repainting.
 */
#include "ui/pagecontrol/gxPCViewInfos.h"

#include <algorithm>

#include "platform/forms/Menus.h"
#include "platform/gdi/WinUserGdi.h"
#include "platform/runtime/SysUtils.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/pagecontrol/gxPCController.h"
#include "ui/pagecontrol/gxPCLayout.h"
#include "ui/pagecontrol/gxPCPainters.h"
#include "ui/pagecontrol/gxPCProperties.h"

// ---------------------------------------------------------------------------------------------------
// TgxPCCustomElementViewInfo

bool TgxPCCustomElementViewInfo::GetHitTest(TgxCustomTabControlHitTest* AHitTest) {
  const bool Result = PtInElement(AHitTest->HitPoint());
  // SetHitTest runs after a positive test, so an override can look further into parts lying inside
  // this element, as the tab does with its buttons.
  if (Result) SetHitTest(AHitTest);
  return Result;
}

void TgxPCCustomElementViewInfo::SetHitTest(TgxCustomTabControlHitTest* AHitTest) {
  AHitTest->SetBitState(GetHitTestIndex(), true);
  AHitTest->SetHitObject(this);
}

// The point is ignored: the answer is whether the controller's latest hit test ended on this
// element, so it is as current as that hit test.
bool TgxPCCustomElementViewInfo::HasHintPoint(const TPoint&) {
  TgxCustomTabControlViewInfo* V = GetControlViewInfo();
  TgxCustomTabControlController* C = V ? V->Controller() : nullptr;
  return C && C->HitTest()->HitObject() == this;
}

// ---------------------------------------------------------------------------------------------------
// Buttons

void TgxPCCustomButtonViewInfo::BeforeDestruction() {
  // The control view info is told first, while the button still has its links, so that it can let
  // go of the button before the memory goes.
  if (TgxCustomTabControlViewInfo* V = GetControlViewInfo()) V->ButtonDestroying(this);
  Inherited::BeforeDestruction();
}

TgxPCCustomPainter* TgxPCCustomButtonViewInfo::Painter() {
  return GetControlViewInfo()->Painter();
}

void TgxPCCustomButtonViewInfo::Invalidate() {
  TgxCustomTabControlViewInfo* V = GetControlViewInfo();
  // The absolute bounds are needed because a tab button's FBounds may be relative to its tab,
  // while the control invalidates in its own coordinates.
  if (V && V->IControl()) V->IControl()->InvalidateRect(GetAbsoluteBounds(), false);
}

// An equal value returns early, so repeated mouse moves cause no repainting. FState is the raw
// state; the GetState overrides may still report nbsDisabled over it.
void TgxPCCustomButtonViewInfo::SetState(TgxPCNavigatorButtonState Value) {
  if (FState == Value) return;
  FState = Value;
  Invalidate();
}

void TgxPCCustomButtonViewInfo::Click() {
  if (CanClick()) DoClick();
}

String TgxPCCustomButtonViewInfo::GetHint() {
  return GetControlViewInfo()->Properties()->GetButtonHint(this);
}

void TgxPCCustomTabButtonViewInfo::Create(TgxTabViewInfo* ATabViewInfo) {
  Inherited::Create();
  FTabViewInfo = ATabViewInfo;
}

TRect TgxPCCustomTabButtonViewInfo::GetAbsoluteBounds() {
  return FTabViewInfo->GetAbsolutePartRect(FBounds);
}

TgxCustomTabControlViewInfo* TgxPCCustomTabButtonViewInfo::GetControlViewInfo() {
  return FTabViewInfo ? FTabViewInfo->GetControlViewInfo() : nullptr;
}

TgxPCNavigatorButtonState TgxPCCustomTabButtonViewInfo::GetState() {
  const Integer I = FTabViewInfo->VisibleIndex();
  // An inaccessible tab masks the stored state without changing it, so the earlier FState shows
  // again once the tab is accessible.
  return GetControlViewInfo()->IsTabAccessible(I) ? FState : nbsDisabled;
}

void TgxPCTabButtonViewInfo::Create(TgxTabViewInfo* ATabViewInfo, TgxPCButton* AButton) {
  Inherited::Create(ATabViewInfo);
  FButton = AButton;
}

Integer TgxPCTabButtonViewInfo::GetImageIndex() {
  return FButton->TabImageIndex();
}

TgxPCNavigatorButtonState TgxPCTabButtonViewInfo::GetState() {
  // The button's own Enabled is asked first, then the tab's accessibility through the inherited
  // method, and FState counts after both agree.
  return FButton->Enabled() ? Inherited::GetState() : nbsDisabled;
}

void TgxPCTabButtonViewInfo::DoClick() {
  if (FButton->OnClick) FButton->OnClick(FButton);
}

// The width of a button showing an image from a list between glyph offsets, else AWithoutImages.
static Integer ImageButtonWidth(TgxPCImageList* AImages, const TRect& AGlyphOffset, Integer AWithoutImages) {
  if (!AImages->IsImagesAssigned()) return AWithoutImages;
  // With glyph offsets of 3 and 3 and an image 16 wide the button is 22 wide.
  return AGlyphOffset.Left + AImages->GetBaseImageSize().cx + AGlyphOffset.Right;
}

Integer TgxPCTabButtonViewInfo::GetWidth() {
  TgxPCCustomPainter* P = Painter();
  return ImageButtonWidth(GetControlViewInfo()->Properties()->CustomButtons()->TabImages(),
                          P->GetTabButtonGlyphOffset(), P->GetCloseButtonSize().cx);
}

void TgxPCTabCloseButtonViewInfo::DoClick() {
  // Passes the index in the tab collection, not the visible index, which differs once the two
  // orders diverge.
  GetControlViewInfo()->Properties()->DoCloseButtonClick(FTabViewInfo->Index());
}

Integer TgxPCTabCloseButtonViewInfo::GetWidth() {
  const TSize Size = Painter()->GetCloseButtonSize();
  const Integer Height = GetControlViewInfo()->TabButtonHeight();
  // A button lower than the common button height is widened in proportion: 14 by 14 at height 21
  // becomes 21 wide. A higher one keeps its width and is not shrunk.
  return Size.cy < Height ? MulDiv(Size.cx, Height, Size.cy) : Size.cx;
}

void TgxPCCustomHeaderButtonViewInfo::Create(TgxCustomTabControlViewInfo* ATabControlViewInfo) {
  Inherited::Create();
  FTabControlViewInfo = ATabControlViewInfo;
}

bool TgxPCCustomHeaderButtonViewInfo::AllowHotTrack() {
  return !FTabControlViewInfo->IsDesigning();
}

void TgxPCHeaderButtonViewInfo::Create(TgxCustomTabControlViewInfo* ATabControlViewInfo,
                                       TgxPCButton* AButton) {
  Inherited::Create(ATabControlViewInfo);
  FButton = AButton;
}

Integer TgxPCHeaderButtonViewInfo::GetImageIndex() {
  return FButton->HeaderImageIndex();
}

TgxPCNavigatorButtonState TgxPCHeaderButtonViewInfo::GetState() {
  return FButton->Enabled() ? Inherited::GetState() : nbsDisabled;
}

void TgxPCHeaderButtonViewInfo::DoClick() {
  if (FButton->OnClick) FButton->OnClick(FButton);
}

Integer TgxPCHeaderButtonViewInfo::GetWidth() {
  TgxPCCustomPainter* P = Painter();
  // Without header images a custom button takes the width of the navigator's close button.
  return ImageButtonWidth(FTabControlViewInfo->Properties()->CustomButtons()->HeaderImages(),
                          P->GetHeaderButtonGlyphOffset(), P->GetButtonWidth(nbClose));
}

void TgxPCNavigatorButtonViewInfo::Create(TgxCustomTabControlViewInfo* ATabControlViewInfo,
                                          TgxPCNavigatorButton AButtonType) {
  Inherited::Create(ATabControlViewInfo);
  FButtonType = AButtonType;
}

// The two arrows stay hot-trackable at design time, when the inherited answer is false for other
// header buttons.
bool TgxPCNavigatorButtonViewInfo::AllowHotTrack() {
  return Inherited::AllowHotTrack() || FButtonType == nbTopLeft || FButtonType == nbBottomRight;
}

Integer TgxPCNavigatorButtonViewInfo::GetWidth() {
  TgxPCCustomPainter* P = Painter();
  const Integer Width = P->GetButtonWidth(FButtonType);
  const Integer Height = P->GetButtonHeight();
  const Integer HeaderHeight = FTabControlViewInfo->HeaderButtonHeight();
  // Scales up like the tab close button: width 16 and height 20 at a header height of 30 give 24.
  return Height < HeaderHeight ? MulDiv(Width, HeaderHeight, Height) : Width;
}

// The arrow types match neither branch, so a click on them does nothing here. The go-dialog button
// is made the pressed one before the dialog is shown.
void TgxPCNavigatorButtonViewInfo::DoClick() {
  TgxCustomTabControlController* C = FTabControlViewInfo->Controller();
  if (!C) return;
  if (FButtonType == nbGoDialog) {
    FTabControlViewInfo->SetPressedNavigatorButton(this);
    C->ShowGoDialog();
  } else if (FButtonType == nbClose)
    C->CloseButtonClick();
}

void TgxPCButtonViewInfos::Create(TgxTabViewInfo* ATabViewInfo) {
  Inherited::Create();
  FTabViewInfo = ATabViewInfo;
  // The list owns its items: Clear and FreeAndNil destroy the button view infos, so pointers to
  // them must not be kept across a rebuild.
  FItems = New<TgxObjectList>(true);
}

void TgxPCButtonViewInfos::Destroy() {
  FreeAndNil(FItems);
  Inherited::Destroy();
}

// The first hit wins, and since a close button is added before the custom ones, it is asked before
// them.
bool TgxPCButtonViewInfos::GetHitTest(TgxCustomTabControlHitTest* AHitTest) {
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->GetHitTest(AHitTest)) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------------
// TgxTabViewInfo

void TgxTabViewInfo::Create(TgxTab* ATab, TgxTabsViewInfo* ATabsViewInfo) {
  Inherited::Create();
  FTab = ATab;
  FTabsViewInfo = ATabsViewInfo;
  FButtonInfos = New<TgxPCButtonViewInfos>(this);
  // Links both ways: the tab finds its view info through FViewInfo, and the destroy handler cuts
  // the link if the tab goes first.
  FTab->FViewInfo = this;
  FTab->DestroyHandlers()->Add(TgxEventHandler(this, &TgxTabViewInfo::TabDestroyHandler));
}

void TgxTabViewInfo::Destroy() {
  // Reported before anything is detached, while the tab and the buttons can still be reached from
  // here.
  if (TgxCustomTabControlViewInfo* V = GetControlViewInfo()) V->TabDestroying(this);
  if (FTab) {
    FTab->DestroyHandlers()->Remove(TgxEventHandler(this, &TgxTabViewInfo::TabDestroyHandler));
    // The back pointer is cleared if it is still ours; a later view info for the same tab may
    // already have replaced it.
    if (FTab->FViewInfo == this) FTab->FViewInfo = nullptr;
  }
  // The buttons reach the control view info through this tab, so they have to go before the
  // inherited teardown.
  FreeAndNil(FButtonInfos);
  Inherited::Destroy();
}

// Called while the tab is being destroyed. FTab is set to null before the rest, so a Destroy that
// follows leaves the dying tab and its handler list alone. RemoveViewInfo comes last because
// nothing of this object may be relied on after it.
void TgxTabViewInfo::TabDestroyHandler(TObject*, const void*) {
  FTab->FViewInfo = nullptr;
  FTab = nullptr;
  GetControlViewInfo()->TabDestroying(this);
  FTabsViewInfo->RemoveViewInfo(this);
}

TgxCustomTabControlViewInfo* TgxTabViewInfo::GetControlViewInfo() {
  return FTabsViewInfo ? FTabsViewInfo->ControlViewInfo() : nullptr;
}

// Unlike GetControlViewInfo, this and Painter do not test FTabsViewInfo, so they may be called
// only while it is set.
TgxCustomTabControlProperties* TgxTabViewInfo::Properties() const {
  return FTabsViewInfo->ControlViewInfo()->Properties();
}

TgxPCCustomPainter* TgxTabViewInfo::Painter() const {
  return FTabsViewInfo->ControlViewInfo()->Painter();
}

String TgxTabViewInfo::Caption() const {
  return FTab ? FTab->Caption() : String();
}

Integer TgxTabViewInfo::Index() const {
  return FTab ? FTab->Index() : -1;
}

// Position in the list of view infos, searched anew on each call, while Index is the position in
// the tab collection. The two must not be mixed: SetTabIndex takes Index,
// SetFocusedTabVisibleIndex takes this one.
Integer TgxTabViewInfo::VisibleIndex() const {
  return FTabsViewInfo->IndexOf(const_cast<TgxTabViewInfo*>(this));
}

bool TgxTabViewInfo::CanMultiSelect() {
  return GetControlViewInfo()->AllowMultiSelect();
}

bool TgxTabViewInfo::IsPressable() {
  return Painter()->IsTabPressable();
}

Integer TgxTabViewInfo::GetDefinedWidth() {
  return Properties()->TabWidth();
}

void TgxTabViewInfo::CorrectTabNormalWidth(Integer& AValue) {
  Painter()->CorrectTabNormalWidth(AValue);
}

bool TgxTabViewInfo::IsVisibleForGoDialog() {
  return GetControlViewInfo()->IsTabAccessible(VisibleIndex());
}

void TgxTabViewInfo::DoHandleDialogChar(Integer) {
  if (TgxCustomTabControlController* C = GetControlViewInfo()->Controller())
    C->TabClick(VisibleIndex(), TShiftState(), false);
}

// A multi-select on the main tab sets the tab index to -1, and on another tab it toggles Selected
// while the tab index stays. Without multi-select, or where the control does not allow it, the tab
// becomes the current one.
void TgxTabViewInfo::DoSelect(bool AMultiSelect) {
  if (AMultiSelect && CanMultiSelect()) {
    if (IsMainTab())
      GetControlViewInfo()->SetTabIndex(-1);
    else
      FTab->SetSelected(!FTab->Selected());
  } else
    GetControlViewInfo()->SetTabIndex(Index());
}

void TgxTabViewInfo::DoSetFocus() {
  GetControlViewInfo()->SetFocusedTabVisibleIndex(VisibleIndex());
}

void TgxTabViewInfo::DoClick(TShiftState AShift) {
  if (TgxCustomTabControlController* C = GetControlViewInfo()->Controller())
    C->DoTabClick(VisibleIndex(), AShift);
}

// Select, SetFocus and Click share one pattern: the Can method decides, the Do method acts. A Do
// method called directly skips the check.
void TgxTabViewInfo::Select(bool AMultiSelect) {
  if (CanSelect()) DoSelect(AMultiSelect);
}

void TgxTabViewInfo::SetFocus() {
  if (CanFocus()) DoSetFocus();
}

void TgxTabViewInfo::Click(TShiftState AShift) {
  if (CanClick()) DoClick(AShift);
}

bool TgxTabViewInfo::HandleDialogChar(Integer AKey) {
  Char Key = static_cast<Char>(AKey);
  // Folds a to z to capitals, as f (102) to F (70); other characters are compared as they come.
  if (Key >= u'a' && Key <= u'z') Key = static_cast<Char>(Key - 32);
  const Char HotKey = GetHotkey(Caption());
  // A caption without a hotkey, a different key or an inaccessible tab returns false, so the
  // caller can offer the key to another tab.
  if (HotKey == 0 || HotKey != Key || !GetControlViewInfo()->IsTabAccessible(VisibleIndex())) return false;
  DoHandleDialogChar(AKey);
  return true;
}

bool TgxTabViewInfo::ActuallyEnabled() {
  return GetControlViewInfo()->IsEnabled() && FTab && FTab->Enabled();
}

bool TgxTabViewInfo::ActuallyVisible() {
  return GetControlViewInfo()->IsTabActuallyVisible(this);
}

bool TgxTabViewInfo::IsActive() {
  // GetTabIndex counts in the tab collection, so Index is compared here; the focused, hot, main,
  // pressed and tracking tests compare VisibleIndex instead.
  return Index() == GetControlViewInfo()->GetTabIndex();
}

bool TgxTabViewInfo::IsFocused() {
  return VisibleIndex() == GetControlViewInfo()->GetFocusedTabVisibleIndex();
}

bool TgxTabViewInfo::IsHotTrack() {
  return VisibleIndex() == GetControlViewInfo()->HotTrackTabVisibleIndex();
}

bool TgxTabViewInfo::IsMainTab() {
  return VisibleIndex() == GetControlViewInfo()->MainTabVisibleIndex();
}

bool TgxTabViewInfo::IsPressed() {
  return VisibleIndex() == GetControlViewInfo()->PressedTabVisibleIndex();
}

bool TgxTabViewInfo::IsTracking() {
  return VisibleIndex() == GetControlViewInfo()->TrackingTabVisibleIndex();
}

bool TgxTabViewInfo::IsSelected() {
  return FTab && FTab->Selected();
}

bool TgxTabViewInfo::IsHighlighted() {
  return FTab && FTab->Highlighted();
}

// The answer can change with the active tab and the hot tab, so buttons built from it are current
// until one of those changes; they then need RecreateButtonViewInfos again.
bool TgxTabViewInfo::CheckHasButton(TgxPCButtonMode AMode) {
  switch (AMode) {
  case cbmEveryTab:
    return true;
  case cbmActiveTab:
    return IsActive();
  case cbmActiveAndHoverTabs:
    return IsActive() || IsHotTrack();
  default:
    return false;
  }
}

bool TgxTabViewInfo::HasCloseButton() {
  return Properties()->CanCloseButtonShow(FTab) && CheckHasButton(Properties()->CloseButtonMode());
}

bool TgxTabViewInfo::HasButton(TgxPCButton* AButton) {
  return CheckHasButton(Properties()->CustomButtons()->Mode()) && AButton->CanShow(Index());
}

TgxPCTabCloseButtonViewInfo* TgxTabViewInfo::CloseButtonInfo() const {
  for (Integer I = 0; I < FButtonInfos->Count(); ++I)
    if (auto* B = dynamic_cast<TgxPCTabCloseButtonViewInfo*>(FButtonInfos->Items(I))) return B;
  return nullptr;
}

// The order of adding is the order of placing: CalculateParts puts the first item nearest the
// edge, so the close button is outermost and the custom ones follow in collection order. A view
// info without a tab is left with no buttons.
void TgxTabViewInfo::RecreateButtonViewInfos() {
  FButtonInfos->Clear();
  if (!FTab) return;
  if (HasCloseButton()) FButtonInfos->Add(New<TgxPCTabCloseButtonViewInfo>(this));
  TgxPCButtons* Buttons = Properties()->CustomButtons()->Buttons();
  for (Integer I = 0; I < Buttons->Count(); ++I) {
    TgxPCButton* B = Buttons->Items(I);
    // Buttons positioned at pcbpHeader are left out here, as they belong to the header and not to
    // a tab.
    if (B->Visible() && (B->Position() == pcbpTabs || B->Position() == pcbpTabsAndHeader) && HasButton(B))
      FButtonInfos->Add(New<TgxPCTabButtonViewInfo>(this, B));
  }
}

// True when buttons come and go with the mouse. CalculateParts then leaves the caption unaligned,
// since a changing buttons area would otherwise shift it on every hover.
bool TgxTabViewInfo::IsCompactMode() {
  return Properties()->CloseButtonMode() == cbmActiveAndHoverTabs ||
         Properties()->CustomButtons()->Mode() == cbmActiveAndHoverTabs;
}

// The size along the row. Rotated tabs stand crosswise, so their normal height takes the place
// that the width has otherwise.
Integer TgxTabViewInfo::GetNormalLongitudinalSize() {
  return GetControlViewInfo()->ActuallyRotate() ? FTabsViewInfo->TabNormalHeight() : FNormalWidth;
}

// Works out the size along the text and across it, then swaps them for vertical text. With a
// normal width of 80 and height of 20, unrotated tabs on top are 80 by 20 and unrotated tabs at
// the side are 20 by 80. When rotated, the row height replaces the normal width.
TRect TgxTabViewInfo::GetNormalRect() {
  TgxCustomTabControlViewInfo* V = GetControlViewInfo();
  const bool Rotated = V->ActuallyRotate();
  const Integer Height = FTabsViewInfo->TabNormalHeight();
  const Integer Along = Rotated ? V->RowHeight() : FNormalWidth;
  if (V->IsVerticalText()) return ::Bounds(FNormalPosition.X, FNormalPosition.Y, Height, Along);
  return ::Bounds(FNormalPosition.X, FNormalPosition.Y, Along, Height);
}

TRect TgxTabViewInfo::GetFullRect() {
  return gxRectTransform(GetNormalRect(), Painter()->GetTabCorrection(VisibleIndex()));
}

TRect TgxTabViewInfo::GetVisibleRect() {
  // A hidden tab, or one outside its tabs area, gives an empty rectangle, and PtInElement then
  // finds no point in it.
  if (!ActuallyVisible()) return TRect();
  TRect Result;
  if (!gxRectIntersect(Result, GetFullRect(), GetControlViewInfo()->GetTabExtendedTabsRect(this)))
    return TRect();
  return Result;
}

TRect TgxTabViewInfo::GetScrollingArea() {
  TgxCustomTabControlViewInfo* V = GetControlViewInfo();
  TRect R = GetNormalRect();
  const Integer I = VisibleIndex();
  // The last tab, when cut off, counts in full, as no tab follows it.
  if (I == V->LastTabVisibleIndex() && !V->IsTabFullVisible(I)) return R;
  const TgxTabPosition APosition = Properties()->TabPosition();
  if (APosition == tpTop || APosition == tpBottom) {
    // Otherwise a quarter of the tab at its leading edge, but at least 4 pixels: 80 gives 20,
    // while 10 gives 4 instead of 2. Right-to-left and bottom-to-top alignment move the strip to
    // the opposite edge.
    const Integer W = std::max(R.Width() / 4, 4);
    if (V->IsRightToLeftAlignment())
      R.Left = R.Right - W;
    else
      R.Right = R.Left + W;
  } else {
    const Integer H = std::max(R.Height() / 4, 4);
    if (V->IsBottomToTopAlignment())
      R.Top = R.Bottom - H;
    else
      R.Bottom = R.Top + H;
  }
  return R;
}

bool TgxTabViewInfo::PtInElement(const TPoint& P) {
  // The rectangle is tested first, then the painter decides by the real outline, which may be
  // smaller than the rectangle.
  return gxRectPtIn(GetVisibleRect(), P) && Painter()->PtInTab(VisibleIndex(), P.X, P.Y);
}

void TgxTabViewInfo::SetHitTest(TgxCustomTabControlHitTest* AHitTest) {
  // The tab registers before its buttons, so a button under the point replaces it as hit object
  // while the tab remains the hit tab. At design time the buttons are not asked.
  Inherited::SetHitTest(AHitTest);
  AHitTest->SetHitTab(this);
  if (!GetControlViewInfo()->IsDesigning()) FButtonInfos->GetHitTest(AHitTest);
}

String TgxTabViewInfo::GetHint() {
  return FTab ? Properties()->GetTabHint(FTab) : String();
}

TgxTabPosition TgxTabViewInfo::GetPaintingPosition() {
  TgxCustomTabControlViewInfo* V = GetControlViewInfo();
  const TgxTabPosition P = Properties()->TabPosition();
  // Rows numbered below the row count of the top or left part are painted on that side, the others
  // on the opposite one. With a count of 2, rows 0 and 1 are before the page and row 2 is after
  // it, whatever side TabPosition names.
  const bool Before = FVisibleRow < V->TopOrLeftPartRowCount();
  if (P == tpTop || P == tpBottom) return Before ? tpTop : tpBottom;
  return Before ? tpLeft : tpRight;
}

Integer TgxTabViewInfo::GetPaintingPositionIndex() {
  // Rows follow the order of TgxTabPosition and columns the ordinal of the text angle, so
  // reordering either enumeration breaks the table. The bottom position with angle ordinal 0 gives
  // 10, which GetRelativeTextRotationAngle reads as ra180.
  static const Integer Table[4][4] = {{1, 2, 3, 0}, {10, 11, 12, 0}, {6, 4, 5, 0}, {9, 7, 8, 0}};
  return Table[GetPaintingPosition()][GetControlViewInfo()->InternalGetTextRotationAngle()];
}

TgxRotationAngle TgxTabViewInfo::GetRelativeTextRotationAngle() {
  switch (GetPaintingPositionIndex()) {
  case 2:
  case 9:
  case 12:
    return raPlus90;
  case 3:
  case 6:
  case 11:
    return raMinus90;
  case 5:
  case 7:
  case 10:
    return ra180;
  default:
    return ra0;
  }
}

TRect TgxTabViewInfo::GetAbsolutePartRect(const TRect& APartRect) {
  TgxPCCustomPainter* P = Painter();
  // Without native painting the parts were laid out in control coordinates and need no change.
  if (!P->IsNativePainting()) return APartRect;
  TRect R = GetFullRect();
  // The main tab is painted in its extended rectangle, so its parts have to be measured from that
  // one.
  if (IsMainTab()) R = P->GetExtendedRect(R, P->GetTabCorrection(VisibleIndex()), GetPaintingPosition());
  TRect Part = APartRect;
  switch (GetRelativeTextRotationAngle()) {
  case raPlus90:
    // Turns the part by a quarter and keeps its size. In a tab 80 high, the part 10, 2, 26, 18
    // becomes 2, 54, 18, 70, before the tab's corner is added.
    Part = TRect(APartRect.Top, R.Height() - APartRect.Right, APartRect.Bottom, R.Height() - APartRect.Left);
    break;
  case raMinus90:
    Part = TRect(R.Width() - APartRect.Bottom, APartRect.Left, R.Width() - APartRect.Top, APartRect.Right);
    break;
  default:
    break;
  }
  return gxRectOffset(Part, R.TopLeft());
}

TRect TgxTabViewInfo::GetTabRect() {
  TRect R = GetFullRect();
  if (!Painter()->IsNativePainting()) return R;
  // The native painter's local rectangle starts at 0, 0, with the sides exchanged for vertical
  // text: a full rectangle of 20 by 80 gives 80 by 20.
  if (GetControlViewInfo()->IsVerticalText()) return TRect(0, 0, R.Height(), R.Width());
  return TRect(0, 0, R.Width(), R.Height());
}

Integer TgxTabViewInfo::GetContentHorizontalOffset(Integer AWidth, Integer AContentWidth) {
  TgxCustomTabControlViewInfo* V = GetControlViewInfo();
  const TAlignment A = Properties()->TabCaptionAlignment();
  if (A == taCenter) return (AWidth - AContentWidth) / 2;
  // Rotated tabs with neither a fixed nor a maximum width line up on a common block as wide as the
  // longest caption, centred in the tab. With a width of 100, a longest caption of 60 and content
  // of 40, the offset is 20 for left alignment and 60 + 20 - 40 = 40 for right.
  if (V->ActuallyRotate() && GetDefinedWidth() == 0 && V->ActuallyRotatedTabsMaxWidth() <= 0) {
    const Integer Half = (AWidth - V->MaxTabCaptionWidth()) / 2;
    return A == taLeftJustify ? Half : V->MaxTabCaptionWidth() + Half - AContentWidth;
  }
  return A == taLeftJustify ? 0 : AWidth - AContentWidth;
}

// ---------------------------------------------------------------------------------------------------
// TgxPCNewButtonViewInfo

bool TgxPCNewButtonViewInfo::CanFocus() {
  // The new button takes no focus while focusing a tab also activates it.
  return !Properties()->ActivateFocusedTab() && ActuallyEnabled();
}

Integer TgxPCNewButtonViewInfo::GetDefinedWidth() {
  auto* B = dynamic_cast<TgxPCNewButton*>(FTab);
  // 0 stands for no fixed width, as GetContentHorizontalOffset also reads it.
  return B ? B->Width() : 0;
}

void TgxPCNewButtonViewInfo::DoClick(TShiftState) {
  // Replaces the inherited click on a tab, so the controller's DoTabClick is not reached from
  // here.
  Properties()->NewButtonClick();
}

// ---------------------------------------------------------------------------------------------------
// The inner layout of a tab

namespace {

// Places along and across a tab in the reading frame of its text: along from the reading start, across
// from the text's top.
struct TTabFrame {
  TRect Content;
  TgxRotationAngle Angle = ra0;

  // Along the text means the width for ra0 and the height for the other angles, ra180 included.
  Integer Length() const { return Angle == ra0 ? Content.Width() : Content.Height(); }
  Integer Thickness() const { return Angle == ra0 ? Content.Height() : Content.Width(); }
  // The rectangle of a part: AOffset and ALength along the text, ATop and AHeight across it.
  TRect Part(Integer AOffset, Integer ALength, Integer ATop, Integer AHeight) const {
    // Turns text-relative places into a rectangle. In content 0, 0, 20, 80, an offset of 5, length
    // 16, top 2 and height 12 give 6, 5, 18, 21 for raMinus90 and 2, 59, 14, 75 for raPlus90.
    switch (Angle) {
    case raMinus90: // reading top to bottom, the text's top at the right
      return TRect(Content.Right - ATop - AHeight, Content.Top + AOffset, Content.Right - ATop,
                   Content.Top + AOffset + ALength);
    case raPlus90: // reading bottom to top, the text's top at the left
    // ra180 is laid out like raPlus90 here, and Length and the content rectangle in CalculateParts
    // treat it the same way, so these places have to change together.
    case ra180:
      return TRect(Content.Left + ATop, Content.Bottom - AOffset - ALength, Content.Left + ATop + AHeight,
                   Content.Bottom - AOffset);
    default:
      return TRect(Content.Left + AOffset, Content.Top + ATop, Content.Left + AOffset + ALength,
                   Content.Top + ATop + AHeight);
    }
  }
};

} // namespace

// Measures the caption, takes the content rectangle, places the buttons at one end, and then fits
// image and caption into what remains.
void TgxTabViewInfo::CalculateParts() {
  TgxCustomTabControlViewInfo* V = GetControlViewInfo();
  // Cleared first, because the early returns below leave these values as the result for a tab
  // without image or caption.
  FImageRect = TRect();
  FTextRect = TRect();
  FIsTextTooLong = false;
  if (!V->IsTabsVisible() || !FTab) return;
  TgxCanvas* Canvas = PrepareMeasureCanvas(this);
  TgxPCCustomPainter* P = Painter();
  const Integer I = VisibleIndex();
  const TgxRotationAngle Angle = V->InternalGetTextRotationAngle();
  const TRect TabRect = GetTabRect();
  const bool HasButtons = ButtonsCount() > 0;
  const Integer ButtonsArea = HasButtons ? P->GetTabButtonsAreaWidth(I) : 0;
  const bool TabHasImage = P->IsTabHasImage(I);
  const bool RotatedImages = Properties()->ImagesWrapper()->IsImagesAssigned() && V->ActuallyRotate();
  // With rotated tabs and an image list, the image area is reserved even for a tab without an
  // image, so captions start at the same place in every such tab.
  const bool HasImageArea = TabHasImage || RotatedImages;
  const Integer ImageArea = HasImageArea ? V->GetTabImageAreaWidth() : 0;
  const Integer ImageTextDistance = HasImageArea ? P->GetImageTextDistance(I) : 0;
  const String Text = Caption();

  // Text too long.
  const TgxPCWOffset ContentOffset = P->GetTabContentWOffset(I);
  const Integer TabLength = Angle == ra0 ? TabRect.Width() : TabRect.Height();
  // A tab length of 100 with offsets of 6 and 6, an image area of 20, a distance of 4 and a
  // buttons area of 16 leaves 48, so a caption 50 wide is too long.
  const Integer Available =
      TabLength - ContentOffset.Left - ContentOffset.Right - ImageArea - ImageTextDistance - ButtonsArea;
  FIsTextTooLong = Canvas->TextWidth(Text) > Available;

  // Content rectangle.
  const TgxPCWOffset O = FIsTextTooLong ? P->GetTooNarrowTabContentWOffset(I) : ContentOffset;
  TRect C = TabRect;
  // O.Left belongs to the reading start: the left edge for ra0, the top for raMinus90, the bottom
  // for the rest. A caption found too long keeps that verdict even if the other offsets would make
  // it fit.
  if (Angle == ra0) {
    C.Left += O.Left;
    C.Right -= O.Right;
  } else if (Angle == raMinus90) {
    C.Top += O.Left;
    C.Bottom -= O.Right;
  } else {
    C.Bottom -= O.Left;
    C.Top += O.Right;
  }
  FContentRect = C;
  const TTabFrame Frame{C, Angle};

  // Across: each part centred between the painter's offsets.
  const bool NativeShift = P->IsNativePainting() && IsMainTab() && GetRelativeTextRotationAngle() == ra180;
  // AOffset is a copy because the painter corrects it in place. With a thickness of 20, offsets of
  // 2 and 2 and a part 12 high, the part starts at 2 + (20 - 4 - 12) / 2 = 4.
  auto Across = [&](Integer AHeight, TRect AOffset) {
    P->CorrectTabContentVerticalOffset(I, AOffset);
    return AOffset.Top + (Frame.Thickness() - AOffset.Top - AOffset.Bottom - AHeight) / 2 +
           (NativeShift ? 1 : 0);
  };

  // Along: the buttons from the end in reading direction (from the start when placed first).
  const Integer Length = Frame.Length();
  const bool First = IsButtonsPlacedFirst();
  if (HasButtons) {
    const TRect CloseOffset = P->GetCloseButtonOffset(I);
    const Integer Top = Across(V->TabButtonHeight(), CloseOffset);
    // Inward is the distance already used from the buttons' edge. With a length of 100, an offset
    // of 4, widths of 14 and a distance of 2, the buttons start at 82 and 66, or at 4 and 20 when
    // placed first.
    Integer Inward = CloseOffset.Right;
    for (Integer B = 0; B < ButtonsCount(); ++B) {
      TgxPCCustomTabButtonViewInfo* Button = FButtonInfos->Items(B);
      const Integer W = Button->GetWidth();
      Button->SetBounds(Frame.Part(First ? Inward : Length - Inward - W, W, Top, V->TabButtonHeight()));
      Inward += W + P->GetTabButtonDistance();
    }
  }
  const Integer Start = First ? ButtonsArea : 0;
  const Integer ItLength = Length - ButtonsArea;
  const TSize ImageSize = V->GetTabImageSize();
  const Integer ImageTop = TabHasImage ? Across(ImageSize.cy, P->GetDrawImageOffset(I)) : 0;

  if (Text.empty()) {
    if (!TabHasImage) return;
    const TgxPCWOffset W = P->GetDrawImageWithoutTextWOffset(I);
    const Integer Free = ItLength - W.Left - W.Right - ImageSize.cx;
    // An odd pixel goes to the other side for pressable tabs reading upwards, since their offset
    // counts from the bottom: a free space of 7 gives 4 instead of 3.
    const Integer Half = Angle == raPlus90 && IsPressable() ? Free - Free / 2 : Free / 2;
    FImageRect = Frame.Part(Start + W.Left + Half, ImageSize.cx, ImageTop, ImageSize.cy);
    return;
  }

  // Image and caption.
  const Integer TextRoom = ItLength - ImageArea - ImageTextDistance;
  Integer TextWidth = 0;
  if (TextRoom > 0) {
    // DT_MODIFYSTRING lets DrawTextW add up to four characters when it writes the ellipsis, so
    // four spare ones follow the caption; the length passed excludes them.
    std::u16string Buffer = Text + String(u"    ");
    RECT R{0, 0, TextRoom, 0};
    DrawTextW(Canvas->Canvas()->Handle(), reinterpret_cast<LPCWSTR>(Buffer.c_str()),
              static_cast<int>(Text.size()), &R,
              DT_SINGLELINE | DT_CALCRECT | DT_END_ELLIPSIS | DT_MODIFYSTRING);
    const String Shortened(Buffer.c_str());
    // Only the width is kept. A caption shortened to its accelerator mark and the ellipsis counts
    // as no text, which leaves TextWidth at 0.
    if (R.right - R.left <= TextRoom && Shortened != u"&...") TextWidth = R.right - R.left;
  }
  const Integer Group = ImageArea + ImageTextDistance + TextWidth;
  if (Group <= 0) return;
  Integer GroupStart = Start;
  // Image and caption are aligned as one group: a room of 84 with an image area of 20, a distance
  // of 4 and text of 40 makes a group of 64, which centring starts at 10. A too long caption
  // already fills the room and starts at the edge.
  if (!FIsTextTooLong && !IsCompactMode() && !RotatedImages)
    GroupStart += GetContentHorizontalOffset(ItLength, Group);
  if (TabHasImage)
    FImageRect = Frame.Part(GroupStart + Properties()->ImageBorder(), ImageSize.cx, ImageTop, ImageSize.cy);
  Integer TextStart = GroupStart + ImageArea + ImageTextDistance;
  // With rotated images the image stays at the start and the caption alone is aligned in the
  // remaining room.
  if (RotatedImages && !FIsTextTooLong) TextStart += GetContentHorizontalOffset(TextRoom, TextWidth);
  // Measured on a fixed sample, so the height does not depend on the letters of the caption.
  const Integer TextHeight = Canvas->TextHeight(u"Zg");
  FTextRect = Frame.Part(TextStart, TextWidth, Across(TextHeight, P->GetDrawTextHOffset(I)), TextHeight);
}

// ---------------------------------------------------------------------------------------------------
// What a tab knows from its view info

Integer TgxTab::VisibleIndex() {
  // Without a view info this and the following questions answer -1, an empty rectangle or false,
  // so a tab may be asked before it has been laid out.
  return FViewInfo ? FViewInfo->VisibleIndex() : -1;
}

TRect TgxTab::VisibleRect() {
  return FViewInfo ? FViewInfo->GetVisibleRect() : TRect();
}

TRect TgxTab::FullRect() {
  return FViewInfo ? FViewInfo->GetFullRect() : TRect();
}

bool TgxTab::HotTrack() {
  return FViewInfo && FViewInfo->IsHotTrack();
}

bool TgxTab::IsMainTab() {
  return FViewInfo && FViewInfo->IsMainTab();
}

bool TgxTab::Pressed() {
  return FViewInfo && FViewInfo->IsPressed();
}

bool TgxTab::Tracking() {
  return FViewInfo && FViewInfo->IsTracking();
}

bool TgxTab::RealVisible() {
  // Asks about the layout, so a tab without a view info counts as not visible whatever its own
  // properties say.
  return FViewInfo && FViewInfo->ActuallyVisible();
}

Integer TgxTab::VisibleRow() {
  return FViewInfo ? FViewInfo->VisibleRow() : -1;
}
