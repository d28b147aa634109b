#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>

// Quick search at a million foods: one keystroke per needle, beside the fastest scan of the
// same names, in three catalogues: generated English names with the shipped Lithuanian and
// Russian ones, generated English names alone, and names of mixed letters.
// generatedFoods(n) gives a catalogue of n generated English foods. Only the
// needles given are typed, if any are.
void measureSearchKeystrokes(const std::function<QByteArray(int foods)>& generatedFoods,
                             const QStringList& only = {});
