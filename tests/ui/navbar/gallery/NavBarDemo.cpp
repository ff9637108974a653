// kavrin-navbardemo: shows the navigation bar gallery on the screen (X11 when DISPLAY names a display):
// two nav bars per view with mail folders, large-image, icon-view and hosted-control groups, a list to
// choose the view of the bottom row with a button under it that opens the customization form of the bottom
// row's first nav bar, and the navigation pane expanded and collapsed. Click the captions,
// the links, wheel over the links, drag a link onto another group, a hosted control's splitter or the
// pane's splitter, open the pane's menu by its chevron, collapse the pane by its header's sign and open
// the collapsed pane's popup from its strip; Tab in and use the keys.
//
// --view <id> chooses the bottom row's view at the start. With --report it prints, for the tests that
// drive it with real input, whenever the program is idle and something changed:
//   "bar <n> <view> <l> <t> <r> <b>"         nav bar n's view and screen rectangle (n from 0: the top row
//                                             left to right, then the bottom row's two nav bars, then
//                                             the pane expanded and the pane collapsed);
//   "caption <n> <caption> <x> <y>"           a screen point of each group caption shown;
//   "link <n> <caption> <x> <y>"              a screen point on the caption of each link shown whole;
//   "splitter <n> <caption> <x> <y>"          the middle of a group's hosted-control splitter, when it lies
//                                             in the nav bar's client area;
//   "group <n> <caption> <links> <expanded> <control>"
//                                             each group's links' captions joined by commas ("-": none),
//                                             whether it is expanded (1 or 0) and its hosted control's
//                                             height (0 without one);
//   "pane <n> <collapsed> <width> <buttons> <button height>"
//                                             a navigation pane: collapsed (1 or 0), its width, how many
//                                             groups show as big buttons and the first one's height;
//   "part <n> <name> <x> <y>"                 the middle of a pane's part shown: "headersign", "splitter",
//                                             "chevron", "bar" (the collapsed strip's bar);
//   "focus <n> <part>"                        what of a pane has the keyboard's focus: "chevron", "sign",
//                                             "icon_<i>", "strip_<i>", "link_<caption>",
//                                             "caption_<caption>", "other" or "-" (nothing);
//   "popup <n> <l> <t> <r> <b>"               the pane's popup on the screen ("popup <n> -": closed);
//   "popuplink <n> <caption> <x> <y>"         a screen point on each link shown whole in the popup;
//   "state <n> <active> <top> <focused>"      the active group's caption, its first visible link and
//                                             whether the nav bar has the keyboard focus (1 or 0);
//   "viewrow <id> <x> <y>"                    the middle of the list's row of view id;
//   "viewchosen <row>"                        the list's row chosen (-1: none);
//   "clicked <n> <caption>"                   a link clicked (at once);
//   "menu <n>"                                the pane's menu opens (at once);
//   "idle"                                    after each such report.
// Spaces in captions are written as underscores.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/SysUtils.h"
#include "tests/ui/navbar/gallery/kxNavBarGallery.h"
#include "ui/navbar/kxNavBarExplorerBarView.h"
#include "ui/navbar/kxNavBarGroupControl.h"
#include "ui/navbar/kxNavBarNavPane.h"
#include "ui/navbar/kxNavBarNavPaneAccessibility.h"
#include "ui/navbar/kxNavBarNavPanePopup.h"
#include "ui/navbar/kxNavBarViewInfo.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

const char kUsage[] = "usage: kavrin-navbardemo [--view <id>] [--report]\n"
                      "Shows the navigation bar gallery: two nav bars per view and the navigation pane.\n"
                      "  --view <id>  the view of the bottom row at the start (2 to 19)\n"
                      "  --report     print the nav bars' places and states whenever they change\n"
                      "  --help       this text\n";

void Say(const std::string& ALine) {
  std::printf("%s\n", ALine.c_str());
  std::fflush(stdout);
}

