// Command-line start of the simulator's TCP side.
#include "tools/kavrin-queue-sim/TcpSide.h"

#include "platform/runtime/Finally.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/Strings.h"
#include "tools/kavrin-queue-sim/LiveMode.h"
#include "tools/kavrin-queue-sim/ScriptedMode.h"

namespace queuesim {

// Turns command-line options into a running TCP server, or into none. main calls ParseTcpOption
// for each argument it does not handle itself, which fills a TTcpOptions, and then hands the
// finished options to StartTcpSide. A script file selects the server that plays written steps;
// without one the live traffic server starts with the queue, agent, speed, rate and seed options.
const char* const kTcpUsage =
    "  [--port N] [--bind ADDR] [--user U] [--password P] [--version V] [--no-tcp]\n"
    "  [--script FILE | --queues N --agents M --speed X --calls-per-minute R --seed S]\n";

// Index moves only when a value is taken, so the caller's own ++i then lands on the next option. A
// repeated option overwrites the earlier one.
bool ParseTcpOption(Integer& Index, TTcpOptions& Options, bool& Known) {
  const String arg = ParamStr(Index);
  Known = true;
  if (arg == u"--no-tcp") {
    Options.Enabled = false;
    return true;
  }
  const char16_t* const kValued[] = {
      u"--port",   u"--bind",   u"--user",  u"--password",         u"--version", u"--script",
      u"--queues", u"--agents", u"--speed", u"--calls-per-minute", u"--seed"};
  bool valued = false;
  for (const char16_t* name : kValued)
    valued = valued || arg == name;
  if (!valued) {
    Known = false;
    return false;
  }
  // The name is known but nothing follows it: Known stays true, which tells a missing value from a
  // foreign option.
  if (Index >= ParamCount()) return false;
  const String value = ParamStr(++Index);
  Extended number = 0;
  if (arg == u"--port") return TryStrToInt(value, Options.Port) && Options.Port >= 0 && Options.Port <= 65535;
  if (arg == u"--bind") Options.Bind = value;
  if (arg == u"--user") Options.User = value;
  if (arg == u"--password") Options.Password = value;
  if (arg == u"--version") Options.Version = value;
  if (arg == u"--script") Options.ScriptFile = value;
  if (arg == u"--queues") return TryStrToInt(value, Options.Queues) && Options.Queues > 0;
  if (arg == u"--agents") return TryStrToInt(value, Options.Agents) && Options.Agents >= 0;
  if (arg == u"--speed" || arg == u"--calls-per-minute") {
    if (!TryStrToFloat(value, number) || number <= 0) return false;
    (arg == u"--speed" ? Options.Speed : Options.CallsPerMinute) = static_cast<double>(number);
  }
  if (arg == u"--seed") {
    Integer seed = 0;
    if (!TryStrToInt(value, seed)) return false;
    Options.Seed = static_cast<unsigned>(seed);
  }
  return true;
}

std::unique_ptr<TSimServer> StartTcpSide(const TTcpOptions& Options) {
  if (!Options.Enabled) return nullptr;
  TSimConfig config;
  config.Bind = Options.Bind;
  config.Port = static_cast<Word>(Options.Port);
  config.User = Options.User;
  config.Password = Options.Password;
  config.Version = Options.Version.empty() ? ProgramVersion() : Options.Version;
  if (!Options.ScriptFile.empty()) {
    TStringList* lines = New<TStringList>();
    String text;
    {
      auto Cleanup = Finally([&] { lines->Free(); });
      lines->LoadFromFile(Options.ScriptFile);
      text = lines->Text();
    }
    // The script is parsed and queued before Start, so a bad line raises before the server is
    // started and the first connection finds its steps ready. The live mode options play no part
    // here.
    auto server = std::make_unique<TScriptedServer>(config);
    server->Play(ParseScript(text));
    server->Start();
    return server;
  }
  TLiveConfig live;
  live.Queues = Options.Queues;
  live.Agents = Options.Agents;
  live.Speed = Options.Speed;
  live.CallsPerMinute = Options.CallsPerMinute;
  live.Seed = Options.Seed;
  auto server = std::make_unique<TLiveServer>(config, live);
  server->StartTraffic();
  return server;
}

} // namespace queuesim
