// Basic scalar and string types of the runtime layer.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

using Integer = std::int32_t;
using Cardinal = std::uint32_t;
using LongInt = std::int32_t;
using LongWord = std::uint32_t;
using SmallInt = std::int16_t;
using ShortInt = std::int8_t;
using Int64 = std::int64_t;
using UInt64 = std::uint64_t;
using Byte = std::uint8_t;
using Word = std::uint16_t;
using DWORD = std::uint32_t;
using Boolean = bool;
using NativeInt = std::intptr_t;
using NativeUInt = std::uintptr_t;
using Pointer = void*;
using Single = float;
using Double = double;
using Extended = long double;

using Char = char16_t;
using WideChar = char16_t;
using AnsiChar = char;
using PChar = const char16_t*;

// UTF-16 in memory; UTF-8 (or code page 1252 where a stream format says so) at every I/O boundary.
using String = std::u16string;
using UnicodeString = std::u16string;
using WideString = std::u16string;
using RawByteString = std::string;
using UTF8String = std::string;
using AnsiString = std::string;

// Days since 1899-12-30; the fraction is the time of day.
using TDateTime = double;

// A `set of` an enumeration: bit N stands for the enumeration value with ordinal N.
template <class E, std::size_t N = 64> class TSet {
 public:
  constexpr TSet() = default;
  TSet(std::initializer_list<E> items) {
    for (E e : items)
      Include(e);
  }
  TSet& Include(E e) {
    bits_.set(static_cast<std::size_t>(e));
    return *this;
  }
  TSet& Exclude(E e) {
    bits_.reset(static_cast<std::size_t>(e));
    return *this;
  }
  bool Contains(E e) const { return bits_.test(static_cast<std::size_t>(e)); }
  bool Empty() const { return bits_.none(); }
  TSet operator+(const TSet& o) const { return FromBits(bits_ | o.bits_); }
  TSet operator-(const TSet& o) const { return FromBits(bits_ & ~o.bits_); }
  TSet operator*(const TSet& o) const { return FromBits(bits_ & o.bits_); }
  TSet& operator+=(const TSet& o) {
    bits_ |= o.bits_;
    return *this;
  }
  TSet& operator-=(const TSet& o) {
    bits_ &= ~o.bits_;
    return *this;
  }
  bool operator==(const TSet& o) const { return bits_ == o.bits_; }
  bool operator<=(const TSet& o) const { return (bits_ & ~o.bits_).none(); }

 private:
  static TSet FromBits(const std::bitset<N>& b) {
    TSet s;
    s.bits_ = b;
    return s;
  }
  std::bitset<N> bits_;
};
