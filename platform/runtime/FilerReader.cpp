// Reading component trees (the format is described in Filer.h).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "platform/runtime/Filer.h"
#include "platform/runtime/Owned.h"

namespace {
// Rebuilds a component tree from its binary form. ReadRootComponent checks the signature, makes or
// takes the root, has it read its state, and only then resolves references and calls Loaded.
// ReadData reads one component's properties and then its children, which go through ReadComponent.
// Typed values begin with a type code that NextValue peeks at and ReadValue consumes, so a reading
// method can choose its path before taking anything. FPos follows the stream position so that
// Check can refuse a length before memory is set aside for it. Errors travel as exceptions, and
// FErrorPlaced keeps the place of the error from being added twice.
constexpr Byte kPrefixMask = 0xF0;

// Little-endian integers of the stream.
template <class T> T FromLE(const Byte* B) {
  using U = std::make_unsigned_t<T>;
  // Gathered in the unsigned type, so that shifting a byte into the top bits does not touch a
  // sign.
  U Value = 0;
  // The lowest byte comes first whatever the byte order of the machine: 2C 01 gives 0x2C | 0x01 <<
  // 8 = 300.
  for (std::size_t I = 0; I < sizeof(T); ++I)
    Value = static_cast<U>(Value | (static_cast<U>(B[I]) << (8 * I)));
  // The cast brings the sign back: FE FF is 0xFFFE, which as a SmallInt is -2.
  return static_cast<T>(Value);
}
} // namespace

// Counts nesting while a component, a collection or a list is read.
class TReader::TNesting {
 public:
  explicit TNesting(TReader* R) : FReader(R) {
    if (++FReader->FDepth > MaxNesting) {
      // A constructor that throws gets no destructor call, so the count is taken back by hand
      // here.
      --FReader->FDepth;
      throw EReadError(u"Stream nesting too deep");
    }
  }
  ~TNesting() { --FReader->FDepth; }
  // A copy would lower the depth a second time when it is destroyed.
  TNesting(const TNesting&) = delete;
  TNesting& operator=(const TNesting&) = delete;

 private:
  TReader* FReader;
};

// The readable range is fixed here, from the current position to the size the stream has now;
// bytes appended later stay out of reach.
void TReader::Create(TStream* AStream) {
  Inherited::Create(AStream);
  FPos = AStream->Position();
  FEnd = AStream->Size();
  if (FEnd < FPos) FEnd = FPos;
}

// Compares with what is left rather than adding Count to FPos, so a huge count cannot overflow the
// sum.
void TReader::Check(Int64 Count) {
  if (Count < 0 || Count > FEnd - FPos) throw EReadError(u"Stream read error");
}

void TReader::Read(void* Buffer, Integer Count) {
  Check(Count);
  FStream->ReadBuffer(Buffer, Count);
  // Moved only after ReadBuffer has succeeded, so FPos does not run ahead of a failed read.
  FPos += Count;
}

void TReader::Fail(const String& Msg) {
  throw EReadError(Msg);
}

// --- values ----------------------------------------------------------------------------------------

TValueType TReader::ReadValue() {
  Byte Code = 0;
  Read(&Code, 1);
  // Refused before the cast, so the switches on TValueType do not meet a code above vaDouble.
  if (Code > vaDouble) Fail(u"Invalid property value");
  return static_cast<TValueType>(Code);
}

// A peek: the byte is read, checked and put back. Stream and FPos must step back together, or the
// next Check would measure the wrong remainder.
TValueType TReader::NextValue() {
  TValueType Value = ReadValue();
  FStream->Seek(-1, soCurrent);
  --FPos;
  return Value;
}

void TReader::CheckValue(TValueType Value) {
  if (ReadValue() != Value) Fail(u"Invalid property value");
}

// Looks at the raw byte instead of calling NextValue, because what follows may be the length of a
// property name or a component prefix, neither of which is a type code.
bool TReader::EndOfList() {
  Byte Code = 0;
  Read(&Code, 1);
  FStream->Seek(-1, soCurrent);
  --FPos;
  return Code == vaNull;
}

void TReader::ReadListBegin() {
  CheckValue(vaList);
}

void TReader::ReadListEnd() {
  CheckValue(vaNull);
}

