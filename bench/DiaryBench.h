#pragma once

// A diary of ten years: opening the history window, redrawing a year's chart and keeping a
// change of the day's list, each beside its floor and goal; `runs` runs of each.
void measureDiary(int runs);
