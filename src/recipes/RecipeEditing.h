#pragma once

#include "diary/DiaryStore.h"
#include "intake/DayRow.h"

#include <vector>

// A recipe whose ingredients stand in the day's list to be changed, and the day's list as
// it was when the editing began, which comes back when the recipe is saved.
struct RecipeEditing {
    DiaryStore::Recipe recipe;
    std::vector<DayRow> dayList;
};
