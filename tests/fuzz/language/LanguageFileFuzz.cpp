// Language files as the wallboard loads them: lines of key "=" value, read in the file's encoding. Each
// entry's key and value come trimmed, the key without "=", and a look-up finds the first entry of a key
// whatever its letter case; the keys the wallboard looks up at every load answer the same way.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "client/Settings.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/SysUtils.h"

namespace {

const String& FileName() {
  static const String name = UTF8ToString(
      (std::filesystem::temp_directory_path() / ("kavrin-fuzz-" + std::to_string(::getpid()) + ".lng"))
          .string());
  return name;
}

using dorvex::TLanguageTexts;

// The value of the first entry of a key.
bool FirstValue(const TLanguageTexts& Texts, const String& Key, String& Value) {
  for (Integer i = 0; i < Texts.LNG_INDEX()->Count(); ++i)
    if (AnsiSameText(Texts.LNG_INDEX()->Strings(i), Key)) {
      Value = Texts.LNGFile()->Strings(i);
      return true;
    }
  return false;
}

void CheckLookUp(const TLanguageTexts& Texts, const String& Key) {
  String first;
  const String found = Texts.GetLNGStr(Key, u"\x1F");
  if (FirstValue(Texts, Key, first) ? found != first : found != u"\x1F") std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const String& name = FileName();
  {
    std::ofstream out(StringToUTF8(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
  }
  TLanguageTexts texts;
  if (!texts.LoadFromFile(name)) std::abort();
  TStringList* keys = texts.LNG_INDEX();
  TStringList* values = texts.LNGFile();
  if (keys->Count() != values->Count()) std::abort();
  for (Integer i = 0; i < keys->Count(); ++i) {
    const String& key = keys->Strings(i);
    const String& value = values->Strings(i);
    if (key != Trim(key) || value != Trim(value) || Pos(u"=", key) != 0) std::abort();
    CheckLookUp(texts, key);
  }
  for (const dorvex::TLanguageKey& k : dorvex::kLanguageKeys)
    CheckLookUp(texts, k.Key);
  return 0;
}
