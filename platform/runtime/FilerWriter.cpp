// Writing component trees (the format is described in Filer.h).
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/runtime/Filer.h"
#include "platform/runtime/Owned.h"

namespace {
// Files a component tree in the form TReader takes, leaving out values that match the ancestor or,
// without one, the default. WriteDescendent sets the root and ancestor and writes the signature;
// WriteComponent then finds each component's counterpart in the ancestor and calls its WriteState.
// WriteData files the header, the properties and the children, which come back to WriteComponent.
// Bytes gather in FBuffer and reach the stream once kFlushAt is met or FlushBuffer is called, so
// the stream itself lags behind the writer until then.
constexpr std::size_t kFlushAt = 8192;

// Puts the lowest byte first on any machine: the SmallInt -2 becomes FE FF. The shift works on the
// unsigned form, so no sign bits are drawn in.
template <class T> void ToLE(T Value, Byte* B) {
  using U = std::make_unsigned_t<T>;
  U Bits = static_cast<U>(Value);
  for (std::size_t I = 0; I < sizeof(T); ++I)
    B[I] = static_cast<Byte>(Bits >> (8 * I));
}

// Two collections are equal when they file to the same bytes.
bool CollectionsEqual(TCollection* A, TCollection* B) {
  if (A->Count() != B->Count()) return false;
  auto Bytes = [](TCollection* C) {
    auto S = MakeOwned<TBytesStream>();
    {
      // The writer lives in its own block because its Destroy flushes the buffer; taking the bytes
      // while it still exists would miss the end.
      auto W = MakeOwned<TWriter>(S.get());
      W->WriteCollection(C);
    }
    return S->Bytes();
  };
  return Bytes(A) == Bytes(B);
}

bool IsSpecialIdent(const String& Ident, TValueType& Value) {
  // These names are filed as a bare code, and TReader::ReadIdent gives back the spelling shown
  // here.
  static const struct {
    const char16_t* Name;
    TValueType Value;
  } kSpecial[] = {{u"False", vaFalse}, {u"True", vaTrue}, {u"nil", vaNil}, {u"Null", vaNull}};
  for (const auto& S : kSpecial)
    if (SameText(Ident, S.Name)) {
      Value = S.Value;
      return true;
    }
  return false;
}
} // namespace

// The reverse of BytesToExtended. Zero skips the branches below and keeps a zero mantissa and
// exponent.
void ExtendedToBytes(Extended Value, Byte* B) {
  UInt64 Mantissa = 0;
  // signbit also sees the sign of negative zero, which a comparison with 0 would miss.
  Word SignExp = std::signbit(Value) ? 0x8000 : 0;
  if (std::isnan(Value)) {
    SignExp = static_cast<Word>(SignExp | 0x7FFF);
    Mantissa = 0xC000000000000000ULL;
  } else if (std::isinf(Value)) {
    SignExp = static_cast<Word>(SignExp | 0x7FFF);
    Mantissa = 0x8000000000000000ULL;
  } else if (Value != 0) {
    int Exp = 0;
    Extended Fraction = std::frexp(std::fabs(Value), &Exp); // [0.5, 1) x 2^Exp
    // frexp gives a fraction below 1, while the format counts from 1 up, hence the 1 taken off.
    // For 2.5 it returns 0.625 and 2, so Biased is 2 - 1 + 16383 = 16384 and the mantissa 0.625 *
    // 2^64 = 0xA000000000000000.
    int Biased = Exp - 1 + 16383;
    if (Biased <= 0) { // below the smallest normal: keep the scale of exponent 1
      // Exponent 0 is read with the scale of exponent 1, so the fraction is shifted down by the
      // difference: by one bit when Biased is 0, by two when it is -1.
      Fraction = std::ldexp(Fraction, Biased - 1);
      Biased = 0;
    }
    Mantissa = static_cast<UInt64>(std::ldexp(Fraction, 64));
    SignExp = static_cast<Word>(SignExp | Biased);
  }
  ToLE(Mantissa, B);
  ToLE(SignExp, B + 8);
}

