/*
 * Runs catalogue entries through runFigure and checks what comes out: pass, segment and dot
 * counts, exact sample coordinates, the order of drawing, pacing and pause events, and how a stop
 * ends a figure. Each test builds a Run, whose FigureRecorder is both the drawing target and the
 * pass controller in the FigureContext, while its SteppingTimer supplies the clock. Expected
 * places are computed here in double with OrbitPoint or the dot formula, then compared exactly
 * with the recorded floats. reachesCanvas clips a recorded segment against a square to count which
 * segments are visible on a small canvas.
 */
#include "figures/figurecatalogue.h"
#include "figures/figurekinds.h"
#include "pacetimer.h"
#include "recorder.h"

#include <QtTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>

using namespace zorvane;

namespace {

// Holds one recorder and one timer for a test. The timer is built with 1000 and the tick, and the
// tests measure elapsed time as timer.now - 1000. Tests that read recorder.primitives keep the
// default keep = true; passCounts passes false and reads only the counters.
struct Run {
    FigureRecorder recorder;
    SteppingTimer timer;
    explicit Run(short speed = 0, bool keep = true, double tick = 0) : recorder(speed, keep), timer(1000, tick) {}
    // A new FigureContext is made on each call, but it points at the same recorder and timer, so a
    // second call on one Run would add to the first call's counts. Every test therefore uses a
    // fresh Run for each figure.
    bool run(const char *entry)
    {
        FigureContext context{recorder, timer, recorder};
        return runFigure(entry, context);
    }
};

// Uses 9 significant digits ('g', 9), which are enough to print any float exactly, so a failure
// message shows the value that missed.
QString describe(const Primitive &p)
{
    return QString("pass %1: %2 %3 %4 %5")
        .arg(p.pass)
        .arg(p.x1, 0, 'g', 9)
        .arg(p.y1, 0, 'g', 9)
        .arg(p.x2, 0, 'g', 9)
        .arg(p.y2, 0, 'g', 9);
}

// The comparison is exact. The expected places must therefore come from the same double arithmetic
// and the same order of operations before rounding to float, or they will miss by one float step.
bool sameSegment(const Primitive &p, Place a, Place b)
{
    return p.kind == Primitive::Kind::Segment && p.x1 == static_cast<float>(a.x) && p.y1 == static_cast<float>(a.y)
           && p.x2 == static_cast<float>(b.x) && p.y2 == static_cast<float>(b.y);
}

// Only the first point is checked. A dot's x2 and y2 are left out.
bool sameDot(const Primitive &p, double x, double y)
{
    return p.kind == Primitive::Kind::Dot && p.x1 == static_cast<float>(x) && p.y1 == static_cast<float>(y);
}

// Whether the segment crosses the closed square [0, size]², by clipping it.
bool reachesCanvas(const Primitive &p, double size)
{
    // This is Liang–Barsky clipping. [t0, t1] is the part of the segment's parameter range still
    // inside, and it starts as the whole segment.
    double t0 = 0, t1 = 1;
    // The floats are widened before subtracting, so dx and dy carry no float rounding.
    const double dx = double(p.x2) - p.x1, dy = double(p.y2) - p.y1;
    // There is one (p, q) pair for each edge: left, right, top and bottom. Example with size 57:
    // the segment (-10, 5)–(10, 5) has dx = 20. The left edge gives p = -20, q = -10, r = 0.5, so
    // t0 becomes 0.5. The right edge gives r = 67/20 = 3.35, so t1 stays 1. Both dy edges have p =
    // 0 and q ≥ 0, so the result is true.
    const double pq[4][2] = {{-dx, p.x1 - 0.0}, {dx, size - p.x1}, {-dy, p.y1 - 0.0}, {dy, size - p.y1}};
    for (const auto &[pi, qi] : pq) {
        // A zero p means the segment runs parallel to this edge. It misses the square only if it
        // lies wholly outside that edge, which is q < 0.
        if (pi == 0) {
            if (qi < 0)
                return false;
            continue;
        }
        const double r = qi / pi;
        // A negative p means the segment enters across this edge, which can only raise t0. A
        // positive p means it leaves, which can only lower t1.
        if (pi < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        // The test is strict, so a segment that only touches a corner or an edge (t0 == t1) still
        // counts. This is what makes the square closed.
        if (t0 > t1)
            return false;
    }
    return true;
}

}  // namespace

class TestFigures : public QObject {
    Q_OBJECT

private slots:
    void passCounts_data();
    void passCounts();
    void conjunctionSteps();
    void venusEarthChordSamples();
    void conjunctionChainSamples();
    void secondLoopSamples();
    void earthChordLastSamples_data();
    void earthChordLastSamples();
    void geocentricSamples();
    void earthChordComesFirst();
    void plutoCentreDetailsReachCanvas();
    void plutoGeocentricRunsPastEdges();
    void runOrder_data();
    void runOrder();
    void dotFigureReadsNoTimerAtSpeedZero();
    void dotFigureShowsEachDotItSleepsAfter();
    void dotFigureKeepsItsPaceAtEveryHour_data();
    void dotFigureKeepsItsPaceAtEveryHour();
    void pausedFigureWaitsEveryPass();
    void drawnTwiceIsTheSame_data();
    void drawnTwiceIsTheSame();
    void stoppedFigureKeepsWhatItDrew_data();
    void stoppedFigureKeepsWhatItDrew();
    void pauseCalledOffEndsTheFigure_data();
    void pauseCalledOffEndsTheFigure();
};

void TestFigures::passCounts_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<float>("scale");
    QTest::addColumn<long>("passes");
    QTest::addColumn<long>("segments");
    QTest::addColumn<long>("dots");
    // Each row has one scale, a pass count, segments equal to passes × perPass, and dots. For
    // example, vk_ma1 with 7 passes and perPass 2 expects 14 segments and 0 dots. A dot row has as
    // many dots as passes and no segments.
    auto segments = [](const char *e, float s, long n, long perPass = 1) {
        QTest::newRow(e) << QString(e) << s << n << n * perPass << 0L;
    };
    auto dots = [](const char *e, float s, long n) { QTest::newRow(e) << QString(e) << s << n << 0L << n; };
    // Venus-Earth chords
    segments("er_me", 310, 501);
    segments("er_ma", 310, 1200);
    segments("er_ju", 310, 500);
    segments("er_sa", 310, 801);
    segments("er_ur", 310, 800);
    segments("er_ne", 310, 901);
    segments("v1", 310, 834);  // bound 5000, step 6: t = 6 ... 5004
    // the Venus-Earth chain and the Mars loop after it
    segments("v2", 310, 21);
    segments("v3", 310, 123);
    segments("v5", 460, 21 + 21);
    // geocentric dots
    dots("vgeo2", 540, 28801);
    dots("ve_geo1", 540, 875000);
    dots("ju_geo", 2000, 43326);
    dots("ju_geo12", 2000, 259956);
    dots("me_geo", 500, 3653);
    dots("me_geo6", 500, 21916);
    dots("ma_geo", 800, 6870);
    dots("ma_geo7", 800, 54959);
    dots("ma_geo16", 800, 58442);
    dots("sa_geo1", 3200, 106044);
    dots("urgeo", 6200, 306885);
    dots("negeo", 9500, 593163);
    dots("plu_geo", 12000, 891632);
    // heliocentric Earth chords
    segments("ju_helio", 1600, 214);
    segments("ju_helio2", 320, 712);
    segments("me_helio", 300, 72);
    segments("ma_helio", 460, 301);
    segments("ma_helio2", 320, 301);
    segments("sa_helio", 3000, 531);
    segments("sa_helio2", 320, 531);
    segments("ur_helio", 6000, 505);
    segments("ur_helio2", 320, 505);
    segments("ne_helio1", 9000, 396);
    segments("ne_helio2", 320, 396);
    segments("plu_helio", 12000, 595);
    segments("plu_helio2", 320, 595);
    segments("pl_aus", 57, 2973);
    segments("pl_aus2", 57, 3430);
    // conjunction chords
    segments("ju_sa_kon_ju", 1600, 46);
    segments("ju_ur_kon_ju", 1600, 6);
    segments("ju_ur_ju3", 1600, 35);  // N = 35, and the 35-fold sum ends above 35 × step
    segments("ju_sa_kon_sa", 3000, 46);
    segments("me_vema", 120, 13);
    segments("me_vesa", 120, 23);
    segments("me_veur", 120, 22);
    segments("me_vene", 120, 16);
    segments("vk_ma1", 460, 7, 2);
    segments("v4", 460, 21);
    segments("vk_jup10", 1600, 7, 2);
    segments("v_jup", 1600, 46, 2);
    segments("ve_jup5", 1600, 13);
    segments("vek_ju5", 1600, 46);
    segments("vk_sat5", 2900, 18);
    segments("v_sat", 2900, 60);  // N = 60
    segments("vk_ur", 5800, 11);
    segments("vk_nept", 9000, 20);
}

