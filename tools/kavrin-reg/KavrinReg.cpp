// kavrin-reg: the registry from the command line, with the verbs and output of the platform's reg tool.
//
//   kavrin-reg query  KEY [/v NAME | /ve] [/s]
//   kavrin-reg add    KEY [/v NAME | /ve] [/t TYPE] [/d DATA] [/f]
//   kavrin-reg delete KEY [/v NAME | /ve | /va] [/f]
//
// KEY is ROOT[\SubKey] with ROOT one of HKCU, HKLM, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE. Arguments and
// output are UTF-8. Exit code 0 on success, 1 on any error.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/registry/Registry.h"
#include "platform/registry/WinReg.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/SysUtils.h"

namespace {

// Reads, writes and deletes registry keys and values, one command per run. main has ParseArgs turn
// the arguments into a TArgs and passes it to Query, Add or Delete, whose result becomes the exit
// code. Registry calls that must succeed go through Check, which throws a TError with a readable
// text; main prints it to stderr and returns 1. Encode turns text into stored bytes for add and
// FormatData turns stored bytes back into text for query, so the two must agree on the layout of
// each type.
constexpr const char* Usage = R"(kavrin-reg QUERY KEY [/v NAME | /ve] [/s]
kavrin-reg ADD KEY [/v NAME | /ve] [/t TYPE] [/d DATA] [/f]
kavrin-reg DELETE KEY [/v NAME | /ve | /va] [/f]

  KEY    ROOT\SubKey, ROOT being HKCU, HKLM, HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE
  /v     the value NAME          /ve  the default (unnamed) value
  /va    every value of the key  /s   QUERY: the key and all its subkeys
  /t     REG_SZ (default), REG_EXPAND_SZ, REG_DWORD, REG_QWORD, REG_BINARY, REG_MULTI_SZ
  /d     the data: text; a decimal or 0x-hexadecimal number; hexadecimal digits for REG_BINARY;
         strings separated by \0 for REG_MULTI_SZ
  /f     no question before overwriting or deleting
)";

// Carries a message for the user up to main. It does not derive from std::exception, so main needs
// a catch clause of its own for it.
struct TError {
  std::string Text;
};

[[noreturn]] void Fail(const std::string& Text) {
  throw TError{Text};
}

// Codes without a text of their own still show their number, so the user has something to look up.
std::string ErrorText(LONG Code) {
  switch (Code) {
  case ERROR_FILE_NOT_FOUND:
    return "The system was unable to find the specified registry key or value.";
  case ERROR_ACCESS_DENIED:
    return "Access is denied.";
  case ERROR_INVALID_PARAMETER:
    return "The parameter is incorrect.";
  case ERROR_BADDB:
    return "The configuration registry database is corrupt.";
  case ERROR_REGISTRY_IO_FAILED:
    return "The registry store could not be read or written.";
  default:
    return "The registry call failed with error " + std::to_string(Code) + ".";
  }
}

// Not for results where a missing value or the end of an enumeration is a normal outcome: callers
// test for those codes first and pass on the rest.
void Check(LONG Code) {
  if (Code != ERROR_SUCCESS) Fail(ErrorText(Code));
}

std::string U8(const String& S) {
  return StringToUTF8(S);
}

struct TTypeName {
  DWORD Type;
  const char* Name;
};
// Used for output only. It has more types than Encode accepts, because a query can meet values
// that this tool does not write, such as REG_LINK.
constexpr TTypeName TypeNames[] = {
    {REG_NONE, "REG_NONE"},           {REG_SZ, "REG_SZ"},
    {REG_EXPAND_SZ, "REG_EXPAND_SZ"}, {REG_BINARY, "REG_BINARY"},
    {REG_DWORD, "REG_DWORD"},         {REG_DWORD_BIG_ENDIAN, "REG_DWORD_BIG_ENDIAN"},
    {REG_LINK, "REG_LINK"},           {REG_MULTI_SZ, "REG_MULTI_SZ"},
    {REG_QWORD, "REG_QWORD"}};

std::string TypeName(DWORD Type) {
  for (const TTypeName& t : TypeNames)
    if (t.Type == Type) return t.Name;
  return "REG_UNKNOWN(" + std::to_string(Type) + ")";
}

// ---------------------------------------------------------------------------------------------------
// Arguments

