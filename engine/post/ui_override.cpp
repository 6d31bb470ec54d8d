#include "engine/post/ui_override.h"

#include <vector>

#include "engine/boot/boot_options.h"
#include "engine/post/post_state.h"
#include "engine/screen/bgrt.h"
#include "engine/startup/entry.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/language_table.h"
#include "platform/handles.h"

namespace qorv {
namespace {

PostUiOverrideProtocol* gPostUiOverride = nullptr;

// The LanguageTable in a form that another module can read.
std::vector<SharedLanguageEntry> gLanguages;
const SharedLanguageEntry* gFirstLanguage = nullptr;
size_t gLanguageCount = 0;
uint8_t gReservedFlag = 0;

void MirrorLanguageTable() {
  gLanguages.clear();
  for (const LanguageEntry& language : LanguageTable) {
    gLanguages.push_back(
        {language.Code.c_str(), language.WideCode.c_str(), language.Name.c_str(), language.NameId});
  }
  gFirstLanguage = gLanguages.data();
  gLanguageCount = gLanguages.size();
}

struct SharedItem {
  SharedEngineItem Item;
  void* First;
  void* Second;
};

constexpr SharedItem kSharedItems[] = {
    {SharedEngineItem::StringsHandle, &gSetupHiiHandle, nullptr},
    {SharedEngineItem::Languages, &gFirstLanguage, &gLanguageCount},
    {SharedEngineItem::GraphicsOutput, &gPostGraphicsOutput, nullptr},
    {SharedEngineItem::BootFlowState, nullptr, &gBootFlowState},
    {SharedEngineItem::QuietBoot, nullptr, &gPostQuietBoot},
    {SharedEngineItem::ReservedFlag, nullptr, &gReservedFlag},
    {SharedEngineItem::UnusedBootOptionNumber, nullptr, &gUnusedBootOptionNumber},
    {SharedEngineItem::UnusedDriverOptionNumber, nullptr, &gUnusedDriverOptionNumber},
    {SharedEngineItem::BgrtTable, nullptr, &gBgrtTable},
    {SharedEngineItem::BgrtTableKey, nullptr, &gBgrtTableKey},
};

}  // namespace

PostUiOverrideProtocol* LocatePostUiOverride() {
  if (gPostUiOverride == nullptr) gPostUiOverride = LocateProtocol<PostUiOverrideProtocol>();
  if (gPostUiOverride == nullptr) return nullptr;

  MirrorLanguageTable();
  Status status = Status::Success;
  for (const SharedItem& shared : kSharedItems) {
    status = gPostUiOverride->ShareItem(shared.Item, true, shared.First, shared.Second);
  }
  IgnoreStatus(gPostUiOverride->Initialize(gImageHandle, gSystemTable));
  return Succeeded(status) ? gPostUiOverride : nullptr;
}

}  // namespace qorv
