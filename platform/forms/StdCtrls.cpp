// Labels, edits and memos, and the group box.
#include "platform/forms/StdCtrlsEdit.h"
#include "platform/forms/StdCtrlsGroupBox.h"
#include "platform/forms/StdCtrlsLabel.h"
#include "platform/forms/StdCtrlsMemo.h"

#include "platform/forms/Forms.h"
#include "platform/runtime/Finally.h"
#include "platform/window/StdWindowClasses.h"

// --- TCustomLabel ----------------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(TCustomLabel)
KX_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
KX_MESSAGE(CM_FONTCHANGED, CMFontChanged)
KX_MESSAGE(CM_DIALOGCHAR, CMDialogChar)
KX_END_MESSAGE_MAP(TCustomLabel)

void TCustomLabel::Create(TComponent* AOwner) {
  // The base Create runs first, because it sets up what the lines below change.
  Inherited::Create(AOwner);
  FControlStyle.Include(csOpaque);
  FControlStyle.Include(csReplicatable);
  SetBounds(0, 0, 65, 17);
  FShowAccelChar = true;
  // The base setter is called by name to pass over this class's own SetAutoSize, which would
  // measure the text at once.
  Inherited::SetAutoSize(true);
}

void TCustomLabel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  // Alignment moves the text inside the box but not its measured size, so a repaint is enough and
  // AdjustBounds is not called.
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  // With automatic size on, the measured height depends on wrapping, so the bounds are worked out
  // anew before the repaint.
  AdjustBounds();
  Invalidate();
}

