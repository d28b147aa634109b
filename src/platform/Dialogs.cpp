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

QString QtDialogs::openFileName(const QString& filter) {
    return QFileDialog::getOpenFileName(parent_, {}, {}, qtFilter(filter));
}

QString QtDialogs::saveFileName(const QString& filter) {
    // The program changes the extension itself and replaces files without asking.
    return QFileDialog::getSaveFileName(parent_, {}, {}, qtFilter(filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

void QtDialogs::showError(const QString& text) {
    QMessageBox::critical(parent_, applicationName(), text);
}
