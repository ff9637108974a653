// The client's TCP message client and its socket thread.
#include "client/RichTCPClient.h"

#include <chrono>
#include <vector>

#include "client/Trace.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ClockKind.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/FolderHandle.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/SyncObjs.h"
#include "platform/sockets/TcpClient.h"

namespace dorvex {

// The reader's reports become the client's events, none while the loop is paused.
class TRichTCPClient::TSink : public TServerSink {
 public:
  explicit TSink(TRichTCPClient& AOwner) : FOwner(AOwner) {}
  bool Arrive(const String& Text) override {
    TArriveEvent handler;
    {
      std::lock_guard<std::mutex> lock(FOwner.FEventLock);
      handler = FOwner.fOnArrive;
    }
    // Without a handler, or paused, a message goes nowhere.
    return !handler || FOwner.Silent() || handler(&FOwner, Text);
  }
  void FileReceived(const String& FileName) override {
    if (FOwner.Silent()) return;
    TFileRecievedEvent handler;
    {
      std::lock_guard<std::mutex> lock(FOwner.FEventLock);
      handler = FOwner.fOnFileRecieved;
    }
    if (handler) handler(FileName, &FOwner);
  }
  bool TakesStreams() override {
    std::lock_guard<std::mutex> lock(FOwner.FEventLock);
    return static_cast<bool>(FOwner.fOnStreamRecieved);
  }
  void StreamReceived(const String& Tag, TStream* Stream, const String& Id) override {
    if (FOwner.Silent()) return;
    TStreamRecievedEvent handler;
    {
      std::lock_guard<std::mutex> lock(FOwner.FEventLock);
      handler = FOwner.fOnStreamRecieved;
    }
    if (handler) handler(&FOwner, Tag, Stream, Id);
  }
  void Error(const String& Text) override {
    if (!FOwner.Silent()) FOwner.DoError(Text);
  }
  void Refused(const String& Text) override { Trace(-2, Text); }

