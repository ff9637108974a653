// The HTTP client as the health check uses it, against the local test server.
#include <gtest/gtest.h>

#include "platform/inet/HTTPClient.h"
#include "platform/inet/WinInet.h"
#include "tests/support/TinyHttpServer.h"

using kxtest::TTinyHttpServer;

namespace {

class HTTPClient : public ::testing::Test {
 protected:
  void SetUp() override {
    FClient = New<THTTPClient>();
    FClient->Request()->SetUserAgent(u"Kavrin HealthSrv");
    FClient->Request()->SetAccept(u"text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    FClient->SetReadTimeout(10000);
  }
  void TearDown() override { FClient->Free(); }

  String Url(const std::string& Path) { return UTF8ToString(FServer.Url(Path)); }

  TTinyHttpServer FServer{kxtest::StandardRoutes};
  THTTPClient* FClient = nullptr;
};

TEST_F(HTTPClient, GetReturnsTheBodyOrRaisesOnTheStatus) {
  struct Case {
    const char* Path;
    Integer Code;
    const char16_t* Body;    // for a 2xx answer
    const char16_t* Message; // of the exception otherwise
  };
  const Case kCases[] = {
      {"/ok", 200, u"hello", nullptr},
      {"/chunked", 200, u"abcdefgh", nullptr},
      {"/missing", 404, nullptr, u"HTTP/1.1 404 Not Found"},
      {"/broken", 500, nullptr, u"HTTP/1.1 500 Internal Server Error"},
      {"/moved", 302, nullptr, u"HTTP/1.1 302 Found"}, // not followed
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Path);
    if (c.Body) {
      EXPECT_EQ(FClient->Get(Url(c.Path)), c.Body);
    } else {
      try {
        FClient->Get(Url(c.Path));
        ADD_FAILURE() << "no exception";
      } catch (EHTTPProtocolException& E) {
        EXPECT_EQ(E.ErrorCode(), c.Code);
        EXPECT_EQ(E.Message(), c.Message);
      }
    }
    EXPECT_EQ(FClient->ResponseCode(), c.Code);
  }
}

TEST_F(HTTPClient, SendsItsUserAgentAndAccept) {
  FClient->Get(Url("/ok"));
  auto seen = FServer.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Method, "GET");
  EXPECT_EQ(seen[0].Target, "/ok");
  EXPECT_EQ(seen[0].Header("User-Agent"), "Kavrin HealthSrv");
  EXPECT_EQ(seen[0].Header("Accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
  EXPECT_FALSE(seen[0].Has("Authorization"));
}

TEST_F(HTTPClient, NetworkFailuresRaiseSocketErrors) {
  FClient->SetReadTimeout(300);
  EXPECT_THROW(FClient->Get(Url("/stall")), EHTTPReadTimeout);
  EXPECT_EQ(FClient->ResponseCode(), 200); // the headers came, the body did not

  int closedPort;
  {
    TTinyHttpServer gone(kxtest::StandardRoutes);
    closedPort = gone.Port();
  }
  try {
    FClient->Get(UTF8ToString("http://127.0.0.1:" + std::to_string(closedPort) + "/monitor"));
    ADD_FAILURE() << "no exception";
  } catch (EHTTPSocketError& E) {
    EXPECT_EQ(E.LastError(), ERROR_INTERNET_CANNOT_CONNECT);
    EXPECT_NE(E.Message(), u"");
  }
  EXPECT_EQ(FClient->ResponseCode(), -1);
}

} // namespace