void TestFigures::passCounts()
{
    QFETCH(QString, entry);
    QFETCH(float, scale);
    QFETCH(long, passes);
    QFETCH(long, segments);
    QFETCH(long, dots);
    // Speed 0 with keep false: only the recorder's counters are compared below, never its
    // primitives.
    Run run(0, false);
    QVERIFY(run.run(entry.toUtf8().constData()));
    QCOMPARE(run.recorder.passes, passes);
    QCOMPARE(run.recorder.segments, segments);
    QCOMPARE(run.recorder.dots, dots);
    // A single scale equal to the row's value, and a single clear, means neither a second loop nor
    // anything else rescales or clears.
    QCOMPARE(run.recorder.scales, std::vector<float>{scale});
    QCOMPARE(run.recorder.clears, 1L);
    QCOMPARE(run.recorder.speedReads, passes);  // once per pass
    QCOMPARE(run.recorder.passesNow, 0L);       // speed 0: no pause to show a pass before
    QCOMPARE(run.recorder.figureEnds, 1L);
    QVERIFY(!run.recorder.description.empty());
}

void TestFigures::conjunctionSteps()
{
    // (360 / 365.256363) × P, left to right.
    QVERIFY(conjunctionStep(583.92137) == 575.5182236209257);
    // This product, 2877.5911181046285, is also where v5's second loop starts its first Mars
    // segment in secondLoopSamples. Its double, 5755.18…, is that segment's end.
    QVERIFY(5 * conjunctionStep(583.92137) == 2877.5911181046285);
    QVERIFY(conjunctionStep(7253.4525) == 7149.068885625409);
    QVERIFY(conjunctionStep(5044.8145) == 4972.21514522938);
}

