// parse_growth: what parsing ten times the questions costs, as a multiple.

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/variables/setup_data.h"
#include "forms/form_data.h"
#include "platform/assert.h"
#include "tests/firmware/firmware.h"
#include "tests/support/form_set_driver.h"

namespace qorv::test {
namespace {

using namespace ifr;

constexpr int kFewQuestions = 500;
constexpr int kManyQuestions = 5000;
constexpr int kQuestionsInForm = 25;
constexpr int kRepetitions = 200;

Ifr QuestionNumber(uint16_t id) {
  const Question question{id, static_cast<uint16_t>(id % FormSetDriver::kStoreSize)};
  switch (id % 3) {
    case 0: return Numeric(question, Default(0, 1) + Check(IfrOp::InconsistentIf, Is(id, 0)));
    case 1:
      return SuppressIf(Is(id - 1, 0),
                        OneOf(question, Option(0, efi::IfrOneOfOption::kDefault) + Option(1)));
    default: return GrayOutIf(Is(id - 1, 0), Checkbox(question, efi::IfrCheckbox::kDefault));
  }
}

// Each form links to the next.
Ifr FormsWith(int questionCount) {
  Ifr forms;
  for (int form = 0; form < questionCount / kQuestionsInForm; ++form) {
    Ifr statements = Ref(form + 2);
    for (int i = 1; i <= kQuestionsInForm; ++i)
      statements += QuestionNumber(form * kQuestionsInForm + i);
    forms += Form(form + 1, statements);
  }
  return forms;
}

// The fastest run is the one that the machine disturbed least.
double MicrosecondsToParse(FormSetDriver& driver, int questionCount) {
  QORV_ASSERT(Succeeded(driver.Install(FormsWith(questionCount))));
  auto best = std::chrono::steady_clock::duration::max();
  for (int i = 0; i < kRepetitions; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const Status status = ParseAllFormSets();
    best = std::min(best, std::chrono::steady_clock::now() - start);
    QORV_ASSERT(Succeeded(status) && gControlData.size() > static_cast<size_t>(questionCount));
    FreeFormData();
  }
  QORV_ASSERT(Succeeded(driver.Remove()));
  return std::chrono::duration<double, std::micro>(best).count();
}

}  // namespace
}  // namespace qorv::test

int main() {
  using namespace qorv;
  using namespace qorv::test;
  InstallFirmware();
  std::vector<uint8_t> setupData = ReadHostFile(BuildPath("generated/board/setup_data.bin"));
  QORV_ASSERT(Succeeded(ParseSetupDataHeader(setupData)));

  FormSetDriver driver("5D0C7A31-92E4-4B6F-8A10-3C7E55B1D0BE"_guid);
  const double few = MicrosecondsToParse(driver, kFewQuestions);
  const double many = MicrosecondsToParse(driver, kManyQuestions);
  std::printf("Parsing %d questions takes %.0f us, and %d take %.0f us.\n", kFewQuestions, few,
              kManyQuestions, many);
  std::printf("parse_growth %.2f\n", many / few);
}
