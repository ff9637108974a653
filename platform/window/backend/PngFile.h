// Writing and reading 8-bit RGBA PNG files (snapshots and test fixtures).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kxwin {

// rgba: width * height pixels, 4 bytes each (R, G, B, A), top row first.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba);

} // namespace kxwin
