// Downloads against local HTTP and FTP servers and from file locations.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Strings.h"
#include "tests/support/TinyHttpServer.h"
#include "tests/webupdate/UpdateFixture.h"
#include "webupdate/AuBase64.h"
#include "webupdate/AuLogin.h"

extern char** environ;

using namespace webupdate;
using kxtest::THttpPeer;
using kxtest::THttpRequestSeen;
using kxtest::TTinyHttpServer;
using wutest::FtpServer;
using wutest::UpdateTest;

namespace {

// The 23 letters A to W repeat over 10000 bytes. As 23 does not divide 4096, a lost or swapped
// block shows up: the byte at 4096 is C (4096 % 23 = 2), not A.
const std::string kBody = [] {
  std::string s(10000, '\0');
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<char>('A' + i % 23);
  return s;
}();

// The origin: /data.bin, a body cut short, a page behind Basic authorization and 404 for the rest.
void Origin(const THttpRequestSeen& R, THttpPeer& Peer) {
  const std::string login = "Basic " + kxtest::Base64("\xC3\xBCser:p\xC3\xA4ss\xE2\x82\xAC"); // üser:päss€
  // The order of the branches matters for /secret.bin: the one with the right login comes first,
  // and any other request for it falls through to the 401. /short.bin announces 1000 bytes, sends
  // 100 and closes, so the client can tell that the body is incomplete.
  if (R.Target == "/data.bin")
    Peer.Send(TTinyHttpServer::Response(200, "OK", kBody));
  else if (R.Target == "/short.bin")
    Peer.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n" + std::string(100, 'x'));
  else if (R.Target == "/secret.bin" && R.Header("Authorization") == login)
    Peer.Send(TTinyHttpServer::Response(200, "OK", "secret"));
  else if (R.Target == "/secret.bin")
    Peer.Send(TTinyHttpServer::Response(401, "Unauthorized", "", "WWW-Authenticate: Basic realm=\"r\"\r\n"));
  else
    Peer.Send(TTinyHttpServer::Response(404, "Not Found", "nope"));
}

// A proxy that forwards to the origin what carries the expected credentials and asks for them otherwise.
TTinyHttpServer::THandler Proxy(const std::string& Auth) {
  // Auth is captured by value, since the handler outlives this call. A refused request ends here
  // with 407 and never reaches the origin, which the request counts in the tests depend on.
  return [Auth](const THttpRequestSeen& R, THttpPeer& Peer) {
    if (R.Header("Proxy-Authorization") != Auth)
      Peer.Send(TTinyHttpServer::Response(407, "Proxy Authentication Required", "",
                                          "Proxy-Authenticate: Basic realm=\"p\"\r\n"));
    else
      Peer.Send(kxtest::ForwardToOrigin(R));
  };
}

// Each test has its own origin server, so Requests() starts empty and can be counted exactly. The
// login prompt is set by a free function and not on Au, so the teardown clears it to keep a test's
// lambda, with its references to locals, from being called later.
class Transport : public UpdateTest {
 protected:
  void TearDown() override {
    SetLoginPrompt(nullptr);
    UpdateTest::TearDown();
  }
  // Runs one whole session: connect, fetch into Dir under the name taken from the URL, disconnect.
  // The result is that of the download alone; a failed connect is recorded as a test failure but
  // does not stop the call.
  bool Get(const std::string& Url) {
    EXPECT_EQ(Au->StartConnection(), 0);
    bool ok = Au->URLGetFile(Au->Connection(), U8(Url), false, U8(Dir));
    Au->StopConnection();
    return ok;
  }
  // No download leaves a temporary file behind.
  void ExpectNoTempFiles() {
    for (const std::string& name : TempFiles())
      EXPECT_NE(name.rfind("AUPD", 0), 0u) << name;
  }
  TTinyHttpServer Server{Origin};
};

TEST_F(Transport, HttpDownloadReportsProgressInOrder) {
  std::vector<std::pair<Integer, Integer>> progress;
  String downloaded;
  Au->SetOnFileProgress([&](TObject*, const String& Name, Integer Pos, Integer Size) {
    // The updater joins folder and name with a backslash even here, and Read still finds the file
    // by its native path.
    EXPECT_EQ(Name, U8(Dir) + u"\\data.bin");
    progress.emplace_back(Pos, Size);
  });
  Au->SetOnFileDownloaded([&](TObject*, const String& Name) { downloaded = Name; });
  ASSERT_TRUE(Get(Server.Url("/data.bin")));
  EXPECT_EQ(Read("data.bin"), kBody);
  EXPECT_EQ(downloaded, U8(Dir) + u"\\data.bin");
  // 10000 bytes need at least three blocks of 4096 (4096 + 4096 + 1808). Smaller reads are
  // allowed, so only a lower bound is checked.
  ASSERT_GE(progress.size(), 3u) << "read in blocks of at most 4096 bytes";
  for (std::size_t i = 0; i < progress.size(); ++i) {
    EXPECT_EQ(progress[i].second, 10000);
    // The position must grow with each report, so no block is reported twice; the first entry has
    // nothing to be compared with.
    if (i > 0) {
      EXPECT_GT(progress[i].first, progress[i - 1].first);
    }
  }
  EXPECT_EQ(progress.back().first, 10000);
  EXPECT_TRUE(Au->Sent(915));
  ExpectNoTempFiles();
  // The request asked for a fresh copy.
  EXPECT_EQ(Server.Requests().back().Header("Pragma"), "no-cache");
}

TEST_F(Transport, CancelMidwayKeepsTheTarget) {
  Write("data.bin", "old");
  Integer calls = 0;
  // Cancel becomes true on the first call only. That the count stays at 1 shows that the transfer
  // stops there and does not ask again.
  Au->SetOnProgressCancel([&](TObject*, bool& Cancel) { Cancel = ++calls == 1; });
  EXPECT_FALSE(Get(Server.Url("/data.bin")));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Au->Cancelled());
  EXPECT_TRUE(Au->Sent(964));
  EXPECT_EQ(Read("data.bin"), "old");
  ExpectNoTempFiles();
}