void TWriter::Create(TStream* AStream) {
  Inherited::Create(AStream);
  // The buffer holds fewer than kFlushAt bytes before each write, so the extra 256 let short
  // writes cross the limit without a new allocation.
  FBuffer.reserve(kFlushAt + 256);
}

void TWriter::Destroy() {
  // Nothing may leave Destroy: a stream that fails here was already failing for the writes before.
  try {
    FlushBuffer();
  } catch (Exception&) {
  }
  Inherited::Destroy();
}

void TWriter::FlushBuffer() {
  if (FBuffer.empty()) return;
  // If this throws, the bytes stay in the buffer, and Destroy will try them once more.
  FStream->WriteBuffer(FBuffer.data(), static_cast<Integer>(FBuffer.size()));
  FBuffer.clear();
}

void TWriter::Write(const void* Buffer, Integer Count) {
  const Byte* P = static_cast<const Byte*>(Buffer);
  // The block is appended whole, even a large one, so the order of the bytes is kept and the flush
  // follows at once when the limit is met.
  FBuffer.insert(FBuffer.end(), P, P + Count);
  if (FBuffer.size() >= kFlushAt) FlushBuffer();
}

void TWriter::WriteValue(TValueType Value) {
  FBuffer.push_back(static_cast<Byte>(Value));
  if (FBuffer.size() >= kFlushAt) FlushBuffer();
}

// Chooses the narrowest code that holds the value: 100 takes two bytes in all, 300 takes three
// (vaInt16, 2C, 01), and 40000 takes five.
void TWriter::WriteInteger(Int64 Value) {
  Byte B[9];
  std::size_t Size;
  if (Value >= -128 && Value <= 127) {
    B[0] = vaInt8;
    B[1] = static_cast<Byte>(static_cast<ShortInt>(Value));
    Size = 2;
  } else if (Value >= -32768 && Value <= 32767) {
    B[0] = vaInt16;
    ToLE(static_cast<SmallInt>(Value), B + 1);
    Size = 3;
  } else if (Value >= std::numeric_limits<Integer>::min() && Value <= std::numeric_limits<Integer>::max()) {
    B[0] = vaInt32;
    ToLE(static_cast<Integer>(Value), B + 1);
    Size = 5;
  } else {
    B[0] = vaInt64;
    ToLE(Value, B + 1);
    Size = 9;
  }
  Write(B, static_cast<Integer>(Size));
}

void TWriter::WriteFloat(Extended Value) {
  Byte B[11];
  B[0] = vaExtended;
  ExtendedToBytes(Value, B + 1);
  Write(B, 11);
}

// A code and a fixed-size value of the same bits, little-endian.
template <class Bits, class T> static void WriteFixed(TWriter* W, TValueType Code, T Value) {
  static_assert(sizeof(Bits) == sizeof(T));
  Byte B[1 + sizeof(T)];
  Bits Raw;
  std::memcpy(&Raw, &Value, sizeof(T));
  B[0] = Code;
  ToLE(Raw, B + 1);
  W->Write(B, static_cast<Integer>(sizeof B));
}

void TWriter::WriteSingle(Single Value) {
  WriteFixed<Cardinal>(this, vaSingle, Value);
}

void TWriter::WriteDouble(Double Value) {
  WriteFixed<UInt64>(this, vaDouble, Value);
}

void TWriter::WriteDate(TDateTime Value) {
  WriteFixed<UInt64>(this, vaDate, Value);
}

void TWriter::WriteCurrency(Currency Value) {
  WriteFixed<UInt64>(this, vaCurrency, Value.Raw);
}

// The code page 1252 bytes of a text (unmappable characters replaced); true when they hold the text
// exactly. Plain ASCII, the usual case, needs no conversion.
bool TWriter::ToAnsi(const String& Value) {
  // FScratch is the result that WriteShort and WriteString take up, so it is valid only until the
  // next ToAnsi call.
  FScratch.resize(Value.size());
  std::size_t I = 0;
  while (I < Value.size() && Value[I] < 0x80) {
    FScratch[I] = static_cast<Byte>(Value[I]);
    ++I;
  }
  if (I == Value.size()) return true;
  FScratch = TEncoding::ANSI()->GetBytes(Value);
  // Decoding back and comparing shows whether a character was replaced on the way.
  return TEncoding::ANSI()->Decode(FScratch.data(), FScratch.size()) == Value;
}

