// UTF-8 written piecewise, for routines that build a native string from several parts without a
// UTF-16 string between.
#pragma once

#include <string>
#include <string_view>

// S in UTF-8 appended to Out, as StringToUTF8 converts it (a lone surrogate becomes U+FFFD).
void AppendUTF8(std::string& Out, std::u16string_view S);
