#include "app/snackasaurus/sim/ParallelRuns.hpp"

#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <new>
#include <optional>
#include <type_traits>

namespace Sim {

namespace {

// One result as a worker sends it: the same binary on both ends of the pipe, so plain bytes do.
struct Message {
  std::uint32_t index;
  RunResult result;
};
static_assert(std::is_trivially_copyable_v<Message>);

bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

double ChildrenCpuSeconds() {
  rusage usage{};
  if (::getrusage(RUSAGE_CHILDREN, &usage) != 0) return 0.0;
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// Hands results on in task order.
class InOrder {
 public:
  InOrder(std::size_t count, const std::function<void(std::size_t, const RunResult&)>& onResult)
      : held_(count), onResult_(onResult) {}
  void Add(std::size_t index, const RunResult& result) {
    held_[index] = result;
    for (; next_ < held_.size() && held_[next_]; ++next_) onResult_(next_, *held_[next_]);
  }
  bool Complete() const { return next_ == held_.size(); }

 private:
  std::vector<std::optional<RunResult>> held_;
  std::size_t next_ = 0;
  const std::function<void(std::size_t, const RunResult&)>& onResult_;
};

// The order workers take the tasks in: later levels first (they hold more food and play longer),
// each level's runs in task order. The longest runs start while every worker is busy, and the
// short early levels fill in the end, so no worker is left with a long run after the others are
// done. The results are still printed in task order, once they are all in.
std::vector<std::uint32_t> HandOutOrder(const std::vector<RunTask>& tasks) {
  std::vector<std::uint32_t> order(tasks.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return tasks[a].levelNumber > tasks[b].levelNumber; });
  return order;
}

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::vector<char> pending;  // bytes of a message not yet complete
};

}  // namespace

int AvailableCores() {
  cpu_set_t set;
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
}

bool PlayRuns(const SimContent& content, const std::vector<RunTask>& tasks, int jobs,
              const std::function<void(std::size_t, const RunResult&)>& onResult, RunsCost& cost, std::string& why) {
  const auto wallStart = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  const double childrenBefore = ChildrenCpuSeconds();
  auto finish = [&](bool ok) {
    cost.cpuSeconds =
        static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC + ChildrenCpuSeconds() - childrenBefore;
    cost.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return ok;
  };
  jobs = std::clamp(jobs, 1, std::max<int>(1, static_cast<int>(tasks.size())));
  if (jobs == 1) {
    for (std::size_t i = 0; i < tasks.size(); ++i) onResult(i, PlayLevel(content, tasks[i].levelNumber, tasks[i].seed));
    return finish(true);
  }

  // The next task to hand out (a place in `order`), shared by all workers: each takes the next one
  // when it is done with its last.
  const std::vector<std::uint32_t> order = HandOutOrder(tasks);
  void* shared =
      ::mmap(nullptr, sizeof(std::atomic<std::uint32_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) {
    why = std::string("cannot share memory with the workers: ") + std::strerror(errno);
    return finish(false);
  }
  auto* nextTask = new (shared) std::atomic<std::uint32_t>(0);
  static_assert(std::atomic<std::uint32_t>::is_always_lock_free, "shared between processes");
  // Whatever the parent still holds in its output buffers must not be written again by a worker.
  std::fflush(nullptr);
  std::vector<Worker> workers;
  for (int w = 0; w < jobs; ++w) {
    int fds[2];
    if (::pipe(fds) != 0) {
      why = std::string("cannot make a pipe: ") + std::strerror(errno);
      break;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
      why = std::string("cannot start a worker: ") + std::strerror(errno);
      ::close(fds[0]);
      ::close(fds[1]);
      break;
    }
    if (pid == 0) {
      // The worker: takes tasks in hand-out order and sends each result with its place in the list.
      ::close(fds[0]);
      for (const Worker& other : workers) ::close(other.fd);
      bool ok = true;
      for (std::uint32_t n = nextTask->fetch_add(1); ok && n < order.size(); n = nextTask->fetch_add(1)) {
        const std::uint32_t i = order[n];
        const Message message{i, PlayLevel(content, tasks[i].levelNumber, tasks[i].seed)};
        ok = WriteAll(fds[1], &message, sizeof message);
      }
      // No destructors or exit handlers: the parent's objects are the parent's to close.
      ::_exit(ok ? 0 : 3);
    }
    ::close(fds[1]);
    workers.push_back(Worker{pid, fds[0], {}});
  }

  InOrder ordered(tasks.size(), onResult);
  bool ok = why.empty();
  std::vector<pollfd> polls;
  for (;;) {
    polls.clear();
    for (const Worker& worker : workers)
      if (worker.fd >= 0) polls.push_back({worker.fd, POLLIN, 0});
    if (polls.empty()) break;
    if (::poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      why = std::string("cannot wait for the workers: ") + std::strerror(errno);
      ok = false;
      break;
    }
    for (const pollfd& p : polls) {
      if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& worker = *std::find_if(workers.begin(), workers.end(), [&](const Worker& w) { return w.fd == p.fd; });
      char buffer[4096];
      const ssize_t n = ::read(worker.fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ::close(worker.fd);
        worker.fd = -1;
        continue;
      }
      worker.pending.insert(worker.pending.end(), buffer, buffer + n);
      std::size_t used = 0;
      for (; worker.pending.size() - used >= sizeof(Message); used += sizeof(Message)) {
        Message message;
        std::memcpy(&message, worker.pending.data() + used, sizeof message);
        if (message.index < tasks.size()) ordered.Add(message.index, message.result);
      }
      worker.pending.erase(worker.pending.begin(), worker.pending.begin() + static_cast<std::ptrdiff_t>(used));
    }
  }
  for (Worker& worker : workers) {
    if (worker.fd >= 0) ::close(worker.fd);
    int status = 0;
    while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0) && why.empty()) {
      why = WIFSIGNALED(status) ? "a worker was stopped by signal " + std::to_string(WTERMSIG(status))
                                : "a worker failed with status " + std::to_string(WEXITSTATUS(status));
      ok = false;
    }
  }
  ::munmap(shared, sizeof(std::atomic<std::uint32_t>));
  if (ok && !ordered.Complete()) {
    why = "the workers ended before every run was played";
    ok = false;
  }
  return finish(ok);
}

}  // namespace Sim