TEST_F(Transport, FailuresLeaveTheTargetAlone) {
  struct Case {
    const char* Path;
    Integer Status;
    Integer StatusCode;
    Integer ErrCode;
    const char16_t* Argument;
  };
  // A refused request gives 916 with the HTTP status as both error code and argument. A body that
  // ends after 100 of 1000 bytes gives 908 with the codes 20 and 10.
  const Case kCases[] = {
      {"/missing.bin", 916, 6, 404, u"404"},
      {"/short.bin", 908, 20, 10, u""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Path);
    std::string name = std::string(c.Path).substr(1);
    // The target exists beforehand, so the check at the end can tell an untouched file from one
    // replaced by the error page or the partial body.
    Write(name, "old");
    // Find must see the messages of this case, not those of the one before.
    Au->Seen.clear();
    EXPECT_FALSE(Get(Server.Url(c.Path)));
    const wutest::TStatusSeen* s = Au->Find(c.Status);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->StatusCode, c.StatusCode);
    EXPECT_EQ(s->ErrCode, c.ErrCode);
    EXPECT_EQ(s->Argument, c.Argument);
    EXPECT_EQ(Read(name), "old");
  }
  ExpectNoTempFiles();
}

TEST_F(Transport, BasicAuthorizationAsksOncePer401AndSendsUtf8) {
  Integer asked = 0;
  String caption;
  // The prompt hands the login back through its reference parameters, and true means that the user
  // confirmed it. The names hold non-ASCII characters because the origin accepts only their UTF-8
  // bytes.
  SetLoginPrompt([&](const String& Caption, String& User, String& Password) {
    ++asked;
    caption = Caption;
    User = u"\u00FCser";
    Password = u"p\u00E4ss\u20AC";
    return true;
  });
  Au->SetAuthenticate(waAuto);
  ASSERT_TRUE(Get(Server.Url("/secret.bin")));
  EXPECT_EQ(Read("secret.bin"), "secret");
  // The first request goes out without a login and gets the 401; the one prompt is enough for the
  // retry to succeed.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(caption, u"Connect to 127.0.0.1:" + IntToStr(Server.Port()));

  // With the credentials known, waAlways asks no more; without a prompt a 401 ends in 956.
  Au->SetAuthenticate(waAlways);
  ASSERT_TRUE(Get(Server.Url("/secret.bin")));
  EXPECT_EQ(asked, 1);
  SetLoginPrompt(nullptr);
  Au->SetUserID(u"");
  Au->SetAuthenticate(waAuto);
  EXPECT_FALSE(Get(Server.Url("/secret.bin")));
  EXPECT_TRUE(Au->Sent(956));
}

