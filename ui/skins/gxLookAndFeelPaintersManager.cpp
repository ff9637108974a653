// The painters manager, the painters unit's start-up and shut-down, and the geometry routines the
// painters share.
#include "ui/skins/gxLookAndFeelPaintersManager.h"

#include <algorithm>

#include "platform/runtime/Finally.h"
#include "platform/runtime/SysUtils.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCore.h"
#include "ui/skins/gxLookAndFeelPaintersFlat.h"
#include "ui/skins/gxLookAndFeelPaintersNative.h"
#include "ui/skins/gxLookAndFeelPaintersOffice11.h"
#include "ui/skins/gxLookAndFeelPaintersResources.h"
#include "ui/skins/gxLookAndFeelPaintersStandard.h"
#include "ui/skins/gxLookAndFeelPaintersUltraFlat.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// Set only between the first start-up and the last shut-down of the painters unit.
// gxLookAndFeelPaintersManager() hands it out as it is, so callers must be ready for null.
TgxLookAndFeelPaintersManager* FManager = nullptr;
// Counts start-ups not yet matched by a shut-down. Only the step from 0 to 1 creates the manager,
// and only the step from 1 to 0 destroys it.
Integer FPaintersUnitCounter = 0;
bool FLibraryStarted = false;

// The standard painter classes in registration order; each is filled in by the unit of its painter.
TgxCustomLookAndFeelPainterClass FStandardPainterClasses[gxStandardPainterSlotCount] = {};

// The first start-up of the painters unit puts each built-in painter's class into the table, keeping any
// entry already set.
void FillStandardPainterTable() {
  // Never reset, so a second start-up after a full shut-down leaves the table as it stands,
  // including entries changed or cleared through gxSetStandardPainterClass.
  static bool AFilled = false;
  if (AFilled) return;
  AFilled = true;
  // The registration routines write straight into the table. The copy remembers what was set
  // before, so that the loop at the end can put those entries back.
  TgxCustomLookAndFeelPainterClass ASetBefore[gxStandardPainterSlotCount];
  std::copy(std::begin(FStandardPainterClasses), std::end(FStandardPainterClasses), ASetBefore);
  gxRegisterFlatPainterClass();
  gxRegisterOffice11PainterClass();
  gxRegisterStandardPainterClass();
  gxRegisterUltraFlatPainterClass();
  gxRegisterNativePainterClass();
  for (Integer I = 0; I < gxStandardPainterSlotCount; ++I)
    if (ASetBefore[I]) FStandardPainterClasses[I] = ASetBefore[I];
}

TgxCustomLookAndFeelPainter* PainterOf(Pointer AItem) {
  // The list holds untyped pointers, so the cast goes back through TObject before it goes down to
  // the painter class.
  return static_cast<TgxCustomLookAndFeelPainter*>(static_cast<TObject*>(AItem));
}

} // namespace

TgxLookAndFeelPaintersManager* gxLookAndFeelPaintersManager() {
  return FManager;
}

void TgxLookAndFeelPaintersManager::Create() {
  Inherited::Create();
  FPainters = New<TgxObjectList>(true);
}

void TgxLookAndFeelPaintersManager::Destroy() {
  if (FPainters) {
    FPainters->Clear();
    FreeAndNil(FPainters);
  }
  Inherited::Destroy();
}

bool TgxLookAndFeelPaintersManager::Register(TgxCustomLookAndFeelPainter* APainter) {
  if (!APainter) return false;
  TgxCustomLookAndFeelPainter* Registered = nullptr;
  // SameText makes "native" clash with "Native". A refused painter is freed here, so the caller
  // must not touch its pointer after False, except that a null argument also answers False.
  if (GetPainter(APainter->LookAndFeelName(), Registered)) {
    APainter->Free();
    return false;
  }
  FPainters->Add(APainter);
  // Sorting comes before the refresh and the notifications, so code that looks up a painter during
  // either one sees the final order.
  SortPainters();
  DoRootLookAndFeelChanged();
  DoPainterAdded(APainter);
  return true;
}

