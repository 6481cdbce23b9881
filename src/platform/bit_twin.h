// The program's twin built for processors with the bit instructions.
#pragma once

namespace platform {

// The program is built twice: for every x86-64 processor, and as its twin
// `tavro-bits` for those with popcnt, BMI1, BMI2 and LZCNT, whose search is
// faster so. Called first thing in main: where the processor has those
// instructions and TAVRO_BASELINE is unset or empty, replaces the running
// program by its twin with the same arguments (the twin beside the program,
// else at `installed`, a path from the program's folder). Returns, the
// program going on as it is, when the twin is missing or cannot start.
void enter_bit_twin(char** argv, const char* installed);

}  // namespace platform
