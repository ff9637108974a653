// The message dialog, the input prompts, the print dialog and the responder that answers them in tests.
#include "platform/forms/Dialogs.h"

#include <algorithm>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/ExtCtrlsTimer.h"
#include "platform/forms/Printers.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"

namespace {

// The static is built on first use and returned by reference, so SetDialogResponder can assign to
// it.
TDialogResponder& Responder() {
  static TDialogResponder responder;
  return responder;
}

struct ButtonInfo {
  const char16_t* Name;
  const char16_t* Caption;
  TModalResult Result;
};

// Indexed by TMsgDlgBtn in CreateMessageDialog, so the rows must stay in the order of that
// enumeration. Name becomes the button's component name, and the ampersand in Caption marks its
// access key.
const ButtonInfo kButtons[] = {
    {u"Yes", u"&Yes", mrYes},
    {u"No", u"&No", mrNo},
    {u"OK", u"OK", mrOk},
    {u"Cancel", u"Cancel", mrCancel},
    {u"Abort", u"&Abort", mrAbort},
    {u"Retry", u"&Retry", mrRetry},
    {u"Ignore", u"&Ignore", mrIgnore},
    {u"All", u"&All", mrAll},
    {u"NoToAll", u"N&o to All", mrNoToAll},
    {u"YesToAll", u"Yes to &All", mrYesToAll},
    {u"Help", u"&Help", mrNone},
    {u"Close", u"&Close", mrClose},
};

String CaptionOf(TMsgDlgType DlgType) {
  switch (DlgType) {
  case mtWarning:
    return u"Warning";
  case mtError:
    return u"Error";
  case mtInformation:
    return u"Information";
  case mtConfirmation:
    return u"Confirm";
  default:
    return Application && !Application->Title().empty() ? Application->Title() : String(u"Message");
  }
}

constexpr Integer kMargin = 8;
constexpr Integer kIconSize = 32;
constexpr Integer kButtonWidth = 75;
constexpr Integer kButtonHeight = 25;
constexpr Integer kButtonSpacing = 6;

// The form is the owner of the new control, while Parent is the control it appears on; the callers
// here pass the form for both.
template <class T> T* Place(TCustomForm* Form, TWinControl* Parent, const TRect& R) {
  T* c = New<T>(Form);
  c->SetBoundsRect(R);
  c->SetParent(Parent);
  return c;
}

TButton* AddButton(TCustomForm* Form, const String& Name, const String& Caption, TModalResult Result,
                   const TRect& R) {
  auto* b = Place<TButton>(Form, Form, R);
  static_cast<TComponent*>(b)->SetName(Name);
  b->SetCaption(Caption);
  b->SetModalResult(Result);
  return b;
}

// Frees the dialog form when the dialog is done, however it ends.
struct FormGuard {
  TForm* Form;
  ~FormGuard() { Form->Free(); }
  TForm* operator->() const { return Form; }
};

} // namespace

void SetDialogResponder(TDialogResponder Responder_) {
  // An empty responder makes ExecuteDialogForm show its dialogs again.
  Responder() = std::move(Responder_);
}

