#pragma once

#include <QByteArray>

#include <functional>

// Quick search at a million foods: one keystroke per needle, beside the fastest scan of the
// same names. generatedFoods(n) gives a catalogue of n generated English foods.
void measureSearchKeystrokes(const std::function<QByteArray(int foods)>& generatedFoods);
