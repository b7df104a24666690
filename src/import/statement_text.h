#pragma once
// The texts of a bank's file turned into the register's code page 437: UTF-8, Windows-1252 or
// Latin-1 (Latin-1's printable characters are Windows-1252's), cut to a field's width. A
// character the code page lacks becomes '?', so the user sees that something was there;
// typographic quotes and dashes become their plain forms, control characters blanks.

#include <string>
#include <string_view>

namespace tallybook {

enum class TextEncoding { Guess, Utf8, Windows1252, Latin1 };

// The encoding a file's bytes are in: UTF-8 when they read as UTF-8, Windows-1252 otherwise.
TextEncoding GuessEncoding(std::string_view bytes);

// Whether the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

// The text as code page 437 bytes, blanks at both ends removed, at most `width` characters.
std::string ToCodePage437(std::string_view text, TextEncoding encoding, std::size_t width);

// The encoding named by an option ("utf-8", "windows-1252", "cp1252", "latin-1", "iso-8859-1");
// false for any other name.
bool EncodingNamed(std::string_view name, TextEncoding& encoding);

}  // namespace tallybook
