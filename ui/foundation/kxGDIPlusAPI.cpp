/*
 * Brings GDI+ up on demand and builds codec look-up, bitmap creation and object allocation on it.
 * CheckGdiPlus calls GdiPlusLoad while the library is not present; that loads the module, binds
 * the entry points into FEntries by name, starts GDI+ and installs its notification hook. If a
 * step fails, ReleaseLibrary undoes the ones before it, so a later check begins from nothing. The
 * module handle, tokens and entry table are shared by the whole program, and replacing the library
 * source unloads the current one first.
 */
#include "ui/foundation/kxGDIPlusAPI.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/runtime/Format.h"
#include "platform/runtime/LastError.h"
#include "platform/window/WinUser.h"

CLSID BMPEncoder, BMPDecoder, GIFEncoder, GIFDecoder, JPEGEncoder, JPEGDecoder, PNGEncoder, PNGDecoder,
    TIFFEncoder, TIFFDecoder, EMFDecoder, ICONDecoder, WMFDecoder;

// The identity matrix: applying it leaves colour and alpha unchanged.
const ColorMatrix kxGpDefaultColorMatrix = {
    {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}}};

// Interface version 1, no debug callback, background thread suppressed, codecs kept. Suppressing
// the thread is what obliges GdiPlusLoad to call the notification hook itself.
const GdiplusStartupInput DefaultStartup = {1, nullptr, static_cast<BOOL>(-1), 0};

const TResStringRec sgxGdipInvalidOperation = {u"Invalid operation in GDI+ (Code: %d)"};
const TResStringRec sgxGdipInvalidOperationWin32 = {u"Invalid operation in GDI+ (Win32 error code: %d)"};
const TResStringRec sgxAppErrorCaption = {u"Application Error"};
const TResStringRec sgxGdipRequired = {
    u"This application requires the Microsoft GDI+ library to be installed. Gdiplus.dll is included with "
    u"Windows XP and Vista. GDI+ is available as a redistributable file for Windows NT 4.0 SP6, Windows "
    u"2000, Windows 98, and Windows Me.  To download the latest redistributable,  see "
    u"https://www.kavrin.example/support/graphics"};

// ---------------------------------------------------------------------------------------------------
// Errors

namespace {
String GdipErrorMessage(GpStatus AStatus) {
  // Read before anything else, since the resource and formatting calls could overwrite the
  // thread's last error. Win32Error with last error 5 reports 5 as a Win32 code; with last error 0
  // the GDI+ status is reported instead.
  const DWORD LastError = GetLastError();
  if (AStatus == Win32Error && LastError != 0)
    return Format(gxGetResourceString(&sgxGdipInvalidOperationWin32), {static_cast<Integer>(LastError)});
  return Format(gxGetResourceString(&sgxGdipInvalidOperation), {static_cast<Integer>(AStatus)});
}
} // namespace

EkxGdipException::EkxGdipException(GpStatus AStatus)
    : EkxException(GdipErrorMessage(AStatus)), FStatus(AStatus) {}

void GdipCheck(GpStatus AStatus) {
  if (AStatus != Ok) throw EkxGdipException(AStatus);
}

// ---------------------------------------------------------------------------------------------------
// The library