std::string Point(TkxCustomNavBar* ABar, const TRect& R) {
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

// The links shown whole, as "<word> <n> <caption> <x> <y>" lines.
std::string Links(const std::string& AWord, const std::string& AId, TkxCustomNavBar* ABar,
                  TkxNavBarGroupViewInfo* G) {
  std::string S;
  for (Integer J = 0; J < G->ItemCount(); ++J) {
    const TRect R = G->Items(J)->Rect();
    if (R.Top >= G->ItemsRect().Top && R.Bottom <= G->ItemsRect().Bottom)
      S += AWord + " " + AId + " " + ReportWord(G->Items(J)->Caption()) +
           Point(ABar, TRect(G->Items(J)->CaptionRect().Left + 2, R.Top, G->Items(J)->CaptionRect().Left + 6,
                             R.Bottom)) +
           "\n";
  }
  return S;
}

// What of the pane has the keyboard's focus, in one word.
std::string FocusWord(TkxNavBar* ABar, TkxNavBarNavigationPaneViewInfo* V) {
  TkxNavBarCustomAccessibilityHelper* H = ABar->FocusedAccessibleObject();
  if (!H) return "-";
  if (auto* ALink = dynamic_cast<TkxNavBarItemLink*>(H->OwnerObject()))
    return "link_" + ReportWord(ALink->Item()->Caption());
  if (auto* AGroup = dynamic_cast<TkxNavBarGroup*>(H->OwnerObject()))
    return "caption_" + ReportWord(AGroup->Caption());
  if (H == V->GetNavPanePartIAccessibilityHelper(nppOverflowPanelSign, -1)) return "chevron";
  if (H == V->GetNavPanePartIAccessibilityHelper(nppHeaderSign, -1)) return "sign";
  if (auto* AItem = dynamic_cast<TkxNavBarItemCollectionItemAccessibilityHelper*>(H))
    return (AItem->GetParent() == V->OverflowPanelViewInfo()->IAccessibilityHelper() ? "icon_" : "strip_") +
           std::to_string(AItem->ItemIndex());
  return "other";
}

// A navigation pane's state, its parts and its popup.
std::string PaneReport(const std::string& AId, TkxNavBar* ABar) {
  auto* V = dynamic_cast<TkxNavBarNavigationPaneViewInfo*>(ABar->ViewInfo());
  if (!V) return "";
  const Integer AFirst = V->GetRealGroupStartIndex();
  const Integer AButtons = V->GetRealGroupCount();
  std::string S = "pane " + AId + " " + (ABar->IsCollapsed() ? "1" : "0") + " " +
                  std::to_string(ABar->Width()) + " " + std::to_string(AButtons) + " " +
                  std::to_string(AButtons > 0 ? V->Groups(AFirst)->Rect().Height() : 0) + "\n";
  const auto Part = [&](const char* AName, const TRect& R) {
    if (!R.IsEmpty()) S += "part " + AId + " " + AName + Point(ABar, R) + "\n";
  };
  Part("headersign", V->HeaderSignRect());
  Part("splitter", V->SplitterRect());
  Part("chevron", V->OverflowPanelViewInfo()->SignRect());
  if (ABar->IsCollapsed()) Part("bar", V->ItemPanelViewInfo()->CollapseBarRect());
  S += "focus " + AId + " " + FocusWord(ABar, V) + "\n";
  auto* AController = dynamic_cast<TkxNavBarNavigationPaneController*>(ABar->Controller());
  TkxNavBarPopupControl* APopup = AController ? AController->PopupControl() : nullptr;
  if (APopup && APopup->IsVisible() && APopup->InnerControl()) {
    const TPoint O = APopup->ClientToScreen(TPoint(0, 0));
    S += "popup " + AId + " " + std::to_string(O.X) + " " + std::to_string(O.Y) + " " +
         std::to_string(O.X + APopup->Width()) + " " + std::to_string(O.Y + APopup->Height()) + "\n";
    TkxNavBarPopupInnerControl* AInner = APopup->InnerControl();
    AInner->Painter()->CheckViewInfo();
    for (Integer I = 0; I < AInner->ViewInfo()->GroupCount(); ++I)
      S += Links("popuplink", AId, AInner, AInner->ViewInfo()->Groups(I));
  } else {
    S += "popup " + AId + " -\n";
  }
  return S;
}

// The rows of the list of views, and the row chosen.
std::string ListReport(const TkxNavBarGallery& G) {
  if (!G.ViewList->HandleAllocated()) return "";
  std::string S;
  for (Integer I = 0; I < G.ViewList->Count(); ++I) {
    const TRect R = G.ViewList->ItemRect(I);
    const TPoint P = G.ViewList->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    S += "viewrow " + std::to_string(G.ViewIDs[static_cast<std::size_t>(I)]) + " " + std::to_string(P.X) +
         " " + std::to_string(P.Y) + "\n";
  }
  return S + "viewchosen " + std::to_string(G.ViewList->ItemIndex());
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
    if (!G->CaptionRect().IsEmpty())
      S += "caption " + AId + " " + ReportWord(G->Group()->Caption()) + Point(ABar, G->CaptionRect()) + "\n";
    S += Links("link", AId, ABar, G);
    auto* E = dynamic_cast<TkxNavBarExplorerBarGroupViewInfo*>(G);
    if (E && !E->SplitterRect().IsEmpty() && E->SplitterRect().Top >= 0 &&
        E->SplitterRect().Bottom <= ABar->ClientHeight())
      S +=
          "splitter " + AId + " " + ReportWord(G->Group()->Caption()) + Point(ABar, E->SplitterRect()) + "\n";
  }
  for (Integer I = 0; I < ABar->Groups()->Count(); ++I) {
    TkxNavBarGroup* G = ABar->Groups()->Items(I);
    std::string ALinks;
    for (Integer J = 0; J < G->LinkCount(); ++J)
      ALinks += (ALinks.empty() ? "" : ",") + ReportWord(G->Links(J)->Item()->Caption());
    S += "group " + AId + " " + ReportWord(G->Caption()) + " " + (ALinks.empty() ? "-" : ALinks) + " " +
         (G->Expanded() ? "1" : "0") + " " + std::to_string(G->UseControl() ? G->Control()->Height() : 0) +
         "\n";
  }
  S += PaneReport(AId, ABar);
  TkxNavBarGroup* AActive = ABar->ActiveGroup();
  S += "state " + AId + " " + (AActive ? ReportWord(AActive->Caption()) : "-") + " " +
       std::to_string(AActive ? AActive->TopVisibleLinkIndex() : -1) + " " + (ABar->Focused() ? "1" : "0");
  return S;
}

} // namespace

