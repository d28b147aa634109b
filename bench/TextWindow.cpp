// A reference for start-up: the least window that shows what the program's first frame
// shows in kind, in its font: a label, a text field, a button and a table of 30 foods,
// linking nothing but Qt Widgets.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    window.setFont(font);
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->addWidget(new QLabel(QStringLiteral("You can eat per day")));
    auto* foods = new QStandardItemModel(30, 2, &window);
    for (int row = 0; row < 30; ++row) {
        foods->setItem(row, 0, new QStandardItem(QStringLiteral("Food %1").arg(row)));
        foods->setItem(row, 1, new QStandardItem(QStringLiteral("%1 g").arg(100 + row)));
    }
    auto* table = new QTableView;
    table->setModel(foods);
    column->addWidget(table);
    column->addWidget(new QLineEdit);
    column->addWidget(new QPushButton(QStringLiteral("Find next")));
    window.setCentralWidget(central);
    window.resize(671, 700);
    window.show();
    return QApplication::exec();
}
