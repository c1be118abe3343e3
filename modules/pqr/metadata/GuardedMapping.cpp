// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/metadata/GuardedMapping.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace kv {
namespace {

// The mappings the handler guards, in a fixed table it can read without a
// lock or an allocation. A mapping is published by its start, written last
// and cleared first, so the handler never takes a half-written entry for a
// live one. As many as this read at once; one more is not mapped.
struct Slot {
  std::atomic<bool> taken{false};
  std::atomic<std::uintptr_t> start{0};
  std::atomic<std::uintptr_t> end{0};
  std::atomic<bool> changed{false};
};
constexpr std::size_t kSlots = 64;
std::array<Slot, kSlots> slots;

std::uintptr_t pageSize = 4096;
struct sigaction previous {};

// Ends the program as the signal would have without our handler.
void EndAsBefore(int signal, siginfo_t* info) {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(signal, &standard, nullptr);
  // A fault, returned to, happens again and now ends the program; a signal
  // sent by a process is sent on.
  if (info == nullptr || info->si_code <= 0) raise(signal);
}

void PassOn(int signal, siginfo_t* info, void* context) {
  if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
    previous.sa_sigaction(signal, info, context);
  } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN && previous.sa_handler != nullptr) {
    previous.sa_handler(signal);
  } else {
    EndAsBefore(signal, info);
  }
}

void OnBusError(int signal, siginfo_t* info, void* context) {
  const auto at = reinterpret_cast<std::uintptr_t>(info != nullptr ? info->si_addr : nullptr);
  for (Slot& slot : slots) {
    const std::uintptr_t start = slot.start.load();
    const std::uintptr_t end = slot.end.load();
    if (start == 0 || at < start || at >= end) continue;
    // The file ends before this page, so it ends before every later one:
    // zeros take the place of the rest of the mapping at once. The system
    // call is made directly, past any library's interception of mmap.
    const std::uintptr_t page = at & ~(pageSize - 1);
    const long zeros = ::syscall(SYS_mmap, page, end - page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (zeros == -1) break;
    slot.changed.store(true);
    return;
  }
  PassOn(signal, info, context);
}

void InstallHandler() {
  static std::once_flag once;
  std::call_once(once, [] {
    pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction ours {};
    ours.sa_sigaction = OnBusError;
    ours.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
    sigemptyset(&ours.sa_mask);
    sigaction(SIGBUS, &ours, &previous);
  });
}

int TakeSlot() {
  for (std::size_t i = 0; i < kSlots; ++i) {
    bool free = false;
    if (slots[i].taken.compare_exchange_strong(free, true)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

GuardedMapping::GuardedMapping(int descriptor, std::uint64_t size) : size_(size) {
  if (size == 0) return;
  InstallHandler();
  slot_ = TakeSlot();
  if (slot_ < 0) return;
  mappedSize_ = (size + pageSize - 1) & ~static_cast<std::uint64_t>(pageSize - 1);
  void* mapped = ::mmap(nullptr, mappedSize_, PROT_READ, MAP_PRIVATE, descriptor, 0);
  Slot& slot = slots[static_cast<std::size_t>(slot_)];
  if (mapped == MAP_FAILED) {
    slot.taken.store(false);
    slot_ = -1;
    return;
  }
  data_ = static_cast<std::uint8_t*>(mapped);
  slot.changed.store(false);
  slot.end.store(reinterpret_cast<std::uintptr_t>(data_) + mappedSize_);
  slot.start.store(reinterpret_cast<std::uintptr_t>(data_));
}

GuardedMapping::~GuardedMapping() {
  if (data_ == nullptr) return;
  Slot& slot = slots[static_cast<std::size_t>(slot_)];
  slot.start.store(0);
  slot.end.store(0);
  ::munmap(data_, mappedSize_);
  slot.taken.store(false);
}

bool GuardedMapping::Changed() const {
  return data_ != nullptr && slots[static_cast<std::size_t>(slot_)].changed.load();
}

}  // namespace kv
