// TWinControl: bounds, client area, auto-size and scaling, and the alignment of its children.
#include <algorithm>
#include <climits>

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Finally.h"

// --- bounds ----------------------------------------------------------------------------------------

void TWinControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // With AutoSize on, equal bounds still go through, because the contents may call for another
  // size.
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight && !AutoSize()) return;
  // Without a window the size has to be checked here. With one, SetWindowPos leads to
  // WMWindowPosChanging, which makes the same check.
  if (!FHandle && !CheckNewSize(AWidth, AHeight)) return;
  if (FHandle && !IsIconic(FHandle)) {
    // The fields are not set here: the messages sent by SetWindowPos lead to UpdateBounds, which
    // reads what the window really got.
    SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
  }
  UpdateAnchorRules();
  RequestAlign();
}

// Copies the window's real position and size into the fields, so it needs a valid FHandle. A
// child's position is kept relative to its parent's client area, a top-level window's in screen
// coordinates.
void TWinControl::UpdateBounds() {
  RECT r{};
  GetWindowRect(FHandle, &r);
  if (GetWindowLongPtrW(FHandle, GWL_STYLE) & WS_CHILD) {
    if (HWND parent = GetParent(FHandle)) MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&r), 2);
  }
  // A minimized window reports the place of its icon, so its restored position is used instead.
  if (IsIconic(FHandle)) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    GetWindowPlacement(FHandle, &wp);
    r = wp.rcNormalPosition;
  }
  FLeft = r.left;
  FTop = r.top;
  FWidth = r.right - r.left;
  FHeight = r.bottom - r.top;
  UpdateAnchorRules();
}

void TWinControl::WMWindowPosChanging(TMessage& Message) {
  if (!ComponentState().Contains(csReading) && !ComponentState().Contains(csDestroying)) {
    auto* wp = reinterpret_cast<WINDOWPOS*>(Message.LParam);
    // CheckNewSize can correct cx and cy in place, before the system applies them. If it refuses
    // the size, SWP_NOSIZE keeps the old one while a move in the same request still goes ahead.
    if (wp && !(wp->flags & SWP_NOSIZE) && !CheckNewSize(wp->cx, wp->cy)) wp->flags |= SWP_NOSIZE;
  }
  DefaultHandler(Message);
}

void TWinControl::WMWindowPosChanged(TMessage& Message) {
  // The fields are brought up to date before the inherited handler runs, so that it sees the new
  // bounds.
  if (!FControlState.Contains(csDestroyingHandle) && FHandle) UpdateBounds();
  Inherited::WMWindowPosChanged(Message);
}

void TWinControl::WMSize(TMessage& Message) {
  if (FHandle) UpdateBounds();
  DefaultHandler(Message);
  // The children are laid out before Resize is called, so code reacting to it finds them in their
  // new places.
  Realign();
  if (!ComponentState().Contains(csLoading)) Resize();
}

void TWinControl::WMMove(TMessage& Message) {
  DefaultHandler(Message);
  if (FHandle) UpdateBounds();
}

// Needs the real window and creates it through Handle() if necessary. Callers that must not create
// one test FHandle first.
TRect TWinControl::GetClientRect() {
  RECT r{};
  ::GetClientRect(Handle(), &r);
  return r;
}

TPoint TWinControl::GetClientOrigin() {
  POINT p{0, 0};
  ::ClientToScreen(Handle(), &p);
  return p;
}

void TWinControl::SetClientSize(const TPoint& Value) {
  TRect client = GetClientRect();
  // The difference between outer and client size is the frame. With a width of 200, a client width
  // of 184 and 300 wanted, the new width is 200 - 184 + 300 = 316.
  SetBounds(FLeft, FTop, FWidth - client.Right + Value.X, FHeight - client.Bottom + Value.Y);
}

void TWinControl::AdjustSize() {
  if (ComponentState().Contains(csLoading)) return;
  if (FHandle) {
    Integer w = FWidth, h = FHeight;
    // CheckNewSize works on the local copies, so a refused size leaves the fields as they were.
    if (!CheckNewSize(w, h)) return;
    SetWindowPos(FHandle, nullptr, 0, 0, w, h, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOZORDER);
    RequestAlign();
  } else {
    Integer w = FWidth, h = FHeight;
    if (CheckNewSize(w, h)) {
      FWidth = w;
      FHeight = h;
      RequestAlign();
    }
  }
}

