// The questions that the user has collected, and the screen on which that is done.
#pragma once

#include <string>
#include <vector>

#include "engine/variables/setup_records.h"
#include "platform/status.h"

namespace qorv {

// Reads the stored list. Without one the defaults apply, unless the user has deleted those.
void LoadFavourites();
// Stores the list, or deletes the stored one when it is empty.
Status SaveFavourites();

// What SaveFavourites would change, by the prompts of the questions.
struct FavouriteChanges {
  std::vector<std::u16string> Added;
  std::vector<std::u16string> Removed;
  bool Reordered = false;  // among the questions that stay
};
FavouriteChanges CompareFavouritesWithLoaded();

// Appends the favourites that exist in the forms, in order: the rows of the main screen's tab.
void ListFavouriteQuestions(std::vector<SetupControlRecord*>& questions);

void ShowFavouritesScreen();
// F3: the same, on the main screen only.
void MyFavHotKey();

}  // namespace qorv
