// The update journal as the next run reads it (putting back targets a killed run left half replaced)
// and as a run that succeeded reads it to drop its backups. The journal lies in the temporary folder,
// where others may write: whatever it names, no file outside the allowed folders (here the application
// folder and the temporary folder, below the path root) is renamed, deleted or made, and inside them
// only backups go. Relative paths in the input start from the scratch folder, which holds root/ and
// out/.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "platform/runtime/SysUtils.h"
#include "webupdate/AutoUpdate.h"

namespace {

namespace fs = std::filesystem;

class TJournalRun : public webupdate::TAutoUpdate {
  KX_CLASS(TJournalRun, webupdate::TAutoUpdate)
 public:
  using TAutoUpdate::DropBackups;
  String App, Tmp;
  String ConvertPrefix(const String& Prefix) override {
    if (Prefix == u"APP") return App;
    if (Prefix == u"TMP") return Tmp;
    return Inherited::ConvertPrefix(Prefix);
  }
};

// Each fixture file and its content, from the scratch folder.
const std::map<std::string, std::string> kFiles = {
    {"root/app/a.txt", "a"},
    {"root/app/a.txt.aubak", "A"},
    {"root/app/b.txt.aubak", "B"},
    {"root/app/settings.ini", "s"},
    {"out/x.txt", "x"},
    {"out/x.txt.aubak", "X"},
    {"out/y.txt.aubak", "Y"},
};

std::string Scratch;
TJournalRun* Run = nullptr;

void Setup() {
  Scratch = (fs::temp_directory_path() / ("kavrin-fuzz-journal-" + std::to_string(::getpid()))).string();
  fs::create_directories(Scratch + "/root/tmp");
  setenv("KAVRIN_ROOT", (Scratch + "/root").c_str(), 1);
  fs::current_path(Scratch);
  Run = New<TJournalRun>(nullptr);
  Run->App = UTF8ToString(Scratch + "/root/app");
  Run->Tmp = UTF8ToString(Scratch + "/root/tmp");
  Run->SetUseWinTempDir(false);
  Run->SetTempDirectory(Run->Tmp);
}

void Write(const std::string& Path, const std::uint8_t* Data, std::size_t Size) {
  std::ofstream out(Path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
}

std::string Read(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The fixture as it was, and nothing else below the scratch folder but the temporary folder.
void Reset() {
  fs::remove_all(Scratch + "/out");
  fs::remove_all(Scratch + "/root/app");
  fs::create_directories(Scratch + "/out");
  fs::create_directories(Scratch + "/root/app");
  for (const auto& [name, content] : kFiles)
    Write(Scratch + "/" + name, reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
}

void Fail(const std::string& What) {
  std::fprintf(stderr, "journal: %s\n", What.c_str());
  std::abort();
}

void Check() {
  // Outside: every file as it was, no other file.
  std::size_t outside = 0;
  for (const auto& e : fs::recursive_directory_iterator(Scratch + "/out")) {
    const std::string name = "out/" + fs::relative(e.path(), Scratch + "/out").string();
    const auto f = kFiles.find(name);
    if (f == kFiles.end() || Read(e.path()) != f->second) Fail(name + " changed or made outside");
    ++outside;
  }
  if (outside != 3) Fail("a file outside went");
  for (const auto& e : fs::directory_iterator(Scratch))
    if (e.path().filename() != "out" && e.path().filename() != "root") Fail(e.path().string() + " made");
  // Inside: only backups go; what is not a backup stays.
  if (Read(Scratch + "/root/app/settings.ini") != "s") Fail("settings.ini changed");
  if (!fs::exists(Scratch + "/root/app/a.txt")) Fail("a.txt went");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (!Run) Setup();
  Reset();
  const std::string journal = Scratch + "/root/tmp/AUPDATE.BAK";
  Write(journal, Data, Size);
  Run->RecoverReplacements();
  Check();
  Write(journal, Data, Size);
  Run->DropBackups();
  Check();
  fs::remove(journal);
  return 0;
}
