// Dragging commands and links while a bar manager is customized.
#include "ui/bars/kxBarDragDrop.h"

#include <cstdlib>
#include <utility>

#include "platform/forms/Forms.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarToolbar.h"
#include "ui/foundation/gxControls.h"

namespace {

// The two sources live outside any TkxBarDragInfo, so setting one changes it for all of them.
// Either may be empty, and calling an empty std::function throws, so the code tests it before the
// call.
std::function<IkxBarDragCategoriesList*(TkxBarManager*)> GCategoriesListSource;
std::function<HWND()> GSubMenuEditorSource;

TkxBarItemControl* ControlOfLink(TkxBarItemLink* ALink) {
  return ALink ? dynamic_cast<TkxBarItemControl*>(ALink->Control()) : nullptr;
}

// The cast is unchecked: a link handed to this function must have been made for a bar control. A
// null link and a link with a null Ref both give null.
TCustomkxBarControl* LinkedBarControl(TgxObjectLink* ALink) {
  return ALink ? static_cast<TCustomkxBarControl*>(ALink->Ref) : nullptr;
}

void RelinkObject(TgxObjectLink*& ALink, TObject* AObject) {
  gxRemoveObjectLink(ALink);
  ALink = gxAddObjectLink(AObject);
}

// Before a link leaves its collection: its group start passes to the next link that can show, and a
// first link's follower starts no group at the top.
void MoveBeginGroupItemIfNeeded(TkxBarItemLink* ALink) {
  // Must run while ALink is still in its collection, because the search starts from its Links and
  // finds the follower by position.
  TkxBarItemLinks* Links = ALink->Links();
  if (!Links) return;
  const std::vector<TkxBarItemLink*>& L = Links->CanVisibleItems();
  for (std::size_t I = 0; I < L.size(); ++I) {
    if (L[I] != ALink) continue;
    if (I + 1 >= L.size()) return;
    // The order of these two tests matters. Removing A from X, A, B where A starts a group makes B
    // start it; removing A from A, B first sets the start on B and then clears it, so the new
    // first link starts none. A last link has no follower and its group start goes with it.
    if (ALink->BeginGroup()) L[I + 1]->SetBeginGroup(true);
    if (I == 0) L[I + 1]->SetBeginGroup(false);
    return;
  }
}

} // namespace

void TkxBarDragInfo::Create(TkxBarManager* ABarManager) {
  FBarManager = ABarManager;
}

void TkxBarDragInfo::Destroy() {
  for (TgxObjectLink** L :
       {&FDraggingBarControlLink, &FDragLineBarControlLink, &FDragOverBarControlLink, &FDraggingLinkLink}) {
    gxRemoveObjectLink(*L);
    *L = nullptr;
  }
  Inherited::Destroy();
}

void TkxBarDragInfo::SetCategoriesListSource(
    std::function<IkxBarDragCategoriesList*(TkxBarManager*)> ASource) {
  GCategoriesListSource = std::move(ASource);
}

const std::function<IkxBarDragCategoriesList*(TkxBarManager*)>& TkxBarDragInfo::CategoriesListSource() {
  return GCategoriesListSource;
}

void TkxBarDragInfo::SetSubMenuEditorSource(std::function<HWND()> ASource) {
  GSubMenuEditorSource = std::move(ASource);
}

const std::function<HWND()>& TkxBarDragInfo::SubMenuEditorSource() {
  return GSubMenuEditorSource;
}

// Null while a link is dragged: only a drag of a bare item at design time can change a category,
// so MouseMoved then goes straight to the bars.
IkxBarDragCategoriesList* TkxBarDragInfo::CategoriesList() const {
  if (!GCategoriesListSource || !FBarManager || !FBarManager->IsDesigning() || DraggingItemLink())
    return nullptr;
  return GCategoriesListSource(FBarManager);
}

// FDraggingItemLink is a plain pointer and counts only while the object link beside it still has
// its Ref. Read the dragged link through here rather than from the field.
TkxBarItemLink* TkxBarDragInfo::DraggingItemLink() const {
  return FDraggingLinkLink && FDraggingLinkLink->Ref ? FDraggingItemLink : nullptr;
}

