// The need measured from the diary: the weight's trend by hand, the need from exact and from
// simulated users' diaries, a need that changes, too little data, and how a day's mark
// counts it.
#include "diary/MeasuredNeed.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <random>

namespace {

using MeasuredNeed::Mark;

const QDate first(2026, 1, 5); // a Monday

struct Noise {
    double intakeSd = 0;       // kcal a day, of the log
    double scaleSd = 0;        // kg, of a weigh-in
    double weighInsMissed = 0; // the share of mornings not weighed
    double daysMissed = 0;     // the share of days not logged
};

const Noise everyDayExactly;
const Noise lifelike{200, 0.5, 0.3, 0.15};

// A user's diary from `first` on. The true weight moves by what they truly ate above their
// true need; the diary holds the log and the scale as the noise leaves them. A morning's
// weigh-in is before the day's meals. Each day logged is logged in full, and marked so: a
// day that ate little is not taken for one logged in part.
struct Diary {
    std::vector<MeasuredNeed::Day> days;
    std::vector<MeasuredNeed::WeighIn> weighIns;
};

Diary simulated(int length, double startKg, const std::function<double(int)>& need,
                const std::function<double(int)>& surplus, const Noise& noise,
                std::mt19937& random) {
    std::normal_distribution<double> normal(0, 1);
    std::uniform_real_distribution<double> share(0, 1);
    Diary diary;
    double kg = startKg;
    for (int day = 0; day < length; ++day) {
        const QDate date = first.addDays(day);
        const double scaleError = noise.scaleSd * normal(random);
        if (share(random) >= noise.weighInsMissed)
            diary.weighIns.push_back({date, kg + scaleError});
        const double eaten = need(day) + surplus(day);
        const double logError = noise.intakeSd * normal(random);
        if (share(random) >= noise.daysMissed)
            diary.days.push_back({date, eaten + logError, need(day), Mark::LoggedInFull});
        kg += (eaten - need(day)) / MeasuredNeed::kcalPerKg;
    }
    return diary;
}

std::function<double(int)> constant(double value) {
    return [value](int) { return value; };
}

bool holds(const MeasuredNeed::Need& need, double kcal) {
    return need.low <= kcal && kcal <= need.high;
}

// Days from `from` to `to` before the last day of a window (0 is the last day itself).
QList<int> daysBack(int from, int to) {
    QList<int> days;
    for (int day = from; day >= to; --day)
        days.append(-day);
    return days;
}

} // namespace

class MeasuredNeedTest : public QObject {
    Q_OBJECT

private slots:
    void trendByHand_data();
    void trendByHand();
    void exactDiariesGiveTheNeed_data();
    void exactDiariesGiveTheNeed();
    void intervalByHand();
    void simulatedUsers();
    void followsAChangeOfNeed();
    void notEnoughData_data();
    void notEnoughData();
    void markCountsADay_data();
    void markCountsADay();
    void markedDaysInTheEstimate_data();
    void markedDaysInTheEstimate();
};

// 80 kg on day 0, 81 on day 1 and 79 on day 4: day 1 goes 10 % of the way, 80.1; day 4,
// three days on, goes 1 - 0.9^3 = 27.1 % of the way from 80.1 to 79, to 79.8019. A day
// without a weigh-in keeps the trend as it stood; none is shown before the first weigh-in.
void MeasuredNeedTest::trendByHand_data() {
    QTest::addColumn<QList<int>>("days");
    QTest::addColumn<QList<double>>("kg");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<double>>("trend"); // NaN where there is none
    const double none = qQNaN();
    QTest::newRow("from the first weigh-in on")
        << QList<int>{0, 1, 4} << QList<double>{80, 81, 79} << -1 << 5
        << QList<double>{none, 80, 80.1, 80.1, 80.1, 79.8019, 79.8019};
    QTest::newRow("in any order") << QList<int>{4, 0, 1} << QList<double>{79, 80, 81} << 0 << 4
                                  << QList<double>{80, 80.1, 80.1, 80.1, 79.8019};
    QTest::newRow("weigh-ins before the range start it")
        << QList<int>{0, 1, 4} << QList<double>{80, 81, 79} << 2 << 4
        << QList<double>{80.1, 80.1, 79.8019};
    // 1 - 0.9^10 = 0.6513215599 of the way from 80 to 70.
    QTest::newRow("ten days apart") << QList<int>{0, 10} << QList<double>{80, 70} << 9 << 11
                                    << QList<double>{80, 73.486784401, 73.486784401};
}