// Takes an integer of whatever width it was filed in and extends its sign: a vaInt8 with the byte
// FF gives -1.
Int64 TReader::ReadInt64() {
  Byte B[8];
  switch (ReadValue()) {
  case vaInt8:
    Read(B, 1);
    return static_cast<ShortInt>(B[0]);
  case vaInt16:
    Read(B, 2);
    return FromLE<SmallInt>(B);
  case vaInt32:
    Read(B, 4);
    return FromLE<Integer>(B);
  case vaInt64:
    Read(B, 8);
    return FromLE<Int64>(B);
  default:
    Fail(u"Invalid property value");
  }
}

// The value decides, not the width: a vaInt64 holding 5 is accepted, one holding 3000000000 is
// refused.
Integer TReader::ReadInteger() {
  Int64 Value = ReadInt64();
  if (Value < std::numeric_limits<Integer>::min() || Value > std::numeric_limits<Integer>::max())
    Fail(u"Invalid property value");
  return static_cast<Integer>(Value);
}

bool TReader::ReadBoolean() {
  TValueType Value = ReadValue();
  if (Value != vaTrue && Value != vaFalse) Fail(u"Invalid property value");
  return Value == vaTrue;
}

// A character may be filed as its number, 0 to 65535, or as a string of exactly one UTF-16 unit; a
// character that needs a surrogate pair is refused.
Char TReader::ReadChar() {
  TValueType Value = NextValue();
  if (Value == vaInt8 || Value == vaInt16 || Value == vaInt32 || Value == vaInt64) {
    Int64 Code = ReadInt64();
    if (Code < 0 || Code > 0xFFFF) Fail(u"Invalid property value");
    return static_cast<Char>(Code);
  }
  String S = ReadString();
  if (S.size() != 1) Fail(u"Invalid property value");
  return S[0];
}

// Decodes the 80-bit format: a 64-bit mantissa with its integer bit written out, then the sign and
// a 15-bit exponent biased by 16383. For 2.5 the mantissa is 0xA000000000000000 and the exponent
// 16384, which gives 1.25 * 2^63 * 2^(16384 - 16383 - 63) = 2.5.
Extended BytesToExtended(const Byte* B) {
  UInt64 Mantissa = FromLE<UInt64>(B);
  Word SignExp = FromLE<Word>(B + 8);
  bool Negative = (SignExp & 0x8000) != 0;
  int Exp = SignExp & 0x7FFF;
  Extended Value;
  if (Exp == 0x7FFF) {
    // The shift drops the integer bit, so only the fraction bits tell infinity from NaN.
    Value = (Mantissa << 1) == 0 ? std::numeric_limits<Extended>::infinity()
                                 : std::numeric_limits<Extended>::quiet_NaN();
  } else {
    if (Exp == 0) Exp = 1; // denormal: the same scale as the smallest normal
    Value = std::ldexp(static_cast<Extended>(Mantissa), Exp - 16383 - 63);
  }
  // Negating the finished value also carries the sign onto zero and infinity.
  return Negative ? -Value : Value;
}

// ReadSingle and ReadDouble come here for codes other than their own, and this method calls them
// just for their own codes, so the calls cannot go round in circles. The code is peeked at because
// the method called reads it again.
Extended TReader::ReadFloat() {
  Byte B[10];
  switch (NextValue()) {
  case vaExtended:
    ReadValue();
    Read(B, 10);
    return BytesToExtended(B);
  case vaDouble:
  case vaDate:
    return ReadDouble();
  case vaSingle:
    return ReadSingle();
  case vaInt8:
  case vaInt16:
  case vaInt32:
  case vaInt64:
    return static_cast<Extended>(ReadInt64());
  default:
    Fail(u"Invalid property value");
  }
}

// Reads the bare bits, the type code having been consumed by the caller. They are put in order as
// an integer and copied over unchanged, where a cast would convert the number: 00 00 80 3F becomes
// 0x3F800000, the Single 1.0.
template <class Bits, class T> T TReader::ReadFixed() {
  static_assert(sizeof(Bits) == sizeof(T));
  Byte B[sizeof(T)];
  Read(B, sizeof(T));
  Bits Raw = FromLE<Bits>(B);
  T Result;
  std::memcpy(&Result, &Raw, sizeof(T));
  return Result;
}

