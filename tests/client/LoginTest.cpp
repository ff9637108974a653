// The password code and the login exchange.
#include <gtest/gtest.h>

#include "common/Framing.h"
#include "client/Login.h"
#include "client/Settings.h"
#include "platform/runtime/SysUtils.h"

using namespace dorvex;

// Worked out by hand from the algorithm: the first output is the input XOR 0x71, then the key becomes
// (key + output) * 0x9B4D + 0x3C21 in 16 bits, and so on.
TEST(PasswordCode, KnownInputsAndOutputs) {
  struct Case {
    const char16_t* Password;
    const char16_t* Code;
  };
  // Each character becomes three decimal digits, zero padded. From a starting key of 0x71C3, "a"
  // (0x61) gives 0x61 XOR 0x71 = 0x10, written 016. The key then becomes 0x3998, so "b" (0x62)
  // gives 0x62 XOR 0x39 = 0x5B, written 091.
  const Case kCases[] = {
      {u"", u""},
      {u"a", u"016"},
      {u"abc", u"016091168"},
      {u"secret", u"002222248087206209"},
      {u"P@ss w0rd", u"033201093207162090210182158"},
      {u"\u00C4rger", u"181032132123192"}, // a character of 128-255
      {u"\u20ACuro", u"221227015224"},     // outside 8 bits: only its low byte (0xAC) counts
  };
  for (const Case& c : kCases)
    EXPECT_EQ(PasswordCode(c.Password), c.Code) << StringToUTF8(c.Password);
  // The key's high byte is 0x12, so the first character gives 0x61 XOR 0x12 = 0x73, written 115.
  EXPECT_EQ(StrToUTF8(EncryptStr(u"abc", 0x1234)), u"115151052");
}

TEST(PasswordCode, DecryptUndoesEncryptForEightBitTextOnlyWithTheSameKey) {
  // Holds every value from 0 to 255, the zero character included, so a string routine that stopped
  // at zero would fail here.
  String all;
  for (int c = 0; c < 256; ++c)
    all += static_cast<Char>(c);
  for (Word key : {Word(0), Word(0x71C3), Word(0xFFFF)}) {
    String scrambled = EncryptStr(all, key);
    EXPECT_EQ(DecryptStr(scrambled, key), all) << key;
    // Three digits per character are enough only while no scrambled character exceeds 255,
    // although Char itself is wider.
    for (Char c : scrambled)
      EXPECT_LE(c, 255);
    // all[0] is 0, so the first output is the key's high byte itself: 0x00, 0x71 and 0xFF for the
    // three keys.
    EXPECT_EQ(scrambled[0], static_cast<Char>(all[0] ^ (key >> 8)));
  }
  // The two keys share the high byte 0x71, so the first character still decrypts correctly and the
  // texts part only after it.
  EXPECT_NE(DecryptStr(EncryptStr(u"secret", 0x71C3), 0x71C4), u"secret");
  EXPECT_EQ(DecryptStr(EncryptStr(u"\u20ACuro", kLoginKey), kLoginKey), u"\u00ACuro");
}

TEST(LoginMessage, UserNameIsQuotedAsTheStrictListReadsItBack) {
  // Commas, quotes and single carets must survive. The caret of "end^" is followed by the closing
  // quote, so it cannot pair up with another one.
  const char16_t* kNames[] = {u"anna", u"Berg, Anna", u"say \"hi\"", u"\"", u"a^b", u"end^", u""};
  for (const char16_t* name : kNames) {
    String message;
    ASSERT_TRUE(MakeLoginMessage(name, u"016091168", message)) << StringToUTF8(name);
    ASSERT_TRUE(StartsStr(u"<ID>", message));
    EXPECT_EQ(Pos(kFrameEnd, message), 0);
    // substr(4) drops the four characters of <ID> and leaves the list alone.
    EXPECT_EQ(SplitStrict(message.substr(4)), (std::vector<String>{u"0", name, u"016091168"}))
        << StringToUTF8(message);
  }
  String message = u"unchanged";
  EXPECT_FALSE(MakeLoginMessage(u"a^^b", u"1", message));
  // The code is checked as well as the name: the single caret in the name is allowed, the pair in
  // the code is not.
  EXPECT_FALSE(MakeLoginMessage(u"^", u"^^", message));
  // The explicit length keeps the zero character in the string; without it the literal would end
  // after "a".
  EXPECT_FALSE(MakeLoginMessage(String(u"a\0b", 3), u"1", message));
  // A refusal leaves the caller's string as it was.
  EXPECT_EQ(message, u"unchanged");
  ASSERT_TRUE(MakeLoginMessage(u"anna", u"016", message));
  EXPECT_EQ(message, u"<ID>0,\"anna\",\"016\"");
}

namespace {

// The exchange with every seam recording what happened.
struct TLoginFixture {
  // Must stay declared before Exchange, which is constructed from it. Tests change it afterwards
  // and the exchange sees the changes.
  TWallboardSettings Settings;
  TLoginExchange Exchange{Settings, u"8.0.0.1"};
  std::vector<String> Sent, Updates;
  int Dialogs = 0, Refusals = 0, Stores = 0, Ends = 0, Confirmed = 0;
  std::vector<TLoginPrompt> Answers; // one per dialog; none left means Cancel
  std::vector<String> Prefilled;

