#include "forms/conditions.h"
#include "forms/expressions/evaluator.h"
#include "tests/forms/forms_fixture.h"

namespace qorv::test {
namespace {

class Expressions : public FormsTest {
 protected:
  Ifr Str(std::u16string_view text) { return Op(IfrOp::StringRef1, device.Text(text)); }

  // Such as "7", "true", "'text'", "none" or the failure.
  static std::string Evaluate(const SetupControlRecord& control) {
    ExpressionValue value;
    if (const Status status = EvaluateIfrExpression(control.Condition, control, value);
        Failed(status))
      return std::string(StatusName(status));
    if (value.Type == IfrType::Boolean) return value.IsTrue() ? "true" : "false";
    if (value.Type == IfrType::String)
      return "'" + Narrow(value.GetText(control.Handle).value()) + "'";
    return value.IsNumber() ? std::to_string(value.Number) : "none";
  }
};

TEST_F(Expressions, Operators) {
  FormSetDriver other(kOtherGuid, kPciDevicePath);
  other.Stored[0] = 44;
  ASSERT_OK(other.Install(Form(1, Numeric({1}))));
  const StringId otherPath = device.Text(kPciDevicePathText);
  const auto n = Number;
  const auto with = [](IfrOp op, uint8_t operand) { return Op(op, operand); };
  const std::string ones = std::to_string(UINT64_MAX);

  const std::pair<Ifr, std::string> cases[] = {
      {Is(1, 3), "true"},
      {Is(404, 0), "true"},
      {Op(IfrOp::EqIdId, uint16_t{1}, uint16_t{2}), "false"},
      {Op(IfrOp::EqIdValList, uint16_t{2}, uint16_t{2}, uint16_t{1}, uint16_t{0x0504}), "true"},
      {Op(IfrOp::QuestionRef1, uint16_t{2}), "1284"},
      {n(0x10001) + Op(IfrOp::QuestionRef2), "Not Found"},
      {n(1) + Op(IfrOp::QuestionRef3), "3"},
      {n(1) + Op(IfrOp::QuestionRef3, kNoString, kOtherGuid), "44"},
      {n(1) + Op(IfrOp::QuestionRef3, otherPath), "44"},
      {n(1) + Op(IfrOp::QuestionRef3, StringId{999}), "none"},
      {Op(IfrOp::This), "3"},
      {Scope(Truth(true),
             Truth(false) + Op(IfrOp::Or) + Truth(true) + Op(IfrOp::And) + Op(IfrOp::Not)),
       "false"},
      {n(1) + Op(IfrOp::Not), "Invalid Parameter"},
      {n(1) + n(2), "Invalid Parameter"},
      {Op(IfrOp::Add), "Access Denied"},
      {n(5) + n(7) + Op(IfrOp::Subtract), std::to_string(UINT64_MAX - 1)},
      {n(1ULL << 63) + n(0) + Op(IfrOp::GreaterThan), "false"},
      {n(2) + n(2) + Op(IfrOp::LessEqual), "true"},
      {n(3) + n((1ULL << 32) + 2) + Op(IfrOp::Multiply), "6"},
      {n(7) + n(2) + Op(IfrOp::Divide) + n(2) + Op(IfrOp::Modulo), "1"},
      {n(7) + n(1ULL << 32) + Op(IfrOp::Divide), "Invalid Parameter"},
      {n(7) + n(0) + Op(IfrOp::Modulo), "Invalid Parameter"},
      {n(1) + n(66) + Op(IfrOp::ShiftLeft) + Op(IfrOp::Dup) + Op(IfrOp::BitwiseNot) +
           Op(IfrOp::BitwiseOr),
       ones},
      {Truth(false) + Op(IfrOp::One) + Op(IfrOp::Version) + Op(IfrOp::Conditional), "561"},
      {Op(IfrOp::Undefined) + Op(IfrOp::Zero) + Op(IfrOp::Equal), "Invalid Parameter"},
      {with(IfrOp::RuleRef, 1) + n(1) + Op(IfrOp::Add), "4"},
      {with(IfrOp::RuleRef, 2), "Invalid Parameter"},
      {Str(u"abc") + Str(u"abd") + Op(IfrOp::LessThan), "true"},
      {Str(u"abc") + n(1) + Op(IfrOp::Equal), "Invalid Parameter"},
      {Str(u"aB") + Op(IfrOp::ToUpper) + Str(u"Cd") + Op(IfrOp::ToLower) + Op(IfrOp::Catenate),
       "'ABcd'"},
      {n(999) + Op(IfrOp::StringRef2) + Op(IfrOp::Length), "0"},
      {Str(u"true") + Op(IfrOp::ToBoolean), "true"},
      {Str(u"True") + Op(IfrOp::ToBoolean), "none"},
      {Str(u"at 0x1f!") + Op(IfrOp::ToUint), "31"},
      {Str(u"31") + Op(IfrOp::ToUint), "0"},
      {Str(u"0x11112222333344445") + Op(IfrOp::ToUint), "Buffer Too Small"},
      {Op(IfrOp::Ones) + with(IfrOp::ToString, 0), "'-1'"},
      {n(255) + with(IfrOp::ToString, 3), "'FF'"},
      {n(255) + with(IfrOp::ToString, 4), "Unsupported"},
      {Str(u"a*c") + Str(u"ABBC") + Op(IfrOp::Match), "true"},
      {Str(u"abcB") + Str(u"b") + n(2) + with(IfrOp::Find, 1), "3"},
      {Str(u"abc") + Str(u"b") + n(5) + with(IfrOp::Find, 0), ones},
      {Str(u"abcd") + n(1) + Op(IfrOp::Ones) + Op(IfrOp::Mid), "'bcd'"},
      {Str(u"a;;b;c") + Str(u";") + n(2) + Op(IfrOp::Token), "'b'"},
      {Str(u"a;b") + Str(u"") + Op(IfrOp::Ones) + Op(IfrOp::Token), "''"},
      {Str(u"ab12") + Str(u"09") + n(0) + with(IfrOp::Span, 0), "2"},
      {Str(u"ab") + Str(u"az") + n(0) + with(IfrOp::Span, 1), "2"},
  };
  Ifr questions;
  for (const auto& [expression, result] : cases) questions += SuppressIf(expression, Numeric({1}));
  device.Stored = {3, 4, 5};
  device.Stored.resize(FormSetDriver::kStoreSize);
  EnterWith(Form(1, questions + Scope(with(IfrOp::Rule, 1), Op(IfrOp::This)) +
                        Scope(with(IfrOp::Rule, 2), with(IfrOp::RuleRef, 2))) +
            Form(2, Numeric<uint16_t>({2, 1})));

  const StringId lastString = AddHiiString(device.Handle, u"");
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(Evaluate(PageControls(Page(1))[i]), cases[i].second) << "case " << i;
  EXPECT_EQ(ToUnderlying(AddHiiString(device.Handle, u"")), ToUnderlying(lastString) + 1)
      << "evaluating must add no strings";
}

TEST_F(Expressions, OnlyTheEnclosingConditionsCount) {
  const Ifr yes = Truth(true), no = Truth(false), broken = Op(IfrOp::Add);
  const auto box = [](uint16_t id) { return Checkbox({id}); };
  const Ifr inSubtitle =
      Scope(Op(IfrOp::Subtitle, uint32_t{0}, uint8_t{0}), GrayOutIf(yes, box(7)));
  EnterWith(Form(1, GrayOutIf(yes, SuppressIf(yes, box(1)) + box(2)) +
                        SuppressIf(no, GrayOutIf(yes, box(3)) + SuppressIf(yes, {}) + box(4) +
                                           inSubtitle) +
                        SuppressIf(broken, box(5)) +
                        Scope(Op(IfrOp::DisableIf), yes + GrayOutIf(yes, box(6)))) +
            GrayOutIf(yes, SuppressIf(yes, Form(2, box(8))) + Form(3, box(9))) + Form(4, box(10)));
  std::vector<ConditionResult> results;
  for (uint16_t id = 1; id <= 10; ++id) results.push_back(EvaluateControlConditions(Control(id)));
  EXPECT_THAT(results,
              ElementsAre(CONDITION_SUPPRESS, CONDITION_GRAYOUT, CONDITION_GRAYOUT, CONDITION_NONE,
                          CONDITION_NONE, CONDITION_SUPPRESS, CONDITION_GRAYOUT, CONDITION_SUPPRESS,
                          CONDITION_GRAYOUT, CONDITION_NONE));
}

TEST_F(Expressions, ChecksSeeTheirOwnQuestionAndShowTheirMessage) {
  EnterWith(Form(1, Numeric({1}, Check(IfrOp::InconsistentIf,
                                       Op(IfrOp::This) + Number(9) + Op(IfrOp::GreaterThan),
                                       device.Text(u"Too large")))) +
            Form(2, String({2, 2}, 4,
                           Check(IfrOp::NoSubmitIf, Op(IfrOp::This) + Str(u"no") + Op(IfrOp::Equal),
                                 device.Text(u"Not that")))));
  EXPECT_FALSE(CheckPageInconsistency(Page(1)));
  EXPECT_FALSE(CheckNoSubmit());
  Set(1, 10);
  EXPECT_TRUE(CheckPageInconsistency(Page(1)));
  EXPECT_FALSE(CheckNoSubmit());
  Set(2, 'o' << 16 | 'n');
  EXPECT_TRUE(CheckNoSubmit());
  EXPECT_THAT(gPopups, ElementsAre("Inconsistency error: Too large", "Submit error: Not that"));
}

TEST_F(Expressions, AFormMapReadsAndWritesThroughExpressions) {
  const auto storage = [](IfrOp op, uint16_t offset) {
    return Op(op, kBufferStore, offset, IfrType::Uint8);
  };
  const Ifr read = Op(IfrOp::Read) +
                   Scope(storage(IfrOp::Get, 8),
                         Scope(Op(IfrOp::Map), Number(1) + Number(10) + Number(2) + Number(20)));
  const Ifr write = Op(IfrOp::Write) +
                    Scope(Op(IfrOp::This), Number(1) + Op(IfrOp::Add) + storage(IfrOp::Set, 9));
  EnterWith(Scope(
      Op(IfrOp::FormMap, uint16_t{1}, kNoString, kOtherGuid, device.Title, efi::kStandardFormGuid),
      Numeric({1}, read + write) + Numeric({2, 8}) + Numeric({3, 9})));
  for (const uint64_t source : {2, 7}) {  // 7 has no match and changes nothing
    Set(2, source);
    EvaluateControlConditions(Control(1));
    EXPECT_EQ(Value(1), 20);
    EXPECT_EQ(Value(3), 21);
  }
}

}  // namespace
}  // namespace qorv::test