TModalResult ExecuteDialogForm(TCustomForm* Dialog) {
  // With a responder set the form is never shown: the responder gets the finished form, can read
  // or fill its controls, and its return value stands for the user's answer.
  if (Responder()) return Responder()(Dialog);
  // In an unattended run a message that nobody can answer takes its default button after the bound.
  auto* message = dynamic_cast<TMessageForm*>(Dialog);
  // The timer goes with the showing it was made for: a box shown again gets a new one.
  TTimer* timer = nullptr;
  // Takes the variable by reference because the timer is made later. It runs when ShowModal
  // returns or throws, and does nothing if no timer was made.
  auto freeTimer = Finally([&timer] {
    if (timer) timer->Free();
  });
  // The bound is 0 for a form that is not a TMessageForm, so input and print dialogs get no timer
  // and wait for an answer.
  if (const UINT bound = message ? KxHeadlessUnattendedBound() : 0) {
    timer = New<TTimer>(Dialog);
    timer->SetInterval(bound);
    timer->OnTimer = [message, timer](TObject*) {
      // Stopped at once, so that the answer is given and reported a single time.
      timer->SetEnabled(false);
      // Stands if the box has no default button.
      TModalResult answer = mrOk;
      for (Integer i = 0; i < message->ComponentCount(); ++i)
        if (auto* b = dynamic_cast<TButton*>(message->Components(i)); b && b->Default())
          answer = b->ModalResult();
      KxHeadlessTellUnattendedAnswer(message->Caption(),
                                     message->Message() ? message->Message()->Caption() : String(), answer);
      // Setting the modal result is what ends ShowModal, which then returns this answer.
      message->SetModalResult(answer);
    };
    timer->SetEnabled(true);
  }
  return Dialog->ShowModal();
}

// --- TMessageForm ----------------------------------------------------------------------------------

void TMessageForm::CreateNew(TComponent* AOwner) {
  Inherited::CreateNew(AOwner);
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  if (Screen) Font()->Assign(Screen->MessageFont());
}

void TMessageForm::CreateWnd() {
  Inherited::CreateWnd();
  // CreateMessageDialog works out the outer size from a computed frame. If the real window leaves
  // another client area, the client size is set again here. An X of 0 means that no layout has
  // been stored.
  if (FLaidOutClient.X > 0 && (ClientWidth() != FLaidOutClient.X || ClientHeight() != FLaidOutClient.Y))
    SetClientSize(FLaidOutClient);
}

void TMessageForm::Paint() {
  Inherited::Paint();
  // mtCustom shows no icon. Leaving here also keeps it from being used as an index into the two
  // tables below, which hold four entries each.
  if (FDlgType == mtCustom) return;
  TCanvas* c = Canvas();
  // Indexed by FDlgType, as is kGlyphs. The values are 0xBBGGRR, so 0x00C0FF is amber, 0x0000C0
  // red and 0xC06000 blue.
  static const TColor kColors[] = {static_cast<TColor>(0x00C0FF), static_cast<TColor>(0x0000C0),
                                   static_cast<TColor>(0xC06000), static_cast<TColor>(0xC06000)};
  static const char16_t* kGlyphs[] = {u"!", u"X", u"i", u"?"};
  c->Pen()->SetColor(clBlack);
  c->Brush()->SetColor(kColors[FDlgType]);
  c->Ellipse(FIconRect);
  // Without the clear brush the text would be drawn on a filled box over the ellipse.
  c->Brush()->SetStyle(bsClear);
  c->Font()->SetName(u"Arial");
  c->Font()->SetHeight(-22);
  c->Font()->SetStyle({fsBold});
  c->Font()->SetColor(FDlgType == mtWarning ? clBlack : clWhite);
  String glyph = kGlyphs[FDlgType];
  TSize size = c->TextExtent(glyph);
  // Centres the glyph: in the 32 pixel icon a glyph 12 wide starts 10 pixels in.
  c->TextOut(FIconRect.Left + (FIconRect.Width() - size.cx) / 2,
             FIconRect.Top + (FIconRect.Height() - size.cy) / 2, glyph);
}

