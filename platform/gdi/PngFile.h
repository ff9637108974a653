// PNG images through libpng's simplified interface: the one reader and writer of the platform (image
// codecs, screen snapshots, test fixtures). Pixels are 8-bit channels in the layout named, top row first,
// rows packed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kxgdi {

enum class TPngLayout { RGBA, BGRA, BGR };

enum class TPngResult { Ok, Invalid, TooLarge };

// Decodes a PNG held in memory. Images of more than MaxPixels pixels give TooLarge without decoding.
TPngResult DecodePng(const std::uint8_t* Data, std::size_t Size, TPngLayout Layout, int& Width, int& Height,
                     std::vector<std::uint8_t>& Pixels, std::uint64_t MaxPixels = std::uint64_t(1) << 26);
// Encodes pixels as PNG; false when the image cannot be written.
bool EncodePng(int Width, int Height, TPngLayout Layout, const std::uint8_t* Pixels,
               std::vector<std::uint8_t>& Out);

// PNG files of RGBA pixels.
bool WritePng(const std::string& Path, int Width, int Height, const std::vector<std::uint8_t>& Rgba);
bool ReadPng(const std::string& Path, int& Width, int& Height, std::vector<std::uint8_t>& Rgba);

} // namespace kxgdi
