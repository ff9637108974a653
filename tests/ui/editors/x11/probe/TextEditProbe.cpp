// The program the text edit test runs on its own X server: a form like the client's settings page at
// (100, 80), two host-name text editors and a button, on the X11 back end. It prints
//   "ready <x> <y>"        a screen point inside the first editor, once the form has painted;
//   "state <focus> <selstart> <sellength> [<first>] [<second>]"
//                          whenever the focus (1, 2, b for the button), the focused editor's selection or
//                          a text changes (texts in UTF-8);
//   "caret <x> <y> <h>"    with each state of a focused editor: the caret's screen point and height.
#include <string>

#include "platform/forms/StdCtrls.h"
#include "platform/runtime/SysUtils.h"
#include "tests/support/ProbeMain.h"
#include "ui/editors/gxEditors.h"
#include "ui/editors/gxTextEdit.h"

using kxtest::ProbeSay;

int main() {
  TForm* Form = kxtest::ProbeStart([] {
    gxEditorsInitialize();
    RootLookAndFeel()->SetNativeStyle(false);
    RootLookAndFeel()->SetKind(lfStandard);
  });
  Form->SetPosition(poDesigned);
  Form->SetBoundsRect(Bounds(100, 80, 320, 170));
  Form->SetCaption(u"Settings");
  TgxTextEdit* AEdits[2] = {};
  for (int I = 0; I < 2; ++I) {
    AEdits[I] = New<TgxTextEdit>(Form);
    AEdits[I]->SetBoundsRect(Bounds(20, 20 + 30 * I, 270, 21));
    AEdits[I]->SetParent(Form);
  }
  auto* AButton = New<TButton>(Form);
  AButton->SetBoundsRect(Bounds(20, 84, 75, 25));
  AButton->SetCaption(u"OK");
  AButton->SetParent(Form);

  bool AReady = false;
  std::string ALast;
  Form->OnPaint = [&](TObject*) {
    if (AReady) return;
    AReady = true;
    const TPoint P = AEdits[0]->ClientToScreen(TPoint(40, 10));
    ProbeSay("ready " + std::to_string(P.X) + " " + std::to_string(P.Y));
  };
  Application->OnIdle = [&](TObject*, bool& Done) {
    Done = true;
    if (!AReady) return;
    TgxTextEdit* AFocused = AEdits[0]->Focused() ? AEdits[0] : AEdits[1]->Focused() ? AEdits[1] : nullptr;
    const std::string AFocus = AFocused == AEdits[0] ? "1" : AFocused ? "2" : AButton->Focused() ? "b" : "-";
    std::string ALine = "state " + AFocus + " " + std::to_string(AFocused ? AFocused->SelStart() : 0) + " " +
                        std::to_string(AFocused ? AFocused->SelLength() : 0);
    for (TgxTextEdit* AEdit : AEdits)
      ALine += " [" + StringToUTF8(AEdit->Text()) + "]";
    if (ALine == ALast) return;
    ProbeSay(ALast = ALine);
    if (!AFocused) return;
    POINT ACaret{};
    GetCaretPos(&ACaret);
    TWinControl* AInner = AFocused->InnerEdit()->GetControl();
    const TPoint P = AInner->ClientToScreen(TPoint(ACaret.x, ACaret.y));
    ProbeSay("caret " + std::to_string(P.X) + " " + std::to_string(P.Y) + " " +
             std::to_string(gxTextHeight(AInner->Font())));
  };
  Form->Show();
  Application->Run();
  DoneApplication();
  return 0;
}
