// The queue bars of the main window: one panel per queue of the server with its counters, its waiting
// count, the waiting calls and a 30-minute history of available agents and waiting calls; the list of
// bars with its look-ups, order and totals; the optional total bar that sums every queue.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/forms/ExtCtrls.h"

class TCanvas;
class TFont;
class TBitmap;
class TImageList;

namespace dorvex {

class TQRecList;
class TQMember;
class TQueueGraph;

// The id of the total bar.
constexpr Integer TotalBarID = -9;

// One point of a bar's history.
class THisRec {
 public:
  TDateTime FTime = 0;    // server time when the point was taken
  Integer FLoggedon = 0;  // available agents of the queue
  Integer FAvailable = 0; // copied from point to point, never set otherwise
  Integer FWaiting = 0;
  Integer FXpos = 0; // where the point was last drawn
};

// A bar's history, oldest point first; points older than 30 minutes leave it when a point is added. It
// holds about a point a second whatever the rate of updates: when a point is added, the newest one so far
// is settled into the one before it if both fall into the same second. Points of the very same moment
// (one message's updates) stay apart where the lines turn at them, a few at most, so that what the graph
// draws of them is kept.
// The points live in a ring made whole, for a point a second over 30 minutes, when the history is made:
// a history that fills does not grow. A point stays where it is while others come and go, so a pointer to
// it holds until it leaves, or until more points than the ring holds are kept (moments where the lines
// turn), when the ring is made larger.
// Its version changes with every point added and with Clear, so the graph can tell a history it has
// laid out from a changed one; a point's values are set right after its Add, later changes call Touch.
class TQueueHisList {
 public:
  TQueueHisList();
  TQueueHisList(const TQueueHisList&) = delete;
  TQueueHisList& operator=(const TQueueHisList&) = delete;
  // Appends a point stamped with server now carrying the newest point's values, drops the points more
  // than 30 minutes old and answers the new point (the caller sets the value that changed). Points newer
  // than server now (its time was set back) are dropped first.
  THisRec* Add();
  // The same with server now given (the points of one update share their time).
  THisRec* Add(TDateTime ServerTime);
  void Clear() {
    FFirst = FCount = 0;
    Touch();
  }
  // A new version, unique among all histories (a history made at a freed one's address is not it).
  void Touch() { FVersion = ++FLastVersion; }
  UInt64 Version() const { return FVersion; }
  THisRec* Get(Integer Index) const { return At(static_cast<size_t>(Index)); }
  Integer GetCount() const { return static_cast<Integer>(FCount); }
  Integer Count() const { return GetCount(); }
  THisRec* Items(Integer Index) const { return Get(Index); }
  // The largest FLoggedon, FAvailable or FWaiting of all points, 0 when empty.
  Integer MaxValue() const;

