#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/snackasaurus/HeadlessRun.hpp"
#include "app/snackasaurus/Options.hpp"
#include "engine/log/Log.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const App::CommandLine line = App::ParseCommandLine(args);
  if (!line.options) {
    std::fputs(line.out.c_str(), stdout);
    std::fputs(line.err.c_str(), stderr);
    return line.exitCode;
  }
  try {
    return App::Run(*line.options);
  } catch (const std::exception& e) {
    Engine::Log::Error("snackasaurus", "{}", e.what());
    return 1;
  }
}
