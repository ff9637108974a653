// Main of every test binary: runs the tests under a fresh temporary KAVRIN_ROOT, removed afterwards, with
// visual styles on whatever the environment says (tests that need them off switch them). The wallboard's
// update check goes to a closed local port unless a test names its own server: no test reaches the network.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdlib.h>
#include <string>

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::string tmpl = (fs::temp_directory_path() / "kavrin-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return 2;
  setenv("KAVRIN_ROOT", tmpl.c_str(), 1);
  setenv("KAVRIN_HEADLESS", "1", 1);
  setenv("KAVRIN_VISUAL_STYLES", "1", 1);
  setenv("KAVRIN_UPDATE_HOST", "127.0.0.1:9", 1);
  ::testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  std::error_code ec;
  fs::remove_all(tmpl, ec);
  return rc;
}
