// The client's TCP message client and its socket thread.
#include "client/RichTCPClient.h"

#include <chrono>
#include <vector>

#include "client/Trace.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/SyncObjs.h"
#include "platform/sockets/TcpClient.h"

namespace dorvex {

void TRichTCPClient::Create(const String& AFileRecieveFolder) {
  Inherited::Create(false);
  FStop = New<TEvent>();
  fFileRecieveFolder = AFileRecieveFolder;
  // Without the folder no file from the server can be kept: the trace and the event log say why.
  if (!fFileRecieveFolder.empty() && !ForceDirectories(fFileRecieveFolder))
    Trace(-1, u"Cannot create the receive folder " + fFileRecieveFolder);
  fClient = New<TIdTCPClient>();
  // The owner assigns its handlers after construction, so these stay empty, as designed.
  fClient->SetOnConnected(FOnConnect);
  fClient->SetOnDisconnected(FOnDisconnect);
}

void TRichTCPClient::BeforeDestruction() {
  FStopping = true;
  FPaused = true;
  TThread::Terminate();
  if (FStop) FStop->SetEvent();
  // Wakes a read in progress; the socket itself goes with the client, after the loop has ended.
  if (fClient && fClient->IOHandler()) fClient->IOHandler()->Close();
  Inherited::BeforeDestruction();
}

void TRichTCPClient::Destroy() {
  FreeAndNil(fClient);
  FreeAndNil(FStop);
  Inherited::Destroy();
}

// ---------------------------------------------------------------------------------------------------
// Events

namespace {
template <class T> void SetUnder(std::mutex& Lock, T& Field, T&& Value) {
  std::lock_guard<std::mutex> lock(Lock);
  Field = std::move(Value);
}
} // namespace

void TRichTCPClient::SetOnConnect(TNotifyEvent Value) {
  SetUnder(FEventLock, FOnConnect, std::move(Value));
}
void TRichTCPClient::SetOnDisconnect(TNotifyEvent Value) {
  SetUnder(FEventLock, FOnDisconnect, std::move(Value));
}
void TRichTCPClient::SetOnError(TTextEvent Value) {
  SetUnder(FEventLock, fOnError, std::move(Value));
}
void TRichTCPClient::SetOnArrive(TTextEvent Value) {
  SetUnder(FEventLock, fOnArrive, std::move(Value));
}
void TRichTCPClient::SetOnFileRecieved(TFileRecievedEvent Value) {
  SetUnder(FEventLock, fOnFileRecieved, std::move(Value));
}
void TRichTCPClient::SetOnStreamRecieved(TStreamRecievedEvent Value) {
  SetUnder(FEventLock, fOnStreamRecieved, std::move(Value));
}

void TRichTCPClient::DoError(const String& Text) {
  TTextEvent handler;
  {
    std::lock_guard<std::mutex> lock(FEventLock);
    handler = fOnError;
  }
  if (handler) handler(this, Text);
}

void TRichTCPClient::DoDisconnect() {
  TNotifyEvent handler;
  {
    std::lock_guard<std::mutex> lock(FEventLock);
    handler = FOnDisconnect;
  }
  if (handler) handler(this);
}

// ---------------------------------------------------------------------------------------------------
// The loop's pause

bool TRichTCPClient::OnSocketThread() const {
  return FLoopThread != 0 && GetCurrentThreadId() == FLoopThread;
}

void TRichTCPClient::PauseLoop() {
  FPaused = true;
  if (OnSocketThread()) return;
  std::unique_lock<std::mutex> lock(FLoopLock);
  while (FBusy) {
    // A handler of the loop may be waiting for the main thread: serve it meanwhile.
    if (GetCurrentThreadId() == MainThreadID) {
      lock.unlock();
      try {
        CheckSynchronize(0);
      } catch (const Exception& E) {
        Trace(-2, u"A call for the main thread raised while the socket loop paused: " + E.Message());
      }
      lock.lock();
      if (!FBusy) break;
    }
    FLoopIdle.wait_for(lock, std::chrono::milliseconds(1));
  }
}

void TRichTCPClient::RunLoop() {
  std::lock_guard<std::mutex> lock(FLoopLock);
  FPaused = false;
}

// ---------------------------------------------------------------------------------------------------
// Connecting

TRichTCPClient::THostPort TRichTCPClient::SplitHost(const String& AHost, Word ADefaultPort) {
  THostPort result{AHost, ADefaultPort};
  Integer colon = Pos(u":", AHost);
  if (colon > 0) {
    Integer port = 0;
    if (TryStrToInt(Copy(AHost, colon + 1), port) && port >= 0 && port <= 0xFFFF) {
      result.Host = Copy(AHost, 1, colon - 1);
      result.Port = static_cast<Word>(port);
    }
  }
  return result;
}

bool TRichTCPClient::TryConnect(const THostPort& Target) {
  fClient->SetHost(Target.Host);
  fClient->SetPort(Target.Port);
  fClient->SetConnectTimeout(kConnectTimeoutMs);
  try {
    fClient->IOHandler()->InputBuffer()->Clear();
    fClient->Connect();
  } catch (Exception& E) {
    DoError(u"Connection error on " + Target.Host + u":" + IntToStr(Target.Port) + u". Error=[" +
            E.Message() + u"]");
  }
  if (!Connected()) return false;
  FWasConnected = false;
  fClient->IOHandler()->SetMaxLineLength(0x7FFFFFFF);
  RunLoop();
  return true;
}

bool TRichTCPClient::Connect(const String& AHost, const String& ASecondHost, Word ADefaultPort) {
  try {
    if (Connected()) {
      FPaused = true;
      fClient->IOHandler()->Close();
      PauseLoop();
    }
    const THostPort first = SplitHost(AHost, ADefaultPort);
    const THostPort second = SplitHost(ASecondHost, ADefaultPort);
    if (!first.Host.empty() && TryConnect(first)) return true;
    if (!second.Host.empty() && TryConnect(second)) return true;
    return false;
  } catch (Exception& E) {
    DoError(u"Could not connect to " + AHost + u" on port " + IntToStr(ADefaultPort) + u" : " + E.Message());
    return false;
  }
}

bool TRichTCPClient::Connected() {
  try {
    return fClient && fClient->Connected();
  } catch (const Exception&) { // a socket that cannot be looked at counts as not connected
    return false;
  }
}

void TRichTCPClient::Disconnect() {
  // The loop is paused in any case, so that it cannot report the same loss a second time.
  FPaused = true;
  if (Connected()) {
    try {
      fClient->IOHandler()->Close();
    } catch (const Exception& E) {
      Trace(2, u"Closing the connection: " + E.Message());
    }
  }
  PauseLoop();
  // What the dropped connection left unread belongs to no later one.
  fClient->IOHandler()->InputBuffer()->Clear();
  DoDisconnect();
}

bool TRichTCPClient::IsClientActive() {
  try {
    TIdIOHandler* io = fClient->IOHandler();
    return fClient->Connected() && io->Opened() && !io->ClosedGracefully();
  } catch (Exception& E) {
    DoError(u" Error in IsClientActive. " + E.Message());
    return false;
  }
}

bool TRichTCPClient::ClosedGracefully() {
  return fClient && fClient->IOHandler() && fClient->IOHandler()->ClosedGracefully();
}

void TRichTCPClient::EmpyBuffer() {
  if (!Connected()) return;
  PauseLoop();
  fClient->IOHandler()->InputBuffer()->Clear();
  if (!FStopping) RunLoop();
}

void TRichTCPClient::Terminate() {
  SetFreeOnTerminate(true);
  FPaused = true;
  TThread::Terminate();
  if (FStop) FStop->SetEvent();
}

String TRichTCPClient::CreateNewFileName(const String& Base, const String& Extension, bool AlwaysNumber) {
  if (!AlwaysNumber && !FileExists(Base + Extension)) return Base + Extension;
  for (Integer n = 1;; ++n) {
    String name = Base + IntToStr(n) + Extension;
    if (!FileExists(name)) return name;
  }
}

// ---------------------------------------------------------------------------------------------------
// Sending

bool TRichTCPClient::SendString(const String& S) {
  if (!Connected()) return false;
  try {
    TIdIOHandler* io = fClient->IOHandler();
    io->SetDefStringEncoding(encUTF8);
    io->WriteLn(S + kFrameEnd);
    return true;
  } catch (Exception& E) {
    if (ClosedGracefully())
      Disconnect();
    else
      DoError(u"Sendstring-error:" + E.Message());
    return false;
  }
}

bool TRichTCPClient::SendFile(const String& FileName) {
  if (!FileExists(FileName)) return false;
  try {
    TOwned<TFileStream> file =
        MakeOwned<TFileStream>(FileName, static_cast<Word>(fmOpenRead | fmShareDenyNone));
    TIdIOHandler* io = fClient->IOHandler();
    io->SetDefStringEncoding(encUTF8);
    io->Write(String(u"<FILE>") + kFrameEnd);
    io->WriteLn(ExtractFileName(FileName));
    io->WriteLn(IntToStr(file->Size()));
    if (file->Size() > 0) io->Write(file.get(), 0);
    return true;
  } catch (const Exception& E) {
    Trace(2, u"Sendfile-error:" + E.Message());
    return false;
  }
}

bool TRichTCPClient::SendStream(const String& Tag, const String& Id, TStream* Stream) {
  if (!Stream) return false;
  try {
    TIdIOHandler* io = fClient->IOHandler();
    io->SetDefStringEncoding(encUTF8);
    io->Write(String(u"<STREAM>") + kFrameEnd);
    io->WriteLn(Tag);
    io->WriteLn(Id);
    io->WriteLn(IntToStr(Stream->Size()));
    if (Stream->Size() > 0) io->Write(Stream, 0);
    return true;
  } catch (const Exception& E) {
    Trace(2, u"Sendstream-error:" + E.Message());
    return false;
  }
}

// ---------------------------------------------------------------------------------------------------
// Receiving

void TRichTCPClient::Execute() {
  FLoopThread = GetCurrentThreadId();
  while (!Terminated() && !FStopping) {
    FStop->WaitFor(kLoopPauseMs);
    {
      std::lock_guard<std::mutex> lock(FLoopLock);
      if (Terminated() || FStopping) break;
      if (FPaused) continue;
      FBusy = true;
    }
    try {
      bool connected = false;
      try {
        connected = fClient->Connected();
      } catch (Exception&) {
        connected = false;
      }
      if (!connected) {
        // A connection that was up and is gone is reported once, whether the look at the socket failed
        // or found the peer closed.
        if (FWasConnected && !Silent()) LoseConnection();
      } else {
        FWasConnected = true;
        String text;
        try {
          TIdIOHandler* io = fClient->IOHandler();
          io->SetDefStringEncoding(encUTF8);
          try {
            text = Trim(io->ReadLn(kFrameEnd, kReadTimeoutMs));
          } catch (Exception& E) {
            text.clear();
            if (!Silent()) {
              DoError(u"Read-error:" + E.Message());
              if (Pos(u"Connection Closed Gracefully", E.Message()) > 0) Disconnect();
            }
          }
          if (!Silent() && !text.empty() && text != u"<NULL>") {
            bool arrive;
            {
              std::lock_guard<std::mutex> lock(FEventLock);
              arrive = static_cast<bool>(fOnArrive);
            }
            if (arrive) InternCheckMessage(text);
          }
        } catch (Exception& E) {
          if (!Silent()) DoError(u"Execute-error:" + E.Message());
        }
      }
    } catch (const std::exception& e) { // the loop goes on; what no handler above took is traced
      Trace(-1, u"Socket loop: " + UTF8ToString(e.what()));
    }
    {
      std::lock_guard<std::mutex> lock(FLoopLock);
      FBusy = false;
    }
    FLoopIdle.notify_all();
  }
}

void TRichTCPClient::LoseConnection() {
  FWasConnected = false;
  try {
    fClient->IOHandler()->Close();
    fClient->IOHandler()->InputBuffer()->Clear();
  } catch (const Exception& E) {
    Trace(2, u"Closing the lost connection: " + E.Message());
  }
  DoDisconnect();
}

void TRichTCPClient::InternCheckMessage(const String& Text) {
  if (StartsStr(u"<FILE>", Text)) {
    ReceiveFile(Text.substr(6));
  } else if (StartsStr(u"<STREAM>", Text)) {
    ReceiveStream(Text.substr(8));
  } else {
    TTextEvent handler;
    {
      std::lock_guard<std::mutex> lock(FEventLock);
      handler = fOnArrive;
    }
    if (handler) handler(this, Text);
  }
}

namespace {

// Reads and drops Count bytes of a transfer that is not kept.
void SkipBytes(TIdIOHandler* IO, Int64 Count) {
  std::vector<char> chunk(static_cast<std::size_t>(std::min<Int64>(Count, 65536)));
  while (Count > 0) {
    Integer part = static_cast<Integer>(std::min<Int64>(Count, 65536));
    IO->ReadBuffer(chunk.data(), part);
    Count -= part;
  }
}

} // namespace

void TRichTCPClient::ReceiveFile(const String& Header) {
  String name;
  Int64 size = 0;
  // A size that is no number abandons the transfer ("Execute-error:"); what follows is read as messages.
  ParseFileHeader(Header, name, size);
  TIdIOHandler* io = fClient->IOHandler();
  if (!IsPlainFileName(name)) {
    // Only a plain name inside the receive folder is written; the bytes are read and dropped.
    Trace(-2, u"Refused file from the server: [" + name + u"] is not a plain file name");
    try {
      SkipBytes(io, size);
    } catch (Exception& E) {
      DoError(u"Error reading from stream: " + E.Message());
    }
    return;
  }
  const String folder = IncludeTrailingPathDelimiter(fFileRecieveFolder);
  String target = folder + name;
  if (FileExists(target) && !DeleteFile(target))
    target = CreateNewFileName(folder + u"file_", ExtractFileExt(name), true);
  TFileStream* file = nullptr;
  try {
    file = New<TFileStream>(target, fmCreate);
  } catch (Exception& E) {
    DoError(u"Error reading from stream: " + E.Message());
    try {
      SkipBytes(io, size);
    } catch (const Exception& E) {
      Trace(2, u"Skipping the file's bytes: " + E.Message());
    }
    return;
  }
  try {
    io->ReadStream(file, size);
  } catch (Exception& E) {
    DoError(u"Error reading from stream: " + E.Message());
  }
  file->Free();
  if (Silent()) return;
  TFileRecievedEvent handler;
  {
    std::lock_guard<std::mutex> lock(FEventLock);
    handler = fOnFileRecieved;
  }
  if (handler) handler(target, this);
}

void TRichTCPClient::ReceiveStream(const String& Header) {
  String tag, id;
  Int64 size = 0;
  ParseStreamHeader(Header, tag, id, size);
  TMemoryStream* stream = New<TMemoryStream>();
  try {
    fClient->IOHandler()->ReadStream(stream, size);
    stream->SetPosition(0);
    TStreamRecievedEvent handler;
    {
      std::lock_guard<std::mutex> lock(FEventLock);
      handler = fOnStreamRecieved;
    }
    if (handler && !Silent()) handler(this, tag, stream, id);
  } catch (Exception& E) {
    if (!Silent()) DoError(u"Error reading from stream: " + E.Message());
  }
  stream->Free();
}

} // namespace dorvex
