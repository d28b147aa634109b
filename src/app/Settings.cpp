// The settings file: personal data, daily need, language, name column width and the
// first-run flag, kept from one run to the next.
#include "form/Brindavo_main_unit.h"

#include "platform/AppError.h"
#include "platform/IniFile.h"

namespace {

const QString section = QStringLiteral("Calories");

namespace Key {
const QString firstRun = QStringLiteral("first_run_of_program");
const QString nameColumnWidth = QStringLiteral("product_name_list_column_width");
const QString language = QStringLiteral("language");
const QString age = QStringLiteral("age_in_years");
const QString gender = QStringLiteral("gender");
const QString height = QStringLiteral("height_in_cm");
const QString weight = QStringLiteral("weight_in_kg");
const QString activity = QStringLiteral("activity_type");
const QString need = QStringLiteral("calories_per_day_to_maintain_your_weight");
const QString measuredNeed = QStringLiteral("plan_with_measured_need");
} // namespace Key

namespace Default {
constexpr int firstRun = 1;
constexpr int nameColumnWidth = 250;
constexpr int language = 1;
constexpr double age = 40;
constexpr int gender = 1;
constexpr double height = 170;
constexpr double weight = 70;
constexpr int activity = 1;
constexpr double need = 2000;
constexpr int measuredNeed = 0;
} // namespace Default

} // namespace

void TBrindavoMainForm::readSettings(const IniFile& settings) {
    FirstRunOfProgram = settings.readInteger(section, Key::firstRun, Default::firstRun);
    ProductNameListColumnWidth =
        settings.readInteger(section, Key::nameColumnWidth, Default::nameColumnWidth);
    LanguageIndex = settings.readInteger(section, Key::language, Default::language);
    AgeInYears = settings.readFloat(section, Key::age, Default::age);
    GenderIndex = settings.readInteger(section, Key::gender, Default::gender);
    HeightInCm = settings.readFloat(section, Key::height, Default::height);
    WeightInKg = settings.readFloat(section, Key::weight, Default::weight);
    ActivityType = settings.readInteger(section, Key::activity, Default::activity);
    CaloriesPerDayToMaintainWeight = settings.readFloat(section, Key::need, Default::need);
    PlanWithMeasuredNeed =
        settings.readInteger(section, Key::measuredNeed, Default::measuredNeed) == 1;
}

// Writes only what differs from what the file yields (its value, or the default where it
// has none), so an untouched file stays untouched and is not even created.
void TBrindavoMainForm::SaveSettings() {
    IniFile file(SettingsFileName);
    // The first key that cannot be written ends the save, and the error goes to the caller
    // with the system's reason (a full disk, a read-only file) for the user to act on.
    const auto check = [&file](const FileIO::WriteResult& written) {
        if (!written.ok())
            throw AppError(written.message(file.path()));
    };
    const auto saveInteger = [&](const QString& key, int value, int fallback) {
        StoredIntSetting = file.readInteger(section, key, fallback);
        if (value != StoredIntSetting)
            check(file.writeInteger(section, key, value));
    };
    const auto saveReal = [&](const QString& key, double value, double fallback) {
        StoredFloatSetting = file.readFloat(section, key, fallback);
        if (value != StoredFloatSetting)
            check(file.writeFloat(section, key, value));
    };
    saveInteger(Key::firstRun, FirstRunOfProgram, Default::firstRun);
    ProductNameListColumnWidth = ProductStringGrid->columnWidth(0);
    saveInteger(Key::nameColumnWidth, ProductNameListColumnWidth, Default::nameColumnWidth);
    saveInteger(Key::language, LanguageIndex, Default::language);
    saveReal(Key::age, AgeInYears, Default::age);
    saveInteger(Key::gender, GenderIndex, Default::gender);
    saveReal(Key::height, HeightInCm, Default::height);
    saveReal(Key::weight, WeightInKg, Default::weight);
    saveInteger(Key::activity, ActivityType, Default::activity);
    saveReal(Key::need, CaloriesPerDayToMaintainWeight, Default::need);
    saveInteger(Key::measuredNeed, PlanWithMeasuredNeed ? 1 : 0, Default::measuredNeed);
}
