/*
 * Gives the nav bar's accessibility helpers their common behaviour: attached children, state,
 * screen bounds, key presses and the move of the keyboard focus by direction; a few small
 * collection and notification base classes come first. A move starts in
 * InternalGetNextObjectForNavigation, which measures from the current helper's rectangle and lets
 * TkxNavBarFocusNavigation open containers step by step until the nearest candidate is a leaf. The
 * search stores the vertical offset of a candidate in the helper's own Tag, so Tag is scratch
 * space that the next search overwrites. Helpers are reference counted, and an attached child is
 * held by its parent's list.
 */
#include "ui/navbar/kxNavBarBase.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/window/WinUser.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/navbar/kxNavBar.h"

// ---------------------------------------------------------------------------------------------------
// Base classes

void TkxNavBarNexusPersistent::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  FNotifyComponent = New<TgxFreeNotificator>(nullptr);
  FNotifyComponent->OnFreeNotification = [this](TComponent* AComponent) { FreeNotification(AComponent); };
}

void TkxNavBarNexusPersistent::Destroy() {
  // Freed before the inherited part goes, as its callback holds a pointer to this object.
  FreeAndNil(FNotifyComponent);
  Inherited::Destroy();
}

void TkxNavBarNexusPersistent::FreeNotification(TComponent* /*AComponent*/) {}

void TkxNavBarComponentCollectionItem::SetIndex(Integer AValue) {
  if (!Collection()) return;
  // A position past either end is moved to the nearest valid one: with three items 7 becomes 2 and
  // -1 becomes 0.
  Inherited::SetIndex(std::clamp(AValue, 0, Collection()->Count() - 1));
}

TkxNavBarComponentCollectionItem* TkxNavBarComponentCollection::ItemByName(const String& AName) const {
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->Name() == AName) return static_cast<TkxNavBarComponentCollectionItem*>(Items(I));
  return nullptr;
}

void TkxNavBarComponentCollection::InitiateActions() {
  for (Integer I = 0; I < Count(); ++I)
    static_cast<TkxNavBarComponentCollectionItem*>(Items(I))->InitiateActions();
}

String TkxNavBarComponentCollection::GetItemPrefixName() {
  if (ParentComponent() && ParentComponent()->ComponentState().Contains(csDesigning)) return String();
  return u"TkxNavBar";
}

// ---------------------------------------------------------------------------------------------------
// Accessibility helper base

void TkxNavBarCustomAccessibilityHelper::Create(TObject* AOwnerObject, TkxCustomNavBar* AOwnerObjectControl) {
  Inherited::Create(AOwnerObject);
  FOwnerObjectControl = AOwnerObjectControl;
}

void TkxNavBarCustomAccessibilityHelper::Destroy() {
  // The list is emptied before the releases, so a release that comes back to this helper through
  // DetachChild finds no entry and cannot release the child twice.
  for (TkxNavBarCustomAccessibilityHelper* AChild : std::exchange(FAttachedChildList, {}))
    AChild->_Release();
  Inherited::Destroy();
}

void TkxNavBarCustomAccessibilityHelper::AttachChild(TkxNavBarCustomAccessibilityHelper* AChild) {
  if (!AChild) return;
  // The list holds one reference per entry: a child attached twice is counted twice, and
  // DetachChild removes one entry and one reference at a time.
  AChild->_AddRef();
  FAttachedChildList.push_back(AChild);
}

void TkxNavBarCustomAccessibilityHelper::DetachChild(TkxNavBarCustomAccessibilityHelper* AChild) {
  auto It = std::find(FAttachedChildList.begin(), FAttachedChildList.end(), AChild);
  if (It == FAttachedChildList.end()) return;
  FAttachedChildList.erase(It);
  AChild->_Release();
}

void TkxNavBarCustomAccessibilityHelper::OwnerObjectDestroyed() {
  Inherited::OwnerObjectDestroyed();
  if (FOwnerObjectControl) FOwnerObjectControl->AccessibleObjectOwnerObjectDestroyedNotification(this);
}

TgxAccessibilityHelper* TkxNavBarCustomAccessibilityHelper::GetChild(Integer AIndex) {
  if (AIndex < 0 || AIndex >= AttachedChildCount()) return nullptr;
  return FAttachedChildList[static_cast<std::size_t>(AIndex)];
}

Integer TkxNavBarCustomAccessibilityHelper::GetChildCount() {
  return AttachedChildCount();
}