void TestFigures::venusEarthChordSamples()
{
    // From the v1 row: the bound is 5000 and the step is 6, so the first segment is at t = 6 and
    // the last at t = 5004. Earth's end is at t + 180, which gives 186 and 5184.
    Run v1;
    QVERIFY(v1.run("v1"));
    const auto &p = v1.recorder.primitives;
    // Earth 180 counter degrees ahead, through the degree factor.
    QVERIFY2(sameSegment(p.front(), OrbitPoint(155, 108.2089, 108.2064, 0.6151865 * (DegreeFactor * 6)),
                         OrbitPoint(155, 149.59, 149.57, DegreeFactor * 186)),
             qPrintable(describe(p.front())));
    QVERIFY2(sameSegment(p.back(), OrbitPoint(155, 108.2089, 108.2064, 0.6151865 * (DegreeFactor * 5004)),
                         OrbitPoint(155, 149.59, 149.57, DegreeFactor * 5184)),
             qPrintable(describe(p.back())));

    Run erde;
    QVERIFY(erde.run("er_ma"));
    // er_ma's step is 360 / 365.256363 × 333.92152. Venus's end of the first chord is at one step,
    // and Earth's end is at two steps.
    const double step = 360 / 365.256363 * 333.92152;
    const Primitive &first = erde.recorder.primitives.front();
    QVERIFY2(sameSegment(first, OrbitPoint(155, 108.2089, 108.2064, 0.6151865 * (DegreeFactor * step)),
                         OrbitPoint(155, 149.59, 149.57, DegreeFactor * (2 * step))),
             qPrintable(describe(first)));
    // Everything stays within Earth's orbit of the centre, inside the canvas.
    for (const Primitive &s : erde.recorder.primitives)
        QVERIFY(std::min({s.x1, s.y1, s.x2, s.y2}) >= 155 - 149.6f
                && std::max({s.x1, s.y1, s.x2, s.y2}) <= 155 + 149.6f);
}

