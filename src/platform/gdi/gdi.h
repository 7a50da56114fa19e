// The graphics calls of the stand-in (GDI), by their old names.
#pragma once

#include "platform/windef.h"

constexpr int LF_FACESIZE = 32;

// Height, width and weight have 16 bits, so larger values must be limited before they are stored.
struct LOGFONT {
    // Positive is a cell height, negative a character height; mapFont turns 0 into 13.
    std::int16_t lfHeight = 0;
    std::int16_t lfWidth = 0;
    std::int16_t lfEscapement = 0;
    std::int16_t lfOrientation = 0;
    std::int16_t lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    // The low two bits hold the pitch, the high four the family: FIXED_PITCH | FF_MODERN is 0x31.
    BYTE lfPitchAndFamily = 0;
    // Readers must stop after LF_FACESIZE bytes, as lowerFace does, since a full name leaves no
    // room for a terminator.
    char lfFaceName[LF_FACESIZE] = {};
};

// The measures are plain ints, while LOGFONT keeps 16 bits, so copying a height or weight back
// into a LOGFONT narrows it.
struct TEXTMETRIC {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmFirstChar = 0;
    BYTE tmLastChar = 0;
    BYTE tmDefaultChar = 0;
    BYTE tmBreakChar = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
    int tmOverhang = 0;
    int tmDigitizedAspectX = 0;
    int tmDigitizedAspectY = 0;
};

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
// The same index as NULL_BRUSH, so both names give the same stock object.
constexpr int HOLLOW_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int DEFAULT_PALETTE = 15;
constexpr int SYSTEM_FIXED_FONT = 16;

// Raster operations.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD PATCOPY = 0x00F00021;
// The third byte of a raster operation is its truth table, with pattern 0xF0, source 0xCC and
// destination 0xAA. Here 0xF0 ^ 0xAA gives 0x5A; SRCAND is 0xCC & 0xAA, or 0x88.
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD NOTSRCCOPY = 0x00330008;

// Region types (results of the clipping calls).
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// The colour result of a failed call.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Font weights, families, pens.
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
// The mapper draws its line at 600, so this is bold while FW_NORMAL and FW_DONTCARE are not.
constexpr int FW_BOLD = 700;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr int PS_SOLID = 0;
// CreatePen turns this style and the two dash-dot styles into PS_DOT.
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;

// ExtTextOut options.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// Device contexts
HDC CreateCompatibleDC(HDC hdc); // 0: compatible with the screen
// DeleteObject refuses a DC and returns FALSE, so this is the call that ends one.
BOOL DeleteDC(HDC hdc);
// An object may be deleted while it is selected; its slot is freed only when its last reference is
// released.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object); // returns the previous object of that type
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int saved);
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int GetClipBox(HDC hdc, RECT* rect);         // logical coordinates; NULLREGION or SIMPLEREGION
// Each half has 16 bits, so a negative origin must be read back as a signed 16-bit value: x -5 and
// y 3 pack to 0x0003FFFB.
DWORD SetViewportOrg(HDC hdc, int x, int y); // returns the previous origin, x low, y high
DWORD GetViewportOrg(HDC hdc);
DWORD SetBrushOrg(HDC hdc, int x, int y);
BOOL UnrealizeObject(HGDIOBJ object);

// Fonts and text
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR face);
HFONT CreateFontIndirect(const LOGFONT* lf);
// A width of 70000 would come back as 4464 here; long text needs GetTextExtentPoint.
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count);                 // width low, height high
BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE* size); // width not cut to 16 bits
// Both ends of the range count, so widths needs last - first + 1 entries: 95 for 32 to 126.
BOOL GetCharWidth(HDC hdc, UINT first, UINT last, int* widths);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm);
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const int* dx);
int GetTextFace(HDC hdc, int size, LPSTR face);

// Colours and modes
COLORREF SetTextColor(HDC hdc, COLORREF colour);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF colour);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);

// Brushes, pens, drawing
HBRUSH CreateSolidBrush(COLORREF colour);
HPEN CreatePen(int style, int width, COLORREF colour);
// There is no source DC, so the operations that fit are those without a source, such as PATCOPY,
// PATINVERT or DSTINVERT.
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
DWORD MoveTo(HDC hdc, int x, int y);
BOOL LineTo(HDC hdc, int x, int y);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC hdc, int x, int y);

// Bitmaps
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);

// Arithmetic (KERNEL in the old platform, kept with GDI's users)
int MulDiv(int number, int numerator, int denominator); // rounded; -1 on division by 0
