/*
 * Reads a version record from a section of an ELF file and serves it through the platform's
 * version calls. ReadRecord finds and checks the record, BuildBlock turns it into one
 * self-contained block, and GetFileVersionInfo copies that block into the caller's buffer.
 * VerQueryValue then works on the buffer alone, without the file, and hands out pointers into it.
 * BuildBlock and VerQueryValue must therefore agree on the layout of header and texts.
 */
#include "platform/system/WinVer.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/runtime/PathRoot.h"
#include "platform/runtime/SysUtils.h"
#include "platform/system/VersionRecord.h"

using namespace kxsys;

namespace {

// ---------------------------------------------------------------------------------------------------
// Finding the record: the ELF section ".kxversion" of a little-endian 32- or 64-bit file.

template <class T> bool ReadAt(std::ifstream& F, std::uint64_t Offset, T* Dst, std::size_t Count = 1) {
  // A short read leaves the stream in a failed state, in which seeking and reading would fail too,
  // so the state is cleared first.
  F.clear();
  F.seekg(static_cast<std::streamoff>(Offset));
  F.read(reinterpret_cast<char*>(Dst), static_cast<std::streamsize>(sizeof(T) * Count));
  return static_cast<std::size_t>(F.gcount()) == sizeof(T) * Count;
}

// Puts the lowest byte first, whatever the byte order of the host: bytes 09 04 give 0x0409. The
// caller makes sure that Off + Size lies within B.
std::uint64_t Field(const std::vector<unsigned char>& B, std::size_t Off, std::size_t Size) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < Size; ++i)
    v |= static_cast<std::uint64_t>(B[Off + i]) << (8 * i);
  return v;
}