void TWriter::WriteShort() {
  // The length has to fit into the single byte put in front of the text.
  if (FScratch.size() > 255) throw EWriteError(u"Name too long");
  FScratch.insert(FScratch.begin(), static_cast<Byte>(FScratch.size()));
  Write(FScratch.data(), static_cast<Integer>(FScratch.size()));
}

// Files a short text without a type code, for places where a name is expected. An empty one is a
// single zero length byte, which also ends a set.
void TWriter::WriteStr(const String& Value) {
  ToAnsi(Value);
  WriteShort();
}

// Uses the shortest form that keeps the text exactly: vaString for up to 255 ANSI bytes, vaLString
// for longer ones, vaWString when a character has no ANSI byte.
void TWriter::WriteString(const String& Value) {
  Byte Head[5];
  if (ToAnsi(Value)) {
    if (FScratch.size() <= 255) {
      WriteValue(vaString);
      WriteShort();
      return;
    }
    Head[0] = vaLString;
    ToLE(static_cast<Cardinal>(FScratch.size()), Head + 1);
    Write(Head, 5);
    Write(FScratch.data(), static_cast<Integer>(FScratch.size()));
    return;
  }
  Head[0] = vaWString;
  // The count is in UTF-16 units and not in bytes; the reader doubles it. Three units are filed
  // with the count 3 and six bytes.
  ToLE(static_cast<Cardinal>(Value.size()), Head + 1);
  Write(Head, 5);
  TBytes Wide = TEncoding::Unicode()->GetBytes(Value);
  Write(Wide.data(), static_cast<Integer>(Wide.size()));
}

// Integer types share WriteInteger, so the width in the stream follows the value and not the
// variant's type. A type without a filed form raises an error.
void TWriter::WriteVariant(const Variant& Value) {
  switch (VarType(Value)) {
  case varEmpty:
    WriteValue(vaNil);
    return;
  case varNull:
    WriteValue(vaNull);
    return;
  case varBoolean:
    WriteBoolean(Value.AsBoolean());
    return;
  case varShortInt:
  case varByte:
  case varSmallint:
  case varWord:
  case varInteger:
  case varLongWord:
  case varInt64:
  case varUInt64:
    WriteInteger(Value.AsInt64());
    return;
  case varSingle:
    WriteSingle(static_cast<Single>(Value.AsDouble()));
    return;
  case varDouble:
    WriteDouble(Value.AsDouble());
    return;
  case varCurrency:
    WriteCurrency(Value.AsCurrency());
    return;
  case varDate:
    WriteDate(Value.AsDate());
    return;
  case varOleStr:
  case varString:
  case varUString:
    WriteString(Value.AsString());
    return;
  default:
    throw EWriteError(u"Cannot write a variant of type " + VarTypeAsText(VarType(Value)));
  }
}

void TWriter::WriteIdent(const String& Ident) {
  TValueType Special;
  if (IsSpecialIdent(Ident, Special)) {
    WriteValue(Special);
    return;
  }
  WriteValue(vaIdent);
  WriteStr(Ident);
}

TWriter::TObjectLevel TWriter::EnterObject(const String& Path, TPersistent* Ancestor) {
  // Tested before any field changes, so a refusal leaves the writer as it was.
  if (FObjectDepth >= MaxNesting) throw EWriteError(u"Objects nested too deeply");
  ++FObjectDepth;
  String SavedPath = std::exchange(FPropPath, Path);
  TPersistent* SavedAncestor = std::exchange(FAncestor, Ancestor);
  // The guard is built directly in the caller's variable, so its destructor runs once, when that
  // scope ends.
  return TObjectLevel{this, std::move(SavedPath), SavedAncestor};
}

// Runs on an exception too, so path, ancestor and depth match again at the level outside.
TWriter::TObjectLevel::~TObjectLevel() {
  --Writer->FObjectDepth;
  Writer->FPropPath = std::move(SavedPath);
  Writer->FAncestor = SavedAncestor;
}