void TestFigures::conjunctionChainSamples()
{
    Run v3;
    QVERIFY(v3.run("v3"));
    const auto &p = v3.recorder.primitives;
    // This equals conjunctionStep(583.92137). Both ends of each link lie on Earth's orbit, one
    // step apart.
    const double step = 575.5182236209257;
    QVERIFY(sameSegment(p.front(), OrbitPoint(155, 149.59, 149.57, DegreeFactor * step),
                        OrbitPoint(155, 149.59, 149.57, DegreeFactor * (step + step))));
    // The last link starts at the running sum of 123 steps, not at 123 × step.
    double t = 0;
    // Adding the step 123 times gives a different last bit than 123 × step, and the exact float
    // comparison would show that difference.
    for (int i = 0; i < 123; ++i)
        t = t + step;
    QVERIFY2(sameSegment(p.back(), OrbitPoint(155, 149.59, 149.57, DegreeFactor * t),
                         OrbitPoint(155, 149.59, 149.57, DegreeFactor * (t + step))),
             qPrintable(describe(p.back())));
    // Each link starts where the previous one ended; the first 21 are v2's.
    for (std::size_t i = 1; i < p.size(); ++i)
        QVERIFY(p[i].x1 == p[i - 1].x2 && p[i].y1 == p[i - 1].y2);
    Run v2;
    QVERIFY(v2.run("v2"));
    // This checks that v3's first 21 primitives are exactly v2's whole figure, so v3 continues
    // v2's chain.
    QVERIFY(std::equal(v2.recorder.primitives.begin(), v2.recorder.primitives.end(), p.begin()));
    // Five links nearly close the star: the sixth starts close to the first.
    QVERIFY(std::hypot(p[5].x1 - p[0].x1, p[5].y1 - p[0].y1) < 149.59 * 0.06);
    QVERIFY(std::hypot(p[5].x1 - p[0].x1, p[5].y1 - p[0].y1) > 149.59 * 0.04);
}

void TestFigures::secondLoopSamples()
{
    Run v5;
    QVERIFY(v5.run("v5"));
    const auto &p = v5.recorder.primitives;
    QCOMPARE(p.size(), std::size_t(42));
    // Index 21 is the first primitive after the 21 of the Earth loop. Its pass is 22, so pass
    // numbers continue across loops instead of restarting.
    const Primitive &mars = p[21];
    QCOMPARE(mars.pass, 22L);
    // The centre is 230, half of v5's scale of 460. The Mars chord runs from five steps to ten
    // steps of the conjunction step, at Mars's rate of 0.5316842.
    QVERIFY2(sameSegment(mars, OrbitPoint(230, 227.941228, 226.945321, 0.5316842 * (DegreeFactor * 2877.5911181046285)),
                         OrbitPoint(230, 227.941228, 226.945321, 0.5316842 * (DegreeFactor * 5755.182236209257))),
             qPrintable(describe(mars)));
    QVERIFY(sameSegment(p[0], OrbitPoint(230, 149.59, 149.57, DegreeFactor * 575.5182236209257),
                        OrbitPoint(230, 149.59, 149.57, DegreeFactor * (575.5182236209257 * 2))));
    // The second loop neither clears nor rescales.
    QCOMPARE(v5.recorder.clears, 1L);
    QCOMPARE(v5.recorder.scales.size(), std::size_t(1));
}

void TestFigures::earthChordLastSamples_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("centre");
    QTest::addColumn<double>("rx");
    QTest::addColumn<double>("ry");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("lastT");
    // In every row the centre is half of the entry's scale, for example 1600 → 800 and 57 → 28.5.
    // lastT divided by the pass count from passCounts gives the step: 4280 / 214 = 20, 360 / 72 =
    // 5, 445950 / 2973 = 150 and 445900 / 3430 = 130.
    QTest::newRow("ju_helio") << "ju_helio" << 800.0 << 778.08175 << 777.171589 << 365.256363 / 4332.58926 << 4280.0;
    QTest::newRow("ju_helio2") << "ju_helio2" << 160.0 << 778.08175 << 777.171589 << 0.08430440576774177 << 21360.0;
    QTest::newRow("me_helio") << "me_helio" << 150.0 << 57.9091908 << 56.671742 << 4.152138273433387 << 360.0;
    QTest::newRow("ma_helio") << "ma_helio" << 230.0 << 227.941228 << 226.945321 << 0.5316842 << 6020.0;
    QTest::newRow("sa_helio") << "sa_helio" << 1500.0 << 1426.85856 << 1424.67388 << 0.033948198117730914 << 10620.0;
    QTest::newRow("ur_helio2") << "ur_helio2" << 160.0 << 2869.74811 << 2866.66795 << 0.01190206855325423 << 30300.0;
    QTest::newRow("ne_helio1") << "ne_helio1" << 4500.0 << 4496.13519 << 4495.95358 << 0.0060691668085550285 << 59400.0;
    QTest::newRow("plu_helio") << "plu_helio" << 6000.0 << 5899.93565 << 5714.10824 << 0.004037543392472227 << 89250.0;
    QTest::newRow("pl_aus") << "pl_aus" << 28.5 << 5899.93565 << 5714.10824 << 0.004037543392472227 << 445950.0;
    QTest::newRow("pl_aus2") << "pl_aus2" << 28.5 << 5899.93565 << 5714.10824 << 0.004037543392472227 << 445900.0;
}

