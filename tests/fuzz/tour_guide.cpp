#include "tests/fuzz/tour_guide.h"

#include <sanitizer/common_interface_defs.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

// The linker's names for the ends of the fuzzer's coverage counters; null in any other build.
extern uint8_t gFirstCounter[] asm("__start___sancov_cntrs") __attribute__((weak));
extern uint8_t gEndOfCounters[] asm("__stop___sancov_cntrs") __attribute__((weak));

namespace qorv::test {
namespace {

constexpr size_t kLongestInput = 1 << 20;
// Processor time, so that a busy machine is not taken for a hang.
constexpr rlim_t kSecondsUntilHang = 60;

MutableByteSpan Counters() { return {gFirstCounter, gEndOfCounters}; }

void Await(sem_t& signal) {
  while (sem_wait(&signal) != 0) continue;
}

// The child does not outlive its parent.
pid_t Fork() {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) std::abort();
  if (child == 0) prctl(PR_SET_PDEATHSIG, SIGKILL);
  return child;
}

void ReportHang(int) {
  std::fputs("ERROR: the tour hangs\n", stderr);
  __sanitizer_print_stack_trace();
  _exit(EXIT_FAILURE);
}

}  // namespace

// In shared memory. A copy of the counters follows it.
struct TourGuide::Mailbox {
  MutableByteSpan Counts() { return {reinterpret_cast<uint8_t*>(this + 1), Counters().size()}; }

  sem_t Posted;
  sem_t Answered;
  int Outcome;
  size_t InputSize;
  uint8_t Input[kLongestInput];
};

TourGuide::TourGuide(const std::function<void(ByteSpan)>& tour)
    : mailbox_(
          static_cast<Mailbox*>(mmap(nullptr, sizeof(Mailbox) + Counters().size(),
                                     PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))) {
  constexpr int kBetweenProcesses = 1;
  sem_init(&mailbox_->Posted, kBetweenProcesses, 0);
  sem_init(&mailbox_->Answered, kBetweenProcesses, 0);
  if (Fork() == 0) Serve(tour);
}

void TourGuide::Serve(const std::function<void(ByteSpan)>& tour) {
  std::ranges::fill(Counters(), 0);
  for (;;) {
    Await(mailbox_->Posted);
    const pid_t child = Fork();
    if (child == 0) {
      const rlimit limit{kSecondsUntilHang, RLIM_INFINITY};
      setrlimit(RLIMIT_CPU, &limit);
      std::signal(SIGXCPU, ReportHang);
      tour(std::vector(mailbox_->Input, mailbox_->Input + mailbox_->InputSize));
      CopyBytes(mailbox_->Counts(), Counters());
      _exit(EXIT_SUCCESS);
    }
    while (waitpid(child, &mailbox_->Outcome, 0) != child) continue;
    sem_post(&mailbox_->Answered);
  }
}

bool TourGuide::Lead(ByteSpan input) {
  mailbox_->InputSize = CopyBytes(mailbox_->Input, input);
  sem_post(&mailbox_->Posted);
  Await(mailbox_->Answered);
  std::ranges::transform(Counters(), mailbox_->Counts(), Counters().begin(), std::ranges::max);
  return mailbox_->Outcome == 0;
}

}  // namespace qorv::test
