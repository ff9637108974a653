// What the explorer bar (view 8) and the navigation pane (view 13) cost with 50 groups of 20 links, all
// expanded: the nav bar's layout made again from nothing, laid out and painted into a bitmap of its size,
// each against the same rectangles and captions drawn straight on the canvas (the reference: what any
// control showing them must at least do). The rectangles and texts are those the view's own paint drew,
// taken from its custom-draw events (none of them handled) in one paint before the run. Both report per
// iteration the group areas, group captions, links and pane parts they drew, so that both do the same
// work; the nav bar's measure also gives what its layout holds. The skin-drawn pane (view 17, "Blue") is
// measured the same way, against view 13 which draws the same parts without a skin. A last measure gives
// the heap and resident bytes that the form with 200 links in 20 groups and a hosted control adds in the
// navigation pane (view 13, and view 17 with its skin loaded), collapsed to its strip and with its popup
// opened once.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/Resident.h"
#include "bench/ui/navbar/NavBarBenchForm.h"
#include "platform/window/KxHeadless.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/navbar/kxNavBarExplorerBarView.h"
#include "ui/navbar/kxNavBarNavPane.h"
#include "ui/navbar/kxNavBarNavPaneController.h"
#include "ui/navbar/kxNavBarNavPanePopup.h"
#include "ui/navbar/kxNavBarOffice12Views.h"
#include "ui/navbar/kxNavBarViewInfo.h"

