// The toolbar's layout: its controls placed in one row or wrapped into several, aligned items, the
// separators between groups, and the sizes the toolbar takes for each docking style.
#include "ui/bars/kxBarToolbarLayout.h"

#include <algorithm>

#include "ui/bars/kxBarDockControl.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/bars/kxBarToolbar.h"
#include "ui/skins/gxLookAndFeels.h"

// Swaps the two extents when AOrdinate is true, so cx always holds the length along a row and cy
// the thickness across it. A control 80 wide and 22 high gives {80, 22} in a horizontal row and
// {22, 80} in a vertical one.
TSize GetSize(Integer AX, Integer AY, bool AOrdinate) {
  return AOrdinate ? TSize{AY, AX} : TSize{AX, AY};
}

namespace {

// Null for a null link, for a link that has no control yet and for a control of another class, so
// callers must test the result before using it.
TkxBarItemControl* ControlOf(TkxBarItemLink* ALink) {
  return ALink ? dynamic_cast<TkxBarItemControl*>(ALink->Control()) : nullptr;
}

// The link's control, made when it has none yet.
TkxBarItemControl* NeededControlOf(TkxBarItemLink* ALink) {
  // ALink must not be null here. The result can still be null, when the control is not a
  // TkxBarItemControl, and the measuring loops skip such links.
  ALink->CreateControl();
  return ControlOf(ALink);
}

// dsNone is neither vertical nor horizontal, so a negated test lets a floating toolbar through
// together with the docked ones of the other direction.
bool IsVerticalStyle(TkxBarDockingStyle AStyle) {
  return AStyle == dsLeft || AStyle == dsRight;
}

bool IsHorizontalStyle(TkxBarDockingStyle AStyle) {
  return AStyle == dsTop || AStyle == dsBottom;
}

// Shows a number of recent links for the length of a scope, and the count before it again afterwards.
class TRecentCountScope {
 public:
  TRecentCountScope(TkxBarItemLinks* ALinks, Integer ACount) : FLinks(ALinks) {
    // A toolbar without links makes the whole scope a no-op, because the destructor tests the same
    // pointer.
    if (!FLinks) return;
    FSaved = FLinks->RecentItemCount();
    FLinks->SetRecentItemCount(ACount);
  }
  ~TRecentCountScope() {
    // Writes the count back only if it differs, which spares the links a needless change.
    if (FLinks && FLinks->RecentItemCount() != FSaved) FLinks->SetRecentItemCount(FSaved);
  }
  // A copy would restore the count a second time when it is destroyed, possibly over a newer
  // value, so copying is ruled out.
  TRecentCountScope(const TRecentCountScope&) = delete;
  TRecentCountScope& operator=(const TRecentCountScope&) = delete;

