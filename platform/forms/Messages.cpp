#include "platform/forms/Messages.h"

#include <mutex>
#include <unordered_map>

namespace {
struct TMapRegistry {
  std::mutex Lock;
  std::unordered_map<TClass, std::unordered_map<UINT, TMessageHandler>> Maps;
};
TMapRegistry& Maps() {
  static TMapRegistry r;
  return r;
}
} // namespace

bool RegisterMessageMap(TClass Cls, std::initializer_list<TMessageMapEntry> Entries) {
  auto& reg = Maps();
  std::lock_guard<std::mutex> lock(reg.Lock);
  auto& map = reg.Maps[Cls];
  for (const auto& e : Entries)
    map[e.Msg] = e.Handler;
  return true;
}

TMessageHandler FindMessageHandler(TClass Cls, UINT Msg) {
  auto& reg = Maps();
  std::lock_guard<std::mutex> lock(reg.Lock);
  for (TClass c = Cls; c; c = c->Parent) {
    auto it = reg.Maps.find(c);
    if (it == reg.Maps.end()) continue;
    auto h = it->second.find(Msg);
    if (h != it->second.end()) return h->second;
  }
  return nullptr;
}
