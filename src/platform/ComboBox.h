#pragma once

#include <QComboBox>

// A drop-down list whose `changed` signal fires whenever the selected item changes,
// also when code selects one, but not when the list is emptied or refilled.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    // Replaces the items, leaving none selected, without a change.
    void setItems(const QStringList& items);

signals:
    void changed(int index);
};
