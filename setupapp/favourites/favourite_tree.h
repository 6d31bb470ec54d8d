#pragma once

#include "engine/variables/setup_records.h"
#include "setupapp/model/screen_record.h"

namespace qorv {

using FavouriteTreeHandler = void (*)(SetupControlRecord& question, const ControlEventValue& value);

// Adds a tree node for each usable question of the page, with the pages of its links below them.
// A page is opened once only, so links that lead in a circle come to an end.
void AddFavouriteTreeNodes(ScreenRecord& list, const SetupPageRecord& page,
                           FavouriteTreeHandler onSelect);

}  // namespace qorv
