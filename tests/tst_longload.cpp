// A catalogue large enough to take a while to load: the window is up and shows that it is
// loading meanwhile, ends up as a load on the spot would leave it, and loses nothing when
// it is asked to close before the catalogue is in.
#include "support/FormFixture.h"

#include "catalogue/CatalogueLoad.h"
#include "platform/TextCellModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWindow>

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <utility>

namespace {

// Catalogues from this size on count as long ones, so that small ones stand for them.
constexpr qint64 lowLimit = 1024;
constexpr int foods = 3000;

// Foods in no order, in three alphabets, both letter cases and with accents, so that the
// sort and the search names have work to do; each line is another food.
QByteArray catalogue() {
    static const char* const names[] = {"apple",  "Äpfel", "яблоко", "Obuolys", "ąžuolas",
                                        "Banana", "банан", "cherry", "Žemuogė", "ORANGE"};
    QStringList lines;
    for (int i = 0; i < foods; ++i) {
        const int n = i * 7919 % foods;
        lines << QStringLiteral("%1 %2;%3;1.5;0.2;%4;")
                     .arg(QString::fromUtf8(names[n % 10]))
                     .arg(n)
                     .arg(20 + n % 400)
                     .arg(n % 30);
    }
    return "\xEF\xBB\xBF" + lines.join(QStringLiteral("\r\n")).toUtf8();
}

QByteArray settingsIn(int language) {
    return QByteArray(laterRunSettings) + "language=" + QByteArray::number(language) + "\n";
}

const QString loadingEn = QStringLiteral("Loading product list table...");
const QString loadingRu = QStringLiteral("Идёт загрузка списка продуктов...");

// What the window showed while its catalogue loaded, seen by a filter on the whole
// application, which is in place before the window is built.
class LoadWatch : public QObject {
public:
    struct BarPaint {
        QString line;        // the loading line's text
        QString searchLabel; // a caption, which tells the window's language
        int gridRows;
        QString firstFood;
        bool busy;
        bool afterText; // in the loading line, after the text, with room to move
        bool waitCursor;
    };
    QList<BarPaint> barPaints;
    QStringList linePaints; // the loading line's text at each of its paints
    QStringList closes;     // the loading line's text whenever a close reached the window
    std::function<void(TBrindavoMainForm&)> atFirstBarPaint;

    LoadWatch() { qApp->installEventFilter(this); }

    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            seePaint(target);
        else if (auto* form = qobject_cast<TBrindavoMainForm*>(target);
                 form && event->type() == QEvent::Close)
            closes.append(form->CurrentProductText->text());
        return false;
    }

private:
    void seePaint(QObject* target) {
        if (target->objectName() == QLatin1String("CurrentProductText"))
            linePaints.append(static_cast<QLabel*>(target)->text());
        if (target->objectName() == QLatin1String("LoadingProgressBar"))
            seeBar(*static_cast<QProgressBar*>(target));
    }
    void seeBar(const QProgressBar& bar) {
        auto& form = *qobject_cast<TBrindavoMainForm*>(bar.window());
        const QLabel* line = form.CurrentProductText;
        const int textEnd = line->fontMetrics().horizontalAdvance(line->text());
        barPaints.append({line->text(), form.SearchLabel->text(),
                          form.ProductStringGrid->rowCount(), form.ProductStringGrid->cell(0, 0),
                          bar.minimum() == 0 && bar.maximum() == 0,
                          bar.parent() == line && bar.x() > textEnd && bar.width() >= 100 &&
                              bar.geometry().right() < line->width(),
                          QGuiApplication::overrideCursor() &&
                              QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor});
        if (barPaints.size() == 1 && atFirstBarPaint)
            atFirstBarPaint(form);
    }
};

