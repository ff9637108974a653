/*
 * Reads a skin description into a SkinDesc. Lex cuts a whole text into tokens, and Parser walks
 * them by recursive descent, one method for each level of statement, storing values straight into
 * the description. Includes and styles work by pointing the parser's cursor at other tokens and
 * putting it back afterwards, while variables and styles are shared by all files of one parse.
 * Statements take effect in the order they are read, so a variable, a style or the source of
 * "like" must come before its use. The first error throws a DescriptionError and ends the parse;
 * Check looks over the finished result.
 */
#include "tools/kavrin-skinc/SkinDescription.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace skinc {

// The position is the state's number: its bit in States, its slot in Paints and, in the builder,
// the value cast to TkxSkinElementState. Reordering the names would change what a description
// means.
const char* const kStateNames[kStateCount] = {
    "Normal",      "Hot",     "Pressed",  "Disabled",       "Active",      "Focused",
    "DroppedDown", "Checked", "HotCheck", "ActiveDisabled", "CheckPressed"};

// Gives "file:line: message", the form that many editors and build tools can follow to the place.
DescriptionError::DescriptionError(const Location& AWhere, const std::string& AMessage)
    : std::runtime_error(AWhere.File + ":" + std::to_string(AWhere.Line) + ": " + AMessage), FWhere(AWhere) {}

std::size_t SkinDesc::ElementCount() const {
  std::size_t N = 0;
  for (const GroupDesc& G : Groups)
    N += G.Elements.size();
  return N;
}

