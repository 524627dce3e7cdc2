// Scene updates and text tables not yet written.
#include "front/scenes.h"
#include "front/text_tables.h"

void UpdateTitle() {
}

void UpdatePause() {
}

void UpdateResultScene() {
}

void UpdateEnding() {
}

void InitTextTables() {
}
