// Registry writer for the store tests, run as its own process.
//
//   test_registry_writer write <key> <prefix> <count>
//     Under HKEY_CURRENT_USER\<key>: sets <prefix><i> = i (REG_DWORD) and "Last" = <prefix> for every i,
//     and creates the subkey <prefix>Sub<i mod 10>. Exit 0 when every call succeeded.
//   test_registry_writer hang <key> <count>
//     Sets Committed<i> = i for i < count, then starts one more write ("Uncommitted") and, inside its
//     transaction, prints "in-transaction" and waits for ever (the test kills it there).
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "platform/registry/RegistryStore.h"
#include "platform/registry/WinReg.h"
#include "platform/runtime/SysUtils.h"

namespace {

int Fail(const char* What, LONG Code) {
  std::fprintf(stderr, "%s failed: %ld\n", What, static_cast<long>(Code));
  return 1;
}

LONG SetDword(HKEY Key, const String& Name, DWORD Value) {
  return RegSetValueEx(Key, Name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&Value), sizeof Value);
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const std::string mode = argv[1];
  const String key = UTF8ToString(argv[2]);
  HKEY k = nullptr;
  LONG r =
      RegCreateKeyEx(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr);
  if (r != ERROR_SUCCESS) return Fail("create", r);

  if (mode == "write" && argc == 5) {
    const String prefix = UTF8ToString(argv[3]);
    const int count = std::atoi(argv[4]);
    for (int i = 0; i < count; ++i) {
      if ((r = SetDword(k, prefix + IntToStr(i), static_cast<DWORD>(i))) != ERROR_SUCCESS)
        return Fail("set", r);
      const String last = prefix;
      r = RegSetValueEx(k, u"Last", 0, REG_SZ, reinterpret_cast<const BYTE*>(last.c_str()),
                        static_cast<DWORD>((last.size() + 1) * sizeof(Char)));
      if (r != ERROR_SUCCESS) return Fail("set Last", r);
      HKEY sub = nullptr;
      const String subName = prefix + u"Sub" + IntToStr(i % 10);
      r = RegCreateKeyEx(k, subName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr);
      if (r != ERROR_SUCCESS) return Fail("create sub", r);
      RegCloseKey(sub);
    }
    RegCloseKey(k);
    return 0;
  }

  if (mode == "hang") {
    const int count = std::atoi(argv[3]);
    for (int i = 0; i < count; ++i)
      if ((r = SetDword(k, u"Committed" + IntToStr(i), static_cast<DWORD>(i))) != ERROR_SUCCESS)
        return Fail("set", r);
    kxreg::SetCommitHook([] {
      std::fputs("in-transaction\n", stdout);
      std::fflush(stdout);
      for (;;)
        pause();
    });
    SetDword(k, u"Uncommitted", 1);
    return 3; // not reached
  }
  return 2;
}