TkxBarItemControl* TkxBarDragInfo::DraggingControl() const {
  return ControlOfLink(DraggingItemLink());
}

TCustomkxBarControl* TkxBarDragInfo::DragOverBarControl() const {
  return LinkedBarControl(FDragOverBarControlLink);
}

TkxBarItemLinks* TkxBarDragInfo::DragOverBarItemLinks() const {
  TCustomkxBarControl* C = DragOverBarControl();
  return C ? C->ItemLinks() : nullptr;
}

// The stored link answers only while the bar under the pointer is still there.
TkxBarItemLink* TkxBarDragInfo::DragOverItemLink() const {
  return DragOverBarControl() ? FDragOverItemLink : nullptr;
}

TkxBarItemControl* TkxBarDragInfo::DragOverItemControl() const {
  return ControlOfLink(DragOverItemLink());
}

TCustomkxBarControl* TkxBarDragInfo::DragLineBarControl() const {
  return LinkedBarControl(FDragLineBarControlLink);
}

// A drop needs an item control under the pointer or a bar showing no items at all. A bar that has
// visible items, pointed at where none of them is hit, is no target.
bool TkxBarDragInfo::HasTarget() const {
  if (DragOverItemControl()) return true;
  TkxBarItemLinks* L = DragOverBarItemLinks();
  return L && L->VisibleItems().empty();
}

// GetAsyncKeyState sets the top bit of its SHORT while the key is down, hence the test for a
// negative value. An item dragged without a link has nothing to be moved from, so it counts as a
// copy whatever the key.
bool TkxBarDragInfo::IsDragCopy() const {
  return GetAsyncKeyState(VK_CONTROL) < 0 || !DraggingItemLink();
}

// ---------------------------------------------------------------------------------------------------
// Begin and end

void TkxBarDragInfo::BeginDrag(TkxBarItem* AItem, TkxBarItemLink* AItemLink) {
  FDraggingItem = AItem;
  FDraggingItemLink = AItemLink;
  RelinkObject(FDraggingLinkLink, AItemLink);
  FBarManager->SetDraggingItem(AItem);
  FBarManager->SetDraggingItemLink(AItemLink);
  if (TCustomkxBarControl* C = AItemLink && AItemLink->Links() ? AItemLink->Links()->BarControl() : nullptr) {
    RelinkObject(FDraggingBarControlLink, C);
    // Kept in the source bar's client coordinates; ChangeBeginGroup later measures the pointer's
    // travel from it.
    FDragDownPoint = C->HandleAllocated() ? C->ScreenToClient(Mouse->CursorPos()) : TPoint{};
  }
  FDefaultCursor = Screen ? Screen->Cursor() : crDefault;
  FCaptureWnd = FBarManager->GetWindowForMouseCapturing();
  // The capture is also the loop's condition: HandleDragging runs only while FCaptureWnd is set
  // and holds it.
  if (FCaptureWnd) SetCapture(FCaptureWnd);
  ProcessMouseMessages();
}

void TkxBarDragInfo::EndDrag() {
  if (FCaptureWnd && GetCapture() == FCaptureWnd) ReleaseCapture();
  FCaptureWnd = nullptr;
  // The lock has to be cleared before DragInfoChanged, which otherwise would only note the change
  // and leave the mark and the drag cursor on screen. The state is written directly because
  // SetDraggingState does nothing when it is already dsNoDrag, as after a finished copy or move.
  FLockCount = 0;
  FDraggingState = dsNoDrag;
  DragInfoChanged();
  if (FDraggingItemLinkParentHandle) {
    DestroyWindow(FDraggingItemLinkParentHandle);
    FDraggingItemLinkParentHandle = nullptr;
  }
  // Comes before the links are dropped, since DraggingControl finds the control through them.
  if (TkxBarItemControl* C = DraggingControl()) C->Repaint();
  FDraggingItem = nullptr;
  FDraggingItemLink = nullptr;
  FDragOverItemLink = nullptr;
  for (TgxObjectLink** L :
       {&FDraggingLinkLink, &FDraggingBarControlLink, &FDragOverBarControlLink, &FDragLineBarControlLink}) {
    gxRemoveObjectLink(*L);
    *L = nullptr;
  }
  FDragLineVisible = false;
  FBarManager->SetDraggingItem(nullptr);
  FBarManager->SetDraggingItemLink(nullptr);
}

