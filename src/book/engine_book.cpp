// The book's answers to the engine's move choice.
#include "book/engine_book.h"

#include "book/book.h"
#include "engine/book_hooks.h"

namespace book {

namespace {

int16_t probe_for_engine(rules::Square& from, rules::Square& to) {
    probe_book();
    if (probe.book_move == 0) return 0;
    return book_move_cells(probe.book_move, from, to) ? 1 : -1;
}

void forget_answer() {
    probe.book_move = 0;
}

}  // namespace

void install_engine_book() {
    engine::book_hooks.probe = probe_for_engine;
    engine::book_hooks.forget = forget_answer;
}

}  // namespace book
