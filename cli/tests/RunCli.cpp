// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/tests/RunCli.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/support/TempFolder.h"

// Runs a child program to its end and hands back its exit status and both output streams. The
// public runners all lead to Run, which ties the child's standard streams to files in a temporary
// folder, waits for it, then reads the files back. Environment gives it this process's variables
// minus the inherited locale settings, so a test's locale is not mixed with the developer's.
// RunProgram asks Locales for the compiled locales, and the first call in a process may have to
// build them.
extern char** environ;

namespace kvcli_test {
namespace {

namespace fs = std::filesystem;

// Each with the code set UTF-8.
constexpr const char* kLocales[] = {"en_US", "de_DE", "sv_SE", "nb_NO"};

// The environment without any locale variable, then the ones given.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    // rfind with position 0 can match only at the start, so this is a prefix test: LC_ALL=de_DE is
    // dropped, MY_LC_X=1 stays.
    if (entry.rfind("LC_", 0) == 0 || entry.rfind("LANG=", 0) == 0 ||
        entry.rfind("LOCPATH=", 0) == 0)
      continue;
    env.push_back(entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

Outcome Run(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& input) {
  const kv::test::TempFolder folder("kv-cli-run");
  const fs::path& dir = folder.Dir();
  folder.Write("in", input);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, (dir / "in").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, (dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&files, 2, (dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  std::vector<char*> args, vars;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& v : env) vars.push_back(const_cast<char*>(v.c_str()));
  vars.push_back(nullptr);

  Outcome outcome;
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0].c_str(), &files, nullptr, args.data(), vars.data()) == 0) {
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    if (WIFEXITED(wstatus)) outcome.status = WEXITSTATUS(wstatus);
  }
  posix_spawn_file_actions_destroy(&files);
  outcome.out = folder.Read("out");
  outcome.err = folder.Read("err");
  return outcome;
}

}  // namespace

Outcome RunCli(const std::vector<std::string>& args, const std::string& locale) {
  return RunProgram(KELVANE_CALC, args, locale);
}

Outcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& locale) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env{"LC_ALL=" + locale};
  if (!Locales().empty()) env.push_back("LOCPATH=" + Locales());
  return Run(argv, Environment(env), "");
}

Outcome RunPython(const std::string& program, const std::string& input) {
  return Run({"/usr/bin/python3", "-c", program}, Environment({}), input);
}

const std::string& Locales() {
  // Made once for all test processes: in a folder of this process's own, then
  // renamed into place, so processes running side by side never see half of it.
  static const std::string folder = []() -> std::string {
    // Named by its locales, so a build tree made with fewer never stands in.
    std::string set;
    for (const char* name : kLocales) set += (set.empty() ? "" : "+") + std::string(name);
    const fs::path made = fs::path(KV_CLI_TEST_LOCALES) / set;
    const auto complete = [](const fs::path& dir) {
      for (const char* name : kLocales)
        if (!fs::exists(dir / (std::string(name) + ".UTF-8"))) return false;
      return true;
    };
    if (complete(made)) return made.string();
    const fs::path mine = made.string() + ".part-" + std::to_string(::getpid());
    fs::create_directories(mine);
    for (const char* name : kLocales) {
      const std::string command = std::string("localedef -i ") + name + " -f UTF-8 '" +
                                  (mine / (std::string(name) + ".UTF-8")).string() +
                                  "' >/dev/null 2>&1";
      // localedef may warn and still make the locale; only its absence counts.
      if (std::system(command.c_str()) < 0) break;
    }
    std::error_code ignored;
    if (complete(mine)) fs::rename(mine, made, ignored);  // another process may have been first
    fs::remove_all(mine, ignored);
    return complete(made) ? made.string() : std::string();
  }();
  return folder;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final line feed adds no empty line: "a\n\nb\n" gives "a", "" and "b", and an empty text
  // gives none.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace kvcli_test
