// The saved display mode, key and pad assignment, progress and high scores.
#pragma once

void LoadData();
void SaveData();
// Reads the display-mode override file, which decides this run's mode.
void ReadDisplayModeOverride();
