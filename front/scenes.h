// The front end's scene updates.
#pragma once

void UpdateTitle();
void UpdatePause();
void UpdateResultScene();
void UpdateEnding();
