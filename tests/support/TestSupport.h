// Helpers shared by the test binaries.
#pragma once

#include <string>
#include <vector>

namespace kxtest {

// A path below the source tree's root, from a path relative to it ("resources/skins").
std::string SourcePath(const std::string& Relative);

// The temporary root this test process runs under (KAVRIN_ROOT points here).
const std::string& TestRoot();
// A fresh, empty folder below the test root.
std::string MakeTempDir(const std::string& Name);
// The build tree the tests run from.
std::string TestBuildDir();
// Folder of the built programs (build/bin) and of the test binaries and their helper programs.
std::string ProgramDir();
std::string TestToolDir();
// Writes and reads a whole file as bytes.
void WriteFileBytes(const std::string& Path, const std::string& Bytes);
std::string ReadFileBytes(const std::string& Path);
// The names in a folder, sorted.
std::vector<std::string> FolderNames(const std::string& Dir);
// What pdfinfo reports about a PDF file, and the value of one "Name: value" line of that report (empty
// when it has none).
std::string PdfInfo(const std::string& Path);
std::string PdfField(const std::string& Info, const std::string& Name);

// Sets the process's time zone (a TZ value such as "UTC0") for one test and restores it afterwards.
class TTimeZoneGuard {
 public:
  explicit TTimeZoneGuard(const char* Zone);
  ~TTimeZoneGuard();
  TTimeZoneGuard(const TTimeZoneGuard&) = delete;
  TTimeZoneGuard& operator=(const TTimeZoneGuard&) = delete;

 private:
  bool FHad = false;
  std::string FOld;
};

} // namespace kxtest

#ifdef KAVRIN_TEST_FOLDER
// The golden/ folder beside the test program's sources.
#define KAVRIN_GOLDEN_DIR (::kxtest::SourcePath(KAVRIN_TEST_FOLDER "/golden"))
#endif