struct TArgs {
  std::string Verb;
  HKEY Root = nullptr;
  std::string RootName; // long form
  String SubKey;
  std::optional<String> Value; // /v NAME, or the empty name for /ve
  bool AllValues = false;      // /va
  bool Recurse = false;        // /s
  bool Force = false;          // /f
  // Kept as typed until Encode reads them. Unset differs from empty: without /t the type is
  // REG_SZ, while an empty /t is refused as an invalid type.
  std::optional<std::string> Type, Data;
};

// Splits at the first backslash. "hkcu\Software\" gives the root HKEY_CURRENT_USER and the subkey
// "Software"; "HKCU" alone gives an empty subkey, which stands for the root itself.
void ParseKey(const std::string& Key, TArgs& A) {
  const std::size_t sep = Key.find('\\');
  const String root = UpperCase(UTF8ToString(Key.substr(0, sep)));
  if (root == u"HKCU" || root == u"HKEY_CURRENT_USER") {
    A.Root = HKEY_CURRENT_USER;
    A.RootName = "HKEY_CURRENT_USER";
  } else if (root == u"HKLM" || root == u"HKEY_LOCAL_MACHINE") {
    A.Root = HKEY_LOCAL_MACHINE;
    A.RootName = "HKEY_LOCAL_MACHINE";
  } else {
    Fail("Invalid key name.");
  }
  String sub = sep == std::string::npos ? String() : UTF8ToString(Key.substr(sep + 1));
  // Trailing backslashes are dropped so that paths built later by adding a backslash and a child
  // name do not get two in a row.
  while (!sub.empty() && sub.back() == u'\\')
    sub.pop_back();
  A.SubKey = sub;
}

TArgs ParseArgs(int argc, char** argv) {
  // Keys, names and data are stored as they are given: bytes that are not UTF-8 would turn into
  // replacement characters, so they are refused before anything is opened.
  for (int i = 1; i < argc; ++i)
    if (!IsValidUTF8(reinterpret_cast<const Byte*>(argv[i]), std::strlen(argv[i])))
      Fail("Argument " + std::to_string(i) + " is not valid UTF-8; nothing was changed.");
  // The verb and the key are both required, and argv[1] and argv[2] are read below without another
  // test.
  if (argc < 3) Fail("Invalid syntax.");
  TArgs a;
  a.Verb = StringToUTF8(LowerCase(UTF8ToString(argv[1])));
  if (a.Verb != "query" && a.Verb != "add" && a.Verb != "delete") Fail("Invalid syntax.");
  ParseKey(argv[2], a);
  for (int i = 3; i < argc; ++i) {
    std::string opt = argv[i];
    if (opt.size() < 2 || (opt[0] != '/' && opt[0] != '-')) Fail("Invalid syntax.");
    opt = StringToUTF8(LowerCase(UTF8ToString(opt.substr(1))));
    // Takes the argument after the option and moves i past it, whatever it looks like: in "/d /f"
    // the text "/f" is the data and not a switch.
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) Fail("Invalid syntax.");
      return argv[++i];
    };
    // The tests on a.Value make /v and /ve exclude each other and refuse a second use of either.
    // An option that does not suit the verb falls through to the syntax error at the end of the
    // chain.
    if (opt == "v" && !a.Value)
      a.Value = UTF8ToString(next());
    else if (opt == "ve" && !a.Value)
      a.Value = String();
    else if (opt == "va" && a.Verb == "delete")
      a.AllValues = true;
    else if (opt == "s" && a.Verb == "query")
      a.Recurse = true;
    else if (opt == "f" && a.Verb != "query")
      a.Force = true;
    else if (opt == "t" && a.Verb == "add" && !a.Type)
      a.Type = next();
    else if (opt == "d" && a.Verb == "add" && !a.Data)
      a.Data = next();
    else
      Fail("Invalid syntax.");
  }
  // Tested after the loop because /va and /v may come in either order.
  if (a.AllValues && a.Value) Fail("Invalid syntax.");
  return a;
}

// Sub is passed separately because a recursive query prints keys below A.SubKey.
std::string FullName(const TArgs& A, const String& Sub) {
  return Sub.empty() ? A.RootName : A.RootName + "\\" + U8(Sub);
}

// ---------------------------------------------------------------------------------------------------
// query

