// Basic scalar types, colours and handles that the system's code is written against.
#pragma once

#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using LPCTSTR = const char*;
using LPTSTR = char*;
using COLORREF = DWORD;
// Message parameters and results of the window layer.
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

constexpr DWORD MAKELONG(WORD low, WORD high) { return static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16); }
constexpr WORD LOWORD(DWORD v) { return static_cast<WORD>(v & 0xffff); }
constexpr WORD HIWORD(DWORD v) { return static_cast<WORD>((v >> 16) & 0xffff); }

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// A colour is 0x00bbggrr, as the system stores and compares it.
constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xff) | ((g & 0xff) << 8) | ((b & 0xff) << 16));
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xff); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xff); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xff); }
// What GetPixel answers for a point outside the picture.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// An opaque list position; null ends a walk.
struct __POSITION {};
using POSITION = __POSITION*;