// A value of a wider kind narrowed to T; a finite value beyond T's range is refused.
template <class T> static T Narrow(Extended Value) {
  // Infinity and NaN pass through, since the narrower type has them too. A finite value out of
  // range must stop here because the cast would be undefined.
  if (std::isfinite(Value) && std::fabs(Value) > std::numeric_limits<T>::max())
    throw EReadError(u"Invalid property value");
  return static_cast<T>(Value);
}

Single TReader::ReadSingle() {
  TValueType Value = NextValue();
  if (Value != vaSingle) return Narrow<Single>(ReadFloat());
  ReadValue();
  return ReadFixed<Cardinal, Single>();
}

Double TReader::ReadDouble() {
  TValueType Value = NextValue();
  // vaDate has the same eight bytes as vaDouble, so both are read directly; other kinds are
  // widened by ReadFloat and then narrowed.
  if (Value != vaDouble && Value != vaDate) return Narrow<Double>(ReadFloat());
  ReadValue();
  return ReadFixed<UInt64, Double>();
}

TDateTime TReader::ReadDate() {
  return ReadDouble();
}

Currency TReader::ReadCurrency() {
  if (NextValue() != vaCurrency) {
    // Currency counts ten-thousandths: 12.34 becomes the raw value 123400.
    Extended Value = ReadFloat() * 10000;
    // Written as a negated comparison so that NaN fails as well. The bound lies just under 2^63,
    // about 9.22e18, which keeps llround within Int64.
    if (!(std::fabs(Value) < 9.2e18L)) Fail(u"Invalid property value");
    return Currency::FromRaw(static_cast<Int64>(std::llround(Value)));
  }
  ReadValue();
  return Currency::FromRaw(ReadFixed<UInt64, Int64>());
}

// A length byte and that many ANSI bytes, without a type code. The length cannot exceed 255, so
// the buffer is large enough for whatever arrives.
String TReader::ReadStr() {
  Byte Len = 0;
  Read(&Len, 1);
  Byte Buf[255];
  Read(Buf, Len);
  return TEncoding::ANSI()->Decode(Buf, Len);
}

String TReader::ReadString() {
  Byte B[4];
  TValueType Value = ReadValue();
  switch (Value) {
  case vaString:
    return ReadStr();
  case vaLString:
  case vaUTF8String:
  case vaWString: {
    Read(B, 4);
    Int64 Count = FromLE<Cardinal>(B);
    // vaWString counts UTF-16 units, the other two kinds count bytes. Doubling in Int64 cannot
    // overflow, even for 0xFFFFFFFF.
    if (Value == vaWString) Count *= 2;
    // Comes before the vector is made, so a damaged count ends in a read error instead of a huge
    // allocation.
    Check(Count);
    std::vector<Byte> Data(static_cast<std::size_t>(Count));
    if (Count) Read(Data.data(), static_cast<Integer>(Count));
    if (Value == vaLString) return TEncoding::ANSI()->Decode(Data.data(), Data.size());
    if (Value == vaUTF8String) return TEncoding::UTF8()->Decode(Data.data(), Data.size());
    return TEncoding::Unicode()->Decode(Data.data(), Data.size());
  }
  default:
    Fail(u"Invalid property value");
  }
}

// Picks the variant's type from the filed code: vaNil gives an empty variant and vaNull gives
// Null, which are different values. An extended is narrowed to Double, and one too large for that
// is refused.
Variant TReader::ReadVariant() {
  switch (NextValue()) {
  case vaNil:
    ReadValue();
    return Variant();
  case vaNull:
    ReadValue();
    return Null();
  case vaFalse:
  case vaTrue:
    return Variant(ReadBoolean());
  case vaInt8:
  case vaInt16:
  case vaInt32:
    return Variant(ReadInteger());
  case vaInt64:
    return Variant(ReadInt64());
  case vaExtended:
  case vaDouble:
    return Variant(ReadDouble());
  case vaSingle:
    return Variant(ReadSingle());
  case vaCurrency:
    return Variant(ReadCurrency());
  case vaDate:
    return Variant::FromDate(ReadDate());
  case vaString:
  case vaLString:
  case vaWString:
  case vaUTF8String:
    return Variant(ReadString());
  default:
    Fail(u"Invalid property value");
  }
}

