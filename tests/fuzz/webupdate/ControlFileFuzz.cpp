// The control-file reader on arbitrary bytes: fetch from a file location, version check, file list.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/runtime/SysUtils.h"
#include "webupdate/AutoUpdate.h"

namespace {

const std::string& Folder() {
  static const std::string dir = [] {
    std::string d = std::filesystem::temp_directory_path() / ("kavrin-fuzz-ctl-" + std::to_string(getpid()));
    std::filesystem::create_directories(d + "/tmp");
    setenv("KAVRIN_ROOT", (d + "/root").c_str(), 1);
    return d;
  }();
  return dir;
}

} // namespace

// Each input makes and frees many short-lived buffers and strings. With the default quarantine of
// 256 MB every allocation lands on memory untouched for many inputs (a page fault and a fill each); 16 MB
// still keeps what the last few dozen inputs freed poisoned. Memory freed stays with the allocator rather
// than going back to the system every few seconds, to be faulted in again page by page. The environment's
// options come first.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16:allocator_release_to_os_interval_ms=-1";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string& dir = Folder();
  static const std::string control = dir + "/ctl.inf";
  if (std::FILE* out = std::fopen(control.c_str(), "wb")) {
    if (Size > 0) std::fwrite(Data, 1, Size, out);
    std::fclose(out);
  }
  auto* au = New<webupdate::TAutoUpdate>(nullptr);
  au->SetUpdateType(webupdate::fileUpdate);
  au->SetUseWinTempDir(false);
  au->SetTempDirectory(UTF8ToString(dir + "/tmp"));
  au->SetURL(UTF8ToString(dir + "/ctl.inf"));
  au->SetSignatureCheck(Size % 2 == 0);
  au->SetUseCRC32(Size % 3 == 0);
  au->SetVersionCheck(Size % 5 == 0 ? webupdate::vcAlways : webupdate::vcUpdateOnly);
  if (au->StartConnection() == 0 && au->GetControlFile() != 4) {
    au->DoVersionCheck();
    if (au->GetFileDetails() > 0) au->ProcessFileDetails();
  }
  au->StopConnection();
  au->Free();
  return 0;
}
