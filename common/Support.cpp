// Small system routines shared by the wallboard client and the updater service.
#include "common/Support.h"

#include "platform/runtime/FileUtils.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/SysUtils.h"
#include "platform/system/HostNames.h"
#include "platform/system/WinBase.h"
#include "platform/system/WinVer.h"

#include <vector>

namespace dorvex {

String GetSpecialFolder(Integer CSIDL) {
  String path = SpecialFolderPath(CSIDL);
  // An empty path must stay empty: with a delimiter added, an unknown id would look like a root
  // folder.
  if (path.empty()) return path;
  return IncludeTrailingPathDelimiter(path);
}

String GetSystemFolder() {
  try {
    String path = GetSystemDirectory();
    if (path.empty()) return u"C:\\Windows\\system32";
    // Pos counts from 1 and gives 0 for no match; the 8 below is the length of "system32".
    Integer at = Pos(u"system32", path);
    if (at > 0) {
      String wow = path;
      Delete(wow, at, 8);
      Insert(u"SysWOW64", wow, at);
      if (DirectoryExists(wow)) return wow;
    }
    return path;
  } catch (const Exception&) { // the folder cannot be looked up: the usual one
    return u"C:\\Windows\\system32";
  }
}

String FileVersion(const String& FileName) {
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSize(FileName.c_str(), &handle);
  if (size == 0) return {};
  std::vector<Byte> block(size);
  if (!GetFileVersionInfo(FileName.c_str(), handle, size, block.data())) return {};
  void* value = nullptr;
  UINT length = 0;
  // The value is a list of 4-byte language and code page pairs, so fewer than 4 bytes hold no
  // complete pair.
  if (!VerQueryValue(block.data(), u"\\VarFileInfo\\Translation", &value, &length) || length < 4) return {};
  DWORD translation = *static_cast<const DWORD*>(value);
  // The language is the low word: a translation of 0x04B00409 gives the table name "040904B0".
  String subBlock = u"\\StringFileInfo\\" + IntToHex(LOWORD(translation), 4) +
                    IntToHex(HIWORD(translation), 4) + u"\\FileVersion";
  if (!VerQueryValue(block.data(), subBlock.c_str(), &value, &length) || length == 0) return {};
  const Char* text = static_cast<const Char*>(value);
  // The text lies inside block, so it is copied before block goes; its length may count the
  // terminating zero, which the loop strips.
  String result(text, length);
  while (!result.empty() && result.back() == 0)
    result.pop_back();
  return result;
}

LongInt MakeLong(Word Low, Word High) {
  // Shifting as LongWord keeps a High of 0x8000 or more out of signed overflow: MakeLong(1,
  // 0x8000) is 0x80000001, that is -2147483647.
  return static_cast<LongInt>(static_cast<LongWord>(Low) | (static_cast<LongWord>(High) << 16));
}

namespace {

// Four decimal numbers 0-255 parted by dots, nothing else.
bool IsDottedIPv4(const std::string& Text) {
  int parts = 0, digits = 0, value = 0;
  for (char c : Text) {
    if (c >= '0' && c <= '9') {
      if (++digits > 3) return false;
      value = value * 10 + (c - '0');
      if (value > 255) return false;
    } else if (c == '.') {
      // A dot needs a digit before it, which rejects "1..2.3", and a fourth dot ends the test.
      if (digits == 0 || ++parts > 3) return false;
      digits = value = 0;
    } else {
      return false;
    }
  }
  // The last number has no dot after it, so its digits are checked here: "1.2.3." fails.
  return parts == 3 && digits > 0;
}

} // namespace

String IPAddrToName(const String& IPAddr) {
  try {
    // The look-up takes 8-bit text.
    std::string ansi = StringToAnsi(IPAddr);
    if (!IsDottedIPv4(ansi)) return {};
    return HostNameOfAddress(AnsiToString(ansi));
  } catch (const Exception&) { // no name: the caller shows the address
    return {};
  }
}

String GetComputerNameX() {
  return GetComputerNameX(&GetComputerName);
}

String GetComputerNameX(TComputerNameQuery Query) {
  String result;
  // Room for the longest computer name and its terminating zero.
  Char buffer[MAX_COMPUTERNAME_LENGTH + 1] = {};
  // On entry size is the buffer's capacity with the zero; on success it is taken as the name's
  // length, capped so that the copy stays inside the buffer.
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  if (Query && Query(buffer, &size))
    result = Trim(String(buffer, std::min<DWORD>(size, MAX_COMPUTERNAME_LENGTH)));
  else
    result = IPAddrToName(u"127.0.0.1");
  // A name that is blank although the query succeeded also ends up here, without the reverse
  // look-up.
  if (Trim(result).empty()) result = GetHostName();
  return result;
}

} // namespace dorvex
