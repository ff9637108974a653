#include "ui/editors/gxStandardMask.h"

#include "platform/runtime/SysUtils.h"
#include "ui/foundation/gxFormats.h"
#include "ui/foundation/kxCore.h"

// --- Position items ---------------------------------------------------------------------------------

bool TgxStandardMaskManyItem::Check(Char& AChar) {
  // AChar is changed even when the answer is false, so callers that need the typed character must
  // keep a copy.
  const bool AResult = IsValid(AChar);
  DoCaseControl(AChar);
  return AResult;
}

void TgxStandardMaskManyItem::DoCaseControl(Char& AChar) const {
  if (FCaseControl == ccUserCase) return;
  const String S(1, AChar);
  AChar = (FCaseControl == ccUpperCase ? AnsiUpperCase(S) : AnsiLowerCase(S))[0];
}

bool TgxStandardMaskAlphaItem::IsValid(Char AChar) const {
  return kxCharIsAlpha(AChar);
}

bool TgxStandardMaskAlphaNumericItem::IsValid(Char AChar) const {
  return kxCharIsAlpha(AChar) || kxCharIsNumeric(AChar);
}

bool TgxStandardMaskNumericItem::IsValid(Char AChar) const {
  return kxCharIsNumeric(AChar);
}

bool TgxStandardMaskNumericSymbolItem::IsValid(Char AChar) const {
  return kxCharIsNumeric(AChar) || AChar == u'+' || AChar == u'-';
}

// --- TgxStandardMask --------------------------------------------------------------------------------

void TgxStandardMask::Create() {
  Inherited::Create();
  FItems = New<TObjectList>();
}

void TgxStandardMask::Destroy() {
  FreeAndNil(FItems);
  Inherited::Destroy();
}

void TgxStandardMask::Clear() {
  // Back to the defaults, so a mask without head mark or suffix does not take over the previous
  // mask's settings.
  FMask.clear();
  FLeading = false;
  FSaveLiteralCharacters = true;
  FBlank = u'_';
  FItems->Clear();
}

void TgxStandardMask::Compile(const String& AMask) {
  Clear();
  FMask = AMask;
  String S = AMask;
  DoCompileHead(S);
  DoCompileBody(S);
}

void TgxStandardMask::DoCompileHead(String& AMask) {
  // Just a first "!" counts: "!90" compiles as "90" filled from the right, while a later "!"
  // becomes a literal.
  if (!AMask.empty() && AMask[0] == u'!') {
    FLeading = true;
    AMask.erase(0, 1);
  }
}

void TgxStandardMask::AddLiteral(Char ALiteral) {
  auto* AItem = New<TgxStandardMaskLiteralItem>(ALiteral);
  FItems->Add(AItem);
}

void TgxStandardMask::AddFill(TClass AClass, TgxCaseControl ACaseControl, bool AOptional) {
  FItems->Add(NewOf<TgxStandardMaskManyItem>(AClass, ACaseControl, AOptional));
}

namespace {

// The item class of a fill position's mask character; null for any other character.
TClass FillClassOf(Char C) {
  switch (C) {
  case u'L':
  case u'l':
    return TgxStandardMaskAlphaItem::StaticClass();
  case u'A':
  case u'a':
    return TgxStandardMaskAlphaNumericItem::StaticClass();
  case u'C':
  case u'c':
    return TgxStandardMaskASCIIItem::StaticClass();
  case u'0':
  case u'9':
    return TgxStandardMaskNumericItem::StaticClass();
  case u'#':
    return TgxStandardMaskNumericSymbolItem::StaticClass();
  default:
    return nullptr;
  }
}

} // namespace

void TgxStandardMask::DoCompileBody(const String& AMask) {
  TgxCaseControl ACase = ccUserCase;
  const std::size_t N = AMask.size();
  for (std::size_t I = 0; I < N; ++I) {
    const Char C = AMask[I];
    if (const TClass AFillClass = FillClassOf(C)) {
      // The lower-case letters and 9 are optional; "#" always is.
      AddFill(AFillClass, ACase, C == u'l' || C == u'a' || C == u'c' || C == u'9' || C == u'#');
      continue;
    }
    switch (C) {
    case u'>':
      ACase = ccUpperCase;
      break;
    case u'<':
      // The pair "<>" ends case conversion: in ">L<>L" the first letter is upper-cased and the
      // second stays as typed.
      if (I + 1 < N && AMask[I + 1] == u'>') {
        ACase = ccUserCase;
        ++I;
      } else
        ACase = ccLowerCase;
      break;
    case u'\\':
      if (I + 1 < N) AddLiteral(AMask[++I]);
      break;
    case u':':
      // The separator is read at compile time, so a later change of the format settings needs a
      // new Compile.
      AddLiteral(kxFormatSettings->GetTimeSeparator());
      break;
    case u'/':
      AddLiteral(kxFormatSettings->GetDateSeparator());
      break;
    case u';': {
      // A suffix counts only at the very end. In "00;0;*" three characters follow the first
      // semicolon, so literals are not saved and the blank is "*"; "00;1" keeps the default blank,
      // and in "00;5" the semicolon is a literal.
      const std::size_t ARest = N - I - 1;
      const bool AFlag = ARest >= 1 && (AMask[I + 1] == u'0' || AMask[I + 1] == u'1');
      if (AFlag && ARest == 3 && AMask[I + 2] == u';') {
        FSaveLiteralCharacters = AMask[I + 1] != u'0';
        FBlank = AMask[I + 3];
        return;
      }
      if (AFlag && ARest == 1) {
        FSaveLiteralCharacters = AMask[I + 1] != u'0';
        return;
      }
      AddLiteral(C);
      break;
    }
    default:
      AddLiteral(C);
    }
  }
}

