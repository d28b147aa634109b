#pragma once

#include "ProductListFile.h"
#include "engine/SearchList.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <tuple>

class TextCellModel;

// The catalogue's search names and the text its cells were cut from, and a large catalogue's
// load under way: the grid shows the file's lines at once, while another thread makes the
// names of the rows shown and then cuts the fields. namesIn() says when the names, or their
// accent-folded form, are in; fieldsIn() when finish() will hand over the cut at once.
// Whatever a catalogue replaced holds is released on another thread, in turn.
class CatalogueLoad : public QObject {
    Q_OBJECT

public:
    // `beforeNames` runs on the loading thread before it makes the names.
    explicit CatalogueLoad(
        std::function<void()> beforeNames = [] {}, QObject* parent = nullptr);
    ~CatalogueLoad() override;
    CatalogueLoad(const CatalogueLoad&) = delete;
    CatalogueLoad& operator=(const CatalogueLoad&) = delete;

    // The names quick search scans, one a row of the grid, lower-cased.
    SearchList& names() { return *names_; }
    // The text the cells were cut from: rows still as it holds them are saved from it.
    const QByteArray& text() const { return text_; }

    // A catalogue read at once: its text and its names replace those before.
    void takeWhole(const QByteArray& text, SearchList names);
    // A catalogue shown from its lines: no names until the loading thread makes them.
    void begin(ProductListFile::Lines lines);
    // A catalogue about to be replaced: what is under way is released.
    void drop();
    bool underWay() const { return bool(cutting_); }
    // Whether the shown rows are the lines in an order of their own, sorted at load.
    bool sortedAtLoad() const;

    // The names made on the loading thread, taken if they are ready; false while they are
    // still being made.
    bool takeNames();
    // Waits for the rest of the load and hands over the cut; none when no load is under way.
    std::optional<ProductListFile::Cut> finish();
    // The cut taken in, with the text its cells come from: the file's lines shown until now
    // go, and the names they gave where the cut brings names of its own.
    void cutTaken(const QByteArray& text, std::optional<SearchList> names);
    // The names replaced by those the grid's rows now give.
    void renameFrom(const TextCellModel& cells, int nameColumn);

    // A text typed before the names are in, looked for among the first rows' names: the row
    // found as typed there is the one all names will give.
    qsizetype firstAsTypedAmongFirstRows(const TextCellModel& cells, int nameColumn,
                                         const QString& text);

    // A text typed waits for the names, or for their folding, to be looked for again.
    bool searchWaits = false;

signals:
    void namesIn();
    void fieldsIn();

private:
    void replaceNames(SearchList names);
    void foldNames();
    void announceFieldsWhenReady();
    template <typename T> void release(T old);

    std::function<void()> beforeNames_;
    // A replaced catalogue's names and unfinished load, released on another thread.
    std::future<void> released_;
    std::unique_ptr<SearchList> names_;
    std::unique_ptr<SearchList> earlyNames_; // of the first rows, for a text typed early
    QByteArray text_;
    std::unique_ptr<ProductListFile::CutUnderWay> cutting_;
    // The file's text and lines the grid shows until the cut comes in: their last share, let
    // go of on another thread (a hundred megabytes at a million foods, whose freeing would
    // hold a keystroke).
    using ShownLines = std::tuple<QByteArray, std::shared_ptr<const std::vector<TextLines::Span>>,
                                  std::shared_ptr<const std::vector<size_t>>>;
    std::shared_ptr<ShownLines> shownLines_;

    friend struct FormProbe; // tests wait for the names alone
};
