/*
 * Runs the edit window that sits inside a text editor and gives the editor a helper object through
 * which it reads and sets that window's text, selection and styles. Window messages arrive here
 * first; keys, mouse events and focus changes are passed to the owning editor, which may take a
 * key by setting it to 0. FInternalUpdating carries that outcome from the key methods to the
 * message handlers that called them. Settings that are window styles take effect by recreating the
 * window, so creation reapplies password character, margins, text and hint. Without a window,
 * selection reads fall back on the control and selection writes through the helper are dropped.
 */
#include "ui/editors/gxTextEditInner.h"

#include <algorithm>

#include "platform/forms/Forms.h"
#include "platform/forms/Graphics.h"
#include "platform/window/StdWindowClasses.h"
#include "platform/window/WinUser.h"
#include "ui/editors/gxTextEdit.h"
#include "ui/foundation/gxControls.h"

namespace {

// The editor's protected handlers, reached by its inner edit as by one of its own parts.
struct TEditAccess : TgxCustomEdit {
  // A protected member named through this derived struct yields a pointer to the base class's
  // member, so it can be called on a plain TgxCustomEdit without casting the object. The call is
  // still virtual and reaches the override of the actual editor.
  static void DoKeyDown(TgxCustomEdit* E, Word& Key, TShiftState Shift) {
    (E->*(&TEditAccess::KeyDown))(Key, Shift);
  }
  static void DoKeyPress(TgxCustomEdit* E, Char& Key) { (E->*(&TEditAccess::KeyPress))(Key); }
  static void DoKeyUp(TgxCustomEdit* E, Word& Key, TShiftState Shift) {
    (E->*(&TEditAccess::KeyUp))(Key, Shift);
  }
  static void DoMouseDown(TgxCustomEdit* E, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    (E->*(&TEditAccess::MouseDown))(Button, Shift, X, Y);
  }
  static void DoMouseMove(TgxCustomEdit* E, TShiftState Shift, Integer X, Integer Y) {
    (E->*(&TEditAccess::MouseMove))(Shift, X, Y);
  }
  static void DoMouseUp(TgxCustomEdit* E, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    (E->*(&TEditAccess::MouseUp))(Button, Shift, X, Y);
  }
  static void DoDragOver(TgxCustomEdit* E, TObject* Source, Integer X, Integer Y, TDragState State,
                         bool& Accept) {
    (E->*(&TEditAccess::DragOver))(Source, X, Y, State, Accept);
  }
  static void DoFocusChanged(TgxCustomEdit* E) { (E->*(&TEditAccess::FocusChanged))(); }
  static void DoBeginAutoDrag(TgxCustomEdit* E) { (E->*(&TEditAccess::BeginAutoDrag))(); }
};

// Whether a key that changed neither the text nor the selection is told to the editor at all: a text
// editor tells it only to its OnAfterKeyDown handler, so that without one the edit's state before and
// after the key (up to three messages each way and a copy of the text) need not be read.
bool TellsAfterKeyDown(IgxInnerTextEditContainer* ATextContainer) {
  if (!ATextContainer) return false;
  auto* ATextEdit = dynamic_cast<TgxCustomTextEdit*>(ATextContainer);
  // A container that is not a TgxCustomTextEdit may do anything in its DoAfterKeyDown, so it
  // counts as one that must be told.
  return !ATextEdit || ATextEdit->OnAfterKeyDown;
}

constexpr WORD kEnter = 13;
constexpr WORD kEscape = 27;
constexpr WORD kTabKey = 9;

} // namespace

// --- keystroke state --------------------------------------------------------------------------------

void SaveTextEditState(IgxInnerTextEdit* AEdit, bool ASaveText, TgxCustomInnerTextEditPrevState& APrevState) {
  // The flag records whether PrevText belongs to this snapshot; without it CheckTextEditState
  // would compare against a text that was not stored.
  APrevState.IsPrevTextSaved = ASaveText;
  if (ASaveText) APrevState.PrevText = AEdit->GetControl()->Text();
  AEdit->GetSelection(APrevState.PrevSelStart, APrevState.PrevSelLength);
}

// Returns true when the state differs from the snapshot, so false means the key had no effect on
// the edit.
bool CheckTextEditState(IgxInnerTextEdit* AEdit, const TgxCustomInnerTextEditPrevState& APrevState) {
  // A key handler can make the window go away; that counts as a change, and the selection is not
  // asked of a window that no longer exists.
  if (!AEdit->GetControl()->HandleAllocated()) return true;
  Integer ASelStart = 0, ASelLength = 0;
  AEdit->GetSelection(ASelStart, ASelLength);
  if (ASelStart != APrevState.PrevSelStart || ASelLength != APrevState.PrevSelLength) return true;
  // The text is compared last because reading it copies it, and the selection alone settles most
  // keystrokes. AnsiSameText ignores case, so a difference in case with an unmoved selection is
  // reported as no change.
  return APrevState.IsPrevTextSaved && !AnsiSameText(AEdit->GetControl()->Text(), APrevState.PrevText);
}

// --- TgxCustomInnerTextEditHelper -------------------------------------------------------------------

void TgxCustomInnerTextEditHelper::Create(TgxCustomInnerTextEdit* AEdit) {
  // The helper gets nil here rather than the edit; the edit holds it in FHelper and frees it in
  // its own Destroy.
  Inherited::Create(nullptr);
  FEdit = AEdit;
}

TWinControl* TgxCustomInnerTextEditHelper::GetControl() {
  return FEdit;
}

bool TgxCustomInnerTextEditHelper::GetReadOnly() {
  return FEdit->ReadOnly();
}

void TgxCustomInnerTextEditHelper::SetReadOnly(bool Value) {
  FEdit->SetReadOnly(Value);
}