TEST_F(Transport, ProxyCredentialsReachTheProxyOnly) {
  const std::string proxyAuth = "Basic " + kxtest::Base64("px:pw");
  // This proxy accepts px:pw only, while the origin wants a different login, so a mix-up of the
  // two pairs would fail at one of the servers.
  TTinyHttpServer proxy(Proxy(proxyAuth));
  Au->SetProxyUserID(u"px");
  Au->SetProxyPassword(u"pw");
  // Without a proxy the proxy credentials go nowhere.
  ASSERT_TRUE(Get(Server.Url("/data.bin")));
  ASSERT_EQ(Server.Requests().size(), 1u);
  EXPECT_FALSE(Server.Requests()[0].Has("Authorization"));

  Au->SetUserID(u"\u00FCser");
  Au->SetPassword(u"p\u00E4ss\u20AC");
  Au->SetProxy(U8("127.0.0.1:" + std::to_string(proxy.Port())));
  ASSERT_TRUE(Get(Server.Url("/secret.bin")));
  EXPECT_EQ(Read("secret.bin"), "secret");
  ASSERT_FALSE(proxy.Requests().empty());
  std::vector<THttpRequestSeen> seen = Server.Requests();
  // One direct request and one through the proxy. A third would mean that the origin had to ask
  // with a 401 first, although the login was set beforehand.
  ASSERT_EQ(seen.size(), 2u);
  // Skips the first request, which was made before the origin's login was set.
  for (const THttpRequestSeen& r : std::vector<THttpRequestSeen>(seen.begin() + 1, seen.end())) {
    EXPECT_FALSE(r.Has("Proxy-Authorization"));
    EXPECT_EQ(r.Header("Authorization"), "Basic " + kxtest::Base64("\xC3\xBCser:p\xC3\xA4ss\xE2\x82\xAC"));
    // The proxy's user name must not travel to the origin inside the URL either.
    EXPECT_EQ(r.Target.find("px"), std::string::npos);
  }
}

TEST_F(Transport, ProxyCredentialsReachTheProxyOfTheSystemSettings) {
  const std::string proxyAuth = "Basic " + kxtest::Base64("px:p\xC3\xA4ss");
  TTinyHttpServer proxy(Proxy(proxyAuth));
  // No proxy of its own: the system's settings (the environment here) name the proxy.
  struct TSavedEnv {
    std::vector<std::pair<std::string, std::optional<std::string>>> Saved;
    void Set(const char* Name, const char* Value) {
      const char* old = std::getenv(Name);
      // The value is copied because the pointer from getenv may not survive the next setenv. A
      // variable that was not set is kept as nullopt, so that it ends up unset again and not
      // empty.
      Saved.emplace_back(Name, old ? std::optional<std::string>(old) : std::nullopt);
      Value ? setenv(Name, Value, 1) : unsetenv(Name);
    }
    ~TSavedEnv() {
      // Backwards, so that a name set twice gets its first saved value last: after A to B to C,
      // the undo goes to B and then to A.
      for (auto it = Saved.rbegin(); it != Saved.rend(); ++it)
        it->second ? setenv(it->first.c_str(), it->second->c_str(), 1) : unsetenv(it->first.c_str());
    }
  } env;
  env.Set("http_proxy", ("http://127.0.0.1:" + std::to_string(proxy.Port())).c_str());
  env.Set("no_proxy", nullptr);
  env.Set("NO_PROXY", nullptr);
  env.Set("all_proxy", nullptr);
  Au->SetProxyUserID(u"px");
  Au->SetProxyPassword(u"p\u00E4ss");
  ASSERT_TRUE(Get(Server.Url("/data.bin")));
  EXPECT_EQ(Read("data.bin"), kBody);
  std::vector<THttpRequestSeen> atProxy = proxy.Requests();
  // A single request means that the credentials went along at once, without a 407 to ask for them.
  ASSERT_EQ(atProxy.size(), 1u);
  EXPECT_EQ(atProxy[0].Header("Proxy-Authorization"), proxyAuth);
  // The origin sees neither the proxy's credentials nor a login of its own.
  ASSERT_EQ(Server.Requests().size(), 1u);
  EXPECT_FALSE(Server.Requests()[0].Has("Proxy-Authorization"));
  EXPECT_FALSE(Server.Requests()[0].Has("Authorization"));
}

