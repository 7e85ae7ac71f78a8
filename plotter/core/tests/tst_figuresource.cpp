// Where a figure comes from, resolved once: an entry by its name, a figure
// of one's own by its text; a separator, an unknown name and a text that
// cannot be drawn are none, and a source runs what it names.

#include "figures/figurecatalogue.h"
#include "figures/figuresource.h"
#include "figures/figuretext.h"
#include "recorder.h"

#include <QtTest>

using namespace zorvane;

namespace {

const std::string Star = "konjunktion;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20";

}  // namespace

class TestFigureSource : public QObject {
    Q_OBJECT

private slots:
    void resolved_data();
    void resolved();
    void runsWhatItNames();
};

void TestFigureSource::resolved_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("isSource");
    QTest::addColumn<bool>("isEntry");
    QTest::addColumn<QString>("name");     // of the source: the entry's, or the text as written
    QTest::addColumn<QString>("caption");  // or the problem of a text that is none

    QTest::newRow("an entry") << "v2" << true << true << "v2"
                              << "Venus-Erde-Konj.";
    QTest::newRow("a separator") << "lin" << false << false << ""
                                 << "";
    QTest::newRow("no entry") << "nothing" << false << false << ""
                              << "";
    QTest::newRow("a figure without a caption")
        << QString::fromStdString(" " + Star + "\n") << true << false << QString::fromStdString(Star) << "Eigene Figur";
    QTest::newRow("a figure with one") << "konjunktion;T=Stern;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20" << true
                                       << false << "konjunktion;T=Stern;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20"
                                       << "Stern";
    QTest::newRow("a figure that cannot be drawn")
        << "konjunktion;S=0;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20" << false << false << ""
        << "Der Maßstab muss eine ganze Zahl von 1 bis 100000 sein.";
}

void TestFigureSource::resolved()
{
    QFETCH(QString, argument);
    QFETCH(bool, isSource);
    QFETCH(bool, isEntry);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    const SourceReading reading = figureSourceOf(argument.toStdString());
    QCOMPARE(reading.source.has_value(), isSource);
    if (!reading.source) {
        QCOMPARE(QString::fromStdString(reading.problem), caption);
        return;
    }
    QVERIFY(reading.problem.empty());
    QCOMPARE(reading.source->menuEntry() != nullptr, isEntry);
    QCOMPARE(reading.source->ownFigure() != nullptr, !isEntry);
    QCOMPARE(QString::fromStdString(reading.source->name()), name);
    QCOMPARE(QString::fromStdString(reading.source->caption()), caption);
    // Named again, it is the same source.
    QVERIFY(figureSourceOf(reading.source->name()).source == reading.source);
}

// An entry runs as the catalogue runs it, a figure of one's own as the
// kinds run its parameters; the entry's own parameters draw the same.
void TestFigureSource::runsWhatItNames()
{
    const auto recorded = [](const FigureSource &source) {
        FigureRecorder recorder(0, true);
        SteppingTimer timer;
        FigureContext context{recorder, timer, recorder};
        source.run(context);
        return recorder.primitives;
    };
    const FigureSource entry = *FigureSource::entry("v2");
    const FigureSource own(*figureFromText(Star).figure);
    QCOMPARE(recorded(entry).size(), std::size_t(21));
    QVERIFY(recorded(own) == recorded(entry));
    QVERIFY(entry.figure() == *entryFigure("v2"));
    QVERIFY(own.figure() == *figureFromText(Star).figure);
    QVERIFY(!(entry == FigureSource(entry.figure())));
}

QTEST_APPLESS_MAIN(TestFigureSource)
#include "tst_figuresource.moc"
