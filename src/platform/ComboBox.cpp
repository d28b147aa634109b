#include "ComboBox.h"

#include "Accessibility.h"

#include <QSignalBlocker>

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    installAccessibleInterfaces();
    connect(this, &QComboBox::currentIndexChanged, this, &ComboBox::changed);
}

void ComboBox::setItems(const QStringList& items) {
    // QComboBox selects the first item added to an empty list: that is not a change.
    const QSignalBlocker quiet(this);
    clear();
    addItems(items);
    setCurrentIndex(-1);
}
