// The one table behind every handle the platform hands out for its objects: GDI objects, menus, image
// lists, registry keys, memory blocks, event sources and kernel objects.
//
// A handle is a pointer-sized value that names a slot of the table, the slot's generation and the kind
// of object; it is never an address. Freeing a handle moves its slot to the next generation, so the
// freed handle stays refused after the slot serves a new object, and a handle of one kind is refused
// where another kind is wanted. The values carry a fixed mark in their top byte: they never collide
// with null, INVALID_HANDLE_VALUE, the predefined registry roots, small numbers (system colour brushes,
// resource ids) or window handles.
//
// Find takes no lock and may run on any thread. The table keeps the mapping only: keeping an object
// alive while another thread frees its handle is the owner's business (its own lock).
#pragma once

#include <cstdint>

enum class THandleKind : std::uint8_t {
  hkGdi = 1,      // GDI objects, DCs, regions and icons
  hkMenu,         // menus
  hkImageList,    // image lists
  hkRegKey,       // opened registry keys
  hkGlobalMemory, // memory blocks (clipboard data)
  hkEventSource,  // registered event sources
  hkKernel,       // processes, snapshots, service manager and service handles
  hkGestureInfo,  // gesture records of the window messages
};

namespace kxhandle {

// A new handle naming Object (not null); null only when the table is full.
void* Add(THandleKind Kind, void* Object);
// The object a handle of that kind names, or nullptr for null, freed, foreign or made-up values.
void* Find(const void* Handle, THandleKind Kind);
// Frees the handle and returns the object it named (the caller frees that), or nullptr when it named
// none.
void* Remove(const void* Handle, THandleKind Kind);
// The slot a handle names, whatever its generation (for tests and diagnostics).
std::uint32_t SlotOf(const void* Handle);

template <class H, class T> H AddAs(THandleKind Kind, T* Object) {
  return static_cast<H>(Add(Kind, Object));
}
template <class T> T* FindAs(const void* Handle, THandleKind Kind) {
  return static_cast<T*>(Find(Handle, Kind));
}

} // namespace kxhandle