// False, True, nil and Null have codes of their own and carry no text, so their names are supplied
// here. TWriter::WriteIdent makes the same replacement in the other direction.
String TReader::ReadIdent() {
  switch (ReadValue()) {
  case vaIdent:
    return ReadStr();
  case vaFalse:
    return u"False";
  case vaTrue:
    return u"True";
  case vaNil:
    return u"nil";
  case vaNull:
    return u"Null";
  default:
    Fail(u"Invalid property value");
  }
}

void TReader::Skip(Int64 Count) {
  // The check is needed because a seek, unlike a read, may go past the end without an error.
  Check(Count);
  FStream->Seek(Count, soCurrent);
  FPos += Count;
}

// Passes over one value of any kind without building it. The nesting guard bounds the recursion
// that lists and collections cause, so a damaged stream cannot exhaust the stack.
void TReader::SkipValue() {
  TNesting Nest(this);
  Byte B[4];
  TValueType Value = ReadValue();
  switch (Value) {
  case vaNull:
  case vaFalse:
  case vaTrue:
  case vaNil:
    return;
  case vaList:
    while (!EndOfList())
      SkipValue();
    ReadListEnd();
    return;
  case vaInt8:
    return Skip(1);
  case vaInt16:
    return Skip(2);
  case vaInt32:
  case vaSingle:
    return Skip(4);
  case vaInt64:
  case vaDouble:
  case vaDate:
  case vaCurrency:
    return Skip(8);
  case vaExtended:
    return Skip(10);
  case vaString:
  case vaIdent:
    ReadStr();
    return;
  case vaLString:
  case vaUTF8String:
  case vaBinary:
  case vaWString: {
    Read(B, 4);
    // Held in Int64 so that the doubling for UTF-16 below keeps its full value.
    Int64 Count = FromLE<Cardinal>(B);
    return Skip(Value == vaWString ? Count * 2 : Count);
  }
  case vaSet:
    // A set is a run of names closed by an empty one.
    while (!ReadStr().empty()) {
    }
    return;
  case vaCollection:
    while (!EndOfList()) {
      TValueType Next = NextValue();
      // An item may begin with an integer before its list of properties; it is consumed and
      // dropped, as ReadCollection does.
      if (Next == vaInt8 || Next == vaInt16 || Next == vaInt32) ReadInteger();
      ReadListBegin();
      while (!EndOfList()) {
        ReadStr();
        SkipValue();
      }
      ReadListEnd();
    }
    ReadListEnd();
    return;
  }
}

// --- defined properties ----------------------------------------------------------------------------

void TReader::DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc&, bool) {
  // FPropName holds the name ReadProperty is looking for, and clearing it reports that the name
  // was found. It is cleared before the callback because the callback may read further properties
  // that use the same field.
  if (ReadData && !FPropName.empty() && SameText(Name, FPropName)) {
    FPropName.clear();
    ReadData(this);
  }
}

// Works with FPropName as DefineProperty does, but hands the callback a memory stream holding just
// this block. However much of it the callback reads, the reader stands right behind the block
// afterwards.
void TReader::DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc&,
                                   bool) {
  if (!ReadData || FPropName.empty() || !SameText(Name, FPropName)) return;
  FPropName.clear();
  CheckValue(vaBinary);
  Byte B[4];
  Read(B, 4);
  Int64 Count = FromLE<Cardinal>(B);
  Check(Count);
  auto Data = MakeOwned<TMemoryStream>();
  Data->SetSize(Count);
  if (Count) Read(Data->Memory(), static_cast<Integer>(Count));
  // The callback has to start at the first byte of the block.
  Data->SetPosition(0);
  ReadData(Data.get());
}

// --- properties --------------------------------------------------------------------------------------

void TReader::PropertyError(const String& Msg) {
  Fail(Msg);
}

