#pragma once

#include "Language.h"

#include <QStringList>

#include <array>

// Every fixed text of the window in the three languages.
namespace InterfaceTexts {

extern const Translated caption;
// Units of weights written as "1 kg 250 g".
extern const Translated kilogramUnit;
extern const Translated gramUnit;
// The day list's sentence while it is empty, and after "Clear all".
extern const Translated emptyListPrompt;
extern const Translated clearedListPrompt;
extern const Translated loadingProductList;
extern const std::array<Translated, 6> activities;
extern const std::array<Translated, 6> productHeaders;
extern const std::array<Translated, 5> selectedHeaders;

// A control named by its objectName, and its text.
struct ControlText {
    const char* control;
    Translated text;
};
// The captions of labels, buttons, the group box, text lines and menu items.
extern const std::array<ControlText, 51> controlTexts;

// Tool tips of the buttons and the switch, by control name, and the hint in the empty
// quick-search field.
extern const std::array<ControlText, 13> toolTips;
extern const Translated searchHint;

// Names that screen readers announce for controls that no label names on screen.
extern const Translated productListName;
extern const Translated selectedProductsName;
extern const Translated languageListName;
extern const Translated contentName; // the scrolling area that holds the window's controls

// Catalogue editing: the messages, and the deletion question's first line.
extern const Translated selectForDeletion;
extern const Translated deletionQuestion;
extern const Translated newProductGramsAboveZero;

// Asked before a file the user chose to write is replaced; %1 is its path.
extern const Translated replaceFileQuestion;

// The files folder at start: a copy running there (%1 the folder), a lock that is no lock
// (%1 its path), a copy that took the folder on another computer (%1 that computer, %2
// since when, %3 the folder), and files put back after an interrupted save (%1 their
// paths, a line each).
extern const Translated alreadyRunning;
extern const Translated unusableLock;
extern const Translated otherComputerQuestion;
extern const Translated restoredFiles;
extern const Translated unrestoredFiles;
// Files a cut-off save did not put back, each with where its old bytes are kept (%1): saved
// again since, or gone.
extern const Translated savedSinceFiles;
extern const Translated goneFiles;
extern const Translated keptAs; // %1 the file, %2 the copy of its old bytes

// A save at closing that failed (%1 the message): the choices, and the catalogue's file
// dialog's filter.
extern const Translated closingSaveFailed;
extern const Translated retryChoice;
extern const Translated saveElsewhereChoice;
extern const Translated closeWithoutSavingChoice;
extern const Translated catalogueFilter;

// The caption of the About button while the About text is closed.
extern const Translated aboutCaption;

// The standard buttons of message boxes and questions. Qt ships no Lithuanian texts.
extern const Translated yesButton;
extern const Translated noButton;
extern const Translated okButton;
// The ISO 639 code of each language, which names Qt's own translation into it.
extern const Translated languageCode;

// The About text: nine lines each, the last one the maker's web address; six where the
// program has none.
extern const QString homepage; // as the build was told it, or none
QStringList aboutLines(int languageIndex, const QString& homepage = InterfaceTexts::homepage);

// The daily need and targets, the per-day amounts, the day's list's messages, its weekly
// sentence and what the indicator's colour means, band by band (IntakeRules::Band's order).
extern const Translated targetKcalUnit;
extern const Translated maintainKcalUnit;
extern const Translated needPrefix;
extern const Translated needSuffix;
extern const Translated perDayUnlimited;
extern const Translated selectProductFirst;
extern const Translated weightAboveZero;
extern const Translated weightTooLarge;
extern const Translated energyImpossible; // %1 the food, %2 its kcal per 100 g
// A saved list's rows left out (%1 of %2) and worked out again (%1).
extern const Translated dayRowsRefused;
extern const Translated dayRowsRecomputed;
extern const Translated weeklyLoss;
extern const Translated weeklyGain;
extern const Translated kgPerWeek;
extern const Translated gPerWeek;
extern const std::array<Translated, 4> indicatorBands;
extern const Translated emptyDayState;

// The diary and its history window.
extern const Translated diaryTitle;
extern const Translated diaryAddToToday;
extern const std::array<Translated, 4> diaryRanges; // the last 7, 30, 90 and 365 days
extern const Translated diaryRangeName;
extern const Translated diaryWeighInLabel;
extern const Translated diaryWeighInButton;
extern const Translated diaryExportLabel;
extern const Translated diaryExportButton;
extern const Translated diaryNothingKept;
extern const Translated diaryDayTotal; // %1 the date, %2 its kcal, %3 its need, %4 the share
extern const Translated diaryNeed;
extern const Translated diaryAverage;
extern const Translated diaryKeptPerWeek;
extern const Translated diaryWeighed;
extern const Translated diaryPredicted;
extern const Translated diaryWeightCaption;
extern const Translated diaryTrend;
// A day's tool tip on the chart: %1 the date, %2 its energy, %3 the percentage of %4, the need.
extern const Translated diaryDayTip;
extern const Translated diaryNothingKeptTip; // %1 the date
extern const Translated diaryWeighedTip;     // %1 the kg
extern const Translated diaryTrendTip;       // %1 the kg
extern const Translated diaryDate;
extern const Translated diaryCalendarName;
extern const Translated diaryPreviousMonth;
extern const Translated diaryNextMonth;
extern const Translated diaryExportFromName;
extern const Translated diaryExportToName;
extern const Translated diaryWeighedToday; // %1 the kg
extern const Translated diaryWeighInRefused;
extern const Translated diaryExportBackwards; // %1 the first day, %2 the last
extern const Translated diaryExportNothing;   // %1 the first day, %2 the last
// What the chart shows, for screen readers: the days (%1 shown, %2 kept), their average
// (%1), the weighings (%1 of them, from %2 to %3 kg) and the weight predicted (%1).
extern const Translated diarySummaryDays;
extern const Translated diarySummaryAverage;
extern const Translated diarySummaryWeights;
extern const Translated diarySummaryPredicted;
// The diary cannot be used (%1 its path, %2 the reason) or a change not kept (%1 the
// message).
extern const Translated diaryUnreadable;
extern const Translated diaryLocked;
extern const Translated diaryReadOnly;
extern const Translated diaryNoSpace;
extern const Translated diaryNewer;
extern const Translated diaryDamagedUnmended; // %1 its path, %2 the reason
extern const Translated diaryUnavailable;
// The diary could not be used at start and now can (%1 its path); with the foods it already
// held for the day put at the head of the list.
extern const Translated diaryBackAgain;
extern const Translated diaryBackWithRows;
// A damaged diary set aside and mended (%1 its path, %2 the damaged copy), and the days that
// lost foods (%1 the dates).
extern const Translated diaryMended;
extern const Translated diaryDaysCut;
// The computer's clock went back (%1 the list's day, %2 the clock's), or far ahead.
extern const Translated clockWentBack;
extern const Translated clockJumpedAhead;
extern const Translated clockBehindDiary; // at start: %1 the clock's day, %2 the last day kept

// Recipes: the dialog, the question before the ingredients of one are put in the day's
// list, and the message for a food that is no recipe.
extern const Translated recipeTitle;
extern const Translated recipeNameLabel;
extern const Translated recipeGramsLabel;
extern const Translated recipeUnknownNote;
extern const Translated recipeSave;
extern const Translated recipeCancel;
extern const Translated recipeListQuestion;
extern const Translated recipeSetAside;
extern const Translated recipeKeepList;
extern const Translated notARecipe;
// The catalogue's names have no room for one more to be searched.
extern const Translated catalogueNamesFull;
// %1 the foods an import added, %2 those it left out
extern const Translated importedFoods;
// The need measured from the diary: %1 the need, %2 and %3 its 90 % interval, %4 the days
// and %5 the weigh-ins counted, %6 the formula's need; what is missing for it (%1 a list of
// the missing* texts, each with its count as %1).
extern const Translated measuredNeedSentence;
extern const Translated measuredNeedMissing;
extern const Translated missingWeighIns;
extern const Translated missingWeighIn;
extern const Translated missingDays;
extern const Translated missingDay;
extern const Translated missingSpan;
extern const Translated plannedWithMeasuredNeed;
extern const Translated weeklyCheck; // %1 and %2 the intakes of 0.5 and 1 kg a week
// The history's marks of a day (in MeasuredNeed::Mark's order) and its completion.
extern const std::array<Translated, 4> dayMarks;
extern const Translated dayMarkName;
extern const Translated completeThisDay;
extern const Translated pastDayWhileRecipe;
extern const Translated backToToday;
// The day list's menu of the foods eaten most often lately.
extern const Translated recentFoodsMenu;
extern const Translated noRecentFoods;
// The portion chooser beside the weight fields, and the user's own portions.
extern const Translated portionChooser;
extern const Translated portionTitle; // %1 the food
extern const Translated portionNameLabel;
extern const Translated portionGramsLabel;
extern const Translated portionNameMissing;
extern const Translated portionGramsRefused;
extern const Translated portionToDelete; // %1 the food
extern const Translated noOwnPortions;   // %1 the food
extern const Translated portionHeader;
extern const Translated recipeEmptyList;
extern const Translated recipeNameMissing;
extern const Translated recipeNameTaken;    // %1 the name
extern const Translated recipeGramsRefused; // %1 and %2 the lightest and heaviest weight allowed
extern const Translated recipePreview;      // %1 the kcal, then the nutrients

// The undo and redo items, before the name of the step.
extern const Translated undoItem;
extern const Translated redoItem;

} // namespace InterfaceTexts

// The day's nutrients, the chart beside them and the spreadsheet export.
namespace InterfaceTexts {

extern const Translated csvFilter;
extern const Translated gramsHeader;
// Protein, fat, carbohydrate.
extern const std::array<Translated, 3> nutrientNames;
extern const Translated atLeast;
extern const Translated ofTheEnergy;
// "%1 of %2" foods that the catalogue does not hold.
extern const Translated unknownRowsNote;
extern const Translated energyCaption;
// The three daily targets: lose 1 kg, lose 0.5 kg a week, keep the weight.
extern const std::array<Translated, 3> targetMarks;
extern const Translated unknownShare;

} // namespace InterfaceTexts
