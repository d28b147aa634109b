#pragma once

#include "FormFixture.h"
#include "Locales.h"

#include <QByteArray>
#include <QStringList>

// Foods and settings the windows below are made of.
inline const QByteArray bom = "\xEF\xBB\xBF";
inline const QStringList breadAndCheese = {"Bread;250;9;3.2;49;", "Cheese;400;25;32;2;"};
enum Food { Bread = 0, Cheese = 1 };
QByteArray settingsIn(int language);

// A shown window over a catalogue of the given foods, in one language, need 2000.
struct ShownWindow {
    FormFixture fx;
    TBrindavoMainForm* form = nullptr;

    explicit ShownWindow(const QStringList& foods = breadAndCheese, int language = 1);
    void add(int food, const QString& kg, const QString& g);
    void fullDetails();
    // An edit in place through the catalogue's menu, typed and confirmed with Enter.
    void editCell(int row, int column, const QString& text);
    // The cells of the day list's export, one line of cells a row, the header left out, up to
    // the portion column (tests of portions read it on their own).
    static constexpr int portionColumn = 8;
    QList<QStringList> exportedDay();
    QString path(const QString& name) const;
    // A grid's context menu opened with the right mouse button, then an item picked.
    void useMenu(StringGrid* grid, QMenu* popup, QAction* item);
    void exportDayList(const QString& chosen);
    void exportCatalogue(const QString& chosen);
    void loadDayList(const QString& chosen);
    // Key by key; letters outside ASCII arrive as the text of a key event.
    void search(const QString& text);
    QString selectedName() const;
    int rowNamed(const QString& name) const;
};