// Transparency has no field of its own: it is the absence of csOpaque in the control style, and
// Paint fills the background only when the label is not transparent.
void TCustomLabel::SetTransparent(bool Value) {
  if (Transparent() == Value) return;
  if (Value)
    FControlStyle.Exclude(csOpaque);
  else
    FControlStyle.Include(csOpaque);
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
  if (FShowAccelChar == Value) return;
  FShowAccelChar = Value;
  // An ampersand takes up room only when it is drawn as a character, so the flag changes the
  // text's width.
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
  FFocusControl = Value;
  // Asks to be told when the control is freed, so that Notification can drop the pointer.
  if (Value) FreeNotification(Value);
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  // Without this the label would keep a pointer to a freed control, and CMDialogChar would call
  // it.
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::SetAutoSize(bool Value) {
  Inherited::SetAutoSize(Value);
  // AdjustBounds returns at once when automatic size is off, so turning it off leaves the label at
  // its present size.
  AdjustBounds();
}

// Serves both measuring and drawing: with DT_CALCRECT nothing is drawn and Rect comes back with
// the text's size. Sharing one path keeps font and prefix handling the same for AdjustBounds and
// Paint.
void TCustomLabel::DoDrawText(TRect& Rect, UINT Flags) {
  String text = GetLabelText();
  // An empty text would measure no height, and a lone ampersand is taken as a prefix and shows
  // nothing. The added space gives either of them the height of a line.
  if ((Flags & DT_CALCRECT) && (text.empty() || (FShowAccelChar && text == u"&"))) text += u" ";
  if (!FShowAccelChar) Flags |= DT_NOPREFIX;
  Canvas()->Font()->Assign(Font());
  // The calls below go straight to the device context, so the canvas must have its handle made and
  // its font selected first; otherwise the text would be measured in another font.
  Canvas()->RequiredState({csHandleValid, csFontValid});
  HDC dc = Canvas()->Handle();
  SetBkMode(dc, TRANSPARENT);
  RECT r = Rect;
  if (!Enabled()) {
    // Disabled text looks engraved: a highlight copy one pixel right and down, then a shadow copy
    // over it at the true place. The second offset undoes the first, so the rectangle handed back
    // is not shifted.
    OffsetRect(&r, 1, 1);
    SetTextColor(dc, ColorToRGB(clBtnHighlight));
    DrawTextW(dc, text.c_str(), -1, &r, Flags);
    OffsetRect(&r, -1, -1);
    SetTextColor(dc, ColorToRGB(clBtnShadow));
  } else {
    SetTextColor(dc, ColorToRGB(Font()->Color()));
  }
  DrawTextW(dc, text.c_str(), -1, &r, Flags);
  Rect = r;
}

void TCustomLabel::Paint() {
  // Indexed by TAlignment, so the entries must keep that enum's order: left, right, centre.
  static const UINT kAlign[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  TRect rect = ClientRect();
  if (!Transparent()) {
    Canvas()->Brush()->SetColor(FaceColor());
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->FillRect(rect);
  }
  // The fill above leaves a solid brush; it is cleared so that the text does not get a background.
  Canvas()->Brush()->SetStyle(bsClear);
  UINT flags = DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0) | kAlign[FAlignment];
  if (FLayout != tlTop) {
    // Measures on a copy, because DT_CALCRECT overwrites the rectangle. In a label 40 high with
    // text 16 high dy is 24: bottom layout moves the top down by 24, centre layout by 12.
    TRect calc = rect;
    DoDrawText(calc, flags | DT_CALCRECT);
    Integer dy = rect.Height() - calc.Height();
    rect.Top += FLayout == tlBottom ? dy : dy / 2;
  }
  DoDrawText(rect, flags);
}

void TCustomLabel::AdjustBounds() {
  // While loading, properties arrive one by one, and measuring a half-read label would overwrite
  // the bounds being read.
  if (ComponentState().Contains(csLoading) || !AutoSize()) return;
  TRect rect = ClientRect();
  // Without wrapping the label's present width must not limit the line, so the box is made very
  // wide. With wrapping the present width stays the limit and the height follows from it.
  if (!FWordWrap) rect.Right = rect.Left + 4000;
  HDC dc = GetDC(nullptr);
  // The screen's device context is lent to the canvas for measuring, so no window is needed for
  // it. It must be taken off the canvas before it is released, or the canvas would keep a dead
  // handle.
  Canvas()->SetHandle(dc);
  DoDrawText(rect, DT_EXPANDTABS | DT_CALCRECT | (FWordWrap ? DT_WORDBREAK : 0));
  Canvas()->SetHandle(nullptr);
  ReleaseDC(nullptr, dc);
  Integer x = Left();
  // Keeps the edge or centre the text is aligned to in place. With Left 100, a width of 65 and
  // text 45 wide, a right-aligned label moves to 120 and still ends at 165; a centred one moves to
  // 110.
  if (FAlignment == taRightJustify) x += Width() - rect.Right;
  if (FAlignment == taCenter) x += (Width() - rect.Right) / 2;
  SetBounds(x, Top(), rect.Right, rect.Bottom);
}

void TCustomLabel::CMTextChanged(TMessage&) {
  // The repaint is asked for separately, because AdjustBounds does nothing without automatic size
  // and the new text may also measure the same.
  Invalidate();
  AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& Message) {
  // The inherited handling of the font change comes first; the text is then measured in the new
  // font.
  InheritedMessage(TCustomLabel::StaticClass(), Message);
  AdjustBounds();
}

void TCustomLabel::CMDialogChar(TMessage& Message) {
  // A label cannot take the focus itself, so its accelerator is of use only when there is a
  // control to pass the focus to and that control can take it now.
  if (FFocusControl && Enabled() && FShowAccelChar && FFocusControl->CanFocus()) {
    Char key = static_cast<Char>(Message.CharCode());
    Char hot = 0;
    String caption = Caption();
    // Finds the character after the first single ampersand. A doubled one stands for the character
    // itself and is skipped as a pair: "Save && &Exit" gives E. Stopping one short of the end
    // keeps a trailing ampersand from reading past the text.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i)
      if (caption[i] == u'&') {
        if (caption[i + 1] == u'&') {
          ++i;
          continue;
        }
        hot = caption[i + 1];
        break;
      }
    // Only a to z are folded, so an accelerator outside those letters must match exactly.
    auto upper = [](Char c) { return (c >= u'a' && c <= u'z') ? static_cast<Char>(c - 32) : c; };
    if (hot && upper(hot) == upper(key)) {
      FFocusControl->SetFocus();
      // A non-zero result marks the key as used.
      Message.Result = 1;
    }
  }
}

// --- TCustomEdit -----------------------------------------------------------------------------------

namespace {

// The edit window's style for each letter case.
const DWORD kEditCase[] = {0, ES_UPPERCASE, ES_LOWERCASE};

} // namespace

KX_BEGIN_MESSAGE_MAP(TCustomEdit)
KX_MESSAGE(CN_COMMAND, CNCommand)
KX_MESSAGE(CM_ENTER, CMEnter)
KX_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
KX_END_MESSAGE_MAP(TCustomEdit)

void TCustomEdit::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // The set is replaced, not added to, so styles the base class put in do not carry over unless
  // listed here.
  FControlStyle = {csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight};
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  FAutoSelect = true;
  FHideSelection = true;
  FBorderStyle = bsSingle;
}