bool TgxLookAndFeelPaintersManager::Unregister(const String& ALookAndFeelName) {
  TgxCustomLookAndFeelPainter* Painter = nullptr;
  if (!GetPainter(ALookAndFeelName, Painter)) return false;
  // The painter leaves the list before the root refreshes; otherwise a lookup by name or style
  // during the refresh could pick it again.
  FPainters->Remove(Painter);
  DoRootLookAndFeelChanged();
  // A look-and-feel that assigns its own skin name is not reached by the root's refresh: every one
  // that still holds the painter lets go of it before the painter is freed.
  TgxLookAndFeel::ReleasePainter(Painter);
  // Freed even when a listener raises.
  auto FreePainter = Finally([Painter] { Painter->Free(); });
  // Listeners receive a painter that is still alive but no longer registered. They must not keep
  // the pointer, because it is freed as this method returns.
  DoPainterRemoved(Painter);
  return true;
}

bool TgxLookAndFeelPaintersManager::GetPainter(TgxLookAndFeelStyle AStyle,
                                               TgxCustomLookAndFeelPainter*& APainter) const {
  for (Integer I = 0; I < GetCount(); ++I)
    if (GetItem(I)->LookAndFeelStyle() == AStyle) {
      APainter = GetItem(I);
      return true;
    }
  // A miss clears the caller's variable, so the overload that returns a pointer answers null.
  APainter = nullptr;
  return false;
}

TgxCustomLookAndFeelPainter* TgxLookAndFeelPaintersManager::GetPainter(TgxLookAndFeelStyle AStyle) const {
  TgxCustomLookAndFeelPainter* Painter = nullptr;
  GetPainter(AStyle, Painter);
  return Painter;
}

// The search is linear on purpose of correctness: names match without regard to case, while
// SortPainters orders them with a case-sensitive comparison, so a binary search could miss a
// match.
bool TgxLookAndFeelPaintersManager::GetPainter(const String& AName,
                                               TgxCustomLookAndFeelPainter*& APainter) const {
  for (Integer I = 0; I < GetCount(); ++I)
    if (SameText(GetItem(I)->LookAndFeelName(), AName)) {
      APainter = GetItem(I);
      return true;
    }
  APainter = nullptr;
  return false;
}

TgxCustomLookAndFeelPainter* TgxLookAndFeelPaintersManager::GetPainter(const String& AName) const {
  TgxCustomLookAndFeelPainter* Painter = nullptr;
  GetPainter(AName, Painter);
  return Painter;
}

Integer TgxLookAndFeelPaintersManager::GetCount() const {
  return FPainters->Count();
}

TgxCustomLookAndFeelPainter* TgxLookAndFeelPaintersManager::GetItem(Integer AIndex) const {
  return PainterOf(FPainters->Items(AIndex));
}

void TgxLookAndFeelPaintersManager::AddListener(IgxLookAndFeelPainterListener* AListener) {
  // Listeners are held as plain pointers and not owned, so each must be removed before it dies.
  // Null and repeated additions are ignored.
  if (AListener && std::find(FListeners.begin(), FListeners.end(), AListener) == FListeners.end())
    FListeners.push_back(AListener);
}

void TgxLookAndFeelPaintersManager::RemoveListener(IgxLookAndFeelPainterListener* AListener) {
  auto It = std::find(FListeners.begin(), FListeners.end(), AListener);
  if (It != FListeners.end()) FListeners.erase(It);
}

void TgxLookAndFeelPaintersManager::DoPainterAdded(TgxCustomLookAndFeelPainter* APainter) {
  // A listener may remove itself or others while being told. With three listeners, if the call at
  // I = 3 removes two, I = 2 is skipped by the size check and I = 1 is still called.
  for (size_t I = FListeners.size(); I > 0; --I)
    if (I <= FListeners.size()) FListeners[I - 1]->PainterAdded(APainter);
}

void TgxLookAndFeelPaintersManager::DoPainterRemoved(TgxCustomLookAndFeelPainter* APainter) {
  for (size_t I = FListeners.size(); I > 0; --I)
    if (I <= FListeners.size()) FListeners[I - 1]->PainterRemoved(APainter);
}

void TgxLookAndFeelPaintersManager::DoRootLookAndFeelChanged() {
  // The look-and-feel unit starts after the painters unit, so there may be no root yet while the
  // standard painters register.
  if (TgxLookAndFeel* Root = RootLookAndFeel()) Root->Refresh();
}

void TgxLookAndFeelPaintersManager::SortPainters() {
  FPainters->Sort([](Pointer Item1, Pointer Item2) {
    return AnsiCompareStr(PainterOf(Item1)->LookAndFeelName(), PainterOf(Item2)->LookAndFeelName());
  });
}

// ---------------------------------------------------------------------------------------------------
// Geometry

