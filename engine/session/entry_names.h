#pragma once

#include "engine/session/list_entries.h"
#include "forms/special_controls.h"

namespace qorv {

// Gives a link that stands for one entry of `list` the entry's name and, where the entry has them,
// its help and its target. False when there is no such entry.
bool SetDynamicQuestionPrompt(ListEntry& link, SpecialListKind list);

// Makes the page the parent of every form set that was parsed at run time, now and in future.
void AdoptRunTimeFormSets(uint16_t listPageId);

}  // namespace qorv
