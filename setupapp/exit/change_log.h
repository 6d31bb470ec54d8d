// The list of settings that differ from what they were when setup was first entered, or last saved
// in it.
#pragma once

#include <string>
#include <vector>

#include "engine/variables/setup_records.h"
#include "engine/variables/variable_cache.h"
#include "platform/bytes.h"

namespace qorv {

using LogLines = std::vector<std::u16string>;

// Copies the variable cache for later comparisons, unless that has been done in this boot.
void TakeVariableCacheEntryCopy();
// Copies the cache again, after a save that leaves setup running or may lead back into it, so
// that later comparisons start from what is stored. The lines of what that save stored are kept
// for the next log.
void RetakeVariableCacheEntryCopy();
// Adds to that copy the variables that forms have brought since, with the values they came with.
void CopyArrivedVariableCacheEntries();

// Whether the page's questions are settings of the board that a profile should list.
bool IsSettingsPage(const SetupPageRecord& page);
// Whether the log lists them too.
bool IsLoggedPage(const SetupPageRecord& page);
// Whether the question is such a setting at present.
bool IsLoggedQuestion(const SetupControlRecord& control);
// The question's value in `cache`, in words.
std::u16string LoggedValueOf(const SetupControlRecord& control, const VariableCacheTable& cache);

// One line for each change that a save would store: "prompt [old]->[new]" for a setting, whether
// shown or hidden, also in a driver's forms, a password (whether there is one), the language and
// each place of the boot and driver orders; also the deleted options and the changes of the
// favourites.
LogLines BuildChangeLog();

// The line with which a log begins.
std::u16string TimeStampLine(const efi::Time& time);
// Stores the time, the lines that earlier saves left for it and these lines in "BiosEventLog".
// Without lines the stored log stays as it is.
Status WriteChangeLog(const efi::Time& time, const LogLines& lines);
LogLines ReadChangeLog();
// The terminated texts of a stored log, which the operating system may have written.
LogLines ParseChangeLog(ByteSpan log);

}  // namespace qorv
