// TControl: bounds, anchors, alignment requests, auto-size, constraints and scaling.
#include <algorithm>

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"

// --- bounds and alignment --------------------------------------------------------------------------

bool TControl::CanResize(Integer& NewWidth, Integer& NewHeight) {
  bool result = true;
  // The handler gets the sizes by reference, so it can alter them as well as refuse them.
  if (OnCanResize) OnCanResize(this, NewWidth, NewHeight, result);
  return result;
}

// Accepts the size unchanged, so auto-size has no effect until a derived class puts its wanted
// size into the arguments.
bool TControl::CanAutoSize(Integer&, Integer&) {
  return true;
}

void TControl::ConstrainedResize(Integer& MinWidth, Integer& MinHeight, Integer& MaxWidth,
                                 Integer& MaxHeight) {
  if (OnConstrainedResize) OnConstrainedResize(this, MinWidth, MinHeight, MaxWidth, MaxHeight);
}

void TControl::DoConstrainedResize(Integer& NewWidth, Integer& NewHeight) {
  Integer minW = FConstraints->MinWidth(), minH = FConstraints->MinHeight();
  Integer maxW = FConstraints->MaxWidth(), maxH = FConstraints->MaxHeight();
  // The limits are copies, so a handler can change them for this one call without touching
  // FConstraints.
  ConstrainedResize(minW, minH, maxW, maxH);
  // A limit of 0 means none. With a minimum of 50 and a maximum of 200, a width of 30 becomes 50
  // and one of 250 becomes 200.
  if (minW > 0 && NewWidth < minW)
    NewWidth = minW;
  else if (maxW > 0 && NewWidth > maxW)
    NewWidth = maxW;
  if (minH > 0 && NewHeight < minH)
    NewHeight = minH;
  else if (maxH > 0 && NewHeight > maxH)
    NewHeight = maxH;
}

bool TControl::DoCanResize(Integer& NewWidth, Integer& NewHeight) {
  bool result = CanResize(NewWidth, NewHeight);
  if (result) DoConstrainedResize(NewWidth, NewHeight);
  return result;
}

bool TControl::DoCanAutoSize(Integer& NewWidth, Integer& NewHeight) {
  Integer w = NewWidth, h = NewHeight;
  // Under alClient both sizes belong to the layout, so auto-size is refused there.
  bool result = FAlign != alClient && CanAutoSize(w, h);
  if (result) {
    // Only the side the alignment leaves free is taken: a control under alTop at 300 by 20 that
    // wants 120 by 25 becomes 300 by 25.
    if (FAlign == alNone || FAlign == alLeft || FAlign == alRight) NewWidth = w;
    if (FAlign == alNone || FAlign == alTop || FAlign == alBottom) NewHeight = h;
  }
  return result;
}

bool TControl::CheckNewSize(Integer& NewWidth, Integer& NewHeight) {
  // Works on copies, so the caller's sizes stay as they were if the change is refused.
  Integer w = NewWidth, h = NewHeight;
  if (!DoCanResize(w, h)) return false;
  Integer w2 = w, h2 = h;
  // Without auto-size the first check is enough, as it is when auto-size leaves the size alone. A
  // size it altered goes through DoCanResize again, because it may now break the constraints.
  bool result = !FAutoSize || (DoCanAutoSize(w2, h2) && w2 == w && h2 == h) || DoCanResize(w2, h2);
  if (result) {
    NewWidth = w2;
    NewHeight = h2;
  }
  return result;
}

void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // Comes before the comparison, since constraints and auto-size may bring the wanted size back to
  // the present one.
  if (!CheckNewSize(AWidth, AHeight)) return;
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  // Marks the old place before the fields change, and as not opaque, so that the background shows
  // where the control was; Invalidate below marks the new place.
  InvalidateControl(FVisible, false);
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  UpdateAnchorRules();
  Invalidate();
  Perform(WM_WINDOWPOSCHANGED, 0, 0);
  RequestAlign();
  if (!ComponentState().Contains(csLoading)) Resize();
}

