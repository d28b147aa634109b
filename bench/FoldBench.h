#pragma once

#include <QByteArray>

// A catalogue of `foods` foods named from the three shipped lists (English, Russian and
// Lithuanian), each name after the first round followed by a word in Latin, Cyrillic or
// Lithuanian letters and a number: the letter mix of a user's real catalogues, where
// folding has work in most names.
QByteArray mixedCatalogue(int foods);

// Folding the names for search, by catalogue size: the cost per food must not grow with
// the catalogue.
void measureFolding();
