#pragma once

#include "gui/runtime/animation.h"
#include "gui/runtime/application.h"

namespace qorv {

// Advances the registered animations once in every pass, for as long as any of them runs.
class CAnimationManager final : public INotificationClient {
 public:
  static constexpr size_t kSlotCount = 400;

  CAnimationManager();

  // The animation's slot, or `kNoSlot` when all are taken by others.
  int Register(CAnimation& animation) { return slots_.Add(animation); }
  void Unregister(CAnimation& animation);

  void Notify(GuiNotification code, uint32_t argument) override;

 private:
  void Advance(size_t slot, uint64_t now);
  void Finish(size_t slot);

  SlotTable<CAnimation, kSlotCount> slots_;
  // The animations whose handlers are running. One that is destroyed meanwhile leaves this table.
  std::array<CAnimation*, kSlotCount> advancing_{};
};

CAnimationManager& GetAnimationManager();

}  // namespace qorv
