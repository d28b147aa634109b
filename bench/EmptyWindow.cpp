// The floor of a start: a program that shows an empty QMainWindow of the main window's
// size and links nothing but Qt Widgets.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(671, 700);
    window.show();
    return QApplication::exec();
}
