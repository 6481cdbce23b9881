// Replays every file kept in the fuzz corpus through its loader, with the
// same checks the fuzz targets make, so a fixed crash stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_loaders.h"

namespace {

using Runner = void (*)(const uint8_t*, size_t);

std::vector<std::filesystem::path> corpus_files(const std::string& loader) {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path dir =
        std::filesystem::path(TAVRO_TEST_DIR) / "fuzz" / "corpus" / loader;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    return files;
}

class FuzzCorpus : public ::testing::TestWithParam<const char*> {
   protected:
    void SetUp() override { fuzz_loaders::prepare(); }
    void TearDown() override {
        fuzz_loaders::remove_scratch();
        platform::attach_backend(nullptr);
    }
};

TEST_P(FuzzCorpus, EveryFileLoadsWithinItsPromises) {
    const std::string loader = GetParam();
    const Runner run = loader == "game_file"   ? fuzz_loaders::run_game_file
                       : loader == "text_book" ? fuzz_loaders::run_text_book
                       : loader == "pdn"       ? fuzz_loaders::run_pdn
                                               : fuzz_loaders::run_binary_book;
    const std::vector<std::filesystem::path> files = corpus_files(loader);
    EXPECT_FALSE(files.empty());
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        SCOPED_TRACE(file.string());
        run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Loaders, FuzzCorpus,
                         ::testing::Values("game_file", "text_book", "binary_book", "pdn"),
                         [](const auto& param_info) { return std::string(param_info.param); });

}  // namespace
