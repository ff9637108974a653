// Cabinet and LZ expansion of corrupt input: nothing may crash, and nothing may land outside the folder.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/runtime/SysUtils.h"
#include "webupdate/AutoUpdate.h"
#include "webupdate/cabfdi.h"

namespace {

const std::string& Folder() {
  static const std::string dir = [] {
    std::string d = std::filesystem::temp_directory_path() / ("kavrin-fuzz-cab-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    setenv("KAVRIN_ROOT", (d + "/root").c_str(), 1);
    return d;
  }();
  return dir;
}

void WriteFile(const std::string& Path, const std::uint8_t* Data, std::size_t Size) {
  if (std::FILE* out = std::fopen(Path.c_str(), "wb")) {
    if (Size > 0) std::fwrite(Data, 1, Size, out);
    std::fclose(out);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  namespace fs = std::filesystem;
  const std::string& dir = Folder();
  static const std::string work = dir + "/work", out = work + "/out", cab = work + "/in.cab",
                           packed = work + "/in.da_";
  static const bool made = fs::create_directories(out);
  (void)made;
  WriteFile(cab, Data, Size);
  webupdate::CabExtract(UTF8ToString(cab), UTF8ToString(out));
  WriteFile(packed, Data, Size);
  webupdate::ExpandFile(UTF8ToString(packed));
  // Everything extracted stays below the folder.
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename() != "work" && e.path().filename() != "root") std::abort();
  for (const auto& e : fs::directory_iterator(work)) {
    std::string name = e.path().filename().string();
    // The expanded file takes the name in.da plus the character the LZ header gives: one character,
    // written in UTF-8 with up to three bytes (a character of the ANSI code page).
    if (name != "out" && name != "in.cab" && name.rfind("in.da", 0) != 0) std::abort();
    std::size_t characters = 0;
    for (std::size_t i = 5; i < name.size(); ++i)
      if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) ++characters;
    if (name.rfind("in.da", 0) == 0 && characters > 1) std::abort();
    if (name != "out" && name != "in.cab" && name != "in.da_") fs::remove_all(e.path());
  }
  // The next input starts with an empty output folder.
  if (!fs::is_empty(out)) {
    fs::remove_all(out);
    fs::create_directories(out);
  }
  return 0;
}
