// List boxes, and the item lists they share with combo boxes.
#include "platform/forms/StdCtrlsListBox.h"
#include "platform/forms/Forms.h"
#include "platform/window/StdWindowClasses.h"

// --- TListControlStrings ---------------------------------------------------------------------------

void TListControlStrings::Create(TWinControl* AOwner, bool AIsCombo) {
  FOwner = AOwner;
  FIsCombo = AIsCombo;
  FSaved = New<TStringList>();
}

void TListControlStrings::Destroy() {
  FreeAndNil(FSaved);
  Inherited::Destroy();
}

HWND TListControlStrings::Window() {
  // Null is the signal to work on FSaved instead. HandleAllocated is asked first, so Handle() is
  // called only when a window exists.
  return FOwner->HandleAllocated() ? FOwner->Handle() : nullptr;
}

// Lets the methods be written once with LB_ messages. A combo box has different numbers for the
// same actions, so each LB_ message sent through here needs its own case; one without a case goes
// out unchanged.
UINT TListControlStrings::Msg(UINT ListMsg) const {
  if (!FIsCombo) return ListMsg;
  switch (ListMsg) {
  case LB_ADDSTRING:
    return CB_ADDSTRING;
  case LB_INSERTSTRING:
    return CB_INSERTSTRING;
  case LB_DELETESTRING:
    return CB_DELETESTRING;
  case LB_RESETCONTENT:
    return CB_RESETCONTENT;
  case LB_GETCOUNT:
    return CB_GETCOUNT;
  case LB_GETTEXT:
    return CB_GETLBTEXT;
  case LB_GETTEXTLEN:
    return CB_GETLBTEXTLEN;
  case LB_GETITEMDATA:
    return CB_GETITEMDATA;
  case LB_SETITEMDATA:
    return CB_SETITEMDATA;
  case LB_FINDSTRINGEXACT:
    return CB_FINDSTRINGEXACT;
  default:
    return ListMsg;
  }
}

String TListControlStrings::Get(Integer Index) {
  HWND h = Window();
  if (!h) return FSaved->Get(Index);
  LRESULT len = SendMessageW(h, Msg(LB_GETTEXTLEN), static_cast<WPARAM>(Index), 0);
  if (len < 0) Error(u"List index out of bounds (%d)", Index);
  // The window writes a terminating null after the text, hence one extra character. For "one" the
  // length is 3, the buffer holds 4, and the later resize cuts it back to 3.
  String s(static_cast<std::size_t>(len) + 1, u'\0');
  SendMessageW(h, Msg(LB_GETTEXT), static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(s.data()));
  s.resize(static_cast<std::size_t>(len));
  return s;
}

Integer TListControlStrings::GetCount() {
  HWND h = Window();
  return h ? static_cast<Integer>(SendMessageW(h, Msg(LB_GETCOUNT), 0, 0)) : FSaved->Count();
}

TObject* TListControlStrings::GetObject(Integer Index) {
  HWND h = Window();
  if (!h) return FSaved->Objects(Index);
  LRESULT r = SendMessageW(h, Msg(LB_GETITEMDATA), static_cast<WPARAM>(Index), 0);
  // LB_ERR is -1, which could also be the stored item data, so the index is checked before the
  // result is treated as a failure.
  if (r == LB_ERR && (Index < 0 || Index >= GetCount())) Error(u"List index out of bounds (%d)", Index);
  return reinterpret_cast<TObject*>(r);
}

void TListControlStrings::PutObject(Integer Index, TObject* AObject) {
  HWND h = Window();
  if (!h) {
    FSaved->SetObjects(Index, AObject);
    return;
  }
  if (Index < 0 || Index >= GetCount()) Error(u"List index out of bounds (%d)", Index);
  SendMessageW(h, Msg(LB_SETITEMDATA), static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(AObject));
}

