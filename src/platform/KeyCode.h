#pragma once

#include <QtGlobal>

// Key codes as the key-down hooks see them (Windows virtual-key numbering).
namespace KeyCode {
constexpr quint16 Backspace = 8;
constexpr quint16 Enter = 13;
constexpr quint16 End = 35;
constexpr quint16 Home = 36;
constexpr quint16 Left = 37;
constexpr quint16 Right = 39;
constexpr quint16 Delete = 46;
constexpr quint16 Comma = 0xBC;
constexpr quint16 Minus = 0xBD;
constexpr quint16 Period = 0xBE;
} // namespace KeyCode
