// The parameters of a replacement command ("<REPLACE>" target|source|sender) as the service splits them,
// and the check of where its paths lead. A "%" in the input stands for the scratch folder, which holds
// allowed/ (with links out of it, within it, absolute and looping) and outside/. Parameters split into
// three parts or none, and the three, joined again, split the same; a path the check lets through is
// the physical path (no link, ".", or ".." left in it) of a place inside an allowed folder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "service/KavrinUpdaterService.h"
#include "service/SafeFiles.h"
#include "tests/fuzz/FuzzAllocator.h"

namespace {

namespace fs = std::filesystem;

std::string Scratch;

void Setup() {
  Scratch = (fs::temp_directory_path() / ("kavrin-fuzz-replace-" + std::to_string(::getpid()))).string();
  fs::remove_all(Scratch);
  fs::create_directories(Scratch + "/allowed/sub");
  fs::create_directories(Scratch + "/outside");
  std::ofstream(Scratch + "/allowed/app.exe") << "app";
  std::ofstream(Scratch + "/outside/secret") << "secret";
  fs::create_directory_symlink("../outside", Scratch + "/allowed/out");
  fs::create_directory_symlink(Scratch + "/outside", Scratch + "/allowed/abs");
  fs::create_directory_symlink("sub", Scratch + "/allowed/in");
  fs::create_symlink("loop", Scratch + "/allowed/loop");
  fs::create_symlink("../outside/secret", Scratch + "/allowed/secret.exe");
}

String Substituted(const std::uint8_t* Data, std::size_t Size) {
  std::string s;
  for (std::size_t i = 0; i < Size; ++i)
    if (Data[i] == '%')
      s += Scratch;
    else
      s += static_cast<char>(Data[i]);
  return UTF8ToString(s);
}

void CheckPlace(const String& Path) {
  const std::vector<String> folders = {UTF8ToString(Scratch + "/allowed"),
                                       UTF8ToString(Scratch + "/allowed/sub")};
  String resolved;
  if (!quilmar::ResolveInside(folders, Path, resolved)) return;
  const fs::path native(StringToUTF8(resolved));
  std::error_code ec;
  if (fs::weakly_canonical(native, ec) != native || ec) std::abort();
  const std::string allowed = Scratch + "/allowed/";
  if (native.string().compare(0, allowed.size(), allowed) != 0 || native.string().size() == allowed.size())
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Scratch.empty()) Setup();
  const String params = Substituted(Data, Size);
  String target, source, sender;
  if (!quilmar::SplitReplaceParams(params, target, source, sender)) {
    if (!target.empty() || !source.empty() || !sender.empty()) std::abort();
    return 0;
  }
  TOwned<TStringList> parts = MakeOwned<TStringList>();
  parts->SetDelimiter(u'|');
  parts->SetQuoteChar(u'"');
  parts->SetStrictDelimiter(true);
  parts->Add(target);
  parts->Add(source);
  parts->Add(sender);
  String again[3];
  if (!quilmar::SplitReplaceParams(parts->DelimitedText(), again[0], again[1], again[2]) ||
      again[0] != target || again[1] != source || again[2] != sender)
    std::abort();
  CheckPlace(target);
  CheckPlace(target + u".bak");
  CheckPlace(source);
  return 0;
}
