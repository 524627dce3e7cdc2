#include "stage/stage.h"

#include "common/game_state.h"

void InitStage() {
}

void UpdateStageScene() {
}
