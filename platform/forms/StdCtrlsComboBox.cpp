// Combo boxes.
#include "platform/forms/StdCtrlsComboBox.h"
#include "platform/forms/Forms.h"
#include "platform/window/StdWindowClasses.h"

// --- TCustomComboBox -------------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(TCustomComboBox)
KX_MESSAGE(CN_COMMAND, CNCommand)
KX_END_MESSAGE_MAP(TCustomComboBox)

void TCustomComboBox::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FControlStyle = {csSetCaption, csDoubleClicks, csFixedHeight};
  SetBounds(0, 0, 145, 21);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  // The strings work on this control's window, so they are told when it comes and goes, in
  // CreateWnd and DestroyWnd.
  FItems = New<TListControlStrings>(static_cast<TWinControl*>(this), true);
  FFiledItems = New<TFiledStrings>(FItems);
  FCanvas = New<TControlCanvas>();
  static_cast<TControlCanvas*>(FCanvas)->SetControl(this);
  FDropDownCount = 8;
}

// The strings outlive the inherited Destroy, because taking the window down there may run
// DestroyWnd, which uses FItems. FFiledItems is built on FItems and so goes before it.
void TCustomComboBox::Destroy() {
  FreeAndNil(FCanvas);
  Inherited::Destroy();
  FreeAndNil(FFiledItems);
  FreeAndNil(FItems);
}

void TCustomComboBox::CreateParams(TCreateParams& Params) {
  KxRegisterStdWindowClasses();
  Inherited::CreateParams(Params);
  CreateSubClass(Params, WC_COMBOBOX);
  // Indexed by TComboBoxStyle, so the entries must keep that enum's order.
  static const DWORD kStyles[] = {CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST,
                                  CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                                  CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE};
  // CBS_HASSTRINGS makes the window keep the item texts in the owner-drawn styles too.
  Params.Style |= CBS_HASSTRINGS | CBS_AUTOHSCROLL | kStyles[FStyle];
  if (FSorted) Params.Style |= CBS_SORT;
  Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomComboBox::CreateWnd() {
  // Copied before the window is made, so that nothing done on the way can change it.
  String text = FText;
  Inherited::CreateWnd();
  HWND h = WindowHandle();
  // The items must be in the window before CB_SETCURSEL below can select one.
  static_cast<TListControlStrings*>(FItems)->WindowCreated(h);
  SendMessageW(h, CB_SETMINVISIBLE, static_cast<WPARAM>(FDropDownCount), 0);
  if (FMaxLength) SendMessageW(h, CB_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
  SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(FItemIndex), 0);
  // A selected item brings its own text, so the saved text is put back only when nothing is
  // selected, and only in the style with an edit field.
  if (FItemIndex < 0 && FStyle == csDropDown)
    SendMessageW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void TCustomComboBox::DestroyWnd() {
  if (HandleAllocated()) {
    // The selection is read while the window still has its items; only then are the strings told
    // that it is going.
    FItemIndex = ItemIndex();
    static_cast<TListControlStrings*>(FItems)->WindowDestroying(WindowHandle());
  }
  Inherited::DestroyWnd();
}

Integer TCustomComboBox::ItemIndex() {
  // The window answers -1 when nothing is selected, which is also how FItemIndex says so.
  return HandleAllocated() ? static_cast<Integer>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0)) : FItemIndex;
}

void TCustomComboBox::SetItemIndex(Integer Value) {
  FItemIndex = Value;
  // CB_SETCURSEL sends no CBN_SELCHANGE, so a selection made by code raises neither Click nor
  // Select.
  if (HandleAllocated() && ItemIndex() != Value)
    SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(Value), 0);
  // Without a window the text has to follow the index here; an index outside the list gives an
  // empty text.
  if (!HandleAllocated()) FText = Value >= 0 && Value < FItems->Count() ? FItems->Strings(Value) : String();
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  RecreateWnd();
}

void TCustomComboBox::SetSorted(bool Value) {
  if (FSorted == Value) return;
  FSorted = Value;
  // Sorting is a style set in CreateParams, so it needs a new window.
  RecreateWnd();
}

void TCustomComboBox::SetDropDownCount(Integer Value) {
  FDropDownCount = Value;
  if (HandleAllocated()) SendMessageW(Handle(), CB_SETMINVISIBLE, static_cast<WPARAM>(Value), 0);
}

bool TCustomComboBox::DroppedDown() {
  return HandleAllocated() && SendMessageW(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TCustomComboBox::SetDroppedDown(bool Value) {
  SendMessageW(Handle(), CB_SHOWDROPDOWN, Value, 0);
}

void TCustomComboBox::SetMaxLength(Integer Value) {
  FMaxLength = Value;
  if (HandleAllocated()) SendMessageW(Handle(), CB_LIMITTEXT, static_cast<WPARAM>(Value), 0);
}

void TCustomComboBox::Clear() {
  FItems->Clear();
  // Emptying the list does not cover text typed by the user, so the text is cleared as well.
  SetText(String());
}

void TCustomComboBox::Change() {
  Inherited::Changed();
  if (OnChange) OnChange(this);
}

void TCustomComboBox::Select() {
  // OnSelect takes the place of OnChange: picking an item raises OnChange only when OnSelect has
  // no handler.
  if (OnSelect)
    OnSelect(this);
  else
    Change();
}

void TCustomComboBox::CNCommand(TMessage& Message) {
  switch (HIWORD(Message.WParam)) {
  case CBN_DBLCLK:
    DblClick();
    break;
  // Comes when the user edits the text; picking from the list comes as CBN_SELCHANGE, so one
  // action does not raise Change twice.
  case CBN_EDITCHANGE:
    Change();
    break;
  case CBN_DROPDOWN:
    if (OnDropDown) OnDropDown(this);
    break;
  case CBN_SELCHANGE:
    // Click runs before Select, so a click handler is done when OnSelect or OnChange runs.
    Click();
    Select();
    break;
  case CBN_CLOSEUP:
    if (OnCloseUp) OnCloseUp(this);
    break;
  default:
    break;
  }
}
