// The room the image decoders make: an image declared larger (a GIF: its screens together) is refused as
// out of memory before anything is allocated for it.
#pragma once

#include <cstdint>

namespace kxgdip {

// Pixels; 64 Mi (256 MB of ARGB words) unless set.
std::uint64_t DecodedPixelLimit();
// For the whole process, e.g. a program that only ever needs small images.
void SetDecodedPixelLimit(std::uint64_t APixels);

} // namespace kxgdip
