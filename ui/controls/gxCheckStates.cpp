// Check-state edit values and caption items.
#include "ui/controls/gxCheckStates.h"

#include <algorithm>

#include "platform/runtime/SysUtils.h"
#include "platform/runtime/TypInfo.h"

namespace {

// The part of a captions or indices value: grayed items come first, checked ones after the ";".
TgxCheckBoxState PartState(bool AChecked) {
  return AChecked ? cbsChecked : cbsGrayed;
}

// Reads one or more decimal digits at APos (1-based) into ANumber, moving APos past them. Fails without a
// digit there or when the number would leave the signed 32-bit range.
bool GetNumber(const String& S, Integer& APos, Integer& ANumber) {
  const Integer ALength = Length(S);
  // The length is tested before the character is read, so a position past the end fails without
  // touching the string.
  if (APos > ALength || !(S[APos - 1] >= u'0' && S[APos - 1] <= u'9')) return false;
  ANumber = 0;
  while (APos <= ALength && S[APos - 1] >= u'0' && S[APos - 1] <= u'9') {
    const Integer ADigit = S[APos - 1] - u'0';
    // Tested before multiplying, so ANumber itself cannot overflow: 214748364 followed by 7 gives
    // 2147483647 and passes, followed by 8 it fails. On failure APos may stand inside the number,
    // so callers must give up.
    if (ANumber > 214748364 || (ANumber == 214748364 && ADigit > 7)) return false;
    ANumber = ANumber * 10 + ADigit;
    ++APos;
  }
  return true;
}

bool IsNullOrString(const Variant& AValue) {
  // Null is let in beside strings and reads as an empty text, which is a valid value with no
  // marks.
  return VarIsNull(AValue) || VarIsStr(AValue);
}

// Reads the entries of a captions or indices value: AReadEntry reads one at APos (moving it on) in the
// state of its part; the first ";" at an entry boundary leaves the grayed part for the checked part.
template <class F> bool ReadParts(const String& S, F AReadEntry) {
  bool AChecked = false;
  Integer APos = 1;
  while (APos <= Length(S)) {
    // For "0,2;1" entries 0 and 2 are read as grayed and 1 as checked. An entry must follow the
    // ";" directly, so a value that ends in one fails, as does a second ";". AReadEntry has to
    // advance APos whenever it succeeds, or the loop would not end.
    if (!AChecked && S[APos - 1] == u';') {
      AChecked = true;
      ++APos;
    }
    if (!AReadEntry(APos, PartState(AChecked))) return false;
  }
  return true;
}

struct TCaptionEntry {
  String Caption;
  TgxCheckBoxState State;
};

bool ReadCaptions(const String& S, IgxCheckItems* AItems, TgxCheckStates& AStates) {
  // A list sorted without case that keeps the first of equal captions.
  std::vector<TCaptionEntry> AEntries;
  auto AFind = [&](const String& ACaption, bool& AFound) {
    // Binary search by the same comparison that placed the entries. When nothing matches, the
    // iterator is the place where inserting keeps the order.
    auto It = std::lower_bound(
        AEntries.begin(), AEntries.end(), ACaption,
        [](const TCaptionEntry& E, const String& C) { return AnsiCompareText(E.Caption, C) < 0; });
    AFound = It != AEntries.end() && AnsiCompareText(It->Caption, ACaption) == 0;
    return It;
  };
  const bool ARead = ReadParts(S, [&](Integer& APos, TgxCheckBoxState AState) {
    Integer ACount = 0;
    // An entry is a length, a colon and that many characters, as in "3:Red4:Blue". The length lets
    // a caption contain digits, colons or semicolons.
    if (!GetNumber(S, APos, ACount)) return false;
    if (APos > Length(S) || S[APos - 1] != u':') return false;
    ++APos;
    // Compares with the characters left from APos on. In "3:Red" APos is 3 after the colon, and 5
    // - 3 + 1 = 3 characters remain, just enough.
    if (ACount > Length(S) - APos + 1) return false;
    const String ACaption = Copy(S, APos, ACount);
    APos += ACount;
    bool AFound = false;
    auto It = AFind(ACaption, AFound);
    // As the grayed part comes first, a caption named in both parts stays grayed.
    if (!AFound) AEntries.insert(It, TCaptionEntry{ACaption, AState});
    return true;
  });
  if (!ARead) return false;
  for (Integer I = 0; I < AItems->Count(); ++I) {
    bool AFound = false;
    auto It = AFind(AItems->Captions(I), AFound);
    if (!AFound) continue;
    AStates[static_cast<size_t>(I)] = It->State;
    // An entry serves one item only. If two items have equal captions, the first takes the state
    // and the second stays unchecked.
    AEntries.erase(It);
  }
  // An entry left over names no existing item, which makes the whole value invalid.
  return AEntries.empty();
}

bool ReadIndices(const String& S, Integer ACount, TgxCheckStates& AStates) {
  return ReadParts(S, [&](Integer& APos, TgxCheckBoxState AState) {
    Integer AIndex = 0;
    // No sign is accepted by GetNumber, so only the upper bound needs a test.
    if (!GetNumber(S, APos, AIndex) || AIndex >= ACount) return false;
    // An index given twice keeps its last state, so one in both parts ends up checked.
    AStates[static_cast<size_t>(AIndex)] = AState;
    // The comma is skipped if present and not demanded, so "0,2," reads the same as "0,2".
    if (APos <= Length(S) && S[APos - 1] == u',') ++APos;
    return true;
  });
}

bool ReadInteger(const Variant& AValue, TgxCheckStates& AStates) {
  Int64 AMask = 0;
  if (VarIsNull(AValue)) {
    AMask = 0;
  } else if (VarIsStr(AValue)) {
    if (!TryStrToInt64(VarToStr(AValue), AMask)) return false;
  } else if (VarIsNumeric(AValue)) { // dates are floats
    // The conversion can raise for a number it cannot hold; that is turned into an ordinary
    // failure to keep the promise that nothing raises.
    try {
      AMask = AValue.AsInt64();
    } catch (const EVariantError&) {
      return false;
    }
  } else {
    return false;
  }
  // Unsigned bits make the shift well behaved for bit 63, the sign bit. A mask of 5 checks items 0
  // and 2. Bits beyond the last item are ignored, and items from 64 on keep the unchecked state
  // they came with.
  const UInt64 ABits = static_cast<UInt64>(AMask);
  for (size_t I = 0; I < AStates.size() && I < 64; ++I)
    AStates[I] = (ABits >> I) & 1 ? cbsChecked : cbsUnchecked;
  return true;
}

bool ReadStatesString(const String& S, TgxCheckStates& AStates) {
  // Items beyond the end of the string stay unchecked, and characters beyond the last item are not
  // even looked at.
  const size_t ACount = std::min(S.size(), AStates.size());
  for (size_t I = 0; I < ACount; ++I) {
    if (S[I] < u'0' || S[I] > u'2') return false;
    AStates[I] = static_cast<TgxCheckBoxState>(S[I] - u'0');
  }
  return true;
}

// The grayed part, then ";" and the checked part when an item is checked; AItemText writes one item.
template <class F> String WriteParts(const TgxCheckStates& AStates, const String& ASeparator, F AItemText) {
  String AParts[2];
  for (size_t I = 0; I < AStates.size(); ++I) {
    if (AStates[I] == cbsUnchecked) continue;
    // Items are visited in index order, so each part is sorted by index whatever the order of
    // checking was.
    String& APart = AParts[AStates[I] == cbsChecked ? 1 : 0];
    if (!APart.empty()) APart += ASeparator;
    APart += AItemText(static_cast<Integer>(I));
  }
  // States grayed, checked, checked give "0;1,2" as indices. Without checked items there is no
  // ";", and with only checked ones the text starts with it, so ReadParts can tell the two apart.
  return AParts[1].empty() ? AParts[0] : AParts[0] + u";" + AParts[1];
}

} // namespace