void TkxBarDragInfo::EndUpdate() {
  // An inner EndUpdate leaves the count above zero, so its DragInfoChanged only sets FModified;
  // the outermost one refreshes the cursor and the mark.
  if (FLockCount > 0) --FLockCount;
  DragInfoChanged();
}

// ---------------------------------------------------------------------------------------------------
// The loop

void TkxBarDragInfo::HandleDragging() {
  // Pumps the thread's messages itself until the button is released, Escape is pressed, the
  // capture is lost or the program quits. Only a WM_LBUTTONUP leads to DragDrop; the other ways
  // out leave the bars' links as they are.
  TkxBarDesignController* Design = BarDesignController();
  if (Design) Design->IncludeDesignState(kxdsDragging);
  auto Done = Finally([] {
    // The controller is asked for again instead of using Design, as messages dispatched during the
    // drag may have changed what BarDesignController returns.
    if (TkxBarDesignController* D = BarDesignController()) D->ExcludeDesignState(kxdsDragging);
  });
  MSG Msg;
  while (FCaptureWnd && GetCapture() == FCaptureWnd) {
    if (!PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
      // A release that never came as a message (the button let go elsewhere) ends the drag as a lost
      // capture would.
      if (GetAsyncKeyState(VK_LBUTTON) >= 0 && GetKeyState(VK_LBUTTON) >= 0) break;
      KxWaitMessage();
      continue;
    }
    if (Msg.message == WM_QUIT) {
      // The quit message was taken off the queue here, so it is posted again for the outer message
      // loop to end on.
      PostQuitMessage(static_cast<int>(Msg.wParam));
      break;
    }
    // Key messages are swallowed, so the focused window does not act on them during the drag.
    // Control switches between copy and move at once, without waiting for the next mouse move.
    if (Msg.message == WM_KEYDOWN) {
      if (Msg.wParam == VK_ESCAPE) break;
      if (Msg.wParam == VK_CONTROL && HasTarget()) SetDraggingState(dsCopy);
      continue;
    }
    if (Msg.message == WM_KEYUP) {
      if (Msg.wParam == VK_CONTROL && HasTarget()) SetDraggingState(dsDrag);
      continue;
    }
    if (Msg.message == WM_MOUSEMOVE) {
      // Msg.pt is already in screen coordinates, unlike the position in lParam.
      MouseMoved({Msg.pt.x, Msg.pt.y});
      continue;
    }
    if (Msg.message == WM_LBUTTONUP) {
      DragDrop();
      break;
    }
    // Other messages, such as paints and timers, still go to their windows, so the program stays
    // alive during the drag.
    TranslateMessage(&Msg);
    DispatchMessageW(&Msg);
  }
}

