#pragma once
// What each screenshot program shares: its arguments, the language (1, 2 or 3) and how many
// seconds to stay on screen, the main window started in that language over a catalogue,
// and the wait until the screenshot is taken.
#include "support/FormFixture.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>

struct ScreenShow {
    int language = 1;
    int seconds = 5;

    ScreenShow(int argc, char** argv)
        : language(argc > 1 ? std::clamp(QByteArray(argv[1]).toInt(), 1, 3) : 1),
          seconds(argc > 2 ? QByteArray(argv[2]).toInt() : 5) {}

    // In the screen's corner, or where the program opens it.
    enum class Placed { InTheCorner, AsAtStart };

    TBrindavoMainForm& startWindow(FormFixture& fx, const QStringList& catalogue,
                                   Placed placed = Placed::InTheCorner) const {
        fx.writeSettings(QByteArray(laterRunSettings) + "language=" + QByteArray::number(language) +
                         "\n");
        fx.writeList(language, catalogue);
        TBrindavoMainForm& form = fx.start();
        if (placed == Placed::InTheCorner)
            form.move(0, 0);
        form.show();
        return form;
    }

    // Runs the window until the screenshot is taken, then ends the program.
    int run(QApplication& application) const {
        QTimer::singleShot(seconds * 1000, &application, &QApplication::quit);
        return application.exec();
    }
};
