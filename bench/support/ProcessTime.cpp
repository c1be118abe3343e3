// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/support/ProcessTime.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

// Runs a command to its end and takes its cost from the kernel's accounting for that one child.
// ProcessMs sums the times RunQuietly collects, and MedianProcessMs sorts several such sums. A
// failed run travels up as nullopt, then as -1.
extern char** environ;

namespace kv::bench {

std::optional<int> RunQuietly(const std::vector<std::string>& argv, rusage* usage) {
  std::vector<std::string> words = argv;
  std::vector<char*> args;
  // The pointers lead into words, which must stay unchanged until the spawn; the null added below
  // ends the list.
  for (std::string& word : words) args.push_back(word.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  rusage ignored{};
  // A child ended by a signal has no exit status, so it too gives nullopt.
  if (wait4(pid, &status, 0, usage ? usage : &ignored) != pid || !WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

double ProcessMs(const std::vector<std::string>& argv) {
  rusage usage{};
  const std::optional<int> status = RunQuietly(argv, &usage);
  // 127 is the customary status for a command that could not be executed.
  if (!status || *status == 127) return -1;
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double ProcessPeakMiB(const std::vector<std::string>& argv) {
  // Measured by GNU time, which forks the program from its own small
  // process: a child spawned from this one would count this process's peak
  // as its own, since the kernel carries the peak over an exec.
  char report[] = "/tmp/kv-peak-XXXXXX";
  const int fd = ::mkstemp(report);
  if (fd < 0) return -1;
  ::close(fd);
  std::vector<std::string> timed{"time", "-f", "%M", "-o", report};
  timed.insert(timed.end(), argv.begin(), argv.end());
  const std::optional<int> status = RunQuietly(timed);
  // A program that ends in error gets a line saying so before the figure.
  std::ifstream in(report);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  char* end = nullptr;
  double kilobytes = std::strtod(last.c_str(), &end);
  if (last.empty() || *end != '\0' || !status || *status == 127) kilobytes = -1;
  ::unlink(report);
  return kilobytes < 0 ? -1 : kilobytes / 1024.0;
}

double MedianProcessMs(const std::vector<std::string>& argv, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(ProcessMs(argv));
  std::sort(times.begin(), times.end());
  // Any -1 sorts to the front. Times 30, 10, 20 give index 3 / 2 = 1, so 20; runs must be at least
  // 1.
  return times.front() < 0 ? -1 : times[times.size() / 2];
}

}  // namespace kv::bench
