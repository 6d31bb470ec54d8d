// An add-in card's driver that uses all that a form browser offers. It logs what it is told as
// "form_driver: ...". When the variable "FormDriverSendsForm" exists, it opens setup by itself.

#include "platform/efi/runtime_services.h"
#include "platform/event.h"
#include "platform/status_code.h"
#include "platform/variable.h"
#include "tests/support/form_set_driver.h"

namespace qorv::test {
namespace {

using namespace ifr;
using efi::BrowserAction;
using efi::BrowserActionRequest;

constexpr Guid kCardGuid = "7E1B4C52-0A6D-4F39-B8C4-52D90E7A3101"_guid;
constexpr Guid kModuleGuid = "7E1B4C52-0A6D-4F39-B8C4-52D90E7A3102"_guid;
constexpr Guid kCounterGroup = "7E1B4C52-0A6D-4F39-B8C4-52D90E7A3103"_guid;
constexpr Variable kSettings{u"FormDriverSettings", kCardGuid};
constexpr Variable kSendsForm{u"FormDriverSendsForm", kCardGuid};

enum QuestionId : uint16_t {
  kLevel = 1,
  kChannel,
  kCounter,
  kCount,
  kPlugModule,
  kUnplugModule,
  kGrowForm,
  kExtra,
  kNotes,
  kFirstRequest = 0x100,  // plus the request
};
enum Offset : uint16_t { kLevelOffset, kCounterOffset, kExtraOffset, kNotesOffset };
constexpr uint8_t kRefusedLevel = 13;
constexpr uint8_t kHighestLevel = 50;

// A prompt that wraps in its row, and is also a help text longer than the help area.
constexpr char16_t kNotesPrompt[] =
    u"Keep notes on the card: a switch whose prompt is long enough to wrap onto a second line of "
    u"its row. As a help text it goes on for more lines than the help area shows at once, so that "
    u"the rest has to be scrolled into view. The card keeps the notes in its own memory, which "
    u"holds them while the machine is switched off. It writes them when the switch is on and the "
    u"machine starts, and it reads them again whenever a program asks for them. Switching it off "
    u"leaves the notes that are kept as they are. A program that reads them gets them in the "
    u"order in which they were written, the oldest first, and each with the time at which the "
    u"card took it. The last line of this help says that it ends.";

constexpr const char* kActionNames[] = {"changing", "changed", "retrieve", "open", "close"};
constexpr const char16_t* kRequestPrompts[] = {
    u"Request reset",     u"Request submit", u"Request exit", u"Submit and leave",
    u"Discard and leave", u"Apply",          u"Discard",
};

class Card {
 public:
  Status Start() {
    const Ifr tooHigh = Op(IfrOp::This) + Number(kHighestLevel) + Op(IfrOp::GreaterThan);
    statements_ = Numeric({kLevel, kLevelOffset, kCallback, kBufferStore, card_.Text(u"Level")},
                          Check(IfrOp::InconsistentIf, tooHigh,
                                card_.Text(u"The card has no level that high."))) +
                  Numeric(card_.Named(kChannel, u"Channel", u"05")) +
                  Numeric({kCounter, kCounterOffset, 0, kBufferStore, card_.Text(u"Counter")},
                          Op(IfrOp::RefreshId, kCounterGroup)) +
                  Action(kCount, card_.Text(u"Count")) +
                  Action(kPlugModule, card_.Text(u"Plug the module in")) +
                  Action(kUnplugModule, card_.Text(u"Unplug the module")) +
                  Action(kGrowForm, card_.Text(u"Grow the form"));
    for (uint16_t request = 1; const char16_t* prompt : kRequestPrompts) {
      statements_ += Action(kFirstRequest + request++, card_.Text(prompt));
    }
    statements_ += Checkbox({kNotes, kNotesOffset, 0, kBufferStore, card_.Text(kNotesPrompt)});
    extra_ = Checkbox({kExtra, kExtraOffset, 0, kBufferStore, card_.Text(u"Extra")});

    if (Buffer stored; Succeeded(kSettings.Read(stored))) CopyBytes(card_.Stored, stored);
    card_.OnCallback = [this](const FormSetDriver::Call& call) { return Answer(call); };
    card_.OnRoute = [this] {
      DebugPrint("form_driver: stored level %d channel %s\n", card_.Stored[kLevelOffset],
                 card_.NamedValues[0].Digits);
      const Status status = kSettings.Write(card_.Stored, efi::kStoredBoot);
      // What it could not store, it does not keep either.
      if (Buffer stored; Failed(status) && Succeeded(kSettings.Read(stored)))
        CopyBytes(card_.Stored, stored);
      return status;
    };
    return card_.Install(card_.NamedStore() + Form(1, statements_));
  }

  void SendForm() {
    const auto* browser = LocateProtocol<efi::FormBrowser2Protocol>();
    auto request = BrowserActionRequest::Reset;
    const Status status =
        browser->SendForm(browser, &card_.Handle, 1, &kCardGuid, 0, nullptr, &request);
    DebugPrint("form_driver: SendForm: %r, request %d\n", status, request);
  }

 private:
  Status Answer(const FormSetDriver::Call& call) {
    if (call.QuestionId == kLevel) {
      DebugPrint("form_driver: %a level %d\n", kActionNames[ToUnderlying(call.Action)],
                 call.Value.U8);
      return call.Action == BrowserAction::Changing && call.Value.U8 == kRefusedLevel
                 ? Status::AccessDenied
                 : Status::Success;
    }
    if (call.Action != BrowserAction::Changed) return Status::Unsupported;
    DebugPrint("form_driver: action %x\n", call.QuestionId);
    switch (call.QuestionId) {
      case kCount: ++card_.Stored[kCounterOffset]; return SignalEventGroup(kCounterGroup);
      case kPlugModule:
        return module_.Install(Form(1, Checkbox({.Id = 1, .Prompt = module_.Title})));
      case kUnplugModule: return module_.Remove();
      case kGrowForm: return card_.Update(card_.NamedStore() + Form(1, extra_ + statements_));
      default:
        call.Request = static_cast<BrowserActionRequest>(call.QuestionId - kFirstRequest);
        return Status::Success;
    }
  }

  FormSetDriver card_{kCardGuid, u"Test card"};
  FormSetDriver module_{kModuleGuid, u"Test module"};
  Ifr statements_;
  Ifr extra_;
};

}  // namespace

extern "C" Status FormDriverMain(efi::Handle) {
  static Card card;
  RETURN_IF_ERROR(card.Start());
  if (kSendsForm.Exists()) card.SendForm();
  return Status::Success;
}

}  // namespace qorv::test
