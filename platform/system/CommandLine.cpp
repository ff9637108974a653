/*
 * Splits a command line in two steps: SplitBinaryPath separates the program from its argument
 * text, and CommandLineToArgs breaks such text into single arguments. The first consults the file
 * system when an unquoted path contains blanks; the second works on the text alone.
 */
#include "platform/system/CommandLine.h"

#include <filesystem>
#include <system_error>

#include "platform/runtime/PathRoot.h"

namespace {

bool IsBlank(Char C) {
  return C == u' ' || C == u'\t' || C == u'\n' || C == u'\r';
}

String TrimBlanks(const String& S) {
  size_t b = 0, e = S.size();
  while (b < e && IsBlank(S[b]))
    ++b;
  while (e > b && IsBlank(S[e - 1]))
    --e;
  return S.substr(b, e - b);
}

bool IsExistingFile(const String& Path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(NativePath(Path), ec);
}

} // namespace

void SplitBinaryPath(const String& BinaryPath, String& Program, String& Arguments) {
  const String s = TrimBlanks(BinaryPath);
  Program.clear();
  Arguments.clear();
  if (s.empty()) return;
  if (s[0] == u'"') {
    size_t close = s.find(u'"', 1);
    if (close == String::npos) {
      // Without a closing quote the whole rest is the program.
      Program = s.substr(1);
      return;
    }
    Program = s.substr(1, close - 1);
    Arguments = TrimBlanks(s.substr(close + 1));
    return;
  }
  size_t first = String::npos;
  // Tries the text before each blank, shortest first. For "/opt/my app/run -v", "/opt/my" is no
  // file but "/opt/my app/run" is, leaving "-v" as arguments.
  for (size_t i = 0; i < s.size(); ++i) {
    if (!IsBlank(s[i])) continue;
    if (first == String::npos) first = i;
    if (IsExistingFile(s.substr(0, i))) {
      Program = s.substr(0, i);
      Arguments = TrimBlanks(s.substr(i));
      return;
    }
  }
  if (first == String::npos || IsExistingFile(s)) {
    Program = s;
    return;
  }
  // No prefix names a file, so the first blank divides.
  Program = s.substr(0, first);
  Arguments = TrimBlanks(s.substr(first));
}

std::vector<String> CommandLineToArgs(const String& Arguments) {
  std::vector<String> args;
  String cur;
  bool inArg = false, quoted = false;
  const size_t n = Arguments.size();
  for (size_t i = 0; i < n;) {
    Char c = Arguments[i];
    if (!quoted && IsBlank(c)) {
      if (inArg) args.push_back(cur);
      cur.clear();
      inArg = false;
      ++i;
      continue;
    }
    inArg = true;
    if (c == u'\\') {
      size_t count = 0;
      while (i < n && Arguments[i] == u'\\')
        ++count, ++i;
      // Before a quote, backslashes halve: two give one and leave the quote to toggle quoting,
      // three give one and a literal quote. Elsewhere they stay as they are.
      if (i < n && Arguments[i] == u'"') {
        cur.append(count / 2, u'\\');
        if (count % 2 == 1) {
          cur += u'"';
          ++i;
        }
      } else {
        cur.append(count, u'\\');
      }
      continue;
    }
    if (c == u'"') {
      if (quoted && i + 1 < n && Arguments[i + 1] == u'"') {
        cur += u'"';
        i += 2;
        continue;
      }
      quoted = !quoted;
      ++i;
      continue;
    }
    cur += c;
    ++i;
  }
  // Testing inArg rather than cur keeps an empty quoted argument.
  if (inArg) args.push_back(cur);
  return args;
}
