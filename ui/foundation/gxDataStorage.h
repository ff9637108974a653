// Value types: how one kind of value lives in a fixed-size slot of a record buffer, becomes a variant
// and back, compares, shows as text and is streamed; their registry; and the base of an editor's data
// binding.
//
// Value types are used as classes. Each class has one shared object that carries its class-level
// operations (TgxValueTypeClass points at it); the first argument of most operations is a pointer to a
// slot of a record buffer. Slots that hold a reference are pointer-sized.
#pragma once

#include <vector>

#include "platform/runtime/Components.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Variants.h"

// The stream the value types read and write: a byte stream over another stream, with the choice of
// how display texts are stored (UTF-16 when IsUnicode, else code page 1252).
class TkxStream : public TStream {
  KX_CLASS(TkxStream, TStream)
 public:
  // Until this has run, FStream is null and Stream() returns null, so call it before any read,
  // write or seek. Leaving out AIsUnicode gives UTF-16 display texts.
  void Create(TStream* AStream, bool AIsUnicode = true);
  Integer Read(void* Buffer, Integer Count) override;
  Integer Write(const void* Buffer, Integer Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  Int64 Size() override;

  bool IsUnicode() const { return FIsUnicode; }
  // Changes only the flag: texts already written keep their form and nothing is put in the stream
  // to mark the switch. Whoever reads the stream must therefore use the same setting, at the same
  // point, as whoever wrote it.
  void SetIsUnicode(bool Value) { FIsUnicode = Value; }
  TStream* Stream() const { return FStream; }

 private:
  TStream* FStream = nullptr;
  bool FIsUnicode = true;
};

// Declared ahead so that the alias below can name the class. The alias points to a const object,
// so only const methods can be called through it; a new operation on value types must be const as
// well.
class TgxValueType;
using TgxValueTypeClass = const TgxValueType*;

// Holds no data members of its own: the value lives in the caller's slot and the object supplies
// only the behaviour, chosen by virtual dispatch. One shared object can therefore serve any number
// of records. A derived class must keep to this and store nothing about a particular value in
// itself.
class TgxValueType : public TObject {
  KX_CLASS(TgxValueType, TObject)
 public:
  // The string, wide string, variant and BLOB types override both this and CompareValues. The
  // other types override CompareValues alone and use this method as they inherit it, so a change
  // to the base version reaches the numeric, date and object types.
  virtual Integer Compare(Pointer AValue1, Pointer AValue2) const;
  // A type whose slot refers to something outside the record must override this, or the referenced
  // memory outlives the record. The string, wide string, variant, BLOB and object types do so;
  // types that keep the whole value in the slot rely on the inherited version.
  virtual void FreeBuffer(Pointer ABuffer) const;
  // Display texts have slots of their own, apart from the value's. No type in this header
  // overrides this method or the get, set, read and write operations for display texts, so the
  // base class fixes how they are kept for all of them.
  virtual void FreeTextBuffer(Pointer ABuffer) const;
  // Size in bytes of the slot, not of the value: for a type that holds a reference it is the size
  // of a pointer, however long the text or data behind it is.
  virtual Integer GetDataSize() const;
  virtual void GetDataValue(Pointer ABuffer, Variant& AValue) const;
  // Boolean, date and time, and decimal values override this to supply their own text; the
  // remaining types share the base version.
  virtual String GetDefaultDisplayText(Pointer ABuffer) const;
  virtual String GetDisplayText(Pointer ABuffer) const;
  // Must take from the stream exactly what WriteDataValue puts there, since a mismatch would shift
  // every value that follows. Override the two together. The time stamp and variant types override
  // neither and use the inherited pair.
  virtual void ReadDataValue(Pointer ABuffer, TkxStream* AStream) const;
  virtual void ReadDisplayText(Pointer ABuffer, TkxStream* AStream) const;
  virtual void SetDataValue(Pointer ABuffer, const Variant& AValue) const;
  virtual void SetDisplayText(Pointer ABuffer, const String& AText) const;
  virtual void WriteDataValue(Pointer ABuffer, TkxStream* AStream) const;
  virtual void WriteDisplayText(Pointer ABuffer, TkxStream* AStream) const;
  // The class name without its "Tgx" prefix and its first "ValueType".
  virtual String Caption() const;
  virtual Integer CompareValues(Pointer AValue1, Pointer AValue2) const;
  virtual void GetValue(Pointer AValue, Variant& AResult) const;
  virtual TVarType GetVarType() const;
  // True for null and when the value converts to the type's variant type (it is then converted).
  virtual bool IsValueValid(Variant& AValue) const;
  virtual bool IsString() const;
  // Takes the pointer by reference, so the caller's own variable may be changed. Pass a copy if
  // the slot's address is still needed afterwards. The string, wide string and variant types
  // override it.
  virtual void PrepareValueBuffer(Pointer& ABuffer) const;
};

// The shared object of a value-type class.
template <class T> TgxValueTypeClass gxValueTypeClass() {
  // Built on the first call for a given T and kept until the program ends, with one object per T.
  // Two calls for the same type return the same address and calls for different types return
  // different ones, so value-type classes can be compared by pointer.
  static const T Instance;
  // Compiles only when T derives from TgxValueType, which keeps unrelated classes out.
  return &Instance;
}

// Serves as the base for the wide string type too, so its slot size and its IsString answer hold
// for both.
class TgxStringValueType : public TgxValueType {
  KX_CLASS(TgxStringValueType, TgxValueType)
 public:
  Integer Compare(Pointer AValue1, Pointer AValue2) const override;
  void FreeBuffer(Pointer ABuffer) const override;
  Integer GetDataSize() const override;
  void GetDataValue(Pointer ABuffer, Variant& AValue) const override;
  void ReadDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  void SetDataValue(Pointer ABuffer, const Variant& AValue) const override;
  void WriteDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  Integer CompareValues(Pointer AValue1, Pointer AValue2) const override;
  void GetValue(Pointer AValue, Variant& AResult) const override;
  TVarType GetVarType() const override;
  bool IsString() const override;
  void PrepareValueBuffer(Pointer& ABuffer) const override;
};

// The slot points at a block of a 32-bit unit count and the UTF-16 units; nil for null.
class TgxWideStringValueType : public TgxStringValueType {
  KX_CLASS(TgxWideStringValueType, TgxStringValueType)
 public:
  // Everything that looks inside the block is overridden here. GetDataSize and IsString are not,
  // because the slot is still one pointer and the value is still text.
  Integer Compare(Pointer AValue1, Pointer AValue2) const override;
  void FreeBuffer(Pointer ABuffer) const override;
  void GetDataValue(Pointer ABuffer, Variant& AValue) const override;
  void ReadDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  // The block takes 4 bytes for the count plus 2 for each unit: "AB" needs 4 + 2 * 2 = 8 bytes.
  // The count is in UTF-16 units, so a character outside the basic plane counts as 2.
  void SetDataValue(Pointer ABuffer, const Variant& AValue) const override;
  void WriteDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  Integer CompareValues(Pointer AValue1, Pointer AValue2) const override;
  void GetValue(Pointer AValue, Variant& AResult) const override;
  TVarType GetVarType() const override;
  void PrepareValueBuffer(Pointer& ABuffer) const override;
};

class TgxSmallintValueType : public TgxValueType {
  KX_CLASS(TgxSmallintValueType, TgxValueType)
 public:
  Integer GetDataSize() const override;
  void GetDataValue(Pointer ABuffer, Variant& AValue) const override;
  void ReadDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  void SetDataValue(Pointer ABuffer, const Variant& AValue) const override;
  void WriteDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  Integer CompareValues(Pointer AValue1, Pointer AValue2) const override;
  TVarType GetVarType() const override;
};

// Also the base of the object type, which overrides all of these methods except GetVarType. A
// change to the variant type given here therefore carries over to object slots.
class TgxIntegerValueType : public TgxValueType {
  KX_CLASS(TgxIntegerValueType, TgxValueType)
 public:
  Integer GetDataSize() const override;
  void GetDataValue(Pointer ABuffer, Variant& AValue) const override;
  void ReadDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  void SetDataValue(Pointer ABuffer, const Variant& AValue) const override;
  void WriteDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  Integer CompareValues(Pointer AValue1, Pointer AValue2) const override;
  TVarType GetVarType() const override;
};

class TgxWordValueType : public TgxValueType {
  KX_CLASS(TgxWordValueType, TgxValueType)
 public:
  Integer GetDataSize() const override;
  void GetDataValue(Pointer ABuffer, Variant& AValue) const override;
  void ReadDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  void SetDataValue(Pointer ABuffer, const Variant& AValue) const override;
  void WriteDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  Integer CompareValues(Pointer AValue1, Pointer AValue2) const override;
  TVarType GetVarType() const override;
};

class TgxBooleanValueType : public TgxValueType {
  KX_CLASS(TgxBooleanValueType, TgxValueType)
 public:
  Integer GetDataSize() const override;
  void GetDataValue(Pointer ABuffer, Variant& AValue) const override;
  String GetDefaultDisplayText(Pointer ABuffer) const override;
  void ReadDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  void SetDataValue(Pointer ABuffer, const Variant& AValue) const override;
  void WriteDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  Integer CompareValues(Pointer AValue1, Pointer AValue2) const override;
  TVarType GetVarType() const override;
};

class TgxSingleValueType : public TgxValueType {
  KX_CLASS(TgxSingleValueType, TgxValueType)
 public:
  Integer GetDataSize() const override;
  void GetDataValue(Pointer ABuffer, Variant& AValue) const override;
  void ReadDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  void SetDataValue(Pointer ABuffer, const Variant& AValue) const override;
  void WriteDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  Integer CompareValues(Pointer AValue1, Pointer AValue2) const override;
  TVarType GetVarType() const override;
};

// An 8-byte slot; 10 bytes (extended precision) in a stream.
class TgxFloatValueType : public TgxValueType {
  KX_CLASS(TgxFloatValueType, TgxValueType)
 public:
  Integer GetDataSize() const override;
  void GetDataValue(Pointer ABuffer, Variant& AValue) const override;
  // Slot and stream sizes differ, so values can't be copied between them as raw bytes: three
  // values fill 3 * 8 = 24 bytes of slots but 3 * 10 = 30 bytes of stream.
  void ReadDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  void SetDataValue(Pointer ABuffer, const Variant& AValue) const override;
  void WriteDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  Integer CompareValues(Pointer AValue1, Pointer AValue2) const override;
  TVarType GetVarType() const override;
};

// The amount x 10,000 as a 64-bit integer.
class TgxCurrencyValueType : public TgxValueType {
  KX_CLASS(TgxCurrencyValueType, TgxValueType)
 public:
  Integer GetDataSize() const override;
  // The scaled integer has to be divided by 10,000 to give the amount: 12.34 is held as 123400.
  // Steps smaller than 0.0001 can't be represented in the slot.
  void GetDataValue(Pointer ABuffer, Variant& AValue) const override;
  void ReadDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  void SetDataValue(Pointer ABuffer, const Variant& AValue) const override;
  void WriteDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  Integer CompareValues(Pointer AValue1, Pointer AValue2) const override;
  TVarType GetVarType() const override;
};

class TgxDateTimeValueType : public TgxValueType {
  KX_CLASS(TgxDateTimeValueType, TgxValueType)
 public:
  Integer GetDataSize() const override;
  void GetDataValue(Pointer ABuffer, Variant& AValue) const override;
  String GetDefaultDisplayText(Pointer ABuffer) const override;
  void ReadDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  void SetDataValue(Pointer ABuffer, const Variant& AValue) const override;
  void WriteDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  Integer CompareValues(Pointer AValue1, Pointer AValue2) const override;
  TVarType GetVarType() const override;
  // Not virtual and not part of the base class, so it can't be reached through a TgxValueTypeClass
  // pointer; the caller must hold this type itself.
  TDateTime GetDateTime(Pointer ABuffer) const;
};

class TgxLargeIntValueType : public TgxValueType {
  KX_CLASS(TgxLargeIntValueType, TgxValueType)
 public:
  Integer GetDataSize() const override;
  void GetDataValue(Pointer ABuffer, Variant& AValue) const override;
  void ReadDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  void SetDataValue(Pointer ABuffer, const Variant& AValue) const override;
  void WriteDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  Integer CompareValues(Pointer AValue1, Pointer AValue2) const override;
  TVarType GetVarType() const override;
};

// A decimal number of up to 64 digits, held in the slot as its 34-byte record; streamed as its
// variant (the exact text).
class TgxFMTBcdValueType : public TgxValueType {
  KX_CLASS(TgxFMTBcdValueType, TgxValueType)
 public:
  // The 34 bytes are enough for 64 digits packed two to a byte, which take 32, with 2 bytes left
  // over.
  Integer GetDataSize() const override;
  void GetDataValue(Pointer ABuffer, Variant& AValue) const override;
  String GetDefaultDisplayText(Pointer ABuffer) const override;
  // The streamed form is text whose length depends on the number, so a reader can't skip a value
  // by moving on 34 bytes.
  void ReadDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  void SetDataValue(Pointer ABuffer, const Variant& AValue) const override;
  void WriteDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  Integer CompareValues(Pointer AValue1, Pointer AValue2) const override;
  TVarType GetVarType() const override;
};

// A time stamp: year (16-bit signed), month, day, hour, minute, second (16-bit unsigned each),
// fractions (32-bit unsigned); 16 bytes. Its variant is a date.
struct TSQLTimeStamp {
  // The field order is the slot's layout. Six 2-byte fields take 12 bytes, which puts Fractions on
  // a 4-byte boundary without padding and gives 12 + 4 = 16 in total. Reordering or widening a
  // field changes the size and the meaning of existing buffers.
  SmallInt Year;
  Word Month, Day, Hour, Minute, Second;
  LongWord Fractions;
};

class TgxSQLTimeStampValueType : public TgxValueType {
  KX_CLASS(TgxSQLTimeStampValueType, TgxValueType)
 public:
  Integer GetDataSize() const override;
  void GetDataValue(Pointer ABuffer, Variant& AValue) const override;
  void SetDataValue(Pointer ABuffer, const Variant& AValue) const override;
  Integer CompareValues(Pointer AValue1, Pointer AValue2) const override;
  TVarType GetVarType() const override;
};

// Does not override GetVarType, unlike the types tied to one kind of value, nor the data streaming
// methods; those come from the base class.
class TgxVariantValueType : public TgxValueType {
  KX_CLASS(TgxVariantValueType, TgxValueType)
 public:
  Integer Compare(Pointer AValue1, Pointer AValue2) const override;
  void FreeBuffer(Pointer ABuffer) const override;
  Integer GetDataSize() const override;
  void GetDataValue(Pointer ABuffer, Variant& AValue) const override;
  void SetDataValue(Pointer ABuffer, const Variant& AValue) const override;
  Integer CompareValues(Pointer AValue1, Pointer AValue2) const override;
  void GetValue(Pointer AValue, Variant& AResult) const override;
  void PrepareValueBuffer(Pointer& ABuffer) const override;
};

// Overrides IsString although it doesn't derive from the string type. GetValue and
// PrepareValueBuffer stay as in the base class, which sets it apart from the string types.
class TgxBLOBValueType : public TgxValueType {
  KX_CLASS(TgxBLOBValueType, TgxValueType)
 public:
  Integer Compare(Pointer AValue1, Pointer AValue2) const override;
  void FreeBuffer(Pointer ABuffer) const override;
  Integer GetDataSize() const override;
  void GetDataValue(Pointer ABuffer, Variant& AValue) const override;
  void ReadDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  void SetDataValue(Pointer ABuffer, const Variant& AValue) const override;
  void WriteDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  Integer CompareValues(Pointer AValue1, Pointer AValue2) const override;
  TVarType GetVarType() const override;
  bool IsString() const override;
};

// The slot owns an object reference (pointer-sized); its variant is the reference as a number.
class TgxObjectValueType : public TgxIntegerValueType {
  KX_CLASS(TgxObjectValueType, TgxIntegerValueType)
 public:
  // The slot is the owner, so a byte copy of a record leaves two slots claiming one object. Free
  // only one of them, or the object is destroyed twice.
  void FreeBuffer(Pointer ABuffer) const override;
  // The parent's size is for an Integer, which is too small for a reference where pointers take 8
  // bytes.
  Integer GetDataSize() const override;
  // The variant carries only the address. It doesn't keep the object alive, and the number is
  // useless once the slot has been freed.
  void GetDataValue(Pointer ABuffer, Variant& AValue) const override;
  void ReadDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  void SetDataValue(Pointer ABuffer, const Variant& AValue) const override;
  void WriteDataValue(Pointer ABuffer, TkxStream* AStream) const override;
  Integer CompareValues(Pointer AValue1, Pointer AValue2) const override;
};

// ---------------------------------------------------------------------------------------------------
// The registry of value types, filled with the program.

class TgxValueTypeClassList : public TObject {
  KX_CLASS(TgxValueTypeClassList, TObject)
 public:
  void RegisterItem(TgxValueTypeClass AValueTypeClass);
  // Entries are class pointers, so pass the one gxValueTypeClass returns for the type; it is the
  // same on each call.
  void UnregisterItem(TgxValueTypeClass AValueTypeClass);
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  // Positions run from 0 to Count() - 1 and may shift when an item is unregistered, so don't keep
  // an index across such a call.
  TgxValueTypeClass Items(Integer AIndex) const;

