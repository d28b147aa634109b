#pragma once

// A diary of ten years: opening the history window, redrawing a year's chart, keeping a
// change of the day's list and measuring the need, each beside its floor and goal; `runs`
// runs of each.
void measureDiary(int runs);