// Everything a load leaves that the user sees or that gets saved: the cells, the search
// names, the captions and their text sizes, the headers, the activity list, the need.
QStringList stateOf(FormFixture& fx) {
    TBrindavoMainForm& form = *fx.form;
    QStringList state = FormFixture::rowsOf(*form.ProductStringGrid);
    const SearchList& search = *fx.probe().searchList();
    for (qsizetype i = 0; i < search.size(); ++i)
        state << "search " + search.at(i);
    for (const QWidget* control : form.findChildren<QWidget*>()) {
        QString text;
        if (auto* label = qobject_cast<const QLabel*>(control))
            text = label->text();
        else if (auto* button = qobject_cast<const QAbstractButton*>(control))
            text = button->text();
        else if (auto* edit = qobject_cast<const QLineEdit*>(control))
            text = edit->text();
        else
            continue;
        state << QStringLiteral("%1 %2 %3px")
                     .arg(control->objectName(), text)
                     .arg(control->font().pixelSize());
    }
    for (int column = 0; column < 6; ++column)
        state << form.ProductStringGrid->model()->headerData(column, Qt::Horizontal).toString();
    for (int item = 0; item < form.ActivityComboBox->count(); ++item)
        state << form.ActivityComboBox->itemText(item);
    state << QString::number(form.ActivityComboBox->currentIndex()) << form.windowTitle()
          << QString::number(fx.probe().need());
    return state;
}

enum class When { StartUp, LanguageChange };

// English at start, with a short catalogue; Russian, whose catalogue is the long one, after
// the change of language. The English one is edited before the change, so that the change
// saves it.
void prepare(FormFixture& fx, When when, qint64 longLoadBytes) {
    fx.longLoadBytes = longLoadBytes;
    fx.writeSettings(settingsIn(when == When::StartUp ? 2 : 1));
    fx.writeList(1, {"Apple;52;0.3;0.2;14;", "Pear;57;0.4;0.1;15;"});
    fx.writeListBytes(2, catalogue());
}

// At a change of language, what is to happen just before it.
void run(FormFixture& fx, When when,
         const std::function<void(TBrindavoMainForm&)>& beforeChange = {}) {
    TBrindavoMainForm& form = fx.start();
    if (when == When::StartUp)
        return;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.ProductStringGrid->setCell(1, 0, u"53");
    fx.probe().productListChanged() = true;
    if (beforeChange)
        beforeChange(form);
    form.LanguageComboBox->setCurrentIndex(1);
}

// A close as the window manager asks for it, arriving with the next events. (A queued
// call of QWindow::close itself would reach the widget, which the window forwards it to.)
void askToClose(TBrindavoMainForm& form) {
    QWindow* window = form.windowHandle();
    QMetaObject::invokeMethod(
        window, [window] { window->close(); }, Qt::QueuedConnection);
}

// Ten thousand foods in order but for two neighbours, which lie between the pairs of lines
// compared when the file is first looked at: the grid shows them in the file's order.
QByteArray almostSortedCatalogue() {
    QByteArrayList lines;
    for (int i = 0; i < 10000; ++i)
        lines << "Food " + QByteArray::number(i).rightJustified(5, '0') + ";" +
                     QByteArray::number(100 + i % 50) + ";1;2;3;";
    lines.swapItemsAt(5, 6);
    return "\xEF\xBB\xBF" + lines.join("\r\n");
}

// Twenty thousand foods in order, two of them soups: one of the first, its name with
// accents, and one of the last, its name without.
QByteArray catalogueWithTwoSoups() {
    QByteArrayList lines;
    for (int i = 0; i < 20000; ++i) {
        const QByteArray name = "Food " + QByteArray::number(i).rightJustified(5, '0');
        lines << name + (i == 3 ? " Žemuogė" : i == 19000 ? " zemuoge" : "") + ";100;1;2;3;";
    }
    return "\xEF\xBB\xBF" + lines.join("\r\n");
}

