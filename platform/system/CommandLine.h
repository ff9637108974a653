// Command lines as the platform reads them: a program (quoted or not) followed by its arguments.
#pragma once

#include <vector>

#include "platform/runtime/Types.h"

// Splits a service's binary path or a command line into the program and the rest.
// - "C:\Program Files\App\app.exe" /x  -> program up to the closing quote, arguments "/x"
// - /opt/app/app /x                    -> program up to the first blank when nothing longer exists
// - C:\Program Files\App\app.exe /x    -> the shortest blank-separated prefix that names an existing
//                                         file, as the platform tries them; else up to the first blank
// The program comes back without quotes, the arguments with blanks trimmed at both ends.
void SplitBinaryPath(const String& BinaryPath, String& Program, String& Arguments);

// Splits arguments at blanks outside double quotes. Backslashes are literal unless they precede a
// double quote: 2n backslashes and a quote give n backslashes and open or close the quotes, 2n+1
// give n backslashes and a literal quote; "" inside quotes gives one literal quote.
std::vector<String> CommandLineToArgs(const String& Arguments);
