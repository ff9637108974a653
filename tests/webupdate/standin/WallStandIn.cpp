// A stand-in for the wallboard in the update tests.
//
//   krx_wall_standin                       appends "ran <version>" to ran.txt beside itself
//   krx_wall_standin update <control file> then runs the update engine over a file location as the
//                                          client does, the client's ExtractSelfExe handing a new
//                                          executable to the update program; ends when it was handed over
//   krx_wall_standin updater               prints where the client looks for the update program
//
// With KRX_STANDIN_STOP=<step>:<file name> the run stops at that step of that file's replacement (1 the
// backup journalled, 2 the old file aside, 3 the new file in place), says "stopped" on its output and
// waits for its input to close, so that a test can kill it there.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "client/UpdateCheck.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/SysUtils.h"
#include "webupdate/AutoUpdate.h"

namespace {

// The version a test patches in a copy of this program: the same length, so the file stays whole.
volatile const char kVersion[] = "KRX-STANDIN-VERSION=1.0.0.0";

std::string Version() {
  std::string v(const_cast<const char*>(kVersion));
  return v.substr(v.find('=') + 1);
}

class TStandInUpdate : public webupdate::TAutoUpdate {
  KX_CLASS(TStandInUpdate, webupdate::TAutoUpdate)
 public:
  bool Closed = false;

 protected:
  void CloseApplication() override { Closed = true; }
  void ReplacementStep(Integer Step, const String& Target) override {
    const char* stop = std::getenv("KRX_STANDIN_STOP");
    if (!stop || std::to_string(Step) + ":" + StringToUTF8(ExtractFileName(Target)) != stop) return;
    std::printf("stopped\n");
    std::fflush(stdout);
    char c;
    while (read(0, &c, 1) > 0) {
    }
  }
};

} // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "updater") {
    std::printf("%s\n", NativePath(dorvex::UpdateProgramName()).c_str());
    return 0;
  }
  std::string ran = NativePath(ExtractFileDir(ExeName())) + "/ran.txt";
  if (FILE* f = std::fopen(ran.c_str(), "a")) {
    std::fprintf(f, "ran %s\n", Version().c_str());
    std::fclose(f);
  }
  if (mode != "update" || argc < 3) return 0;
  TStandInUpdate* engine = New<TStandInUpdate>(nullptr);
  engine->SetUpdateType(webupdate::fileUpdate);
  engine->SetURL(UTF8ToString(argv[2]));
  engine->SetUpdateUpdate(webupdate::auuSilent);
  engine->SetExtractCAB(true);
  engine->SetOnExtractSelfExe(dorvex::ExtractSelfExe);
  engine->DoUpdate(true);
  bool closed = engine->Closed;
  engine->Free();
  std::printf(closed ? "handed over\n" : "kept running\n");
  return closed ? 0 : 3;
}
