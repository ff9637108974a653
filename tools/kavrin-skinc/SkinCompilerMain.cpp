/*
 * Runs one compilation from command line to files: it reads the arguments, parses the description,
 * builds the skin's bytes in memory and then writes them, with a make rule if asked for. Nothing
 * is written until parsing and building have succeeded, so a wrong description leaves an existing
 * output as it was. Errors from the parser and the skin library are caught here and become a
 * message and an exit status.
 */
#include "tools/kavrin-skinc/SkinCompilerMain.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/runtime/SysUtils.h"
#include "tools/kavrin-skinc/SkinBuilder.h"
#include "tools/kavrin-skinc/SkinDescription.h"
#include "ui/skins/kxSkinsCore.h"

namespace {

const char kUsage[] =
    "Usage: kavrin-skinc [options] DESCRIPTION\n"
    "Compiles a skin description into a skin stream. The same input gives the same bytes.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE    write the stream to FILE\n"
    "  -d, --depfile FILE   also write the files the description read, as a make rule for FILE's output\n"
    "      --check          read and build the skin, write nothing\n"
    "  -h, --help           show this help and exit\n"
    "\n"
    "Exit status: 0 on success, 1 when the description or a picture is wrong (the message names the\n"
    "file and line), 2 when the command line is wrong.\n";

int Usage(std::ostream& AOut, int ACode) {
  AOut << kUsage;
  return ACode;
}

// Writes through a temporary file, so that a failed run never leaves half a stream behind.
bool WriteFile(const std::string& APath, const void* AData, std::size_t ASize) {
  const std::string Temp = APath + ".tmp";
  {
    // The inner block closes the file before the rename, so that its buffered bytes have been
    // written out by then.
    std::ofstream Out(Temp, std::ios::binary | std::ios::trunc);
    if (!Out) return false;
    Out.write(static_cast<const char*>(AData), static_cast<std::streamsize>(ASize));
    // On a failed write the target keeps its old content; the temporary file stays behind.
    if (!Out) return false;
  }
  return std::rename(Temp.c_str(), APath.c_str()) == 0;
}

std::string EscapeForMake(const std::string& APath) {
  std::string R;
  for (char C : APath) {
    if (C == ' ' || C == '#' || C == '\\') R += '\\';
    if (C == '$') R += '$';
    R += C;
  }
  return R;
}

} // namespace

namespace skinc {

int RunSkinCompiler(const std::vector<std::string>& AArgs, std::ostream& AOut, std::ostream& AErr) {
  std::string Input, Output, DepFile;
  bool CheckOnly = false;
  for (std::size_t I = 0; I < AArgs.size(); ++I) {
    const std::string& A = AArgs[I];
    auto Value = [&](std::string& AInto) {
      if (I + 1 >= AArgs.size()) return false;
      AInto = AArgs[++I];
      return true;
    };
    if (A == "-h" || A == "--help") return Usage(AOut, 0);
    if (A == "-o" || A == "--output") {
      if (!Value(Output)) return Usage(AErr, 2);
    } else if (A == "-d" || A == "--depfile") {
      if (!Value(DepFile)) return Usage(AErr, 2);
    } else if (A == "--check") {
      CheckOnly = true;
    } else if (!A.empty() && A[0] == '-') {
      AErr << "kavrin-skinc: unknown option " << A << "\n";
      return Usage(AErr, 2);
    } else if (Input.empty()) {
      Input = A;
    } else {
      AErr << "kavrin-skinc: only one description at a time\n";
      return Usage(AErr, 2);
    }
  }
  // The make rule has the output's name as its target, so a depfile needs an output, even with
  // --check.
  if (Input.empty() || (Output.empty() && !CheckOnly) || (!DepFile.empty() && Output.empty()))
    return Usage(AErr, 2);

  try {
    kxSkinsCoreInitialize();
    skinc::SkinDesc Desc = skinc::ParseDescriptionFile(Input);
    std::vector<std::uint8_t> Bytes = skinc::CompileSkin(Desc);
    // Returning this late lets --check find wrong pictures as well as wrong statements.
    if (CheckOnly) return 0;
    if (!WriteFile(Output, Bytes.data(), Bytes.size())) {
      AErr << "kavrin-skinc: cannot write " << Output << "\n";
      return 1;
    }
    // Files lists the description, its includes and its pictures, so a change to one of them
    // triggers a rebuild.
    if (!DepFile.empty()) {
      std::string Rule = EscapeForMake(Output) + ":";
      for (const std::string& F : Desc.Files)
        Rule += " \\\n  " + EscapeForMake(F);
      Rule += "\n";
      if (!WriteFile(DepFile, Rule.data(), Rule.size())) {
        AErr << "kavrin-skinc: cannot write " << DepFile << "\n";
        return 1;
      }
    }
  } catch (const skinc::DescriptionError& E) {
    AErr << E.what() << "\n";
    return 1;
  } catch (const Exception& E) {
    // These exceptions carry no place in the description, so the message names just the input
    // file.
    AErr << Input << ": error: " << StringToUTF8(E.Message()) << "\n";
    return 1;
  }
  return 0;
}

} // namespace skinc
