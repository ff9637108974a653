// The bar helpers' base: the tree, the spatial search, the Tab walk and the key-tip collection; the unit
// routines. The concrete helpers are in kxBarAccessibilityHelpers.cpp.
#include "ui/bars/kxBarAccessibility.h"

#include <cmath>
#include <numbers>

#include "ui/bars/kxBarControls.h"
#include "ui/bars/kxBarNavigation.h"
#include "ui/bars/kxBarToolbar.h"
#include "ui/foundation/gxGeometry.h"

namespace {

// Yields null both when there is no navigation controller and when the current one is of another
// class, so callers test the result before use.
TkxBarNavigationController* Controller() {
  return dynamic_cast<TkxBarNavigationController*>(BarNavigationController());
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Key-tip data

String TkxBarKeyTipData::NormalizedKeyTip() const {
  return AnsiUpperCase(FKeyTipInfo.KeyTip);
}

// ---------------------------------------------------------------------------------------------------
// The base helper

TkxBarAccessibilityHelper* TkxBarAccessibilityHelper::AsBarHelper(TgxAccessibilityHelper* AHelper) {
  // A null helper or one from outside the bar family gives null rather than an error.
  return dynamic_cast<TkxBarAccessibilityHelper*>(AHelper);
}

// The controller is told while this helper still exists;
// BarAccessibilityHelperOwnerObjectDestroyed drops its reference only after this call returns.
void TkxBarAccessibilityHelper::OwnerObjectDestroyed() {
  Inherited::OwnerObjectDestroyed();
  if (TkxBarNavigationController* C = Controller()) C->UnassignObject(this);
}

IkxBarAccessibilityHelper* TkxBarAccessibilityHelper::GetRootAccessibleObject() {
  return AsBarHelper(GetRootHelper());
}

// Compares helper pointers rather than interface pointers, since an interface pointer need not
// equal the address of the object behind it.
bool TkxBarAccessibilityHelper::IsSelected() {
  TkxBarNavigationController* C = Controller();
  IkxBarAccessibilityHelper* S = C ? C->SelectedObject() : nullptr;
  return S && S->GetBarHelper() == this;
}

// The question climbs the key-tip parents until an override answers it. If none does, the top of
// the chain returns false, with the manager already cleared to null.
bool TkxBarAccessibilityHelper::AreKeyTipsSupported(IkxBarKeyTipWindowsManager*& AKeyTipWindowsManager) {
  AKeyTipWindowsManager = nullptr;
  TkxBarAccessibilityHelper* P = GetParentForKeyTip();
  return P && P->AreKeyTipsSupported(AKeyTipWindowsManager);
}

// Each level defers to its parent and the root agrees, so one override anywhere up the chain can
// refuse for everything beneath it.
bool TkxBarAccessibilityHelper::CanUnselectOnKeyDown(Word AKey, bool AKeyTipsWereHidden) {
  TkxBarAccessibilityHelper* P = BarParent();
  return !P || P->CanUnselectOnKeyDown(AKey, AKeyTipsWereHidden);
}

// There is no answer at this level: a helper that can be asked for its manager has to override
// this. The same holds for GetDefaultAccessibleObject.
TkxBarManager* TkxBarAccessibilityHelper::GetBarManager() {
  throw EkxException(u"");
}

IkxBarAccessibilityHelper* TkxBarAccessibilityHelper::GetDefaultAccessibleObject() {
  throw EkxException(u"");
}

// Spatial search for the arrow keys. Candidates come from the whole tree under the root, filtered
// against this helper's bounds and limited to those sharing its row or column. The ranking then
// measures from the selected object, or from this helper when nothing is selected.
IkxBarAccessibilityHelper*
TkxBarAccessibilityHelper::GetNextAccessibleObject(TgxAccessibilityNavigationDirection ADirection) {
  std::vector<TkxBarAccessibilityHelper*> AObjects;
  IkxBarAccessibilityHelper* ARoot = GetRootAccessibleObject();
  if (!ARoot) return nullptr;
  GetChildrenForNavigation(this, ARoot->GetBarHelper(), ScreenBounds(), ADirection, true, AObjects);
  TkxBarNavigationController* C = Controller();
  IkxBarAccessibilityHelper* ASelected = C ? C->SelectedObject() : nullptr;
  TkxBarAccessibilityHelper* AFrom = ASelected ? ASelected->GetBarHelper() : this;
  return ::GetNextAccessibleObject(AFrom, AObjects, ADirection, true);
}

// Entry to the Tab walk: this helper's place among its siblings is the starting point. A root has
// no siblings, so it gives null.
IkxBarAccessibilityHelper*
TkxBarAccessibilityHelper::LogicalNavigationGetNextAccessibleObject(const TShiftState& AShift) {
  TkxBarAccessibilityHelper* P = BarParent();
  if (!P) return nullptr;
  return P->LogicalNavigationGetNextChild(P->LogicalNavigationGetChildIndex(this), AShift);
}

void TkxBarAccessibilityHelper::Select(bool /*ASetFocus*/) {
  if (TkxBarNavigationController* C = Controller()) C->SetSelection(this, BarParent());
}

void TkxBarAccessibilityHelper::Unselect(IkxBarAccessibilityHelper* /*ANextSelectedObject*/) {
  if (TkxBarNavigationController* C = Controller()) C->SetSelection(nullptr, nullptr);
}

// An assigned tip wins over the default one. Copy counts from 1, so at most the first three
// characters survive: "ABCD" becomes "ABC". GenerateUniqueKeyTips may lengthen the tip again
// later.
String TkxBarAccessibilityHelper::GetKeyTip() {
  String Result = GetAssignedKeyTip();
  if (Result.empty()) Result = GetDefaultKeyTip();
  return Copy(Result, 1, 3);
}

TkxBarKeyTipData* TkxBarAccessibilityHelper::CreateKeyTipData() {
  TkxBarKeyTipInfo AInfo;
  GetKeyTipInfo(AInfo);
  return New<TkxBarKeyTipData>(AInfo);
}

void TkxBarAccessibilityHelper::GetKeyTipInfo(TkxBarKeyTipInfo& AKeyTipInfo) {
  AKeyTipInfo = TkxBarKeyTipInfo{};
  AKeyTipInfo.KeyTip = GetKeyTip();
  AKeyTipInfo.Visible = GetVisible();
  // The handler captures this helper by bare pointer, so it must not be run after the helper is
  // destroyed.
  AKeyTipInfo.OnExecute = [this](TObject* Sender) { InternalKeyTipHandler(Sender); };
}

void TkxBarAccessibilityHelper::GetKeyTipData(std::vector<TkxBarKeyTipData*>& AKeyTipsData) {
  AKeyTipsData.push_back(CreateKeyTipData());
}

// Selectable children deliver their own data; the others act as transparent groups and are
// searched in turn. A hidden group contributes nothing, while a selectable child is not tested for
// visibility here: its data carries the Visible flag instead.
void TkxBarAccessibilityHelper::DoGetKeyTipsData(std::vector<TkxBarKeyTipData*>& AKeyTipsData) {
  if (!GetVisible()) return;
  for (Integer I = 0; I < GetChildCount(); ++I) {
    TkxBarAccessibilityHelper* AChild = BarChild(I);
    if (!AChild) continue;
    if (AChild->GetSelectable())
      AChild->GetKeyTipData(AKeyTipsData);
    else
      AChild->DoGetKeyTipsData(AKeyTipsData);
  }
}

TkxBarAccessibilityHelper* TkxBarAccessibilityHelper::GetParentForKeyTip() {
  return BarParent();
}

// Escape goes back one key-tip level when there is a parent level to return to, and otherwise ends
// keyboard handling altogether.
void TkxBarAccessibilityHelper::KeyTipsEscapeHandler() {
  TkxBarNavigationController* C = Controller();
  if (!C) return;
  if (TkxBarAccessibilityHelper* AContainer = GetKeyTipContainerParent(this)) {
    C->SetKeyTipsShowingState(AContainer, String());
    C->ChangeSelectedObject(true, this, nullptr);
  } else
    C->StopKeyboardHandling();
}

TkxBarAccessibilityHelper* TkxBarAccessibilityHelper::LogicalNavigationGetChild(Integer AIndex) {
  return BarChild(AIndex);
}

// The Tab walk feeds this index back into LogicalNavigationGetChild, so an override that reorders
// or filters children must keep index, count and child lookup consistent with each other.
Integer TkxBarAccessibilityHelper::LogicalNavigationGetChildIndex(TkxBarAccessibilityHelper* AChild) {
  return GetChildIndex(AChild);
}

// Depth-first search below AObject, which is not itself considered. Going backward only the
// sibling order is reversed: with three children the places tried are 2, 1, 0, and a selectable
// child is still taken before its descendants.
TkxBarAccessibilityHelper*
TkxBarAccessibilityHelper::LogicalNavigationGetFirstChild(TkxBarAccessibilityHelper* AObject, bool AForward) {
  const Integer N = AObject->LogicalNavigationGetChildCount();
  for (Integer K = 0; K < N; ++K) {
    TkxBarAccessibilityHelper* AChild = AObject->LogicalNavigationGetChild(AForward ? K : N - 1 - K);
    if (!AChild) continue;
    if (AChild->GetSelectable()) return AChild;
    if (TkxBarAccessibilityHelper* ADescendant = LogicalNavigationGetFirstChild(AChild, AForward))
      return ADescendant;
  }
  return nullptr;
}

// AObject only ever moves up; subtrees are searched by LogicalNavigationGetFirstChild. Take a root
// with groups G (X, Y) and H (Z), the groups not selectable. From Y, index 2 is past the end of G,
// so the walk rises to the root at G's place 0, steps to H and returns Z. From Z it runs off the
// root, wraps and returns X.
IkxBarAccessibilityHelper*
TkxBarAccessibilityHelper::LogicalNavigationGetNextChild(Integer AIndex, const TShiftState& AShift) {
  const bool AForward = !AShift.Contains(ssShift);
  // The walk passes through the start's place once per round: a second pass there ends it.
  TkxBarAccessibilityHelper* AStartParent = this;
  const Integer AStartIndex = AIndex;
  TkxBarAccessibilityHelper* AObject = this;
  bool AWrapped = false;
  for (;;) {
    // The step comes before any test, so the starting place itself is not examined first, and the
    // index assignments below all name the place just before the next one wanted.
    AIndex += AForward ? 1 : -1;
    if (AIndex >= 0 && AIndex < AObject->LogicalNavigationGetChildCount()) {
      TkxBarAccessibilityHelper* AChild = AObject->LogicalNavigationGetChild(AIndex);
      // After the wrap AObject is the root, so this matches only when the walk began among the
      // root's own children. The start is then returned if it is the sole selectable object. A
      // deeper start is met again through the search of its own subtree.
      if (AWrapped && AObject == AStartParent && AIndex == AStartIndex)
        return AChild && AChild->GetSelectable() ? AChild : nullptr;
      if (!AChild) continue;
      if (AChild->GetSelectable()) return AChild;
      if (TkxBarAccessibilityHelper* AFirst = LogicalNavigationGetFirstChild(AChild, AForward)) return AFirst;
      continue;
    }
    // Resuming at the index of the subtree just left makes the next step land on its neighbour
    // instead of entering it again.
    if (TkxBarAccessibilityHelper* P = AObject->BarParent()) {
      AIndex = P->LogicalNavigationGetChildIndex(AObject);
      AObject = P;
      continue;
    }
    // At the root: once round from its first (or last) child.
    if (AWrapped) return nullptr;
    AWrapped = true;
    // One place outside the range, so that the step at the top of the loop lands on the first
    // child, or on the last when going backward.
    AIndex = AForward ? -1 : AObject->LogicalNavigationGetChildCount();
  }
}

IkxBarAccessibilityHelper*
TkxBarAccessibilityHelper::GetDefaultSelectableObject(TgxAccessibilityNavigationDirection /*ADirection*/) {
  return GetFirstSelectableObject();
}

// Unlike the Tab walk's search, this uses the plain child order and skips an invisible child
// together with everything below it.
TkxBarAccessibilityHelper* TkxBarAccessibilityHelper::GetFirstSelectableObject() {
  for (Integer I = 0; I < GetChildCount(); ++I) {
    TkxBarAccessibilityHelper* AChild = BarChild(I);
    if (!AChild || !AChild->GetVisible()) continue;
    if (AChild->GetSelectable()) return AChild;
    if (TkxBarAccessibilityHelper* R = AChild->GetFirstSelectableObject()) return R;
  }
  return nullptr;
}

void TkxBarAccessibilityHelper::GetKeyTipsData(std::vector<TkxBarKeyTipData*>& AKeyTipsData) {
  DoGetKeyTipsData(AKeyTipsData);
  // Uniqueness covers the whole vector, including entries the caller had put there beforehand.
  GenerateUniqueKeyTips(AKeyTipsData);
}

namespace {

// Near objects must overlap S across the direction of travel, and touching edges do not count:
// rows 10 to 30 and 30 to 50 are not near each other for a left or right move.
bool CheckObject(TkxBarAccessibilityHelper* AObject, const TRect& S,
                 TgxAccessibilityNavigationDirection ADirection, bool AAreOnlyNearObjectsAccepted) {
  if (!AObject->GetSelectable()) return false;
  const TRect R = AObject->ScreenBounds();
  if (AAreOnlyNearObjectsAccepted) {
    if (ADirection == andLeft || ADirection == andRight) {
      if (!(S.Top < R.Bottom && S.Bottom > R.Top)) return false;
    } else if (!(S.Left < R.Right && S.Right > R.Left))
      return false;
  }
  switch (ADirection) {
  case andUp:
    return S.Top >= R.Bottom;
  case andDown:
    return R.Top >= S.Bottom;
  case andLeft:
  case andRight:
    // Left and right reject only an object with exactly the same horizontal extent. The side is
    // deliberately left to Choose, because the wrap-around needs the objects lying on the opposite
    // side.
    return !(R.Left == S.Left && R.Right == S.Right);
  default:
    return true;
  }
}

} // namespace

// Skips the selected object and any invisible one with their whole subtrees; a null child ends
// here too. A selectable parent and its descendants can all become candidates, the parent first.
void TkxBarAccessibilityHelper::GetChildrenForNavigation(TkxBarAccessibilityHelper* ASelectedObject,
                                                         TkxBarAccessibilityHelper* AParentObject,
                                                         const TRect& S,
                                                         TgxAccessibilityNavigationDirection ADirection,
                                                         bool AAreOnlyNearObjectsAccepted,
                                                         std::vector<TkxBarAccessibilityHelper*>& AObjects) {
  if (!AParentObject || AParentObject == ASelectedObject || !AParentObject->GetVisible()) return;
  if (CheckObject(AParentObject, S, ADirection, AAreOnlyNearObjectsAccepted))
    AObjects.push_back(AParentObject);
  for (Integer I = 0; I < AParentObject->GetChildCount(); ++I)
    GetChildrenForNavigation(ASelectedObject, AParentObject->BarChild(I), S, ADirection,
                             AAreOnlyNearObjectsAccepted, AObjects);
}

// ---------------------------------------------------------------------------------------------------
// Unit routines

IkxBarAccessibilityHelper* (*kxBarGetRootAccessibleObject)(HWND AWnd) = nullptr;

void BarAccessibilityHelperOwnerObjectDestroyed(TkxBarAccessibilityHelper*& AHelper) {
  // The field is emptied before the calls, so code reached from them already sees null. The
  // release comes last because it may destroy the helper, and it pairs with the _AddRef in
  // kxBarMakeAccessibilityHelper.
  if (TkxBarAccessibilityHelper* H = std::exchange(AHelper, nullptr)) {
    H->OwnerObjectDestroyed();
    H->_Release();
  }
}

// Creates the helper on first request and keeps one reference on behalf of the field. Once the
// field is filled AClass no longer matters; with an empty field and a null class the result is
// null.
TkxBarAccessibilityHelper* kxBarMakeAccessibilityHelper(TkxBarAccessibilityHelper*& AField, TClass AClass,
                                                        TObject* AOwner) {
  if (!AField && AClass) {
    AField = NewOf<TkxBarAccessibilityHelper>(AClass, AOwner);
    AField->_AddRef();
  }
  return AField;
}

// An active bar control wins whatever window was passed. Next comes the hook, whose answer is
// final even when null; the main menu bar of the window's manager is used only while no hook is
// installed.
IkxBarAccessibilityHelper* GetRootAccessibleObject(HWND AWnd) {
  if (TkxBarNavigationController* C = Controller())
    if (TCustomkxBarControl* A = C->GetActiveBarControl()) return A->IAccessibilityHelper();
  if (kxBarGetRootAccessibleObject) return kxBarGetRootAccessibleObject(AWnd);
  TkxBarManager* M = GetBarManagerByHandle(AWnd);
  if (M && M->MainMenuBar() && M->MainMenuBar()->Control())
    return M->MainMenuBar()->Control()->IAccessibilityHelper();
  return nullptr;
}

// The search starts at the parent, never at AHelper itself. If no ancestor is a container, the
// topmost one is returned, so null means that AHelper is null or has no key-tip parent.
TkxBarAccessibilityHelper* GetKeyTipContainerParent(TkxBarAccessibilityHelper* AHelper) {
  TkxBarAccessibilityHelper* Result = AHelper ? AHelper->GetParentForKeyTip() : nullptr;
  while (Result && !Result->IsKeyTipContainer())
    if (TkxBarAccessibilityHelper* P = Result->GetParentForKeyTip())
      Result = P;
    else
      break;
  return Result;
}

namespace {

// Widening before the addition avoids integer overflow and keeps the half: 1 and 4 give 2.5.
long double Centre(Integer A, Integer B) {
  return (static_cast<long double>(A) + static_cast<long double>(B)) / 2;
}

// Angle in degrees, 0 to 180, between the wanted direction and the line joining the two centres.
// Screen Y grows downward, so right is 0, down 90, left 180 and up 270.
long double AngleDeviation(const TRect& S, const TRect& R, TgxAccessibilityNavigationDirection ADirection) {
  const long double DY = Centre(R.Top, R.Bottom) - Centre(S.Top, S.Bottom);
  const long double DX = Centre(R.Left, R.Right) - Centre(S.Left, S.Right);
  long double A = std::atan2(DY, DX) * 180 / std::numbers::pi_v<long double>;
  if (A < 0) A += 360;
  switch (ADirection) {
  case andLeft:
    A -= 180;
    break;
  case andUp:
    A -= 270;
    break;
  case andDown:
    A -= 90;
    break;
  default:
    break;
  }
  // Takes the shorter way round the circle: moving right towards an object at 350 gives 10, not
  // 350.
  return std::min(std::fabs(A), A < 0 ? std::fabs(A + 360) : std::fabs(A - 360));
}

// Gap between the facing edges: zero when they touch, negative when the object overlaps S along
// the direction or lies behind it.
Integer Distance(const TRect& S, const TRect& R, TgxAccessibilityNavigationDirection ADirection) {
  switch (ADirection) {
  case andLeft:
    return S.Left - R.Right;
  case andUp:
    return S.Top - R.Bottom;
  case andRight:
    return R.Left - S.Right;
  default:
    return R.Top - S.Bottom;
  }
}

// The smallest gap wins and the angle only breaks ties. On a full tie the earlier candidate stays,
// so the order of AObjects matters. Objects with a negative gap are dropped, which is what
// enforces the direction.
TkxBarAccessibilityHelper* Choose(const TRect& S, const std::vector<TkxBarAccessibilityHelper*>& AObjects,
                                  TgxAccessibilityNavigationDirection ADirection) {
  TkxBarAccessibilityHelper* Result = nullptr;
  Integer ABestDistance = 0;
  long double ABestDeviation = 0;
  for (TkxBarAccessibilityHelper* O : AObjects) {
    const TRect R = O->ScreenBounds();
    const Integer D = Distance(S, R, ADirection);
    if (D < 0) continue;
    const long double A = AngleDeviation(S, R, ADirection);
    if (!Result || D < ABestDistance || (D == ABestDistance && A < ABestDeviation)) {
      Result = O;
      ABestDistance = D;
      ABestDeviation = A;
    }
  }
  return Result;
}

} // namespace

TkxBarAccessibilityHelper* GetNextAccessibleObject(TkxBarAccessibilityHelper* AHelper,
                                                   const std::vector<TkxBarAccessibilityHelper*>& AObjects,
                                                   TgxAccessibilityNavigationDirection ADirection,
                                                   bool ACycleHorizontally) {
  if (ADirection == andPrev || ADirection == andNext || !AHelper) return nullptr;
  const TRect S = AHelper->ScreenBounds();
  TkxBarAccessibilityHelper* Result = Choose(S, AObjects, ADirection);
  if (!Result && ACycleHorizontally && (ADirection == andLeft || ADirection == andRight)) {
    // Wraps by moving the start far beyond the opposite edge, keeping its height. Going left from
    // 100 to 150, the start becomes 31950 to 32000; an object ending at 900 is then 31050 away and
    // one ending at 400 is 31550 away, so the rightmost wins. This relies on screen coordinates
    // staying well within 32000 either way. Up and down do not wrap.
    const TRect W = gxRectOffset(S, TPoint(ADirection == andLeft ? 32000 - S.Right : -32000 - S.Left, 0));
    Result = Choose(W, AObjects, ADirection);
  }
  return Result;
}

void HandleKeyTipsEscape(IkxBarAccessibilityHelper* AContainer) {
  if (AContainer) AContainer->GetBarHelper()->KeyTipsEscapeHandler();
}

IkxBarLinksOwner* GetLinksOwner(TObject* AObject) {
  return dynamic_cast<IkxBarLinksOwner*>(AObject);
}

TWinControl* GetChildWindowVCLParent(HWND AWnd) {
  while (AWnd) {
    if (TWinControl* C = FindControl(AWnd)) return C;
    // The climb stops at a window that is not a child, because GetParent would return the owner of
    // a popup there, which is not its container.
    if (!(GetWindowLongW(AWnd, GWL_STYLE) & WS_CHILD)) return nullptr;
    AWnd = GetParent(AWnd);
  }
  return nullptr;
}

namespace {

bool RemoveCollision(std::vector<TkxBarKeyTipData*>& AData, std::size_t I) {
  const String AKeyTip = AData[I]->KeyTip();
  std::vector<TkxBarKeyTipData*> AGroup;
  for (TkxBarKeyTipData* D : AData)
    if (D->KeyTip() == AKeyTip) AGroup.push_back(D);
  if (AGroup.size() >= 2) {
    // Zero padding gives the suffixes equal length, so no member begins another: twelve equal tips
    // "A" become "A01" to "A12", whereas unpadded "A1" would begin "A10".
    const Integer ADigits = Length(IntToStr(static_cast<Integer>(AGroup.size())));
    for (std::size_t K = 0; K < AGroup.size(); ++K) {
      String ASuffix = IntToStr(static_cast<Integer>(K + 1));
      while (Length(ASuffix) < ADigits)
        ASuffix = u"0" + ASuffix;
      AGroup[K]->SetKeyTip(AKeyTip + ASuffix);
    }
    return true;
  }
  for (std::size_t K = 0; K < AData.size(); ++K)
    if (K != I && AData[K]->KeyTip().starts_with(AKeyTip)) {
      AData[I]->SetKeyTip(AKeyTip + u"1");
      return true;
    }
  return false;
}

} // namespace

// Repeats until a full pass renames nothing, since a new tip can clash with an existing one. "A",
// "A", "A1" first become "A1", "A2", "A1", and the two equal ones then turn into "A11" and "A12".
void GenerateUniqueKeyTips(std::vector<TkxBarKeyTipData*>& AKeyTipsData) {
  bool AChanged = true;
  while (AChanged) {
    AChanged = false;
    // The call stands before the "or", so it runs for every entry even after a change has been
    // noted.
    for (std::size_t I = 0; I < AKeyTipsData.size(); ++I)
      AChanged = RemoveCollision(AKeyTipsData, I) || AChanged;
  }
}