Variant CalculateCheckStatesValue(const TgxCheckStates& ACheckStates, IgxCheckItems* AItems,
                                  TgxCheckStatesValueFormatEx AValueFormat) {
  switch (AValueFormat) {
  case cvfCaptions:
    return WriteParts(ACheckStates, String(), [&](Integer I) {
      const String ACaption = AItems->Captions(I);
      // The length is written first because captions follow each other without a separator.
      return IntToStr(Length(ACaption)) + u":" + ACaption;
    });
  case cvfIndices:
    return WriteParts(ACheckStates, u",", [](Integer I) { return IntToStr(I); });
  case cvfInteger: {
    // Only checked items set a bit, so grayed ones come back unchecked. Items 0 and 3 checked give
    // 1 + 8 = 9; item 63 makes the result negative, and ReadInteger undoes that.
    UInt64 ABits = 0;
    for (size_t I = 0; I < ACheckStates.size() && I < 64; ++I)
      if (ACheckStates[I] == cbsChecked) ABits |= UInt64{1} << I;
    return Variant(static_cast<Int64>(ABits));
  }
  case cvfStatesString: {
    String S;
    for (TgxCheckBoxState AState : ACheckStates)
      S += static_cast<Char>(u'0' + AState);
    return S;
  }
  case cvfCustom:
    break;
  }
  return Null();
}

