// Fuzzes the strict comma list, the plain comma text, the transfer headers, the decimal text code and the
// login message: nothing crashes, quoting reads back what was quoted, and the code decodes what it encoded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/Framing.h"
#include "common/LoginCode.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/SysUtils.h"

using namespace dorvex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const String text = UTF8ToString(std::string_view(reinterpret_cast<const char*>(Data), Size));
  std::vector<String> fields = SplitStrict(text);

  TStringList* list = New<TStringList>();
  list->SetCommaText(text);
  list->Free();

  String name, tag, id;
  Int64 size = 0;
  try {
    ParseFileHeader(text, name, size);
    if (size < 0) std::abort();
  } catch (Exception&) {
  }
  ParseStreamHeader(text, tag, id, size);

  // Every field quoted and joined reads back as the same fields.
  if (!fields.empty()) {
    String joined;
    for (std::size_t i = 0; i < fields.size(); ++i)
      joined += (i ? u"," : u"") + AnsiQuotedStr(fields[i], u'"');
    if (SplitStrict(joined) != fields) std::abort();
  }

  String message;
  if (MakeLoginMessage(text, u"016", message)) {
    std::vector<String> back = SplitStrict(message.substr(4));
    if (back.size() != 3 || back[1] != text || Pos(kFrameEnd, message) > 0) std::abort();
  }

  // The decimal code of characters below 1000 decodes back; any text decodes without failing.
  String small;
  for (Char c : text)
    small += static_cast<Char>(c % 1000);
  if (UTF8ToStr(StrToUTF8(small)) != small) std::abort();
  UTF8ToStr(text);
  if (DecryptStr(EncryptStr(text, kLoginKey), kLoginKey).size() != text.size()) std::abort();
  return 0;
}
