// Writes a flat PNG of the given size, for the smoke test's oversized sheet.
#include <stdio.h>
#include <stdlib.h>

#include "tests/common/flat_png.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: flat_png <file> <width> <height>\n");
        return 2;
    }
    if (!WriteFlatPng(argv[1], (uint32_t)strtoul(argv[2], nullptr, 10),
                      (uint32_t)strtoul(argv[3], nullptr, 10))) {
        fprintf(stderr, "flat_png: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