 private:
  TRichTCPClient& FOwner;
};

void TRichTCPClient::Create(const String& AFileRecieveFolder) {
  Inherited::Create(false);
  FStop = New<TEvent>();
  fFileRecieveFolder = AFileRecieveFolder;
  // Without the folder no file from the server can be kept: the trace and the event log say why.
  if (!fFileRecieveFolder.empty() && !ForceDirectories(fFileRecieveFolder))
    Trace(-1, u"Cannot create the receive folder " + fFileRecieveFolder);
  fClient = New<TIdTCPClient>();
  FSink = new TSink(*this);
  FReader = std::make_unique<TServerReader>(fFileRecieveFolder, *FSink);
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
  FReader.reset();
  delete FSink;
  FSink = nullptr;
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
void TRichTCPClient::SetOnArrive(TArriveEvent Value) {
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
    FPaused = true;
    if (Connected()) fClient->IOHandler()->Close();
    PauseLoop();
    // Nothing of an earlier connection is read as part of the next one.
    FReader->Reset();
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
  FReader->Reset();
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
  FReader->Reset();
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

namespace {

class TSocketBytes : public TByteSource {
 public:
  explicit TSocketBytes(TIdIOHandler* AIO) : FIO(AIO) {}
  std::size_t Read(char* Buffer, std::size_t Size, Int64 Deadline) override {
    return static_cast<std::size_t>(FIO->ReadAvailableUntil(Buffer, static_cast<Integer>(Size), Deadline));
  }

 private:
  TIdIOHandler* FIO;
};

} // namespace

void TRichTCPClient::Execute() {
  FLoopThread = GetCurrentThreadId();
  // On the real clock a read that got bytes is followed by the next at once: its poll waits for bytes
  // itself, and a pause would only wake the thread once more.
  bool pause = true;
  while (!Terminated() && !FStopping) {
    if (pause) FStop->WaitFor(kLoopPauseMs);
    pause = true;
    {
      std::lock_guard<std::mutex> lock(FLoopLock);
      if (Terminated() || FStopping) break;
      if (FPaused) continue;
      FBusy = true;
    }
    try {
      TSocketBytes socket(fClient->IOHandler());
      if (FReader->Waiting()) {
        // The owner's queue was full: the socket is left alone until the message is taken.
        FReader->Step(socket);
      } else {
        bool connected = false;
        try {
          connected = fClient->Connected();
        } catch (Exception&) {
          connected = false;
        }
        if (!connected) {
          // A connection that was up and is gone is reported once, whether the look at the socket
          // failed or found the peer closed.
          if (FWasConnected && !Silent()) LoseConnection();
        } else {
          FWasConnected = true;
          TServerReader::TStep step = TServerReader::rsRead;
          try {
            fClient->IOHandler()->SetDefStringEncoding(encUTF8);
            step = FReader->Step(socket);
            pause = !(step == TServerReader::rsRead && FReader->GotBytes() && RealClockInForce());
          } catch (Exception& E) {
            if (!Silent()) {
              DoError(u"Read-error:" + E.Message());
              if (Pos(u"Connection Closed Gracefully", E.Message()) > 0) Disconnect();
            }
          }
          // A transfer that stopped short: the connection is dropped, and with it the transfer.
          if (step == TServerReader::rsStalled && !Silent()) Disconnect();
        }
      }
    } catch (Exception& E) {
      if (!Silent()) DoError(u"Execute-error:" + E.Message());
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
  FReader->Reset();
  DoDisconnect();
}

// ---------------------------------------------------------------------------------------------------
// TServerReader

TServerReader::TServerReader(const String& AFolder, TServerSink& ASink, std::size_t AMaxMessage)
    : FFolder(IncludeTrailingPathDelimiter(AFolder)), FSink(ASink), FFrames(flServerToClient, AMaxMessage),
      FBlock(new char[kReadBlockBytes]) {}

TServerReader::~TServerReader() {
  Abandon();
}

void TServerReader::Reset() {
  Abandon();
  FFrames.Reset();
  FWaiting = false;
  FFiles = 0;
  FDir.reset();
}

void TServerReader::Abandon() {
  // A file that is not whole never takes its name: the temporary one goes, an older file stays.
  FreeAndNil(FFile);
  FreeAndNil(FStream);
  if (FPart.empty()) return;
  try {
    FDir->Remove(FPart);
  } catch (const Exception& E) {
    FSink.Refused(u"A part of a file from the server stays behind: " + E.Message());
  }
  FPart.clear();
}

void TServerReader::Refuse(const String& Text) {
  FFrames.SkipPayload();
  FSink.Refused(Text);
}

TServerReader::TStep TServerReader::Step(TByteSource& Source) {
  FGotBytes = false;
  if (FWaiting) {
    if (!FSink.Arrive(FFrame.Text)) return rsWaiting;
    FWaiting = false;
    // Nothing was read while the message waited: a transfer behind it counts its quiet time from now.
    FLastBytes = Clock().MonotonicMicros();
    return Drain() ? rsRead : rsWaiting;
  }
  const Int64 timeout = Int64(kReadTimeoutMs) * 1000;
  const bool transfer = FFrames.PayloadLeft() > 0;
  std::size_t got = 0;
  {
    auto cut = OnFailure([&] {
      if (transfer) Abandon();
    });
    got = Source.Read(FBlock.get(), kReadBlockBytes,
                      (transfer ? FLastBytes : Clock().MonotonicMicros()) + timeout);
  }
  const Int64 now = Clock().MonotonicMicros();
  if (got == 0) {
    if (!transfer || now - FLastBytes < timeout) return rsRead;
    FSink.Refused(u"A transfer from the server stopped " + IntToStr(FFrames.PayloadLeft()) +
                  u" bytes short of its size: the connection is dropped");
    Abandon();
    FFrames.Reset();
    return rsStalled;
  }
  FLastBytes = now;
  FGotBytes = true;
  FFrames.Feed(FBlock.get(), got);
  return Drain() ? rsRead : rsWaiting;
}

bool TServerReader::Drain() {
  while (FFrames.Next(FFrame)) {
    switch (FFrame.Kind) {
    case fkText:
      if (!FSink.Arrive(FFrame.Text)) {
        FWaiting = true;
        return false;
      }
      break;
    case fkFile:
      BeginFile(FFrame);
      break;
    case fkStream:
      BeginStream(FFrame);
      break;
    case fkData:
      Piece(FFrame);
      break;
    case fkError:
      // A size that is no number abandons the transfer; what follows is read as messages.
      FSink.Error(u"Execute-error:" + FFrame.Text);
      break;
    case fkDropped:
      FSink.Refused(FFrame.Text + u": the server's messages are read again from its next end mark");
      break;
    }
  }
  return true;
}

void TServerReader::BeginFile(const TFrame& Frame) {
  FName = Frame.Name;
  if (!IsPlainFileName(Frame.Name)) {
    // Only a plain name inside the receive folder is written; the bytes are read and dropped.
    Refuse(u"Refused file from the server: [" + Frame.Name + u"] is not a plain file name");
    return;
  }
  if (Frame.Size > kMaxFileBytes) {
    Refuse(u"Refused file from the server: [" + Frame.Name + u"] has " + IntToStr(Frame.Size) +
           u" bytes, more than " + IntToStr(kMaxFileBytes));
    return;
  }
  if (FFiles >= kMaxFilesPerConnection) {
    Refuse(u"Refused file from the server: [" + Frame.Name + u"] is more than " +
           IntToStr(kMaxFilesPerConnection) + u" files in one connection");
    return;
  }
  ++FFiles;
  try {
    if (!FDir) FDir = TFolderHandle::Open(ExpandFileName(FFolder));
    FFile = FDir->CreateTemporary(u".~", u".part", FPart);
  } catch (const Exception& E) {
    FSink.Error(u"Error reading from stream: " + E.Message());
    FFrames.SkipPayload();
    return;
  }
  if (Frame.Size == 0) EndFile();
}

void TServerReader::BeginStream(const TFrame& Frame) {
  FTag = Frame.Name;
  FId = Frame.Id;
  if (!FSink.TakesStreams()) {
    FFrames.SkipPayload();
    return;
  }
  if (Frame.Size > kMaxFileBytes) {
    Refuse(u"Refused stream from the server: [" + Frame.Name + u"] has " + IntToStr(Frame.Size) +
           u" bytes, more than " + IntToStr(kMaxFileBytes));
    return;
  }
  FStream = New<TMemoryStream>();
  if (Frame.Size > 0) return;
  FSink.StreamReceived(FTag, FStream, FId);
  FreeAndNil(FStream);
}

void TServerReader::Piece(const TFrame& Frame) {
  try {
    if (FFile) FFile->WriteBuffer(Frame.Data.data(), static_cast<Integer>(Frame.Data.size()));
    if (FStream) FStream->WriteBuffer(Frame.Data.data(), static_cast<Integer>(Frame.Data.size()));
  } catch (Exception& E) {
    FSink.Error(u"Error reading from stream: " + E.Message());
    Abandon();
    FFrames.SkipPayload();
    return;
  }
  if (Frame.Left > 0) return;
  if (FFile) EndFile();
  if (FStream) {
    FStream->SetPosition(0);
    TMemoryStream* stream = FStream;
    FStream = nullptr;
    TOwned<TMemoryStream> owned(stream);
    FSink.StreamReceived(FTag, stream, FId);
  }
}

String TServerReader::Place() {
  // The whole file takes its name in one rename, which replaces an older file or a link of that name (a
  // link is never followed). An older file in use, or a folder of that name, stays: the file then takes
  // the first free "file_<n>" name with its extension.
  const TFolderEntry old = FDir->Entry(FName);
  bool replace = !old.IsFolder;
  if (old.IsFile) {
    try {
      TOwned<THandleStream> probe(FDir->OpenRead(FName, fmShareExclusive));
    } catch (const EOSError& E) {
      FSink.Refused(u"A file from the server cannot replace " + FName + u": " + E.Message());
      replace = false;
    }
  }
  String name = FName;
  for (Integer n = 1; !replace; ++n) {
    name = u"file_" + IntToStr(n) + ExtractFileExt(FName);
    replace = !FDir->Entry(name).Exists;
  }
  FDir->Rename(FPart, name);
  return name;
}

void TServerReader::EndFile() {
  FreeAndNil(FFile);
  try {
    const String name = Place();
    FPart.clear();
    FSink.FileReceived(FFolder + name);
  } catch (const Exception& E) {
    FSink.Error(u"Error reading from stream: cannot keep " + FName + u": " + E.Message());
    Abandon();
  }
}

} // namespace dorvex
