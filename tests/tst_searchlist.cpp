// The search list: the lower-cased names quick search scans, entry by entry.

#include "catalogue/engine/SearchFold.h"
#include "catalogue/engine/SearchList.h"

#include <QTest>

#include <atomic>
#include <future>

namespace {

constexpr SearchList::Which First = SearchList::Which::First;
constexpr SearchList::Which Last = SearchList::Which::Last;
constexpr SearchList::Folding DoNotWait = SearchList::Folding::DoNotWait;

// The entry that holds the needle as typed, first or last in [from, to).
qsizetype asTyped(const SearchList& list, QStringView needle, qsizetype from, qsizetype to,
                  bool first) {
    return list.match(needle, from, to, first ? First : Last).asTyped;
}

// Folding as the whole text would be folded at once: lower case, canonical decomposition,
// marks dropped.
QString foldedWhole(const QString& text) {
    QString folded;
    for (const QChar c : text.toLower().normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_Enclosing)
            folded.append(c);
    return folded;
}

} // namespace

class SearchListTest : public QObject {
    Q_OBJECT

private slots:
    void searchListEntries();
    void largeListIsBuiltWhole_data();
    void largeListIsBuiltWhole();
    void searchListFind_data();
    void searchListFind();
    void forgivingMatch_data();
    void forgivingMatch();
    void foldingLetterByLetterIsFoldingTheWhole();
    void utf8IsMappedAsItsText();
    void searchThatMayNotWaitFindsAsTyped();
    void listReplacedWhileItFoldsOutlivesTheFolding();
    void foldedEntriesFollowChanges_data();
    void foldedEntriesFollowChanges();
    void plainNamesMatch_data();
    void plainNamesMatch();
    void plainNamesTakeAccentedOnes_data();
    void plainNamesTakeAccentedOnes();
    void typingOnFindsWhatAFreshSearchFinds_data();
    void typingOnFindsWhatAFreshSearchFinds();
    void typingOnAfterAChangeSeesTheChange();
    void typingOnWhileTheNamesFold();
    void foldingTellsOfItsEnd();
    void foldedHalvesFindWhatEachNameHolds_data();
    void firstRowsFoldedAnswerBeforeTheRest();
    void aListOfNoMoreThanTheFirstRowsTellsOnlyItsEnd();
    void foldedHalvesFindWhatEachNameHolds();
};

// A large list is built in two halves; every name must come out lower-cased in its place,
// whatever room it was told the names take, with names that grow in lower case ("İ"),
// bytes that are not UTF-8 and a NUL among them, and a search must run over where the
// halves meet.
void SearchListTest::largeListIsBuiltWhole_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("bytesAbout");
    QTest::newRow("none, told some room") << 0 << 1;
    QTest::newRow("small") << 5 << -1;
    QTest::newRow("large, even") << 50000 << -1;
    QTest::newRow("large, odd") << 50001 << -1;
    QTest::newRow("small, told too little room") << 5 << 1;
    QTest::newRow("large, told too little room") << 50001 << 1000;
    QTest::newRow("large, told far too much room") << 50000 << 100000000;
}

void SearchListTest::largeListIsBuiltWhole() {
    QFETCH(int, count);
    QFETCH(int, bytesAbout);
    QByteArrayList names;
    for (int i = 0; i < count; ++i) {
        const QByteArray number = QByteArray::number(i);
        names.append(i % 7 == 0    ? "Šaltibarščiai Nr. " + number
                     : i % 11 == 0 ? "İSTANBUL ÇORBASI " + number
                     : i % 13 == 0 ? "Bad \xC3 byte " + number
                     : i % 17 == 0 ? QByteArray("NUL\0 inside ", 12) + number
                                   : "Food NUMBER " + number);
    }
    const SearchList list = SearchList::build(
        count, [&](qsizetype i) { return QByteArrayView(names.at(i)); }, bytesAbout);
    QCOMPARE(list.size(), count);
    for (int i = 0; i < count; ++i)
        QCOMPARE(list.at(i), QString::fromUtf8(names.at(i)).toLower());
    if (count == 0) {
        QCOMPARE(asTyped(list, u"food", 0, count, true), -1);
        return;
    }
    // Foods on both sides of the middle, none of them one of the other names.
    for (qsizetype food : {qsizetype(count / 2 - 1), qsizetype(count / 2 + 1)}) {
        while (food % 7 == 0 || food % 11 == 0 || food % 13 == 0 || food % 17 == 0)
            ++food;
        const QString needle = QStringLiteral("food number ") + QString::number(food);
        QCOMPARE(asTyped(list, needle, 0, count, true), food);
        QCOMPARE(asTyped(list, needle, 0, count, false), food);
    }
}

