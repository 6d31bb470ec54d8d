#include "setupapp/quick_note/quick_note.h"

#include <array>

#include "generated/image_ids.h"
#include "generated/string_ids.h"
#include "platform/text.h"
#include "platform/variable.h"
#include "setupapp/dialogs/message_box.h"
#include "setupapp/main_screen/main_screen.h"
#include "setupapp/model/modal.h"
#include "setupapp/model/screen.h"
#include "setupapp/theme/dialog_parts.h"

namespace qorv {
namespace {

constexpr Variable kMyNote{u"MyNote", "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid};
constexpr uint16_t kLongestNote = 511;
using NoteRecord = std::array<char16_t, kLongestNote + 1>;

enum class Part { Text = 132 };

GuiNodeRecord* gQuickNoteWindow;

GuiNodeRecord& TextNode() { return NodeNamed(*gQuickNoteWindow, Part::Text); }

void ClearQuickNote() {
  SetNodeText(TextNode(), u"");
  ApplyNodeStates(TextNode());
}

void SaveQuickNote() {
  NoteRecord record{};
  // The text area has handed its text over, since the focus is on the button.
  const auto* text = std::get_if<std::u16string>(&TextNode().Control->GetData());
  if (text) CopyText(record, *text);
  if (ReportOutcome(kMyNote.Update(BytesOf(record), efi::kStoredRuntime), StringId::NoteNotSaved)) {
    CloseDialog();
  }
}

// clang-format off
ScreenRecord QuickNoteTable() {
  return Popup().Holding(
      Plate(theme::kShade, FullScreen()),
      Plate(theme::kLine, Area(298, 96, 428, 495)),
      Plate(theme::kSurface, Area(300, 96, 424, 493)),
      Plate(theme::kAccent, Area(298, 95, 428, 2)),
      Picture(ImageId::QuickNoteIconLit, At(318, 112), PictureSize(22, 22)),
      Label(StringId::QuickNoteTitle, Area(348, 107, 330, 32), style::kTitle, style::kMiddle),
      Plate(theme::kSunken, Area(316, 146, 392, 362)),
      ScreenRecord(ControlClassCode::TextArea, Area(316, 154, 392, 350), style::kBody, Set(Attribute::TextX, 12))
          .Showing(std::u16string())
          .Accepting(ValueStorage::String, [] { return ControlValue(TextLimits{0, kLongestNote}); })
          .Selectable()
          .Named(Part::Text),
      Label(StringId::NoteKeyHint, Area(316, 513, 392, 22), style::kCaption),
      DialogButton(StringId::ClearAll, ClearQuickNote, 388, 540).Styled(Width(150)),
      DialogButton(StringId::NoteSaveAndExit, SaveQuickNote, 548, 540).Styled(Width(160)),
      SymbolButton(ImageId::CloseIcon, ImageId::CloseIconLit, CloseDialog, At(682, 110), PictureSize(26, 26)));
}
// clang-format on

}  // namespace

void BuildQuickNoteWindow() { BuildScreen(gQuickNoteWindow, QuickNoteTable()); }

void ShowQuickNoteWindow() {
  SetNodeText(TextNode(), Utf16FromBytes(kMyNote.Value()).substr(0, kLongestNote));
  MarkNodeTreeForUpdate(*gQuickNoteWindow);
  ReturnToQuickNote();
}

void QuickNoteHotKey() {
  if (IsMainScreenShown()) ShowQuickNoteWindow();
}

void ReturnToQuickNote() { ShowScreen(gQuickNoteWindow, &TextNode().Item); }

}  // namespace qorv
