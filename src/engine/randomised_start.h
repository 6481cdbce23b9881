// The randomised start of a computer-against-computer game: the game's
// parameter test and tavro match begin their games from it.
#pragma once

namespace engine {

// Drawing nothing: the initial position, a random side to move and one
// random man of each side taken off, with the record starting on it.
void lay_out_randomised_start();

}  // namespace engine