void TWriter::WriteCollection(TCollection* Collection) {
  WriteValue(vaCollection);
  // A null collection is filed as an empty one.
  if (Collection) {
    // Names inside an item are relative to that item, so the path starts empty. Without an
    // ancestor an item is measured against its defaults and not against an older item.
    TObjectLevel Level = EnterObject(String(), nullptr);
    for (Integer I = 0; I < Collection->Count(); ++I) {
      WriteListBegin();
      WriteProperties(Collection->Items(I));
      WriteListEnd();
    }
  }
  WriteListEnd();
}

void TWriter::WriteSignature() {
  Write("TPF0", 4);
}

void TWriter::WritePrefix(TFilerFlags Flags, Integer AChildPos) {
  // No flags, no byte: the reader recognises a missing prefix by the high half of the next byte.
  if (Flags.Empty()) return;
  // Inherited with a child position gives 0xF0 | 1 | 2 = 0xF3.
  Byte Code = 0xF0;
  if (Flags.Contains(ffInherited)) Code |= 1;
  if (Flags.Contains(ffChildPos)) Code |= 2;
  if (Flags.Contains(ffInline)) Code |= 4;
  Write(&Code, 1);
  if (Flags.Contains(ffChildPos)) WriteInteger(AChildPos);
}

// --- properties --------------------------------------------------------------------------------------

void TWriter::WritePropName(const String& Name) {
  // FPropPath already ends in a dot, so "Font." and "Size" make "Font.Size", which ReadProperty
  // takes apart again.
  WriteStr(FPropPath.empty() ? Name : FPropPath + Name);
}

void TWriter::DefineProperty(const String& Name, const TReaderProc&, const TWriterProc& WriteData,
                             bool HasData) {
  // Nothing may be written without data, not even the name, since the reader expects a value after
  // each name.
  if (!HasData || !WriteData) return;
  WritePropName(Name);
  WriteData(this);
}

void TWriter::DefineBinaryProperty(const String& Name, const TStreamProc&, const TStreamProc& WriteData,
                                   bool HasData) {
  if (!HasData || !WriteData) return;
  // The data is collected first because its length stands in front of it. It also means that a
  // failing callback leaves no half-written property.
  auto Data = MakeOwned<TMemoryStream>();
  WriteData(Data.get());
  Int64 Size = Data->Size();
  if (Size > std::numeric_limits<Integer>::max()) throw EWriteError(u"Stream write error");
  WritePropName(Name);
  Byte Head[5];
  Head[0] = vaBinary;
  ToLE(static_cast<Cardinal>(Size), Head + 1);
  Write(Head, 5);
  if (Size) Write(Data->Memory(), static_cast<Integer>(Size));
}

// The name a reference is filed under: the component's own within the root being written (or the
// root itself), "Root.Name" for a component of another root, a root's name for another root; empty
// when the component cannot be named.
String TWriter::ComponentRefName(TComponent* Value) const {
  // Also covers the root referring to itself, which is filed by its own name without an owner in
  // front.
  if (Value == FLookupRoot || (Value->Owner() && Value->Owner() == FLookupRoot)) return Value->Name();
  if (Value->Name().empty()) return String();
  if (!Value->Owner()) return Value->Name();
  if (Value->Owner()->Name().empty()) return String();
  return Value->Owner()->Name() + u"." + Value->Name();
}

