// kavrin-dockdemo: shows the docking gallery on the screen (X11 when DISPLAY names a display): panels on
// every side and in the client, a side container of three, a floating panel, and a caption strip per
// painter. Drag the captions to dock, float and dock again; drag the splitters.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/forms/Forms.h"
#include "tests/ui/docking/gallery/kxDockGallery.h"
#include "ui/docking/kxDocking.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

const char kUsage[] =
    "usage: kavrin-dockdemo [--style standard|flat|office11|native]\n"
    "Shows the docking gallery: docked, side-contained and floating panels and the painters' captions.\n"
    "  --style NAME  the look of the frames (default: standard)\n"
    "  --help        this text\n";

} // namespace

int main(int argc, char** argv) {
  std::string AStyle = "standard";
  for (int I = 1; I < argc; ++I) {
    if (std::strcmp(argv[I], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[I], "--style") == 0 && I + 1 < argc) {
      AStyle = argv[++I];
      if (AStyle == "standard" || AStyle == "flat" || AStyle == "office11" || AStyle == "native") continue;
    }
    std::fputs(kUsage, stderr);
    return 2;
  }
  Application->Initialize();
  kxSkinsInitialize();
  RootLookAndFeel()->SetNativeStyle(AStyle == "native");
  RootLookAndFeel()->SetKind(AStyle == "flat" ? lfFlat : AStyle == "office11" ? lfOffice11 : lfStandard);
  kxDockingInitialize();
  kxDockingController()->SetOptions(kxDockingDefaultOptions);
  TForm* AForm = nullptr;
  Application->CreateForm(TForm::StaticClass(), AForm);
  kxMakeDockGallery(AForm, 40, 40);
  std::printf("ready\n");
  std::fflush(stdout);
  Application->Run();
  DoneApplication();
  return 0;
}
