// The command server's reading side on the bytes one connection sent: the server's own per-connection
// code (framing, "<FILE>" and "<STREAM>" headers and transfers) runs on this thread over a connection
// that has received the input, as often as a whole "^^" line is left to read. Every line it hands on is
// trimmed, not empty, and goes through the command parsing and the path checks of a replacement, then to
// the service's own command handling as its queue would hand it on, so that "<REPLACE>" lines replace
// files (the replacement's pauses pass at once). Every upload it stores lies in its folder, and nothing
// is left beside it.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/registry/Registry.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "service/KavrinUpdaterService.h"
#include "service/RichTCPServerUnit.h"
#include "service/SafeFiles.h"

namespace {

namespace fs = std::filesystem;

std::string Scratch;    // holds only the receive folder
std::string ReceiveDir; // where uploads go

// The service serving from the receive folder, its trace dropped and its pauses counted as passed.
class TFuzzService : public quilmar::Tkavrinupdaterservice {
  KX_CLASS(TFuzzService, quilmar::Tkavrinupdaterservice)
 public:
  void Trace(Integer, const String&) override {}

 protected:
  String ServiceFolder() override { return UTF8ToString(ReceiveDir); }
  bool ReplaceWait(Cardinal) override { return true; }
};

TFuzzService* Service() {
  static TFuzzService* service = [] {
    {
      TOwned<TRegistry> reg(New<TRegistry>());
      reg->SetRootKey(HKEY_LOCAL_MACHINE);
      if (!reg->OpenKey(u"Software\\Varnholt\\Kavrin Controller", true)) std::abort();
      reg->WriteInteger(u"UpdatePort", 0); // any free port; nobody connects
    }
    auto* s = New<TFuzzService>();
    bool started = true;
    s->ServiceStart(s, started);
    if (!started) std::abort();
    return s;
  }();
  return service;
}

void ParseCommand(TIdContext* Context, const String& Line) {
  if (Line.empty() || Line != Trim(Line)) std::abort();
  String target, source, sender;
  if (StartsStr(u"<REPLACE>", Line) && quilmar::SplitReplaceParams(Copy(Line, 10), target, source, sender)) {
    quilmar::PathLiesIn(UTF8ToString(ReceiveDir), target);
    quilmar::PathLiesIn(UTF8ToString(ReceiveDir), source);
  }
  quilmar::TRichTCPServer::UTF8ToStr(Line);
  // "@/" stands for the receive folder, so that inputs can name the files they uploaded.
  String placed = Line;
  const String folder = UTF8ToString(ReceiveDir + "/");
  for (std::size_t at = 0; (at = placed.find(u"@/", at)) != String::npos; at += folder.size())
    placed.replace(at, 2, folder);
  const String id = quilmar::TRichTCPServer::ConnectionId(Context);
  Service()->ProcessCommand(placed + u"|" + id, id);
}

quilmar::TRichTCPServer* Server() {
  static quilmar::TRichTCPServer* server = [] {
    Scratch = (fs::temp_directory_path() / ("kavrin-fuzz-" + std::to_string(::getpid()))).string();
    ReceiveDir = Scratch + "/recv";
    fs::create_directories(ReceiveDir);
    // The settings store, the trace and the program folder a replacement may also write to.
    setenv("KAVRIN_ROOT", (Scratch + "-root").c_str(), 1);
    Service();
    auto* s = New<quilmar::TRichTCPServer>(nullptr, UTF8ToString(ReceiveDir));
    s->SetOnProcess([](TIdContext* C, const String& M, TObject*) { ParseCommand(C, M); });
    s->SetOnTrace([](TObject*, Integer, const String&) {});
    s->SetOnFileRecieved([](const String& Name, TObject*) {
      String resolved;
      if (!quilmar::ResolveInside({UTF8ToString(ReceiveDir)}, Name, resolved)) std::abort();
    });
    // The transfers' idle wait never comes into play: a read past the input fails at once.
    s->SetTransferIdleMs(1);
    return s;
  }();
  return server;
}

// Nothing beside the receive folder, no temporary file left in it; the uploads go for the next input.
void CheckAndClearFolders() {
  for (const auto& e : fs::directory_iterator(Scratch))
    if (e.path() != ReceiveDir) std::abort();
  bool any = false;
  for (const auto& e : fs::directory_iterator(ReceiveDir)) {
    if (EndsStr(quilmar::kPartSuffix, UTF8ToString(e.path().filename().string()))) std::abort();
    any = true;
  }
  if (any) {
    fs::remove_all(ReceiveDir);
    fs::create_directories(ReceiveDir);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  quilmar::TRichTCPServer* server = Server();
  const std::string bytes(reinterpret_cast<const char*>(Data), Size);
  TIdTCPConnection* connection = New<TIdTCPConnection>();
  TIdIOHandler* io = connection->IOHandler();
  io->OpenOnBytes(bytes);
  TIdContext context(connection);
  server->TIdTCPServer::OnConnect()(&context);
  // The server reads a line at a time and would wait for the rest of one that has not come whole.
  const auto lineLeft = [&] {
    const std::size_t unread = static_cast<std::size_t>(io->InputBuffer()->Size());
    return bytes.find("^^", bytes.size() - unread) != std::string::npos;
  };
  while (io->Opened() && lineLeft())
    server->OnDefaultExecute(&context);
  server->TIdTCPServer::OnDisconnect()(&context);
  connection->Free();
  CheckAndClearFolders();
  return 0;
}
