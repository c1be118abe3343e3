// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SettingsPath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

// Checks where the settings file goes: first the plain name rules, then the choice between the
// program's folder and the user's on real folders. Only the last extension is replaced, so
// tool.x.y gives tool.x.ini, and dots in folder names do not count. The fixture makes a temporary
// tree with bin/ but no config/; a test may take write permission from bin/ and then lets
// AsUnprivilegedUser() make the choice and hand back the path.
TEST(SettingsPath, ReplacesTheExtensionBesideTheExecutable) {
  EXPECT_EQ(SettingsPathFor("/opt/kv/kelvane"), "/opt/kv/kelvane.ini");
  EXPECT_EQ(SettingsPathFor("/opt/kv/kelvane.bin"), "/opt/kv/kelvane.ini");
  EXPECT_EQ(SettingsPathFor("/opt/k.v/tool.x.y"), "/opt/k.v/tool.x.ini");
  EXPECT_EQ(UserSettingsPathFor("/usr/bin/kelvane", "/home/u/.config"), "/home/u/.config/kelvane/kelvane.ini");
}

namespace {
// Root writes into any folder, so as root the choice is made in a child that
// runs as "nobody", the way a user runs an installed program.
QString AsUnprivilegedUser(const std::function<QString()>& choose) {
  if (geteuid() != 0) return choose();
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    // The group goes first, because after setuid() the process no longer has the right to change
    // it.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    const QByteArray result = choose().toUtf8();
    const ssize_t written = write(fds[1], result.constData(), static_cast<size_t>(result.size()));
    // _exit() leaves without running the exit handlers or flushing the buffers copied from the
    // test program.
    _exit(written == result.size() ? 0 : 3);
  }
  // While the parent held the writing end open, the read loop below would never see the end of the
  // data.
  close(fds[1]);
  std::string result;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed";
  return QString::fromStdString(result);
}
}  // namespace

TEST(SettingsPath, SystemProgramFoldersAreTheInstalledOnes) {
  const struct {
    const char* folder;
    bool system;
  } cases[] = {
      {"/usr/bin", true},        {"/usr/local/bin", true}, {"/usr/games", true},
      {"/opt/kelvane/bin", true}, {"/bin", true},           {"/sbin/", true},
      {"/usr/bin/../bin", true}, {"/usr2/bin", false},     {"/optical/bin", false},
      {"/home/u/bin", false},    {"/tmp/root/usr/bin", false}, {"/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(IsSystemProgramFolder(c.folder), c.system);
  }
}

// As root and as any other user alike: root's run would otherwise leave a
// file in /usr/bin that no other user can write.
TEST(SettingsPath, AnInstalledProgramKeepsEachUsersFileInTheirConfigFolder) {
  const QTemporaryDir config;
  ASSERT_TRUE(config.isValid());
  for (const char* exe : {"/usr/bin/kelvane", "/usr/local/bin/kelvane", "/opt/kv/bin/kelvane"}) {
    SCOPED_TRACE(exe);
    const QString user = config.path() + "/kelvane/kelvane.ini";
    EXPECT_EQ(ChooseSettingsPath(exe, config.path()), user);
    EXPECT_EQ(AsUnprivilegedUser([&] { return ChooseSettingsPath(exe, config.path()); }), user);
    EXPECT_FALSE(QFileInfo::exists(config.path() + "/kelvane")) << "made before anything is written";
  }
}

class ChooseSettingsPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    // Open to the unprivileged child: it must reach bin/.
    chmod(QFile::encodeName(root_.path()).constData(), 0777);
    QDir(root_.path()).mkpath("bin");
    exe_ = root_.path() + "/bin/kelvane";
    config_ = root_.path() + "/config";
  }
  void TearDown() override { chmod(QFile::encodeName(BinDir()).constData(), 0755); }
  QString BinDir() const { return root_.path() + "/bin"; }
  QString Beside() const { return BinDir() + "/kelvane.ini"; }
  QString User() const { return config_ + "/kelvane/kelvane.ini"; }
  void MakeFileBeside(mode_t mode) {
    QFile file(Beside());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    chmod(QFile::encodeName(Beside()).constData(), mode);
  }
  QString ChosenByUnprivilegedUser() {
    return AsUnprivilegedUser([&] { return ChooseSettingsPath(exe_, config_); });
  }

  QTemporaryDir root_;
  QString exe_;
  QString config_;
};

TEST_F(ChooseSettingsPathTest, AWritableProgramFolderKeepsTheFileBesideTheProgram) {
  EXPECT_EQ(ChooseSettingsPath(exe_, config_), Beside());
  MakeFileBeside(0644);
  EXPECT_EQ(ChooseSettingsPath(exe_, config_), Beside());
  EXPECT_FALSE(QFileInfo::exists(config_));
}

TEST_F(ChooseSettingsPathTest, AFileBesideTheProgramThatTheUserCannotWriteIsNotTheirs) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a file of another user's";
  chmod(QFile::encodeName(BinDir()).constData(), 0777);
  MakeFileBeside(0644);
  EXPECT_EQ(ChosenByUnprivilegedUser(), User());
}

TEST_F(ChooseSettingsPathTest, AReadOnlyProgramFolderMovesTheFileToTheUsersConfigFolder) {
  chmod(QFile::encodeName(BinDir()).constData(), 0555);
  EXPECT_EQ(ChosenByUnprivilegedUser(), User());
  EXPECT_FALSE(QFileInfo::exists(config_)) << "made before anything is written";
  // A file there, even one open to all, cannot be replaced in that folder.
  chmod(QFile::encodeName(BinDir()).constData(), 0755);
  MakeFileBeside(0666);
  chmod(QFile::encodeName(BinDir()).constData(), 0555);
  EXPECT_EQ(ChosenByUnprivilegedUser(), User());
}
