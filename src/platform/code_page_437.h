#pragma once
// Code page 437, the character set of the bytes held in screen cells, fields and record files.
// The terminal shows each byte as its Unicode character and turns typed Unicode characters back
// into bytes.

#include <string>
#include <string_view>

namespace tallybook {

// The character a byte shows as. 32-126 are ASCII; 1-31 and 127 are the code page's pictures
// (smiley, card suits, arrows, house); 0 shows as a blank.
char32_t Cp437ToUnicode(unsigned char byte);

// The byte of a typed character: printable ASCII as itself, a character of the code page's upper
// half as its byte 128-255, anything else (control characters included) 0.
unsigned char UnicodeToCp437(char32_t c);

// Bytes as UTF-8 text, each byte shown as Cp437ToUnicode gives it.
std::string Cp437ToUtf8(std::string_view bytes);

// Lines of bytes appended to `out` as UTF-8 text: each byte as Cp437ToUnicode gives it, but
// carriage returns and line feeds as they are (a printout's line ends).
void AppendCp437TextAsUtf8(std::string& out, std::string_view bytes);
// The same into `out`, which has room for 3 * bytes.size(); returns the bytes written.
std::size_t Cp437TextToUtf8(std::string_view bytes, char* out);
// How many of the first bytes of a printout's text are the same in UTF-8 (printable ASCII, carriage
// returns and line feeds): all of them for most printouts, which then need no conversion.
std::size_t Cp437TextSameInUtf8(std::string_view bytes);

}  // namespace tallybook