  // The callbacks capture this, so a fixture must stay where it was constructed and not be copied
  // or moved.
  TLoginFixture() {
    Exchange.OnConfirmed = [this] { ++Confirmed; };
    Exchange.OnSend = [this](const String& M) {
      Sent.push_back(M);
      return true;
    };
    Exchange.OnLoginDialog = [this](TLoginPrompt& P) {
      ++Dialogs;
      Prefilled.push_back(P.UserName);
      // Checked at every opening, so a dialog that asks again starts without the password and the
      // save choice of the previous answer.
      EXPECT_TRUE(P.Password.empty());
      EXPECT_FALSE(P.SavePassword);
      if (Answers.empty()) return false;
      P = Answers.front();
      Answers.erase(Answers.begin());
      return true;
    };
    Exchange.OnRefusalMessage = [this] { ++Refusals; };
    Exchange.OnUpdateCheck = [this](const String& V, bool Forced) {
      // A forced check is recorded with a leading "!", so one list shows both the version and the
      // kind.
      Updates.push_back((Forced ? u"!" : u"") + V);
    };
    Exchange.OnStoreSettings = [this] { ++Stores; };
    Exchange.OnEndProgram = [this] { ++Ends; };
  }
};

} // namespace

TEST(LoginExchange, MajorVersionDecidesBetweenLoginAndForcedUpdate) {
  struct Case {
    const char16_t* Server;
    bool Same;
  };
  const Case kCases[] = {{u"8.0.0.1", true},  {u"8.0.3", true},  {u"8.0.", true},
                         {u"8.1.0.0", false}, {u"WORLD", false}, {u" 8.0", false}};
  for (const Case& c : kCases) {
    TLoginFixture f;
    f.Settings.FSaveLogin = true;
    f.Settings.FLastLoginName = u"anna";
    // The settings hold the code, not the password, and it is sent as it stands without being
    // encoded again.
    f.Settings.FLastUserPass = u"016091168";
    f.Exchange.Hello(c.Server);
    EXPECT_EQ(f.Confirmed, 1);
    if (c.Same) {
      EXPECT_EQ(f.Sent, std::vector<String>{u"<ID>0,\"anna\",\"016091168\""}) << StringToUTF8(c.Server);
      // A matching server still gets an update check, but an unforced one.
      EXPECT_EQ(f.Updates, std::vector<String>{c.Server});
      EXPECT_EQ(f.Ends, 0);
    } else {
      EXPECT_TRUE(f.Sent.empty()) << StringToUTF8(c.Server);
      EXPECT_EQ(f.Updates, std::vector<String>{u"!" + String(c.Server)});
      EXPECT_EQ(f.Ends, 1);
    }
    EXPECT_EQ(f.Dialogs, 0);
  }
}

TEST(LoginExchange, DialogLoginStoresTheCodeAndSavesOnlyWhenAsked) {
  for (bool save : {false, true}) {
    TLoginFixture f;
    f.Settings.FLastLoginName = u"old";
    f.Answers.push_back({u"Berg, Anna", u"secret", save});
    f.Exchange.Hello(u"8.0.0.1");
    EXPECT_EQ(f.Prefilled, std::vector<String>{u"old"});
    EXPECT_EQ(f.Sent, std::vector<String>{u"<ID>0,\"Berg, Anna\",\"002222248087206209\""});
    // Name and code are kept in the settings for either choice; only the call that stores them
    // depends on it.
    EXPECT_EQ(f.Settings.FLastLoginName, u"Berg, Anna");
    EXPECT_EQ(f.Settings.FLastUserPass, u"002222248087206209");
    EXPECT_EQ(f.Settings.FSaveLogin, save);
    EXPECT_EQ(f.Stores, save ? 1 : 0);
    EXPECT_EQ(f.Updates, std::vector<String>{u"8.0.0.1"});
  }
  // With no answers queued the dialog is cancelled, which ends the program before any login or
  // update check.
  TLoginFixture cancelled;
  cancelled.Exchange.Hello(u"8.0.0.1");
  EXPECT_EQ(cancelled.Ends, 1);
  EXPECT_TRUE(cancelled.Sent.empty());
  EXPECT_TRUE(cancelled.Updates.empty());
}

TEST(LoginExchange, RefusalFallsBackToTheDialog) {
  // A refused stored login opens the dialog without a message.
  TLoginFixture stored;
  // This flag makes the refused login count as a stored one; the next fixture leaves it unset and
  // so gets the message.
  stored.Settings.FSaveLogin = true;
  stored.Settings.FLastLoginName = u"anna";
  stored.Answers.push_back({u"anna", u"right", false});
  stored.Exchange.LoginRefused();
  EXPECT_EQ(stored.Refusals, 0);
  EXPECT_FALSE(stored.Settings.FSaveLogin);
  EXPECT_EQ(stored.Dialogs, 1);
  ASSERT_EQ(stored.Sent.size(), 1u);

  // A refused dialog login shows the message and asks again.
  TLoginFixture dialog;
  dialog.Answers.push_back({u"anna", u"again", false});
  dialog.Exchange.LoginRefused();
  EXPECT_EQ(dialog.Refusals, 1);
  EXPECT_EQ(dialog.Dialogs, 1);

  // A name that cannot be sent safely is never sent; the dialog asks again.
  TLoginFixture unsafe;
  unsafe.Answers.push_back({u"a^^b", u"secret", true});
  unsafe.Answers.push_back({u"ab", u"secret", false});
  // One Hello runs both dialogs: the first name holds a caret pair and is turned down before
  // sending, the second goes out.
  unsafe.Exchange.Hello(u"8.0.0.1");
  EXPECT_EQ(unsafe.Dialogs, 2);
  EXPECT_EQ(unsafe.Sent, std::vector<String>{u"<ID>0,\"ab\",\"002222248087206209\""});
  EXPECT_FALSE(unsafe.Settings.FSaveLogin);
}
