// The update engine's windows: the what's-new and agreement dialogs, and the routines that put a
// downloaded text into a text pane (a memo for plain text, a rich edit for RTF), which the wizard's
// pages use as well. The download progress window is AuProgressForm.h.
#pragma once

#include "platform/forms/Forms.h"
#include "webupdate/AutoUpdate.h"

class TStream;
class TMemo;
class TRichEdit;
class TButton;
class TRadioButton;

namespace webupdate {

// True when the stream's first five bytes, upper-cased, are "{\RTF"; the stream is rewound.
bool AuIsRTF(TStream* Stream);
// The same test on a text.
bool AuIsRTFText(const String& Text);
// The whole text of a downloaded stream, read from its start as a string list reads a file (a byte-order
// mark, else UTF-8 when the bytes are valid UTF-8, else the default code page); the stream is rewound.
String AuStreamText(TStream* Stream);
// Puts Text into a pane of two controls in one place: RTF into Rich, anything else into Memo (never
// read as rich text). The control that holds the text is shown and the other hidden.
void AuLoadTextPane(const String& Text, TMemo* Memo, TRichEdit* Rich);

enum TAuTextDialogKind { tdkWhatsNew, tdkEULA };

// The what's-new dialog (OK and Cancel) and the agreement dialog (OK with "I accept" and "I do not
// accept", the latter chosen at first). 400 x 400, centred, dialog border; the text box fills the width
// and all but the bottom 60 pixels, read-only, word-wrapped, with a vertical scroll bar. Captions come
// from the control file's [whatsnew] or [eula] section, with English defaults.
class TAuTextDialog : public TForm {
  KX_CLASS(TAuTextDialog, TForm)
 public:
  void Create(TComponent* AOwner) override;
  // Lays the dialog out for Kind with the engine's captions (AutoUpdate may be nil: the defaults). Called
  // again with the same kind before the dialog is shown again, it takes the captions anew and starts
  // as a new dialog does: the agreement at "I do not accept", the focus on the first control.
  void Setup(TAutoUpdate* AutoUpdate, TAuTextDialogKind AKind);
  // Loads the text from the stream's start (RTF or plain), shown from its top; the stream is rewound.
  void LoadText(TStream* Text);
  void LoadText(const String& Text);

  TAuTextDialogKind Kind = tdkWhatsNew;
  TMemo* Memo = nullptr;
  TRichEdit* Rich = nullptr;
  TButton* OkButton = nullptr;
  TButton* CancelButton = nullptr;         // what's new only
  TRadioButton* AcceptButton = nullptr;    // agreement only
  TRadioButton* NotAcceptButton = nullptr; // agreement only

  // Whether the text went to the rich edit.
  bool ShowsRTF() const;
  // After the dialog closed with ModalResult: 0 accepted, -1 refused. What's new: OK accepts.
  // Agreement: only OK with "I accept" chosen accepts; closing the window is no consent.
  Integer Answer(Integer AModalResult) const;
};

// A new dialog for the engine, owned by nothing; the caller frees it.
TAuTextDialog* NewAuTextDialog(TAutoUpdate* AutoUpdate, TAuTextDialogKind Kind, TStream* Text);

} // namespace webupdate
