// A drive list, a file list and a path line over gVolumeList, for a tool's page.
#pragma once

#include "setupapp/model/screen_record.h"
#include "setupapp/tools/volumes.h"

namespace qorv {

class FolderBrowser {
 public:
  struct Drive {
    std::u16string Text;
    std::u16string Root;  // The volume's name.
  };
  using FileAction = void (*)(const std::u16string& path);

  // It starts in the root of the first drive, if there is one.
  FolderBrowser(std::vector<Drive> drives, const ExtensionPair& extensions, FileAction onFile);
  FolderBrowser(const FolderBrowser&) = delete;

  // The parts of the page, which the browser must outlive. The caller gives them their places.
  ScreenRecord PathLine();
  ScreenRecord DriveList();
  ScreenRecord FileList();

  GuiItemRecord* DriveListItem() const { return driveList_ ? &driveList_->Item : nullptr; }

  // Always ends in a backslash.
  const std::u16string& Folder() const { return folder_; }
  // Reads the folder again.
  void Relist();
  // The path line shows this name behind the folder, from the next refresh on.
  void ShowFileName(std::u16string name) { fileName_ = std::move(name); }

 private:
  bool Read(const std::u16string& folder);
  // The cursor rests on the folder named `cursorOn` when the listing holds it, else on the first
  // row.
  void Enter(const std::u16string& folder, std::u16string_view cursorOn = {});
  void ChooseDrive(size_t row);
  void ChooseEntry(size_t row);

  std::vector<Drive> drives_;
  ExtensionPair extensions_;
  FileAction onFile_;
  uint64_t drive_ = 0;
  std::u16string folder_;
  std::u16string fileName_;
  DirectoryListing entries_;
  size_t cursor_ = 0;  // The file list's row for the cursor when the folder is shown.
  GuiNodeRecord* driveList_ = nullptr;
  GuiNodeRecord* fileList_ = nullptr;
};

}  // namespace qorv
