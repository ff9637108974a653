#include "platform/forms/Messages.h"

#include <atomic>
#include <cstdint>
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
using TResolvedMap = std::unordered_map<TResolvedKey, TMessageHandler, TResolvedKeyHash>;
struct TMapRegistry {
  std::mutex Lock;
  std::unordered_map<TClass, std::unordered_map<UINT, TMessageHandler>> Maps;
  // Counts the maps added; a thread's answers kept under an older count are forgotten.
  std::atomic<std::uint64_t> Generation{1};
};
TMapRegistry& Maps() {
  static TMapRegistry r;
  return r;
}
// Every message a control receives walks its class chain, a dozen classes deep for an editor: each
// thread keeps the answer (a handler or none) per class and message, read without taking the lock.
struct TResolvedCache {
  ~TResolvedCache();
  std::uint64_t Generation = 0;
  TResolvedMap Resolved;
};
// Raised when the thread's cache is destroyed: a unit that frees its controls at the program's exit,
// after the main thread's locals went, looks its handlers up without the cache.
thread_local bool tResolvedGone = false;
thread_local TResolvedCache tResolved;
TResolvedCache::~TResolvedCache() {
  tResolvedGone = true;
}

TMessageHandler WalkClassChain(TMapRegistry& reg, TClass Cls, UINT Msg) {
  std::lock_guard<std::mutex> lock(reg.Lock);
  for (TClass c = Cls; c; c = c->Parent) {
    auto it = reg.Maps.find(c);
    if (it == reg.Maps.end()) continue;
    auto h = it->second.find(Msg);
    if (h != it->second.end()) return h->second;
  }
  return nullptr;
}
} // namespace

bool RegisterMessageMap(TClass Cls, std::initializer_list<TMessageMapEntry> Entries) {
  auto& reg = Maps();
  std::lock_guard<std::mutex> lock(reg.Lock);
  auto& map = reg.Maps[Cls];
  for (const auto& e : Entries)
    map[e.Msg] = e.Handler;
  reg.Generation.fetch_add(1, std::memory_order_release);
  return true;
}

TMessageHandler FindMessageHandler(TClass Cls, UINT Msg) {
  auto& reg = Maps();
  if (tResolvedGone) return WalkClassChain(reg, Cls, Msg);
  TResolvedCache& cache = tResolved;
  // Read before the walk: a map added during it makes the answer stale at the next look-up.
  const std::uint64_t generation = reg.Generation.load(std::memory_order_acquire);
  if (cache.Generation != generation) {
    cache.Resolved.clear();
    cache.Generation = generation;
  }
  const TResolvedKey key{Cls, Msg};
  if (auto known = cache.Resolved.find(key); known != cache.Resolved.end()) return known->second;
  const TMessageHandler found = WalkClassChain(reg, Cls, Msg);
  // Message ids sent from outside the program's own maps are few; a run of unknown ones stays bounded.
  if (cache.Resolved.size() >= 65536) cache.Resolved.clear();
  cache.Resolved.emplace(key, found);
  return found;
}
