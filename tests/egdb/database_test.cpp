// The built database: a 4-piece one built once for the suite, checked
// against its moves, probed, and rebuilt after damage and interruption.
#include "egdb/database.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "egdb/build.h"
#include "egdb/fen_position.h"
#include "egdb/movegen.h"
#include "egdb/slice_file.h"
#include "egdb/slice_index.h"
#include "egdb/verify.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for whole-file comparison. A file that cannot be opened reads
// as an empty string, so it differs from a slice with content.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The build runs once and the tests share its directory, which they only read; a test that removes
// or damages slices works on copy_of_built() instead.
class EgdbDatabase : public ::testing::Test {
   protected:
    static fs::path built;  // the 4-piece database, built once

    static void SetUpTestSuite() {
        // The process id keeps runs going on at the same time apart, and remove_all clears
        // whatever an earlier process with the same id left, so the build starts from nothing.
        built = fs::path(::testing::TempDir()) / ("tavro-egdb-" + std::to_string(getpid()));
        fs::remove_all(built);
        std::string error;
        ASSERT_TRUE(egdb::build_all(built.string(), 4, 4, error)) << error;
    }
    static void TearDownTestSuite() { fs::remove_all(built); }

    // A copy of the built database to damage.
    fs::path copy_of_built() const {
        // Appended to the string and not joined with /, so the copy lies beside the built
        // directory, not inside it. The name is fixed: a copy left by a test that stopped early is
        // cleared here.
        const fs::path to = built.string() + "-copy";
        fs::remove_all(to);
        fs::copy(built, to);
        return to;
    }

    static egdb::Value probe(egdb::Database& db, const char* fen) {
        egdb::Position p;
        int side = 0;
        std::string error;
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value. The
        // probe therefore still runs after a FEN that fails to parse.
        EXPECT_TRUE(egdb::position_of_fen(fen, p, side, error)) << fen << ": " << error;
        return db.probe(p, side);
    }
};

fs::path EgdbDatabase::built;

TEST_F(EgdbDatabase, EveryPositionAgreesWithItsMoves) {
    std::string error;
    EXPECT_TRUE(egdb::verify_all(built.string(), 4, error)) << error;
}

TEST_F(EgdbDatabase, KnownEndings) {
    egdb::Database db(built.string());
    struct Case {
        const char* fen;
        egdb::Value value;
    };
    // Values are for the side to move, the FEN's first letter. In the last case the man on 4 can
    // step only to 8, which is held, and its jump over 8 would land on 11, also held, so Black has
    // no move and loses.
    const Case cases[] = {
        {"B:W:BK1", egdb::Value::win},        // White has nothing left to lose with
        {"W:W:BK1", egdb::Value::loss},       // no piece, no move
        {"B:WK32:BK1", egdb::Value::draw},    // one king each
        {"B:WK32:BK1,K2", egdb::Value::win},  // two kings against one
        {"W:WK32:BK1,K2", egdb::Value::loss},
        {"W:WK14:BK18", egdb::Value::win},  // White takes at once
        {"B:W28:B1,5,6", egdb::Value::win},
        {"W:W30:BK26", egdb::Value::win},   // the man takes the king
        {"B:W8,11:B4", egdb::Value::loss},  // Black's one man is blocked
    };
    for (const Case& c : cases) {
        EXPECT_EQ(probe(db, c.fen), c.value) << c.fen;
    }
    EXPECT_EQ(probe(db, "B:WK29,K30,K31:BK1,K2"), egdb::Value::unknown);  // 5 pieces
}

// Slices the database does not have, damaged or gone, answer unknown.
TEST_F(EgdbDatabase, MissingAndDamagedSlicesAreNotInTheDatabase) {
    const fs::path dir = copy_of_built();
    fs::remove(dir / "b02w01.egdb");
    {
        // Opening with in and out keeps the rest of the file, where out alone would empty it. The
        // block closes the stream, so the byte is written before the database opens the slice.
        std::fstream f(dir / "b01w02.egdb", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(200);
        f.put('\x55');
    }
    egdb::Database db(dir.string());
    // Two black kings and one white is b02w01, the removed slice; the next probe falls in b01w02,
    // the damaged one.
    EXPECT_EQ(probe(db, "B:WK32:BK1,K2"), egdb::Value::unknown);
    EXPECT_EQ(probe(db, "B:WK31,K32:BK1"), egdb::Value::unknown);
    std::string why;
    EXPECT_FALSE(db.has_slice({0, 1, 0, 2}, &why));
    EXPECT_EQ(why, "damaged: checksum");
    EXPECT_EQ(probe(db, "B:WK32:BK1"), egdb::Value::draw);
    fs::remove_all(dir);
}

// A build after an interruption (slices gone, one damaged, a temporary
// file left) builds just those again, to the same bytes.
TEST_F(EgdbDatabase, ABuildResumesAndRebuildsDamagedSlices) {
    const fs::path dir = copy_of_built();
    const std::string damaged = read_file(built / "b20w10.egdb");
    fs::remove(dir / "b11w11.egdb");
    fs::remove(dir / "b00w22.egdb");
    {
        std::ofstream f(dir / "b20w10.egdb", std::ios::binary | std::ios::trunc);
        f << damaged.substr(0, damaged.size() / 2);
    }
    std::ofstream(dir / "b11w11.egdb.tmp.1") << "partial";
    testing::internal::CaptureStdout();
    std::string error;
    ASSERT_TRUE(egdb::build_all(dir.string(), 4, 2, error)) << error;
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("slice b20w10 is damaged: checksum: rebuilding it"), std::string::npos)
        << out;
    int built_lines = 0;
    // Counts "built " with its trailing blank, which "rebuilding it" does not contain. Three are
    // due: the two removed slices and the truncated one; a fourth would mean a whole slice was
    // built again.
    for (size_t at = out.find("built "); at != std::string::npos; at = out.find("built ", at + 1))
        ++built_lines;
    EXPECT_EQ(built_lines, 3) << out;
    for (const auto& entry : fs::directory_iterator(built)) {
        const fs::path name = entry.path().filename();
        // The loop goes over the original directory, so a file found only in the copy is not
        // compared, while a slice missing from the copy reads as empty and fails.
        EXPECT_EQ(read_file(dir / name), read_file(entry.path())) << name;
    }
    fs::remove_all(dir);
}

