// Digit grouping from arbitrary characters, with English or German separators: grouping never fails, removing
// the separators gives back the trimmed input without them, and regrouping an editor's text keeps the caret
// after the same count of characters other than the separator (or leaves text and caret alone).
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/runtime/Format.h"
#include "platform/runtime/SysUtils.h"
#include "tests/fuzz/ui/editors/FuzzText.h"
#include "ui/editors/gxEditTextUtils.h"

namespace {

String WithoutSeparators(String S) {
  RemoveThousandSeparator(S);
  return S;
}

Integer NonSeparatorsBefore(const String& S, Integer ACaret) {
  const Char ASeparator = FormatSettings.ThousandSeparator;
  return static_cast<Integer>(
      std::count_if(S.begin(), S.begin() + ACaret, [&](Char C) { return C != ASeparator; }));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  Char ADecimal;
  const String S = FuzzText(Data, Size, ADecimal);
  const TFormatSettings ASaved = FormatSettings;
  FormatSettings.DecimalSeparator = ADecimal;
  FormatSettings.ThousandSeparator = ADecimal == u',' ? u'.' : u',';

  String AGrouped = S;
  InsertThousandSeparator(AGrouped);
  if (WithoutSeparators(AGrouped) != WithoutSeparators(S)) std::abort();

  const Integer ALength = Length(S);
  const Integer ACaret = Size > 1 ? Data[1] % (ALength + 1) : 0;
  String AText = S;
  Integer ANewCaret = ACaret;
  if (SeparateDigitGroups(AText, ANewCaret)) {
    if (AText != AGrouped || ANewCaret < 0 || ANewCaret > Length(AText)) std::abort();
    if (NonSeparatorsBefore(AText, ANewCaret) != NonSeparatorsBefore(S, ACaret)) std::abort();
  } else if (AText != S || ANewCaret != ACaret) {
    std::abort();
  }
  FormatSettings = ASaved;
  return 0;
}
