// The program the skinned-form test runs on its own X server: a form at (100, 80), 320 x 200, drawn with
// the Foggy skin by the skinned-forms engine. It prints
//   "ready <l> <t> <r> <b> <cx> <cy>"  the close button's screen rectangle and a screen point of the
//                                      caption, once the form has painted;
//   "close <state> <x> <y> <r> <g> <b>"
//                                      whenever the close button's state changes (1 normal, 2 hot,
//                                      3 pressed): a spot inside the button and the colour shown there;
//   "syscommand <command>"             for every WM_SYSCOMMAND that reaches the form (its low four bits
//                                      cleared);
//   "closed"                           when the form closes; then the program ends.
#include <cstdio>
#include <string>

#include "platform/forms/Forms.h"
#include "ui/skins/kxSkinsFormControllers.h"
#include "ui/skins/kxSkinsRegistration.h"

namespace {

void Say(const std::string& ALine) {
  std::printf("%s\n", ALine.c_str());
  std::fflush(stdout);
}

class TProbeForm : public TForm {
  KX_CLASS(TProbeForm, TForm)
 public:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_SYSCOMMAND) Say("syscommand " + std::to_string(Message.WParam & 0xFFF0));
    Inherited::WndProc(Message);
  }
};

int StateNumber(TkxSkinElementState AState) {
  switch (AState) {
  case esHot:
    return 2;
  case esPressed:
    return 3;
  default:
    return 1;
  }
}

} // namespace

int main() {
  Application->Initialize();
  kxSkinsInitializeSkins();
  kxSkinsFormInitialize();
  auto* ASkins = New<TkxSkinController>(nullptr);
  ASkins->SetSkinName(u"Foggy");
  ASkins->SetUseSkins(true);

  TProbeForm* Form = nullptr;
  Application->CreateForm(TProbeForm::StaticClass(), Form);
  Form->SetPosition(poDesigned);
  Form->SetBoundsRect(Bounds(100, 80, 320, 200));
  Form->SetCaption(u"Skinned form");
  Form->HandleNeeded();
  SendMessageW(Form->Handle(), WM_SETICON, 0, reinterpret_cast<LPARAM>(LoadIconW(nullptr, IDI_APPLICATION)));

  auto Controller = [&] {
    return dynamic_cast<TkxSkinCustomFormController*>(
        SkinnedControlsControllers()->GetControllerByHandle(Form->Handle()));
  };
  auto CloseInfo = [&]() -> TkxSkinFormIconInfo* {
    TkxSkinCustomFormController* C = Controller();
    return C && C->IconsInfo() ? C->IconsInfo()->Find(sfiClose) : nullptr;
  };
  bool Ready = false;
  int LastState = 0;
  Form->OnPaint = [&](TObject*) {
    if (Ready) return;
    TkxSkinFormIconInfo* AClose = CloseInfo();
    if (!AClose) return;
    Ready = true;
    RECT W{};
    GetWindowRect(Form->Handle(), &W);
    const TRect R = AClose->HitBounds();
    Say("ready " + std::to_string(W.left + R.Left) + " " + std::to_string(W.top + R.Top) + " " +
        std::to_string(W.left + R.Right) + " " + std::to_string(W.top + R.Bottom) + " " +
        std::to_string(W.left + 100) + " " + std::to_string(W.top + 12));
  };
  Application->OnIdle = [&](TObject*, bool& Done) {
    Done = true;
    TkxSkinFormIconInfo* AClose = Ready ? CloseInfo() : nullptr;
    if (!AClose) return;
    const int AState = StateNumber(AClose->State());
    if (AState == LastState) return;
    LastState = AState;
    // A spot of the button's face left of its glyph, as the window shows it.
    const TRect R = AClose->Bounds();
    const int X = R.Left + 3, Y = (R.Top + R.Bottom) / 2;
    HDC DC = GetWindowDC(Form->Handle());
    const COLORREF C = GetPixel(DC, X, Y);
    ReleaseDC(Form->Handle(), DC);
    RECT W{};
    GetWindowRect(Form->Handle(), &W);
    Say("close " + std::to_string(AState) + " " + std::to_string(W.left + X) + " " +
        std::to_string(W.top + Y) + " " + std::to_string(GetRValue(C)) + " " + std::to_string(GetGValue(C)) +
        " " + std::to_string(GetBValue(C)));
  };
  Form->OnClose = [](TObject*, TCloseAction&) { Say("closed"); };
  Form->Show();

  Application->Run();
  FreeObject(ASkins);
  DoneApplication();
  return 0;
}
