#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <utility>
#include <vector>

// The lower-cased names of the catalogue, entry i for row i. They are kept end to end in
// one UTF-8 string, each followed by a NUL that no search text can hold, so that one
// scan of the whole string finds the first entry that contains a text and no match can
// run from one entry into the next. UTF-8 keeps the list half the size of UTF-16 text
// for the Latin and Cyrillic names it holds, and a byte scan is the fastest there is.
class SearchList {
public:
    SearchList();
    ~SearchList();
    SearchList(SearchList&&) noexcept;
    SearchList& operator=(SearchList&&) noexcept;

    // The list of `count` names given as UTF-8, lower-cased. `bytesAbout`, where given, is
    // about what the names and a byte each take, so that they need not be read twice to
    // know it; more is made room for as it comes.
    static SearchList build(qsizetype count, const std::function<QByteArrayView(qsizetype)>& name,
                            qsizetype bytesAbout = -1);

    // Starts folding the entries on another thread, so that the first search that finds
    // nothing as typed does not wait for a whole catalogue to be folded; `whenFolded` is
    // called on that thread as it ends, just before its result is handed over. The first
    // rows are folded first: `whenFirstFolded` is called once they are, where others follow,
    // and from then on a search that may not wait finds there what the whole folding will
    // find there.
    void prepareFolded(std::function<void()> whenFolded = {},
                       std::function<void()> whenFirstFolded = {});
    // How many of the first entries are folded before the others.
    static constexpr size_t firstFoldedEntries = 1 << 16;
    qsizetype size() const { return qsizetype(ends_.size()); }
    QString at(qsizetype i) const;
    // The names a list holds take 4 GiB at most. A catalogue's file holds 2 GiB at most,
    // and lower-casing makes a name at most half as long again: build() always has room.
    // A name added or changed is refused (false, the list as it was) where there is none.
    static constexpr qsizetype mostBytes = 0xFFFFFFFF;
    // Appends a name that is already lower-cased.
    bool append(QStringView lowerCaseName);
    void removeAt(qsizetype i);
    // Inserts a name that is already lower-cased before entry i (at the end for size()).
    bool insertAt(qsizetype i, QStringView lowerCaseName);
    // Replaces entry i by a name that is already lower-cased.
    bool replaceAt(qsizetype i, QStringView lowerCaseName);

    // A search that forgives missing accents: the entry found with the needle as it
    // stands and, only when no entry in the range holds it so, the entry found with
    // accents and case folded away. `first` gives the first entry of the range [from, to)
    // that holds the needle, else the last; -1 for none or an empty needle. While the
    // entries are still being folded on another thread, a search that may not wait for them
    // finds only what it finds as typed, and says that the folded answer is yet to come.
    // A search for the first entry with a needle that holds the last one searched for in
    // the same range, as a needle typed on does, scans only from where the last one was
    // found: an entry that holds the longer needle holds the shorter one.
    struct Match {
        qsizetype asTyped = -1;
        qsizetype folded = -1;
        bool foldingUnderWay = false;
        qsizetype best() const { return asTyped >= 0 ? asTyped : folded; }
    };
    enum class Which { First, Last };
    enum class Folding { WaitFor, DoNotWait };
    Match match(QStringView needle, qsizetype from, qsizetype to, Which which,
                Folding folding = Folding::WaitFor) const;
    // The first entry that holds the needle as it stands, with nothing folded; -1 for none.
    qsizetype firstAsTyped(QStringView needle) const {
        return find(needle.toUtf8(), 0, size(), true);
    }

private:
    // Where the scans for the first entry with a needle begin: as typed, and folded.
    struct Starts {
        qsizetype typed;
        qsizetype folded;
    };
    struct LastSearch;
    Starts startsFor(QByteArrayView exact, qsizetype from, qsizetype to) const;
    std::pair<Match, Starts> matchFrom(QByteArrayView exact, qsizetype from, qsizetype to,
                                       Starts starts, bool first, bool mayWait) const;
    qsizetype find(QByteArrayView needle, qsizetype from, qsizetype to, bool first) const;
    Match matchFolded(QByteArrayView exact, QByteArrayView foldedNeedle, qsizetype from,
                      qsizetype foldedFrom, qsizetype to, bool first, bool missedAsTyped) const;
    // The entries that folding changes, folded, and the entry each stands for: the others
    // are their own folded form and are not held twice.
    struct FoldedNames;
    const FoldedNames& folded() const;
    qsizetype findInFolded(QByteArrayView needle, qsizetype from, qsizetype to, bool first) const;
    static qsizetype findIn(const FoldedNames& foldedOnes, QByteArrayView needle, qsizetype from,
                            qsizetype to, bool first);
    void foldInto(qsizetype i, QStringView lowerCaseName);
    bool entryHolds(qsizetype i, QByteArrayView needle) const;
    qsizetype startOf(qsizetype i) const { return i == 0 ? 0 : ends_[size_t(i - 1)] + 1; }
    qsizetype entryAt(qsizetype position) const;
    void appendUtf8(QByteArrayView name);
    void insertUtf8(qsizetype i, QByteArrayView name);
    void replaceUtf8(qsizetype i, QByteArrayView name);
    void removeEntry(qsizetype i);
    static SearchList buildRange(qsizetype from, qsizetype to, qsizetype roomUpTo,
                                 const std::function<QByteArrayView(qsizetype)>& name,
                                 qsizetype bytes);

    // Offsets into the text, which stays below 4 GiB: the names of the largest catalogue
    // that loads, lower-cased (a name may grow by half) with a NUL each, fit in it.
    using Offset = quint32;
    // Throws where a text of that size would reach beyond what an offset reaches.
    static bool fits(qsizetype textSize) { return textSize <= mostBytes; }

    QByteArray text_;
    std::vector<Offset> ends_; // where each entry's NUL stands
    // What the last search for a first entry learnt, until the entries change.
    mutable std::unique_ptr<LastSearch> last_;
    // The changed entries folded, made at the first search that finds nothing as typed (or
    // on another thread after loading) and kept in step from then on.
    mutable std::unique_ptr<FoldedNames> foldedNames_;
    // Set by the folding as its result is made.
    std::shared_ptr<std::atomic<bool>> foldingEnded_;
    // The first entries folded, published by the folding before it folds the rest.
    struct FirstFolded;
    mutable std::shared_ptr<FirstFolded> firstFolded_;
    qsizetype findAmongFirstFolded(QByteArrayView foldedNeedle, qsizetype from, qsizetype to) const;
    // A folding under way on another thread, over its own copy of the entries: every change
    // of the list, and every search that may wait, waits for it first and keeps its result.
    mutable std::future<std::unique_ptr<FoldedNames>> folding_;
    void takeFolded() const;
    bool foldingUnderWay() const;
    static std::unique_ptr<FoldedNames> foldedOf(const QByteArray& text,
                                                 std::span<const Offset> ends, size_t from = 0);
    static std::unique_ptr<FoldedNames>
    foldedInTwoGoes(const QByteArray& text, std::span<const Offset> ends, FirstFolded& firstOnes,
                    const std::function<void()>& whenFirstFolded);
    static void appendFolded(FoldedNames& into, std::unique_ptr<FoldedNames> more);
    void appendEntries(const SearchList& more);
    static std::unique_ptr<FoldedNames>
    foldedRange(const QByteArray& text, std::span<const Offset> ends, size_t from, size_t to);
};
