/*
 * Takes slow work off the threads that produce it. One class buffers trace lines, which its
 * low-priority thread appends to dated files; the other queues command lines by sender, and its
 * thread hands them to a handler through Synchronize. Each guards its buffer with its own lock,
 * which is released before the file is written or the handler runs. Both buffers are bounded: a
 * full trace buffer counts what it drops, a full command queue refuses the line. At a stop the
 * trace writer makes one last pass, while commands still waiting are not handed on.
 */
#include "service/Support.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/SysUtils.h"

namespace quilmar {

namespace {

// Pads on the left, so 7 at width 3 gives "007"; a longer number is not cut.
String Pad(Integer Value, Integer Width) {
  String s = IntToStr(Value);
  while (Length(s) < Width)
    s.insert(s.begin(), u'0');
  return s;
}

// Null marks a level without a tag, such as 2, and makes FormatTraceLine return an empty string.
const Char* LevelTag(Integer Level) {
  switch (Level) {
  case -9:
    return u" SYST* ";
  case -2:
    return u" WARN* ";
  case -1:
    return u" ERROR ";
  case 0:
    return u" INFO0 ";
  case 1:
    return u" INFO2 ";
  case 3:
    return u" INFO3 ";
  default:
    return nullptr;
  }
}

void AppendLine(std::string& Out, const String& Line) {
  Out += StringToAnsi(Line);
  Out += "\r\n";
}

// Appends bytes to a file; false when it cannot be opened or written.
bool AppendToFile(const String& Name, const std::string& Bytes, bool Create) {
  try {
    TFileStream* f = New<TFileStream>(Name, Create ? Word(fmCreate | fmShareDenyNone)
                                                   : Word(fmOpenWrite | fmShareDenyNone));
    // The inner try keeps a failed write from skipping Free, which would leave the file open.
    bool ok = true;
    try {
      f->Seek(0, soEnd);
      if (!Bytes.empty()) f->WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
    } catch (const Exception&) {
      ok = false;
    }
    f->Free();
    return ok;
  } catch (const Exception&) {
    return false;
  }
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TTraceThread

void TTraceThread::Create(const String& Tracefolder, const String& TraceFileName, const String& VersionString,
                          bool ReUseFile) {
  FTraceDir = IncludeTrailingPathDelimiter(Tracefolder);
  FTraceFileName = TraceFileName;
  FVersionString = VersionString;
  FReUseFile = ReUseFile;
  // Must exist before the inherited Create, which starts the thread at once: Execute waits on it.
  FWake = New<TEvent>();
  Inherited::Create(false);
  SetPriority(tpLower);
}

void TTraceThread::BeforeDestruction() {
  // Wakes the writer from its pause so that its last pass runs now.
  Terminate();
  // Set after Terminate, so the woken writer already sees the stop and makes its pass the last.
  if (FWake) FWake->SetEvent();
  Inherited::BeforeDestruction();
  // A stop that came before the writer ran at all (a start that fails at once) ends a thread that never
  // wrote: its last pass runs here, so that what was traced still reaches the file.
  if (!FLastPassRan) OnePass(true);
}

void TTraceThread::Destroy() {
  Inherited::Destroy();
  // Freed only after the inherited part, since the writer's loop uses it.
  FreeAndNil(FWake);
  FTraceBuffer.clear();
}

// On the 5th at 09:07:03.042, level -1 with no code and caller "1A" gives "05 09:07:03.042 ERROR
// MAIN  0000001A " and the message. Month and year stand only in the file name. Codes are filled
// with zeros on the right, callers on the left; longer ones are not cut and shift the columns.
String TTraceThread::FormatTraceLine(TDateTime When, Integer aErrorLevel, const String& aMessage,
                                     const String& Code, const String& aCallerID) {
  const Char* tag = LevelTag(aErrorLevel);
  if (!tag) return String();
  Word y, mo, d, h, mi, s, ms;
  DecodeDateTime(When, y, mo, d, h, mi, s, ms);
  String code = Code.empty() ? String(u"MAIN ") : Code;
  while (Length(code) < 5)
    code += u'0';
  String caller = aCallerID;
  while (Length(caller) < 8)
    caller.insert(caller.begin(), u'0');
  return Pad(d, 2) + u" " + Pad(h, 2) + u":" + Pad(mi, 2) + u":" + Pad(s, 2) + u"." + Pad(ms, 3) + tag +
         u" " + code + u" " + caller + u" " + aMessage;
}

void TTraceThread::SimpleTrace(Integer aErrorLevel, const String& aMessage, const String& Code,
                               const String& aCallerID) {
  String line;
  try {
    line = FormatTraceLine(Now(), aErrorLevel, aMessage, Code, aCallerID);
  } catch (...) {
    // A line that cannot be formatted is still traced, as the bare message.
    line = aMessage;
  }
  AddTraceMessage(line);
}

void TTraceThread::AddTraceMessage(const String& Line) {
  // Tracing must not throw into its caller, so a failure such as lack of memory is tried again,
  // six times in all. When the buffer is full the new line is the one dropped; the older ones
  // stay.
  for (int attempt = 0; attempt < 6; ++attempt) {
    try {
      std::lock_guard<std::mutex> g(FLock);
      if (FTraceBuffer.size() >= kMaxBufferedLines)
        ++FDropped;
      else
        FTraceBuffer.push_back(Line);
      return;
    } catch (...) {
      Sleep(2);
    }
  }
  // Counted outside the lock, which may be what failed; WritePass adds it to FDropped later.
  ++FUnhanded;
}

Int64 TTraceThread::GetFileSizeKB(const String& Name) {
  const Int64 size = FileSize(Name);
  return size < 0 ? 0 : size / 1024;
}

String TTraceThread::ActiveTraceFileName() {
  std::lock_guard<std::mutex> g(FLock);
  return aActiveTraceFileName;
}

Integer TTraceThread::BufferedLines() {
  std::lock_guard<std::mutex> g(FLock);
  return static_cast<Integer>(FTraceBuffer.size());
}

void TTraceThread::CleanOldFiles(std::string& Out) {
  const Int64 today = Trunc(Date());
  // Names are gathered first and deleted once the search is closed, so the folder does not change
  // under it.
  std::vector<String> old;
  TSearchRec sr;
  if (FindFirst(FTraceDir + FTraceFileName + u"_*.log", faAnyFile, sr) == 0) {
    do {
      const String path = FTraceDir + sr.Name;
      try {
        if (sr.Attr & faDirectory) continue;
        TDateTime age;
        if (!FileAge(path, age)) throw Exception(u"Cannot read the date of " + path);
        // Counts calendar days: on the 10th a file last written on the 5th goes, one from the 6th
        // stays.
        if (today - Trunc(age) > 4) old.push_back(path);
      } catch (const Exception& E) {
        AppendLine(Out, E.Message());
      }
    } while (FindNext(sr) == 0);
    FindClose(sr);
  }
  for (const String& path : old) {
    AppendLine(Out, u"Delete old tracefile : " + path);
    DeleteFile(path);
  }
}

bool TTraceThread::StartFile() {
  // The name is exact to the minute, so a second start within that minute finds the file and goes
  // on in it without a new heading.
  const String name = FTraceDir + FTraceFileName + u"_" + FormatDateTime(u"yyyymmdd_hhnn", Now()) + u".log";
  if (!FileExists(name)) {
    // The folder may be missing on a fresh machine.
    ForceDirectories(FTraceDir);
    std::string head;
    AppendLine(head, u"Kavrin Version : " + FVersionString);
    if (!AppendToFile(name, head, true)) {
      // Reported once per run of failures; the next success clears the flag.
      if (!FReportedFailure)
        std::fprintf(stderr, "Cannot create the trace file %s; trace lines wait in memory.\n",
                     StringToUTF8(name).c_str());
      FReportedFailure = true;
      return false;
    }
    std::string clean;
    AppendLine(clean, u"Check on old tracefiles...");
    // The new file matches the search pattern as well, but its date is today's, so it stays.
    CleanOldFiles(clean);
    AppendToFile(name, clean, false);
  }
  FReportedFailure = false;
  std::lock_guard<std::mutex> g(FLock);
  aActiveTraceFileName = name;
  return true;
}

void TTraceThread::WritePass() {
  const String name = ActiveTraceFileName();
  TFileStream* f = nullptr;
  try {
    // Opened before a line is taken from the buffer, so a file that cannot be opened costs no
    // lines.
    f = New<TFileStream>(name, Word(fmOpenWrite | fmShareDenyNone));
    f->Seek(0, soEnd);
  } catch (const Exception&) {
    FreeObject(f);
    return; // the lines stay for the next pass
  }
  std::string bytes;
  Int64 taken = 0;
  {
    std::lock_guard<std::mutex> g(FLock);
    // Reads and clears in one step, so a count added meanwhile by another thread is not lost.
    FDropped += FUnhanded.exchange(0);
    if (FDropped > 0) {
      AppendLine(bytes, FormatTraceLine(Now(), -2, IntToStr(FDropped) + u" trace lines dropped", String(),
                                        String()));
      // The reported drops count as taken too: if 3 drops and 20 lines fail to be written, 23 go
      // back into FDropped.
      taken = FDropped;
      FDropped = 0;
    }
    for (Integer i = 0; i < kLinesPerPass && !FTraceBuffer.empty(); ++i, ++taken) {
      AppendLine(bytes, FTraceBuffer.front());
      FTraceBuffer.pop_front();
    }
  }
  try {
    if (!bytes.empty()) f->WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
  } catch (const Exception&) {
    // What this pass took is lost; the next line that reaches the file counts it.
    std::lock_guard<std::mutex> g(FLock);
    FDropped += taken;
  }
  f->Free();
}

void TTraceThread::OnePass(bool Last) {
  try {
    if (ActiveTraceFileName().empty() && !StartFile()) return;
    // A full file is left for a new one; the last pass still writes to it.
    if (!Last && GetFileSizeKB(ActiveTraceFileName()) > kMaxFileSizeKB) {
      std::lock_guard<std::mutex> g(FLock);
      aActiveTraceFileName.clear();
      // Nothing has been taken yet; the lines wait until a later pass has started a file.
      return;
    }
    WritePass();
  } catch (...) {
    // The writer goes on with the next pass.
    if (!FReportedFailure) std::fprintf(stderr, "quilmar: a trace pass failed; the writer goes on.\n");
    FReportedFailure = true;
  }
}

void TTraceThread::Execute() {
  {
    std::lock_guard<std::mutex> g(FLock);
    aActiveTraceFileName.clear();
  }
  // The pass that begins after the stop was asked for is the last one.
  for (bool last = false; !last;) {
    if (!Terminated()) FWake->WaitFor(kPassPauseMs);
    // Read once, before the pass, so a stop that comes during a pass still gets a further one.
    last = Terminated();
    OnePass(last);
  }
  FLastPassRan = true;
}

// ---------------------------------------------------------------------------------------------------
// TMessageThread

void TMessageThread::Create(const TCommandEvent& AOnCommand) {
  // Set while the thread does not run yet; it is created suspended and started last.
  FOnCommand = AOnCommand;
  Inherited::Create(true);
  SetPriority(tpNormal);
  Start();
}

void TMessageThread::BeforeDestruction() {
  Stop();
  Inherited::BeforeDestruction();
}

void TMessageThread::Destroy() {
  Inherited::Destroy();
  FQueues.clear();
  FTurns.clear();
}

void TMessageThread::Stop() {
  // Terminate runs under the lock because Execute tests the flag under it; otherwise the
  // notification could fall between that test and the wait and be missed.
  std::lock_guard<std::mutex> g(FLock);
  Terminate();
  FChanged.notify_all();
}

namespace {
std::size_t LineBytes(const String& Line) {
  return Line.size() * sizeof(Char);
}
} // namespace

bool TMessageThread::AddMessage(const String& Line, const String& Sender) {
  const std::size_t bytes = LineBytes(Line);
  std::lock_guard<std::mutex> g(FLock);
  auto it = FQueues.find(Sender);
  const std::size_t lines = it == FQueues.end() ? 0 : it->second.Lines.size();
  const std::size_t held = it == FQueues.end() ? 0 : it->second.Bytes;
  // Tested before FQueues[Sender] makes an entry, so a refused line leaves no empty queue behind.
  // ProcessMessage takes the front line without looking and relies on that.
  if (lines >= kMaxPendingPerSender || held + bytes > kMaxPendingBytesPerSender || FCount >= kMaxPending ||
      FBytes + bytes > kMaxPendingBytes)
    return false;
  TSenderQueue& q = FQueues[Sender];
  // A sender stands in FTurns once, and only while it has lines waiting.
  if (q.Lines.empty()) FTurns.push_back(Sender);
  q.Lines.push_back(Line);
  q.Bytes += bytes;
  ++FCount;
  FBytes += bytes;
  FChanged.notify_all();
  return true;
}

Integer TMessageThread::ClearMessages() {
  std::lock_guard<std::mutex> g(FLock);
  const Integer n = static_cast<Integer>(FCount);
  FQueues.clear();
  // The swap also releases the deque's memory, which clear() need not do.
  std::deque<String>().swap(FTurns);
  FCount = 0;
  FBytes = 0;
  return n;
}

Integer TMessageThread::DropMessages(const String& Sender) {
  std::lock_guard<std::mutex> g(FLock);
  auto it = FQueues.find(Sender);
  if (it == FQueues.end()) return 0;
  const Integer n = static_cast<Integer>(it->second.Lines.size());
  FCount -= it->second.Lines.size();
  FBytes -= it->second.Bytes;
  FQueues.erase(it);
  // The turn must go with the queue, or ProcessMessage would look up a sender that is no longer
  // there.
  std::erase(FTurns, Sender);
  return n;
}

Integer TMessageThread::Count() {
  std::lock_guard<std::mutex> g(FLock);
  return static_cast<Integer>(FCount);
}

// Takes one line per turn: with a1 and a2 from one sender and b1 from another, the order is a1,
// b1, a2. The lock covers only the taking, so the handler may itself call AddMessage or
// DropMessages.
void TMessageThread::ProcessMessage() {
  for (;;) {
    String sender;
    {
      std::lock_guard<std::mutex> g(FLock);
      if (FTurns.empty() || Terminated()) break;
      sender = std::move(FTurns.front());
      FTurns.pop_front();
      auto it = FQueues.find(sender);
      TSenderQueue& q = it->second;
      FCurMessage = std::move(q.Lines.front());
      q.Lines.pop_front();
      const std::size_t bytes = LineBytes(FCurMessage);
      q.Bytes -= bytes;
      FBytes -= bytes;
      --FCount;
      if (q.Lines.empty())
        FQueues.erase(it); // a flood leaves no large buffer behind once it has drained
      else
        FTurns.push_back(sender); // the sender's next line waits for the others' turns
    }
    // A line whose handler fails is reported and not tried again; the loop goes on with the next.
    try {
      if (FOnCommand) FOnCommand(FCurMessage, sender);
    } catch (const Exception& E) {
      std::fprintf(stderr, "quilmar: a command failed: %s\n", StringToUTF8(E.Message()).c_str());
    } catch (const std::exception& E) {
      std::fprintf(stderr, "quilmar: a command failed: %s\n", E.what());
    }
    FCurMessage.clear();
  }
}

void TMessageThread::Execute() {
  while (!Terminated()) {
    try {
      {
        std::unique_lock<std::mutex> lk(FLock);
        while (FTurns.empty() && !Terminated())
          ClockWaitFor(FChanged, lk, -1, [&] { return !FTurns.empty() || Terminated(); });
        if (Terminated()) break;
      }
      // Called with the lock released, because ProcessMessage takes it again and a std::mutex
      // cannot be locked twice by one thread.
      Synchronize([this] { ProcessMessage(); });
    } catch (...) {
      std::fprintf(stderr, "quilmar: the command queue failed to hand on a command\n");
    }
  }
}

} // namespace quilmar
