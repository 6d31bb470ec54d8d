#include "board/programs/shell/commands.h"

#include <algorithm>

#include "platform/byte_writer.h"
#include "platform/console.h"
#include "platform/device_path.h"
#include "platform/efi/loaded_image.h"
#include "platform/file.h"
#include "platform/handles.h"
#include "platform/text.h"

namespace qorv::board {
namespace {

constexpr uint64_t kLargestTextFile = 64 * 1024;

struct Invocation {
  efi::Handle Shell;
  std::u16string_view Arguments;
};

struct Command {
  std::u16string_view Name;
  std::u16string_view Usage;
  std::u16string_view Help;
  Status (*Run)(const Invocation&);  // null ends the shell
};

// Takes the first word off the line.
std::u16string_view TakeWord(std::u16string_view& line) {
  line = TrimLeadingSpaces(line);
  const std::u16string_view word = line.substr(0, line.find(u' '));
  line.remove_prefix(word.size());
  line = TrimLeadingSpaces(line);
  return word;
}

struct Location {
  efi::Handle Volume;
  std::u16string Path;
};

// "fs1:\EFI/BOOT". Without a volume's name, the first volume is meant.
std::optional<Location> ParseLocation(std::u16string_view text) {
  const size_t colon = text.find(u':');
  const std::u16string_view name = colon == text.npos ? u"fs0" : text.substr(0, colon);
  std::u16string path(colon == text.npos ? text : text.substr(colon + 1));
  std::ranges::replace(path, u'/', u'\\');
  if (!path.starts_with(u'\\')) path.insert(0, 1, u'\\');
  const auto volumes = LocateHandles<efi::SimpleFileSystemProtocol>();
  for (size_t index = 0; index < volumes.size(); ++index) {
    if (EqualsIgnoringAsciiCase(name, Format(u"fs%d", index)))
      return Location{volumes[index], path};
  }
  return std::nullopt;
}

Status OpenLocation(std::u16string_view text, File& file) {
  const auto location = ParseLocation(text);
  if (!location) return Status::NoMapping;
  File root;
  RETURN_IF_ERROR(File::OpenRoot(location->Volume, root));
  return root.Open(location->Path, OpenMode::Read, file);
}

Status ListVolumes(const Invocation&) {
  size_t index = 0;
  for (const efi::Handle volume : LocateHandles<efi::SimpleFileSystemProtocol>()) {
    File root;
    const auto details = Succeeded(File::OpenRoot(volume, root)) ? root.Volume() : std::nullopt;
    Print(u"fs%d: %s\n     %s\n", index++, details ? details->Label : u"",
          DevicePathToText(DevicePathOf(volume)));
  }
  return index != 0 ? Status::Success : Status::NoMedia;
}

void PrintEntry(const FileDetails& entry) {
  Print(u"%12s  %s\n", entry.IsDirectory() ? u"<DIR>" : Format(u"%,d", entry.Size), entry.Name);
}

Status ListFolder(const Invocation& call) {
  File folder;
  RETURN_IF_ERROR(OpenLocation(call.Arguments, folder));
  if (const auto details = folder.Details(); details && !details->IsDirectory()) {
    PrintEntry(*details);
    return Status::Success;
  }
  while (const auto entry = folder.NextEntry()) PrintEntry(*entry);
  return Status::Success;
}

Status TypeFile(const Invocation& call) {
  File file;
  Buffer contents;
  RETURN_IF_ERROR(OpenLocation(call.Arguments, file));
  RETURN_IF_ERROR(file.ReadAll(contents, kLargestTextFile));
  std::u16string text;
  for (const uint8_t byte : contents) {
    if (byte != '\r') text += byte == '\n' || (byte >= ' ' && byte <= '~') ? byte : u'.';
  }
  Print(text.ends_with(u'\n') ? u"%s" : u"%s\n", text);
  return Status::Success;
}

Status RunProgram(const Invocation& call) {
  std::u16string_view rest = call.Arguments;
  const auto location = ParseLocation(TakeWord(rest));
  if (!location) return Status::NoMapping;
  const auto path =
      AppendDevicePathNode(DevicePathOf(location->Volume), efi::DevicePathKind::FilePath,
                           ByteWriter().Utf16String(location->Path).Span());
  efi::Handle image = nullptr;
  const Status status =
      gBootServices->LoadImage(false, call.Shell, AsDevicePath(path), nullptr, 0, &image);
  if (status == Status::SecurityViolation) IgnoreStatus(gBootServices->UnloadImage(image));
  RETURN_IF_ERROR(status);

  // As from any shell, the program's own name comes first.
  const std::vector<uint8_t> commandLine = ByteWriter().Utf16String(call.Arguments).Take();
  auto* loaded = HandleProtocol<efi::LoadedImageProtocol>(image);
  loaded->LoadOptions = commandLine.data();
  loaded->LoadOptionsSize = static_cast<uint32_t>(commandLine.size());
  return gBootServices->StartImage(image, nullptr, nullptr);
}

Status Clear(const Invocation&) {
  OpenTextConsole();
  return Status::Success;
}

Status Restart(const Invocation&) { ResetSystem(efi::ResetType::Cold); }

Status ShowHelp(const Invocation&);

constexpr Command kCommands[] = {
    {u"map", u"", u"List the file systems", ListVolumes},
    {u"ls", u"fs0:\\FOLDER", u"List a folder", ListFolder},
    {u"type", u"fs0:\\FILE", u"Show a text file", TypeFile},
    {u"run", u"fs0:\\FILE.efi ARGUMENTS", u"Start a program", RunProgram},
    {u"cls", u"", u"Clear the screen", Clear},
    {u"reset", u"", u"Restart the computer", Restart},
    {u"help", u"", u"Show this list", ShowHelp},
    {u"exit", u"", u"Leave the shell", nullptr},
};

Status ShowHelp(const Invocation&) {
  for (const Command& command : kCommands)
    Print(u"  %-6s%-26s%s\n", command.Name, command.Usage, command.Help);
  return Status::Success;
}

}  // namespace

ShellState RunCommandLine(efi::Handle shell, std::u16string_view line) {
  const std::u16string_view name = TakeWord(line);
  const auto* command = std::ranges::find_if(
      kCommands, [&](const Command& known) { return EqualsIgnoringAsciiCase(known.Name, name); });
  if (command == std::end(kCommands)) {
    if (!name.empty()) Print(u"'%s' is no command; 'help' lists them.\n", name);
  } else if (command->Run == nullptr) {
    return ShellState::Finished;
  } else if (const Status status = command->Run({shell, TrimTrailingBlanks(line)});
             Failed(status)) {
    Print(u"%s: %r\n", command->Name, status);
  }
  return ShellState::Running;
}

}  // namespace qorv::board
