// krxUpdate "OLD=<running executable>" "NEW=<new executable>" ["WAIT=<milliseconds>"]
//
// Started by the client just before it ends. Waits (at most WAIT ms, 30 s by default) for the client,
// its parent, to end; keeps the old executable as OLD.krxold, renames the new one into place and starts
// it. When the new one does not start, the old one is put back and started instead. OLD always names a
// whole program: the backup is a second name of the old file (or a copy), and the new file, made whole
// beside it, takes OLD's name in one rename, as the old one does when it is put back. A swap of an
// earlier version that left OLD missing is undone first.
//
// KRXUPDATE_STOP=<step> (tests): stops after step 1 (the new file whole beside the old one), 2 (the
// backup kept) or 3 (the new file in place), says "stopped" on the output and waits for the input to
// close, so that a test can kill the program there.
//
// Exit codes: 0 the new program runs, 1 bad arguments, 2 the old program did not end, 3 the new file
// could not be put in place (the old one stays), 4 the new program did not start (the old one is back).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/runtime/Clock.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/SysUtils.h"
#include "platform/system/TlHelp32.h"
#include "platform/system/WinBase.h"

namespace {

void Say(const String& Text) {
  std::fprintf(stderr, "krxUpdate: %s\n", StringToUTF8(Text).c_str());
}

// The parent process when it runs OldExe's file; null otherwise.
HANDLE OldProcess(const String& OldExe) {
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snap == INVALID_HANDLE_VALUE) return nullptr;
  PROCESSENTRY32W e{};
  e.dwSize = sizeof(e);
  DWORD self = GetCurrentProcessId(), parent = 0;
  for (BOOL ok = Process32First(snap, &e); ok; ok = Process32Next(snap, &e))
    if (e.th32ProcessID == self) parent = e.th32ParentProcessID;
  String parentName;
  e.dwSize = sizeof(e);
  for (BOOL ok = Process32First(snap, &e); ok; ok = Process32Next(snap, &e))
    if (e.th32ProcessID == parent) parentName = e.szExeFile;
  CloseHandle(snap);
  if (parent <= 1 || !SameText(parentName, ExtractFileName(OldExe))) return nullptr;
  return OpenProcess(SYNCHRONIZE, FALSE, parent);
}

void StopForTests(int Step) {
  const char* stop = std::getenv("KRXUPDATE_STOP");
  if (!stop || std::atoi(stop) != Step) return;
  std::printf("stopped\n");
  std::fflush(stdout);
  while (std::fgetc(stdin) != EOF) {
  }
}

// From takes To's name in one step: To names the old file until it names the new one.
bool ReplaceAtOnce(const String& From, const String& To) {
  return MoveFileEx(From, To, MOVEFILE_REPLACE_EXISTING);
}

bool Start(const String& Exe) {
  String line = u"\"" + Exe + u"\"";
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  if (!CreateProcess(Exe.c_str(), line.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                     ExtractFileDir(Exe).c_str(), &si, &pi))
    return false;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

} // namespace

int main(int argc, char** argv) {
  String oldExe, newExe;
  Cardinal wait = 30000;
  for (int i = 1; i < argc; ++i) {
    String a = UTF8ToString(argv[i]);
    if (SameText(Copy(a, 1, 4), u"OLD="))
      oldExe = Copy(a, 5, Length(a));
    else if (SameText(Copy(a, 1, 4), u"NEW="))
      newExe = Copy(a, 5, Length(a));
    else if (SameText(Copy(a, 1, 5), u"WAIT="))
      wait = static_cast<Cardinal>(StrToIntDef(Copy(a, 6, Length(a)), 30000));
  }
  if (oldExe.empty() || newExe.empty()) {
    Say(u"usage: krxUpdate \"OLD=<running executable>\" \"NEW=<new executable>\" [\"WAIT=<ms>\"]");
    return 1;
  }
  const String backup = oldExe + u".krxold", incoming = oldExe + u".krxnew";
  // An earlier swap that was cut off between its two renames.
  if (!FileExists(oldExe) && FileExists(backup) && !RenameFile(backup, oldExe))
    Say(u"cannot restore " + oldExe);
  if (HANDLE old = OldProcess(oldExe)) {
    DWORD r = WaitForSingleObject(old, wait);
    CloseHandle(old);
    if (r != WAIT_OBJECT_0) {
      Say(u"the old program is still running after " + IntToStr(static_cast<Int64>(wait)) + u" ms");
      return 2;
    }
  }
  // The new file is made whole beside the old one before anything moves.
  DeleteFile(incoming);
  if (!CopyFile(newExe, incoming, false)) {
    Say(u"cannot copy " + newExe + u" to " + incoming);
    return 3;
  }
  std::error_code ec;
  std::filesystem::permissions(
      NativePath(incoming),
      std::filesystem::status(NativePath(oldExe), ec).permissions() | std::filesystem::perms::owner_exec, ec);
  StopForTests(1);
  DeleteFile(backup);
  if (FileExists(oldExe) && !LinkOrCopyFile(oldExe, backup)) {
    Say(u"cannot keep " + oldExe + u" as " + backup);
    DeleteFile(incoming);
    return 3;
  }
  StopForTests(2);
  if (!ReplaceAtOnce(incoming, oldExe)) {
    Say(u"cannot rename " + incoming + u" to " + oldExe);
    DeleteFile(incoming);
    return 3;
  }
  StopForTests(3);
  if (Start(oldExe)) {
    DeleteFile(newExe);
    return 0;
  }
  Say(u"the new program did not start; the old one is put back");
  if (!ReplaceAtOnce(backup, oldExe)) Say(u"cannot restore " + oldExe);
  Start(oldExe);
  return 4;
}