String TextOf(const std::string& Data) {
  // The division drops an odd last byte, so damaged text data cannot make the copy run past its
  // end: 5 bytes give 2 characters of two bytes each.
  String s(Data.size() / sizeof(Char), u'\0');
  if (!s.empty()) std::memcpy(s.data(), Data.data(), s.size() * sizeof(Char));
  return s;
}

std::string HexBytes(const std::string& Data) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  // The loop variable must be unsigned: with a signed char, a byte from 0x80 up would shift to a
  // negative index into digits.
  for (unsigned char c : Data) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Data that does not fit its type is shown as plain hexadecimal bytes instead of failing, so one
// odd value does not end a listing.
std::string FormatData(DWORD Type, const std::string& Data) {
  char buf[32];
  switch (Type) {
  case REG_SZ:
  case REG_EXPAND_SZ: {
    String s = TextOf(Data);
    // Stored text normally ends in a null character. Cutting at the first one removes it, and text
    // without one is printed whole, since find then returns npos.
    return U8(s.substr(0, s.find(u'\0')));
  }
  case REG_MULTI_SZ: {
    String s = TextOf(Data);
    // The closing nulls go first, so that only the separators between strings become a visible \0.
    // Stored a, null, b, null, null prints as a\0b, the form that /d takes.
    while (!s.empty() && s.back() == u'\0')
      s.pop_back();
    return U8(StringReplace(s, String(1, u'\0'), u"\\0", TReplaceFlags{rfReplaceAll}));
  }
  case REG_DWORD:
  case REG_QWORD: {
    const std::size_t width = Type == REG_DWORD ? 4 : 8;
    // A number of the wrong size leaves the switch and is printed as raw bytes.
    if (Data.size() != width) break;
    unsigned long long v = 0; // little-endian, as stored
    // Runs from the last byte to the first, as the highest byte is stored last: the bytes 10 27 00
    // 00 become 0x2710.
    for (std::size_t i = width; i-- > 0;)
      v = (v << 8) | static_cast<unsigned char>(Data[i]);
    std::snprintf(buf, sizeof buf, "0x%llx", v);
    return buf;
  }
  default:
    break;
  }
  return HexBytes(Data);
}

void PrintValue(std::ostream& Out, const String& Name, DWORD Type, const std::string& Data) {
  Out << "    " << (Name.empty() ? std::string("(Default)") : U8(Name)) << "    " << TypeName(Type) << "    "
      << FormatData(Type, Data) << "\n";
}

// RAII for an open key.
struct TKey {
  HKEY H = nullptr;
  ~TKey() {
    if (H) RegCloseKey(H);
  }
};

// Asks twice: the first call, without a buffer, gives the size, and the second fetches the data.
// The result code is returned rather than checked, because callers treat a missing value in
// different ways.
LONG QueryValue(HKEY Key, const String& Name, DWORD& Type, std::string& Data) {
  DWORD size = 0;
  LONG r = RegQueryValueEx(Key, Name.c_str(), nullptr, &Type, nullptr, &size);
  if (r != ERROR_SUCCESS) return r;
  Data.assign(size, '\0');
  r = RegQueryValueEx(Key, Name.c_str(), nullptr, &Type, reinterpret_cast<LPBYTE>(Data.data()), &size);
  // The second call sets size to the length it reports, so the buffer is fitted to that.
  Data.resize(size);
  return r;
}

// Collects the names before the caller opens or prints any child, so the enumeration by index is
// over by then.
std::vector<String> SubKeyNames(HKEY Key) {
  std::vector<String> names;
  Char name[KX_MAX_KEY_NAME + 1];
  for (DWORD i = 0;; ++i) {
    // The call replaces cch with the length of the name it found, so the full capacity, including
    // the closing null, must be set again on each round.
    DWORD cch = KX_MAX_KEY_NAME + 1;
    LONG r = RegEnumKeyEx(Key, i, name, &cch, nullptr, nullptr, nullptr, nullptr);
    if (r == ERROR_NO_MORE_ITEMS) break;
    Check(r);
    names.emplace_back(name, cch);
  }
  return names;
}

