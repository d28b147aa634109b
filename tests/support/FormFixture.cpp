/*
 * Writes a window's settings and catalogue to a temporary folder, builds the window on that
 * folder, and reads the files back as bytes. A test writes its files first and then calls start();
 * close() uses the window start() made, so it must not come before it.
 */
#include "FormFixture.h"

#include "platform/InPlaceWrite.h"

#include <QTest>

void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

namespace {

constexpr QFile::Permissions openToEveryone =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup |
    QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

} // namespace

FormFixture::FormFixture() {
    if (!dir.isValid() || !journals.isValid())
        qFatal("no temporary folder");
    // QTemporaryDir opens its folder to its owner alone, which would shut out a test that switches
    // to another user.
    QFile::setPermissions(journals.path(), openToEveryone);
    InPlaceWrite::setJournalFolder(journals.path());
}

// Members go in reverse order, so the form is destroyed while the dialogs and folders it was given
// still exist.
FormFixture::~FormFixture() = default;

QString FormFixture::listPath(int language) const {
    static const char* const suffixes[] = {"_en.txt", "_ru.txt", "_lt.txt"};
    return dir.filePath(QStringLiteral("brindavo") + QLatin1String(suffixes[language - 1]));
}

void FormFixture::writeSettings(const QByteArray& content) const {
    writeBytes(settingsPath(), content);
}

void FormFixture::writeList(int language, const QStringList& lines) const {
    // No break follows the last line, and an empty list leaves just the three bytes of the mark.
    writeListBytes(language, "\xEF\xBB\xBF" + lines.join(QStringLiteral("\r\n")).toUtf8());
}

void FormFixture::writeListBytes(int language, const QByteArray& bytes) const {
    writeBytes(listPath(language), bytes);
}

QByteArray FormFixture::settingsBytes() const {
    return readBytes(settingsPath());
}

QByteArray FormFixture::listBytes(int language) const {
    return readBytes(listPath(language));
}

TBrindavoMainForm& FormFixture::start() {
    // The date is asked for through the lambda, so a test can change today while the window is
    // open.
    form = std::make_unique<TBrindavoMainForm>(FormServices{programPath(), &dialogs, deviceKind,
                                                            longLoadBytes, dataFolder,
                                                            [this] { return today; },
                                                            beforeSearchNames});
    return *form;
}

void FormFixture::close() {
    form->close();
}

QStringList FormFixture::rowsOf(const StringGrid& grid) {
    QStringList rows;
    const int columns = grid.cells().columnCount();
    for (int row = 0; row < grid.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < columns; ++column)
            cells.append(grid.cell(column, row));
        rows.append(cells.join(u'|'));
    }
    return rows;
}
