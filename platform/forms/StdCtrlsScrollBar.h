// Scroll codes and the scroll event of the class library's scroll bars (the same numbers as the
// platform's SB_ codes).
#pragma once

#include <functional>

#include "platform/runtime/Object.h"
#include "platform/runtime/Types.h"

enum TScrollCode {
  scLineUp,
  scLineDown,
  scPageUp,
  scPageDown,
  scPosition,
  scTrack,
  scTop,
  scBottom,
  scEndScroll
};

using TScrollEvent = std::function<void(TObject* Sender, TScrollCode ScrollCode, Integer& ScrollPos)>;
