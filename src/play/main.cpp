// Entry point of tavro: read the options, then run the game on its backend.
#include "platform/bit_twin.h"
#include "play/launch.h"

int main(int argc, char** argv) {
#ifdef TAVRO_TWIN_INSTALLED
    // The baseline program: its twin, where the processor can run it, runs instead.
    platform::enter_bit_twin(argv, TAVRO_TWIN_INSTALLED);
#endif
    return play::launch(argc, argv);
}
