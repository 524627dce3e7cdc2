// Input, sound and saved data not yet written: start-up goes on without them.
#include "shell/audio.h"
#include "shell/input_read.h"
#include "shell/saved_data.h"

int32_t g_masterVolume = 0;
double g_musicVolume = 0.0;

int32_t InitKeyboard(void* instance) {
    return 1;
}

// The negative result stands for no pad. WinMain ignores it here, whereas a negative result from
// InitKeyboard or InitSound would end start-up.
int32_t InitPad(void* instance) {
    return -1;
}

void ReadInput() {
}

void ReleaseInputDevices() {
}

int32_t InitSound() {
    return 0;
}

void PlaySoundEffect(int32_t id) {
}

void PlayMusic(int32_t id) {
}

void StopAllMusic() {
}

void StopEverything() {
}

// Keeps the number exactly as given, with no range check.
void SetMasterVolume(int32_t hundredthsOfDecibel) {
    g_masterVolume = hundredthsOfDecibel;
}

void ReleaseSoundObjects() {
}

void LoadData() {
}

void SaveData() {
}

void ReadDisplayModeOverride() {
}
