// Interfaces in the shape of the system's object model for components, our own declarations: interface
// identifiers, IUnknown with its reference count, IDispatch, the reference-counted object base and an
// interface pointer that holds one reference.
//
// An object handed out through these interfaces lives as long as someone holds a reference: its last
// Release frees it. IDispatch is declared so that objects can be handed out as it; this platform
// describes no types and invokes nothing through it.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#include "platform/runtime/Object.h"
#include "platform/runtime/WinCommon.h"

#ifndef KX_GUID_DEFINED
#define KX_GUID_DEFINED
struct GUID {
  DWORD Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};
inline bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}
#endif
using IID = GUID;
using REFIID = const IID&;

constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);

class IUnknown {
 public:
  // The object as the interface the identifier names, with a reference added (*ppvObject null and
  // E_NOINTERFACE when it has no such interface).
  virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;

 protected:
  ~IUnknown() = default;
};

class Variant;
class ITypeInfo;
struct DISPPARAMS;
struct EXCEPINFO;
using DISPID = std::int32_t;
using LCID = DWORD;

class IDispatch : public IUnknown {
 public:
  virtual HRESULT GetTypeInfoCount(unsigned int* pctinfo) = 0;
  virtual HRESULT GetTypeInfo(unsigned int iTInfo, LCID lcid, ITypeInfo** ppTInfo) = 0;
  virtual HRESULT GetIDsOfNames(REFIID riid, const char16_t** rgszNames, unsigned int cNames, LCID lcid,
                                DISPID* rgDispId) = 0;
  virtual HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, Word wFlags, DISPPARAMS* pDispParams,
                         Variant* pVarResult, EXCEPINFO* pExcepInfo, unsigned int* puArgErr) = 0;

 protected:
  ~IDispatch() = default;
};

// {00000000-0000-0000-C000-000000000046} and {00020400-0000-0000-C000-000000000046}.
inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// The base of objects that are handed out through interfaces. The count starts at 0; the last
// _Release frees the object. A class that implements interfaces answers their AddRef and Release with
// _AddRef and _Release.
class TInterfacedObject : public TObject {
  KX_CLASS(TInterfacedObject, TObject)
 public:
  std::uint32_t _AddRef() { return ++FRefCount; }
  std::uint32_t _Release() {
    const std::uint32_t Count = --FRefCount;
    if (Count == 0) Free();
    return Count;
  }
  std::uint32_t RefCount() const { return FRefCount; }

 private:
  std::atomic<std::uint32_t> FRefCount{0};
};

// Holds one reference to an interface.
template <class I> class TInterfacePtr {
 public:
  TInterfacePtr() = default;
  TInterfacePtr(I* P) : FPtr(P) {
    if (FPtr) FPtr->AddRef();
  }
  TInterfacePtr(const TInterfacePtr& O) : TInterfacePtr(O.FPtr) {}
  TInterfacePtr(TInterfacePtr&& O) noexcept : FPtr(std::exchange(O.FPtr, nullptr)) {}
  TInterfacePtr& operator=(TInterfacePtr O) noexcept {
    std::swap(FPtr, O.FPtr);
    return *this;
  }
  ~TInterfacePtr() {
    if (FPtr) FPtr->Release();
  }
  I* get() const { return FPtr; }
  I* operator->() const { return FPtr; }
  explicit operator bool() const { return FPtr != nullptr; }
  // Lets go of the reference held and gives the place for an out parameter that hands one over.
  I** Put() {
    *this = TInterfacePtr();
    return &FPtr;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }

 private:
  I* FPtr = nullptr;
};
