// The text of a fuzz input for the editors' conversions: the first byte chooses the decimal separator
// ("." or ","); each further byte is one character, or, after 0xFF, the next two bytes make one UTF-16
// code unit, so that any character can appear.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/runtime/SysUtils.h"

inline String FuzzText(const std::uint8_t* Data, std::size_t Size, Char& ASeparator) {
  ASeparator = Size > 0 && (Data[0] & 1) ? u',' : u'.';
  String S;
  for (std::size_t I = 1; I < Size; ++I) {
    if (Data[I] == 0xFF && I + 2 < Size) {
      S += static_cast<Char>(Data[I + 1] | Data[I + 2] << 8);
      I += 2;
    } else {
      S += static_cast<Char>(Data[I]);
    }
  }
  return S;
}
