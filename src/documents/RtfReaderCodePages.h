#pragma once
// The code pages of rich text: the Windows code pages a word processor writes its \'hh escapes in
// (\ansicpg, a font's \fcharset or \cpg), and the Symbol font, whose bytes are letters of their own.

#include <QString>

namespace RtfCodePages {

// The number the Symbol font's letters go by.
constexpr int Symbol = 42;
// The code page a font's \fcharset names; 0 when the character set names none (the document's own).
int ofCharset(int charset);
// A code page whose letters can be read: a single-byte Windows code page, the Symbol font, or a
// double-byte one the system converts.
bool readable(int codePage);
// The code page takes a pair of bytes for a letter that begins with this byte.
bool leadByte(int codePage, unsigned char byte);
// The letter of a byte; U+FFFD where the code page cannot be read.
char16_t letter(int codePage, unsigned char byte);
// The letter of a pair of bytes of a double-byte code page; empty where it names none.
QString letter(int codePage, unsigned char lead, unsigned char trail);
// The byte of a letter in a single-byte code page or the Symbol font, -1 when it has none.
int byteOf(int codePage, char16_t c);

} // namespace RtfCodePages
