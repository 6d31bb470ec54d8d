/*
 * Turns one seeded generator into keystrokes and tablet gestures. An action first draws its kind
 * from a percentage, then a key by weight or a target among the texts on the screen, and returns a
 * description of what it queued. All choices share the generator, so the same seed repeats a run
 * as long as the screens are the same too.
 */
#include "tests/system/random_user.h"

#include "platform/format.h"
#include "setupapp/model/screen.h"
#include "tests/firmware/display.h"

namespace qorv::test {
namespace {

using enum ScanCode;

struct WeightedKey {
  Keystroke Key;
  int Weight;
};

// clang-format off
constexpr WeightedKey kKeys[] = {
    {Down, 60}, {Up, 25}, {Left, 12}, {Right, 16}, {kEnter, 55}, {kEscape, 16}, {kTab, 16},
    {{efi::kCharTab, efi::kLeftShift}, 4}, {kBackspace, 4}, {Delete, 3}, {Insert, 1},
    {Home, 3}, {End, 4}, {PageUp, 3}, {PageDown, 4}, {u'+', 6}, {u'-', 6}, {u' ', 4},
    {u'0', 3}, {u'1', 4}, {u'9', 3}, {u'.', 1}, {u'a', 4}, {u'%', 1}, {u'\\', 1}, {u'語', 1},
    {F1, 1}, {F2, 2}, {{F2, efi::kLeftControl}, 1}, {F3, 2}, {F4, 1}, {F5, 1}, {F6, 1},
    {F7, 2}, {F8, 1}, {F9, 1}, {F10, 1}, {F11, 1}, {F12, 1}};
// clang-format on

}  // namespace

Keystroke RandomUser::AnyKey() {
  int total = 0;
  for (const WeightedKey& key : kKeys) total += key.Weight;
  const WeightedKey* key = kKeys;
  // Walks down the table, using up the draw: 70 is past Down's 60, which leaves 10, and that falls
  // within Up's 25. A draw below the total cannot run off the end.
  for (int rest = Below(total); rest >= key->Weight; ++key) rest -= key->Weight;
  return key->Key;
}

// Braces guarantee that the left number is drawn first, which keeps a seed repeatable.
kit::Point RandomUser::AnyPoint() { return {Below(Screen().Width), Below(Screen().Height)}; }

kit::Point RandomUser::AnyTarget() {
  std::vector<SeenText> seen = gShownScreen ? ReadScreen(*gShownScreen) : std::vector<SeenText>();
  std::erase_if(seen, [](const SeenText& text) {
    return !text.InView || text.Role == TextRole::Other || text.Bounds.IsEmpty();
  });
  // The test for an empty list must come first, as Below cannot take a limit of 0. One time in
  // three, the target is any point at all.
  if (seen.empty() || Below(3) == 0) return AnyPoint();
  const kit::Rect box = seen[Below(seen.size())].Bounds;
  return {box.Left + Below(box.Width()), box.Top + Below(box.Height())};
}

std::string RandomUser::Act() {
  const int percent = Below(100);
  if (percent < 65) {
    const Keystroke key = AnyKey();
    QueueKey(key);
    return Utf8(Format(u"key %x/%x", ToUnderlying(key.Key.Scan), int{key.Key.Character}));
  }
  const kit::Point at = AnyTarget();
  const char* gesture = "click";
  if (percent < 88) {
    tablet_.Click(at.X, at.Y);
  } else if (percent < 90) {
    gesture = "right click";
    tablet_.Click(at.X, at.Y, HidButton::Secondary);
  } else if (percent < 92) {
    gesture = "double click";
    tablet_.Click(at.X, at.Y);
    tablet_.Click(at.X, at.Y);
  } else if (percent < 95) {
    gesture = "drag";
    const kit::Point to = AnyTarget();
    tablet_.Drag(at.X, at.Y, to.X, to.Y);
  } else if (percent < 97) {
    // Keys then arrive with the button down.
    gesture = "press";
    tablet_.MoveTo(at.X, at.Y);
    tablet_.Press();
  } else {
    gesture = "wheel";
    tablet_.MoveTo(at.X, at.Y);
    // Turns by -3 to 3 notches, 0 included.
    tablet_.TurnWheel(static_cast<int8_t>(Below(7) - 3));
  }
  return Utf8(Format(u"%a at %d,%d", gesture, at.X, at.Y));
}

Duration RandomUser::Pause() { return Below(50) == 0 ? 1500ms : 5ms * (1 + Below(12)); }

}  // namespace qorv::test
