/*
 * Answers each HTTP connection with one reply chosen by a mode that can be switched at run time.
 * Start installs Serve as the server's handler; Serve reads the request line and headers, counts
 * the request, then replies or holds the connection. It shares just the atomic mode and counter
 * with the other methods, so SetMode and PollControlFile need no lock. Stop frees the server, and
 * both Start and the destructor go through it.
 */
#include "tools/kavrin-queue-sim/MonitorPage.h"

#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/SysUtils.h"
#include "platform/sockets/TcpServer.h"

namespace queuesim {

namespace {

constexpr Integer kHeaderTimeoutMs = 5000;
constexpr Integer kHeaderLineMax = 8192;

String Response(Integer Status, const char16_t* Reason, const String& Body) {
  // The length is counted in UTF-8 bytes, not characters: 35 for the 404 body.
  return u"HTTP/1.1 " + IntToStr(Status) + u" " + Reason +
         u"\r\nContent-Type: text/html\r\nContent-Length: " +
         IntToStr(static_cast<Int64>(StringToUTF8(Body).size())) + u"\r\nConnection: close\r\n\r\n" + Body;
}

} // namespace

// Mode is written only on a match, so a caller must not use it after false.
bool ParseMonitorMode(const String& Text, TMonitorMode& Mode) {
  const String t = Trim(Text);
  const std::pair<const char16_t*, TMonitorMode> names[] = {
      {u"healthy", mmHealthy}, {u"hang", mmHang}, {u"error", mmError}, {u"exit", mmExit}};
  for (const auto& [name, mode] : names)
    if (SameText(t, name)) {
      Mode = mode;
      return true;
    }
  return false;
}

String MonitorModeName(TMonitorMode Mode) {
  switch (Mode) {
  case mmHealthy:
    return u"healthy";
  case mmHang:
    return u"hang";
  case mmError:
    return u"error";
  case mmExit:
    return u"exit";
  }
  return String();
}

TMonitorPage::TMonitorPage(Word Port, TMonitorMode Mode) : FPort(Port), FMode(Mode) {}

TMonitorPage::~TMonitorPage() {
  Stop();
}

void TMonitorPage::Start() {
  Stop();
  FServer = New<TIdTCPServer>();
  FServer->SetDefaultPort(FPort);
  FServer->SetOnExecute([this](TIdContext* AContext) { Serve(AContext); });
  // If SetActive raises, the server is freed and FServer is null again, so Port falls back to
  // FPort.
  auto Undone = OnFailure([this] { FreeAndNil(FServer); });
  FServer->SetActive(true);
}

void TMonitorPage::Stop() {
  FreeAndNil(FServer);
}

Word TMonitorPage::Port() const {
  if (FServer && FServer->Active() && FServer->Bindings()->Count() > 0)
    return FServer->Bindings()->Items(0)->Port();
  return FPort;
}

void TMonitorPage::Serve(TIdContext* AContext) {
  TIdTCPConnection* c = AContext->Connection();
  TIdIOHandler* io = c->IOHandler();
  const String requestLine = io->ReadLn(String(), kHeaderTimeoutMs, kHeaderLineMax);
  if (io->ReadLnTimedout()) {
    c->Disconnect();
    return;
  }
  for (int i = 0; i < 100; ++i) { // the headers, up to the empty line
    if (io->ReadLn(String(), kHeaderTimeoutMs, kHeaderLineMax).empty()) break;
  }
  ++FRequests;
  // "GET /monitor HTTP/1.1" matches through the blank after the path; "GET /monitors HTTP/1.1"
  // gets the 404.
  const bool monitor = StartsStr(u"GET /monitor ", requestLine) || requestLine == u"GET /monitor";
  // Read once: a request already held stays held when the mode changes.
  const TMonitorMode mode = FMode;
  if (monitor && mode == mmHang) {
    // Never answers: holds the connection until the peer gives up or the page stops.
    while (c->Connected()) {
      io->CheckForDataOnSource(100);
      // Unread bytes would keep a closed connection counted as connected, and the loop would not
      // end.
      io->InputBuffer()->Clear();
    }
    return;
  }
  if (!monitor)
    io->Write(Response(404, u"Not Found", u"<html><body>Not found</body></html>"));
  else if (mode == mmError)
    io->Write(Response(500, u"Internal Server Error", u"<html><body>Queue server error</body></html>"));
  else
    io->Write(Response(200, u"OK", u"<html><body>Queue server running</body></html>"));
  c->Disconnect();
}

bool TMonitorPage::PollControlFile(const String& FileName) {
  if (FileName.empty() || !FileExists(FileName)) return false;
  String text;
  try {
    TOwned<TStringStream> s = MakeOwned<TStringStream>();
    s->LoadFromFile(FileName);
    text = s->DataString();
  } catch (const Exception&) {
    return false;
  }
  // Removed before the word is checked, so an unknown word is used up too and the mode stays as it
  // was. A file that could not be read is left for the next poll.
  DeleteFile(FileName);
  TMonitorMode mode;
  if (!ParseMonitorMode(text, mode)) return false;
  FMode = mode;
  return true;
}

} // namespace queuesim
