#pragma once

#include "platform/efi/system_table.h"
#include "platform/protocols/post_manager.h"

namespace qorv {

// The parts of the engine's state that an override is given the addresses of.
enum class SharedEngineItem : uint32_t {
  StringsHandle = 0,
  Languages = 3,
  GraphicsOutput = 4,
  BootFlowState = 5,
  QuietBoot = 6,
  ReservedFlag = 7,
  UnusedBootOptionNumber = 8,
  UnusedDriverOptionNumber = 9,
  BgrtTable = 12,
  BgrtTableKey = 13,
};

// SharedEngineItem::Languages gives the addresses of a pointer to these and of their count.
struct SharedLanguageEntry {
  const char* Code;
  const char16_t* WideCode;
  const char16_t* Name;
  StringId NameId;
};
static_assert(sizeof(SharedLanguageEntry) == 32);

enum class PasswordPromptKind : uint32_t { AtPost, BeforeSetup };

// Another module's popups, which the engine uses in place of its own text-mode ones.
struct PostUiOverrideProtocol {
  static constexpr Guid kGuid = "113FD31A-BE8B-418B-B034-7EAFE5C60C99"_guid;
  using Engine = PostManagerProtocol;

  decltype(Engine::OpenPostMessageBox) OpenMessageBox;
  decltype(Engine::StartProgressBar) StartProgressBar;
  decltype(Engine::StepProgressBar) StepProgressBar;
  decltype(Engine::GetBootFlowPhase) GetBootFlowPhase;
  decltype(Engine::OpenPostInfoBox) OpenInfoBox;
  decltype(Engine::OpenPostMenu) OpenMenu;
  decltype(Engine::OpenPostMessageBoxEx) OpenMessageBoxEx;
  decltype(Engine::OpenPostProgressBox) OpenProgressBox;
  decltype(Engine::OpenPostTextEntryBox) OpenTextEntryBox;
  Status(EFIAPI* ReadPassword)(char16_t* text, size_t maximum, size_t column, size_t row,
                               uint64_t reserved);
  void(EFIAPI* ShowPopupFrame)(StringId title, size_t width, size_t* column, size_t* row);
  void(EFIAPI* ShowPopupMessage)(size_t width, StringId text, size_t column, size_t row,
                                 bool waitForEnter);
  Status(EFIAPI* Initialize)(efi::Handle image, efi::SystemTable* systemTable);
  void* Reserved;
  Status(EFIAPI* ShareItem)(SharedEngineItem item, bool fromEngine, void* first, void* second);
  // The access level that was granted; 0 for none.
  uint32_t(EFIAPI* PromptForPassword)(PasswordPromptKind kind, uint32_t* attempts,
                                      uint64_t reserved);
};
static_assert(offsetof(PostUiOverrideProtocol, PromptForPassword) == 15 * sizeof(void*));

}  // namespace qorv