// Follows a dotted path down to the object that holds the last part. For "Font.Size" the first
// pass finds the class property Font and makes its object the target, and the second reads Size
// into it. Properties of collection items come back here at a greater FPropDepth.
void TReader::ReadProperty(TPersistent* Instance) {
  String Path = ReadStr();
  ++FPropDepth;
  auto Done = Finally([&] { --FPropDepth; });
  String SavedPath = FPropPath;
  // Only the outermost property sets the path, so an error inside a collection item is reported
  // under the property that holds the collection.
  if (FPropDepth == 1) FPropPath = Path;
  try {
    TPersistent* Target = Instance;
    std::size_t Start = 0;
    for (;;) {
      std::size_t Dot = Path.find(u'.', Start);
      String Part = Path.substr(Start, Dot == String::npos ? String::npos : Dot - Start);
      const TPropInfo* Prop = GetPropInfo(Target, Part);
      if (Dot == String::npos) {
        // An empty name has to fail here: in FPropName it would look like a property already read.
        if (Part.empty()) PropertyError(u"Property " + Path + u" does not exist");
        if (Prop) {
          ReadPropValue(Target, Prop);
        } else {
          // The name is not in the property table, so the object is asked through
          // DefineProperties. A matching DefineProperty call clears FPropName; a name still there
          // afterwards was not recognised.
          FPropName = Part;
          Target->DefineProperties(this);
          if (!FPropName.empty()) {
            FPropName.clear();
            PropertyError(u"Property " + Part + u" does not exist");
          }
        }
        break;
      }
      // Each part before the last must be a class property, since the path goes on inside its
      // object.
      if (!Prop || Prop->Kind != pkClass) PropertyError(u"Property " + Part + u" does not exist");
      Target = dynamic_cast<TPersistent*>(Prop->GetObj(Target));
      if (!Target) PropertyError(u"Property " + Part + u" has no object");
      Start = Dot + 1;
    }
  } catch (Exception& E) {
    // A name left behind would otherwise be taken as pending by a later DefineProperty call.
    FPropName.clear();
    // Inner levels pass the exception on unchanged. The outermost one adds the component and the
    // path, giving text such as "Error reading Button1.Caption: ...".
    if (FPropDepth > 1 || FErrorPlaced) throw;
    FErrorPlaced = true;
    String Where = FHolder ? FHolder->Name() : String();
    if (Where.empty() && FHolder) Where = FHolder->ClassName();
    String Msg = u"Error reading " + Where + u"." + FPropPath + u": " + E.Message();
    FPropPath = SavedPath;
    throw EReadError(Msg);
  }
  FPropPath = SavedPath;
}

// Brings the ordinal kinds to one Int64 for SetOrd: an enumeration as the index of its name, a set
// as a bit mask, a currency as its raw value.
Int64 TReader::ReadOrdinal(const TPropInfo* Prop) {
  switch (Prop->Kind) {
  case pkBoolean:
    return ReadBoolean() ? 1 : 0;
  case pkChar:
    return static_cast<Int64>(ReadChar());
  case pkCurrency:
    return ReadCurrency().Raw;
  case pkEnumeration: {
    String Ident = ReadIdent();
    for (std::size_t I = 0; I < Prop->Names.size(); ++I)
      if (SameText(Ident, Prop->Names[I])) return static_cast<Int64>(I);
    Fail(u"Invalid property value");
  }
  case pkSet: {
    CheckValue(vaSet);
    UInt64 Bits = 0;
    for (;;) {
      String Ident = ReadStr();
      if (Ident.empty()) break;
      std::size_t I = 0;
      while (I < Prop->Names.size() && I < 64 && !SameText(Ident, Prop->Names[I]))
        ++I;
      if (I == Prop->Names.size() || I == 64) Fail(u"Invalid property value");
      Bits |= UInt64(1) << I;
    }
    return static_cast<Int64>(Bits);
  }
  default: {
    Int64 Value = 0;
    if (NextValue() == vaIdent) {
      if (!IdentToInt(ReadIdent(), Value, Prop->IdentMap)) Fail(u"Invalid property value");
    } else {
      Value = ReadInt64();
    }
    // Applies to a value from an identifier as well as to a plain number.
    if (Value < Prop->MinValue || Value > Prop->MaxValue) Fail(u"Invalid property value");
    return Value;
  }
  }
}

