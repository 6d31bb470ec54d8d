#include "setupapp/favourites/favourite_list.h"

#include <algorithm>
#include <array>

#include "engine/variables/form_tables.h"
#include "forms/questions.h"
#include "platform/byte_reader.h"
#include "platform/format.h"
#include "platform/variable.h"
#include "setupapp/board_variables.h"
#include "setupapp/favourites/favourites.h"
#include "setupapp/main_screen/page_tree.h"
#include "setupapp/rows/question_content.h"

namespace qorv {
namespace {

constexpr Variable kMyFav{u"MyFav", BoardVariableGuid};
constexpr Variable kAllDeleted{u"CheckFavDelAll", BoardVariableGuid};

// Names a question of the main form set across boots.
struct FavouriteEntry {
  uint16_t StatementKey;
  uint16_t SecondKey;
  uint16_t FormId;

  bool operator==(const FavouriteEntry&) const = default;
};
static_assert(sizeof(FavouriteEntry) == 6);

struct DefaultFavourite {
  StringId Prompt;
  uint16_t FormId;
};
// The reference board proposes none.
constexpr std::array<DefaultFavourite, 0> DefaultFavouritesTable = {};

std::vector<FavouriteEntry> FavouriteList;
// As LoadFavourites left it: what the stored list amounts to.
std::vector<FavouriteEntry> LoadedFavouriteList;

FavouriteEntry EntryOf(const SetupControlRecord& question) {
  return {question.StatementKey, question.SecondKey, GetPageRecord(question.PageId)->FormId};
}

template <typename Predicate>
SetupControlRecord* FindInForm(uint16_t formId, const Predicate& matches) {
  const SetupPageRecord* page = FindSetupPageByFormId(formId);
  if (!page) return nullptr;
  for (SetupControlRecord& control : PageControls(*page)) {
    if (matches(control)) return &control;
  }
  return nullptr;
}

SetupControlRecord* QuestionOf(const FavouriteEntry& entry) {
  return FindInForm(entry.FormId, [&entry](const SetupControlRecord& control) {
    return EntryOf(control) == entry;
  });
}

bool AppendOnce(const FavouriteEntry& entry) {
  if (std::ranges::find(FavouriteList, entry) != FavouriteList.end()) return false;
  FavouriteList.push_back(entry);
  return true;
}

// A question that has gone from the forms is named by its keys.
std::u16string NameOf(const FavouriteEntry& entry) {
  if (const SetupControlRecord* question = QuestionOf(entry)) return TrimmedPromptOf(*question);
  return Format(u"%d/%d", entry.FormId, entry.StatementKey);
}

// The entries of `from` that `in` holds too, in the order of `from`; the others go to `missing`.
std::vector<FavouriteEntry> EntriesAlsoIn(const std::vector<FavouriteEntry>& from,
                                          const std::vector<FavouriteEntry>& in,
                                          std::vector<std::u16string>& missing) {
  std::vector<FavouriteEntry> shared;
  for (const FavouriteEntry& entry : from) {
    if (std::ranges::find(in, entry) != in.end()) {
      shared.push_back(entry);
    } else {
      missing.push_back(NameOf(entry));
    }
  }
  return shared;
}

void RememberAllDeleted(uint8_t deleted) {
  IgnoreStatus(kAllDeleted.Update(BytesOf(deleted), efi::kStoredBoot));
}

void LoadDefaultFavourites() {
  for (const DefaultFavourite& favourite : DefaultFavouritesTable) {
    const auto hasPrompt = [&favourite](const SetupControlRecord& control) {
      return GetQuestionPromptToken(control.Opcode) == favourite.Prompt;
    };
    if (const auto* question = FindInForm(favourite.FormId, hasPrompt))
      AppendOnce(EntryOf(*question));
  }
}

}  // namespace

void LoadFavourites() {
  FavouriteList.clear();
  const Buffer stored = kMyFav.Value();
  for (ByteReader in(stored); in.Remaining() >= sizeof(FavouriteEntry);) {
    AppendOnce(in.Read<FavouriteEntry>());
  }
  if (!stored && kAllDeleted.ReadAs<uint8_t>().value_or(0) == 0) LoadDefaultFavourites();
  LoadedFavouriteList = FavouriteList;
}

Status SaveFavourites() { return kMyFav.Update(BytesOfRange(FavouriteList), efi::kStoredRuntime); }

FavouriteChanges CompareFavouritesWithLoaded() {
  FavouriteChanges changes;
  const auto kept = EntriesAlsoIn(LoadedFavouriteList, FavouriteList, changes.Removed);
  const auto staying = EntriesAlsoIn(FavouriteList, LoadedFavouriteList, changes.Added);
  changes.Reordered = kept != staying;
  return changes;
}

void ListFavouriteQuestions(std::vector<SetupControlRecord*>& questions) {
  for (const FavouriteEntry& entry : FavouriteList) {
    if (SetupControlRecord* question = QuestionOf(entry)) questions.push_back(question);
  }
}

bool AddFavourite(const SetupControlRecord& question) {
  if (!AppendOnce(EntryOf(question))) return false;
  RememberAllDeleted(false);
  return true;
}

void RemoveFavouriteEntry(const SetupControlRecord& question) {
  std::erase(FavouriteList, EntryOf(question));
}

void DeleteAllFavourites() {
  RememberAllDeleted(true);
  std::erase_if(FavouriteList, QuestionOf);
}

void RecoverDefaultFavourites() {
  std::erase_if(FavouriteList, QuestionOf);
  LoadDefaultFavourites();
  RememberAllDeleted(false);
}

}  // namespace qorv
