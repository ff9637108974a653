// Decimal numbers from arbitrary text and arbitrary record bytes: either the number's own error, or a
// number whose exact text reads back as the very same record and whose general form has its value.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/runtime/FmtBcd.h"

namespace {

void CheckNumber(const TBcd& B) {
  const String Exact = BcdToStr(B);
  const TBcd Again = StrToBcd(Exact);
  if (BcdToStr(Again) != Exact || BcdCompare(Again, B) != 0) std::abort();
  if (BcdCompare(StrToBcd(BcdToStrGeneral(B, BcdPrecision(B))), B) != 0) std::abort();
  BcdToStrGeneral(B, 3);
  BcdToDouble(B);
  try {
    BcdToCurr(B);
    BcdToInt64(B);
  } catch (const EBcdOverflowException&) {
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  // The bytes as one character each, so that every separator, sign and digit is reachable.
  const String Text(Data, Data + Size);
  TBcd B;
  if (TryStrToBcd(Text, B)) {
    if (!(StrToBcd(BcdToStr(B)) == B)) std::abort(); // a parsed record is canonical
    CheckNumber(B);
  }
  if (Size >= sizeof(TBcd)) {
    std::memcpy(&B, Data, sizeof(TBcd));
    try {
      BcdPrecision(B);
    } catch (const EBcdException&) {
      return 0;
    }
    CheckNumber(B);
  }
  return 0;
}
