// An executable's version information as a program reads another program's: the file's version record
// found and made into the block that the queries walk. A file either has no block, or a block of the
// size announced whose fixed part, translation and texts the queries find inside it, each text ended
// within the length given.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/runtime/SysUtils.h"
#include "platform/system/WinVer.h"

namespace {

const String& FileName() {
  static const String name = UTF8ToString(
      (std::filesystem::temp_directory_path() / ("kavrin-fuzz-version-" + std::to_string(::getpid())))
          .string());
  return name;
}

// The value a query finds, which lies inside the block; null when it finds none.
const void* Query(const std::vector<Byte>& Block, const Char* What, UINT& Len) {
  LPVOID value = nullptr;
  Len = 0;
  if (!VerQueryValue(Block.data(), What, &value, &Len)) return nullptr;
  const auto* p = static_cast<const Byte*>(value);
  if (p < Block.data() || p + Len > Block.data() + Block.size()) std::abort();
  return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const String& name = FileName();
  {
    std::ofstream out(StringToUTF8(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
  }
  DWORD handle = 1;
  const DWORD size = GetFileVersionInfoSize(name.c_str(), &handle);
  if (handle != 0) std::abort();
  if (size == 0) return 0;
  std::vector<Byte> block(size);
  if (size > 1 && GetFileVersionInfo(name.c_str(), 0, size - 1, block.data())) std::abort();
  if (!GetFileVersionInfo(name.c_str(), 0, size, block.data())) std::abort();
  UINT len = 0;
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Query(block, u"\\", len));
  if (!fixed || len != sizeof(VS_FIXEDFILEINFO) || fixed->dwSignature != 0xFEEF04BD) std::abort();
  if (!Query(block, u"\\VarFileInfo\\Translation", len) || len != sizeof(DWORD)) std::abort();
  for (const Char* text : {u"CompanyName", u"FileVersion", u"ProductName", u"ProductVersion", u"Comments"}) {
    const auto* value =
        static_cast<const Char*>(Query(block, (String(u"\\StringFileInfo\\040904B0\\") + text).c_str(), len));
    if (!value) continue;
    if (len == 0 || value[len - 1] != 0 || std::char_traits<Char>::length(value) != len - 1) std::abort();
  }
  return 0;
}
