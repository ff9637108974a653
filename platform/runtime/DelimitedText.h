// Reading delimited text into fields, as a string list's DelimitedText and CommaText read it.
#pragma once

#include <vector>

#include "platform/runtime/Types.h"

// The fields of delimited text: Quote encloses a field (doubled, it stands for one), the text ends at a
// #0, and unless Strict, blanks separate fields too.
std::vector<String> SplitDelimitedText(const String& Value, Char Delimiter, Char Quote, bool Strict);
