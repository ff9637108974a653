#include "ui/pagecontrol/gxPCPainters.h"

#include <algorithm>
#include <map>
#include <memory>

#include "ui/foundation/kxCore.h"
#include "ui/pagecontrol/gxPCConsts.h"
#include "ui/pagecontrol/gxPCLayout.h"
#include "ui/pagecontrol/gxPCProperties.h"
#include "ui/pagecontrol/gxPCViewInfos.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

TgxPCPaintersFactory* FPaintersFactory = nullptr;

struct TPrototypeDeleter {
  void operator()(TgxPCCustomPainter* P) const { delete P; }
};

// The prototypes live until the program ends; they were never created, so nothing is destroyed.
std::map<TClass, std::unique_ptr<TgxPCCustomPainter, TPrototypeDeleter>>& Prototypes() {
  static std::map<TClass, std::unique_ptr<TgxPCCustomPainter, TPrototypeDeleter>> Map;
  return Map;
}

void FreeFactoryAtExit() {
  FreeAndNil(FPaintersFactory);
}

} // namespace

TgxLookAndFeelStyle gxPCLookAndFeelPainterStyle(TgxLookAndFeel* ALookAndFeel) {
  TgxCustomLookAndFeelPainter* Painter = ALookAndFeel ? ALookAndFeel->GetAvailablePainter(totTab) : nullptr;
  return Painter ? Painter->LookAndFeelStyle() : lfsStandard;
}

TgxPCCustomPainter* gxPCPainterClassOps(TClass APainterClass) {
  if (!APainterClass || !APainterClass->Factory ||
      !TObject::ClassInheritsFrom(APainterClass, TgxPCCustomPainter::StaticClass()))
    return nullptr;
  auto& Map = Prototypes();
  auto It = Map.find(APainterClass);
  if (It == Map.end())
    It = Map.emplace(APainterClass, static_cast<TgxPCCustomPainter*>(APainterClass->Factory())).first;
  return It->second.get();
}

// ---------------------------------------------------------------------------------------------------
// TgxPCPaintersFactory

void TgxPCPaintersFactory::Destroy() {
  FPainterClassList.clear();
  Inherited::Destroy();
}

TClass TgxPCPaintersFactory::GetPainterClass(TgxPCStyleID AStyleID) {
  for (TClass Cls : FPainterClassList)
    if (gxPCPainterClassOps(Cls)->GetStyleID() == AStyleID) return Cls;
  return nullptr;
}

TgxPCStyleID TgxPCPaintersFactory::GetStyleID(TgxLookAndFeel* ALookAndFeel) {
  for (auto It = FPainterClassList.rbegin(); It != FPainterClassList.rend(); ++It)
    if (gxPCPainterClassOps(*It)->HasLookAndFeel(ALookAndFeel)) return gxPCPainterClassOps(*It)->GetStyleID();
  return -1;
}

TgxPCStyleID TgxPCPaintersFactory::GetDefaultStyleID(TgxLookAndFeel* ALookAndFeel) {
  if (FPainterClassList.empty())
    OutError(u"GetDefaultStyleID", gxGetResourceString(&sgxPCNoRegisteredStyles));
  TgxPCStyleID Result = gxPCPainterClassOps(FPainterClassList.front())->GetStyleID();
  for (auto It = FPainterClassList.rbegin(); It != FPainterClassList.rend(); ++It)
    if (gxPCPainterClassOps(*It)->IsDefault(ALookAndFeel)) return gxPCPainterClassOps(*It)->GetStyleID();
  return Result;
}

TgxPCStyleID TgxPCPaintersFactory::PainterStyleIDs(Integer AIndex) const {
  return gxPCPainterClassOps(PainterClasses(AIndex))->GetStyleID();
}

void TgxPCPaintersFactory::RegisterPCPainterClass(TClass APainterClass) {
  if (std::find(FPainterClassList.begin(), FPainterClassList.end(), APainterClass) == FPainterClassList.end())
    FPainterClassList.push_back(APainterClass);
}

void TgxPCPaintersFactory::UnregisterPCPainterClass(TClass APainterClass) {
  auto It = std::find(FPainterClassList.begin(), FPainterClassList.end(), APainterClass);
  if (It != FPainterClassList.end()) FPainterClassList.erase(It);
}