void TListControlStrings::Put(Integer Index, const String& S) {
  // The object must be fetched before Delete, which removes it together with the row. There is no
  // message here that replaces text in place, so the row is deleted and inserted again at the same
  // index.
  TObject* obj = GetObject(Index);
  Delete(Index);
  InsertObject(Index, S, obj);
}

Integer TListControlStrings::Add(const String& S) {
  HWND h = Window();
  if (!h) return FSaved->Add(S);
  LRESULT r = SendMessageW(h, Msg(LB_ADDSTRING), 0, reinterpret_cast<LPARAM>(S.c_str()));
  // Catches both LB_ERR (-1) and LB_ERRSPACE (-2). Otherwise the result is the row the window
  // chose, which in a sorted list need not be the last.
  if (r < 0) throw EListError(u"Insufficient space in the list");
  return static_cast<Integer>(r);
}

void TListControlStrings::Insert(Integer Index, const String& S) {
  HWND h = Window();
  if (!h) {
    FSaved->Insert(Index, S);
    return;
  }
  // Index equal to the count is allowed and appends. The check also stops -1, which
  // LB_INSERTSTRING itself would take as "add at the end".
  if (Index < 0 || Index > GetCount()) Error(u"List index out of bounds (%d)", Index);
  SendMessageW(h, Msg(LB_INSERTSTRING), static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(S.c_str()));
}

void TListControlStrings::Delete(Integer Index) {
  HWND h = Window();
  if (!h) {
    FSaved->Delete(Index);
    return;
  }
  if (Index < 0 || Index >= GetCount()) Error(u"List index out of bounds (%d)", Index);
  SendMessageW(h, Msg(LB_DELETESTRING), static_cast<WPARAM>(Index), 0);
}

void TListControlStrings::Clear() {
  HWND h = Window();
  if (!h) {
    FSaved->Clear();
    return;
  }
  SendMessageW(h, Msg(LB_RESETCONTENT), 0, 0);
}

Integer TListControlStrings::IndexOf(const String& S) {
  HWND h = Window();
  if (!h) return FSaved->IndexOf(S);
  // A start of -1 searches the whole list from its first row. The message returns -1 when nothing
  // matches, which is passed on as the "not found" index.
  return static_cast<Integer>(
      SendMessageW(h, Msg(LB_FINDSTRINGEXACT), static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(S.c_str())));
}

void TListControlStrings::WindowCreated(HWND Wnd) {
  for (Integer i = 0; i < FSaved->Count(); ++i) {
    LRESULT at =
        SendMessageW(Wnd, Msg(LB_ADDSTRING), 0, reinterpret_cast<LPARAM>(FSaved->Strings(i).c_str()));
    // The data goes to the row the window reported, not to row i, because a sorted window
    // reorders. With "b" and "a" saved, "b" lands at 0, then "a" also at 0, pushing "b" to 1;
    // using i would put the object of "a" on "b".
    SendMessageW(Wnd, Msg(LB_SETITEMDATA), static_cast<WPARAM>(at),
                 reinterpret_cast<LPARAM>(FSaved->Objects(i)));
  }
  // From here on the window holds the items, and FSaved stays empty until WindowDestroying fills
  // it again.
  FSaved->Clear();
}

// Must run while the owner still has its handle: Get and GetObject look the window up again
// through Window(), and without one they would read FSaved, the very list being filled.
void TListControlStrings::WindowDestroying(HWND Wnd) {
  FSaved->Clear();
  Integer n = static_cast<Integer>(SendMessageW(Wnd, Msg(LB_GETCOUNT), 0, 0));
  for (Integer i = 0; i < n; ++i)
    FSaved->AddObject(Get(i), GetObject(i));
}

// --- TCustomListBox --------------------------------------------------------------------------------

