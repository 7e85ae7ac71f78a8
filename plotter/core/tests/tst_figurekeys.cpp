// The key table: which keys each kind has and needs, as the text form has
// always had them, and every entry written with exactly its kind's keys.

#include "figures/figurecatalogue.h"
#include "figures/figurekeys.h"
#include "figures/figuretext.h"

#include <QtTest>

using namespace zorvane;
using namespace Qt::StringLiterals;

namespace {

QStringList keysOf(FigureKind kind, bool requiredOnly)
{
    QStringList keys;
    for (const FigureKey &key : figureKeys())
        if (key.belongsTo(kind) && (!requiredOnly || key.isRequiredIn(kind)))
            keys << QString::fromUtf8(key.key.data(), qsizetype(key.key.size()));
    return keys;
}

}  // namespace

class TestFigureKeys : public QObject {
    Q_OBJECT

private slots:
    void keysOfEachKind_data();
    void keysOfEachKind();
    void everyEntryWritesItsKindsKeys();
    void quotedKeys_data();
    void quotedKeys();
};

void TestFigureKeys::keysOfEachKind_data()
{
    QTest::addColumn<FigureKind>("kind");
    QTest::addColumn<QStringList>("required");
    QTest::addColumn<QStringList>("allowed");  // every key of the kind, in the order the text writes them

    // venus-erde takes a step or an interval, a bound in steps or a fixed one.
    QTest::newRow("venus-erde") << FigureKind::VenusEarthChord << QStringList{"S", "K", "r", "E"}
                                << QStringList{"T", "B", "S", "K", "r", "s", "P", "N", "G", "E", "L"};
    QTest::newRow("geozentrisch") << FigureKind::Geocentric << QStringList{"S", "K", "r", "G"}
                                  << QStringList{"T", "B", "S", "K", "r", "G", "f", "L"};
    QTest::newRow("heliozentrisch") << FigureKind::EarthChord << QStringList{"S", "K", "r", "s", "G"}
                                    << QStringList{"T", "B", "S", "K", "r", "s", "G", "f", "L"};
    QTest::newRow("konjunktion") << FigureKind::Conjunction << QStringList{"S", "K", "r", "P", "n", "N"}
                                 << QStringList{"T", "B", "S",  "K",  "r",  "P",  "n",
                                                "N", "E", "K2", "r2", "n2", "N2", "L"};
}

void TestFigureKeys::keysOfEachKind()
{
    QFETCH(FigureKind, kind);
    QFETCH(QStringList, required);
    QFETCH(QStringList, allowed);
    QCOMPARE(keysOf(kind, true), required);
    QCOMPARE(keysOf(kind, false), allowed);
}

// An entry's text carries every key its kind requires, no key of another
// kind, and the keys in the table's order.
void TestFigureKeys::everyEntryWritesItsKindsKeys()
{
    for (const MenuItem &item : menuItems()) {
        if (item.separator)
            continue;
        const OwnFigure figure = *entryFigure(item.name);
        QStringList written;
        for (const FigureValue &value : figureValues(figure)) {
            QVERIFY2(figureKey(value.key, figure.kind), (std::string(item.name) + ": " + value.key).c_str());
            written << QString::fromStdString(value.key);
        }
        for (const QString &key : keysOf(figure.kind, true))
            QVERIFY2(written.contains(key), qPrintable(QString::fromUtf8(item.name.data()) + u": no "_s + key));
        QStringList inOrder = keysOf(figure.kind, false);
        inOrder.removeIf([&written](const QString &key) { return !written.contains(key); });
        QCOMPARE(written, inOrder);
    }
}

void TestFigureKeys::quotedKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("quoted");

    QTest::newRow("a key of every kind") << u"S"_s << u"„S“ (Maßstab)"_s;
    QTest::newRow("a key of two kinds, read two ways") << u"E"_s << u"„E“ (Erdort)"_s;
    QTest::newRow("the second loop's") << u"N2"_s << u"„N2“ (Grenze der zweiten Schleife)"_s;
    QTest::newRow("no key, escaped") << u"X\u202E;"_s << u"„X%E2%80%AE%3B“"_s;
}

void TestFigureKeys::quotedKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, quoted);
    QCOMPARE(QString::fromStdString(quotedKey(key.toStdString())), quoted);
}

QTEST_APPLESS_MAIN(TestFigureKeys)
#include "tst_figurekeys.moc"
