// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/cia/tests/GnuUnits.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

extern char** environ;

namespace kv::testing {

std::optional<double> GnuUnits(const std::string& have, const std::string& want) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return std::nullopt;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, pipeEnds[1], 1);
  posix_spawn_file_actions_addclose(&files, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&files, pipeEnds[1]);
  // Numbers are read and written with a full stop whatever the test's locale.
  std::vector<std::string> env{"LC_ALL=C"};
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string(*e).rfind("LC_", 0) != 0 && std::string(*e).rfind("LANG=", 0) != 0) env.emplace_back(*e);
  std::vector<char*> vars;
  for (std::string& v : env) vars.push_back(v.data());
  vars.push_back(nullptr);
  // After "--" a value with a minus is no option.
  std::string a0 = "units", a1 = "--terse", a2 = "--digits=15", a3 = "--", a4 = have, a5 = want;
  char* args[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), nullptr};

  pid_t pid = 0;
  const bool started = posix_spawnp(&pid, "units", &files, nullptr, args, vars.data()) == 0;
  posix_spawn_file_actions_destroy(&files);
  ::close(pipeEnds[1]);
  std::string out;
  char buffer[256];
  for (ssize_t n; started && (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  ::close(pipeEnds[0]);
  int status = 0;
  if (!started || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(out.c_str(), &end);
  if (end == out.c_str() || std::string(end) != "\n") return std::nullopt;
  return value;
}

}  // namespace kv::testing
