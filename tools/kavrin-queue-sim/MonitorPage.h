// The queue server's HTTP monitor page as the simulator serves it: GET /monitor answers 200 while the
// simulator is healthy; switched modes make it hang, answer 500 or end the simulator.
#pragma once

#include <atomic>
#include <memory>

#include "platform/runtime/Types.h"

class TIdTCPServer;
class TIdContext;

namespace queuesim {

enum TMonitorMode { mmHealthy, mmHang, mmError, mmExit };

// "healthy", "hang", "error" or "exit" (ignoring case and surrounding blanks).
bool ParseMonitorMode(const String& Text, TMonitorMode& Mode);
String MonitorModeName(TMonitorMode Mode);

class TMonitorPage {
 public:
  static constexpr Word kDefaultPort = 8558;

  explicit TMonitorPage(Word Port = kDefaultPort, TMonitorMode Mode = mmHealthy);
  ~TMonitorPage();
  TMonitorPage(const TMonitorPage&) = delete;
  TMonitorPage& operator=(const TMonitorPage&) = delete;

  // Listens on every local IPv4 address; raises when the port cannot be had.
  void Start();
  // Closes every connection, a hanging request too.
  void Stop();
  // The port listened on (the one given, or the one got for 0).
  Word Port() const;

  TMonitorMode Mode() const { return FMode; }
  void SetMode(TMonitorMode Value) { FMode = Value; }
  // Requests answered or held so far.
  Integer Requests() const { return FRequests; }

  // The run-time switch: when the control file exists, its first word becomes the mode and the file is
  // removed. True when a mode was taken from it.
  bool PollControlFile(const String& FileName);

 private:
  void Serve(TIdContext* AContext);

  TIdTCPServer* FServer = nullptr;
  Word FPort;
  std::atomic<TMonitorMode> FMode;
  std::atomic<Integer> FRequests{0};
};

} // namespace queuesim