// Follows the ELF header to the section headers, then to the names table, and compares each
// section's name. The first section with the wanted name decides: if its record is too short or
// does not check out, the search ends with nullopt.
std::optional<TVersionRecord> ReadRecord(const std::string& Path) {
  std::ifstream f(Path, std::ios::binary);
  if (!f) return std::nullopt;
  unsigned char ident[16];
  // The literal is split because E is a hex digit and would otherwise join the \x7F escape. Byte 5
  // being 1 means little-endian, which Field expects.
  if (!ReadAt(f, 0, ident, 16) ||
      std::memcmp(ident,
                  "\x7F"
                  "ELF",
                  4) != 0 ||
      ident[5] != 1)
    return std::nullopt;
  const bool is64 = ident[4] == 2;
  if (!is64 && ident[4] != 1) return std::nullopt;
  std::vector<unsigned char> hdr(is64 ? 64 : 52);
  if (!ReadAt(f, 0, hdr.data(), hdr.size())) return std::nullopt;
  const std::uint64_t shoff = is64 ? Field(hdr, 40, 8) : Field(hdr, 32, 4);
  const std::size_t shentsize = Field(hdr, is64 ? 58 : 46, 2);
  const std::size_t shnum = Field(hdr, is64 ? 60 : 48, 2);
  const std::size_t shstrndx = Field(hdr, is64 ? 62 : 50, 2);
  // The minimum entry size keeps the Field calls on a section header within its buffer, and the
  // names table must itself be one of the sections.
  if (shoff == 0 || shnum == 0 || shnum > 65535 || shstrndx >= shnum || shentsize < (is64 ? 64u : 40u))
    return std::nullopt;
  auto section = [&](std::size_t Index, std::vector<unsigned char>& S) {
    S.resize(shentsize);
    return ReadAt(f, shoff + Index * shentsize, S.data(), shentsize);
  };
  // Offsets of sh_name, sh_offset, sh_size in a section header.
  auto offsetOf = [&](const std::vector<unsigned char>& S) {
    return is64 ? Field(S, 24, 8) : Field(S, 16, 4);
  };
  auto sizeOf = [&](const std::vector<unsigned char>& S) { return is64 ? Field(S, 32, 8) : Field(S, 20, 4); };
  std::vector<unsigned char> strtab, sh;
  if (!section(shstrndx, strtab)) return std::nullopt;
  const std::uint64_t namesOff = offsetOf(strtab), namesSize = sizeOf(strtab);
  // A names table the file cannot hold is refused before room is made for it.
  f.clear();
  f.seekg(0, std::ios::end);
  const auto fileSize = static_cast<std::uint64_t>(std::max<std::streamoff>(f.tellg(), 0));
  // Testing namesOff first keeps the unsigned subtraction from wrapping: with a file of 100 bytes
  // and an offset of 120, fileSize - namesOff would be huge. The cap is 16 MiB.
  if (namesSize > (1u << 24) || (namesSize && (namesOff > fileSize || namesSize > fileSize - namesOff)))
    return std::nullopt;
  // The extra zero ends the last name even when the table does not, so strcmp stays inside the
  // buffer.
  std::vector<char> names(namesSize + 1, 0);
  if (namesSize && !ReadAt(f, namesOff, names.data(), namesSize)) return std::nullopt;
  for (std::size_t i = 0; i < shnum; ++i) {
    if (!section(i, sh)) return std::nullopt;
    const std::uint64_t nameOff = Field(sh, 0, 4);
    if (nameOff >= namesSize || std::strcmp(&names[nameOff], kVersionSection) != 0) continue;
    // A longer section is accepted, and just the leading record is read.
    if (sizeOf(sh) < sizeof(TVersionRecord)) return std::nullopt;
    TVersionRecord rec;
    if (!ReadAt(f, offsetOf(sh), &rec)) return std::nullopt;
    if (std::memcmp(rec.Magic, kVersionMagic, sizeof(rec.Magic)) != 0 ||
        rec.Signature != kFixedFileInfoSignature)
      return std::nullopt;
    // Ends the texts by force, since BuildBlock reads them as C strings.
    rec.FileVersion[sizeof(rec.FileVersion) - 1] = 0;
    rec.CompanyName[sizeof(rec.CompanyName) - 1] = 0;
    rec.ProductName[sizeof(rec.ProductName) - 1] = 0;
    return rec;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------------
// The block: a header with the fixed information and the translation, then pairs of zero-terminated
// UTF-16 texts (name, value).

constexpr char kBlockMagic[8] = "KXVBLK1";
// The low word is the language and the high word the code page, while kTranslationText writes the
// language first; change both together.
constexpr DWORD kTranslation = 0x04B00409; // language 0x0409, code page 1200
constexpr char16_t kTranslationText[] = u"040904B0";

// Lies at the start of the caller's buffer. Size counts the header and the texts in bytes and
// bounds the search in VerQueryValue.
struct TBlockHeader {
  char Magic[8];
  DWORD Size;
  VS_FIXEDFILEINFO Fixed;
  DWORD Translation;
};

std::vector<unsigned char> BuildBlock(const TVersionRecord& Rec) {
  TBlockHeader h{};
  std::memcpy(h.Magic, kBlockMagic, sizeof(h.Magic));
  h.Fixed.dwSignature = VS_FFI_SIGNATURE;
  h.Fixed.dwStrucVersion = VS_FFI_STRUCVERSION;
  h.Fixed.dwFileVersionMS = (DWORD(Rec.Parts[0]) << 16) | Rec.Parts[1];
  h.Fixed.dwFileVersionLS = (DWORD(Rec.Parts[2]) << 16) | Rec.Parts[3];
  h.Fixed.dwProductVersionMS = h.Fixed.dwFileVersionMS;
  h.Fixed.dwProductVersionLS = h.Fixed.dwFileVersionLS;
  h.Fixed.dwFileFlagsMask = VS_FFI_FILEFLAGSMASK;
  h.Fixed.dwFileOS = VOS_UNKNOWN;
  h.Fixed.dwFileType = VFT_APP;
  h.Translation = kTranslation;
  String texts;
  auto add = [&texts](const char16_t* Name, const char* Value) {
    texts += Name;
    texts += u'\0';
    texts += UTF8ToString(Value);
    texts += u'\0';
  };
  add(u"CompanyName", Rec.CompanyName);
  add(u"FileVersion", Rec.FileVersion);
  add(u"ProductName", Rec.ProductName);
  add(u"ProductVersion", Rec.FileVersion);
  texts += u'\0'; // end of the list: an empty name
  h.Size = static_cast<DWORD>(sizeof(h) + texts.size() * sizeof(char16_t));
  std::vector<unsigned char> block(h.Size);
  std::memcpy(block.data(), &h, sizeof(h));
  std::memcpy(block.data() + sizeof(h), texts.data(), texts.size() * sizeof(char16_t));
  return block;
}

std::optional<std::vector<unsigned char>> BlockOfFile(LPCWSTR FileName) {
  if (!FileName || !*FileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return std::nullopt;
  }
  // ReadRecord gives nullopt both for a file it cannot open and for one without a record; this
  // probe keeps the two errors apart.
  std::ifstream probe(NativePath(FileName), std::ios::binary);
  if (!probe) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return std::nullopt;
  }
  auto rec = ReadRecord(NativePath(FileName));
  if (!rec) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return std::nullopt;
  }
  return BuildBlock(*rec);
}

