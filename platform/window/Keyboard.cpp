// The keyboard layout (United States): virtual keys, scan codes and the characters they make.
#include <cstring>

#include "platform/window/WindowInternal.h"

namespace {

// Translates between virtual keys, scan codes and characters for one fixed layout, using two
// constant tables searched from the top. CharOf turns a key and its Shift and Caps Lock state into
// a character. ToUnicode reads that state from the caller's key array and adds the Control cases,
// and ToAscii and ToAsciiEx narrow its result. VkKeyScanW searches the character table the other
// way, so the order of rows decides which key is reported for a character that several keys make.
struct KeyChar {
  int vk;
  char16_t plain, shifted;
};

// Keys that make the same character with or without Caps Lock.
const KeyChar kKeys[] = {
    {'0', u'0', u')'},           {'1', u'1', u'!'},          {'2', u'2', u'@'},
    {'3', u'3', u'#'},           {'4', u'4', u'$'},          {'5', u'5', u'%'},
    {'6', u'6', u'^'},           {'7', u'7', u'&'},          {'8', u'8', u'*'},
    {'9', u'9', u'('},           {VK_SPACE, u' ', u' '},     {VK_OEM_1, u';', u':'},
    {VK_OEM_PLUS, u'=', u'+'},   {VK_OEM_COMMA, u',', u'<'}, {VK_OEM_MINUS, u'-', u'_'},
    {VK_OEM_PERIOD, u'.', u'>'}, {VK_OEM_2, u'/', u'?'},     {0xC0, u'`', u'~'},
    {0xDB, u'[', u'{'},          {0xDC, u'\\', u'|'},        {0xDD, u']', u'}'},
    {0xDE, u'\'', u'"'},         {VK_RETURN, u'\r', u'\r'},  {VK_BACK, u'\b', u'\b'},
    {VK_TAB, u'\t', u'\t'},      {VK_ESCAPE, 0x1B, 0x1B},    {VK_MULTIPLY, u'*', u'*'},
    {VK_ADD, u'+', u'+'},        {VK_SUBTRACT, u'-', u'-'},  {VK_DECIMAL, u'.', u'.'},
    {VK_DIVIDE, u'/', u'/'},
};

struct KeyScan {
  int vk;
  UINT scan;
};
// Order matters for lookups by scan code, where the first match wins: 0x2A gives VK_SHIFT because
// that row stands before VK_LSHIFT. Moving the left-hand keys up would change those answers.
const KeyScan kScans[] = {
    {VK_ESCAPE, 0x01},    {'1', 0x02},           {'2', 0x03},         {'3', 0x04},        {'4', 0x05},
    {'5', 0x06},          {'6', 0x07},           {'7', 0x08},         {'8', 0x09},        {'9', 0x0A},
    {'0', 0x0B},          {VK_OEM_MINUS, 0x0C},  {VK_OEM_PLUS, 0x0D}, {VK_BACK, 0x0E},    {VK_TAB, 0x0F},
    {'Q', 0x10},          {'W', 0x11},           {'E', 0x12},         {'R', 0x13},        {'T', 0x14},
    {'Y', 0x15},          {'U', 0x16},           {'I', 0x17},         {'O', 0x18},        {'P', 0x19},
    {0xDB, 0x1A},         {0xDD, 0x1B},          {VK_RETURN, 0x1C},   {VK_CONTROL, 0x1D}, {'A', 0x1E},
    {'S', 0x1F},          {'D', 0x20},           {'F', 0x21},         {'G', 0x22},        {'H', 0x23},
    {'J', 0x24},          {'K', 0x25},           {'L', 0x26},         {VK_OEM_1, 0x27},   {0xDE, 0x28},
    {0xC0, 0x29},         {VK_SHIFT, 0x2A},      {0xDC, 0x2B},        {'Z', 0x2C},        {'X', 0x2D},
    {'C', 0x2E},          {'V', 0x2F},           {'B', 0x30},         {'N', 0x31},        {'M', 0x32},
    {VK_OEM_COMMA, 0x33}, {VK_OEM_PERIOD, 0x34}, {VK_OEM_2, 0x35},    {VK_RSHIFT, 0x36},  {VK_MULTIPLY, 0x37},
    {VK_MENU, 0x38},      {VK_SPACE, 0x39},      {VK_CAPITAL, 0x3A},  {VK_F1, 0x3B},      {VK_F2, 0x3C},
    {VK_F3, 0x3D},        {VK_F4, 0x3E},         {VK_F5, 0x3F},       {VK_F10, 0x44},     {VK_NUMLOCK, 0x45},
    {VK_SCROLL, 0x46},    {VK_HOME, 0x47},       {VK_UP, 0x48},       {VK_PRIOR, 0x49},   {VK_SUBTRACT, 0x4A},
    {VK_LEFT, 0x4B},      {VK_RIGHT, 0x4D},      {VK_ADD, 0x4E},      {VK_END, 0x4F},     {VK_DOWN, 0x50},
    {VK_NEXT, 0x51},      {VK_INSERT, 0x52},     {VK_DELETE, 0x53},   {VK_F12, 0x58},     {VK_LSHIFT, 0x2A},
    {VK_LCONTROL, 0x1D},  {VK_LMENU, 0x38},
};

char16_t CharOf(UINT vk, bool shift, bool caps) {
  // Shift and Caps Lock cancel each other out for letters: 'A' with just one of them gives u'A',
  // with both or neither u'a'.
  if (vk >= 'A' && vk <= 'Z') return static_cast<char16_t>((shift != caps) ? vk : vk - 'A' + 'a');
  if (vk >= static_cast<UINT>(VK_NUMPAD0) && vk <= static_cast<UINT>(VK_NUMPAD0 + 9))
    return static_cast<char16_t>(u'0' + (vk - VK_NUMPAD0));
  for (auto& k : kKeys)
    if (static_cast<UINT>(k.vk) == vk) return shift ? k.shifted : k.plain;
  return 0;
}

} // namespace

