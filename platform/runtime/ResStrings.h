// Resource strings: localizable texts compiled into the program. Each has a record, and the address
// of the record identifies the string (a translation table may key on it); LoadResString gives the
// text compiled in.
#pragma once

#include "platform/runtime/Types.h"

struct TResStringRec {
  const char16_t* Text;
};
using PResStringRec = const TResStringRec*;

// The text of a resource string; the empty string for none.
inline String LoadResString(PResStringRec ResStringRec) {
  return ResStringRec && ResStringRec->Text ? String(ResStringRec->Text) : String();
}
