// Entry point of tavro: read the options, then run the game on its backend.
#include "play/launch.h"

int main(int argc, char** argv) { return play::launch(argc, argv); }