void TestFigures::earthChordLastSamples()
{
    QFETCH(QString, entry);
    QFETCH(double, centre);
    QFETCH(double, rx);
    QFETCH(double, ry);
    QFETCH(double, rate);
    QFETCH(double, lastT);
    Run run;
    QVERIFY(run.run(entry.toUtf8().constData()));
    const Primitive &last = run.recorder.primitives.back();
    // In a heliocentric chord, Earth's end uses t itself with no 180 added. The planet's end uses
    // rate × t.
    QVERIFY2(sameSegment(last, OrbitPoint(centre, 149.59, 149.57, DegreeFactor * lastT),
                         OrbitPoint(centre, rx, ry, rate * (DegreeFactor * lastT))),
             qPrintable(describe(last)));
    // The first sample is one step in, never t = 0.
    const double step = lastT / run.recorder.passes;
    const Primitive &first = run.recorder.primitives.front();
    QVERIFY2(sameSegment(first, OrbitPoint(centre, 149.59, 149.57, DegreeFactor * step),
                         OrbitPoint(centre, rx, ry, rate * (DegreeFactor * step))),
             qPrintable(describe(first)));
}

void TestFigures::geocentricSamples()
{
    auto dotAt = [](double centre, double rx, double ry, double rate, double t) {
        // The dot is Earth's place plus the planet's offset, with sine on x and cosine on y, and
        // Earth's y is taken at t + 180. The radii are the planet's, and the centre is half the
        // scale (540 → 270, 500 → 250, 12000 → 6000).
        const double x = (centre + 149.59 * std::cos(DegreeFactor * t)) + rx * std::sin(rate * (DegreeFactor * t));
        const double y = (centre + 149.57 * std::sin(DegreeFactor * (t + 180)))
                         + ry * std::cos(rate * (DegreeFactor * t));
        return std::pair{x, y};
    };
    // Every dot, at the running sum of 0.1 steps: after 28800 steps the sum
    // is still just below 2880, so vgeo2 draws one more.
    struct Case {
        const char *entry;
        double centre, rx, ry, rate;
    };
    for (const Case &c :
         {Case{"vgeo2", 270, 108.2089, 108.2064, 1.625523}, Case{"me_geo6", 250, 57.9091908, 56.671742, 4.152091},
          Case{"plu_geo", 6000, 5899.93565, 5714.10824, 365.256363 / 90465}}) {
        Run run;
        QVERIFY(run.run(c.entry));
        double t = 0;
        for (const Primitive &p : run.recorder.primitives) {
            t = t + 0.1;
            auto [x, y] = dotAt(c.centre, c.rx, c.ry, c.rate, t);
            // QFAIL stops at the first dot that differs, so only that dot is reported.
            if (!sameDot(p, x, y))
                QFAIL(qPrintable(QString(c.entry) + " " + describe(p)));
        }
    }
}

void TestFigures::earthChordComesFirst()
{
    Run run;
    QVERIFY(run.run("vk_jup10"));
    const auto &p = run.recorder.primitives;
    const double step = 575.5182236209257;
    // In vk_jup10, each pass draws the Earth chord first, at centre 800 (half of 1600), and then
    // Jupiter's chord over the same times at Jupiter's rate.
    QVERIFY(sameSegment(p[0], OrbitPoint(800, 149.59, 149.57, DegreeFactor * step),
                        OrbitPoint(800, 149.59, 149.57, DegreeFactor * (2 * step))));
    QVERIFY(sameSegment(p[1], OrbitPoint(800, 778.08175, 777.171589, 0.08430440576 * (DegreeFactor * step)),
                        OrbitPoint(800, 778.08175, 777.171589, 0.08430440576 * (DegreeFactor * (2 * step)))));
    // Both segments of the first pass carry pass 1, and p[2] opens pass 2, which confirms two
    // segments a pass.
    QCOMPARE(p[0].pass, 1L);
    QCOMPARE(p[1].pass, 1L);
    QCOMPARE(p[2].pass, 2L);
}

void TestFigures::plutoCentreDetailsReachCanvas()
{
    // Only segments passing close to the Sun cross the canvas of 57 units.
    for (const auto &[entry, reaching] : {std::pair{"pl_aus", 240}, std::pair{"pl_aus2", 276}}) {
        Run run;
        QVERIFY(run.run(entry));
        const auto count = std::count_if(run.recorder.primitives.begin(), run.recorder.primitives.end(),
                                         [](const Primitive &p) { return reachesCanvas(p, 57); });
        QCOMPARE(long(count), long(reaching));
    }
}

