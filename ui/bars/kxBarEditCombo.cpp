// The combo controls and their drop-down list box, and what the window items, edits and combos do for
// their controls: key and focus events, the text limit, the interior drawing and the drop-down window.
#include <algorithm>

#include "platform/runtime/TypInfo.h"
#include "platform/window/StdWindowClasses.h"
#include "ui/bars/kxBarControls.h"
#include "ui/bars/kxBarEdit.h"
#include "ui/bars/kxBarLiveGuard.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxControls.h"

namespace {

// Runs the combo life cycle from a key or press on the control to the choice of an entry. The
// control flips its dropped-down flag and hands a screen point to its item, which fills, sizes,
// places and shows the list. While the list is open, rows chosen there come back to the control as
// a local index, and the item's own index changes only on Enter, Tab or a mouse release in the
// list. Item and list find the control again through CurrentComboControl, so the focus and the
// dropped-down flag must be right before they are called. Event handlers may destroy the item or
// control, hence the live guards.
bool NoShiftKeys(const TShiftState& S) {
  return !S.Contains(ssShift) && !S.Contains(ssCtrl) && !S.Contains(ssAlt);
}

// With a null window the point stays in screen coordinates.
TPoint CursorIn(HWND AWnd) {
  POINT P{};
  GetCursorPos(&P);
  if (AWnd) ScreenToClient(AWnd, &P);
  return {P.x, P.y};
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Window items

void TkxBarWindowItem::CurChange() {
  if (OnCurChange) OnCurChange(this);
}

void TkxBarWindowItem::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TkxBarWindowItem::DoExit() {
  if (OnExit) OnExit(this);
}

void TkxBarWindowItem::KeyDown(Word& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TkxBarWindowItem::KeyPress(Char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TkxBarWindowItem::KeyUp(Word& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

// An item may have several links, each with a control of its own. The cast gives null for a link
// whose control is absent or of another kind, so such links are passed over.
TkxBarWinControl* TkxBarWindowItem::FocusedWinControl() const {
  for (Integer I = 0; I < LinkCount(); ++I)
    if (auto* C = dynamic_cast<TkxBarWinControl*>(Links(I)->Control()); C && C->Focused()) return C;
  return nullptr;
}

TkxBarItemLink* TkxBarWindowItem::FocusedItemLink() const {
  TkxBarWinControl* C = FocusedWinControl();
  return C ? C->ItemLink() : nullptr;
}

// While a control is focused its window holds the newest text, which may differ from the stored
// FText.
String TkxBarWindowItem::CurText() const {
  TkxBarWinControl* C = FocusedWinControl();
  return C ? C->GetText() : FText;
}

void TkxBarWindowItem::SetEmptyWindow(bool AValue) {
  if (FEmptyWindow == AValue) return;
  FEmptyWindow = AValue;
  Update();
}

// ---------------------------------------------------------------------------------------------------
// Edits

void TkxBarEdit::PublishProperties(TPropertyTable& T) {
  using C = TkxBarEdit;
  T.Int(u"ShortCut", &C::ShortCut, &C::SetShortCut).Default(0).Stored(&C::IsShortCutStored);
}

void TkxBarEdit::SetMaxLength(Integer V) {
  // A negative limit becomes 0, so -5 is stored as 0. Controls that already exist are then told,
  // since their windows keep a limit of their own.
  FMaxLength = V < 0 ? 0 : V;
  for (Integer I = 0; I < LinkCount(); ++I)
    if (auto* C = dynamic_cast<TkxBarEditControl*>(Links(I)->Control())) C->UpdateTextLimit();
}

void TkxBarEdit::DrawInterior(TkxBarEditControl* AControl, TgxCanvas* ACanvas, TkxBarItemLink* ALink,
                              const TRect& R) {
  if (TkxBarPainter* P = AControl ? AControl->Painter() : nullptr)
    P->EditDrawInterior(AControl, this, ACanvas, R, ALink);
}

// ---------------------------------------------------------------------------------------------------
// Combos

TCustomkxBarComboControl* TCustomkxBarCombo::CurrentComboControl() const {
  // The fallback when no control is focused or open: the first combo control in link order. It can
  // be null, so callers check.
  TCustomkxBarComboControl* First = nullptr;
  for (Integer I = 0; I < LinkCount(); ++I)
    if (auto* C = dynamic_cast<TCustomkxBarComboControl*>(Links(I)->Control())) {
      if (C->Focused() || C->DroppedDown()) return C;
      if (!First) First = C;
    }
  return First;
}

bool TCustomkxBarCombo::DroppedDown() const {
  TCustomkxBarComboControl* C = CurrentComboControl();
  return C && C->DroppedDown();
}

void TCustomkxBarCombo::SetDroppedDown(bool AValue) {
  if (TCustomkxBarComboControl* C = CurrentComboControl()) C->SetDroppedDown(AValue);
}

void TCustomkxBarCombo::DropDown(Integer X, Integer Y) {
  // The OnDropDown handler may destroy this item, and everything below uses its members.
  TkxBarLiveGuard Alive(this);
  if (OnDropDown) OnDropDown(this);
  if (!Alive.Alive()) return;
  HWND W = GetDropDownWindow();
  if (!W) return;
  InitDropDownWindow();
  // Made anew when it changed its owner.
  W = GetDropDownWindow();
  if (!W) return;
  // The point is corrected only after InitDropDownWindow, because the correction reads the
  // window's final size.
  CheckDropDownPoint(X, Y);
  SetWindowPos(W, HWND_TOPMOST, X, Y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(W, SW_SHOWNOACTIVATE);
  AfterDropDown();
}

// The window is hidden first, so an OnCloseUp handler already finds it gone from the screen.
void TCustomkxBarCombo::CloseUp() {
  if (HWND W = GetDropDownWindow()) ShowWindow(W, SW_HIDE);
  if (OnCloseUp) OnCloseUp(this);
}

void TCustomkxBarCombo::CheckDropDownPoint(Integer& X, Integer& Y) {
  HWND W = GetDropDownWindow();
  if (!W) return;
  RECT WR{};
  GetWindowRect(W, &WR);
  const Integer WW = WR.right - WR.left, WH = WR.bottom - WR.top;
  TCustomkxBarComboControl* C = CurrentComboControl();
  const TRect Item = C ? C->ItemBounds() : TRect{};
  const Integer w = Item.Width(), h = Item.Height();
  // The nearest monitor is used, so a point off every screen still gets a work area.
  const TRect A = GetMonitorWorkArea(MonitorFromPoint(POINT{X, Y}, MONITOR_DEFAULTTONEAREST));
  TCustomkxBarControl* P = C ? C->Parent() : nullptr;
  if (P && (P->Kind() == bkSubMenu || P->IsRealVertical())) {
    // X comes in as the item's right edge. With a work area of 0 to 1000, X = 900, a list 200 wide
    // and an item 150 wide, 1100 is past the edge and the 100 free on the right is less than the
    // 750 on the left, so X becomes 550 and the list ends at 750, the item's left edge.
    if (X + WW > A.Right && A.Right - X < X - w - A.Left) X -= w + WW;
    Y = std::min(Y, A.Bottom - WH);
  } else {
    X = std::min(X, A.Right - WW);
    // Y comes in as the item's bottom edge. With the area ending at 1000, Y = 950, a list 120 high
    // and an item 20 high, the list flips to Y = 810 and ends at 930, the item's top. It flips
    // only if there is more room above than below.
    if (Y + WH > A.Bottom && A.Bottom - Y < Y - h - A.Top) Y -= h + WH;
  }
  // Applied last, so a window larger than the work area keeps its left and top edges visible and
  // overflows on the other side.
  X = std::max(X, A.Left);
  Y = std::max(Y, A.Top);
}

bool TCustomkxBarCombo::CheckKeyForDropDownWindow(Word AKey, TShiftState AShift) {
  bool Accept = AKey != VK_TAB && AKey != VK_RETURN && AKey != VK_ESCAPE;
  // The handler is asked after the default is set and so has the last word on the key.
  if (OnCheckKeyForDropDownWindow) OnCheckKeyForDropDownWindow(this, AKey, AShift, Accept);
  return Accept;
}

HWND TCustomkxBarCombo::GetDropDownWindow() {
  HWND W = nullptr;
  if (OnGetDropDownWindow) OnGetDropDownWindow(this, W);
  return W;
}

// The string combo

TkxBarDropDownListBox* TkxBarCustomCombo::ListBox() {
  // Made on first use and without an owner component, so FreeListBox has to release it. FreeAndNil
  // there also clears the pointer, and a later call makes a new list.
  if (!FListBox) {
    FListBox = New<TkxBarDropDownListBox>(nullptr);
    FListBox->FCombo = this;
  }
  return FListBox;
}

void TkxBarCustomCombo::FreeListBox() {
  FreeAndNil(FListBox);
}

HWND TkxBarCustomCombo::GetDropDownWindow() {
  // A window given by the OnGetDropDownWindow handler wins over the built-in list.
  HWND W = Inherited::GetDropDownWindow();
  if (W) return W;
  return ListBox()->Handle();
}

bool TkxBarCustomCombo::CheckKeyForDropDownWindow(Word AKey, TShiftState AShift) {
  // Replaces the inherited rule and does not raise its event. Only plain arrows and page keys go
  // to the list; letters, Home and End stay with the editor.
  return NoShiftKeys(AShift) && (AKey == VK_UP || AKey == VK_DOWN || AKey == VK_PRIOR || AKey == VK_NEXT);
}

// Without a fixed height the row is as high as the text in the list canvas's font, so
// InitDropDownWindow assigns that font before measuring. The handler may still change the result.
void TkxBarCustomCombo::MeasureItem(Integer AIndex, Integer& AHeight) {
  if (FItemHeight > 0)
    AHeight = FItemHeight;
  else
    AHeight = ListBox()->Canvas()->TextHeight(u"Zq");
  if (OnMeasureItem) OnMeasureItem(this, AIndex, AHeight);
}

Integer TkxBarCustomCombo::MeasureItemWidth(Integer AIndex) {
  return ListBox()->Canvas()->TextWidth(FItems->Strings(AIndex)) + 2;
}

Integer TkxBarCustomCombo::GetDropDownWidth() {
  if (FDropDownWidth > 0) return FDropDownWidth;
  TCustomkxBarComboControl* C = CurrentComboControl();
  const bool Scrolls = FItems->Count() > FDropDownCount;
  const Integer Bar = Scrolls ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  // The 4 pixels and the scroll bar come off here and go back on at the end, so with short entries
  // the list is exactly as wide as the edit. For an edit of 100 and a bar of 17, W starts at 79; a
  // widest entry of 120 gives 120 + 4 + 17 = 141.
  Integer W = C ? C->GetEditRect().Width() - 4 : 0;
  W -= Bar;
  for (Integer I = 0; I < FItems->Count(); ++I)
    W = std::max(W, MeasureItemWidth(I));
  return W + 4 + Bar;
}

void TkxBarCustomCombo::InitDropDownWindow() {
  TkxBarDropDownListBox* L = ListBox();
  TCustomkxBarComboControl* C = CurrentComboControl();
  TCustomkxBarControl* Bar = C ? C->Parent() : nullptr;
  // Set before the window is made or resized, because the list's Painter() reads it to learn the
  // border size.
  L->FBarControl = Bar;
  // The list belongs to the window of the bar it opens from.
  if (Bar && Bar->HandleAllocated()) L->SetOwnerWindow(Bar->Handle());
  if (TFont* F = Bar ? Bar->GetEditFont() : nullptr) L->Font()->Assign(F);
  if (TkxBarPainter* P = C ? C->Painter() : nullptr) {
    TColor Text = clWindowText, Bk = clWindow;
    P->EditGetColors(C, Text, Bk);
    L->Font()->SetColor(Text);
    L->SetColor(Bk);
  }
  L->HandleNeeded();
  // MeasureItem and MeasureItemWidth measure on this canvas, so it needs the list's font before
  // the loop and the width calculation below.
  L->Canvas()->Font()->Assign(L->Font());
  L->Items()->Assign(FItems);
  // Each row as high as measured here: the list asks its owner, the bar, which passes the question on
  // only to its child windows, so the rows would keep the list's preset height.
  Integer H = 0;
  for (Integer I = 0; I < FItems->Count(); ++I) {
    Integer IH = 0;
    MeasureItem(I, IH);
    SendMessageW(L->Handle(), LB_SETITEMHEIGHT, static_cast<WPARAM>(I), static_cast<LPARAM>(IH));
    // Each row gets its height, but only the first FDropDownCount rows make up the window's. With
    // 20 entries of 16 pixels, a count of 8 and a border of 1, H is 128 and the window 130 high.
    if (I < FDropDownCount) H += IH;
  }
  TkxBarPainter* P = C ? C->Painter() : nullptr;
  const Integer Border = P ? P->DropDownListBoxBorderSize() : 0;
  SetWindowPos(L->Handle(), nullptr, 0, 0, GetDropDownWidth(), H + 2 * Border,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TkxBarCustomCombo::DropDown(Integer X, Integer Y) {
  TkxBarLiveGuard Alive(this);
  Inherited::DropDown(X, Y);
  // Done once the list is filled and open, so the row matching the editor's text is selected in
  // it.
  if (Alive.Alive()) FollowTypedText();
}

void TkxBarCustomCombo::AfterDropDown() {
  // GetKeyState is negative while the button is down. Only a list opened by a mouse press takes
  // the capture; one opened from the keyboard leaves it alone.
  if (GetKeyState(VK_LBUTTON) >= 0 || !FListBox || !FListBox->HandleAllocated()) return;
  SetCapture(FListBox->Handle());
  // Marks the coming release as the end of the opening press, so that it does not choose a row.
  FListBox->FWaitForCapture = true;
}

void TkxBarCustomCombo::CloseUp() {
  Inherited::CloseUp();
  // A closed list keeps no pointer to the bar, which may be destroyed before the next opening.
  // Painter() returns null from here on.
  if (FListBox) FListBox->FBarControl = nullptr;
}

void TkxBarCustomCombo::CurChange() {
  Inherited::CurChange();
  FollowTypedText();
}

void TkxBarCustomCombo::FollowTypedText() {
  auto* C = dynamic_cast<TkxBarComboControl*>(FocusedWinControl());
  if (!C) return;
  const String T = C->GetText();
  Integer L = C->LocalItemIndex();
  // The current index is kept if its entry still equals the text. With duplicates such as A, B, A
  // and index 2, the control stays on 2 and does not jump to another equal entry.
  if (!(L >= 0 && L < FItems->Count() && FItems->Strings(L) == T)) {
    L = GetNearestItemIndex(T);
    C->FollowText(L);
  }
  if (!C->DroppedDown() || !FListBox || !FListBox->HandleAllocated()) return;
  Integer Same = -1;
  for (Integer I = 0; I < FItems->Count() && Same < 0; ++I)
    if (AnsiUpperCase(FItems->Strings(I)) == AnsiUpperCase(T)) Same = I;
  FListBox->SetItemIndex(Same);
  // Without a full match, case ignored, no row is selected, but the nearest entry is scrolled to
  // the top. KeyDown of the list then starts from that row.
  if (Same < 0 && L >= 0) FListBox->SetTopIndex(L);
}

void TkxBarCustomCombo::DrawItem(Integer AIndex, const TRect& R, TOwnerDrawState AState) {
  // A handler replaces the painter's drawing entirely; the focus rectangle below is added in both
  // cases.
  if (OnDrawItem) {
    OnDrawItem(this, AIndex, R, AState);
  } else {
    TCustomkxBarComboControl* C = CurrentComboControl();
    TkxBarPainter* P = C ? C->Painter() : nullptr;
    // With no control to ask, the painter comes from the bar the list was opened from.
    if (!P && FListBox) P = FListBox->Painter();
    if (P && FCanvas) P->CustomComboDrawItem(this, FCanvas, AIndex, R, AState, FInteriorIsDrawing);
  }
  if (AState.Contains(odFocused) && FCanvas) {
    RECT Rc{R.Left, R.Top, R.Right, R.Bottom};
    DrawFocusRect(FCanvas->Handle(), &Rc);
  }
}

void TkxBarCustomCombo::DrawInterior(TkxBarEditControl* AControl, TgxCanvas* ACanvas, TkxBarItemLink* ALink,
                                     const TRect& R) {
  Integer Index = FItemIndex;
  // The focused control shows the entry being browsed, and the item's other links keep showing the
  // chosen one.
  if (auto* C = dynamic_cast<TkxBarComboControl*>(AControl); C && ALink == FocusedItemLink())
    Index = C->LocalItemIndex();
  // The canvas is only lent for this call. The previous one and the flag are put back on leaving
  // the scope, even by an exception.
  TgxCanvas* Saved = FCanvas;
  FCanvas = ACanvas;
  FInteriorIsDrawing = true;
  auto Done = Finally([&] {
    FCanvas = Saved;
    FInteriorIsDrawing = false;
  });
  ACanvas->Brush()->SetStyle(bsSolid);
  ACanvas->FillRect(R);
  // The entry sits where the edit's own text would.
  TRect T = R;
  if (TkxBarPainter* P = AControl ? AControl->Painter() : nullptr) P->EditOffsetInteriorRect(AControl, T);
  const Integer TH = ACanvas->TextHeight(u"Zq");
  // Centres the text and lifts it 2 pixels: in a height of 20 with text 14 high, the top is 3 - 2
  // = 1 pixel below R.Top.
  T.Top = R.Top + (R.Height() - TH) / 2 - 2;
  T.Left -= 2;
  ACanvas->Brush()->SetStyle(bsClear);
  // With index -1 or one past the end, only the background is painted.
  if (Index >= 0 && Index < FItems->Count()) DrawItem(Index, T, {});
}

// ---------------------------------------------------------------------------------------------------
// The combo control

TCustomkxBarCombo* TCustomkxBarComboControl::Combo() const {
  return dynamic_cast<TCustomkxBarCombo*>(Item());
}

void TCustomkxBarComboControl::Destroy() {
  // Closed while the control is still whole, because closing repaints it and calls back into the
  // item.
  SetDroppedDown(false);
  Inherited::Destroy();
}

void TCustomkxBarComboControl::SetDroppedDown(bool Value) {
  TCustomkxBarCombo* C = Combo();
  // A read-only combo refuses to open but can still be closed. Setting the present state again
  // does nothing, so a nested close ends here.
  if (FDroppedDown == Value || !C || (Value && C->ReadOnly())) return;
  // Set before DropDown and the repaint: an unfocused control is recognised by CurrentComboControl
  // through this flag.
  FDroppedDown = Value;
  TkxBarLiveGuard Alive(this);
  Repaint();
  if (Value) {
    const TPoint P = CalcDropDownPos();
    C->DropDown(P.X, P.Y);
  } else {
    C->CloseUp();
  }
}

// On a submenu or a vertical bar the list opens to the right of the item, otherwise below it at
// the edit's left edge. The bounds are in the bar's client coordinates and are converted to the
// screen at the end.
TPoint TCustomkxBarComboControl::CalcDropDownPos() {
  POINT P{};
  if (FParent && (FParent->Kind() == bkSubMenu || FParent->IsRealVertical()))
    P = {FBounds.Right, FBounds.Top};
  else
    P = {GetEditRect().Left, FBounds.Bottom};
  if (FParent && FParent->HandleAllocated()) ClientToScreen(FParent->Handle(), &P);
  return {P.x, P.y};
}

void TCustomkxBarComboControl::ControlInactivate(bool AImmediately) {
  SetDroppedDown(false);
  Inherited::ControlInactivate(AImmediately);
}

void TCustomkxBarComboControl::EnabledChanged() {
  SetDroppedDown(false);
  Inherited::EnabledChanged();
}

bool TCustomkxBarComboControl::IsSysKeyDown(Word Key, const TShiftState& Shift) {
  return Inherited::IsSysKeyDown(Key, Shift) || (Shift.Contains(ssAlt) && (Key == VK_UP || Key == VK_DOWN));
}

bool TCustomkxBarComboControl::IsSysKeyUp(Word Key, const TShiftState& Shift) {
  return Inherited::IsSysKeyUp(Key, Shift) || (Shift.Contains(ssAlt) && (Key == VK_UP || Key == VK_DOWN));
}

void TCustomkxBarComboControl::SysKeyDown(Word& Key, const TShiftState& Shift) {
  if (Shift.Contains(ssAlt) && (Key == VK_UP || Key == VK_DOWN)) {
    TkxBarLiveGuard Alive(this);
    // Opening or closing runs event handlers that may destroy this control, in which case the
    // inherited method must not be called.
    SetDroppedDown(!FDroppedDown);
    if (!Alive.Alive()) {
      Key = 0;
      return;
    }
    Key = 0;
  }
  Inherited::SysKeyDown(Key, Shift);
}

void TCustomkxBarComboControl::SysKeyUp(Word& Key, const TShiftState& Shift) {
  // The release is swallowed like the press, so the inherited handling does not see half of a key
  // stroke.
  if (Shift.Contains(ssAlt) && (Key == VK_UP || Key == VK_DOWN)) Key = 0;
  Inherited::SysKeyUp(Key, Shift);
}

void TCustomkxBarComboControl::WndProc(TMessage& Message) {
  const UINT M = Message.Msg;
  TCustomkxBarCombo* C = Combo();
  // The range holds WM_KEYDOWN, WM_KEYUP and WM_CHAR.
  if (M >= WM_KEYDOWN && M <= WM_CHAR && C) {
    const Word Key = static_cast<Word>(Message.WParam);
    if (M == WM_KEYDOWN && Key == VK_F4) {
      SetDroppedDown(!FDroppedDown);
      Message.Result = 0;
      return;
    }
    // WM_CHAR is left out because its WParam is a character, not a key code: the ampersand is 38,
    // the same number as VK_UP, and would move the list.
    if (FDroppedDown && M != WM_CHAR && C->CheckKeyForDropDownWindow(Key, ShiftState())) {
      if (HWND W = C->GetDropDownWindow()) {
        Message.Result = SendMessageW(W, M, Message.WParam, Message.LParam);
        return;
      }
    }
  }
  TkxBarLiveGuard Alive(this);
  Inherited::WndProc(Message);
  // The inherited handling may have destroyed the control or hidden its window; then the click
  // must not open anything.
  if (!Alive.Alive() || !GetHandle() || !IsWindowVisible(GetHandle()) || !FParent) return;
  if (M == WM_LBUTTONUP) {
    ReleaseOverDropDown();
    return;
  }
  if (M != WM_LBUTTONDOWN && M != WM_LBUTTONDBLCLK) return;
  // Remembers the state before this press. A press on a closed list opens it and its release
  // leaves it open; the next press finds it open, and the release of that one closes it.
  FOnPressDroppedDown = FDroppedDown;
  if (!FDroppedDown && OverDropDownArea()) SetDroppedDown(true);
}

bool TCustomkxBarComboControl::OverDropDownArea() const {
  if (!FParent || !FParent->HandleAllocated()) return false;
  // The cursor is read afresh in the bar's coordinates, which the parts use, while the message
  // carries those of the inner window.
  const TPoint P = CursorIn(FParent->Handle());
  const std::size_t Button = 3;
  TCustomkxBarCombo* C = Combo();
  const bool OverButton = FParts.size() > Button && FParts[Button].Contains(P);
  return C && C->ShowEditor() ? OverButton : FBounds.Contains(P) || OverButton;
}

void TCustomkxBarComboControl::ReleaseOverDropDown() {
  const bool Close = FOnPressDroppedDown && OverDropDownArea();
  // Cleared before closing, since closing may destroy the control.
  FOnPressDroppedDown = false;
  if (Close) SetDroppedDown(false);
}

void TCustomkxBarComboControl::ControlUnclick(bool AByMouse) {
  // The release of a press that found the list open, when it comes to the bar and not to the window.
  if (AByMouse && FOnPressDroppedDown) {
    TkxBarLiveGuard Alive(this);
    ReleaseOverDropDown();
    if (!Alive.Alive()) return;
  }
  Inherited::ControlUnclick(AByMouse);
}

// False while the focused inner window shows the text itself, so the bar does not draw the
// interior as well. With EmptyWindow the drawing goes on.
bool TCustomkxBarComboControl::CanDrawEditor() {
  TCustomkxBarCombo* C = Combo();
  return !(GetEnabled() && FFocused && C && !C->EmptyWindow());
}

void TCustomkxBarComboControl::DrawTextField() {
  TkxBarPainter* P = Painter();
  auto* D = dynamic_cast<TkxBarEditLikeControlDrawParams*>(DrawParams());
  if (P && D && FParts.size() > 3) P->ComboControlDrawArrowButton(D, FParts[3], true);
  Inherited::DrawTextField();
}

bool TCustomkxBarComboControl::IsChildWindow(HWND AWnd) {
  if (Inherited::IsChildWindow(AWnd)) return true;
  TCustomkxBarCombo* C = Combo();
  // The window is asked for only while dropped down, so a mere query does not create the list box.
  HWND W = FDroppedDown && C ? C->GetDropDownWindow() : nullptr;
  return W && IsWindowVisible(W) && AWnd && (AWnd == W || IsChild(W, AWnd));
}

void TCustomkxBarComboControl::CalcDrawParams(bool AFull) {
  Inherited::CalcDrawParams(AFull);
  if (DrawParams()) DrawParams()->DroppedDown = FDroppedDown;
}

void TCustomkxBarComboControl::CalcParts() {
  CalculateAreaParts();
  // Every part starts as the whole item, which is what remains if there is no painter to divide
  // it. Part 0 then becomes the place of the inner window.
  FParts.assign(static_cast<std::size_t>(GetPartCount()), FBounds);
  TkxBarPainter* P = Painter();
  auto* D = dynamic_cast<TkxBarEditLikeControlDrawParams*>(DrawParams());
  if (P && D) P->CalculateComboParts(D, FParts, FAreaParts);
  SetWindowRect(FParts[0]);
}

void TCustomkxBarComboControl::CorrectFrameRect(TRect& R) {
  TkxBarPainter* P = Painter();
  if (FParts.size() > 3 && P) R.Right = FParts[3].Right + P->ComboControlButtonOffsets(GetPaintType()).Right;
}

// The string combo's control

TkxBarCustomCombo* TkxBarComboControl::StringCombo() const {
  return dynamic_cast<TkxBarCustomCombo*>(Item());
}

// Changes only what is shown; the item's ItemIndex stays as it was until the choice is confirmed.
void TkxBarComboControl::SetLocalItemIndex(Integer Value) {
  FLocalItemIndex = Value;
  RestoreDisplayValue();
  // With EmptyWindow the bar draws the entry, so the new one appears only after a repaint.
  if (TkxBarCustomCombo* C = StringCombo(); C && C->EmptyWindow()) Repaint();
}

void TkxBarComboControl::SetFocused(bool Value) {
  // Copied only on gaining the focus. A repeated call while focused must not throw away the entry
  // reached with the arrows.
  if (Value && !FFocused)
    if (TkxBarCustomCombo* C = StringCombo()) FLocalItemIndex = C->ItemIndex();
  Inherited::SetFocused(Value);
}

void TkxBarComboControl::RestoreDisplayValue() {
  TkxBarCustomCombo* C = StringCombo();
  // An index outside the list, such as -1 for free text, leaves the text to the inherited method.
  if (C && FLocalItemIndex >= 0 && FLocalItemIndex < C->Items()->Count())
    SetText(C->Items()->Strings(FLocalItemIndex));
  else
    Inherited::RestoreDisplayValue();
}

void TkxBarComboControl::WndProc(TMessage& Message) {
  TkxBarCustomCombo* C = StringCombo();
  if (C && !C->ReadOnly()) {
    const Integer Count = C->Items()->Count();
    // The entry shown moves one step at a time and never past either end of the list.
    const auto Step = [&](Integer ADelta) {
      // From -1, one step down gives 0 and shows the first entry, while a step up gives -2 and is
      // ignored.
      const Integer N = FLocalItemIndex + ADelta;
      if (N >= 0 && N < Count && N != FLocalItemIndex) SetLocalItemIndex(N);
    };
    switch (Message.Msg) {
    case WM_KEYDOWN: {
      const Word Key = static_cast<Word>(Message.WParam);
      // With the list open the arrows fall through to the inherited procedure, which passes them
      // to the list.
      if ((Key == VK_UP || Key == VK_DOWN) && NoShiftKeys(ShiftState()) && !FDroppedDown) {
        Step(Key == VK_DOWN ? 1 : -1);
        Message.Result = 0;
        return;
      }
      if (Key == VK_RETURN || Key == VK_TAB) {
        // The index is confirmed only if the text is still exactly that entry; edited text is left
        // to the inherited handling. The key itself goes on in both cases.
        if (FLocalItemIndex >= 0 && FLocalItemIndex < Count &&
            GetText() == C->Items()->Strings(FLocalItemIndex)) {
          TkxBarLiveGuard Alive(this);
          C->SetItemIndex(FLocalItemIndex);
          // Taking the entry may run handlers that destroy the control or hide its window, and
          // then the key has nowhere to go.
          if (!Alive.Alive() || !GetHandle() || !IsWindowVisible(GetHandle())) return;
        }
      }
      break;
    }
    case WM_MOUSEWHEEL: {
      // The cast keeps the sign: a high word of 0xFF88 is -120, the wheel turned towards the user,
      // which moves to the next entry.
      const auto Delta = static_cast<short>(HIWORD(Message.WParam));
      if (FDroppedDown) {
        if (HWND W = C->GetDropDownWindow())
          SendMessageW(W, WM_VSCROLL, Delta < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
      } else {
        Step(Delta < 0 ? 1 : -1);
      }
      Message.Result = 0;
      return;
    }
    default:
      break;
    }
  }
  Inherited::WndProc(Message);
}

// ---------------------------------------------------------------------------------------------------
// The drop-down list box

void TkxBarDropDownListBox::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // Variable rows allow the separate height that InitDropDownWindow sends for each index.
  SetStyle(lbOwnerDrawVariable);
  SetBorderStyle(bsNone);
  SetVisible(false);
}

TkxBarPainter* TkxBarDropDownListBox::Painter() const {
  return FBarControl ? FBarControl->Painter() : nullptr;
}

void TkxBarDropDownListBox::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // As a pop-up the list may reach beyond the bar, where a child window would be clipped.
  // WndParent below then names its owner, which is why SetOwnerWindow destroys the handle when the
  // owner changes.
  Params.Style = (Params.Style & ~static_cast<DWORD>(WS_CHILD)) | WS_POPUP;
  Params.ExStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
  Params.WindowClass.style |= CS_SAVEBITS;
  Params.WndParent = FBarControlWnd;
}

void TkxBarDropDownListBox::CreateWnd() {
  Inherited::CreateWnd();
  // Drawn as focused without taking the focus.
  TMessage M{};
  M.Msg = WM_SETFOCUS;
  Inherited::DefaultHandler(M);
}

void TkxBarDropDownListBox::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_NCCALCSIZE: {
    // Inside the painter's border the scroll bar takes its place as usual.
    const Integer B = Painter() ? Painter()->DropDownListBoxBorderSize() : 0;
    // LParam points to a rectangle in both forms of this message. Shrinking it first leaves the
    // inherited handling to place the scroll bar inside the border: with a border of 1, 100 by 80
    // becomes 98 by 78.
    if (auto* R = reinterpret_cast<RECT*>(Message.LParam)) {
      R->left += B;
      R->top += B;
      R->right -= B;
      R->bottom -= B;
    }
    Inherited::WndProc(Message);
    return;
  }
  case WM_NCPAINT: {
    Inherited::WndProc(Message);
    TkxBarPainter* P = Painter();
    if (!P || !HandleAllocated()) return;
    RECT W{};
    GetWindowRect(Handle(), &W);
    const TRect R{0, 0, W.right - W.left, W.bottom - W.top};
    const Integer B = P->DropDownListBoxBorderSize();
    HDC DC = GetWindowDC(Handle());
    // Cuts the inside out of the drawing, so the border does not paint over the rows or the scroll
    // bar.
    ExcludeClipRect(DC, R.Left + B, R.Top + B, R.Right - B, R.Bottom - B);
    P->DropDownListBoxDrawBorder(DC, Color(), R);
    ReleaseDC(Handle(), DC);
    Message.Result = 0;
    return;
  }
  case WM_ERASEBKGND:
    // Reports the background as erased to avoid flicker; DrawItem fills each row itself.
    Message.Result = 1;
    return;
  case WM_MOUSEACTIVATE:
    // Clicked, the list leaves the activation with the form it opened over.
    Message.Result = MA_NOACTIVATE;
    return;
  case WM_LBUTTONDOWN: {
    // The list follows the mouse while the button is down (MouseMove) without taking the focus, which
    // would activate this pop-up window and take the keys from the item's editor.
    const TPoint P{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    const Integer I = ItemAtPos(P, true);
    if (I >= 0 && I != ItemIndex()) SetItemIndex(I);
    SetCapture(Handle());
    Message.Result = 0;
    return;
  }
  case WM_CAPTURECHANGED:
    FWaitForCapture = false;
    break;
  case WM_LBUTTONUP: {
    // The release of the press that opened the list only ends the capture, and the list stays open
    // without choosing a row.
    if (FWaitForCapture) {
      FWaitForCapture = false;
      ReleaseCapture();
      return;
    }
    Inherited::WndProc(Message);
    if (GetCapture() == Handle()) ReleaseCapture();
    TkxBarCustomCombo* C = FCombo;
    if (!C) return;
    // The row, control, link and bar are read before closing, because CurrentComboControl may
    // depend on the dropped-down flag that closing clears.
    const Integer Index = ItemIndex();
    TCustomkxBarComboControl* Control = C->CurrentComboControl();
    TkxBarItemLink* Link = Control ? Control->ItemLink() : nullptr;
    TCustomkxBarControl* Bar = Control ? Control->Parent() : nullptr;
    // Each step below can run handlers that free the combo, so the guard is checked before every
    // further use. It does not cover the bar, which is checked by itself.
    TkxBarLiveGuard Alive(C);
    C->SetDroppedDown(false);
    if (Alive.Alive() && Link) Link->BringToTopInRecentList(true);
    if (Alive.Alive() && Bar && BarControlExists(Bar)) Bar->HideAll(bcrEnter);
    // The value is set last, when the list is closed and the menus are hidden. Nothing of the list
    // is used afterwards, as a handler may have freed it along with the combo.
    if (Alive.Alive() && Index >= 0) C->SetItemIndex(Index);
    return;
  }
  default:
    break;
  }
  Inherited::WndProc(Message);
}

void TkxBarDropDownListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseMove(Shift, X, Y);
  if (!HandleAllocated()) return;
  // Pressed on the combo's button and moved into the list, the button's release now takes the entry.
  if (FWaitForCapture && GetCapture() == Handle() && ClientRect().Contains(TPoint{X, Y}))
    FWaitForCapture = false;
  // The row under the mouse is selected even with no button down. Outside the rows the result is
  // negative and the selection stays.
  const Integer I = ItemAtPos(TPoint{X, Y}, true);
  if (I >= 0 && I != ItemIndex()) SetItemIndex(I);
}

void TkxBarDropDownListBox::Click() {
  Inherited::Click();
  const Integer I = ItemIndex();
  if (I < 0 || !FCombo) return;
  // Shows the row in the editor only; the item takes it on the mouse release or on Enter.
  if (auto* C = dynamic_cast<TkxBarComboControl*>(FCombo->CurrentComboControl())) C->SetLocalItemIndex(I);
}

void TkxBarDropDownListBox::KeyDown(Word& Key, TShiftState Shift) {
  // Without a selected row the keys start from the top visible one, where FollowTypedText has put
  // the nearest entry.
  if (ItemIndex() < 0 && Count() > 0) SetItemIndex(TopIndex());
  Inherited::KeyDown(Key, Shift);
}

void TkxBarDropDownListBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  if (!FCombo) return;
  TgxCanvas* C = New<TgxCanvas>(Canvas());
  auto Done = Finally([&] { FreeObject(C); });
  TgxCanvas* Saved = FCombo->SetDrawingCanvas(C);
  Canvas()->FillRect(Rect);
  FCombo->DrawItem(Index, Rect, State);
  // Restored before the temporary canvas is freed at the end of the scope, so the combo does not
  // keep a pointer to it.
  FCombo->SetDrawingCanvas(Saved);
}

void TkxBarDropDownListBox::MeasureItem(Integer Index, Integer& Height) {
  if (FCombo) FCombo->MeasureItem(Index, Height);
}
