// Facts about the running program, read from /proc.
#include "platform/runtime/Process.h"

#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

#include "platform/runtime/FileUtils.h"
#include "platform/runtime/LastError.h"
#include "platform/runtime/SysUtils.h"

#ifndef KAVRIN_VERSION
#error "KAVRIN_VERSION must be defined by the build"
#endif

namespace {

// The arguments as the process got them; read once.
const std::vector<String>& Arguments() {
  // A function-local static is initialised once even when several threads arrive together, so
  // /proc is read a single time.
  static const std::vector<String> args = [] {
    std::vector<String> r;
    std::ifstream f("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    size_t start = 0;
    // The zero that ends the last argument starts no new one, while an empty argument in between
    // is kept: "prog\0\0x\0" gives "prog", "" and "x".
    while (start < all.size()) {
      size_t end = all.find('\0', start);
      if (end == std::string::npos) end = all.size();
      r.push_back(UTF8ToString(std::string_view(all).substr(start, end - start)));
      start = end + 1;
    }
    return r;
  }();
  return args;
}

} // namespace

Integer ParamCount() {
  const auto n = static_cast<Integer>(Arguments().size());
  // An unreadable or empty command line gives no entries at all, so the result is held at 0
  // instead of -1.
  return n > 0 ? n - 1 : 0;
}

String ParamStr(Integer Index) {
  if (Index == 0) return ExeName();
  if (Index < 0 || Index > ParamCount()) return {};
  return Arguments()[static_cast<size_t>(Index)];
}

String ExeName() {
  static const String name = [] {
    std::vector<char> buf(4096);
    for (;;) {
      const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
      if (n < 0) return String();
      // readlink neither terminates its result nor reports truncation. A completely filled buffer
      // may hold a cut path, so only a shorter result is accepted; otherwise the buffer doubles.
      if (static_cast<size_t>(n) < buf.size())
        return UTF8ToString(std::string_view(buf.data(), static_cast<size_t>(n)));
      buf.resize(buf.size() * 2);
    }
  }();
  return name;
}

String ExeDir() {
  return ExtractFilePath(ExeName());
}

DWORD GetModuleFileName(Pointer, Char* FileName, DWORD Size) {
  const String name = ExeName();
  if (!FileName || Size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const auto len = static_cast<DWORD>(name.size());
  // The terminating zero needs room too: a path of ten characters fits a Size of 11, while a Size
  // of 10 gets nine characters and the zero.
  if (len < Size) {
    name.copy(FileName, len);
    FileName[len] = 0;
    return len;
  }
  name.copy(FileName, Size - 1);
  FileName[Size - 1] = 0;
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return Size;
}

String GetModuleName(Pointer) {
  return ExeName();
}

String ProgramVersion() {
  return UTF8ToString(KAVRIN_VERSION);
}
