/*
 * Starts the program through WinMain, whose result becomes the exit status; the command line is
 * not passed on.
 */
#include "shell/main_loop.h"

int main(int argc, char** argv) {
    return WinMain(nullptr, nullptr, "", 1);
}