void SearchListTest::searchListEntries() {
    SearchList list;
    for (const char* name : {"apple", "", "banana", "cherry"})
        list.append(QString::fromLatin1(name));
    QCOMPARE(list.size(), 4);
    QCOMPARE(list.at(0), u"apple");
    QVERIFY(list.at(1).isEmpty());
    QCOMPARE(list.at(2), u"banana");
    QCOMPARE(list.at(3), u"cherry");
    QVERIFY(list.at(4).isEmpty());
    QVERIFY(list.at(-1).isEmpty());

    list.removeAt(0);
    QCOMPARE(list.size(), 3);
    QVERIFY(list.at(0).isEmpty());
    QCOMPARE(list.at(1), u"banana");
    QCOMPARE(list.at(2), u"cherry");

    list.removeAt(1);
    list.append(u"date");
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(1), u"cherry");
    QCOMPARE(list.at(2), u"date");
    // Names that met only after a removal must not match across the join.
    QCOMPARE(asTyped(list, u"yd", 0, 3, true), -1);
    QCOMPARE(asTyped(list, u"ch", 0, 3, true), 1);

    list.removeAt(7);
    QCOMPARE(list.size(), 3);
}

void SearchListTest::searchListFind_data() {
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("forward");
    QTest::addColumn<int>("backward");

    // entries: 0 apple, 1 banana, 2 cherry, 3 apricot, 4 pineapple
    QTest::newRow("whole range") << "ap" << 0 << 5 << 0 << 4;
    QTest::newRow("from skips first") << "ap" << 1 << 5 << 3 << 4;
    QTest::newRow("to is exclusive") << "ap" << 1 << 4 << 3 << 3;
    QTest::newRow("no match in range") << "ap" << 1 << 3 << -1 << -1;
    QTest::newRow("single match") << "cherry" << 0 << 5 << 2 << 2;
    QTest::newRow("no match") << "kiwi" << 0 << 5 << -1 << -1;
    QTest::newRow("empty needle") << "" << 0 << 5 << -1 << -1;
    QTest::newRow("empty range") << "ap" << 2 << 2 << -1 << -1;
    QTest::newRow("range clamped") << "an" << -3 << 99 << 1 << 1;
    QTest::newRow("not across apple|banana") << "eb" << 0 << 5 << -1 << -1;
    QTest::newRow("not across banana|cherry") << "ach" << 0 << 5 << -1 << -1;
}

void SearchListTest::searchListFind() {
    QFETCH(QString, needle);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, forward);
    QFETCH(int, backward);

    SearchList list;
    for (const char* name : {"apple", "banana", "cherry", "apricot", "pineapple"})
        list.append(QString::fromLatin1(name));
    QCOMPARE(asTyped(list, needle, from, to, true), forward);
    QCOMPARE(asTyped(list, needle, from, to, false), backward);
}

namespace {

// Lower-cased, as the form keeps them.
SearchList forgivingList() {
    SearchList list;
    for (const char16_t* name : {u"žuvis", u"šokoladas", u"ёжик", u"crème brûlée", u"creme soda",
                                 u"šokoladas juodas", u"apple"})
        list.append(QString::fromUtf16(name));
    return list;
}

} // namespace