void TCustomEdit::CreateParams(TCreateParams& Params) {
  // The window classes are registered before CreateSubClass builds on the edit class.
  KxRegisterStdWindowClasses();
  Inherited::CreateParams(Params);
  CreateSubClass(Params, WC_EDIT);
  static const DWORD kAlign[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
  // Both tables are indexed by their enum's value, so their entries must keep the enum's order.
  Params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL | kAlign[FAlignment] | kEditCase[FCharCase];
  if (!FHideSelection) Params.Style |= ES_NOHIDESEL;
  if (FReadOnly) Params.Style |= ES_READONLY;
  if (FNumbersOnly) Params.Style |= ES_NUMBER;
  if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::CreateWnd() {
  // Filling the new window with its text can raise EN_CHANGE. The flag makes CNCommand ignore
  // that, so making a window is not reported as a change by the user; Finally clears it even when
  // creation throws.
  FCreating = true;
  {
    auto Cleanup = Finally([&] { FCreating = false; });
    Inherited::CreateWnd();
  }
  HWND h = WindowHandle();
  // A new window knows nothing of what was set before it existed, so the stored limit, password
  // character, selection and modified flag are sent to it now. A limit of 0 asks for the control's
  // own maximum.
  SendMessageW(h, EM_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
  if (FPasswordChar) SendMessageW(h, EM_SETPASSWORDCHAR, FPasswordChar, 0);
  SendMessageW(h, EM_SETSEL, static_cast<WPARAM>(FSelStart), FSelStart + FSelLength);
  SendMessageW(h, EM_SETMODIFY, FModified, 0);
}

void TCustomEdit::DestroyWnd() {
  if (HandleAllocated()) {
    // The getters ask the window while it exists, so their answers must be stored before it goes.
    // CreateWnd puts them back, which lets a setter call RecreateWnd without losing the selection
    // or the modified flag.
    FModified = Modified();
    FSelStart = SelStart();
    FSelLength = SelLength();
  }
  Inherited::DestroyWnd();
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::CNCommand(TMessage& Message) {
  // The notification code is in the high word of WParam.
  if (HIWORD(Message.WParam) == EN_CHANGE && !FCreating) Change();
}

void TCustomEdit::CMEnter(TMessage& Message) {
  // Selecting everything suits entry by keyboard. With the left button down the click is about to
  // place the caret, and in a multi-line edit one key would replace the whole text, so both are
  // left out.
  if (FAutoSelect && !FControlState.Contains(csLButtonDown) &&
      !(GetWindowLongPtrW(Handle(), GWL_STYLE) & ES_MULTILINE))
    SelectAll();
  InheritedMessage(TCustomEdit::StaticClass(), Message);
}

void TCustomEdit::CMTextChanged(TMessage& Message) {
  InheritedMessage(TCustomEdit::StaticClass(), Message);
  // With a window the change is reported by EN_CHANGE; calling Change here too would report it
  // twice.
  if (!HandleAllocated()) Change();
}

void TCustomEdit::Clear() {
  SetText(String());
}

void TCustomEdit::SelectAll() {
  // The range 0 to -1 means the whole text to EM_SETSEL.
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

void TCustomEdit::ClearSelection() {
  SendMessageW(Handle(), WM_CLEAR, 0, 0);
}

void TCustomEdit::CopyToClipboard() {
  SendMessageW(Handle(), WM_COPY, 0, 0);
}

void TCustomEdit::CutToClipboard() {
  SendMessageW(Handle(), WM_CUT, 0, 0);
}

void TCustomEdit::PasteFromClipboard() {
  SendMessageW(Handle(), WM_PASTE, 0, 0);
}

void TCustomEdit::Undo() {
  SendMessageW(Handle(), EM_UNDO, 0, 0);
}

bool TCustomEdit::CanUndo() {
  return HandleAllocated() && SendMessageW(Handle(), EM_CANUNDO, 0, 0) != 0;
}

Integer TCustomEdit::SelStart() {
  if (!HandleAllocated()) return FSelStart;
  DWORD start = 0, end = 0;
  // The positions are read through pointers, because the message's return value has room for only
  // 16 bits of each.
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<Integer>(start);
}

void TCustomEdit::SetSelStart(Integer Value) {
  FSelStart = Value;
  // Setting the start drops the selection to a bare caret, so SetSelStart must come before
  // SetSelLength.
  FSelLength = 0;
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(Value), Value);
}

Integer TCustomEdit::SelLength() {
  if (!HandleAllocated()) return FSelLength;
  DWORD start = 0, end = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<Integer>(end - start);
}

void TCustomEdit::SetSelLength(Integer Value) {
  FSelLength = Value;
  if (!HandleAllocated()) return;
  // The start is taken from the window, which may have moved on since FSelStart was stored. With
  // the start at 3, a length of 4 selects 3 up to 7.
  Integer start = SelStart();
  SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(start), start + Value);
  SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
}

String TCustomEdit::SelText() {
  Integer start = SelStart(), length = SelLength();
  // Selection positions count from 0 and Copy counts from 1: in "Hello" a start of 1 and a length
  // of 3 give "ell".
  return Copy(Text(), start + 1, length);
}

void TCustomEdit::SetSelText(const String& Value) {
  // Replaces the selection, or inserts at the caret when nothing is selected. The 0 means that the
  // edit cannot undo it.
  SendMessageW(Handle(), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(Value.c_str()));
}

bool TCustomEdit::Modified() {
  return HandleAllocated() ? SendMessageW(Handle(), EM_GETMODIFY, 0, 0) != 0 : FModified;
}

void TCustomEdit::SetModified(bool Value) {
  FModified = Value;
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETMODIFY, Value, 0);
}

void TCustomEdit::SetMaxLength(Integer Value) {
  FMaxLength = Value;
  // The limit holds for what the user enters; a longer text already there is not cut.
  if (HandleAllocated()) SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(Value), 0);
}

void TCustomEdit::SetReadOnly(bool Value) {
  // The field is kept even when the window is told directly, because CreateParams reads it for the
  // next window.
  FReadOnly = Value;
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETREADONLY, Value, 0);
}

