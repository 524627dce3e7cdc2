// The fixed texts of the menus and the dialogue table.
#pragma once

void InitTextTables();