 private:
  // Plain pointers to shared const objects that the list doesn't own and must not delete.
  std::vector<TgxValueTypeClass> FItems;
};

// The one registry; none once the unit has shut down.
TgxValueTypeClassList* gxValueTypeClassList();

// ---------------------------------------------------------------------------------------------------
// Data binding

class TgxCustomDataBinding : public TPersistent {
  KX_CLASS(TgxCustomDataBinding, TPersistent)
 public:
  // Virtual, so a derived binding can extend the set-up. The component pointers are null before it
  // runs.
  virtual void Create(TComponent* AOwner, TComponent* ADataComponent);

  virtual bool CanModify();
  virtual bool ExecuteAction(TObject* AAction);
  virtual Variant GetStoredValue();
  virtual bool IsControlReadOnly();
  virtual bool IsDataSourceLive();
  virtual bool IsDataStorage();
  virtual void Reset();
  virtual bool SetEditMode();
  virtual void SetStoredValue(const Variant& Value);
  virtual bool UpdateAction(TObject* AAction);
  virtual void UpdateDataSource();

  TComponent* DataComponent() const { return FDataComponent; }
  // Goes through the protected virtual GetModified, so a derived binding changes the answer by
  // overriding that method. ReadOnly() works the same way with GetReadOnly, and its result may
  // then differ from FReadOnly.
  bool Modified() { return GetModified(); }
  bool ReadOnly() { return GetReadOnly(); }
  TComponent* VisualControl() const { return FVisualControl; }
  void SetVisualControl(TComponent* Value);
  TPersistent* GetOwner() const override;

  // The three events are public fields, so assigning a handler runs no code of the binding.
  TNotifyEvent OnDataChange;
  TNotifyEvent OnDataSetChange;
  TNotifyEvent OnUpdateData;

  // Virtual like GetReadOnly; a binding that keeps the state somewhere other than FReadOnly has to
  // override both, or the two will disagree.
  virtual void SetReadOnly(bool Value);

 protected:
  virtual void DataChange();
  virtual void DataSetChange();
  virtual bool GetModified();
  virtual bool GetReadOnly();
  virtual void UpdateData();
  virtual void VisualControlChanged();

  TComponent* FDataComponent = nullptr;
  TComponent* FOwner = nullptr;
  bool FReadOnly = false;
  // Null until a control is assigned, so code in a derived binding must check it before use.
  TComponent* FVisualControl = nullptr;
};