void PrintAllValues(std::ostream& Out, HKEY Key) {
  std::vector<Char> name(KX_MAX_VALUE_NAME + 1);
  for (DWORD i = 0;; ++i) {
    // All three are reset on each round, since the enumeration writes to them; cch must hold the
    // buffer's capacity again before the next call.
    DWORD cch = static_cast<DWORD>(name.size()), type = 0, size = 0;
    LONG r = RegEnumValue(Key, i, name.data(), &cch, nullptr, &type, nullptr, &size);
    if (r == ERROR_NO_MORE_ITEMS) break;
    Check(r);
    const String valueName(name.data(), cch);
    std::string data;
    // The enumeration gives only the name here. The data is read by name through QueryValue, which
    // sizes its own buffer.
    Check(QueryValue(Key, valueName, type, data));
    PrintValue(Out, valueName, type, data);
  }
}

// One key of a recursive query; the number of matches of a /v search.
int QueryTree(std::ostream& Out, const TArgs& A, HKEY Key, const String& Sub) {
  int matches = 0;
  if (A.Value) {
    DWORD type = 0;
    std::string data;
    LONG r = QueryValue(Key, *A.Value, type, data);
    if (r == ERROR_SUCCESS) {
      Out << FullName(A, Sub) << "\n";
      PrintValue(Out, *A.Value, type, data);
      Out << "\n";
      ++matches;
    } else if (r != ERROR_FILE_NOT_FOUND) {
      Check(r);
    }
  } else {
    Out << FullName(A, Sub) << "\n";
    PrintAllValues(Out, Key);
    Out << "\n";
  }
  for (const String& child : SubKeyNames(Key)) {
    // Declared inside the loop so that each child is closed before the next is opened; only the
    // keys on the current path stay open.
    TKey k;
    Check(RegOpenKeyEx(Key, child.c_str(), 0, KEY_READ, &k.H));
    matches += QueryTree(Out, A, k.H, Sub.empty() ? child : Sub + u"\\" + child);
  }
  return matches;
}

int Query(const TArgs& A) {
  TKey key;
  Check(RegOpenKeyEx(A.Root, A.SubKey.c_str(), 0, KEY_READ, &key.H));
  if (A.Recurse) {
    // Collected first: a search that finds nothing prints only its error.
    std::ostringstream out;
    out << "\n";
    const int matches = QueryTree(out, A, key.H, A.SubKey);
    if (A.Value) {
      // No match anywhere counts as an error, as for a plain /v query of a missing value.
      if (!matches) Fail(ErrorText(ERROR_FILE_NOT_FOUND));
      out << "End of search: " << matches << " match(es) found.\n";
    }
    std::cout << out.str();
    return 0;
  }
  if (A.Value) {
    DWORD type = 0;
    std::string data;
    LONG r = QueryValue(key.H, *A.Value, type, data);
    // Only /ve gets this answer: a key whose default value was never set is normal, so it is
    // reported as such with exit code 0. A missing named value goes on to Check and fails.
    if (r == ERROR_FILE_NOT_FOUND && A.Value->empty()) {
      std::cout << "\n" << FullName(A, A.SubKey) << "\n    (Default)    REG_SZ    (value not set)\n\n";
      return 0;
    }
    Check(r);
    std::cout << "\n" << FullName(A, A.SubKey) << "\n";
    PrintValue(std::cout, *A.Value, type, data);
    std::cout << "\n";
    return 0;
  }
  std::cout << "\n" << FullName(A, A.SubKey) << "\n";
  PrintAllValues(std::cout, key.H);
  std::cout << "\n";
  // Without /s the direct subkeys are only named, by their full path; their values are not read.
  for (const String& child : SubKeyNames(key.H))
    std::cout << FullName(A, A.SubKey.empty() ? child : A.SubKey + u"\\" + child) << "\n";
  return 0;
}

// ---------------------------------------------------------------------------------------------------
// add

bool ParseNumber(const std::string& Text, UInt64 Max, UInt64& Out) {
  // Accepts decimal digits, or hexadecimal ones after 0x, with no sign or spaces. Out is written
  // only on success. A bare "0x" is too short to count as hexadecimal and fails at the x.
  if (Text.empty()) return false;
  const bool hex = Text.size() > 2 && Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X');
  const std::string digits = hex ? Text.substr(2) : Text;
  if (digits.empty()) return false;
  UInt64 v = 0;
  const UInt64 base = hex ? 16 : 10;
  for (char c : digits) {
    UInt64 d;
    if (c >= '0' && c <= '9')
      d = static_cast<UInt64>(c - '0');
    else if (hex && c >= 'a' && c <= 'f')
      d = static_cast<UInt64>(c - 'a' + 10);
    else if (hex && c >= 'A' && c <= 'F')
      d = static_cast<UInt64>(c - 'A' + 10);
    else
      return false;
    // Tests before multiplying, so v cannot overflow even when Max is the largest UInt64. With Max
    // 4294967295, the input 4294967296 reaches v = 429496729 and d = 6; (Max - 6) / 10 is
    // 429496728, so it is refused. Max must be at least 15 for the subtraction to hold.
    if (v > (Max - d) / base) return false;
    v = v * base + d;
  }
  Out = v;
  return true;
}

