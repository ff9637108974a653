/*
 * Runs a TCP server whose text messages end in "^^" and which takes file uploads and streams on
 * the same connections. OnDefaultExecute reads one message per call on the connection's behalf,
 * and InternCheckMessage either starts a binary transfer or hands the text to the process handler.
 * Connections are addressed by the peer's "ip:port", and the sending methods find them by walking
 * the connection list under its lock. FStopping makes transfers and sends give up early, while
 * FStates, guarded by its own mutex, remembers whether a connection's end was already reported.
 */
#include "service/RichTCPServerUnit.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "service/SafeFiles.h"

namespace quilmar {

namespace {

// A stream that takes every byte and keeps none: the bytes of a refused upload are read into it.
class TDiscardStream : public TStream {
  KX_CLASS(TDiscardStream, TStream)
 public:
  Integer Read(void*, Integer) override { return 0; }
  // Claims the full count, because WriteBuffer treats a short write as an error and would break
  // off the skipping.
  Integer Write(const void*, Integer Count) override { return Count; }
  Int64 Seek(Int64, TSeekOrigin) override { return 0; }
};

std::vector<String> SplitHostList(const String& Hosts) {
  std::vector<String> out;
  String cur;
  for (Char c : Hosts) {
    if (c == u',' || c == u';' || c == u'|' || c <= u' ') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// The whole id must match, port included; an address alone finds nothing.
bool Listed(const std::vector<String>& Hosts, const String& Id) {
  return std::find(Hosts.begin(), Hosts.end(), Id) != Hosts.end();
}

// Holds the server's connection list for one scope.
class TListLock {
 public:
  explicit TListLock(TIdContextList* AList) : FList(AList), FItems(AList->LockList()) {}
  ~TListLock() { FList->UnlockList(); }
  TListLock(const TListLock&) = delete;
  TListLock& operator=(const TListLock&) = delete;
  const std::vector<TIdContext*>& Items() const { return FItems; }

 private:
  TIdContextList* FList;
  // Refers to the list's own storage, so it may be used only while this object holds the lock.
  std::vector<TIdContext*>& FItems;
};

} // namespace

// Keeps a name from the network to a single path component: separators would lead into other
// folders, and a colon could name a drive or an alternate data stream. Control characters are
// refused as well, and the length is limited to 255.
bool IsPlainFileName(const String& Name) {
  if (Name.empty() || Name.size() > 255 || Name == u"." || Name == u"..") return false;
  for (Char c : Name)
    if (c < u' ' || c == u'/' || c == u'\\' || c == u':' || c == 0x7F) return false;
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Life cycle

void TRichTCPServer::Create(TObject* AOwner, const String& aFileRecieveDir) {
  Inherited::Create(AOwner);
  SetUseEOL(false);
  FStopping = false;
  FFileRecieveDir = aFileRecieveDir;
  TIdTCPServer::SetOnExecute([this](TIdContext* AContext) { OnDefaultExecute(AContext); });
  SetMaxConnections(kMaxConnections);
  SetMaxConnectionsPerAddress(kMaxConnectionsPerAddress);
  SetOnRefuse([this](const String& PeerIP, const String& Reason) {
    DoTrace(-1, u"Connection from " + PeerIP + u" refused: " + Reason);
  });
  TIdTCPServer::SetOnConnect([this](TIdContext* AContext) {
    {
      std::lock_guard<std::mutex> g(FStateLock);
      // The entry is reset before the connect handler runs, so a context address that is used
      // again does not inherit an old DisconnectReported.
      FStates[AContext] = TConnectionState();
    }
    try {
      if (fOnConnect) fOnConnect(AContext, this);
    } catch (const Exception& E) {
      // A failing handler is traced and goes no further, so the connection stays open.
      DoTrace(-1, u"Connect handler failed : " + E.Message());
    } catch (const std::exception& E) {
      DoTrace(-1, u"Connect handler failed : " + UTF8ToString(E.what()));
    }
  });
  TIdTCPServer::SetOnDisconnect([this](TIdContext* AContext) {
    // The report comes before the erase: it looks the entry up with operator[], which would
    // otherwise create a fresh one and lose the mark of an earlier report.
    ReportDisconnect(AContext);
    std::lock_guard<std::mutex> g(FStateLock);
    FStates.erase(AContext);
  });
}

void TRichTCPServer::Destroy() {
  // Every operation and every connection thread looks at the flag; the base server then closes the
  // connections and waits for their threads.
  FStopping = true;
  Inherited::Destroy();
}

// Changes only what is sent. Incoming messages are read up to "^^" in either mode, and Trim
// removes a line break left over in front of the next one.
void TRichTCPServer::SetUseEOL(bool Value) {
  FUseEOL = Value;
  FEndChars = Value ? String(u"^^\r\n") : String(u"^^");
}

void TRichTCPServer::Listen(Word Port) {
  FStopping = false;
  // A running server is taken down first, so that the new port takes effect when it is activated
  // again.
  if (Active()) SetActive(false);
  SetDefaultPort(Port);
  SetActive(true);
}

// Gives 0 while the server is inactive or has no binding.
Word TRichTCPServer::ListeningPort() {
  if (!Active() || Bindings()->Count() == 0) return 0;
  return Bindings()->Items(0)->Port();
}

// Lets no exception out of the trace handler, since it is called from catch blocks and while the
// connection list is locked.
void TRichTCPServer::DoTrace(Integer Level, const String& Text) {
  if (!fOnTrace) return;
  try {
    fOnTrace(this, Level, Text);
  } catch (...) {
    std::fprintf(stderr, "quilmar: a trace line was lost: %s\n", StringToUTF8(Text).c_str());
  }
}

String TRichTCPServer::ConnectionId(TIdContext* AContext) {
  TIdSocketHandle* b = AContext->Binding();
  return b->PeerIP() + u":" + IntToStr(b->PeerPort());
}

void TRichTCPServer::CloseConnection(TIdContext* AContext) {
  // What the connection had buffered goes too, so that its thread ends.
  TIdIOHandler* io = AContext->Connection()->IOHandler();
  io->Close();
  io->InputBuffer()->Clear();
}

// An Exception raised by the check itself counts as inactive, so callers walking the list can go
// on to the next connection.
bool TRichTCPServer::IsContextActive(TIdContext* AContext) {
  try {
    TIdTCPConnection* c = AContext->Connection();
    TIdIOHandler* io = c ? c->IOHandler() : nullptr;
    // A peer that has closed stays active while what it sent before is left to read.
    return io && io->Opened() && c->Connected();
  } catch (const Exception& E) {
    DoTrace(-1, u" Error in IsContextActive. " + E.Message());
    return false;
  }
}

void TRichTCPServer::ReportDisconnect(TIdContext* AContext) {
  {
    std::lock_guard<std::mutex> g(FStateLock);
    TConnectionState& state = FStates[AContext];
    if (state.DisconnectReported) return;
    // Marked under the mutex but reported outside it: of two threads only the first gets past the
    // test, and the handler may call back into the server without meeting a held FStateLock.
    state.DisconnectReported = true;
  }
  if (fOnDisconnect) fOnDisconnect(AContext, this);
}

// Does nothing unless the peer has closed. Otherwise it closes this side, drops unread bytes and
// reports the disconnect at once; the base server's later disconnect event then finds it already
// reported. Report governs only the tracing.
void TRichTCPServer::CheckClosedGracefully(TIdContext* AContext, bool Report) {
  try {
    TIdIOHandler* io = AContext->Connection()->IOHandler();
    if (!io->ClosedGracefully()) return;
    if (Report) DoTrace(0, u"Connection ClosedGracefully!");
    io->Close();
    io->InputBuffer()->Clear();
    ReportDisconnect(AContext);
  } catch (const Exception& E) {
    if (Report) DoTrace(-1, u"Error Connection ClosedGracefully. " + E.Message());
  }
}

// ---------------------------------------------------------------------------------------------------
// Receiving

void TRichTCPServer::OnDefaultExecute(TIdContext* AContext) {
  TIdIOHandler* io = AContext->Connection()->IOHandler();
  if (FStopping) {
    // The base server ends the connection soon; do not spin meanwhile.
    Sleep(10);
    return;
  }
  const String id = ConnectionId(AContext);
  io->SetDefStringEncoding(encUTF8);
  try {
    if (IsContextActive(AContext)) {
      try {
        const String line = Trim(io->ReadLn(u"^^", kReadTimeoutMs, kMaxLineLength));
        if (!line.empty()) InternCheckMessage(AContext, line);
      } catch (const EIdReadLnMaxLineLengthExceeded&) {
        // The rest of the long message is still on its way and would be read as new messages, so
        // the connection cannot be kept.
        DoTrace(-1, u"Message too long from " + id + u"; connection closed");
        CloseConnection(AContext);
      } catch (const EIdConnClosedGracefully&) {
        // The peer closed in the middle of a message: what it sent of it cannot be handled.
        const Integer left = io->InputBuffer()->Size();
        if (left > 0)
          DoTrace(-1, u"Connection " + id + u" closed with " + IntToStr(left) +
                          u" bytes of an unfinished message; they are dropped");
        io->InputBuffer()->Clear();
        CheckClosedGracefully(AContext, true);
      } catch (const Exception& E) {
        if (IsContextActive(AContext)) {
          // The short sleep keeps a connection that fails on every read from spinning and flooding
          // the trace.
          Sleep(20);
          if (!FStopping) DoTrace(-2, u"Error in OnDefaultExecute1 " + E.Message());
        } else {
          CheckClosedGracefully(AContext, true);
        }
      }
    } else {
      DoTrace(0, u"Context not Active on " + id);
      CheckClosedGracefully(AContext, true);
      if (!io->Opened()) io->InputBuffer()->Clear();
    }
  } catch (const Exception& E) {
    CheckClosedGracefully(AContext, true);
    DoTrace(-1, u"Exception in OnDefaultExecute0 (" + E.Message() + u")");
  }
}

// Only the exact markers start a transfer, and their headers and bytes follow directly: for
// "<FILE>^^a.txt\n5\nhello" the marker has been read by now, and ReceiveFile takes "a.txt", "5"
// and five bytes. Other text goes to the process handler, or is dropped when there is none.
void TRichTCPServer::InternCheckMessage(TIdContext* AContext, const String& aMessage) {
  try {
    if (aMessage == u"<FILE>")
      ReceiveFile(AContext);
    else if (aMessage == u"<STREAM>")
      ReceiveStream(AContext);
    else if (fOnProcess)
      fOnProcess(AContext, aMessage, this);
  } catch (const Exception& E) {
    if (!FStopping) DoTrace(-2, u"Error in InternCheckMessage : " + E.Message());
  }
}

// Passes over one empty line, so a line break sent right behind "^^" is not taken for the first
// header. Two empty lines give an empty string, which the callers refuse as a size or a file name.
String TRichTCPServer::ReadHeaderLine(TIdIOHandler* IO) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const String line = IO->ReadLn(u"\n", FTransferIdleMs, kMaxHeaderLineLength);
    // A time-out has to be asked for separately; otherwise it would look like an empty line and be
    // tried again.
    if (IO->ReadLnTimedout()) throw EIdReadTimeout(u"Read timed out.");
    if (!line.empty()) return line;
  }
  return String();
}

// Copies exactly Size bytes or throws. Size must not be negative, and 0 returns without reading.
void TRichTCPServer::ReadTransfer(TIdIOHandler* IO, Int64 Size, TStream* Target) {
  // The idle limit counts time without bytes: a slow sender whose bytes keep coming is never cut off.
  std::vector<char> buf(static_cast<std::size_t>(std::min<Int64>(Size, kTransferChunk)));
  for (Int64 left = Size; left > 0;) {
    if (FStopping) throw EAbort(u"The server is stopping.");
    // No more than the remaining bytes are asked for, so a command sent right behind the transfer
    // stays unread for OnDefaultExecute.
    const Integer got = IO->ReadAvailable(
        buf.data(), static_cast<Integer>(std::min<Int64>(left, kTransferChunk)), FTransferIdleMs);
    if (got == 0)
      throw EIdReadTimeout(u"No bytes for " + IntToStr(FTransferIdleMs) + u" ms; the transfer is given up.");
    Target->WriteBuffer(buf.data(), got);
    left -= got;
  }
}

// Reads a refused upload to its end so that the connection stays in step and can carry further
// commands. If that fails the connection is closed and the result is false.
bool TRichTCPServer::SkipTransfer(TIdContext* AContext, Int64 Size) {
  TDiscardStream* sink = New<TDiscardStream>();
  bool ok = true;
  try {
    ReadTransfer(AContext->Connection()->IOHandler(), Size, sink);
  } catch (const Exception& E) {
    DoTrace(-1, u"Error skipping refused upload from " + ConnectionId(AContext) + u" : " + E.Message() +
                    u"; connection closed");
    CloseConnection(AContext);
    ok = false;
  }
  sink->Free();
  return ok;
}

// An upload is written beside its file under a temporary name and renamed over it once whole. Every
// receive error ends the connection: what follows could not be told from commands any more.
void TRichTCPServer::ReceiveFile(TIdContext* AContext) {
  TIdIOHandler* io = AContext->Connection()->IOHandler();
  const String id = ConnectionId(AContext);
  String name, sizeText;
  try {
    name = ReadHeaderLine(io);
    sizeText = ReadHeaderLine(io);
  } catch (const Exception& E) {
    DoTrace(-1, u"Error recieving file header from " + id + u" : " + E.Message() + u"; connection closed");
    CloseConnection(AContext);
    return;
  }
  Int64 size = -1;
  // A size that cannot be used leaves the end of the upload unknown, so there is nothing to skip
  // by and the connection is closed. Zero is allowed and makes an empty file.
  if (!TryStrToInt64(Trim(sizeText), size) || size < 0 || size > kMaxUploadSize) {
    DoTrace(-1, u"Upload of [" + name + u"] from " + id + u" refused: bad size [" + sizeText +
                    u"]; connection closed");
    CloseConnection(AContext);
    return;
  }
  if (!IsPlainFileName(name)) {
    DoTrace(-1, u"Upload from " + id + u" refused: [" + name + u"] is not a plain file name");
    SkipTransfer(AContext, size);
    return;
  }
  const String path = IncludeTrailingPathDelimiter(FFileRecieveDir) + name;
  String target;
  // A plain name can still be a link that leads elsewhere, so the resolved path is what must lie
  // in the receive folder.
  if (!ResolveInside({FFileRecieveDir}, path, target)) {
    DoTrace(-1, u"Upload of [" + name + u"] from " + id + u" refused: " + path + u" leads to [" + target +
                    u"], outside " + FFileRecieveDir);
    SkipTransfer(AContext, size);
    return;
  }
  for (const String& file : FProtectedFiles) {
    // Both sides are compared in resolved form and without regard to case, so a protected file is
    // recognised under another spelling of its path.
    if (!SameText(ResolvePath(file), target)) continue;
    DoTrace(-1, u"Upload of [" + name + u"] from " + id + u" refused: it would replace " + file);
    SkipTransfer(AContext, size);
    return;
  }
  bool existed = false;
  try {
    const TPlacedFile dest = PlaceFile(target);
    // Has to be asked before WriteOver, after which the file exists in any case.
    existed = dest.Folder->Entry(dest.Name).Exists;
    WriteOver(dest, [&](TStream* Part) { ReadTransfer(io, size, Part); });
  } catch (const Exception& E) {
    DoTrace(-1, u"Error recieving file " + path + u" from stream : " + E.Message() + u"; connection closed");
    CloseConnection(AContext);
    return;
  }
  if (existed) DoTrace(-2, u"Upload of [" + name + u"] from " + id + u" replaced the existing " + target);
  // By now all bytes are read and the file is in place, so a failing handler is only traced and
  // the connection stays open.
  try {
    if (fOnFileRecieved) fOnFileRecieved(path, this);
  } catch (const Exception& E) {
    DoTrace(-1, u"Error recieving file " + path + u" from stream : " + E.Message());
  }
}

// Expects three header lines, tag, id and size, and then the bytes. In contrast to a file, the
// content is held in memory as a whole, which is why its size is checked against kMaxStreamSize
// before anything is allocated.
void TRichTCPServer::ReceiveStream(TIdContext* AContext) {
  TIdIOHandler* io = AContext->Connection()->IOHandler();
  const String id = ConnectionId(AContext);
  String tag, tagId, sizeText;
  try {
    tag = ReadHeaderLine(io);
    tagId = ReadHeaderLine(io);
    sizeText = ReadHeaderLine(io);
  } catch (const Exception& E) {
    DoTrace(-1, u"Error recieving stream header from " + id + u" : " + E.Message() + u"; connection closed");
    CloseConnection(AContext);
    return;
  }
  Int64 size = -1;
  if (!TryStrToInt64(Trim(sizeText), size) || size < 0 || size > kMaxStreamSize) {
    DoTrace(-1,
            u"Stream " + tag + u" from " + id + u" refused: bad size [" + sizeText + u"]; connection closed");
    CloseConnection(AContext);
    return;
  }
  if (!fOnStreamRecieved) {
    // Nobody takes streams: the bytes are read past without being held.
    DoTrace(-2, u"Stream " + tag + u" from " + id + u" (" + IntToStr(size) + u" bytes) skipped");
    SkipTransfer(AContext, size);
    return;
  }
  TMemoryStream* stream = New<TMemoryStream>();
  try {
    ReadTransfer(io, size, stream);
  } catch (const Exception& E) {
    DoTrace(-1, u"Error recieving stream " + tag + u" : " + E.Message() + u"; connection closed");
    CloseConnection(AContext);
    FreeObject(stream);
    return;
  }
  try {
    // Writing left the position at the end; without the rewind the handler would read nothing.
    stream->SetPosition(0);
    if (fOnStreamRecieved) fOnStreamRecieved(this, tag, tagId, stream);
  } catch (const Exception& E) {
    DoTrace(-1, u"Error recieving stream " + tag + u" : " + E.Message());
  }
  // The stream is freed once the handler has returned or failed, so a handler must copy what it
  // wants to keep.
  FreeObject(stream);
}

// ---------------------------------------------------------------------------------------------------
// Sending

bool TRichTCPServer::Write(TIdContext* AContext, const String& S) {
  TIdIOHandler* io = AContext->Connection()->IOHandler();
  io->SetDefStringEncoding(encUTF8);
  io->Write(S + FEndChars);
  return true;
}

// An empty aHost sends to every active connection, but one made up of separators alone, such as
// ",", matches nobody. The result is true once at least one write succeeded.
bool TRichTCPServer::SendString(const String& aHost, const String& S) {
  if (FStopping) return false;
  if (aHost.empty()) return BroadcastData(S, String(), false);
  const std::vector<String> hosts = SplitHostList(aHost);
  bool result = false;
  try {
    TListLock lock(Contexts());
    const auto& items = lock.Items();
    // Counts down without going below zero in an unsigned index: with three items it visits 2, 1
    // and 0.
    for (std::size_t i = items.size(); i-- > 0;) {
      TIdContext* ctx = items[i];
      const String id = ConnectionId(ctx);
      if (!Listed(hosts, id) || !IsContextActive(ctx)) continue;
      try {
        // Write stands on the left of the "||" so that it runs even when an earlier send has
        // already succeeded.
        result = Write(ctx, S) || result;
      } catch (const Exception& E) {
        DoTrace(-1, u"Error in TCP Socket (" + id + u") " + E.Message());
      }
    }
  } catch (const Exception& E) {
    DoTrace(-1, u"Error in SendString : " + E.Message());
  }
  return result;
}

// An empty HostList means every active connection. An EIdException costs only the client
// concerned, while another Exception ends the round; true means that at least one client was
// written to.
bool TRichTCPServer::BroadcastData(const String& S, const String& HostList, bool AddTrace) {
  if (FStopping) return false;
  const std::vector<String> hosts = SplitHostList(HostList);
  bool result = false;
  if (AddTrace) DoTrace(0, u"** Start lock **");
  {
    TListLock lock(Contexts());
    if (AddTrace) DoTrace(0, u"  -> Locked. Content=[" + S + u"]");
    try {
      const auto& items = lock.Items();
      for (std::size_t i = items.size(); i-- > 0;) {
        TIdContext* ctx = items[i];
        if (AddTrace) DoTrace(0, u"    I=" + IntToStr(static_cast<Int64>(i)));
        const String id = ConnectionId(ctx);
        if ((!hosts.empty() && !Listed(hosts, id)) || !IsContextActive(ctx)) continue;
        if (AddTrace) DoTrace(0, u"      Write to " + id);
        try {
          Write(ctx, S);
          if (AddTrace) DoTrace(0, u"      Write done");
          result = true;
        } catch (const EIdException& E) {
          DoTrace(-1, u"Error in TCP Socket:" + E.Message());
        }
      }
    } catch (const Exception& E) {
      DoTrace(-1, u"BroadcastData error " + E.Message());
    }
    if (AddTrace) DoTrace(0, u"  <- Unlock");
  }
  if (AddTrace) DoTrace(0, u"  <OK>");
  return result;
}

// The list names those to leave out, so an empty one reaches every active connection.
void TRichTCPServer::BroadcastDataExcept(const String& aHostList, const String& S) {
  if (FStopping) return;
  const std::vector<String> hosts = SplitHostList(aHostList);
  TListLock lock(Contexts());
  try {
    const auto& items = lock.Items();
    for (std::size_t i = items.size(); i-- > 0;) {
      TIdContext* ctx = items[i];
      if (Listed(hosts, ConnectionId(ctx)) || !IsContextActive(ctx)) continue;
      try {
        Write(ctx, S);
      } catch (const EIdException& E) {
        DoTrace(-1, u"Error in TCP socket:" + E.Message());
      }
    }
  } catch (const Exception& E) {
    DoTrace(-1, u"BroadcastDataExcept error " + E.Message());
  }
}

// Sends to one connection only, the first active match counted from the end of the list, even if
// aHost names several. An empty aHost is refused here and does not mean everybody. The list stays
// locked for the whole transfer.
bool TRichTCPServer::SendFile(const String& aHost, const String& aFilename) {
  if (FStopping || aHost.empty()) return false;
  const std::vector<String> hosts = SplitHostList(aHost);
  try {
    TListLock lock(Contexts());
    const auto& items = lock.Items();
    for (std::size_t i = items.size(); i-- > 0;) {
      TIdContext* ctx = items[i];
      if (!Listed(hosts, ConnectionId(ctx)) || !IsContextActive(ctx)) continue;
      {
        // The sharing mode lets other programs go on using the file while it is sent.
        TOwned<TFileStream> f = MakeOwned<TFileStream>(aFilename, Word(fmOpenRead | fmShareDenyNone));
        TIdIOHandler* io = ctx->Connection()->IOHandler();
        io->SetDefStringEncoding(encUTF8);
        // The outgoing header is a single message with commas, such as "<FILE>a.txt,5" and the end
        // characters, unlike the separate lines that ReceiveFile reads.
        io->Write(u"<FILE>" + ExtractFileName(aFilename) + u"," + IntToStr(f->Size()) + FEndChars);
        io->Write(f.get(), 0);
      }
      return true;
    }
  } catch (const Exception& E) {
    DoTrace(-1, u"Error in SendFile " + E.Message());
  }
  return false;
}

// Without hosts the stream goes to every active connection; with hosts it goes to the first active
// match only. The header looks like "<STREAM>log,7,120^^" for a stream of 120 bytes. The stream is
// not freed here and stays with the caller.
bool TRichTCPServer::SendStream(const String& aHost, const String& aTagName, const String& aTagID,
                                TStream* aStream) {
  if (FStopping || !aStream) return false;
  const std::vector<String> hosts = SplitHostList(aHost);
  bool result = false;
  try {
    TListLock lock(Contexts());
    const auto& items = lock.Items();
    for (std::size_t i = items.size(); i-- > 0;) {
      TIdContext* ctx = items[i];
      if ((!hosts.empty() && !Listed(hosts, ConnectionId(ctx))) || !IsContextActive(ctx)) continue;
      TIdIOHandler* io = ctx->Connection()->IOHandler();
      io->SetDefStringEncoding(encUTF8);
      io->Write(u"<STREAM>" + aTagName + u"," + aTagID + u"," + IntToStr(aStream->Size()) + u"^^");
      io->Write(aStream, 0);
      result = true;
      if (!hosts.empty()) break;
    }
  } catch (const Exception& E) {
    DoTrace(-1, u"Error in SendStream " + E.Message());
  }
  return result;
}

// Takes a single id, not a list; an empty one disconnects everybody. An Exception on one
// connection is traced and the others still get their turn.
void TRichTCPServer::Disconnect(const String& aHost) {
  TListLock lock(Contexts());
  for (TIdContext* ctx : lock.Items()) {
    const String id = ConnectionId(ctx);
    if (!aHost.empty() && id != aHost) continue;
    try {
      DoTrace(0, u"TRichTCPServer.Disconnect(" + id + u")");
      TIdTCPConnection* c = ctx->Connection();
      if (c->Connected()) c->Disconnect();
      // Closing the handler and emptying its buffer also covers a connection that no longer counts
      // as connected but still has unread bytes.
      c->IOHandler()->Close();
      c->IOHandler()->InputBuffer()->Clear();
    } catch (const Exception& E) {
      DoTrace(-1, u"Error in Disconnect " + E.Message());
    }
    if (!aHost.empty()) break;
  }
}

Integer TRichTCPServer::NumClients() {
  TListLock lock(Contexts());
  Integer n = 0;
  for (TIdContext* ctx : lock.Items())
    if (IsContextActive(ctx)) ++n;
  return n;
}

// The new list is handed to the caller, who has to free it. It is a snapshot: a connection in it
// may be gone by the time it is used.
TStringList* TRichTCPServer::GetConnectionList() {
  TStringList* list = New<TStringList>();
  TListLock lock(Contexts());
  const auto& items = lock.Items();
  for (std::size_t i = items.size(); i-- > 0;) {
    try {
      if (IsContextActive(items[i])) list->Add(ConnectionId(items[i]));
    } catch (const Exception& E) {
      DoTrace(-1, u"Error in TCP Socket:" + E.Message());
    }
  }
  return list;
}

// More than a query: a connection found closed by its peer is also closed on this side and loses
// its unread bytes. An unknown id gives false, just as an open connection does.
bool TRichTCPServer::WasClosedGracefully(const String& aHost) {
  try {
    TListLock lock(Contexts());
    for (TIdContext* ctx : lock.Items()) {
      if (ConnectionId(ctx) != aHost) continue;
      TIdIOHandler* io = ctx->Connection()->IOHandler();
      const bool closed = io->ClosedGracefully();
      if (closed) {
        io->Close();
        io->InputBuffer()->Clear();
      }
      return closed;
    }
  } catch (const Exception& E) {
    DoTrace(-1, u"Error Connection ClosedGracefully. " + E.Message());
  }
  return false;
}

// Text containing "<" is returned unchanged. Otherwise three digits at a time make one character:
// "072105" gives 72 and 105, which is "Hi".
String TRichTCPServer::UTF8ToStr(const String& S) {
  if (S.find(u'<') != String::npos) return S;
  String rest = S, result;
  while (!rest.empty()) {
    // Three decimal digits; a shorter last group counts as it is.
    const String group = Copy(rest, 1, 3);
    Integer code = 0;
    for (Char c : group) {
      if (c < u'0' || c > u'9') return rest;
      code = code * 10 + (c - u'0');
    }
    result += static_cast<Char>(code);
    Delete(rest, 1, 3);
  }
  return result;
}

} // namespace quilmar