void TkxBarDragInfo::MouseMoved(const TPoint& AScreenPoint) {
  const HWND Wnd = gxWindowFromPoint(AScreenPoint);
  if (IkxBarDragCategoriesList* List = CategoriesList()) {
    const Integer OwnCategory = FDraggingItem ? FDraggingItem->Category() : -1;
    if (Wnd && Wnd == List->Handle()) {
      POINT P{AScreenPoint.X, AScreenPoint.Y};
      ScreenToClient(Wnd, &P);
      const Integer Row = List->RowAtPos({P.x, P.y});
      // Between or below the rows the selection falls back to the item's own category and the drop
      // is refused. The selected row is what MoveItemToAnotherCategory reads at the drop.
      List->SetSelected(Row >= 0 ? Row : OwnCategory);
      SetDraggingState(Row >= 0 ? dsCategory : dsNoDrop);
      return;
    }
    List->SetSelected(OwnCategory);
  }
  // The setters called from CalcDragOverItemParameters each report a change. Under the lock they
  // are gathered into one refresh, made when Done runs and the final state is known.
  BeginUpdate();
  auto Done = Finally([this] { EndUpdate(); });
  if (HWND Editor = GSubMenuEditorSource ? GSubMenuEditorSource() : nullptr; Editor && Wnd == Editor)
    SendMessageW(Editor, CM_ACTIVATE, 0, 0);
  CalcDragOverItemParameters(AScreenPoint);
  bool Accept = true;
  if (TCustomkxBarControl* C = DragOverBarControl()) {
    const TPoint P = C->ScreenToClient(AScreenPoint);
    C->DragOver(nullptr, P.X, P.Y, dsDragMove, Accept);
  }
  // The order decides: a refused place wins over everything, then copying. Only a real move can
  // become dsBeginGroup, when the link is over itself or the drop would leave it where it is, and
  // then the drop changes its group start instead.
  if (!Accept || !HasTarget())
    SetDraggingState(dsNoDrop);
  else if (IsDragCopy())
    SetDraggingState(dsCopy);
  else if (DragOverItemControl() && DraggingItemLink() &&
           (DragOverItemLink() == DraggingItemLink() || NoNeedDragLine()))
    SetDraggingState(dsBeginGroup);
  else
    SetDraggingState(dsDrag);
}

// ---------------------------------------------------------------------------------------------------
// Where the pointer is

void TkxBarDragInfo::CalcDragOverItemParameters(const TPoint& APoint) {
  TCustomkxBarControl* Target = nullptr;
  const HWND Wnd = gxWindowFromPoint(APoint);
  TWinControl* Under = Wnd ? FindControl(Wnd) : nullptr;
  if (auto* C = dynamic_cast<TCustomkxBarControl*>(Under)) {
    if (C->BarManager() == FBarManager) Target = C;
  } else if (Wnd) {
    // A window of an item (an edit's) stands for the bar window that holds it.
    TkxBars* Bars = FBarManager->Bars();
    for (Integer I = 0; Bars && I < Bars->Count(); ++I) {
      TkxBarControl* C = Bars->Items(I)->Control();
      if (C && C->HandleAllocated() && (C->Handle() == Wnd || IsChild(C->Handle(), Wnd))) {
        Target = C;
        break;
      }
    }
  }
  if (Target && !Target->CanCustomizing()) Target = nullptr;
  // The bar is set before the link, because DragOverItemLink answers null without a bar and
  // SetDragOverItemLink selects the item on that bar.
  SetDragOverBarControl(Target);
  TkxBarItemLink* Link = nullptr;
  bool BeginGroupZone = false, FirstPart = false, Vertical = false;
  if (Target)
    Target->CalcDragOverParameters(Target->ScreenToClient(APoint), Link, BeginGroupZone, FirstPart, Vertical);
  SetDragOverItemLink(Link);
  SetDragOverVerticalDirection(Vertical);
  SetDragOverFirstPart(FirstPart);
  SetDragOverBeginGroup(BeginGroupZone);
}

void TkxBarDragInfo::SetDragOverBarControl(TCustomkxBarControl* AValue) {
  // Null can mean that the linked bar has gone while the link object remains. The second test lets
  // such a call through, so that the leftover link and the item link are cleared.
  if (DragOverBarControl() == AValue && (AValue || !FDragOverBarControlLink)) return;
  RelinkObject(FDragOverBarControlLink, AValue);
  if (!AValue) FDragOverItemLink = nullptr;
}

void TkxBarDragInfo::SetDragOverItemLink(TkxBarItemLink* AValue) {
  if (FDragOverItemLink == AValue) return;
  FDragOverItemLink = AValue;
  if (AValue) {
    // The mark is taken off before the selection changes the bar's picture. Were the bar repainted
    // under it, the next inversion would draw a mark instead of erasing one. ProcessPaintMessages
    // below then gets the pending painting done before a new mark is drawn.
    DrawDraggingLine(false);
    if (TCustomkxBarControl* C = DragOverBarControl()) {
      TkxBarItemControl* Item = ControlOfLink(AValue);
      TkxBarItemControl* Selected = C->SelectedControl();
      if ((Item && Item->IsDropDown()) || (Selected && Selected->IsDropDown()))
        C->SetMouseSelectedItem(Item);
      else
        C->SetSelectedControl(Item);
    }
    ProcessPaintMessages();
  }
  DragInfoChanged();
}

