// A form's docked toolbars: 20 toolbar windows of 12 caption buttons on the Enhanced painter, dropped
// into the bar manager's four main docks, five in each on three rows (two, two, one).
// - ToolbarDocksResizeStep: one step of a form being resized (1200 x 800 to 1000 x 700, the next
//   iteration back): the docks lay their rows out again, the toolbars are placed, squeezed or let out,
//   and every toolbar window is painted. ToolbarDocksRepaint, the reference: the same toolbars at the
//   same size, every window painted, no relayout. The resize step of the same form and docks without
//   toolbars gives what the window system's resize costs apart from the toolbars. Both report per iteration
//   the toolbar windows painted and moved, the toolbars' item layouts and the sizes the docks asked of
//   them; the resize step also the toolbars whose bounds changed, the rows
//   of the four docks, and how many toolbars are truncated at either width.
// - ToolbarDocksMemory: the heap and resident bytes that 10 toolbars docked at the top, one a row, with
//   300 buttons (30 each, showing a 16 x 16 glyph of their own, so that all fit on the form) add when shown
//   and painted (toolbar windows, item controls, their filled glyph caches, view infos) over the same manager
//   with its bars hidden (no toolbar windows). The glyphs themselves exist in both states.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "bench/Resident.h"
#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarDockControl.h"
#include "ui/bars/kxBarStdPainters.h"
#include "ui/bars/kxBarToolbar.h"

namespace {

const bool kHeadless = [] {
  setenv("KAVRIN_HEADLESS", "1", 1);
  return true;
}();

constexpr TkxBarDockingStyle kDocks[] = {dsTop, dsBottom, dsLeft, dsRight};
constexpr Integer kPerDock = 5, kButtons = 12;
const TRect kLarge(0, 0, 1200, 800), kSmall(0, 0, 1000, 700);

double HeapBytes() {
  return static_cast<double>(mallinfo2().uordblks);
}

// Counted by the toolbar windows' procedures, and by the toolbars' layout: the items placed anew and the
// sizes the docks asked for.
Integer Paints = 0, Moves = 0, ItemLayouts = 0, SizeQueries = 0;

class TCountingToolbar : public TkxBarControl {
  KX_CLASS(TCountingToolbar, TkxBarControl)
 public:
  void CalcControlsPositions() override {
    ++ItemLayouts;
    Inherited::CalcControlsPositions();
  }
  void GetSizeForWidth(TkxBarDockingStyle AStyle, Integer AWidth, TSize& ASize) override {
    ++SizeQueries;
    Inherited::GetSizeForWidth(AStyle, AWidth, ASize);
  }
  void GetSizeForHeight(TkxBarDockingStyle AStyle, Integer AHeight, TSize& ASize, bool AExact) override {
    ++SizeQueries;
    Inherited::GetSizeForHeight(AStyle, AHeight, ASize, AExact);
  }
};

// Buttons that show a glyph of their own (the bars' items have none in the library), drawn through the
// item control's glyph cache.
std::map<TkxBarItem*, TBitmap*> Glyphs;

class TGlyphButtonControl : public TkxBarButtonControl {
  KX_CLASS(TGlyphButtonControl, TkxBarButtonControl)
 public:
  TBitmap* GetGlyph() const override {
    auto It = Glyphs.find(Item());
    return It == Glyphs.end() ? nullptr : It->second;
  }
};

// A 16 x 16 glyph, fuchsia (transparent) around a square of a colour of N's.
TBitmap* MakeGlyph(Integer N) {
  auto* B = New<TBitmap>();
  B->SetSize(16, 16);
  B->Canvas()->Brush()->SetColor(clFuchsia);
  B->Canvas()->FillRect(TRect(0, 0, 16, 16));
  B->Canvas()->Brush()->SetColor(static_cast<TColor>(0x102030 * (N % 7 + 1)));
  B->Canvas()->Rectangle(2, 2, 14, 14);
  return B;
}

// A bar whose window is a TCountingToolbar.
class TCountingBar : public TkxBar {
  KX_CLASS(TCountingBar, TkxBar)
 public:
  TClass GetControlClass() const override { return TCountingToolbar::StaticClass(); }
};

// The bar shown, its window docked in D at the client point P of D as a drop there docks it.
TkxBarControl* DockToolbar(TkxBar* B, TkxBarPainter* APainter, TkxDockControl* D, const TPoint& P) {
  B->SetDockingStyle(D->GetDockingStyle());
  B->SetVisible(true);
  TkxBarControl* C = B->Control();
  C->SetPainter(APainter);
  D->MoveBarControl(C, D->ClientToScreen(P));
  return C;
}

// The form goes with its bars and their windows.
void FreeDocked(TForm* AForm, TkxBarPainter* APainter) {
  AForm->Free();
  APainter->Free();
  Application->ProcessMessages();
}

TForm* MakeForm() {
  (void)kHeadless;
  kxBarsInitialize();
  TForm* F = New<TForm>(Application);
  F->SetPosition(poDesigned);
  F->SetBorderStyle(bsNone);
  F->SetBoundsRect(kLarge);
  F->Show();
  return F;
}

TkxBar* AddBar(TkxBarManager* M, TForm* AForm, Integer N, Integer AButtons) {
  auto* B = New<TCountingBar>(AForm);
  static_cast<TComponent*>(B)->SetParentComponent(M);
  B->SetCaption(u"Toolbar " + IntToStr(N));
  for (Integer J = 0; J < AButtons; ++J) {
    auto* Button = New<TkxBarButton>(AForm);
    Button->SetName(u"Button" + IntToStr(N) + u"_" + IntToStr(J));
    Button->SetCaption(u"Cmd " + IntToStr(J));
    Button->SetPaintStyle(psCaption);
    Button->SetCategory(0);
    B->ItemLinks()->Add(Button)->SetBeginGroup(J % 4 == 0);
  }
  return B;
}

struct TDockedForm {
  TForm* Form = nullptr;
  TkxBarManager* Manager = nullptr;
  TkxBarPainter* Painter = nullptr;
  std::vector<TkxBarControl*> Toolbars;
  Integer PerDock;