void TestFigures::plutoGeocentricRunsPastEdges()
{
    Run run;
    QVERIFY(run.run("plu_geo"));
    float minX = 1e9f, maxX = -1e9f;
    for (const Primitive &p : run.recorder.primitives) {
        minX = std::min(minX, p.x1);
        maxX = std::max(maxX, p.x1);
    }
    // With x = 6000 ± (149.59 + 5899.94) = 6000 ± 6049.53, the extremes lie near -49.53 and
    // 12049.53, past both edges of the 12000 canvas.
    QVERIFY2(minX > -49.6f && minX < -49.2f, qPrintable(QString::number(minX)));
    QVERIFY2(maxX > 12049.3f && maxX < 12049.7f, qPrintable(QString::number(maxX)));
}

void TestFigures::runOrder_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("segmentsPerPass");
    QTest::addColumn<int>("passes");
    QTest::newRow("v2 at speed 1") << "v2" << 1 << 1 << 21;
    QTest::newRow("v2 at speed 0") << "v2" << 0 << 1 << 21;
    QTest::newRow("vk_ma1 at speed 2") << "vk_ma1" << 2 << 2 << 7;
    QTest::newRow("v5 at speed 3, both loops") << "v5" << 3 << 1 << 42;
    QTest::newRow("me_helio at speed 0") << "me_helio" << 0 << 1 << 72;
    // A segmentsPerPass of 0 marks a dot figure. Each of its passes is a single dot.
    QTest::newRow("me_geo at speed 0") << "me_geo" << 0 << 0 << 3653;
    // Each dot drawn in 0.4 ms, slower than its pace: it never sleeps.
    QTest::newRow("me_geo at speed 30") << "me_geo" << 30 << 0 << 3653;
}

void TestFigures::runOrder()
{
    QFETCH(QString, entry);
    QFETCH(int, speed);
    QFETCH(int, segmentsPerPass);
    QFETCH(int, passes);
    // A tick of 0.0004 is the 0.4 ms a dot that the speed-30 row describes.
    Run run(static_cast<short>(speed), true, 0.0004);
    QVERIFY(run.run(entry.toUtf8().constData()));

    using E = FigureRecorder::Event;
    // The figure first gives its description, then the scale, then the clear, before it draws
    // anything.
    std::vector<E> expected{E::Description, E::Scale, E::Clear};
    for (int i = 0; i < passes; ++i) {
        if (segmentsPerPass == 0) {
            // A dot pass always ends with EndPassWhenDue, even at speed 30. Only segment figures
            // at a speed above 0 ask for EndPassNow.
            expected.insert(expected.end(), {E::Dot, E::SpeedRead, E::EndPassWhenDue});
            continue;
        }
        expected.insert(expected.end(), segmentsPerPass, E::Segment);
        expected.push_back(E::SpeedRead);
        expected.push_back(speed > 0 ? E::EndPassNow : E::EndPassWhenDue);
    }
    expected.push_back(E::EndFigure);
    // The whole event list is compared at once, so an extra, missing or reordered event anywhere
    // fails the test.
    QVERIFY(run.recorder.events == expected);
}

void TestFigures::dotFigureReadsNoTimerAtSpeedZero()
{
    Run run(0, false, 0.001);
    QVERIFY(run.run("ma_geo"));
    QCOMPARE(run.recorder.dots, 6870L);
    // At speed 0, a dot figure neither reads the clock nor sleeps.
    QCOMPARE(run.timer.reads, 0L);
    QCOMPARE(run.timer.sleeps, 0L);
}

void TestFigures::dotFigureShowsEachDotItSleepsAfter()
{
    // Drawn in 10 µs a dot at speed 30 (0.000217 s a dot), the figure gets
    // ahead and sleeps about once a frame: the dot before each sleep is
    // shown at once, every other dot waits for its display frame.
    Run run(30, true, 0.00001);
    // Logging the timer into the recorder's events puts Sleep and TimerRead in line with the
    // drawing events.
    run.timer.log = &run.recorder.events;
    QVERIFY(run.run("ma_geo"));
    using E = FigureRecorder::Event;
    const auto &events = run.recorder.events;
    long sleeps = 0, shown = 0;
    // EndPassNow and Sleep must come as a pair, in that order. An EndPassNow without a following
    // Sleep, or a Sleep without an EndPassNow before it, fails.
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i] == E::EndPassNow) {
            ++shown;
            QVERIFY(i + 1 < events.size() && events[i + 1] == E::Sleep);
        }
        if (events[i] == E::Sleep) {
            ++sleeps;
            QVERIFY(i > 0 && events[i - 1] == E::EndPassNow);
        }
    }
    QCOMPARE(run.recorder.passesNow, shown);
    // 6870 dots of 0.000217 s are 1.49 s: about a sleep a frame (16 ms).
    const double seconds = run.timer.now - 1000;
    QVERIFY2(std::abs(seconds - 6870 * double(DotPacer::delaySeconds(30))) < 0.016,
             qPrintable(QString::number(seconds)));
    // 6870 × 0.000217 s ≈ 1.49 s, which over 16 ms frames is at most about 93 sleeps. The lower
    // bound of 80 allows for the figure being behind for some frames.
    QVERIFY2(sleeps >= 80 && sleeps <= 94, qPrintable(QString::number(sleeps)));
}