bool CalculateCheckStates(const Variant& AValue, IgxCheckItems* AItems,
                          TgxCheckStatesValueFormatEx AValueFormat, TgxCheckStates& ACheckStates) {
  const Integer ACount = AItems->Count();
  // The readers depend on this: they write only the items they find and index the vector without
  // resizing it.
  ACheckStates.assign(static_cast<size_t>(ACount), cbsUnchecked);
  bool AResult = false;
  switch (AValueFormat) {
  case cvfCaptions:
    AResult = IsNullOrString(AValue) && ReadCaptions(VarToStr(AValue), AItems, ACheckStates);
    break;
  case cvfIndices:
    AResult = IsNullOrString(AValue) && ReadIndices(VarToStr(AValue), ACount, ACheckStates);
    break;
  case cvfInteger:
    AResult = ReadInteger(AValue, ACheckStates);
    break;
  case cvfStatesString:
    AResult = IsNullOrString(AValue) && ReadStatesString(VarToStr(AValue), ACheckStates);
    break;
  case cvfCustom:
    break;
  }
  // A reader may fail after it has set some states, so these are wiped and no half-read value gets
  // out.
  if (!AResult) ACheckStates.assign(static_cast<size_t>(ACount), cbsUnchecked);
  return AResult;
}

// ---------------------------------------------------------------------------------------------------
// TgxCaptionItem

void TgxCaptionItem::PublishProperties(TPropertyTable& T) {
  using C = TgxCaptionItem;
  T.Str(u"Caption", &C::Caption, &C::SetCaption);
  T.Int(u"Tag", &C::Tag, &C::SetTag).Stored(&C::IsTagStored);
}

void TgxCaptionItem::Assign(TPersistent* Source) {
  if (auto* AItem = dynamic_cast<TgxCaptionItem*>(Source)) {
    // Going through the setter sorts or notifies the collection just as an edit of the caption
    // would.
    SetCaption(AItem->Caption());
    SetTag(AItem->Tag());
  } else {
    Inherited::Assign(Source);
  }
}

void TgxCaptionItem::SetCaption(const String& Value) {
  // An equal caption causes neither a new sort nor a change notice.
  if (FCaption == Value) return;
  FCaption = Value;
  auto* AItems = dynamic_cast<TgxOwnedInterfacedCollection*>(Collection());
  // In a sorted collection a new caption can move the item, so the list is sorted; otherwise the
  // item reports a plain change. An item outside such a collection takes the second way too.
  if (AItems && AItems->Sorted())
    AItems->Sort();
  else
    ItemChanged();
}

// ---------------------------------------------------------------------------------------------------
// TgxCaptionItems

Integer TgxCaptionItems::DoCompareItems(TCollectionItem* AItem1, TCollectionItem* AItem2) {
  // The casts are unchecked, so the collection must hold caption items only.
  return AnsiCompareText(static_cast<TgxCaptionItem*>(AItem1)->Caption(),
                         static_cast<TgxCaptionItem*>(AItem2)->Caption());
}