HWND TkxNavBarCustomAccessibilityHelper::GetOwnerObjectWindow() {
  if (FOwnerObjectControl && FOwnerObjectControl->HandleAllocated()) return FOwnerObjectControl->Handle();
  return nullptr;
}

Cardinal TkxNavBarCustomAccessibilityHelper::GetState(Integer /*AChildID*/) {
  Cardinal AResult = 0;
  HWND AWindow = GetOwnerObjectWindow();
  if (!AWindow || !IsWindowVisible(AWindow)) AResult |= static_cast<Cardinal>(STATE_SYSTEM_INVISIBLE);
  if (FOwnerObjectControl && !FOwnerObjectControl->Enabled())
    AResult |= static_cast<Cardinal>(STATE_SYSTEM_UNAVAILABLE);
  return AResult;
}

TRect TkxNavBarCustomAccessibilityHelper::GetScreenBounds(Integer /*AChildID*/) {
  if (!GetVisible()) return TRect();
  TRect R = GetBounds();
  const TPoint AOrigin = FOwnerObjectControl->ClientOrigin();
  return gxRectOffset(R, AOrigin);
}

TkxNavBarCustomAccessibilityHelper* TkxNavBarCustomAccessibilityHelper::NavBarParent() {
  return dynamic_cast<TkxNavBarCustomAccessibilityHelper*>(GetParent());
}

// A container can take the focus when some helper below it can, so an empty one cannot; the
// question goes down the tree until a leaf answers. AFocusByDefault narrows the leaves to those
// that accept the focus by default.
bool TkxNavBarCustomAccessibilityHelper::CanFocus(bool AFocusByDefault) {
  if (!FOwnerObjectControl || FOwnerObjectControl->IsDestroying()) return false;
  if (GetState(0) & static_cast<Cardinal>(STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE)) return false;
  if (!IsContainer()) return !AFocusByDefault || CanBeFocusedByDefault();
  for (Integer I = 0; I < GetChildCount(); ++I)
    if (auto* AChild = dynamic_cast<TkxNavBarCustomAccessibilityHelper*>(GetChild(I)))
      if (AChild->CanFocus(AFocusByDefault)) return true;
  return false;
}

void TkxNavBarCustomAccessibilityHelper::FocusedChanged(bool AMakeVisible) {
  FOwnerObjectControl->InvalidateAll(doRecalc);
  const bool AFocused = IsFocused();
  // A key still held while the focus moves away may send its KeyUp elsewhere, so the pressed look
  // is dropped here.
  if (!AFocused) SetPressed(false);
  if (!AFocused || !AMakeVisible) return;
  TRect AVisibleArea = gxGetWindowRect(FOwnerObjectControl);
  // Every container around the object clips it: a child group's caption may lie inside its group but
  // below the open group's items area.
  for (TkxNavBarCustomAccessibilityHelper* AParent = NavBarParent(); AParent;
       AParent = AParent->NavBarParent()) {
    TRect AArea;
    gxRectIntersect(AArea, AVisibleArea, AParent->GetScreenBounds(0));
    AVisibleArea = AArea;
  }
  if (!gxRectContain(AVisibleArea, GetScreenBounds(0))) MakeVisible();
}

void TkxNavBarCustomAccessibilityHelper::KeyDown(Word& AKey) {
  if (IsClickKey(AKey)) SetPressed(true);
}

void TkxNavBarCustomAccessibilityHelper::KeyPress(WideChar& /*AKey*/) {}

// KeyDown just shows the press and the click follows on release, so a held key that repeats clicks
// once. The pressed look ends before Click runs.
void TkxNavBarCustomAccessibilityHelper::KeyUp(Word& AKey) {
  if (!IsClickKey(AKey)) return;
  SetPressed(false);
  Click(AKey);
}

void TkxNavBarCustomAccessibilityHelper::RemoveFocus() {
  FOwnerObjectControl->SetFocusedAccessibleObject(nullptr);
}

void TkxNavBarCustomAccessibilityHelper::SetPressed(bool AValue) {
  if (FIsPressed == AValue) return;
  FIsPressed = AValue;
  FOwnerObjectControl->InvalidateAll(doRedraw);
}

IkxNavBarAccessibilityHelper*
TkxNavBarCustomAccessibilityHelper::GetNextObjectForNavigation(TgxDirection ADirection) {
  return InternalGetNextObjectForNavigation(ADirection);
}