void SearchListTest::forgivingMatch_data() {
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    // 0 žuvis, 1 šokoladas, 2 ёжик, 3 crème brûlée, 4 creme soda, 5 šokoladas juodas, 6 apple
    QTest::newRow("caron") << "zuvis" << 0 << 7 << 0 << 0;
    QTest::newRow("two foods, range") << "sokoladas" << 0 << 7 << 1 << 5;
    QTest::newRow("folded, range start") << "sokoladas" << 2 << 7 << 5 << 5;
    QTest::newRow("yo") << "ежик" << 0 << 7 << 2 << 2;
    QTest::newRow("as typed wins over an earlier folded") << "creme" << 0 << 7 << 4 << 4;
    QTest::newRow("folded when the range has none as typed") << "creme" << 0 << 4 << 3 << 3;
    QTest::newRow("accent typed finds only the accent") << "crème" << 0 << 7 << 3 << 3;
    QTest::newRow("accent typed, none as typed") << "šokoladas juodas" << 0 << 7 << 5 << 5;
    QTest::newRow("accented needle folds too") << "cremè" << 0 << 7 << 3 << 4;
    QTest::newRow("plain as typed") << "apple" << 0 << 7 << 6 << 6;
    QTest::newRow("nothing") << "kiwi" << 0 << 7 << -1 << -1;
    QTest::newRow("empty") << "" << 0 << 7 << -1 << -1;
    QTest::newRow("not across entries") << "sapple" << 0 << 7 << -1 << -1;
}

// Each case runs on a fresh list, whose folded entries the first miss makes, and again on
// the same list, now searched through them.
void SearchListTest::forgivingMatch() {
    QFETCH(QString, needle);
    QFETCH(int, from);
    QFETCH(int, to);
    const SearchList list = forgivingList();
    for (int pass = 0; pass < 2; ++pass) {
        list.match(u"zzz", 0, list.size(), First);
        QTEST(int(list.match(needle, from, to, First).best()), "first");
        QTEST(int(list.match(needle, from, to, Last).best()), "last");
    }
    const SearchList fresh = forgivingList();
    QTEST(int(fresh.match(needle, from, to, First).best()), "first");
    const SearchList fresh2 = forgivingList();
    QTEST(int(fresh2.match(needle, from, to, Last).best()), "last");
}

// Every letter of the Basic Multilingual Plane folds as the whole text around it would:
// lower case, canonical decomposition, marks dropped; and letters beyond it too.
void SearchListTest::foldingLetterByLetterIsFoldingTheWhole() {
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const QString letter = QChar(char16_t(c));
        if (foldForSearch(letter) != foldedWhole(letter))
            QFAIL(qPrintable(QString("U+%1").arg(uint(c), 4, 16, QChar(u'0'))));
    }
    for (const QString& text : {u"Ąžuolas Ёжик Crème brûlée"_qs, u"\U0001D400\U0001D5BA"_qs,
                                u"ǖ İ ﬁ Å ΐ 가"_qs, u"a\u0301\u0327b"_qs})
        QCOMPARE(foldForSearch(text), foldedWhole(text));
}

// Names are lower-cased and folded in UTF-8 a character at a time: as the whole text
// would be in UTF-16, for every character of the Basic Multilingual Plane, for text
// beyond it, and for bytes that are not UTF-8.
void SearchListTest::utf8IsMappedAsItsText() {
    const auto check = [](const QByteArray& text) {
        const QString wide = QString::fromUtf8(text);
        if (lowerCaseUtf8(text) != wide.toLower().toUtf8() ||
            foldUtf8ForSearch(text) != foldedWhole(wide).toUtf8())
            QFAIL(qPrintable("\"" + text.toHex(' ') + "\""));
    };
    for (char32_t c = 0; c < 0x10000; ++c)
        if (!QChar::isSurrogate(c))
            check("Ab" + QString(QChar(char16_t(c))).toUtf8() + "Z");
    // Every ASCII character, in each of the eight places of the steps ASCII is taken in.
    QByteArray ascii;
    for (int c = 0; c < 0x80; ++c)
        ascii.append(char(c));
    for (int shift = 0; shift < 8; ++shift) {
        check("Ą" + QByteArray(shift, 'X') + ascii + "Ž");
        check(QByteArray(shift, 'X') + ascii); // ASCII alone, lower-cased where it lies
    }
    for (const QByteArray& text :
         {QByteArray("Ąžuolas Ёжик Crème brûlée İ \xF0\x9D\x90\x80 가"), QByteArray("\xC0\x80 A"),
          QByteArray("\xED\xA0\x80 Ą"), QByteArray("Ą \xC3"), QByteArray("\xF4\x90\x80\x80 Ą"),
          QByteArray("\xC4\x84\0\xC5\xBD", 5)})
        check(text);
}