TForm* CreateMessageDialog(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                           TMsgDlgBtn DefaultButton) {
  auto* form = New<TMessageForm>(Application);
  form->FDlgType = DlgType;
  form->SetCaption(CaptionOf(DlgType));
  // The label keeps the size measured here: it must not size itself to its name or an empty caption
  // on the way, and the text is measured with the font the label paints with.
  auto* label = New<TLabel>(form);
  label->SetAutoSize(false);
  static_cast<TComponent*>(label)->SetName(u"Message");
  label->SetShowAccelChar(false);
  label->SetWordWrap(true);
  label->SetParent(form);
  label->SetCaption(Msg);
  form->FMessage = label;
  // The text wraps at half the screen's width. It is measured on a screen DC, so that the dialog's own
  // window is not made before its size is known.
  TRect text(0, 0, std::max<Integer>(Screen ? Screen->Width() / 2 : 960, 100), 0);
  {
    HDC dc = GetDC(nullptr);
    auto release = Finally([dc] { ReleaseDC(nullptr, dc); });
    TOwned<TCanvas> measure = MakeOwned<TCanvas>();
    measure->SetHandle(dc);
    measure->Font()->Assign(label->Font());
    String msg = Msg;
    // tfCalcRect draws nothing but sets text to the size needed. The other flags have to match the
    // label: tfWordBreak its word wrap, and tfNoPrefix its access character being off.
    measure->TextRect(text, msg, {tfCalcRect, tfWordBreak, tfNoPrefix, tfExpandTabs});
    // The canvas lets go of the DC before it is released at the end of the block.
    measure->SetHandle(nullptr);
  }
  // With an icon the text starts at 8 + 32 + 8 = 48, without one at 8.
  Integer textLeft = kMargin + (DlgType == mtCustom ? 0 : kIconSize + kMargin);
  Integer contentHeight = std::max<Integer>(text.Height(), DlgType == mtCustom ? 0 : kIconSize);

  std::vector<TMsgDlgBtn> buttons;
  // Goes through the enumeration, so the buttons stand in its order however the set was written.
  for (Integer b = mbYes; b <= mbClose; ++b)
    if (Buttons.Contains(static_cast<TMsgDlgBtn>(b))) buttons.push_back(static_cast<TMsgDlgBtn>(b));
  // Makes sure that the dialog can be answered, and keeps size() - 1 below from wrapping round on
  // an empty list.
  if (buttons.empty()) buttons.push_back(mbOK);
  Integer rowWidth = static_cast<Integer>(buttons.size()) * kButtonWidth +
                     static_cast<Integer>(buttons.size() - 1) * kButtonSpacing;
  // The wider of text and button row decides. With an icon, text 200 wide and two buttons, that is
  // max(248, 156) + 16 = 264.
  Integer clientWidth = std::max(textLeft + text.Width(), rowWidth) + 2 * kMargin;
  // For a content height of 32 the buttons start at 8 + 32 + 16 = 56, which makes the client area
  // 56 + 25 + 8 = 89 high.
  Integer buttonTop = kMargin + contentHeight + 2 * kMargin;
  // The dialog's window is made when it is first needed (shown, mostly), at the size its frame gives for
  // this client area; a frame other than computed is made up for then.
  form->FLaidOutClient = TPoint(clientWidth, buttonTop + kButtonHeight + kMargin);
  {
    TCreateParams params;
    form->CreateParams(params);
    RECT frame{0, 0, form->FLaidOutClient.X, form->FLaidOutClient.Y};
    // Grows the client rectangle by the frame that the form's own styles call for, without
    // creating the window.
    AdjustWindowRectEx(&frame, params.Style, FALSE, params.ExStyle);
    form->SetBounds(form->Left(), form->Top(), frame.right - frame.left, frame.bottom - frame.top);
  }

  form->FIconRect = Bounds(kMargin, kMargin, kIconSize, kIconSize);
  label->SetBoundsRect(Bounds(textLeft, kMargin, text.Width(), text.Height()));

  auto has = [&](TMsgDlgBtn B) { return std::find(buttons.begin(), buttons.end(), B) != buttons.end(); };
  // A requested default that is not among the buttons is ignored; then OK, Yes and the first
  // button are tried in that order.
  TMsgDlgBtn def = has(DefaultButton) ? DefaultButton : has(mbOK) ? mbOK : has(mbYes) ? mbYes : buttons[0];
  // Falls back to mbOK even if that button is absent, in which case no button is marked as cancel
  // below.
  TMsgDlgBtn cancel = has(mbCancel) ? mbCancel : has(mbNo) ? mbNo : mbOK;
  // Centres the row: (264 - 156) / 2 = 54 in the example above.
  Integer x = (clientWidth - rowWidth) / 2;
  for (TMsgDlgBtn b : buttons) {
    const ButtonInfo& info = kButtons[b];
    TButton* button = AddButton(form, info.Name, info.Caption, info.Result,
                                Bounds(x, buttonTop, kButtonWidth, kButtonHeight));
    if (b == def) {
      button->SetDefault(true);
      form->SetActiveControl(button);
    }
    if (b == cancel) button->SetCancel(true);
    x += kButtonWidth + kButtonSpacing;
  }
  return form;
}