bool TgxStandardMask::IsLiteral(Integer Index) const {
  return dynamic_cast<TgxStandardMaskLiteralItem*>(Items(Index)) != nullptr;
}

String TgxStandardMask::EmptyString() const {
  String S;
  for (Integer I = 0; I < Count(); ++I)
    if (auto* ALiteral = dynamic_cast<TgxStandardMaskLiteralItem*>(Items(I))) {
      // Without saved literals the value is shorter than Count(): "00-00" gives four spaces.
      if (FSaveLiteralCharacters) S += ALiteral->Literal();
    } else
      S += u' ';
  return S;
}

String TgxStandardMask::FullEmptyString() const {
  String S;
  S.reserve(static_cast<std::size_t>(Count()));
  for (Integer I = 0; I < Count(); ++I)
    if (auto* ALiteral = dynamic_cast<TgxStandardMaskLiteralItem*>(Items(I)))
      S += ALiteral->Literal();
    else
      S += FBlank;
  return S;
}

void TgxStandardMask::Format(String& AText, bool AChangeCase, bool AMatchForBlanksAndLiterals) {
  String R = FullEmptyString();
  const Integer ACount = Count();
  const Integer ALength = static_cast<Integer>(AText.size());
  // A text stored without literals must not lose characters to them. With a literal 1 before a
  // digit position, the text "1" becomes "11"; if literals were tried, the literal would take it
  // and leave the digit blank.
  const bool ASkipLiterals = !FSaveLiteralCharacters && !AMatchForBlanksAndLiterals && ALength != ACount;
  // Positions and characters in the walking direction: Step +1 from the first, -1 from the last.
  const Integer AStep = FLeading ? -1 : 1;
  // AStart moves on when a position is used, which keeps the characters in order; a dropped one
  // leaves it alone, so "x5" on "00" gives "5_". From the right, "123" on "!99-99" gives "_1-23".
  Integer AStart = FLeading ? ACount - 1 : 0;
  for (Integer K = 0; K < ALength; ++K) {
    const Char C = AText[static_cast<std::size_t>(FLeading ? ALength - 1 - K : K)];
    Char ACopy = C;
    for (Integer J = AStart; J >= 0 && J < ACount; J += AStep) {
      const bool ALiteral = IsLiteral(J);
      if (ALiteral && ASkipLiterals) continue;
      if (Items(J)->Check(ACopy)) {
        // A literal position shows its literal, also when the character matched only after a case
        // conversion that is not kept.
        R[static_cast<std::size_t>(J)] = AChangeCase || ALiteral ? ACopy : C;
        AStart = J + AStep;
        break;
      }
      // A blank uses up its fill position, which keeps the blank already in R, so the characters
      // after it do not slide into the hole.
      if (!ALiteral && IsBlank(C)) {
        AStart = J + AStep;
        break;
      }
    }
  }
  AText = R;
}

void TgxStandardMask::Format2(String& AText) {
  String R;
  // Characters beyond the last position are dropped, and a short text gives a short result.
  const Integer N = std::min(Count(), static_cast<Integer>(AText.size()));
  R.reserve(static_cast<std::size_t>(N));
  for (Integer I = 0; I < N; ++I) {
    const Char C = AText[static_cast<std::size_t>(I)];
    if (IsLiteral(I)) {
      if (FSaveLiteralCharacters) R += C;
    } else
      R += IsBlank(C) ? u' ' : C;
  }
  AText = R;
}

bool TgxStandardMask::IsFullValid(String& AText) {
  if (static_cast<Integer>(AText.size()) != Count()) return false;
  for (Integer I = 0; I < Count(); ++I) {
    Char& C = AText[static_cast<std::size_t>(I)];
    // Check may convert the case of C, and a blank that is a letter would then no longer be
    // recognised. C refers into AText, so conversions made before a failure stay there.
    const Char AOriginal = C;
    if (Items(I)->Check(C)) continue;
    auto* AFill = dynamic_cast<TgxStandardMaskManyItem*>(Items(I));
    // A blank is forgiven at optional positions alone; a wrong character at a literal fails
    // because AFill is null.
    if (!(AFill && AFill->Optional() && IsBlank(AOriginal))) return false;
  }
  return true;
}