namespace {

// Names that all fold, enough of them that their folding on another thread is still under
// way for the searches right after it starts.
constexpr int soups = 200000;

SearchList numberedSoups() {
    QByteArrayList names;
    for (int i = 0; i < soups; ++i)
        names.append("šaltibarščiai nr. " + QByteArray::number(i));
    return SearchList::build(soups, [&](qsizetype i) { return QByteArrayView(names.at(i)); });
}

} // namespace

// Right after loading, the names are folded on another thread: a search that may not wait
// finds what it finds as typed at once, says when the folded answer is still to come,
// and the search that waits finds it.
void SearchListTest::searchThatMayNotWaitFindsAsTyped() {
    const int count = soups;
    SearchList list = numberedSoups();
    list.prepareFolded();
    const SearchList::Match asTyped = list.match(u"nr. 1999", 0, count, First, DoNotWait);
    QCOMPARE(asTyped.asTyped, 1999);
    const SearchList::Match now = list.match(u"saltibarsciai nr. 7", 0, count, First, DoNotWait);
    if (now.foldingUnderWay)
        QCOMPARE(now.best(), -1);
    else
        QCOMPARE(now.best(), 7);
    QCOMPARE(list.match(u"saltibarsciai nr. 7", 0, count, First).best(), 7);
}

// The folding reads the entries where they lie: a list replaced, moved or dropped while its
// names fold keeps them until the folding is over (the sanitizer build reads every byte).
void SearchListTest::listReplacedWhileItFoldsOutlivesTheFolding() {
    const int count = soups;
    SearchList replaced = numberedSoups();
    replaced.prepareFolded();
    replaced = SearchList::build(1, [](qsizetype) { return QByteArrayView("obuolys"); });
    QCOMPARE(replaced.match(u"obuolys", 0, 1, First).best(), 0);
    SearchList moved = numberedSoups();
    moved.prepareFolded();
    const SearchList kept = std::move(moved);
    QCOMPARE(kept.match(u"saltibarsciai nr. 7", 0, count, First).best(), 7);
    {
        SearchList dropped = numberedSoups();
        dropped.prepareFolded();
    }
}

void SearchListTest::foldedEntriesFollowChanges_data() {
    QTest::addColumn<bool>("inAdvance");
    QTest::newRow("folded at the first miss") << false;
    // Folded on another thread after loading; changes made meanwhile must not be lost.
    QTest::newRow("folded in advance") << true;
}

void SearchListTest::foldedEntriesFollowChanges() {
    QFETCH(bool, inAdvance);
    SearchList list = forgivingList();
    if (inAdvance) {
        list.prepareFolded();
        list.append(u"копчёная рыба");
        QCOMPARE(list.match(u"копченая", 0, list.size(), First).best(), list.size() - 1);
        list.removeAt(list.size() - 1);
    }
    QCOMPARE(list.match(u"zuvis", 0, list.size(), First).best(), 0); // folded entries made
    list.removeAt(0);
    QCOMPARE(list.match(u"zuvis", 0, list.size(), First).best(), -1);
    list.append(u"rūkyta žuvis");
    QCOMPARE(list.match(u"zuvis", 0, list.size(), First).best(), 6);
    list.replaceAt(0, u"ąžuolas");
    QCOMPARE(list.match(u"azuol", 0, list.size(), First).best(), 0);
    QCOMPARE(list.match(u"sokoladas", 0, list.size(), First).best(), 4);
    // An accented name made plain, a plain one accented, and rows moving up past them.
    list.replaceAt(4, u"chocolate");
    QCOMPARE(list.match(u"sokoladas", 0, list.size(), First).best(), -1);
    list.replaceAt(3, u"crème fraîche");
    QCOMPARE(list.match(u"creme fraiche", 0, list.size(), First).best(), 3);
    list.removeAt(1);
    QCOMPARE(list.match(u"creme fraiche", 0, list.size(), First).best(), 2);
    QCOMPARE(list.match(u"zuvis", 0, list.size(), First).best(), 5);
    QCOMPARE(list.match(u"azuol", 0, list.size(), First).best(), 0);
    // A row put back just above an accented one, as undoing its deletion does.
    QVERIFY(list.insertAt(2, u"tea"));
    QCOMPARE(list.match(u"creme fraiche", 0, list.size(), First).best(), 3);
    QCOMPARE(list.match(u"tea", 0, list.size(), First).best(), 2);
    QVERIFY(!list.insertAt(list.size() + 1, u"beyond the end"));
    QVERIFY(!list.replaceAt(list.size(), u"beyond the end"));
    QCOMPARE(list.match(u"beyond", 0, list.size(), First).best(), -1);
    list = SearchList(); // as the next catalogue loaded replaces it
    list.append(u"éclair");
    QCOMPARE(list.match(u"eclair", 0, list.size(), First).best(), 0);
}

