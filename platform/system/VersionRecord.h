// The version record that every program we build carries in its ELF section ".kxversion" (compiled in
// from embed/VersionRecord.cpp for every target that links kx_system). WinVer.cpp reads it back.
#pragma once

#include <cstdint>

namespace kxsys {

constexpr char kVersionSection[] = ".kxversion";
constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;

struct TVersionRecord {
  char Magic[16];          // "KAVRIN-VERSION", zero-padded
  std::uint32_t Signature; // kFixedFileInfoSignature
  std::uint16_t Parts[4];  // major, minor, release, build
  char FileVersion[32];    // the same as text, "8.0.0.1"
  char CompanyName[64];
  char ProductName[64];
};

constexpr char kVersionMagic[16] = "KAVRIN-VERSION";

// "8.0.0.1" -> {8, 0, 0, 1}; missing parts are 0.
constexpr void ParseVersionParts(const char* Text, std::uint16_t (&Parts)[4]) {
  int part = 0;
  std::uint32_t value = 0;
  for (const char* c = Text; part < 4; ++c) {
    if (*c >= '0' && *c <= '9') {
      value = value * 10 + static_cast<std::uint32_t>(*c - '0');
    } else {
      Parts[part++] = static_cast<std::uint16_t>(value);
      value = 0;
      if (*c == 0) break;
    }
  }
  for (; part < 4; ++part)
    Parts[part] = 0;
}

} // namespace kxsys
