// The program the wizard test runs on its own X server: the update wizard in English for an engine that
// fetches the control file from the URL given, with the application's folder given as well.
//   kx_auwizard_probe <control file URL> <application folder>
// It prints
//   "page <name> <x> <y>"  when a page shows with its button enabled, the button's middle on the screen
//                          (welcome: Start, version: Get update, files: Next, done: Restart or Exit);
//   "handed <file name>"   when the restart hands the new executable over;
//   "closes"               when the engine ends the application;
//   "closed"               when the wizard has ended; then the program ends.
#include <string>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtCtrlsTimer.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "tests/support/ProbeLines.h"
#include "webupdate/AuWizard.h"
#include "webupdate/AutoUpdate.h"

namespace {

class TProbeUpdate : public webupdate::TAutoUpdate {
  KX_CLASS(TProbeUpdate, webupdate::TAutoUpdate)
 public:
  String AppDir;
  String ConvertPrefix(const String& Prefix) override {
    return Prefix == u"APP" ? AppDir : Inherited::ConvertPrefix(Prefix);
  }
};

struct TPageButton {
  const char* Name;
  TTabSheet* webupdate::TAUWIZ::*Page;
  TButton* webupdate::TAUWIZ::*Button;
};
const TPageButton kPages[] = {
    {"welcome", &webupdate::TAUWIZ::TabWelcome, &webupdate::TAUWIZ::StartButton},
    {"version", &webupdate::TAUWIZ::TabVersion, &webupdate::TAUWIZ::ControlButton},
    {"files", &webupdate::TAUWIZ::TabFiles, &webupdate::TAUWIZ::FilesButton},
    {"done", &webupdate::TAUWIZ::TabDone, &webupdate::TAUWIZ::RestartButton},
};

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 1;
  Application->Initialize();
  TOwned<TProbeUpdate> engine(New<TProbeUpdate>(nullptr));
  engine->AppDir = UTF8ToString(argv[2]);
  engine->SetUpdateType(webupdate::httpUpdate);
  engine->SetURL(UTF8ToString(argv[1]));
  engine->SetExtractCAB(true);
  engine->SetOnExtractSelfExe([](TObject*, const String& File) {
    kxtest::ProbeSay("handed " + StringToUTF8(ExtractFileName(File)));
    return true;
  });
  engine->SetOnAppDoClose([](TObject*) { kxtest::ProbeSay("closes"); });
  engine->SetOnAppRestart([](TObject*, bool& Allow) { Allow = true; });
  TOwned<webupdate::TAutoUpdateWizard> wizard(New<webupdate::TAutoUpdateWizard>(nullptr));
  wizard->SetAutoUpdate(engine.get());
  wizard->SetCaption(u"Update available...");
  // A page is told once its button can be pressed; the timer looks every 50 ms of the clock.
  TOwned<TTimer> watch(New<TTimer>(nullptr));
  watch->SetInterval(50);
  std::string told;
  watch->OnTimer = [&](TObject*) {
    webupdate::TAUWIZ* form = wizard->Form();
    if (!form || !form->Visible()) return;
    for (const TPageButton& p : kPages) {
      TButton* button = form->*p.Button;
      if (form->PageControl->ActivePage() != form->*p.Page || !button->Enabled() || told == p.Name) continue;
      told = p.Name;
      const TPoint middle = button->ClientToScreen(TPoint(button->Width() / 2, button->Height() / 2));
      kxtest::ProbeSay(std::string("page ") + p.Name + " " + kxtest::PointText(middle.X, middle.Y));
    }
  };
  wizard->Execute(false);
  watch->SetEnabled(false);
  kxtest::ProbeSay("closed");
  return 0;
}
