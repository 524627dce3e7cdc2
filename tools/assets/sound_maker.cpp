// The sound effects and music tracks.
#include "tools/assets/assets.h"

bool MakeSoundEffects(const char* gameDir) {
    return true;
}

bool MakeMusicTracks(const char* gameDir) {
    return true;
}