void MeasuredNeedTest::trendByHand() {
    QFETCH(QList<int>, days);
    QFETCH(QList<double>, kg);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<double>, trend);
    std::vector<MeasuredNeed::WeighIn> weighIns;
    for (int i = 0; i < days.size(); ++i)
        weighIns.push_back({first.addDays(days[i]), kg[i]});
    const std::vector<std::optional<double>> series =
        MeasuredNeed::trend(first.addDays(from), first.addDays(to), weighIns);
    QCOMPARE(series.size(), size_t(trend.size()));
    for (size_t i = 0; i < series.size(); ++i) {
        const QString day = QString("day %1: %2").arg(from + int(i)).arg(series[i].value_or(-1));
        if (std::isnan(trend[i]))
            QVERIFY2(!series[i], qPrintable(day));
        else
            QVERIFY2(series[i] && std::abs(*series[i] - trend[i]) < 1e-9, qPrintable(day));
    }
}

// A diary logged and weighed without error, a day's surplus s moving the weight s / 7000 kg
// by the next morning: 28 days give the need within 1 %, whatever the days ate.
void MeasuredNeedTest::exactDiariesGiveTheNeed_data() {
    QTest::addColumn<double>("need");
    QTest::addColumn<std::function<double(int)>>("surplus");
    QTest::newRow("losing") << 2300.0 << constant(-600);
    QTest::newRow("keeping") << 1750.0 << constant(0);
    QTest::newRow("gaining") << 3100.0 << constant(450);
    // The weekend's meals show on the next mornings' scale, which the log explains.
    QTest::newRow("weekends eaten above the need")
        << 2600.0 << std::function<double(int)>([](int day) {
               return first.addDays(day).dayOfWeek() >= 6 ? 900 : -300;
           });
    QTest::newRow("every third day different")
        << 2000.0 << std::function<double(int)>([](int day) { return day % 3 ? -100 : 800; });
}

void MeasuredNeedTest::exactDiariesGiveTheNeed() {
    QFETCH(double, need);
    QFETCH(std::function<double(int)>, surplus);
    std::mt19937 random(1);
    const Diary diary = simulated(40, 85, constant(need), surplus, everyDayExactly, random);
    const MeasuredNeed::Estimate estimate =
        MeasuredNeed::estimate(first.addDays(39), diary.days, diary.weighIns);
    QCOMPARE(estimate.daysCounted, 28);
    QCOMPARE(estimate.weighInsCounted, 28);
    QVERIFY(estimate.need);
    QVERIFY2(std::abs(estimate.need->kcal - need) <= 0.01 * need,
             qPrintable(QString::number(estimate.need->kcal)));
}

// Two weeks logged and 8 weigh-ins, worked out by hand from the rules of MeasuredNeed.h.
// The mean intake is 2078.571 kcal; each weigh-in less the days before it above that mean
// (over 7,000 kcal a kg) falls 0.0799763 kg a day by least squares, so the need is 2078.571
// + 7000 * 0.0799763 = 2638.406 kcal. The scale's variance, 7000^2 * 0.0735083 (the
// scatter, over 6 degrees of freedom) / 138 (Sxx), is 26,100.8; the log's, 87,967.03 (the
// intake's variance) * 0.0828607 (the squares of the days' weights in the slope), is
// 7,289.0. Student's t at 6 degrees of freedom, 1.943180, times the root of their sum is
// 355.075 kcal either side. Within half a kcal: the program's t is good to 0.02 % there.
void MeasuredNeedTest::intervalByHand() {
    const QList<double> eaten = {2400, 1900, 2100, 1700, 2600, 2000, 1800,
                                 2300, 1900, 2200, 2500, 1600, 2000, 2100};
    std::vector<MeasuredNeed::Day> days;
    for (int day = 0; day < eaten.size(); ++day)
        days.push_back({first.addDays(day), eaten[day], 2000, Mark::NotMarked});
    const std::vector<MeasuredNeed::WeighIn> weighIns = {{first, 81.2},
                                                         {first.addDays(2), 80.6},
                                                         {first.addDays(4), 81.0},
                                                         {first.addDays(6), 80.9},
                                                         {first.addDays(7), 80.3},
                                                         {first.addDays(9), 80.5},
                                                         {first.addDays(11), 80.0},
                                                         {first.addDays(13), 80.2}};
    const MeasuredNeed::Estimate estimate =
        MeasuredNeed::estimate(first.addDays(13), days, weighIns, 14);
    QVERIFY(estimate.need);
    const QString got = QString("%1 from %2 to %3")
                            .arg(estimate.need->kcal, 0, 'f', 3)
                            .arg(estimate.need->low, 0, 'f', 3)
                            .arg(estimate.need->high, 0, 'f', 3);
    QVERIFY2(std::abs(estimate.need->kcal - 2638.406) < 0.01, qPrintable(got));
    QVERIFY2(std::abs(estimate.need->low - (2638.406 - 355.075)) < 0.5, qPrintable(got));
    QVERIFY2(std::abs(estimate.need->high - (2638.406 + 355.075)) < 0.5, qPrintable(got));
}