 private:
  THisRec* At(size_t Index) const { return &FRing[(FFirst + Index) % FCapacity]; }
  THisRec& Back() const { return *At(FCount - 1); }
  void PushBack(const THisRec& Point);
  void PopFront() {
    FFirst = (FFirst + 1) % FCapacity;
    --FCount;
  }
  // Merges the newest point into the one before it when both fall into one second (see above).
  void Settle();
  // The painter keeps its FXpos in a point read from a const history: points stay writable.
  std::unique_ptr<THisRec[]> FRing;
  size_t FCapacity = 0, FFirst = 0, FCount = 0;
  UInt64 FVersion = ++FLastVersion;
  static inline UInt64 FLastVersion = 0;
};

// What a bar's refresh last gave one of its labels: a label given the same again is left alone.
struct TLabelShown {
  Integer Left = -1;
  Integer Top = -1;
  String Text;
  TColor Color = clNone;
  bool Given = false;
};

// A text of a bar drawn without a window of its own, as a transparent label shows it: in its font and
// the font's colour, with a 2-pixel margin, as wide and high as the text (a space for none). Like such a
// label it takes the mouse where it lies (a press there moves no bar; a click reaches OnClick) and shows
// no hint of its own.
class TBarLabel : public TGraphicControl {
  KX_CLASS(TBarLabel, TGraphicControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;

 protected:
  void Paint() override;
  // A new text or font.
  void CMTextChanged(TMessage& Message);

 private:
  void FitText();
  TSize FExtent; // of the text as drawn
};

// An agent's row in a bar: the agent's state icon, name and status text, drawn by one control without a
// window of its own, as a picture and two labels would show them: the picture drawn transparently (its
// background colour left out), each text with a 2-pixel margin, the name cut at 120 pixels, the status as
// wide as its text. The name carries the agent's hint. The icon, the name and the status take the mouse
// where they lie; between them the bar does.
class TAgentRowView : public TGraphicControl {
  KX_CLASS(TAgentRowView, TGraphicControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  // The fonts of the name and of the status (the caller keeps them alive; their colour is the texts').
  void SetFonts(TFont* NameFont, TFont* StatusFont);
  // The icon's top in the bar; the texts stand beside it.
  Integer RowTop() const { return FRowTop; }
  void SetRowTop(Integer Value);
  const String& NameText() const { return FName.Text; }
  const String& StatusText() const { return FStatus.Text; }
  TColor NameColor() const { return FName.Color; }
  void SetNameText(const String& Text, TColor Color);
  void SetStatusText(const String& Text, TColor Color);
  // The picture shown: the status image list's Index (-1: none) over Background.
  Integer IconIndex() const { return FIconIndex; }
  TColor IconBackground() const { return FIconBackground; }
  void SetIcon(Integer Index, TColor Background);
  // Where the icon, the name and the status lie in the bar (the texts with their margins).
  TRect IconRect() const;
  TRect NameRect() const;
  TRect StatusRect() const;
  // Draws the row onto a canvas whose origin is the bar's top left corner.
  void DrawRow(TCanvas* ACanvas, Integer DX = 0, Integer DY = 0);

 protected:
  void Paint() override;
  void CMHitTest(TMessage& Message);
  void CMHintShow(TMessage& Message);

 private:
  struct TRowText {
    String Text;
    TColor Color = clNone;
    TSize Extent; // of the text as drawn (a space for none)
  };
  void SetText(TRowText& Part, TFont* Font, const String& Text, TColor Color, bool Wide);
  void DrawText(TCanvas* ACanvas, const TRowText& Part, TFont* Font, const TRect& Box, Integer DX,
                Integer DY);
  // Bounds around the icon and the texts; the parts that changed drawn again.
  void Place();
  void InvalidatePart(const TRect& Part);
  TFont* FNameFont = nullptr;
  TFont* FStatusFont = nullptr;
  Integer FRowTop = 0;
  Integer FNameHeight = 0; // of the name's box: one line of its font and the margins
  TRowText FName, FStatus;
  Integer FIconIndex = -1;
  TColor FIconBackground = clNone;
};

// One queue's bar on the main page.
class TQueueRec : public TPanel {
  KX_CLASS(TQueueRec, TPanel)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  TBarLabel* aNameCaption = nullptr;
  TBarLabel* aWaitingLabel = nullptr;
  TBarLabel* aHandledLabel = nullptr;
  TBarLabel* aDoneLabel = nullptr;
  TBarLabel* aAbandonedLabel = nullptr;
  TBarLabel* aLongestTimeLabel = nullptr;
  TBarLabel* aLongestCaptionLabel = nullptr;
  TBarLabel* aAverageWaitingLabel = nullptr;
  TBarLabel* aAverageCaptionLabel = nullptr;
  TQueueGraph* FGraphImage = nullptr;
  bool ChangeMember = false;
  Integer Abandoned = 0;
  Integer DTMFExits = 0;
  Integer Handled = 0;
  TDateTime OldestRecTimeStamp = 0;
  TDateTime AverageWaitTime = 0;
  TQueueHisList* FQueueHis = nullptr; // owned
  Integer FWaiting = 0;
  Integer QueueID = 0;
  Integer FGroupID = 0;
  TQRecList* QRecList = nullptr; // owned