// Proposes the size at which the client area just reaches the right and bottom edges of the
// visible children. With a width of 200, a client width of 184 and the furthest right edge at 150,
// NewWidth is 166. Without visible children the proposed size stays as it was passed in.
bool TWinControl::CanAutoSize(Integer& NewWidth, Integer& NewHeight) {
  TRect extents(INT_MAX, INT_MAX, 0, 0);
  bool any = false;
  for (Integer i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible()) continue;
    any = true;
    extents.Left = std::min(extents.Left, c->Left());
    extents.Top = std::min(extents.Top, c->Top());
    extents.Right = std::max(extents.Right, c->Left() + c->Width());
    extents.Bottom = std::max(extents.Bottom, c->Top() + c->Height());
  }
  if (!any) return true;
  // Without a window there is no frame to measure, so the whole control counts as client area.
  TRect client = FHandle ? GetClientRect() : TRect(0, 0, FWidth, FHeight);
  NewWidth = FWidth - client.Right + extents.Right;
  NewHeight = FHeight - client.Bottom + extents.Bottom;
  return true;
}

// ChangeScale raises the align level again for itself; this outer level holds back the layout
// until the whole scaling is done.
void TWinControl::ScaleBy(Integer M, Integer D) {
  DisableAlign();
  auto Cleanup = Finally([&] { EnableAlign(); });
  ChangeScale(M, D);
}

void TWinControl::ChangeScale(Integer M, Integer D) {
  DisableAlign();
  // Children are scaled before the control itself, and the layout waits, so none of them is moved
  // on the basis of a half-scaled parent.
  for (Integer i = 0; i < ControlCount(); ++i)
    Controls(i)->ChangeScale(M, D);
  Inherited::ChangeScale(M, D);
  EnableAlign();
}

// --- alignment -------------------------------------------------------------------------------------

void TWinControl::DisableAlign() {
  ++FAlignLevel;
}

// Each call must match an earlier DisableAlign. Only the call that brings the level to 0 lays out
// the children, and only if AlignControl noted a request in the meantime.
void TWinControl::EnableAlign() {
  if (--FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::AlignControl(TControl* AControl) {
  if (!FHandle || ComponentState().Contains(csDestroying)) return;
  if (FAlignLevel != 0) {
    // The request is only noted, not queued: any number of them leads to one layout.
    FControlState.Include(csAlignmentNeeded);
    return;
  }
  DisableAlign();
  auto Cleanup = Finally([&] {
    // Moving the children during the layout raises new requests. The note is cleared before
    // EnableAlign, otherwise each layout would start another.
    FControlState.Exclude(csAlignmentNeeded);
    EnableAlign();
  });
  TRect rect = GetClientRect();
  AlignControls(AControl, rect);
}

void TWinControl::AdjustClientRect(TRect&) {}

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  AdjustClientRect(Rect);
  FControlState.Include(csAligning);
  {
    auto Cleanup = Finally([&] { FControlState.Exclude(csAligning); });
    // The order decides who gets the corners: top and bottom controls take the full width, left
    // and right ones share the height between them, and alClient fills what is left. Rect shrinks
    // from step to step.
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient, alCustom, alNone})
      DoAlign(AControl, a, Rect);
  }
  ControlsAligned();
}

namespace {
// Tells whether C1 lies nearer the edge than C2. For alBottom, a control ending at 100 comes
// before one ending at 80. Alignments without an edge return false and so keep the order of
// Controls.
bool InsertBefore(TControl* C1, TControl* C2, TAlign AAlign) {
  switch (AAlign) {
  case alTop:
    return C1->Top() < C2->Top();
  case alBottom:
    return C1->Top() + C1->Height() >= C2->Top() + C2->Height();
  case alLeft:
    return C1->Left() < C2->Left();
  case alRight:
    return C1->Left() + C1->Width() >= C2->Left() + C2->Width();
  default:
    return false;
  }
}
} // namespace

// Lays out the controls of one alignment: those nearer the edge they align to come first; the control
// that asked for alignment (AControl) keeps the place it was given.
void TWinControl::DoAlign(TControl* AControl, TAlign AAlign, TRect& Rect) {
  // Hidden controls take up no space in an aligned layout, but unaligned ones still follow their
  // anchors while hidden.
  auto eligible = [&](TControl* c) { return c->Align() == AAlign && (AAlign == alNone || c->Visible()); };
  std::vector<TControl*> list;
  // AControl is placed in the list first, and the others are then sorted in around it by their
  // present positions.
  if (AControl && AControl->Parent() == this && eligible(AControl)) list.push_back(AControl);
  for (Integer i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (c == AControl || !eligible(c)) continue;
    // Insertion sort: the control goes in front of the first one it should precede, or to the end
    // if there is none.
    std::size_t j = 0;
    while (j < list.size() &&
           !(AAlign == alCustom ? CustomAlignInsertBefore(c, list[j]) : InsertBefore(c, list[j], AAlign)))
      ++j;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(j), c);
  }
  for (TControl* c : list)
    DoPosition(c, AAlign, Rect);
}

