// kavrin-navbardemo: shows the navigation bar gallery on the screen (X11 when DISPLAY names a display):
// one nav bar per view with mail folders, large-image, icon-view and hosted-control groups. Click the
// captions, the links, wheel over the links, drag a link onto another group, Tab in and use the keys.
//
// With --report it prints, for the tests that drive it with real input, whenever the program is idle and
// something changed:
//   "bar <n> <view> <l> <t> <r> <b>"         nav bar n's view and screen rectangle (n from 0, left to right);
//   "caption <n> <caption> <x> <y>"           a screen point of each group caption shown;
//   "link <n> <caption> <x> <y>"              a screen point on the caption of each link shown whole;
//   "group <n> <caption> <links>"             each group's links' captions joined by commas ("-": none);
//   "state <n> <active> <top> <focused>"      the active group's caption, its first visible link and
//                                             whether the nav bar has the keyboard focus (1 or 0);
//   "clicked <n> <caption>"                   a link clicked (at once);
//   "idle"                                    after each such report.
// Spaces in captions are written as underscores.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "platform/forms/Forms.h"
#include "platform/runtime/SysUtils.h"
#include "tests/ui/navbar/gallery/kxNavBarGallery.h"
#include "ui/navbar/kxNavBarViewInfo.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

const char kUsage[] = "usage: kavrin-navbardemo [--report]\n"
                      "Shows the navigation bar gallery: two nav bars per view.\n"
                      "  --report  print the nav bars' places and states whenever they change\n"
                      "  --help    this text\n";

void Say(const std::string& ALine) {
  std::printf("%s\n", ALine.c_str());
  std::fflush(stdout);
}

std::string Point(TkxNavBar* ABar, const TRect& R) {
  const TPoint P = ABar->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  return " " + std::to_string(P.X) + " " + std::to_string(P.Y);
}

// Spaces in captions become underscores so that a report line splits into words.
std::string ReportWord(const String& ACaption) {
  std::string S = StringToUTF8(ACaption);
  for (char& C : S)
    if (C == ' ') C = '_';
  return S;
}

std::string Report(Integer N, TkxNavBar* ABar) {
  const std::string AId = std::to_string(N);
  const TPoint O = ABar->ClientToScreen(TPoint(0, 0));
  std::string S = "bar " + AId + " " + std::to_string(ABar->View()) + " " + std::to_string(O.X) + " " +
                  std::to_string(O.Y) + " " + std::to_string(O.X + ABar->Width()) + " " +
                  std::to_string(O.Y + ABar->Height()) + "\n";
  TkxNavBarViewInfo* AInfo = ABar->ViewInfo();
  ABar->Painter()->CheckViewInfo();
  for (Integer I = 0; I < AInfo->GroupCount(); ++I) {
    TkxNavBarGroupViewInfo* G = AInfo->Groups(I);
    S += "caption " + AId + " " + ReportWord(G->Group()->Caption()) + Point(ABar, G->CaptionRect()) + "\n";
    for (Integer J = 0; J < G->ItemCount(); ++J) {
      const TRect R = G->Items(J)->Rect();
      if (R.Top >= G->ItemsRect().Top && R.Bottom <= G->ItemsRect().Bottom)
        S += "link " + AId + " " + ReportWord(G->Items(J)->Caption()) +
             Point(ABar, TRect(G->Items(J)->CaptionRect().Left + 2, R.Top,
                               G->Items(J)->CaptionRect().Left + 6, R.Bottom)) +
             "\n";
    }
  }
  for (Integer I = 0; I < ABar->Groups()->Count(); ++I) {
    TkxNavBarGroup* G = ABar->Groups()->Items(I);
    std::string ALinks;
    for (Integer J = 0; J < G->LinkCount(); ++J)
      ALinks += (ALinks.empty() ? "" : ",") + ReportWord(G->Links(J)->Item()->Caption());
    S += "group " + AId + " " + ReportWord(G->Caption()) + " " + (ALinks.empty() ? "-" : ALinks) + "\n";
  }
  TkxNavBarGroup* AActive = ABar->ActiveGroup();
  S += "state " + AId + " " + (AActive ? ReportWord(AActive->Caption()) : "-") + " " +
       std::to_string(AActive ? AActive->TopVisibleLinkIndex() : -1) + " " + (ABar->Focused() ? "1" : "0");
  return S;
}

} // namespace

int main(int argc, char** argv) {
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
    std::fputs(kUsage, stderr);
    return 2;
  }
  Application->Initialize();
  kxSkinsInitialize();
  kxNavBarInitialize();
  TForm* AForm = nullptr;
  Application->CreateForm(TForm::StaticClass(), AForm);
  TkxNavBarGallery G = kxMakeNavBarGallery(AForm, 40, 40);
  std::map<TkxNavBar*, std::string> AReported;
  if (AReport) {
    for (Integer N = 0; N < static_cast<Integer>(G.NavBars.size()); ++N)
      G.NavBars[static_cast<std::size_t>(N)]->OnLinkClick = [N](TObject*, TkxNavBarItemLink* ALink) {
        Say("clicked " + std::to_string(N) + " " + ReportWord(ALink->Item()->Caption()));
      };
    Application->OnIdle = [&](TObject*, bool& Done) {
      Done = true;
      bool AAny = false;
      for (Integer N = 0; N < static_cast<Integer>(G.NavBars.size()); ++N) {
        TkxNavBar* ABar = G.NavBars[static_cast<std::size_t>(N)];
        const std::string S = Report(N, ABar);
        if (AReported[ABar] == S) continue;
        AReported[ABar] = S;
        Say(S);
        AAny = true;
      }
      if (AAny) Say("idle");
    };
  }
  Application->Run();
  DoneApplication();
  return 0;
}
