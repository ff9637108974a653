// kavrin-dockdemo: shows the docking gallery on the screen (X11 when DISPLAY names a display): panels on
// every side and in the client, a side container of three, a floating panel, and a caption strip per
// painter. Drag the captions to dock, float and dock again; drag the splitters. With --form site it shows
// the dock-site gallery instead: dock panels around a tab container and auto-hidden panels on four hide
// bars; hover a bar's button to slide its panel out. --guides drags with the docking guides.
//
// With --report it prints, for the tests that drive it with real input,
//   "form <l> <t> <r> <b>"            the form's window rectangle, once shown;
//   "root <l> <t> <r> <b>"            the root site's screen rectangle (the dock site's client area in
//                                     the dock-site gallery, followed there by "site <l> <t> <r> <b>",
//                                     the dock site's window rectangle), then;
//   "panel <caption> <state> <type> <l> <t> <r> <b> <cx> <cy> [<fl> <ft> <fr> <fb>]"
//                                     each panel whose place changed, whenever the program is idle: its
//                                     docking state and type (numbers), its window's screen rectangle and
//                                     a screen point of its caption (of its float form's when floating,
//                                     followed then by the float form's window rectangle); in the
//                                     dock-site gallery then "tab <x> <y>" (a screen point of its tab
//                                     in a tab container or of its own single tab), "bar <x> <y>" (of
//                                     its hide-bar button's section while auto-hidden) and "shown" while
//                                     it is slid out of its bar ("sliding" while it moves), "tabs <l> <t> <r>
//                                     <b>" (its tab container's window rectangle), "active" (the active dock
//                                     control), "pin <x> <y>" (of its auto-hide
//                                     caption button while docked);
//   "idle"                            after each such report.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/SysUtils.h"
#include "tests/ui/docking/gallery/kxDockGallery.h"
#include "ui/docking/kxDockControlButtons.h"
#include "ui/docking/kxDocking.h"
#include "ui/pagecontrol/gxPageControls.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

const char kUsage[] =
    "usage: kavrin-dockdemo [--style standard|flat|office11|native] [--form gallery|site] [--guides]\n"
    "                       [--report]\n"
    "Shows the docking gallery: docked, side-contained and floating panels and the painters' captions.\n"
    "  --style NAME  the look of the frames (default: standard)\n"
    "  --form NAME   gallery (default) or site: dock panels, a tab container and hide bars on a dock site\n"
    "  --guides      show the docking guides while dragging\n"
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

// The middle of the part of the caption its buttons leave free (they lie at its top when it runs down the
// side, else at its right), so that a press there grabs the caption.
TPoint CaptionPoint(TkxCustomDockControl* P) {
  TRect R = P->CaptionRect();
  if (TkxDockControlButtonsController* B = P->ButtonsController())
    for (Integer I = 0; I < B->ButtonsCount(); ++I) {
      TkxCustomDockControlButton* AButton = B->Buttons(I);
      if (!AButton->Visible()) continue;
      if (P->IsCaptionVertical())
        R.Top = std::max(R.Top, AButton->Bounds().Bottom);
      else
        R.Right = std::min(R.Right, AButton->Bounds().Left);
    }
  return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
}

