// Writes the stand-in assets into the folder named on the command line.
#include <stdio.h>

#include "tools/assets/assets.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: make_assets GAME_DIR\n");
        return 2;
    }
    if (!MakeSheet(argv[1]) || !MakeSoundEffects(argv[1]) || !MakeMusicTracks(argv[1])) return 1;
    return 0;
}
