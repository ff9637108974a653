// The skin painter drawing a 1920 x 1080 screen of skinned controls (buttons, check boxes, radio buttons,
// toggle switches, scroll-bar parts, editor buttons, track-bar thumbs, progress bars, group boxes and
// splitters) in mixed states from Foggy: with warm caches (textures decoded, element caches filled), and
// cold (the skin made dormant before every screen, so that every texture is decoded again). Against it, the
// same pictures rendered once beforehand and copied straight onto the screen with the canvas.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/kxSkinsPainter.h"

namespace {

constexpr Integer kScreenWidth = 1920, kScreenHeight = 1080;

using TDraw = std::function<void(TkxSkinLookAndFeelPainter*, TgxCanvas*, const TRect&, TgxButtonState)>;

// A kind of control: its size and how the painter draws it.
struct Kind {
  Integer Width, Height;
  TDraw Draw;
};

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kKinds = {
      {80, 24, [](auto* P, auto* C, const TRect& R, TgxButtonState S) { P->DrawButton(C, R, u"Button", S); }},
      {13, 13,
       [](auto* P, auto* C, const TRect& R, TgxButtonState S) { P->DrawCheckButton(C, R, S, cbsChecked); }},
      {13, 13,
       [](auto* P, auto* C, const TRect& R, TgxButtonState S) {
         P->DrawRadioButton(C, R.Left, R.Top, S, true, false, clDefault, false);
       }},
      {40, 20,
       [](auto* P, auto* C, const TRect& R, TgxButtonState S) { P->DrawToggleSwitchState(C, R, S, true); }},
      {17, 17,
       [](auto* P, auto* C, const TRect& R, TgxButtonState S) {
         P->DrawScrollBarPart(C, true, R, sbpLineUp, S);
       }},
      {60, 17,
       [](auto* P, auto* C, const TRect& R, TgxButtonState S) {
         P->DrawScrollBarBackground(C, R, true);
         P->DrawScrollBarPart(C, true, R, sbpThumbnail, S);
       }},
      {18, 20,
       [](auto* P, auto* C, const TRect& R, TgxButtonState S) {
         P->DrawEditorButton(C, R, gxbkComboBtn, S, gxbpRight);
         P->DrawEditorButtonGlyph(C, R, gxbkComboBtn, S, gxbpRight);
       }},
      {11, 19,
       [](auto* P, auto* C, const TRect& R, TgxButtonState S) {
         P->DrawTrackBarThumb(C, R, S, true, tbtaDown, clDefault);
       }},
      {100, 16,
       [](auto* P, auto* C, const TRect& R, TgxButtonState) {
         P->DrawProgressBarBorder(C, R, false);
         P->DrawProgressBarChunk(C, TRect(R.Left + 2, R.Top + 2, R.Left + 60, R.Bottom - 2), false);
       }},
      {120, 60,
       [](auto* P, auto* C, const TRect& R, TgxButtonState) {
         P->DrawGroupBoxCaption(C, TRect(R.Left, R.Top, R.Right, R.Top + 16), TRect(), gxgpTop);
         P->DrawGroupBoxContent(C, TRect(R.Left, R.Top + 16, R.Right, R.Bottom), gxgpTop,
                                TgxBorders{bLeft, bRight, bBottom});
       }},
      {60, 5,
       [](auto* P, auto* C, const TRect& R, TgxButtonState S) {
         P->DrawSplitter(C, R, S == gxbsHot, false, true);
       }},
  };
  return kKinds;
}

struct Item {
  size_t Kind;
  TRect Bounds;
  TgxButtonState State;
};

