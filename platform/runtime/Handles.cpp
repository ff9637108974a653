// The handle table: slots in chunks that never move, found without a lock; adding and freeing take one.
#include "platform/runtime/Handles.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace kxhandle {

namespace {

static_assert(sizeof(void*) == 8, "handles carry slot, generation, kind and mark in 64 bits");

// Bits of a handle, low to high: slot (24), generation (24), kind (8), mark (8).
constexpr unsigned kSlotBits = 24;
constexpr unsigned kGenerationBits = 24;
constexpr std::uint64_t kSlotMask = (std::uint64_t{1} << kSlotBits) - 1;
constexpr std::uint64_t kGenerationMask = (std::uint64_t{1} << kGenerationBits) - 1;
constexpr std::uint64_t kMark = 0x4B; // top bit clear: never negative, never INVALID_HANDLE_VALUE

constexpr unsigned kChunkBits = 10;
constexpr std::uint32_t kChunkSlots = std::uint32_t{1} << kChunkBits;
constexpr std::uint32_t kChunks = std::uint32_t{1} << (kSlotBits - kChunkBits);

// Generation 0 is never handed out: a slot whose generation ran out keeps 0 and is not used again.
struct TSlot {
  std::atomic<std::uint32_t> Generation{1};
  std::atomic<std::uint8_t> Kind{0};
  std::atomic<void*> Object{nullptr};
};

// The chunks, constant-initialised and never destroyed, so that a look-up needs no start-up guard and
// works before and after every other static.
constinit std::atomic<TSlot*> gChunks[kChunks] = {};

struct TTable {
  std::mutex Lock;                 // adding and freeing
  std::vector<std::uint32_t> Free; // freed slots, the last freed first
  std::uint32_t Next = 0;          // slots used so far
};

TTable& Table() {
  static TTable* table = new TTable(); // outlives every static that frees handles at exit
  return *table;
}

struct TDecoded {
  std::uint32_t Slot;
  std::uint32_t Generation;
};

bool Decode(const void* Handle, THandleKind Kind, TDecoded& Out) {
  const auto v = reinterpret_cast<std::uintptr_t>(Handle);
  if ((v >> 56) != kMark || ((v >> 48) & 0xFF) != static_cast<std::uint8_t>(Kind)) return false;
  Out.Slot = static_cast<std::uint32_t>(v & kSlotMask);
  Out.Generation = static_cast<std::uint32_t>((v >> kSlotBits) & kGenerationMask);
  return Out.Generation != 0;
}

TSlot* SlotAt(std::uint32_t Slot) {
  TSlot* chunk = gChunks[Slot >> kChunkBits].load(std::memory_order_acquire);
  return chunk ? &chunk[Slot & (kChunkSlots - 1)] : nullptr;
}

} // namespace

void* Add(THandleKind Kind, void* Object) {
  if (!Object) return nullptr;
  TTable& t = Table();
  std::lock_guard<std::mutex> g(t.Lock);
  std::uint32_t slot;
  if (!t.Free.empty()) {
    slot = t.Free.back();
    t.Free.pop_back();
  } else {
    if (t.Next == kChunks * kChunkSlots) return nullptr;
    slot = t.Next++;
    if ((slot & (kChunkSlots - 1)) == 0)
      gChunks[slot >> kChunkBits].store(new TSlot[kChunkSlots], std::memory_order_release);
  }
  TSlot* s = SlotAt(slot);
  const std::uint32_t generation = s->Generation.load();
  s->Kind.store(static_cast<std::uint8_t>(Kind));
  s->Object.store(Object);
  const std::uint64_t v = (kMark << 56) | (std::uint64_t{static_cast<std::uint8_t>(Kind)} << 48) |
                          (std::uint64_t{generation} << kSlotBits) | slot;
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(v));
}

void* Find(const void* Handle, THandleKind Kind) {
  TDecoded d;
  if (!Decode(Handle, Kind, d)) return nullptr;
  TSlot* s = SlotAt(d.Slot);
  if (!s || s->Generation.load() != d.Generation) return nullptr;
  void* object = s->Object.load();
  if (s->Kind.load() != static_cast<std::uint8_t>(Kind)) return nullptr;
  // Freed (and perhaps taken again) between the two looks: the object read may not be this handle's.
  if (s->Generation.load() != d.Generation) return nullptr;
  return object;
}

void* Remove(const void* Handle, THandleKind Kind) {
  TDecoded d;
  if (!Decode(Handle, Kind, d)) return nullptr;
  TTable& t = Table();
  std::lock_guard<std::mutex> g(t.Lock);
  TSlot* s = SlotAt(d.Slot);
  if (!s || s->Generation.load() != d.Generation || s->Kind.load() != static_cast<std::uint8_t>(Kind))
    return nullptr;
  void* object = s->Object.exchange(nullptr);
  if (!object) return nullptr;
  const std::uint32_t next = (d.Generation + 1) & kGenerationMask;
  s->Generation.store(next);
  if (next != 0) t.Free.push_back(d.Slot);
  return object;
}

std::uint32_t SlotOf(const void* Handle) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(Handle) & kSlotMask);
}

} // namespace kxhandle
