#include "DeviceKind.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

DeviceKind currentDeviceKind() {
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSizeF size = screen ? screen->physicalSize() : QSizeF();
    // A diagonal of seven inches (178 mm) and more is a tablet.
    const double diagonal = std::hypot(size.width(), size.height());
    return diagonal >= 178 ? DeviceKind::Tablet : DeviceKind::Phone;
#else
    return DeviceKind::Desktop;
#endif
}
