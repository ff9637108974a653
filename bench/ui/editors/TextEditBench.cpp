// The text editor with 10,000 characters on the headless display (Standard look):
// - one typed character into the focused editor, from the key to the finished repaint, against the same
//   keystroke into the forms library's plain edit (the character is taken back outside the timing);
// - repainting the unfocused editor against drawing the same text straight with the canvas;
// - one incremental-search keystroke over 10,000 lookup items typed into the editor ("item 9" + "9"
//   completes "item 99"), the text set back outside the timing.
#include <benchmark/benchmark.h>

#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrlsEdit.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/StdWindowClasses.h"
#include "ui/editors/gxTextEdit.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

const String kLongText(10000, u'w');

struct TScene {
  TForm* Form = nullptr;
  TScene() {
    kxSkinsInitialize();
    gxEditPropertiesUnitInitialize();
    gxTextEditUnitInitialize();
    RootLookAndFeel()->SetNativeStyle(false);
    RootLookAndFeel()->SetKind(lfStandard);
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(TRect(0, 0, 400, 100));
    Form->Show();
    Application->ProcessMessages();
  }
  ~TScene() {
    Form->Free();
    Application->ProcessMessages();
  }
  template <class T> T* Add(const TRect& R) {
    auto* AControl = New<T>(Form);
    AControl->SetBoundsRect(R);
    AControl->SetParent(Form);
    Application->ProcessMessages();
    return AControl;
  }
};

// Types "x" at the end and lets the messages run (the repaint among them); Backspace outside the timing.
void TypeOne(benchmark::State& AState, TWinControl* AFocus) {
  AFocus->SetFocus();
  Application->ProcessMessages();
  // The caret at the end, nothing selected (focusing may have selected all).
  SendMessageW(GetFocus(), EM_SETSEL, 10000, 10000);
  for (auto _ : AState) {
    KxHeadlessText(u"x");
    Application->ProcessMessages();
    AState.PauseTiming();
    KxHeadlessKey(VK_BACK);
    Application->ProcessMessages();
    AState.ResumeTiming();
  }
  if (AFocus->Text() != kLongText) AState.SkipWithError("the typed character did not land at the end");
}

void TypeIntoTextEdit(benchmark::State& AState) {
  TScene AScene;
  auto* AEdit = AScene.Add<TgxTextEdit>(Bounds(10, 10, 300, 21));
  AEdit->SetText(kLongText);
  TypeOne(AState, AEdit);
}

void TypeIntoPlainEdit(benchmark::State& AState) {
  TScene AScene;
  auto* AEdit = AScene.Add<TEdit>(Bounds(10, 10, 300, 21));
  AEdit->SetText(kLongText);
  TypeOne(AState, AEdit);
}

void RepaintUnfocusedTextEdit(benchmark::State& AState) {
  TScene AScene;
  auto* AEdit = AScene.Add<TgxTextEdit>(Bounds(10, 10, 300, 21));
  AEdit->SetText(kLongText);
  Application->ProcessMessages();
  for (auto _ : AState) {
    AEdit->Invalidate();
    UpdateWindow(AEdit->Handle());
  }
}

void DrawTextWithTheCanvas(benchmark::State& AState) {
  TScene AScene;
  TCanvas* ACanvas = AScene.Form->Canvas();
  TRect R = Bounds(12, 40, 296, 17);
  for (auto _ : AState) {
    ACanvas->Brush()->SetColor(clWindow);
    ACanvas->FillRect(R);
    ACanvas->TextRect(R, R.Left, R.Top, kLongText);
  }
}

void IncrementalSearchKeystroke(benchmark::State& AState) {
  TScene AScene;
  auto* AEdit = AScene.Add<TgxTextEdit>(Bounds(10, 10, 300, 21));
  TStringList* AItems = AEdit->Properties()->LookupItems();
  AItems->BeginUpdate();
  for (Integer I = 0; I < 10000; ++I)
    AItems->Add(u"item " + IntToStr(I));
  AItems->EndUpdate();
  AEdit->SetFocus();
  Application->ProcessMessages();
  for (auto _ : AState) {
    AState.PauseTiming();
    AEdit->SetText(u"item 9");
    AEdit->SetSelection(6, 0);
    Application->ProcessMessages();
    AState.ResumeTiming();
    KxHeadlessText(u"9");
    Application->ProcessMessages();
  }
  if (AEdit->Text() != u"item 99") AState.SkipWithError("the search did not complete \"item 99\"");
}

} // namespace

BENCHMARK(TypeIntoTextEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(TypeIntoPlainEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(RepaintUnfocusedTextEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawTextWithTheCanvas)->Unit(benchmark::kMicrosecond);
BENCHMARK(IncrementalSearchKeystroke)->Unit(benchmark::kMicrosecond);
