// The bar model: bars, their history and the list with its totals; "<QUEUELINE>" and "<Q>".
#include "client/QueueBar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/Agents.h"
#include "client/ClientState.h"
#include "client/Trace.h"
#include "client/WaitingCalls.h"
#include "client/WallboardForm.h"
#include "common/Framing.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/SysUtils.h"
#include "ui/controls/gxCheckListBox.h"

namespace dorvex {

namespace {

constexpr Int64 kHistoryMillis = 30 * 60 * 1000;
constexpr Int64 kPointMillis = 1000;
constexpr size_t kPointsAtOneMoment = 4;
// Bars kept for reuse once they leave the list.
constexpr size_t kSpareBars = 8;

TColor DisplayColorOf(TColor Color, TColor Default) {
  return Color == clDefault ? Default : Color;
}
// Kept points are a second or more apart but for those of one moment: 30 minutes hold 1,801 of them and
// the newest, with room for the rounding of their milliseconds.
constexpr size_t kRingPoints = 1808;

Int64 MillisBetween(TDateTime Newer, TDateTime Older) {
  return static_cast<Int64>(std::llround((Newer - Older) * 86400000.0));
}

// Field Index of a parsed message; a missing field raises like a string list does.
const String& Field(const std::vector<String>& Fields, size_t Index) {
  if (Index >= Fields.size())
    throw EStringListError(u"List index out of bounds (" + IntToStr(static_cast<Int64>(Index)) + u")");
  return Fields[Index];
}

// A bar about to be freed: the window and its view page let go of it.
void ForgetBar(TWallboardForm* Form, TQueueRec* Bar) {
  if (Form->FClickedBar == Bar) Form->FClickedBar = nullptr;
  if (Form->QueueListBox) {
    auto* items = Form->QueueListBox->Items();
    for (Integer i = 0; i < items->Count(); ++i)
      if (items->Items(i)->ItemObject() == Bar) items->Items(i)->SetItemObject(nullptr);
  }
}

// The set-up a queue bar and the total bar share.
void SetUpBar(TWallboardForm* Form, TQueueRec* Bar) {
  Bar->SetAlign(alNone);
  Bar->SetTag(Form->FQueueRecList->Count());
  Bar->SetHeight(XBarHeight);
  Bar->SetHint(u"Drag and drop to move the position of the bar");
  Bar->SetShowHint(true);
  const TDragOverEvent dragOver = [Form](TObject* S, TObject* Src, Integer X, Integer Y, TDragState St,
                                         bool& Accept) {
    Form->RzBackgroundDragOver(S, Src, X, Y, St, Accept);
  };
  Bar->OnDragDrop = [Form](TObject* S, TObject* Src, Integer X, Integer Y) {
    Form->RzBackgroundDragDrop(S, Src, X, Y);
  };
  Bar->OnDragOver = dragOver;
  Bar->OnMouseDown = [Form](TObject* S, TMouseButton B, TShiftState Sh, Integer X, Integer Y) {
    Form->OnButtonMouseDown(S, B, Sh, X, Y);
  };
  Form->OnDragOver = dragOver;
  // Bars that a growing bars area brings into view show what they left while out of view.
  if (Form->ScrollBox)
    Form->ScrollBox->OnResize = [Form](TObject*) {
      if (Form->FQueueRecList) Form->FQueueRecList->RefreshInView();
    };
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// History

TQueueHisList::TQueueHisList()
    : FRing(new THisRec[kRingPoints]), // every point written now: the ring's memory is taken at once
      FCapacity(kRingPoints) {}

THisRec* TQueueHisList::Add() {
  return Add(ServerNow());
}

void TQueueHisList::PushBack(const THisRec& Point) {
  if (FCount == FCapacity) {
    const size_t capacity = 2 * FCapacity;
    std::unique_ptr<THisRec[]> ring(new THisRec[capacity]);
    for (size_t i = 0; i < FCount; ++i)
      ring[i] = *At(i);
    FRing = std::move(ring);
    FCapacity = capacity;
    FFirst = 0;
  }
  ++FCount;
  Back() = Point;
}

THisRec* TQueueHisList::Add(TDateTime ServerTime) {
  THisRec point;
  point.FTime = ServerTime;
  if (FCount > 0) {
    const THisRec newest = Back();
    point.FLoggedon = newest.FLoggedon;
    point.FAvailable = newest.FAvailable;
    point.FWaiting = newest.FWaiting;
    if (MillisBetween(ServerTime, newest.FTime) < 0) {
      // Server now went back (its time was set anew): the points of its future go, their values stay.
      while (FCount > 0 && MillisBetween(ServerTime, Back().FTime) < 0)
        --FCount;
    } else {
      Settle();
    }
  }
  PushBack(point);
  Touch();
  // The new point is never older than now, so it stays.
  while (MillisBetween(ServerTime, At(0)->FTime) > kHistoryMillis)
    PopFront();
  return &Back();
}

void TQueueHisList::Settle() {
  const size_t n = FCount;
  if (n < 2) return;
  THisRec& older = *At(n - 2);
  const THisRec& newest = *At(n - 1);
  const Int64 apart = MillisBetween(newest.FTime, older.FTime);
  if (apart < 0 || apart >= kPointMillis) return;
  if (apart == 0) {
    // Points of one moment share their x: the older one's values stay where the line turns at them
    // (a few points of a moment at most).
    size_t atMoment = 1;
    while (atMoment < n - 1 && atMoment < kPointsAtOneMoment && At(n - 2 - atMoment)->FTime == older.FTime)
      ++atMoment;
    if (atMoment < kPointsAtOneMoment) {
      const THisRec* before = n >= 3 ? At(n - 3) : nullptr;
      auto passed = [&](Integer THisRec::*Value) {
        const Integer a = before ? before->*Value : newest.*Value, b = older.*Value, c = newest.*Value;
        return (a <= b && b <= c) || (c <= b && b <= a);
      };
      if (!passed(&THisRec::FLoggedon) || !passed(&THisRec::FAvailable) || !passed(&THisRec::FWaiting))
        return;
    }
  }
  older.FLoggedon = newest.FLoggedon;
  older.FAvailable = newest.FAvailable;
  older.FWaiting = newest.FWaiting;
  --FCount;
}

Integer TQueueHisList::MaxValue() const {
  Integer result = 0;
  for (size_t i = 0; i < FCount; ++i) {
    const THisRec& point = *At(i);
    result = std::max({result, point.FLoggedon, point.FAvailable, point.FWaiting});
  }
  return result;
}

// ---------------------------------------------------------------------------------------------------
// Bar list

Integer TQueueRec::AvailableCount() const {
  return AvailableCountFor(QueueID);
}

bool TQueueRec::PutBackAsMade() {
  for (TAgentRow& row : FAgentRows)
    FreeRow(row);
  for (TAgentRow& row : FSpareRows)
    FreeRow(row);
  FAgentRows.clear();
  FSpareRows.clear();
  FRowOf.clear();
  if (ComponentCount() != FMadeComponents) return false;
  SetVisible(false);
  SetAlign(alNone);
  SetParent(nullptr);
  SetBoundsRect(FMadeBounds[0]);
  SetColor(BarColor());
  SetTag(0);
  SetHint(String());
  SetShowHint(false);
  OnDragDrop = nullptr;
  OnDragOver = nullptr;
  OnMouseDown = nullptr;
  const TColor color = DisplayColorOf(wbDefaultFondColor, clBlack);
  TBarLabel* labels[] = {aNameCaption,         aWaitingLabel,        aHandledLabel,
                         aDoneLabel,           aAbandonedLabel,      aLongestTimeLabel,
                         aLongestCaptionLabel, aAverageWaitingLabel, aAverageCaptionLabel};
  for (size_t i = 0; i < std::size(labels); ++i) {
    labels[i]->SetCaption(labels[i] == aWaitingLabel ? String(u"0") : String());
    labels[i]->SetBoundsRect(FMadeBounds[i + 1]);
    labels[i]->Font()->SetColor(color);
  }
  MakeGraphImage(100);
  ChangeMember = false;
  Abandoned = DTMFExits = Handled = 0;
  OldestRecTimeStamp = AverageWaitTime = 0;
  FQueueHis->Clear();
  QRecList->Clear();
  FWaiting = 0;
  QueueID = 0;
  FGroupID = 0;
  FInformationDirty = FViewStale = FWaitingStale = FRefreshing = false;
  FHandledShown = FDoneShown = FAbandonedShown = FLongestShown = FLongestCaptionShown = FAverageShown =
      FAverageCaptionShown = TLabelShown{};
  return true;
}

TQueueRecList::~TQueueRecList() {
  Clear();
  for (TQueueRec* bar : FSpare)
    bar->Free();
  FSpare.clear();
}

void TQueueRecList::Create() {}

void TQueueRecList::FreeBar(TQueueRec* Bar) {
  if (WallboardForm) ForgetBar(WallboardForm, Bar);
  if (FSpare.size() < kSpareBars && Bar->Owner() == WallboardForm && Bar->PutBackAsMade())
    FSpare.push_back(Bar);
  else
    Bar->Free();
}

void TQueueRecList::Clear() {
  TBarsAlignBatch batch(true);
  while (!FList.empty()) {
    TQueueRec* bar = FList.back();
    FList.pop_back();
    try {
      FreeBar(bar);
    } catch (Exception& E) {
      Trace(0, u" Error destroy bar. " + E.Message());
    }
  }
  FNextGroupID = 0;
}

TQueueRec* TQueueRecList::Add() {
  TQueueRec* bar = nullptr;
  // A bar kept from an earlier owner window is not given out.
  while (!bar && !FSpare.empty()) {
    bar = FSpare.back();
    FSpare.pop_back();
    if (bar->Owner() != WallboardForm) {
      bar->Free();
      bar = nullptr;
    }
  }
  if (bar) {
    if (WallboardForm && WallboardForm->ScrollBox) bar->SetParent(WallboardForm->ScrollBox);
  } else {
    bar = New<TQueueRec>(WallboardForm);
  }
  FList.push_back(bar);
  // An id of its own for every bar alive: the waiting-calls window groups the calls by it.
  bar->FGroupID = FNextGroupID++;
  return bar;
}

void TQueueRecList::Delete(Integer QueueID) {
  for (auto it = FList.rbegin(); it != FList.rend(); ++it) {
    if ((*it)->QueueID != QueueID) continue;
    TQueueRec* bar = *it;
    FList.erase(std::next(it).base());
    FreeBar(bar);
    return;
  }
}

TQueueRec* TQueueRecList::GetQueueWithID(Integer QueueID) const {
  for (auto it = FList.rbegin(); it != FList.rend(); ++it)
    if ((*it)->QueueID == QueueID) return *it;
  return nullptr;
}

const TQueueRecList::TQueueIndex& TQueueRecList::IndexByQueue() {
  const bool same = FIndex.IDs.size() == FList.size() &&
                    std::equal(FList.begin(), FList.end(), FIndex.IDs.begin(),
                               [](const TQueueRec* Bar, Integer ID) { return Bar->QueueID == ID; });
  if (same) return FIndex;
  FIndex = TQueueIndex{};
  for (std::size_t i = 0; i < FList.size(); ++i) {
    FIndex.IDs.push_back(FList[i]->QueueID);
    FIndex.Texts.push_back(IntToStr(FList[i]->QueueID));
    FIndex.Positions[FIndex.Texts.back()].push_back(static_cast<Integer>(i));
  }
  return FIndex;
}

void TQueueRecList::Sort() {
  std::stable_sort(FList.begin(), FList.end(),
                   [](const TQueueRec* A, const TQueueRec* B) { return A->Top() < B->Top(); });
}

void TQueueRecList::ResetCounters() {
  for (TQueueRec* bar : FList) {
    bar->Abandoned = 0;
    bar->Handled = 0;
    bar->DTMFExits = 0;
  }
}

Integer ClampTotal(Int64 Sum) {
  return static_cast<Integer>(
      std::clamp<Int64>(Sum, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()));
}

void TQueueRecList::UpdateTotals() {
  Int64 waiting = 0, handled = 0, abandoned = 0;
  TDateTime oldest = 0;
  TQueueRec* total = nullptr;
  for (TQueueRec* bar : FList) {
    if (bar->IsTotalBar()) {
      total = bar;
      continue;
    }
    waiting += bar->CurrentWaiting();
    handled += bar->Handled;
    abandoned += bar->Abandoned;
    if (bar->OldestRecTimeStamp != 0 && (oldest == 0 || bar->OldestRecTimeStamp < oldest))
      oldest = bar->OldestRecTimeStamp;
  }
  if (!total) return;
  total->SetCurrentWaiting(ClampTotal(waiting));
  total->FQueueHis->Add()->FWaiting = total->CurrentWaiting();
  total->Handled = ClampTotal(handled);
  total->Abandoned = ClampTotal(abandoned);
  total->OldestRecTimeStamp = oldest;
}

// ---------------------------------------------------------------------------------------------------
// The window's bar messages

void TWallboardForm::LoadQueueLine(const String& Fields) {
  if (Fields.empty()) return;
  TBarsAlignBatch batch;
  try {
    const std::vector<String> fields = SplitStrict(Fields);
    const Integer queueID = StrToInt(Field(fields, 0));
    TQueueRec* bar = FQueueRecList->GetQueueWithID(queueID);
    if (Field(fields, 3) != u"0") {
      Trace(0, u"Delete QueueID=" + IntToStr(queueID));
      if (bar) {
        bar->Hide();
        FQueueRecList->Delete(queueID);
        FQueueRecList->UpdateTotals(); // the total no longer counts the queue that went
      }
      return;
    }
    if (!bar) {
      const String name = Field(fields, 1);
      const Integer waiting = StrToInt(Field(fields, 2));
      bar = FQueueRecList->Add();
      bar->QueueID = queueID;
      bar->SetName(name);
      bar->SetCurrentWaiting(waiting);
      // Below everything, so that it ends last until the order is restored.
      bar->SetTop(FQueueRecList->Count() * 500 + 10000);
      FQueueRecList->UpdateTotals(); // the total counts the new queue's waiting calls at once
    }
    try {
      SetUpBar(this, bar);
    } catch (Exception& E) {
      Trace(-1, u"Error with generation of the Queue interface button : " + E.Message());
    }
  } catch (EConvertError& E) {
    Trace(-1, u"Error creating Queue-object : " + E.Message());
  } catch (EStringListError& E) {
    Trace(-1, u"Error creating Queue-object : " + E.Message());
  } catch (Exception& E) {
    Trace(-1, u"General error loading queues : " + E.Message());
  }
}

void TWallboardForm::CreateToTalBar() {
  TBarsAlignBatch batch;
  TQueueRec* bar = FQueueRecList->GetQueueWithID(TotalBarID);
  if (!bar) {
    bar = FQueueRecList->Add();
    bar->QueueID = TotalBarID;
  }
  bar->SetName(LNG(u"strWallTotal", u"Total"));
  bar->ChangeMember = true;
  try {
    bar->SetTop(FQueueRecList->Count() + 10500);
    SetUpBar(this, bar);
  } catch (Exception& E) {
    Trace(-1, u"Error with generation of the Queue interface button : " + E.Message());
  }
  bar->SetVisible(FSettings.FTotalBarCheck);
}

void TWallboardForm::SetValues(const String& Fields) {
  if (Tracing(0)) Trace(0, u"Setvalue : " + Fields);
  bool changed = false;
  try {
    const std::vector<String> fields = SplitStrict(Fields);
    TQueueRec* bar = FQueueRecList->GetQueueWithID(StrToInt(Field(fields, 0)));
    if (!bar) return;
    const Integer waiting = StrToInt(Field(fields, 1));
    if (waiting != bar->CurrentWaiting()) {
      bar->SetCurrentWaiting(waiting);
      bar->FQueueHis->Add()->FWaiting = waiting;
      changed = true;
    }
    if (fields.size() > 2) {
      bar->Abandoned = StrToInt(Field(fields, 2));
      changed = true;
      bar->DTMFExits = StrToInt(Field(fields, 3));
      bar->Handled = StrToInt(Field(fields, 4));
      const String& average = Field(fields, 6);
      if (average != u"#") {
        TDateTime value = 0;
        if (TryServerStrToTime(StringReplace(average, u"\"", u"", TReplaceFlags{rfReplaceAll}), value))
          bar->AverageWaitTime = value;
      }
    }
  } catch (Exception& E) {
    Trace(-1, E.Message());
  }
  // Also after a failure: the totals follow whatever the message changed.
  if (changed) FQueueRecList->UpdateTotals();
}

} // namespace dorvex