bool TkxNavBarCustomAccessibilityHelper::IsFocused() {
  if (!FOwnerObjectControl || !FOwnerObjectControl->Focused()) return false;
  TkxNavBarCustomAccessibilityHelper* AFocused = FOwnerObjectControl->FocusedAccessibleObject();
  return AFocused && (AFocused == this || AFocused->GetAssociatedObject() == this);
}

bool TkxNavBarCustomAccessibilityHelper::IsScrollable(Integer& ADelta, Integer& AOffset) {
  ADelta = 0;
  AOffset = 0;
  return false;
}

// ---------------------------------------------------------------------------------------------------
// Focus navigation

namespace {

using THelper = TkxNavBarCustomAccessibilityHelper;

bool IsAncestorOf(THelper* AAncestor, THelper* AHelper) {
  for (THelper* P = AHelper ? AHelper->NavBarParent() : nullptr; P; P = P->NavBarParent())
    if (P == AAncestor) return true;
  return false;
}

// The screen bounds of a listed helper, moved down by its offset.
TRect ListedBounds(THelper* AHelper) {
  return gxRectOffsetVert(AHelper->GetScreenBounds(0), AHelper->Tag());
}

// How far the rectangle lies from R in the direction; behind R counts as the farthest.
Integer Distance(TgxDirection ADirection, const TRect& R, const TRect& B) {
  // Taken in 64 bits, so extreme coordinates cannot overflow the subtraction. Moving down from a
  // bottom of 100, a top of 120 gives 20, a top of 100 gives 0 and a top of 90, being behind,
  // gives INT_MAX.
  long long D = 0;
  switch (ADirection) {
  case dirLeft:
    D = static_cast<long long>(R.Left) - B.Right;
    break;
  case dirRight:
    D = static_cast<long long>(B.Left) - R.Right;
    break;
  case dirUp:
    D = static_cast<long long>(R.Top) - B.Bottom;
    break;
  default:
    D = static_cast<long long>(B.Top) - R.Bottom;
    break;
  }
  return D < 0 || D > INT_MAX ? INT_MAX : static_cast<Integer>(D);
}

bool IsVertical(TgxDirection ADirection) {
  return ADirection == dirUp || ADirection == dirDown;
}

} // namespace

// The search of InternalGetNextObjectForNavigation: the candidates with their offsets (FTag) and the
// rectangle R the distances are measured from.
class TkxNavBarFocusNavigation {
 public:
  TkxNavBarFocusNavigation(THelper* ACurrent, TgxDirection ADirection, const TRect& R)
      : FCurrent(ACurrent), FDirection(ADirection), FR(R) {}

  // Replaces the container at AIndex by its children that can take the focus.
  void Replace(std::size_t AIndex) {
    THelper* C = FList[AIndex];
    FList.erase(FList.begin() + static_cast<std::ptrdiff_t>(AIndex));
    const TRect CBounds = C->GetScreenBounds(0);
    Integer ADelta = 0, AOffset = 0, AChildOffset = C->Tag();
    // Measures the full content instead of the scrolled view: helpers below the container make
    // room by ADelta, and its children shift so that the position AOffset lands on its top. With
    // top 100, bottom 200, Tag 0, ADelta 150 and AOffset 40, a helper starting at 210 counts as
    // 360 and a child at screen top 40 counts as 100.
    if (FCurrent && IsScrollableContainer(C, ADelta, AOffset)) {
      const Integer ALine = CBounds.Bottom + C->Tag();
      for (THelper* H : FList)
        if (H->GetScreenBounds(0).Top + H->Tag() >= ALine) H->SetTag(H->Tag() + ADelta);
      // The starting rectangle moves along with the helpers below the container, or distances to
      // them would be wrong by ADelta.
      if (!IsAncestorOf(C, FCurrent) && FR.Top >= ALine) FR = gxRectOffsetVert(FR, ADelta);
      AChildOffset = CBounds.Top + C->Tag() - AOffset;
    }
    std::size_t K = AIndex;
    for (Integer I = 0; I < C->GetChildCount(); ++I) {
      auto* AChild = dynamic_cast<THelper*>(C->GetChild(I));
      if (!AChild || !AChild->CanFocus(FCurrent == nullptr)) continue;
      // Without a current helper containers are not unrolled, so children that start outside the
      // container's height are passed over: for 100 to 200 a top of 100 is taken and 200 is not.
      if (!FCurrent) {
        const TRect B = AChild->GetScreenBounds(0);
        if (B.Top < CBounds.Top || B.Top >= CBounds.Bottom) continue;
      }
      AChild->SetTag(AChildOffset);
      FList.insert(FList.begin() + static_cast<std::ptrdiff_t>(K++), AChild);
    }
    // A current helper inside the container shifts with its children. C->Tag() was already added
    // when the outer container was opened, hence the difference.
    if (IsAncestorOf(C, FCurrent)) FR = gxRectOffsetVert(FR, AChildOffset - C->Tag());
  }