// Events are filed by name. The name is looked up in the class of FLookupRoot and bound to that
// object, so without a lookup root just nil can be read.
void TReader::ReadMethod(TPersistent* Instance, const TPropInfo* Prop) {
  if (NextValue() == vaNil) {
    ReadValue();
    Prop->SetMethod(Instance, String(), std::any());
    return;
  }
  // ReadIdent would also accept codes such as vaTrue; a method name must be a real identifier.
  if (NextValue() != vaIdent) Fail(u"Invalid property value");
  String Name = ReadIdent();
  const TMethodInfo* Method =
      FLookupRoot ? GetPropertyTable(FLookupRoot->ClassType())->FindMethod(Name) : nullptr;
  if (!Method) Fail(u"Method " + Name + u" not found");
  Prop->SetMethod(Instance, Method->Name, Method->Bind(FLookupRoot));
}

void TReader::ReadPropValue(TPersistent* Instance, const TPropInfo* Prop) {
  if (!Prop->Writable()) Fail(u"Property is read-only");
  switch (Prop->Kind) {
  case pkFloat:
    if (Prop->FloatKind == fkSingle)
      Prop->SetFloat(Instance, ReadSingle());
    else if (Prop->FloatKind == fkExtended)
      Prop->SetFloat(Instance, ReadFloat());
    else
      Prop->SetFloat(Instance, ReadDouble());
    return;
  case pkString:
    Prop->SetStr(Instance, ReadString());
    return;
  case pkMethod:
    ReadMethod(Instance, Prop);
    return;
  case pkVariant:
    Prop->SetVar(Instance, ReadVariant());
    return;
  case pkComponent:
    if (NextValue() == vaNil) {
      ReadValue();
      Prop->SetObj(Instance, nullptr);
      return;
    }
    if (NextValue() != vaIdent) Fail(u"Invalid property value");
    // The component named may come later in the stream, so the reference is queued with its holder
    // and set by FixupReferences once the tree is complete.
    FFixups.push_back({Instance, FHolder, Prop, ReadIdent()});
    return;
  case pkClass: {
    // The object belongs to the instance and is read into, not replaced; nil in the stream leaves
    // it as it is.
    TObject* Value = Prop->GetObj(Instance);
    if (NextValue() == vaNil) {
      ReadValue();
      return;
    }
    auto* Collection = dynamic_cast<TCollection*>(Value);
    // A collection is the one class value filed in place. Other nested objects arrive as dotted
    // paths and are handled in ReadProperty.
    if (!Collection || NextValue() != vaCollection) Fail(u"Invalid property value");
    ReadValue();
    ReadCollection(Collection);
    return;
  }
  default:
    Prop->SetOrd(Instance, ReadOrdinal(Prop));
  }
}

// Expects vaCollection to have been consumed. EndUpdate runs even when an item fails, so the
// collection is not left in its update state.
void TReader::ReadCollection(TCollection* Collection) {
  TNesting Nest(this);
  Collection->BeginUpdate();
  auto Done = Finally([&] { Collection->EndUpdate(); });
  if (!EndOfList()) {
    // The items go; so do the references read into them that wait for the end of the tree.
    std::erase_if(FFixups, [&](const TFixup& F) {
      // Climbs the owners, so references held by an object inside an item are found too. This must
      // come before Clear, because afterwards these pointers would lead to freed items.
      for (TPersistent* P = F.Instance; P; P = P->GetOwner())
        if (P == Collection) return true;
      return false;
    });
    Collection->Clear();
  }
  while (!EndOfList()) {
    TValueType Value = NextValue();
    if (Value == vaInt8 || Value == vaInt16 || Value == vaInt32) ReadInteger();
    TCollectionItem* Item = Collection->Add();
    ReadListBegin();
    while (!EndOfList())
      ReadProperty(Item);
    ReadListEnd();
  }
  ReadListEnd();
}

// --- components --------------------------------------------------------------------------------------

void TReader::ReadSignature() {
  Byte Sig[4] = {};
  // Makes a stream that is too short report a wrong format rather than a read error.
  if (BytesLeft() < 4) Fail(u"Invalid stream format");
  Read(Sig, 4);
  if (std::memcmp(Sig, "TPF0", 4) != 0) Fail(u"Invalid stream format");
}

