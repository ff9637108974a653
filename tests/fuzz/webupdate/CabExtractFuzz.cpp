// Cabinet and LZ expansion of corrupt input: nothing may crash, and nothing may land outside the folder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
  std::ofstream out(Path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  namespace fs = std::filesystem;
  const std::string& dir = Folder();
  fs::remove_all(dir + "/work");
  fs::create_directories(dir + "/work/out");
  WriteFile(dir + "/work/in.cab", Data, Size);
  webupdate::CabExtract(UTF8ToString(dir + "/work/in.cab"), UTF8ToString(dir + "/work/out"));
  WriteFile(dir + "/work/in.da_", Data, Size);
  webupdate::ExpandFile(UTF8ToString(dir + "/work/in.da_"));
  // Everything extracted stays below the folder.
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename() != "work" && e.path().filename() != "root") std::abort();
  for (const auto& e : fs::directory_iterator(dir + "/work")) {
    std::string name = e.path().filename().string();
    // The expanded file takes the name in.da plus the character the LZ header gives.
    if (name != "out" && name != "in.cab" && name.rfind("in.da", 0) != 0) std::abort();
    if (name.size() > 6) std::abort();
  }
  return 0;
}
