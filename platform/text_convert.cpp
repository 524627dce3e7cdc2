/*
 * Converts code page 932 text to UTF-8 with iconv, resuming after each bad byte, or copies only
 * the ASCII when no converter opens.
 */
#include "platform/text_convert.h"

#include <errno.h>
#include <iconv.h>
#include <string.h>

bool ShiftJisToUtf8(const char* sjis, int count, char* out, size_t outSize) {
    if (outSize == 0) return false;
    static iconv_t converter = (iconv_t)-1;
    if (converter == (iconv_t)-1) converter = iconv_open("UTF-8", "CP932");
    size_t inLeft = count < 0 ? strlen(sjis) : (size_t)count;
    char* inPtr = const_cast<char*>(sjis);
    char* outPtr = out;
    // One byte is held back so the terminator fits even after a cut.
    size_t outLeft = outSize - 1;
    if (converter == (iconv_t)-1) {
        // No converter: keep plain ASCII.
        while (inLeft > 0 && outLeft > 0) {
            unsigned char b = (unsigned char)*inPtr++;
            --inLeft;
            *outPtr++ = b < 0x80 ? (char)b : '?';
            --outLeft;
        }
        *outPtr = '\0';
        return inLeft == 0;
    }
    // The descriptor outlives the call, so state left by an earlier text is cleared first.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
        if (result != (size_t)-1) break;
        // iconv stops after a whole character, so the cut never splits one.
        if (errno == E2BIG) {
            *outPtr = '\0';
            return false;
        }
        // An invalid or cut-off sequence: skip a byte and mark it.
        if (outLeft == 0) {
            *outPtr = '\0';
            return false;
        }
        // For 0x81 0x20 only the 0x81 becomes '?'; the space converts on the next pass.
        ++inPtr;
        --inLeft;
        *outPtr++ = '?';
        --outLeft;
    }
    *outPtr = '\0';
    return true;
}