namespace {

// Numbers have no kind of their own: they are Words, and Number() tells whether one can be read.
// Text, Color and Var hold their value without the quotes, '#' or '$'.
enum class TokenKind { Word, Text, Color, Var, Punct, End };

struct Token {
  TokenKind Kind = TokenKind::End;
  std::string Value;
  Location Where;
};

using Tokens = std::vector<Token>;

// The signs and the dot let "-3" or "a.b" be one word. The cast is needed because isalnum is
// undefined for negative char values.
bool IsWordChar(char C) {
  return std::isalnum(static_cast<unsigned char>(C)) || C == '_' || C == '-' || C == '+' || C == '.';
}

// Six hexadecimal digits that end a word: the digits of a colour, not a comment.
bool IsColorAt(const std::string& AText, std::size_t AAt) {
  if (AAt + 6 > AText.size()) return false;
  for (std::size_t I = AAt; I < AAt + 6; ++I)
    if (!std::isxdigit(static_cast<unsigned char>(AText[I]))) return false;
  // "#FF0000" is a colour, but in "#FF00001" a seventh word character follows, so that is a
  // comment.
  return AAt + 6 == AText.size() || !IsWordChar(AText[AAt + 6]);
}

// Splits a text into tokens; a line end becomes the punctuation ";".
Tokens Lex(const std::string& AText, const std::string& AFile) {
  Tokens Result;
  int Line = 1;
  std::size_t I = 0;
  // Reads Line at the time of the call, so a token gets the line on which the lexer stands.
  auto Push = [&](TokenKind K, std::string V) { Result.push_back({K, std::move(V), {AFile, Line}}); };
  while (I < AText.size()) {
    char C = AText[I];
    if (C == '\n') {
      // Pushed before Line goes up, so that "at the end of the line" errors name the line that
      // ended.
      Push(TokenKind::Punct, ";");
      ++Line;
      ++I;
    } else if (C == ' ' || C == '\t' || C == '\r') {
      ++I;
    } else if (C == '#' && IsColorAt(AText, I + 1)) {
      Push(TokenKind::Color, AText.substr(I + 1, 6));
      I += 7;
    } else if (C == '#') {
      // Stops in front of the line end, which must still become a ";" and close the statement
      // before the comment.
      while (I < AText.size() && AText[I] != '\n')
        ++I;
    } else if (C == '"') {
      std::string V;
      ++I;
      while (true) {
        if (I >= AText.size() || AText[I] == '\n')
          throw DescriptionError({AFile, Line}, "unterminated string");
        if (AText[I] == '"') break;
        // A backslash keeps the next character as it is: \" puts a quote into the text, and \n
        // just the letter n.
        if (AText[I] == '\\' && I + 1 < AText.size()) ++I;
        V += AText[I++];
      }
      ++I;
      Push(TokenKind::Text, V);
    } else if (C == '$') {
      std::size_t J = I + 1;
      while (J < AText.size() && IsWordChar(AText[J]))
        ++J;
      if (J == I + 1) throw DescriptionError({AFile, Line}, "a variable name must follow '$'");
      Push(TokenKind::Var, AText.substr(I + 1, J - I - 1));
      I = J;
    } else if (C == '{' || C == '}' || C == '(' || C == ')' || C == '=' || C == ';') {
      Push(TokenKind::Punct, std::string(1, C));
      ++I;
    } else if (IsWordChar(C)) {
      std::size_t J = I;
      while (J < AText.size() && IsWordChar(AText[J]))
        ++J;
      Push(TokenKind::Word, AText.substr(I, J - I));
      I = J;
    } else {
      throw DescriptionError({AFile, Line}, std::string("unexpected character '") + C + "'");
    }
  }
  // Ends the last statement of a file that has no final line end. The End token after it is what
  // the parser's loops stop at.
  Push(TokenKind::Punct, ";");
  Push(TokenKind::End, "");
  return Result;
}

// AFrom is the place that asked for the file, such as the include statement, and not a place in
// the file itself.
std::string ReadFile(const std::string& APath, const Location& AFrom) {
  std::ifstream In(APath, std::ios::binary);
  if (!In) throw DescriptionError(AFrom, "cannot read \"" + APath + "\"");
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

// "skins/a.txt" gives "skins" and "a.txt" gives ".". "/a.txt" gives an empty text, to which Join
// adds the '/' again.
std::string DirOf(const std::string& APath) {
  std::size_t P = APath.find_last_of('/');
  return P == std::string::npos ? std::string(".") : APath.substr(0, P);
}

std::string Join(const std::string& ADir, const std::string& APath) {
  if (!APath.empty() && APath[0] == '/') return APath;
  return ADir + "/" + APath;
}

// The pointer leads into the vector and is no longer valid once an item is added to it.
template <typename T> T* FindByName(std::vector<T>& AItems, const std::string& AName) {
  for (T& Item : AItems)
    if (Item.Name == AName) return &Item;
  return nullptr;
}

// A repeated name replaces the earlier value but keeps its position, so a later file can override
// a property without changing the order.
void SetProperty(std::vector<PropertyDesc>& AList, PropertyDesc AValue) {
  if (PropertyDesc* Old = FindByName(AList, AValue.Name))
    *Old = std::move(AValue);
  else
    AList.push_back(std::move(AValue));
}

// Holds the state of one parse over a file and all it includes. Statement methods start at their
// keyword and stop in front of the ";" or "}" that ends them; the loops around them check and skip
// separators.
class Parser {
 public:
  explicit Parser(SkinDesc& ASkin) : FSkin(ASkin) {}

  void ParseFile(const std::string& APath, const Location& AFrom) {
    // FStack holds the files being read at this moment, so a file may be included again after it
    // has ended, but not from within itself. Paths are compared as spelled.
    if (std::count(FStack.begin(), FStack.end(), APath))
      throw DescriptionError(AFrom, "\"" + APath + "\" includes itself");
    FSkin.Files.push_back(APath);
    ParseText(ReadFile(APath, AFrom), APath, DirOf(APath));
  }

  void ParseText(const std::string& AText, const std::string& AFile, const std::string& ABaseDir) {
    FStack.push_back(AFile);
    Tokens Toks = Lex(AText, AFile);
    Cursor Saved = FCur;
    // The cursor points into the local Toks, so it must be set back before this method returns. An
    // include nests here: the outer text goes on behind its include statement.
    FCur = {&Toks, 0, ABaseDir};
    while (Peek().Kind != TokenKind::End) {
      if (SkipSeparator()) continue;
      TopStatement();
    }
    FCur = Saved;
    FStack.pop_back();
  }

 private:
  // The reading position: which tokens, how far, and the directory that relative paths start from.
  struct Cursor {
    const Tokens* Toks = nullptr;
    std::size_t Pos = 0;
    std::string BaseDir;
  };
  // A copy of the tokens, since those of the defining file are gone once it has been read. BaseDir
  // is that file's directory, so pictures named in a style are found from there, wherever it is
  // used.
  struct Style {
    Tokens Body;
    std::string BaseDir;
  };

  const Token& Peek() const { return (*FCur.Toks)[FCur.Pos]; }
  const Token& Next() {
    const Token& T = (*FCur.Toks)[FCur.Pos];
    // The End token is not stepped over, so Peek stays in range however often Next is called.
    if (T.Kind != TokenKind::End) ++FCur.Pos;
    return T;
  }
  [[noreturn]] void Fail(const Token& AAt, const std::string& AMessage) {
    throw DescriptionError(AAt.Where, AMessage);
  }
  bool IsPunct(const Token& T, const char* P) const { return T.Kind == TokenKind::Punct && T.Value == P; }
  bool SkipSeparator() {
    if (!IsPunct(Peek(), ";")) return false;
    Next();
    return true;
  }
  void Expect(const char* APunct) {
    const Token& T = Next();
    if (!IsPunct(T, APunct)) Fail(T, std::string("expected '") + APunct + "'" + Found(T));
  }
  static std::string Found(const Token& T) {
    if (T.Kind == TokenKind::End) return " at the end of the file";
    if (T.Kind == TokenKind::Punct && T.Value == ";") return " at the end of the line";
    return " before '" + T.Value + "'";
  }
  // Looks without reading: the ";" is left to SkipSeparator and the "}" to Block, which allows a
  // closing brace on the same line as the last statement.
  void EndOfStatement() {
    const Token& T = Peek();
    if (IsPunct(T, ";") || IsPunct(T, "}") || T.Kind == TokenKind::End) return;
    Fail(T, "unexpected '" + T.Value + "' at the end of a statement");
  }
  std::string Word() {
    const Token& T = Next();
    if (T.Kind != TokenKind::Word) Fail(T, "expected a name" + Found(T));
    return T.Value;
  }
  std::string Text() {
    const Token& T = Next();
    if (T.Kind != TokenKind::Text) Fail(T, "expected a quoted text" + Found(T));
    return T.Value;
  }
  std::string Name() {
    const Token& T = Next();
    if (T.Kind != TokenKind::Text && T.Kind != TokenKind::Word) Fail(T, "expected a name" + Found(T));
    return T.Value;
  }
  std::int32_t Number() {
    const Token& T = Next();
    if (T.Kind == TokenKind::Word) {
      try {
        std::size_t Used = 0;
        long long V = std::stoll(T.Value, &Used, 10);
        // Used must cover the whole word, so "12px" is refused although stoll reads 12 from it.
        // What stoll throws for other words is dropped, and they end in the same message below.
        if (Used == T.Value.size() && V >= INT32_MIN && V <= INT32_MAX) return static_cast<std::int32_t>(V);
      } catch (const std::exception&) {
      }
    }
    Fail(T, "expected a number" + Found(T));
  }
  std::int32_t NumberIn(std::int32_t ALow, std::int32_t AHigh) {
    // Kept before reading, so that the message points at the number and not behind it.
    const Token& T = Peek();
    std::int32_t V = Number();
    if (V < ALow || V > AHigh)
      Fail(T, "the number " + std::to_string(V) + " is outside " + std::to_string(ALow) + ".." +
                  std::to_string(AHigh));
    return V;
  }
  template <std::size_t N> std::array<int, N> Numbers() {
    std::array<int, N> R{};
    for (int& V : R)
      V = Number();
    return R;
  }
  // How optional values and open-ended lists find their end: a line end, a ";" or a brace is
  // punctuation and therefore no value.
  bool NextIsValue() const {
    const Token& T = Peek();
    return !(T.Kind == TokenKind::Punct || T.Kind == TokenKind::End);
  }

  std::uint32_t Color() {
    const Token& T = Next();
    switch (T.Kind) {
    case TokenKind::Color: {
      std::uint32_t RGB = static_cast<std::uint32_t>(std::stoul(T.Value, nullptr, 16));
      // Swaps red and blue, as the text has red first and a colour value has it in the lowest
      // byte: #FF8000 becomes 0x0080FF.
      return ((RGB >> 16) & 0xFF) | (RGB & 0xFF00) | ((RGB & 0xFF) << 16);
    }
    case TokenKind::Var: {
      auto It = FVars.find(T.Value);
      if (It == FVars.end()) Fail(T, "unknown variable $" + T.Value);
      return It->second;
    }
    case TokenKind::Word:
      if (T.Value == "none") return kColorNone;
      if (T.Value == "default") return kColorDefault;
      if (T.Value == "mix") {
        Expect("(");
        // Separate statements, because C++ does not fix the order in which call arguments are
        // evaluated. Each part is a full colour, so variables and a nested mix work too.
        std::uint32_t A = Color();
        std::uint32_t B = Color();
        std::int32_t P = NumberIn(0, 100);
        Expect(")");
        return Mix(T, A, B, P);
      }
      break;
    default:
      break;
    }
    Fail(T, "expected a colour" + Found(T));
  }
  std::uint32_t Mix(const Token& T, std::uint32_t A, std::uint32_t B, int P) {
    // none and default are markers and have no channels to mix.
    if (A >= kColorNone || B >= kColorNone) Fail(T, "mix takes two RGB colours");
    std::uint32_t R = 0;
    for (int Shift = 0; Shift < 24; Shift += 8) {
      int CA = static_cast<int>((A >> Shift) & 0xFF), CB = static_cast<int>((B >> Shift) & 0xFF);
      // P is the percentage of B, and the 50 rounds: 0 and 255 at 50 percent give (0 + 12750 + 50)
      // / 100 = 128.
      R |= static_cast<std::uint32_t>((CA * (100 - P) + CB * P + 50) / 100) << Shift;
    }
    return R;
  }

  int Side() {
    const Token& T = Peek();
    std::string S = Word();
    static const char* const kSides[] = {"left", "top", "right", "bottom"};
    for (int I = 0; I < 4; ++I)
      if (S == kSides[I]) return I;
    Fail(T, "expected left, top, right or bottom, not '" + S + "'");
  }
  // Returns the word's position, which callers store as the value and the builder casts to an
  // enum. Words must stay in the enum's order.
  int Choice(std::initializer_list<const char*> AWords, const char* AWhat) {
    const Token& T = Peek();
    std::string S = Word();
    int I = 0;
    for (const char* W : AWords) {
      if (S == W) return I;
      ++I;
    }
    Fail(T, std::string("unknown ") + AWhat + " '" + S + "'");
  }
  int GradientMode() { return Choice({"horizontal", "vertical", "forward", "backward"}, "gradient mode"); }
  int State() {
    const Token& T = Peek();
    std::string S = Word();
    for (int I = 0; I < kStateCount; ++I)
      if (S == kStateNames[I]) return I;
    Fail(T, "unknown state '" + S + "'");
  }
  void BorderValue(BordersDesc& AB, int ASide) {
    AB.Color[static_cast<std::size_t>(ASide)] = Color();
    // Without a number the thickness becomes 1, also when an earlier statement had set another.
    AB.Thin[static_cast<std::size_t>(ASide)] = NextIsValue() ? NumberIn(0, 1000) : 1;
  }
  void AllBorders(BordersDesc& AB) {
    std::uint32_t C = Color();
    int Thin = NextIsValue() ? NumberIn(0, 1000) : 1;
    AB.Color.fill(C);
    AB.Thin.fill(Thin);
  }

  // Runs AStatement for each statement between braces; it has to read at least its keyword. Blank
  // lines and extra ";" are skipped.
  void Block(const std::function<void()>& AStatement) {
    // A line end is a ";" token, so the brace must stand on the same line as what it belongs to.
    Expect("{");
    while (true) {
      if (SkipSeparator()) continue;
      const Token& T = Peek();
      if (IsPunct(T, "}")) {
        Next();
        return;
      }
      if (T.Kind == TokenKind::End) Fail(T, "missing '}'");
      AStatement();
      EndOfStatement();
    }
  }

  void TopStatement() {
    const Token& T = Peek();
    std::string K = Word();
    if (K == "skin") {
      FSkin.Name = Text();
    } else if (K == "display") {
      FSkin.DisplayName = Text();
    } else if (K == "category") {
      FSkin.GroupName = Text();
    } else if (K == "notes") {
      FSkin.Notes = Text();
    } else if (K == "icon") {
      int Size = Choice({"small", "large"}, "icon size");
      FSkin.Icons[static_cast<std::size_t>(Size)] = Resolve(Text());
    } else if (K == "include") {
      const Token& At = Peek();
      std::string Path = Join(FCur.BaseDir, Text());
      // Checked first, so that a stray word after the path is reported before the other file is
      // read.
      EndOfStatement();
      ParseFile(Path, At.Where);
      return;
    } else if (K == "var") {
      std::string N = Word();
      Expect("=");
      // Stores the finished colour, so changing a variable used here later on has no effect on
      // this one.
      FVars[N] = Color();
    } else if (K == "color") {
      PropertyDesc P;
      P.Where = T.Where;
      P.Name = Name();
      P.Kind = PropertyKind::Color;
      Expect("=");
      P.Int = static_cast<std::int32_t>(Color());
      SetProperty(FSkin.Colors, std::move(P));
    } else if (K == "property") {
      SetProperty(FSkin.Properties, Property(T));
    } else if (K == "style") {
      std::string N = Word();
      Style& S = FStyles[N];
      // A second definition replaces the first; elements that already used the style keep what
      // they got.
      S.Body.clear();
      S.BaseDir = FCur.BaseDir;
      Expect("{");
      // Counts braces, so that blocks inside the style become part of its body. The statements are
      // not checked until the style is used, but errors then name their lines here, as the tokens
      // keep their places.
      int Depth = 1;
      while (true) {
        const Token& B = Next();
        if (B.Kind == TokenKind::End) Fail(B, "missing '}' of style " + N);
        if (IsPunct(B, "{")) ++Depth;
        if (IsPunct(B, "}") && --Depth == 0) break;
        S.Body.push_back(B);
      }
      // Ends the body as Lex ends a file, because Use reads until the End token. LastWhere is the
      // place of the closing brace.
      S.Body.push_back({TokenKind::Punct, ";", LastWhere()});
      S.Body.push_back({TokenKind::End, "", LastWhere()});
    } else if (K == "group") {
      std::string N = Name();
      // A group named again is opened again and added to. G stays valid during the block, since no
      // group statement can add a group.
      GroupDesc* G = FindByName(FSkin.Groups, N);
      if (!G) {
        FSkin.Groups.push_back({});
        G = &FSkin.Groups.back();
        G->Name = N;
      }
      Block([&] { GroupStatement(*G); });
    } else {
      Fail(T, "unknown statement '" + K + "'");
    }
    EndOfStatement();
  }
  Location LastWhere() const { return (*FCur.Toks)[FCur.Pos > 0 ? FCur.Pos - 1 : 0].Where; }

  std::string Resolve(const std::string& APath) {
    std::string P = Join(FCur.BaseDir, APath);
    // The list of files feeds the make rule; a picture used by many images is entered once.
    if (std::find(FSkin.Files.begin(), FSkin.Files.end(), P) == FSkin.Files.end()) FSkin.Files.push_back(P);
    return P;
  }

  // Reads a style's name and runs its statements through AStatement, as if they stood here.
  void Use(const std::function<void()>& AStatement) {
    const Token& At = Peek();
    std::string N = Word();
    auto It = FStyles.find(N);
    if (It == FStyles.end()) Fail(At, "unknown style '" + N + "'");
    // A style that uses itself, directly or through others, would not end; nesting deeper than 32
    // is taken as that.
    if (++FUseDepth > 32) Fail(At, "style '" + N + "' uses itself");
    Cursor Saved = FCur;
    // Switches to the style's own directory along with its tokens. Which statements are allowed
    // depends on AStatement, so the place of use decides whether the body is read as element or
    // image statements.
    FCur = {&It->second.Body, 0, It->second.BaseDir};
    while (Peek().Kind != TokenKind::End) {
      if (SkipSeparator()) continue;
      AStatement();
      EndOfStatement();
    }
    FCur = Saved;
    --FUseDepth;
  }

  void GroupStatement(GroupDesc& AGroup) {
    const Token& T = Peek();
    std::string K = Word();
    if (K == "property") {
      SetProperty(AGroup.Properties, Property(T));
    } else if (K == "element") {
      std::string N = Name();
      // Like a group, an element named again is continued, and Where stays at its first mention. E
      // stays valid during the block, as no element statement adds elements.
      ElementDesc* E = FindByName(AGroup.Elements, N);
      if (!E) {
        AGroup.Elements.push_back({});
        E = &AGroup.Elements.back();
        E->Name = N;
        E->Where = T.Where;
      }
      // The block may be left out, which creates the element with its defaults.
      if (IsPunct(Peek(), "{")) Block([&] { ElementStatement(AGroup, *E); });
    } else {
      Fail(T, "unknown group statement '" + K + "'");
    }
  }

  void ElementStatement(GroupDesc& AGroup, ElementDesc& AE) {
    const Token& T = Peek();
    std::string K = Word();
    if (K == "color") {
      AE.Color = Color();
    } else if (K == "alpha") {
      AE.Alpha = NumberIn(0, 255);
    } else if (K == "textcolor") {
      AE.TextColor = Color();
    } else if (K == "contentoffset") {
      AE.ContentOffset = Numbers<4>();
    } else if (K == "minsize") {
      AE.MinSize = Numbers<2>();
    } else if (K == "borders") {
      AllBorders(AE.Borders);
    } else if (K == "border") {
      int S = Side();
      BorderValue(AE.Borders, S);
    } else if (K == "image" || K == "glyph") {
      // Settings from an earlier block of the same image stay unless they are given again; Where
      // moves to the latest block.
      ImageDesc& I = K == "image" ? AE.Image : AE.Glyph;
      I.Where = T.Where;
      Block([&] { ImageStatement(I); });
    } else if (K == "property") {
      SetProperty(AE.Properties, Property(T));
    } else if (K == "use") {
      Use([&] { ElementStatement(AGroup, AE); });
    } else if (K == "like") {
      const Token& At = Peek();
      std::string A = Name();
      GroupDesc* G = &AGroup;
      std::string N = A;
      // One name is an element of this group; two names are a group and an element in it.
      if (NextIsValue()) {
        G = FindByName(FSkin.Groups, A);
        N = Name();
        if (!G) Fail(At, "unknown group \"" + A + "\"");
      }
      ElementDesc* Source = FindByName(G->Elements, N);
      if (!Source) Fail(At, "unknown element \"" + N + "\"");
      if (Source == &AE) Fail(At, "an element cannot be like itself");
      // The copy replaces all that was set before in this element, properties included, so "like"
      // belongs at the start of the block. Later changes to the source do not follow.
      ElementDesc Copy = *Source;
      Copy.Name = AE.Name;
      Copy.Where = AE.Where;
      AE = std::move(Copy);
    } else {
      Fail(T, "unknown element statement '" + K + "'");
    }
  }

  void ImageStatement(ImageDesc& AI) {
    const Token& T = Peek();
    std::string K = Word();
    if (K == "use") {
      Use([&] { ImageStatement(AI); });
    } else if (K == "source" || K == "mask") {
      // A new source or mask statement replaces the earlier pictures instead of adding to them.
      AI.Sources.clear();
      AI.Mask = K == "mask";
      do
        AI.Sources.push_back(Resolve(Text()));
      while (NextIsValue());
    } else if (K == "none") {
      AI.Sources.clear();
      AI.Mask = false;
    } else if (K == "count") {
      AI.Count = NumberIn(1, 1000);
    } else if (K == "layout") {
      AI.Layout = Choice({"horizontal", "vertical"}, "layout");
    } else if (K == "states") {
      // The list replaces the states set so far: "states Hot Disabled" gives bits 1 and 3, that is
      // 0x000A.
      AI.States = 0;
      do
        AI.States = static_cast<std::uint16_t>(AI.States | (1u << State()));
      while (NextIsValue());
    } else if (K == "stretch") {
      AI.Stretch = Choice({"stretch", "tile", "noresize"}, "stretch mode");
    } else if (K == "margins") {
      AI.Margins = Numbers<4>();
    } else if (K == "gradient") {
      AI.GradientBegin = Color();
      AI.GradientEnd = Color();
      if (NextIsValue()) AI.GradientMode = GradientMode();
    } else if (K == "paint") {
      std::vector<int> States;
      if (Peek().Kind == TokenKind::Word && Peek().Value == "all") {
        Next();
        for (int S = 0; S < kStateCount; ++S)
          States.push_back(S);
      } else {
        // State names run up to the first role word, as in "paint Hot Pressed fill #FF0000 line
        // none".
        do
          States.push_back(State());
        while (Peek().Kind == TokenKind::Word && Peek().Value != "fill" && Peek().Value != "line" &&
               Peek().Value != "mark");
      }
      // Starts from the defaults, so a role not named here does not keep its colour from an
      // earlier paint of the same state.
      PaintDesc P;
      while (NextIsValue()) {
        const Token& R = Peek();
        std::string Role = Word();
        if (Role == "fill") {
          P.FillTop = P.FillBottom = Color();
          // A second colour makes a gradient from top to bottom. The next word may be a colour
          // such as none or mix, so it is the role names line and mark that are ruled out.
          if (NextIsValue() &&
              !(Peek().Kind == TokenKind::Word && (Peek().Value == "line" || Peek().Value == "mark")))
            P.FillBottom = Color();
        } else if (Role == "line") {
          P.Line = Color();
        } else if (Role == "mark") {
          P.Mark = Color();
        } else {
          Fail(R, "unknown paint role '" + Role + "'");
        }
      }
      for (int S : States)
        AI.Paints[static_cast<std::size_t>(S)] = P;
    } else {
      Fail(T, "unknown image statement '" + K + "'");
    }
  }

  PropertyDesc Property(const Token& AAt) {
    PropertyDesc P;
    P.Where = AAt.Where;
    const Token& KT = Peek();
    std::string Kind = Word();
    P.Name = Name();
    // This class takes a block of statements, while the others take "=" and a value.
    if (Kind == "AlternateImage") {
      P.Kind = PropertyKind::AlternateImage;
      AlternateImageDesc& A = P.Alternate;
      Block([&] {
        const Token& T = Peek();
        std::string K = Word();
        if (K == "alpha") {
          A.Alpha = NumberIn(0, 255);
        } else if (K == "gradient") {
          A.GradientBegin = Color();
          A.GradientEnd = Color();
          if (NextIsValue()) A.GradientMode = GradientMode();
        } else if (K == "borders") {
          AllBorders(A.Borders);
        } else if (K == "border") {
          int S = Side();
          BorderValue(A.Borders, S);
        } else if (K == "inner") {
          AllBorders(A.BordersInner);
        } else if (K == "innerborder") {
          int S = Side();
          BorderValue(A.BordersInner, S);
        } else if (K == "contentoffsets") {
          A.ContentOffsets = Numbers<4>();
        } else {
          Fail(T, "unknown alternate image statement '" + K + "'");
        }
      });
      return P;
    }
    Expect("=");
    if (Kind == "Integer") {
      P.Kind = PropertyKind::Integer;
      P.Int = Number();
    } else if (Kind == "Boolean") {
      P.Kind = PropertyKind::Boolean;
      // The position in the list is the value: false is 0 and true is 1.
      P.Int = Choice({"false", "true"}, "Boolean value");
    } else if (Kind == "Color") {
      P.Kind = PropertyKind::Color;
      P.Int = static_cast<std::int32_t>(Color());
    } else if (Kind == "Rect") {
      P.Kind = PropertyKind::Rect;
      P.Rect = Numbers<4>();
    } else if (Kind == "Size") {
      P.Kind = PropertyKind::Size;
      auto S = Numbers<2>();
      // The builder reads a size from the first two numbers of Rect.
      P.Rect = {S[0], S[1], 0, 0};
    } else if (Kind == "String" || Kind == "WideString") {
      P.Kind = Kind == "String" ? PropertyKind::String : PropertyKind::WideString;
      P.Text = Text();
    } else {
      Fail(KT, "unknown property class '" + Kind + "'");
    }
    return P;
  }

  SkinDesc& FSkin;
  Cursor FCur;
  std::vector<std::string> FStack;
  // Kept across includes, so an included file can supply colours and styles to the one that
  // includes it.
  std::map<std::string, std::uint32_t> FVars;
  std::map<std::string, Style> FStyles;
  int FUseDepth = 0;
};

// Runs after the whole parse, because states and paints may come in any order and in several
// blocks.
void Check(const SkinDesc& ASkin, const std::string& AFile) {
  if (ASkin.Name.empty()) throw DescriptionError({AFile, 1}, "the description names no skin (skin \"Name\")");
  auto CheckImage = [](const ImageDesc& I) {
    if (I.Mask) {
      for (int S = 0; S < kStateCount; ++S)
        if ((I.States >> S & 1) && !I.Paints[static_cast<std::size_t>(S)] && !I.Paints[0])
          throw DescriptionError(I.Where,
                                 std::string("no paint for the state ") + kStateNames[S] + " of a mask");
    }
  };
  for (const GroupDesc& G : ASkin.Groups)
    for (const ElementDesc& E : G.Elements) {
      CheckImage(E.Image);
      CheckImage(E.Glyph);
    }
}

} // namespace

SkinDesc ParseDescriptionFile(const std::string& APath) {
  SkinDesc Skin;
  Parser P(Skin);
  P.ParseFile(APath, {APath, 0});
  Check(Skin, APath);
  return Skin;
}

SkinDesc ParseDescriptionText(const std::string& AText, const std::string& AFileName,
                              const std::string& ABaseDir) {
  SkinDesc Skin;
  // ParseText does not enter its file in the list as ParseFile does, so the name is added here.
  Skin.Files.push_back(AFileName);
  Parser P(Skin);
  P.ParseText(AText, AFileName, ABaseDir);
  Check(Skin, AFileName);
  return Skin;
}

} // namespace skinc
