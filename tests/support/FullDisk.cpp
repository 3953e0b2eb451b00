#include "support/FullDisk.h"

#include <signal.h>
#include <sys/resource.h>

#include <utility>

#include "engine/base/Error.h"

namespace test {

FullDisk::FullDisk(int64_t room) {
  rlimit limit{};
  if (room < 0 || getrlimit(RLIMIT_FSIZE, &limit) != 0) engine::Fail("cannot limit the size of files");
  limit_ = limit.rlim_cur;
  // Without this the kernel ends the process at the first refused write, where a full disk only fails the write.
  signal_ = signal(SIGXFSZ, SIG_IGN);
  limit.rlim_cur = static_cast<rlim_t>(room);
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) engine::Fail("cannot limit the size of files");
  full_ = true;
}

void FullDisk::Free() {
  if (!std::exchange(full_, false)) return;
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(limit_);
  setrlimit(RLIMIT_FSIZE, &limit);
  signal(SIGXFSZ, signal_);
}

}  // namespace test