namespace {
// Translates the ODS_ bits of a draw message into the set handed to DrawItem. Bits not tested here
// are dropped, so odHotLight, odInactive, odNoAccel and odNoFocusRect do not come from this
// function.
TOwnerDrawState OwnerDrawState(UINT ItemState) {
  TOwnerDrawState s;
  if (ItemState & ODS_SELECTED) s.Include(odSelected);
  if (ItemState & ODS_GRAYED) s.Include(odGrayed);
  if (ItemState & ODS_DISABLED) s.Include(odDisabled);
  if (ItemState & ODS_CHECKED) s.Include(odChecked);
  if (ItemState & ODS_FOCUS) s.Include(odFocused);
  if (ItemState & ODS_DEFAULT) s.Include(odDefault);
  if (ItemState & ODS_COMBOBOXEDIT) s.Include(odComboBoxEdit);
  return s;
}
} // namespace

KX_BEGIN_MESSAGE_MAP(TCustomListBox)
KX_MESSAGE(CN_COMMAND, CNCommand)
KX_MESSAGE(CN_DRAWITEM, CNDrawItem)
KX_MESSAGE(CN_MEASUREITEM, CNMeasureItem)
KX_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDblClk)
KX_END_MESSAGE_MAP(TCustomListBox)

void TCustomListBox::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FControlStyle = {csSetCaption, csDoubleClicks, csOpaque};
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  FItems = New<TListControlStrings>(static_cast<TWinControl*>(this), false);
  FFiledItems = New<TFiledStrings>(FItems);
  FCanvas = New<TControlCanvas>();
  static_cast<TControlCanvas*>(FCanvas)->SetControl(this);
  FItemHeight = 16;
  FExtendedSelect = true;
}

void TCustomListBox::Destroy() {
  FreeAndNil(FCanvas);
  // The items outlive the inherited Destroy because DestroyWnd, if it runs during it, moves the
  // window's rows into FItems. FFiledItems was built over FItems and so goes before it.
  Inherited::Destroy();
  FreeAndNil(FFiledItems);
  FreeAndNil(FItems);
}

void TCustomListBox::CreateParams(TCreateParams& Params) {
  KxRegisterStdWindowClasses();
  Inherited::CreateParams(Params);
  CreateSubClass(Params, WC_LISTBOX);
  // LBS_NOTIFY makes the window send the notifications that CNCommand handles. LBS_HASSTRINGS
  // makes an owner-drawn list keep its text, which Get needs to read it back.
  Params.Style |= WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
  if (FSorted) Params.Style |= LBS_SORT;
  // FExtendedSelect has an effect only together with FMultiSelect; alone it sets no style bit.
  if (FMultiSelect) Params.Style |= FExtendedSelect ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
  if (FStyle == lbOwnerDrawFixed || FStyle == lbVirtualOwnerDraw) Params.Style |= LBS_OWNERDRAWFIXED;
  if (FStyle == lbOwnerDrawVariable) Params.Style |= LBS_OWNERDRAWVARIABLE;
  if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TCustomListBox::CreateWnd() {
  Inherited::CreateWnd();
  HWND h = WindowHandle();
  if (FStyle != lbStandard) SendMessageW(h, LB_SETITEMHEIGHT, 0, FItemHeight);
  // The rows have to be in place before the top index and the selection are restored, since both
  // refer to rows by number.
  static_cast<TListControlStrings*>(FItems)->WindowCreated(h);
  SendMessageW(h, LB_SETTOPINDEX, static_cast<WPARAM>(FTopIndex), 0);
  if (!FMultiSelect) SendMessageW(h, LB_SETCURSEL, static_cast<WPARAM>(FItemIndex), 0);
}

void TCustomListBox::DestroyWnd() {
  if (HandleAllocated()) {
    // Position and selection are read while the window can still answer; CreateWnd puts them back
    // into the next one.
    FItemIndex = ItemIndex();
    FTopIndex = TopIndex();
    static_cast<TListControlStrings*>(FItems)->WindowDestroying(WindowHandle());
  }
  Inherited::DestroyWnd();
}

Integer TCustomListBox::ItemIndex() {
  if (!HandleAllocated()) return FItemIndex;
  if (FMultiSelect) return static_cast<Integer>(SendMessageW(Handle(), LB_GETCARETINDEX, 0, 0));
  return static_cast<Integer>(SendMessageW(Handle(), LB_GETCURSEL, 0, 0));
}

void TCustomListBox::SetItemIndex(Integer Value) {
  // Stored even without a window, so that CreateWnd can apply it. With multiple selection the
  // index is the caret row, and setting it sends no selection message.
  FItemIndex = Value;
  if (!HandleAllocated() || ItemIndex() == Value) return;
  if (FMultiSelect)
    SendMessageW(Handle(), LB_SETCARETINDEX, static_cast<WPARAM>(Value), 0);
  else
    SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(Value), 0);
}

