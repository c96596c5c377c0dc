// PrefsDatabase across process death and failed writes, in forked children.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "tests/engine/prefs/PrefsTestSupport.h"

namespace prowl::prefs_test {
namespace {

// Kills and reaps a forked child that the test did not reap itself.
class ChildGuard {
 public:
  explicit ChildGuard(pid_t pid) : pid_(pid) {}
  ~ChildGuard() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }
  // Waits for the child; returns its wait status.
  int Wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
  }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_;
};

bool ReadByte(int fd, char& byte) {
  for (;;) {
    const ssize_t n = ::read(fd, &byte, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

TEST_F(PrefsTest, SetSurvivesTheProcessBeingKilledRightAfterItReturns) {
  // Values before this run, so the child's writes are updates as well as
  // inserts.
  {
    auto store = OpenStore();
    store->SetInt("survivor", 1);
  }
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Child: no gtest assertions here, only the byte to the parent.
    ::close(pipeFds[0]);
    auto store = PrefsDatabase::Open(dir_);
    store->SetInt("survivor", 1234);
    store->SetFloat("speed", 2.5f);
    store->SetString("note", "written right before the kill");
    const char byte = store->persistent() ? 'k' : 'x';
    if (::write(pipeFds[1], &byte, 1) != 1) ::_exit(2);
    for (;;) ::pause();
  }
  ChildGuard child(pid);
  ::close(pipeFds[1]);
  char byte = 0;
  ASSERT_TRUE(ReadByte(pipeFds[0], byte));
  ::close(pipeFds[0]);
  EXPECT_EQ(byte, 'k');

  ASSERT_EQ(::kill(pid, SIGKILL), 0);
  const int status = child.Wait();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  // The child never closed the file: the writes sit in the WAL.
  EXPECT_TRUE(Present(db().string() + "-wal"));

  auto store = OpenStore();
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->GetInt("survivor"), 1234);
  EXPECT_EQ(store->GetFloat("speed"), 2.5f);
  EXPECT_EQ(store->GetString("note"), "written right before the kill");
  EXPECT_TRUE(Warnings().empty());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PrefsTest, FailedWriteLogsTheKeyAndKeepsTheValueInMemory) {
  {
    auto store = OpenStore();
    store->SetInt("before", 1);
  }
  // The child runs out of room: a file size limit makes every write that
  // grows a file past it fail (EFBIG), as a full disk would.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    auto store = PrefsDatabase::Open(dir_);
    if (!store->persistent()) ::_exit(10);
    store->SetInt("small", 2);  // creates the WAL while there is room
    LogSink::Get().Clear();
    struct rlimit limit = {64 * 1024, 64 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(11);
    const std::string big(1 << 20, 'b');
    store->SetString("big key", big);
    bool logged = false;
    for (const auto& line : LogSink::Get().lines()) {
      logged = logged || (line.level == LogLevel::Error && line.text.find("\"big key\"") != std::string::npos);
    }
    if (!logged) ::_exit(12);
    if (store->GetString("big key") != big) ::_exit(13);  // the session keeps it
    if (store->GetInt("small") != 2 || store->GetInt("before") != 1) ::_exit(14);
    ::_exit(0);
  }
  ChildGuard child(pid);
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 0) << "child check " << WEXITSTATUS(status) << " failed";

  // The failed write left the file usable and without the value.
  auto store = OpenStore();
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->GetInt("before"), 1);
  EXPECT_EQ(store->GetInt("small"), 2);
  EXPECT_EQ(store->GetString("big key", "absent"), "absent");
  EXPECT_TRUE(Warnings().empty());
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace prowl::prefs_test
