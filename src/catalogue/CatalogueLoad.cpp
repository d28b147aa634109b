#include "CatalogueLoad.h"

#include "platform/Background.h"
#include "platform/TextCellModel.h"

#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

template <typename T> bool ready(const std::future<T>& result) {
    return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

} // namespace

CatalogueLoad::CatalogueLoad(std::function<void()> beforeNames, QObject* parent)
    : QObject(parent), beforeNames_(std::move(beforeNames)),
      names_(std::make_unique<SearchList>()) {}

// The load under way is waited for and dropped, and the names wait for their folding,
// before what was released is waited for in turn.
CatalogueLoad::~CatalogueLoad() {
    cutting_.reset();
    names_.reset();
    earlyNames_.reset();
    if (released_.valid())
        released_.wait();
}

template <typename T> void CatalogueLoad::release(T old) {
    released_ = Background::release(std::move(old), std::move(released_));
}

void CatalogueLoad::takeWhole(const QByteArray& text, SearchList names) {
    text_ = text; // shared with the grid's cells, not copied
    replaceNames(std::move(names));
}

void CatalogueLoad::drop() {
    release(std::move(cutting_));
}

bool CatalogueLoad::sortedAtLoad() const {
    return shownLines_ && std::get<2>(*shownLines_);
}

// The rest of a large load, on another thread: the names first, then the fields.
void CatalogueLoad::begin(ProductListFile::Lines lines) {
    drop();
    text_ = lines.text;
    release(std::exchange(shownLines_,
                          std::make_shared<ShownLines>(lines.text, lines.lines, lines.order)));
    release(std::exchange(*names_, SearchList()));
    earlyNames_.reset();
    cutting_ = std::make_unique<ProductListFile::CutUnderWay>();
    std::promise<SearchList> names;
    cutting_->names = names.get_future();
    cutting_->result = std::async(
        std::launch::async, [this, lines = std::move(lines), names = std::move(names)]() mutable {
            Background::yieldToTheWindow();
            beforeNames_();
            ProductListFile::Cut cut =
                ProductListFile::cutNamesFirst(std::move(lines), [&](SearchList shown) {
                    names.set_value(std::move(shown));
                    QMetaObject::invokeMethod(
                        this,
                        [this] {
                            if (takeNames())
                                emit namesIn();
                        },
                        Qt::QueuedConnection);
                    // The names' folding, which a search may wait for, goes first from here.
                    Background::yieldToAll();
                });
            QMetaObject::invokeMethod(this, &CatalogueLoad::announceFieldsWhenReady,
                                      Qt::QueuedConnection);
            return cut;
        });
}

bool CatalogueLoad::takeNames() {
    if (!cutting_ || !cutting_->names.valid())
        return true;
    if (!ready(cutting_->names))
        return false;
    replaceNames(cutting_->names.get());
    earlyNames_.reset();
    return true;
}

// Told from the loading thread just before its result is handed over.
void CatalogueLoad::announceFieldsWhenReady() {
    if (!cutting_)
        return;
    if (!ready(cutting_->result))
        return QTimer::singleShot(1, this, &CatalogueLoad::announceFieldsWhenReady);
    emit fieldsIn();
}

std::optional<ProductListFile::Cut> CatalogueLoad::finish() {
    if (!cutting_)
        return std::nullopt;
    ProductListFile::Cut cut = cutting_->result.get();
    takeNames(); // made before the cut, if not yet taken
    cutting_.reset();
    return cut;
}

void CatalogueLoad::cutTaken(const QByteArray& text, std::optional<SearchList> names) {
    text_ = text;
    release(std::move(shownLines_)); // the last share of the file's text and lines
    if (names)
        replaceNames(std::move(*names));
}

void CatalogueLoad::renameFrom(const TextCellModel& cells, int nameColumn) {
    release(std::move(shownLines_));
    replaceNames(SearchList::build(cells.rowCount(), [&cells, nameColumn](qsizetype row) {
        return cells.cellUtf8(nameColumn, int(row));
    }));
}

void CatalogueLoad::replaceNames(SearchList names) {
    release(std::exchange(*names_, std::move(names)));
    foldNames();
}

// The folding announces its first rows and its end from its own thread; this object outlives
// it, as its names (and every list it releases) wait for their folding before they go.
void CatalogueLoad::foldNames() {
    const auto announce = [this] {
        QMetaObject::invokeMethod(this, &CatalogueLoad::namesIn, Qt::QueuedConnection);
    };
    names_->prepareFolded(announce, announce);
}

// The first rows' names are made once: rows in the file's order are read in turn, but rows
// sorted at load lie all over the text, and each costs a trip to memory, so fewer of them.
qsizetype CatalogueLoad::firstAsTypedAmongFirstRows(const TextCellModel& cells, int nameColumn,
                                                    const QString& text) {
    if (!earlyNames_) {
        const qsizetype firstRows = sortedAtLoad() ? 2048 : 16384;
        earlyNames_ = std::make_unique<SearchList>(SearchList::build(
            std::min<qsizetype>(firstRows, cells.rowCount()),
            [&cells, nameColumn](qsizetype row) { return cells.cellUtf8(nameColumn, int(row)); }));
    }
    return earlyNames_->firstAsTyped(text);
}