void TControl::WMWindowPosChanged(TMessage& Message) {
  DefaultHandler(Message);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

void TControl::SetClientSize(const TPoint& Value) {
  TRect client = GetClientRect();
  // Adds the difference between outer and client size: at a width of 200 with a client width of
  // 190, a wanted 300 gives 310.
  SetBounds(FLeft, FTop, FWidth - client.Right + Value.X, FHeight - client.Bottom + Value.Y);
}

TRect TControl::GetClientRect() {
  return TRect(0, 0, FWidth, FHeight);
}

TPoint TControl::GetClientOrigin() {
  // The screen position is found through the parent, so ClientToScreen and ScreenToClient throw as
  // well for a control without one.
  if (!FParent) throw EInvalidOperation(u"Control '" + Name() + u"' has no parent window");
  TPoint p = FParent->ClientOrigin();
  return TPoint(p.X + FLeft, p.Y + FTop);
}

TPoint TControl::ClientToScreen(const TPoint& Point) {
  TPoint o = GetClientOrigin();
  return TPoint(Point.X + o.X, Point.Y + o.Y);
}

TPoint TControl::ScreenToClient(const TPoint& Point) {
  TPoint o = GetClientOrigin();
  return TPoint(Point.X - o.X, Point.Y - o.Y);
}

TPoint TControl::ClientToParent(const TPoint& Point, TWinControl* AParent) {
  if (!AParent) AParent = FParent;
  if (!AParent) throw EInvalidOperation(u"Control '" + Name() + u"' has no parent window");
  TPoint p = Point;
  // Adds up the offsets on the way to AParent: X 3 in a control at Left 5, on a panel at Left 20,
  // is 28 in the panel's parent. Reaching the top without meeting AParent throws.
  for (TControl* c = this; c != AParent; c = c->FParent) {
    if (!c->FParent)
      throw EInvalidOperation(u"'" + AParent->Name() + u"' is not a parent of '" + Name() + u"'");
    p.X += c->FLeft;
    p.Y += c->FTop;
  }
  return p;
}

TPoint TControl::ParentToClient(const TPoint& Point, TWinControl* AParent) {
  TPoint o = ClientToParent(TPoint(0, 0), AParent);
  return TPoint(Point.X - o.X, Point.Y - o.Y);
}

void TControl::SetAlign(TAlign Value) {
  if (FAlign == Value) return;
  TAlign old = FAlign;
  FAlign = Value;
  // Replaces anchors set earlier, so own anchors must be set after the alignment.
  FAnchors = AnchorAlign(Value);
  if (!ComponentState().Contains(csLoading) && old != alNone && FAlign == alNone) {
    // Leaving an alignment: back to the size it was given before, as far as the parent knows.
  }
  // The parent lays out first, so that the rules below are taken from the resulting bounds.
  RequestAlign();
  if (!ComponentState().Contains(csLoading)) UpdateAnchorRules();
}

void TControl::SetAnchors(const TAnchors& Value) {
  if (FAnchors == Value) return;
  FAnchors = Value;
  if (!ComponentState().Contains(csLoading)) UpdateAnchorRules();
}

// Records the position and parent size that anchoring later starts from. It must stay still during
// a move made by the anchoring itself, which FAnchorMove marks, or the starting point would drift.
void TControl::UpdateAnchorRules() {
  if (FAnchorMove || ComponentState().Contains(csLoading)) return;
  if (FAnchors == TAnchors{akLeft, akTop}) {
    FOriginalParentSize = TPoint(0, 0);
    return;
  }
  // At Left 10 and Width 80, X holds 80 when both sides are anchored, 10 with the right side
  // alone, and the centre, 50, without the right side. Y works likewise.
  if (FAnchors.Contains(akRight))
    FAnchorRules.X = FAnchors.Contains(akLeft) ? FWidth : FLeft;
  else
    FAnchorRules.X = FLeft + FWidth / 2;
  if (FAnchors.Contains(akBottom))
    FAnchorRules.Y = FAnchors.Contains(akTop) ? FHeight : FTop;
  else
    FAnchorRules.Y = FTop + FHeight / 2;
  if (FParent) {
    if (FParent->HandleAllocated())
      FOriginalParentSize = FParent->ClientRect().BottomRight();
    else
      FOriginalParentSize = FParent->ClientSizeWithoutHandle();
  }
}

void TControl::RequestAlign() {
  if (FParent) FParent->AlignControl(this);
}

void TControl::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  if (Value) AdjustSize();
}

void TControl::AdjustSize() {
  // Setting the same bounds is not idle: CheckNewSize applies auto-size and constraints on the
  // way.
  if (!ComponentState().Contains(csLoading)) SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TControl::ConstraintsChanged(TObject*) {
  AdjustSize();
}

void TControl::ScaleBy(Integer M, Integer D) {
  ChangeScale(M, D);
}

void TControl::ChangeScale(Integer M, Integer D) {
  if (M == D) return;
  // Scales the edges and derives the size from them, so touching controls still touch. At 3 to 2,
  // Left 5 and Width 5 give 8 and 7, ending at 15, just where a neighbour at Left 10 lands.
  Integer x = MulDiv(FLeft, M, D), y = MulDiv(FTop, M, D);
  Integer w = MulDiv(FLeft + FWidth, M, D) - x, h = MulDiv(FTop + FHeight, M, D) - y;
  SetBounds(x, y, w, h);
  // A font taken from the parent is left to the parent to scale.
  if (!FParentFont) FFont->SetSize(MulDiv(FFont->Size(), M, D));
}

void TControl::SetZOrder(bool TopMost) {
  if (!FParent) return;
  auto& list = FParent->FControls;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // The end of the list is the top of the order.
  if (TopMost)
    list.push_back(this);
  else
    list.insert(list.begin(), this);
  InvalidateControl(FVisible, true);
}

void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  // Nor one of its own children: the chain of parents would never end.
  for (TWinControl* P = AParent; P; P = P->Parent())
    if (P == this) throw EInvalidOperation(u"A control cannot have itself as its parent");
  // The checks come first, so a refused parent leaves the control where it was. The old parent
  // lets go before the new one takes it.
  if (FParent) FParent->RemoveControl(this);
  if (AParent) {
    AParent->InsertControl(this);
    UpdateAnchorRules();
  }
}

void TControl::ValidateContainer(TComponent* AComponent) {
  if (auto* wc = dynamic_cast<TWinControl*>(AComponent)) wc->ValidateInsert(this);
}