// Returns 1 when a character was made and 0 otherwise, in which case buf is left untouched. A null
// key array counts as no key held and Caps Lock off.
int ToUnicode(UINT vk, UINT, const BYTE* keys, LPWSTR buf, int n, UINT) {
  if (!buf || n <= 0) return 0;
  BYTE none[256] = {};
  if (!keys) keys = none;
  // The high bit of an entry means the key is down; for Caps Lock the low bit, its toggle state,
  // is read instead.
  bool shift = (keys[VK_SHIFT] & 0x80) != 0;
  bool ctrl = (keys[VK_CONTROL] & 0x80) != 0;
  bool alt = (keys[VK_MENU] & 0x80) != 0;
  bool caps = (keys[VK_CAPITAL] & 0x01) != 0;
  char16_t c;
  // Control with Alt also held skips this branch and gives the key's ordinary character. Control
  // alone maps letters to 1 to 26 whatever Shift and Caps Lock are, so Ctrl+C gives 3.
  if (ctrl && !alt) {
    if (vk >= 'A' && vk <= 'Z')
      c = static_cast<char16_t>(vk - 'A' + 1);
    else if (vk == static_cast<UINT>(VK_RETURN))
      c = u'\n';
    else if (vk == static_cast<UINT>(VK_BACK))
      c = 0x7F;
    else if (vk == static_cast<UINT>(VK_ESCAPE) || vk == static_cast<UINT>(VK_SPACE))
      c = CharOf(vk, false, false);
    else
      return 0;
  } else {
    c = CharOf(vk, shift, caps);
  }
  if (!c) return 0;
  buf[0] = c;
  // The terminator is written only if there is room, and is not counted in the result.
  if (n > 1) buf[1] = 0;
  return 1;
}

int ToAscii(UINT vk, UINT scan, const BYTE* keys, WORD* out, UINT flags) {
  WCHAR buf[2];
  int r = ToUnicode(vk, scan, keys, buf, 2, flags);
  // When no character was made, *out keeps its old value.
  if (r > 0 && out) *out = buf[0] < 0x100 ? buf[0] : u'?';
  return r;
}

HKL GetKeyboardLayout(DWORD) {
  return reinterpret_cast<HKL>(static_cast<std::uintptr_t>(0x04090409));
}

int ToAsciiEx(UINT vk, UINT scan, const BYTE* keys, WORD* out, UINT flags, HKL layout) {
  if (layout != GetKeyboardLayout(0)) return 0;
  return ToAscii(vk, scan, keys, out, flags);
}

UINT MapVirtualKeyW(UINT code, UINT type) {
  switch (type) {
  case MAPVK_VK_TO_VSC:
    for (auto& k : kScans)
      if (static_cast<UINT>(k.vk) == code) return k.scan;
    return 0;
  case MAPVK_VSC_TO_VK:
  case MAPVK_VSC_TO_VK_EX:
    for (auto& k : kScans)
      if (k.scan == code) return static_cast<UINT>(k.vk);
    return 0;
  case MAPVK_VK_TO_CHAR: {
    // Letters are answered here in upper case, since CharOf without Shift would give u'a' for 'A'.
    if (code >= 'A' && code <= 'Z') return code;
    return CharOf(code, false, false);
  }
  default:
    return 0;
  }
}

// The low byte of the result is the key, 0x100 adds Shift and 0x200 adds Control: u'%' gives
// 0x135, and the character 3 gives 0x243. A character found nowhere gives -1.
SHORT VkKeyScanW(WCHAR ch) {
  if (ch >= u'a' && ch <= u'z') return static_cast<SHORT>(ch - u'a' + 'A');
  if (ch >= u'A' && ch <= u'Z') return static_cast<SHORT>(0x100 | ch);
  if (ch >= 1 && ch <= 26) return static_cast<SHORT>(0x200 | (ch - 1 + 'A'));
  for (auto& k : kKeys) {
    // Plain is tested before shifted, so a key making the same character both ways, such as
    // VK_SPACE, is reported without Shift.
    if (k.plain == ch) return static_cast<SHORT>(k.vk);
    if (k.shifted == ch) return static_cast<SHORT>(0x100 | k.vk);
  }
  return -1;
}
