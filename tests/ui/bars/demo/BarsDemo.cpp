// kavrin-barsdemo: a form with a bar manager and a main menu ("&File" with "&Open" beside it), printing
// what the keyboard hook gets and what its rules ask of keyboard navigation, for the tests that press keys
// on it under X11 and compare with the same keys pressed on the headless display.
//
// It prints "ready <x> <y>" (a screen point inside the form) once shown, then one line per event:
//   "key <vk> <down|up> <repeat 0|1> <alt 0|1>"  a key message through the keyboard hook;
//   "nav begin", "nav select", "nav end", "nav end show"  what the hook rules ask of navigation;
//   "click <item>"                              an item clicked (by its accelerator);
//   "help <window kind>"                       a help request reaching the form (F1).
// With --keys it runs on the headless display instead, presses the keys named (alt, alt+o, f10, shift+f1,
// held-a: a key held long enough to repeat) and prints "end" after them.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "ui/bars/kxBar.h"

namespace {

const char kUsage[] = "usage: kavrin-barsdemo [--keys alt|alt+o|f10|shift+f1|held-a]\n"
                      "Shows a form with a bar manager and prints the keys its hooks get and what they do.\n"
                      "  --keys NAME  press those keys on the headless display, print what happened and end\n"
                      "  --help       this text\n";

void Say(const std::string& ALine) {
  std::printf("%s\n", ALine.c_str());
  std::fflush(stdout);
}

class TPrintingNavigation : public TkxBarNavigationControllerBase {
  KX_CLASS(TPrintingNavigation, TkxBarNavigationControllerBase)
 public:
  void SelectDefaultObject(TkxBarManager*) override { Say("nav select"); }
  void BeginKeyTipsWaiting(TkxBarManager*) override { Say("nav begin"); }
  void EndKeyTipsWaiting(bool AShow) override { Say(AShow ? "nav end show" : "nav end"); }
};

void PrintKey(Integer ACode, WPARAM wParam, LPARAM lParam, LRESULT&) {
  if (ACode != HC_ACTION) return;
  const bool Down = (lParam & (LPARAM(1) << 31)) == 0;
  Say("key " + std::to_string(wParam) + (Down ? " down " : " up ") + std::to_string((lParam >> 30) & 1) +
      " " + std::to_string((lParam >> 29) & 1));
}

void PrintHelp(Integer, WPARAM, LPARAM lParam, LRESULT&) {
  const auto* R = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (!R || R->message != WM_HELP || !Application->MainForm() || R->hwnd != Application->MainForm()->Handle())
    return;
  Say("help " + std::to_string(reinterpret_cast<const HELPINFO*>(R->lParam)->iContextType));
}

bool PressKeys(const std::string& AKeys) {
  if (AKeys == "alt") {
    KxHeadlessKey(VK_MENU);
  } else if (AKeys == "alt+o") {
    KxHeadlessKey('O', VK_MENU);
  } else if (AKeys == "f10") {
    KxHeadlessKey(VK_F10);
  } else if (AKeys == "shift+f1") {
    KxHeadlessKey(VK_F1, VK_SHIFT);
  } else if (AKeys == "held-a") {
    KxHeadlessKeyDown('A');
    KxHeadlessKeyDown('A');
    KxHeadlessKeyUp('A');
  } else {
    return false;
  }
  return true;
}

} // namespace

int main(int argc, char** argv) {
  std::string AKeys;
  for (int I = 1; I < argc; ++I) {
    if (std::strcmp(argv[I], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[I], "--keys") == 0 && I + 1 < argc) {
      AKeys = argv[++I];
      continue;
    }
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (!AKeys.empty()) setenv("KAVRIN_HEADLESS", "1", 1);
  kxBarsInitialize();
  Application->Initialize();
  TForm* AForm = nullptr;
  Application->CreateForm(TForm::StaticClass(), AForm);
  static_cast<TComponent*>(AForm)->SetName(u"DemoForm");
  AForm->SetCaption(u"Bars demo");
  AForm->SetBounds(100, 100, 400, 300);
  TkxBarManager* M = New<TkxBarManager>(AForm);
  M->SetName(u"BarManager1");
  TkxBar* Menu = M->Bars()->Add();
  Menu->SetCaption(u"Main Menu");
  Menu->SetIsMainMenu(true);
  M->SetMainMenuBar(Menu);
  auto* File = New<TkxBarSubItem>(AForm);
  File->SetName(u"File");
  File->SetCaption(u"&File");
  auto* Open = New<TkxBarButton>(AForm);
  Open->SetName(u"Open");
  Open->SetCaption(u"&Open");
  Open->OnClick = [](TObject*) { Say("click Open"); };
  Menu->ItemLinks()->Add(File);
  Menu->ItemLinks()->Add(Open);
  Menu->SetVisible(true);
  TPrintingNavigation* Nav = New<TPrintingNavigation>();
  kxBarSetNavigationController(Nav);
  kxSetHook(htKeyboard, &PrintKey);
  kxSetHook(htWndProc, &PrintHelp);
  AForm->Show();
  SetFocus(AForm->Handle());
  if (!AKeys.empty()) {
    const bool Known = PressKeys(AKeys);
    Application->ProcessMessages();
    Say("end");
    if (!Known) {
      std::fputs(kUsage, stderr);
      return 2;
    }
  } else {
    RECT R{};
    GetWindowRect(AForm->Handle(), &R);
    Say("ready " + std::to_string((R.left + R.right) / 2) + " " + std::to_string((R.top + R.bottom) / 2));
    Application->Run();
  }
  kxReleaseHook(&PrintKey);
  kxReleaseHook(&PrintHelp);
  kxBarSetNavigationController(nullptr);
  Nav->Free();
  DoneApplication();
  return 0;
}
