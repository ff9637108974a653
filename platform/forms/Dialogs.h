// Dialogs: the message dialog (a modal TMessageForm made by CreateMessageDialog, shown by MessageDlg,
// MessageDlgPos and ShowMessage), the input prompts (InputQuery with one or several fields) and the
// print dialog. All are forms of ours run by ShowModal, so scripted input answers them; a test that
// wants no input at all installs a responder (SetDialogResponder) that answers in place of the user.
#pragma once

#include <functional>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp,
  mbClose
};
using TMsgDlgButtons = TSet<TMsgDlgBtn>;
inline const TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline const TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline const TMsgDlgButtons mbYesAllNoAllCancel{mbYes, mbYesToAll, mbNo, mbNoToAll, mbCancel};
inline const TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline const TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};
inline const TMsgDlgButtons mbAbortIgnore{mbAbort, mbIgnore};

// The form of a message dialog: an icon of its type at the left (painted), the text beside it, and a
// row of buttons centred below.
class TMessageForm : public TForm {
  KX_CLASS(TMessageForm, TForm)
 public:
  void CreateNew(TComponent* AOwner) override;
  TMsgDlgType DlgType() const { return FDlgType; }
  // The label holding the message (named "Message").
  TLabel* Message() const { return FMessage; }

 protected:
  void Paint() override;
  // The window takes the client size the dialog was laid out for.
  void CreateWnd() override;

 private:
  friend TForm* CreateMessageDialog(const String&, TMsgDlgType, TMsgDlgButtons, TMsgDlgBtn);
  TMsgDlgType FDlgType = mtCustom;
  TLabel* FMessage = nullptr;
  TRect FIconRect;
  TPoint FLaidOutClient;
};

// Makes (does not show) the dialog, owned by the application. Each button is named after its answer
// ("Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All", "NoToAll", "YesToAll", "Help",
// "Close") and carries its modal result. The default button is DefaultButton when present, else OK,
// else Yes, else the first; Escape takes Cancel, else No, else OK. The caption is the type's
// ("Warning", "Error", "Information", "Confirm"), the application's title for mtCustom.
TForm* CreateMessageDialog(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                           TMsgDlgBtn DefaultButton = mbOK);
// Shows the dialog centred on the screen (MessageDlgPos: at X, Y when both are 0 or more) and returns
// the modal result of the answer (mrCancel when closed otherwise).
Integer MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, LongInt HelpCtx);
Integer MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, LongInt HelpCtx,
                   TMsgDlgBtn DefaultButton);
Integer MessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, LongInt HelpCtx,
                      Integer X, Integer Y);
// A message with an OK button under the application's title.
void ShowMessage(const String& Msg);

// A prompt per field, each above its edit (named "Value0", "Value1" ...) filled with the value given,
// and OK and Cancel. True (and the values typed) on OK; false leaves the values as they were.
// EInvalidOperation "Prompt and value arrays must be of equal length" when the counts differ.
bool InputQuery(const String& ACaption, const std::vector<String>& APrompts, std::vector<String>& AValues);
bool InputQuery(const String& ACaption, const String& APrompt, String& Value);

// Answers a dialog in place of the user (tests): called with the dialog, fully made and not shown; it
// may fill the dialog's edits and returns the modal result. Empty: dialogs are shown.
using TDialogResponder = std::function<TModalResult(TCustomForm* Dialog)>;
void SetDialogResponder(TDialogResponder Responder);
// Runs a dialog form: the responder's answer, or ShowModal.
TModalResult ExecuteDialogForm(TCustomForm* Dialog);

// ---------------------------------------------------------------------------------------------------
// The common dialog base: Execute shows the dialog modally and tells whether it was confirmed.
class TCommonDialog : public TComponent {
  KX_ABSTRACT_CLASS(TCommonDialog, TComponent)
 public:
  virtual bool Execute() = 0;
  TNotifyEvent OnShow;
  TNotifyEvent OnClose;
};

enum TPrintDialogOption { poPrintToFile, poPageNums, poSelection, poWarning, poHelp, poDisablePrintToFile };
using TPrintDialogOptions = TSet<TPrintDialogOption>;
enum TPrintRange { prAllPages, prSelection, prPageNums };

// The print dialog: the printer (one of Printer()'s printers), its orientation and the copies. On OK
// the choice goes to Printer() (PrinterIndex, Orientation, Copies).
class TPrintDialog : public TCommonDialog {
  KX_CLASS(TPrintDialog, TCommonDialog)
 public:
  bool Execute() override;
  Integer Copies() const { return FCopies; }
  void SetCopies(Integer Value) { FCopies = Value; }
  const TPrintDialogOptions& Options() const { return FOptions; }
  void SetOptions(const TPrintDialogOptions& Value) { FOptions = Value; }
  TPrintRange PrintRange() const { return FPrintRange; }
  void SetPrintRange(TPrintRange Value) { FPrintRange = Value; }
  bool PrintToFile() const { return FPrintToFile; }
  void SetPrintToFile(bool Value) { FPrintToFile = Value; }

 private:
  Integer FCopies = 1;
  TPrintDialogOptions FOptions;
  TPrintRange FPrintRange = prAllPages;
  bool FPrintToFile = false;
};

#include "platform/forms/DialogsColor.h"
