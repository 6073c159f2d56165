#pragma once
// The one way the columns of a solver file are counted, by its writer, the run dialog's write-back,
// the kinetics solver program and every reader. The file is UTF-8, and a column is one UTF-16 code
// unit: one column for every character up to U+FFFF, two for a character beyond it, one for a byte
// that begins no well-formed sequence. The workbench holds the
// file's lines as decoded text, in which a character's index is thus its column; where it works on
// the bytes themselves (the write-back keeps the bytes of every column before the fraction) and in
// the solver program, which reads the bytes, the columns come from these functions. Free of Qt, so
// that the solver program can use them.

#include <cstddef>
#include <string_view>

namespace FileColumns {

// The length in bytes of the character that begins at text[at] (at < text.size()); 1 for a byte
// that begins no well-formed sequence.
inline std::size_t characterSize(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    // The ranges of well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
    std::size_t size = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 1;
    }
    if (at + size > text.size())
        return 1;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 1;
    for (std::size_t k = 2; k < size; ++k)
        if (byte(at + k) < 0x80 || byte(at + k) > 0xBF)
            return 1;
    return size;
}

// A character beyond U+FFFF (four bytes of UTF-8) is two UTF-16 code units, two columns.
inline std::size_t columnsOf(std::size_t size) { return size == 4 ? 2 : 1; }

// The number of columns of text.
inline std::size_t columnCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t size = characterSize(text, at);
        count += columnsOf(size);
        at += size;
    }
    return count;
}

// The characters whose first column lies in columns first .. first + count - 1 (1-based); empty
// past the text's end.
inline std::string_view columns(std::string_view text, std::size_t first, std::size_t count) {
    std::size_t start = 0, column = 1;
    while (start < text.size() && column < first) {
        const std::size_t size = characterSize(text, start);
        column += columnsOf(size);
        start += size;
    }
    std::size_t end = start;
    const std::size_t last =
        count > std::string_view::npos - first ? std::string_view::npos : first + count - 1;
    while (end < text.size() && column <= last) {
        const std::size_t size = characterSize(text, end);
        column += columnsOf(size);
        end += size;
    }
    return text.substr(start, end - start);
}

// The characters of text that fit in its first count columns, no character cut.
inline std::string_view leadingColumns(std::string_view text, std::size_t count) {
    std::size_t end = 0, used = 0;
    while (end < text.size()) {
        const std::size_t size = characterSize(text, end);
        if (used + columnsOf(size) > count)
            break;
        used += columnsOf(size);
        end += size;
    }
    return text.substr(0, end);
}

} // namespace FileColumns
