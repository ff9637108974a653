// The program the nav bar's customization test runs on its own X server: a form with a collapsible
// navigation pane in the Office 12 view (17, its Blue skin) holding "Mail" (Inbox, Drafts), "Notes"
// (Ideas) and "Tasks" (no links), and the items Journal and Outbox linked nowhere. With --customize the
// pane's customization form opens beside it. Whenever the program is idle and something changed it
// prints:
//   "pane <view> <skinned> <collapsed> <width> <collapsed width>"
//                                    the nav bar's view, whether its painter drew from a skin (1 or 0),
//                                    collapsed (1 or 0), its width and the view's collapsed width;
//   "part headersign <x> <y>"        the middle of the pane header's sign;
//   "link <caption> <x> <y>"         a point on the caption of each link the pane shows whole;
//   "group <caption> <links>"        each group's links' captions joined by commas ("-": none);
//   "form <shown> <editing> <focus> <selected>"
//                                    the customization form shows (1 or 0), a node of its groups tree is
//                                    edited (1 or 0), the list with the focus ("groups", "items" or "-")
//                                    and its selected node's text ("-": none);
//   "gnode <text> <x> <y>", "inode <text> <x> <y>"
//                                    the middle of each node's label in the groups tree and in the
//                                    items list, as shown;
//   "idle"                           after each such report.
// Spaces in captions are written as underscores.
#include <cstring>
#include <string>

#include "tests/support/ProbeMain.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarCustomizationForm.h"
#include "ui/navbar/kxNavBarNavPane.h"
#include "ui/navbar/kxNavBarOffice12Views.h"

namespace {

std::string Word(const String& ACaption) {
  std::string S = StringToUTF8(ACaption);
  for (char& C : S)
    if (C == ' ') C = '_';
  return S;
}

std::string Middle(TControl* AControl, const TRect& R) {
  return " " + kxtest::ScreenPointText(AControl, gxRectCenter(R));
}

TkxNavBarItem* AddItem(TkxNavBar* ABar, const char16_t* ACaption) {
  TkxNavBarItem* AItem = ABar->Items()->Add();
  AItem->SetCaption(ACaption);
  return AItem;
}

TkxNavBarGroup* AddGroup(TkxNavBar* ABar, const char16_t* ACaption) {
  TkxNavBarGroup* AGroup = ABar->Groups()->Add();
  AGroup->SetCaption(ACaption);
  return AGroup;
}

TkxNavBar* MakePane(TForm* AForm) {
  auto* ABar = New<TkxNavBar>(AForm);
  ABar->SetView(kxNavBarOffice12NavigationPaneViewID);
  ABar->SetBounds(8, 8, 220, 480);
  ABar->SetParent(AForm);
  TkxNavBarGroup* AMail = AddGroup(ABar, u"Mail");
  AMail->CreateLink(AddItem(ABar, u"Inbox"));
  AMail->CreateLink(AddItem(ABar, u"Drafts"));
  AddGroup(ABar, u"Notes")->CreateLink(AddItem(ABar, u"Ideas"));
  AddGroup(ABar, u"Tasks");
  AddItem(ABar, u"Journal");
  AddItem(ABar, u"Outbox");
  ABar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
  ABar->SetActiveGroup(AMail);
  return ABar;
}

std::string Nodes(const char* AWord, TgxTreeView* ATree) {
  std::string S;
  TControl* AInner = ATree->InnerTreeView();
  for (TTreeNode* N = ATree->Items()->GetFirstNode(); N; N = N->GetNext())
    if (N->IsVisible()) {
      const TRect R = N->DisplayRect(true);
      if (R.Top >= 0 && R.Bottom <= AInner->ClientHeight())
        S += std::string(AWord) + " " + Word(N->Text()) + Middle(AInner, R) + "\n";
    }
  return S;
}

std::string Report(TkxNavBar* ABar) {
  ABar->Painter()->CheckViewInfo();
  auto* V = dynamic_cast<TkxNavBarNavigationPaneViewInfo*>(ABar->ViewInfo());
  auto* APainter = dynamic_cast<TkxNavBarSkinBasedNavPanePainter*>(ABar->Painter());
  const bool ASkinned = APainter && APainter->SkinHelper() && APainter->SkinHelper()->CachedPainterData();
  std::string S = "pane " + std::to_string(ABar->View()) + " " + (ASkinned ? "1" : "0") + " " +
                  (ABar->IsCollapsed() ? "1" : "0") + " " + std::to_string(ABar->Width()) + " " +
                  std::to_string(V ? V->GetNavBarCollapsedWidth() : 0) + "\n";
  if (V && !V->HeaderSignRect().IsEmpty()) S += "part headersign" + Middle(ABar, V->HeaderSignRect()) + "\n";
  for (Integer I = 0; V && I < V->GroupCount(); ++I) {
    TkxNavBarGroupViewInfo* G = V->Groups(I);
    for (Integer J = 0; J < G->ItemCount(); ++J) {
      const TRect R = G->Items(J)->Rect();
      if (R.Top >= G->ItemsRect().Top && R.Bottom <= G->ItemsRect().Bottom && !R.IsEmpty())
        S += "link " + Word(G->Items(J)->Caption()) + Middle(ABar, G->Items(J)->CaptionRect()) + "\n";
    }
  }
  for (Integer I = 0; I < ABar->Groups()->Count(); ++I) {
    TkxNavBarGroup* G = ABar->Groups()->Items(I);
    std::string ALinks;
    for (Integer J = 0; J < G->LinkCount(); ++J)
      ALinks += (ALinks.empty() ? "" : ",") + Word(G->Links(J)->Item()->Caption());
    S += "group " + Word(G->Caption()) + " " + (ALinks.empty() ? "-" : ALinks) + "\n";
  }
  auto* F = dynamic_cast<TkxNavBarCustomizationForm*>(ABar->Customization()->Form());
  const bool AShown = F && F->Showing();
  S += std::string("form ") + (AShown ? "1" : "0") + " " + (AShown && F->tvGroups->IsEditing() ? "1" : "0");
  TgxTreeView* AFocused = nullptr;
  for (TgxTreeView* ATree : {F ? F->tvGroups : nullptr, F ? F->tvItems : nullptr})
    if (AShown && ATree->InnerTreeView()->Focused()) AFocused = ATree;
  S += std::string(" ") +
       (!AFocused                 ? "-"
        : AFocused == F->tvGroups ? "groups"
                                  : "items") +
       " " + (AFocused && AFocused->Selected() ? Word(AFocused->Selected()->Text()) : "-");
  if (AShown) S += "\n" + Nodes("gnode", F->tvGroups) + Nodes("inode", F->tvItems);
  if (S.back() == '\n') S.pop_back();
  return S;
}

} // namespace

int main(int argc, char** argv) {
  const bool ACustomize = argc > 1 && std::strcmp(argv[1], "--customize") == 0;
  TForm* Form = kxtest::ProbeStart([] { kxNavBarInitialize(); });
  Form->SetPosition(poDesigned);
  Form->SetCaption(u"Navigation pane");
  Form->SetBounds(40, 40, 260, 540);
  TkxNavBar* ABar = MakePane(Form);
  Form->Show();
  if (ACustomize) ABar->Customization()->SetVisible(true);
  std::string AReported;
  Application->OnIdle = [&](TObject*, bool& Done) {
    Done = true;
    const std::string S = Report(ABar);
    if (S == AReported) return;
    AReported = S;
    kxtest::ProbeSay(S);
    kxtest::ProbeSay("idle");
  };
  Application->Run();
  DoneApplication();
  return 0;
}
