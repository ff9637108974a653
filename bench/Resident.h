// The resident set of the benchmark's process, for the memory figures.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace benchmem {

// The resident set of this process in bytes, from /proc/self/status (0 when it cannot be read).
inline double ResidentBytes() {
  double kb = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atof(line + 6);
    std::fclose(f);
  }
  return kb * 1024;
}

} // namespace benchmem
