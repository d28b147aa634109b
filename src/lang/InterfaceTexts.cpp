/*
 * Holds the words the program shows, each in English, Russian and Lithuanian in that order, and
 * puts together the lines of the About text. Short texts are constants that other code picks by
 * language index, while controlTexts and toolTips pair texts with the names of controls. Many
 * entries are templates with %1, %2 and so on for QString::arg, and others are pieces whose outer
 * spaces or brackets join them to a figure. A change to one language therefore has to keep the
 * placeholders and joining spaces that its two neighbours have.
 */
#include "InterfaceTexts.h"

#include <QStringList>

#ifndef BRINDAVO_HOMEPAGE
// A build that defines the address itself keeps its own, as this definition stands only where
// there is none. The value has to be a quoted string, because QStringLiteral below takes a literal
// and not a variable.
#define BRINDAVO_HOMEPAGE ""
#endif

namespace InterfaceTexts {
// aboutLinesWithHomepage and aboutLines have a parameter of the same name, which hides this
// constant inside them. They use the address they are passed, so a caller that wants this one has
// to hand it over.
const QString homepage = QStringLiteral(BRINDAVO_HOMEPAGE);
}

namespace InterfaceTexts {

// A const at namespace scope is private to its file unless it was declared extern before. A text
// that other files use therefore needs its declaration in the header included above, and not just
// its definition here.
const Translated caption = {u"Brindavo", u"Brindavo", u"Brindavo"};
// The space on each side lets a figure stand before and after it: 1, this unit, 250 and gramUnit
// join to "1 kg 250 g". Trimming it would run the figures into the unit.
const Translated kilogramUnit = {u" kg ", u" кг ", u" kg "};
// Has a space in front and none behind, since it closes a weight. nutrientLine puts it straight
// after the rounded grams, so 59.3 becomes "59.3 g", and the separator that follows brings its own
// space.
const Translated gramUnit = {u" g", u" г", u" g"};
// RecalculateTotals shows it whenever the day's list has no rows, writing over the weekly sentence
// it may have set just before. It is also the first entry of controlTexts, so a change of wording
// here reaches both places.
const Translated emptyListPrompt = {u"Please select and add products",
                                    u"Выберите и добавьте продукты",
                                    u"Pasirink ir pridėk produktus"};
// Shown when the day's list has rows but none is selected. With an empty list
// DeleteProductButtonClick returns before it gets here and says nothing.
const Translated selectForDeletion = {u"Please select the product for deletion.",
                                      u"Выберите продукт для удаления.",
                                      u"Pasirinkite produktą ištrynimui."};
// The sentence is left open: it has no question mark and no placeholder, so whatever shows it has
// to add the rest.
const Translated deletionQuestion = {u"Do you realy want to delete",
                                     u"Вы действительно хотите удалить",
                                     u"Ar tikrai norite ištrinti"};
// Energy given for 0 g cannot be turned into kcal per 100 g.
const Translated newProductGramsAboveZero = {u"The weight in grams must be bigger than 0.",
                                             u"Масса в граммах должна быть больше 0.",
                                             u"Masė gramais turi būti didesnė nei 0."};
// showClearedTotals uses this one after "Clear all", while emptyListPrompt serves a recalculated
// empty list. The English and Russian words are the same in both, but the Lithuanian differs in
// its form of address, so joining the two constants would change what Lithuanian users see.
const Translated clearedListPrompt = {u"Please select and add products",
                                      u"Выберите и добавьте продукты",
                                      u"Pasirinkite ir pridėkite produktus"};

const Translated loadingProductList = {u"Loading product list table...",
                                       u"Идёт загрузка списка продуктов...",
                                       u"Kraunama produktų sąrašo lentelė..."};

// Serves twice: as the AboutButton entry of controlTexts, and in AboutButtonClick, which puts it
// back on the button once the About text is closed. While that text is open the button reads "Ok"
// instead.
const Translated aboutCaption = {u"About", u"О программе", u"Apie programą"};

// The entries run from complete rest to the hardest work and carry no key, so their position is
// all that tells one level from another. A level put in the middle would shift the meaning of an
// index that was stored or is used in a calculation; the order has to change together with such
// uses.
const std::array<Translated, 6> activities = {{
    {u"Basal Metabolic Rate (BMR)", u"Базовая скорость метаболизма (БСМ)",
     u"Bazinės Metabolinės Sąnaudos (BMS)"},
    {u"Sedentary – little or no exercise", u"Сидячий – малоподвижный или без физических упражнений",
     u"Sėslus – mažai arba jokių fizinių užsiėmimų"},
    {u"Lightly Active – exercise/sports 1-3 times/week",
     u"Малоактивный – физические упражнения 1-3 раза в неделю",
     u"Mažai aktyvus – sportuoju 1-3 kartus per savaitę"},
    {u"Moderatetely Active – exercise/sports 3-5 times/week",
     u" Среднеактивный – физические упражнения 3-5 раза в неделю",
     u"Vidutiniškai aktyvus – sportuoju 3-5 kartus per savaitę"},
    {u"Very Active – hard exercise/sports 6-7 times/week",
     u"Очень активный – физические упражнения 6-7 раз в неделю ",
     u"Labai aktyvus – sunkiai sportuoju 6-7 kartus per savaitę"},
    {u"Extra Active – very hard exercise/sports or physical job",
     u"Экстраактивный – очень тяжелые упражнения (спорт) или физическая работа",
     u"Extra aktyvus – labai sunkiai sportuoju arba fiziškai darbu"},
}};

// Indexed by ProductColumn, so the order here has to be that of the catalogue grid's columns. The
// CSV export of the day's list borrows the protein, fat and carbohydrate headings from here, and a
// reordering would therefore mislabel its figures as well as the grid.
const std::array<Translated, 6> productHeaders = {{
    {u"Product", u"Продукт", u"Produktas"},
    {u"kcal/100 g", u"kcal/100 g", u"kcal/100 g"},
    {u"Protein, g", u"Белки, г", u"Baltymai, g"},
    {u"Fat, g", u"Жиры, г", u"Riebalai, g"},
    {u"Carbohydrate, g", u"Углеводы, г", u"Angliavandeniai, g"},
    {u"You can eat per day", u"В день можете съесть", u"Gali suvalgyt per dieną"},
}};

// Indexed by DayColumn. The second and the fourth entry read alike because the weight is held
// twice: once as text for the eye, once as plain grams for the sums. The grams column is hidden,
// and the CSV export uses gramsHeader for it in place of the fourth entry, so that its two weight
// columns can be told apart.
const std::array<Translated, 5> selectedHeaders = {{
    {u"Product", u"Продукт", u"Produktas"},
    {u"Weigth", u"Вес", u"Svoris"},
    {u"kcal/100 g", u"ккал/100 г", u"kcal/100 g"},
    {u"Weigth", u"Вес", u"Svoris"},
    {u"Final kcal", u"Всего килокалорий", u"Galutinės kcal"},
}};

// Each entry pairs the name of a control, label or menu item with its three texts. The names are
// plain strings that the compiler cannot check against the form, so renaming a control means
// renaming its key here too. The array's size is written out and has to grow with the list: a
// fifty-second entry does not compile until the number is raised.
const std::array<ControlText, 51> controlTexts = {{
    // The main window.
    {"OutputText", emptyListPrompt},
    {"AddProductButton", {u"Add product", u"Добавить продукт", u"Pridėti produktą"}},
    {"MaintainYourWeightLabel",
     {u"to maintain your weight", u"поддержишь свой вес", u"išlaikysi savo svorį"}},
    {"Lose05kgPerWeekLabel",
     {u"to lose 0.5 kg per week", u"потеряешь 0.5 кг в неделю", u"prarasi 0.5 kg per savaitę"}},
    {"Lose1kgPerWeekLabel",
     {u"to lose 1 kg per week", u"потеряешь 1 кг в неделю", u"prarasi 1 kg per savaitę"}},
    {"TotalCaloriesLabel", {u"Total kiloCalories", u"Всего килокалорий", u"Iš viso kiloKalorijų"}},
    {"DeleteProductButton", {u"Delete product", u"Удалить продукт", u"Ištrinti produktą"}},
    {"ProductGLabel", {u"grams", u"грамм", u"gramai"}},
    {"ProductKgLabel", {u"kg", u"кг", u"kg"}},
    {"ClearButton", {u"Clear all", u"Очистить все", u"Išvalyti viską"}},
    {"FullDetailsLabel", {u"Full details", u"Детально", u"Detaliai"}},
    {"HowMuchPerDayLabel",
     {u"You can eat per day", u"В день можете съесть", u"Gali suvalgyt per dieną"}},
    {"CaloriesPerDayLabel", {u"Calories per day to", u"Калорий в день", u"Kalorijos per dieną"}},
    {"AboutButton", aboutCaption},
    {"CalculateCaloriesButton",
     {u"Enter your personal data", u"Введите ваши личные данные", u"Įveskite savo duomenis"}},
    {"SearchLabel", {u"Quick search", u"Быстрый поиск", u"Greita paieška"}},
    {"QuantityLabel", {u"Quantity", u"Кол-во", u"Kiekis"}},
    {"FindNextButton", {u"Find next", u"Найти следующий", u"Surasti sekantį"}},
    {"FindPreviousButton", {u"Find previous", u"Найти предыдущий", u"Surasti ankstesnį"}},
    // The new-product panel.
    {"AddNewProductNameLabel", {u"Product name", u"Имя продукта", u"Produkto pavadinimas"}},
    {"kcalLabel", {u"kcal", u"ккал", u"kcal"}},
    {"GramsLabel", {u"grams", u"грамм", u"gramai"}},
    {"ProteinLabel", {u"Protein, g", u"Белки, г", u"Baltymai, g"}},
    {"FatLabel", {u"Fat, g", u"Жиры, г", u"Riebalai, g"}},
    {"CarbohydrateLabel", {u"Carbohydrate, g", u"Углеводы, г", u"Angliavandeniai, g"}},
    {"AddNewProductButton",
     {u"Add new product", u"Добавить новый продукт", u"Pridėti naują produktą"}},
    {"CancelAddProductButton", {u"Cancel", u"Отменить", u"Atšaukti"}},
    // The personal-data panel.
    {"AgeLabel", {u"Age (years)", u"Возраст (годы)", u"Amžius (metais)"}},
    {"HeightLabel", {u"Height (cm)", u"Рост (см)", u"Ūgis (cm)"}},
    {"WeightLabel", {u"Weight (kg)", u"Вес (кг)", u"Svoris (kg)"}},
    {"ActivityLabel", {u"Activity", u"Образ жизни", u"Gyvenimo būdas"}},
    {"GenderGroupBox", {u"Gender", u"Пол", u"Lytis"}},
    {"MaleRadioButton", {u"Male", u"Мужчина", u"Vyras"}},
    {"FemaleRadioButton", {u"Female", u"Женщина", u"Moteris"}},
    {"CalculateBMRButton", {u"Calculate", u"Посчитать", u"Apskaičiuoti"}},
    {"CloseBMRButton", {u"Close", u"Закрыть", u"Uždaryti"}},
    {"MeasuredNeedCheckBox",
     {u"Plan the day with the need measured from the diary",
      u"Планировать день по потребности, измеренной по дневнику",
      u"Planuoti dieną pagal dienoraščio išmatuotą poreikį"}},
    {"YouNeedCaloriesPerDayText",
     {u"Please enter your personal data", u"Пожалуйста, введите ваши личные данные",
      u"Prašom įvesti savo asmeninius duomenis"}},
    // The context menus.
    {"MenuItemExportCatalogueCsv",
     {u"Export as CSV…", u"Экспорт в CSV…", u"Eksportuoti kaip CSV…"}},
    {"MenuItemExportDayListCsv", {u"Export as CSV…", u"Экспорт в CSV…", u"Eksportuoti kaip CSV…"}},
    {"MenuItemDiary", {u"Diary…", u"Дневник…", u"Dienoraštis…"}},
    {"MenuItemSaveRecipe",
     {u"Save list as a recipe…", u"Сохранить список как рецепт…",
      u"Išsaugoti sąrašą kaip receptą…"}},
    {"MenuItemEditRecipe", {u"Edit recipe", u"Редактировать рецепт", u"Redaguoti receptą"}},
    {"MenuItemImportFoods",
     {u"Import foods…", u"Импортировать продукты…", u"Importuoti produktus…"}},
    {"MenuItemAddPortion",
     {u"Add a portion of this food…", u"Добавить порцию этого продукта…",
      u"Pridėti šio produkto porciją…"}},
    {"MenuItemDeletePortion",
     {u"Delete a portion of this food…", u"Удалить порцию этого продукта…",
      u"Ištrinti šio produkto porciją…"}},
    {"MenuItemEditProduct", {u"Edit product", u"Редактировать продукт", u"Redaguoti produktą"}},
    {"MenuItemDeleteSelectedProduct",
     {u"Delete selected product", u"Удалить выбранный продукт", u"Ištrinti pasirinktą produktą"}},
    {"MenuItemAddNewProduct",
     {u"Add new product", u"Добавить новый продукт", u"Pridėti naują produktą"}},
    {"MenuItemLoadSelectedProductsList",
     {u"Add product list which was saved earlier",
      u"Добавить ранее сохраненный список выбранных продуктов",
      u"Pridėti anksčiau išsaugotą produktų sąrašą"}},
    {"MenuItemSaveSelectedProductsList",
     {u"Save current list of selected products", u"Сохранить текущий список выбранных продуктов",
      u"Išsaugoti dabartinį pasirinktų produktų sąrašą"}},
}};

// Keyed by control name in the same way as controlTexts, but apart from it, as the two sets
// differ: KgKcalSwitch has a tip and no caption there, and the labels have captions and no tips.
// Some tips name keys such as Enter or Delete, so a change to those shortcuts has to be followed
// here. The size, 13, has to be raised along with a new entry.
const std::array<ControlText, 13> toolTips = {{
    {"MeasuredNeedCheckBox",
     {u"The targets, the indicator and the weekly sentence then follow the need measured from "
      u"what you logged and weighed; Calculate still gives the formula's",
      u"Цели, индикатор и недельный прогноз тогда следуют потребности, измеренной по записям и "
      u"взвешиваниям; «Посчитать» по-прежнему даёт потребность по формуле",
      u"Tikslai, indikatorius ir savaitės prognozė tada seka poreikį, išmatuotą pagal įrašus ir "
      u"svėrimus; „Apskaičiuoti“ vis tiek pateikia poreikį pagal formulę"}},
    {"KgKcalSwitch",
     {u"Show each food's energy, protein, fat and carbohydrate, and the day's nutrients",
      u"Показать энергию, белки, жиры и углеводы каждого продукта и состав дня",
      u"Rodyti kiekvieno produkto energiją, baltymus, riebalus ir angliavandenius bei dienos "
      u"sudėtį"}},
    {"CalculateCaloriesButton",
     {u"Age, height, weight, gender and activity: your daily energy need",
      u"Возраст, рост, вес, пол и активность: ваша суточная потребность в энергии",
      u"Amžius, ūgis, svoris, lytis ir aktyvumas: jūsų dienos energijos poreikis"}},
    {"AboutButton",
     {u"What Brindavo does and how to use it", u"Что умеет Brindavo и как с ней работать",
      u"Ką Brindavo daro ir kaip ja naudotis"}},
    {"FindNextButton",
     {u"The next food whose name holds the search text (Enter in the field)",
      u"Следующий продукт, в названии которого есть искомый текст",
      u"Kitas produktas, kurio pavadinime yra ieškomas tekstas"}},
    {"FindPreviousButton",
     {u"The previous food whose name holds the search text",
      u"Предыдущий продукт, в названии которого есть искомый текст",
      u"Ankstesnis produktas, kurio pavadinime yra ieškomas tekstas"}},
    {"AddProductButton",
     {u"Add the chosen food with this weight to the day's list (Enter in grams)",
      u"Добавить выбранный продукт с этим весом в список за день",
      u"Pridėti pasirinktą produktą su šiuo svoriu į dienos sąrašą"}},
    {"DeleteProductButton",
     {u"Remove the chosen row from the day's list (Delete in the list)",
      u"Удалить выбранную строку из списка за день (Delete в списке)",
      u"Pašalinti pasirinktą eilutę iš dienos sąrašo (Delete sąraše)"}},
    {"ClearButton",
     {u"Empty the day's list", u"Очистить список за день", u"Išvalyti dienos sąrašą"}},
    {"CalculateBMRButton",
     {u"Work out the daily energy need (Enter in a field)",
      u"Рассчитать суточную потребность в энергии (Enter в поле)",
      u"Apskaičiuoti dienos energijos poreikį (Enter laukelyje)"}},
    {"CloseBMRButton",
     {u"Close the personal data", u"Закрыть личные данные", u"Uždaryti asmeninius duomenis"}},
    {"AddNewProductButton",
     {u"Add this food to the catalogue", u"Добавить этот продукт в каталог",
      u"Pridėti šį produktą į katalogą"}},
    {"CancelAddProductButton",
     {u"Close without adding a food", u"Закрыть, не добавляя продукт",
      u"Uždaryti nepridėjus produkto"}},
}};
const Translated searchHint = {u"Type part of a food's name", u"Введите часть названия продукта",
                               u"Įveskite dalį produkto pavadinimo"};

const Translated productListName = {u"Product list", u"Список продуктов", u"Produktų sąrašas"};
const Translated selectedProductsName = {u"Selected products", u"Выбранные продукты",
                                         u"Pasirinkti produktai"};
const Translated languageListName = {u"Language", u"Язык", u"Kalba"};
const Translated contentName = {u"Day planner", u"План на день", u"Dienos planas"};

// In Qt button texts the ampersand marks the letter that works as the shortcut and is not shown
// itself: "&Yes" shows "Yes" and answers to Alt+Y. The letters of Yes and No must differ within a
// language, as Y and N, Д and Н, T and N do here. otherComputerQuestion names this button in its
// text, so the wording of both has to agree.
const Translated yesButton = {u"&Yes", u"&Да", u"&Taip"};
const Translated noButton = {u"&No", u"&Нет", u"&Ne"};
const Translated okButton = {u"&OK", u"&ОК", u"&Gerai"};
// The two-letter ISO 639-1 codes, which also show the order of the languages in the other entries:
// English, Russian, Lithuanian. They are identifiers and not words to translate.
const Translated languageCode = {u"en", u"ru", u"lt"};

namespace {

// Gives the nine lines of the About text, with empty strings as the gaps between paragraphs. In
// each language the last three are a gap, the sentence that leads to the address, and the address
// itself; aboutLines counts on that when it cuts them. A line added after the address, or a
// language that ends differently, would make it cut the wrong ones.
QStringList aboutLinesWithHomepage(int languageIndex, const QString& homepage) {
    // Languages are numbered from 1 here, in the order of the texts in a Translated: 1 English, 2
    // Russian, 3 Lithuanian. A fourth language needs its own case, or it gets no About text.
    switch (languageIndex) {
    case 1:
        // Adjacent literals are joined before the suffix is applied, so one _qs at the end of a
        // run makes the whole run a single QString. A comma between two pieces would split the
        // paragraph into two list entries and upset the count of lines.
        return {
            u"Brindavo v. 1.0"_qs,
            u"“Brindavo” allows calculating the calories of your food based on your age, gender, "
            u"height, weight and physical activity level."_qs,
            QString(),
            u"“Brindavo” allows adding of new products/entries into the product list table."_qs,
            u"You can add new products/entries into the product list table by right clicking "
            u"with the mouse on the product list table and then pop-up menu shows the menu: "
            u"“Edit product”, “Delete selected product”, “Add new product”."_qs,
            u"The second table which shows the selected products also has pop-up menu which "
            u"shows up after right clicking it with the mouse. This pop-up menu allows to: “Add "
            u"product list which was saved earlier” (i.e. load from file) and “Save current list "
            u"of selected products” (i.e. save to file)."_qs,
            QString(),
            u"For latest version and more information please visit:"_qs,
            homepage,
        };
    case 2:
        return {
            u"Brindavo в. 1.0"_qs,
            u"«Brindavo» позволяет рассчитать калории Вашего питания на основе Вашего возраста, "
            u"пола, роста, веса и уровня физической активности."_qs,
            QString(),
            u"«Brindavo» позволяет добавлять новые продукты в таблицу списка продуктов."_qs,
            u"Вы можете добавлять новые продукты в таблицу списка продуктов, щелкнув правой "
            u"кнопкой мыши на таблице списка продуктов, а затем во всплывающем меню выбрав меню: "
            u"«Редактировать продукт», «Удалить выбранный продукт», «Добавить новый продукт»."_qs,
            u"Вторая таблица, которая показывает выбранные продукты, также имеет всплывающее "
            u"меню, которое вызывается щелком правой кнопкой мыши. Это всплывающее меню "
            u"позволяет: «Добавить ранее сохраненный список выбранных продуктов» (т.е. загрузить "
            u"из файла) и «Сохранить текущий список выбранных продуктов» (т.е. сохранить в "
            u"файл)."_qs,
            QString(),
            u"Последняя версия и дополнительная информация по адресу:"_qs,
            homepage,
        };
    case 3:
        return {
            u"Brindavo v. 1.0"_qs,
            u"„Brindavo“ leidžia apskaičiuoti Jūsų maisto kaloringumą remiantis Jūsų amžiumi, "
            u"lytimi, ūgiu, svoriu ir fizinio aktyvumo lygmeniu."_qs,
            QString(),
            u"„Brindavo“ leidžia pridėti naujus produktus į produktų sąrašą."_qs,
            u"Jūs galite pridėti naujus produktus į produktų sąrašą paspaudami dešinį pelės "
            u"klavišą ant produktų sąrašo, ir tuomet pasirodys iššokantis meniu, kuriame yra "
            u"meniu punktai: „Redaguoti produktą“, „Ištrinti pasirinktą produktą“, „Pridėti "
            u"naują produktą“."_qs,
            u"Antroji lentelė, kurioje yra pasirinktų produktų sąrašas, taip pat turi iššokantį "
            u"meniu, kuris iššoka paspaudus dešinį pelės klavišą. Šis iššokantis meniu leidžia "
            u"„Pridėti anksčiau išsaugotą produktų sąrašą“ (t.y., pakrauti iš failo) ir "
            u"„Išsaugoti dabartinį pasirinktų produktų sąrašą“ (t.y., išsaugoti į failą)."_qs,
            QString(),
            u"Programos naujausia versija ir daugiau informacijos adresu:"_qs,
            homepage,
        };
    default:
        // An index outside 1 to 3 gives an empty list, which aboutLines passes on as it is.
        return {};
    }
}

} // namespace

// Without a web address, its line and the line that leads to it are left out, and the
// empty line before them.
QStringList aboutLines(int languageIndex, const QString& homepage) {
    QStringList lines = aboutLinesWithHomepage(languageIndex, homepage);
    // Nine lines become six. The check for an empty list is needed because an unknown language
    // gives no lines, and 0 - 3 would ask for a negative size.
    if (homepage.isEmpty() && !lines.isEmpty())
        lines.resize(lines.size() - 3);
    return lines;
}

// Ends in an open bracket: the caller has to add the percentage and close it, as in " kcalc (75
// %)". maintainKcalUnit needs nothing added, because keeping the weight is by definition 100 % of
// the need.
const Translated targetKcalUnit = {u" kcalc (", u" ккал (", u" kcalc ("};
const Translated maintainKcalUnit = {u" kcalc (100 %)", u" ккал (100 %)", u" kcalc (100 %)"};
// needPrefix and needSuffix stand on either side of the figure, so 2000 gives "You need 2000
// kilocalories per day…". The spaces that part the words from the figure belong to these two
// texts.
const Translated needPrefix = {u"You need ", u"Тебе нужно ", u"Tau reikia "};
// The line break puts the name of the formula on a second line, so the place that shows the
// sentence needs room for two. The formula is named in the words themselves, and a different
// calculation would call for a different suffix in each language.
const Translated needSuffix = {
    u" kilocalories per day to maintain your weight\n(calculated by Mifflin - St Jeor equation)",
    u" килокалорий в день для подержания нынешнего веса\n(посчитано по формуле Mifflin - St "
    u"Jeor)",
    u" kilokalorijų per dieną, kad išlaikytum esamą svorį\n(apskaičiuota pagal Mifflin - St "
    u"Jeor formulę)"};
const Translated perDayUnlimited = {u"unlimited", u"неограниченно", u"neribotai"};
// The first refusal in AddProductButtonClick: without a selected food there is no energy to read,
// so this comes before the weight is looked at. The focus then goes to the search field.
const Translated selectProductFirst = {u"Please select and add the product from the list.",
                                       u"Выберите и добавьте продукты из списка.",
                                       u"Pasirinkite ir pridėkite produktus iš sąrašo."};
// Shown in two cases: when the kilograms and grams typed add up to less than 1, and when a
// negative quantity makes the product negative. The first sends the focus to the grams, the second
// to the quantity, which is the field to mend in each case.
const Translated weightAboveZero = {u"The weigth of the product must be bigger than 0 grams.",
                                    u"Масса продукта должна быть больше 0 грамм.",
                                    u"Produkto masė turi būt didesnė nei 0 gramų."};
// Covers a weight above IntakeRules::mostGrams and one that is not finite. A NaN ends up here as
// well, since it is not below 0 and so passes the check for negative weights before it.
const Translated weightTooLarge = {u"The weight of the product is too large.",
                                   u"Масса продукта слишком велика.", u"Produkto masė per didelė."};
// %1 is the food's name and %2 its energy as the catalogue cell has it. AddProductButtonClick
// fills both in a single arg call, so a name that itself contains "%2" is left alone; two chained
// calls would replace it. The limit of 900 is what 100 g of pure fat give at 9 kcal per gram. It
// is written out in each language, while the test is in IntakeRules::possibleKcalPer100g, so the
// two have to be changed together.
const Translated energyImpossible = {
    u"The energy of “%1”, %2 kcal per 100 g, cannot be right: no food has more than 900. Mend it "
    u"in the catalogue first.",
    u"Энергия продукта «%1», %2 ккал на 100 г, не может быть верной: ни в одном продукте нет "
    u"больше 900. Сначала исправьте её в каталоге.",
    u"Produkto „%1“ energija, %2 kcal 100 g, negali būti teisinga: nė viename produkte nėra "
    u"daugiau nei 900. Pirmiausia ją pataisykite kataloge."};
// %1 is the number of rows left out and %2 the number in the file, so 3 and 10 give "3 of the
// file's 10 rows". The three languages keep the two in the same roles, and swapping them in one
// would still read as a sentence but a false one.
const Translated dayRowsRefused = {
    u"%1 of the file's %2 rows were left out: their weight or energy cannot be right.",
    u"%1 из %2 строк файла пропущены: их вес или энергия не могут быть верными.",
    u"%1 iš %2 failo eilučių praleistos: jų svoris ar energija negali būti teisingi."};
// Tells the user that the energy shown may differ from the file's. Worked out from the other two
// figures, 250 kcal per 100 g at 40 g come to 100 kcal.
const Translated dayRowsRecomputed = {
    u"%1 rows had their energy worked out again from their kcal per 100 g and their weight.",
    u"У %1 строк энергия пересчитана по ккал на 100 г и весу.",
    u"%1 eilučių energija perskaičiuota pagal kcal 100 g ir svorį."};
// weeklyLoss or weeklyGain opens the sentence, and kgPerWeek or gPerWeek closes it after the
// figure: "You will lose " + "0.5" + " kg per week". The direction is in the verb, so the figure
// between them has to be given without a minus sign.
const Translated weeklyLoss = {u"You will lose ", u"Потеряешь ", u"Tu prarasi "};
const Translated weeklyGain = {u"You will gain ", u"Прибавишь ", u"Tu priaugsi "};
const Translated kgPerWeek = {u" kg per week", u" кг в неделю", u" kg per savaitę"};
// For changes better told in grams: 0.05 kg reads as "50 g per week". The figure must be in the
// unit of the ending chosen, as nothing in the text would show a mismatch.
const Translated gPerWeek = {u" g per week", u" г в неделю", u" g per savaitę"};
// Ordered from the lowest intake to the highest, with the position as the only key. The fourth
// includes the need itself, as its words say "at or above". They describe in words what the
// indicator otherwise shows by colour alone, so a change to the limits between the colours has to
// be followed here.
const std::array<Translated, 4> indicatorBands = {{
    {u"below the target to lose 1 kg per week", u"ниже цели «потерять 1 кг в неделю»",
     u"žemiau tikslo „prarasti 1 kg per savaitę“"},
    {u"between the targets to lose 1 kg and 0.5 kg per week",
     u"между целями «потерять 1 кг» и «потерять 0.5 кг в неделю»",
     u"tarp tikslų „prarasti 1 kg“ ir „prarasti 0.5 kg per savaitę“"},
    {u"within the target to lose 0.5 kg per week", u"в пределах цели «потерять 0.5 кг в неделю»",
     u"neviršija tikslo „prarasti 0.5 kg per savaitę“"},
    {u"at or above the need to keep your weight", u"не ниже нормы для сохранения веса",
     u"ne mažiau, nei reikia svoriui išlaikyti"},
}};
// describeIndicator chooses this by the number of rows and not by the total. A list of foods that
// come to 0 kcal has rows and so gets a text from IntakeRules::indicatorStateText instead.
const Translated emptyDayState = {u"0 — nothing in the day's list yet",
                                  u"0 — в списке за день пока ничего нет",
                                  u"0 — dienos sąraše dar nieko nėra"};

const Translated diaryTitle = {u"Diary", u"Дневник", u"Dienoraštis"};
const Translated diaryAddToToday = {u"Add these foods to today",
                                    u"Добавить эти продукты в сегодняшний день",
                                    u"Pridėti šiuos produktus prie šiandienos"};
// The numbers of days, 7, 30, 90 and 365, are here only as words. Code that turns a choice into a
// length of time has to keep to the same order, and a new range has to be added in both places.
const std::array<Translated, 4> diaryRanges = {{
    {u"Last 7 days", u"Последние 7 дней", u"Paskutinės 7 dienos"},
    {u"Last 30 days", u"Последние 30 дней", u"Paskutinės 30 dienų"},
    {u"Last 90 days", u"Последние 90 дней", u"Paskutinės 90 dienų"},
    {u"Last 365 days", u"Последние 365 дней", u"Paskutinės 365 dienos"},
}};
const Translated diaryRangeName = {u"Days shown", u"Показанные дни", u"Rodomos dienos"};
const Translated diaryWeighInLabel = {u"Weight today, kg", u"Вес сегодня, кг",
                                      u"Svoris šiandien, kg"};
const Translated diaryWeighInButton = {u"Weigh in", u"Записать вес", u"Įrašyti svorį"};
// One label stands for two date fields. diaryExportFromName and diaryExportToName below split it
// into a name for each, so that either field can be told from the other without seeing where it
// stands.
const Translated diaryExportLabel = {u"Days as CSV, from and to", u"Дни в CSV, с и по",
                                     u"Dienos kaip CSV, nuo ir iki"};
const Translated diaryExportButton = {u"Export…", u"Экспорт…", u"Eksportuoti…"};
const Translated diaryNothingKept = {u"nothing kept for this day",
                                     u"за этот день ничего не сохранено",
                                     u"šiai dienai nieko neišsaugota"};
// The need is %3 here but %4 in diaryDayTip, where the third place holds the share of it.
// Arguments prepared for one of the two texts therefore cannot be passed to the other in the same
// order.
const Translated diaryDayTotal = {u"%1: %2 kcal of the %3 kcal needed, %4",
                                  u"%1: %2 ккал из нужных %3 ккал, %4",
                                  u"%1: %2 kcal iš reikiamų %3 kcal, %4"};
const Translated diaryNeed = {u"need", u"норма", u"poreikis"};
const Translated diaryAverage = {u"average", u"среднее", u"vidurkis"};
const Translated diaryKeptPerWeek = {u"days kept each week", u"дней сохранено за неделю",
                                     u"išsaugotų dienų per savaitę"};
const Translated diaryWeighed = {u"weighed", u"взвешено", u"pasverta"};
const Translated diaryPredicted = {u"predicted weight", u"предсказанный вес", u"numatytas svoris"};
const Translated diaryWeightCaption = {u"Weight, kg", u"Вес, кг", u"Svoris, kg"};
const Translated diaryTrend = {u"trend", u"тренд", u"tendencija"};
// With made-up figures: "3 May: 1800 kcal (90 % of a need of 2000)". The share comes before the
// need, and the percent sign has to come with the argument, as the text has none.
const Translated diaryDayTip = {u"%1: %2 kcal (%3 of a need of %4)",
                                u"%1: %2 ккал (%3 от потребности %4)",
                                u"%1: %2 kcal (%3 poreikio %4)"};
const Translated diaryNothingKeptTip = {u"%1: nothing kept", u"%1: ничего не записано",
                                        u"%1: nieko neįrašyta"};
// diaryWeighed and diaryTrend are the bare words, while this text and diaryTrendTip take a figure
// for %1. The unit is already in them, so the argument must be the number alone.
const Translated diaryWeighedTip = {u"weighed %1 kg", u"вес %1 кг", u"pasverta %1 kg"};
const Translated diaryTrendTip = {u"trend %1 kg", u"тренд %1 кг", u"tendencija %1 kg"};
const Translated diaryDate = {u"Date", u"Дата", u"Data"};
const Translated diaryCalendarName = {u"Calendar of kept days", u"Календарь сохранённых дней",
                                      u"Išsaugotų dienų kalendorius"};
const Translated diaryPreviousMonth = {u"Previous month", u"Предыдущий месяц", u"Ankstesnis mėnuo"};
const Translated diaryNextMonth = {u"Next month", u"Следующий месяц", u"Kitas mėnuo"};
const Translated diaryExportFromName = {u"Days as CSV, from", u"Дни в CSV, с",
                                        u"Dienos kaip CSV, nuo"};
const Translated diaryExportToName = {u"Days as CSV, to", u"Дни в CSV, по",
                                      u"Dienos kaip CSV, iki"};
const Translated diaryWeighedToday = {u"Weighed today: %1 kg", u"Вес за сегодня: %1 кг",
                                      u"Šiandien pasverta: %1 kg"};
// The limits of 20 and 500 kg are written into the words and not filled in, so a change to the
// accepted range has to be made in three languages here. The two examples tell the user that both
// a point and a comma are taken as the decimal sign.
const Translated diaryWeighInRefused = {
    u"Type your weight in kilograms, from 20 to 500, as 72.5 or 72,5.",
    u"Введите вес в килограммах, от 20 до 500, например 72.5 или 72,5.",
    u"Įveskite svorį kilogramais, nuo 20 iki 500, pavyzdžiui, 72.5 arba 72,5."};
// %1 is the first day chosen and %2 the last, in the order the user gave them, which is the wrong
// way round in time. Sorting them before filling the text would make the sentence contradict
// itself.
const Translated diaryExportBackwards = {
    u"The first day, %1, comes after the last, %2: nothing was exported.",
    u"Первый день, %1, позже последнего, %2: ничего не экспортировано.",
    u"Pirmoji diena, %1, yra vėlesnė už paskutinę, %2: nieko neeksportuota."};
const Translated diaryExportNothing = {
    u"No day from %1 to %2 is kept: nothing was exported.",
    u"С %1 по %2 не сохранено ни одного дня: ничего не экспортировано.",
    u"Nuo %1 iki %2 neišsaugota nė viena diena: nieko neeksportuota."};
// The first of four pieces that read as one paragraph: "Days shown: 30, kept: 24, on average 1850
// kcal a day. Weighings: 8, from 72.5 kg to 71.9 kg; predicted on the last day: 71.8 kg". It has
// no full stop because the next piece brings the punctuation.
const Translated diarySummaryDays = {u"Days shown: %1, kept: %2",
                                     u"Показано дней: %1, сохранено: %2",
                                     u"Rodoma dienų: %1, išsaugota: %2"};
// Begins with its comma, so that a summary without an average can simply leave the piece out and
// no stray sign remains.
const Translated diarySummaryAverage = {u", on average %1 kcal a day",
                                        u", в среднем %1 ккал в день",
                                        u", vidutiniškai %1 kcal per dieną"};
// Begins with the full stop that ends the sentence before it. %1 is the count of weighings, %2 and
// %3 are two weights, and the unit stands in the text after each of them.
const Translated diarySummaryWeights = {u". Weighings: %1, from %2 kg to %3 kg",
                                        u". Взвешиваний: %1, от %2 кг до %3 кг",
                                        u". Svėrimų: %1, nuo %2 kg iki %3 kg"};
// The semicolon continues the sentence about the weighings, so this piece reads rightly only after
// diarySummaryWeights.
const Translated diarySummaryPredicted = {u"; predicted on the last day: %1 kg",
                                          u"; предсказано на последний день: %1 кг",
                                          u"; numatyta paskutinei dienai: %1 kg"};
// In this text and the next three, %1 is the diary file and %2 the reason, in brackets. This one
// and diaryLocked say that the days are not kept and promise no change, so they fit only where
// writing is not taken up again by itself.
const Translated diaryUnreadable = {
    u"The diary %1 cannot be read (%2).\nBrindavo works on, but does not keep your days.",
    u"Дневник %1 не читается (%2).\nBrindavo работает дальше, но не сохраняет ваши дни.",
    u"Dienoraščio %1 nepavyksta perskaityti (%2).\nBrindavo veikia toliau, bet jūsų dienų "
    u"neišsaugo."};
const Translated diaryLocked = {
    u"The diary %1 is in use by another program (%2).\nBrindavo works on, but does not keep "
    u"your days.",
    u"Дневник %1 занят другой программой (%2).\nBrindavo работает дальше, но не сохраняет "
    u"ваши дни.",
    u"Dienoraštį %1 naudoja kita programa (%2).\nBrindavo veikia toliau, bet jūsų dienų "
    u"neišsaugo."};
// Unlike the two texts above, this one promises that the days will be kept again as soon as
// writing is possible. It may be shown only where the program really goes on trying.
const Translated diaryReadOnly = {
    u"The diary %1 cannot be written (%2).\nBrindavo works on, and keeps your days again as soon "
    u"as it can write there.",
    u"В дневник %1 нельзя записывать (%2).\nBrindavo работает дальше и снова сохранит ваши дни, "
    u"как только сможет туда записывать.",
    u"Į dienoraštį %1 negalima rašyti (%2).\nBrindavo veikia toliau ir vėl išsaugos jūsų dienas, "
    u"kai tik galės ten rašyti."};
// Makes the same promise as diaryReadOnly but names a full disk as the cause, which tells the user
// that making room is enough.
const Translated diaryNoSpace = {
    u"The diary %1 cannot be kept: the disk is full (%2).\nBrindavo works on, and keeps your "
    u"days again as soon as there is room.",
    u"Дневник %1 не удаётся сохранить: диск заполнен (%2).\nBrindavo работает дальше и снова "
    u"сохранит ваши дни, как только появится место.",
    u"Dienoraščio %1 nepavyksta išsaugoti: diskas pilnas (%2).\nBrindavo veikia toliau ir vėl "
    u"išsaugos jūsų dienas, kai tik atsiras vietos."};
// States that the file is left untouched. Code that shows it must not write to the diary
// afterwards, or the last sentence becomes untrue.
const Translated diaryDamagedUnmended = {
    u"The diary %1 is damaged, and could not be mended here (%2).\nBrindavo works on without it "
    u"and leaves the file as it is.",
    u"Дневник %1 повреждён, и исправить его здесь не удалось (%2).\nBrindavo работает дальше без "
    u"него и оставляет файл как есть.",
    u"Dienoraštis %1 sugadintas, ir čia jo sutaisyti nepavyko (%2).\nBrindavo veikia toliau be "
    u"jo ir palieka failą tokį, koks yra."};
// The plain case of a return, with nothing about the list. Where the diary already held foods for
// the day, the list itself changes, and diaryBackWithRows has to say so.
const Translated diaryBackAgain = {
    u"The diary %1 can be used again: your days are kept from now on.",
    u"Дневником %1 снова можно пользоваться: дни сохраняются.",
    u"Dienoraštį %1 vėl galima naudoti: dienos vėl išsaugomos."};
// Tells two things the user would otherwise be puzzled by: rows appear at the head of the list
// that were not there a moment ago, and undo stops at this point. The order in which the rows are
// joined has to agree with the words, the diary's first and the current ones after them.
const Translated diaryBackWithRows = {
    u"The diary %1 can be used again. The foods it already held for this day are back at the "
    u"head of the list; the changes before this one cannot be undone.",
    u"Дневником %1 снова можно пользоваться. Продукты, которые в нём уже были за этот день, "
    u"снова в начале списка; изменения до этого отменить нельзя.",
    u"Dienoraštį %1 vėl galima naudoti. Produktai, kurie jame jau buvo šiai dienai, vėl sąrašo "
    u"pradžioje; ankstesnių pakeitimų atšaukti nebegalima."};
// Here %2 is the name of the copy, and not a reason as in the texts about a diary that cannot be
// used.
const Translated diaryMended = {
    u"The diary %1 was damaged. A copy of it as it was is kept as %2, and what could be read of "
    u"it is kept in the diary.",
    u"Дневник %1 был повреждён. Его копия в прежнем виде сохранена как %2, а всё, что удалось "
    u"прочитать, осталось в дневнике.",
    u"Dienoraštis %1 buvo sugadintas. Jo kopija tokia, kokia buvo, išsaugota kaip %2, o tai, ką "
    u"pavyko perskaityti, liko dienoraštyje."};
// Starts with a line break and is worded as a continuation, so it is meant to follow another
// message such as diaryMended. %1 takes the days as one ready-made string; the text does no
// listing of its own.
const Translated diaryDaysCut = {u"\nThese days lost foods: %1.",
                                 u"\nВ эти дни потеряны продукты: %1.",
                                 u"\nŠiomis dienomis prarasta produktų: %1."};
// Both dates occur more than once: %1 is the day before the change, %2 the day the clock shows
// now. QString::arg replaces each occurrence of the lowest-numbered placeholder, so two arguments
// are enough for the four places.
const Translated clockWentBack = {
    u"The computer's clock went back from %1 to %2. The list now is that of %2, as the diary "
    u"holds it; %1 stays as it was kept.",
    u"Часы компьютера перешли назад с %1 на %2. Теперь список — за %2, как он хранится в "
    u"дневнике; %1 остаётся как был сохранён.",
    u"Kompiuterio laikrodis grįžo atgal iš %1 į %2. Dabar sąrašas yra %2, koks išsaugotas "
    u"dienoraštyje; %1 lieka toks, koks išsaugotas."};
// Takes the dates in the same roles as clockWentBack, from %1 to %2. It adds advice, because a
// jump ahead can be a real change of day or a wrong clock, and the program leaves that judgement
// to the user.
const Translated clockJumpedAhead = {
    u"The computer's clock moved on from %1 to %2. The list now is that of %2; if the clock is "
    u"wrong, set it right and clear the list again.",
    u"Часы компьютера перешли вперёд с %1 на %2. Теперь список — за %2; если часы ошибаются, "
    u"исправьте их и очистите список снова.",
    u"Kompiuterio laikrodis peršoko iš %1 į %2. Dabar sąrašas yra %2; jei laikrodis klysta, "
    u"pataisykite jį ir išvalykite sąrašą dar kartą."};
// %1 is the clock's date and %2 the later one in the diary. The list goes on being kept under the
// clock's date, so this is a warning and not a refusal.
const Translated clockBehindDiary = {
    u"The computer's clock says %1, but the diary already holds %2. Check the clock: the list "
    u"is kept under %1.",
    u"Часы компьютера показывают %1, но в дневнике уже есть %2. Проверьте часы: список "
    u"сохраняется за %1.",
    u"Kompiuterio laikrodis rodo %1, bet dienoraštyje jau yra %2. Patikrinkite laikrodį: "
    u"sąrašas išsaugomas kaip %1."};
// %2 is a version here, neither a reason nor a copy's name. The text promises that the file is not
// altered, which matters because the program that wrote it may rely on things this one does not
// know.
const Translated diaryNewer = {
    u"The diary %1 was written by a newer Brindavo (its version %2).\nThis one leaves it as "
    u"it is and does not keep your days.",
    u"Дневник %1 записан более новой Brindavo (его версия %2).\nЭта версия его не меняет и "
    u"не сохраняет ваши дни.",
    u"Dienoraštį %1 įrašė naujesnė Brindavo (jo versija %2).\nŠi jo nekeičia ir jūsų dienų "
    u"neišsaugo."};
const Translated diaryUnavailable = {u"The diary is not open: your days are not kept.",
                                     u"Дневник не открыт: дни не сохраняются.",
                                     u"Dienoraštis neatidarytas: dienos neišsaugomos."};

const Translated recipeTitle = {u"Save list as a recipe", u"Сохранить список как рецепт",
                                u"Išsaugoti sąrašą kaip receptą"};
const Translated recipeNameLabel = {u"Name of the dish", u"Название блюда",
                                    u"Patiekalo pavadinimas"};
// The cooked weight is asked for because it differs from the sum of the ingredients once water has
// boiled off. Ingredients of 1200 kcal that weigh 1000 g raw and 800 g cooked give 150 kcal per
// 100 g of the dish, where the raw weight would give 120.
const Translated recipeGramsLabel = {u"Weight when cooked, g", u"Вес готового блюда, г",
                                     u"Pagaminto patiekalo svoris, g"};
// Follows the rule of NutrientRules, where a nutrient without a figure is unknown and not 0. A sum
// that left the unknown food out would look exact and be too low, so the dish gets an empty cell
// instead.
const Translated recipeUnknownNote = {
    u"Some foods of the list have no known protein, fat or carbohydrate: the dish's will be "
    u"left empty.",
    u"У некоторых продуктов списка неизвестны белки, жиры или углеводы: у блюда они останутся "
    u"пустыми.",
    u"Kai kurių sąrašo produktų baltymai, riebalai ar angliavandeniai nežinomi: patiekalo jie "
    u"liks tušti."};
const Translated recipeSave = {u"Save", u"Сохранить", u"Išsaugoti"};
// Reads the same as undoItem in Russian and Lithuanian, but not in English, where the two are
// "Cancel" and "Undo". The constants have to stay apart for that reason.
const Translated recipeCancel = {u"Cancel", u"Отменить", u"Atšaukti"};
// The two ways it offers are worded like recipeSetAside and recipeKeepList below, so that the
// question and its answers match. A new wording of one needs the other looked at in the same
// language.
const Translated recipeListQuestion = {
    u"The day's list holds foods. Set them aside while you change the recipe (they come back "
    u"when it is saved), or keep them in the list?",
    u"В списке за день есть продукты. Отложить их, пока вы меняете рецепт (они вернутся после "
    u"сохранения), или оставить в списке?",
    u"Dienos sąraše yra produktų. Atidėti juos, kol keičiate receptą (jie grįš jį išsaugojus), "
    u"ar palikti sąraše?"};
const Translated recipeSetAside = {u"Set them aside", u"Отложить", u"Atidėti"};
const Translated recipeKeepList = {u"Keep them", u"Оставить", u"Palikti"};
const Translated notARecipe = {u"This food is no recipe kept in the diary.",
                               u"Этот продукт не рецепт из дневника.",
                               u"Šis produktas nėra dienoraštyje išsaugotas receptas."};
// Six arguments: %1 the need, %2 and %3 the lower and upper end of its range, %4 the days, %5 the
// weigh-ins, %6 the formula's figure. For example: "Measured need: 2150 kcal a day (2050 – 2250),
// from 21 days and 9 weigh-ins. The formula gives 2200."
const Translated measuredNeedSentence = {
    u"Measured need: %1 kcal a day (%2 – %3), from %4 days and %5 weigh-ins. The formula gives %6.",
    u"Измеренная потребность: %1 ккал в день (%2 – %3); учтено дней: %4, взвешиваний: %5. По "
    u"формуле: %6.",
    u"Išmatuotas poreikis: %1 kcal per dieną (%2 – %3); įskaičiuota dienų: %4, svėrimų: %5. Pagal "
    u"formulę: %6."};
// The texts from missingWeighIns to missingSpan are phrases without a capital or a full stop, so
// they fit in for %1: "Measured need: not yet; still needed: 3 more weigh-ins."
const Translated measuredNeedMissing = {u"Measured need: not yet; still needed: %1.",
                                        u"Измеренная потребность: пока нет; ещё нужно: %1.",
                                        u"Išmatuotas poreikis: dar ne; dar reikia: %1."};
// The Russian and Lithuanian put the number after a colon, which spares them the noun endings that
// change with the count: the same form serves 2, 5 and 21.
const Translated missingWeighIns = {u"%1 more weigh-ins", u"взвешиваний: %1", u"svėrimų: %1"};
// The singular has its 1 written out and no placeholder. It is to be used as it is, because
// QString::arg has nothing to replace in it.
const Translated missingWeighIn = {u"1 more weigh-in", u"взвешиваний: 1", u"svėrimų: 1"};
const Translated missingDays = {u"%1 more kept days", u"учтённых дней: %1",
                                u"įskaičiuotų dienų: %1"};
const Translated missingDay = {u"1 more kept day", u"учтённых дней: 1", u"įskaičiuotų dienų: 1"};
// Counts the days still lacking between the first and the last weigh-in, as the Russian and
// Lithuanian say outright, and not the days between neighbouring ones. With 10 days lacking:
// "weigh-ins 10 more days apart".
const Translated missingSpan = {u"weigh-ins %1 more days apart",
                                u"дней между первым и последним взвешиванием: ещё %1",
                                u"dienų tarp pirmo ir paskutinio svėrimo: dar %1"};
const Translated plannedWithMeasuredNeed = {u"The day is planned with the measured need.",
                                            u"День планируется по измеренной потребности.",
                                            u"Diena planuojama pagal išmatuotą poreikį."};
// %1 belongs to 0.5 kg a week and %2 to 1 kg. This is the reverse of targetMarks and of
// NutrientChartData::targetKcal, which begin with 1 kg, so values taken from such an array have to
// be swapped on the way.
const Translated weeklyCheck = {
    u"To lose 0.5 kg a week at the measured need: %1 kcal a day; 1 kg a week: %2.",
    u"Чтобы терять 0,5 кг в неделю при измеренной потребности: %1 ккал в день; 1 кг в неделю: "
    u"%2.",
    u"Kad netektumėte 0,5 kg per savaitę esant išmatuotam poreikiui: %1 kcal per dieną; 1 kg per "
    u"savaitę: %2."};
// The position is the only key. The texts state what a mark does to the measured need: a day
// logged in part is left out, since its low total would pass for little eaten, while a fasting day
// counts as a true 0 kcal. The calculation has to treat the marks in the same way.
const std::array<Translated, 4> dayMarks = {{
    {u"Not marked", u"Без отметки", u"Nepažymėta"},
    {u"Logged in full", u"Записан полностью", u"Įrašyta visa"},
    {u"Logged in part: left out of the measured need", u"Записан частично: не учитывается",
     u"Įrašyta dalis: neįskaičiuojama"},
    {u"Fasting: 0 kcal, counted", u"Голодание: 0 ккал, учитывается",
     u"Badavimas: 0 kcal, įskaičiuojama"},
}};
const Translated dayMarkName = {u"How this day was logged", u"Как записан этот день",
                                u"Kaip įrašyta ši diena"};
const Translated pastDayWhileRecipe = {u"A recipe is being edited in the list: save it first.",
                                       u"В списке редактируется рецепт: сначала сохраните его.",
                                       u"Sąraše redaguojamas receptas: pirmiausia jį išsaugokite."};
const Translated completeThisDay = {u"Complete this day", u"Дополнить этот день",
                                    u"Papildyti šią dieną"};
const Translated backToToday = {u"Back to today", u"Вернуться к сегодня", u"Grįžti į šiandieną"};
const Translated recentFoodsMenu = {u"Recent foods", u"Недавние продукты",
                                    u"Neseniai valgyti produktai"};
// The 30 days are part of the words, so the period that the search for recent foods covers has to
// be changed along with them. The text speaks of this catalogue's foods, and so stays true if
// other foods were eaten.
const Translated noRecentFoods = {u"No food of this catalogue eaten in the last 30 days",
                                  u"За последние 30 дней не ели продуктов этого каталога",
                                  u"Per 30 dienų nevalgyta šio katalogo produktų"};
const Translated portionChooser = {u"Portion", u"Порция", u"Porcija"};
const Translated portionTitle = {u"A portion of %1", u"Порция: %1", u"Porcija: %1"};
const Translated portionNameLabel = {u"Portion (“my mug”)", u"Порция («моя кружка»)",
                                     u"Porcija („mano puodelis“)"};
const Translated portionGramsLabel = {u"Its weight, g", u"Её вес, г", u"Jos svoris, g"};
const Translated portionNameMissing = {u"Please name the portion.", u"Назовите порцию.",
                                       u"Pavadinkite porciją."};
// Both limits, 1 and 100000 g, are written out in three languages, whereas recipeGramsRefused
// takes its limits as arguments. A changed limit for portions therefore has to be mended here by
// hand.
const Translated portionGramsRefused = {u"A portion weighs from 1 to 100000 g.",
                                        u"Порция весит от 1 до 100000 г.",
                                        u"Porcija sveria nuo 1 iki 100000 g."};
const Translated portionToDelete = {u"Which portion of %1 is to go?",
                                    u"Какую порцию продукта %1 удалить?",
                                    u"Kurią produkto %1 porciją ištrinti?"};
const Translated noOwnPortions = {u"%1 has no portion of your own.",
                                  u"У продукта %1 нет ваших порций.",
                                  u"Produktas %1 neturi jūsų porcijų."};
// The heading of the last column in the CSV export of the day's list. portionChooser has the same
// words for another place, and the two can be reworded independently.
const Translated portionHeader = {u"Portion", u"Порция", u"Porcija"};
// %1 counts the foods added and %2 those left out for a name already present. The counts follow a
// colon in Russian and Lithuanian, which again avoids endings that depend on the number.
const Translated importedFoods = {
    u"%1 foods added to the catalogue; %2 left out, their names being in it already.",
    u"Добавлено в каталог продуктов: %1; пропущено: %2, такие названия в нём уже есть.",
    u"Į katalogą pridėta produktų: %1; praleista: %2, tokie pavadinimai jame jau yra."};
const Translated catalogueNamesFull = {
    u"The catalogue's names take all the room quick search has: the food was not changed.",
    u"Названия каталога заняли всё место быстрого поиска: продукт не изменён.",
    u"Katalogo pavadinimai užėmė visą greitosios paieškos vietą: produktas nepakeistas."};

const Translated recipeEmptyList = {
    u"The day's list is empty. Add the dish's ingredients to it with their weights, then save "
    u"it as a recipe.",
    u"Список за день пуст. Добавьте в него продукты блюда с их весом, затем сохраните его как "
    u"рецепт.",
    u"Dienos sąrašas tuščias. Įtraukite į jį patiekalo produktus su jų svoriu, tada išsaugokite "
    u"jį kaip receptą."};
const Translated recipeNameMissing = {u"Type the name of the dish.", u"Введите название блюда.",
                                      u"Įveskite patiekalo pavadinimą."};
// A question and not a refusal: a yes saves the recipe beside the food that already has the name.
// The wording must not suggest that the older food is replaced, and a name alone need not point to
// a single food afterwards.
const Translated recipeNameTaken = {
    u"A food named “%1” is already in the catalogue.\nSave the recipe under this name as well?",
    u"Продукт «%1» уже есть в каталоге.\nВсё равно сохранить рецепт под этим названием?",
    u"Produktas „%1“ jau yra kataloge.\nVis tiek išsaugoti receptą šiuo pavadinimu?"};
// The limits come in as %1 and %2, so the text follows the rule in the code without being touched.
// The unit is in the words, and the arguments have to be bare grams.
const Translated recipeGramsRefused = {
    u"Type the weight of the cooked dish in grams, from %1 to %2.",
    u"Введите вес готового блюда в граммах, от %1 до %2.",
    u"Įveskite pagaminto patiekalo svorį gramais, nuo %1 iki %2."};
const Translated recipePreview = {u"Per 100 g: %1 kcal", u"На 100 г: %1 ккал", u"100 g: %1 kcal"};

const Translated undoItem = {u"Undo", u"Отменить", u"Atšaukti"};
const Translated redoItem = {u"Redo", u"Повторить", u"Pakartoti"};

const Translated replaceFileQuestion = {u"%1 already exists.\nDo you want to replace it?",
                                        u"%1 уже существует.\nЗаменить его?",
                                        u"%1 jau yra.\nAr norite jį pakeisti?"};

// The files go on a line of their own after the break. %1 may hold several paths, joined by line
// breaks before they are passed in.
const Translated alreadyRunning = {
    u"Brindavo is already running with these files:\n%1",
    u"Brindavo уже запущена с этими файлами:\n%1",
    u"Brindavo jau veikia su šiais failais:\n%1",
};
// %1 is the path of the lock, which the user is asked to remove. It should be given in full, as
// the file has to be found by hand.
const Translated unusableLock = {
    u"Brindavo cannot tell whether another copy uses these files: %1 is not a lock it "
    u"can use.\nRemove it, then start Brindavo again.",
    u"Brindavo не может определить, работает ли с этими файлами другая копия: %1 — не "
    u"файл блокировки, которым она может пользоваться.\nУдалите его и запустите "
    u"Brindavo снова.",
    u"Brindavo negali nustatyti, ar su šiais failais dirba kita kopija: %1 nėra "
    u"užrakto failas, kurį ji gali naudoti.\nPašalinkite jį ir vėl paleiskite Brindavo.",
};
// %1 is the other computer, %2 the time since when it has used the files, and %3 the files
// themselves. The last sentence explains what Yes does, in the words of yesButton without its
// ampersand, so it needs a dialog with that button. The risk is named before the question because
// a yes lets this copy write to files that the other may still have open.
const Translated otherComputerQuestion = {
    u"Brindavo on the computer “%1” has used these files since %2:\n%3\nIf it still runs "
    u"there, what the two copies save will get mixed up.\nHas Brindavo been closed there? Yes lets "
    u"this copy use the files.",
    u"Brindavo на компьютере «%1» работает с этими файлами с %2:\n%3\nЕсли она там ещё "
    u"запущена, сохранённое обеими копиями перепутается.\nBrindavo там закрыта? «Да» "
    u"позволит этой копии работать с файлами.",
    u"Brindavo kompiuteryje „%1“ naudoja šiuos failus nuo %2:\n%3\nJei ji ten dar "
    u"veikia, abiejų kopijų išsaugoti duomenys susimaišys.\nAr Brindavo ten uždaryta? "
    u"„Taip“ leis šiai kopijai naudoti failus.",
};
// The first of four outcomes after a save that was cut off: the old contents are back.
// unrestoredFiles, savedSinceFiles and goneFiles tell of the files for which that did not happen,
// and each takes its own list of files for %1.
const Translated restoredFiles = {
    u"A save was cut off before it ended. These files are back as they were before it:\n%1",
    u"Сохранение было прервано. Эти файлы восстановлены в прежнем виде:\n%1",
    u"Išsaugojimas buvo nutrauktas. Šie failai atkurti tokie, kokie buvo prieš jį:\n%1",
};
// Promises another attempt at the next start, so whatever is needed to restore these files has to
// be kept until then.
const Translated unrestoredFiles = {
    u"A save was cut off before it ended, and these files could not be put back yet; "
    u"Brindavo will try again at its next start:\n%1",
    u"Сохранение было прервано, и эти файлы пока не удалось восстановить; Brindavo "
    u"попробует снова при следующем запуске:\n%1",
    u"Išsaugojimas buvo nutrauktas, ir šių failų kol kas nepavyko atkurti; Brindavo "
    u"bandys vėl kitą kartą paleista:\n%1",
};

// For files that were saved again after the broken save: putting the old bytes back would destroy
// the newer work. They are left alone, and the old bytes are kept in a separate file.
const Translated savedSinceFiles = {
    u"A save was cut off before it ended, but these files were saved again since. They are left "
    u"as they are; their bytes from before that save are kept in a file of their own:\n%1",
    u"Сохранение было прервано, но эти файлы с тех пор сохранены заново. Они оставлены как есть; "
    u"их прежнее содержимое сохранено в отдельном файле:\n%1",
    u"Išsaugojimas buvo nutrauktas, bet šie failai nuo to laiko išsaugoti iš naujo. Jie palikti "
    u"tokie, kokie yra; jų ankstesnis turinys išsaugotas atskirame faile:\n%1",
};
// For files that have disappeared since. They are not created again, and the user is told where
// the old bytes went, so nothing is lost without a word.
const Translated goneFiles = {
    u"A save was cut off before it ended, and these files are no longer there. Their bytes from "
    u"before that save are kept in a file of their own:\n%1",
    u"Сохранение было прервано, а этих файлов больше нет. Их прежнее содержимое сохранено в "
    u"отдельном файле:\n%1",
    u"Išsaugojimas buvo nutrauktas, o šių failų nebėra. Jų ankstesnis turinys išsaugotas "
    u"atskirame faile:\n%1",
};
// One entry of a list: %1 is the file, %2 the name its earlier bytes are kept under. It has no
// full stop or line break, so it fits into the lists of savedSinceFiles and goneFiles, which speak
// of such a file.
const Translated keptAs = {u"%1, kept as %2", u"%1, сохранено как %2", u"%1, išsaugota kaip %2"};

// %1 is the whole message about the failed save, followed by an empty line and the question. The
// answers are the three choices below: try again, save the catalogue elsewhere, or close without
// saving.
const Translated closingSaveFailed = {
    u"%1\n\nWhat would you like to do?",
    u"%1\n\nЧто сделать?",
    u"%1\n\nKą daryti?",
};
const Translated retryChoice = {u"Try again", u"Повторить", u"Bandyti vėl"};
const Translated saveElsewhereChoice = {u"Save the catalogue elsewhere…",
                                        u"Сохранить каталог в другом месте…",
                                        u"Išsaugoti katalogą kitur…"};
// Says outright that the changes are given up, so that choosing it is a decision and not an
// accident. It should not be shortened to a plain "Close".
const Translated closeWithoutSavingChoice = {u"Close without saving", u"Закрыть без сохранения",
                                             u"Uždaryti neišsaugojus"};
// The words before the bar are for the user, the part after it is the pattern that selects the
// files. Only the first part is translated: the pattern has to stay the same in each language.
// Qt's own dialogs take filters without a bar, so a text of this form has to be taken apart before
// it reaches one.
const Translated catalogueFilter = {u"Product list files (*.txt)|*.txt",
                                    u"Файлы списков продуктов (*.txt)|*.txt",
                                    u"Produktų sąrašų failai (*.txt)|*.txt"};

const Translated csvFilter = {u"CSV files (*.csv)|*.csv", u"Файлы CSV (*.csv)|*.csv",
                              u"CSV failai (*.csv)|*.csv"};
// Heads the plain grams in the CSV export of the day's list. The unit is in the heading because
// the cells below it hold bare numbers, which a spreadsheet can add up.
const Translated gramsHeader = {u"Weight, g", u"Вес, г", u"Svoris, g"};
// dayLines takes entries 0, 1 and 2 for protein, fat and carbohydrate and pairs each with the
// matching sum by hand. A different order here would put the right figures under the wrong names,
// and nothing would fail to compile.
const std::array<Translated, 3> nutrientNames = {{
    {u"Protein", u"Белки", u"Baltymai"},
    {u"Fat", u"Жиры", u"Riebalai"},
    {u"Carbohydrate", u"Углеводы", u"Angliavandeniai"},
}};
// Ends in a space because nutrientLine puts it straight before a figure, once for the grams and
// once for the share: "Protein: at least 59 g · at least 22 % of the day's energy".
const Translated atLeast = {u"at least ", u"не менее ", u"mažiausiai "};
// Begins with a space and follows the percent sign that shareText has written. The chart's legends
// show the share without this ending.
const Translated ofTheEnergy = {u" of the day's energy", u" энергии дня", u" dienos energijos"};
// dayLines fills %1 with the unknown rows and %2 with the rows in total, so 2 of 7 reads
// "Nutrients unknown: 2 of 7 foods". The line appears only when at least one row is unknown.
const Translated unknownRowsNote = {u"Nutrients unknown: %1 of %2 foods",
                                    u"Состав неизвестен: %1 из %2", u"Sudėtis nežinoma: %1 iš %2"};
// Has no colon, since paintEnergy adds ": " and the figure to the caption it is given. The unit is
// named here once, and the figures over the marks of the bar are drawn without one.
const Translated energyCaption = {u"Energy, kcal", u"Энергия, ккал", u"Energija, kcal"};
// Runs in the order of NutrientChartData::targetKcal: lose 1 kg, lose 0.5 kg, keep the weight. The
// chart writes the name of each target centred in a box 80 pixels wide under its mark, which is
// why they are so short; a longer text would be cut or run into its neighbour.
const std::array<Translated, 3> targetMarks = {{
    {u"−1 kg", u"−1 кг", u"−1 kg"},
    {u"−0.5 kg", u"−0.5 кг", u"−0.5 kg"},
    {u"keep", u"норма", u"išlaikyti"},
}};
// Names the foods whose make-up is not known, the fourth part of the chart's split. paintSplit
// draws a legend for that part only while its share is above 0.
const Translated unknownShare = {u"unknown", u"неизвестно", u"nežinoma"};

} // namespace InterfaceTexts
