#include "platform/forms/Messages.h"

#include <mutex>
#include <unordered_map>

namespace {
// A class and a message id, the key of the handlers already looked up.
struct TResolvedKey {
  TClass Cls;
  UINT Msg;
  bool operator==(const TResolvedKey&) const = default;
};
struct TResolvedKeyHash {
  std::size_t operator()(const TResolvedKey& K) const noexcept {
    return std::hash<const void*>()(K.Cls) ^ (static_cast<std::size_t>(K.Msg) * 0x9E3779B97F4A7C15ull);
  }
};
struct TMapRegistry {
  std::mutex Lock;
  std::unordered_map<TClass, std::unordered_map<UINT, TMessageHandler>> Maps;
  // Every message a control receives walks its class chain, a dozen classes deep for an editor: the
  // answer (a handler or none) is kept per class and message, and forgotten whenever a map is added.
  std::unordered_map<TResolvedKey, TMessageHandler, TResolvedKeyHash> Resolved;
};
TMapRegistry& Maps() {
  static TMapRegistry r;
  return r;
}
} // namespace

bool RegisterMessageMap(TClass Cls, std::initializer_list<TMessageMapEntry> Entries) {
  auto& reg = Maps();
  std::lock_guard<std::mutex> lock(reg.Lock);
  reg.Resolved.clear();
  auto& map = reg.Maps[Cls];
  for (const auto& e : Entries)
    map[e.Msg] = e.Handler;
  return true;
}

TMessageHandler FindMessageHandler(TClass Cls, UINT Msg) {
  auto& reg = Maps();
  std::lock_guard<std::mutex> lock(reg.Lock);
  const TResolvedKey key{Cls, Msg};
  if (auto known = reg.Resolved.find(key); known != reg.Resolved.end()) return known->second;
  TMessageHandler found = nullptr;
  for (TClass c = Cls; c; c = c->Parent) {
    auto it = reg.Maps.find(c);
    if (it == reg.Maps.end()) continue;
    auto h = it->second.find(Msg);
    if (h == it->second.end()) continue;
    found = h->second;
    break;
  }
  // Message ids sent from outside the program's own maps are few; a run of unknown ones stays bounded.
  if (reg.Resolved.size() >= 65536) reg.Resolved.clear();
  reg.Resolved.emplace(key, found);
  return found;
}