// Auto-select is off while the focus moves, so that receiving it does not select the whole text
// and lose the caret position. The former setting returns even when SetFocus raises an exception.
void TgxCustomInnerTextEditHelper::SafelySetFocus() {
  const bool APrevAutoSelect = FEdit->AutoSelect();
  FEdit->SetAutoSelect(false);
  auto ARestore = Finally([&] { FEdit->SetAutoSelect(APrevAutoSelect); });
  FEdit->SetFocus();
}

void TgxCustomInnerTextEditHelper::ClearSelection() {
  FEdit->ClearSelection();
}

void TgxCustomInnerTextEditHelper::CopyToClipboard() {
  FEdit->CopyToClipboard();
}

Integer TgxCustomInnerTextEditHelper::GetAlignment() {
  return static_cast<Integer>(FEdit->Alignment());
}

bool TgxCustomInnerTextEditHelper::GetAutoSelect() {
  return FEdit->AutoSelect();
}

TEditCharCase TgxCustomInnerTextEditHelper::GetCharCase() {
  return FEdit->CharCase();
}

TgxEditEchoMode TgxCustomInnerTextEditHelper::GetEchoMode() {
  return FEdit->EchoMode();
}

bool TgxCustomInnerTextEditHelper::GetHideSelection() {
  return FEdit->HideSelection();
}

String TgxCustomInnerTextEditHelper::GetImeName() {
  return String();
}

// The flag is handed out as a number, 1 when the last key was taken by the editor and 0 otherwise.
Integer TgxCustomInnerTextEditHelper::GetInternalUpdating() {
  return FEdit->FInternalUpdating ? 1 : 0;
}

Integer TgxCustomInnerTextEditHelper::GetMaxLength() {
  return FEdit->MaxLength();
}

bool TgxCustomInnerTextEditHelper::GetOEMConvert() {
  return false;
}

TNotifyEvent TgxCustomInnerTextEditHelper::GetOnSelChange() {
  return FEdit->OnSelChange;
}

Char TgxCustomInnerTextEditHelper::GetPasswordChar() {
  return FEdit->FPasswordChar;
}

Integer TgxCustomInnerTextEditHelper::GetSelLength() {
  return FEdit->SelLength();
}

Integer TgxCustomInnerTextEditHelper::GetSelStart() {
  return FEdit->SelStart();
}

// Both ends from one question to the window.
void TgxCustomInnerTextEditHelper::GetSelection(Integer& AStart, Integer& ALength) {
  if (!FEdit->HandleAllocated()) {
    AStart = FEdit->SelStart();
    ALength = FEdit->SelLength();
    return;
  }
  // The ends are taken through the two pointers because the message's return value packs them into
  // 16 bits each, too few for a long text. A selection from 3 to 7 gives start 3 and length 4.
  DWORD AFrom = 0, ATo = 0;
  SendMessageW(FEdit->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&AFrom), reinterpret_cast<LPARAM>(&ATo));
  AStart = static_cast<Integer>(AFrom);
  ALength = static_cast<Integer>(ATo - AFrom);
}

String TgxCustomInnerTextEditHelper::GetSelText() {
  return FEdit->SelText();
}

String TgxCustomInnerTextEditHelper::GetTextHint() {
  return FEdit->TextHint();
}

bool TgxCustomInnerTextEditHelper::GetUseLeftAlignmentOnEditing() {
  return FEdit->UseLeftAlignmentOnEditing();
}

void TgxCustomInnerTextEditHelper::SelectAll() {
  FEdit->SelectAll();
}

void TgxCustomInnerTextEditHelper::SetAlignment(TAlignment Value) {
  FEdit->SetAlignment(Value);
}

void TgxCustomInnerTextEditHelper::SetAutoSelect(bool Value) {
  FEdit->SetAutoSelect(Value);
}

void TgxCustomInnerTextEditHelper::SetCharCase(TEditCharCase Value) {
  FEdit->SetCharCase(Value);
}

void TgxCustomInnerTextEditHelper::SetEchoMode(TgxEditEchoMode Value) {
  FEdit->SetEchoMode(Value);
}

void TgxCustomInnerTextEditHelper::SetHideSelection(bool Value) {
  FEdit->SetHideSelection(Value);
}

// The name is not stored; GetImeName answers with an empty one whatever is set here.
void TgxCustomInnerTextEditHelper::SetImeName(const String&) {}

void TgxCustomInnerTextEditHelper::SetInternalUpdating(bool Value) {
  FEdit->FInternalUpdating = Value;
}

void TgxCustomInnerTextEditHelper::SetMaxLength(Integer Value) {
  FEdit->SetMaxLength(Value);
}

void TgxCustomInnerTextEditHelper::SetOEMConvert(bool) {}

void TgxCustomInnerTextEditHelper::SetOnSelChange(TNotifyEvent Value) {
  FEdit->OnSelChange = std::move(Value);
}

void TgxCustomInnerTextEditHelper::SetPasswordChar(Char Value) {
  FEdit->SetInnerPasswordChar(Value);
}

void TgxCustomInnerTextEditHelper::SetSelLength(Integer Value) {
  if (!FEdit->HandleAllocated()) return;
  // While characters from an input method are still pending, moving the selection would disturb
  // the ones to come. The value waits in the helper, and WMChar applies it once the count reaches
  // 0 and a find selection is active.
  if (FEdit->FImeCharCount > 0)
    FSelLength = Value;
  else
    FEdit->SetSelLength(Value);
}

void TgxCustomInnerTextEditHelper::SetSelStart(Integer Value) {
  if (!FEdit->HandleAllocated()) return;
  if (FEdit->FImeCharCount > 0)
    FSelStart = Value;
  else
    FEdit->SetSelStart(Value);
}