void TkxBarDragInfo::SetDragOverFirstPart(bool AValue) {
  if (FDragOverFirstPart == AValue) return;
  FDragOverFirstPart = AValue;
  DragInfoChanged();
}

void TkxBarDragInfo::SetDragOverBeginGroup(bool AValue) {
  if (FDragOverBeginGroup == AValue) return;
  FDragOverBeginGroup = AValue;
  DragInfoChanged();
}

void TkxBarDragInfo::SetDragOverVerticalDirection(bool AValue) {
  if (FDragOverVerticalDirection == AValue) return;
  FDragOverVerticalDirection = AValue;
  DragInfoChanged();
}

void TkxBarDragInfo::SetDraggingState(TkxBarDraggingState AValue) {
  if (FDraggingState == AValue) return;
  FDraggingState = AValue;
  DragInfoChanged();
}

TkxBarItemLink* TkxBarDragInfo::VisibleNeighbour(TkxBarItemLink* ALink, Integer ADelta) const {
  TkxBarItemLinks* Links = ALink ? ALink->Links() : nullptr;
  if (!Links) return nullptr;
  const std::vector<TkxBarItemLink*>& V = Links->VisibleItems();
  for (std::size_t I = 0; I < V.size(); ++I)
    if (V[I] == ALink) {
      // Signed arithmetic keeps a step before the first link at -1 instead of wrapping to a huge
      // index. With three visible links, a step of 1 from index 2 gives 3, which is out of range
      // and returns null.
      const auto J = static_cast<std::ptrdiff_t>(I) + ADelta;
      return J >= 0 && J < static_cast<std::ptrdiff_t>(V.size()) ? V[static_cast<std::size_t>(J)] : nullptr;
    }
  return nullptr;
}

// Tells whether dropping the dragged link here would leave the order and the groups unchanged, or
// there is no target at all. A bare item over a target always needs the mark, as its drop adds a
// link.
bool TkxBarDragInfo::NoNeedDragLine() const {
  if (!HasTarget()) return true;
  TkxBarItemLink* Dragged = DraggingItemLink();
  if (!Dragged) return false;
  TkxBarItemLink* Over = DragOverItemLink();
  // In the first half of the gap before itself the drop would put the link at the end of the
  // preceding group, which is a change; elsewhere on itself it is none.
  if (Over == Dragged) return !FDragOverBeginGroup || !FDragOverFirstPart;
  // The second half of the preceding item, with no group gap between the two, is the place the
  // link already has.
  if (Over && Over == VisibleNeighbour(Dragged, -1) && !Dragged->BeginGroup() && !FDragOverBeginGroup &&
      !FDragOverFirstPart)
    return true;
  TkxBarItemLink* Next = VisibleNeighbour(Dragged, 1);
  if (!Next) return false;
  // The first half of the next item is also the present place, unless that item starts a group:
  // outside the gap the dropped link would take over the group start, which is a change. The first
  // half of the gap still belongs to the dragged link's side.
  return Over && Over == Next && FDragOverFirstPart && (FDragOverBeginGroup || !Next->BeginGroup());
}

// ---------------------------------------------------------------------------------------------------
// Cursor and insertion mark

void TkxBarDragInfo::DragInfoChanged() {
  if (FLockCount > 0) {
    FModified = true;
    return;
  }
  // Stays in force for the states below that choose no cursor of their own.
  Integer Cursor = kxBarDragCursor;
  switch (FDraggingState) {
  case dsNoDrop:
    DrawDraggingLine(false);
    FDragOverItemLink = nullptr;
    Cursor = kxBarDragNoDropCursor;
    break;
  case dsBeginGroup:
    DrawDraggingLine(false);
    break;
  case dsCategory:
    break;
  case dsCopy:
    // DrawDraggingLine does nothing when the visibility is unchanged, so the mark must be hidden
    // first to be worked out and drawn at its new place.
    DrawDraggingLine(false);
    DrawDraggingLine(true);
    Cursor = kxBarDragCopyCursor;
    break;
  case dsDrag:
    DrawDraggingLine(false);
    if (!NoNeedDragLine()) DrawDraggingLine(true);
    break;
  case dsNoDrag:
    DrawDraggingLine(false);
    Cursor = FDefaultCursor;
    break;
  }
  if (Screen) SetCursor(Screen->Cursors(Cursor));
  FModified = false;
}

