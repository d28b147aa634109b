#pragma once

#include <QString>

#include <array>

// The files the program keeps beside its program file P: the settings (P with the
// extension ".ini"), one product list per language (P without its extension, followed by
// "_en.txt", "_ru.txt" or "_lt.txt") and the diary (diary.sqlite).
struct ProgramFiles {
    QString settings;
    std::array<QString, 3> productLists; // English, Russian, Lithuanian
    QString diary;
};

ProgramFiles programFilesFor(const QString& programPath);
