// Trace files and the event log of the wallboard client.
//
// Trace(level, text) is called from every thread. Lines are time-stamped and buffered; the trace thread
// writes them every 300 ms to "Dorvex_<yyyymmdd>_<hhnn>.log" in the trace folder, starts a new file at
// 20,480 KB and deletes files older than 4 days. Warnings (-2) and errors (-1) are written even when
// tracing is off, and they also go to the event log under the source "Kavrin Wallboard".
#pragma once

#include <atomic>
#include <deque>
#include <vector>

#include "platform/runtime/Threads.h"

class TCriticalSection;
class TEvent;

namespace dorvex {

// Tracing switched on (the "Traceactive" setting); off by default.
extern std::atomic<bool> FTraceActive;

// The trace folder (local application data + "Dorvex Tracing"). The trace thread waits for it before
// it looks for files.
void SetTraceDir(const String& Dir);
String TraceDir();

inline constexpr char16_t kEventSource[] = u"Kavrin Wallboard";
inline constexpr Integer kTraceFileLimitKB = 20480;
inline constexpr Integer kTraceKeepDays = 4;
inline constexpr Cardinal kTraceCycleMs = 300;
inline constexpr Integer kTraceLinesPerCycle = 100;
// Lines the trace thread keeps waiting at most; beyond that new lines are dropped and counted.
inline constexpr Integer kTraceMaxBufferedLines = 20000;

// The tag of a level: " INFO0 ", " INFO2 ", " INFO3 ", " WARN- ", " ERROR ".
String TraceLevelTag(Integer Level);
// Day of month, time with milliseconds, the tag, a blank and the text.
String FormatTraceLine(TDateTime When, Integer Level, const String& Text);

// Whether Trace writes a line of that level: tracing is on or the level is below 0. A caller whose
// line takes work to build asks first.
inline bool Tracing(Integer Level) {
  return Level < 0 || FTraceActive.load(std::memory_order_relaxed);
}
// Writes when tracing is on or the level is below 0.
void Trace(Integer Level, const String& Text);
// Builds the line, reports warnings and errors to the event log and hands the line to the trace thread.
// Never raises.
void AddLog(Integer Level, const String& Text);

// Event log: type 0 success, 1 error, 2 warning. Failures are traced as warnings without another entry.
void CreateEventlogMessage(const String& Text, Integer EventType);
// The text as it goes to the event log: "|" and the colon forms become line breaks.
String EventlogText(const String& Text);
// Registers the source under HKEY_LOCAL_MACHINE with the executable as message file; nothing happens
// without the right to create the key.
void RegisterEventlogResource();

// The file's size in KB (truncated); 0 when it does not exist.
Integer Get_File_Size2(const String& FileName);

// The thread that writes the buffered lines. Created running; the newest one created is the one AddLog
// hands lines to, until it is freed. Lines still buffered when it stops are written before it ends.
class TTraceThread : public TThread {
  KX_CLASS(TTraceThread, TThread)
 public:
  void Create(bool CreateSuspended = false);
  void BeforeDestruction() override;
  void Destroy() override;

  // Appends a line under the buffer's lock (up to 6 attempts 2 ms apart); a full buffer drops it and
  // counts it. The count goes to the file as a warning line before the next lines written.
  void AddTraceMessage(const String& Line);
  // The file being written; empty when a new one is due.
  String ActiveTraceFileName();
  Integer BufferedLines();
  // Lines dropped since the last count was written.
  Int64 DroppedLines();

 protected:
  void Execute() override;

 private:
  void FindNewestFile();
  void StartNewFile();
  // Writes up to Max lines; false when the file could not be written.
  bool WriteLines(Integer Max);
  // Takes up to Max of the oldest lines out of the buffer.
  std::vector<String> TakeOldest(Integer Max);

  std::deque<String> FTraceBuffer; // under FBufferLock
  TCriticalSection* FBufferLock = nullptr;
  TCriticalSection* FNameLock = nullptr;
  TEvent* FWake = nullptr;
  Int64 FDropped = 0; // under FBufferLock
  String aLastName;
  String aActiveTraceFileName;
  bool aFlushing = false;
};

} // namespace dorvex
