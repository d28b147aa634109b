// One quick-search keystroke at a million foods, typed as the user types it into the shown
// window and timed to the last repaint it causes, beside the floor: the fastest scan we have
// of the same lower-cased names for the same needle, timed in turn with it, so that both see
// the same load on a shared machine.
#include "SearchBench.h"

#include "BenchCommon.h"
#include "FoldBench.h"

#include "support/FormFixture.h"

#include "catalogue/engine/ByteSearch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int foods = 1000000;
constexpr int searchRuns = 21;

// By letters typed, a needle found in the first rows, one found only in the last rows and
// one found nowhere. The table is shown sorted: zwieback is among the last Latin names,
// and the Russian foods follow them.
const char16_t* const needles[] = {u"a",   u"ж",   u"ъ",   u"ab",     u"zw",     u"zq",
                                   u"abi", u"zwi", u"zwe", u"abiyuc", u"zwieba", u"zwiebe"};

QByteArray shippedFoods(const char* file) {
    QByteArray bytes = readBytes(QStringLiteral(SHIPPED_DATA_DIR "/") + QLatin1String(file));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    return bytes;
}

// The names as the search list holds them: lower-cased, each followed by a NUL.
QByteArray searchedBytes(const SearchList& list) {
    QByteArray bytes;
    for (qsizetype i = 0; i < list.size(); ++i) {
        bytes += list.at(i).toUtf8();
        bytes += '\0';
    }
    return bytes;
}

// A letter as the keyboard sends it, beyond Latin-1 too.
void typeLetter(QWidget* edit, QChar letter) {
    if (letter.unicode() < 0x80)
        QTest::keyClick(edit, char(letter.unicode()));
    else
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

// On a shared machine a run now and then loses the processor for a scheduler tick or
// more: the median, and the least time as the cost undisturbed.
struct Times {
    double median;
    double least;
};

Times timesOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front()};
}

struct Measured {
    Times keystroke;
    Times floor;
    Times step;
    Times bareKeystroke;
    Times shownKeystroke;
};

double msSince(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

// Niced on a shared machine, a run that has just used the processor is the one the
// scheduler takes it from: a short sleep first lets the others run before the timing.
void yieldProcessor() {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
}

// The edit cleared, a stray letter typed and taken back, then every letter of the needle
// but the last typed into it. The stray letter is in no needle: a search answers a needle
// that holds the last one it looked for from where that one was found, and a needle typed
// again right after itself would be answered from its own last search.
void typeAllButLast(QLineEdit* edit, const QString& needle) {
    edit->clear();
    typeLetter(edit, u'x');
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar letter : needle.first(needle.size() - 1))
        typeLetter(edit, letter);
}

// Counts the widgets painted, in every window.
class Paints : public QObject {
public:
    Paints() { qApp->installEventFilter(this); }
    ~Paints() override { qApp->removeEventFilter(this); }
    Paints(const Paints&) = delete;
    Paints& operator=(const Paints&) = delete;
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
    int count = 0;
};

