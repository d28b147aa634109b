#pragma once

#include "Language.h"

#include <QStringList>

#include <array>

// Every fixed text of the window in the three languages.
namespace InterfaceTexts {

extern const Tri caption;
// Units of weights written as "1 kg 250 g".
extern const Tri kilogramUnit;
extern const Tri gramUnit;
// The day list's sentence while it is empty, and after "Clear all".
extern const Tri emptyListPrompt;
extern const Tri clearedListPrompt;
extern const Tri loadingProductList;
extern const std::array<Tri, 6> activities;
extern const std::array<Tri, 6> productHeaders;
extern const std::array<Tri, 5> selectedHeaders;

// A control named by its objectName, and its text.
struct ControlText {
    const char* control;
    Tri text;
};
// The captions of labels, buttons, the group box, text lines and menu items.
extern const std::array<ControlText, 47> controlTexts;

// Tool tips of the buttons and the switch, by control name, and the hint in the empty
// quick-search field.
extern const std::array<ControlText, 12> toolTips;
extern const Tri searchHint;

// Names that screen readers announce for controls that no label names on screen.
extern const Tri productListName;
extern const Tri selectedProductsName;
extern const Tri languageListName;
extern const Tri contentName; // the scrolling area that holds the window's controls

// Catalogue editing: the messages, and the deletion question's first line.
extern const Tri selectForDeletion;
extern const Tri deletionQuestion;
extern const Tri newProductGramsAboveZero;

// Asked before a file the user chose to write is replaced; %1 is its path.
extern const Tri replaceFileQuestion;

// The files folder at start: a copy running there (%1 the folder), a lock that is no lock
// (%1 its path), a copy that took the folder on another computer (%1 that computer, %2
// since when, %3 the folder), and files put back after an interrupted save (%1 their
// paths, a line each).
extern const Tri alreadyRunning;
extern const Tri unusableLock;
extern const Tri otherComputerQuestion;
extern const Tri restoredFiles;
extern const Tri unrestoredFiles;
// Files a cut-off save did not put back, each with where its old bytes are kept (%1): saved
// again since, or gone.
extern const Tri savedSinceFiles;
extern const Tri goneFiles;
extern const Tri keptAs; // %1 the file, %2 the copy of its old bytes

// A save at closing that failed (%1 the message): the choices, and the catalogue's file
// dialog's filter.
extern const Tri closingSaveFailed;
extern const Tri retryChoice;
extern const Tri saveElsewhereChoice;
extern const Tri closeWithoutSavingChoice;
extern const Tri catalogueFilter;

// The caption of the About button while the About text is closed.
extern const Tri aboutCaption;

// The standard buttons of message boxes and questions. Qt ships no Lithuanian texts.
extern const Tri yesButton;
extern const Tri noButton;
extern const Tri okButton;
// The ISO 639 code of each language, which names Qt's own translation into it.
extern const Tri languageCode;

// The About text: nine lines each, the last one the maker's web address; six where the
// program has none.
extern const QString homepage; // as the build was told it, or none
QStringList aboutLines(int languageIndex, const QString& homepage = InterfaceTexts::homepage);

// The daily need and targets, the per-day amounts, the day's list's messages, its weekly
// sentence and what the indicator's colour means, band by band (IntakeRules::Band's order).
extern const Tri targetKcalUnit;
extern const Tri maintainKcalUnit;
extern const Tri needPrefix;
extern const Tri needSuffix;
extern const Tri perDayUnlimited;
extern const Tri selectProductFirst;
extern const Tri weightAboveZero;
extern const Tri weightTooLarge;
extern const Tri energyImpossible; // %1 the food, %2 its kcal per 100 g
// A saved list's rows left out (%1 of %2) and worked out again (%1).
extern const Tri dayRowsRefused;
extern const Tri dayRowsRecomputed;
extern const Tri weeklyLoss;
extern const Tri weeklyGain;
extern const Tri kgPerWeek;
extern const Tri gPerWeek;
extern const std::array<Tri, 4> indicatorBands;
extern const Tri emptyDayState;

// The diary and its history window.
extern const Tri diaryTitle;
extern const Tri diaryAddToToday;
extern const std::array<Tri, 4> diaryRanges; // the last 7, 30, 90 and 365 days
extern const Tri diaryRangeName;
extern const Tri diaryWeighInLabel;
extern const Tri diaryWeighInButton;
extern const Tri diaryExportLabel;
extern const Tri diaryExportButton;
extern const Tri diaryNothingKept;
extern const Tri diaryDayTotal; // %1 the date, %2 its kcal, %3 its need, %4 the share
extern const Tri diaryNeed;
extern const Tri diaryAverage;
extern const Tri diaryKeptPerWeek;
extern const Tri diaryWeighed;
extern const Tri diaryPredicted;
extern const Tri diaryDate;
extern const Tri diaryCalendarName;
extern const Tri diaryPreviousMonth;
extern const Tri diaryNextMonth;
extern const Tri diaryExportFromName;
extern const Tri diaryExportToName;
extern const Tri diaryWeighedToday; // %1 the kg
extern const Tri diaryWeighInRefused;
extern const Tri diaryExportBackwards; // %1 the first day, %2 the last
extern const Tri diaryExportNothing;   // %1 the first day, %2 the last
// What the chart shows, for screen readers: the days (%1 shown, %2 kept), their average
// (%1), the weighings (%1 of them, from %2 to %3 kg) and the weight predicted (%1).
extern const Tri diarySummaryDays;
extern const Tri diarySummaryAverage;
extern const Tri diarySummaryWeights;
extern const Tri diarySummaryPredicted;
// The diary cannot be used (%1 its path, %2 the reason) or a change not kept (%1 the
// message).
extern const Tri diaryUnreadable;
extern const Tri diaryLocked;
extern const Tri diaryReadOnly;
extern const Tri diaryNoSpace;
extern const Tri diaryNewer;
extern const Tri diaryDamagedUnmended; // %1 its path, %2 the reason
extern const Tri diaryUnavailable;
// The diary could not be used at start and now can (%1 its path); with the foods it already
// held for the day put at the head of the list.
extern const Tri diaryBackAgain;
extern const Tri diaryBackWithRows;
// A damaged diary set aside and mended (%1 its path, %2 the damaged copy), and the days that
// lost foods (%1 the dates).
extern const Tri diaryMended;
extern const Tri diaryDaysCut;
// The computer's clock went back (%1 the list's day, %2 the clock's), or far ahead.
extern const Tri clockWentBack;
extern const Tri clockJumpedAhead;
extern const Tri clockBehindDiary; // at start: %1 the clock's day, %2 the last day kept

// Recipes: the dialog, the question before the ingredients of one are put in the day's
// list, and the message for a food that is no recipe.
extern const Tri recipeTitle;
extern const Tri recipeNameLabel;
extern const Tri recipeGramsLabel;
extern const Tri recipeUnknownNote;
extern const Tri recipeSave;
extern const Tri recipeCancel;
extern const Tri recipeListQuestion;
extern const Tri recipeSetAside;
extern const Tri recipeKeepList;
extern const Tri notARecipe;
// The catalogue's names have no room for one more to be searched.
extern const Tri catalogueNamesFull;
extern const Tri recipeEmptyList;
extern const Tri recipeNameMissing;
extern const Tri recipeNameTaken;    // %1 the name
extern const Tri recipeGramsRefused; // %1 and %2 the lightest and heaviest weight allowed
extern const Tri recipePreview;      // %1 the kcal, then the nutrients

// The undo and redo items, before the name of the step.
extern const Tri undoItem;
extern const Tri redoItem;

} // namespace InterfaceTexts

// The day's nutrients, the chart beside them and the spreadsheet export.
namespace InterfaceTexts {

extern const Tri csvFilter;
extern const Tri gramsHeader;
// Protein, fat, carbohydrate.
extern const std::array<Tri, 3> nutrientNames;
extern const Tri atLeast;
extern const Tri ofTheEnergy;
// "%1 of %2" foods that the catalogue does not hold.
extern const Tri unknownRowsNote;
extern const Tri energyCaption;
// The three daily targets: lose 1 kg, lose 0.5 kg a week, keep the weight.
extern const std::array<Tri, 3> targetMarks;
extern const Tri unknownShare;

} // namespace InterfaceTexts