// Holds the search names of a large load back until it is released or goes.
class NamesHeld {
public:
    explicit NamesHeld(FormFixture& fx) {
        fx.beforeSearchNames = [held = released_.get_future().share()] { held.wait(); };
    }
    ~NamesHeld() { release(); }
    NamesHeld(const NamesHeld&) = delete;
    NamesHeld& operator=(const NamesHeld&) = delete;
    void release() {
        if (!std::exchange(done_, true))
            released_.set_value();
    }

private:
    std::promise<void> released_;
    bool done_ = false;
};

// A catalogue's lines as a large load reads them, from a file of its own.
ProductListFile::Lines linesOf(const QByteArray& list) {
    QTemporaryDir dir;
    const QString path = dir.filePath("list.txt");
    writeBytes(path, list);
    return ProductListFile::readLines(path);
}

// The names a search list holds, in turn.
QStringList namesIn(const SearchList& names) {
    QStringList all;
    for (qsizetype i = 0; i < names.size(); ++i)
        all << names.at(i);
    return all;
}

TBrindavoMainForm& startLong(FormFixture& fx, const QByteArray& list) {
    fx.longLoadBytes = lowLimit;
    fx.writeSettings(settingsIn(1));
    fx.writeListBytes(1, list);
    return fx.start();
}

} // namespace

class LongLoadTest : public QObject {
    Q_OBJECT

private slots:
    void windowIsUpAndLoadingFromTheStart_data();
    void windowIsUpAndLoadingFromTheStart();
    void shortLoadShowsNothingBeforeItsTime();
    void languageChangeShowsTheOldCatalogueWhileLoading();
    void endsAsALoadOnTheSpot_data();
    void endsAsALoadOnTheSpot();
    void closeAskedForWhileLoadingWaitsForTheCatalogue_data();
    void closeAskedForWhileLoadingWaitsForTheCatalogue();
    void searchTypedBeforeTheNamesAreInIsAnswered();
    void searchBeforeTheNamesFindsAmongTheFirstRows();
    void fileThatOnlyLooksSortedIsSortedOnceCut();
    void deletingRightAfterTheGridShowsDeletesTheFoodShown();
    void gridChangedBeforeTheRestArrivesKeepsItsChange();
    // The load on its own, without a window.
    void loadGivesTheNamesThenTheFields_data();
    void loadGivesTheNamesThenTheFields();
    void finishingAtOnceTakesTheNamesToo();
    void namesHeldBackAreFoundAmongTheFirstRows();
    void aDroppedLoadGivesNothingToTheNextCatalogue();
    void aLoadGoneMidWayWaitsForItsThread();
};

void LongLoadTest::windowIsUpAndLoadingFromTheStart_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("loadingText");
    QTest::addColumn<QString>("searchCaption");
    QTest::newRow("English") << 1 << loadingEn << "Quick search";
    QTest::newRow("Russian") << 2 << loadingRu << "Быстрый поиск";
    QTest::newRow("Lithuanian") << 3 << "Kraunama produktų sąrašo lentelė..."
                                << "Greita paieška";
}

