/*
 * Gives screen readers an interface of its own for two kinds of control. Qt asks the installed
 * factory by class name, and the factory answers for ColorBox and ComboBox alone. Each interface
 * overrides what differs for its control and hands every other question to QAccessibleWidget.
 */
#include "Accessibility.h"

#include "ComboBox.h"
#include "Widgets.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

#include <mutex>

namespace {

class ColorBoxAccessible : public QAccessibleWidget {
public:
    explicit ColorBoxAccessible(ColorBox* box) : QAccessibleWidget(box, QAccessible::Indicator) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value || kind == QAccessible::Description)
            return static_cast<const ColorBox*>(widget())->stateText();
        return QAccessibleWidget::text(kind);
    }
};

// The list's own name, its current entry as its value, and the actions that open it.
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(ComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {
        // Qt reports the objects connected to this signal as controlled by the list; the signature
        // is matched as text at run time.
        addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
    }

    QString text(QAccessible::Text kind) const override {
        const ComboBox* box = comboBox();
        if (kind == QAccessible::Value)
            return box->currentText();
        // With no name set, the current entry serves as both name and value.
        if (kind == QAccessible::Name && box->accessibleName().isEmpty())
            return box->currentText();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = comboBox()->view()->isVisible();
        return state;
    }
    // The list of entries, as Qt's own interface of a combo box gives it: a screen reader
    // reads the entries from it when the list opens.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(comboBox()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Mirrors child(): the view is 0, and anything else, null included, is -1.
        return child && child->object() == comboBox()->view() ? 0 : -1;
    }
    QStringList actionNames() const override {
        // Both names open the list in doAction(), so a name added here needs its branch there.
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            comboBox()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    // The cast holds because the constructor takes nothing but a ComboBox.
    ComboBox* comboBox() const { return static_cast<ComboBox*>(widget()); }
};

QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    // Qt tries an object's own class name first, then those of its base classes, so subclasses get
    // here too.
    if (className == QLatin1String("ColorBox"))
        return new ColorBoxAccessible(static_cast<ColorBox*>(object));
    if (className == QLatin1String("ComboBox"))
        return new ComboBoxAccessible(static_cast<ComboBox*>(object));
    // Null lets Qt go on to other factories and base classes.
    return nullptr;
}

} // namespace

void installAccessibleInterfaces() {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(makeInterface); });
}
