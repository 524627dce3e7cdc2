// The stand-in asset maker's parts: the sprite sheet, the sound effects and
// the music tracks, each written into the game folder. False on failure.
#pragma once

bool MakeSheet(const char* gameDir);
bool MakeSoundEffects(const char* gameDir);
bool MakeMusicTracks(const char* gameDir);
