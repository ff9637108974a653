// The program the forms test runs on its own X server: a form with a caption, a panel of a solid colour
// aligned to the top, a button and an edit. It prints "ready <backend> <client left> <client top>
// <client width> <client height>" in screen coordinates once the form has painted, "click <edit text>"
// on every click of the button, and "closed" when the form closes; Run then returns and the program
// ends.
#include <cstdio>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/backend/WindowBackend.h"

namespace {

void Say(const std::string& Line) {
  std::printf("%s\n", Line.c_str());
  std::fflush(stdout);
}

template <class T> T* Place(TWinControl* Parent, TRect R) {
  T* c = New<T>(Parent);
  c->SetBoundsRect(R);
  c->SetParent(Parent);
  return c;
}

} // namespace

int main() {
  Application->Initialize();
  TForm* form = nullptr;
  Application->CreateForm(TForm::StaticClass(), form);
  form->SetPosition(poDesigned);
  form->SetBoundsRect(Bounds(100, 80, 360, 240));
  form->SetCaption(u"Kavrin forms probe");

  auto* panel = Place<TPanel>(form, Bounds(0, 0, 360, 60));
  panel->SetAlign(alTop);
  panel->SetColor(TColor(0x00C87820)); // RGB 32, 120, 200
  panel->SetCaption(u"Panel");
  auto* edit = Place<TEdit>(form, Bounds(16, 80, 200, 23));
  auto* button = Place<TButton>(form, Bounds(16, 120, 100, 27));
  button->SetCaption(u"Press");
  button->OnClick = [edit](TObject*) { Say("click " + StringToUTF8(edit->Text())); };

  bool ready = false;
  form->OnPaint = [form, &ready](TObject*) {
    if (ready) return;
    ready = true;
    TPoint o = form->ClientOrigin();
    Say(std::string("ready ") + kxwin::Backend().Name() + " " + std::to_string(o.X) + " " +
        std::to_string(o.Y) + " " + std::to_string(form->ClientWidth()) + " " +
        std::to_string(form->ClientHeight()));
  };
  form->OnClose = [](TObject*, TCloseAction&) { Say("closed"); };

  Application->Run();
  DoneApplication();
  return 0;
}