// Splits "\A\B\C" into its parts.
std::vector<String> PathParts(const String& Path) {
  std::vector<String> parts;
  String cur;
  for (Char c : Path) {
    if (c == u'\\') {
      // Empty parts are dropped, so leading and doubled backslashes do not count and "\" alone
      // gives no parts.
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

} // namespace

// Builds the whole block just to measure it. GetFileVersionInfo builds it again, so a file changed
// in between may need a larger buffer than reported.
DWORD GetFileVersionInfoSize(LPCWSTR lptstrFilename, LPDWORD lpdwHandle) {
  if (lpdwHandle) *lpdwHandle = 0;
  auto block = BlockOfFile(lptstrFilename);
  return block ? static_cast<DWORD>(block->size()) : 0;
}

BOOL GetFileVersionInfo(LPCWSTR lptstrFilename, DWORD, DWORD dwLen, LPVOID lpData) {
  if (!lpData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto block = BlockOfFile(lptstrFilename);
  if (!block) return FALSE;
  if (dwLen < block->size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(lpData, block->data(), block->size());
  return TRUE;
}

// The results point into pBlock and are valid as long as it is. The length is in bytes for the
// fixed information and the translation, but in characters with the terminator for a text: "1.2"
// gives 4.
BOOL VerQueryValue(LPCVOID pBlock, LPCWSTR lpSubBlock, LPVOID* lplpBuffer, PUINT puLen) {
  if (!pBlock || !lpSubBlock || !lplpBuffer || !puLen) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto* base = static_cast<const unsigned char*>(pBlock);
  auto* h = static_cast<const TBlockHeader*>(pBlock);
  if (std::memcmp(h->Magic, kBlockMagic, sizeof(kBlockMagic)) != 0 || h->Size < sizeof(TBlockHeader)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::vector<String> parts = PathParts(lpSubBlock);
  // Both "\" and an empty string give no parts; only the first asks for the fixed information, and
  // the second ends as not found.
  if (parts.empty() && String(lpSubBlock).find(u'\\') != String::npos) {
    *lplpBuffer = const_cast<VS_FIXEDFILEINFO*>(&h->Fixed);
    *puLen = sizeof(VS_FIXEDFILEINFO);
    return TRUE;
  }
  if (parts.size() == 2 && SameText(parts[0], u"VarFileInfo") && SameText(parts[1], u"Translation")) {
    *lplpBuffer = const_cast<DWORD*>(&h->Translation);
    *puLen = sizeof(DWORD);
    return TRUE;
  }
  if (parts.size() == 3 && SameText(parts[0], u"StringFileInfo") && SameText(parts[1], kTranslationText)) {
    const auto* p = reinterpret_cast<const char16_t*>(base + sizeof(TBlockHeader));
    const auto* end = reinterpret_cast<const char16_t*>(base + h->Size);
    // Walks the pairs until the empty name that ends the list. With "CompanyName" (11 characters)
    // at p, the value starts at p + 12; a value of 2 characters puts the next name at value + 3.
    while (p < end && *p) {
      String name(p);
      const char16_t* value = p + name.size() + 1;
      if (value >= end) break;
      const std::size_t len = String(value).size();
      if (SameText(name, parts[2])) {
        *lplpBuffer = const_cast<char16_t*>(value);
        *puLen = static_cast<UINT>(len + 1);
        return TRUE;
      }
      p = value + len + 1;
    }
  }
  *lplpBuffer = nullptr;
  *puLen = 0;
  SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
  return FALSE;
}
