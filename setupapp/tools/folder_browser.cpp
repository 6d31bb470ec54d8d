#include "setupapp/tools/folder_browser.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "generated/string_ids.h"
#include "platform/format.h"
#include "setupapp/dialogs/message_box.h"
#include "setupapp/model/screen.h"
#include "setupapp/tools/tool_page.h"

namespace qorv {
namespace {

// What fits the path line and a row; both ends of a longer text say more than its middle.
constexpr size_t kLongestShownPath = 90;
constexpr size_t kLongestShownName = 50;

std::u16string Abridged(const std::u16string& text, size_t longest) {
  if (text.size() <= longest) return text;
  return text.substr(0, longest / 2) + u"..." + text.substr(text.size() - longest / 2);
}

std::u16string RowOf(const FileDetails& entry) {
  const efi::Time& at = entry.Modified;
  const std::u16string time =
      Format(u"%02d/%02d/%d %02d:%02d", at.Month, at.Day, at.Year, at.Hour, at.Minute);
  const std::u16string name = Abridged(entry.Name, kLongestShownName);
  // The list shows what follows the TAB in a column of its own: spaces are narrower than digits.
  return entry.IsDirectory() ? Format(u"%s          <DIR>\t%s", time, name)
                             : Format(u"%s     %10d\t%s", time, entry.Size, name);
}

// A root is its own parent.
std::u16string ParentOf(const std::u16string& folder) {
  const size_t last = folder.rfind(u'\\', folder.size() - 2);
  return last == folder.npos ? folder : folder.substr(0, last + 1);
}

}  // namespace

FolderBrowser::FolderBrowser(std::vector<Drive> drives, const ExtensionPair& extensions,
                             FileAction onFile)
    : drives_(std::move(drives)), extensions_(extensions), onFile_(onFile) {
  if (drives_.empty()) return;
  folder_ = drives_.front().Root;
  Read(folder_);
}

ScreenRecord FolderBrowser::PathLine() {
  const auto text = [this] {
    return SetupText(StringId::FilePathCaption) + Abridged(folder_ + fileName_, kLongestShownPath);
  };
  return LiveLabel(text, style::kBody, style::kMiddle);
}

ScreenRecord FolderBrowser::DriveList() {
  const auto rows = [this] {
    RowTexts texts;
    for (const Drive& drive : drives_) texts.push_back(drive.Text);
    return texts;
  };
  ScreenRecord list = RowList(rows, [this](size_t row) {
                        ChooseDrive(row);
                      }).Showing(ValueKind::OneOf, [this] {
                          return ControlData(drive_);
                        }).Styled(style::kList);
  driveList_ = &list.Node();
  return list;
}

ScreenRecord FolderBrowser::FileList() {
  const auto rows = [this] {
    RowTexts texts;
    for (const FileDetails& entry : entries_) texts.push_back(RowOf(entry));
    return texts;
  };
  ScreenRecord list =
      RowList(rows, [this](size_t row) {
        ChooseEntry(row);
      }).Showing(ValueKind::OneOf, [this] {
          return ControlData(uint64_t{cursor_});
        }).Styled(style::kList);
  fileList_ = &list.Node();
  return list;
}

void FolderBrowser::Relist() {
  if (Read(folder_)) RefreshNodeTree(*fileList_);
}

bool FolderBrowser::Read(const std::u16string& folder) {
  auto listing = ListDirectory(gVolumeList, folder, extensions_);
  if (listing) entries_ = std::move(*listing);
  return listing.has_value();
}

void FolderBrowser::Enter(const std::u16string& folder, std::u16string_view cursorOn) {
  if (!Read(folder)) {
    const bool tooLong = folder.size() > kLongestVolumePath;
    ShowMessageBoxIds(StringId::ErrorTitle,
                      tooLong ? StringId::PathTooLong : StringId::ReadingFailed,
                      MessageBoxType::Ok);
    return;
  }
  folder_ = folder;
  const auto named =
      std::find_if(entries_.begin(), entries_.end(), [cursorOn](const FileDetails& entry) {
        return entry.IsDirectory() && entry.Name == cursorOn;
      });
  cursor_ = named == entries_.end() ? 0 : static_cast<size_t>(named - entries_.begin());
  RaiseNodeState(*fileList_, NODE_STATE_UPDATE);
  RefreshNodeTree(RootOf(*fileList_));
  if (!entries_.empty()) FocusOn(*fileList_);
}

void FolderBrowser::ChooseDrive(size_t row) {
  drive_ = row;
  Enter(drives_[row].Root);
}

void FolderBrowser::ChooseEntry(size_t row) {
  const FileDetails& entry = entries_[row];
  if (!entry.IsDirectory()) return onFile_(folder_ + entry.Name);
  if (entry.Name != u"..") return Enter(folder_ + entry.Name + u'\\');
  // Back up to the folder that was left, so that the cursor can rest on it.
  const std::u16string parent = ParentOf(folder_);
  const std::u16string left = folder_.substr(parent.size(), folder_.size() - parent.size() - 1);
  Enter(parent, left);
}

}  // namespace qorv
