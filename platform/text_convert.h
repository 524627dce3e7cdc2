// Shift-JIS (code page 932) to UTF-8, for the fonts, titles and message boxes.
#pragma once

#include <stddef.h>

// Writes the zero-terminated UTF-8 form of count bytes of Shift-JIS text
// (count < 0: up to the terminator). Bytes that do not convert become '?'.
// Returns false when the output does not fit.
bool ShiftJisToUtf8(const char* sjis, int count, char* out, size_t outSize);
