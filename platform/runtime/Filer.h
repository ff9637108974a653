// Component streaming: a tree of components, with their published properties and the values their
// classes define, filed to a stream and read back.
//
// The binary form (all integers little-endian; a "short string" is one length byte, then that many
// bytes of code page 1252; each value is one TValueType code byte, platform/runtime/StreamValueTypes.h,
// then its data):
//
//   stream      "TPF0" (written once, before the root), then a component
//   component   [0xF0 | flags]          only when flags are not empty: ffInherited 1, ffChildPos 2,
//                                       ffInline 4; with ffChildPos an integer value (the position) follows
//               class name              short string
//               component name          short string (may be empty)
//               property*               name (short string) and one value; a nested object's properties
//                                       are filed with dotted names ("Font.Name")
//               0                       end of the properties
//               component*              the children (GetChildren), each in this same form
//               0                       end of the children
//   values      vaNull (ends a list), vaList (values until vaNull), vaInt8/16/32/64 (1/2/4/8 bytes signed;
//               the writer uses the smallest that holds the value), vaExtended (10 bytes: 64-bit mantissa
//               with its integer bit, 15-bit exponent biased 16383, sign), vaDouble (8), vaSingle (4),
//               vaCurrency (8: the value x 10000), vaDate (8: a double), vaString (short string),
//               vaLString (4-byte length + 1252 bytes), vaWString (4-byte count + UTF-16LE),
//               vaUTF8String (4-byte length + UTF-8), vaIdent (short string: an enumeration value, a
//               colour or cursor name, a method name, a component "Name" or "Root.Name"),
//               vaFalse/vaTrue/vaNil (no data), vaBinary (4-byte length + bytes), vaSet (short strings,
//               the members, ended by an empty one), vaCollection (per item: an optional integer, vaList,
//               the item's properties ended by 0; then vaNull)
//   strings     the writer files text that code page 1252 holds exactly as vaString (up to 255
//               characters) or vaLString, any other text as vaWString; the reader takes all four codes.
//   variants    a value of the type the variant holds: empty vaNil, null vaNull, a boolean vaFalse or
//               vaTrue, an integer of any width the smallest integer code, single vaSingle, double
//               vaDouble, currency vaCurrency, a date vaDate, text a string code. Read back, integer codes
//               up to 32 bits give an Integer, vaInt64 an Int64, vaExtended a Double, strings a
//               UnicodeString; the other types keep theirs.
//
// A stream is untrusted: every length and count is checked against the bytes left before anything is
// allocated, nesting is bounded, and a stream that does not fit raises EReadError naming the component
// and the property. A failed read frees the components it made; a root it made is freed too.
//
// Reading: a component made for the stream is owned by Reader->Owner() (the root, unless the component
// whose children are read names another with GetChildOwner) and takes its parent from Reader->Parent()
// in its ReadState. csLoading and csReading are set on every component read; after the whole tree is read the
// references between components are fixed up and Loaded is called once for each of them. References
// to components of a root that is not there yet wait in a process-wide list until GlobalFixupReferences
// finds that root (FindGlobalComponent).
#pragma once

#include <functional>
#include <vector>

#include "platform/runtime/Collections.h"
#include "platform/runtime/StreamValueTypes.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/TypInfo.h"

enum TFilerFlag { ffInherited, ffChildPos, ffInline };
using TFilerFlags = TSet<TFilerFlag, 8>;

using TReaderProc = std::function<void(TReader* Reader)>;
using TWriterProc = std::function<void(TWriter* Writer)>;
using TStreamProc = std::function<void(TStream* Stream)>;

// What readers and writers share: the stream, the root of the tree, and for writing the ancestor whose
// values need not be written again.
class TFiler : public TObject {
  KX_ABSTRACT_CLASS(TFiler, TObject)
 public:
  void Create(TStream* AStream);