// Writes the name and value only if the property is stored, writable and different from its
// baseline; otherwise the stream gets nothing, and the reader leaves the property alone.
void TWriter::WriteProperty(TPersistent* Instance, const TPropInfo* Prop) {
  if (Prop->IsStored && !Prop->IsStored(Instance)) return;
  if (!Prop->Writable()) return;
  TPersistent* Ancestor = FAncestor;
  // The getters are run on the ancestor as well, so it must be of this class or one derived from
  // it; otherwise the defaults are the baseline.
  if (Ancestor && !Ancestor->InheritsFrom(Instance->ClassType())) Ancestor = nullptr;
  switch (Prop->Kind) {
  case pkFloat: {
    Extended Value = Prop->GetFloat(Instance);
    Extended Default = Ancestor ? Prop->GetFloat(Ancestor) : 0;
    // NaN equals nothing, itself included, so it is always written. Without an ancestor the
    // baseline is 0, while against an ancestor holding 1.5 a 0 is written.
    if (Value == Default) return;
    WritePropName(Prop->Name);
    // Kinds other than single and date go out as extended; when such a property is read as a
    // Double, ReadDouble narrows the value back.
    if (Prop->FloatKind == fkSingle)
      WriteSingle(static_cast<Single>(Value));
    else if (Prop->FloatKind == fkDate)
      WriteDate(static_cast<TDateTime>(Value));
    else
      WriteFloat(Value);
    return;
  }
  case pkString: {
    String Value = Prop->GetStr(Instance);
    if (Value == (Ancestor ? Prop->GetStr(Ancestor) : String())) return;
    WritePropName(Prop->Name);
    WriteString(Value);
    return;
  }
  case pkMethod: {
    String Value = Prop->GetStr(Instance);
    if (Value == (Ancestor ? Prop->GetStr(Ancestor) : String())) return;
    WritePropName(Prop->Name);
    // An event cleared since the ancestor has to be filed as nil, or the reader would keep the
    // inherited handler.
    WriteIdent(Value.empty() ? String(u"nil") : Value);
    return;
  }
  case pkVariant: {
    Variant Value = Prop->GetVar(Instance);
    if (VarSameFiled(Value, Ancestor ? Prop->GetVar(Ancestor) : Prop->DefaultVariant)) return;
    WritePropName(Prop->Name);
    WriteVariant(Value);
    return;
  }
  case pkComponent: {
    auto* Value = dynamic_cast<TComponent*>(Prop->GetObj(Instance));
    String Name = Value ? ComponentRefName(Value) : String();
    // A component that cannot be named is left out altogether; writing nil would wrongly clear the
    // reference on reading.
    if (Value && Name.empty()) return;
    String Default;
    // The ancestor's tree has components of its own, so the two references can be compared by name
    // but not by pointer.
    if (Ancestor)
      if (auto* Old = dynamic_cast<TComponent*>(Prop->GetObj(Ancestor))) Default = Old->Name();
    if (SameText(Name, Default)) return;
    WritePropName(Prop->Name);
    WriteIdent(Value ? Name : String(u"nil"));
    return;
  }
  case pkClass: {
    TObject* Value = Prop->GetObj(Instance);
    if (auto* Collection = dynamic_cast<TCollection*>(Value)) {
      auto* Old = Ancestor ? dynamic_cast<TCollection*>(Prop->GetObj(Ancestor)) : nullptr;
      // Without an older collection an empty one is the default. With one, the filed bytes decide,
      // so a change inside an item counts as well.
      if (Old ? CollectionsEqual(Collection, Old) : Collection->Count() == 0) return;
      WritePropName(Prop->Name);
      WriteCollection(Collection);
      return;
    }
    auto* Nested = dynamic_cast<TPersistent*>(Value);
    if (!Nested) return;
    // The nested object gets no entry of its own; its properties are filed one by one under the
    // longer path, next to those of the outer object.
    TObjectLevel Level = EnterObject(FPropPath + Prop->Name + u".",
                                     Ancestor ? dynamic_cast<TPersistent*>(Prop->GetObj(Ancestor)) : nullptr);
    WriteProperties(Nested);
    return;
  }
  default: {
    Int64 Value = Prop->GetOrd(Instance);
    // With an ancestor the declared default plays no part: a value back at its default must still
    // be written if the ancestor's differs.
    if (Ancestor) {
      if (Value == Prop->GetOrd(Ancestor)) return;
    } else if ((Prop->HasDefault && Value == Prop->DefaultValue) ||
               (Prop->Kind == pkCurrency && Value == 0)) {
      return;
    }
    WritePropName(Prop->Name);
    switch (Prop->Kind) {
    case pkBoolean:
      WriteBoolean(Value != 0);
      break;
    case pkChar:
      WriteChar(static_cast<Char>(Value));
      break;
    case pkCurrency:
      WriteCurrency(Currency::FromRaw(Value));
      break;
    case pkEnumeration:
      // Such a value has no name to be filed under.
      if (Value < 0 || static_cast<UInt64>(Value) >= Prop->Names.size())
        throw EWriteError(u"Invalid value of " + Prop->Name);
      WriteIdent(Prop->Names[static_cast<std::size_t>(Value)]);
      break;
    case pkSet:
      WriteValue(vaSet);
      // A value of 5 files Names[0] and Names[2]; the empty name after the loop tells the reader
      // where the set ends.
      for (std::size_t I = 0; I < Prop->Names.size() && I < 64; ++I)
        if ((static_cast<UInt64>(Value) >> I) & 1) WriteStr(Prop->Names[I]);
      WriteStr(String());
      break;
    default: {
      String Ident;
      // A name from the map is preferred to the number, and ReadOrdinal accepts either.
      if (IntToIdent(Value, Ident, Prop->IdentMap))
        WriteIdent(Ident);
      else
        WriteInteger(Value);
    }
    }
  }
  }
}