 private:
  TkxBarItemLinks* FLinks;
  Integer FSaved = -1;
};

// The widest or highest control of the links that can be visible; -1 when there is none.
Integer GreatestControlExtent(TkxBarItemLinks* ALinks, bool AHeight) {
  // Starting at -1 keeps "no control" apart from a control of zero size. The minimum sizes then
  // fall back to a default, while the maximum sizes clamp the value to 0.
  Integer R = -1;
  if (ALinks)
    for (TkxBarItemLink* L : ALinks->CanVisibleItems())
      if (TkxBarItemControl* C = NeededControlOf(L))
        R = std::max(R, AHeight ? C->RealHeight() : C->RealWidth());
  return R;
}

// The width or height of the first visible control with one recent link shown; -1 when there is none.
Integer FirstControlExtent(TkxBarItemLinks* ALinks, bool AHeight) {
  if (!ALinks || ALinks->CanVisibleItems().empty()) return -1;
  // VisibleItems must be read inside this scope, as its front may depend on the recent count. The
  // extent is taken before the destructor puts the old count back.
  TRecentCountScope Recent(ALinks, 1);
  if (ALinks->VisibleItems().empty()) return -1;
  TkxBarItemControl* C = NeededControlOf(ALinks->VisibleItems().front());
  if (!C) return -1;
  return AHeight ? C->RealHeight() : C->RealWidth();
}

// The length of all visible links in a row, with the gaps before groups.
Integer AllControlsLength(TkxBarControl* B, bool AHeight) {
  TkxBarItemLinks* Links = B->ItemLinks();
  if (!Links) return 0;
  // A count of -1 shows all recent links, so the sum covers the toolbar at its full length and not
  // just the links shown now.
  TRecentCountScope Recent(Links, -1);
  Integer R = 0;
  for (TkxBarItemLink* L : Links->VisibleItems())
    if (TkxBarItemControl* C = NeededControlOf(L))
      R += B->GetItemControlOffset(L) + (AHeight ? C->RealHeight() : C->RealWidth());
  return R;
}

// Stands in for the widest control when the toolbar has none to measure. The size 16 is scaled to
// the current DPI first; without a painter the result is 0.
Integer DefaultButtonWidth(TkxBarControl* B) {
  TkxBarPainter* P = B->Painter();
  return P ? P->GetButtonWidth(gxGetValueCurrentDPI(16), B->FTextSize) : 0;
}

Integer DefaultButtonHeight(TkxBarControl* B) {
  TkxBarPainter* P = B->Painter();
  return P ? P->GetButtonHeight(gxGetValueCurrentDPI(16), B->FTextSize) : 0;
}

// Looks at the side the toolbar is docked at now, whereas SizedVertically also takes the style
// being measured into account.
bool IsLayoutVertical(const TkxBarControl* B) {
  return IsVerticalStyle(B->DockingStyle());
}

// The sizes for AStyle are those of wrapped rows: the toolbar wraps its items, or the size asked for is a
// floating one (a docked toolbar dragged off its dock is measured as the floating toolbar it becomes).
bool Wraps(const TkxBarControl* B, TkxBarDockingStyle AStyle) {
  return B->GetMultiLine() || AStyle == dsNone;
}

// Floating sizes run along the width, whatever side the toolbar is docked at now.
bool SizedVertically(const TkxBarControl* B, TkxBarDockingStyle AStyle) {
  return AStyle != dsNone && IsLayoutVertical(B);
}

void SetLinkItemRect(TkxBarItemLink* ALink, const TRect& R) {
  if (TkxBarItemControl* C = ControlOf(ALink)) C->FBounds = R;
}

// The toolbar's non-client width and height when docked at AStyle or floating.
TSize NCSize(TkxBarControl* B, TkxBarDockingStyle AStyle) {
  TkxBarPainter* P = B->Painter();
  // Without a painter or a bar there are no borders to ask for, so the non-client size counts as
  // zero.
  if (!P || !B->Bar()) return TSize{};
  const TRect O = P->GetToolbarContentOffsets(B->Bar(), AStyle, false);
  return {O.Left + O.Right, O.Top + O.Bottom};
}

// Every link gets a measured control: the layout runs once with all links shown.
void MeasureAllControls(TkxBarControl* B) {
  TRecentCountScope Recent(B->ItemLinks(), -1);
  B->CalcLayout();
}

// One row along AValue (a width when not AByHeight), showing as many recent links as fit.
void SingleLineSize(TkxBarControl* B, TkxBarDockingStyle AStyle, Integer AValue, TSize& ASize,
                    bool AByHeight) {
  TkxBarItemLinks* Links = B->ItemLinks();
  // TReverseSize swaps width and height when its flag is set, so X is the length along the row and
  // Y the thickness across it for both directions. Size() gives the real width and height back.
  TReverseSize Res(AByHeight, {B->GetMinWidth(AStyle), B->GetMinHeight(AStyle)});
  const bool MDI = B->MDIButtonsOnBar();
  const Integer MDIAlong = AByHeight ? B->GetMDIHeight() : B->GetMDIWidth();
  const Integer MDIAcross = AByHeight ? B->GetMDIWidth() : B->GetMDIHeight();
  Integer Length = std::max(AValue, Res.X());
  if (MDI) Length -= MDIAlong;
  // All recent links are made visible before the row is tried. The count found below stays set on
  // exit, which is why GetTrackSize saves and restores it.
  Links->SetRecentItemCount(-1);
  if (!Links->CanVisibleItems().empty()) {
    // The mark's room is taken off before the controls are fitted, and added again to the row's
    // length afterwards.
    Length -= B->GetMarkSize();
    TReverseSize Row(AByHeight);
    bool Truncated = false;
    TkxBarManager* M = B->BarManager();
    // When recent links cannot be used, or in the designer, nothing is hidden to save room: one
    // measurement with all links visible gives the row.
    if (!Links->CanUseRecentItems() || (M && M->IsDesigning())) {
      TSize S;
      B->CalculateSize(Length, AByHeight, S, Truncated);
      Row.SetSize(S);
    } else {
      // The minimum size, less the mark, is the row's size if even the first trial is truncated.
      Row.SetSize(Res.Size());
      Row.SetX(Row.X() - B->GetMarkSize());
      const Integer Count = static_cast<Integer>(Links->CanVisibleItems().size());
      bool AnyTruncated = false;
      // Shows one more recent link at a time until the row overflows. If the trial with N = 4 is
      // truncated, the count goes back to 3 and Row keeps the size measured for 3.
      for (Integer N = 1; N <= Count; ++N) {
        Links->SetRecentItemCount(N);
        TSize S;
        B->CalculateSize(Length, AByHeight, S, Truncated);
        if (Truncated) {
          Links->SetRecentItemCount(N - 1);
          AnyTruncated = true;
          break;
        }
        Row.SetSize(S);
      }
      // Nothing overflowed, so the count returns to -1, meaning all links, instead of staying at a
      // number that happens to equal their total.
      if (!AnyTruncated) Links->SetRecentItemCount(-1);
    }
    Row.SetX(Row.X() + B->GetMarkSize());
    Res.SetX(std::max(Res.X(), Row.X()));
    Res.SetY(Row.Y());
    if (MDI) {
      Res.SetX(Res.X() + MDIAlong);
      // The MDI buttons share the row, so it must be at least as thick as they are.
      Res.SetY(std::max(Res.Y(), MDIAcross));
    }
  }
  ASize = Res.Size();
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The view info

TkxBarControl* TkxBarControlViewInfo::BarControl() const {
  return static_cast<TkxBarControl*>(Inherited::BarControl());
}

void TkxBarControlViewInfo::Calculate() {
  TkxBarControl* B = BarControl();
  // Positions come first: the loop below reads the item rectangles, and the separators need the
  // row thickness that CalcRowItemRects stores in each link.
  B->CalcControlsPositions();
  Inherited::Calculate();
  if (!B->ItemLinks()) return;
  for (TkxBarItemLink* L : B->ItemLinks()->VisibleItems()) {
    TkxBarItemControl* C = ControlOf(L);
    if (!C) continue;
    AddItemControlViewInfo(C);
    // Must be set before CalcSeparatorInfo, which places the separator from these bounds and skips
    // a control whose bounds are empty.
    C->FBounds = B->GetItemRect(C);
    CalcSeparatorInfo(L);
    // Links after the last visible control get no view info, so neither they nor their separators
    // are listed.
    if (IsLastVisibleItemControl(C)) break;
  }
}

void TkxBarControlViewInfo::CalcSeparatorInfo(TkxBarItemLink* ALink) {
  TkxBarItemControl* C = ControlOf(ALink);
  if (ALink->BeginGroup() && C && !C->FBounds.IsEmpty()) DoCalcSeparatorInfo(ALink, C->FBounds);
}

void TkxBarControlViewInfo::DoCalcSeparatorInfo(TkxBarItemLink* ALink, const TRect& AItemRect) {
  TkxBarControl* B = BarControl();
  const TRect& R = AItemRect;
  const Integer Gs = B->GetBeginGroupSize();
  // The thickness of the link's whole row, not of the item. Items are centred in their row, so
  // half the difference leads from the item's edge to the row's edge.
  const Integer H = ALink->FRowHeight;
  const Integer M = B->DockingStyle() != dsNone ? B->GetMarkSize() : 0;
  TRect S;
  TkxBarItemSeparatorKind Kind;
  if (!IsVerticalStyle(B->DockingStyle())) {
    // The top of the row. An item at 26 with height 20 in a row of 24 gives 26 - (24 - 20) / 2 =
    // 24, so a separator between rows with a gap of 6 runs from 18 to 24.
    const Integer Top = R.Top - (H - R.Height()) / 2;
    // An item at the left edge below the first row starts a wrapped row, so its separator lies
    // between the rows and spans the client width without the mark. Otherwise it is a bar in the
    // gap to the item's left.
    if (R.Left == 0 && R.Top > 0) {
      Kind = skHorizontal;
      S = gxRectBounds(0, Top - Gs, B->ClientWidth() - M, Gs);
    } else {
      Kind = skVertical;
      S = gxRectBounds(R.Left - Gs, Top, Gs, H);
    }
  } else if (R.Top > 0) {
    Kind = skHorizontal;
    S = gxRectBounds(R.Left - (H - R.Width()) / 2, R.Top - Gs, H, Gs);
  } else {
    Kind = skVertical;
    // An item at the top of its column is divided from the previous column, which lies to the
    // right because columns are filled from right to left.
    S = gxRectBounds(R.Right + (H - R.Width()) / 2, 0, Gs, B->ClientHeight() - M);
  }
  AddSeparatorInfo(S, Kind, ControlOf(ALink));
}

// ---------------------------------------------------------------------------------------------------
// Row layout

bool TkxBarControl::GetMultiLine() const {
  // A floating toolbar wraps whatever its bar says; a docked one wraps only if the bar asks for
  // it.
  return DockingStyle() == dsNone || (Bar() && Bar()->MultiLine());
}

Integer TkxBarControl::GetBeginGroupSize() const {
  TkxBarPainter* P = Painter();
  return P ? P->BarBeginGroupSize() : 0;
}

TClass TkxBarControl::GetViewInfoClass() const {
  return TkxBarControlViewInfo::StaticClass();
}

void TkxBarControl::CalcControlsPositions() {
  Inherited::CalcControlsPositions();
  CalcItemRects(GetPaintType(), 0);
}

// Places the visible controls along X, with rows stacked along Y, and stores the bounds,
// FLastInRow and FRowHeight that separators, drag and drop and MDIButtonsInOwnRow rely on. In a
// vertical toolbar X runs down and Y runs from the right edge to the left.
void TkxBarControl::CalcRowItemRects() {
  if (!FItemLinks) return;
  const bool Multi = GetMultiLine();
  const bool Vert = IsLayoutVertical(this);
  // L is the room along a row. A docked single row 300 wide with a mark of 12 and MDI buttons of
  // 60 leaves 228 for controls.
  Integer L = Vert ? ClientHeight() : ClientWidth();
  if (DockingStyle() != dsNone) L -= GetMarkSize();
  // A single row has the full client thickness from the start, so its items are centred as they
  // are placed. A wrapped row starts at 0 and grows with its thickest control, so CentreRow has to
  // run once the row is complete.
  Integer T = Multi ? 0 : (Vert ? ClientWidth() : ClientHeight());
  if (!Multi && MDIButtonsOnBar()) L -= Vert ? GetMDIHeight() : GetMDIWidth();
  const Integer W = ClientWidth();
  const Integer MDILength = GetMDIAreaSize();
  Integer X = 0, Y = 0, G = 0;
  std::size_t S = 0;
  const std::vector<TkxBarItemLink*> Links = FItemLinks->VisibleItems();
  TkxBarItemLink* Last = nullptr;

  // Centres the row's controls across it, in its final thickness.
  auto CentreRow = [&](std::size_t AFirst, std::size_t AEnd) {
    for (std::size_t J = AFirst; J < AEnd; ++J) {
      TkxBarItemLink* Link = Links[J];
      if (TkxBarItemControl* C = ControlOf(Link)) {
        TRect R = C->FBounds;
        // The vertical offset is zero or negative: the controls were placed against the column's
        // right edge and move left by half the spare width.
        R = Vert ? gxRectOffset(R, (R.Width() - T) / 2, 0) : gxRectOffset(R, 0, (T - R.Height()) / 2);
        SetLinkItemRect(Link, R);
      }
      Link->FRowHeight = T;
    }
  };

  for (std::size_t I = 0; I < Links.size(); ++I) {
    TkxBarItemLink* Link = Links[I];
    TkxBarItemControl* C = NeededControlOf(Link);
    if (!C) continue;
    C->FLastInRow = false;
    const Integer Len = Vert ? C->RealHeight() : C->RealWidth();
    const Integer Th = Vert ? C->RealWidth() : C->RealHeight();
    // A group that begins at the start of a row gets no gap along the row.
    G = Link->BeginGroup() && X > 0 ? GetBeginGroupSize() : 0;
    // The first control of a row stays even if it is too long, or wrapping would never get past
    // it. A single row may drop it when all its items can be hidden.
    const bool MayBreak = X > 0 || (!Multi && CanHideAllItemsInSingleLine());
    // FBreakingRow comes from GetMultiLineBarWidth, so the rows break where they did when the size
    // was measured, even if the control would still fit here.
    const bool Break = (MayBreak && X + G + Len > L) || (Multi && C->FBreakingRow);
    if (Break) {
      // A single row ends at the first control that does not fit; the controls after it get no new
      // bounds.
      if (!Multi) break;
      if (TkxBarItemControl* P = ControlOf(Last)) P->FLastInRow = true;
      // The finished row is centred while T still holds its thickness and S its first link; both
      // are reset for the next row just below.
      CentreRow(S, I);
      S = I;
      // A group that starts the new row has its gap between the rows instead: thickness 22 and gap
      // 6 move Y from 0 to 28. G is then cleared so that the item starts at 0.
      Y += T + G;
      X = 0;
      G = 0;
      T = 0;
    }
    TRect R;
    // Vertical columns are measured back from the right edge: client width 60, Y 28 and a control
    // 20 wide put its left side at 60 - 28 - 20 = 12.
    if (Multi)
      R = Vert ? gxRectBounds(W - Y - Th, X + G, Th, Len) : gxRectBounds(X + G, Y, Len, Th);
    else
      R = Vert ? gxRectBounds((T - Th) / 2, X + G, Th, Len) : gxRectBounds(X + G, (T - Th) / 2, Len, Th);

    // Aligned items: the MDI buttons keep their room at the row's end, then the item moves or stretches.
    const TkxBarItemAlign Align = C->GetAlign();
    if (Align != iaLeft) {
      const Integer Far = Vert ? R.Bottom : R.Right;
      if (Multi && MDIButtonsOnBar() && L >= MDILength + Far) L -= MDILength;
      Integer Shift = 0;
      // Far is the item's end before it moves, so L - Far is the free room left in the row: all of
      // it puts the item at the end, half of it in the middle.
      if (Align == iaCenter) Shift = (L - Far) / 2;
      if (Align == iaRight) Shift = L - Far;
      if (Shift != 0) R = Vert ? gxRectOffset(R, 0, Shift) : gxRectOffset(R, Shift, 0);
      if (Align == iaClient) {
        const Integer Start = Vert ? R.Top : R.Left;
        const Integer End = std::max(L, Start + C->GetMinWidth());
        (Vert ? R.Bottom : R.Right) = End;
      }
    }
    SetLinkItemRect(Link, R);
    Link->FRowHeight = T;
    if (Align != iaLeft) {
      // An aligned item uses up the rest of its row. With X at L, a following control of any
      // length no longer fits: it wraps, or ends the single row.
      X = L;
      if (I + 1 < Links.size()) FTruncated = true;
    } else
      X += G + Len;
    T = std::max(T, Th);
    Last = Link;
  }
  // The loop closes a row only when another one begins, so the last row is marked and centred
  // here. Last is null when no control was placed.
  if (TkxBarItemControl* C = ControlOf(Last)) {
    C->FLastInRow = true;
    if (Multi)
      CentreRow(S, static_cast<std::size_t>(std::find(Links.begin(), Links.end(), Last) - Links.begin()) + 1);
  }
}

void TkxBarControl::CalcDragOverParameters(const TPoint& P, TkxBarItemLink*& ALink, bool& AOverSeparator,
                                           bool& ABefore, bool& AVertical) {
  Inherited::CalcDragOverParameters(P, ALink, AOverSeparator, ABefore, AVertical);
  // A link found by the inherited method stands, and a point outside the client area leaves the
  // parameters as they are.
  if (ALink || !FItemLinks || !ClientRect().Contains(P)) return;
  // A drop on the empty end of a row: the row's last control, or its first when the point lies before it.
  const bool Vert = IsLayoutVertical(this);
  const std::vector<TkxBarItemLink*>& Links = FItemLinks->VisibleItems();
  std::size_t LastIndex = Links.size();
  for (std::size_t I = 0; I < Links.size(); ++I) {
    TkxBarItemControl* C = ControlOf(Links[I]);
    // The last control of each row stands for that row, provided it can be customized. The flag is
    // set by CalcRowItemRects, so the layout must have run.
    if (!C || !C->CanCustomize() || !C->FLastInRow) continue;
    const TRect& R = C->FBounds;
    if (Vert ? P.X >= R.Left && P.X < R.Right : P.Y >= R.Top && P.Y < R.Bottom) {
      LastIndex = I;
      break;
    }
  }
  if (LastIndex == Links.size()) return;
  TkxBarItemControl* Last = ControlOf(Links[LastIndex]);
  const TRect& R = Last->FBounds;
  if (Vert ? P.Y < R.Top : P.X < R.Left) {
    ABefore = true;
    const TkxBarItemAlign Align = Last->GetAlign();
    // The empty room before a centred or right-aligned item is its own, so the drop goes directly
    // before that item.
    if (Align == iaCenter || Align == iaRight) {
      ALink = Links[LastIndex];
      return;
    }
    std::size_t First = LastIndex;
    // Walks back to the end of the previous row and keeps the earliest control that can be
    // customized. If links 0 to 2 fill one row and 3 to 5 the next, a point before link 5 gives
    // link 3.
    for (std::size_t I = LastIndex; I-- > 0;) {
      TkxBarItemControl* C = ControlOf(Links[I]);
      if (C && C->FLastInRow) break;
      if (C && C->CanCustomize()) First = I;
    }
    ALink = Links[First];
  } else
    ALink = Links[LastIndex];
}

// Tells whether the last row leaves the strip for the MDI buttons free: the left edge in a
// vertical toolbar, the bottom one otherwise. It reads the bounds and FLastInRow of the last
// layout.
bool TkxBarControl::MDIButtonsInOwnRow() {
  if (!FItemLinks) return true;
  const bool Vert = IsLayoutVertical(this);
  const Integer A = Vert ? GetMDIWidth() : ClientHeight() - GetMDIHeight();
  const std::vector<TkxBarItemLink*>& Links = FItemLinks->VisibleItems();
  for (std::size_t I = Links.size(); I-- > 0;) {
    TkxBarItemControl* C = ControlOf(Links[I]);
    if (!C) continue;
    // Reaching the end of an earlier row means that the whole last row was checked and no control
    // of it touches the strip.
    if (I + 1 < Links.size() && C->FLastInRow) return true;
    if (Vert ? C->FBounds.Left < A : C->FBounds.Bottom > A) return false;
  }
  return true;
}

void TkxBarControl::GetSizeAllCursorBounds(TRect& R) {
  R = TRect{};
  const TkxBarDockingStyle S = DockingStyle();
  // Floating and borderless toolbars get an empty rectangle. Otherwise the area lies above zero
  // for a vertical dock and left of zero for a horizontal one.
  if (S == dsNone || (Bar() && Bar()->BorderStyle() == bbsNone)) return;
  R = IsVerticalStyle(S) ? TRect{-100, -100, 100, 0} : TRect{-100, -100, 0, 100};
}

// ---------------------------------------------------------------------------------------------------
// Smallest and largest sizes

Integer TkxBarControl::GetMinWidth(TkxBarDockingStyle AStyle) {
  Integer R;
  // A vertical or wrapped toolbar must be as wide as its widest control. A single horizontal row
  // can hide controls, so the first one is enough there.
  if (IsVerticalStyle(AStyle) || Wraps(this, AStyle)) {
    R = GreatestControlExtent(FItemLinks, false);
    if (R < 0) R = AStyle != dsNone ? DefaultButtonWidth(this) : 0;
    // Here the MDI buttons can stand in a row apart from the controls, so the wider of the two
    // counts; in the single row below they stand beside the control and their width is added.
    if (MDIButtonsOnBar()) R = std::max(R, GetMDIWidth());
    if (AStyle == dsNone) {
      TkxBarPainter* P = Painter();
      const Integer Close = HasCloseButton() && P ? P->BarCloseButtonSize().cx : 0;
      R = std::max(R, std::max(GetMarkSize() + Close, 51));
    }
  } else {
    R = FirstControlExtent(FItemLinks, false);
    if (R < 0) R = DefaultButtonWidth(this);
    if (MDIButtonsOnBar()) R += GetMDIWidth();
  }
  if (IsHorizontalStyle(DockingStyle())) R += GetMarkSize();
  const TRect O = GetItemsRectOffset();
  R += O.Left + O.Right;
  // Applied last, so that the touch adjustment sees the total with mark and offsets rather than a
  // part of it.
  if (gxIsTouchModeEnabled) kxAdjustToTouchableSize(R);
  return R;
}

// The counterpart of GetMinWidth with the directions exchanged: the highest control for horizontal
// or wrapped rows, the first control for a single vertical one.
Integer TkxBarControl::GetMinHeight(TkxBarDockingStyle AStyle) {
  Integer R;
  if (IsHorizontalStyle(AStyle) || Wraps(this, AStyle)) {
    R = GreatestControlExtent(FItemLinks, true);
    if (R < 0) R = DefaultButtonHeight(this);
    if (MDIButtonsOnBar()) R = std::max(R, GetMDIHeight());
  } else {
    R = FirstControlExtent(FItemLinks, true);
    if (R < 0) R = DefaultButtonHeight(this);
    if (MDIButtonsOnBar()) R += GetMDIHeight();
  }
  if (IsVerticalStyle(DockingStyle())) R += GetMarkSize();
  const TRect O = GetItemsRectOffset();
  R += O.Top + O.Bottom;
  if (gxIsTouchModeEnabled) kxAdjustToTouchableSize(R);
  return R;
}

// Along the rows this is the length of all controls end to end, across them the widest control.
// The result is never below GetMinWidth, which also covers a toolbar without controls.
Integer TkxBarControl::GetMaxWidth(TkxBarDockingStyle AStyle) {
  Integer R;
  if (IsHorizontalStyle(AStyle) || Wraps(this, AStyle)) {
    R = AllControlsLength(this, false);
    if (MDIButtonsOnBar()) R += GetMDIWidth();
    if (IsHorizontalStyle(DockingStyle())) R += GetMarkSize();
  } else {
    R = std::max(GreatestControlExtent(FItemLinks, false), 0);
    if (MDIButtonsOnBar()) R = std::max(R, GetMDIWidth());
  }
  const TRect O = GetItemsRectOffset();
  return std::max(R + O.Left + O.Right, GetMinWidth(AStyle));
}

// Mirrors GetMaxWidth: all controls end to end for a vertical or wrapped toolbar, the highest
// control for a single horizontal row.
Integer TkxBarControl::GetMaxHeight(TkxBarDockingStyle AStyle) {
  Integer R;
  if (IsVerticalStyle(AStyle) || Wraps(this, AStyle)) {
    R = AllControlsLength(this, true);
    if (MDIButtonsOnBar()) R += GetMDIHeight();
    if (IsVerticalStyle(DockingStyle())) R += GetMarkSize();
  } else {
    R = std::max(GreatestControlExtent(FItemLinks, true), 0);
    if (MDIButtonsOnBar()) R = std::max(R, GetMDIHeight());
  }
  const TRect O = GetItemsRectOffset();
  return std::max(R + O.Top + O.Bottom, GetMinHeight(AStyle));
}

Integer TkxBarControl::GetMaxSize(TkxBarDockingStyle AStyle, bool AHeight) {
  return AHeight ? GetMaxHeight(AStyle) : GetMaxWidth(AStyle);
}

// ---------------------------------------------------------------------------------------------------
// Sizes for a width or a height

void TkxBarControl::CalculateSize(Integer ALength, bool AVertical, TSize& ASize, bool& ATruncated) {
  TReverseSize R(AVertical), C(AVertical);
  ATruncated = false;
  if (FItemLinks) {
    const std::vector<TkxBarItemLink*>& Links = FItemLinks->VisibleItems();
    for (std::size_t I = 0; I < Links.size(); ++I) {
      TkxBarItemControl* Control = NeededControlOf(Links[I]);
      if (!Control) continue;
      const Integer G = Links[I]->BeginGroup() ? GetBeginGroupSize() : 0;
      C.SetSize({Control->RealWidth(), Control->RealHeight()});
      // The first link is taken even if it is longer than ALength, so a row with one long control
      // is not reported as truncated.
      if (I > 0 && G + R.X() + C.X() > ALength) {
        ATruncated = true;
        break;
      }
      R.SetX(R.X() + G + C.X());
      R.SetY(std::max(R.Y(), C.Y()));
    }
  }
  ASize = R.Size();
}

// Splits the links into rows for a given length, preferring to break before a group. ASize must
// hold the minimum size on entry, as it is the lower limit for the length. The breaks are left in
// FBreakingRow, from which CalcRowItemRects builds the same rows.
void TkxBarControl::GetMultiLineBarWidth(TkxBarDockingStyle AStyle, Integer AWidth, TSize& ASize) {
  const bool Vert = SizedVertically(this, AStyle);
  TReverseSize R(Vert, ASize), M(Vert, {GetMDIWidth(), GetMDIHeight()});
  Integer E = std::max(AWidth, R.X());
  if (AStyle != dsNone) E -= GetMarkSize();
  const std::vector<TkxBarItemLink*> Links =
      FItemLinks ? FItemLinks->VisibleItems() : std::vector<TkxBarItemLink*>{};
  Integer P = 0, F = 0, Sum = 0, Longest = 0, P0 = 0, F0 = 0;
  std::size_t GroupIndex = Links.size(); // none
  bool Clean = true, Retry = false;
  for (std::size_t I = 0; I < Links.size();) {
    TkxBarItemLink* Link = Links[I];
    TkxBarItemControl* C = NeededControlOf(Link);
    if (!C) {
      ++I;
      continue;
    }
    Integer G = 0;
    if (Link->BeginGroup() && P > 0) {
      G = GetBeginGroupSize();
      // Remembers the latest group start in the row, with the row's length and thickness before
      // it, so that the loop can return to this point on overflow.
      GroupIndex = I;
      P0 = P;
      F0 = F;
    }
    const TSize S = GetSize(C->RealWidth(), C->RealHeight(), Vert);
    const Integer Len = S.cx, Th = S.cy;
    // A row breaks on overflow, on the second pass over a group that is being moved, or before a
    // new group when the current row began in the middle of a split one.
    if ((P > 0 && P + G + Len > E) || Retry || (G > 0 && !Clean)) {
      C->FBreakingRow = true;
      Clean = true;
      // There is no group start to go back to, so the group itself is split at this control. Clean
      // then makes the next group begin a row of its own.
      if (GroupIndex == Links.size())
        Clean = false;
      else if (Retry) {
        Retry = false;
        GroupIndex = Links.size();
      } else {
        // The whole last group of the row moves to the next row.
        I = GroupIndex;
        P = P0;
        F = F0;
        Retry = true;
        continue;
      }
      // Adds the finished row's thickness, and the group gap if a group starts the new row, before
      // F is reset for that row.
      Sum += F + G;
      F = 0;
      Longest = std::max(Longest, P);
      P = Len;
    } else {
      // Clears marks from earlier measurements, including one set on an overflowing control just
      // before its group was moved.
      C->FBreakingRow = false;
      P += G + Len;
    }
    F = std::max(F, Th);
    ++I;
  }
  if (!Links.empty()) R.SetY(Sum + F);
  if (MDIButtonsOnBar()) {
    // The MDI buttons go at the end of the last row if they fit there, and otherwise add a row of
    // their own thickness.
    if (P + M.X() > E)
      R.SetY(R.Y() + M.Y());
    else
      P += M.X();
  }
  R.SetX(std::max({R.X(), Longest, P}));
  ASize = R.Size();
  // The break marks have changed, so the layout is run again to bring the control bounds into line
  // with them.
  CalcLayout();
}

void TkxBarControl::GetMultilineSize(TkxBarDockingStyle AStyle, Integer AValue, TSize& ASize, bool AByHeight,
                                     bool AExact) {
  // The value runs along the rows, so one pass of row breaking from the minimum size gives the
  // answer.
  if (AByHeight == SizedVertically(this, AStyle)) {
    ASize = {GetMinWidth(AStyle), GetMinHeight(AStyle)};
    GetMultiLineBarWidth(AStyle, AValue, ASize);
    return;
  }
  // The value runs across: shorten the toolbar pixel by pixel until it is thick enough.
  const Integer D = GetMaxSize(AStyle, !AByHeight);
  TSize S;
  // The flipped flag leads back into this method through its first branch, so the recursion ends
  // there. The start is the greatest length, which gives the fewest rows.
  GetSizeForBounds(AStyle, D, S, !AByHeight);
  TReverseSize R(AByHeight, S);
  TReverseSize Prev(AByHeight, S);
  bool Shortened = false;
  // X is now the thickness and Y the length. Each pass asks for one pixel less than the last
  // length, so the rows wrap further and the toolbar grows thicker.
  while (R.X() < AValue) {
    Prev.SetSize(R.Size());
    Shortened = true;
    GetSizeForBounds(AStyle, R.Y() - 1, S, !AByHeight);
    R.SetSize(S);
    // The length has stopped shrinking because it reached its minimum; without this test the loop
    // would not end for a thickness that cannot be reached.
    if (R.Y() == Prev.Y()) break;
  }
  if (AExact && Shortened) {
    GetSizeForBounds(AStyle, Prev.Y(), S, !AByHeight);
    ASize = Prev.Size();
  } else
    ASize = R.Size();
}

void TkxBarControl::GetSizeForBounds(TkxBarDockingStyle AStyle, Integer AValue, TSize& ASize,
                                     bool AByHeight) {
  if (AByHeight)
    GetSizeForHeight(AStyle, AValue, ASize, false);
  else
    GetSizeForWidth(AStyle, AValue, ASize);
}

// Wrapped rows are refitted to the width. A single vertical row cannot use it, so that case
// ignores AWidth and returns the narrowest width with the full height. Without links the size is
// zero.
void TkxBarControl::GetSizeForWidth(TkxBarDockingStyle AStyle, Integer AWidth, TSize& ASize) {
  ASize = TSize{};
  if (!FItemLinks) return;
  // Controls must exist and be measured before the branches read their sizes; the recent count is
  // back at its old value afterwards.
  MeasureAllControls(this);
  if (Wraps(this, AStyle))
    GetMultilineSize(AStyle, AWidth, ASize, false, false);
  else if (IsVerticalStyle(AStyle))
    ASize = {GetMinWidth(AStyle), GetMaxHeight(AStyle)};
  else
    SingleLineSize(this, AStyle, AWidth, ASize, false);
}

// The same choice with the directions exchanged: here a single vertical row is fitted to AHeight,
// while a single row of another style gets its full width and least height.
void TkxBarControl::GetSizeForHeight(TkxBarDockingStyle AStyle, Integer AHeight, TSize& ASize, bool AExact) {
  ASize = TSize{};
  if (!FItemLinks) return;
  MeasureAllControls(this);
  if (Wraps(this, AStyle))
    GetMultilineSize(AStyle, AHeight, ASize, true, AExact);
  else if (!IsVerticalStyle(AStyle))
    ASize = {GetMaxWidth(AStyle), GetMinHeight(AStyle)};
  else
    SingleLineSize(this, AStyle, AHeight, ASize, true);
}

void TkxBarControl::GetTrackSize(TkxBarDockingStyle AStyle, TSize& ASize) {
  ASize = TSize{};
  // A toolbar that cannot be moved is measured with the floating style, whatever style was asked
  // for.
  if (GetBehaviorOptions().Contains(bboUnmoved)) AStyle = dsNone;
  TkxBar* B = Bar();
  if (!B || !FItemLinks) return;
  // Measuring a single row can leave another number of recent links shown, so the count is saved
  // here and put back at the end.
  const Integer Saved = FItemLinks->RecentItemCount();
  const TSize NC = NCSize(this, AStyle);
  const Integer NCX = NC.cx, NCY = NC.cy;
  TControl* Dock = RealDockControl();
  // A bar that takes a whole row gets the dock's full length. The borders are taken off before its
  // controls are measured: a dock 800 wide with borders of 6 leaves 794, and the result is 800
  // again.
  const bool Whole = B->WholeRow() && Dock;
  if (AStyle == dsNone) {
    GetSizeForWidth(dsNone, B->FloatClientWidth(), ASize);
    ASize.cx += NCX;
    ASize.cy += NCY;
  } else if (IsVerticalStyle(AStyle)) {
    const Integer Length = Whole ? Dock->ClientHeight() - NCY : GetMaxHeight(AStyle);
    GetSizeForHeight(AStyle, Length, ASize, false);
    ASize.cx += NCX;
    ASize.cy = Whole ? Dock->ClientHeight() : ASize.cy + NCY;
  } else {
    const Integer Length = Whole ? Dock->ClientWidth() - NCX : GetMaxWidth(AStyle);
    GetSizeForWidth(AStyle, Length, ASize);
    ASize.cy += NCY;
    ASize.cx = Whole ? Dock->ClientWidth() : ASize.cx + NCX;
  }
  // The trial count also shaped the layout, so after restoring it the layout is run again for the
  // links that are really shown.
  if (FItemLinks->RecentItemCount() != Saved) {
    FItemLinks->SetRecentItemCount(Saved);
    CalcLayout();
  }
}
