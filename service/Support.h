// The service's own support unit: the trace writer and the command queue's thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "platform/runtime/SyncObjs.h"
#include "platform/runtime/Threads.h"

namespace quilmar {

// Formats trace lines, buffers them and writes them from its own thread to a trace file that starts
// afresh at each start. Lines go to FTraceDir + FTraceFileName + "_YYYYMMDD_HHNN.log".
class TTraceThread : public TThread {
  KX_CLASS(TTraceThread, TThread)
 public:
  // Pause between write passes, lines per pass, file size limit (KiB) and the buffer's bound.
  static constexpr Cardinal kPassPauseMs = 600;
  static constexpr Integer kLinesPerPass = 200;
  static constexpr Int64 kMaxFileSizeKB = 20479;
  static constexpr std::size_t kMaxBufferedLines = 20000;

  // Starts the writer at once, at lower-than-normal priority.
  void Create(const String& Tracefolder, const String& TraceFileName, const String& VersionString,
              bool ReUseFile);
  void BeforeDestruction() override;
  void Destroy() override;

  // Formats one line from the current local time and appends it.
  void SimpleTrace(Integer aErrorLevel, const String& aMessage, const String& Code = String(),
                   const String& aCallerID = String());
  // Appends a line; a full buffer drops it and counts it.
  void AddTraceMessage(const String& Line);

  // "DD HH:MM:SS.mmm" + level tag + code + caller id + text; empty for an unknown level.
  static String FormatTraceLine(TDateTime When, Integer aErrorLevel, const String& aMessage,
                                const String& Code, const String& aCallerID);
  // The file's size in KiB, rounded down; 0 when it cannot be found.
  static Int64 GetFileSizeKB(const String& Name);

  const String& TraceDir() const { return FTraceDir; }
  // The file written to last; empty before the first pass.
  String ActiveTraceFileName();
  Integer BufferedLines();

 protected:
  void Execute() override;

 private:
  // Starts a new file when none is current; false when it cannot be created.
  bool StartFile();
  void CleanOldFiles(std::string& Out);
  void WritePass();
  // One pass of the writer: starts a file when none is open, leaves a full one (unless Last) and writes.
  void OnePass(bool Last);

  String FTraceDir;
  String FTraceFileName;
  bool FReUseFile = false;
  String FVersionString;
  String aActiveTraceFileName;
  std::mutex FLock; // guards the buffer, the drop count and the active name
  std::deque<String> FTraceBuffer;
  Int64 FDropped = 0;
  std::atomic<Int64> FUnhanded{0}; // lines that failed on their way to the buffer
  bool FReportedFailure = false;
  std::atomic<bool> FLastPassRan{false};
  TEvent* FWake = nullptr;
};

// The command queue: connection threads append command lines, the thread hands them to the main thread
// one at a time. Each sender's lines run in their order of arrival, and senders take turns, one line
// each, so that no sender's backlog holds up another's next command. The queue is bounded per sender
// and in all.
class TMessageThread : public TThread {
  KX_CLASS(TMessageThread, TThread)
 public:
  using TCommandEvent = std::function<void(const String& Line, const String& Sender)>;
  // Lines and bytes one sender, and all senders together, may have waiting.
  static constexpr std::size_t kMaxPendingPerSender = 256;
  static constexpr std::size_t kMaxPendingBytesPerSender = std::size_t(1) * 1024 * 1024;
  static constexpr std::size_t kMaxPending = 4096;
  static constexpr std::size_t kMaxPendingBytes = std::size_t(16) * 1024 * 1024;

  // Starts the thread; OnCommand runs on the main thread for each line.
  void Create(const TCommandEvent& AOnCommand);
  void BeforeDestruction() override;
  void Destroy() override;
  // Terminates the thread and wakes it.
  void Stop();

  // Appends a line; false, with nothing queued, when the sender or the queue as a whole has no room.
  bool AddMessage(const String& Line, const String& Sender = String());
  // Empties the queue; the number of lines dropped.
  Integer ClearMessages();
  // Drops the sender's waiting lines; their number.
  Integer DropMessages(const String& Sender);
  Integer Count();

 protected:
  void Execute() override;

 private:
  // One sender's waiting lines.
  struct TSenderQueue {
    std::deque<String> Lines;
    std::size_t Bytes = 0;
  };
  // Runs on the main thread: the waiting lines, a turn at a time, until none is left.
  void ProcessMessage();

  std::mutex FLock;
  std::condition_variable FChanged;
  std::map<String, TSenderQueue> FQueues;
  std::deque<String> FTurns; // senders with waiting lines, the next one first
  std::size_t FCount = 0;
  std::size_t FBytes = 0;
  String FCurMessage;
  TCommandEvent FOnCommand;
};

} // namespace quilmar
