// Small helpers shared by the registry tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/registry/WinReg.h"

namespace regtest {

// Every test starts on empty stores.
class FreshStores : public ::testing::Test {
 protected:
  void SetUp() override {
    KxRegCloseStores();
    std::filesystem::remove_all(KxRegStoreFolder());
  }
  void TearDown() override { KxRegCloseStores(); }
};

inline HKEY CreateKey(HKEY Root, const String& Path, REGSAM Access = KEY_ALL_ACCESS) {
  HKEY k = nullptr;
  EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyEx(Root, Path.c_str(), 0, nullptr, 0, Access, nullptr, &k, nullptr));
  return k;
}

inline LONG SetSz(HKEY Key, const String& Name, const String& Text, DWORD Type = REG_SZ) {
  return RegSetValueEx(Key, Name.c_str(), 0, Type, reinterpret_cast<const BYTE*>(Text.c_str()),
                       static_cast<DWORD>((Text.size() + 1) * sizeof(Char)));
}

inline LONG SetDword(HKEY Key, const String& Name, DWORD Value) {
  return RegSetValueEx(Key, Name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&Value), sizeof Value);
}

// The raw bytes and type of a value; ERROR_* on failure.
inline LONG Query(HKEY Key, const String& Name, DWORD& Type, std::string& Data) {
  DWORD size = 0;
  LONG r = RegQueryValueEx(Key, Name.c_str(), nullptr, &Type, nullptr, &size);
  if (r != ERROR_SUCCESS) return r;
  Data.assign(size, '\0');
  return RegQueryValueEx(Key, Name.c_str(), nullptr, &Type, reinterpret_cast<LPBYTE>(Data.data()), &size);
}

inline String SzOf(const std::string& Data) {
  String s(Data.size() / sizeof(Char), u'\0');
  std::memcpy(s.data(), Data.data(), s.size() * sizeof(Char));
  while (!s.empty() && s.back() == u'\0')
    s.pop_back();
  return s;
}

} // namespace regtest