void TkxBarDragInfo::DrawDraggingLine(bool AVisible) {
  // Each change of the flag inverts the mark exactly once. Calling PaintDragLine without changing
  // the flag would leave the two out of step.
  if (FDragLineVisible == AVisible) return;
  if (AVisible) {
    TCustomkxBarControl* C = DragOverBarControl();
    if (!C || !C->HandleAllocated()) return;
    // The bar that carries the mark is remembered apart from the bar under the pointer, which may
    // have changed by the time the mark is erased.
    RelinkObject(FDragLineBarControlLink, C);
    CalcDragLinePosition();
    FDragLineVisible = true;
    PaintDragLine();
  } else {
    // Erasing needs the old link and the old rectangle, so it comes before the link is removed,
    // and the position is not worked out again.
    PaintDragLine();
    FDragLineVisible = false;
    gxRemoveObjectLink(FDragLineBarControlLink);
    FDragLineBarControlLink = nullptr;
  }
}

void TkxBarDragInfo::CalcDragLinePosition() {
  TCustomkxBarControl* C = DragLineBarControl();
  FDragLineVerticalDirection = FDragOverVerticalDirection;
  TkxBarItemLink* Link = DragOverItemLink();
  if (!C || !ControlOfLink(Link)) {
    // An empty bar: the mark stands at the start of its client area.
    FDragLineFirstPart = true;
    FDragLineRect = C ? C->ClientRect() : TRect{};
    return;
  }
  FDragLineFirstPart = FDragOverFirstPart;
  // In a gap between groups the mark shows which group gets the link: the first half puts it at
  // the end of the previous item, the second half at the start of the item under the pointer.
  if (FDragOverBeginGroup) {
    if (FDragLineFirstPart)
      if (TkxBarItemLink* Prev = VisibleNeighbour(Link, -1); ControlOfLink(Prev)) Link = Prev;
    FDragLineFirstPart = !FDragLineFirstPart;
  } else if (!FDragLineFirstPart && !ControlOfLink(Link)->FLastInRow) {
    TkxBarItemLink* Next = VisibleNeighbour(Link, 1);
    if (ControlOfLink(Next) && !Next->BeginGroup()) {
      Link = Next;
      FDragLineFirstPart = true;
    }
  }
  FDragLineRect = C->GetItemRect(ControlOfLink(Link));
}

// Inverts the I-shaped mark: drawn twice, the bar is as it was.
void TkxBarDragInfo::PaintDragLine() {
  TCustomkxBarControl* C = DragLineBarControl();
  if (!C || !C->HandleAllocated() || C->IsDestroying()) return;
  const TRect& R = FDragLineRect;
  POINT P[12];
  if (!FDragLineVerticalDirection) {
    // The mark is 6 pixels wide and lies inside the item. For an item from 10 to 40, X is 10 at
    // its start and 34 at its end, with the two-pixel stem at 36 and 37. PolyPolyline leaves out
    // each segment's end point, so the segments share no pixel; a pixel inverted twice would
    // disappear from the mark.
    const LONG X = FDragLineFirstPart ? R.Left : R.Right - 6, T = R.Top, B = R.Bottom;
    const POINT S[12] = {{X, T},         {X + 6, T},     {X + 1, T + 1}, {X + 5, T + 1},
                         {X + 2, T + 2}, {X + 2, B - 2}, {X + 3, T + 2}, {X + 3, B - 2},
                         {X + 1, B - 2}, {X + 5, B - 2}, {X, B - 1},     {X + 6, B - 1}};
    std::copy(std::begin(S), std::end(S), P);
  } else {
    const LONG Y = FDragLineFirstPart ? R.Top : R.Bottom - 6, L = R.Left, Rt = R.Right;
    const POINT S[12] = {{L, Y},          {L, Y + 6},      {L + 1, Y + 1}, {L + 1, Y + 5},
                         {L + 2, Y + 2},  {Rt - 2, Y + 2}, {L + 2, Y + 3}, {Rt - 2, Y + 3},
                         {Rt - 2, Y + 1}, {Rt - 2, Y + 5}, {Rt - 1, Y},    {Rt - 1, Y + 6}};
    std::copy(std::begin(S), std::end(S), P);
  }
  const DWORD Counts[6] = {2, 2, 2, 2, 2, 2};
  HDC DC = GetDC(C->Handle());
  if (!DC) return;
  SetROP2(DC, R2_NOT);
  PolyPolyline(DC, P, Counts, 6);
  SetROP2(DC, R2_COPYPEN);
  ReleaseDC(C->Handle(), DC);
}