void TReader::ReadPrefix(TFilerFlags& Flags, Integer& AChildPos) {
  Flags = TFilerFlags();
  AChildPos = 0;
  Byte Code = 0;
  Read(&Code, 1);
  // The prefix is optional. A byte whose high half is not F is already the length of the class
  // name and is put back, so a class name must stay below 240 bytes to be told from a prefix.
  if ((Code & kPrefixMask) != kPrefixMask) {
    FStream->Seek(-1, soCurrent);
    --FPos;
    return;
  }
  // For example, 0xF3 means inherited with a child position, and the position follows as an
  // integer.
  if (Code & 1) Flags.Include(ffInherited);
  if (Code & 2) Flags.Include(ffChildPos);
  if (Code & 4) Flags.Include(ffInline);
  if (Flags.Contains(ffChildPos)) AChildPos = ReadInteger();
}

// Reads two lists in a row, the properties and then the children, each with its own end mark.
// FHolder is the component named in errors and recorded with queued references.
void TReader::ReadData(TComponent* Instance) {
  TComponent* SavedHolder = FHolder;
  FHolder = Instance;
  while (!EndOfList())
    ReadProperty(Instance);
  ReadListEnd();
  FHolder = SavedHolder;

  TComponent* SavedParent = FParent;
  TComponent* SavedOwner = FOwner;
  // Put back on an exception too, as the siblings that follow need the parent and owner of this
  // level.
  auto Restore = Finally([&] {
    FParent = SavedParent;
    FOwner = SavedOwner;
  });
  // A component may direct its children to another parent or owner. Without such a wish they go
  // under the component itself and are owned by the root.
  FParent = Instance->GetChildParent();
  if (!FParent) FParent = Instance;
  FOwner = Instance->GetChildOwner();
  if (!FOwner) FOwner = FRoot;
  while (!EndOfList())
    ReadComponent(nullptr);
  ReadListEnd();
}

TComponent* TReader::ReadComponent(TComponent* Component) {
  TNesting Nest(this);
  TFilerFlags Flags;
  Integer Position = 0;
  // Until the header has been read, the parent's name is the best place an error can give.
  String Where = FParent ? FParent->Name() : String();
  TComponent* Result = Component;
  try {
    ReadPrefix(Flags, Position);
    String ClassName = ReadStr();
    String CompName = ReadStr();
    Where = CompName.empty() ? ClassName : CompName;
    if (!Result) {
      if (Flags.Contains(ffInherited)) {
        TComponent* Owner = FOwner ? FOwner : FRoot;
        // An inherited component must exist already; the stream holds just what differs from it,
        // so it is found by name and not created.
        Result = Owner ? Owner->FindComponent(CompName) : nullptr;
        if (!Result) Fail(u"Ancestor for '" + CompName + u"' not found");
        // Stops a stream in which a component appears among its own children.
        if (Result->ComponentState().Contains(csReading))
          Fail(u"Component " + CompName + u" is read inside itself");
      } else {
        TClass Cls = FindClass(ClassName);
        if (!TObject::ClassInheritsFrom(Cls, TComponent::StaticClass())) Fail(u"Invalid class type");
        Result = NewOf<TComponent>(Cls, FOwner);
        // Recorded before anything else can fail, for instance SetName, so that DiscardTree can
        // find the component.
        FMade.push_back(Result);
        Result->SetComponentState(csLoading, true);
        Result->SetName(CompName);
      }
    }
    Result->SetComponentState(csLoading, true);
    Result->SetComponentState(csReading, true);
    // The same component can occur twice in a stream, yet must get one Loaded call. Entering it
    // before ReadState puts parents ahead of their children.
    if (std::find(FLoaded.begin(), FLoaded.end(), Result) == FLoaded.end()) FLoaded.push_back(Result);
    Result->ReadState(this);
    Result->SetComponentState(csReading, false);
    if (Flags.Contains(ffChildPos) && FParent) FParent->SetChildOrder(Result, Position);
  } catch (Exception& E) {
    if (FErrorPlaced) throw;
    FErrorPlaced = true;
    throw EReadError(u"Error reading " + Where + u": " + E.Message());
  }
  return Result;
}