void TestFigures::dotFigureKeepsItsPaceAtEveryHour_data()
{
    QTest::addColumn<double>("timeOfDay");  // when the figure starts, seconds since midnight
    QTest::newRow("00:10") << 600.0;
    QTest::newRow("12:00") << 43200.0;
    QTest::newRow("23:59") << 86340.0;
    QTest::newRow("across midnight") << 86399.5;
}

void TestFigures::dotFigureKeepsItsPaceAtEveryHour()
{
    // The real pause clock at any time of day: the dot figure sleeps to the
    // same instants of its monotonic clock as at 00:10, where the float of
    // the time of day could still hold its delay, and takes its 6870 dots'
    // delays in all.
    QFETCH(double, timeOfDay);
    using namespace std::chrono;
    // The time of day is fixed at start, and the fake monotonic clock advances 20 µs per reading.
    // Sleeps are taken relative to the first reading, so only the pace shows, not when the figure
    // began.
    const auto sleepsFrom = [](double start) {
        FakeMonotonicClock clock;
        clock.tick = microseconds(20);
        SystemPaceTimer timer([start] { return start; }, &clock);
        FigureRecorder recorder(30, false);
        FigureContext context{recorder, timer, recorder};
        std::vector<nanoseconds> sleeps;
        runFigure("ma_geo", context);
        for (const MonotonicClock::Instant &instant : clock.sleeps)
            sleeps.push_back(instant - clock.readings.front());
        return sleeps;
    };
    const std::vector<nanoseconds> atTen = sleepsFrom(600);
    const std::vector<nanoseconds> sleeps = sleepsFrom(timeOfDay);
    // The sleeps must be identical instants at every start time, including across midnight, so
    // pacing must not depend on the time of day.
    QVERIFY(sleeps == atTen);
    QVERIFY(sleeps.size() > 50);
    const double paced = 6870 * double(DotPacer::delaySeconds(30));
    QVERIFY2(std::abs(duration<double>(sleeps.back()).count() - paced) < 0.016,
             qPrintable(QString::number(sleeps.back().count())));
}

void TestFigures::pausedFigureWaitsEveryPass()
{
    // Each pass's pause comes after that pass has ended and before the next segment.
    Run run(4, true, 0.001);
    run.timer.log = &run.recorder.events;
    QVERIFY(run.run("ju_ur_kon_ju"));
    using E = FigureRecorder::Event;
    int pauses = 0;
    const auto &events = run.recorder.events;
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
        if (events[i] == E::EndPassNow && events[i + 1] == E::TimerRead)
            ++pauses;
    }
    QCOMPARE(pauses, 6);
    // Six pauses of at least 0.04 s on the timer.
    QVERIFY(run.timer.now - 1000 >= 6 * 0.04 - 1e-9);
    // The 0.05 of slack covers the timer's 1 ms tick on each read during the pauses.
    QVERIFY(run.timer.now - 1000 < 6 * 0.04 + 0.05);
}

void TestFigures::drawnTwiceIsTheSame_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("between");
    QTest::newRow("v5") << "v5"
                        << "ve_jup5";
    QTest::newRow("pl_aus2") << "pl_aus2"
                             << "plu_helio";
    QTest::newRow("er_ne") << "er_ne"
                           << "v1";
    QTest::newRow("ma_geo") << "ma_geo"
                            << "me_vesa";
}

void TestFigures::drawnTwiceIsTheSame()
{
    QFETCH(QString, entry);
    QFETCH(QString, between);
    // Three separate Runs, with a different figure drawn in between. Nothing left over from
    // earlier runs may change a figure's primitives, description or scales.
    Run first, other, second;
    QVERIFY(first.run(entry.toUtf8().constData()));
    QVERIFY(other.run(between.toUtf8().constData()));
    QVERIFY(second.run(entry.toUtf8().constData()));
    QVERIFY(!first.recorder.primitives.empty());
    QVERIFY(first.recorder.primitives == second.recorder.primitives);
    QCOMPARE(first.recorder.description, second.recorder.description);
    QCOMPARE(first.recorder.scales, second.recorder.scales);
}