// One EM_SETSEL where SetSelStart and SetSelLength send two (and make the editor hear of two changes).
// With a window the edit keeps the selection itself: the control's fields stand for it only while there
// is none, and take it from the window when it goes.
void TgxCustomInnerTextEditHelper::SetSelection(Integer AStart, Integer ALength) {
  if (!FEdit->HandleAllocated()) return;
  if (FEdit->FImeCharCount > 0) {
    FSelStart = AStart;
    FSelLength = ALength;
    return;
  }
  // EM_SETSEL takes two positions, not a start and a length: start 2 with length 3 is sent as 2
  // and 5. The message passes through EMSetSel, which raises OnSelChange once.
  SendMessageW(FEdit->Handle(), EM_SETSEL, static_cast<WPARAM>(AStart), AStart + ALength);
  // EM_SETSEL does not scroll by itself, so without this the caret could stay outside the visible
  // part of a long text.
  SendMessageW(FEdit->Handle(), EM_SCROLLCARET, 0, 0);
}

void TgxCustomInnerTextEditHelper::SetSelText(const String& Value) {
  FEdit->SetSelText(Value);
}

void TgxCustomInnerTextEditHelper::SetTextHint(const String& Value) {
  FEdit->SetTextHint(Value);
}

void TgxCustomInnerTextEditHelper::SetUseLeftAlignmentOnEditing(bool Value) {
  FEdit->SetUseLeftAlignmentOnEditing(Value);
}

Variant TgxCustomInnerTextEditHelper::GetEditValue() {
  return Variant(FEdit->Text());
}

void TgxCustomInnerTextEditHelper::SetEditValue(const Variant& Value) {
  TgxCustomEdit* AContainer = FEdit->Container();
  const String ANewText = VarToStr(Value);
  const String AOldText = FEdit->Text();
  const bool ADesigning = FEdit->ComponentState().Contains(csDesigning);
  // OnChange is raised by hand at design time and just when the incoming text differs; at run time
  // this method does not call it.
  const bool AFireChange = ADesigning && ANewText != AOldText;
  IgxInnerTextEditContainer* ATextContainer = FEdit->TextContainer();
  TgxCustomTextEditProperties* AProperties = FEdit->ActiveProperties();
  // The selection is kept when validation merely corrects the case of a text found in the lookup
  // items, such as "lon" becoming "Lon" with "on" selected. The positions still fit because the
  // two texts differ in case alone. With another text the old positions would mean nothing.
  const bool AKeepSelection = !ADesigning && FEdit->HandleAllocated() && ATextContainer &&
                              ATextContainer->IsValidating() && AProperties && AProperties->UseLookupData() &&
                              ATextContainer->GetFindSelection() && ANewText != AOldText &&
                              AnsiSameText(ANewText, AOldText);
  // The selection must be read before SetText, since replacing the window's text resets it.
  const Integer ASelStart = AKeepSelection ? FEdit->SelStart() : 0;
  const Integer ASelLength = AKeepSelection ? FEdit->SelLength() : 0;
  String AText = ANewText;
  // The case conversion works on a copy, so the comparisons above are made with the value as it
  // was given.
  CheckCharsRegister(AText, FEdit->CharCase());
  FEdit->SetText(AText);
  if (AKeepSelection) {
    FEdit->SetSelStart(ASelStart);
    FEdit->SetSelLength(ASelLength);
  }
  if (AFireChange && FEdit->OnChange) FEdit->OnChange(FEdit);
  (void)AContainer;
}

Integer TgxCustomInnerTextEditHelper::GetFirstVisibleCharIndex() {
  if (!FEdit->HandleAllocated()) return 0;
  // The character nearest the client area's top left corner is the first visible one. The result
  // holds the character index in its low word and the line in its high word, so just the low word
  // is used.
  return LOWORD(static_cast<DWORD_PTR>(SendMessageW(FEdit->Handle(), EM_CHARFROMPOS, 0, 0)));
}

LRESULT TgxCustomInnerTextEditHelper::CallDefWndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // The message goes straight to the window's default procedure, past this class's message map and
  // past the editor. A caller can thus use the plain behaviour of the edit without setting off the
  // handlers below.
  return CallWindowProcW(FEdit->DefWndProc(), FEdit->Handle(), Msg, WParam, LParam);
}

TNotifyEvent TgxCustomInnerTextEditHelper::GetOnChange() {
  return FEdit->OnChange;
}

void TgxCustomInnerTextEditHelper::SetOnChange(TNotifyEvent Value) {
  FEdit->OnChange = std::move(Value);
}

void TgxCustomInnerTextEditHelper::LockBounds(bool ALock) {
  // Locks nest: after two locks and one unlock, SetBounds still does nothing. An unlock without a
  // matching lock is ignored, so the count cannot go below 0.
  if (ALock)
    ++FEdit->FLockBoundsCount;
  else if (FEdit->FLockBoundsCount > 0)
    --FEdit->FLockBoundsCount;
}

void TgxCustomInnerTextEditHelper::SetParent(TWinControl* Value) {
  FEdit->SetParent(Value);
}

// --- TgxCustomInnerTextEdit -------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(TgxCustomInnerTextEdit)
KX_MESSAGE(WM_CHAR, WMChar)
KX_MESSAGE(WM_CLEAR, WMClear)
KX_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
KX_MESSAGE(WM_GETDLGCODE, WMGetDlgCode)
KX_MESSAGE(WM_KEYDOWN, WMKeyDown)
KX_MESSAGE(WM_KILLFOCUS, WMKillFocus)
KX_MESSAGE(WM_NCPAINT, WMNCPaint)
KX_MESSAGE(WM_PAINT, WMPaint)
KX_MESSAGE(WM_SETFOCUS, WMSetFocus)
KX_MESSAGE(WM_SETFONT, WMSetFont)
KX_MESSAGE(WM_SIZE, WMSize)
KX_MESSAGE(WM_UNDO, WMUndo)
KX_MESSAGE(EM_UNDO, WMUndo)
KX_MESSAGE(WM_WINDOWPOSCHANGED, WMWindowPosChanged)
KX_MESSAGE(WM_HSCROLL, WMScroll)
KX_MESSAGE(WM_VSCROLL, WMScroll)
KX_MESSAGE(EM_REPLACESEL, EMReplaceSel)
KX_MESSAGE(EM_SETSEL, EMSetSel)
KX_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
KX_END_MESSAGE_MAP(TgxCustomInnerTextEdit)