void TCustomEdit::SetPasswordChar(Char Value) {
  // A zero character means that the text shows as it is.
  if (FPasswordChar == Value) return;
  FPasswordChar = Value;
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETPASSWORDCHAR, Value, 0);
}

void TCustomEdit::SetCharCase(TEditCharCase Value) {
  if (FCharCase == Value) return;
  FCharCase = Value;
  if (!HandleAllocated()) return;
  // The edit window takes its letter case as a style changed in place: it keeps its text, selection,
  // focus and undo step, and what comes in from now on comes in the new case.
  const LONG_PTR AStyle =
      GetWindowLongPtrW(Handle(), GWL_STYLE) & ~static_cast<LONG_PTR>(ES_UPPERCASE | ES_LOWERCASE);
  // Both case bits were cleared above, so the plain case, which has no bit of its own, takes
  // effect too.
  SetWindowLongPtrW(Handle(), GWL_STYLE, AStyle | static_cast<LONG_PTR>(kEditCase[Value]));
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // The border is set in CreateParams, so a new value needs a new window; the setters below do the
  // same for their styles.
  RecreateWnd();
}

void TCustomEdit::SetHideSelection(bool Value) {
  if (FHideSelection == Value) return;
  FHideSelection = Value;
  RecreateWnd();
}

void TCustomEdit::SetNumbersOnly(bool Value) {
  if (FNumbersOnly == Value) return;
  FNumbersOnly = Value;
  RecreateWnd();
}

void TCustomEdit::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  RecreateWnd();
}

// --- TMemoStrings and TCustomMemo ------------------------------------------------------------------

