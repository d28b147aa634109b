#pragma once

#include <QByteArray>
#include <QString>

// The collation locale the benchmark runs in, for the program and its floors alike.
inline constexpr char collationLocale[] = "en_US";

// The catalogue's lines in an order drawn from the seed: a catalogue as a user may have
// gathered it, not yet sorted.
QByteArray shuffledLines(QByteArray catalogue, quint32 seed);

// Loading the shuffled catalogue, saving it after one change, and loading what was saved,
// each beside its floor, interleaved, `runs` times; prints a table titled `title` with a
// row for each and its goal.
void measureMillion(const char* title, const QByteArray& shuffled, int runs);

// The floors on their own, for profiling: one pass, the byte sort of the lines, a save.
size_t loadFloor(const QString& path);
size_t byteSortFloor(const QString& path);
void saveFloor(const QString& path, const QByteArray& bytes);

// Each stage of loading a catalogue timed on its own (median of 3), for profiling.
void timeLoadingStages(const QString& path);
// The same for the file as the program saves it: sorted.
void timeLoadingStagesAsSaved(const QString& path);

// Loads the catalogue into the window and saves it `saves` times, each after one change.
void profileSaving(const QString& path, int saves);
// Loads the file in the window again and again: when its grid shows, and when it can be
// searched.
void profileLoading(const QString& path, int loads);
// Writes the file's lines sorted, as the program saves them.
void writeSorted(const QString& path, const QString& sortedPath);