// 200 users: a true need between 1,600 and 3,400 kcal, a third of them losing, a third
// keeping and a third gaining weight; logs 200 kcal a day off and scales 0.5 kg off (one
// standard deviation), 30 % of mornings not weighed and 15 % of days not logged, 60 days
// each. Measured over their 60 days, the need is within 150 kcal of the truth for nine in
// ten; the 90 % interval holds it for 85 to 95 % of them, over the 60 days and over the
// last 28 alike (where a need within 150 kcal is beyond what four weeks of such a scale
// can tell).
void MeasuredNeedTest::simulatedUsers() {
    std::mt19937 random(20260105);
    std::uniform_real_distribution<double> needs(1600, 3400), kgs(60, 110), losses(-750, -250),
        gains(250, 500);
    const int users = 200;
    const QDate lastDay = first.addDays(59);
    int within = 0, held = 0, heldOver28 = 0;
    for (int user = 0; user < users; ++user) {
        const double need = needs(random);
        const double surplus = user % 3 == 0 ? losses(random) : user % 3 == 1 ? 0 : gains(random);
        const Diary diary =
            simulated(60, kgs(random), constant(need), constant(surplus), lifelike, random);
        const MeasuredNeed::Estimate all =
            MeasuredNeed::estimate(lastDay, diary.days, diary.weighIns, 60);
        const MeasuredNeed::Estimate recent =
            MeasuredNeed::estimate(lastDay, diary.days, diary.weighIns);
        QVERIFY(all.need && recent.need);
        within += std::abs(all.need->kcal - need) <= 150;
        held += holds(*all.need, need);
        heldOver28 += holds(*recent.need, need);
    }
    const auto percent = [&](int n) { return QString::number(100.0 * n / users, 'f', 1); };
    const QString figures =
        QString("within 150 kcal: %1 %; the interval held the truth over 60 days: %2 %, "
                "over 28: %3 %")
            .arg(percent(within), percent(held), percent(heldOver28));
    qInfo("%s", qPrintable(figures));
    QVERIFY2(within >= users * 90 / 100, qPrintable(figures));
    for (const int n : {held, heldOver28})
        QVERIFY2(n >= users * 85 / 100 && n <= users * 95 / 100, qPrintable(figures));
}

