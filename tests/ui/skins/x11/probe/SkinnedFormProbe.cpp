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
// Run with "scroll", the form scrolls 800 pixels vertically and it prints besides
//   "vbar <free> <max> <page>"         once ready: the track the thumb can travel (pixels) and the bar's
//                                      scroll range;
//   "thumb <state> <l> <t> <r> <b> <r> <g> <b>"
//                                      whenever the thumb's state (the TgxButtonState) or place changes:
//                                      its screen rectangle and the colour shown at its middle;
//   "vscroll <code> <pos>"             for every WM_VSCROLL that reaches the form.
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
    if (Message.Msg == WM_VSCROLL)
      Say("vscroll " + std::to_string(Message.WParamLo()) + " " + std::to_string(Message.WParamHi()));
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

std::string Colour(HWND AWnd, int X, int Y) {
  HDC DC = GetWindowDC(AWnd);
  const COLORREF C = GetPixel(DC, X, Y);
  ReleaseDC(AWnd, DC);
  return std::to_string(GetRValue(C)) + " " + std::to_string(GetGValue(C)) + " " +
         std::to_string(GetBValue(C));
}

} // namespace

int main(int argc, char** argv) {
  const bool Scroll = argc > 1 && std::string(argv[1]) == "scroll";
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
  if (Scroll) {
    Form->SetAutoScroll(false);
    Form->VertScrollBar()->SetRange(800);
  }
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
  auto Thumb = [&]() -> TkxSkinFormScrollBarPartViewInfo* {
    TkxSkinCustomFormController* C = Controller();
    return C && C->ScrollBarsController()
               ? C->ScrollBarsController()->ScrollBarViewInfo(sbVertical)->Parts(sbpThumbnail)
               : nullptr;
  };
  bool Ready = false;
  int LastState = 0;
  std::string LastThumb;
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
    if (!Scroll) return;
    const TkxSkinFormScrollBarViewInfo* ABar = Thumb()->Owner();
    SCROLLINFO AInfo{sizeof AInfo, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(Form->Handle(), SB_VERT, &AInfo);
    Say("vbar " + std::to_string(ABar->Parts(sbpPageUp)->Length() + ABar->Parts(sbpPageDown)->Length()) +
        " " + std::to_string(AInfo.nMax) + " " + std::to_string(AInfo.nPage));
  };
  Application->OnIdle = [&](TObject*, bool& Done) {
    Done = true;
    if (TkxSkinFormScrollBarPartViewInfo* AThumb = Ready && Scroll ? Thumb() : nullptr) {
      RECT W{};
      GetWindowRect(Form->Handle(), &W);
      const TRect R = AThumb->Bounds();
      const std::string ALine = "thumb " + std::to_string(AThumb->State()) + " " +
                                std::to_string(W.left + R.Left) + " " + std::to_string(W.top + R.Top) + " " +
                                std::to_string(W.left + R.Right) + " " + std::to_string(W.top + R.Bottom) +
                                " " + Colour(Form->Handle(), (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
      if (ALine != LastThumb) Say(LastThumb = ALine);
    }
    TkxSkinFormIconInfo* AClose = Ready ? CloseInfo() : nullptr;
    if (!AClose) return;
    const int AState = StateNumber(AClose->State());
    if (AState == LastState) return;
    LastState = AState;
    // A spot of the button's face left of its glyph, as the window shows it.
    const TRect R = AClose->Bounds();
    const int X = R.Left + 3, Y = (R.Top + R.Bottom) / 2;
    RECT W{};
    GetWindowRect(Form->Handle(), &W);
    Say("close " + std::to_string(AState) + " " + std::to_string(W.left + X) + " " +
        std::to_string(W.top + Y) + " " + Colour(Form->Handle(), X, Y));
  };
  Form->OnClose = [](TObject*, TCloseAction&) { Say("closed"); };
  Form->Show();

  Application->Run();
  FreeObject(ASkins);
  DoneApplication();
  return 0;
}