// The panel's place as the report prints it.
std::string Place(TkxCustomDockControl* P) {
  const TRect W = P->BoundsRect();
  const TPoint O = P->WindowToScreen(TPoint(0, 0));
  TPoint C = P->WindowToScreen(CaptionPoint(P));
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

TPoint Middle(const TRect& R) {
  return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
}

// A dock-site gallery panel's place: the gallery's line, its tab, its bar button and whether it is out.
std::string SitePlace(TkxDockSite* ASite, TkxDockPanel* P) {
  std::string ALine = Place(P);
  auto* T = dynamic_cast<TkxTabContainerDockSite*>(P->ParentDockControl());
  if (T && T->HasTabs()) {
    for (Integer I = 0; I < T->ChildCount() && I < T->TabRectCount(); ++I)
      if (T->Children(I) == P) {
        const TPoint A = T->WindowToScreen(Middle(T->TabsRects(I)));
        ALine += " tab" + Numbers({A.X, A.Y});
      }
    RECT R{};
    GetWindowRect(T->Handle(), &R);
    ALine += " tabs" + Numbers({R.left, R.top, R.right, R.bottom});
  } else if (P->HasTabs()) {
    const TPoint A = P->WindowToScreen(Middle(P->TabRect()));
    ALine += " tab" + Numbers({A.X, A.Y});
  }
  if (TkxDockControlButtonsController* B = P->ButtonsController())
    for (Integer I = 0; I < B->ButtonsCount(); ++I)
      if (auto* AHide = dynamic_cast<TkxDockControlHideButton*>(B->Buttons(I)); AHide && AHide->Visible()) {
        const TPoint A = P->WindowToScreen(Middle(AHide->Bounds()));
        ALine += " pin" + Numbers({A.X, A.Y});
      }
  TkxCustomDockControl* H = P->AutoHide()        ? static_cast<TkxCustomDockControl*>(P)
                            : T && T->AutoHide() ? static_cast<TkxCustomDockControl*>(T)
                                                 : nullptr;
  if (TkxDockSiteHideBar* B = H ? ASite->GetHideBarByControl(H) : nullptr) {
    TkxDockSiteHideBarButton* AButton = B->Buttons()->Items(B->IndexOfDockControl(H));
    for (Integer I = 0; I < AButton->SectionCount(); ++I)
      if (AButton->Sections(I)->DockControl() == P) {
        const TPoint A = ASite->WindowToScreen(Middle(AButton->Sections(I)->Bounds()));
        ALine += " bar" + Numbers({A.X, A.Y});
      }
    if (ASite->ShowingControl() == H) ALine += ASite->MovingControl() ? " sliding" : " shown";
  }
  if (kxDockingController()->ActiveDockControl() == P) ALine += " active";
  return ALine;
}

} // namespace

int main(int argc, char** argv) {
  std::string AStyle = "standard", AFormName = "gallery";
  bool AReport = false, AGuides = false;
  for (int I = 1; I < argc; ++I) {
    if (std::strcmp(argv[I], "--report") == 0) {
      AReport = true;
      continue;
    }
    if (std::strcmp(argv[I], "--guides") == 0) {
      AGuides = true;
      continue;
    }
    if (std::strcmp(argv[I], "--form") == 0 && I + 1 < argc) {
      AFormName = argv[++I];
      if (AFormName == "gallery" || AFormName == "site") continue;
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
  if (AGuides) kxDockingController()->SetDockStyle(dsVS2005);
  TForm* AForm = nullptr;
  Application->CreateForm(TForm::StaticClass(), AForm);
  if (AFormName == "site") {
    TkxDockSiteGallery G = kxMakeDockSiteGallery(AForm, 40, 40);
    std::map<TkxDockPanel*, std::string> AReported;
    if (AReport) {
      RECT F{};
      GetWindowRect(AForm->Handle(), &F);
      Say("form" + Numbers({F.left, F.top, F.right, F.bottom}));
      // The site's client area, inside its hide bars.
      const TPoint O = G.Site->ClientToScreen(TPoint(0, 0));
      Say("root" + Numbers({O.X, O.Y, O.X + G.Site->ClientWidth(), O.Y + G.Site->ClientHeight()}));
      GetWindowRect(G.Site->Handle(), &F);
      Say("site" + Numbers({F.left, F.top, F.right, F.bottom}));
      Application->OnIdle = [&](TObject*, bool& Done) {
        Done = true;
        bool AAny = false;
        for (Integer I = 0; I < AForm->ComponentCount(); ++I) {
          auto* P = dynamic_cast<TkxDockPanel*>(AForm->Components(I));
          if (!P) continue;
          const std::string ALine = SitePlace(G.Site, P);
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
