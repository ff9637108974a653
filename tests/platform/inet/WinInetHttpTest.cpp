// The internet API over HTTP against the local test server, and over file:// URLs and paths.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <thread>

#include "platform/inet/HTTPClient.h"
#include "platform/inet/InetTransfer.h"
#include "platform/inet/WinInet.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/SysUtils.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TinyHttpServer.h"

using kxtest::THttpPeer;
using kxtest::THttpRequestSeen;
using kxtest::TTinyHttpServer;

namespace {

String W(const std::string& S) {
  return UTF8ToString(S);
}

// Reads to the end; false (with the error in Error) when a read fails.
bool ReadAll(HINTERNET H, std::string& Data, DWORD& Error) {
  char buf[1000];
  for (;;) {
    DWORD n = 0;
    if (!InternetReadFile(H, buf, sizeof buf, &n)) {
      Error = GetLastError();
      return false;
    }
    if (n == 0) return true;
    Data.append(buf, n);
  }
}

// A numeric query; returns -1 and keeps the error when it fails.
long long QueryNumber(HINTERNET H, DWORD Level, DWORD* Error = nullptr) {
  DWORD value = 0, len = sizeof value;
  if (!HttpQueryInfo(H, Level | HTTP_QUERY_FLAG_NUMBER, &value, &len, nullptr)) {
    if (Error) *Error = GetLastError();
    return -1;
  }
  return value;
}

class WinInetHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    FRoot = InternetOpen(u"Kavrin Test", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    ASSERT_NE(FRoot, nullptr);
  }
  void TearDown() override { InternetCloseHandle(FRoot); }

  HINTERNET Open(const std::string& Url, DWORD Flags = INTERNET_FLAG_RELOAD) {
    return InternetOpenUrl(FRoot, W(Url).c_str(), nullptr, 0, Flags, 0);
  }

  TTinyHttpServer FServer{kxtest::StandardRoutes};
  HINTERNET FRoot = nullptr;
};

TEST_F(WinInetHttp, StatusLengthAndBodyOfEachKindOfAnswer) {
  struct Case {
    const char* Path;
    long long Status;
    long long Length; // -1: no Content-Length
    const char* Body;
  };
  const Case kCases[] = {
      {"/ok", 200, 5, "hello"},          {"/missing", 404, 4, "nope"},
      {"/broken", 500, 3, "err"},        {"/moved", 200, 5, "hello"}, // followed
      {"/chunked", 200, -1, "abcdefgh"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Path);
    HINTERNET h = Open(FServer.Url(c.Path));
    ASSERT_NE(h, nullptr) << GetLastError();
    EXPECT_EQ(QueryNumber(h, HTTP_QUERY_STATUS_CODE), c.Status);
    DWORD error = 0;
    EXPECT_EQ(QueryNumber(h, HTTP_QUERY_CONTENT_LENGTH, &error), c.Length);
    if (c.Length < 0) {
      EXPECT_EQ(error, ERROR_HTTP_HEADER_NOT_FOUND);
    }
    std::string body;
    EXPECT_TRUE(ReadAll(h, body, error));
    EXPECT_EQ(body, c.Body);
    EXPECT_TRUE(InternetCloseHandle(h));
  }
}

TEST_F(WinInetHttp, RedirectIsLeftToTheCallerOnRequest) {
  HINTERNET h = Open(FServer.Url("/moved"), INTERNET_FLAG_NO_AUTO_REDIRECT);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(QueryNumber(h, HTTP_QUERY_STATUS_CODE), 302);
  InternetCloseHandle(h);
}