void TestFigures::stoppedFigureKeepsWhatItDrew_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("stopAfter");
    QTest::newRow("v1, first pass") << "v1" << 0 << 1;
    QTest::newRow("v2 at speed 5") << "v2" << 5 << 7;
    QTest::newRow("v2, last pass") << "v2" << 5 << 21;
    QTest::newRow("vk_ma1, two segments a pass") << "vk_ma1" << 2 << 3;
    QTest::newRow("me_helio") << "me_helio" << 0 << 40;
    QTest::newRow("ma_geo at speed 30") << "ma_geo" << 30 << 100;
    QTest::newRow("v5 in its first loop") << "v5" << 3 << 10;
    QTest::newRow("v5 at the first loop's last pass") << "v5" << 3 << 21;
    QTest::newRow("v5 in its second loop") << "v5" << 3 << 30;
}

void TestFigures::stoppedFigureKeepsWhatItDrew()
{
    // A figure told to end after a pass draws exactly what an unstopped run
    // draws up to that pass, then ends at once: no pause, no further loop.
    QFETCH(QString, entry);
    QFETCH(int, speed);
    QFETCH(int, stopAfter);
    const QByteArray name = entry.toUtf8();
    Run full(static_cast<short>(speed), true, 0.0004);
    QVERIFY(full.run(name.constData()));
    // stopAfter must not exceed the full run's pass count, or the prefix below would simply be the
    // whole figure.
    QVERIFY(full.recorder.passes >= stopAfter);
    Run stopped(static_cast<short>(speed), true, 0.0004);
    stopped.recorder.stopAfterPasses = stopAfter;
    stopped.timer.log = &stopped.recorder.events;
    QVERIFY(stopped.run(name.constData()));

    QCOMPARE(stopped.recorder.passes, long(stopAfter));
    std::vector<Primitive> expected;
    // The expected result is every primitive of the full run up to and including pass stopAfter.
    // Passes are numbered on through v5's second loop, so stopping after 30 stops inside that
    // loop.
    std::copy_if(full.recorder.primitives.begin(), full.recorder.primitives.end(), std::back_inserter(expected),
                 [&](const Primitive &p) { return p.pass <= stopAfter; });
    QVERIFY(stopped.recorder.primitives == expected);
    QCOMPARE(stopped.recorder.figureEnds, 1L);
    using E = FigureRecorder::Event;
    const auto &events = stopped.recorder.events;
    QCOMPARE(events.back(), E::EndFigure);
    // The timer is logged, so a pause or sleep after the last pass would sit between that pass's
    // end and EndFigure. This check rules it out.
    const E lastPassEnd = events[events.size() - 2];
    QVERIFY(lastPassEnd == E::EndPassNow || lastPassEnd == E::EndPassWhenDue);
}

void TestFigures::pauseCalledOffEndsTheFigure_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<long>("passes");  // up to the first pause or sleep
    QTest::newRow("v2") << "v2" << 1L;
    QTest::newRow("v5") << "v5" << 1L;
    QTest::newRow("me_helio") << "me_helio" << 1L;
    // Drawn in 10 µs a dot, 0.000207 s ahead of its pace with each: more
    // than a frame (16 ms) ahead at the 78th dot, where it first sleeps.
    QTest::newRow("ma_geo") << "ma_geo" << 78L;
}

// For ma_geo, each dot gets 0.000217 - 0.00001 = 0.000207 s ahead. After 77 dots it is 0.01594 s
// ahead, still under a frame, and after 78 it is 0.01615 s ahead, so the first sleep comes after
// dot 78.
void TestFigures::pauseCalledOffEndsTheFigure()
{
    // A stop that comes during a pause: the figure ends with the pass it
    // paused after, whatever its kind.
    QFETCH(QString, entry);
    QFETCH(long, passes);
    Run run(30, true, 0.00001);
    // With callOffSleeps set, the first sleep is cut off and acts as a stop. The run must then end
    // with exactly one sleep and one figure end.
    run.timer.callOffSleeps = true;
    QVERIFY(run.run(entry.toUtf8().constData()));
    QCOMPARE(run.recorder.passes, passes);
    QCOMPARE(run.timer.sleeps, 1L);
    QCOMPARE(run.recorder.figureEnds, 1L);
}

QTEST_APPLESS_MAIN(TestFigures)
#include "tst_figures.moc"