// The window shows before the catalogue is in, already in its language, the loading line
// with a moving bar after its text; once loaded, the bar is gone with the text.
void LongLoadTest::windowIsUpAndLoadingFromTheStart() {
    QFETCH(int, language);
    QFETCH(QString, loadingText);
    QFETCH(QString, searchCaption);
    FormFixture fx;
    fx.longLoadBytes = lowLimit;
    fx.writeSettings(settingsIn(language));
    fx.writeListBytes(language, catalogue());
    LoadWatch watch;
    TBrindavoMainForm& form = fx.start();
    QVERIFY(!watch.barPaints.isEmpty());
    for (const LoadWatch::BarPaint& paint : watch.barPaints) {
        QCOMPARE(paint.line, loadingText);
        QCOMPARE(paint.searchLabel, searchCaption);
        QCOMPARE(paint.gridRows, 1); // the grid as built, the catalogue not in yet
        QVERIFY(paint.busy);
        QVERIFY(paint.afterText);
        QVERIFY(paint.waitCursor);
    }
    QVERIFY(watch.linePaints.contains(loadingText));
    QVERIFY(form.isVisible());
    QCOMPARE(form.ProductStringGrid->rowCount(), foods);
    QCOMPARE(form.CurrentProductText->text(), QString());
    QCOMPARE(form.findChild<QProgressBar*>("LoadingProgressBar"), nullptr);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// Below the limit the window loads before it shows, as main() shows it.
void LongLoadTest::shortLoadShowsNothingBeforeItsTime() {
    FormFixture fx;
    fx.writeSettings(laterRunSettings);
    fx.writeListBytes(1, catalogue());
    LoadWatch watch;
    TBrindavoMainForm& form = fx.start();
    QVERIFY(!form.isVisible());
    QVERIFY(watch.barPaints.isEmpty());
    QCOMPARE(form.ProductStringGrid->rowCount(), foods);
}

void LongLoadTest::languageChangeShowsTheOldCatalogueWhileLoading() {
    FormFixture fx;
    prepare(fx, When::LanguageChange, lowLimit);
    LoadWatch watch;
    run(fx, When::LanguageChange);
    QVERIFY(!watch.barPaints.isEmpty());
    for (const LoadWatch::BarPaint& paint : watch.barPaints) {
        QCOMPARE(paint.line, loadingRu);
        QCOMPARE(paint.gridRows, 2);
        QCOMPARE(paint.firstFood, QString("Apple"));
        QVERIFY(paint.busy);
        QVERIFY(paint.afterText);
        QVERIFY(paint.waitCursor);
    }
    QCOMPARE(fx.form->ProductStringGrid->rowCount(), foods);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void LongLoadTest::endsAsALoadOnTheSpot_data() {
    QTest::addColumn<When>("when");
    QTest::newRow("start-up") << When::StartUp;
    QTest::newRow("change of language") << When::LanguageChange;
}

// The same file loaded on the spot and loaded as a long one: the same window, the same
// files saved on closing.
void LongLoadTest::endsAsALoadOnTheSpot() {
    QFETCH(When, when);
    FormFixture onTheSpot;
    prepare(onTheSpot, when, ProductListFile::longLoadBytes);
    run(onTheSpot, when);
    FormFixture longLoad;
    prepare(longLoad, when, lowLimit);
    LoadWatch watch;
    run(longLoad, when);
    QVERIFY(!watch.barPaints.isEmpty());
    // The fields and the search names of a long load come in after the grid shows.
    QTRY_COMPARE(stateOf(longLoad), stateOf(onTheSpot));
    onTheSpot.close();
    longLoad.close();
    for (int language : {1, 2})
        QCOMPARE(longLoad.listBytes(language), onTheSpot.listBytes(language));
    QCOMPARE(longLoad.settingsBytes(), onTheSpot.settingsBytes());
}

void LongLoadTest::closeAskedForWhileLoadingWaitsForTheCatalogue_data() {
    QTest::addColumn<When>("when");
    QTest::addColumn<qint64>("longLoadBytes");
    QTest::newRow("start-up, long") << When::StartUp << lowLimit;
    QTest::newRow("change of language, long") << When::LanguageChange << lowLimit;
    QTest::newRow("change of language, on the spot")
        << When::LanguageChange << ProductListFile::longLoadBytes;
}

// The close is asked for while the loading line shows, and done once the catalogue is in
// and the window whole: the files end up as when the window closes after loading.
void LongLoadTest::closeAskedForWhileLoadingWaitsForTheCatalogue() {
    QFETCH(When, when);
    QFETCH(qint64, longLoadBytes);
    FormFixture closedAfter;
    prepare(closedAfter, when, longLoadBytes);
    run(closedAfter, when);
    closedAfter.close();

    FormFixture fx;
    prepare(fx, when, longLoadBytes);
    LoadWatch watch;
    // A long load is asked to close as soon as its bar shows; a short one shows no bar, and
    // the close comes with the events it lets run before the work starts.
    watch.atFirstBarPaint = askToClose;
    const bool onTheSpot = longLoadBytes == ProductListFile::longLoadBytes;
    run(fx, when, onTheSpot ? askToClose : std::function<void(TBrindavoMainForm&)>());
    QTRY_VERIFY(!fx.form->isVisible());
    QCOMPARE(watch.closes, QStringList({loadingRu, QString()})); // asked for, then done
    QCOMPARE(fx.listBytes(2), catalogue());
    QCOMPARE(fx.listBytes(1), closedAfter.listBytes(1));
    QCOMPARE(fx.settingsBytes(), closedAfter.settingsBytes());
}

// The grid shows before the search names are made: what is typed meanwhile goes into the
// field at once, and the food is found as soon as the names are in and folded, with no
// keystroke more.
void LongLoadTest::searchTypedBeforeTheNamesAreInIsAnswered() {
    FormFixture fx;
    NamesHeld names(fx);
    TBrindavoMainForm& form = startLong(fx, catalogue());
    QCOMPARE(form.ProductStringGrid->rowCount(), foods);
    QTest::keyClicks(form.SearchEdit, QStringLiteral("zemuoge 2998")); // found only folded
    QCOMPARE(form.SearchEdit->text(), QStringLiteral("zemuoge 2998"));
    QCOMPARE(form.ProductStringGrid->selectedRow(), -1);
    names.release();
    QTRY_VERIFY(form.ProductStringGrid->selectedRow() >= 0);
    QCOMPARE(form.ProductStringGrid->cell(0, form.ProductStringGrid->selectedRow()),
             QStringLiteral("Žemuogė 2998"));
}

// Before the names are in, a food among the first rows is found at once as typed; one that
// would be found there only with its accents forgiven waits for the names, as one found as
// typed further down comes first.
void LongLoadTest::searchBeforeTheNamesFindsAmongTheFirstRows() {
    FormFixture fx;
    NamesHeld names(fx);
    TBrindavoMainForm& form = startLong(fx, catalogueWithTwoSoups());
    StringGrid* grid = form.ProductStringGrid;
    QTest::keyClicks(form.SearchEdit, QStringLiteral("food 00007"));
    QCOMPARE(grid->selectedRow(), 7);
    form.SearchEdit->clear();
    QTest::keyClicks(form.SearchEdit, QStringLiteral("zemuoge"));
    QCOMPARE(grid->selectedRow(), 7);
    names.release();
    QTRY_COMPARE(grid->selectedRow(), 19000);
}

// Once the whole file is checked, the rows are shown in order; the food chosen meanwhile
// stays chosen, in its new place, with no sign of a new choice.
void LongLoadTest::fileThatOnlyLooksSortedIsSortedOnceCut() {
    FormFixture fx;
    TBrindavoMainForm& form = startLong(fx, almostSortedCatalogue());
    StringGrid* grid = form.ProductStringGrid;
    QCOMPARE(grid->cell(0, 5), QStringLiteral("Food 00006"));
    grid->setSelectedRow(5);
    QCOMPARE(form.CurrentProductText->text(), QStringLiteral("Food 00006"));
    form.ProductGEdit->setText(QStringLiteral("250"));
    QTRY_VERIFY(!grid->cells().holdsUncutLines());
    QCOMPARE(grid->cell(0, 5), QStringLiteral("Food 00005"));
    QCOMPARE(grid->cell(0, 6), QStringLiteral("Food 00006"));
    QCOMPARE(grid->cell(1, 6), QStringLiteral("106"));
    QCOMPARE(grid->selectedRow(), 6);
    QCOMPARE(form.CurrentProductText->text(), QStringLiteral("Food 00006"));
    QCOMPARE(form.ProductGEdit->text(), QStringLiteral("250"));
    QTest::keyClicks(form.SearchEdit, QStringLiteral("food 00005"));
    QCOMPARE(grid->selectedRow(), 5);
}

// A change of the catalogue waits for the rest of the load, and acts on the food shown
// when it was asked for, wherever the sorted rows put it.
void LongLoadTest::deletingRightAfterTheGridShowsDeletesTheFoodShown() {
    FormFixture fx;
    TBrindavoMainForm& form = startLong(fx, almostSortedCatalogue());
    StringGrid* grid = form.ProductStringGrid;
    grid->setSelectedRow(5);
    QVERIFY(grid->cells().holdsUncutLines());
    fx.dialogs.answers.enqueue(true);
    form.MenuItemDeleteSelectedProduct->trigger();
    QCOMPARE(fx.dialogs.questions, QStringList("Do you realy want to delete\nFood 00006\n?"));
    QCOMPARE(grid->rowCount(), 9999);
    QCOMPARE(grid->cell(0, 5), QStringLiteral("Food 00005"));
    QCOMPARE(grid->cell(0, 6), QStringLiteral("Food 00007"));
    QTest::keyClicks(form.SearchEdit, QStringLiteral("food 00007"));
    QCOMPARE(grid->selectedRow(), 6);
}

// The window's changes take the rest of the load first; a change made to the grid without it
// is kept all the same, with its rows as they stand, and found by the search.
void LongLoadTest::gridChangedBeforeTheRestArrivesKeepsItsChange() {
    FormFixture fx;
    TBrindavoMainForm& form = startLong(fx, almostSortedCatalogue());
    StringGrid* grid = form.ProductStringGrid;
    grid->setCell(0, 5, u"Quince");
    QTRY_VERIFY(!fx.probe().restOfLoadUnderWay());
    QCOMPARE(fx.probe().searchList()->size(), 10000);
    QCOMPARE(grid->cell(0, 5), QStringLiteral("Quince"));
    QCOMPARE(grid->cell(0, 6), QStringLiteral("Food 00005"));
    QTest::keyClicks(form.SearchEdit, QStringLiteral("quince"));
    QCOMPARE(grid->selectedRow(), 5);
}

void LongLoadTest::loadGivesTheNamesThenTheFields_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("reordered");
    QTest::newRow("in no order: sorted at load") << catalogue() << false;
    QTest::newRow("only looks sorted: sorted once cut") << almostSortedCatalogue() << true;
}

// The names come first, in the order the rows show, then the fields; the text the cells come
// from is the file's all along, and a load taken in is over.
void LongLoadTest::loadGivesTheNamesThenTheFields() {
    QFETCH(QByteArray, list);
    QFETCH(bool, reordered);
    ProductListFile::Lines lines = linesOf(list);
    const QByteArray text = lines.text;
    const ProductListFile::Loaded whole = [&] {
        QTemporaryDir dir;
        writeBytes(dir.filePath("list.txt"), list);
        return ProductListFile::load(dir.filePath("list.txt"));
    }();
    CatalogueLoad load;
    QSignalSpy names(&load, &CatalogueLoad::namesIn);
    QSignalSpy fields(&load, &CatalogueLoad::fieldsIn);
    load.begin(std::move(lines));
    QVERIFY(load.underWay());
    QCOMPARE(load.names().size(), 0); // taken in on the window's thread only
    QCOMPARE(load.text(), text);
    QVERIFY(names.wait());
    QVERIFY(fields.wait());
    std::optional<ProductListFile::Cut> cut = load.finish();
    QVERIFY(cut);
    QVERIFY(!load.underWay());
    QVERIFY(!load.finish());
    QCOMPARE(bool(cut->reorder), reordered);
    QCOMPARE(cut->table.rows, whole.table.rows);
    load.cutTaken(cut->table.text,
                  reordered ? std::optional(std::move(cut->searchList)) : std::nullopt);
    QCOMPARE(namesIn(load.names()), namesIn(whole.searchList));
    QCOMPARE(load.text(), cut->table.text);
}

// Finished before the window's thread took anything: the names come with the fields, and
// those of the catalogue before are gone from the start.
void LongLoadTest::finishingAtOnceTakesTheNamesToo() {
    CatalogueLoad load;
    load.takeWhole("Apple;52;0.3;0.2;14;",
                   SearchList::build(1, [](qsizetype) { return QByteArrayView("apple"); }));
    load.begin(linesOf(almostSortedCatalogue()));
    QCOMPARE(load.names().size(), 0);
    QCOMPARE(load.names().firstAsTyped(u"apple"), -1);
    std::optional<ProductListFile::Cut> cut = load.finish();
    QVERIFY(cut);
    QCOMPARE(load.names().size(), 10000);
    QCOMPARE(load.names().firstAsTyped(u"food 00006"), 5); // as the file shows it, till cut
}

// Names held back on the loading thread: none are taken, and a text typed is looked for among
// the first rows as the grid shows them.
void LongLoadTest::namesHeldBackAreFoundAmongTheFirstRows() {
    std::promise<void> release;
    CatalogueLoad load([held = release.get_future().share()] { held.wait(); });
    auto released = qScopeGuard([&release] { release.set_value(); });
    ProductListFile::Lines lines = linesOf(catalogueWithTwoSoups());
    TextCellModel cells;
    cells.setColumnCount(ProductListFile::fieldCount);
    cells.resetLines(lines.text, lines.lines, lines.order, ProductListFile::fieldCount);
    load.begin(std::move(lines));
    QVERIFY(!load.takeNames());
    QCOMPARE(load.firstAsTypedAmongFirstRows(cells, 0, "00004"), 4);
    QCOMPARE(load.firstAsTypedAmongFirstRows(cells, 0, "žemuogė"), 3);
    QCOMPARE(load.firstAsTypedAmongFirstRows(cells, 0, "food 19000"), -1); // beyond the first
    released.dismiss();
    release.set_value();
    QSignalSpy names(&load, &CatalogueLoad::namesIn);
    QVERIFY(names.wait());
    QVERIFY(load.takeNames());
    QCOMPARE(load.names().size(), 20000);
    QCOMPARE(load.names().firstAsTyped(u"food 19000"), 19000);
}

// A catalogue replaced while its load is under way: the next one's names are the only ones
// taken, whenever the first load's thread ends.
void LongLoadTest::aDroppedLoadGivesNothingToTheNextCatalogue() {
    std::promise<void> release;
    CatalogueLoad load([held = release.get_future().share()] { held.wait(); });
    auto released = qScopeGuard([&release] { release.set_value(); });
    load.begin(linesOf(catalogueWithTwoSoups()));
    load.drop();
    QVERIFY(!load.underWay());
    const QByteArray small = "Apple;52;0.3;0.2;14;\r\nPear;57;0.4;0.1;15;";
    load.takeWhole(small, SearchList::build(2, [](qsizetype row) {
                       return QByteArrayView(row == 0 ? "apple" : "pear");
                   }));
    QSignalSpy announced(&load, &CatalogueLoad::namesIn);
    released.dismiss();
    release.set_value();
    // Announced twice: the small list's folding, and the names the dropped thread made.
    QTRY_COMPARE(announced.count(), 2);
    QCOMPARE(namesIn(load.names()), (QStringList{"apple", "pear"}));
    QCOMPARE(load.text(), small);
    QVERIFY(!load.finish());
}

// Gone while its thread still cuts: the thread is waited for, and nothing it announces
// reaches the object gone.
void LongLoadTest::aLoadGoneMidWayWaitsForItsThread() {
    std::promise<void> release;
    std::atomic<bool> passed = false;
    auto load = std::make_unique<CatalogueLoad>([held = release.get_future().share(), &passed] {
        held.wait();
        passed = true;
    });
    load->begin(linesOf(catalogue()));
    std::thread releaser([&release] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        release.set_value();
    });
    load.reset(); // waits for the thread, which the releaser lets go on
    QVERIFY(passed);
    releaser.join();
    QCoreApplication::processEvents(); // what it announced for the object gone is dropped
}

QTEST_MAIN(LongLoadTest)
#include "tst_longload.moc"
