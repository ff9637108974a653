/*
 * Gives tests their folders, whole-file reading and writing, facts about PDF files and a temporary
 * time zone. The test root is read from the environment once and kept, while the build tree is
 * worked out on each call and the program and tool folders are derived from it.
 */
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace kxtest {

const std::string& TestRoot() {
  // Later changes to KAVRIN_ROOT have no effect once this has succeeded; after a throw the next
  // call tries again.
  static const std::string root = [] {
    const char* r = std::getenv("KAVRIN_ROOT");
    if (!r) throw std::runtime_error("KAVRIN_ROOT is not set");
    return std::string(r);
  }();
  return root;
}

std::string MakeTempDir(const std::string& Name) {
  fs::path p = fs::path(TestRoot()) / "tmp-tests" / Name;
  // A second call with the same name empties the folder the first one returned.
  fs::remove_all(p);
  fs::create_directories(p);
  return p.string();
}

// The build tree: KAVRIN_TEST_BUILD under CTest, else the folder above the test binary's own.
std::string TestBuildDir() {
  if (const char* v = std::getenv("KAVRIN_TEST_BUILD")) return v;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Two steps up: build/tests/some_test gives build. An unreadable link gives the current folder.
  return ec ? std::string(".") : exe.parent_path().parent_path().string();
}

std::string ProgramDir() {
  return TestBuildDir() + "/bin";
}
std::string TestToolDir() {
  return TestBuildDir() + "/tests";
}

void WriteFileBytes(const std::string& Path, const std::string& Bytes) {
  std::ofstream f(Path, std::ios::binary | std::ios::trunc);
  f.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  // Also catches a failed open, since writing to an unopened stream leaves it failed.
  if (!f) throw std::runtime_error("cannot write " + Path);
}

std::vector<std::string> FolderNames(const std::string& Dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(Dir))
    names.push_back(e.path().filename().string());
  // Directory iteration has no specified order.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadFileBytes(const std::string& Path) {
  std::ifstream f(Path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + Path);
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::string PdfInfo(const std::string& Path) {
  std::string out;
  // Error output is merged in, so a failed run returns its message as the report.
  FILE* p = popen(("pdfinfo '" + Path + "' 2>&1").c_str(), "r");
  if (!p) return out;
  char buf[256];
  while (fgets(buf, sizeof buf, p))
    out += buf;
  pclose(p);
  return out;
}

std::string PdfField(const std::string& Info, const std::string& Name) {
  std::size_t at = Info.find(Name + ":");
  if (at == std::string::npos) return "";
  // Skips the padding after the colon: "Pages:   3" gives "3", and a line with nothing after the
  // colon gives an empty string.
  std::size_t start = Info.find_first_not_of(' ', at + Name.size() + 1);
  return Info.substr(start, Info.find('\n', start) - start);
}

TTimeZoneGuard::TTimeZoneGuard(const char* Zone) {
  const char* old = std::getenv("TZ");
  // Remembers whether TZ was set at all, so the destructor can tell an empty value from an unset
  // one.
  FHad = old != nullptr;
  if (FHad) FOld = old;
  setenv("TZ", Zone, 1);
  tzset();
}

TTimeZoneGuard::~TTimeZoneGuard() {
  if (FHad)
    setenv("TZ", FOld.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

} // namespace kxtest