namespace {

using navbench::HeapBytes;
using navbench::MakeForm;
using navbench::MakeNavBar;

constexpr Integer kGroups = 50, kLinks = 20;
// The pane's splitter as if dragged so that this many groups show as large captions; the rest are icons
// in its overflow panel as far as they fit, else entries of its menu.
constexpr Integer kPaneCaptions = 10;

struct TDrawnCell {
  TRect Rect;
  String Text;
};

// What one paint of the view drew.
struct TDrawnScene {
  std::vector<TRect> GroupAreas;     // the areas under the groups' links
  std::vector<TDrawnCell> Captions;  // the group captions
  std::vector<TDrawnCell> Links;     // the links' captions
  std::vector<TDrawnCell> PaneParts; // the header with the active group's caption, the splitter, the
                                     // overflow panel and its icons
};

struct TDrawCounts {
  Integer GroupAreas = 0, Captions = 0, Links = 0, PaneParts = 0;
};

void ReportDrawn(benchmark::State& St, const TDrawCounts& ACounts) {
  const auto PerIteration = [](Integer ACount) {
    return benchmark::Counter(static_cast<double>(ACount), benchmark::Counter::kAvgIterations);
  };
  St.counters["group_areas_drawn"] = PerIteration(ACounts.GroupAreas);
  St.counters["captions_drawn"] = PerIteration(ACounts.Captions);
  St.counters["links_drawn"] = PerIteration(ACounts.Links);
  St.counters["pane_parts_drawn"] = PerIteration(ACounts.PaneParts);
}

// Counts what the view draws and, while ARecord points to a scene, records it there.
void WatchPaint(TkxNavBar* ABar, TDrawCounts& ACounts, TDrawnScene*& ARecord) {
  TkxNavBarCustomDrawEvents* E = ABar->OnCustomDraw();
  E->GroupClientBackground = [&ACounts, &ARecord](TObject*, TCanvas*, TkxNavBarGroupViewInfo* AInfo, bool&) {
    ++ACounts.GroupAreas;
    if (ARecord) ARecord->GroupAreas.push_back(AInfo->ItemsRect());
  };
  E->GroupCaption = [&ACounts, &ARecord](TObject*, TCanvas*, TkxNavBarGroupViewInfo* AInfo, bool&) {
    ++ACounts.Captions;
    if (ARecord) ARecord->Captions.push_back({AInfo->CaptionRect(), AInfo->Group()->Caption()});
  };
  E->Link = [&ACounts, &ARecord](TObject*, TCanvas*, TkxNavBarLinkViewInfo* AInfo, bool&) {
    ++ACounts.Links;
    if (ARecord) ARecord->Links.push_back({AInfo->CaptionRect(), AInfo->Caption()});
  };
  E->NavigationPaneHeader = [&ACounts, &ARecord, ABar](TObject*, TCanvas*, TkxNavBarViewInfo* AInfo, bool&) {
    ++ACounts.PaneParts;
    auto* V = static_cast<TkxNavBarNavigationPaneViewInfo*>(AInfo);
    if (ARecord) ARecord->PaneParts.push_back({V->HeaderRect(), ABar->ActiveGroup()->Caption()});
  };
  E->NavigationPaneSplitter = [&ACounts, &ARecord](TObject*, TCanvas*, TkxNavBarViewInfo* AInfo, bool&) {
    ++ACounts.PaneParts;
    auto* V = static_cast<TkxNavBarNavigationPaneViewInfo*>(AInfo);
    if (ARecord) ARecord->PaneParts.push_back({V->SplitterRect(), String()});
  };
  E->NavigationPaneOverflowPanel = [&ACounts, &ARecord](TObject*, TCanvas*, TkxNavBarViewInfo* AInfo, bool&) {
    TkxNavBarOverflowPanelViewInfo* P =
        static_cast<TkxNavBarNavigationPaneViewInfo*>(AInfo)->OverflowPanelViewInfo();
    ACounts.PaneParts += 1 + P->VisibleItemCount();
    if (!ARecord) return;
    ARecord->PaneParts.push_back({P->Rect(), String()});
    for (Integer I = 0; I < P->VisibleItemCount(); ++I)
      ARecord->PaneParts.push_back({P->Items(I).SelectionRect, String()});
  };
}

// The nav bar made again from its groups, laid out and painted into the bitmap.
void RebuildLayoutPaint(TkxNavBar* ABar, TBitmap* ABitmap) {
  TkxNavBarPainter* APainter = ABar->Painter();
  ABar->InvalidateAll(doRecreate);
  APainter->CheckViewInfo();
  APainter->BeginPaint(ABitmap->Canvas());
  APainter->DrawNavBarControl();
  APainter->EndPaint();
}

Integer LinksLaidOut(TkxNavBarViewInfo* AInfo) {
  Integer AResult = 0;
  for (Integer G = 0; G < AInfo->GroupCount(); ++G)
    AResult += AInfo->Groups(G)->ItemCount();
  return AResult;
}

// Stops the run unless the view laid out and drew the scene described above: in the explorer bar every
// group expanded with all its links laid out; in the pane the active group's links all drawn under the
// header, with the large captions asked for.
void CheckScene(TkxNavBar* ABar, const TDrawnScene& AScene, const char* AWhere) {
  TkxNavBarViewInfo* AInfo = ABar->ViewInfo();
  const bool APane = dynamic_cast<TkxNavBarNavigationPaneViewInfo*>(AInfo) != nullptr;
  bool AOk = !AScene.Links.empty() && !AScene.Captions.empty();
  if (APane)
    AOk = AOk && AInfo->GroupCount() == 1 + kPaneCaptions && AInfo->Groups(0)->ItemCount() == kLinks &&
          static_cast<Integer>(AScene.Links.size()) == kLinks &&
          static_cast<Integer>(AScene.Captions.size()) == kPaneCaptions && !AScene.PaneParts.empty();
  else
    AOk = AOk && AInfo->GroupCount() == kGroups && LinksLaidOut(AInfo) == kGroups * kLinks;
  if (!AOk) {
    std::fprintf(
        stderr,
        "%s: not the scene described: %d groups and %d links laid out, %zu captions and %zu links drawn\n",
        AWhere, AInfo->GroupCount(), LinksLaidOut(AInfo), AScene.Captions.size(), AScene.Links.size());
    std::abort();
  }
}

TkxNavBar* MakeViewBar(TForm* F, Integer AView) {
  TkxNavBar* ABar = MakeNavBar(F, AView, kGroups, kLinks, false);
  if (dynamic_cast<TkxNavBarNavigationPaneViewInfo*>(ABar->ViewInfo()))
    ABar->OptionsView()->NavigationPane()->SetMaxVisibleGroups(kPaneCaptions);
  return ABar;
}

// A form with the view's nav bar and a bitmap of the nav bar's size; the scene of the nav bar's first
// paint is recorded and checked, what it draws afterwards is counted.
struct TWatchedBar {
  explicit TWatchedBar(Integer AView) {
    Form = MakeForm();
    Bar = MakeViewBar(Form, AView);
    Bitmap = New<TBitmap>();
    Bitmap->SetSize(Bar->Width(), Bar->Height());
    WatchPaint(Bar, Counts, Record);
    RebuildLayoutPaint(Bar, Bitmap);
    CheckScene(Bar, Scene, "the nav bar's paint");
    Record = nullptr;
    Counts = {};
  }
  ~TWatchedBar() {
    Bitmap->Free();
    navbench::FreeForm(Form);
  }
  TWatchedBar(const TWatchedBar&) = delete;
  TWatchedBar& operator=(const TWatchedBar&) = delete;