  // A value beyond the published properties. Reading: ReadData reads it when the stream names it.
  // Writing: WriteData writes it when HasData (the class decides, looking at Ancestor()).
  virtual void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                              bool HasData) = 0;
  // The same for a block of bytes (vaBinary): the procedures read from or write to a memory stream.
  virtual void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData,
                                    const TStreamProc& WriteData, bool HasData) = 0;

  TStream* Stream() const { return FStream; }
  TComponent* Root() const { return FRoot; }
  void SetRoot(TComponent* Value) { FRoot = FLookupRoot = Value; }
  TComponent* LookupRoot() const { return FLookupRoot; }
  // While writing, the object whose values the written one inherits (nil: none).
  TPersistent* Ancestor() const { return FAncestor; }
  void SetAncestor(TPersistent* Value) { FAncestor = Value; }
  bool IgnoreChildren() const { return FIgnoreChildren; }
  void SetIgnoreChildren(bool Value) { FIgnoreChildren = Value; }

  // How deep components, collections and lists may nest in one stream.
  static constexpr Integer MaxNesting = 64;

 protected:
  TStream* FStream = nullptr;
  TComponent* FRoot = nullptr;
  TComponent* FLookupRoot = nullptr;
  TPersistent* FAncestor = nullptr;
  bool FIgnoreChildren = false;
};

class TReader : public TFiler {
  KX_CLASS(TReader, TFiler)
 public:
  // Reads from the stream's position to its end at most.
  void Create(TStream* AStream);

  void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                      bool HasData) override;
  void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                            bool HasData) override;

  // Reads a whole tree: signature, root, children, fix-ups, Loaded. With Root nil the root's class is
  // found by its name (RegisterClass) and the root made; the caller owns it.
  TComponent* ReadRootComponent(TComponent* ARoot);
  // Reads one component of the tree (a child) and returns it; Component nil makes it.
  TComponent* ReadComponent(TComponent* Component);
  // A component's properties and children (TComponent::ReadState calls it).
  void ReadData(TComponent* Instance);
  void ReadSignature();
  void ReadPrefix(TFilerFlags& Flags, Integer& AChildPos);
  void ReadProperty(TPersistent* Instance);

  // The values, for DefineProperty handlers. A value of another type raises EReadError.
  TValueType NextValue();
  TValueType ReadValue();
  void CheckValue(TValueType Value);
  bool EndOfList();
  void ReadListBegin();
  void ReadListEnd();
  Integer ReadInteger();
  Int64 ReadInt64();
  bool ReadBoolean();
  Char ReadChar();
  Extended ReadFloat();
  Single ReadSingle();
  Double ReadDouble();
  Currency ReadCurrency();
  TDateTime ReadDate();
  String ReadString();
  // A variant (see "variants" above); another code raises EReadError.
  Variant ReadVariant();
  // An identifier; vaFalse, vaTrue, vaNil and vaNull read as "False", "True", "nil" and "Null".
  String ReadIdent();
  // A short string (names).
  String ReadStr();
  void ReadCollection(TCollection* Collection);
  // Passes over one value of any type.
  void SkipValue();
  // Exactly Count raw bytes.
  void Read(void* Buffer, Integer Count);
  Int64 BytesLeft() const { return FEnd - FPos; }

  // While a component reads: who owns the components read as its children, and their parent. A
  // component read as a child takes its parent from Parent() in its ReadState.
  TComponent* Owner() const { return FOwner; }
  void SetOwner(TComponent* Value) { FOwner = Value; }
  TComponent* Parent() const { return FParent; }
  void SetParent(TComponent* Value) { FParent = Value; }

 private:
  struct TFixup {
    TPersistent* Instance;
    TComponent* Holder;
    const TPropInfo* Prop;
    String Name;
  };
  class TNesting;
  [[noreturn]] void Fail(const String& Msg);
  [[noreturn]] void PropertyError(const String& Msg);
  void ReadPropValue(TPersistent* Instance, const TPropInfo* Prop);
  Int64 ReadOrdinal(const TPropInfo* Prop);
  void ReadMethod(TPersistent* Instance, const TPropInfo* Prop);
  void FixupReferences();
  void DiscardTree(TComponent* ARoot, bool RootMade);
  void Check(Int64 Count);
  void Skip(Int64 Count);
  template <class Bits, class T> T ReadFixed();
  Int64 FPos = 0;
  Int64 FEnd = 0;
  TComponent* FOwner = nullptr;
  TComponent* FParent = nullptr;
  TComponent* FHolder = nullptr; // the component whose values are being read
  String FPropName;              // the defined property DefineProperties is asked for
  String FPropPath;              // for messages
  Integer FDepth = 0;
  Integer FPropDepth = 0;
  bool FErrorPlaced = false;
  std::vector<TComponent*> FLoaded;
  std::vector<TComponent*> FMade;
  std::vector<TFixup> FFixups;
};

class TWriter : public TFiler {
  KX_CLASS(TWriter, TFiler)
 public:
  void Create(TStream* AStream);
  void Destroy() override;