std::vector<String> TMemoStrings::Lines() {
  // The memo's text is the only store, and it is split anew on each call, so a loop over Get
  // splits the whole text once per line.
  std::vector<String> lines;
  String text = FMemo->Text();
  // An empty text has no lines, not one empty line.
  if (text.empty()) return lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find_first_of(u"\r\n", start);
    if (end == String::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // A carriage return with a line feed counts as one break, and either alone counts too. In
    // "a\r\nb" the break is at 1 and the next line starts at 3.
    start = end + ((text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ? 2 : 1);
    // A break at the very end closes the last line and starts no other: "a\r\n" is one line.
    if (start >= text.size()) break;
  }
  return lines;
}

// A line break ends each line but the last, and the last too when it is empty: read back, a text that ends
// with a break has no empty line after it, so an empty last line needs a break of its own.
void TMemoStrings::SetLines(const std::vector<String>& Lines) {
  String text;
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    if (i) text += u"\r\n";
    text += Lines[i];
  }
  // The lines "a" and "" become "a\r\n\r\n", which Lines splits into the same two; with one break
  // the empty line would be lost.
  if (!Lines.empty() && Lines.back().empty()) text += u"\r\n";
  FMemo->SetText(text);
}

String TMemoStrings::Get(Integer Index) {
  auto lines = Lines();
  // Reading outside the list gives an empty string, while Put, Insert and Delete report an error.
  if (Index < 0 || Index >= static_cast<Integer>(lines.size())) return String();
  return lines[static_cast<std::size_t>(Index)];
}

Integer TMemoStrings::GetCount() {
  return static_cast<Integer>(Lines().size());
}

void TMemoStrings::Put(Integer Index, const String& S) {
  auto lines = Lines();
  if (Index < 0 || Index >= static_cast<Integer>(lines.size()))
    Error(u"List index out of bounds (%d)", Index);
  // A string that itself holds a break becomes several lines when the text is next split.
  lines[static_cast<std::size_t>(Index)] = S;
  SetLines(lines);
}

void TMemoStrings::Insert(Integer Index, const String& S) {
  auto lines = Lines();
  // An index equal to the count is allowed and appends.
  if (Index < 0 || Index > static_cast<Integer>(lines.size())) Error(u"List index out of bounds (%d)", Index);
  lines.insert(lines.begin() + Index, S);
  SetLines(lines);
  if (FMemo->HandleAllocated()) {
    // The caret goes to the end, as after typing, so that the newest line shows.
    SendMessageW(FMemo->Handle(), EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);
    SendMessageW(FMemo->Handle(), EM_SCROLLCARET, 0, 0);
  }
}

void TMemoStrings::Delete(Integer Index) {
  auto lines = Lines();
  if (Index < 0 || Index >= static_cast<Integer>(lines.size()))
    Error(u"List index out of bounds (%d)", Index);
  lines.erase(lines.begin() + Index);
  SetLines(lines);
}

void TMemoStrings::Clear() {
  FMemo->SetText(String());
}

String TMemoStrings::GetTextStr() {
  return FMemo->Text();
}

void TMemoStrings::SetTextStr(const String& Value) {
  FMemo->SetText(Value);
}

void TMemoStrings::SetUpdateState(bool Updating) {
  if (FMemo->HandleAllocated()) {
    // Painting is held back during a batch of changes, since each of them replaces the whole text.
    // The refresh afterwards shows what was not painted meanwhile.
    SendMessageW(FMemo->Handle(), WM_SETREDRAW, !Updating, 0);
    if (!Updating) FMemo->Refresh();
  }
}

void TCustomMemo::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // The base Create has made a one-line edit of fixed height; the size, automatic sizing and
  // csFixedHeight are undone here.
  SetBounds(Left(), Top(), 185, 89);
  SetAutoSize(false);
  FControlStyle.Exclude(csFixedHeight);
  FWordWrap = true;
  FWantReturns = true;
  FLines = New<TMemoStrings>(this);
}

void TCustomMemo::Destroy() {
  // The strings point back to this memo, so they go before it is torn down.
  FreeAndNil(FLines);
  Inherited::Destroy();
}

void TCustomMemo::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  static const DWORD kBars[] = {0, WS_HSCROLL, WS_VSCROLL, WS_HSCROLL | WS_VSCROLL};
  Params.Style |= ES_MULTILINE | kBars[FScrollBars];
  // The edit base always asks for sideways scrolling, which stops a multi-line edit from wrapping.
  // It is taken out and put back only without word wrap or with a horizontal bar, so such a bar
  // turns wrapping off whatever FWordWrap says.
  Params.Style &= ~ES_AUTOHSCROLL;
  if (!FWordWrap || FScrollBars == ssHorizontal || FScrollBars == ssBoth) Params.Style |= ES_AUTOHSCROLL;
  if (FWantReturns) Params.Style |= ES_WANTRETURN;
}

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
  if (FScrollBars == Value) return;
  FScrollBars = Value;
  RecreateWnd();
}

