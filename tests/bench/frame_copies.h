// Drawing is measured in multiples of one copy of the frame, taken in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "gui/runtime/element.h"
#include "gui/runtime/scale.h"

namespace qorv::test {

inline constexpr size_t kFramePixels = kGuiDesignWidth * kGuiDesignHeight;

inline void FrameCopy(benchmark::State& state) {
  std::vector<kit::Pixel> from(kFramePixels, 1);
  std::vector<kit::Pixel> to(kFramePixels);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kFramePixels * sizeof(kit::Pixel));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(FrameCopy)->MinTime(0.02)->Repetitions(60);

inline void MarkAllDirty(CElement& element) {
  element.MarkLayoutDirty();
  for (CElement& child : element.Children()) MarkAllDirty(child);
}

// Keeps each benchmark's best repetition, which is the least disturbed by other work.
class BestTimes final : public benchmark::ConsoleReporter {
 public:
  BestTimes() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    if (runs.front().run_type == Run::RT_Aggregate) return ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      times_[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
  }

  // In nanoseconds.
  double Best(const std::string& name) const { return std::ranges::min(times_.at(name)); }
  double InCopies(const std::string& name) const { return Best(name) / Best("FrameCopy"); }

 private:
  std::map<std::string, std::vector<double>> times_;
};

}  // namespace qorv::test