void TgxCustomInnerTextEdit::Create(TComponent* AOwner) {
  // While this is set SetBounds returns at once, so a size assigned by the inherited constructor
  // has no effect. Finally clears it even if construction fails.
  FIsCreating = true;
  auto ADone = Finally([&] { FIsCreating = false; });
  Inherited::Create(AOwner);
  FHelper = New<TgxCustomInnerTextEditHelper>(this);
  FControlStyle.Include(csDoubleClicks);
  SetParentColor(true);
  SetParentFont(false);
  SetBorderStyle(bsNone);
  FEchoMode = eemNormal;
  FUseLeftAlignmentOnEditing = true;
}

void TgxCustomInnerTextEdit::Destroy() {
  FreeAndNil(FHelper);
  Inherited::Destroy();
}

void TgxCustomInnerTextEdit::AdjustMargins() {
  // Left margin 0 and right margin 1 pixel. PaintUnfocusedText reads these margins back from the
  // window, so text it draws lines up with the text the window draws.
  if (HandleAllocated())
    SendMessageW(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(0, 1));
}

// The owner cast once for each owner and class: every message the edit handles asks for its container.
void TgxCustomInnerTextEdit::CastOwner() {
  TComponent* AOwner = Owner();
  const std::type_info* AType = AOwner ? &typeid(*AOwner) : nullptr;
  // The type is compared along with the pointer because an object's dynamic type changes while its
  // C++ constructors and destructors run. A cast made at such a moment could have failed or found
  // less than the finished object offers, so a new type forces new casts.
  if (AOwner == FCastOwner && AType == FCastOwnerType) return;
  FCastOwner = AOwner;
  FCastOwnerType = AType;
  FContainer = dynamic_cast<TgxCustomEdit*>(AOwner);
  FTextContainer = dynamic_cast<IgxInnerTextEditContainer*>(AOwner);
}

TgxCustomEdit* TgxCustomInnerTextEdit::Container() {
  CastOwner();
  return FContainer;
}

IgxInnerTextEditContainer* TgxCustomInnerTextEdit::TextContainer() {
  CastOwner();
  return FTextContainer;
}

TgxCustomTextEditProperties* TgxCustomInnerTextEdit::ActiveProperties() {
  TgxCustomEdit* AContainer = Container();
  // Nil comes back without a container and also when the editor's properties are not text
  // properties, so callers test the result.
  return AContainer ? dynamic_cast<TgxCustomTextEditProperties*>(AContainer->ActiveProperties()) : nullptr;
}

void TgxCustomInnerTextEdit::NotifyContainer(UINT AMessage) {
  TgxCustomEdit* AContainer = Container();
  // The message is posted, not sent: the editor handles it after the current message is finished,
  // when the inner edit has settled. Without an editor window there is nobody to tell and the
  // notice is dropped.
  if (AContainer && AContainer->HandleAllocated()) PostMessageW(AContainer->Handle(), AMessage, 0, 0);
}

TAlignment TgxCustomInnerTextEdit::GetRealAlignment() {
  // At run time the window itself is left aligned while FUseLeftAlignmentOnEditing is set, and
  // WMPaint draws the chosen alignment as long as the edit has no focus. At design time the window
  // takes the chosen alignment directly.
  if (ComponentState().Contains(csDesigning) || !FUseLeftAlignmentOnEditing) return FAlignment;
  return taLeftJustify;
}

void TgxCustomInnerTextEdit::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  if (!FUseLeftAlignmentOnEditing && HandleAllocated()) RecreateWnd();
}

void TgxCustomInnerTextEdit::SetUseLeftAlignmentOnEditing(bool Value) {
  if (FUseLeftAlignmentOnEditing == Value) return;
  FUseLeftAlignmentOnEditing = Value;
  // With left alignment chosen both modes give the same window style, so a new window would change
  // nothing.
  if (FAlignment != taLeftJustify && HandleAllocated()) RecreateWnd();
}

void TgxCustomInnerTextEdit::SetEchoMode(TgxEditEchoMode Value) {
  if (FEchoMode == Value) return;
  FEchoMode = Value;
  // Password mode is the ES_PASSWORD style and a character, both set up during window creation, so
  // a switch in either direction needs a new window.
  if (HandleAllocated()) RecreateWnd();
}

void TgxCustomInnerTextEdit::SetInnerPasswordChar(Char Value) {
  if (FPasswordChar == Value) return;
  FPasswordChar = Value;
  // Outside password mode the character is just stored; the next window created in that mode picks
  // it up.
  if (FEchoMode == eemPassword && HandleAllocated()) RecreateWnd();
}

void TgxCustomInnerTextEdit::CreateHandle() {
  if (TgxCustomEdit* AContainer = Container()) AContainer->ClearSavedChildControlRegions();
  Inherited::CreateHandle();
  if (FEchoMode != eemPassword) return;
  // The character from the editor's properties wins over the edit's own, which serves when there
  // are no text properties.
  TgxCustomTextEditProperties* AProperties = ActiveProperties();
  Char AChar = AProperties ? AProperties->PasswordChar() : FPasswordChar;
  // The platform has no style engine that would draw its own password bullets, so #0 shows "*".
  if (AChar == 0) AChar = u'*';
  // The character in use is written back, so that PaintUnfocusedText shows the same one as the
  // window does when focused.
  FPasswordChar = AChar;
  if (AChar != 0) SendMessageW(Handle(), EM_SETPASSWORDCHAR, AChar, 0);
}

