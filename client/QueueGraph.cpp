// The history graph of a queue bar: its layout at refresh time and its drawing at paint time.
#include "client/QueueGraph.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include "client/ClientState.h"
#include "client/QueueBar.h"
#include "platform/forms/Graphics.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"

namespace dorvex {

namespace {

constexpr TColor kAvailableColor = 0x008000;
constexpr TColor kWaitingColor = 0x0000FF;
constexpr TColor kTimeLabelColor = 0x808080;
constexpr Integer kTimeLabelPoints = 8;

// The bitmap the graphs draw into before they are copied onto their bar, kept while any graph lives.
TBitmap* Scratch = nullptr;
Integer GraphCount = 0;

// How far server now may move, in milliseconds, before the second of some laid-out point's age changes
// (and with it the point's x). A millisecond kept on either side covers the rounding of the ages. An age
// below 0 or near a whole day (its time of day wraps) leaves no room.
struct TNowRoom {
  double Ahead = MSecsPerDay, Back = MSecsPerDay;
  Integer FirstWalked = 0; // the oldest point the walk reached; every older one is off the graph
  // Age and its millisecond of the day.
  void Take(TDateTime Age, Integer AgeMs) {
    const double ms = Age * MSecsPerDay;
    if (!(ms >= 0) || ms >= MSecsPerDay - 2 * MSecsPerSec) {
      Ahead = Back = -1;
      return;
    }
    const Integer within = AgeMs % MSecsPerSec;
    Ahead = std::min<double>(Ahead, MSecsPerSec - 2 - within);
    Back = std::min<double>(Back, within - 1);
  }
};

// The vertical scale: a grid of Rows rows, each RowHeight pixels high (H / Rows rounded). A value v > 0
// stands at Base + 3 - v x RowHeight. Rows thinner than half a pixel have no whole height: their values
// then rise by their share of the height instead. Values at or below 0 stand at the base line. Whatever
// the values, a y stays a few pixels beyond the graph's top, so no sum overflows.
struct TGraphScale {
  Int64 Rows = 5;
  Integer RowHeight = 0;
  double Fine = 0; // pixels per unit when RowHeight is 0

  TGraphScale(Int64 ARows, Integer Height) : Rows(ARows) {
    RowHeight = static_cast<Integer>(std::nearbyint(static_cast<double>(Height) / static_cast<double>(Rows)));
    Fine = static_cast<double>(Height) / static_cast<double>(Rows);
  }
  Integer Y(Integer Base, Integer V) const {
    if (V <= 0) return Base;
    // Fine rows keep the largest values inside the graph, at its top.
    const Int64 lift =
        RowHeight > 0 ? Int64(V) * RowHeight : std::min<Int64>(std::llround(V * Fine), Base + 2);
    return static_cast<Integer>(std::max<Int64>(Base + 3 - lift, -kBeyondTop));
  }
  // The y of the grid lines: those of rows 1 to Rows - 1 that fall inside a graph of that height, every
  // row's line while rows are at least kGridGap pixels apart, else only every so many rows that the lines
  // keep that gap.
  std::vector<Integer> GridLines(Integer Height) const {
    std::vector<Integer> lines;
    const double rowPixels = RowHeight > 0 ? RowHeight : Fine;
    const Int64 every = rowPixels >= kGridGap ? 1 : static_cast<Int64>(std::ceil(kGridGap / rowPixels));
    for (Int64 i = every; i < Rows; i += every) {
      const Int64 y = RowHeight > 0 ? i * RowHeight : std::llround(static_cast<double>(i) * Fine);
      if (y >= Height) break;
      lines.push_back(static_cast<Integer>(y));
    }
    return lines;
  }

