// Shared by the tests of the system layer: the helper service program and bounded waits for children.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/runtime/SysUtils.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WaitUntil.h"

namespace systest {

// The helper programs are built beside this test binary.
inline std::string ToolPath(const std::string& Name) {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  std::filesystem::path self(n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string());
  return (self.parent_path() / Name).string();
}
inline std::string ServiceHelper() {
  return ToolPath("kx_test_service");
}
inline String U(const std::string& S) {
  return UTF8ToString(S);
}

using kxtest::WaitUntil;

// The lines the helper service logged (under the test root).
inline std::string HelperLog() {
  std::error_code ec;
  const std::string path = kxtest::TestRoot() + "/kx_test_service.log";
  return std::filesystem::exists(path, ec) ? kxtest::ReadFileBytes(path) : std::string();
}
inline void ClearHelperLog() {
  std::error_code ec;
  std::filesystem::remove(kxtest::TestRoot() + "/kx_test_service.log", ec);
}

} // namespace systest
