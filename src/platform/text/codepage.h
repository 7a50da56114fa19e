// Code pages: ANSI 1252, OEM 850 and Unicode; case tables. Bytes without a
// counterpart in the target become '_' (or are reported as absent).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace text {

// Unicode of each byte. The five undefined 1252 codes (0x81 0x8D 0x8F 0x90 0x9D)
// map to the C1 controls of the same number, as the later systems do.
char32_t ansiToUnicode(unsigned char c);
char32_t oemToUnicode(unsigned char c);
// -1 when the character has no form in the code page.
int unicodeToAnsi(char32_t u);
int unicodeToOem(char32_t u);

unsigned char ansiToOem(unsigned char c); // '_' when missing
unsigned char oemToAnsi(unsigned char c); // '_' when missing

// UTF-8 edge of the display and the host file system.
std::string ansiToUtf8(std::string_view ansi);
// Characters without a 1252 form become `replacement` (0 drops them).
std::string utf8ToAnsi(std::string_view utf8, char replacement = '?');
// Decodes UTF-8; invalid bytes are taken as code page 1252 (host file names).
std::u32string utf8ToUnicodeLenient(std::string_view bytes);
std::string unicodeToUtf8(std::u32string_view u);

// Case: ANSI upper/lower over the letters of 1252 (ß and ÿ have no partner).
unsigned char ansiUpper(unsigned char c);
unsigned char ansiLower(unsigned char c);
// OEM 850 upper case, for matching DOS names.
unsigned char oemUpper(unsigned char c);
std::string oemUpperString(std::string_view s);
// Case-insensitive comparison in the order of the ANSI code page, as sorted lists use it.
int ansiCompareNoCase(std::string_view a, std::string_view b);

} // namespace text

// The old KEYBOARD and USER calls.
void AnsiToOemBuff(const char* src, char* dst, unsigned int length);
void OemToAnsiBuff(const char* src, char* dst, unsigned int length);
char* AnsiUpper(char* s);
char* AnsiLower(char* s);
int lstrcmpi(const char* a, const char* b);
int lstrcmp(const char* a, const char* b);
int lstrlen(const char* s);
