#pragma once

#include "gui/controls/containers/page_container.h"

namespace qorv {

// The root of a popup: a page whose focus goes round and which no command leaves. Tab and Shift+Tab
// go in the order of the children, the arrows by their places on the screen.
class CPopupContainer final : public CPageContainer {
 public:
  explicit CPopupContainer(CElement& parent);

  // Moves the popup along `path`, then puts it at `final`.
  void Slide(const SlidePath& path, kit::Point final);
  bool IsSliding() const { return slide_.Running; }

  bool OnKey(SetupActionCode action) override;
  void OnCommand(Command command) override;

 private:
  CElement* CurrentChild();
  CElement* FindAsLaidOut(Direction direction);
  CElement* FindTowards(Command command);
  void OnAnimationStep(uint32_t id, double progress) override;
  void OnAnimationFinished(uint32_t id) override;

  CAnimation slide_;
  SlidePath slidePath_;
  kit::Point finalPosition_;
};

}  // namespace qorv
