// Headless games of the real binary: keypad and mouse moves seen on the
// screen, the menu's choices, the two-colour screen, and the way from the
// board back to the intro and out of the program.
#include <string>

#include "e2e/run_binary.h"

namespace {

using e2e::BinaryTest;

// Past the notice and the intro, two-player, with the pointer parked off
// the board so it never covers a square.
constexpr const char* TO_THE_BOARD =
    "mouse 630 470\n"
    "key space\n"
    "key space\n"
    "key f5\n";

class PlayGame : public BinaryTest {
   protected:
    // The pixels of the vga board square at column c, row r (48 by 48 from 8, 18).
    static std::vector<uint32_t> square(const e2e::Picture& p, int c, int r) {
        std::vector<uint32_t> out;
        for (int y = 18 + (r - 1) * 48; y < 18 + r * 48; ++y) {
            for (int x = 8 + (c - 1) * 48; x < 8 + c * 48; ++x)
                out.push_back(p.pixels[y * p.width + x]);
        }
        return out;
    }
    // The panel text of row r of a dump (from column 52).
    static std::string panel(const std::string& dump, int r) {
        const std::string row = dump_row(dump, r);
        return row.size() > 51 ? row.substr(51, row.find_last_not_of(' ') - 50) : "";
    }
};

TEST_F(PlayGame, TheListingSequenceOnTheKeypad) {
    const e2e::RunResult r = run_script(std::string(TO_THE_BOARD) +
                                        "key kp1 kp2 enter kp9\n"          // 11-15
                                        "key kp9 kp8 kp8 enter kp1\n"      // 23-19
                                        "key kp1 kp1 kp2 kp2 enter\n"      // 8-11, its only move
                                        "key kp9 kp9 kp9 kp9 enter kp3\n"  // 22-17
                                        "wait 20\nscreenshot game.png\ntextdump game.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string dump = read("game.txt");
    EXPECT_EQ(panel(dump, 21), "Move:22-17");
    EXPECT_EQ(panel(dump, 18), "BLACK move.");
    EXPECT_EQ(panel(dump, 14), "Two Player!");
    const e2e::Picture p = picture("game.png");
    ASSERT_EQ(p.height, 480);
    const auto white_man = square(p, 8, 3);  // 21, never moved
    const auto black_man = square(p, 1, 6);  // 12
    const auto empty = square(p, 5, 4);      // 18
    EXPECT_NE(white_man, empty);
    EXPECT_NE(black_man, empty);
    EXPECT_EQ(square(p, 7, 4), white_man);  // 17
    EXPECT_EQ(square(p, 3, 4), white_man);  // 19
    EXPECT_EQ(square(p, 4, 5), black_man);  // 15
    EXPECT_EQ(square(p, 3, 6), black_man);  // 11
    EXPECT_EQ(square(p, 2, 7), empty);      // 8
    EXPECT_EQ(square(p, 4, 3), empty);      // 23
}

TEST_F(PlayGame, AMoveWithTheMouse) {
    // A click on the man on C6 (square 11), then on D5 (15) while its two destinations blink.
    const e2e::RunResult r =
        run_script(std::string(TO_THE_BOARD) +
                   "click 128 282\nwait 5\nclick 176 234\n"
                   "mouse 630 470\nwait 20\nscreenshot game.png\ntextdump game.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string dump = read("game.txt");
    EXPECT_EQ(panel(dump, 21), "Move:11-15");
    EXPECT_EQ(panel(dump, 18), "WHITE move.");
    const e2e::Picture p = picture("game.png");
    EXPECT_EQ(square(p, 4, 5), square(p, 1, 6));
}

TEST_F(PlayGame, AQuickClickIsTakenWhereverTheBlinkIs) {
    // The second click comes at every point of the destinations' blink, and
    // the pointer moves away at once after it.
    for (int ticks = 0; ticks <= 4; ++ticks) {
        const e2e::RunResult r =
            run_script(std::string(TO_THE_BOARD) + "click 128 282\nwait " + std::to_string(ticks) +
                       "\nclick 176 234\nmouse 630 470\n" + "wait 20\ntextdump game.txt\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(panel(read("game.txt"), 21), "Move:11-15") << ticks;
    }
}

TEST_F(PlayGame, AClickHeldAsLongAsAPersonHoldsItActsOnce) {
    // The left button held for 3 ticks (a sixth of a second) over the board.
    const std::string hold = "press left\nwait 3\nrelease left\nwait 3\nmouse 630 470\nwait 3\n";
    struct Case {
        const char* name;
        std::string script;
        const char* cursor_row;  // panel rows 20 and 21 afterwards
        const char* move_row;
    };
    const Case cases[] = {
        {"a click that starts play", "mouse 630 470\nkey space\nwait 2\nmouse 176 282\n" + hold,
         "Cursor:D4", ""},
        {"a man with one move", std::string(TO_THE_BOARD) + "mouse 32 282\n" + hold,
         "Cursor:A6 =12", "Move:12-16"},
        {"a destination",
         std::string(TO_THE_BOARD) + "click 128 282\nwait 5\nmouse 176 234\n" + hold,
         "Cursor:C6 =11", "Move:11-15"},
        {"the answer to show moves",
         std::string(TO_THE_BOARD) + "key f1\nwait 2\nmouse 176 282\n" + hold, "Cursor:D4", ""},
        {"a menu ended by the left button",
         std::string(TO_THE_BOARD) + "mouse 300 300\npress right\nwait 2\npress left\nwait 2\n"
                                     "textdump menu.txt\nrelease right\nwait 3\n"
                                     "textdump let-go.txt\nrelease left\nwait 3\n",
         "Cursor:D4", ""},
    };
    for (const Case& c : cases) {
        const e2e::RunResult r = run_script(c.script + "textdump after.txt\n");
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string dump = read("after.txt");
        EXPECT_EQ(panel(dump, 20), c.cursor_row) << c.name;
        EXPECT_EQ(panel(dump, 21), c.move_row) << c.name;
    }
}

TEST_F(PlayGame, WithTheCursorHiddenAClickStillSelects) {
    // F9 hides the cursor: Enter does nothing, a click on C6 still moves the man.
    const e2e::RunResult r = run_script(std::string(TO_THE_BOARD) +
                                        "key f9 kp1 kp2 enter kp9\nwait 5\ntextdump keys.txt\n"
                                        "click 128 282\nwait 5\nclick 176 234\nmouse 630 470\n"
                                        "wait 20\ntextdump click.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(panel(read("keys.txt"), 18), "BLACK move.");
    EXPECT_EQ(panel(read("click.txt"), 21), "Move:11-15");
    EXPECT_EQ(panel(read("click.txt"), 18), "WHITE move.");
}

TEST_F(PlayGame, TheMenuUndoesAMove) {
    const e2e::RunResult r =
        run_script(std::string(TO_THE_BOARD) +
                   "key kp1 kp2 enter kp9 kp6\n"  // 11-15, the cursor off to D6
                   "wait 5\nmouse 50 80\npress right\nwait 5\n"
                   "textdump menu.txt\nrelease right\n"
                   "mouse 630 470\nwait 20\nscreenshot game.png\ntextdump game.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dump_row(read("menu.txt"), 6).substr(1, 19), "* Undo Move     (u)");
    EXPECT_EQ(panel(read("game.txt"), 18), "BLACK move.");
    const e2e::Picture p = picture("game.png");
    EXPECT_EQ(square(p, 3, 6), square(p, 1, 6));  // 11 is back
    EXPECT_EQ(square(p, 4, 5), square(p, 5, 4));  // 15 is empty again
}

TEST_F(PlayGame, AMenuWithoutAChoiceLeavesTheScreenAsItWas) {
    // The cursor is taken to H8, away from the menu's corner.
    const e2e::RunResult r =
        run_script(std::string(TO_THE_BOARD) +
                   "key kp3 kp3 kp3 kp3\nmouse 300 300\nwait 5\nscreenshot before.png\n"
                   "press right\nwait 5\nscreenshot open.png\nmouse 300 0\nwait 2\n"
                   "mouse 300 300\nrelease right\nwait 5\nscreenshot after.png\n"
                   "textdump after.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const e2e::Picture before = picture("before.png"), open = picture("open.png"),
                       after = picture("after.png");
    ASSERT_EQ(before.pixels.size(), after.pixels.size());
    int open_differs = 0, after_differs = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 180; ++x) {
            const size_t i = static_cast<size_t>(y * before.width + x);
            open_differs += open.pixels[i] != before.pixels[i];
            after_differs += after.pixels[i] != before.pixels[i];
        }
    }
    EXPECT_GT(open_differs, 1000) << "the menu was shown";
    EXPECT_EQ(after_differs, 0) << "the menu left marks";
    EXPECT_EQ(panel(read("after.txt"), 18), "BLACK move.");
}

TEST_F(PlayGame, QuitInTheMenuAndEscGoBackToTheIntroAndEscThereEnds) {
    const e2e::RunResult r = run_script(std::string(TO_THE_BOARD) +
                                        "mouse 50 170\npress right\nwait 3\nrelease right\nwait 5\n"
                                        "textdump quit.txt\n"
                                        "key space\nwait 5\ntextdump board.txt\n"
                                        "key esc\nwait 5\ntextdump intro.txt\n"
                                        "key esc\nwait 5\ntextdump never.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string prompt = "Hit SPACE or click left mouse button to play, ESC to Exit.";
    EXPECT_NE(dump_row(read("quit.txt"), 24).find(prompt), std::string::npos) << read("quit.txt");
    EXPECT_EQ(panel(read("board.txt"), 18), "BLACK move.");
    EXPECT_NE(dump_row(read("intro.txt"), 24).find(prompt), std::string::npos);
    // ESC on the intro ended the program before the script did, in text mode.
    EXPECT_FALSE(e2e::fs::exists(file("never.txt")));
    EXPECT_EQ(read("exit.txt").find_first_not_of(" \n"), std::string::npos);
    EXPECT_EQ(picture("exit.png").height, 400);
}

TEST_F(PlayGame, CtrlCOnTheBoardEndsTheProgram) {
    const e2e::RunResult r =
        run_script(std::string(TO_THE_BOARD) + "key ctrl-c\nwait 5\ntextdump never.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(e2e::fs::exists(file("never.txt")));
}

TEST_F(PlayGame, SaveNewGameAndLoad) {
    const e2e::RunResult r =
        run_script(std::string(TO_THE_BOARD) +
                   "key kp1 kp2 enter kp9\n"  // 11-15
                   "key s\ntext game1\nkey enter\nwait 5\n"
                   "key ctrl-r\nwait 5\ntextdump new.txt\n"
                   "key l\ntext game1\nkey enter\nwait 5\n"
                   "mouse 630 470\nwait 20\ntextdump loaded.txt\nscreenshot loaded.png\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(e2e::fs::exists(file("game1")));
    EXPECT_EQ(panel(read("new.txt"), 18), "BLACK move.");
    EXPECT_EQ(panel(read("loaded.txt"), 18), "WHITE move.");
    const e2e::Picture p = picture("loaded.png");
    EXPECT_EQ(square(p, 4, 5), square(p, 1, 6));  // 15 holds Black's man again
}

TEST_F(PlayGame, ADamagedGameLeavesTheSideWhoseStepFailedToMove) {
    // 11-15, then an entry from cell 99 (the border): White's step fails.
    const uint16_t words[] = {7002, 63 * 256 + 54, 99 * 256 + 99, 8, 8, 0, 1, 2, 12, 0, 0, 0};
    std::string bytes;
    for (uint16_t w : words) {
        bytes.push_back(static_cast<char>(w & 0xFF));
        bytes.push_back(static_cast<char>(w >> 8));
    }
    bytes.push_back('\0');
    write("damaged.gam", bytes);
    const e2e::RunResult r = run_script(std::string(TO_THE_BOARD) +
                                        "key l\ntext damaged.gam\nkey enter\n"
                                        "mouse 630 470\nwait 20\ntextdump loaded.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(panel(read("loaded.txt"), 18), "WHITE move.");
}

TEST_F(PlayGame, ALongFileNameLeavesNothingOnTheCursorLine) {
    // Each prompt with a 12-character name is longer than the cursor line
    // the panel writes over it afterwards.
    write("junk-file.gm", "not a game at all");
    const e2e::RunResult r =
        run_script(std::string(TO_THE_BOARD) +
                   "key s\ntext abcdefgh.gam\nkey enter\nwait 5\ntextdump saved.txt\n"
                   "key l\ntext nothere.gam\nkey enter\nwait 5\ntextdump missing.txt\n"
                   "key v\ntext junk-file.gm\nkey enter\nwait 5\ntextdump junk.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(e2e::fs::exists(file("abcdefgh.gam")));
    for (const char* dump : {"saved.txt", "missing.txt", "junk.txt"})
        EXPECT_EQ(panel(read(dump), 20), "Cursor:D4") << dump;
}

// A file that is not a game is said to be one on the row where a missing
// file is reported.
TEST_F(PlayGame, LoadingAFileThatIsNotAGameSaysSo) {
    write("junk.gam", "not a game at all");
    const e2e::RunResult r =
        run_script(std::string(TO_THE_BOARD) +
                   "key l\ntext nothere.gam\nkey enter\nwait 5\ntextdump missing.txt\n"
                   "key l\ntext junk.gam\nkey enter\nwait 5\ntextdump junk.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(panel(read("missing.txt"), 5), "Cannot load nothere.gam");
    EXPECT_EQ(panel(read("junk.txt"), 5), "Not a game file!");
}

TEST_F(PlayGame, F1EndsTheSquareNumbersAndDoesNothingElse) {
    // The whole of F1 ends the numbers: the board comes back as it was, with
    // no pieces marked by Show Moves and no prompt of it on the panel (the
    // blinking cursor is switched off, so the pictures can be compared).
    const e2e::RunResult r =
        run_script(std::string(TO_THE_BOARD) +
                   "key f9\nwait 5\nscreenshot before.png\n"
                   "key .\nwait 5\nscreenshot numbers.png\n"
                   "key f1\nwait 10\nscreenshot after.png\ntextdump after.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string dump = read("after.txt");
    EXPECT_EQ(panel(dump, 12), "Cursor Off");  // not "Try THESE!"
    EXPECT_EQ(panel(dump, 13), "");            // not "Hit SPACE..."
    const e2e::Picture before = picture("before.png");
    const e2e::Picture numbers = picture("numbers.png");
    const e2e::Picture after = picture("after.png");
    EXPECT_NE(square(numbers, 1, 8), square(before, 1, 8));  // square 4 shows its number
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column)
            EXPECT_EQ(square(after, column, row), square(before, column, row))
                << column << "," << row;
    }
}

TEST_F(PlayGame, TheComputerAnswersAMove) {
    // No F5: Enter plays 11-15, then the computer plays White's reply.
    const e2e::RunResult r = run_script(
        "mouse 630 470\nkey space\nkey space\nkey kp1 kp2 enter kp9\n"
        "wait 40\ntextdump game.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string dump = read("game.txt");
    EXPECT_EQ(panel(dump, 18), "BLACK move.");
    EXPECT_EQ(panel(dump, 14), "");
    EXPECT_EQ(panel(dump, 5), "#Mov: 1");
}

TEST_F(PlayGame, AutoPlayPlaysTheGameToItsEnd) {
    // A 6 by 6 board at a fixed depth (no time per move): the computer plays
    // both sides until one wins, then the loop waits for keys again.
    const e2e::RunResult r = run_script(
        "mouse 630 470\nkey space\nkey f3 f3 f5 f5 space\nkey - - - - - - - - - - -\nkey f3\n"
        "wait 3000\ntextdump end.txt\nkey esc\nwait 5\ntextdump intro.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string end = read("end.txt");
    EXPECT_NE(panel(end, 12).find(" Wins!"), std::string::npos) << end;
    EXPECT_EQ(panel(end, 13), "Hit ESC..");
    EXPECT_EQ(panel(end, 16), "Time:0 (+/-)");
    // One ESC: auto-play is over already, so it leaves the board.
    EXPECT_NE(read("intro.txt").find("ESC to Exit."), std::string::npos);
}

TEST_F(PlayGame, EscStopsAutoPlayAndASecondEscLeaves) {
    const e2e::RunResult r =
        run_script(std::string(TO_THE_BOARD) +
                   "key f3\nwait 30\nkey esc\nwait 60\ntextdump stopped.txt\n"
                   "wait 60\ntextdump still.txt\nkey esc\nwait 5\ntextdump intro.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // The board stays; no more moves are made once it has stopped.
    const std::string stopped = read("stopped.txt"), still = read("still.txt");
    EXPECT_NE(panel(stopped, 18).find(" move."), std::string::npos) << stopped;
    EXPECT_EQ(stopped, still);
    EXPECT_NE(read("intro.txt").find("ESC to Exit."), std::string::npos);
}

TEST_F(PlayGame, ViewReplaysASavedGameAndRefusesOtherFiles) {
    write("junk", "not a game at all");
    const e2e::RunResult r = run_script(std::string(TO_THE_BOARD) +
                                        "key kp1 kp2 enter kp9\n"
                                        "key s\ntext game1\nkey enter\nwait 5\n"
                                        "key v\ntext junk\nkey enter\nwait 5\ntextdump junk.txt\n"
                                        "key ctrl-r\nwait 5\n"
                                        "key v\ntext game1\nkey enter\nwait 5\ntextdump view.txt\n"
                                        "key space\nwait 5\ntextdump viewed.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read("junk.txt").find("Hit SPACE/ESC.."), std::string::npos) << read("junk.txt");
    EXPECT_EQ(panel(read("junk.txt"), 18), "WHITE move.");  // the game in play is kept
    // The saved game's one step is offered, then played.
    EXPECT_EQ(panel(read("view.txt"), 16), "Hit SPACE/ESC..");
    EXPECT_EQ(panel(read("view.txt"), 20), ":11-15");
    EXPECT_EQ(panel(read("viewed.txt"), 18), "WHITE move.");
    EXPECT_EQ(panel(read("viewed.txt"), 16), "Time:10 (+/-)");
}

// A name ending in .pdn saves PDN text; load and view take a PDN file's
// first game, its set-up start included.
TEST_F(PlayGame, PdnFilesSaveLoadAndView) {
    write("setup.pdn",
          "[Event \"a\"]\n[FEN \"W:W21,22:B9,10\"]\n1... 21-17 2. 9-14 *\n"
          "[Event \"b\"]\n1. 11-15 *\n");
    const e2e::RunResult r =
        run_script(std::string(TO_THE_BOARD) +
                   "key kp1 kp2 enter kp9\nwait 20\n"  // 11-15 and the computer's answer
                   "key s\ntext game.pdn\nkey enter\nwait 5\n"
                   "key l\ntext setup.pdn\nkey enter\nwait 5\ntextdump loaded.txt\n"
                   "key v\ntext setup.pdn\nkey enter\nwait 5\ntextdump view.txt\n"
                   "key space\nwait 5\nkey space\nwait 5\ntextdump viewed.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string saved = read("game.pdn");
    EXPECT_EQ(saved.rfind("[Event \"tavro game\"]\n", 0), 0u) << saved;
    EXPECT_NE(saved.find("\n1. 11-15 "), std::string::npos) << saved;
    EXPECT_EQ(run("pdn check game.pdn").status, 0);
    EXPECT_EQ(panel(read("loaded.txt"), 18), "WHITE move.");
    EXPECT_EQ(panel(read("view.txt"), 20), ":21-17");
    EXPECT_EQ(panel(read("viewed.txt"), 18), "WHITE move.");
}

// Only a name ending in .pdn or text that opens with a tag is PDN: the
// game's own listing under another name is no game file, as before PDN.
TEST_F(PlayGame, OnlyPdnNamesAndTextOpeningWithATagLoadAsPdn) {
    write("tagged", "\xEF\xBB\xBF\r\n{ a note }\r\n; a line\r\n[Event \"x\"]\r\n1. 11-15 *\r\n");
    write("words", "1. 11-15 *\n");
    const std::string listing_to = "key o\nkey f\ntext ";  // a numbered listing to a file
    const std::string numbered = "\nkey enter\nkey n\nkey space\nwait 5\n";
    const std::string load = "key l\ntext ";
    const std::string loaded = "\nkey enter\nwait 5\nmouse 630 470\nwait 20\n";
    const e2e::RunResult r =
        run_script(std::string(TO_THE_BOARD) +
                   "key kp1 kp2 enter kp9\nkey kp9 kp8 kp8 enter kp1\n" +  // 11-15 23-19
                   listing_to + "list.txt" + numbered + listing_to + "list.pdn" + numbered +
                   "key ctrl-r\nwait 5\n" + load + "list.txt" + loaded +
                   "textdump txt.txt\nscreenshot txt.png\n" + load + "list.pdn" + loaded +
                   "screenshot pdn.png\n" + "key ctrl-r\nwait 5\n" + load + "words" + loaded +
                   "textdump words.txt\nscreenshot words.png\n" + load + "tagged" + loaded +
                   "textdump tagged.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_NE(read("list.txt").find("1. 11-15 23-19"), std::string::npos) << read("list.txt");
    EXPECT_EQ(panel(read("txt.txt"), 5), "Not a game file!");
    EXPECT_EQ(panel(read("words.txt"), 5), "Not a game file!");
    const e2e::Picture txt = picture("txt.png"), pdn = picture("pdn.png"),
                       words = picture("words.png");
    EXPECT_EQ(square(txt, 4, 5), square(txt, 5, 4));  // the new game kept: 15 empty as 18
    EXPECT_EQ(square(words, 4, 5), square(words, 5, 4));
    EXPECT_EQ(square(pdn, 4, 5), square(pdn, 1, 6));  // the listing played: Black on 15
    EXPECT_EQ(square(pdn, 3, 4), square(pdn, 8, 3));  // and White on 19
    EXPECT_EQ(panel(read("tagged.txt"), 18), "WHITE move.");
}

// A save between two hops of a capture, as PDN and as a saved game, gives
// PDN with the whole moves only and a comment on the capture left out.
TEST_F(PlayGame, ASaveInsideAMultiJumpWritesOnlyItsWholeMoves) {
    write("jump.pdn", "[FEN \"B:W11,18,19:B8\"] *\n");
    const e2e::RunResult r =
        run_script(std::string(TO_THE_BOARD) +
                   "key l\ntext jump.pdn\nkey enter\nwait 5\n"
                   "click 80 330\nwait 10\nkey esc\nwait 5\n"  // 8x15, then a halt
                   "key s\ntext mid.pdn\nkey enter\nwait 5\n"
                   "key s\ntext mid.gam\nkey enter\nwait 5\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const e2e::RunResult exported = run("pdn export mid.gam");
    EXPECT_EQ(exported.status, 0);
    for (const std::string& text : {read("mid.pdn"), exported.out}) {
        EXPECT_NE(
            text.find("\n{ saved in the middle of a multi-jump: the capture begun with 8x15 is "
                      "not\nwritten } *\n"),
            std::string::npos)
            << text;
        EXPECT_EQ(text.find("1. 8x15"), std::string::npos) << text;
    }
    const e2e::RunResult check = run("pdn check mid.pdn");
    EXPECT_EQ(check.out, "game 1: ok, 0 plies, B:W11,18,19:B8\n1 games: 1 ok, 0 with errors\n");
}

// A PDN file whose read fails is reported as a file that cannot be loaded,
// the game in play kept; one cut off inside a comment loads its moves.
TEST_F(PlayGame, PdnFilesFailingToReadOrCutShort) {
    if (!std::ifstream("/proc/self/mem")) GTEST_SKIP() << "skipped: no /proc/self/mem";
    e2e::fs::create_symlink("/proc/self/mem", file("mem.pdn"));  // opens, then fails to read
    write("cut.pdn", "[FEN \"W:W21,22:B9,10\"]\n1... 21-17 2. 9-14 { never closed");
    const e2e::RunResult r =
        run_script(std::string(TO_THE_BOARD) +
                   "key kp1 kp2 enter kp9\nwait 5\ntextdump before.txt\n"
                   "key l\ntext mem.pdn\nkey enter\nwait 5\ntextdump failed.txt\n"
                   "key l\ntext cut.pdn\nkey enter\nwait 5\ntextdump cut.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(panel(read("failed.txt"), 5), "Cannot load mem.pdn");
    for (int row = 6; row <= 25; ++row)
        EXPECT_EQ(panel(read("failed.txt"), row), panel(read("before.txt"), row)) << row;
    EXPECT_EQ(panel(read("cut.txt"), 18), "WHITE move.");
}

TEST_F(PlayGame, AMoveOnTheTwoColourScreen) {
    const e2e::RunResult r = run_script(
        "key c\nkey space\nkey f5\nkey kp1 kp2 enter kp9\nwait 20\nscreenshot game.png\ntextdump "
        "game.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(read("game.txt").find("Move:11-15"), std::string::npos);
    EXPECT_NE(read("game.txt").find("WHITE move."), std::string::npos);
    EXPECT_EQ(picture("game.png").height, 200);
}

}  // namespace