void TgxCustomInnerTextEdit::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // The table is indexed by the TAlignment value, so its order must follow that enumeration: left,
  // right, center.
  static const DWORD AAlignments[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
  // The alignment bits must be cleared before one is set. ES_CENTER is 1 and ES_RIGHT is 2, so a
  // leftover bit would combine into 3, which is no valid alignment. The frame styles go too,
  // leaving the window all client area.
  Params.Style &= ~(ES_LEFT | ES_RIGHT | ES_CENTER | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME);
  // Without ES_AUTOHSCROLL a single-line edit stops taking characters once the text fills its
  // width.
  Params.Style |= AAlignments[GetRealAlignment()] | ES_AUTOHSCROLL;
  Params.ExStyle &= ~WS_EX_CLIENTEDGE;
  if (FEchoMode == eemPassword) Params.Style |= ES_PASSWORD;
}

void TgxCustomInnerTextEdit::CreateWindowHandle(const TCreateParams& Params) {
  const String AText = Text();
  TCreateParams AParams = Params;
  // The window is created without a caption and then receives its text directly through the
  // default procedure. This class's message map therefore does not see that WM_SETTEXT as a change
  // of text.
  AParams.Caption = String();
  Inherited::CreateWindowHandle(AParams);
  if (HandleAllocated())
    CallWindowProcW(DefWndProc(), Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(AText.c_str()));
}

void TgxCustomInnerTextEdit::CreateWnd() {
  Inherited::CreateWnd();
  // Margins and hint live in the window and vanish with it, so they are applied again after every
  // creation.
  AdjustMargins();
  if (!FTextHint.empty())
    SendMessageW(Handle(), EM_SETCUEBANNER, 0, reinterpret_cast<LPARAM>(FTextHint.c_str()));
}

void TgxCustomInnerTextEdit::SetTextHint(const String& Value) {
  FTextHint = Value;
  // An empty hint is sent as well, because it has to remove the one shown before; CreateWnd can
  // skip it since a new window has none. The 0 in the message makes the hint disappear as soon as
  // the edit is focused.
  if (HandleAllocated())
    SendMessageW(Handle(), EM_SETCUEBANNER, 0, reinterpret_cast<LPARAM>(FTextHint.c_str()));
}

void TgxCustomInnerTextEdit::DestroyWnd() {
  // This needs the window, so it must come before the inherited call that destroys it.
  kxForceProcessBufferedPaintMessages(this);
  Inherited::DestroyWnd();
}

void TgxCustomInnerTextEdit::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // The request is dropped, not remembered: after unlocking, the edit stays where it was until
  // bounds are set again.
  if (FIsCreating || FLockBoundsCount > 0) return;
  TgxCustomEdit* AContainer = Container();
  if (AContainer) AContainer->LockAlignControls(true);
  // The editor's align lock taken above is released here even if the inherited call raises an
  // exception, so the two calls stay paired.
  auto AUnlock = Finally([&] {
    if (AContainer) AContainer->LockAlignControls(false);
  });
  Inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
}

bool TgxCustomInnerTextEdit::CanFocus() {
  TgxCustomEdit* AContainer = Container();
  // The editor decides, so the inner edit cannot take the focus when the editor as a whole may
  // not.
  return AContainer ? AContainer->CanFocus() : Inherited::CanFocus();
}

bool TgxCustomInnerTextEdit::DoMouseWheel(TShiftState, Integer, TPoint) {
  // The wheel is reported as not handled here, which leaves it to the editor's own wheel
  // navigation.
  return false;
}

void TgxCustomInnerTextEdit::DefaultHandler(TMessage& Message) {
  TgxCustomEdit* AContainer = Container();
  // The editor gets the message before the window's default procedure; when it answers true the
  // message ends here.
  if (AContainer && AContainer->InnerControlDefaultHandler(Message)) return;
  Inherited::DefaultHandler(Message);
}

void TgxCustomInnerTextEdit::WndProc(TMessage& Message) {
  TgxCustomEdit* AContainer = Container();
  if (AContainer && AContainer->InnerControlMenuHandler(Message)) return;
  // With automatic dragging a press of the left button starts dragging the editor and the edit
  // does not see the press, so no caret is placed and no selection begun. At design time the press
  // takes the normal way.
  if (AContainer && (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) &&
      AContainer->DragMode() == dmAutomatic && !AContainer->ComponentState().Contains(csDesigning)) {
    TEditAccess::DoBeginAutoDrag(AContainer);
    return;
  }
  Inherited::WndProc(Message);
}

// --- keys -------------------------------------------------------------------------------------------

void TgxCustomInnerTextEdit::KeyDown(Word& Key, TShiftState Shift) {
  // The key methods share one protocol. The flag is cleared, the editor handles the key first, and
  // a key it set to 0 raises the flag and skips the inherited handling. WMKeyDown and WMChar read
  // the flag afterwards, so clearing it first keeps the outcome of an earlier key from being taken
  // for this one.
  FInternalUpdating = false;
  if (TgxCustomEdit* AContainer = Container()) TEditAccess::DoKeyDown(AContainer, Key, Shift);
  if (Key == 0)
    FInternalUpdating = true;
  else
    Inherited::KeyDown(Key, Shift);
}