void TgxPCPaintersFactory::OutError(const String& SourceMethodName, const String& AMessage) {
  throw EkxException(u"TgxPCPaintersFactory." + SourceMethodName + u": " + AMessage);
}

TgxPCPaintersFactory* PaintersFactory() {
  return FPaintersFactory;
}

void RegisterPCPainterClass(TClass APainterClass) {
  if (!FPaintersFactory) {
    static const bool AtExit = (std::atexit(FreeFactoryAtExit), true);
    (void)AtExit;
    FPaintersFactory = New<TgxPCPaintersFactory>();
  }
  FPaintersFactory->RegisterPCPainterClass(APainterClass);
}

void UnregisterPCPainterClass(TClass APainterClass) {
  if (!FPaintersFactory) return;
  FPaintersFactory->UnregisterPCPainterClass(APainterClass);
  if (FPaintersFactory->PainterClassCount() == 0) FreeAndNil(FPaintersFactory);
}

// ---------------------------------------------------------------------------------------------------
// TgxPCCustomPainter

void TgxPCCustomPainter::Create(TgxCustomTabControlViewInfo* AViewInfo) {
  TObject::Create();
  FViewInfo = AViewInfo;
}

TRect TgxPCCustomPainter::GetButtonDrawOffsets() {
  return IsNativePainting() ? TRect(1, 1, 1, 1) : TRect();
}

TSize TgxPCCustomPainter::DoGetCloseButtonSize() {
  return gxGetValueCurrentDPI(TSize(16, 14));
}

Integer TgxPCCustomPainter::GetButtonHeight() {
  Integer Result = DoGetButtonHeight();
  kxAdjustToTouchableSize(Result);
  return Result;
}

Integer TgxPCCustomPainter::GetButtonWidth(TgxPCNavigatorButton AButton) {
  Integer Result = DoGetButtonWidth(AButton);
  kxAdjustToTouchableSize(Result);
  return Result;
}

TSize TgxPCCustomPainter::GetCloseButtonSize() {
  TSize Result = DoGetCloseButtonSize();
  kxAdjustToTouchableSize(Result);
  return Result;
}

TRect TgxPCCustomPainter::GetHeaderButtonGlyphOffset() {
  return gxGetValueCurrentDPI(TRect(2, 2, 2, 2));
}

TRect TgxPCCustomPainter::GetTabButtonGlyphOffset() {
  return gxGetValueCurrentDPI(TRect(2, 2, 2, 2));
}

Integer TgxPCCustomPainter::GetTabButtonDistance() {
  return gxGetValueCurrentDPI(3);
}

TRect TgxPCCustomPainter::GetBorderWidths() {
  const Integer W = GetFrameWidth();
  return TRect(W, W, W, W);
}

void TgxPCCustomPainter::RotatePoint(const TRect& ARect, TPoint& APoint, TgxTabPosition ATabPosition) {
  const TRect& R = ARect;
  const TPoint P = APoint;
  switch (ATabPosition) {
  case tpBottom:
    APoint.Y = R.Bottom - 1 - (P.Y - R.Top);
    break;
  case tpLeft:
    APoint = TPoint(R.Right - 1 - (R.Bottom - 1 - P.Y), R.Bottom - 1 - (P.X - R.Left));
    break;
  case tpRight:
    APoint = TPoint(R.Left + R.Bottom - 1 - P.Y, R.Bottom - 1 - (P.X - R.Left));
    break;
  default:
    break;
  }
}

void TgxPCCustomPainter::RotatePolyline(const TRect& ARect, std::vector<TPoint>& APoints,
                                        TgxTabPosition ATabPosition) {
  for (TPoint& P : APoints)
    RotatePoint(ARect, P, ATabPosition);
}

// --- view-dependent defaults ---------------------------------------------------------------------------

TgxTabViewInfo* TgxPCCustomPainter::TabViewInfo(Integer ATabVisibleIndex) {
  return FViewInfo->TabViewInfos(ATabVisibleIndex);
}

