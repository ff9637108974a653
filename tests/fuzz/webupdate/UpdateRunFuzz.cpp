// The update run on arbitrary control files, over a file location: every program it would start and
// every file it would put in place is recorded instead, and must lie below the root that holds the
// prefix-named folders and the application's folder, or in the running program's own folder.
// What's-new and agreement texts are shown in their dialogs, which answer OK at once.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/forms/StdCtrls.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/SysUtils.h"
#include "tests/fuzz/FuzzAllocator.h"
#include "webupdate/AuDialogs.h"
#include "webupdate/AutoUpdate.h"

namespace {

const std::string& Folder() {
  static const std::string dir = [] {
    std::string d = std::filesystem::temp_directory_path() / ("kavrin-fuzz-run-" + std::to_string(getpid()));
    std::filesystem::create_directories(d + "/root/app");
    std::filesystem::create_directories(d + "/root/tmp");
    std::filesystem::create_directories(d + "/src");
    std::ofstream(d + "/src/a.txt") << "a";
    std::ofstream(d + "/src/b.exe") << "b";
    setenv("KAVRIN_ROOT", (d + "/root").c_str(), 1);
    setenv("KAVRIN_HEADLESS", "1", 1); // the what's-new and agreement dialogs are made
    // Control files name their downloads relative to this folder ("src/a.txt").
    std::filesystem::current_path(d);
    return d;
  }();
  return dir;
}

std::string Normal(const String& Path) {
  return std::filesystem::path(NativePath(ExpandFileName(Path))).lexically_normal().string();
}

// Below the root, or in the running program's own folder (and below it), which a run may update too.
void MustBeInside(const String& Path, const char* What) {
  const std::string p = Normal(Path);
  static const std::string root = Folder() + "/root/";
  static const std::string own = Normal(ExtractFileDir(ExeName())) + "/";
  if (p.compare(0, root.size(), root) != 0 && p.compare(0, own.size(), own) != 0) {
    std::fprintf(stderr, "%s outside the allowed folders: %s\n", What, p.c_str());
    std::abort();
  }
}

class TRecordingRun : public webupdate::TAutoUpdate {
  KX_CLASS(TRecordingRun, webupdate::TAutoUpdate)
 public:
  String ConvertPrefix(const String& Prefix) override {
    if (Prefix == u"APP") return UTF8ToString(Folder() + "/root/app");
    if (Prefix == u"TMP") return UTF8ToString(Folder() + "/root/tmp");
    return Inherited::ConvertPrefix(Prefix);
  }

 protected:
  bool AskYesNo(const String&) override { return true; }
  void ShowInfo(const String&) override {}
  void ShowErrorMessage(const String&) override {}
  bool StartProgram(const String& Program, const std::vector<String>&) override {
    MustBeInside(Program, "program");
    return true;
  }
  Integer RunProgram(const String& Program, const std::vector<String>&, Cardinal) override {
    MustBeInside(Program, "program");
    return 0;
  }
  void CloseApplication() override {}
  // The dialogs are made with their texts and answered at once: OK, with the agreement accepted.
  Integer RunDialog(TForm* Dialog) override {
    if (auto* d = dynamic_cast<webupdate::TAuTextDialog*>(Dialog); d && d->AcceptButton)
      d->AcceptButton->SetChecked(true);
    return mrOk;
  }
  bool ReplaceKeepingBackup(const String& New, const String& Target) override {
    if (!InsideAllowedFolders(Target)) return Inherited::ReplaceKeepingBackup(New, Target); // refuses
    MustBeInside(Target, "file");
    DeleteFile(New);
    return true;
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string& dir = Folder();
  static const std::string control = dir + "/src/ctl.inf";
  if (std::FILE* out = std::fopen(control.c_str(), "wb")) {
    if (Size > 0) std::fwrite(Data, 1, Size, out);
    std::fclose(out);
  }
  // A new engine for each input, so that making and freeing it (its dialogs included) is fuzzed too.
  auto* au = New<TRecordingRun>(nullptr);
  au->SetUpdateType(webupdate::fileUpdate);
  au->SetUseWinTempDir(false);
  au->SetTempDirectory(UTF8ToString(dir + "/root/tmp"));
  au->SetURL(UTF8ToString(dir + "/src/ctl.inf"));
  au->SetUpdateUpdate(webupdate::auuSilent);
  au->SetExtractCAB(true);
  au->SetApplyPatch(Size % 2 == 0);
  au->SetOnExtractSelfExe([](TObject*, const String& F) {
    MustBeInside(F, "new executable");
    return true;
  });
  au->DoUpdate(false);
  au->Free();
  // The application folder starts empty; most inputs leave nothing in it, and removing an empty folder
  // tells so at less cost than listing it.
  static const std::filesystem::path app = dir + "/root/app";
  std::error_code ec;
  if (!std::filesystem::remove(app, ec)) std::filesystem::remove_all(app);
  std::filesystem::create_directories(app);
  // Every run appends to the program's log (a few hundred bytes); it starts again once past 1 MB
  // instead of growing by tens of megabytes in a few minutes (looked at every 64 inputs).
  static const std::string log = NativePath(webupdate::AuLogFilePath());
  static unsigned runs = 0;
  if (++runs % 64 == 0 && std::filesystem::file_size(log, ec) > (1u << 20) && !ec)
    std::filesystem::remove(log, ec);
  return 0;
}