TEST_F(WinInetHttp, QueriesAsTextAndAsDate) {
  HINTERNET h = Open(FServer.Url("/ok"));
  ASSERT_NE(h, nullptr);
  // Text, in bytes; a buffer that is too small gets the size needed.
  char16_t text[8];
  DWORD len = 4;
  EXPECT_FALSE(HttpQueryInfo(h, HTTP_QUERY_STATUS_CODE, text, &len, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(len, 8u);
  len = sizeof text;
  ASSERT_TRUE(HttpQueryInfo(h, HTTP_QUERY_STATUS_CODE, text, &len, nullptr));
  EXPECT_EQ(String(text), u"200");
  EXPECT_EQ(len, 6u);

  SYSTEMTIME st{};
  len = sizeof st;
  ASSERT_TRUE(HttpQueryInfo(h, HTTP_QUERY_LAST_MODIFIED | HTTP_QUERY_FLAG_SYSTEMTIME, &st, &len, nullptr));
  EXPECT_EQ(st.wYear, 1994);
  EXPECT_EQ(st.wMonth, 11);
  EXPECT_EQ(st.wDay, 15);
  EXPECT_EQ(st.wDayOfWeek, 2); // Tuesday
  EXPECT_EQ(st.wHour, 8);
  EXPECT_EQ(st.wMinute, 12);
  EXPECT_EQ(st.wSecond, 31);
  EXPECT_FALSE(HttpQueryInfo(h, HTTP_QUERY_DATE | HTTP_QUERY_FLAG_SYSTEMTIME, &st, &len, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_HTTP_HEADER_NOT_FOUND);
  InternetCloseHandle(h);
}

TEST_F(WinInetHttp, HeadAndPostThroughAConnection) {
  HINTERNET c = InternetConnect(FRoot, u"127.0.0.1", static_cast<INTERNET_PORT>(FServer.Port()), nullptr,
                                nullptr, INTERNET_SERVICE_HTTP, 0, 0);
  ASSERT_NE(c, nullptr);

  HINTERNET head = HttpOpenRequest(c, u"HEAD", u"/ok", nullptr, nullptr, nullptr, INTERNET_FLAG_RELOAD, 0);
  ASSERT_NE(head, nullptr);
  ASSERT_TRUE(HttpSendRequest(head, nullptr, 0, nullptr, 0)) << GetLastError();
  EXPECT_EQ(QueryNumber(head, HTTP_QUERY_STATUS_CODE), 200);
  EXPECT_EQ(QueryNumber(head, HTTP_QUERY_CONTENT_LENGTH), 5);
  std::string body;
  DWORD error = 0;
  EXPECT_TRUE(ReadAll(head, body, error));
  EXPECT_EQ(body, "");

  HINTERNET post = HttpOpenRequest(c, u"POST", u"/update/info", nullptr, nullptr, nullptr, 0x7000, 0);
  ASSERT_NE(post, nullptr);
  String headers = u"Content-Type: application/x-www-form-urlencoded\r\n";
  std::string data = "product=kavrin&version=8.0";
  ASSERT_TRUE(HttpSendRequest(post, headers.c_str(), static_cast<DWORD>(headers.size()), data.data(),
                              static_cast<DWORD>(data.size())));
  EXPECT_TRUE(ReadAll(post, body, error));
  EXPECT_EQ(body, "got POST " + data);
  InternetCloseHandle(c); // closes both requests too
  EXPECT_FALSE(InternetReadFile(post, nullptr, 0, &error));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

  std::vector<THttpRequestSeen> seen = FServer.Requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Method, "HEAD");
  EXPECT_EQ(seen[1].Method, "POST");
  EXPECT_EQ(seen[1].Target, "/update/info");
  EXPECT_EQ(seen[1].Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(seen[1].Header("User-Agent"), "Kavrin Test");
}

TEST_F(WinInetHttp, BasicAuthorizationCarriesUtf8Credentials) {
  const std::string expected = "Basic " + kxtest::Base64(StringToUTF8(u"Jürgen:päss€"));
  // From the URL (percent-encoded UTF-8) ...
  HINTERNET h =
      Open("http://J%C3%BCrgen:p%C3%A4ss%E2%82%AC@127.0.0.1:" + std::to_string(FServer.Port()) + "/a");
  ASSERT_NE(h, nullptr);
  InternetCloseHandle(h);
  // ... and from the connection's user name and password.
  HINTERNET c = InternetConnect(FRoot, u"127.0.0.1", static_cast<INTERNET_PORT>(FServer.Port()), u"Jürgen",
                                u"päss€", INTERNET_SERVICE_HTTP, 0, 0);
  HINTERNET r = HttpOpenRequest(c, nullptr, u"/b", nullptr, nullptr, nullptr, 0, 0);
  ASSERT_TRUE(HttpSendRequest(r, nullptr, 0, nullptr, 0));
  InternetCloseHandle(c);

  std::vector<THttpRequestSeen> seen = FServer.Requests();
  ASSERT_EQ(seen.size(), 2u);
  for (const THttpRequestSeen& s : seen) {
    EXPECT_EQ(s.Header("Authorization"), expected) << s.Target;
    EXPECT_EQ(s.Target.find('@'), std::string::npos);
  }
}

TEST_F(WinInetHttp, ProxyGetsItsCredentialsAndTheOriginNever) {
  TTinyHttpServer proxy([](const THttpRequestSeen& r, THttpPeer& peer) {
    if (r.Header("Proxy-Authorization").empty())
      peer.Send(TTinyHttpServer::Response(407, "Proxy Authentication Required", "",
                                          "Proxy-Authenticate: Basic realm=\"p\"\r\n"));
    else
      peer.Send(kxtest::ForwardToOrigin(r));
  });
  const std::string proxyAuth = "Basic " + kxtest::Base64(StringToUTF8(u"pröxy:sëcret"));
  const std::string port = std::to_string(FServer.Port());
  struct Case {
    const char* Name;
    bool ByOption;   // INTERNET_OPTION_PROXY_USERNAME / _PASSWORD on the root handle
    std::string Url; // otherwise in the URL, as the update engine puts them
  };
  const Case kCases[] = {
      {"options", true, "http://127.0.0.1:" + port + "/ok"},
      {"url", false, "http://pr%C3%B6xy:s%C3%ABcret@127.0.0.1:" + port + "/ok"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    String proxyName = W("127.0.0.1:" + std::to_string(proxy.Port()));
    HINTERNET root = InternetOpen(u"Kavrin Test", INTERNET_OPEN_TYPE_PROXY, proxyName.c_str(), nullptr, 0);
    if (c.ByOption) {
      String user = u"pröxy", password = u"sëcret";
      ASSERT_TRUE(InternetSetOption(root, INTERNET_OPTION_PROXY_USERNAME, user.data(), 0));
      ASSERT_TRUE(InternetSetOption(root, INTERNET_OPTION_PROXY_PASSWORD, password.data(),
                                    static_cast<DWORD>(password.size())));
    }
    HINTERNET h = InternetOpenUrl(root, W(c.Url).c_str(), nullptr, 0, 0, 0);
    ASSERT_NE(h, nullptr) << GetLastError();
    EXPECT_EQ(QueryNumber(h, HTTP_QUERY_STATUS_CODE), 200);
    std::string body;
    DWORD error = 0;
    EXPECT_TRUE(ReadAll(h, body, error));
    EXPECT_EQ(body, "hello");
    InternetCloseHandle(root);
  }
  std::vector<THttpRequestSeen> atProxy = proxy.Requests();
  ASSERT_FALSE(atProxy.empty());
  for (const THttpRequestSeen& r : atProxy) {
    EXPECT_EQ(r.Target, "http://127.0.0.1:" + port + "/ok");
    EXPECT_EQ(r.Header("Proxy-Authorization"), proxyAuth);
  }
  std::vector<THttpRequestSeen> atOrigin = FServer.Requests();
  ASSERT_EQ(atOrigin.size(), 2u);
  for (const THttpRequestSeen& r : atOrigin) {
    EXPECT_FALSE(r.Has("Authorization"));
    EXPECT_FALSE(r.Has("Proxy-Authorization"));
  }
}

TEST_F(WinInetHttp, DataArrivesProgressivelyAndAStalledBodyTimesOut) {
  DWORD timeout = 300;
  ASSERT_TRUE(InternetSetOption(FRoot, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout));
  HINTERNET h = Open(FServer.Url("/stall"));
  ASSERT_NE(h, nullptr);
  char buf[4096];
  DWORD n = 0;
  ASSERT_TRUE(InternetReadFile(h, buf, sizeof buf, &n));
  EXPECT_EQ(n, 100u); // what the server sent before stalling
  EXPECT_FALSE(InternetReadFile(h, buf, sizeof buf, &n));
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_TIMEOUT);
  EXPECT_EQ(n, 0u);
  InternetCloseHandle(h);
}

TEST_F(WinInetHttp, ABodyCutShortEndsWithTheBytesThatCame) {
  HINTERNET h = Open(FServer.Url("/short"));
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(QueryNumber(h, HTTP_QUERY_CONTENT_LENGTH), 1000);
  std::string body;
  DWORD error = 0;
  EXPECT_TRUE(ReadAll(h, body, error));
  EXPECT_EQ(body.size(), 100u);
  InternetCloseHandle(h);
}

TEST_F(WinInetHttp, ClosingDuringADownloadLeavesNothingBehind) {
  const int threadsBefore = kxtest::ThreadCount();
  // Closed between reads on the reading thread.
  HINTERNET h = Open(FServer.Url("/big"));
  ASSERT_NE(h, nullptr);
  char buf[4096];
  DWORD n = 0;
  ASSERT_TRUE(InternetReadFile(h, buf, sizeof buf, &n));
  EXPECT_GT(n, 0u);
  EXPECT_TRUE(InternetCloseHandle(h));
  EXPECT_FALSE(InternetReadFile(h, buf, sizeof buf, &n));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  FServer.WaitHandled(1);

  // Closed by another thread while a read waits for data that never comes.
  h = Open(FServer.Url("/big"));
  ASSERT_NE(h, nullptr);
  std::mutex lock;
  std::condition_variable changed;
  std::size_t total = 0;
  DWORD readerError = 0;
  std::thread reader([&] {
    char chunk[65536];
    DWORD got = 0;
    while (InternetReadFile(h, chunk, sizeof chunk, &got) && got > 0) {
      std::lock_guard<std::mutex> g(lock);
      total += got;
      changed.notify_all();
    }
    readerError = GetLastError();
  });
  {
    std::unique_lock<std::mutex> g(lock);
    changed.wait(g, [&] { return total == 600u * 1024; }); // all that was sent: the next read waits
  }
  EXPECT_TRUE(InternetCloseHandle(h));
  reader.join();
  EXPECT_TRUE(readerError == ERROR_INTERNET_OPERATION_CANCELLED || readerError == ERROR_INVALID_HANDLE)
      << readerError;
  FServer.WaitHandled(2);
  EXPECT_EQ(FServer.ClosedByClient(), 2u); // both connections were dropped by the client
  EXPECT_EQ(kxtest::ThreadCount(), threadsBefore);
}

TEST_F(WinInetHttp, FailuresSetThePlatformCodes) {
  int closedPort;
  {
    TTinyHttpServer gone(kxtest::StandardRoutes);
    closedPort = gone.Port();
  }
  struct Case {
    std::string Url;
    DWORD Error;
  };
  const Case kCases[] = {
      {"http://127.0.0.1:" + std::to_string(closedPort) + "/", ERROR_INTERNET_CANNOT_CONNECT},
      {"http://kavrin-nowhere.invalid/", ERROR_INTERNET_NAME_NOT_RESOLVED},
      {"gopher://127.0.0.1/", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {"no url at all", ERROR_INTERNET_INVALID_URL},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Url);
    SetLastError(0);
    EXPECT_EQ(Open(c.Url), nullptr);
    EXPECT_EQ(GetLastError(), c.Error);
    EXPECT_NE(KxInternetErrorText(c.Error), u"");
  }
  DWORD n = 0;
  EXPECT_FALSE(InternetReadFile(FRoot, nullptr, 0, &n));
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
  // A wider value (another kind of handle) whose low half equals a live handle's is no such handle.
  auto wide =
      reinterpret_cast<HINTERNET>(reinterpret_cast<std::uintptr_t>(FRoot) | (std::uintptr_t{0x4B01} << 48));
  EXPECT_FALSE(InternetCloseHandle(wide));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(InternetReadFile(FRoot, nullptr, 0, &n)); // still open: refused for its type only
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
}

TEST_F(WinInetHttp, WithoutTheTransferLibraryEveryTransferFailsSayingWhy) {
  // Whether or not earlier transfers loaded the usual library, transfers set up from now on look for these.
  struct Case {
    const char* Library;
    const char* Why;
  };
  const Case kCases[] = {
      {"libkavrin-absent.so.4", "could not be loaded"},
      {"libz.so.1", "lacks the function curl_"}, // a library, but not the transfer library
  };
  auto restore = Finally([] { kxinet::SetTransferLibrary(""); });
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Library);
    kxinet::SetTransferLibrary(c.Library);
    auto saysWhy = [&](const String& Text) {
      std::string text = StringToUTF8(Text);
      EXPECT_NE(text.find(c.Library), std::string::npos) << text;
      EXPECT_NE(text.find(c.Why), std::string::npos) << text;
    };
    auto lastResponse = [] {
      Char buf[512];
      DWORD error = 99, len = 512;
      EXPECT_TRUE(InternetGetLastResponseInfo(&error, buf, &len));
      EXPECT_EQ(error, 0u);
      return String(buf, len);
    };

    SetLastError(0);
    EXPECT_EQ(Open(FServer.Url("/ok")), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_EXTENDED_ERROR);
    saysWhy(lastResponse());

    SetLastError(0);
    EXPECT_EQ(InternetConnect(FRoot, u"127.0.0.1", static_cast<WORD>(FServer.Port()), u"anonymous", u"",
                              INTERNET_SERVICE_FTP, 0, 0),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_EXTENDED_ERROR);
    saysWhy(lastResponse());

    auto http = MakeOwned<THTTPClient>();
    try {
      http->Get(W(FServer.Url("/ok")));
      ADD_FAILURE() << "no exception";
    } catch (EHTTPSocketError& E) {
      EXPECT_EQ(E.LastError(), ERROR_INTERNET_EXTENDED_ERROR);
      saysWhy(E.Message());
    }
  }
  EXPECT_EQ(FServer.Requests().size(), 0u); // nothing reached the network

  kxinet::SetTransferLibrary("");
  HINTERNET h = Open(FServer.Url("/ok"));
  ASSERT_NE(h, nullptr) << GetLastError();
  std::string data;
  DWORD error = 0;
  EXPECT_TRUE(ReadAll(h, data, error));
  EXPECT_EQ(data, "hello");
  InternetCloseHandle(h);
}

TEST_F(WinInetHttp, OptionsAreInheritedAndQueried) {
  DWORD flags = SECURITY_FLAG_IGNORE_UNKNOWN_CA | SECURITY_FLAG_IGNORE_CERT_CN_INVALID |
                SECURITY_FLAG_IGNORE_CERT_DATE_INVALID;
  DWORD connect = 1500;
  ASSERT_TRUE(InternetSetOption(FRoot, INTERNET_OPTION_SECURITY_FLAGS, &flags, sizeof flags));
  ASSERT_TRUE(InternetSetOption(FRoot, INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof connect));
  HINTERNET c = InternetConnect(FRoot, u"127.0.0.1", 80, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
  DWORD value = 0, len = sizeof value;
  ASSERT_TRUE(InternetQueryOption(c, INTERNET_OPTION_SECURITY_FLAGS, &value, &len));
  EXPECT_EQ(value, 0x3100u);
  ASSERT_TRUE(InternetQueryOption(c, INTERNET_OPTION_CONNECT_TIMEOUT, &value, &len));
  EXPECT_EQ(value, 1500u);
  ASSERT_TRUE(InternetQueryOption(c, INTERNET_OPTION_HANDLE_TYPE, &value, &len));
  EXPECT_EQ(value, static_cast<DWORD>(INTERNET_HANDLE_TYPE_CONNECT_HTTP));
  EXPECT_FALSE(InternetSetOption(c, 9999, &value, sizeof value));
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_INVALID_OPTION);
  DWORD state = 0;
  EXPECT_TRUE(InternetGetConnectedState(&state, 0));
  EXPECT_TRUE(state & INTERNET_CONNECTION_LAN);
  EXPECT_EQ(InternetAttemptConnect(0), ERROR_SUCCESS);
  InternetCloseHandle(c);
}

TEST_F(WinInetHttp, ReadsFileUrlsAndPaths) {
  const std::string content(70000, 'k');
  std::string native = NativePath(u"C:\\Kavrin\\update.inf");
  std::filesystem::create_directories(std::filesystem::path(native).parent_path());
  kxtest::WriteFileBytes(native, content);
  const String kUrls[] = {u"C:\\Kavrin\\update.inf", u"file:///C:/Kavrin/update.inf",
                          u"file://C:\\Kavrin\\update.inf", W("file://" + native), W(native)};
  for (const String& url : kUrls) {
    SCOPED_TRACE(StringToUTF8(url));
    HINTERNET h = InternetOpenUrl(FRoot, url.c_str(), nullptr, 0, 0, 0);
    ASSERT_NE(h, nullptr) << GetLastError();
    std::string data;
    DWORD error = 0;
    EXPECT_TRUE(ReadAll(h, data, error));
    EXPECT_EQ(data, content);
    DWORD status = 0, len = sizeof status;
    EXPECT_FALSE(HttpQueryInfo(h, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &len, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    InternetCloseHandle(h);
  }
  EXPECT_EQ(InternetOpenUrl(FRoot, u"file:///C:/Kavrin/missing.inf", nullptr, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

} // namespace
