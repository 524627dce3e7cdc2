// Scene updates and text tables not yet written.
#include "front/scenes.h"
#include "front/text_tables.h"

void UpdateEnding() {
}

void InitTextTables() {
}