// The events that a keystroke leaves run until a pass draws nothing more: the keystroke
// ends with the last repaint it causes, the found row's included.
void drawAllAsked() {
    static Paints paints;
    for (int before = -1; before != paints.count;) {
        before = paints.count;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The needle's last letter typed after the others into an edit cleared before, to the last
// repaint it causes.
double lastLetterMs(QLineEdit* edit, const QString& needle) {
    typeAllButLast(edit, needle);
    drawAllAsked();
    yieldProcessor();
    QElapsedTimer timer;
    timer.start();
    typeLetter(edit, needle.back());
    drawAllAsked();
    return msSince(timer);
}

// The program's own part of the keystroke: the search handler alone, from the text edited
// to the row found being current. The letters before the last are typed as before, so the
// grid and the handler stand where the keystroke finds them; the whole needle is then set
// as the field's text, which runs no handler, and the handler run on it.
double searchStepMs(TBrindavoMainForm& form, const QString& needle) {
    typeAllButLast(form.SearchEdit, needle);
    form.SearchEdit->setText(needle);
    drawAllAsked();
    yieldProcessor();
    QElapsedTimer timer;
    timer.start();
    FormProbe(form).searchEditChangeTracking();
    return msSince(timer);
}

// A plain edit in the search field's box and window, shown, and with the focus while it
// is typed into, as the search field has it: Qt's own work for a keystroke into an edit
// that is on screen with the focus (repaint requests, input-method updates), which a
// hidden edit does not do. The focus moves without events being processed, so that no
// repaint runs between the keystrokes of any column; the search field's signals are held
// while it loses and regains the focus, so that its leaving confirms no food.
class ShownEdit {
public:
    explicit ShownEdit(TBrindavoMainForm& form) : search_(form.SearchEdit) {
        edit_ = new QLineEdit(search_->parentWidget());
        // Over the line below the search field, where nothing it does is drawn.
        edit_->setGeometry(search_->geometry().translated(0, search_->height()));
        edit_->show();
    }
    ~ShownEdit() { delete edit_; }
    ShownEdit(const ShownEdit&) = delete;
    ShownEdit& operator=(const ShownEdit&) = delete;

    double lastLetterMs(const QString& needle) {
        moveFocus(edit_);
        const double ms = ::lastLetterMs(edit_, needle);
        moveFocus(search_);
        return ms;
    }

private:
    void moveFocus(QWidget* to) {
        const QSignalBlocker held(search_);
        to->setFocus();
    }

    QLineEdit* search_;
    QLineEdit* edit_;
};

// The keystroke in turn with the scan of the names for the whole needle, with the search
// handler alone, and with the same keystroke into edits that search nothing, which no
// search can take less than: a hidden one, and one on screen with the focus.
Measured timeKeystroke(TBrindavoMainForm& form, const QByteArray& names, const QString& needle) {
    const QByteArray bytes = needle.toUtf8();
    QLineEdit bare;
    ShownEdit shown(form);
    std::vector<double> keystrokes, floors, steps, bareKeystrokes, shownKeystrokes;
    for (int run = 0; run < searchRuns; ++run) {
        keystrokes.push_back(lastLetterMs(form.SearchEdit, needle));
        yieldProcessor();
        QElapsedTimer timer;
        timer.start();
        findFirstBytes(names, bytes);
        floors.push_back(msSince(timer));
        steps.push_back(searchStepMs(form, needle));
        bareKeystrokes.push_back(lastLetterMs(&bare, needle));
        shownKeystrokes.push_back(shown.lastLetterMs(needle));
    }
    if (form.SearchEdit->text() != needle)
        std::printf("(the edit holds \"%s\")\n", qPrintable(form.SearchEdit->text()));
    if (QApplication::focusWidget() != form.SearchEdit)
        std::printf("(the search field has lost the focus)\n");
    return {timesOf(keystrokes), timesOf(floors), timesOf(steps), timesOf(bareKeystrokes),
            timesOf(shownKeystrokes)};
}

const char* hitKind(qsizetype row, qsizetype rows) {
    if (row < 0)
        return "none";
    return row < rows / 20 ? "early" : row >= rows - rows / 20 ? "late" : "middle";
}

// Each keystroke beside its floors. The whole keystroke against the scan (median, then
// least), and its least against the scan plus a hidden edit's keystroke; then the search
// handler alone against the scan, and the whole keystroke against the scan plus the
// keystroke of an edit on screen with the focus.
void printHeader() {
    std::printf("| needle | letters | hit    |     row | median | floor  | ratio | least  | floor  "
                "| ratio | bare key | least / (floor + bare key) | step   | ratio | least  | ratio "
                "| shown key | median / (floor + shown key) | least / (floor + shown key) |\n");
    std::printf("|--------|---------|--------|---------|--------|--------|-------|--------|--------"
                "|-------|----------|----------------------------|--------|-------|--------|-------"
                "|-----------|------------------------------|-----------------------------|\n");
}

void printRow(const QString& needle, const char* hit, qsizetype row, const Measured& times) {
    // Padded by letters, not bytes.
    const QByteArray shown = needle.toUtf8() + QByteArray(6 - needle.size(), ' ');
    const Times& ms = times.keystroke;
    const Times& floor = times.floor;
    const Times& step = times.step;
    const Times& shownKey = times.shownKeystroke;
    std::printf("| %s | %7lld | %-6s | %7lld | %6.3f | %6.3f | %5.2f | %6.3f | %6.3f | %5.2f "
                "| %8.3f | %26.2f | %6.3f | %5.2f | %6.3f | %5.2f | %9.3f | %28.2f | %27.2f |\n",
                shown.constData(), static_cast<long long>(needle.size()), hit,
                static_cast<long long>(row), ms.median, floor.median, ms.median / floor.median,
                ms.least, floor.least, ms.least / floor.least, times.bareKeystroke.least,
                ms.least / (floor.least + times.bareKeystroke.least), step.median,
                step.median / floor.median, step.least, step.least / floor.least, shownKey.least,
                ms.median / (floor.median + shownKey.median),
                ms.least / (floor.least + shownKey.least));
    std::fflush(stdout);
}

void measureCatalogue(const char* title, const QByteArray& catalogue, const QStringList& only) {
    FormFixture fx;
    fx.writeSettings(laterRunSettings);
    fx.writeListBytes(1, catalogue);
    TBrindavoMainForm& form = fx.start();
    fx.probe().finishLoading();
    // Shown, so that a keystroke is timed to its repaint, as on the screen.
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        std::printf("(the window was never shown)\n");
    drawAllAsked();
    bench::touchAndFreeMemory();
    const SearchList& list = *fx.probe().searchList();
    const QByteArray names = searchedBytes(list);
    // The first search that finds nothing takes the names folded after loading.
    typeLetter(form.SearchEdit, u'ъ');
    std::printf("\n%s: %lld foods, %lld bytes of names; median and least of %d runs, ms\n\n", title,
                static_cast<long long>(list.size()), static_cast<long long>(names.size()),
                searchRuns);
    printHeader();
    for (const char16_t* needle : needles) {
        const QString text = QString::fromUtf16(needle);
        if (!only.isEmpty() && !only.contains(text))
            continue;
        const Measured times = timeKeystroke(form, names, text);
        const qsizetype row = list.match(text, 0, list.size(), SearchList::Which::First).best();
        printRow(text, hitKind(row, list.size()), row, times);
    }
}

} // namespace

void measureSearchKeystrokes(const std::function<QByteArray(int foods)>& generatedFoods,
                             const QStringList& only) {
    const QByteArray lithuanian = shippedFoods("brindavo_lt.txt");
    const QByteArray russian = shippedFoods("brindavo_ru.txt");
    const int shipped = int(lithuanian.count('\n') + russian.count('\n') + 2);
    // The shipped lists hold names that folding changes, so a folded copy is searched too.
    measureCatalogue("Generated English foods, then the shipped Lithuanian and Russian ones",
                     generatedFoods(foods - shipped) + "\r\n" + lithuanian + "\r\n" + russian,
                     only);
    // Names that folding leaves as they are: nothing is searched twice.
    measureCatalogue("Generated English foods only (ASCII)", generatedFoods(foods), only);
    // Names that folding changes for the most part, with Latin, Cyrillic and Lithuanian words.
    measureCatalogue("Names of mixed letters", mixedCatalogue(foods), only);
}
