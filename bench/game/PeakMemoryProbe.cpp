#include "bench/game/PeakMemoryProbe.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

namespace Bench {

namespace {
int toHelper = -1, fromHelper = -1;
pid_t helper = -1;

bool ReadAll(int fd, void* data, size_t size) {
  auto* p = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = read(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool WriteAll(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// A request: the argument count, then each argument as length and bytes. The answer: the peak in
// kilobytes, or -1 when the program could not run or failed.
[[noreturn]] void ServeRequests(int in, int out) {
  for (;;) {
    std::uint32_t count = 0;
    if (!ReadAll(in, &count, sizeof count)) _exit(0);
    std::vector<std::string> args(count);
    for (auto& a : args) {
      std::uint32_t length = 0;
      if (!ReadAll(in, &length, sizeof length)) _exit(0);
      a.resize(length);
      if (length > 0 && !ReadAll(in, a.data(), length)) _exit(0);
    }
    std::int64_t peak = -1;
    const pid_t child = fork();
    if (child == 0) {
      const int devNull = open("/dev/null", O_WRONLY);
      if (devNull >= 0) dup2(devNull, 1);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child > 0 && wait4(child, &status, 0, &usage) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0)
      peak = usage.ru_maxrss;
    if (!WriteAll(out, &peak, sizeof peak)) _exit(0);
  }
}
}  // namespace

void PeakMemoryProbe::Start() {
  if (helper > 0) return;
  int requests[2], answers[2];
  if (pipe(requests) != 0 || pipe(answers) != 0) throw std::runtime_error("PeakMemoryProbe: pipe failed");
  helper = fork();
  if (helper < 0) throw std::runtime_error("PeakMemoryProbe: fork failed");
  if (helper == 0) {
    close(requests[1]);
    close(answers[0]);
    ServeRequests(requests[0], answers[1]);
  }
  close(requests[0]);
  close(answers[1]);
  toHelper = requests[1];
  fromHelper = answers[0];
}

double PeakMemoryProbe::PeakMegabytes(const std::string& program, const std::vector<std::string>& args) {
  if (helper <= 0) throw std::runtime_error("PeakMemoryProbe: not started");
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  const auto count = static_cast<std::uint32_t>(all.size());
  bool sent = WriteAll(toHelper, &count, sizeof count);
  for (const auto& a : all) {
    const auto length = static_cast<std::uint32_t>(a.size());
    sent = sent && WriteAll(toHelper, &length, sizeof length) && WriteAll(toHelper, a.data(), a.size());
  }
  std::int64_t peak = -1;
  if (!sent || !ReadAll(fromHelper, &peak, sizeof peak)) throw std::runtime_error("PeakMemoryProbe: helper lost");
  if (peak < 0) throw std::runtime_error(program + " failed");
  return static_cast<double>(peak) / 1024.0;  // Linux reports kilobytes
}

void PeakMemoryProbe::Stop() {
  if (helper <= 0) return;
  close(toHelper);
  close(fromHelper);
  waitpid(helper, nullptr, 0);
  helper = -1;
}

}  // namespace Bench
