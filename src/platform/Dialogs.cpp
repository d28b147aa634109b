#include "Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

// "Product list files (*.cal)|*.cal" -> "Product list files (*.cal)"
QString qtFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList names;
    for (qsizetype i = 0; i < parts.size(); i += 2)
        names.append(parts[i]);
    return names.join(QStringLiteral(";;"));
}

QString applicationName() {
    return QStringLiteral("Brindavo");
}

} // namespace

void QtDialogs::showMessage(const QString& text) {
    QMessageBox::information(parent_, applicationName(), text);
}

bool QtDialogs::confirm(const QString& text) {
    return QMessageBox::question(parent_, applicationName(), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

QString QtDialogs::openFileName(const QString& filter, const QString& folder) {
    return QFileDialog::getOpenFileName(parent_, {}, folder, qtFilter(filter));
}

// The filter's extension is added to a name typed without one before the dialog checks
// for an existing file, so that the question is asked about the file really replaced.
QString QtDialogs::saveFileName(const QString& filter, const QString& folder) {
    QFileDialog dialog(parent_, {}, folder, qtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList parts = filter.split(u'|');
    if (parts.size() > 1 && parts[1].startsWith(QStringLiteral("*.")))
        dialog.setDefaultSuffix(parts[1].sliced(2));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void QtDialogs::showError(const QString& text) {
    QMessageBox::critical(parent_, applicationName(), text);
}