  THelper* Run(THelper* ARoot) {
    ARoot->SetTag(0);
    FList.push_back(ARoot);
    // Opens the containers around the current helper first, so that its neighbours on each level
    // compete. The index stays after Replace, because the children now stand at that place and may
    // include the next ancestor.
    if (FCurrent && FCurrent->NavBarParent()) {
      for (std::size_t I = 0; I < FList.size();) {
        if (FList[I]->IsContainer() && IsAncestorOf(FList[I], FCurrent))
          Replace(I);
        else
          ++I;
      }
      FList.erase(std::remove(FList.begin(), FList.end(), FCurrent), FList.end());
    }
    // A container that wins gives way to its children and the choice is made again, since another
    // candidate may be nearer than they are. A leaf ends the search; nil means that nothing lies
    // in that direction.
    while (THelper* AWinner = Choose()) {
      if (!AWinner->IsContainer()) return AWinner;
      Replace(static_cast<std::size_t>(std::find(FList.begin(), FList.end(), AWinner) - FList.begin()));
    }
    return nullptr;
  }

 private:
  static bool IsScrollableContainer(THelper* C, Integer& ADelta, Integer& AOffset) {
    return C->IsScrollable(ADelta, AOffset);
  }

  THelper* Choose() {
    // One less than INT_MAX, so candidates behind FR, for which Distance gives INT_MAX, fail the
    // test below.
    Integer AMin = 0x7FFFFFFE;
    std::vector<std::pair<THelper*, TRect>> ANearest;
    for (THelper* H : FList) {
      const TRect B = ListedBounds(H);
      const Integer D = Distance(FDirection, FR, B);
      if (D > AMin) continue;
      if (D < AMin) ANearest.clear();
      AMin = D;
      ANearest.emplace_back(H, B);
    }
    if (ANearest.empty()) return nullptr;
    if (ANearest.size() == 1) return ANearest.front().first;
    const bool AVertical = IsVertical(FDirection);
    // Among equally near candidates, one that touches FR and has the same extent across the
    // direction wins at once, as neighbours in a column do.
    if (AMin == 0)
      for (const auto& [H, B] : ANearest)
        if (AVertical ? B.Left == FR.Left && B.Right == FR.Right : B.Top == FR.Top && B.Bottom == FR.Bottom)
          return H;
    THelper* AResult = nullptr;
    long long ABest = 0;
    for (const auto& [H, B] : ANearest) {
      // Otherwise the nearest left edge wins, or top edge for a horizontal move: with FR.Left 10,
      // candidates at 10 and 60 have gaps 0 and 50. On a tie the earlier one in the list stays.
      const long long AGap = std::llabs(AVertical ? static_cast<long long>(FR.Left) - B.Left
                                                  : static_cast<long long>(FR.Top) - B.Top);
      if (!AResult || AGap < ABest) {
        AResult = H;
        ABest = AGap;
      }
    }
    return AResult;
  }

  THelper* FCurrent;
  TgxDirection FDirection;
  TRect FR;
  std::vector<THelper*> FList;
};

TkxNavBarCustomAccessibilityHelper*
TkxNavBarCustomAccessibilityHelper::InternalGetNextObjectForNavigation(TgxDirection ADirection) {
  auto* ARoot = dynamic_cast<THelper*>(GetRootHelper());
  if (!ARoot) return nullptr;
  THelper* ACurrent = ADirection == dirNone ? nullptr : this;
  THelper* AFrom = ACurrent ? ACurrent : ARoot;
  TRect R = AFrom->GetScreenBounds(0);
  // Puts the rectangle just above the root, or what lies inside would count as behind its bottom
  // edge. A root from 100 to 500 gives -300 to 100, so a child at 120 is 20 away when moving down.
  if (AFrom == ARoot) R = gxRectOffsetVert(R, -(R.Bottom - R.Top));
  return TkxNavBarFocusNavigation(ACurrent, ADirection == dirNone ? dirDown : ADirection, R).Run(ARoot);
}