// ---------------------------------------------------------------------------------------------------
// The drop

void TkxBarDragInfo::DragDrop() {
  switch (FDraggingState) {
  case dsNoDrop:
    // Dropping a link where nothing accepts it removes it from its bar; a bare item dropped there
    // changes nothing.
    if (DraggingItemLink()) {
      DeleteDraggingItemLink();
      FBarManager->DesignerModified();
    }
    break;
  case dsBeginGroup:
    ChangeBeginGroup();
    break;
  case dsCategory:
    MoveItemToAnotherCategory();
    break;
  case dsCopy:
  case dsDrag: {
    // Read before the state is reset on the next line. The link is tested too, because releasing
    // Control can set dsDrag for a bare item, which has no source link to delete.
    const bool Move = FDraggingState == dsDrag && DraggingItemLink();
    // Takes the mark off while the target bar still looks as it did when the mark was drawn. The
    // item under the pointer stays known for CreateNewItemLink.
    SetDraggingState(dsNoDrag);
    CreateNewItemLink(Move);
    break;
  }
  case dsNoDrag:
    break;
  }
}

TPoint TkxBarDragInfo::DragLinkClientPoint(const TPoint& AScreenPoint) const {
  TCustomkxBarControl* C = LinkedBarControl(FDraggingBarControlLink);
  return C && C->HandleAllocated() ? C->ScreenToClient(AScreenPoint) : AScreenPoint;
}

void TkxBarDragInfo::ChangeBeginGroup() {
  TkxBarItemLink* Link = DraggingItemLink();
  TCustomkxBarControl* C = LinkedBarControl(FDraggingBarControlLink);
  if (!Link || !C) return;
  const TPoint P = DragLinkClientPoint(Mouse->CursorPos());
  // Travel along the bar, positive to the right or downwards. Pressed at 50 and released at 58,
  // the offset of 8 starts a group; released at 40, the -10 ends it; at 52 the move is within the
  // 3 pixels and ignored.
  const Integer Offset = C->IsVerticalDirection() ? P.Y - FDragDownPoint.Y : P.X - FDragDownPoint.X;
  if (std::abs(Offset) <= 3) return;
  TkxBarItemControl* Control = ControlOfLink(Link);
  // The link already has the group start this direction asks for, so it is only selected.
  if ((Offset > 0) == Link->BeginGroup()) {
    C->SetKeySelectedItem(Control);
    return;
  }
  C->SetSelectedControl(Control);
  Link->SetBeginGroup(Offset > 0);
}

void TkxBarDragInfo::MoveItemToAnotherCategory() {
  IkxBarDragCategoriesList* List = CategoriesList();
  if (!List || !FDraggingItem) return;
  const Integer Row = List->Selected();
  if (Row >= 0 && Row != FDraggingItem->Category()) FDraggingItem->SetCategory(Row);
}