// From day 30 on the user walks every day: the need rises 300 kcal, what they eat does not.
// The estimate over the last 28 days follows the change within 21 days: by day 51 it is
// within 150 kcal of the new need where the diary is exact (seven days of the window still
// ate against the old one), and its interval holds the new need for at least four in five
// users of lifelike diaries (an interval of 90 % less the lag of those seven days).
void MeasuredNeedTest::followsAChangeOfNeed() {
    const auto need = [](double before) {
        return std::function<double(int)>(
            [before](int day) { return day < 30 ? before : before + 300; });
    };
    const auto walking = [](int day) { return day < 30 ? 0 : -300; };
    std::mt19937 random(20260204);
    const Diary exact = simulated(52, 90, need(2200), walking, everyDayExactly, random);
    const auto before = MeasuredNeed::estimate(first.addDays(29), exact.days, exact.weighIns);
    const auto after = MeasuredNeed::estimate(first.addDays(51), exact.days, exact.weighIns);
    QVERIFY(before.need && after.need);
    QVERIFY2(std::abs(before.need->kcal - 2200) <= 22,
             qPrintable(QString::number(before.need->kcal)));
    QVERIFY2(std::abs(after.need->kcal - 2500) <= 150,
             qPrintable(QString::number(after.need->kcal)));

    std::uniform_real_distribution<double> needs(1600, 3400), kgs(60, 110);
    const int users = 200;
    int held = 0;
    for (int user = 0; user < users; ++user) {
        const double from = needs(random);
        const Diary diary = simulated(52, kgs(random), need(from), walking, lifelike, random);
        const auto estimate = MeasuredNeed::estimate(first.addDays(51), diary.days, diary.weighIns);
        QVERIFY(estimate.need);
        held += holds(*estimate.need, from + 300);
    }
    QVERIFY2(
        held >= users * 80 / 100,
        qPrintable(QString("the interval held the new need for %1 of %2").arg(held).arg(users)));
}

// What a window of 28 days (unless said) lacks: days logged in it, weigh-ins in it, and days
// between its first weigh-in and its last. Days are counted back from the window's last day.
void MeasuredNeedTest::notEnoughData_data() {
    QTest::addColumn<QList<int>>("days");
    QTest::addColumn<QList<int>>("weighIns");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("counted");
    QTest::addColumn<int>("weighed");
    QTest::addColumn<int>("moreDays");
    QTest::addColumn<int>("moreWeighIns");
    QTest::addColumn<int>("moreSpanDays");
    QTest::newRow("nothing yet") << QList<int>() << QList<int>() << 28 << 0 << 0 << 14 << 4 << 10;
    QTest::newRow("a week and one weigh-in")
        << daysBack(6, 0) << QList<int>{0} << 28 << 7 << 1 << 7 << 3 << 10;
    QTest::newRow("a day short") << daysBack(12, 0) << QList<int>{-12, -8, -4, 0} << 28 << 13 << 4
                                 << 1 << 0 << 0;
    QTest::newRow("a weigh-in short")
        << daysBack(13, 0) << QList<int>{-12, -6, 0} << 28 << 14 << 3 << 0 << 1 << 0;
    QTest::newRow("weigh-ins 9 days apart")
        << daysBack(13, 0) << QList<int>{-9, -6, -3, 0} << 28 << 14 << 4 << 0 << 0 << 1;
    QTest::newRow("just enough") << daysBack(13, 0) << QList<int>{-10, -7, -3, 0} << 28 << 14 << 4
                                 << 0 << 0 << 0;
    QTest::newRow("what came before the window")
        << daysBack(40, 28) + daysBack(9, 0) << QList<int>{-35, -28, -9, 0} << 28 << 10 << 2 << 4
        << 2 << 1;
    QTest::newRow("what comes after the window")
        << daysBack(13, 0) + QList<int>{1, 2} << QList<int>{-10, -7, 0, 2} << 28 << 14 << 3 << 0
        << 1 << 0;
    QTest::newRow("a window under two weeks is two weeks")
        << daysBack(13, 0) << QList<int>{-13, -9, -5, 0} << 7 << 14 << 4 << 0 << 0 << 0;
    QTest::newRow("a window of 60 days")
        << daysBack(59, 46) << QList<int>{-59, -50, -48, -20} << 60 << 14 << 4 << 0 << 0 << 0;
}

void MeasuredNeedTest::notEnoughData() {
    QFETCH(QList<int>, days);
    QFETCH(QList<int>, weighIns);
    QFETCH(int, window);
    QFETCH(int, counted);
    QFETCH(int, weighed);
    QFETCH(int, moreDays);
    QFETCH(int, moreWeighIns);
    QFETCH(int, moreSpanDays);
    const QDate lastDay = first.addDays(60);
    std::vector<MeasuredNeed::Day> diaryDays;
    for (const int day : days)
        diaryDays.push_back({lastDay.addDays(day), 2000, 2000, Mark::NotMarked});
    std::vector<MeasuredNeed::WeighIn> diaryWeighIns;
    for (const int day : weighIns)
        diaryWeighIns.push_back({lastDay.addDays(day), 80 + day * 0.01});
    const MeasuredNeed::Estimate estimate =
        MeasuredNeed::estimate(lastDay, diaryDays, diaryWeighIns, window);
    QCOMPARE(estimate.daysCounted, counted);
    QCOMPARE(estimate.weighInsCounted, weighed);
    QCOMPARE(estimate.missing.days, moreDays);
    QCOMPARE(estimate.missing.weighIns, moreWeighIns);
    QCOMPARE(estimate.missing.weighInSpanDays, moreSpanDays);
    QCOMPARE(estimate.need.has_value(), !estimate.missing.any());
}

