// How far a figure of one's own is checked, and a check called off.

#include "figures/figurecatalogue.h"
#include "figures/figurecheck.h"
#include "figures/figuretext.h"
#include "figures/ownfigurerun.h"
#include "recorder.h"

#include <QtTest>

using namespace zorvane;

namespace {

// A figure that can be drawn: the star of the Venus-Earth conjunctions.
const std::string Star = "konjunktion;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20";

}  // namespace

class TestFigureCheck : public QObject {
    Q_OBJECT

private slots:
    void valuesCheck_data();
    void valuesCheck();
    void countCalledOff_data();
    void countCalledOff();
};

void TestFigureCheck::valuesCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("valuesProblem");  // with FigureCheck::Values
    QTest::addColumn<QString>("drawnProblem");   // with FigureCheck::Drawn

    const QString tooMany = u"Die Figur zeichnet mehr als 1 000 000 Linien oder Punkte; "
                            "wählen Sie einen größeren Schritt oder eine kleinere Grenze."_qs;
    QTest::newRow("drawable") << QString::fromStdString(Star) << QString() << QString();
    QTest::newRow("a value out of range: both") << u"konjunktion;S=0;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20"_qs
                                                << u"Der Maßstab muss eine ganze Zahl von 1 bis 100000 sein."_qs
                                                << u"Der Maßstab muss eine ganze Zahl von 1 bis 100000 sein."_qs;
    // About 1.5 million passes, under the estimate's two million: only
    // running it tells.
    QTest::newRow("too many dots: only when drawn")
        << u"geozentrisch;S=540;K=Venus;r=Venus-geo;G=150000"_qs << QString() << tooMany;
    QTest::newRow("billions: refused at once")
        << u"geozentrisch;S=540;K=Venus;r=Venus-geo;G=1e12"_qs << tooMany << tooMany;
    // A single dot, and as lines no line.
    QTest::newRow("nothing drawn: only when drawn")
        << u"geozentrisch;S=540;K=Venus;r=Venus-geo;G=0;L=linien"_qs << QString()
        << u"Die Figur zeichnet nichts: die Grenze liegt vor dem ersten Schritt."_qs;
}

void TestFigureCheck::valuesCheck()
{
    QFETCH(QString, text);
    QFETCH(QString, valuesProblem);
    QFETCH(QString, drawnProblem);
    const FigureReading byValues = figureFromText(text.toStdString(), FigureCheck::Values);
    QCOMPARE(QString::fromStdString(byValues.problem), valuesProblem);
    QCOMPARE(byValues.figure.has_value(), valuesProblem.isEmpty());
    const FigureReading drawn = figureFromText(text.toStdString());
    QCOMPARE(QString::fromStdString(drawn.problem), drawnProblem);
    if (byValues.figure)
        QCOMPARE(QString::fromStdString(figureProblem(*byValues.figure)), drawnProblem);
}

void TestFigureCheck::countCalledOff_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("wantedFor");  // how many times stillWanted says yes before it says no; -1: always
    QTest::addColumn<bool>("answered");
    QTest::addColumn<long>("asked");  // how many times it was asked; -1: after every 1024th pass

    QTest::newRow("wanted throughout: the answer") << "ve_geo1" << -1 << true << -1L;
    QTest::newRow("called off at once") << "ve_geo1" << 0 << false << 1L;
    QTest::newRow("called off later") << "ve_geo1" << 100 << false << 101L;
    // Fewer passes than one ask takes.
    QTest::newRow("small: never asked") << "v2" << 0 << true << 0L;
}

void TestFigureCheck::countCalledOff()
{
    QFETCH(QString, entry);
    QFETCH(int, wantedFor);
    QFETCH(bool, answered);
    QFETCH(long, asked);
    const OwnFigure figure = *entryFigure(entry.toStdString());
    long asks = 0;
    const std::optional<std::string> problem = figureProblem(figure, [&] {
        ++asks;
        return wantedFor < 0 || asks <= wantedFor;
    });
    QCOMPARE(problem.has_value(), answered);
    if (problem)
        QCOMPARE(*problem, figureProblem(figure));
    if (asked < 0) {
        FigureRecorder recorder(0, false);
        SteppingTimer timer;
        FigureContext context{recorder, timer, recorder};
        runOwnFigure(figure, context);
        asked = recorder.passes / 1024;
        QVERIFY(asked > 800);
    }
    QCOMPARE(asks, asked);
}

QTEST_APPLESS_MAIN(TestFigureCheck)
#include "tst_figurecheck.moc"
