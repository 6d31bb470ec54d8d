/*
 * Builds form sets as raw opcodes by joining small pieces with +, where Scope and the helpers like
 * it enclose what belongs inside. Five functions each cover one family of opcodes, and
 * MakeFormSets wraps each result in a form set of its own. Expressions gives a list instead, and
 * each entry becomes a separate form set. The opcodes hold string numbers that the driver hands
 * out along the way, so a driver that is to show them must have gained the same strings.
 */
#include "tests/fuzz/ifr_seeds.h"

namespace qorv::test {
namespace {

using namespace ifr;

constexpr uint16_t kEfiStore = 3;

// Puts each kind of question into the buffer store. The offsets leave room for the values: the
// 16-bit numeric at 2 takes two bytes, and the ordered list starts at 4. A new question needs a
// free identifier and a free range.
Ifr Questions(FormSetDriver& driver) {
  const StringId text = driver.Text(u"Some text");
  // Questions have a callback unless the caller passes other flags, as the password does with 0.
  const auto at = [text](uint16_t id, uint16_t offset, uint8_t flags = kCallback) {
    return Question{id, offset, flags, kBufferStore, text};
  };
  // Option 2 is suppressed while question 2, the checkbox below, holds 1. The one-of and the
  // ordered list share these options.
  const Ifr options = Option(0, 0, text) + Option(1, efi::IfrOneOfOption::kDefault, text) +
                      SuppressIf(Is(2, 1), Option(2, 0, text));
  // The numeric has the default 7 in default store 0 and 9 in default store 2, so applying the
  // other store has a visible effect.
  return OneOf(at(1, 0), options) + Checkbox(at(2, 1), efi::IfrCheckbox::kDefault) +
         Numeric<uint16_t>(at(3, 2), Default<uint16_t>(0, 7) + Default<uint16_t>(2, 9) +
                                         Op(IfrOp::Refresh, uint8_t{1})) +
         Scope(Ask(IfrOp::OrderedList, at(4, 4), uint8_t{3}, uint8_t{0}), options) +
         String(at(5, 8), 4, Op(IfrOp::Default, uint16_t{0}, IfrType::String, text)) +
         Ask(IfrOp::Date, at(6, 16), efi::IfrDateTime::kStorageNormal) +
         Ask(IfrOp::Time, at(7, 20), efi::IfrDateTime::kStorageClock) + Password(at(8, 24, 0), 8);
}

Ifr Statements(FormSetDriver& driver) {
  const StringId text = driver.Text(u"More text");
  // The configuration that the action question 11 applies: the one byte at offset 1 becomes 5.
  const StringId blocks = driver.Text(u"OFFSET=1&WIDTH=1&VALUE=5");
  // Question 12 has store 0 and no offset, so there is no variable behind its value.
  return Scope(Op(IfrOp::Subtitle, text, text, uint8_t{0}), Op(IfrOp::Text, text, text, text)) +
         Action(10, text) + Ask(IfrOp::Action, {11, 0, 0, 0, text}, blocks) +
         Op(IfrOp::ResetButton, text, text, uint16_t{2}) + Op(IfrOp::ModalTag) +
         Checkbox({12, efi::IfrQuestion::kNoOffset, 0, 0, text}, 0,
                  Op(IfrOp::RefreshId, driver.FormSetGuid)) +
         Op(IfrOp::Guid, driver.FormSetGuid, uint8_t{0}, uint16_t{1});
}

// The links run in circles: form 1 leads to form 2, and form 2 back to form 1. A walk over the
// pages therefore meets forms that it has already seen. Form 3 is greyed out at all times, yet
// links lead to it.
Ifr Links(const FormSetDriver& driver) {
  const Ifr toOthers = Ref(2) + Ref(3, uint16_t{1}) + Ref(2, uint16_t{0}, driver.FormSetGuid) +
                       Ref(1, uint16_t{0}, driver.FormSetGuid, driver.Title);
  return Form(1, toOthers) + Form(2, Ref(3) + Ref(1)) +
         GrayOutIf(Truth(true), Form(3, Checkbox({1})));
}

Ifr Stores(FormSetDriver& driver) {
  // Store 4 is spelled out by hand and ends after its attributes, without the size and name that
  // store 3 has. Questions 1 and 2 are found by name, question 4 by its offset in store 4.
  return driver.NamedStore() + EfiVarstore(kEfiStore, driver.FormSetGuid, 8, "Direct") +
         Op(IfrOp::VarstoreEfi, uint16_t{4}, driver.FormSetGuid, uint32_t{3}) +
         Op(IfrOp::DefaultStore, driver.Title, uint16_t{2}) +
         Form(1, Numeric(driver.Named(1, u"Speed", u"2a")) +
                     String(driver.Named(2, u"Host", u"00410042"), 8) +
                     Numeric<uint64_t>({.Id = 3, .Store = kEfiStore}) +
                     Numeric({.Id = 4, .Offset = 1, .Store = 4}));
}

Ifr Checks(const FormSetDriver& driver) {
  // Refers to rule 1, defined below as "question 1 equals 0". In question 1 the value 0 is thus
  // inconsistent and 9 forbids submitting, while its computed default, 3, passes both checks.
  const Ifr rule = Op(IfrOp::RuleRef, uint8_t{1});
  const auto access = [](IfrOp op) { return Op(op, kBufferStore, uint16_t{2}, IfrType::Uint8); };
  // The numbers are pairs of a value to match and its result: 0 becomes 5, and 1 becomes 6.
  const Ifr map = Scope(Op(IfrOp::Map), Number(0) + Number(5) + Number(1) + Number(6));
  return Form(1, Scope(Op(IfrOp::Rule, uint8_t{1}), Is(1, 0)) +
                     Numeric({1}, Check(IfrOp::InconsistentIf, rule, driver.Title) +
                                      Check(IfrOp::NoSubmitIf, Is(1, 9), driver.Title) +
                                      ComputedDefault(Number(3))) +
                     Scope(Op(IfrOp::DisableIf), Truth(false) + GrayOutIf(rule, Checkbox({2})))) +
         Scope(Op(IfrOp::FormMap, uint16_t{2}, driver.Title, efi::kStandardFormGuid),
               Numeric({3, 3}, Scope(Op(IfrOp::Read), access(IfrOp::Get) + map) +
                                   Scope(Op(IfrOp::Write), Op(IfrOp::This) + access(IfrOp::Set))));
}

// Operands come before their operator, as on a stack machine. The sixth entry, for example, pushes
// 2, turns it into the text "2", makes that upper case and ends with its length, 1.
std::vector<Ifr> Expressions(FormSetDriver& driver) {
  const Ifr text = Op(IfrOp::StringRef1, driver.Text(u"0x1f;a*Z"));
  const Ifr two = Op(IfrOp::Uint8, uint8_t{2});
  const auto with = [](IfrOp op) { return Op(op, uint8_t{1}); };
  std::vector<Ifr> all = {
      Op(IfrOp::EqIdId, uint16_t{1}, uint16_t{2}) + Truth(true) + Op(IfrOp::And) + Op(IfrOp::Not),
      Op(IfrOp::EqIdValList, uint16_t{1}, uint16_t{2}, uint16_t{1}, uint16_t{0}),
      Op(IfrOp::QuestionRef1, uint16_t{2}) + Op(IfrOp::Dup) + Op(IfrOp::Equal),
      Op(IfrOp::One) + Op(IfrOp::QuestionRef3, driver.Title, driver.FormSetGuid),
      Truth(false) + Op(IfrOp::Ones) + Op(IfrOp::Version) + Op(IfrOp::Conditional),
      two + with(IfrOp::ToString) + Op(IfrOp::ToUpper) + Op(IfrOp::Length),
      text + text + two + with(IfrOp::Find),
      text + text + two + with(IfrOp::Span),
      text + two + two + Op(IfrOp::Mid),
      text + text + two + Op(IfrOp::Token)};
  for (const IfrOp op : {IfrOp::QuestionRef2, IfrOp::StringRef2, IfrOp::BitwiseNot})
    all.push_back(two + Op(op));
  for (const IfrOp op : {IfrOp::ToUint, IfrOp::ToBoolean}) all.push_back(text + Op(op));
  for (const IfrOp op : {IfrOp::LessThan, IfrOp::ShiftLeft, IfrOp::Divide})
    all.push_back(Number(7) + two + Op(op));
  for (const IfrOp op : {IfrOp::Catenate, IfrOp::Match}) all.push_back(text + text + Op(op));
  return all;
}

}  // namespace

std::vector<Input> MakeFormSets(FormSetDriver& driver) {
  // Braces evaluate their items from left to right, so the strings of one function are added
  // before those of the next.
  std::vector<Input> sets = {driver.FormSet(Form(1, Questions(driver), driver.Title)),
                             driver.FormSet(Form(1, Statements(driver), driver.Title)),
                             driver.FormSet(Links(driver)), driver.FormSet(Stores(driver)),
                             driver.FormSet(Checks(driver))};
  for (const Ifr& expression : Expressions(driver)) {
    // Uses the expression twice, as the condition that hides question 1 and as the computed
    // default of question 2, so its result serves both as a truth and as a value. Expressions may
    // name questions 1 and 2, so the form has both.
    sets.push_back(driver.FormSet(Form(
        1, SuppressIf(expression, Numeric({1})) + String({2, 2}, 4, ComputedDefault(expression)))));
  }
  return sets;
}

}  // namespace qorv::test