void TgxPCCustomPainter::CorrectTabContentVerticalOffset(Integer ATabVisibleIndex, TRect& ADrawOffset) {
  if (IsTabPressable()) {
    if (IsTabBorderThick(ATabVisibleIndex) != (FViewInfo->InternalGetTextRotationAngle() == raMinus90)) {
      ++ADrawOffset.Top;
      --ADrawOffset.Bottom;
    }
  } else if (FViewInfo->ActuallyRotate()) {
    ADrawOffset.Top = 0;
    ADrawOffset.Bottom = 0;
  }
  if (IsMainTabBoundWithClient() && TabViewInfo(ATabVisibleIndex)->GetRelativeTextRotationAngle() == ra180)
    std::swap(ADrawOffset.Top, ADrawOffset.Bottom);
}

Integer TgxPCCustomPainter::GetCloseButtonAreaHeight(Integer ATabVisibleIndex) {
  const TRect Offset = GetCloseButtonOffset(ATabVisibleIndex);
  return Offset.Top + FViewInfo->TabButtonHeight() + Offset.Bottom;
}

Integer TgxPCCustomPainter::GetCloseButtonAreaWidth(Integer ATabVisibleIndex) {
  const TRect Offset = GetCloseButtonOffset(ATabVisibleIndex);
  return Offset.Left + GetCloseButtonSize().cx + Offset.Right;
}

TRect TgxPCCustomPainter::GetCloseButtonOffset(Integer ATabVisibleIndex) {
  TRect Result = gxGetValueCurrentDPI(TRect(4, 2, 0, 2));
  if (ATabVisibleIndex != -1) {
    const TRect ImageOffset = GetDrawImageOffset(ATabVisibleIndex);
    Result.Top = ImageOffset.Top;
    Result.Bottom = ImageOffset.Bottom - 1;
  }
  return Result;
}

Integer TgxPCCustomPainter::GetTabButtonsAreaWidth(Integer ATabVisibleIndex) {
  const TRect Offset = GetCloseButtonOffset(ATabVisibleIndex);
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  Integer Result = Offset.Left + Offset.Right;
  for (Integer I = 0; I < Tab->ButtonsCount(); ++I)
    Result += Tab->ButtonInfos()->Items(I)->GetWidth();
  return Result + GetTabButtonDistance() * (Tab->ButtonsCount() - 1);
}

bool TgxPCCustomPainter::NeedShowFrame() {
  return FViewInfo->Properties()->ShowFrame();
}

TgxBorders TgxPCCustomPainter::GetPageBorders() {
  if (FViewInfo->HasBorders()) return gxBordersAll;
  if (!FViewInfo->IsTabsVisible()) return TgxBorders();
  const TgxTabPosition Position = FViewInfo->Properties()->TabPosition();
  static const TgxBorder Side[] = {bTop, bBottom, bLeft, bRight};
  static const TgxBorder Opposite[] = {bBottom, bTop, bRight, bLeft};
  TgxBorders Result{Side[Position]};
  const bool TopOrLeft = Position == tpTop || Position == tpLeft;
  const bool AllBefore = FViewInfo->TopOrLeftPartRowCount() == FViewInfo->RowCount();
  if (TopOrLeft ? !AllBefore : FViewInfo->TopOrLeftPartRowCount() > 0) Result.Include(Opposite[Position]);
  return Result;
}

TRect TgxPCCustomPainter::GetPageClientRectOffset() {
  TRect Result = GetPageFrameRectOffset();
  if (NeedShowFrame()) {
    const TRect Widths = GetBorderWidths();
    const TgxBorders Borders = GetPageBorders();
    TRect Add(Borders.Contains(bLeft) ? Widths.Left : 0, Borders.Contains(bTop) ? Widths.Top : 0,
              Borders.Contains(bRight) ? Widths.Right : 0, Borders.Contains(bBottom) ? Widths.Bottom : 0);
    Add = RotateRectBack(Add, FViewInfo->Properties()->TabPosition());
    Result = TRect(Result.Left + Add.Left, Result.Top + Add.Top, Result.Right + Add.Right,
                   Result.Bottom + Add.Bottom);
  }
  return Result;
}

bool TgxPCCustomPainter::IsEnouphSpaceForClientPage() {
  auto Extent = [this](const TRect& R) {
    if (R.IsEmpty()) return 0;
    const TgxTabPosition P = FViewInfo->Properties()->TabPosition();
    return P == tpTop || P == tpBottom ? R.Height() : R.Width();
  };
  const TRect Bounds = FViewInfo->GetControlBounds();
  const TgxTabPosition P = FViewInfo->Properties()->TabPosition();
  const Integer Size = P == tpTop || P == tpBottom ? Bounds.Height() : Bounds.Width();
  return Extent(FViewInfo->ExtendedTopOrLeftTabsRect()) + Extent(FViewInfo->ExtendedBottomOrRightTabsRect()) <
         Size;
}

