// The lines an X11 test and the probe program it runs on its X server exchange: the probe says a word and
// its numbers on a line of its standard output, flushed at once; the test reads the numbers back.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>

namespace kxtest {

// One line on standard output, flushed (the test reads it at once).
inline void ProbeSay(const std::string& ALine) {
  std::printf("%s\n", ALine.c_str());
  std::fflush(stdout);
}

// "<x> <y>", as probes say points and xdotool takes them.
inline std::string PointText(int X, int Y) {
  return std::to_string(X) + " " + std::to_string(Y);
}

// The point of a line "<word> <x> <y>"; false for another word or a line without two numbers.
inline bool ReadPoint(const std::string& ALine, const std::string& AWord, int& X, int& Y) {
  std::istringstream In(ALine);
  std::string Word;
  In >> Word >> X >> Y;
  return Word == AWord && !In.fail();
}

} // namespace kxtest