  static constexpr Int64 kBeyondTop = 8;
  static constexpr double kGridGap = 3;
};

// The step line of one history value from the newest point to the oldest: a vertical step at the x of
// the newer point, then a run to the point's own x; one pixel per second, now at StartX. Laid out as one
// polyline without its empty and straight-through corners (a long history holds many points of one x).
template <class TValue>
std::vector<TPoint> StepLine(TQueueHisList* History, Integer Width, Integer StartX, Integer Base,
                             const TGraphScale& Scale, TDateTime Now, TNowRoom* Room, TValue Value) {
  std::vector<TPoint> line;
  const Integer count = History->Count();
  if (count == 0) return line;
  auto yOf = [&](Integer V) { return Scale.Y(Base, V); };
  auto add = [&](Integer X, Integer Y) {
    const TPoint p(X, Y);
    if (!line.empty() && line.back() == p) return;
    if (line.size() >= 2) {
      const TPoint& a = line[line.size() - 2];
      const TPoint& b = line.back();
      // A corner on the straight way from a to p; a spike (there and back) stays.
      auto between = [](Integer A, Integer B, Integer P) { return (A <= B && B <= P) || (P <= B && B <= A); };
      if ((a.X == b.X && b.X == p.X && between(a.Y, b.Y, p.Y)) ||
          (a.Y == b.Y && b.Y == p.Y && between(a.X, b.X, p.X)))
        line.pop_back();
    }
    line.push_back(p);
  };
  Integer newerX = StartX;
  add(newerX, yOf(Value(History->Items(count - 1))));
  // The points of one update share their time, and so their age and x.
  bool aged = false;
  TDateTime agedTime = 0;
  Integer x = 0;
  for (Integer i = count - 1; i >= 0; --i) {
    THisRec* point = History->Items(i);
    const Integer y = yOf(Value(point));
    add(newerX, y);
    if (!aged || point->FTime != agedTime) {
      aged = true;
      agedTime = point->FTime;
      const TDateTime age = Now - point->FTime;
      const Integer ageMs = MillisecondOfDay(age);
      x = Width - ageMs / MSecsPerSec; // whole seconds of the age's time of day
      // The walk that keeps the points' x notes how long it holds.
      if (Room) Room->Take(age, ageMs);
    }
    // The point's time belongs where its value starts: at its own x, not at the newer point's.
    if (Room) point->FXpos = std::max(x, 2);
    if (x < 2) {
      add(2, y);
      // The points before it are off the graph too, perhaps several since the last layout (a hidden bar, a
      // busy queue, a narrower window), and keep the x they had: the labels look at none of them.
      if (Room) Room->FirstWalked = i;
      break;
    }
    add(x, y);
    newerX = x;
  }
  if (line.size() == 1) line.push_back(line.front());
  line.shrink_to_fit();
  return line;
}

void SetTimeLabelFont(TFont* Font) {
  Font->SetName(u"Arial");
  Font->SetSize(kTimeLabelPoints);
}

} // namespace

// A time label drawn once upright into a coverage mask and then laid over every graph that shows its text
// wherever it stands: labels keep their text while their point moves left, many bars show the same times,
// and rotated text is costly to draw. A mask lives while a graph's layout holds it, and a while after:
// bars made again (a server that connects anew) show the same times again.
struct TTimeLabelMask {
  Integer Left = 0, Top = 0, Width = 0, Height = 0; // relative to the text's origin
  std::vector<Byte> Alpha;                          // Width x Height, rows top down
  Integer Users = 0;
  const String* Text = nullptr; // its key among the masks
};

namespace {

std::map<String, TTimeLabelMask>& TimeLabelMasks() {
  static std::map<String, TTimeLabelMask> masks;
  return masks;
}

// The masks no layout holds, the one released last at the back; the oldest go beyond kIdleMasks.
constexpr std::size_t kIdleMasks = 32;
std::deque<TTimeLabelMask*>& IdleMasks() {
  static std::deque<TTimeLabelMask*> idle;
  return idle;
}

TTimeLabelMask* AcquireTimeLabel(const String& Text) {
  auto [it, made] = TimeLabelMasks().try_emplace(Text);
  TTimeLabelMask& mask = it->second;
  if (!made && mask.Users == 0) {
    auto& idle = IdleMasks();
    idle.erase(std::find(idle.begin(), idle.end(), &mask));
  }
  ++mask.Users;
  if (!made) return &mask;
  mask.Text = &it->first;
  // Black text on white: the coverage is what is missing of white.
  TOwned<TBitmap> bitmap = MakeOwned<TBitmap>();
  TCanvas* c = bitmap->Canvas();
  SetTimeLabelFont(c->Font());
  const TSize size = c->TextExtent(Text);
  const Integer margin = 4, ox = size.cy + margin, oy = size.cx + margin;
  bitmap->SetSize(2 * ox, 2 * oy);
  c->Brush()->SetColor(clWhite);
  c->FillRect(TRect(0, 0, 2 * ox, 2 * oy));
  c->Font()->SetColor(clBlack);
  c->Brush()->SetStyle(bsClear);
  AngleTextOut(c, 90, ox, oy, Text);
  auto alphaAt = [&](Integer X, Integer Y) {
    return static_cast<Byte>(255 - static_cast<const Byte*>(bitmap->ScanLine(Y))[X * 4 + 1]);
  };
  Integer x0 = 2 * ox, y0 = 2 * oy, x1 = -1, y1 = -1;
  for (Integer y = 0; y < 2 * oy; ++y)
    for (Integer x = 0; x < 2 * ox; ++x)
      if (alphaAt(x, y)) {
        x0 = std::min(x0, x), y0 = std::min(y0, y);
        x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  if (x1 < 0) return &mask;
  mask.Left = x0 - ox, mask.Top = y0 - oy;
  mask.Width = x1 - x0 + 1, mask.Height = y1 - y0 + 1;
  mask.Alpha.resize(static_cast<size_t>(mask.Width) * static_cast<size_t>(mask.Height));
  Byte* out = mask.Alpha.data();
  for (Integer y = y0; y <= y1; ++y)
    for (Integer x = x0; x <= x1; ++x)
      *out++ = alphaAt(x, y);
  return &mask;
}

void ReleaseTimeLabel(TTimeLabelMask* Mask) {
  if (--Mask->Users > 0) return;
  auto& idle = IdleMasks();
  idle.push_back(Mask);
  if (idle.size() <= kIdleMasks) return;
  auto& masks = TimeLabelMasks();
  masks.erase(masks.find(*idle.front()->Text));
  idle.pop_front();
}

// Lays the mask in Color over the bitmap with the text's origin at (X, Y).
void BlendTimeLabel(TBitmap* Bitmap, const TTimeLabelMask& Mask, Integer X, Integer Y, TColor Color) {
  const Integer rgb = ColorToRGB(Color);
  const Integer colour[3] = {(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF}; // B, G, R
  const Integer w = Bitmap->Width(), h = Bitmap->Height();
  const Byte* alpha = Mask.Alpha.data();
  for (Integer my = 0; my < Mask.Height; ++my) {
    const Integer y = Y + Mask.Top + my;
    if (y < 0 || y >= h) {
      alpha += Mask.Width;
      continue;
    }
    Byte* line = static_cast<Byte*>(Bitmap->ScanLine(y));
    for (Integer mx = 0; mx < Mask.Width; ++mx) {
      const Integer a = *alpha++;
      const Integer x = X + Mask.Left + mx;
      if (!a || x < 0 || x >= w) continue;
      Byte* p = line + x * 4;
      for (int c = 0; c < 3; ++c)
        p[c] = static_cast<Byte>((p[c] * (255 - a) + colour[c] * a + 127) / 255);
    }
  }
}

} // namespace

void TQueueGraph::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetBounds(0, 0, 105, 105);
  ++GraphCount;
}

void TQueueGraph::Destroy() {
  ReleaseLabels(FTimeLabels);
  if (--GraphCount == 0) FreeAndNil(Scratch);
  Inherited::Destroy();
}

void TQueueGraph::ReleaseLabels(std::vector<TTimeLabel>& Labels) {
  for (const TTimeLabel& label : Labels)
    ReleaseTimeLabel(label.Mask);
  Labels.clear();
}

bool TQueueGraph::LaidOutFor(const TQueueHisList* History, Integer LabelTop, TDateTime ServerTime) const {
  const TLayoutInputs& in = FInputs;
  if (History != in.History || History->Version() != in.Version || LabelTop != in.LabelTop) return false;
  if (ServerTime != in.Now) {
    const double moved = (ServerTime - in.Now) * MSecsPerDay;
    if (moved > in.AheadMs || -moved > in.BackMs) return false;
  }
  return !in.HasFirstLabelPoint ||
         (in.FirstLabelTime - (Now() - 1.0 / 24) > 25.0 / 86400) == in.FirstLabelled;
}

void TQueueGraph::Layout(TQueueHisList* History, TColor GridColor, Integer LabelTop) {
  const Integer w = Width(), h = Height();
  if (w <= 0 || h <= 0) return;
  const TColor gridColor = ColorToRGB(GridColor), windowColor = ColorToRGB(clWindow);
  const TDateTime now = ServerNow();
  if (w == FWidth && h == FHeight && gridColor == FGridColor && windowColor == FWindowColor &&
      LaidOutFor(History, LabelTop, now))
    return;

  const TGraphScale scale(std::max<Int64>(Int64(History->MaxValue()) + 1, 5), h);
  TNowRoom room;
  std::vector<TPoint> available =
      StepLine(History, w, w, h - 2, scale, now, &room, [](const THisRec* P) { return P->FLoggedon; });

  // A label for every point far enough from the left edge and more than 25 s after the last such point.
  TLayoutInputs inputs{History, History->Version(), LabelTop, now, room.Ahead, room.Back};
  std::vector<TTimeLabel> labels;
  // A point labelled by the last layout keeps its mask (its text is that of its time): the labels of both
  // layouts go from the oldest point to the newest.
  size_t kept = 0;
  auto maskOf = [&](TDateTime Time) {
    while (kept < FTimeLabels.size() && FTimeLabels[kept].Time < Time)
      ++kept;
    if (kept < FTimeLabels.size() && FTimeLabels[kept].Time == Time) {
      ++FTimeLabels[kept].Mask->Users;
      return FTimeLabels[kept].Mask;
    }
    return AcquireTimeLabel(TimeText(Time));
  };
  TDateTime last = Now() - 1.0 / 24;
  for (Integer i = room.FirstWalked; i < History->Count(); ++i) {
    const THisRec* point = History->Items(i);
    if (point->FXpos <= 20) continue;
    const bool labelled = point->FTime - last > 25.0 / 86400;
    if (!inputs.HasFirstLabelPoint) {
      inputs.HasFirstLabelPoint = true;
      inputs.FirstLabelled = labelled;
      inputs.FirstLabelTime = point->FTime;
    }
    if (labelled) labels.push_back({point->FXpos - 18, LabelTop, maskOf(point->FTime), point->FTime});
    last = point->FTime;
  }
  std::vector<TPoint> waiting =
      StepLine(History, w, w - 2, h - 4, scale, now, nullptr, [](const THisRec* P) { return P->FWaiting; });

  std::vector<Integer> grid = scale.GridLines(h);
  auto sameLabels = [&] {
    return std::equal(labels.begin(), labels.end(), FTimeLabels.begin(), FTimeLabels.end(),
                      [](const TTimeLabel& A, const TTimeLabel& B) {
                        return A.X == B.X && A.Y == B.Y && A.Mask == B.Mask;
                      });
  };
  const bool changed = w != FWidth || h != FHeight || gridColor != FGridColor ||
                       windowColor != FWindowColor || grid != FGridLines || available != FAvailableLine ||
                       waiting != FWaitingLine || !sameLabels();
  FWidth = w, FHeight = h;
  FGridColor = gridColor, FWindowColor = windowColor;
  FGridLines = std::move(grid);
  FAvailableLine = std::move(available);
  FWaitingLine = std::move(waiting);
  // The new labels are held before the old ones let go: a text still shown keeps its mask.
  ReleaseLabels(FTimeLabels);
  FTimeLabels = std::move(labels);
  FTimeLabels.shrink_to_fit();
  FInputs = inputs;
  if (changed) Invalidate();
}

void TQueueGraph::Render(TBitmap* Target) const {
  if (Target->Width() != FWidth || Target->Height() != FHeight) Target->SetSize(FWidth, FHeight);
  if (FWidth <= 0 || FHeight <= 0) return;
  TCanvas* canvas = Target->Canvas();
  canvas->Pen()->SetWidth(1);
  canvas->Pen()->SetColor(FGridColor);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(FWindowColor);
  canvas->Rectangle(0, 0, FWidth, FHeight);
  // The grid's rows, filled: the pixels of a one-pixel line from the left edge, without the stroke.
  canvas->Brush()->SetColor(FGridColor);
  for (Integer y : FGridLines)
    canvas->FillRect(TRect(0, y, FWidth, y + 1));
  canvas->Pen()->SetWidth(2);
  if (!FAvailableLine.empty()) {
    canvas->Pen()->SetColor(kAvailableColor);
    canvas->Polyline(FAvailableLine);
  }
  for (const TTimeLabel& label : FTimeLabels)
    BlendTimeLabel(Target, *label.Mask, label.X, label.Y, kTimeLabelColor);
  if (!FWaitingLine.empty()) {
    canvas->Pen()->SetColor(kWaitingColor);
    canvas->Polyline(FWaitingLine);
  }
  canvas->Pen()->SetWidth(1);
}

void TQueueGraph::Paint() {
  if (FWidth <= 0 || FHeight <= 0) return;
  if (!Scratch) Scratch = New<TBitmap>();
  Render(Scratch);
  Scratch->SetTransparent(false);
  Canvas()->StretchDraw(TRect(0, 0, FWidth, FHeight), Scratch);
}

} // namespace dorvex