// The + 1 includes the closing null character, which c_str() guarantees; registry strings are
// stored with it.
std::string Utf16Bytes(const String& S) {
  return std::string(reinterpret_cast<const char*>(S.c_str()), (S.size() + 1) * sizeof(Char));
}

// The type and bytes to store for /t and /d.
std::pair<DWORD, std::string> Encode(const std::string& TypeText, const std::string& Data) {
  const std::string type = StringToUTF8(UpperCase(UTF8ToString(TypeText)));
  auto badData = [&]() { Fail("Invalid data '" + Data + "' for " + type + "."); };
  if (type == "REG_SZ" || type == "REG_EXPAND_SZ")
    return {type == "REG_SZ" ? REG_SZ : REG_EXPAND_SZ, Utf16Bytes(UTF8ToString(Data))};
  if (type == "REG_DWORD" || type == "REG_QWORD") {
    const bool dword = type == "REG_DWORD";
    UInt64 v = 0;
    // Empty data, which is also what a missing /d gives, is stored as 0.
    if (!Data.empty() && !ParseNumber(Data, dword ? 0xFFFFFFFFull : ~0ull, v)) badData();
    if (dword) {
      // The limit passed to ParseNumber ensures that the value fits 32 bits, so narrowing loses
      // nothing.
      const auto d = static_cast<std::uint32_t>(v);
      return {REG_DWORD, std::string(reinterpret_cast<const char*>(&d), 4)};
    }
    return {REG_QWORD, std::string(reinterpret_cast<const char*>(&v), 8)};
  }
  if (type == "REG_BINARY") {
    // Two digits make one byte, so an odd count is an error. Empty data passes and stores a value
    // of zero bytes.
    if (Data.size() % 2) badData();
    std::string bytes;
    for (std::size_t i = 0; i < Data.size(); i += 2) {
      UInt64 b = 0;
      // The added prefix makes ParseNumber read each pair as hexadecimal: "0AFF" is stored as the
      // bytes 0A and FF.
      if (!ParseNumber("0x" + Data.substr(i, 2), 0xFF, b)) badData();
      bytes += static_cast<char>(b);
    }
    return {REG_BINARY, bytes};
  }
  if (type == "REG_MULTI_SZ") {
    String all = StringReplace(UTF8ToString(Data), u"\\0", String(1, u'\0'), TReplaceFlags{rfReplaceAll});
    // A list ends with an empty string, so two nulls are needed: this one closes the last string
    // and Utf16Bytes adds the other. An empty list gets the single null alone.
    if (!all.empty()) all.push_back(u'\0');
    return {REG_MULTI_SZ, Utf16Bytes(all)};
  }
  Fail("Invalid type '" + TypeText +
       "'. Use REG_SZ, REG_EXPAND_SZ, REG_DWORD, REG_QWORD, REG_BINARY or REG_MULTI_SZ.");
}

// Asks the person; anything but y or yes (any case) declines.
bool Confirm(const std::string& Question) {
  std::cout << Question << " (Yes/No)? " << std::flush;
  std::string answer;
  // End of input counts as no, so a run without a person at the keyboard changes nothing unless /f
  // is given.
  if (!std::getline(std::cin, answer)) answer.clear();
  answer = StringToUTF8(LowerCase(Trim(UTF8ToString(answer))));
  return answer == "y" || answer == "yes";
}

// Returns 1, so a script can tell a declined question from a completed change.
int Cancelled() {
  std::cout << "The operation was cancelled by the user.\n";
  return 1;
}