void TgxCustomInnerTextEdit::KeyPress(Char& Key) {
  FInternalUpdating = false;
  // Tab is cleared before the editor is called, so it is not inserted as a character; the editor's
  // KeyPress still runs, with a key of 0.
  if (Key == kTabKey) Key = 0;
  TgxCustomEdit* AContainer = Container();
  if (AContainer) {
    TEditAccess::DoKeyPress(AContainer, Key);
    if (Key == kEnter || Key == kEscape) {
      IgxInnerTextEditContainer* ATextContainer = TextContainer();
      const bool APopupJustClosed = ATextContainer && ATextContainer->GetPopupWindowJustClosed();
      const bool ANoBeep = Key == kEnter && ATextContainer && !ATextContainer->GetBeepOnEnter();
      // Enter and Escape stop here when the editor is in place or its popup has just closed, and
      // Enter also when BeepOnEnter is off, since a single-line edit beeps on it. With BeepOnEnter
      // off, Enter becomes 0 and FInternalUpdating becomes true, while Escape goes on. The popup
      // mark is cleared along with the key, so it affects a single keystroke.
      if (AContainer->IsInplace() || APopupJustClosed || ANoBeep) {
        Key = 0;
        if (ATextContainer) ATextContainer->ClearPopupWindowJustClosed();
      }
    }
  }
  if (Key == 0)
    FInternalUpdating = true;
  else
    Inherited::KeyPress(Key);
}

void TgxCustomInnerTextEdit::KeyUp(Word& Key, TShiftState Shift) {
  FInternalUpdating = false;
  if (Key == kTabKey) Key = 0;
  if (TgxCustomEdit* AContainer = Container()) TEditAccess::DoKeyUp(AContainer, Key, Shift);
  if (Key == 0)
    FInternalUpdating = true;
  else
    Inherited::KeyUp(Key, Shift);
}

void TgxCustomInnerTextEdit::WMKeyDown(TMessage& Message) {
  TgxCustomEdit* AContainer = Container();
  TgxCustomTextEditProperties* AProperties = ActiveProperties();
  IgxInnerTextEditContainer* ATextContainer = TextContainer();
  const TShiftState AShift = KeyDataToShiftState(Message.KeyData());
  // With the popup open its navigation keys belong to the list: the message is repeated to the
  // list's active control with the same parameters and the edit's caret does not move. If there is
  // no such control the key is simply dropped.
  if (AContainer && AProperties && ATextContainer && AContainer->HasPopupWindow() &&
      AProperties->IsPopupKey(Message.CharCode(), AShift)) {
    if (TWinControl* AControl = ATextContainer->GetLookupDataActiveControl())
      AControl->Perform(WM_KEYDOWN, Message.WParam, Message.LParam);
    return;
  }
  TgxCustomInnerTextEditPrevState AState;
  const bool ATells = TellsAfterKeyDown(ATextContainer);
  if (ATells) SaveTextEditState(FHelper, true, AState);
  // The key is read before the inherited handling, which can set the one in the message to 0.
  const Word AKey = Message.CharCode();
  InheritedMessage(TgxCustomInnerTextEdit::StaticClass(), Message);
  // The editor is told just about keys that nobody took and that left text and selection as they
  // were, such as Right with the caret at the end of the text. The handler gets a copy, so
  // changing the key there has no effect on the message.
  if (ATells && Message.CharCode() != 0 && !FInternalUpdating && !CheckTextEditState(FHelper, AState)) {
    Word AKeyCopy = AKey;
    ATextContainer->DoAfterKeyDown(AKeyCopy, AShift);
  }
}

void TgxCustomInnerTextEdit::WMChar(TMessage& Message) {
  TgxCustomInnerTextEditPrevState AState;
  SaveTextEditState(FHelper, true, AState);
  InheritedMessage(TgxCustomInnerTextEdit::StaticClass(), Message);
  IgxInnerTextEditContainer* ATextContainer = TextContainer();
  if (FImeCharCount > 0) {
    // One pending character has now arrived. When the last one is in, the selection parked by the
    // helper's setters is applied, provided the find selection is still active; earlier it would
    // have been lost to the next character.
    --FImeCharCount;
    if (FImeCharCount == 0 && ATextContainer && ATextContainer->GetFindSelection()) {
      SetSelStart(FHelper->FSelStart);
      SetSelLength(FHelper->FSelLength);
    }
  }
  if (!ATextContainer) return;
  // The lock on lookup text changes ends with the character, whatever became of it.
  ATextContainer->UnlockLookupDataTextChanged();
  // A character that the edit itself processed and that changed something ends the find selection.
  // One taken by the editor, as in incremental search, has raised FInternalUpdating and leaves the
  // highlight in place.
  if (!FInternalUpdating && CheckTextEditState(FHelper, AState)) ATextContainer->SetFindSelection(false);
}

void TgxCustomInnerTextEdit::WMClear(TMessage& Message) {
  if (ReadOnly()) return;
  TgxCustomEdit* AContainer = Container();
  IgxInnerTextEditContainer* ATextContainer = TextContainer();
  if (!AContainer || !ATextContainer) {
    InheritedMessage(TgxCustomInnerTextEdit::StaticClass(), Message);
    return;
  }
  // The deletion is done by the editor and not by the window, so the editor's own rules apply to
  // it. It is marked as a user action for just that time, and the mark is removed even after an
  // exception.
  AContainer->SetIsUserAction(true);
  auto AReset = Finally([&] { AContainer->SetIsUserAction(false); });
  ATextContainer->ClearSelection();
}

// WM_UNDO and EM_UNDO (Ctrl+Z and the editor's Undo send the latter): the editor brings itself in step
// with the restored text.
void TgxCustomInnerTextEdit::WMUndo(TMessage& Message) {
  InheritedMessage(TgxCustomInnerTextEdit::StaticClass(), Message);
  if (IgxInnerTextEditContainer* ATextContainer = TextContainer()) ATextContainer->UndoPerformed();
}