int main(int argc, char** argv) {
  bool AReport = false;
  int AView = -1;
  for (int I = 1; I < argc; ++I) {
    if (std::strcmp(argv[I], "--report") == 0) {
      AReport = true;
      continue;
    }
    if (std::strcmp(argv[I], "--view") == 0 && I + 1 < argc) {
      AView = std::atoi(argv[++I]);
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
  if (AView >= 0 && !kxNavBarGalleryChooseView(G, AView)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::vector<TkxNavBar*> ABars = G.NavBars;
  ABars.insert(ABars.end(), {G.ChosenBars[0], G.ChosenBars[1], G.Panes[0], G.Panes[1]});
  std::map<TkxNavBar*, std::string> AReported;
  if (AReport) {
    for (Integer N = 0; N < static_cast<Integer>(ABars.size()); ++N) {
      TkxNavBar* ABar = ABars[static_cast<std::size_t>(N)];
      ABar->OnLinkClick = [N](TObject*, TkxNavBarItemLink* ALink) {
        Say("clicked " + std::to_string(N) + " " + ReportWord(ALink->Item()->Caption()));
      };
      if (auto* V = dynamic_cast<TkxNavBarNavigationPaneViewInfo*>(ABar->ViewInfo()))
        V->PopupMenu()->OnPopup = [N](TObject*) { Say("menu " + std::to_string(N)); };
    }
    const auto ReportChanges = [&] {
      bool AAny = false;
      // The list of views once it is shown, a line per row.
      if (std::string S = ListReport(G); !S.empty() && AReported[nullptr] != S) {
        AReported[nullptr] = S;
        Say(S);
        AAny = true;
      }
      for (Integer N = 0; N < static_cast<Integer>(ABars.size()); ++N) {
        TkxNavBar* ABar = ABars[static_cast<std::size_t>(N)];
        const std::string S = Report(N, ABar);
        if (AReported[ABar] == S) continue;
        AReported[ABar] = S;
        Say(S);
        AAny = true;
      }
      if (AAny) Say("idle");
    };
    Application->OnIdle = [ReportChanges](TObject*, bool& Done) {
      Done = true;
      ReportChanges();
    };
    // The popup's own loop waits for messages without going idle: a timer reports while it is open.
    auto* ATimer = New<TTimer>(AForm);
    ATimer->SetInterval(100);
    ATimer->OnTimer = [ReportChanges, APanes = std::vector<TkxNavBar*>{G.Panes[0], G.Panes[1]}](TObject*) {
      for (TkxNavBar* APane : APanes)
        if (auto* C = dynamic_cast<TkxNavBarNavigationPaneController*>(APane->Controller()))
          if (C->PopupControl() && C->PopupControl()->IsVisible()) ReportChanges();
    };
  }
  Application->Run();
  DoneApplication();
  return 0;
}