void TCustomListBox::SetMultiSelect(bool Value) {
  if (FMultiSelect == Value) return;
  FMultiSelect = Value;
  RecreateWnd();
}

void TCustomListBox::SetExtendedSelect(bool Value) {
  if (FExtendedSelect == Value) return;
  FExtendedSelect = Value;
  RecreateWnd();
}

bool TCustomListBox::Selected(Integer Index) {
  LRESULT r = SendMessageW(Handle(), LB_GETSEL, static_cast<WPARAM>(Index), 0);
  if (r < 0) throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
  return r != 0;
}

void TCustomListBox::SetSelected(Integer Index, bool Value) {
  if (FMultiSelect) {
    if (SendMessageW(Handle(), LB_SETSEL, Value, Index) < 0)
      throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
  } else if (Value) {
    // In a single-selection list, selecting a row replaces the current one. Deselecting acts only
    // if Index is the current row; for another row it does nothing.
    SetItemIndex(Index);
  } else if (ItemIndex() == Index) {
    SetItemIndex(-1);
  }
}

Integer TCustomListBox::SelCount() {
  if (!FMultiSelect) return ItemIndex() >= 0 ? 1 : 0;
  return static_cast<Integer>(SendMessageW(Handle(), LB_GETSELCOUNT, 0, 0));
}

void TCustomListBox::ClearSelection() {
  if (FMultiSelect)
    SendMessageW(Handle(), LB_SETSEL, FALSE, -1);
  else
    SetItemIndex(-1);
}

void TCustomListBox::SelectAll() {
  if (FMultiSelect) SendMessageW(Handle(), LB_SETSEL, TRUE, -1);
}

void TCustomListBox::DeleteSelected() {
  // Goes from the last row to the first so that a deletion shifts only rows already visited. Going
  // up with rows 1 and 2 selected, deleting 1 would move 2 into its place and the loop would skip
  // it.
  for (Integer i = Count() - 1; i >= 0; --i)
    if (Selected(i)) FItems->Delete(i);
}

void TCustomListBox::SetSorted(bool Value) {
  if (FSorted == Value) return;
  // The sort order is a window style that CreateParams reads from this field, so the field must
  // change before the window is rebuilt.
  FSorted = Value;
  RecreateWnd();
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  RecreateWnd();
}

Integer TCustomListBox::ItemHeight() {
  // A standard list takes its row height from the window; other styles, or no window, give the
  // stored value.
  if (HandleAllocated() && FStyle == lbStandard)
    return static_cast<Integer>(SendMessageW(Handle(), LB_GETITEMHEIGHT, 0, 0));
  return FItemHeight;
}

void TCustomListBox::SetItemHeight(Integer Value) {
  if (Value <= 0 || FItemHeight == Value) return;
  FItemHeight = Value;
  // A variable-height list measures each row from FItemHeight; its window's heights are its rows'.
  if (HandleAllocated() && FStyle != lbStandard && FStyle != lbOwnerDrawVariable) {
    SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, Value);
    Invalidate();
  }
}

Integer TCustomListBox::TopIndex() {
  return HandleAllocated() ? static_cast<Integer>(SendMessageW(Handle(), LB_GETTOPINDEX, 0, 0)) : FTopIndex;
}

void TCustomListBox::SetTopIndex(Integer Value) {
  FTopIndex = Value;
  if (HandleAllocated()) SendMessageW(Handle(), LB_SETTOPINDEX, static_cast<WPARAM>(Value), 0);
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
}