void TkxBarDragInfo::DeleteDraggingItemLink() {
  TkxBarItemLink* Link = DraggingItemLink();
  if (!Link) return;
  MoveBeginGroupItemIfNeeded(Link);
  // The fields and the manager let go of the link before it is freed, so that nothing run by Free
  // can reach it through them.
  FDraggingItemLink = nullptr;
  gxRemoveObjectLink(FDraggingLinkLink);
  FDraggingLinkLink = nullptr;
  FBarManager->SetDraggingItemLink(nullptr);
  TkxBarItemLinks* Links = Link->Links();
  // Taken while Link can still name its bar, and held as an object link so that the repaint is
  // skipped if the bar goes with the freed link.
  TgxObjectLink* Bar = gxAddObjectLink(Links ? Links->BarControl() : nullptr);
  Link->Free();
  if (auto* C = LinkedBarControl(Bar)) C->RepaintBar();
  gxRemoveObjectLink(Bar);
}

// A move is a copy followed by deleting the source, so the source link is still intact when its
// settings are assigned. The guards close in reverse order: the links first, at the end of the
// inner block, then the item list and the manager.
void TkxBarDragInfo::CreateNewItemLink(bool AMove) {
  TCustomkxBarControl* Target = DragOverBarControl();
  TkxBarItemLinks* Links = Target ? Target->ItemLinks() : nullptr;
  if (!Links) return;
  TkxBarManager* M = FBarManager;
  M->BeginUpdate();
  auto ManagerDone = Finally([M] { M->EndUpdate(); });
  TgxComponentList* Items = M->ItemList();
  if (Items) Items->BeginUpdate();
  auto ItemsDone = Finally([Items] {
    if (Items) Items->CancelUpdate();
  });
  TkxBarItemLink* Over = DragOverItemLink();
  TkxBarItemLink* NewLink = nullptr;
  {
    Links->BeginUpdate();
    auto LinksDone = Finally([Links] { Links->EndUpdate(); });
    NewLink = Links->Add();
    if (TkxBarItemLink* Source = DraggingItemLink()) {
      NewLink->Assign(Source);
      // The copy does not bring the source's group start along; whether it starts a group depends
      // on the place of the drop.
      NewLink->SetBeginGroup(false);
    } else {
      NewLink->SetItem(FDraggingItem);
    }
    if (Over) {
      const bool Before = FDragOverFirstPart || FDragOverBeginGroup;
      // With Over at index 2, a drop on its second half asks for index 3; one on its first half,
      // or anywhere in the gap before it, asks for 2.
      NewLink->SetIndex(Over->Index() + (Before ? 0 : 1));
      // The new link takes the group start from Over when dropped in the second half of the gap,
      // or on the first half of an item that starts a group. In the first half of the gap Over
      // keeps it, and the new link ends the previous group.
      if ((FDragOverBeginGroup && !FDragOverFirstPart) ||
          (FDragOverFirstPart && !FDragOverBeginGroup && Over->BeginGroup())) {
        NewLink->SetBeginGroup(true);
        Over->SetBeginGroup(false);
      }
    }
  }
  NewLink->BringToTopInRecentList(false);
  NewLink->CreateControl();
  if (TkxBarItemControl* C = ControlOfLink(NewLink)) {
    C->SetParent(Target);
    Target->SetSelectedControl(C);
  }
  if (AMove) {
    DeleteDraggingItemLink();
    M->DesignerModified();
  }
  // Hiding the active bar may run code that frees the new link, so its Ref is tested before the
  // link is used again.
  TgxObjectLink* Added = gxAddObjectLink(NewLink);
  auto AddedDone = Finally([Added] { gxRemoveObjectLink(Added); });
  auto* Active = dynamic_cast<TCustomkxBarControl*>(ActiveBarControl());
  if (Active && Active != Target && BarControlExists(Active) && dynamic_cast<TkxBarControl*>(Target)) {
    Active->HideAll(bcrCancel);
    // The target is checked again after HideAll, which may have closed it together with the active
    // bar.
    if (BarControlExists(Target) && Added->Ref) Target->BarGetFocus(ControlOfLink(NewLink));
  }
  // The designer's selection takes the new link in.
  if (TkxBarDesignController* D = BarDesignController(); D && Added->Ref)
    D->SelectItem(NewLink, TkxBarSelectionOperation::soAdd);
}
