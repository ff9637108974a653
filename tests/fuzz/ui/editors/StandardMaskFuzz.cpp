// The standard mask on arbitrary masks and texts. The input is a mask and a text separated by the first
// zero byte (bytes as characters, 0xFF and two bytes as any UTF-16 unit). Any mask compiles; the shown
// empty text has one character per position; a formatted text has the mask's length, its literals in
// place, and formats to itself again (case left alone); a text the mask calls complete has the mask's length
// and its literals; the stored form is never longer than the mask.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/runtime/Owned.h"
#include "tests/fuzz/ui/editors/FuzzText.h"
#include "ui/editors/gxStandardMask.h"

namespace {

bool HoldsLiterals(TgxStandardMask* AMask, const String& AText) {
  if (static_cast<Integer>(AText.size()) != AMask->Count()) return false;
  for (Integer I = 0; I < AMask->Count(); ++I)
    if (auto* ALiteral = dynamic_cast<TgxStandardMaskLiteralItem*>(AMask->Items(I)))
      if (AText[static_cast<std::size_t>(I)] != ALiteral->Literal()) return false;
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  std::size_t ASplit = 0;
  while (ASplit < Size && Data[ASplit] != 0)
    ++ASplit;
  // FuzzText reads its first byte as a separator choice, which the mask has no use for: each part gets
  // one in front (the zero byte does it for the text).
  std::vector<std::uint8_t> AMaskBytes{0};
  AMaskBytes.insert(AMaskBytes.end(), Data, Data + ASplit);
  Char ASeparator;
  const String AMaskText = FuzzText(AMaskBytes.data(), AMaskBytes.size(), ASeparator);
  const String AText = ASplit < Size ? FuzzText(Data + ASplit, Size - ASplit, ASeparator) : String();

  TOwned<TgxStandardMask> AMask = MakeOwned<TgxStandardMask>();
  AMask->Compile(AMaskText);
  if (!HoldsLiterals(AMask.get(), AMask->FullEmptyString())) std::abort();
  for (const bool AChangeCase : {false, true})
    for (const bool AMatch : {false, true}) {
      String S = AText;
      AMask->Format(S, AChangeCase, AMatch);
      if (!HoldsLiterals(AMask.get(), S)) std::abort();
      // Formatting again keeps every character on its position (without a second case conversion: a
      // blank character that is itself a letter converts as one).
      String AAgain = S;
      AMask->Format(AAgain, false, true);
      if (AAgain != S) std::abort();
      String AStored = S;
      AMask->Format2(AStored);
      if (static_cast<Integer>(AStored.size()) > AMask->Count()) std::abort();
    }
  String AChecked = AText;
  if (AMask->IsFullValid(AChecked) && !HoldsLiterals(AMask.get(), AChecked)) std::abort();
  return 0;
}
