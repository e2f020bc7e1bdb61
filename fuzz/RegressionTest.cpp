#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzInputs.hpp"

namespace fs = std::filesystem;

namespace {

// Every seed and every input the fuzzers ever found troublesome, run through its entry point: each
// must come back (a crash, a hang or a broken promise fails the test).
class FuzzRegression : public ::testing::TestWithParam<FuzzInputs::Target> {};

TEST_P(FuzzRegression, EveryStoredInputIsHandled) {
  const FuzzInputs::Target& target = GetParam();
  int inputs = 0;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path folder = fs::path(SNACK_SOURCE_DIR) / "fuzz" / kind / std::string(target.name);
    if (!fs::is_directory(folder)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      SCOPED_TRACE(file.string());
      std::ifstream in(file, std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      EXPECT_EQ(target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
      ++inputs;
    }
  }
  EXPECT_GT(inputs, 0) << "no seed inputs for " << target.name;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(FuzzInputs::Targets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