namespace {

SearchList plainList() {
    SearchList list;
    for (const char* name : {"apple", "creme soda", "banana", "creme fraiche", "kiwi"})
        list.append(QString::fromLatin1(name));
    return list;
}

} // namespace

// Names that folding leaves as they are, which a catalogue of plain ASCII names has: the
// folded search is then the search as typed, except for a needle that folding changes.
void SearchListTest::plainNamesMatch_data() {
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    // 0 apple, 1 creme soda, 2 banana, 3 creme fraiche, 4 kiwi
    QTest::newRow("as typed") << "creme" << 0 << 5 << 1 << 3;
    QTest::newRow("as typed, range") << "creme" << 2 << 4 << 3 << 3;
    QTest::newRow("accent typed, folded") << "crème" << 0 << 5 << 1 << 3;
    QTest::newRow("accent typed, range") << "crème" << 0 << 3 << 1 << 1;
    QTest::newRow("accent typed, none in range") << "crème" << 4 << 5 << -1 << -1;
    QTest::newRow("none") << "zuvis" << 0 << 5 << -1 << -1;
    QTest::newRow("a lone accent") << QString(QChar(0x301)) << 0 << 5 << -1 << -1;
}

void SearchListTest::plainNamesMatch() {
    QFETCH(QString, needle);
    QFETCH(int, from);
    QFETCH(int, to);
    const SearchList list = plainList();
    for (int pass = 0; pass < 2; ++pass) {
        QTEST(int(list.match(needle, from, to, First).best()), "first");
        QTEST(int(list.match(needle, from, to, Last).best()), "last");
        list.match(u"zzz", 0, list.size(), First); // folding done: the names fold to themselves
    }
}

void SearchListTest::plainNamesTakeAccentedOnes_data() {
    QTest::addColumn<bool>("inAdvance");
    QTest::addColumn<bool>("replace");
    QTest::newRow("append") << false << false;
    QTest::newRow("replace") << false << true;
    QTest::newRow("append while folding in advance") << true << false;
    QTest::newRow("replace while folding in advance") << true << true;
}

// Once a name that folding changes joins the list, the folded names must be kept apart
// from the names as typed, and in step with them.
void SearchListTest::plainNamesTakeAccentedOnes() {
    QFETCH(bool, inAdvance);
    QFETCH(bool, replace);
    SearchList list = plainList();
    if (inAdvance)
        list.prepareFolded();
    else
        QCOMPARE(list.match(u"zzz", 0, list.size(), First).best(), -1);
    if (replace)
        list.replaceAt(2, u"crème brûlée");
    else
        list.append(u"crème brûlée");
    const qsizetype accented = replace ? 2 : 5;
    const qsizetype count = list.size();
    QCOMPARE(list.match(u"brulee", 0, count, First).best(), accented);
    QCOMPARE(list.match(u"brûlée", 0, count, Last).best(), accented);
    QCOMPARE(list.match(u"creme", 0, count, First).best(), 1);
    QCOMPARE(list.match(u"creme", 0, count, Last).best(), 3);
    QCOMPARE(list.match(u"creme", 2, 3, First).best(), replace ? 2 : -1);
    QCOMPARE(list.match(u"kiwi", 0, count, First).best(), 4);

    list.removeAt(0);
    list.replaceAt(0, u"plain soda");
    QCOMPARE(list.match(u"brulee", 0, count - 1, First).best(), accented - 1);
    QCOMPARE(list.match(u"creme", 0, count - 1, First).best(), 2);
    QCOMPARE(list.match(u"crème", 0, count - 1, First).best(), accented - 1);
    QCOMPARE(list.match(u"creme soda", 0, count - 1, First).best(), -1);
}

