/*
 * Runs a borderless, owner-drawn list whose selection can follow the mouse. Clicks, hot tracking
 * and calls to SetItemIndex all end in DoSelectItem, which refreshes the scroll bars and then
 * raises OnSelectItem. Row height is derived from the font by GetItemHeight, so it is set at
 * creation and again when the font changes. FPrevMousePos and FMouseWheelAccumulator carry mouse
 * state from one message to the next.
 */
#include "ui/editors/gxTextEditListBox.h"

#include <algorithm>

#include "platform/forms/Forms.h"
#include "platform/window/StdWindowClasses.h"
#include "platform/window/WinUser.h"

KX_BEGIN_MESSAGE_MAP(TgxCustomEditListBox)
KX_MESSAGE(CM_SHOWINGCHANGED, CMShowingChanged)
KX_MESSAGE(CM_FONTCHANGED, CMFontChanged)
KX_END_MESSAGE_MAP(TgxCustomEditListBox)

void TgxCustomEditListBox::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetBorderStyle(bsNone);
  SetStyle(lbOwnerDrawFixed);
  SetItemHeight(GetItemHeight());
  FHotTrack = true;
  FPrevMousePos = TPoint(-1, -1);
}

String TgxCustomEditListBox::GetItem(Integer AIndex) {
  return Items()->Strings(AIndex);
}

Integer TgxCustomEditListBox::GetHeight(Integer ARowCount) {
  return ARowCount * GetItemHeight();
}

Integer TgxCustomEditListBox::GetItemHeight(Integer /*AIndex*/) {
  Integer AHeight = gxTextHeight(Font());
  kxAdjustToTouchableSize(AHeight);
  return AHeight;
}

void TgxCustomEditListBox::MeasureItem(Integer Index, Integer& Height) {
  Height = GetItemHeight(Index);
}

Integer TgxCustomEditListBox::GetItemWidth(Integer AIndex) {
  TgxScreenCanvas* ACanvas = gxScreenCanvas();
  ACanvas->SetFont(Font());
  return ACanvas->TextWidth(GetItem(AIndex));
}

void TgxCustomEditListBox::SetItemCount(Integer Value) {
  TStrings* AItems = Items();
  AItems->BeginUpdate();
  auto AEnd = Finally([&] { AItems->EndUpdate(); });
  while (AItems->Count() < Value)
    AItems->Add(String());
  // The max turns a negative Value into an empty list; without it the loop would go on to delete
  // row -1.
  while (AItems->Count() > std::max(Value, 0))
    AItems->Delete(AItems->Count() - 1);
}

void TgxCustomEditListBox::SetItemIndex(Integer Value) {
  TgxCustomInnerListBox::SetItemIndex(Value);
  DoSelectItem();
}

void TgxCustomEditListBox::SetScrollWidth(Integer Value) {
  if (!HandleAllocated()) return;
  SendMessageW(Handle(), LB_SETHORIZONTALEXTENT, 0, 0);
  SendMessageW(Handle(), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(Value), 0);
}

void TgxCustomEditListBox::Click() {
  Inherited::Click();
  DoSelectItem();
}

void TgxCustomEditListBox::DoSelectItem() {
  SetExternalScrollBarsParameters();
  if (OnSelectItem) OnSelectItem(this);
}

void TgxCustomEditListBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  if (DoDrawItem(Index, Rect, State)) return;
  TCanvas* ACanvas = Canvas();
  // The background is painted before the index test, so a draw request for no item, such as index
  // -1 in an empty list, still clears its rectangle.
  ACanvas->FillRect(Rect);
  if (Index < 0 || Index >= Items()->Count()) return;
  TRect R = Rect;
  if (BiDiMode() == bdRightToLeft)
    R.Right -= 2;
  else
    R.Left += 2;
  const UINT AFlags =
      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (BiDiMode() == bdRightToLeft ? DT_RTLREADING : 0);
  const String AText = GetItem(Index);
  RECT ARect{R.Left, R.Top, R.Right, R.Bottom};
  ::DrawTextW(ACanvas->Handle(), AText.c_str(), static_cast<int>(AText.size()), &ARect, AFlags);
}

bool TgxCustomEditListBox::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (Inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  const Integer ADelta = std::clamp(WheelDelta, -120, 120);
  // Partial notches add up while the direction holds: deltas of 40, 40 and 40 reach 120 and scroll
  // once. A turn the other way starts afresh from its own delta, and one large delta counts as a
  // single notch at most.
  if (ADelta == 0 || FMouseWheelAccumulator == 0 || (ADelta > 0) != (FMouseWheelAccumulator > 0))
    FMouseWheelAccumulator = ADelta;
  else
    FMouseWheelAccumulator += ADelta;
  if (std::abs(FMouseWheelAccumulator) > 119) {
    UINT ALines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &ALines, 0);
    const WPARAM ACode = FMouseWheelAccumulator > 0 ? SB_LINEUP : SB_LINEDOWN;
    for (UINT I = 0; I < ALines; ++I)
      Perform(WM_VSCROLL, ACode, 0);
    FMouseWheelAccumulator = 0;
  }
  return true;
}

void TgxCustomEditListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseMove(Shift, X, Y);
  const TPoint P(X, Y);
  // Windows can send a move message while the pointer is at rest. Comparing with the last point
  // keeps such a message from taking back a selection made by keyboard.
  if (GetCapture() == Handle() || !FHotTrack || P == FPrevMousePos) return;
  FPrevMousePos = P;
  const Integer AIndex = ItemAtPos(P, true);
  if (AIndex != -1 && AIndex != ItemIndex()) SetItemIndex(AIndex);
}

void TgxCustomEditListBox::MouseLeave() {
  Inherited::MouseLeave();
  FPrevMousePos = TPoint(-1, -1);
}

void TgxCustomEditListBox::CMShowingChanged(TMessage& Message) {
  InheritedMessage(TgxCustomEditListBox::StaticClass(), Message);
  // WM_SETFOCUS goes straight to the window class procedure, so the list box acts as focused while
  // the real keyboard focus stays where it was.
  if (HandleAllocated() && Showing()) CallWindowProcW(DefWndProc(), Handle(), WM_SETFOCUS, 0, 0);
}

void TgxCustomEditListBox::CMFontChanged(TMessage& Message) {
  InheritedMessage(TgxCustomEditListBox::StaticClass(), Message);
  SetItemHeight(GetItemHeight());
}
