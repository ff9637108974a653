// The update journal as the next run reads it (putting back targets a killed run left half replaced)
// and as a run that succeeded reads it to drop its backups. The journal lies in the temporary folder,
// where others may write: whatever it names, no file outside the allowed folders (here the application
// folder and the temporary folder, below the path root) is renamed, deleted or made, and inside them
// only backups go. Relative paths in the input start from the scratch folder, which holds root/ and
// out/.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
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

// The folders the checks look at are watched: a run that makes, changes, moves or removes nothing in
// them leaves them as the last check found them, so only a run that did is checked (and put right)
// again by listing them. The application folder is told apart, since only it is put right.
int Notify = -1;
int AppWatch = -1;

struct TSeen {
  bool Any = false;
  bool App = false;
};

// What happened in the watched folders since the last call. Without a watch (or when events were lost)
// everything counts as changed.
TSeen Seen() {
  if (Notify < 0) return {true, true};
  TSeen seen;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(Notify, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      seen.Any = true;
      if (event->wd == AppWatch || (event->mask & IN_Q_OVERFLOW) != 0) seen.App = true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return seen;
}

void Watch() {
  Notify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (Notify < 0) return;
  const std::uint32_t mask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_ATTRIB |
                             IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
  for (const char* dir : {"", "/root", "/out"})
    if (::inotify_add_watch(Notify, (Scratch + dir).c_str(), mask) < 0) std::abort();
  AppWatch = ::inotify_add_watch(Notify, (Scratch + "/root/app").c_str(), mask);
  if (AppWatch < 0) std::abort();
}

void Write(const std::string& Path, const std::uint8_t* Data, std::size_t Size) {
  if (std::FILE* out = std::fopen(Path.c_str(), "wb")) {
    if (Size > 0) std::fwrite(Data, 1, Size, out);
    std::fclose(out);
  }
}

void Write(const std::string& Path, const std::string& Content) {
  Write(Path, reinterpret_cast<const std::uint8_t*>(Content.data()), Content.size());
}

// A fixture file as it was made: a file renamed over it, rewritten or made again differs.
struct TMark {
  ino_t Inode = 0;
  off_t Size = -1;
  timespec Modified{};
};
std::map<std::string, TMark> Marks;

bool MarkOf(const std::string& Name, TMark& Mark) {
  struct stat st {};
  if (::lstat((Scratch + "/" + Name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  Mark = {st.st_ino, st.st_size, st.st_mtim};
  return true;
}

void Make(const std::string& Name) {
  Write(Scratch + "/" + Name, kFiles.at(Name));
  if (!MarkOf(Name, Marks[Name])) std::abort();
}

// Whether a fixture file is there as it was made.
bool AsMade(const std::string& Name) {
  TMark now;
  const TMark& made = Marks[Name];
  return MarkOf(Name, now) && now.Inode == made.Inode && now.Size == made.Size &&
         now.Modified.tv_sec == made.Modified.tv_sec && now.Modified.tv_nsec == made.Modified.tv_nsec;
}

void Setup() {
  Scratch = (fs::temp_directory_path() / ("kavrin-fuzz-journal-" + std::to_string(::getpid()))).string();
  fs::create_directories(Scratch + "/root/tmp");
  fs::create_directories(Scratch + "/root/app");
  fs::create_directories(Scratch + "/out");
  for (const auto& [name, content] : kFiles)
    Make(name);
  setenv("KAVRIN_ROOT", (Scratch + "/root").c_str(), 1);
  fs::current_path(Scratch);
  Run = New<TJournalRun>(nullptr);
  Run->App = UTF8ToString(Scratch + "/root/app");
  Run->Tmp = UTF8ToString(Scratch + "/root/tmp");
  Run->SetUseWinTempDir(false);
  Run->SetTempDirectory(Run->Tmp);
  Watch();
}

// The fixture as it was, and nothing else below the scratch folder but the temporary folder. Check
// has found out/ as it was; inside the application folder, what a run removed or made is put right.
void Reset() {
  for (const auto& e : fs::directory_iterator(Scratch + "/root/app")) {
    const std::string name = "root/app/" + e.path().filename().string();
    if (!kFiles.count(name) || !AsMade(name)) fs::remove_all(e.path());
  }
  for (const auto& [name, content] : kFiles)
    if (name.rfind("root/app/", 0) == 0 && !AsMade(name)) Make(name);
}

void Fail(const std::string& What) {
  std::fprintf(stderr, "journal: %s\n", What.c_str());
  std::abort();
}

void Check() {
  // Outside: every file as it was, no other file.
  std::size_t outside = 0;
  for (const auto& e : fs::directory_iterator(Scratch + "/out")) {
    const std::string name = "out/" + e.path().filename().string();
    if (!kFiles.count(name) || !AsMade(name)) Fail(name + " changed or made outside");
    ++outside;
  }
  if (outside != 3) Fail("a file outside went");
  for (const auto& e : fs::directory_iterator(Scratch))
    if (e.path().filename() != "out" && e.path().filename() != "root") Fail(e.path().string() + " made");
  // Inside: only backups go; what is not a backup stays.
  if (!AsMade("root/app/settings.ini")) Fail("settings.ini changed");
  if (::access((Scratch + "/root/app/a.txt").c_str(), F_OK) != 0) Fail("a.txt went");
}

} // namespace

// Each input makes and frees many short-lived buffers and strings. With the default quarantine of
// 256 MB every allocation lands on memory untouched for many inputs (a page fault and a fill each); 16 MB
// still keeps what the last few dozen inputs freed poisoned. The environment's options come first.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (!Run) Setup();
  const std::string journal = Scratch + "/root/tmp/AUPDATE.BAK";
  Write(journal, Data, Size);
  Run->RecoverReplacements();
  const TSeen recovered = Seen();
  if (recovered.Any) Check();
  Write(journal, Data, Size);
  Run->DropBackups();
  const TSeen dropped = Seen();
  if (dropped.Any) Check();
  fs::remove(journal);
  if (recovered.App || dropped.App) {
    Reset();
    Seen(); // what Reset itself did
  }
  return 0;
}