TRect TgxPCCustomPainter::GetExtendedRect(const TRect& ARect, const TRect& AOffset,
                                          TgxTabPosition ATabPosition) {
  const TRect O = RotateRect(AOffset, ATabPosition);
  return TRect(ARect.Left + O.Left, ARect.Top + O.Top, ARect.Right - O.Right, ARect.Bottom - O.Bottom);
}

TRect TgxPCCustomPainter::GetPageClientRect() {
  if (!IsEnouphSpaceForClientPage()) return TRect();
  TRect Result = GetExtendedRect(FViewInfo->GetControlBounds(), GetPageClientRectOffset(),
                                 FViewInfo->Properties()->TabPosition());
  ValidateRect(Result);
  return Result;
}

TRect TgxPCCustomPainter::GetPageFrameRect() {
  if (!IsEnouphSpaceForClientPage()) return TRect();
  TRect Result = GetExtendedRect(FViewInfo->GetControlBounds(), GetPageFrameRectOffset(),
                                 FViewInfo->Properties()->TabPosition());
  ValidateRect(Result);
  return Result;
}

TRect TgxPCCustomPainter::GetPageFrameRectOffset() {
  return FViewInfo->IsTabsVisible() ? InternalGetPageFrameRectOffset() : TRect();
}

TRect TgxPCCustomPainter::InternalGetPageFrameRectOffset() {
  TRect Result;
  const TRect& Before = FViewInfo->ExtendedTopOrLeftTabsRect();
  const TRect& After = FViewInfo->ExtendedBottomOrRightTabsRect();
  const TRect Bounds = FViewInfo->GetControlBounds();
  const bool AllBefore = FViewInfo->TopOrLeftPartRowCount() == FViewInfo->RowCount();
  const bool SomeBefore = FViewInfo->TopOrLeftPartRowCount() > 0;
  switch (FViewInfo->Properties()->TabPosition()) {
  case tpTop:
    Result.Top = Before.Bottom;
    if (!AllBefore) Result.Bottom = Bounds.Height() - After.Top;
    break;
  case tpBottom:
    Result.Top = FViewInfo->IsTooSmallControlSize() ? Before.Top : Bounds.Height() - After.Top;
    if (SomeBefore) Result.Bottom = Before.Bottom;
    break;
  case tpLeft:
    Result.Top = Before.Right;
    if (!AllBefore) Result.Bottom = Bounds.Width() - After.Left;
    break;
  case tpRight:
    Result.Top = FViewInfo->IsTooSmallControlSize() ? Before.Left : Bounds.Width() - After.Left;
    if (SomeBefore) Result.Bottom = Before.Right;
    break;
  }
  return Result;
}

TColor TgxPCCustomPainter::GetFreeSpaceColor() {
  return FViewInfo->GetColor();
}

TColor TgxPCCustomPainter::GetDefaultClientColor() {
  return FViewInfo->GetColor();
}

TColor TgxPCCustomPainter::GetClientColor() {
  return FViewInfo->UseActivePageColor() ? FViewInfo->GetActivePageColor() : GetDefaultClientColor();
}

TColor TgxPCCustomPainter::GetTabColor(Integer ATabVisibleIndex) {
  return FViewInfo->GetTabColor(ATabVisibleIndex);
}

TColor TgxPCCustomPainter::GetTextColor(Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  if (Tab->IsHighlighted()) return clHighlightText;
  if (Tab->IsHotTrack()) return clHotLight;
  return clBtnText;
}

void TgxPCCustomPainter::InvalidateTabRect(Integer ATabVisibleIndex) {
  if (IgxTabControl* C = FViewInfo->IControl())
    C->InvalidateRect(TabViewInfo(ATabVisibleIndex)->GetVisibleRect(), false);
}

bool TgxPCCustomPainter::IsTabHasImage(Integer ATabVisibleIndex) {
  return TabViewInfo(ATabVisibleIndex)->Tab() && TabViewInfo(ATabVisibleIndex)->Tab()->ImageIndex() != -1;
}