void MeasuredNeedTest::markCountsADay_data() {
    QTest::addColumn<double>("kcal");
    QTest::addColumn<Mark>("mark");
    QTest::addColumn<bool>("counts");
    QTest::addColumn<double>("counted");
    // Against a need of 2000 kcal.
    QTest::newRow("not marked") << 2300.0 << Mark::NotMarked << true << 2300.0;
    QTest::newRow("not marked, half the need") << 1000.0 << Mark::NotMarked << true << 1000.0;
    QTest::newRow("not marked, under half") << 999.0 << Mark::NotMarked << false << 0.0;
    QTest::newRow("not marked, nothing") << 0.0 << Mark::NotMarked << false << 0.0;
    QTest::newRow("in full, under half") << 700.0 << Mark::LoggedInFull << true << 700.0;
    QTest::newRow("in full") << 2500.0 << Mark::LoggedInFull << true << 2500.0;
    QTest::newRow("in part") << 2500.0 << Mark::LoggedInPart << false << 0.0;
    QTest::newRow("in part, under half") << 400.0 << Mark::LoggedInPart << false << 0.0;
    QTest::newRow("fasting") << 0.0 << Mark::Fasting << true << 0.0;
    QTest::newRow("fasting, a drink logged") << 120.0 << Mark::Fasting << true << 0.0;
}

void MeasuredNeedTest::markCountsADay() {
    QFETCH(double, kcal);
    QFETCH(Mark, mark);
    QFETCH(bool, counts);
    QFETCH(double, counted);
    const std::optional<double> day = MeasuredNeed::countedKcal({first, kcal, 2000, mark});
    QCOMPARE(day.has_value(), counts);
    if (counts)
        QCOMPARE(*day, counted);
}

// An exact diary of 28 days at 500 kcal under a need of 2400, but for one day in the middle
// that ate `eaten` and was logged as `logged` and marked `mark`: the need comes out within
// 1 % only where the mark leaves out the day whose log is short and counts the day that
// was eaten as logged.
void MeasuredNeedTest::markedDaysInTheEstimate_data() {
    QTest::addColumn<double>("eaten");
    QTest::addColumn<double>("logged");
    QTest::addColumn<Mark>("mark");
    QTest::addColumn<int>("counted");
    QTest::newRow("logged in part") << 1900.0 << 1500.0 << Mark::LoggedInPart << 27;
    QTest::newRow("under half, not marked") << 1900.0 << 700.0 << Mark::NotMarked << 27;
    QTest::newRow("under half, logged in full") << 700.0 << 700.0 << Mark::LoggedInFull << 28;
    QTest::newRow("fasting") << 0.0 << 0.0 << Mark::Fasting << 28;
}

void MeasuredNeedTest::markedDaysInTheEstimate() {
    QFETCH(double, eaten);
    QFETCH(double, logged);
    QFETCH(Mark, mark);
    QFETCH(int, counted);
    const int odd = 13;
    std::mt19937 random(1);
    Diary diary = simulated(
        28, 75, constant(2400), [&](int day) { return day == odd ? eaten - 2400 : -500; },
        everyDayExactly, random);
    diary.days[odd].kcal = logged;
    diary.days[odd].mark = mark;
    const MeasuredNeed::Estimate estimate =
        MeasuredNeed::estimate(first.addDays(27), diary.days, diary.weighIns);
    QCOMPARE(estimate.daysCounted, counted);
    QVERIFY(estimate.need);
    QVERIFY2(std::abs(estimate.need->kcal - 2400) <= 24,
             qPrintable(QString::number(estimate.need->kcal)));
}

QTEST_MAIN(MeasuredNeedTest)
#include "tst_measuredneed.moc"
