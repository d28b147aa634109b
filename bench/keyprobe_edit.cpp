// The floor for scripts/keyprobe.sh: a window holding nothing but a line edit, so that the
// cost of a keystroke in any Qt edit on the same X server is known.
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    auto* edit = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(edit);
    window.resize(400, 60);
    window.show();
    edit->setFocus();
    return application.exec();
}