  // APerDock toolbars in each dock: all five, or none for the bare form and docks.
  explicit TDockedForm(Integer APerDock = kPerDock) : PerDock(APerDock) {
    Form = MakeForm();
    Manager = New<TkxBarManager>(Form);
    Manager->SetStyle(bmsEnhanced);
    Painter = New<TkxBarEnhancedPainter>(NativeUInt{0});
    for (TkxBarDockingStyle DS : kDocks) {
      TkxDockControl* D = Dock(DS);
      for (Integer I = 0; I < PerDock; ++I) {
        TkxBar* B = AddBar(Manager, Form, static_cast<Integer>(Toolbars.size()), kButtons);
        // The first of a row dropped past the dock's last row, the second on that row 400 pixels along.
        TPoint P{0, 0};
        Integer& Along = D->Horizontal() ? P.X : P.Y;
        Integer& Across = D->Horizontal() ? P.Y : P.X;
        if (I % 2 == 0) {
          Across = D->RowCount() ? D->GetSize() + 8 : 0;
        } else {
          const TRect R = D->GetRectForRow(D->RowCount() - 1);
          Across = (D->Horizontal() ? R.Top : R.Left) + 2; // clear of the band that opens a row
          Along = 400;
        }
        Toolbars.push_back(DockToolbar(B, Painter, D, P));
      }
    }
    Application->ProcessMessages();
    for (TkxBarControl* C : Toolbars)
      C->SetWindowProc([Old = C->WindowProc()](TMessage& Message) {
        if (Message.Msg == WM_PAINT) ++Paints;
        if (Message.Msg == WM_WINDOWPOSCHANGED) ++Moves;
        Old(Message);
      });
  }
  ~TDockedForm() { FreeDocked(Form, Painter); }
  TDockedForm(const TDockedForm&) = delete;
  TDockedForm& operator=(const TDockedForm&) = delete;