TEST_F(EgdbDatabase, OneSliceNeedsItsSlicesBuilt) {
    const fs::path dir = copy_of_built();
    fs::remove(dir / "b10w01.egdb");
    fs::remove(dir / "b10w11.egdb");
    egdb::BuildReport report;
    std::string error;
    // In b10w11 White can lose the man, which leads to b10w01, so the slice cannot be worked out
    // while that one is gone.
    EXPECT_FALSE(egdb::build_slice(dir.string(), {1, 0, 1, 1}, report, error));
    EXPECT_EQ(error, "slice b10w01 is missing: build it first");
    ASSERT_TRUE(egdb::build_slice(dir.string(), {1, 0, 0, 1}, report, error)) << error;
    EXPECT_TRUE(report.built);
    ASSERT_TRUE(egdb::build_slice(dir.string(), {1, 0, 1, 1}, report, error)) << error;
    EXPECT_EQ(read_file(dir / "b10w11.egdb"), read_file(built / "b10w11.egdb"));
    ASSERT_TRUE(egdb::build_slice(dir.string(), {1, 0, 1, 1}, report, error)) << error;
    EXPECT_FALSE(report.built);  // complete already
    fs::remove_all(dir);
}

// verify finds a slice whose value disagrees with its moves, even when
// the file itself is whole.
TEST_F(EgdbDatabase, VerifyFindsAWrongValue) {
    const fs::path dir = copy_of_built();
    const egdb::Material m{0, 2, 0, 1};
    const egdb::SliceIndex index(m);
    std::vector<uint8_t> packed(
        (2 * index.size() + egdb::BLOCK_VALUES - 1) / egdb::BLOCK_VALUES * egdb::BLOCK_BYTES, 0);
    {
        egdb::Database db(built.string());
        for (uint64_t e = 0; e < 2 * index.size(); ++e) {
            // The first half holds Black to move, the second White. This slice has 14,880
            // positions (496 pairs of black kings times 30 squares left), so entry 14,880 is
            // position 0 again with White to move.
            const int side = e < index.size() ? egdb::BLACK : egdb::WHITE;
            egdb::set_packed_value(packed.data(), e,
                                   db.probe(index.unrank(e % index.size()), side));
        }
    }
    // Entry 77 lies in Black's half. A win turns into a draw and everything else into a win, so
    // the stored value is sure to differ from the right one.
    egdb::set_packed_value(packed.data(), 77,
                           egdb::packed_value(packed.data(), 77) == egdb::Value::win
                               ? egdb::Value::draw
                               : egdb::Value::win);
    std::string error;
    ASSERT_TRUE(
        egdb::write_slice(egdb::slice_path(dir.string(), m), m, index.size(), packed, error));
    EXPECT_FALSE(egdb::verify_slice(dir.string(), m, error));
    EXPECT_NE(error.find("slice b02w01: position 77 holds"), std::string::npos) << error;
    fs::remove_all(dir);
}

// A cache of a few blocks answers as one that holds everything, and keeps
// under its limit.
TEST_F(EgdbDatabase, ASmallCacheGivesTheSameAnswers) {
    egdb::Database small(built.string(), 3 * egdb::BLOCK_BYTES);
    egdb::Database large(built.string());
    std::mt19937 random(9);
    const auto plan = egdb::build_plan(4);
    for (int k = 0; k < 20000; ++k) {
        // Draws the slice first and the position second, so small slices come up as often as large
        // ones and the probes keep jumping between slices, more than three blocks can hold.
        const egdb::Material m = plan[random() % plan.size()].material;
        const egdb::SliceIndex index(m);
        const egdb::Position p = index.unrank(random() % index.size());
        const int side = static_cast<int>(random() % 2);
        ASSERT_EQ(small.probe(p, side), large.probe(p, side));
        ASSERT_LE(small.cached_bytes(), 3 * egdb::BLOCK_BYTES);
    }
}

TEST(EgdbFen, PositionsOfFen) {
    egdb::Position p;
    int side = -1;
    std::string error;
    ASSERT_TRUE(egdb::position_of_fen("W:W18,K30:B1,K12", p, side, error)) << error;
    EXPECT_EQ(side, egdb::WHITE);
    EXPECT_EQ(egdb::fen_of_position(p, side), "W:W18,K30:B1,K12");
    EXPECT_FALSE(egdb::position_of_fen("B:W2:B1", p, side, error));
    EXPECT_EQ(error, "bad FEN: a man on its own crown row");
    EXPECT_FALSE(egdb::position_of_fen("B:W33:B1", p, side, error));
    // rfind from position 0 matches only at the start, so the rest of the message is left free.
    EXPECT_EQ(error.rfind("bad FEN: ", 0), 0u);
}

}  // namespace