void TCustomMemo::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  RecreateWnd();
}

void TCustomMemo::KeyPress(Char& Key) {
  // The inherited handling sees the key first, before Enter or Tab is cleared when the memo does
  // not want it.
  Inherited::KeyPress(Key);
  if ((Key == u'\r' && !FWantReturns) || (Key == u'\t' && !FWantTabs)) Key = 0;
}

TPoint TCustomMemo::CaretPos() {
  DWORD start = 0, end = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  Integer line = static_cast<Integer>(SendMessageW(Handle(), EM_LINEFROMCHAR, end, 0));
  Integer first = static_cast<Integer>(SendMessageW(Handle(), EM_LINEINDEX, static_cast<WPARAM>(line), 0));
  return TPoint(static_cast<Integer>(end) - first, line);
}

void TCustomMemo::SetCaretPos(const TPoint& Value) {
  // The reverse of CaretPos: X 2, Y 1 in the same text gives 4 + 2 = 6. The line must exist, as
  // EM_LINEINDEX answers -1 for one past the end.
  LRESULT first = SendMessageW(Handle(), EM_LINEINDEX, static_cast<WPARAM>(Value.Y), 0);
  SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(first + Value.X), first + Value.X);
}

// --- TCustomGroupBox -------------------------------------------------------------------------------

void TCustomGroupBox::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents,     csSetCaption,
                   csDoubleClicks,    csReplicatable, csParentBackground};
  SetBounds(0, 0, 185, 105);
}

void TCustomGroupBox::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // Without these class styles a change of size does not repaint the whole window, which lessens
  // flicker.
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TCustomGroupBox::AdjustClientRect(TRect& Rect) {
  Inherited::AdjustClientRect(Rect);
  // TextHeight measures in the canvas's font, so the control's font is assigned first, here and in
  // Paint.
  Canvas()->Font()->Assign(Font());
  Integer h = Canvas()->TextHeight(u"0");
  // Keeps child controls clear of the caption and the frame. With text 13 high, a box of 185 by
  // 105 leaves 1, 13 to 184, 104.
  Rect.Top += h;
  Rect.Left += 1;
  Rect.Right -= 1;
  Rect.Bottom -= 1;
  // A box lower than its caption must not give a rectangle of negative height.
  if (Rect.Bottom < Rect.Top) Rect.Bottom = Rect.Top;
}

void TCustomGroupBox::Paint() {
  Canvas()->Font()->Assign(Font());
  Integer h = Canvas()->TextHeight(u"0");
  TRect r = ClientRect();
  Canvas()->Brush()->SetColor(FaceColor());
  Canvas()->Brush()->SetStyle(bsSolid);
  Canvas()->FillRect(r);
  // The frame starts half a text height down, so its top line runs through the middle of the
  // caption.
  RECT frame = Rect(0, h / 2, r.Right, r.Bottom);
  DrawEdge(Canvas()->Handle(), &frame, EDGE_ETCHED, BF_RECT);
  String text = Caption();
  if (!text.empty()) {
    RECT t = Rect(8, 0, 8, h);
    Canvas()->RequiredState({csHandleValid, csFontValid, csBrushValid});
    // Measures the caption: the rectangle starts with no width and DT_CALCRECT widens it.
    DrawTextW(Canvas()->Handle(), text.c_str(), -1, &t, DT_CALCRECT | DT_SINGLELINE);
    // Clears a gap in the frame line, two pixels wider than the text on each side. A caption 40
    // wide spans 8 to 48 and the gap 6 to 50. The frame must be drawn before this and the text
    // after it.
    t.left -= 2;
    t.right += 2;
    Canvas()->FillRect(t);
    t.left += 2;
    SetBkMode(Canvas()->Handle(), TRANSPARENT);
    SetTextColor(Canvas()->Handle(), ColorToRGB(Enabled() ? Font()->Color() : clGrayText));
    DrawTextW(Canvas()->Handle(), text.c_str(), -1, &t, DT_SINGLELINE);
  }
}
