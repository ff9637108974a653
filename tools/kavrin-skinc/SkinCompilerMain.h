// The skin compiler's command line, callable in-process: kavrin-skinc's main and its tests run it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace skinc {

// Runs the compiler on the arguments (without the program name); usage goes to AOut for --help and
// to AErr otherwise, as do errors. Returns the exit status: 0 done, 1 a wrong description or picture
// (the message names the file and line), 2 a wrong command line.
int RunSkinCompiler(const std::vector<std::string>& AArgs, std::ostream& AOut, std::ostream& AErr);

} // namespace skinc