TRect TCustomListBox::ItemRect(Integer Index) {
  RECT r{};
  if (SendMessageW(Handle(), LB_GETITEMRECT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&r)) < 0) {
    // When the window has no rectangle for the row, one is worked out from the row height. With
    // top row 2 and height 16, row 5 spans 48 to 64.
    Integer h = ItemHeight();
    TRect c = ClientRect();
    return Rect(0, (Index - TopIndex()) * h, c.Right, (Index - TopIndex() + 1) * h);
  }
  return r;
}

Integer TCustomListBox::ItemAtPos(const TPoint& Pos, bool Existing) {
  TRect c = ClientRect();
  if (!c.Contains(Pos)) return Existing ? -1 : Count();
  LRESULT r = SendMessageW(Handle(), LB_ITEMFROMPOINT, 0, PointToLParam(Pos));
  Integer index = LOWORD(static_cast<DWORD_PTR>(r));
  // A nonzero high word marks a miss. With Existing false a miss gives Count(), so 3 for a list of
  // three items, one past the last valid index.
  if (HIWORD(static_cast<DWORD_PTR>(r)) != 0) return Existing ? -1 : Count();
  return index;
}

void TCustomListBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  // A handler replaces the default drawing completely, including the background fill.
  if (OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  FCanvas->FillRect(Rect);
  if (Index < Count()) FCanvas->TextOut(Rect.Left + 2, Rect.Top, FItems->Strings(Index));
}

void TCustomListBox::MeasureItem(Integer Index, Integer& Height) {
  if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

void TCustomListBox::CNMeasureItem(TMessage& Message) {
  auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
  Integer h = FItemHeight;
  MeasureItem(static_cast<Integer>(m->itemID), h);
  // Keeps the height at 1 or more: a handler's -5 would otherwise turn into a huge unsigned
  // number.
  m->itemHeight = static_cast<UINT>(std::max<Integer>(1, h));
  Message.Result = 1;
}

void TCustomListBox::CNDrawItem(TMessage& Message) {
  auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam);
  TOwnerDrawState state = OwnerDrawState(d->itemState);
  // The canvas borrows the message's device context for this one row. Font and brush are assigned
  // afresh each time, so highlight colours from a selected row do not carry over to the next.
  FCanvas->SetHandle(d->hDC);
  FCanvas->Font()->Assign(Font());
  FCanvas->Brush()->Assign(Brush());
  FCanvas->Brush()->SetStyle(bsSolid);
  if (state.Contains(odSelected)) {
    FCanvas->Brush()->SetColor(clHighlight);
    FCanvas->Font()->SetColor(clHighlightText);
  }
  TRect r = d->rcItem;
  // An empty list that has the focus sends item -1, as an unsigned value; the cast makes it
  // negative again, and only the background is filled.
  if (static_cast<Integer>(d->itemID) >= 0)
    DrawItem(static_cast<Integer>(d->itemID), r, state);
  else
    FCanvas->FillRect(r);
  if (state.Contains(odFocused)) {
    RECT fr = d->rcItem;
    DrawFocusRect(d->hDC, &fr);
  }
  // Lets go of the device context, which belongs to the sender and must not be used after this
  // message.
  FCanvas->SetHandle(nullptr);
  Message.Result = 1;
}

void TCustomListBox::CNCommand(TMessage& Message) {
  // The notification code sits in the high word of WParam; codes other than these two are ignored.
  switch (HIWORD(Message.WParam)) {
  case LBN_SELCHANGE:
    Inherited::Changed();
    Click();
    break;
  case LBN_DBLCLK:
    DblClick();
    break;
  default:
    break;
  }
}

void TCustomListBox::WMLButtonDblClk(TMessage& Message) {
  // The window's LBN_DBLCLK calls DblClick; the control's own double-click handling would repeat it.
  DefaultHandler(Message);
}
