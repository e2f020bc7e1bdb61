#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/snackasaurus/HeadlessRun.hpp"
#include "app/snackasaurus/Options.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = App::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "snackasaurus: %s\n%s", error.c_str(), App::UsageText());
    return 2;
  }
  if (options->mode == App::Mode::Help) {
    std::fputs(App::UsageText(), stdout);
    return 0;
  }
  try {
    return App::Run(*options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "snackasaurus: %s\n", e.what());
    return 1;
  }
}
