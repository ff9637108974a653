// kavrin-dockdemo: shows the docking gallery on the screen (X11 when DISPLAY names a display): panels on
// every side and in the client, a side container of three, a floating panel, and a caption strip per
// painter. Drag the captions to dock, float and dock again; drag the splitters.
//
// With --report it prints, for the tests that drive it with real input,
//   "form <l> <t> <r> <b>"            the form's window rectangle, once shown;
//   "root <l> <t> <r> <b>"            the root site's screen rectangle, then;
//   "panel <caption> <state> <type> <l> <t> <r> <b> <cx> <cy> [<fl> <ft> <fr> <fb>]"
//                                     each panel whose place changed, whenever the program is idle: its
//                                     docking state and type (numbers), its window's screen rectangle and
//                                     a screen point of its caption (of its float form's when floating,
//                                     followed then by the float form's window rectangle);
//   "idle"                            after each such report.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/SysUtils.h"
#include "tests/ui/docking/gallery/kxDockGallery.h"
#include "ui/docking/kxDocking.h"
#include "ui/pagecontrol/gxPageControls.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

const char kUsage[] =
    "usage: kavrin-dockdemo [--style standard|flat|office11|native] [--report]\n"
    "Shows the docking gallery: docked, side-contained and floating panels and the painters' captions.\n"
    "  --style NAME  the look of the frames (default: standard)\n"
    "  --report      print the panels' places whenever they change\n"
    "  --help        this text\n";

void Say(const std::string& ALine) {
  std::printf("%s\n", ALine.c_str());
  std::fflush(stdout);
}

std::string Numbers(std::initializer_list<Integer> AValues) {
  std::string S;
  for (Integer V : AValues)
    S += " " + std::to_string(V);
  return S;
}

// The panel's place as the report prints it.
std::string Place(TkxCustomDockControl* P) {
  const TRect W = P->BoundsRect();
  const TPoint O = P->WindowToScreen(TPoint(0, 0));
  TPoint C = P->WindowToScreen(TPoint((P->CaptionRect().Left + P->CaptionRect().Right) / 2,
                                      (P->CaptionRect().Top + P->CaptionRect().Bottom) / 2));
  std::string AFloat;
  if (TCustomForm* F = P->FloatDockSite() ? P->FloatForm() : nullptr) {
    RECT R{};
    GetWindowRect(F->Handle(), &R);
    C = TPoint((R.left + R.right) / 2, R.top + 8);
    AFloat = Numbers({R.left, R.top, R.right, R.bottom});
  }
  return "panel " + StringToUTF8(P->Caption()) +
         Numbers({P->DockState(), P->DockType(), O.X, O.Y, O.X + W.Width(), O.Y + W.Height(), C.X, C.Y}) +
         AFloat;
}

} // namespace

int main(int argc, char** argv) {
  std::string AStyle = "standard";
  bool AReport = false;
  for (int I = 1; I < argc; ++I) {
    if (std::strcmp(argv[I], "--report") == 0) {
      AReport = true;
      continue;
    }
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
  gxPageControlsInitialize();
  kxDockingInitialize();
  kxDockingController()->SetOptions(kxDockingDefaultOptions);
  TForm* AForm = nullptr;
  Application->CreateForm(TForm::StaticClass(), AForm);
  TkxDockGallery G = kxMakeDockGallery(AForm, 40, 40);
  std::map<TkxCustomDockControl*, std::string> AReported;
  if (AReport) {
    RECT F{};
    GetWindowRect(AForm->Handle(), &F);
    Say("form" + Numbers({F.left, F.top, F.right, F.bottom}));
    const TPoint O = G.Root->WindowToScreen(TPoint(0, 0));
    Say("root" + Numbers({O.X, O.Y, O.X + G.Root->Width(), O.Y + G.Root->Height()}));
    Application->OnIdle = [&](TObject*, bool& Done) {
      Done = true;
      bool AAny = false;
      for (TkxCustomDockControl* P : std::vector<TkxCustomDockControl*>{
               G.Left, G.Top, G.Bottom, G.Client, G.Floating, G.Items[0], G.Items[1], G.Items[2]}) {
        const std::string ALine = Place(P);
        if (AReported[P] == ALine) continue;
        AReported[P] = ALine;
        Say(ALine);
        AAny = true;
      }
      if (AAny) Say("idle");
    };
  }
  Application->Run();
  DoneApplication();
  return 0;
}