Integer MessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, LongInt, Integer X,
                      Integer Y) {
  FormGuard form{CreateMessageDialog(Msg, DlgType, Buttons)};
  // Both coordinates must be 0 or more, else the dialog stays centred on the screen; MessageDlg
  // passes -1 for both to get that.
  if (X >= 0 && Y >= 0) {
    form->SetPosition(poDesigned);
    form->SetLeft(X);
    form->SetTop(Y);
  }
  return ExecuteDialogForm(form.Form);
}

Integer MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, LongInt HelpCtx) {
  return MessageDlgPos(Msg, DlgType, Buttons, HelpCtx, -1, -1);
}

Integer MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, LongInt,
                   TMsgDlgBtn DefaultButton) {
  // Built here and not through MessageDlgPos, which has no parameter for the default button.
  FormGuard form{CreateMessageDialog(Msg, DlgType, Buttons, DefaultButton)};
  return ExecuteDialogForm(form.Form);
}

void ShowMessage(const String& Msg) {
  // mtCustom gives a box without an icon, captioned with the application's title if there is one.
  MessageDlg(Msg, mtCustom, {mbOK}, 0);
}

// --- InputQuery ------------------------------------------------------------------------------------

bool InputQuery(const String& ACaption, const std::vector<String>& APrompts, std::vector<String>& AValues) {
  // Prompts and values are paired by index in the loops below.
  if (APrompts.size() != AValues.size())
    throw EInvalidOperation(u"Prompt and value arrays must be of equal length");
  FormGuard guard{New<TForm>(Application)};
  TForm* form = guard.Form;
  form->SetBorderStyle(bsDialog);
  form->SetPosition(poScreenCenter);
  form->SetCaption(ACaption);
  if (Screen) form->Font()->Assign(Screen->MessageFont());
  // The canvas needs the dialog's font, or the widths and heights measured below would not fit the
  // labels.
  form->Canvas()->Font()->Assign(form->Font());
  Integer width = 180;
  for (const String& p : APrompts)
    width = std::max(width, form->Canvas()->TextWidth(p));
  // y runs down the form. With labels 15 high, the first label stands at 8, its edit at 25 and the
  // next label at 54.
  Integer y = kMargin;
  Integer labelHeight = form->Canvas()->TextHeight(u"Ag");
  std::vector<TEdit*> edits;
  for (std::size_t i = 0; i < APrompts.size(); ++i) {
    auto* label = Place<TLabel>(form, form, Bounds(kMargin, y, width, labelHeight));
    label->SetCaption(APrompts[i]);
    y += labelHeight + 2;
    auto* edit = Place<TEdit>(form, form, Bounds(kMargin, y, width, 21));
    // The edits are named Value0, Value1 and so on, which lets a responder find them by name.
    static_cast<TComponent*>(edit)->SetName(u"Value" + IntToStr(static_cast<Integer>(i)));
    edit->SetText(AValues[i]);
    label->SetFocusControl(edit);
    edits.push_back(edit);
    y += 21 + kMargin;
  }
  y += kMargin;
  // For the least width of 180 the client area is 180 + 16 = 196 wide, and the pair of buttons,
  // 156 wide, starts at 20.
  Integer clientWidth = std::max(width, 2 * kButtonWidth + kButtonSpacing) + 2 * kMargin;
  Integer x = (clientWidth - (2 * kButtonWidth + kButtonSpacing)) / 2;
  AddButton(form, u"OK", u"OK", mrOk, Bounds(x, y, kButtonWidth, kButtonHeight))->SetDefault(true);
  AddButton(form, u"Cancel", u"Cancel", mrCancel,
            Bounds(x + kButtonWidth + kButtonSpacing, y, kButtonWidth, kButtonHeight))
      ->SetCancel(true);
  form->SetClientWidth(clientWidth);
  form->SetClientHeight(y + kButtonHeight + kMargin);
  if (!edits.empty()) form->SetActiveControl(edits[0]);
  // Any other answer leaves AValues as it was; the texts are copied back only after OK.
  if (ExecuteDialogForm(form) != mrOk) return false;
  for (std::size_t i = 0; i < edits.size(); ++i)
    AValues[i] = edits[i]->Text();
  return true;
}