void TWinControl::DoPosition(TControl* Control, TAlign AAlign, TRect& Rect) {
  Integer newLeft, newTop, newWidth, newHeight;
  // Anchors are worked out for unaligned controls, and for aligned ones whose anchors differ from
  // those their alignment implies.
  if (AAlign == alNone || !(Control->Anchors() == AnchorAlign(AAlign))) {
    // Without a recorded parent size there is nothing to compare with, and the proportional
    // formulas below would divide by 0.
    if (Control->FOriginalParentSize.X != 0 && Control->FOriginalParentSize.Y != 0) {
      newLeft = Control->Left();
      newTop = Control->Top();
      newWidth = Control->Width();
      newHeight = Control->Height();
      TPoint parentSize = FHandle ? GetClientRect().BottomRight() : TPoint(FWidth, FHeight);
      const TAnchors& a = Control->Anchors();
      TPoint orig = Control->FOriginalParentSize, rules = Control->FAnchorRules;
      // Keeps the distance to the right edge. With orig.X 200, rules.X 150 and a parent now 260
      // wide, the result is 260 - (200 - 150) = 210: the new width if the left side is anchored
      // too, otherwise the new left.
      if (a.Contains(akRight)) {
        if (a.Contains(akLeft))
          newWidth = parentSize.X - (orig.X - rules.X);
        else
          newLeft = parentSize.X - (orig.X - rules.X);
      } else if (!a.Contains(akLeft)) {
        // With neither side anchored, rules.X is the centre and moves in proportion. A centre of
        // 100 in a width of 200 becomes 150 in 300, so a control 40 wide gets left 130.
        newLeft = MulDiv(rules.X, parentSize.X, orig.X) - newWidth / 2;
      }
      if (a.Contains(akBottom)) {
        if (a.Contains(akTop))
          newHeight = parentSize.Y - (orig.Y - rules.Y);
        else
          newTop = parentSize.Y - (orig.Y - rules.Y);
      } else if (!a.Contains(akTop)) {
        newTop = MulDiv(rules.Y, parentSize.Y, orig.Y) - newHeight / 2;
      }
      Control->FAnchorMove = true;
      auto Cleanup = Finally([&] { Control->FAnchorMove = false; });
      Control->SetBounds(newLeft, newTop, newWidth, newHeight);
    }
    // Unaligned controls are finished here and leave Rect alone; aligned ones go on to be placed
    // at their edge.
    if (AAlign == alNone) return;
  }
  // Starts from the full space left. A control keeps its own size in the direction its alignment
  // does not stretch, and also when the space has become negative.
  newWidth = Rect.Right - Rect.Left;
  if (newWidth < 0 || AAlign == alLeft || AAlign == alRight || AAlign == alCustom)
    newWidth = Control->Width();
  newHeight = Rect.Bottom - Rect.Top;
  if (newHeight < 0 || AAlign == alTop || AAlign == alBottom || AAlign == alCustom)
    newHeight = Control->Height();
  newLeft = Rect.Left;
  newTop = Rect.Top;
  // Takes the control's share out of Rect. With Rect from 0 to 100, a top control 30 high goes to
  // 0 and leaves 30 to 100; a bottom control 20 high then goes to 80 and leaves 30 to 80.
  switch (AAlign) {
  case alTop:
    Rect.Top += newHeight;
    break;
  case alBottom:
    Rect.Bottom -= newHeight;
    newTop = Rect.Bottom;
    break;
  case alLeft:
    Rect.Left += newWidth;
    break;
  case alRight:
    Rect.Right -= newWidth;
    newLeft = Rect.Right;
    break;
  case alCustom:
    newLeft = Control->Left();
    newTop = Control->Top();
    CustomAlignPosition(Control, newLeft, newTop, newWidth, newHeight, Rect);
    break;
  default:
    break;
  }
  // The flag marks a move made by the layout itself and is cleared even if SetBounds raises.
  Control->FAnchorMove = true;
  {
    auto Cleanup = Finally([&] { Control->FAnchorMove = false; });
    Control->SetBounds(newLeft, newTop, newWidth, newHeight);
  }
  // The control may not take the size it was given (constraints): the space left follows its real size.
  if (Control->Width() != newWidth || Control->Height() != newHeight) {
    // If a top control was given a height of 30 but ends up at 40, Rect.Top changes by 30 - 40 =
    // -10 subtracted, from 30 to 40, and the next control starts below it.
    switch (AAlign) {
    case alTop:
      Rect.Top -= newHeight - Control->Height();
      break;
    case alBottom:
      Rect.Bottom += newHeight - Control->Height();
      break;
    case alLeft:
      Rect.Left -= newWidth - Control->Width();
      break;
    case alRight:
      Rect.Right += newWidth - Control->Width();
      break;
    case alClient:
      Rect.Right += newWidth - Control->Width();
      Rect.Bottom += newHeight - Control->Height();
      break;
    default:
      break;
    }
  }
}
