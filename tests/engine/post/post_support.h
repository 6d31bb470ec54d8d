#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/post/post_manager.h"
#include "engine/post/post_state.h"
#include "engine/security/passwords.h"
#include "platform/efi/acpi_table.h"
#include "platform/handles.h"
#include "tests/firmware/display.h"
#include "tests/firmware/firmware.h"
#include "tests/firmware/hardware.h"
#include "tests/firmware/keyboard.h"
#include "tests/firmware/machine.h"
#include "tests/support/printers.h"

namespace qorv::test {

using testing::ElementsAre;
using testing::IsEmpty;

// What the engine has sent to the console, without the blanks around it.
std::u16string ShownRow(size_t row);
bool ConsoleShows(std::u16string_view text);
size_t CountInLog(std::string_view text);

// Before the driver starts. The passwords are stored in the clear.
void StorePasswords(std::u16string_view user, std::u16string_view administrator,
                    QuietBootMode quietBoot = QuietBootMode::Logo);
void StoreTimeout(uint16_t seconds);

// What happened, in order: the notifications watched and the loaders started.
extern std::vector<std::string> gJournal;
void Watch(const Guid& notification, const char* name);

// Makes these the only boot options, numbered from 0. Each notes its name and returns.
void UseBootOptions(const std::vector<std::string>& names);
// Setup then fails at once.
void RemovePointer();

// Runs ProcessPostAndBoot beside the test.
extern std::optional<Status> gPostResult;
void StartPost();
bool RunUntilJournalHas(size_t entries);

// The tables that are installed.
std::vector<efi::BgrtTable>& InstallFakeAcpi();

}  // namespace qorv::test