  // A bar's name is its queue's name, shown in its caption label; bars carry no component name.
  String Name() const;
  void SetName(const String& Value) override;
  Integer CurrentWaiting() const { return FWaiting; }
  void SetCurrentWaiting(Integer Value);
  bool IsTotalBar() const { return QueueID == TotalBarID; }

  // The agents of this queue that count as available.
  Integer AvailableCount() const;
  // Places and fills the agent rows, counters, wait labels and the graph. A bar out of view only takes
  // the height its rows need (the bars below it and the scroll range follow it); what it shows is filled
  // in when it comes into view.
  void RefreshInformationElements();
  // The colour a bar has: that of the settings page's editors.
  static TColor BarColor();
  // Something the bar shows changed since its last refresh (an agent record of its queue).
  bool FInformationDirty = false;
  // Shown, stacked into a bars area on the screen, and wholly outside the area's client rectangle.
  bool OutOfView();
  // What the bar shows was left as it was while the bar was out of view.
  bool ViewStale() const { return FViewStale; }
  // A bar moved or sized into view (scrolled, or moved by the bars around it) shows what it left.
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  // Lays the history out in the graph, which draws it when it paints.
  void PaintHistory(TQueueGraph* AGraph, TQueueHisList* AHistory);
  // Opens the waiting-calls window (a click on the waiting count).
  void ShowQueueContent(TObject* Sender);
  // Opens the waiting-calls window owned by this bar unless one is open (WaitingCalls.cpp).
  void ShowContent();

  // An agent's row in this bar, kept per agent.
  struct TAgentRow {
    const TQMember* Member = nullptr;
    TAgentRowView* View = nullptr;
  };
  // The rows shown, in the order they were first shown.
  const std::vector<TAgentRow>& AgentRows() const { return FAgentRows; }
  // The rows of this queue's agents that are offline while only logged-on agents show: hidden, kept
  // for when the agent comes back.
  const std::vector<TAgentRow>& SpareRows() const { return FSpareRows; }
  TAgentRow* FindAgentRow(const TQMember* Member);
  // Replaces the graph image by a new one of that width (none shown for a width of 0 or less).
  void MakeGraphImage(Integer Width);
  // Puts a bar that leaves the list back as it was made, with the controls it made, out of the bars
  // area, so that the list can give it out again; false (the bar is left as it is) when it holds more
  // than it made (an open waiting-calls window).
  bool PutBackAsMade();

 protected:
  // Without bevels the border is the bar's own colour: one fill paints border and inside.
  void Paint() override;
  // A hidden bar that is not aligned moves no other bar: its changes ask for no alignment of the bars.
  void RequestAlign() override;

 private:
  TAgentRow& MakeAgentRow(const TQMember* Member);
  void FreeRow(TAgentRow& Row);
  void ShowRow(TAgentRow& Row, bool Shown);
  std::vector<TAgentRow> FAgentRows;
  std::vector<TAgentRow> FSpareRows;
  // The fonts of the rows' names and status texts.
  TFont* FRowNameFont = nullptr;
  TFont* FRowStatusFont = nullptr;
  std::unordered_map<const TQMember*, size_t> FRowOf; // index in FAgentRows
  bool FViewStale = false;
  bool FWaitingStale = false; // the waiting count's label waits for the bar to come into view
  bool FRefreshing = false;
  // What the bar and its labels were when made (bar first, then the labels in their order above) and the
  // number of components it owned then.
  std::vector<TRect> FMadeBounds;
  Integer FMadeComponents = 0;
  // The counters and wait labels as last given, in the order of their fields above.
  TLabelShown FHandledShown, FDoneShown, FAbandonedShown, FLongestShown, FLongestCaptionShown, FAverageShown,
      FAverageCaptionShown;
};

// A total of counters kept within the counters' range (a server's huge values stop at the limit).
Integer ClampTotal(Int64 Sum);

// Holds the alignment of the bars area (the main window's scroll box) while a batch of bars is added,
// shown, hidden, resized or freed: one alignment at the end instead of one per change. A batch that
// moves every bar (Whole) also holds the area's drawing and repaints it once at the end.
class TBarsAlignBatch {
 public:
  explicit TBarsAlignBatch(bool Whole = false);
  ~TBarsAlignBatch();
  TBarsAlignBatch(const TBarsAlignBatch&) = delete;
  TBarsAlignBatch& operator=(const TBarsAlignBatch&) = delete;