  TkxDockControl* Dock(TkxBarDockingStyle D) const { return Manager->Bars()->DockControls(D); }
  Integer Rows() const {
    Integer N = 0;
    for (TkxBarDockingStyle D : kDocks)
      N += Dock(D)->RowCount();
    return N;
  }
  // Every toolbar window painted now.
  void PaintAll() const {
    RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  // Empty when the toolbars stand in their docks along a form of the size R; else what is wrong.
  const char* Check(const TRect& R) const {
    for (size_t I = 0; I < Toolbars.size(); ++I)
      if (Toolbars[I]->Parent() != Dock(kDocks[I / kPerDock])) return "a toolbar is not in its dock";
    if (Dock(dsTop)->Width() != R.Width() || Dock(dsBottom)->Width() != R.Width())
      return "the top and bottom docks do not span the form";
    for (TkxBarDockingStyle DS : kDocks) {
      TkxDockControl* D = Dock(DS);
      if (PerDock == 0 && D->RowCount() == 0) continue;
      if (D->RowCount() != 3 || D->Rows(0)->ColCount() != 2 || D->Rows(1)->ColCount() != 2 ||
          D->Rows(2)->ColCount() != 1)
        return "a dock does not hold its toolbars on rows of two, two and one";
    }
    return nullptr;
  }
};

void PerIteration(benchmark::State& St, const char* AName, Integer ACount) {
  St.counters[AName] = benchmark::Counter(static_cast<double>(ACount), benchmark::Counter::kAvgIterations);
}

void ToolbarDocksResizeStep(benchmark::State& St) {
  TDockedForm F(static_cast<Integer>(St.range(0)) / 4);
  for (const TRect& R : {kSmall, kLarge}) {
    F.Form->SetBoundsRect(R);
    Application->ProcessMessages();
    if (const char* E = F.Check(R)) {
      St.SkipWithError(E);
      return;
    }
  }
  std::vector<TRect> Before;
  for (TkxBarControl* C : F.Toolbars)
    Before.push_back(C->BoundsRect());
  Integer Changed = 0, Rows = 0, Truncated[2] = {};
  bool Small = false;
  Paints = Moves = ItemLayouts = SizeQueries = 0;
  for (auto _ : St) {
    Small = !Small;
    F.Form->SetBoundsRect(Small ? kSmall : kLarge);
    F.PaintAll();
    St.PauseTiming();
    Truncated[Small] = 0;
    for (size_t I = 0; I < F.Toolbars.size(); ++I) {
      const TRect R = F.Toolbars[I]->BoundsRect();
      if (R != Before[I]) ++Changed;
      Before[I] = R;
      if (F.Toolbars[I]->Truncated()) ++Truncated[Small];
    }
    Rows += F.Rows();
    St.ResumeTiming();
  }
  PerIteration(St, "toolbars_painted", Paints);
  PerIteration(St, "toolbar_moves", Moves);
  PerIteration(St, "item_layouts", ItemLayouts);
  PerIteration(St, "size_queries", SizeQueries);
  PerIteration(St, "toolbars_laid_out", Changed);
  St.counters["truncated_at_1000"] = Truncated[1];
  St.counters["truncated_at_1200"] = Truncated[0];
  PerIteration(St, "rows", Rows);
}
BENCHMARK(ToolbarDocksResizeStep)
    ->ArgNames({"toolbars"})
    ->Arg(4 * kPerDock)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

void ToolbarDocksRepaint(benchmark::State& St) {
  TDockedForm F;
  if (const char* E = F.Check(kLarge)) {
    St.SkipWithError(E);
    return;
  }
  Paints = Moves = ItemLayouts = SizeQueries = 0;
  for (auto _ : St)
    F.PaintAll();
  PerIteration(St, "toolbars_painted", Paints);
  PerIteration(St, "toolbar_moves", Moves);
  PerIteration(St, "item_layouts", ItemLayouts);
  PerIteration(St, "size_queries", SizeQueries);
}
BENCHMARK(ToolbarDocksRepaint)->Unit(benchmark::kMicrosecond);

void ToolbarDocksMemory(benchmark::State& St) {
  constexpr Integer kBars = 10, kItems = 30;
  for (auto _ : St) {
    TForm* Form = MakeForm();
    const TClass OldControls =
        RegkxItemList()->ItemControlClass(RegkxItemList()->IndexOf(TkxBarButton::StaticClass()));
    RegkxItemList()->SetItemControlClass(TkxBarButton::StaticClass(), TGlyphButtonControl::StaticClass());
    auto* M = New<TkxBarManager>(Form);
    M->SetStyle(bmsEnhanced);
    auto* Painter = New<TkxBarEnhancedPainter>(NativeUInt{0});
    std::vector<TkxBar*> Bars;
    for (Integer B = 0; B < kBars; ++B) {
      Bars.push_back(AddBar(M, Form, B, kItems));
      for (Integer I = 0; I < kItems; ++I) {
        TkxBarItem* Item = Bars.back()->ItemLinks()->Items(I)->Item();
        static_cast<TkxBarButton*>(Item)->SetPaintStyle(psStandard);
        Glyphs[Item] = MakeGlyph(I);
      }
    }
    Application->ProcessMessages();
    malloc_trim(0);
    const double Heap0 = HeapBytes(), Rss0 = benchmem::ResidentBytes();
    std::vector<TkxBarControl*> Toolbars;
    TkxDockControl* Top = M->Bars()->DockControls(dsTop);
    for (TkxBar* B : Bars)
      Toolbars.push_back(DockToolbar(B, Painter, Top, TPoint{0, Top->RowCount() ? Top->GetSize() + 8 : 0}));
    Application->ProcessMessages();
    RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const double Heap1 = HeapBytes(), Rss1 = benchmem::ResidentBytes();
    Integer Windows = 0, ItemControls = 0, GlyphCaches = 0;
    for (TkxBarControl* C : Toolbars) {
      if (C->Parent() == Top && IsWindowVisible(C->Handle())) ++Windows;
      for (Integer I = 0; I < C->Bar()->ItemLinks()->Count(); ++I)
        if (auto* IC = dynamic_cast<TkxBarItemControl*>(C->Bar()->ItemLinks()->Items(I)->Control())) {
          ++ItemControls;
          if (!IC->CachedImageOptions()->Glyph()->Empty()) ++GlyphCaches;
        }
    }
    const Integer Rows = Top->RowCount();
    FreeDocked(Form, Painter);
    RegkxItemList()->SetItemControlClass(TkxBarButton::StaticClass(), OldControls);
    for (auto& [Item, Glyph] : Glyphs)
      Glyph->Free();
    Glyphs.clear();
    if (Windows != kBars || ItemControls != kBars * kItems || Rows != kBars) {
      St.SkipWithError("the toolbars are not all docked with their item controls, one a row");
      return;
    }
    if (GlyphCaches != ItemControls) {
      St.SkipWithError("not every item control has drawn its glyph into its cache");
      return;
    }
    St.counters["toolbar_windows"] = Windows;
    St.counters["rows"] = Rows;
    St.counters["item_controls"] = ItemControls;
    St.counters["glyph_caches"] = GlyphCaches;
    St.counters["heap_bytes"] = Heap1 - Heap0;
    St.counters["rss_bytes"] = Rss1 - Rss0;
    St.counters["heap_bytes_per_item"] = (Heap1 - Heap0) / ItemControls;
    St.counters["rss_bytes_per_item"] = (Rss1 - Rss0) / ItemControls;
  }
}
BENCHMARK(ToolbarDocksMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