TEST_F(Transport, FileLocations) {
  Write("src/a.bin", kBody);
  MakeDir("dst");
  Au->SetUpdateType(fileUpdate);
  std::vector<Integer> positions;
  Au->SetOnFileProgress([&](TObject*, const String&, Integer Pos, Integer Size) {
    EXPECT_EQ(Size, 10000);
    positions.push_back(Pos);
  });
  EXPECT_EQ(Au->StartConnection(), 0);
  // File locations need no connection handle, so nullptr stands in its place.
  ASSERT_TRUE(Au->URLGetFile(nullptr, Path("src/a.bin"), false, Path("dst")));
  EXPECT_EQ(Read("dst/a.bin"), kBody);
  // Unlike the HTTP download, the copy makes a single report, with the position already at the
  // full size.
  EXPECT_EQ(positions, std::vector<Integer>{10000});

  Write("src/empty.bin", "");
  // An empty source counts as a failure (914), apart from one that does not exist (913). Copying a
  // file onto itself is refused with 912.
  EXPECT_FALSE(Au->URLGetFile(nullptr, Path("src/empty.bin"), false, Path("dst")));
  EXPECT_TRUE(Au->Sent(914));
  EXPECT_FALSE(Au->URLGetFile(nullptr, Path("src/none.bin"), false, Path("dst")));
  EXPECT_TRUE(Au->Sent(913));
  EXPECT_FALSE(Au->FileGetFile(Path("src/a.bin"), Path("src/a.bin")));
  EXPECT_TRUE(Au->Sent(912));
  ExpectNoTempFiles();
}

TEST(TransportNames, UrlsAndBase64) {
  TAutoUpdate* au = New<TAutoUpdate>(nullptr);
  // The name is what follows the last slash, backslash or question mark, so "get?f.inf" gives
  // f.inf.
  EXPECT_EQ(au->URLtoFile(u"http://h/d/f.inf"), u"f.inf");
  EXPECT_EQ(au->URLtoFile(u"C:\\d\\f.inf"), u"f.inf");
  EXPECT_EQ(au->URLtoFile(u"http://h/get?f.inf"), u"f.inf");
  // The handler receives the name already cut from the URL and may change it in place.
  au->SetOnFileNameFromURL([](TObject*, const String&, String& Name) { Name = u"x" + Name; });
  EXPECT_EQ(au->URLtoFile(u"ftp://h/a.cab"), u"xa.cab");
  au->Free();
  // Only the scheme and the path are cut off; a login and a port stay part of the domain.
  EXPECT_EQ(URLToDomain(u"http://u:p@host:81/a/b"), u"u:p@host:81");
  EXPECT_EQ(URLToDomain(u"host\\share"), u"host");
  // The login is put in for http only. The scheme is matched without regard to case and comes out
  // in lower case; ftp URLs and an empty user leave the URL unchanged.
  EXPECT_EQ(MakeProxyUrl(u"HTTP://h/a", u"u", u"p"), u"http://u:p@h/a");
  EXPECT_EQ(MakeProxyUrl(u"ftp://h/a", u"u", u"p"), u"ftp://h/a");
  EXPECT_EQ(MakeProxyUrl(u"http://h/a", u"", u"p"), u"http://h/a");
  EXPECT_EQ(Base64Encode(""), "");
  // One byte left over gives two padding signs, two bytes give one, and a multiple of three gives
  // none. The FF FE row checks bytes above 7F, which would go wrong if they were taken as negative
  // chars.
  EXPECT_EQ(Base64Encode("f"), "Zg==");
  EXPECT_EQ(Base64Encode("fo"), "Zm8=");
  EXPECT_EQ(Base64Encode("foobar"), "Zm9vYmFy");
  EXPECT_EQ(Base64Encode("\xFF\xFE"), "//4=");
}

