// Work run on another thread while the calling thread goes on with its events, and work
// behind the window that lets the window's thread run first.
#include "platform/Background.h"
#include "platform/OffThread.h"
#include "platform/Widgets.h"

#include <QApplication>
#include <QSemaphore>
#include <QTest>
#include <QTimer>

#include <stdexcept>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Lets a waiting work go once the bar has painted itself three more times.
class BarPaints : public QObject {
public:
    explicit BarPaints(QProgressBar* bar) : bar_(bar) { bar->installEventFilter(this); }
    QSemaphore moved;

    bool eventFilter(QObject* target, QEvent* event) override {
        if (target == bar_ && event->type() == QEvent::Paint && ++paints_ == 3)
            moved.release();
        return false;
    }

private:
    QProgressBar* bar_;
    int paints_ = 0;
};

constexpr int patienceMs = 20000;

} // namespace

class OffThreadTest : public QObject {
    Q_OBJECT

private slots:
    void givesTheResultOfWorkDoneElsewhere();
    void throwsWhatTheWorkThrows();
    void callerAnswersItsEventsMeanwhile();
    void busyBarMovesMeanwhile();
    void backgroundWorkYieldsToTheWindow();
};

void OffThreadTest::givesTheResultOfWorkDoneElsewhere() {
    const QThread* caller = QThread::currentThread();
    const auto [value, elsewhere] = runOffThread([caller] {
        return std::pair(std::make_unique<int>(42), QThread::currentThread() != caller);
    });
    QCOMPARE(*value, 42);
    QVERIFY(elsewhere);
}

void OffThreadTest::throwsWhatTheWorkThrows() {
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             runOffThread([]() -> int { throw std::runtime_error("no room"); }));
}

// The work waits for a timer of the calling thread: a caller that blocked until the work
// ended would leave it waiting in vain.
void OffThreadTest::callerAnswersItsEventsMeanwhile() {
    QSemaphore released;
    QTimer::singleShot(0, [&released] { released.release(); });
    QVERIFY(runOffThread([&released] { return released.tryAcquire(1, patienceMs); }));
}

void OffThreadTest::busyBarMovesMeanwhile() {
    QWidget window;
    window.resize(400, 40);
    QLabel line(QStringLiteral("Loading product list table..."), &window);
    line.setGeometry(0, 0, 400, 25);
    BusyBar bar(&line);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    BarPaints paints(&bar);
    QVERIFY(runOffThread([&paints] { return paints.moved.tryAcquire(1, patienceMs); }));
}

// The thread that yields, and the threads it starts (the halves of its work), run below the
// window's thread; the window's own priority stays.
void OffThreadTest::backgroundWorkYieldsToTheWindow() {
    const auto niceHere = [] { return getpriority(PRIO_PROCESS, id_t(gettid())); };
    const int window = niceHere();
    int worker = window, helper = window;
    std::thread([&] {
        Background::yieldToTheWindow();
        worker = niceHere();
        std::thread([&] { helper = niceHere(); }).join();
    }).join();
    QCOMPARE(worker, std::min(window + 10, 19));
    QCOMPARE(helper, worker);
    QCOMPARE(niceHere(), window);
}

QTEST_MAIN(OffThreadTest)
#include "tst_offthread.moc"