int Add(const TArgs& A) {
  // A type or data needs a value to go to. Without /v or /ve the command only creates the key.
  if (!A.Value && (A.Type || A.Data)) Fail("Invalid syntax.");
  std::pair<DWORD, std::string> value;
  // Encoded before the key is created, so that a wrong type or bad data leaves the registry as it
  // was.
  if (A.Value) value = Encode(A.Type.value_or("REG_SZ"), A.Data.value_or(""));
  TKey key;
  Check(RegCreateKeyEx(A.Root, A.SubKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                       &key.H, nullptr));
  if (A.Value) {
    // Asks only when the value already exists; a new value is written without a question.
    if (!A.Force &&
        RegQueryValueEx(key.H, A.Value->c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
        !Confirm("Value " + (A.Value->empty() ? std::string("(Default)") : U8(*A.Value)) +
                 " exists, overwrite"))
      return Cancelled();
    Check(RegSetValueEx(key.H, A.Value->c_str(), 0, value.first,
                        reinterpret_cast<const BYTE*>(value.second.data()),
                        static_cast<DWORD>(value.second.size())));
  }
  std::cout << "The operation completed successfully.\n";
  return 0;
}

// ---------------------------------------------------------------------------------------------------
// delete

int Delete(const TArgs& A) {
  TKey key;
  Check(RegOpenKeyEx(A.Root, A.SubKey.c_str(), 0, KEY_ALL_ACCESS, &key.H));
  if (A.Value) {
    // Looks for the value first, so a missing one is reported as an error before any question is
    // asked.
    Check(RegQueryValueEx(key.H, A.Value->c_str(), nullptr, nullptr, nullptr, nullptr));
    if (!A.Force &&
        !Confirm("Delete the registry value " + (A.Value->empty() ? std::string("(Default)") : U8(*A.Value))))
      return Cancelled();
    Check(RegDeleteValue(key.H, A.Value->c_str()));
  } else if (A.AllValues) {
    if (!A.Force && !Confirm("Delete all values under the registry key " + FullName(A, A.SubKey)))
      return Cancelled();
    std::vector<Char> name(KX_MAX_VALUE_NAME + 1);
    DWORD cch = static_cast<DWORD>(name.size());
    LONG r;
    // Reads index 0 each time, because the remaining values move down after a deletion; counting
    // upwards would skip some. cch is set back to the full capacity before the next round.
    while ((r = RegEnumValue(key.H, 0, name.data(), &cch, nullptr, nullptr, nullptr, nullptr)) ==
           ERROR_SUCCESS) {
      Check(RegDeleteValue(key.H, String(name.data(), cch).c_str()));
      cch = static_cast<DWORD>(name.size());
    }
    if (r != ERROR_NO_MORE_ITEMS) Check(r);
  } else {
    // With neither a value nor /va the whole key is to go, and a root key itself is refused.
    if (A.SubKey.empty()) Fail(ErrorText(ERROR_ACCESS_DENIED));
    if (!A.Force && !Confirm("Permanently delete the registry key " + FullName(A, A.SubKey)))
      return Cancelled();
    // The handle served to show that the key exists, and it is closed before the key is deleted.
    // Setting it to null keeps the destructor from closing it a second time.
    RegCloseKey(key.H);
    key.H = nullptr;
    TRegistry* reg = New<TRegistry>();
    reg->SetRootKey(A.Root);
    // The leading backslash makes TRegistry take the path from the root key set above.
    const bool deleted = reg->DeleteKey(u"\\" + A.SubKey);
    reg->Free();
    if (!deleted) Fail(ErrorText(ERROR_ACCESS_DENIED));
  }
  std::cout << "The operation completed successfully.\n";
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  // Help is recognised only as the sole argument; anywhere else these words go through ParseArgs.
  if (argc == 2 &&
      (std::string(argv[1]) == "/?" || std::string(argv[1]) == "-?" || std::string(argv[1]) == "--help")) {
    std::cout << Usage;
    return 0;
  }
  try {
    const TArgs args = ParseArgs(argc, argv);
    if (args.Verb == "query") return Query(args);
    if (args.Verb == "add") return Add(args);
    return Delete(args);
  } catch (const TError& e) {
    std::cerr << "ERROR: " << e.Text << "\n";
    // The hint depends on the exact text that Fail was given, so rewording "Invalid syntax." must
    // be done here as well.
    if (e.Text == "Invalid syntax.") std::cerr << "Type \"kavrin-reg /?\" for usage.\n";
  } catch (const std::exception& e) {
    std::cerr << "ERROR: " << e.what() << "\n";
  }
  return 1;
}