namespace {

// Serves the GDI+ functions linked into the program. The object is its own module handle, which
// only has to be non-null for GdiPlusLoad to go on, and there is nothing to free.
class TkxBuiltInGdiPlusLibrary : public IkxGdiPlusLibrary {
 public:
  void* Load() override { return this; }
  void* GetProcAddress(void*, const char* AName) override {
#define KX_GDIPLUS_LOOKUP(Name)                                                                              \
  if (std::strcmp(AName, #Name) == 0) return reinterpret_cast<void*>(&::Name);
    KX_GDIPLUS_ENTRY_POINTS(KX_GDIPLUS_LOOKUP)
#undef KX_GDIPLUS_LOOKUP
    return nullptr;
  }
  void Free(void*) override {}
};

TkxBuiltInGdiPlusLibrary& BuiltInLibrary() {
  // Never destroyed: the units loader's shut-down still lets the library go at the very end.
  static TkxBuiltInGdiPlusLibrary* Library = new TkxBuiltInGdiPlusLibrary();
  return *Library;
}
// None: the built-in library.
IkxGdiPlusLibrary* FInstalledLibrary = nullptr;
IkxGdiPlusLibrary* Library() {
  return FInstalledLibrary ? FInstalledLibrary : &BuiltInLibrary();
}

void* FGDIPlusLibrary = nullptr;
bool FGDIPresent = false;
// Non-zero only while a GdiplusStartup has to be matched by a shutdown; ReleaseLibrary relies on
// this.
ULONG_PTR FGDIPlusToken = 0;
ULONG_PTR FGDIPlusHookToken = 0;
GdiplusStartupOutput FGdiPlusHook = {nullptr, nullptr};
TkxGdiPlusEntryPoints FEntries = {};

void ClearEntries() {
  FEntries = TkxGdiPlusEntryPoints{};
}

// Shuts the library down when it was started and lets the module go.
void ReleaseLibrary() {
  if (FGDIPlusToken != 0) {
    // Undoes the start in reverse: unhook, shut down, free the module, clear the table. The first
    // two call through pointers that may lie inside the module, so it must still be loaded then.
    if (FGdiPlusHook.NotificationUnhook) FGdiPlusHook.NotificationUnhook(FGDIPlusHookToken);
    if (FEntries.GdiplusShutdown) FEntries.GdiplusShutdown(FGDIPlusToken);
  }
  FGDIPlusToken = 0;
  FGDIPlusHookToken = 0;
  FGdiPlusHook = {nullptr, nullptr};
  if (FGDIPlusLibrary) Library()->Free(FGDIPlusLibrary);
  FGDIPlusLibrary = nullptr;
  ClearEntries();
  FGDIPresent = false;
}

// The unit's start registers its stop routine with the units loader.
struct TkxGdiPlusUnit {
  TkxGdiPlusUnit() {
    // Without a units loader nothing is registered, and unloading is left to explicit calls.
    if (TkxUnitsLoader* Loader = kxUnitsLoader()) Loader->AddUnit(&Start, &GdiPlusUnload);
  }
  // Nothing is loaded yet unless a unit started before this one already asked.
  static void Start() {
    if (!FGDIPlusLibrary) FGDIPresent = false;
  }
};
const TkxGdiPlusUnit GdiPlusUnit;

} // namespace

void kxSetGdiPlusLibrary(IkxGdiPlusLibrary* ALibrary) {
  // Must come before the switch: ReleaseLibrary frees the module through Library(), which has to
  // be the object that loaded it. The new pointer is kept, not owned, so its object must outlive
  // its use here; null selects the built-in library.
  GdiPlusUnload();
  FInstalledLibrary = ALibrary;
}

IkxGdiPlusLibrary* kxBuiltInGdiPlusLibrary() {
  return &BuiltInLibrary();
}

const TkxGdiPlusEntryPoints& kxGdiPlusEntryPoints() {
  // The pointers are null before a load and after a release, so test them or call CheckGdiPlus
  // first.
  return FEntries;
}

void* LoadGdiPlusMethod(const char* AName) {
  if (!FGDIPresent) return nullptr;
  void* Result = Library()->GetProcAddress(FGDIPlusLibrary, AName);
  // One missing name marks the whole library as unusable. During GdiPlusLoad the remaining names
  // then bind to null without a look-up.
  if (!Result) FGDIPresent = false;
  return Result;
}

void GdiPlusLoad() {
  if (FGDIPresent) return;
  FGDIPlusLibrary = Library()->Load();
  FGDIPresent = FGDIPlusLibrary != nullptr;
  if (!FGDIPresent) return;
#define KX_GDIPLUS_BIND(Name) FEntries.Name = reinterpret_cast<decltype(&::Name)>(LoadGdiPlusMethod(#Name));
  KX_GDIPLUS_ENTRY_POINTS(KX_GDIPLUS_BIND)
#undef KX_GDIPLUS_BIND
  bool Started = false;
  // This can be bound even though a later name was missing. GDI+ is then started here and stopped
  // again by ReleaseLibrary through the token.
  if (FEntries.GdiplusStartup) {
    Started = FEntries.GdiplusStartup(&FGDIPlusToken, &DefaultStartup, &FGdiPlusHook) == Ok;
    if (Started) {
      Started = FGdiPlusHook.NotificationHook && FGdiPlusHook.NotificationHook(&FGDIPlusHookToken) == Ok;
      if (!Started) {
        FGdiPlusHook.NotificationUnhook = nullptr;
        // The hook failed after a successful start, so GDI+ is shut down here; zeroing the token
        // keeps ReleaseLibrary from doing it a second time.
        if (FEntries.GdiplusShutdown) FEntries.GdiplusShutdown(FGDIPlusToken);
        FGDIPlusToken = 0;
      }
    } else {
      FGDIPlusToken = 0;
    }
    if (!Started) FGdiPlusHook = {nullptr, nullptr};
  }
  // A library that is incomplete or would not start is let go again at once: started and left running,
  // every later check would start it once more.
  if (!(FGDIPresent && Started)) ReleaseLibrary();
}

void GdiPlusUnload() {
  // The handle is tested too because LoadGdiPlusMethod can clear FGDIPresent while the module is
  // still held. A repeated call finds neither and does nothing.
  if (FGDIPresent || FGDIPlusLibrary) ReleaseLibrary();
  FGDIPresent = false;
}

bool CheckGdiPlus(bool AShowMessage) {
  // A failed load is not remembered, so each call tries again while the library is absent.
  if (!FGDIPresent) GdiPlusLoad();
  if (!FGDIPresent && AShowMessage) {
    const String Text = gxGetResourceString(&sgxGdipRequired);
    const String Caption = gxGetResourceString(&sgxAppErrorCaption);
    MessageBoxW(nullptr, Text.c_str(), Caption.c_str(), MB_TASKMODAL | MB_ICONERROR);
    // Ends the process at once, without destructors or exit handlers; with AShowMessage set, a
    // failure therefore never returns to the caller.
    std::_Exit(1);
  }
  return FGDIPresent;
}

// ---------------------------------------------------------------------------------------------------
// Codecs

bool IsCodecIDValid(const CLSID& AID) {
  // Data4 is not examined; an all-zero id means that no codec has been found.
  return AID.Data1 != 0 || AID.Data2 != 0 || AID.Data3 != 0;
}

namespace {
using TGetSize = GpStatus (*)(UINT*, UINT*);
using TGetTable = GpStatus (*)(UINT, UINT, ImageCodecInfo*);

// Asks for the table's size, fetches it and takes the first codec whose MIME type matches,
// ignoring case. AID is written only on success; every failure gives GenericError.
GpStatus FindCodec(const String& AMimeType, CLSID& AID, TGetSize AGetSize, TGetTable AGetTable) {
  if (!CheckGdiPlus()) return GenericError;
  UINT Count = 0, Size = 0;
  if (AGetSize(&Count, &Size) != Ok || Size == 0) return GenericError;
  // Size is in bytes and also covers the strings behind the records, so it exceeds Count records.
  // Rounding up keeps the buffer aligned and large enough: with 16-byte units, 100 bytes become 7
  // units, or 112 bytes.
  std::vector<std::max_align_t> Buffer((Size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t));
  auto* Codecs = reinterpret_cast<ImageCodecInfo*>(Buffer.data());
  if (AGetTable(Count, Size, Codecs) != Ok) return GenericError;
  for (UINT I = 0; I < Count; ++I) {
    if (Codecs[I].MimeType && AnsiSameText(String(Codecs[I].MimeType), AMimeType)) {
      AID = Codecs[I].Clsid;
      return Ok;
    }
  }
  return GenericError;
}
} // namespace

GpStatus GetEncoderID(const String& AMimeType, CLSID& AID) {
  return FindCodec(AMimeType, AID, &::GdipGetImageEncodersSize, &::GdipGetImageEncoders);
}

GpStatus GetDecoderID(const String& AMimeType, CLSID& AID) {
  return FindCodec(AMimeType, AID, &::GdipGetImageDecodersSize, &::GdipGetImageDecoders);
}

GpStatus CheckEncoder(const String& AMimeType, CLSID& AID) {
  // An id already found is kept, so repeated checks cost no look-up.
  return IsCodecIDValid(AID) ? Ok : GetEncoderID(AMimeType, AID);
}

GpStatus CheckDecoder(const String& AMimeType, CLSID& AID) {
  return IsCodecIDValid(AID) ? Ok : GetDecoderID(AMimeType, AID);
}

void CheckOptionalEncoder(const String& AMimeType, CLSID& AID) {
  // A missing codec is no error: the id stays zero and the next check looks again.
  if (CheckEncoder(AMimeType, AID) != Ok) AID = CLSID{};
}

void CheckOptionalDecoder(const String& AMimeType, CLSID& AID) {
  if (CheckDecoder(AMimeType, AID) != Ok) AID = CLSID{};
}

void CheckImageCodecs() {
  // PNG is required in both directions: a failure throws here and the optional codecs below are
  // not looked up.
  GdipCheck(CheckEncoder(u"image/png", PNGEncoder));
  GdipCheck(CheckDecoder(u"image/png", PNGDecoder));
  CheckOptionalEncoder(u"image/bmp", BMPEncoder);
  CheckOptionalDecoder(u"image/bmp", BMPDecoder);
  CheckOptionalEncoder(u"image/gif", GIFEncoder);
  CheckOptionalDecoder(u"image/gif", GIFDecoder);
  CheckOptionalEncoder(u"image/jpeg", JPEGEncoder);
  CheckOptionalDecoder(u"image/jpeg", JPEGDecoder);
  CheckOptionalEncoder(u"image/tiff", TIFFEncoder);
  CheckOptionalDecoder(u"image/tiff", TIFFDecoder);
  CheckOptionalDecoder(u"image/x-emf", EMFDecoder);
  CheckOptionalDecoder(u"image/x-wmf", WMFDecoder);
  CheckOptionalDecoder(u"image/x-icon", ICONDecoder);
}

void CheckPngCodec() {
  CheckImageCodecs();
}

// ---------------------------------------------------------------------------------------------------
// Small helpers

GpBitmap* kxGpCreateBitmap(Integer AWidth, Integer AHeight) {
  GpBitmap* Result = nullptr;
  // With stride 0 and no pixel pointer GDI+ allocates the pixels itself, in premultiplied ARGB. A
  // failure throws; otherwise the caller owns the bitmap and must dispose of it.
  GdipCheck(GdipCreateBitmapFromScan0(AWidth, AHeight, 0, PixelFormat32bppPARGB, nullptr, &Result));
  return Result;
}

GpBitmap* kxGpCreateBitmap(const TSize& ASize) {
  return kxGpCreateBitmap(ASize.cx, ASize.cy);
}

GpBitmap* kxGpCreateBitmap(const TRect& R) {
  // Right and bottom are exclusive: 10, 10, 30, 25 gives 20 by 15.
  return kxGpCreateBitmap(R.Right - R.Left, R.Bottom - R.Top);
}

TkxGpRect MakeRect(Integer X, Integer Y, Integer AWidth, Integer AHeight) {
  return TkxGpRect{X, Y, AWidth, AHeight};
}

// ---------------------------------------------------------------------------------------------------
// Wrapper base

namespace {
// The block starts with a header that tells which allocator gave it.
constexpr std::size_t kHeaderSize = alignof(std::max_align_t);
constexpr Byte kOrdinaryMemory = 0;
constexpr Byte kGpMemory = 1;
} // namespace

void* TkxGpBase::operator new(std::size_t ASize) {
  // Chosen for each block, since GDI+ may be loaded or released between two allocations. The tag
  // in the header lets delete pick the matching allocator whatever the state is by then.
  const bool UseGp = FGDIPresent && FEntries.GdipAlloc;
  void* Block = UseGp ? FEntries.GdipAlloc(ASize + kHeaderSize) : std::malloc(ASize + kHeaderSize);
  if (!Block) throw std::bad_alloc();
  *static_cast<Byte*>(Block) = UseGp ? kGpMemory : kOrdinaryMemory;
  // The header is as long as the strictest alignment, so the object stays aligned: with 16 bytes,
  // a block at 0x1000 yields an object at 0x1010.
  return static_cast<Byte*>(Block) + kHeaderSize;
}

void TkxGpBase::operator delete(void* P) {
  if (!P) return;
  Byte* Block = static_cast<Byte*>(P) - kHeaderSize;
  if (*Block == kGpMemory)
    ::GdipFree(Block);
  else
    std::free(Block);
}

bool TkxGpBase::IsGpUsed() const {
  // Reads the tag in front of the object, so it holds only for objects made by the operator new
  // above, with this base at their start; one on the stack has no header.
  const Byte* Block = reinterpret_cast<const Byte*>(this) - kHeaderSize;
  return *Block == kGpMemory;
}
