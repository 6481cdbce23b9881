// The thinking report of the window: the search's progress on the side
// panel and the best line on the bottom row, installed as the search's
// hooks, and the best-line writer the analysis printout uses too.
#pragma once

namespace screen {

// Puts the panel's report into engine::search_hooks (start-up of the interactive
// program, and the tests that look at the panel while the computer thinks).
void install_search_panel();

// Row 1 of the best line, five characters a move, at the output position;
// written again only when its first move has changed or an iteration began.
void show_best_line();

}  // namespace screen