void TgxCustomInnerTextEdit::EMSetSel(TMessage& Message) {
  // The window applies the selection first, so that a handler of OnSelChange reads the new one.
  // The event comes with each message, even if the selection stays the same.
  InheritedMessage(TgxCustomInnerTextEdit::StaticClass(), Message);
  if (OnSelChange) OnSelChange(this);
}

void TgxCustomInnerTextEdit::EMReplaceSel(TMessage& Message) {
  TgxCustomEdit* AContainer = Container();
  // In a focused editor the replacement needs the consent of DoEditing and is dropped when that is
  // refused. Without the focus the text is replaced without asking.
  if (AContainer && AContainer->Focused() && !AContainer->DoEditing()) return;
  InheritedMessage(TgxCustomInnerTextEdit::StaticClass(), Message);
}

void TgxCustomInnerTextEdit::WMGetDlgCode(TMessage& Message) {
  InheritedMessage(TgxCustomInnerTextEdit::StaticClass(), Message);
  Message.Result |= DLGC_WANTCHARS;
  TgxCustomEdit* AContainer = Container();
  if (!AContainer) return;
  // GetKeyState is negative while the key is held, so Tab is claimed when Ctrl is up and Ctrl+Tab
  // is left to the surrounding form.
  if (AContainer->TabsNeeded() && !(GetKeyState(VK_CONTROL) < 0)) Message.Result |= DLGC_WANTTAB;
  // In place or with an open popup, Enter, Escape and the arrows must reach the editor; otherwise
  // a dialog would use them for its buttons and for moving the focus.
  if (AContainer->IsInplace() || AContainer->HasPopupWindow()) Message.Result |= DLGC_WANTALLKEYS;
}

void TgxCustomInnerTextEdit::WMEraseBkgnd(TMessage& Message) {
  // The result 1 claims the background as erased although nothing was drawn. The paint step fills
  // it together with the text, which avoids flicker.
  Message.Result = 1;
}

void TgxCustomInnerTextEdit::WMNCPaint(TMessage&) {}

// --- focus, size, scrolling --------------------------------------------------------------------------

void TgxCustomInnerTextEdit::WMSetFocus(TMessage& Message) {
  InheritedMessage(TgxCustomInnerTextEdit::StaticClass(), Message);
  TgxCustomEdit* AContainer = Container();
  if (!AContainer) return;
  // WParam is the window that lost the focus. When that is the editor's own window, the focus
  // merely moved inside the editor and it is not told of a change; the refresh is posted in both
  // cases.
  if (reinterpret_cast<HWND>(Message.WParam) != AContainer->WindowHandle())
    TEditAccess::DoFocusChanged(AContainer);
  NotifyContainer(GXM_SHORTREFRESH);
}

void TgxCustomInnerTextEdit::WMKillFocus(TMessage& Message) {
  InheritedMessage(TgxCustomInnerTextEdit::StaticClass(), Message);
  TgxCustomEdit* AContainer = Container();
  // During destruction the editor is not called any more, since losing the focus is then part of
  // taking the window down.
  if (!AContainer || ComponentState().Contains(csDestroying)) return;
  TEditAccess::DoFocusChanged(AContainer);
  NotifyContainer(GXM_SHORTREFRESH);
}

void TgxCustomInnerTextEdit::WMSetFont(TMessage& Message) {
  InheritedMessage(TgxCustomInnerTextEdit::StaticClass(), Message);
  // The edit can recalculate its margins for a new font, so the fixed ones are set again after the
  // default handling; WMSize does likewise.
  AdjustMargins();
}

void TgxCustomInnerTextEdit::WMSize(TMessage& Message) {
  InheritedMessage(TgxCustomInnerTextEdit::StaticClass(), Message);
  AdjustMargins();
}

void TgxCustomInnerTextEdit::WMWindowPosChanged(TMessage& Message) {
  InheritedMessage(TgxCustomInnerTextEdit::StaticClass(), Message);
  NotifyContainer(GXM_UPDATESCROLLBARS);
}

void TgxCustomInnerTextEdit::WMScroll(TMessage& Message) {
  InheritedMessage(TgxCustomInnerTextEdit::StaticClass(), Message);
  NotifyContainer(GXM_UPDATESCROLLBARS);
}

void TgxCustomInnerTextEdit::CMMouseLeave(TMessage& Message) {
  InheritedMessage(TgxCustomInnerTextEdit::StaticClass(), Message);
  if (TgxCustomEdit* AContainer = Container()) AContainer->ShortRefreshContainer(false);
}

// --- mouse ------------------------------------------------------------------------------------------

void TgxCustomInnerTextEdit::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseDown(Button, Shift, X, Y);
  TgxCustomEdit* AContainer = Container();
  if (!AContainer) return;
  // The mark tells the editor that the press comes from its inner edit. It holds for the duration
  // of the editor's handler alone.
  AContainer->SetInnerControlMouseDown(true);
  auto AReset = Finally([&] { AContainer->SetInnerControlMouseDown(false); });
  // Coordinates are shifted from the inner edit to its parent, as in the other mouse methods: a
  // press at 5, 2 in an edit placed at 3, 4 reaches the editor as 8, 6.
  TEditAccess::DoMouseDown(AContainer, Button, Shift, X + Left(), Y + Top());
}

void TgxCustomInnerTextEdit::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseMove(Shift, X, Y);
  if (TgxCustomEdit* AContainer = Container())
    TEditAccess::DoMouseMove(AContainer, Shift, X + Left(), Y + Top());
}

void TgxCustomInnerTextEdit::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseUp(Button, Shift, X, Y);
  if (TgxCustomEdit* AContainer = Container())
    TEditAccess::DoMouseUp(AContainer, Button, Shift, X + Left(), Y + Top());
}

