// Downloads of the update engine: the internet connection, HTTP, HTTPS, FTP and file locations, with
// progress, cancel, proxy, Basic authorization and the POST of update information.
#include <algorithm>
#include <vector>

#include "platform/inet/WinInet.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/IniFiles.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Strings.h"
#include "platform/window/WinUser.h"
#include "webupdate/AuBase64.h"
#include "webupdate/AuLogin.h"
#include "webupdate/AuProgressForm.h"
#include "webupdate/AutoUpdate.h"
#include "webupdate/cabfdi.h"

namespace webupdate {

namespace {

constexpr DWORD kIgnoreCertProblems = 0x3100; // unknown authority, wrong name, expired
constexpr DWORD kPostFlags = 0x7000;          // wrong name, expired, redirect to HTTPS

// Gives the whole string when C does not occur, which lets URLtoFile chain the calls.
String TextAfterLast(const String& S, Char C) {
  std::size_t at = S.rfind(C);
  return at == String::npos ? S : S.substr(at + 1);
}

// Progress takes 32-bit sizes: 3221225472 bytes (3 GB) are reported as 2147483647, not as a
// negative number.
Integer ClampToInteger(Int64 V) {
  return V > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<Integer>(V);
}

// A new, empty temporary file ("AUPD" prefix) in Folder; empty when none can be made.
String NewTempFile(const String& Folder) {
  String temp;
  if (GetTempFileName(Folder, u"AUPD", 0, temp) == 0) return String();
  return temp;
}

// Turns a failed open into null, so that the callers can close their source and delete the
// temporary file in one place.
TFileStream* OpenTempForWriting(const String& Temp) {
  try {
    return New<TFileStream>(Temp, static_cast<Word>(fmOpenWrite | fmShareExclusive));
  } catch (const Exception&) {
    return nullptr;
  }
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Free routines

String URLToDomain(const String& AURL) {
  String s = AURL;
  std::size_t at = s.find(u"://");
  if (at != String::npos) s = s.substr(at + 3);
  // Without a slash find gives npos and substr keeps the whole rest. A port stays in the result:
  // "host:8080/dir" becomes "host:8080".
  s = s.substr(0, s.find(u'/'));
  return s.substr(0, s.find(u'\\'));
}

String MakeProxyUrl(const String& AURL, const String& User, const String& APassword) {
  // Only plain HTTP with a user is rewritten; an HTTPS address does not match the prefix and comes
  // back unchanged.
  if (!StartsText(u"HTTP://", AURL) || User.empty()) return AURL;
  // Copy counts from 1, so position 8 is the first character after the seven of the scheme prefix.
  return u"http://" + User + u":" + APassword + u"@" + Copy(AURL, 8);
}

void FileSetNotReadOnlyOrHidden(const String& FileName) {
  Integer attr = FileGetAttr(FileName);
  // Clears just these two bits; the file's other attributes stay as they are.
  if (attr != faInvalid) FileSetAttr(FileName, attr & ~(faReadOnly | faHidden));
}

// ---------------------------------------------------------------------------------------------------
// Connection

bool TAutoUpdate::Connected() {
  // A local server needs no internet connection, so the system is not asked.
  if (Pos(u"127.0.0.1", URL()) > 0) return true;
  DWORD flags = 0;
  return InternetGetConnectedState(&flags, 0) != FALSE;
}

// Returns the system's connection flags as a number, or -1 when offline.
Integer TAutoUpdate::ConnectionType() {
  DWORD flags = 0;
  return InternetGetConnectedState(&flags, 0) ? static_cast<Integer>(flags) : -1;
}

void TAutoUpdate::HangUp() {
  if (Connected()) InternetAutodialHangup(0);
}

// Returns 0 when the run may go on, 1 when offline and the mode forbids dialling, 2 when WinInet
// cannot be opened and 3 when dialling fails. File updates and aucNone return 0 without opening
// any handle.
Integer TAutoUpdate::StartConnection() {
  // Cleared first, so that an early return leaves no handle of an earlier run to be used.
  FRoot = nullptr;
  FConnection = nullptr;
  if (UpdateType() == fileUpdate) return 0;
  DoStatus(918, String(), 3, 0);
  TAutoUpdateConnect mode = UpdateConnect();
  if (mode == aucNone) return 0;
  if (!Connected() && mode == aucNoConnect) return 1;
  auto dial = [this](Integer Id, DWORD Flags) {
    DoStatus(Id, String(), 3, 0);
    if (!InternetAutodial(Flags, nullptr)) {
      DoStatus(953, String(), 3, 0);
      return false;
    }
    // Remembers that this run opened the line; StopConnection hangs up only then.
    FDialled = true;
    return true;
  };
  // The tests run left to right, so dialling is tried only when offline and in a prompting mode.
  if (!Connected() && (mode == aucConnectPrompt || mode == aucConnectPromptHangup) &&
      !dial(919, INTERNET_AUTODIAL_FORCE_ONLINE))
    return 3;
  if (!Connected() && (mode == aucConnectSilent || mode == aucConnectSilentHangup) &&
      !dial(920, INTERNET_AUTODIAL_FORCE_UNATTENDED))
    return 3;
  DoStatus(921, String(), 3, 0);
  if (Proxy().empty())
    FRoot = InternetOpen(Agent().c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  else
    FRoot = InternetOpen(Agent().c_str(), INTERNET_OPEN_TYPE_PROXY, Proxy().c_str(), nullptr, 0);
  if (!FRoot) {
    DoStatus(922, String(), 1, 0);
    return 2;
  }
  // Zero or less keeps WinInet's own timeout. Options set on the root handle are inherited by the
  // handles opened from it, so they are set before any connection is made.
  if (TimeOut() > 0) {
    DWORD v = static_cast<DWORD>(TimeOut());
    InternetSetOption(FRoot, INTERNET_OPTION_CONNECT_TIMEOUT, &v, sizeof v);
  }
  if (ReceiveTimeOut() > 0) {
    DWORD v = static_cast<DWORD>(ReceiveTimeOut());
    InternetSetOption(FRoot, INTERNET_OPTION_RECEIVE_TIMEOUT, &v, sizeof v);
  }
  if (CertCheck() == ccDisable) {
    DWORD v = kIgnoreCertProblems;
    InternetSetOption(FRoot, INTERNET_OPTION_SECURITY_FLAGS, &v, sizeof v);
  }
  // Proxy credentials go to whichever proxy the root handle uses, the one given or the system's; with
  // no proxy at all they go nowhere.
  if (!ProxyUserID().empty()) {
    String user = ProxyUserID(), password = ProxyPassword();
    InternetSetOption(FRoot, INTERNET_OPTION_PROXY_USERNAME, user.data(), static_cast<DWORD>(user.size()));
    InternetSetOption(FRoot, INTERNET_OPTION_PROXY_PASSWORD, password.data(),
                      static_cast<DWORD>(password.size()));
  }
  // HTTP requests are opened straight from the root handle, so both fields hold the same handle
  // and it must be closed once. FTP gets a handle of its own in FTPConnect.
  if (UpdateType() == httpUpdate) FConnection = FRoot;
  FInProgress = true;
  return 0;
}

// Needs the root handle from StartConnection; returns 0, or -1 when the server cannot be reached
// or refuses the login.
Integer TAutoUpdate::FTPConnect() {
  // A new session starts in the server's login folder, so FtpOpen has to enter the configured one
  // again.
  FFTPDirSet = false;
  DoStatus(923, Host(), 3, 0);
  // A user without a password, or the reverse, counts as no credentials; WinInet then logs in
  // anonymously.
  bool credentials = !UserID().empty() && !Password().empty();
  FConnection =
      InternetConnect(FRoot, Host().c_str(), static_cast<INTERNET_PORT>(Port()),
                      credentials ? UserID().c_str() : nullptr, credentials ? Password().c_str() : nullptr,
                      INTERNET_SERVICE_FTP, FTPPassive() ? INTERNET_FLAG_PASSIVE : 0, 0);
  return FConnection ? 0 : -1;
}

// Ends a run: closes the handles, hangs up if wanted, then drops the control file. Control values
// must be read before this call.
Integer TAutoUpdate::StopConnection() {
  if (UpdateType() != fileUpdate) {
    // Only FTP has a separate connection handle; for HTTP it is the root, which is closed below.
    if (UpdateType() == ftpUpdate) {
      if (FConnection) InternetCloseHandle(FConnection);
      DoStatus(954, String(), 3, 0);
    }
    FConnection = nullptr;
    if (FRoot) InternetCloseHandle(FRoot);
    FRoot = nullptr;
    DoStatus(949, String(), 3, 0);
    TAutoUpdateConnect mode = UpdateConnect();
    // A line that was already open before the run is left open, even in the hang-up modes.
    if (FDialled && (mode == aucConnectPromptHangup || mode == aucConnectSilentHangup)) {
      InternetAutodialHangup(0);
      DoStatus(955, String(), 3, 0);
    }
    FDialled = false;
    DoStatus(949, String(), 3, 0);
  }
  // Done for file updates too, which hold a control file but no connection.
  FreeAndNil(FControl);
  if (!FControlFileName.empty() && FileExists(FControlFileName)) DeleteFile(FControlFileName);
  FInProgress = false;
  return 0;
}

void TAutoUpdate::CloseHandles() {
  // The comparison keeps a shared HTTP handle from being closed twice.
  if (FConnection && FConnection != FRoot) InternetCloseHandle(FConnection);
  if (FRoot) InternetCloseHandle(FRoot);
  FConnection = nullptr;
  FRoot = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Names and folders

String TAutoUpdate::URLtoFile(const String& AURL) {
  // Cuts after the last slash, then backslash, then question mark: "dir/get?setup.exe" gives
  // "get?setup.exe" and then "setup.exe". A query at the end wins over the file name:
  // "setup.exe?v=2" gives "v=2".
  String name = TextAfterLast(TextAfterLast(TextAfterLast(AURL, u'/'), u'\\'), u'?');
  // The handler runs last, so its name replaces the derived one.
  if (OnFileNameFromURL()) OnFileNameFromURL()(this, AURL, name);
  return name;
}

// Ends in a backslash, so callers can append a file name directly.
String TAutoUpdate::WinTempDir() {
  return AddBackslash(UseWinTempDir() ? GetTempPath() : TempDirectory());
}

String TAutoUpdate::StatusName(const String& AURL) {
  return HideURLInLogFile() ? URLtoFile(AURL) : AURL;
}

// ---------------------------------------------------------------------------------------------------
// Progress, cancel, errors

void TAutoUpdate::HandleProgress(const String& FileName, Integer Pos, Integer Size) {
  // The download may run on a worker thread, so the form is updated on the UI thread; the
  // OnFileProgress handler below is called on the downloading thread.
  if (FProgressForm) RunOnUIThread([&] { FProgressForm->SetProgress(FileName, Pos, Size); });
  if (OnFileProgress()) OnFileProgress()(this, FileName, Pos, Size);
}

// Cancel arrives holding any request already made, and the handler can change it. The status is
// reported only for the final value.
void TAutoUpdate::HandleCancel(bool& Cancel) {
  if (OnProgressCancel()) OnProgressCancel()(this, Cancel);
  if (Cancel) DoStatus(964, String(), 0, 0);
}

void TAutoUpdate::ShowErrorMessage(const String& Text) {
  MessageBoxW(nullptr, Text.c_str(), nullptr, MB_OK | MB_ICONERROR);
}

void TAutoUpdate::Error() {
  // Read before anything else, since later system calls can overwrite the code; callers for the
  // same reason call Error before they report their own status.
  DWORD code = GetLastError();
  if (code == 0) return;
  String text;
  if (code == ERROR_INTERNET_EXTENDED_ERROR) {
    std::vector<Char> buffer(1024);
    DWORD error = 0, length = static_cast<DWORD>(buffer.size());
    // When the server's answer does not fit, the call fails and sets length to the size needed. An
    // answer of 3000 characters is fetched again with a buffer of 3001.
    if (!InternetGetLastResponseInfo(&error, buffer.data(), &length) && length > buffer.size()) {
      buffer.resize(length + 1);
      length = static_cast<DWORD>(buffer.size());
      InternetGetLastResponseInfo(&error, buffer.data(), &length);
    }
    // The bound keeps the copy inside the buffer even if the second call asks for more.
    text = Trim(String(buffer.data(), std::min<std::size_t>(length, buffer.size())));
    if (text.empty()) return;
  } else {
    text = KxInternetErrorText(code);
  }
  DoStatus(976, text, 1, static_cast<Integer>(code));
  // The message box is only for programs that have no status handler and do not update silently.
  if (!OnStatus() && UpdateUpdate() != auuSilent) RunOnUIThread([&] { ShowErrorMessage(text); });
}

// ---------------------------------------------------------------------------------------------------
// Downloads

bool TAutoUpdate::AskLogin(const String& AURL) {
  String user, password;
  if (!GetLogin(u"Connect to " + URLToDomain(AURL), user, password)) {
    DoStatus(956, u"Authentication cancelled", 0, 0);
    return false;
  }
  // Kept in the engine, so the files that follow use the same login without asking again.
  SetUserID(user);
  SetPassword(password);
  return true;
}

// On success the caller owns Request and must close it; on failure it is null. Expected becomes 0
// when the server gives no length.
bool TAutoUpdate::HttpOpen(KxInternetHandle* AConnection, const String& AURL, KxInternetHandle*& Request,
                           Int64& Expected) {
  // These flags bypass the cache, so that an old copy of a file is not taken for the current one.
  DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE;
  if (HTTPKeepAliveAuthentication()) flags |= INTERNET_FLAG_KEEP_CONNECTION;
  if (ExistingConnection()) flags |= INTERNET_FLAG_EXISTING_CONNECT;
  if (CertCheck() == ccDisable) flags |= kIgnoreCertProblems;
  if (Authenticate() == waAlways && (UserID().empty() || Password().empty()) && !AskLogin(AURL)) return false;
  // The proxy credentials are on the root handle (StartConnection), never in the URL, which the server
  // would otherwise see when the system's proxy settings name no proxy.
  for (;;) {
    // Built anew on each pass, so that a login entered after a 401 goes out with the next request.
    String headers;
    if (!UserID().empty() || !Password().empty())
      headers = u"Authorization: Basic " +
                UTF8ToString(Base64Encode(StringToUTF8(UserID() + u":" + Password()))) + u"\r\n\r\n";
    // A length of -1 makes WinInet measure the zero-terminated headers itself.
    Request = InternetOpenUrl(AConnection, AURL.c_str(), headers.empty() ? nullptr : headers.c_str(),
                              static_cast<DWORD>(-1), flags, 0);
    if (!Request) {
      Error();
      DoStatus(917, StatusName(AURL), 2, 1);
      return false;
    }
    DWORD status = 0, length = sizeof status;
    HttpQueryInfo(Request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &length, nullptr);
    // With waAuto the user is asked again after each 401, until the server accepts the login or
    // the user cancels. In the other modes a 401 falls through to the error below.
    if (status == 401 && Authenticate() == waAuto) {
      InternetCloseHandle(Request);
      Request = nullptr;
      if (!AskLogin(AURL)) return false;
      continue;
    }
    // WinInet follows ordinary redirects by itself, so a status of 300 or more here means that no
    // file came; a 404 is reported as "Http status : 404".
    if (status >= 300) {
      DoStatus(916, IntToStr(status), 6, static_cast<Integer>(status));
      InternetCloseHandle(Request);
      Request = nullptr;
      return false;
    }
    DWORD size = 0;
    length = sizeof size;
    Expected =
        HttpQueryInfo(Request, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &size, &length, nullptr)
            ? size
            : 0;
    return true;
  }
}

bool TAutoUpdate::FtpOpen(KxInternetHandle* AConnection, const String& AURL, KxInternetHandle*& FileHandle,
                          Int64& Expected) {
  // The folder belongs to the session, so it is entered once, before the first file, and holds for
  // the later ones.
  if (!FTPDirectory().empty() && !FFTPDirSet) {
    String dir = ExpandPath(FTPDirectory());
    DoStatus(974, dir, 3, 0);
    // A folder that could not be entered is not taken as set: the file would come from another folder.
    if (!FtpSetCurrentDirectory(AConnection, dir.c_str())) {
      DoStatus(975, dir, 3, 8);
      return false;
    }
    FFTPDirSet = true;
  }
  // Only the file name of the address is used; the folder comes from FTPDirectory.
  String name = URLtoFile(AURL);
  WIN32_FIND_DATA found{};
  // The listing serves only to learn the size. If it fails, Expected keeps the caller's value and
  // the open below decides. The search is closed first, because an FTP session carries one
  // operation at a time.
  if (HINTERNET find = FtpFindFirstFile(AConnection, name.c_str(), &found, 0, 0)) {
    // The size comes in two 32-bit halves: high 1 and low 0 make 4294967296 bytes.
    Expected = (static_cast<Int64>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    InternetCloseHandle(find);
  }
  FileHandle = FtpOpenFile(AConnection, name.c_str(), GENERIC_READ, FTP_TRANSFER_TYPE_BINARY, 0);
  if (!FileHandle) {
    Error();
    DoStatus(917, StatusName(AURL), 2, 1);
    return false;
  }
  return true;
}

// Takes charge of Temp: it is moved to Target, or deleted on either failure. Its stream must be
// closed before the call.
bool TAutoUpdate::ReplaceTarget(const String& Temp, const String& Target) {
  if (FileExists(Target) && !DeleteFile(Target)) {
    // Attributes are touched only after a plain delete has failed, and the delete is then tried
    // once more.
    FileSetNotReadOnlyOrHidden(Target);
    if (!DeleteFile(Target)) {
      DoStatus(972, Target, 19, 6);
      AddToLog(u"Unable to delete file " + Target);
      DeleteFile(Temp);
      return false;
    }
  }
  // The move does not overwrite, which is why the target had to be deleted first.
  if (!MoveFile(Temp, Target)) {
    DoStatus(973, Temp + u" to " + Target, 19, 7);
    AddToLog(u"Unable to rename file " + Temp + u" to " + Target);
    DeleteFile(Temp);
    return false;
  }
  return true;
}

void TAutoUpdate::UncompressDownload(const String& Target, const String& TargetDir, bool IsCabinet) {
  if (!IsCabinet) {
    ExpandFile(Target);
    return;
  }
  if (UpdateType() == fileUpdate) DoStatus(965, Target, 3, 0);
  // The cabinet is kept when extraction fails or when intermediate files are wanted.
  if (CabExtract(Target, TargetDir) == 0 && !KeepIntermediateFiles()) DeleteFile(Target);
}

// Fetches one file into TargetDir under the name from URLtoFile. The data goes to a temporary file
// first, so an existing target stays untouched until the whole file is there. AConnection stays
// the caller's and is not used for file updates.
bool TAutoUpdate::URLGetFile(KxInternetHandle* AConnection, const String& AURL, bool Uncompress,
                             const String& TargetDir) {
  String folder = AddBackslash(TargetDir);
  String target = folder + URLtoFile(AURL);
  DoStatus(915, StatusName(AURL), 3, 0);

  if (UpdateType() == fileUpdate) {
    bool ok = FileGetFile(AURL, target);
    if (ok) {
      if (OnFileDownloaded()) OnFileDownloaded()(this, target);
      if (Uncompress) UncompressDownload(target, folder, ContainsText(target, u".CAB"));
    }
    return ok;
  }

  bool http = UpdateType() == httpUpdate;
  HINTERNET source = nullptr;
  Int64 expected = 0;
  if (http ? !HttpOpen(AConnection, AURL, source, expected) : !FtpOpen(AConnection, AURL, source, expected))
    return false;

  String temp = NewTempFile(WinTempDir());
  TFileStream* out = temp.empty() ? nullptr : OpenTempForWriting(temp);
  if (!out) {
    InternetCloseHandle(source);
    if (!temp.empty()) DeleteFile(temp);
    return false;
  }
  Int64 total = 0;
  bool failed = false, cancel = false;
  std::vector<Byte> buffer(4096);
  for (;;) {
    // Lets waiting window messages through between blocks, so that windows stay alive and a click
    // on cancel can arrive.
    ProcessMessages();
    DWORD n = 0;
    if (!InternetReadFile(source, buffer.data(), static_cast<DWORD>(buffer.size()), &n)) {
      failed = true;
      break;
    }
    // A successful read of zero bytes marks the end of the file; a failed read was handled above.
    if (n == 0) break;
    try {
      out->WriteBuffer(buffer.data(), static_cast<Integer>(n));
    } catch (const Exception&) {
      failed = true;
      break;
    }
    total += n;
    HandleProgress(target, ClampToInteger(total), ClampToInteger(expected));
    // Joins a cancel set on the engine with the handler's answer and stores the result, so that
    // the rest of the run sees it too.
    cancel = FCancelled;
    HandleCancel(cancel);
    FCancelled = cancel;
    if (cancel) break;
  }
  // The stream holds the file exclusively, so it must be closed before the file is deleted or
  // moved.
  out->Free();
  InternetCloseHandle(source);
  // Catches a connection that closed early without an error: 9000 of 10000 announced bytes is a
  // failure. An unknown length of 0 skips the test, and FTP sizes are used for progress only.
  if (http && expected > 0 && total != expected && !cancel && !failed) {
    DoStatus(908, String(), 20, 10);
    failed = true;
  }
  // Nothing that arrived incomplete, cancelled or empty replaces the target.
  if (cancel || failed || total == 0) {
    if (!DeleteFile(temp)) AddToLog(u"Unable to delete file " + temp);
    return false;
  }
  if (!ReplaceTarget(temp, target)) return false;
  // Called before unpacking, while a cabinet is still there for the handler.
  if (OnFileDownloaded()) OnFileDownloaded()(this, target);
  if (Uncompress) UncompressDownload(target, folder, SameText(ExtractFileExt(target), u".CAB"));
  return true;
}

// The counterpart of the network download for file updates: it copies through a temporary file,
// with the same progress and cancel handling, and leaves the target alone until the copy is
// complete.
bool TAutoUpdate::FileGetFile(const String& Source, const String& Target) {
  // Copying a file onto itself would end with ReplaceTarget deleting the source.
  if (Source == Target) {
    DoStatus(912, Source, 10, 3);
    return false;
  }
  TFileStream* in = nullptr;
  try {
    in = New<TFileStream>(Source, static_cast<Word>(fmOpenRead | fmShareDenyWrite));
  } catch (const Exception&) {
    DoStatus(913, Source, 2, 1);
    return false;
  }
  Int64 size = -1;
  try {
    size = in->Seek(0, soEnd);
    in->Seek(0, soBeginning);
  } catch (const Exception&) {
    size = -1;
  }
  // Covers an empty file as well as one whose size could not be found, which is -1.
  if (size <= 0) {
    in->Free();
    DoStatus(914, Source, 10, 2);
    return false;
  }
  String temp = NewTempFile(WinTempDir());
  TFileStream* out = temp.empty() ? nullptr : OpenTempForWriting(temp);
  if (!out) {
    in->Free();
    if (!temp.empty()) DeleteFile(temp);
    return false;
  }
  // Copied in pieces of up to 32 KB; a smaller file needs no more than its own size.
  std::vector<Byte> buffer(static_cast<std::size_t>(std::min<Int64>(size, 32768)));
  Int64 done = 0;
  bool failed = false, cancel = false;
  // The size taken at the start sets the end: a file of 70000 bytes is copied as 32768, 32768 and
  // 4464.
  while (done < size) {
    try {
      Integer n = in->Read(buffer.data(), static_cast<Integer>(buffer.size()));
      if (n <= 0) {
        failed = true; // the file shrank while it was copied
        break;
      }
      out->WriteBuffer(buffer.data(), n);
      done += n;
    } catch (const Exception&) {
      failed = true;
      break;
    }
    HandleProgress(Source, ClampToInteger(done), ClampToInteger(size));
    cancel = FCancelled;
    HandleCancel(cancel);
    FCancelled = cancel;
    ProcessMessages();
    if (cancel) break;
  }
  // Both streams are closed before the temporary file is deleted or moved.
  in->Free();
  out->Free();
  if (failed || cancel) {
    DeleteFile(temp);
    return false;
  }
  return ReplaceTarget(temp, Target);
}

// ---------------------------------------------------------------------------------------------------
// POST of update information

void TAutoUpdate::DoPostUpdateInfo() {
  // Works on a WinInet session of its own, so it depends on neither StartConnection nor the update
  // type.
  TPostUpdateInfo& p = *FPostUpdateInfo;
  if (p.Server.empty() || p.Action.empty()) return;
  HINTERNET root = InternetOpen(Agent().c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  if (!root) return;
  HINTERNET connection = InternetConnect(root, p.Server.c_str(), INTERNET_DEFAULT_HTTP_PORT, nullptr, nullptr,
                                         INTERNET_SERVICE_HTTP, 0, 0);
  if (!connection) {
    DoStatus(951, String(), 16, 5);
    InternetCloseHandle(root);
    return;
  }
  HINTERNET request =
      HttpOpenRequest(connection, u"POST", p.Action.c_str(), nullptr, nullptr, nullptr, kPostFlags, 0);
  if (!request) {
    DoStatus(952, String(), 17, 5);
    // Closing the root handle also closes the connection opened from it, so one call is enough on
    // each way out.
    InternetCloseHandle(root);
    return;
  }
  const String header = u"Content-Type: application/x-www-form-urlencoded";
  // Cleared before sending, so a failed post leaves an empty result and not the previous answer.
  p.PostResult.clear();
  // Data is sent byte for byte, so the caller must have form-encoded it already.
  if (HttpSendRequest(request, header.c_str(), static_cast<DWORD>(-1), p.Data.data(),
                      static_cast<DWORD>(p.Data.size()))) {
    std::vector<char> buffer(4096);
    for (;;) {
      DWORD n = 0;
      // A read error ends the loop just as the end of the answer does; what has arrived by then
      // stays in PostResult.
      if (!InternetReadFile(request, buffer.data(), static_cast<DWORD>(buffer.size()), &n) || n == 0) break;
      p.PostResult.append(buffer.data(), n);
      ProcessMessages();
    }
  }
  InternetCloseHandle(root);
}

} // namespace webupdate
