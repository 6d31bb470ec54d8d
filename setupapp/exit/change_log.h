// The list of changes that a save would store: of what the cache holds against what storage holds.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/variables/setup_records.h"
#include "engine/variables/variable_cache.h"
#include "platform/bytes.h"

namespace qorv {

using LogLines = std::vector<std::u16string>;

// Copies the variable cache, unless that has been done in this boot: the old values of the
// variables whose stored values cannot be read.
void TakeVariableCacheEntryCopy();
// Adds to that copy the variables that forms have brought since, with the values they came with.
void CopyArrivedVariableCacheEntries();
// After a save that has stored everything but what it reported: the language that it leaves in
// force becomes the list's old one, so that a discard keeps it.
void KeepSavedLanguage();
// The lines of `pending`, the list from before a save, that the save has stored: those that the
// list has lost since.
LogLines StoredChanges(const LogLines& pending);

// What storage holds now, in the form that the cache gives it.
VariableCacheTable StoredValues();

// The saved variables whose working values differ from what storage holds, taken before a save.
class PendingVariables {
 public:
  PendingVariables();
  // Whether storage has taken any of their changes since.
  bool AnyStored() const;

 private:
  std::vector<std::pair<uint32_t, Buffer>> stored_;
};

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
// Stores the time and these lines in "BiosEventLog", in place of the log of an earlier save.
// Without lines the stored log stays as it is.
Status WriteChangeLog(const efi::Time& time, const LogLines& lines);
LogLines ReadChangeLog();
// The terminated texts of a stored log, which the operating system may have written.
LogLines ParseChangeLog(ByteSpan log);

}  // namespace qorv