// The screen filled line by line with the kinds in turn, the states cycling through normal, hot, pressed,
// disabled and default.
std::vector<Item> Layout() {
  const TgxButtonState kStates[] = {gxbsNormal, gxbsHot, gxbsPressed, gxbsDisabled, gxbsDefault};
  std::vector<Item> AItems;
  Integer X = 0, Y = 0, ALineHeight = 0;
  size_t K = 0, S = 0;
  for (;;) {
    const Kind& AKind = Kinds()[K];
    if (X + AKind.Width > kScreenWidth) {
      X = 0;
      Y += ALineHeight + 4;
      ALineHeight = 0;
    }
    if (Y + AKind.Height > kScreenHeight) break;
    AItems.push_back({K, TRect(X, Y, X + AKind.Width, Y + AKind.Height), kStates[S]});
    X += AKind.Width + 4;
    ALineHeight = std::max(ALineHeight, AKind.Height);
    K = (K + 1) % Kinds().size();
    S = (S + 1) % std::size(kStates);
  }
  return AItems;
}

struct Scene {
  Scene() {
    setenv("KAVRIN_HEADLESS", "1", 0); // no display needed
    kxSkinsCoreInitialize();
    kxSkinsInitialize();
    Painter = MakeOwned<TkxSkinLookAndFeelPainter>(String(u"Foggy"), HInstance);
    Screen = MakeOwned<TgxBitmap32>(kScreenWidth, kScreenHeight);
    Background = Painter->DefaultContentColor();
    Items = Layout();
    // Every picture the screen needs, rendered once over the background.
    for (const Item& I : Items) {
      const auto AKey = std::make_tuple(I.Kind, static_cast<int>(I.State));
      if (Pictures.count(AKey)) continue;
      TOwned<TgxBitmap32> APicture = MakeOwned<TgxBitmap32>(I.Bounds.Width(), I.Bounds.Height());
      APicture->gxCanvas()->FillRect(APicture->ClientRect(), Background);
      Kinds()[I.Kind].Draw(Painter.get(), APicture->gxCanvas(), APicture->ClientRect(), I.State);
      Pictures[AKey] = std::move(APicture);
    }
  }

  void Clear() { Screen->gxCanvas()->FillRect(Screen->ClientRect(), Background); }

  void DrawWithPainter() {
    Clear();
    for (const Item& I : Items)
      Kinds()[I.Kind].Draw(Painter.get(), Screen->gxCanvas(), I.Bounds, I.State);
  }

  void DrawPictures() {
    Clear();
    const HDC DC = Screen->Canvas()->Handle();
    for (const Item& I : Items)
      gxBitBlt(DC, Pictures[std::make_tuple(I.Kind, static_cast<int>(I.State))]->Canvas()->Handle(), I.Bounds,
               TPoint(0, 0));
  }

  TOwned<TkxSkinLookAndFeelPainter> Painter;
  TOwned<TgxBitmap32> Screen;
  TColor Background = clWhite;
  std::vector<Item> Items;
  std::map<std::tuple<size_t, int>, TOwned<TgxBitmap32>> Pictures;
};

Scene& TheScene() {
  static Scene AScene;
  return AScene;
}

void BM_SkinPainterScreen_Warm(benchmark::State& state) {
  Scene& S = TheScene();
  S.DrawWithPainter(); // caches warm before timing
  for (auto _ : state)
    S.DrawWithPainter();
  state.counters["items"] = static_cast<double>(S.Items.size());
}

void BM_SkinPainterScreen_Cold(benchmark::State& state) {
  Scene& S = TheScene();
  TkxSkin* ASkin = S.Painter->GetSkinInfo()->Skin();
  for (auto _ : state) {
    state.PauseTiming();
    ASkin->Dormant(); // textures released, element caches flushed
    state.ResumeTiming();
    S.DrawWithPainter();
  }
  state.counters["items"] = static_cast<double>(S.Items.size());
}

void BM_PrerenderedScreen(benchmark::State& state) {
  Scene& S = TheScene();
  for (auto _ : state)
    S.DrawPictures();
  state.counters["items"] = static_cast<double>(S.Items.size());
}

} // namespace

BENCHMARK(BM_SkinPainterScreen_Warm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkinPainterScreen_Cold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrerenderedScreen)->Unit(benchmark::kMillisecond);
