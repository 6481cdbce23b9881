// Test helper: runs the built tavro binary in a fresh temporary folder and
// reads back its exit status, its output streams and the files it wrote.
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// A command line the program refuses before it starts: its arguments and a
// part of the one line it says on stderr ("" where any line will do).
struct Refusal {
    std::string args;
    std::string message;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBBAA
    std::set<uint32_t> colours() const { return {pixels.begin(), pixels.end()}; }
};

class BinaryTest : public ::testing::Test {
   protected:
    fs::path dir;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Several builds may run these at once: a folder per process and test.
        dir = fs::path(::testing::TempDir()) /
              ("tavro-e2e-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }

    void TearDown() override {
        keep_for_comparison();
        if (!HasFailure()) fs::remove_all(dir);
    }

    // With TAVRO_E2E_KEEP=DIR every test's folder (its streams and the files
    // the program wrote) is copied to DIR/SUITE.TEST, so the runs of two builds
    // can be compared byte for byte (scripts/behaviour-snapshot.sh).
    void keep_for_comparison() const {
        const char* keep = std::getenv("TAVRO_E2E_KEEP");
        if (keep == nullptr || *keep == 0) return;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        const fs::path to = fs::path(keep) / name;
        fs::remove_all(to);
        fs::create_directories(to);
        fs::copy(dir, to, fs::copy_options::recursive);
    }

    fs::path file(const std::string& name) const { return dir / name; }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(file(name), std::ios::binary) << text;
    }

    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Runs the binary in the test's folder; env is put before the command.
    // A run that has not ended after a minute is killed (status 124).
    RunResult run(const std::string& args, const std::string& env = "") const {
        const std::string command = "cd '" + dir.string() + "' && " + env +
                                    " timeout -k 5 60 '" TAVRO_BINARY "' " + args +
                                    " >stdout.txt 2>stderr.txt";
        RunResult r;
        const int raw = std::system(command.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = read("stdout.txt");
        r.err = read("stderr.txt");
        return r;
    }

    // Runs each refused command line: each must end with status 2, one short
    // line on stderr that starts with prefix and holds the case's message,
    // and nothing on stdout.
    void expect_refused(std::span<const Refusal> cases, const std::string& prefix = "tavro") const {
        for (const Refusal& c : cases) {
            const RunResult r = run(c.args);
            EXPECT_EQ(r.status, 2) << c.args;
            EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << c.args << ": " << r.err;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.args << ": " << r.err;
            EXPECT_LT(r.err.size(), 200u) << c.args;
            EXPECT_TRUE(r.out.empty()) << c.args << ": " << r.out;
        }
    }

    // A headless run with a script, a text dump and a screenshot at exit.
    RunResult run_script(const std::string& script, const std::string& more = "") const {
        write("script.txt", script);
        return run("--headless --script script.txt --text-dump exit.txt --screenshot exit.png " +
                   more);
    }

    // Row r (1-based) of a text dump.
    static std::string dump_row(const std::string& dump, int r) {
        std::istringstream in(dump);
        std::string line;
        for (int i = 0; i < r && std::getline(in, line); ++i) {
        }
        return line;
    }

    Picture picture(const std::string& name) const {
        Picture p;
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, file(name).c_str())) return p;
        image.format = PNG_FORMAT_RGBA;
        std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return p;
        p.width = static_cast<int>(image.width);
        p.height = static_cast<int>(image.height);
        for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
            p.pixels.push_back(static_cast<uint32_t>(bytes[i]) << 24 |
                               static_cast<uint32_t>(bytes[i + 1]) << 16 |
                               static_cast<uint32_t>(bytes[i + 2]) << 8 | bytes[i + 3]);
        }
        return p;
    }
};

}  // namespace e2e