TRect gxTextRect(const TRect& R) {
  // For example (0, 0, 100, 20) gives (2, 2, 98, 18). A side shorter than 4 comes out inverted, as
  // nothing clamps it.
  return TRect(R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2);
}

void gxGetSchedulerGroupPolygon(const TRect& R, std::vector<TPoint>& APoints) {
  // For R = (0, 0, 100, 20), B is (0, 2, 99, 18) and A is 8. The bar's lower edge then runs at Y =
  // 10 from X = 8 to 91, with a point reaching down to Y = 18 at each end.
  const TRect B(R.Left, R.Top + 2, R.Right - 1, R.Bottom - 2);
  const Integer A = (B.Bottom - B.Top) / 2;
  APoints = {TPoint(B.Left, B.Top),
             TPoint(B.Right, B.Top),
             TPoint(B.Right, B.Bottom),
             TPoint(B.Right - A, B.Bottom - A),
             TPoint(B.Left + A, B.Bottom - A),
             TPoint(B.Left, B.Bottom)};
}

void gxGetSchedulerMilestonePolygon(const TRect& R, std::vector<TPoint>& APoints) {
  const Integer M = std::min(R.Right - R.Left, R.Bottom - R.Top);
  const TRect Square = gxRectCenter(R, M, M);
  // An even diagonal makes B / 2 exact, which keeps the diamond symmetric: a 13-pixel square gives
  // B = 12 and half-diagonals of 6.
  const Integer B = (Square.Right - Square.Left) / 2 * 2;
  const Integer L = Square.Left;
  const Integer T = Square.Top;
  APoints = {TPoint(L, T + B / 2), TPoint(L + B / 2, T), TPoint(L + B, T + B / 2), TPoint(L + B / 2, T + B)};
}

// ---------------------------------------------------------------------------------------------------
// The painters unit

void gxSetStandardPainterClass(TgxStandardPainterSlot ASlot, TgxCustomLookAndFeelPainterClass AClass) {
  // Changes only the table. Painters already registered stay, and the new class is used when the
  // standard painters are next registered.
  FStandardPainterClasses[ASlot] = AClass;
}

TgxCustomLookAndFeelPainterClass gxStandardPainterClass(TgxStandardPainterSlot ASlot) {
  return FStandardPainterClasses[ASlot];
}

void RegisterStandardLookAndFeelPainters() {
  if (!FManager) return;
  for (TgxCustomLookAndFeelPainterClass PainterClass : FStandardPainterClasses)
    if (PainterClass) FManager->Register(NewOf<TgxCustomLookAndFeelPainter>(PainterClass));
}

void gxLookAndFeelPaintersUnitInitialize() {
  if (FPaintersUnitCounter++ != 0) return;
  // The manager must exist before the last step, which does nothing without it, and the table must
  // be filled before it is read there.
  FManager = New<TgxLookAndFeelPaintersManager>();
  CreateSystemPaletteChangedNotifier();
  CreateIndicatorImages();
  CreateStdScrollBarBitmaps();
  CalculateCheckButtonSize();
  FillStandardPainterTable();
  RegisterStandardLookAndFeelPainters();
}

void gxLookAndFeelPaintersUnitFinalize() {
  // A shut-down without a matching start-up is ignored, so the counter cannot go below zero.
  if (FPaintersUnitCounter == 0 || --FPaintersUnitCounter != 0) return;
  DestroySystemPaletteChangedNotifier();
  DestroyStdScrollBarBitmaps();
  DestroyIndicatorImages();
  FreeAndNil(FManager);
  DestroyRadioButtonImageList();
}

void kxSkinsInitialize() {
  if (FLibraryStarted) return;
  TkxUnitsLoader* Loader = kxUnitsLoader();
  if (!Loader) return;
  // Set only once a loader is there, so a call that found none can be repeated later.
  FLibraryStarted = true;
  Loader->AddUnit(&gxLookAndFeelPaintersUnitInitialize, &gxLookAndFeelPaintersUnitFinalize);
  Loader->AddUnit(&gxLookAndFeelsUnitInitialize, &gxLookAndFeelsUnitFinalize);
}

void kxSkinsFinalize() {
  if (!FLibraryStarted) return;
  FLibraryStarted = false;
  if (TkxUnitsLoader* Loader = kxUnitsLoader()) {
    // Each unit is removed by its shut-down routine, the same pointer that AddUnit received.
    Loader->RemoveUnit(&gxLookAndFeelsUnitFinalize);
    Loader->RemoveUnit(&gxLookAndFeelPaintersUnitFinalize);
  }
}