namespace {

// Sorted as the grid shows them, so that a longer needle is found further down.
const char16_t* const typedOnNames[] = {
    u"apple",         u"crème brûlée", u"creme soda", u"ежевика",
    u"rūkyta žuvis",  u"sokas",        u"šokoladas",  u"šokoladas juodas",
    u"zuvies sriuba", u"ёжик",         u"žuvis",      u"šaltibarščiai"};

SearchList typedOnList() {
    SearchList list;
    for (const char16_t* name : typedOnNames)
        list.append(QString::fromUtf16(name));
    return list;
}

QString matchText(const SearchList::Match& m) {
    return QString("as typed %1, folded %2").arg(m.asTyped).arg(m.folded);
}

} // namespace

void SearchListTest::typingOnFindsWhatAFreshSearchFinds_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("foldedBefore");

    const QList<std::pair<const char*, QStringList>> typings = {
        {"typed on, found further down each time",
         {"s", "so", "sok", "soko", "sokol", "sokoladas", "sokoladas ", "sokoladas j"}},
        {"typed on and taken back",
         {"c", "cr", "cre", "crem", "creme", "creme ", "creme s", "creme", "crem", "crèm", "crème",
          "crème b"}},
        {"found only folded, then as typed", {"z", "zu", "zuv", "zuvi", "zuvis", "zuvie"}},
        {"accent typed", {"š", "šo", "šok", "šal", "ša", "šaltibarš"}},
        {"cyrillic, yo folded", {"е", "еж", "ежи", "ежик", "еже"}},
        {"nothing, then typed on", {"x", "xy", "xyz", "y", "yz"}},
        {"a mark typed on a letter",
         {"e", QString::fromUtf16(u"e\u0301"), QString::fromUtf16(u"e\u0301m"), "em"}},
        {"a mark alone", {QString(QChar(0x301)), QString::fromUtf16(u"\u0301a"), "a"}},
        {"the needle held inside the next", {"ok", "sok", "koladas", "šokoladas j"}},
    };
    for (const auto& [name, typed] : typings) {
        QTest::addRow("%s", name) << typed << false;
        QTest::addRow("%s, folded before", name) << typed << true;
    }
}

// A needle typed on from the last one is looked for only from where that one was found:
// keystroke by keystroke, it finds what a search of a fresh list finds.
void SearchListTest::typingOnFindsWhatAFreshSearchFinds() {
    QFETCH(QStringList, typed);
    QFETCH(bool, foldedBefore);
    const SearchList list = typedOnList();
    if (foldedBefore)
        list.match(u"qqq", 0, list.size(), First);
    for (const QString& text : typed) {
        const SearchList fresh = typedOnList();
        if (foldedBefore)
            fresh.match(u"qqq", 0, fresh.size(), First);
        const SearchList::Match expected = fresh.match(text, 0, fresh.size(), First);
        const SearchList::Match found = list.match(text, 0, list.size(), First);
        // A list whose names were folded at a miss finds the folded entry beside one found
        // as typed; the fresh one looks no further.
        QVERIFY2(found.asTyped == expected.asTyped && found.best() == expected.best(),
                 qPrintable(text + ": " + matchText(found) + ", expected " + matchText(expected)));
    }
}

// What a search learnt holds only for the entries it read: a name changed in its place, or
// a list replaced, is searched anew.
void SearchListTest::typingOnAfterAChangeSeesTheChange() {
    SearchList list = typedOnList();
    const qsizetype count = list.size();
    QCOMPARE(list.match(u"xyz", 0, count, First).best(), -1);
    list = SearchList::build(
        count, [count](qsizetype i) { return QByteArrayView(i == count - 1 ? "xyzw" : "plain"); });
    QCOMPARE(list.match(u"xyzw", 0, count, First).best(), count - 1);

    list = typedOnList();
    QCOMPARE(list.match(u"creme s", 0, count, First).best(), 2);
    list.replaceAt(0, u"creme sauce");
    QCOMPARE(list.match(u"creme sa", 0, count, First).best(), 0);
    QCOMPARE(list.match(u"sokoladas", 0, count, First).best(), 6);
    list.replaceAt(5, u"sokoladas baltas");
    QCOMPARE(list.match(u"sokoladas b", 0, count, First).best(), 5);
    QCOMPARE(list.match(u"zuvis", 0, count, First).best(), 4);
    list.replaceAt(1, u"žuvis keptas");
    QCOMPARE(list.match(u"zuvis k", 0, count, First).best(), 1);
}