  TForm* Form = nullptr;
  TkxNavBar* Bar = nullptr;
  TBitmap* Bitmap = nullptr;
  TDrawCounts Counts;
  TDrawnScene Scene;
  TDrawnScene* Record = &Scene;
};

void ViewRebuildLayoutPaint(benchmark::State& St, Integer AView) {
  TWatchedBar W(AView);
  for (auto _ : St)
    RebuildLayoutPaint(W.Bar, W.Bitmap);
  ReportDrawn(St, W.Counts);
  TkxNavBarViewInfo* AInfo = W.Bar->ViewInfo();
  St.counters["groups_laid_out"] = AInfo->GroupCount();
  St.counters["links_laid_out"] = LinksLaidOut(AInfo);
  if (auto* V = dynamic_cast<TkxNavBarNavigationPaneViewInfo*>(AInfo))
    St.counters["overflow_groups"] = V->OverflowPanelViewInfo()->ItemCount();
}

// The scene the view drew once, drawn again straight on a bitmap of the nav bar's size: one fill of the
// whole, a fill per group area and pane part, a fill and a text per caption, a text per link.
void SameSceneDrawnOnTheCanvas(benchmark::State& St, Integer AView) {
  TWatchedBar W(AView);
  TDrawCounts& ACounts = W.Counts;
  TDrawnScene& AScene = W.Scene;
  const TRect AWhole(0, 0, W.Bar->Width(), W.Bar->Height());
  const UINT AFlags = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
  TCanvas* C = W.Bitmap->Canvas();
  for (auto _ : St) {
    C->Brush()->SetColor(clWindow);
    C->FillRect(AWhole);
    C->Brush()->SetColor(clBtnFace);
    for (const TRect& R : AScene.GroupAreas) {
      C->FillRect(R);
      ++ACounts.GroupAreas;
    }
    C->Brush()->SetColor(clBtnShadow);
    for (TDrawnCell& A : AScene.PaneParts) {
      C->FillRect(A.Rect);
      if (!A.Text.empty()) gxDrawText(C, A.Text, A.Rect, AFlags);
      ++ACounts.PaneParts;
    }
    for (TDrawnCell& A : AScene.Captions) {
      C->FillRect(A.Rect);
      gxDrawText(C, A.Text, A.Rect, AFlags);
      ++ACounts.Captions;
    }
    C->Brush()->SetStyle(bsClear);
    for (TDrawnCell& A : AScene.Links) {
      gxDrawText(C, A.Text, A.Rect, AFlags);
      ++ACounts.Links;
    }
    C->Brush()->SetStyle(bsSolid);
  }
  ReportDrawn(St, ACounts);
}

void ExplorerBarRebuildLayoutPaint(benchmark::State& St) {
  ViewRebuildLayoutPaint(St, kxNavBarExplorerBarViewID);
}
void ExplorerBarSameSceneDrawnOnTheCanvas(benchmark::State& St) {
  SameSceneDrawnOnTheCanvas(St, kxNavBarExplorerBarViewID);
}
void NavigationPaneRebuildLayoutPaint(benchmark::State& St) {
  ViewRebuildLayoutPaint(St, kxNavBarOffice11NavigationPaneViewID);
}
void NavigationPaneSameSceneDrawnOnTheCanvas(benchmark::State& St) {
  SameSceneDrawnOnTheCanvas(St, kxNavBarOffice11NavigationPaneViewID);
}

void Office12NavigationPaneRebuildLayoutPaint(benchmark::State& St) {
  ViewRebuildLayoutPaint(St, kxNavBarOffice12NavigationPaneViewID);
}

void CollapseToStrip(TForm* F, TkxNavBar* ABar) {
  ABar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
  ABar->OptionsBehavior()->NavigationPane()->SetCollapsed(true);
  ABar->CheckCollapseState();
  navbench::RepaintForm(F);
}

// The popup opened from the strip as its bar's click opens it, and closed as soon as its loop waits for
// input; answers the links its inner group held while it showed (-1 when it did not show).
Integer OpenPopupOnce(TkxNavBar* ABar) {
  auto* C = static_cast<TkxNavBarNavigationPaneController*>(ABar->Controller());
  Integer ALinks = -1;
  KxHeadlessSetIdleHandler([&] {
    if (TkxNavBarPopupControl* P = C->PopupControl(); P && P->IsVisible())
      ALinks = P->InnerControl()->Groups()->Items(0)->LinkCount();
    C->ClosePopupControl();
  });
  C->ShowPopupControl();
  KxHeadlessSetIdleHandler(nullptr);
  Application->ProcessMessages();
  return ALinks;
}

// The bytes the pane of 200 links in 20 groups and a hosted control adds to its empty form: painted,
// collapsed to its strip and painted again, then its popup opened once and closed (the popup and its
// inner nav bar stay made). The popup's own share is given apart. One iteration: the figure is a size,
// not a time.
void PaneFormWith200LinksAndItsPopupOpenedOnce(benchmark::State& St, Integer AView) {
  constexpr Integer kFormGroups = 20, kFormLinks = 10, kPopupLinks = kFormLinks;
  // A first pane with its popup, freed again, so that what the first one sets up once is not counted.
  {
    TForm* F = MakeForm();
    TkxNavBar* ABar = MakeNavBar(F, AView, kFormGroups, kFormLinks, true);
    navbench::RepaintForm(F);
    CollapseToStrip(F, ABar);
    OpenPopupOnce(ABar);
    navbench::FreeForm(F);
  }
  const navbench::TFormBaseline B = navbench::MakeBaselineForm();
  TForm* F = B.Form;
  const double Heap0 = B.Heap, Rss0 = B.Resident;
  double Heap1 = 0, Rss1 = 0;
  TkxNavBar* ABar = nullptr;
  Integer APopupLinks = -1;
  for (auto _ : St) {
    ABar = MakeNavBar(F, AView, kFormGroups, kFormLinks, true);
    navbench::RepaintForm(F);
    CollapseToStrip(F, ABar);
    Heap1 = HeapBytes();
    Rss1 = benchmem::ResidentBytes();
    APopupLinks = OpenPopupOnce(ABar);
  }
  const double Heap2 = HeapBytes(), Rss2 = benchmem::ResidentBytes();
  const Integer ALinks = ABar->Items()->Count();
  if (APopupLinks != kPopupLinks || ALinks != kFormGroups * kFormLinks) {
    std::fprintf(stderr, "the popup showed %d links of %d (%d expected)\n", APopupLinks, ALinks, kPopupLinks);
    std::abort();
  }
  St.counters["heap_bytes_added"] = Heap2 - Heap0;
  St.counters["resident_bytes_added"] = Rss2 - Rss0;
  St.counters["heap_B_per_link"] = (Heap2 - Heap0) / ALinks;
  St.counters["rss_B_per_link"] = (Rss2 - Rss0) / ALinks;
  St.counters["popup_heap_bytes_added"] = Heap2 - Heap1;
  St.counters["popup_resident_bytes_added"] = Rss2 - Rss1;
  St.counters["links"] = ALinks;
  St.counters["popup_links"] = APopupLinks;
  navbench::FreeForm(F);
}

void NavigationPaneFormWith200LinksAndItsPopupOpenedOnce(benchmark::State& St) {
  PaneFormWith200LinksAndItsPopupOpenedOnce(St, kxNavBarOffice11NavigationPaneViewID);
}
// Each pane's painter holds the skin it loaded: its bytes are in the figure.
void Office12NavigationPaneFormWith200LinksAndItsPopupOpenedOnce(benchmark::State& St) {
  PaneFormWith200LinksAndItsPopupOpenedOnce(St, kxNavBarOffice12NavigationPaneViewID);
}

BENCHMARK(ExplorerBarRebuildLayoutPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(ExplorerBarSameSceneDrawnOnTheCanvas)->Unit(benchmark::kMicrosecond);
BENCHMARK(NavigationPaneRebuildLayoutPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(NavigationPaneSameSceneDrawnOnTheCanvas)->Unit(benchmark::kMicrosecond);
BENCHMARK(Office12NavigationPaneRebuildLayoutPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(NavigationPaneFormWith200LinksAndItsPopupOpenedOnce)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Office12NavigationPaneFormWith200LinksAndItsPopupOpenedOnce)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
