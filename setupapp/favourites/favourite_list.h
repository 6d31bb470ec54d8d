// The list behind the favourites screen. Its changes reach NVRAM with SaveFavourites.
#pragma once

#include "engine/variables/setup_records.h"

namespace qorv {

// False when the question is in the list already.
bool AddFavourite(const SetupControlRecord& question);
void RemoveFavouriteEntry(const SetupControlRecord& question);
// Entries whose questions are absent at present stay, since the user has not seen them.
void DeleteAllFavourites();
void RecoverDefaultFavourites();

}  // namespace qorv
