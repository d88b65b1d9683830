/*
 * Starts the program by handing its arguments and ComposeGame to GameMain.
 */
#include "game/GameComposition.h"
#include "game/foundation/app/GameEntry.h"

int main(int argc, char** argv) {
    return GameMain(argc, argv, &ComposeGame);
}
