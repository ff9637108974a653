// Trace files and the event log.
#include "client/Trace.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "common/Support.h"
#include "platform/registry/EventLog.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/SyncObjs.h"

namespace dorvex {

// Takes trace lines from the program's threads into a bounded buffer and lets one writer thread
// append them to dated files, with errors and warnings copied to the Windows event log. Trace
// filters by level and passes on to AddLog, which formats the line and hands it to the current
// TTraceThread; Execute then writes the buffer in cycles. The writer does nothing until
// SetTraceDir has given a folder. Lines that get lost on the way are counted, and the count is
// written to the file as a line of its own.
std::atomic<bool> FTraceActive{false};

namespace {

std::mutex gTraceDirLock;
String gTraceDir;

// The thread AddLog hands lines to; guarded so that a thread being freed is never used.
std::mutex gCurrentLock;
TTraceThread* gCurrent = nullptr;

// Lines that failed on their way to the buffer; the writer adds them to its dropped count.
std::atomic<Int64> gUnhanded{0};

String TwoDigits(Integer Value) {
  return Value < 10 ? u"0" + IntToStr(Value) : IntToStr(Value);
}

// The lock is held during the call, so BeforeDestruction cannot pass its own locked step while a
// line is being handed over. Lines that come while there is no thread are discarded without being
// counted.
void HandToThread(const String& Line) {
  std::lock_guard<std::mutex> lock(gCurrentLock);
  if (gCurrent) gCurrent->AddTraceMessage(Line);
}

// For trouble with the event log itself. Unlike AddLog it does not write to the event log, so a
// failing event log cannot call itself without end.
void AddLogLine(Integer Level, const String& Text) {
  try {
    HandToThread(FormatTraceLine(Now(), Level, Text));
  } catch (...) {
    ++gUnhanded;
  }
}

// The event source: registered with the first event-log line and kept for the process, since finding
// the log it belongs to reads the registry; registering again after a failure.
std::mutex gEventSourceLock;
HANDLE gEventSource = nullptr;

// Error is set only when a registration is tried, so the caller initialises it. The lock keeps two
// threads from registering the source twice.
HANDLE EventSource(DWORD& Error) {
  std::lock_guard<std::mutex> lock(gEventSourceLock);
  if (!gEventSource) {
    gEventSource = RegisterEventSource(nullptr, kEventSource);
    Error = gEventSource ? 0 : GetLastError();
  }
  return gEventSource;
}

// Must match the names StartNewFile builds; both the search for the newest file and the clean-up
// go by this mask.
String TraceFileMask(const String& Dir) {
  return IncludeTrailingPathDelimiter(Dir) + u"Dorvex_*.log";
}

// Opens and closes the file for each write, so it is not held between cycles. The share mode lets
// other programs have it open meanwhile. Failures come out as exceptions, which WriteLines and the
// cycle in Execute handle.
void AppendBytes(const String& FileName, const std::string& Bytes) {
  TOwned<TFileStream> file(
      FileExists(FileName) ? New<TFileStream>(FileName, static_cast<Word>(fmOpenReadWrite | fmShareDenyNone))
                           : New<TFileStream>(FileName, fmCreate));
  file->Seek(0, soEnd);
  file->WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
}

std::string FileLine(const String& Line) {
  return StringToAnsi(Line) + "\r\n";
}

} // namespace

void SetTraceDir(const String& Dir) {
  std::lock_guard<std::mutex> lock(gTraceDirLock);
  gTraceDir = Dir;
}

String TraceDir() {
  std::lock_guard<std::mutex> lock(gTraceDirLock);
  return gTraceDir;
}

String TraceLevelTag(Integer Level) {
  switch (Level) {
  case 1:
    return u" INFO2 ";
  case 3:
    return u" INFO3 ";
  case -2:
    return u" WARN- ";
  case -1:
    return u" ERROR ";
  default:
    return u" INFO0 ";
  }
}

// The line has the day of the month but no month or year; those are in the file's name.
// Milliseconds are padded to three digits: day 5, 09:07:03 and 7 ms at level -1 begin "05
// 09:07:03:007 ERROR ".
String FormatTraceLine(TDateTime When, Integer Level, const String& Text) {
  Word y, mo, d, h, mi, s, ms;
  DecodeDateTime(When, y, mo, d, h, mi, s, ms);
  const String msText = String(ms < 10 ? u"00" : ms < 100 ? u"0" : u"") + IntToStr(ms);
  return TwoDigits(d) + u" " + TwoDigits(h) + u":" + TwoDigits(mi) + u":" + TwoDigits(s) + u":" + msText +
         TraceLevelTag(Level) + u" " + Text;
}

// The level filter is here only; a direct call of AddLog is not filtered.
void Trace(Integer Level, const String& Text) {
  if (Tracing(Level)) AddLog(Level, Text);
}

// Exceptions do not reach the caller; a line that fails is counted in gUnhanded. The text is
// formatted before the event log is called, so its time is that of the call.
void AddLog(Integer Level, const String& Text) {
  try {
    String line = FormatTraceLine(Now(), Level, Text);
    if (Level == -1 || Level == -2) CreateEventlogMessage(Text, Level == -1 ? 1 : 2);
    HandToThread(line);
  } catch (...) {
    ++gUnhanded;
  }
}

// The order matters: " > " becomes " : " last, or that colon would be broken into a new line as
// well. "Server: X > Y" first becomes "Server :", a carriage return and "X > Y", and ends with "X
// : Y" on the second line.
String EventlogText(const String& Text) {
  const TReplaceFlags all{rfReplaceAll};
  String s = StringReplace(Text, u"|", u"\r", all);
  s = StringReplace(s, u" : ", u" :\r", all);
  s = StringReplace(s, u": ", u" :\r", all);
  return StringReplace(s, u" > ", u" : ", all);
}

void CreateEventlogMessage(const String& Text, Integer EventType) {
  try {
    DWORD error = 0;
    HANDLE source = EventSource(error);
    if (!source) throw Exception(u"Cannot register the event source (" + IntToStr(error) + u")");
    String edited = EventlogText(Text);
    LPCWSTR strings[1] = {edited.c_str()};
    if (!ReportEvent(source, static_cast<WORD>(EventType), 0, 1, nullptr, 1, 0, strings, nullptr))
      throw Exception(u"Cannot report the event (" + IntToStr(GetLastError()) + u")");
  } catch (Exception& E) {
    AddLogLine(-2, u"Error creating eventlog : " + E.Message());
  } catch (...) {
    AddLogLine(-2, u"Error creating eventlog");
  }
}

// Names the executable as the file with the event log's message texts. The key lies under
// HKEY_LOCAL_MACHINE, which normally needs administrator rights; when OpenKey returns false,
// nothing is written or traced.
void RegisterEventlogResource() {
  try {
    TOwned<TRegistry> reg = MakeOwned<TRegistry>(static_cast<LongWord>(KEY_ALL_ACCESS));
    reg->SetRootKey(HKEY_LOCAL_MACHINE);
    if (reg->OpenKey(u"\\SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application\\" + String(kEventSource),
                     true)) {
      reg->WriteString(u"EventMessageFile", ExeName());
      // The sum of the error (1), warning (2) and information (4) types.
      reg->WriteInteger(u"TypesSupported", 7);
      reg->CloseKey();
    }
  } catch (const Exception& E) {
    AddLogLine(-2, u"Cannot register the event log resource : " + E.Message());
  }
}

// Whole kilobytes, rounded down: 2047 bytes give 1. A negative size from FileSize counts as 0, so
// such a file does not count as full.
Integer Get_File_Size2(const String& FileName) {
  Int64 size = FileSize(FileName);
  return size < 0 ? 0 : static_cast<Integer>(size / 1024);
}

// ---------------------------------------------------------------------------------------------------
// TTraceThread

void TTraceThread::Create(bool CreateSuspended) {
  Inherited::Create(CreateSuspended);
  FBufferLock = New<TCriticalSection>();
  FNameLock = New<TCriticalSection>();
  FWake = New<TEvent>();
  // Published last, when the locks and the event exist, because lines can arrive from other
  // threads as soon as gCurrent is set.
  std::lock_guard<std::mutex> lock(gCurrentLock);
  gCurrent = this;
}

// Stops new lines first, then asks the thread to end and wakes it from its wait. gCurrent is
// cleared only if it is still this thread, so freeing an older one does not cut off its successor.
void TTraceThread::BeforeDestruction() {
  {
    std::lock_guard<std::mutex> lock(gCurrentLock);
    if (gCurrent == this) gCurrent = nullptr;
  }
  Terminate();
  if (FWake) FWake->SetEvent();
  Inherited::BeforeDestruction();
}

void TTraceThread::Destroy() {
  FreeAndNil(FWake);
  FreeAndNil(FBufferLock);
  FreeAndNil(FNameLock);
  Inherited::Destroy();
}

// Called on the tracing thread. An exception, for instance from lack of memory, is retried up to
// six times with a short pause; after that the line is counted as lost.
void TTraceThread::AddTraceMessage(const String& Line) {
  for (int attempt = 0; attempt < 6; ++attempt) {
    try {
      FBufferLock->Enter();
      {
        auto Cleanup = Finally([&] { FBufferLock->Leave(); });
        // A full buffer refuses the new line and keeps the older ones.
        if (FTraceBuffer.size() >= static_cast<std::size_t>(kTraceMaxBufferedLines))
          ++FDropped;
        else
          FTraceBuffer.push_back(Line);
      }
      return;
    } catch (...) {
      Sleep(2);
    }
  }
  ++gUnhanded;
}

Integer TTraceThread::BufferedLines() {
  FBufferLock->Enter();
  Integer count = static_cast<Integer>(FTraceBuffer.size());
  FBufferLock->Leave();
  return count;
}

// Adds both counters: lines refused by this buffer, and lines that failed before they reached it.
Int64 TTraceThread::DroppedLines() {
  FBufferLock->Enter();
  Int64 dropped = FDropped;
  FBufferLock->Leave();
  return dropped + gUnhanded.load();
}

String TTraceThread::ActiveTraceFileName() {
  FNameLock->Enter();
  String name = aActiveTraceFileName;
  FNameLock->Leave();
  return name;
}

std::vector<String> TTraceThread::TakeOldest(Integer Max) {
  std::vector<String> lines;
  FBufferLock->Enter();
  while (static_cast<Integer>(lines.size()) < Max && !FTraceBuffer.empty()) {
    lines.push_back(std::move(FTraceBuffer.front()));
    FTraceBuffer.pop_front();
  }
  FBufferLock->Leave();
  return lines;
}

// Lets a new run continue the latest file. With equal time stamps the greater name wins, which is
// the later one, since names hold date and time in descending units. With no file found the name
// stays empty and the first cycle starts one.
void TTraceThread::FindNewestFile() {
  TSearchRec rec;
  String dir = IncludeTrailingPathDelimiter(TraceDir());
  String newest;
  TDateTime newestStamp = 0;
  if (FindFirst(TraceFileMask(TraceDir()), faAnyFile & ~faDirectory, rec) == 0) {
    do {
      if (rec.Attr & faDirectory) continue;
      TDateTime stamp = rec.TimeStamp();
      if (newest.empty() || stamp > newestStamp ||
          (stamp == newestStamp && rec.Name > ExtractFileName(newest))) {
        newest = dir + rec.Name;
        newestStamp = stamp;
      }
    } while (FindNext(rec) == 0);
    FindClose(rec);
  }
  FNameLock->Enter();
  aActiveTraceFileName = newest;
  FNameLock->Leave();
}

// The name goes down to the minute. If that file exists already it is taken as it is, without a
// second heading or clean-up.
void TTraceThread::StartNewFile() {
  const String dir = TraceDir();
  TDateTime now = Now();
  Word y, mo, d, h, mi, s, ms;
  DecodeDateTime(now, y, mo, d, h, mi, s, ms);
  String name = IncludeTrailingPathDelimiter(dir) + u"Dorvex_" + IntToStr(y) + TwoDigits(mo) + TwoDigits(d) +
                u"_" + TwoDigits(h) + TwoDigits(mi) + u".log";
  if (!FileExists(name)) {
    AppendBytes(name, FileLine(u"Kavrin Version : " + FileVersion(ExeName())));
    std::string cleanUp = FileLine(u"Check on old tracefiles like [" + TraceFileMask(dir) + u"]");
    const Integer today = static_cast<Integer>(Trunc(DateOf(now)));
    std::vector<String> old;
    TSearchRec rec;
    if (FindFirst(TraceFileMask(dir), faAnyFile & ~faDirectory, rec) == 0) {
      do {
        if (rec.Attr & faDirectory) continue;
        // A file exactly kTraceKeepDays old stays; it goes a day later. Names are collected first
        // and deleted after the search has been closed.
        if (today - static_cast<Integer>(Trunc(DateOf(rec.TimeStamp()))) > kTraceKeepDays)
          old.push_back(IncludeTrailingPathDelimiter(dir) + rec.Name);
      } while (FindNext(rec) == 0);
      FindClose(rec);
    }
    for (const String& file : old) {
      cleanUp += FileLine(u"Delete old tracefile : " + file);
      DeleteFile(file);
    }
    AppendBytes(name, cleanUp);
  }
  aLastName = name;
  FNameLock->Enter();
  aActiveTraceFileName = name;
  FNameLock->Leave();
}

// Returns false only when the write failed; having nothing to write is a success.
bool TTraceThread::WriteLines(Integer Max) {
  std::vector<String> lines = TakeOldest(Max);
  FBufferLock->Enter();
  // Takes both counts and resets them, so a loss is reported once. If the write fails, the sum
  // goes back into FDropped.
  const Int64 dropped = FDropped + gUnhanded.exchange(0);
  FDropped = 0;
  FBufferLock->Leave();
  if (lines.empty() && dropped == 0) return true;
  std::string bytes;
  if (dropped > 0) bytes += FileLine(FormatTraceLine(Now(), -2, IntToStr(dropped) + u" trace lines dropped"));
  for (const String& l : lines)
    bytes += FileLine(l);
  try {
    AppendBytes(ActiveTraceFileName(), bytes);
  } catch (...) {
    // Back to the front of the buffer, in their order, for the next cycle. The buffer stays within its
    // bound: what does not fit any more is dropped from its newest end and counted.
    FBufferLock->Enter();
    // Lines may have arrived during the write. With a bound of 100, 30 lines returned in front of
    // 90 make 120, and the 20 newest are dropped.
    FTraceBuffer.insert(FTraceBuffer.begin(), lines.begin(), lines.end());
    FDropped += dropped;
    while (FTraceBuffer.size() > static_cast<std::size_t>(kTraceMaxBufferedLines)) {
      FTraceBuffer.pop_back();
      ++FDropped;
    }
    FBufferLock->Leave();
    return false;
  }
  return true;
}

// Waits for a folder, continues the newest file, then writes a limited number of lines per cycle
// until terminated, and at last empties the buffer.
void TTraceThread::Execute() {
  while (!Terminated() && TraceDir().empty())
    FWake->WaitFor(kTraceCycleMs);
  if (TraceDir().empty()) return;
  FindNewestFile();
  // Catches everything, so a disk error does not end the thread. True can also mean that a full
  // file was given up and its lines wait for the next cycle.
  auto cycle = [this](Integer Max) -> bool {
    try {
      if (ActiveTraceFileName().empty()) StartNewFile();
      // A full file is forgotten, so that the next cycle starts a new one; the last lines at the end
      // still go to it.
      if (!aFlushing && Get_File_Size2(ActiveTraceFileName()) > kTraceFileLimitKB - 1) {
        FNameLock->Enter();
        aActiveTraceFileName.clear();
        FNameLock->Leave();
        return true;
      }
      return WriteLines(Max);
    } catch (...) {
      return false;
    }
  };
  // A writer that cannot write says so once on stderr, and again after it has written in between.
  bool reported = false;
  while (!Terminated()) {
    FWake->WaitFor(kTraceCycleMs);
    if (Terminated()) break;
    if (cycle(kTraceLinesPerCycle))
      reported = false;
    else if (!reported) {
      std::fprintf(stderr, "dorvex: cannot write the trace file in %s; lines wait in memory.\n",
                   StringToUTF8(TraceDir()).c_str());
      reported = true;
    }
  }
  // Lines still buffered at the end are written, not lost.
  aFlushing = true;
  // Dropped lines keep the loop going too, so their count is still written when the buffer is
  // empty. The first failure ends it; otherwise a full disk would hold up the end of the thread
  // for good.
  while (BufferedLines() > 0 || DroppedLines() > 0)
    if (!cycle(0x7FFFFFFF)) {
      std::fprintf(stderr, "dorvex: %lld trace lines could not be written\n",
                   static_cast<long long>(BufferedLines() + DroppedLines()));
      break;
    }
}

} // namespace dorvex
