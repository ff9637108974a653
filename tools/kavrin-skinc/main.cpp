// kavrin-skinc: compiles a skin description (and the PNG pictures it names) into a skin stream.
#include <iostream>

#include "tools/kavrin-skinc/SkinCompilerMain.h"

int main(int argc, char** argv) {
  return skinc::RunSkinCompiler(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