bool InputQuery(const String& ACaption, const String& APrompt, String& Value) {
  // Wraps the single value in a list for the general form above. Value changes only when that
  // returns true.
  std::vector<String> values{Value};
  if (!InputQuery(ACaption, std::vector<String>{APrompt}, values)) return false;
  Value = values[0];
  return true;
}

// --- TPrintDialog ----------------------------------------------------------------------------------

bool TPrintDialog::Execute() {
  TPrinter* printer = Printer();
  FormGuard guard{New<TForm>(Application)};
  TForm* form = guard.Form;
  bool ok = false;
  form->SetBorderStyle(bsDialog);
  form->SetPosition(poScreenCenter);
  form->SetCaption(u"Print");
  form->SetClientWidth(300);
  form->SetClientHeight(160);
  Place<TLabel>(form, form, Bounds(kMargin, 12, 60, 15))->SetCaption(u"&Name:");
  auto* printers = Place<TComboBox>(form, form, Bounds(80, kMargin, 212, 21));
  static_cast<TComponent*>(printers)->SetName(u"PrinterName");
  printers->SetStyle(csDropDownList);
  printers->Items()->Assign(printer->Printers());
  printers->SetItemIndex(printer->PrinterIndex());
  auto* orientation = Place<TRadioGroup>(form, form, Bounds(kMargin, 40, 180, 75));
  static_cast<TComponent*>(orientation)->SetName(u"Orientation");
  orientation->SetCaption(u"Orientation");
  orientation->Items()->Add(u"&Portrait");
  orientation->Items()->Add(u"&Landscape");
  orientation->SetItemIndex(printer->Orientation() == poLandscape ? 1 : 0);
  Place<TLabel>(form, form, Bounds(200, 50, 90, 15))->SetCaption(u"&Copies:");
  auto* copies = Place<TEdit>(form, form, Bounds(200, 68, 90, 21));
  static_cast<TComponent*>(copies)->SetName(u"Copies");
  copies->SetNumbersOnly(true);
  // A count of 0 or less is shown as 1.
  copies->SetText(IntToStr(std::max(1, FCopies)));
  AddButton(form, u"OK", u"OK", mrOk, Bounds(134, 125, kButtonWidth, kButtonHeight))->SetDefault(true);
  AddButton(form, u"Cancel", u"Cancel", mrCancel, Bounds(217, 125, kButtonWidth, kButtonHeight))
      ->SetCancel(true);
  if (OnShow) OnShow(this);
  if (ExecuteDialogForm(form) == mrOk) {
    ok = true;
    // Without a selection the index is -1 and the current printer stays. The printer is switched
    // before orientation and copies are set.
    if (printers->ItemIndex() >= 0) printer->SetPrinterIndex(printers->ItemIndex());
    printer->SetOrientation(orientation->ItemIndex() == 1 ? poLandscape : poPortrait);
    // Empty or unreadable text counts as 1, and so does 0. The result is kept in FCopies, so the
    // next Execute starts from it.
    FCopies = std::max(1, StrToIntDef(copies->Text(), 1));
    printer->SetCopies(FCopies);
  }
  // Raised after Cancel as well as after OK.
  if (OnClose) OnClose(this);
  return ok;
}