void TWriter::WriteProperties(TPersistent* Instance) {
  for (const TPropInfo* Prop : GetPropertyTable(Instance->ClassType())->Properties())
    WriteProperty(Instance, Prop);
  // Comes after the table's properties; the object answers by calling DefineProperty and
  // DefineBinaryProperty above.
  Instance->DefineProperties(this);
}

// --- components --------------------------------------------------------------------------------------

void TWriter::WriteData(TComponent* Instance) {
  TFilerFlags Flags;
  // The flag makes the reader look for an existing component instead of creating one, so it is set
  // just when a counterpart was found.
  if (FAncestor) Flags.Include(ffInherited);
  WritePrefix(Flags, 0);
  WriteStr(Instance->ClassName());
  WriteStr(Instance->Name());
  WriteProperties(Instance);
  WriteListEnd();
  // The end mark after this line is written even when children are ignored, because the reader
  // expects both lists.
  if (!FIgnoreChildren) Instance->GetChildren([this](TComponent* Child) { WriteComponent(Child); }, FRoot);
  WriteListEnd();
}

void TWriter::WriteComponent(TComponent* Component) {
  // The root is not counted, as the reader does not count it: a tree that reads can be written.
  if (++FDepth > MaxNesting + 1) {
    // The guard that lowers the depth is not in place yet, so this path does it by hand.
    --FDepth;
    throw EWriteError(u"Components nested too deeply");
  }
  TPersistent* SavedAncestor = FAncestor;
  // Restores the ancestor for the next sibling and takes off csWriting, even when WriteState
  // throws.
  auto Restore = Finally([&] {
    --FDepth;
    FAncestor = SavedAncestor;
    Component->SetComponentState(csWriting, false);
  });
  Component->SetComponentState(csWriting, true);
  // The counterpart is looked up by name in the ancestor root. A component without one gets a null
  // ancestor and is filed as new, against its defaults.
  if (!FRootAncestor)
    FAncestor = nullptr;
  else if (Component == FRoot)
    FAncestor = FRootAncestor;
  else
    FAncestor = FRootAncestor->FindComponent(Component->Name());
  Component->WriteState(this);
}

void TWriter::WriteDescendent(TComponent* ARoot, TComponent* AAncestor) {
  SetRoot(ARoot);
  FRootAncestor = AAncestor;
  FAncestor = AAncestor;
  auto Restore = Finally([&] { FRootAncestor = nullptr; });
  WriteSignature();
  WriteComponent(ARoot);
  // Flushing here lets a stream failure reach the caller; in Destroy the exception would be
  // swallowed.
  FlushBuffer();
}

// --- TStream -----------------------------------------------------------------------------------------

void TStream::WriteComponent(TComponent* Instance) {
  // Without an ancestor, nothing is marked as inherited and values are measured against the
  // defaults.
  WriteDescendent(Instance, nullptr);
}

void TStream::WriteDescendent(TComponent* Instance, TComponent* Ancestor) {
  auto Writer = MakeOwned<TWriter>(this);
  Writer->WriteDescendent(Instance, Ancestor);
}