  void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                      bool HasData) override;
  void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                            bool HasData) override;

  // The signature and the whole tree of Root.
  void WriteRootComponent(TComponent* ARoot) { WriteDescendent(ARoot, nullptr); }
  // The same, writing only what differs from AAncestor (a tree of the same shape: its components are
  // matched by name) and flagging the components it has as inherited.
  void WriteDescendent(TComponent* ARoot, TComponent* AAncestor);
  void WriteComponent(TComponent* Component);
  // A component's header, properties and children (TComponent::WriteState calls it).
  void WriteData(TComponent* Instance);
  void WriteSignature();
  void WritePrefix(TFilerFlags Flags, Integer AChildPos);
  void WriteProperties(TPersistent* Instance);

  // The values, for DefineProperty handlers.
  void WriteValue(TValueType Value);
  void WriteListBegin() { WriteValue(vaList); }
  void WriteListEnd() { WriteValue(vaNull); }
  // The smallest integer code that holds the value.
  void WriteInteger(Int64 Value);
  void WriteBoolean(bool Value) { WriteValue(Value ? vaTrue : vaFalse); }
  void WriteChar(Char Value) { WriteString(String(1, Value)); }
  void WriteFloat(Extended Value);
  void WriteSingle(Single Value);
  void WriteDouble(Double Value);
  void WriteCurrency(Currency Value);
  void WriteDate(TDateTime Value);
  void WriteString(const String& Value);
  // A variant (see "variants" above); arrays, objects and types added at run time raise EWriteError.
  void WriteVariant(const Variant& Value);
  // "False", "True", "nil" and "Null" (any case) become vaFalse, vaTrue, vaNil and vaNull.
  void WriteIdent(const String& Ident);
  // A short string; EWriteError beyond 255 bytes.
  void WriteStr(const String& Value);
  void WriteCollection(TCollection* Collection);
  void Write(const void* Buffer, Integer Count);
  // Moves what is buffered to the stream (done by Destroy and at the end of each tree).
  void FlushBuffer();

 private:
  void WriteProperty(TPersistent* Instance, const TPropInfo* Prop);
  void WritePropName(const String& Name);
  String ComponentRefName(TComponent* Value) const;
  std::vector<Byte> FBuffer;
  String FPropPath;
  TComponent* FRootAncestor = nullptr;
  Integer FDepth = 0;
  Integer FObjectDepth = 0; // nested objects and collections: an object that holds itself ends here
  // One level of nested object or collection: its property path and ancestor, the writer's own restored
  // when the level ends.
  struct TObjectLevel {
    TWriter* Writer;
    String SavedPath;
    TPersistent* SavedAncestor;
    ~TObjectLevel();
  };
  [[nodiscard]] TObjectLevel EnterObject(const String& Path, TPersistent* Ancestor);
  bool ToAnsi(const String& Value);
  void WriteShort();
  TBytes FScratch;
};

// ---------------------------------------------------------------------------------------------------
// References to components of other roots.
using TFindGlobalComponent = TComponent* (*)(const String& Name);
// Adds a look-up of roots by name (the forms of the screen, ...); the first one that knows the name wins.
void RegisterFindGlobalComponentProc(TFindGlobalComponent Proc);
void UnregisterFindGlobalComponentProc(TFindGlobalComponent Proc);
TComponent* FindGlobalComponent(const String& Name);
// Resolves the waiting references whose roots can now be found.
void GlobalFixupReferences();
// Drops the waiting references held by a component being freed (nil: all of them), or by one object.
void RemoveFixupReferences(TComponent* Holder);
void RemoveFixupsOf(TPersistent* Instance);
// How many references wait (for tests and diagnostics).
Integer PendingFixupCount();

// ---------------------------------------------------------------------------------------------------
// Trees in the program's resources (RT_RCDATA, named after the root's class).
// Reads the resource into Instance (nil: a new root of the stream's class); EResNotFound when absent.
TComponent* ReadComponentRes(const String& ResName, TComponent* Instance);
// Reads the resource named after each class of Instance, from the first below RootAncestor down to
// Instance's own class (an inherited form reads its ancestor's first). True when one was read.
bool InitInheritedComponent(TComponent* Instance, TClass RootAncestor);

// The 10-byte extended format of vaExtended (little-endian: mantissa, then sign and exponent).
void ExtendedToBytes(Extended Value, Byte* Bytes10);
Extended BytesToExtended(const Byte* Bytes10);
