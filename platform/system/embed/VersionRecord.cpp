// The version record of the program being built: compiled into every target that links kx_system.
#include "platform/system/VersionRecord.h"

#ifndef KAVRIN_VERSION
#error "KAVRIN_VERSION must be defined by the build"
#endif

namespace {

template <std::size_t N> constexpr void CopyText(char (&Dst)[N], const char* Src) {
  std::size_t i = 0;
  for (; i + 1 < N && Src[i]; ++i)
    Dst[i] = Src[i];
  for (; i < N; ++i)
    Dst[i] = 0;
}

constexpr kxsys::TVersionRecord MakeRecord() {
  kxsys::TVersionRecord r{};
  for (std::size_t i = 0; i < sizeof(r.Magic); ++i)
    r.Magic[i] = kxsys::kVersionMagic[i];
  r.Signature = kxsys::kFixedFileInfoSignature;
  kxsys::ParseVersionParts(KAVRIN_VERSION, r.Parts);
  CopyText(r.FileVersion, KAVRIN_VERSION);
  CopyText(r.CompanyName, "Varnholt");
  CopyText(r.ProductName, "Kavrin");
  return r;
}

// Nothing here refers to the record, so the used attribute keeps it from being dropped; the
// section attribute places it in .kxversion.
[[gnu::used, gnu::section(".kxversion")]] const kxsys::TVersionRecord KavrinVersionRecord = MakeRecord();

} // namespace
