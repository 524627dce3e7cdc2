// Writes the dense tracks for the smoke test as dense0.mid, dense1.mid, ...
// in the given folder, and names each on stdout.
#include <stdio.h>

#include <string>

#include "tests/common/dense_midi.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: dense_midi <folder>\n");
        return 2;
    }
    std::vector<DenseMidi> files = DenseMidiFiles();
    for (size_t i = 0; i < files.size(); ++i) {
        std::string path = std::string(argv[1]) + "/dense" + std::to_string(i) + ".mid";
        FILE* file = fopen(path.c_str(), "wb");
        bool written = file && fwrite(files[i].bytes.data(), 1, files[i].bytes.size(), file) ==
                                   files[i].bytes.size();
        if (file && fclose(file) != 0) written = false;
        if (!written) {
            fprintf(stderr, "dense_midi: cannot write %s\n", path.c_str());
            return 1;
        }
        printf("%s\t%s\n", path.c_str(), files[i].what);
    }
    return 0;
}
