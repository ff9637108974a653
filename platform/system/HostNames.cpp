/*
 * Tells what this machine is called and translates between names and addresses through the system
 * resolver. IsLocalHostName compares with what GetHostName reports, and AddressOfHostName asks it
 * before resolving, so a name set through SetHostName changes the answers of both. Failures come
 * back as an empty string or false, without a reason.
 */
#include "platform/system/HostNames.h"

#include <arpa/inet.h>
#include <cstring>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/runtime/SysUtils.h"
#include "platform/system/WinBase.h"

namespace {

std::mutex OverrideLock;
String Override;

} // namespace

String GetHostName() {
  {
    std::lock_guard<std::mutex> g(OverrideLock);
    if (!Override.empty()) return Override;
  }
  // The buffer is zeroed and its last byte held back, so the text stays terminated even when
  // gethostname cuts a long name.
  char host[256] = {};
  if (gethostname(host, sizeof(host) - 1) != 0) return {};
  return UTF8ToString(host);
}

void SetHostName(const String& Name) {
  std::lock_guard<std::mutex> g(OverrideLock);
  Override = Name;
}

bool IsLocalHostName(const String& Name) {
  const String host = GetHostName();
  if (Name.empty() || host.empty()) return false;
  // Without a dot, find gives npos and the label is the whole name; "build.example.org" gives
  // "build".
  const String label = host.substr(0, host.find(u'.'));
  return SameText(Name, host) || SameText(Name, label) ||
         SameText(Name, label.substr(0, MAX_COMPUTERNAME_LENGTH));
}

String HostNameOfAddress(const String& Address) {
  const std::string text = StringToUTF8(Address);
  sockaddr_storage ss{};
  socklen_t len = 0;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&ss);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&ss);
  if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    len = sizeof(sockaddr_in);
  } else if (inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    len = sizeof(sockaddr_in6);
  } else {
    return {};
  }
  char host[NI_MAXHOST] = {};
  // NI_NAMEREQD makes an address without a name fail; otherwise its own digits would come back as
  // the name.
  if (getnameinfo(reinterpret_cast<sockaddr*>(&ss), len, host, sizeof(host), nullptr, 0, NI_NAMEREQD) != 0)
    return {};
  return UTF8ToString(host);
}

String AddressOfHostName(const String& HostName) {
  const std::string name = StringToUTF8(HostName);
  if (name.empty()) return {};
  if (IsLocalHostName(HostName)) return u"127.0.0.1";
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* res = nullptr;
  if (getaddrinfo(name.c_str(), nullptr, &hints, &res) != 0 || !res) return {};
  char text[INET_ADDRSTRLEN] = {};
  const auto* addr = reinterpret_cast<const sockaddr_in*>(res->ai_addr);
  const bool ok = inet_ntop(AF_INET, &addr->sin_addr, text, sizeof(text)) != nullptr;
  // addr points into this list, so the text has to be made before it is freed.
  freeaddrinfo(res);
  return ok ? UTF8ToString(text) : String();
}
