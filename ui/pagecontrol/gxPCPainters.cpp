#include "ui/pagecontrol/gxPCPainters.h"

#include <algorithm>
#include <map>
#include <memory>

#include "ui/foundation/kxCore.h"
#include "ui/pagecontrol/gxPCConsts.h"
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
