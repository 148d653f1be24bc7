#pragma once
// Key codes and shortcuts as the platform numbers them, so handlers read like the screens'.
#include <cstdint>

namespace plat {

// Virtual key codes (the letters and digits are their upper-case characters).
enum : int {
  VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_SPACE = 32,
  VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
  VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
  VK_INSERT = 45, VK_DELETE = 46, VK_SUBTRACT = 109, VK_F1 = 112, VK_OEM_MINUS = 189,
};

enum class ShiftKey : std::uint8_t { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };
struct Shift {
  std::uint8_t bits = 0;
  constexpr Shift() = default;
  constexpr Shift(ShiftKey k) : bits(static_cast<std::uint8_t>(k)) {}
  constexpr bool Has(ShiftKey k) const { return (bits & static_cast<std::uint8_t>(k)) != 0; }
  constexpr bool operator==(const Shift&) const = default;
  constexpr Shift operator|(ShiftKey k) const {
    Shift s = *this;
    s.bits |= static_cast<std::uint8_t>(k);
    return s;
  }
};
constexpr Shift operator|(ShiftKey a, ShiftKey b) { return Shift(a) | b; }

// A menu shortcut: a key with its modifiers; 0 is none.
struct ShortCut {
  int key = 0;
  Shift shift;
  constexpr bool operator==(const ShortCut&) const = default;
  constexpr bool Empty() const { return key == 0; }
};
constexpr ShortCut Ctrl(int key) { return {key, ShiftKey::Ctrl}; }

}  // namespace plat
