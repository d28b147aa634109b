#include "Brindavo_main_unit.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace {

void showEscapedError(const QString& message) {
    QMessageBox::critical(nullptr, QStringLiteral("Brindavo"), message);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QtDialogs dialogs;
    try {
        TBrindavoMainForm form(
            {QCoreApplication::applicationFilePath(), &dialogs, currentDeviceKind()});
        BrindavoMainForm = &form;
        dialogs.setParent(&form);
        form.show();
        QApplication::exec();
    } catch (const std::exception& error) {
        showEscapedError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showEscapedError(QString());
    }
    BrindavoMainForm = nullptr;
    return 0;
}