 private:
  TWinControl* FArea = nullptr;
  bool FFrozen = false;
};

class TQueueRecList {
 public:
  virtual ~TQueueRecList();
  virtual void Create();
  virtual void Clear();

  // A new bar owned by the main window, appended; it gets an id of its own for grouping its calls.
  TQueueRec* Add();
  void Delete(Integer QueueID);
  TQueueRec* Get(Integer Index) const { return FList[static_cast<size_t>(Index)]; }
  Integer GetCount() const { return static_cast<Integer>(FList.size()); }
  Integer Count() const { return GetCount(); }
  TQueueRec* Items(Integer Index) const { return Get(Index); }
  TQueueRec* GetQueueWithID(Integer QueueID) const;
  // Orders the bars by their top, ascending.
  void Sort();
  void ResetCounters();
  void UpdateTotals();
  void RefreshGraphs();
  // Refreshes the bars marked as changed, once each.
  void RefreshChanged();
  // Refreshes the bars that came into view with what they left while out of view (the bars area grew).
  void RefreshInView();

  // The bars' queue ids as text (by position) and the positions of the bars of each id; made again only
  // when the ids of the bars, in their order, are no longer those it was made from.
  struct TQueueIndex {
    std::vector<Integer> IDs;
    std::vector<String> Texts;
    std::unordered_map<String, std::vector<Integer>> Positions;
  };
  const TQueueIndex& IndexByQueue();

 private:
  // Frees one bar after the window has let go of it, or keeps it to be given out again.
  void FreeBar(TQueueRec* Bar);
  std::vector<TQueueRec*> FList;
  // Bars put back as made, handed out again by Add (making a bar's controls costs far more).
  std::vector<TQueueRec*> FSpare;
  Integer FNextGroupID = 0;
  TQueueIndex FIndex;
};

// The client's pictures, compiled in from resources/client: a new bitmap of a picture with its transparent
// pixels in kPictureMaskColor and the others blended over white, or nil when there is no such picture.
// Names: "WB_LOGO", "WB_STATE0" ... "WB_STATE6", "WB_CALLHASH", "WB_CALLDELIVERED", "WB_CALLVIP".
constexpr TColor kPictureMaskColor = 0xFF00FF;
TBitmap* NewClientPicture(const String& ResName);
// Sets the list to 19 x 19 and adds the seven agent state icons in their index order.
void LoadStatusImages(TImageList* AList);

// Draws Text rotated by Angle degrees with the canvas's font.
void AngleTextOut(TCanvas* ACanvas, Integer Angle, Integer X, Integer Y, const String& Text);
// Hours x 3600 + minutes x 60 + seconds of a time (days and milliseconds ignored), as DecodeTime gives
// them, without decoding the date.
Integer Seconden(TDateTime Time);
// The milliseconds into the day that DecodeTime gives a time (0 to 86399999).
Integer MillisecondOfDay(TDateTime Time);
// A time of day, or a span under a day, as the bars show it: "hh:nn:ss".
String TimeText(TDateTime Value);

} // namespace dorvex
