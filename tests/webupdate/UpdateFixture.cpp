#include "tests/webupdate/UpdateFixture.h"

#include <cstdlib>
#include <filesystem>

namespace wutest {

std::vector<std::string> UpdateTest::TempFiles() const {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(Temp))
    names.push_back(e.path().filename().string());
  return names;
}

void UpdateTest::Write(const std::string& Name, const std::string& Bytes) const {
  std::filesystem::create_directories(std::filesystem::path(Dir + "/" + Name).parent_path());
  kxtest::WriteFileBytes(Dir + "/" + Name, Bytes);
}

void UpdateTest::MakeDir(const std::string& Name) const {
  std::filesystem::create_directories(Dir + "/" + Name);
}

int Shell(const std::string& Dir, const std::string& Command) {
  std::string line = "cd '" + Dir + "' && " + Command + " >/dev/null 2>&1";
  int rc = std::system(line.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

} // namespace wutest
