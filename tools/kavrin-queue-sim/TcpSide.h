// The queue server's TCP side as the simulator program runs it: command-line options and start-up.
//
//   --port N           port of the message protocol (60124)
//   --bind ADDR        address to listen on (0.0.0.0)
//   --user U           user name the login check accepts (wallboard)
//   --password P       its password (wallboard)
//   --version V        version sent with "HELLO" (the program's own)
//   --script FILE      scripted mode: every connection plays the steps of FILE
//   --queues N, --agents M, --speed X, --calls-per-minute R, --seed S
//                      live mode (the default): believable traffic
//   --no-tcp           only the monitor page
#pragma once

#include <memory>

#include "platform/runtime/Types.h"

namespace queuesim {

class TSimServer;

struct TTcpOptions {
  bool Enabled = true;
  Integer Port = 60124;
  String Bind = u"0.0.0.0";
  String User = u"wallboard";
  String Password = u"wallboard";
  String Version;
  String ScriptFile;
  Integer Queues = 4;
  Integer Agents = 12;
  double Speed = 1;
  double CallsPerMinute = 6;
  unsigned Seed = 1;
};

extern const char* const kTcpUsage;

// Takes the option at ParamStr(Index) (and its value, advancing Index); false when it is none of these
// or its value is wrong. Known is set when the option was one of these.
bool ParseTcpOption(Integer& Index, TTcpOptions& Options, bool& Known);

// Starts the TCP side; raises when the port cannot be had or the script cannot be read. Null when
// disabled.
std::unique_ptr<TSimServer> StartTcpSide(const TTcpOptions& Options);

} // namespace queuesim
