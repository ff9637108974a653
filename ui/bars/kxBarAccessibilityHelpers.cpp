// The helpers of the bar objects: dock controls, bar and menu windows, a toolbar's mark and caption
// buttons, item controls; and the owners' operations that make them.
#include "ui/bars/kxBarAccessibility.h"
#include "ui/bars/kxBarEdit.h"

#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarCaptionButtons.h"
#include "ui/bars/kxBarControls.h"
#include "ui/bars/kxBarDockControl.h"
#include "ui/bars/kxBarNavigation.h"
#include "ui/bars/kxBarToolbar.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxGeometry.h"

namespace {

// The one state bit reported here: GetState gives 0 for a shown object and this bit for a hidden
// one. A toolbar's mark and its caption buttons start from the state of the object above them and
// add the bit for reasons of their own, so hiding the toolbar's window hides them too.
constexpr Cardinal kInvisible = STATE_SYSTEM_INVISIBLE;

// May be null, so callers test the result before using it.
TkxBarNavigationController* Controller() {
  return kxBarNavigationController();
}

// Covers the whole window, frame and caption included. Caption button rectangles are offset from
// this top left corner, while item and mark rectangles are offset from the client origin.
TRect WindowScreenRect(TWinControl* C) {
  RECT W;
  GetWindowRect(C->Handle(), &W);
  return TRect(W.left, W.top, W.right, W.bottom);
}

// Accepts null. The handle is tested before it is read, so asking for an object's state needs no
// window to exist. IsWindowVisible also answers false when a parent window is hidden.
bool WindowShows(TWinControl* C) {
  return C && C->HandleAllocated() && IsWindowVisible(C->Handle());
}

// Searches through the virtual GetChildCount and GetChild, so the index follows whatever order and
// extra children the helper's class defines. Gives -1 when AChild is not among them.
Integer IndexIn(TgxAccessibilityHelper* AHelper, TgxAccessibilityHelper* AChild) {
  for (Integer I = 0; I < AHelper->GetChildCount(); ++I)
    if (AHelper->GetChild(I) == AChild) return I;
  return -1;
}

// Null when there is no link, when the link has no control at present, or when its control is not
// a TkxBarItemControl. Callers treat that as having nowhere to go.
TkxBarAccessibilityHelper* HelperOf(TkxBarItemLink* ALink) {
  auto* C = ALink ? dynamic_cast<TkxBarItemControl*>(ALink->Control()) : nullptr;
  return C ? C->IAccessibilityHelper() : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The owners

TClass TCustomkxBarControl::GetAccessibilityHelperClass() const {
  return TCustomkxBarControlAccessibilityHelper::StaticClass();
}

TkxBarAccessibilityHelper* TCustomkxBarControl::IAccessibilityHelper() {
  // During destruction only the helper that already exists is handed out, possibly null; making
  // one now would tie a new helper to an owner that is going away.
  if (FDestroying) return FIAccessibilityHelper;
  return kxBarMakeAccessibilityHelper(FIAccessibilityHelper, GetAccessibilityHelperClass(), this);
}

TClass TkxBarSubMenuControl::GetAccessibilityHelperClass() const {
  return TkxBarSubMenuControlAccessibilityHelper::StaticClass();
}

TClass TkxBarControl::GetAccessibilityHelperClass() const {
  return TkxBarControlAccessibilityHelper::StaticClass();
}

TClass TkxBarControl::GetMarkAccessibilityHelperClass() const {
  return TkxBarControlMarkAccessibilityHelper::StaticClass();
}

TkxBarAccessibilityHelper* TkxBarControl::MarkIAccessibilityHelper() {
  // The mark has no object of its own, so its helper is owned by the toolbar and kept in a
  // separate field. The owner object of both helpers is therefore the same TkxBarControl.
  return kxBarMakeAccessibilityHelper(FMarkIAccessibilityHelper, GetMarkAccessibilityHelperClass(), this);
}

TClass TkxDockControl::GetAccessibilityHelperClass() const {
  return TkxDockControlAccessibilityHelper::StaticClass();
}

TkxBarAccessibilityHelper* TkxDockControl::IAccessibilityHelper() {
  return kxBarMakeAccessibilityHelper(FIAccessibilityHelper, GetAccessibilityHelperClass(), this);
}

TClass TkxBarItemControl::GetAccessibilityHelperClass() const {
  return TkxBarItemControlAccessibilityHelper::StaticClass();
}

TkxBarAccessibilityHelper* TkxBarItemControl::IAccessibilityHelper() {
  // As for a bar control, a control being destroyed gives its existing helper or null and never
  // makes a new one.
  if (FIsDestroying) return FIAccessibilityHelper;
  return kxBarMakeAccessibilityHelper(FIAccessibilityHelper, GetAccessibilityHelperClass(), this);
}

TClass TkxBarButtonLikeControl::GetAccessibilityHelperClass() const {
  return TkxBarButtonLikeControlAccessibilityHelper::StaticClass();
}

TClass TkxBarWinControl::GetAccessibilityHelperClass() const {
  return TkxBarWinControlAccessibilityHelper::StaticClass();
}

TClass TkxBarButtonControl::GetAccessibilityHelperClass() const {
  return TkxBarButtonControlAccessibilityHelper::StaticClass();
}

TClass TkxBarSubItemControl::GetAccessibilityHelperClass() const {
  return TkxBarSubItemControlAccessibilityHelper::StaticClass();
}

TClass TkxBarCaptionButtons::GetAccessibilityHelperClass() const {
  return TkxBarCaptionButtonsAccessibilityHelper::StaticClass();
}

TkxBarAccessibilityHelper* TkxBarCaptionButtons::IAccessibilityHelper() {
  return kxBarMakeAccessibilityHelper(FIAccessibilityHelper, GetAccessibilityHelperClass(), this);
}

TClass TkxBarCaptionButton::GetAccessibilityHelperClass() const {
  return TkxBarCaptionButtonAccessibilityHelper::StaticClass();
}

TkxBarAccessibilityHelper* TkxBarCaptionButton::IAccessibilityHelper() {
  return kxBarMakeAccessibilityHelper(FIAccessibilityHelper, GetAccessibilityHelperClass(), this);
}

// ---------------------------------------------------------------------------------------------------
// Dock control

TkxDockControl* TkxDockControlAccessibilityHelper::DockControl() const {
  return static_cast<TkxDockControl*>(FOwnerObject);
}

// Numbers the docked bars row by row as one flat list. With rows of 2 and 3 bars, index 3 skips
// the first row (3 - 2 = 1) and gives column 1 of the second; index 5 runs past the last row and
// gives null. GetChildCount adds up the same rows, so the two must change together.
TgxAccessibilityHelper* TkxDockControlAccessibilityHelper::GetChild(Integer AIndex) {
  TkxDockControl* D = DockControl();
  for (Integer R = 0; R < D->RowCount(); ++R) {
    TkxDockRow* Row = D->Rows(R);
    if (AIndex < Row->ColCount()) return Row->Cols(AIndex)->BarControl()->IAccessibilityHelper();
    AIndex -= Row->ColCount();
  }
  return nullptr;
}

Integer TkxDockControlAccessibilityHelper::GetChildCount() {
  // A helper can outlive its owner. Once the owner is gone it reports no children, which keeps
  // tree walks from reaching into it.
  if (!IsOwnerObjectLive()) return 0;
  Integer N = 0;
  for (Integer R = 0; R < DockControl()->RowCount(); ++R)
    N += DockControl()->Rows(R)->ColCount();
  return N;
}

Integer TkxDockControlAccessibilityHelper::GetChildIndex(TgxAccessibilityHelper* AChild) {
  return IndexIn(this, AChild);
}

HWND TkxDockControlAccessibilityHelper::GetOwnerObjectWindow() {
  return DockControl()->HandleAllocated() ? DockControl()->Handle() : nullptr;
}

TRect TkxDockControlAccessibilityHelper::GetScreenBounds(Integer) {
  // The window is measured only while visible; otherwise the bounds are the null rectangle.
  return GetVisible() ? WindowScreenRect(DockControl()) : gxNullRect;
}

Cardinal TkxDockControlAccessibilityHelper::GetState(Integer) {
  return WindowShows(DockControl()) ? 0 : kInvisible;
}

TkxBarManager* TkxDockControlAccessibilityHelper::GetBarManager() {
  return DockControl()->BarManager();
}

// ---------------------------------------------------------------------------------------------------
// Bar and menu windows

TCustomkxBarControl* TCustomkxBarControlAccessibilityHelper::BarControl() const {
  return static_cast<TCustomkxBarControl*>(FOwnerObject);
}

// The children are the item controls the view info holds at the moment, so indexes can shift when
// the bar is laid out again. No view info, or an index out of range, gives null.
TgxAccessibilityHelper* TCustomkxBarControlAccessibilityHelper::GetChild(Integer AIndex) {
  TCustomkxBarControlViewInfo* V = BarControl()->ViewInfo();
  return V && AIndex >= 0 && AIndex < V->ItemControlCount()
             ? V->ItemControlViewInfos(AIndex)->IAccessibilityHelper()
             : nullptr;
}

Integer TCustomkxBarControlAccessibilityHelper::GetChildCount() {
  if (!IsOwnerObjectLive()) return 0;
  TCustomkxBarControlViewInfo* V = BarControl()->ViewInfo();
  return V ? V->ItemControlCount() : 0;
}

Integer TCustomkxBarControlAccessibilityHelper::GetChildIndex(TgxAccessibilityHelper* AChild) {
  return IndexIn(this, AChild);
}

HWND TCustomkxBarControlAccessibilityHelper::GetOwnerObjectWindow() {
  return BarControl()->HandleAllocated() ? BarControl()->Handle() : nullptr;
}

TRect TCustomkxBarControlAccessibilityHelper::GetScreenBounds(Integer) {
  return GetVisible() ? WindowScreenRect(BarControl()) : gxNullRect;
}

Cardinal TCustomkxBarControlAccessibilityHelper::GetState(Integer) {
  // The owner is checked before BarControl() is used, so a helper whose bar is gone simply counts
  // as invisible.
  return IsOwnerObjectLive() && WindowShows(BarControl()) ? 0 : kInvisible;
}

TkxBarManager* TCustomkxBarControlAccessibilityHelper::GetBarManager() {
  return BarControl()->BarManager();
}

bool TCustomkxBarControlAccessibilityHelper::CanNavigateToChildren(Word /*AKey*/) {
  TkxBarItemControl* S = BarControl()->SelectedControl();
  // An edit-like control holding the focus keeps the arrows.
  return !(S && S->HasWindow() && S->IsActive());
}

IkxBarAccessibilityHelper*
TCustomkxBarControlAccessibilityHelper::LogicalNavigationGetNextChild(Integer AIndex,
                                                                      const TShiftState& AShift) {
  // With Ctrl the walk leaves this bar for another one: GetNextBarControl receives true for
  // Ctrl+Tab and false for Ctrl+Shift+Tab. Without Ctrl the child at AIndex is asked for its
  // neighbour, so an item's step follows GetItemNextAccessibleObject of its bar rather than the
  // base class's tree walk.
  if (AShift.Contains(ssCtrl)) {
    TCustomkxBarControl* N = BarControl()->GetNextBarControl(!AShift.Contains(ssShift));
    return N ? N->IAccessibilityHelper() : nullptr;
  }
  TkxBarAccessibilityHelper* AChild = BarChild(AIndex);
  if (!AChild) return nullptr;
  // Tab moves on as the bar's own keys do: right, or down a vertical bar; Shift+Tab back.
  const bool AShiftHeld = AShift.Contains(ssShift);
  const TgxAccessibilityNavigationDirection ADirection =
      BarControl()->IsRealVertical() ? (AShiftHeld ? andUp : andDown) : (AShiftHeld ? andLeft : andRight);
  return AChild->GetNextAccessibleObject(ADirection);
}

// The plain bar cannot expand and raises. A class that reports itself collapsed has to override
// this, because InvisibleKeyTipHandler calls it for items that must be on screen before their key
// tip can act.
TkxBarAccessibilityHelper* TCustomkxBarControlAccessibilityHelper::Expand() {
  throw EkxException(u"");
}

void TCustomkxBarControlAccessibilityHelper::InitializeItemKeyTipPosition(
    TkxBarAccessibilityHelper* AItemHelper, TkxBarKeyTipInfo& AKeyTipInfo) {
  // Puts the tip over the middle of the item: screen bounds from 100 to 140 across and 20 to 42
  // down give the base point (120, 31), with the tip centred on it both ways.
  const TRect R = AItemHelper->ScreenBounds();
  AKeyTipInfo.BasePoint = TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  AKeyTipInfo.HorzAlign = taCenter;
  AKeyTipInfo.VertAlign = vaCenter;
}

// Collects the candidates from each child's subtree, leaving out the item itself, and lets the
// unit routine choose the nearest. The first false also accepts items that do not overlap the
// current one across the direction; the last one turns wrapping off. The :: is needed because the
// member function of the same name hides the unit routine.
IkxBarAccessibilityHelper* TCustomkxBarControlAccessibilityHelper::GetItemNextAccessibleObject(
    TkxBarAccessibilityHelper* AItemHelper, TgxAccessibilityNavigationDirection ADirection) {
  std::vector<TkxBarAccessibilityHelper*> AObjects;
  const TRect S = AItemHelper->ScreenBounds();
  for (Integer I = 0; I < GetChildCount(); ++I)
    GetChildrenForNavigation(AItemHelper, BarChild(I), S, ADirection, false, AObjects);
  return ::GetNextAccessibleObject(AItemHelper, AObjects, ADirection, false);
}

// A bar that holds the manager's focus must give it up through BarLostFocus. For another bar
// clearing the key selection is enough.
void TCustomkxBarControlAccessibilityHelper::UnselectSelectedItemControl() {
  TCustomkxBarControl* B = BarControl();
  TkxBarManager* M = B->BarManager();
  if (M && M->FocusedBarControl() == B)
    B->BarLostFocus();
  else
    B->SetKeySelectedItem(nullptr);
}

// Toolbars

TkxBarControl* TkxBarControlAccessibilityHelper::Toolbar() const {
  return static_cast<TkxBarControl*>(FOwnerObject);
}

// The item controls come first and the caption button group, if the toolbar shows one, is the last
// child. With 5 items, 0 to 4 are items, 5 is the group and 6 gives null.
TgxAccessibilityHelper* TkxBarControlAccessibilityHelper::GetChild(Integer AIndex) {
  const Integer N = Inherited::GetChildCount();
  if (AIndex < N) return Inherited::GetChild(AIndex);
  TkxBar* B = Toolbar()->Bar();
  return AIndex == N && B && B->CaptionButtons() && Toolbar()->HasCaptionButtons()
             ? B->CaptionButtons()->IAccessibilityHelper()
             : nullptr;
}

Integer TkxBarControlAccessibilityHelper::GetChildCount() {
  if (!IsOwnerObjectLive()) return 0;
  TkxBar* B = Toolbar()->Bar();
  // The condition must stay the same as in GetChild, or the count would promise a child that
  // GetChild answers with null.
  return Inherited::GetChildCount() + (B && B->CaptionButtons() && Toolbar()->HasCaptionButtons() ? 1 : 0);
}

// A docked toolbar hangs below its dock control, which lets navigation pass between the bars of
// that dock. With dsNone, or without a dock control, it has no parent and is the root of its own
// tree.
TgxAccessibilityHelper* TkxBarControlAccessibilityHelper::GetParent() {
  if (!IsOwnerObjectLive()) return nullptr;
  TkxDockControl* D = Toolbar()->RealDockControl();
  return Toolbar()->DockingStyle() != dsNone && D ? D->IAccessibilityHelper() : nullptr;
}

// Asks the selected item whether it wants the key. On a vertical bar the arrows are first
// transposed, so items see keys as if the bar were horizontal: Down is offered as Right, and Up as
// Left. Only the local copy changes; the caller's AKey keeps the key that was pressed.
bool TkxBarControlAccessibilityHelper::HandleNavigationKey(Word& AKey) {
  Word K = AKey;
  if (Toolbar()->IsRealVertical()) switch (K) {
    case VK_LEFT:
      K = VK_UP;
      break;
    case VK_UP:
      K = VK_LEFT;
      break;
    case VK_RIGHT:
      K = VK_DOWN;
      break;
    case VK_DOWN:
      K = VK_RIGHT;
      break;
    default:
      break;
    }
  return Toolbar()->SelectedItemWantsKey(K);
}

void TkxBarControlAccessibilityHelper::Select(bool ASetFocus) {
  Inherited::Select(ASetFocus);
  // The bar takes the focus with no item chosen, since here the bar itself is the selected object.
  Toolbar()->BarGetFocus(nullptr);
}

void TkxBarControlAccessibilityHelper::Unselect(IkxBarAccessibilityHelper* ANextSelectedObject) {
  Inherited::Unselect(ANextSelectedObject);
  Toolbar()->HideAll();
}

// Steps along the bar follow the order of the item links; steps across it use the spatial search
// of the base class. D is the direction as it would be on a horizontal bar and serves only to tell
// the two apart.
IkxBarAccessibilityHelper* TkxBarControlAccessibilityHelper::GetItemNextAccessibleObject(
    TkxBarAccessibilityHelper* AItemHelper, TgxAccessibilityNavigationDirection ADirection) {
  TgxAccessibilityNavigationDirection D = ADirection;
  if (Toolbar()->IsRealVertical()) {
    // Indexed by the value of ADirection, so the entries must stay in the order in which
    // TgxAccessibilityNavigationDirection declares its directions.
    static const TgxAccessibilityNavigationDirection Turned[] = {andUp,    andLeft, andDown,
                                                                 andRight, andPrev, andNext};
    D = Turned[ADirection];
  }
  // Passes the original ADirection, not the turned one, because the search compares real screen
  // positions.
  if (D == andUp || D == andDown) return Inherited::GetItemNextAccessibleObject(AItemHelper, ADirection);
  auto* AItem = dynamic_cast<TkxBarItemControlAccessibilityHelper*>(AItemHelper);
  TkxBarItemLink* L = AItem ? AItem->GetItemLink() : nullptr;
  TkxBarItemLinks* Links = Toolbar()->ItemLinks();
  if (!L || !Links) return nullptr;
  // Null when the neighbouring link has no control, and then the selection has no target in this
  // bar.
  return HelperOf(D == andLeft ? Links->Prev(L) : Links->Next(L));
}

void TkxBarControlAccessibilityHelper::GetCaptionButtonKeyTipPosition(TkxBarCaptionButton*, Integer&,
                                                                      TgxAlignmentVert&) {
  // Reached only for a visible caption button's key tip. A toolbar helper whose caption buttons
  // show key tips has to override this and supply the vertical position.
  throw EkxException(u"");
}

// The mark

TkxBarControl* TkxBarControlMarkAccessibilityHelper::Toolbar() const {
  return static_cast<TkxBarControl*>(FOwnerObject);
}

// The link goes upwards only: the toolbar helper's GetChild lists items and caption buttons but
// not the mark, so looking up the mark's child index there gives -1.
TgxAccessibilityHelper* TkxBarControlMarkAccessibilityHelper::GetParent() {
  return IsOwnerObjectLive() ? Toolbar()->IAccessibilityHelper() : nullptr;
}

HWND TkxBarControlMarkAccessibilityHelper::GetOwnerObjectWindow() {
  return Toolbar()->HandleAllocated() ? Toolbar()->Handle() : nullptr;
}

TRect TkxBarControlMarkAccessibilityHelper::GetScreenBounds(Integer) {
  if (!GetVisible()) return gxNullRect;
  const TRect R = Toolbar()->MarkRect();
  // MarkRect is in client coordinates, hence the client origin rather than the window's corner.
  return gxRectOffset(R, Toolbar()->ClientOrigin());
}

Cardinal TkxBarControlMarkAccessibilityHelper::GetState(Integer) {
  if (!IsOwnerObjectLive()) return kInvisible;
  // Starts from the toolbar's state, so the mark is never reported visible on a hidden toolbar. It
  // is also invisible when the toolbar has no mark or the mark has an empty rectangle.
  Cardinal S = Toolbar()->IAccessibilityHelper()->GetState(0);
  if (!Toolbar()->MarkExists() || Toolbar()->MarkRect().IsEmpty()) S |= kInvisible;
  return S;
}

TkxBarManager* TkxBarControlMarkAccessibilityHelper::GetBarManager() {
  return Toolbar()->BarManager();
}

bool TkxBarControlMarkAccessibilityHelper::HandleNavigationKey(Word& AKey) {
  // Escape counts as a navigation key for the mark but is not consumed here; false leaves it to
  // the caller. For Enter and Space the selection is dropped before the mark is pressed.
  if (AKey != VK_RETURN && AKey != VK_SPACE) return false;
  Unselect(nullptr);
  Toolbar()->SetMarkState(msPressed);
  return true;
}

bool TkxBarControlMarkAccessibilityHelper::IsNavigationKey(Word AKey) {
  return AKey == VK_RETURN || AKey == VK_ESCAPE || AKey == VK_SPACE;
}

void TkxBarControlMarkAccessibilityHelper::Select(bool ASetFocus) {
  Inherited::Select(ASetFocus);
  // Repaints after the base class has changed the selection, so the mark is drawn in its new
  // state. Unselect does the same.
  Toolbar()->InvalidateMark();
}

void TkxBarControlMarkAccessibilityHelper::Unselect(IkxBarAccessibilityHelper* ANextSelectedObject) {
  Inherited::Unselect(ANextSelectedObject);
  Toolbar()->InvalidateMark();
}

// Caption buttons

namespace {

// Recomputes the button states from the current mouse position, in the toolbar's client
// coordinates. It runs after a selection change, so the highlight matches both the keyboard and
// the mouse. Without a window there is no client area to convert to, and nothing is done.
void UpdateCaptionButtonStates(TkxBarCaptionButtons* AButtons, TkxBarControl* AToolbar) {
  if (!AButtons || !AToolbar || !AToolbar->HandleAllocated()) return;
  AButtons->UpdateButtonStates(AToolbar->ScreenToClient(GetMouseCursorPos()), false);
}

} // namespace

TkxBarCaptionButtons* TkxBarCaptionButtonsAccessibilityHelper::CaptionButtons() const {
  return static_cast<TkxBarCaptionButtons*>(FOwnerObject);
}

TkxBarControl* TkxBarCaptionButtonsAccessibilityHelper::Toolbar() const {
  return CaptionButtons()->Bar() ? CaptionButtons()->Bar()->Control() : nullptr;
}

// Lists the buttons from last to first: of 3 buttons, child 0 is item 2 and child 2 is item 0. A
// child index is therefore not the button's own Index(), which is what CaptionButtonClick takes.
TgxAccessibilityHelper* TkxBarCaptionButtonsAccessibilityHelper::GetChild(Integer AIndex) {
  TkxBarCaptionButtons* B = CaptionButtons();
  return AIndex >= 0 && AIndex < B->Count() ? B->Items(B->Count() - 1 - AIndex)->IAccessibilityHelper()
                                            : nullptr;
}

Integer TkxBarCaptionButtonsAccessibilityHelper::GetChildCount() {
  return IsOwnerObjectLive() ? CaptionButtons()->Count() : 0;
}

Integer TkxBarCaptionButtonsAccessibilityHelper::GetChildIndex(TgxAccessibilityHelper* AChild) {
  return IndexIn(this, AChild);
}

TgxAccessibilityHelper* TkxBarCaptionButtonsAccessibilityHelper::GetParent() {
  TkxBarControl* T = IsOwnerObjectLive() ? Toolbar() : nullptr;
  return T ? T->IAccessibilityHelper() : nullptr;
}

HWND TkxBarCaptionButtonsAccessibilityHelper::GetOwnerObjectWindow() {
  TgxAccessibilityHelper* P = GetParent();
  return P ? P->GetOwnerObjectWindow() : nullptr;
}

TRect TkxBarCaptionButtonsAccessibilityHelper::GetScreenBounds(Integer) {
  if (!GetVisible()) return gxNullRect;
  // The rectangle is relative to the window's corner, not the client area, so the offset is the
  // window's screen position.
  return gxRectOffset(CaptionButtons()->Rect(), WindowScreenRect(Toolbar()).TopLeft());
}

Cardinal TkxBarCaptionButtonsAccessibilityHelper::GetState(Integer) {
  // The cast requires every toolbar's helper class to derive from
  // TkxBarControlAccessibilityHelper. GetParent answers null for a dead owner, so the test below
  // also protects the use of CaptionButtons().
  auto* P = static_cast<TkxBarControlAccessibilityHelper*>(GetParent());
  if (!P) return kInvisible;
  Cardinal S = P->GetState(0);
  // A collapsed toolbar hides its caption buttons even while its window is still shown.
  if (CaptionButtons()->Rect().IsEmpty() || P->IsCollapsed()) S |= kInvisible;
  return S;
}

TkxBarManager* TkxBarCaptionButtonsAccessibilityHelper::GetBarManager() {
  TkxBar* B = CaptionButtons()->Bar();
  return B ? B->BarManager() : nullptr;
}

void TkxBarCaptionButtonsAccessibilityHelper::Unselect(IkxBarAccessibilityHelper* ANextSelectedObject) {
  Inherited::Unselect(ANextSelectedObject);
  // Dropping the group's selection changes how its buttons look, so their states are worked out
  // again after the base class is done.
  UpdateCaptionButtonStates(CaptionButtons(), Toolbar());
}

TkxBarCaptionButton* TkxBarCaptionButtonAccessibilityHelper::CaptionButton() const {
  return static_cast<TkxBarCaptionButton*>(FOwnerObject);
}

TgxAccessibilityHelper* TkxBarCaptionButtonAccessibilityHelper::GetParent() {
  if (!IsOwnerObjectLive()) return nullptr;
  auto* B = static_cast<TkxBarCaptionButtons*>(CaptionButton()->Collection());
  return B ? B->IAccessibilityHelper() : nullptr;
}

HWND TkxBarCaptionButtonAccessibilityHelper::GetOwnerObjectWindow() {
  TgxAccessibilityHelper* P = GetParent();
  return P ? P->GetOwnerObjectWindow() : nullptr;
}

TRect TkxBarCaptionButtonAccessibilityHelper::GetScreenBounds(Integer) {
  TkxBarControl* T = CaptionButton()->Parent();
  if (!GetVisible() || !T) return gxNullRect;
  return gxRectOffset(CaptionButton()->Rect(), WindowScreenRect(T).TopLeft());
}

Cardinal TkxBarCaptionButtonAccessibilityHelper::GetState(Integer) {
  TgxAccessibilityHelper* P = GetParent();
  if (!P) return kInvisible;
  // The state comes down the chain from toolbar to button group to button, and each level can only
  // add invisibility.
  Cardinal S = P->GetState(0);
  if (CaptionButton()->Rect().IsEmpty()) S |= kInvisible;
  return S;
}

TkxBarManager* TkxBarCaptionButtonAccessibilityHelper::GetBarManager() {
  TkxBarAccessibilityHelper* P = BarParent();
  return P ? P->GetBarManager() : nullptr;
}

bool TkxBarCaptionButtonAccessibilityHelper::HandleNavigationKey(Word& AKey) {
  TkxBarControl* T = CaptionButton()->Parent();
  if (!T) return false;
  if (AKey == VK_RETURN || AKey == VK_SPACE) {
    // The index is read before Unselect, which runs selection code of the bar, so the click goes
    // to the button that was selected when the key arrived.
    const Integer AIndex = CaptionButton()->Index();
    Unselect(nullptr);
    T->CaptionButtonClick(AIndex);
    return true;
  }
  // Escape drops the selection first and then lets the toolbar close everything, as
  // HideAllByEscape does for the bar's own keys.
  if (AKey == VK_ESCAPE) {
    Unselect(nullptr);
    T->HideAllByEscape();
    return true;
  }
  return false;
}

bool TkxBarCaptionButtonAccessibilityHelper::IsNavigationKey(Word AKey) {
  return AKey == VK_RETURN || AKey == VK_ESCAPE || AKey == VK_SPACE;
}

void TkxBarCaptionButtonAccessibilityHelper::Select(bool ASetFocus) {
  Inherited::Select(ASetFocus);
  UpdateCaptionButtonStates(static_cast<TkxBarCaptionButtons*>(CaptionButton()->Collection()),
                            CaptionButton()->Parent());
}

void TkxBarCaptionButtonAccessibilityHelper::Unselect(IkxBarAccessibilityHelper* ANextSelectedObject) {
  Inherited::Unselect(ANextSelectedObject);
  UpdateCaptionButtonStates(static_cast<TkxBarCaptionButtons*>(CaptionButton()->Collection()),
                            CaptionButton()->Parent());
}

String TkxBarCaptionButtonAccessibilityHelper::GetAssignedKeyTip() {
  return CaptionButton()->KeyTip();
}

// The horizontal position is the middle of the button (200 to 218 gives 209), while the toolbar's
// helper decides the vertical one. Position and alignment are filled in only for a visible tip;
// Enabled is set in either case.
void TkxBarCaptionButtonAccessibilityHelper::GetKeyTipInfo(TkxBarKeyTipInfo& AKeyTipInfo) {
  Inherited::GetKeyTipInfo(AKeyTipInfo);
  if (AKeyTipInfo.Visible) {
    const TRect R = ScreenBounds();
    AKeyTipInfo.BasePoint.X = (R.Left + R.Right) / 2;
    if (TkxBarControl* T = CaptionButton()->Parent())
      static_cast<TkxBarControlAccessibilityHelper*>(T->IAccessibilityHelper())
          ->GetCaptionButtonKeyTipPosition(CaptionButton(), AKeyTipInfo.BasePoint.Y, AKeyTipInfo.VertAlign);
    AKeyTipInfo.HorzAlign = taCenter;
  }
  AKeyTipInfo.Enabled = CaptionButton()->Enabled();
}

void TkxBarCaptionButtonAccessibilityHelper::KeyTipHandler(TObject*) {
  // Keyboard navigation ends before the click, so whatever the button does starts outside of it.
  if (TkxBarNavigationController* C = Controller()) C->StopKeyboardHandling();
  if (TkxBarControl* T = CaptionButton()->Parent()) T->CaptionButtonClick(CaptionButton()->Index());
}

// ---------------------------------------------------------------------------------------------------
// Item helpers

TkxBarManager* TkxBarItemAccessibilityHelper::GetBarManager() {
  TkxBarItem* I = GetItem();
  return I ? I->BarManager() : nullptr;
}

TShortCut TkxBarItemAccessibilityHelper::GetShortCut() {
  TkxBarItem* I = GetItem();
  return I ? I->ShortCut() : 0;
}

// An item drops down when it owns links and really has a link list. The item is read again only
// after GetLinksOwner has found an owner.
bool TkxBarItemAccessibilityHelper::IsDropDownControl() {
  IkxBarLinksOwner* O = GetLinksOwner(GetItem());
  return O && GetItem()->GetItemLinks();
}

String TkxBarItemAccessibilityHelper::GetAssignedKeyTip() {
  TkxBarItem* I = GetItem();
  return I ? I->KeyTip() : String();
}

String TkxBarItemAccessibilityHelper::GetDefaultKeyTip() {
  const TShortCut S = GetShortCut();
  // A TShortCut holds the key code plus 16384 for Ctrl, so this range is Ctrl+A (16384 + 65) to
  // Ctrl+Z (16384 + 90) with no other modifier. Ctrl+S is 16467, and the last character of its
  // text is the S that becomes the key tip.
  if (S >= 16449 && S <= 16474) {
    const String T = ShortCutToText(S);
    return Copy(T, Length(T), 1);
  }
  TkxBarItem* I = GetItem();
  String ACaption = I ? I->Caption() : String();
  const Integer P = GetAccelPos(ACaption, false);
  // Positions count from 1, and one outside the caption means it has no accelerator. Many items
  // may then share the fallback letter below; GenerateUniqueKeyTips tells them apart with numeric
  // suffixes.
  if (P > 0 && P <= Length(ACaption)) return AnsiUpperCase(Copy(ACaption, P, 1));
  return u"Y";
}

void TkxBarItemAccessibilityHelper::KeyTipHandler(TObject*) {
  // Navigation is stopped before the item acts. DoDropDown of a button-like control then selects
  // the item again and shows the key tips of the window it opens.
  if (TkxBarNavigationController* C = Controller()) C->StopKeyboardHandling();
  if (IsDropDownControl())
    DoDropDown();
  else
    DoClick();
}

// For a plain link helper the owner object is the link. The item control helper, owned by a
// control, overrides this, and the methods of this class work for both because they go through
// GetItemLink.
TkxBarItemLink* TkxBarItemLinkAccessibilityHelper::GetItemLink() {
  return dynamic_cast<TkxBarItemLink*>(FOwnerObject);
}

TkxBarItemControl* TkxBarItemLinkAccessibilityHelper::GetItemControl() {
  TkxBarItemLink* L = GetItemLink();
  return L ? dynamic_cast<TkxBarItemControl*>(L->Control()) : nullptr;
}

TkxBarItem* TkxBarItemLinkAccessibilityHelper::GetItem() {
  TkxBarItemLink* L = IsOwnerObjectLive() ? GetItemLink() : nullptr;
  return L ? L->Item() : nullptr;
}

TgxAccessibilityHelper* TkxBarItemLinkAccessibilityHelper::GetParent() {
  TkxBarItemLink* L = IsOwnerObjectLive() ? GetItemLink() : nullptr;
  // The parent is the bar that currently shows the link's list; a link in no list, or in a list
  // without a bar, has none.
  TCustomkxBarControl* B = L && L->Links() ? L->Links()->BarControl() : nullptr;
  return B ? B->IAccessibilityHelper() : nullptr;
}

void TkxBarItemLinkAccessibilityHelper::GetKeyTipInfo(TkxBarKeyTipInfo& AKeyTipInfo) {
  Inherited::GetKeyTipInfo(AKeyTipInfo);
  if (auto* P = dynamic_cast<TCustomkxBarControlAccessibilityHelper*>(BarParent()))
    P->InitializeItemKeyTipPosition(this, AKeyTipInfo);
  TkxBarItem* I = GetItem();
  AKeyTipInfo.Enabled = I && I->Enabled();
}

TkxBarItemControl* TkxBarItemControlAccessibilityHelper::ItemControl() const {
  return static_cast<TkxBarItemControl*>(FOwnerObject);
}

TkxBarItemLink* TkxBarItemControlAccessibilityHelper::GetItemLink() {
  return IsOwnerObjectLive() ? ItemControl()->ItemLink() : nullptr;
}

TgxAccessibilityHelper* TkxBarItemControlAccessibilityHelper::GetParent() {
  TCustomkxBarControl* B = IsOwnerObjectLive() ? ItemControl()->Parent() : nullptr;
  return B ? B->IAccessibilityHelper() : nullptr;
}

TCustomkxBarControlAccessibilityHelper* TkxBarItemControlAccessibilityHelper::ParentBarHelper() {
  return dynamic_cast<TCustomkxBarControlAccessibilityHelper*>(BarParent());
}

HWND TkxBarItemControlAccessibilityHelper::GetOwnerObjectWindow() {
  TCustomkxBarControl* B = IsOwnerObjectLive() ? ItemControl()->Parent() : nullptr;
  return B && B->HandleAllocated() ? B->Handle() : nullptr;
}

TRect TkxBarItemControlAccessibilityHelper::GetScreenBounds(Integer) {
  // ItemBounds is in the bar's client coordinates, so an item at 4 in a bar whose client area
  // starts at screen position 300 begins at 304.
  if (!GetVisible()) return gxNullRect;
  TCustomkxBarControl* B = ItemControl()->Parent();
  return gxRectOffset(ItemControl()->ItemBounds(), B->ClientOrigin());
}

Cardinal TkxBarItemControlAccessibilityHelper::GetState(Integer) {
  TCustomkxBarControl* B = IsOwnerObjectLive() ? ItemControl()->Parent() : nullptr;
  TCustomkxBarControlAccessibilityHelper* P = ParentBarHelper();
  // WindowShows accepts the null bar of an item without a parent. Items of a collapsed bar count
  // as invisible even though the bar's window shows, which is what sends their key tips through
  // InvisibleKeyTipHandler.
  return WindowShows(B) && !(P && P->IsCollapsed()) ? 0 : kInvisible;
}

bool TkxBarItemControlAccessibilityHelper::GetSelectable() {
  return GetVisible() && ItemControl()->CanSelect();
}

bool TkxBarItemControlAccessibilityHelper::HandleNavigationKey(Word& AKey) {
  // The item takes no keys itself. Its bar decides, so the same item control behaves differently
  // on a toolbar and in a menu.
  TkxBarAccessibilityHelper* P = BarParent();
  return P && P->HandleNavigationKey(AKey);
}

bool TkxBarItemControlAccessibilityHelper::IsNavigationKey(Word AKey) {
  TkxBarAccessibilityHelper* P = BarParent();
  return P && P->IsNavigationKey(AKey);
}

// Replaces the search over the whole tree with the bar's own rule, which keeps the arrows within
// the bar. Null tells the caller that the bar has nothing further that way.
IkxBarAccessibilityHelper* TkxBarItemControlAccessibilityHelper::GetNextAccessibleObject(
    TgxAccessibilityNavigationDirection ADirection) {
  TCustomkxBarControlAccessibilityHelper* P = ParentBarHelper();
  return P ? P->GetItemNextAccessibleObject(this, ADirection) : nullptr;
}

void TkxBarItemControlAccessibilityHelper::Select(bool ASetFocus) {
  Inherited::Select(ASetFocus);
  TkxBarItemControl* C = ItemControl();
  TCustomkxBarControl* B = C->Parent();
  if (!B) return;
  // An active bar only moves its key selection; any other bar must first take the focus, and
  // receives the item along with it.
  if (B->IsActive())
    B->SetKeySelectedItem(C);
  else
    B->BarGetFocus(C);
  // Focus changes can run code that destroys the bar or rebuilds its controls. The saved pointers
  // are checked before C is used again.
  if (!BarControlExists(B) || !B->IsControlExists(C)) return;
  // Tab focuses an edit; the arrows only select one that can be selected without the focus.
  if (C->HasWindow() &&
      (ASetFocus || !B->GetBehaviorOptions().Contains(bboAllowSelectWindowItemsWithoutFocusing)))
    C->Click(false, 0);
}

void TkxBarItemControlAccessibilityHelper::Unselect(IkxBarAccessibilityHelper* ANextSelectedObject) {
  Inherited::Unselect(ANextSelectedObject);
  auto* ANext = ANextSelectedObject
                    ? dynamic_cast<TkxBarItemControlAccessibilityHelper*>(ANextSelectedObject->GetBarHelper())
                    : nullptr;
  TCustomkxBarControlAccessibilityHelper* P = ParentBarHelper();
  // Moving within one bar leaves the old selection alone, since selecting the next item replaces
  // it. Clearing it here could make the bar give up the focus between the two steps.
  if (ANext && ANext->BarParent() == P) return;
  if (P) P->UnselectSelectedItemControl();
}

void TkxBarItemControlAccessibilityHelper::DoClick() {
  if (TCustomkxBarControlAccessibilityHelper* P = ParentBarHelper()) P->DoClickItem(this);
}

void TkxBarItemControlAccessibilityHelper::DoDropDown() {
  if (TCustomkxBarControlAccessibilityHelper* P = ParentBarHelper()) P->DoDropDownItem(this);
}

void TkxBarItemControlAccessibilityHelper::GetKeyTipInfo(TkxBarKeyTipInfo& AKeyTipInfo) {
  // Skips the link helper's version on purpose, because that one positions the tip whether or not
  // it is visible.
  TkxBarAccessibilityHelper::GetKeyTipInfo(AKeyTipInfo);
  if (AKeyTipInfo.Visible) {
    if (TCustomkxBarControlAccessibilityHelper* P = ParentBarHelper())
      P->InitializeItemKeyTipPosition(this, AKeyTipInfo);
  } else
    AKeyTipInfo.OnExecute = [this](TObject* Sender) { InvisibleKeyTipHandler(Sender); };
  AKeyTipInfo.Enabled = ItemControl()->GetEnabled();
}

// Items that can act while hidden, such as plain buttons, do so at once. For the others the bar is
// expanded and the item at the same position takes the key tip: child 2 here hands over to child 2
// of the expanded bar, so both must list their items in the same order.
void TkxBarItemControlAccessibilityHelper::InvisibleKeyTipHandler(TObject* Sender) {
  if (!NeedsVisibilityForKeyTipHandling()) {
    KeyTipHandler(Sender);
    return;
  }
  TCustomkxBarControlAccessibilityHelper* P = ParentBarHelper();
  if (!P) return;
  const Integer AIndex = P->GetChildIndex(this);
  if (TkxBarAccessibilityHelper* AExpanded = P->Expand())
    if (TkxBarAccessibilityHelper* AChild = AExpanded->BarChild(AIndex)) AChild->KeyTipHandler(Sender);
}

void TkxBarButtonLikeControlAccessibilityHelper::DoClick() {
  // Ends navigation first, because the click may open a dialog or change the bars.
  if (TkxBarNavigationController* C = Controller()) C->StopKeyboardHandling();
  ItemControl()->ControlUnclick(false);
}

void TkxBarButtonLikeControlAccessibilityHelper::DoDropDown() {
  TkxBarNavigationController* C = Controller();
  if (!C) return;
  // The item becomes the selected object before its window opens. If the window does not open, the
  // key tips are left as they were.
  C->ChangeSelectedObject(true, this, nullptr);
  if (!ShowDropDownWindow()) return;
  // The current tips are taken down first. By then the opened window is normally the active bar
  // control, so the second call puts up the tips of its items.
  C->SetKeyTipsShowingState(nullptr, String());
  if (TCustomkxBarControl* A = C->GetActiveBarControl())
    C->SetKeyTipsShowingState(A->IAccessibilityHelper(), String());
}

bool TkxBarButtonLikeControlAccessibilityHelper::ShowDropDownWindow() {
  return false;
}

bool TkxBarButtonControlAccessibilityHelper::IsDropDownControl() {
  auto* B = dynamic_cast<TkxBarButton*>(GetItem());
  // Overrides the test for owned links: for a button only the style counts, so a button of another
  // style is clicked by its key tip rather than opened.
  return B && (B->ButtonStyle() == bsDropDown || B->ButtonStyle() == bsCheckedDropDown);
}

bool TkxBarButtonControlAccessibilityHelper::ShowDropDownWindow() {
  auto* C = static_cast<TkxBarButtonLikeControl*>(ItemControl());
  C->DropDown(false);
  // Reports what really happened instead of assuming success, since DoDropDown moves the key tips
  // only when a window is open.
  return C->IsDroppedDown();
}

bool TkxBarSubItemControlAccessibilityHelper::ShowDropDownWindow() {
  auto* C = static_cast<TkxBarButtonLikeControl*>(ItemControl());
  C->DropDown(true);
  return C->IsDroppedDown();
}

void TkxBarWinControlAccessibilityHelper::KeyTipHandler(TObject*) {
  TkxBarNavigationController* C = Controller();
  if (!C) return;
  // Keyboard handling ends first and the control is selected afterwards, so ending it does not
  // take away the selection just made. Without a controller the key tip does nothing.
  C->StopKeyboardHandling();
  C->ChangeSelectedObject(true, this, nullptr);
  TkxBarItemControl* I = ItemControl();
  if (I->Parent() && I->Parent()->GetBehaviorOptions().Contains(bboAllowSelectWindowItemsWithoutFocusing))
    I->AcceleratorClick();
}

// ---------------------------------------------------------------------------------------------------
// Menus

TkxBarSubMenuControl* TkxBarSubMenuControlAccessibilityHelper::SubMenuControl() const {
  return static_cast<TkxBarSubMenuControl*>(FOwnerObject);
}

TkxBarManager* TkxBarSubMenuControlAccessibilityHelper::GetBarManager() {
  TkxBarItemLinks* L = SubMenuControl()->ItemLinks();
  // The links' manager is preferred, and the window's own manager serves only when the menu has no
  // link list.
  return L ? L->BarManager() : SubMenuControl()->BarManager();
}

// For key tips a menu's parent is the item selected in the bar it was opened from, not a parent
// window. A menu without a parent bar, such as a popup, has none.
TkxBarAccessibilityHelper* TkxBarSubMenuControlAccessibilityHelper::GetParentForKeyTip() {
  TCustomkxBarControl* P = SubMenuControl()->ParentBar();
  TkxBarItemControl* C = P ? P->SelectedControl() : nullptr;
  return C ? C->IAccessibilityHelper() : nullptr;
}

// The target is found before the menu is closed, because closing it can change the parent's
// selected control. SendMessageW returns only after Escape has been processed, so the outer key
// tips appear once the menu has reacted. With no parent item the target is null.
void TkxBarSubMenuControlAccessibilityHelper::KeyTipsEscapeHandler() {
  TkxBarAccessibilityHelper* AItem = GetParentForKeyTip();
  TkxBarAccessibilityHelper* ATarget = AItem ? GetKeyTipContainerParent(AItem) : nullptr;
  if (!ATarget) ATarget = AItem;
  if (SubMenuControl()->HandleAllocated()) SendMessageW(SubMenuControl()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  if (TkxBarNavigationController* C = Controller()) C->SetKeyTipsShowingState(ATarget, String());
}

void TkxBarSubMenuControlAccessibilityHelper::InitializeItemKeyTipPosition(
    TkxBarAccessibilityHelper* AItemHelper, TkxBarKeyTipInfo& AKeyTipInfo) {
  TkxBarSubMenuControl* M = SubMenuControl();
  const TRect R = AItemHelper->ScreenBounds();
  // Places the tip near the icon column instead of the item's centre, so the tips line up down the
  // menu. With the client area at 500 and a bar size of 24, X is 500 + 0 + 24 + 12 = 536. Y is the
  // middle of the item.
  AKeyTipInfo.BasePoint.X =
      M->ClientOrigin().X + M->ClientRect().Left + M->GetBarSize() + M->GetBarSize() / 2;
  AKeyTipInfo.BasePoint.Y = (R.Top + R.Bottom) / 2;
  AKeyTipInfo.HorzAlign = taRightJustify;
  AKeyTipInfo.VertAlign = vaBottom;
}

TkxBarItemLink* TkxBarSubMenuControlAccessibilityHelper::GetNextItemLink(TkxBarItemLink* ALink,
                                                                         bool AForward) {
  TkxBarItemLinks* L = SubMenuControl()->ItemLinks();
  if (!L) return nullptr;
  // With nothing selected, both Up and Down start at the first link; an empty menu gives null.
  if (!ALink) return L->VisibleItems().empty() ? nullptr : L->First();
  return AForward ? L->Next(ALink) : L->Prev(ALink);
}

// Every path returns true, so the menu consumes each key passed to it, even when nothing moves.
// The modifiers come from the current keyboard state, because AKey carries only the key.
bool TkxBarSubMenuControlAccessibilityHelper::HandleNavigationKey(Word& AKey) {
  TkxBarSubMenuControl* M = SubMenuControl();
  const TShiftState AShift = KeyboardStateToShiftState();
  const bool ANoModifier = !AShift.Contains(ssShift) && !AShift.Contains(ssCtrl) && !AShift.Contains(ssAlt);
  TkxBarItemLink* ASelected = M->SelectedLink();
  TkxBarItemLinks* Links = M->ItemLinks();
  if (M->MarkExists()) {
    // Ctrl+Down without Shift or Alt presses the mark from anywhere in the menu and leaves the
    // selection to the mark's own handling.
    if (AKey == VK_DOWN && AShift.Contains(ssCtrl) && !AShift.Contains(ssShift) && !AShift.Contains(ssAlt)) {
      M->SetMarkState(msPressed);
      return true;
    }
    // Going down from the last visible item presses the mark instead of wrapping: with 4 visible
    // links this applies at VisibleIndex 3. The key is then handled again as Down, which reads the
    // links afresh so that the selection can move on to what has become visible.
    if ((AKey == VK_DOWN || (AKey == VK_TAB && ANoModifier)) && ASelected && Links &&
        ASelected->VisibleIndex() == static_cast<Integer>(Links->VisibleItems().size()) - 1) {
      M->SetMarkState(msPressed);
      Word K = VK_DOWN;
      HandleNavigationKey(K);
      return true;
    }
  }
  const bool AByTab = AKey == VK_TAB;
  Word K = AKey;
  // Plain Tab acts as Down, and Tab with Shift, Ctrl or Alt as Up. The selected item is therefore
  // offered the arrow, not Tab itself.
  if (AByTab) K = ANoModifier ? VK_DOWN : VK_UP;
  if (M->SelectedItemWantsKey(K)) return true;
  if (K == VK_LEFT || K == VK_RIGHT)
    HandleHorzNavigationKey(K == VK_LEFT);
  else if (K == VK_UP || K == VK_DOWN)
    HandleVertNavigationKey(K == VK_UP, AByTab);
  return true;
}

void TkxBarSubMenuControlAccessibilityHelper::HandleVertNavigationKey(bool AUpKey, bool AByTab) {
  TkxBarItemLink* ASelected = SubMenuControl()->SelectedLink();
  TkxBarItemLink* ANext = GetNextItemLink(ASelected, !AUpKey);
  TkxBarAccessibilityHelper* ANew = HelperOf(ANext);
  if (!ANew) return;
  // AByTab is passed on so that an edit reached by Tab gets the focus, while one reached by the
  // arrows may only be selected. When there is no next item control the selection stays where it
  // is.
  if (TkxBarNavigationController* C = Controller())
    C->ChangeSelectedObject(AByTab, ANew, HelperOf(ASelected));
}

// Tries three things in order: a neighbour beside the selected item in this menu, then closing one
// nested menu (Left only), then moving along the bar at the top of the menu chain.
void TkxBarSubMenuControlAccessibilityHelper::HandleHorzNavigationKey(bool ALeftKey) {
  TkxBarSubMenuControl* M = SubMenuControl();
  TkxBarNavigationController* C = Controller();
  if (TkxBarAccessibilityHelper* ASelected = HelperOf(M->SelectedLink())) {
    IkxBarAccessibilityHelper* ANew = ASelected->GetNextAccessibleObject(ALeftKey ? andLeft : andRight);
    // An answer equal to the selected item is not a move, so the key goes on to the menu chain
    // below. Unselect is told the new item, which lets it keep the bar's focus when both are in
    // this menu.
    if (ANew && ANew->GetBarHelper() != ASelected) {
      ASelected->Unselect(ANew);
      ANew->Select(false);
      return;
    }
  }
  // The top of the menu chain: the bar the menus were opened from.
  TCustomkxBarControl* ATop = M;
  while (ATop->ParentBar())
    ATop = ATop->ParentBar();
  TCustomkxBarControl* AParent = M->ParentBar();
  // False for a popup opened without a bar, where Left and Right have no bar to move along.
  const bool ATopIsBar = ATop != M && ATop->Kind() == bkBarControl;
  // Replays the key on the top bar as if it had been pressed on that bar's selected item, so the
  // neighbouring item is selected by the bar's ordinary rules. Nothing happens without a
  // controller or when the bar's options exclude it.
  auto Move = [&](Word AKey) {
    if (!C || ATop->GetBehaviorOptions().Contains(bboMouseCantUnselectNavigationItem)) return;
    TkxBarItemControl* S = ATop->SelectedControl();
    C->HandleKey(AKey, {}, S ? S->IAccessibilityHelper() : nullptr, ATop->IAccessibilityHelper());
  };
  if (!ALeftKey) {
    if (ATopIsBar) Move(VK_RIGHT);
    return;
  }
  // Left in a nested menu goes back one level: inactivating the parent menu's selected control
  // closes this menu and leaves the parent open.
  if (AParent && AParent->Kind() == bkSubMenu && AParent->SelectedControl()) {
    AParent->SelectedControl()->ControlInactivate(true);
    return;
  }
  // Left in a menu opened straight from the bar depends on the bar's layout. On a vertical bar the
  // menu lies beside its item, so Left closes it through Escape; on a horizontal bar it moves to
  // the item on the left.
  if (ATopIsBar && AParent == ATop) {
    if (ATop->IsRealVertical()) {
      if (M->HandleAllocated()) SendMessageW(M->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    } else
      Move(VK_LEFT);
  }
}
