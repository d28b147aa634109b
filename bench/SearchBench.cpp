// One quick-search keystroke at a million foods, typed as the user types it, beside the
// floor: the fastest scan we have of the same lower-cased names for the same needle, timed
// in turn with it, so that both see the same load on a shared machine.
#include "SearchBench.h"

#include "support/FormFixture.h"

#include "platform/ByteSearch.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int foods = 1000000;
constexpr int runs = 21;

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
    Times bareKeystroke;
};

double msSince(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

// Niced on a shared machine, a run that has just used the processor is the one the
// scheduler takes it from: a short sleep first lets the others run before the timing.
void yieldProcessor() {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
}

// The needle's last letter typed after the others into an edit cleared before.
double lastLetterMs(QLineEdit* edit, const QString& needle) {
    edit->clear();
    for (const QChar letter : needle.first(needle.size() - 1))
        typeLetter(edit, letter);
    yieldProcessor();
    QElapsedTimer timer;
    timer.start();
    typeLetter(edit, needle.back());
    return msSince(timer);
}

// The keystroke in turn with the scan of the names for the whole needle and with the same
// keystroke into an edit that searches nothing, which no search can take less than.
Measured timeKeystroke(TBrindavoMainForm& form, const QByteArray& names, const QString& needle) {
    const QByteArray bytes = needle.toUtf8();
    QLineEdit bare;
    std::vector<double> keystrokes, floors, bareKeystrokes;
    for (int run = 0; run < runs; ++run) {
        keystrokes.push_back(lastLetterMs(form.SearchEdit, needle));
        yieldProcessor();
        QElapsedTimer timer;
        timer.start();
        findFirstBytes(names, bytes);
        floors.push_back(msSince(timer));
        bareKeystrokes.push_back(lastLetterMs(&bare, needle));
    }
    if (form.SearchEdit->text() != needle)
        std::printf("(the edit holds \"%s\")\n", qPrintable(form.SearchEdit->text()));
    return {timesOf(keystrokes), timesOf(floors), timesOf(bareKeystrokes)};
}

const char* hitKind(qsizetype row, qsizetype rows) {
    if (row < 0)
        return "none";
    return row < rows / 20 ? "early" : row >= rows - rows / 20 ? "late" : "middle";
}

void measureCatalogue(const char* title, const QByteArray& catalogue) {
    FormFixture fx;
    fx.writeSettings(laterRunSettings);
    fx.writeListBytes(1, catalogue);
    TBrindavoMainForm& form = fx.start();
    const SearchList& list = *fx.probe().searchList();
    const QByteArray names = searchedBytes(list);
    // The first search that finds nothing takes the names folded after loading.
    typeLetter(form.SearchEdit, u'ъ');
    std::printf("\n%s: %lld foods, %lld bytes of names; median and least of %d runs, ms\n\n", title,
                static_cast<long long>(list.size()), static_cast<long long>(names.size()), runs);
    std::printf("| needle | letters | hit    |     row | median | floor  | ratio | least  | floor  "
                "| ratio | bare key | least / (floor + bare key) |\n");
    std::printf("|--------|---------|--------|---------|--------|--------|-------|--------|--------"
                "|-------|----------|----------------------------|\n");
    for (const char16_t* needle : needles) {
        const QString text = QString::fromUtf16(needle);
        const Measured times = timeKeystroke(form, names, text);
        const qsizetype row = list.match(text, 0, list.size(), true).best();
        // Padded by letters, not bytes.
        const QByteArray shown = text.toUtf8() + QByteArray(6 - text.size(), ' ');
        const Times& ms = times.keystroke;
        const Times& floor = times.floor;
        std::printf("| %s | %7lld | %-6s | %7lld | %6.3f | %6.3f | %5.2f | %6.3f | %6.3f | %5.2f "
                    "| %8.3f | %26.2f |\n",
                    shown.constData(), static_cast<long long>(text.size()),
                    hitKind(row, list.size()), static_cast<long long>(row), ms.median, floor.median,
                    ms.median / floor.median, ms.least, floor.least, ms.least / floor.least,
                    times.bareKeystroke.least,
                    ms.least / (floor.least + times.bareKeystroke.least));
        std::fflush(stdout);
    }
}

} // namespace

void measureSearchKeystrokes(const std::function<QByteArray(int foods)>& generatedFoods) {
    const QByteArray lithuanian = shippedFoods("brindavo_lt.txt");
    const QByteArray russian = shippedFoods("brindavo_ru.txt");
    const int shipped = int(lithuanian.count('\n') + russian.count('\n') + 2);
    // The shipped lists hold names that folding changes, so a folded copy is searched too.
    measureCatalogue("Generated English foods, then the shipped Lithuanian and Russian ones",
                     generatedFoods(foods - shipped) + "\r\n" + lithuanian + "\r\n" + russian);
    // Names that folding leaves as they are: nothing is searched twice.
    measureCatalogue("Generated English foods only (ASCII)", generatedFoods(foods));
}