// After a failed read: the components this read made go (newest first, each only while the tree still
// holds it), the rest are left as they were before loading.
void TReader::DiscardTree(TComponent* ARoot, bool RootMade) {
  // Queued references point into components that are about to be freed.
  FFixups.clear();
  FLoaded.clear();
  if (RootMade) {
    FMade.clear();
    ARoot->Free();
    return;
  }
  // Collects what the root still owns, directly or through others. The root itself is not in the
  // set, so its states are reset separately at the end.
  auto Live = [&] {
    std::unordered_set<TComponent*> Set;
    std::vector<TComponent*> Todo{ARoot};
    while (!Todo.empty()) {
      TComponent* C = Todo.back();
      Todo.pop_back();
      for (Integer I = 0; I < C->ComponentCount(); ++I)
        if (Set.insert(C->Components(I)).second) Todo.push_back(C->Components(I));
    }
    return Set;
  };
  while (!FMade.empty()) {
    TComponent* C = FMade.back();
    FMade.pop_back();
    // Asked anew each time, because freeing one component may take others with it. C is just
    // compared as a pointer until it is known to be alive.
    if (Live().count(C)) C->Free();
  }
  for (TComponent* C : Live()) {
    C->SetComponentState(csLoading, false);
    C->SetComponentState(csReading, false);
  }
  ARoot->SetComponentState(csLoading, false);
  ARoot->SetComponentState(csReading, false);
}

TComponent* TReader::ReadRootComponent(TComponent* ARoot) {
  // Clears what an earlier read with this reader may have left behind.
  FErrorPlaced = false;
  FLoaded.clear();
  FMade.clear();
  FFixups.clear();
  bool RootMade = false;
  String Where = ARoot ? ARoot->Name() : String();
  try {
    ReadSignature();
    TFilerFlags Flags;
    Integer Position = 0;
    ReadPrefix(Flags, Position);
    String ClassName = ReadStr();
    String Name = ReadStr();
    Where = Name.empty() ? ClassName : Name;
    if (!ARoot) {
      TClass Cls = FindClass(ClassName);
      if (!TObject::ClassInheritsFrom(Cls, TComponent::StaticClass())) Fail(u"Invalid class type");
      ARoot = NewOf<TComponent>(Cls, nullptr);
      RootMade = true;
    }
    SetRoot(ARoot);
    FOwner = ARoot;
    FParent = nullptr;
    ARoot->SetComponentState(csLoading, true);
    ARoot->SetComponentState(csReading, true);
    // A second root of the same name beside the first (another instance of a form) gets "Name_1" ...
    String Unique = Name;
    TComponent* Owner = ARoot->Owner();
    for (Integer I = 1; Owner && !Unique.empty(); ++I) {
      TComponent* Known = Owner->FindComponent(Unique);
      if (!Known || Known == ARoot) break;
      // Built from Name and not from the last try: if Form1 and Form1_1 are taken, the next
      // candidate is Form1_2.
      Unique = Name + u"_" + IntToStr(I);
    }
    if (!SameText(ARoot->Name(), Unique)) ARoot->SetName(Unique);
    FLoaded.push_back(ARoot);
    ARoot->ReadState(this);
    ARoot->SetComponentState(csReading, false);
  } catch (Exception& E) {
    String Msg = FErrorPlaced ? E.Message() : u"Error reading " + Where + u": " + E.Message();
    if (ARoot) DiscardTree(ARoot, RootMade);
    throw EReadError(Msg);
  }
  FMade.clear();
  std::vector<TComponent*> Loaded;
  // The list is moved to a local one, so a Loaded that reads with this reader again does not
  // change what the loop runs over.
  Loaded.swap(FLoaded);
  try {
    // References are set first, so that Loaded finds them in place.
    FixupReferences();
    for (TComponent* C : Loaded)
      C->Loaded();
  } catch (Exception& E) {
    // A reference its setter refuses, or a Loaded that fails: the caller never sees a root made here,
    // so it goes with its tree; a root given to read into keeps what was read.
    if (RootMade) ARoot->Free();
    throw EReadError(u"Error reading " + Where + u": " + E.Message());
  }
  GlobalFixupReferences();
  return ARoot;
}

// --- TStream -----------------------------------------------------------------------------------------

TComponent* TStream::ReadComponent(TComponent* Instance) {
  // The reader takes bytes straight from the stream without reading ahead, so after a successful
  // read the stream stands behind the tree and another one may follow.
  auto Reader = MakeOwned<TReader>(this);
  return Reader->ReadRootComponent(Instance);
}