// ---------------------------------------------------------------------------------------------------
// FTP against the Debian FTP server on a loopback port.
TEST_F(UpdateTest, FtpDownloadsFromItsFolderAndReportsAFailedChange) {
  Write("ftproot/pub/upd.bin", kBody);
  MakeDir("got");
  // A second folder keeps the good copy in got from hiding what the failing downloads leave
  // behind.
  MakeDir("again");
  FtpServer server(Dir + "/ftproot");
  ASSERT_GT(server.Port(), 0);
  Au->SetUpdateType(ftpUpdate);
  Au->SetHost(u"127.0.0.1");
  Au->SetPort(server.Port());
  Au->SetUserID(u"au");
  Au->SetPassword(u"secret");
  Au->SetFTPPassive(true);
  Au->SetFTPDirectory(u"pub");
  std::vector<Integer> sizes;
  Au->SetOnFileProgress([&](TObject*, const String&, Integer, Integer Size) { sizes.push_back(Size); });

  ASSERT_EQ(Au->StartConnection(), 0);
  // FTP takes two steps: StartConnection first, then FTPConnect to the host set above.
  ASSERT_EQ(Au->FTPConnect(), 0);
  // Only the file name of the URL counts here. Host and path are ignored, and the file comes from
  // pub, the folder set with SetFTPDirectory.
  EXPECT_TRUE(Au->URLGetFile(Au->Connection(), u"ftp://ignored/path/upd.bin", false, Path("got")));
  EXPECT_EQ(Read("got/upd.bin"), kBody);
  // An ASSERT, since back() on an empty vector is undefined.
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back(), 10000);
  EXPECT_FALSE(Au->URLGetFile(Au->Connection(), u"missing.bin", false, Path("got")));
  EXPECT_TRUE(Au->Sent(917));
  Au->StopConnection();
  EXPECT_TRUE(Au->Sent(954));

  // A folder that cannot be entered fails the download, and is tried again on the next one.
  Au->Seen.clear();
  Au->SetFTPDirectory(u"nowhere");
  ASSERT_EQ(Au->StartConnection(), 0);
  // Connecting succeeds even with a folder that does not exist, because the change of folder
  // belongs to the download.
  ASSERT_EQ(Au->FTPConnect(), 0);
  EXPECT_FALSE(Au->URLGetFile(Au->Connection(), u"upd.bin", false, Path("again")));
  EXPECT_FALSE(Au->URLGetFile(Au->Connection(), u"upd.bin", false, Path("again")));
  Integer failures = 0;
  for (const wutest::TStatusSeen& s : Au->Seen)
    if (s.Id == 975) {
      ++failures;
      EXPECT_EQ(s.ErrCode, 8);
    }
  // One 975 for each of the two downloads: the failed change is not remembered as done, or the
  // second attempt would go on in the wrong folder.
  EXPECT_EQ(failures, 2);
  EXPECT_FALSE(FileExists(Path("again/upd.bin")));
  Au->StopConnection();
}

} // namespace