// While the names fold right after loading, a search that may not wait and missed as
// typed says so; typed on, it says so again without the scan, and finds the folded entry
// once the folding is done.
void SearchListTest::typingOnWhileTheNamesFold() {
    const int count = soups;
    SearchList list = numberedSoups();
    list.prepareFolded();
    for (const int number : {7, 77, 777}) {
        const QString text = QStringLiteral("saltibarsciai nr. %1").arg(number);
        const SearchList::Match now = list.match(text, 0, count, First, DoNotWait);
        QCOMPARE(now.asTyped, -1);
        QCOMPARE(now.best(), now.foldingUnderWay ? -1 : number);
    }
    QCOMPARE(list.match(u"saltibarsciai nr. 7777", 0, count, First).best(), 7777);
    QCOMPARE(list.match(u"nr. 77777", 0, count, First).best(), 77777);
}

// The folding tells of its end: a search that may not wait, made as soon as it has, finds
// the folded answer.
void SearchListTest::foldingTellsOfItsEnd() {
    SearchList list = numberedSoups();
    std::promise<void> ended;
    list.prepareFolded([&ended] { ended.set_value(); });
    ended.get_future().wait();
    const SearchList::Match found =
        list.match(u"saltibarsciai nr. 199999", 0, list.size(), First, DoNotWait);
    QVERIFY(!found.foldingUnderWay);
    QCOMPARE(found.folded, soups - 1);
}

// A large list is folded in two halves, on the two cores, and the halves' folded entries are
// joined: every search must find what folding each name alone finds, in ranges on either
// side of the middle and across it, whether the folding ran ahead or at the first miss.
void SearchListTest::foldedHalvesFindWhatEachNameHolds_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("inAdvance");
    QTest::newRow("small, at the first miss") << 901 << false;
    QTest::newRow("large, at the first miss") << 60000 << false;
    QTest::newRow("large and odd, in advance") << 60001 << true;
}

void SearchListTest::foldedHalvesFindWhatEachNameHolds() {
    QFETCH(int, count);
    QFETCH(bool, inAdvance);
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append((i % 3 == 0   ? u"Šaltibarščiai Nr. "_qs
                      : i % 3 == 1 ? u"Food Nr. "_qs
                                   : u"Ąžuolas nr. "_qs) +
                     QString::number(i) + u';');
    SearchList list;
    for (const QString& name : names)
        list.append(name.toLower());
    QStringList folded;
    for (const QString& name : names)
        folded.append(foldedWhole(name));
    if (inAdvance) {
        std::promise<void> ended;
        list.prepareFolded([&ended] { ended.set_value(); });
        ended.get_future().wait();
    }
    const auto expected = [&](const QString& needle, int from, int to, bool first) {
        for (int k = 0; k < to - from; ++k) {
            const int i = first ? from + k : to - 1 - k;
            if (folded.at(i).contains(needle))
                return qsizetype(i);
        }
        return qsizetype(-1);
    };
    const int middle = count / 2;
    QStringList needles = {u"azuolas nr. "_qs, u"saltibarsciai nr. "_qs, u"nr. 1;"_qs, u"zuo"_qs,
                           u"nothing"_qs};
    for (const int i : {middle - 2, middle - 1, middle, middle + 1, count - 1})
        needles << u"nr. "_qs + QString::number(i) + u';' << u"s nr. "_qs + QString::number(i);
    const std::pair<int, int> ranges[] = {{0, count},
                                          {0, middle},
                                          {middle, count},
                                          {middle - 3, middle + 3},
                                          {middle + 1, count - 1}};
    for (const QString& needle : std::as_const(needles))
        for (const auto& [from, to] : ranges)
            for (const bool first : {true, false}) {
                const SearchList::Match found = list.match(needle, from, to, first ? First : Last);
                QVERIFY2(found.folded == expected(needle, from, to, first),
                         qPrintable(QStringLiteral("%1 in [%2, %3) %4: %5")
                                        .arg(needle)
                                        .arg(from)
                                        .arg(to)
                                        .arg(first ? "first" : "last")
                                        .arg(found.folded)));
            }
}

