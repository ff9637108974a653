// Turns a skin description into a skin object and its stream: pictures are read from PNG files, role
// masks painted with each state's colours, and the stream is the skin's own SaveToStream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/kavrin-skinc/SkinDescription.h"

class TkxSkin;

namespace skinc {

// Straight (not premultiplied) RGBA pixels, top row first.
struct Picture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;
};

// The texture of an image: the sources joined along the layout; for masks, every frame painted once
// for each state, frames of one image side by side in state order. Empty for an image without sources.
// Raises DescriptionError for a file that cannot be read or sizes that do not divide into frames.
Picture ComposeImage(const ImageDesc& AImage);

// A new skin as the description says; the caller frees it.
TkxSkin* BuildSkin(const SkinDesc& ADesc);

// The bytes that the skin's SaveToStream writes.
std::vector<std::uint8_t> SaveSkin(TkxSkin* ASkin);

// BuildSkin and SaveSkin.
std::vector<std::uint8_t> CompileSkin(const SkinDesc& ADesc);

} // namespace skinc
