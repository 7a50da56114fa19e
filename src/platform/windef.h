// Basic types of the stand-in platform, shaped like the old 16-bit ones.
// Handles are 16-bit values from the stand-in's own tables, never 0 when valid.
#pragma once

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint16_t;
using BOOL = int;
using LONG = std::int32_t;
using ATOM = std::uint16_t;
using COLORREF = std::uint32_t; // 0x00BBGGRR

// 32 bits, as the later platform widened it, so that list box indexes and
// counts travel as whole ints (LB_GETTEXT's index beside its buffer pointer).
// What the old platform gave as a 16-bit word sits in the low word; a reader of
// such a word takes LOWORD, so a sender's 0xFFFF and WPARAM(-1) both stay -1.
using WPARAM = std::uint32_t;
// Wide enough for a pointer; where the old platform packs two 16-bit values,
// the low 32 bits carry them as before (see MAKELPARAM).
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

using LPSTR = char*;
using LPCSTR = const char*;

using HANDLE = std::uint16_t;
using HWND = std::uint16_t;
using HINSTANCE = std::uint16_t;
using HMENU = std::uint16_t;
using HDC = std::uint16_t;
using HGDIOBJ = std::uint16_t;
using HFONT = std::uint16_t;
using HBRUSH = std::uint16_t;
using HPEN = std::uint16_t;
using HBITMAP = std::uint16_t;
using HICON = std::uint16_t;
using HCURSOR = std::uint16_t;
using HGLOBAL = std::uint16_t;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

struct POINT {
    int x = 0;
    int y = 0;
};

struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct SIZE {
    int cx = 0;
    int cy = 0;
};

// The one-line helpers read as a table.
// clang-format off
constexpr WORD LOWORD(std::uint64_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uint64_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(WORD v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(WORD v) { return static_cast<BYTE>(v >> 8); }
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return DWORD(lo) | (DWORD(hi) << 16); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }
// clang-format on

// A resource named by number, as the old MAKEINTRESOURCE did.
inline LPCSTR MAKEINTRESOURCE(WORD id) {
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR p) {
    return reinterpret_cast<std::uintptr_t>(p) <= 0xFFFF;
}
