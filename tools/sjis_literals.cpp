// Rewrites every string literal of a C++ source from UTF-8 into Shift-JIS
// (code page 932) hex escapes, so the program holds the exact bytes the game
// draws, whatever bytes the encoding produces (a 0x5C trail byte included).
// Comments, character literals and preprocessor lines pass through unchanged.
//
//   sjis_literals input.cpp output.cpp
#include <errno.h>
#include <iconv.h>
#include <stdio.h>
#include <string.h>

#include <string>

// Appends to text whatever the file holds and returns false when it cannot be opened. Binary mode
// keeps each byte as stored, line endings included.
static bool ReadFile(const char* path, std::string* text) {
    FILE* file = fopen(path, "rb");
    if (!file) return false;
    char buffer[65536];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, file)) > 0) text->append(buffer, count);
    fclose(file);
    return true;
}

// Undoes the escapes a literal may hold, giving the UTF-8 bytes it stands for.
static bool Unescape(const std::string& body, std::string* bytes) {
    for (size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        if (c != '\\') {
            bytes->push_back(c);
            continue;
        }
        // Steps onto the character after the backslash, so the pair is consumed together: the four
        // source characters a\nb become three bytes.
        if (++i >= body.size()) return false;
        switch (body[i]) {
            case 'n': bytes->push_back('\n'); break;
            case 't': bytes->push_back('\t'); break;
            case '\\': bytes->push_back('\\'); break;
            case '"': bytes->push_back('"'); break;
            case '\'': bytes->push_back('\''); break;
            case '0': bytes->push_back('\0'); break;
            default: return false;
        }
    }
    return true;
}

// Appends the CP932 form of utf8 to sjis, one buffer at a time. An empty string skips the loop and
// succeeds with nothing added.
static bool ToShiftJis(iconv_t converter, const std::string& utf8, std::string* sjis) {
    // One converter serves all the literals, so its state is reset before each.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    // iconv takes a non-const pointer and moves it forward, hence the working copy.
    std::string in = utf8;
    char* inPtr = &in[0];
    size_t inLeft = in.size();
    char out[4096];
    while (inLeft > 0) {
        char* outPtr = out;
        size_t outLeft = sizeof out;
        size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
        sjis->append(out, sizeof out - outLeft);
        // E2BIG only means that out is full: its bytes are already appended, and the next pass
        // carries on from inPtr. Other errors mean input that is malformed, cut short or has no
        // CP932 form.
        if (result == (size_t)-1 && errno != E2BIG) return false;
    }
    return true;
}

// Scans the source once, with i at the next uncopied byte. Comments and character literals are
// matched before strings, so a quote inside them never opens a literal. Exit status is 2 for wrong
// usage, 1 for a failure.
int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: sjis_literals input.cpp output.cpp\n");
        return 2;
    }
    std::string source;
    if (!ReadFile(argv[1], &source)) {
        fprintf(stderr, "sjis_literals: cannot read %s\n", argv[1]);
        return 1;
    }
    iconv_t converter = iconv_open("CP932", "UTF-8");
    if (converter == (iconv_t)-1) {
        fprintf(stderr, "sjis_literals: no CP932 converter\n");
        return 1;
    }
    // Makes compiler messages name the input file. Line numbers agree because newlines are all
    // copied through.
    std::string output = "#line 1 \"" + std::string(argv[1]) + "\"\n";
    int line = 1;
    size_t i = 0;
    while (i < source.size()) {
        char c = source[i];
        bool lineStart = (i == 0 || source[i - 1] == '\n');
        if (lineStart && c == '#') {
            // Preprocessor lines (includes above all) keep their literals.
            size_t end = source.find('\n', i);
            if (end == std::string::npos) end = source.size();
            output.append(source, i, end - i);
            // Stops on the newline itself, leaving the last branch to copy and count it.
            i = end;
        } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            size_t end = source.find('\n', i);
            if (end == std::string::npos) end = source.size();
            output.append(source, i, end - i);
            i = end;
        } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            size_t end = source.find("*/", i + 2);
            end = (end == std::string::npos) ? source.size() : end + 2;
            for (size_t k = i; k < end; ++k) line += source[k] == '\n';
            output.append(source, i, end - i);
            i = end;
        } else if (c == '\'') {
            // A backslash skips two characters, so '\'' ends at its third quote.
            size_t end = i + 1;
            while (end < source.size() && source[end] != '\'') end += (source[end] == '\\') ? 2 : 1;
            output.append(source, i, end + 1 - i);
            i = end + 1;
        } else if (c == '"') {
            size_t end = i + 1;
            while (end < source.size() && source[end] != '"') {
                if (source[end] == '\n') break;
                end += (source[end] == '\\') ? 2 : 1;
            }
            if (end >= source.size() || source[end] != '"') {
                fprintf(stderr, "%s:%d: unterminated string literal\n", argv[1], line);
                return 1;
            }
            std::string utf8, sjis;
            if (!Unescape(source.substr(i + 1, end - i - 1), &utf8) ||
                !ToShiftJis(converter, utf8, &sjis)) {
                fprintf(stderr, "%s:%d: literal cannot be written in Shift-JIS\n", argv[1], line);
                return 1;
            }
            // Each byte as its own hex escape, split so no escape swallows
            // the digits of the next.
            output += '"';
            // The bytes 83 5C come out as "\x83""\x5C""", which the compiler joins. Unsigned char
            // stops bytes from 0x80 up being sign-extended in the %02X output.
            for (unsigned char b : sjis) {
                char escape[8];
                snprintf(escape, sizeof escape, "\\x%02X\"\"", b);
                output += escape;
            }
            output += '"';
            i = end + 1;
        } else {
            if (c == '\n') ++line;
            output += c;
            ++i;
        }
    }
    iconv_close(converter);
    // Opened only once the whole source has converted, so a bad literal leaves an existing output
    // file untouched.
    FILE* file = fopen(argv[2], "wb");
    if (!file || fwrite(output.data(), 1, output.size(), file) != output.size()) {
        fprintf(stderr, "sjis_literals: cannot write %s\n", argv[2]);
        return 1;
    }
    fclose(file);
    return 0;
}
