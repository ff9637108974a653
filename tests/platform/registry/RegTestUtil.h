// Small helpers shared by the registry tests.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/registry/WinReg.h"
#include "tests/support/TestSupport.h"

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

// A helper program of the tests: in the test tool folder, else beside the test binary.
inline std::string ToolPath(const std::string& Name) {
  std::string p = kxtest::TestToolDir() + "/" + Name;
  if (std::filesystem::exists(p)) return p;
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / Name).string();
}

// A program started with pipes on its standard input, output and error.
struct TChild {
  pid_t Pid = -1;
  int In = -1, Out = -1, Err = -1;
};

inline TChild StartProgram(const std::string& Path, const std::vector<std::string>& Args) {
  int in[2], out[2], err[2];
  if (pipe(in) || pipe(out) || pipe(err)) return {};
  TChild c;
  c.Pid = fork();
  if (c.Pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
      close(fd);
    std::vector<char*> argv{const_cast<char*>(Path.c_str())};
    for (const std::string& a : Args)
      argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(Path.c_str(), argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  c.In = in[1];
  c.Out = out[0];
  c.Err = err[0];
  return c;
}

// Reads up to end of file, or up to and including the first line feed when Line is set.
inline std::string ReadFd(int Fd, bool Line = false) {
  std::string s;
  char ch;
  while (read(Fd, &ch, 1) == 1) {
    s += ch;
    if (Line && ch == '\n') break;
  }
  return s;
}

// The exit code, or 128 + the signal that ended the program.
inline int WaitExit(pid_t Pid) {
  int status = 0;
  if (waitpid(Pid, &status, 0) != Pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct TRunResult {
  int Code = -1;
  std::string Out, Err;
};

// Runs a program to its end with the given standard input.
inline TRunResult RunProgram(const std::string& Path, const std::vector<std::string>& Args,
                             const std::string& Input = std::string()) {
  TChild c = StartProgram(Path, Args);
  TRunResult r;
  if (c.Pid <= 0) return r;
  std::signal(SIGPIPE, SIG_IGN);
  if (!Input.empty() && write(c.In, Input.data(), Input.size()) < 0) r.Err = "stdin write failed";
  close(c.In);
  r.Out = ReadFd(c.Out);
  r.Err += ReadFd(c.Err);
  close(c.Out);
  close(c.Err);
  r.Code = WaitExit(c.Pid);
  return r;
}

} // namespace regtest