// The first rows are folded before the others: once they are, a search that may not wait
// gets from them the answer the whole folding gives, and a needle they do not hold still
// waits, though a later row holds it as it stands. The folding is held right after the
// first rows, until the searches are made.
void SearchListTest::firstRowsFoldedAnswerBeforeTheRest() {
    const qsizetype firstRows = qsizetype(SearchList::firstFoldedEntries);
    const qsizetype count = firstRows + 2000;
    // Soups in the first rows, one in five without accents; after them fish, accented and
    // plain by turns. The needles' "ś" is in no name: they are found folded only.
    QByteArrayList names;
    for (qsizetype i = 0; i < count; ++i)
        names.append(i >= firstRows ? ((i - firstRows) % 2 ? "zuvis " : "žuvis ") +
                                          QByteArray::number((i - firstRows) / 2)
                     : i % 5 == 4 ? "saltibarsciai nr. " + QByteArray::number(i)
                                  : "šaltibarščiai nr. " + QByteArray::number(i));
    SearchList list =
        SearchList::build(count, [&](qsizetype i) { return QByteArrayView(names.at(i)); });
    std::promise<void> firstFolded;
    std::promise<void> goOn;
    std::shared_future<void> mayGoOn = goOn.get_future().share();
    list.prepareFolded({}, [&firstFolded, mayGoOn] {
        firstFolded.set_value();
        mayGoOn.wait();
    });
    firstFolded.get_future().wait();

    const SearchList::Match early = list.match(u"śaltibarsciai nr. 12", 0, count, First, DoNotWait);
    QVERIFY(!early.foldingUnderWay);
    QCOMPARE(early.asTyped, -1);
    QCOMPARE(early.folded, 12);
    // The same needle again, as typing on gives it, starts where that one was found.
    QCOMPARE(list.match(u"śaltibarsciai nr. 12", 0, count, First, DoNotWait).folded, 12);
    // Held folded and as they stand, by rows 1 and 14, and as they stand alone, by row 4.
    QCOMPARE(list.match(u"śaltibarsciai nr. 1", 0, count, First, DoNotWait).folded, 1);
    QCOMPARE(list.match(u"śaltibarsciai nr. 4", 0, count, First, DoNotWait).folded, 4);
    // From a row within the first ones, and in a range that ends inside them.
    QCOMPARE(list.match(u"śaltibarsciai nr. 1", 2, count, First, DoNotWait).folded, 10);
    QCOMPARE(list.match(u"śaltibarsciai nr. 99999", 0, firstRows, First, DoNotWait).best(), -1);
    // "źuvis 3" is held as typed nowhere; folded, by "žuvis 3", not folded yet, and by the
    // later "zuvis 3" as it stands: the answer is still to come.
    const SearchList::Match fish = list.match(u"źuvis 3", 0, count, First, DoNotWait);
    QVERIFY(fish.foldingUnderWay);
    QCOMPARE(fish.best(), -1);
    // The last entry of a range is not among what the first rows tell.
    QVERIFY(list.match(u"śaltibarsciai nr. 1", 0, count, Last, DoNotWait).foldingUnderWay);
    goOn.set_value();
    QCOMPARE(list.match(u"śaltibarsciai nr. 12", 0, count, First).best(), 12);
    QCOMPARE(list.match(u"śaltibarsciai nr. 1", 0, count, Last).best(), 19999);
    QCOMPARE(list.match(u"źuvis 3", 0, count, First).best(), firstRows + 6);
    QCOMPARE(list.match(u"źuvis 0", 0, count, First).best(), firstRows);
}

// The first rows are told apart from the end only where other rows follow them: the window
// would otherwise look again for what it waits for, twice, with nothing new.
void SearchListTest::aListOfNoMoreThanTheFirstRowsTellsOnlyItsEnd() {
    SearchList list = forgivingList();
    std::atomic<int> firstRowsTold = 0;
    std::promise<void> ended;
    list.prepareFolded([&ended] { ended.set_value(); }, [&firstRowsTold] { ++firstRowsTold; });
    ended.get_future().wait();
    QCOMPARE(firstRowsTold.load(), 0);
    QCOMPARE(list.match(u"zuvis", 0, list.size(), First).best(), 0);
}

QTEST_MAIN(SearchListTest)
#include "tst_searchlist.moc"