void TgxCustomInnerTextEdit::Click() {
  Inherited::Click();
  if (TgxCustomEdit* AContainer = Container()) AContainer->Click();
}

void TgxCustomInnerTextEdit::DblClick() {
  Inherited::DblClick();
  if (TgxCustomEdit* AContainer = Container()) AContainer->DblClick();
}

void TgxCustomInnerTextEdit::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  // The editor alone decides on acceptance, as the inherited method is not called; without an
  // editor Accept stays as it came.
  if (TgxCustomEdit* AContainer = Container())
    TEditAccess::DoDragOver(AContainer, Source, X + Left(), Y + Top(), State, Accept);
}

// --- caret and painting -----------------------------------------------------------------------------

Integer TgxCustomInnerTextEdit::GetCursorPos() {
  // The caret lies at one end of the selection: without a selection nothing needs measuring, with one
  // the ends are tried first; the search over the text finds it wherever else it shows.
  DWORD AStart = 0, AEnd = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&AStart), reinterpret_cast<LPARAM>(&AEnd));
  if (AStart == AEnd) return static_cast<Integer>(AStart);
  POINT ACaret{};
  ::GetCaretPos(&ACaret);
  const Integer ALength = static_cast<Integer>(Text().size());
  auto APosX = [&](Integer AIndex) {
    // The low word is read as a signed 16-bit number because characters scrolled out to the left
    // have negative positions: 0xFFFB means -5, not 65531.
    return static_cast<SmallInt>(LOWORD(
        static_cast<DWORD_PTR>(SendMessageW(Handle(), EM_POSFROMCHAR, static_cast<WPARAM>(AIndex), 0))));
  };
  // An end equal to the text length is skipped, as no character stands there whose position could
  // be asked.
  for (const Integer AEndPos : {static_cast<Integer>(AStart), static_cast<Integer>(AEnd)})
    if (AEndPos < ALength && APosX(AEndPos) == ACaret.x) return AEndPos;
  // The binary search relies on positions growing with the index. With characters at 0, 8, 16 and
  // 24 and the caret at 32, M runs through 1, 2 and 3, L ends at 4, and that is the position
  // behind the last character.
  Integer L = 0, R = ALength - 1;
  while (L <= R) {
    const Integer M = (L + R) / 2;
    const Integer X = APosX(M);
    if (X == ACaret.x) return M;
    if (X < ACaret.x)
      L = M + 1;
    else
      R = M - 1;
  }
  return L;
}

void TgxCustomInnerTextEdit::PaintUnfocusedText(HDC DC) {
  TCanvas* ACanvas = New<TCanvas>();
  auto AFree = Finally([&] { ACanvas->Free(); });
  ACanvas->SetHandle(DC);
  ACanvas->SetFont(Font());
  ACanvas->Brush()->SetColor(Color());
  RECT AClient{};
  ::GetClientRect(Handle(), &AClient);
  const TRect R(AClient.left, AClient.top, AClient.right, AClient.bottom);
  ACanvas->FillRect(R);
  String AText = Text();
  // One mark is drawn for each character of the text, so the password itself does not reach the
  // canvas.
  if (FEchoMode == eemPassword)
    AText = StringOfChar(FPasswordChar == 0 ? Char(u'*') : FPasswordChar, static_cast<Integer>(AText.size()));
  const LRESULT AMargins = SendMessageW(Handle(), EM_GETMARGINS, 0, 0);
  const Integer ALeftMargin = LOWORD(static_cast<DWORD_PTR>(AMargins));
  const Integer ARightMargin = HIWORD(static_cast<DWORD_PTR>(AMargins));
  const Integer ATextWidth = ACanvas->TextWidth(AText);
  Integer X = R.Left + ALeftMargin;
  TgxCustomTextEditProperties* AProperties = ActiveProperties();
  // The chosen alignment is taken, not GetRealAlignment, which answers left at run time in the
  // very mode this method draws for.
  const TAlignment AAlignment = AProperties ? AProperties->BaseGetAlignment()->Horz() : FAlignment;
  // With a width of 100, margins 0 and 1 and a text 30 wide, right alignment starts at 69 and
  // centering at 34. A right-aligned text wider than the edit starts at a negative X, so its end
  // stays visible.
  if (AAlignment == taRightJustify)
    X = R.Width() - ATextWidth - ARightMargin;
  else if (AAlignment == taCenter)
    X = ALeftMargin + (R.Width() - ALeftMargin - ARightMargin - ATextWidth) / 2;
  ACanvas->TextOut(X, R.Top, AText);
}

void TgxCustomInnerTextEdit::WMPaint(TMessage& Message) {
  TgxCustomTextEditProperties* AProperties = ActiveProperties();
  const TAlignment AAlignment = AProperties ? AProperties->BaseGetAlignment()->Horz() : FAlignment;
  // The window can paint itself when its own style has the right alignment, when the text is left
  // aligned anyway, or when it is focused and being edited. The remaining case is an unfocused
  // text, right aligned or centered, that the left-aligned window would show in the wrong place.
  if (!FUseLeftAlignmentOnEditing || AAlignment == taLeftJustify || Focused()) {
    InheritedMessage(TgxCustomInnerTextEdit::StaticClass(), Message);
    return;
  }
  PAINTSTRUCT APS{};
  HDC DC = reinterpret_cast<HDC>(Message.WParam);
  // A caller may pass its own device context in WParam, and then the text is drawn into that.
  // Otherwise BeginPaint and EndPaint are needed, because they mark the area as painted; without
  // them the system would keep sending WM_PAINT.
  if (DC == nullptr) {
    DC = BeginPaint(Handle(), &APS);
    PaintUnfocusedText(DC);
    EndPaint(Handle(), &APS);
  } else
    PaintUnfocusedText(DC);
}
