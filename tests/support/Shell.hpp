#pragma once
// Runs a shell command for a test and keeps what it printed. Header-only.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace TestSupport {

struct ShellRun {
  int status;          // the exit status; -1 when the command could not run or did not exit
  std::string output;  // standard output and error together
};

inline ShellRun RunShell(const std::string& command) {
  ShellRun run{-1, ""};
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace TestSupport
