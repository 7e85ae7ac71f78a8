// The figures of one's own drawn lately: newest first, each once, at most
// ten, a kept text that is no figure passed over with a sentence; and the
// setting read back as it was written.

#include "figures/figuretext.h"
#include "recentfigures.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace zorvane;

namespace {

// A figure that can be drawn, told apart by its every-n-th.
QString figure(int n)
{
    // The rows vary only n, so two of these texts are the same figure exactly when their n is
    // equal; the read rows compare against these texts as figureText writes them.
    return QStringLiteral("konjunktion;S=310;K=Erde;r=Erde;P=Venus-Erde;n=%1;N=20").arg(n);
}

QStringList figures(std::initializer_list<int> ns)
{
    QStringList texts;
    for (const int n : ns)
        texts << figure(n);
    return texts;
}

}  // namespace

// Each _data slot builds rows that QFETCH hands to the slot of the same name, one run per row.
class TestRecentFigures : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void drawn_data();
    void drawn();
    void setting_data();
    void setting();
};

void TestRecentFigures::read_data()
{
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QStringList>("figures");  // as figureText writes them
    QTest::addColumn<int>("problems");

    QTest::newRow("none") << QStringList() << QStringList() << 0;
    QTest::newRow("in order") << figures({1, 2, 3}) << figures({1, 2, 3}) << 0;
    // The first of equal texts is the newest, so 1 stays ahead of 2 and the later 1 goes without a
    // sentence.
    QTest::newRow("a duplicate: the first kept") << figures({1, 2, 1}) << figures({1, 2}) << 0;
    // The same figure in other words is the same figure.
    QTest::newRow("written otherwise, same figure")
        << QStringList{figure(1), "konjunktion;N=20;n=1;P=583.92137;r=1;K=Erde;S=310"} << figures({1}) << 0;
    QTest::newRow("no figure: passed over, said")
        << QStringList{"konjunktion;S=310;K=Ceres", figure(1), "", "kreis;S=1"} << figures({1}) << 3;
    QTest::newRow("eleven: the first ten")
        << figures({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) << figures({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) << 0;
    // The bad text takes no place among the ten, so all ten figures after it are kept and one
    // sentence is counted.
    QTest::newRow("ten after a bad one") << QStringList{"x"} + figures({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
                                         << figures({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) << 1;
}

void TestRecentFigures::read()
{
    QFETCH(QStringList, kept);
    QFETCH(QStringList, figures);
    QFETCH(int, problems);
    const RecentFigures recent = recentFiguresFrom(kept);
    QCOMPARE(recentFigureTexts(recent.figures), figures);
    QCOMPARE(recent.problems.size(), problems);
    // Only the fixed opening and the full stop are checked, since what follows the colon is the
    // core's sentence.
    for (const QString &problem : recent.problems)
        QVERIFY2(problem.startsWith("Eine gespeicherte eigene Figur wird übergangen: ") && problem.endsWith('.'),
                 qPrintable(problem));
}

void TestRecentFigures::drawn_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("into none") << QStringList() << 1 << figures({1});
    QTest::newRow("a new one goes first") << figures({1, 2}) << 3 << figures({3, 1, 2});
    QTest::newRow("again: to the front") << figures({1, 2, 3}) << 3 << figures({3, 1, 2});
    QTest::newRow("already first") << figures({1, 2}) << 1 << figures({1, 2});
    QTest::newRow("the eleventh: the oldest goes")
        << figures({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) << 11 << figures({11, 1, 2, 3, 4, 5, 6, 7, 8, 9});
}

void TestRecentFigures::drawn()
{
    QFETCH(QStringList, before);
    QFETCH(int, drawn);
    QFETCH(QStringList, after);
    // The row's text is known to read, so the optional figure is dereferenced without a test.
    const OwnFigure figureDrawn = *figureFromText(figure(drawn).toStdString()).figure;
    // before goes through recentFiguresFrom too, so both sides are compared as text forms.
    QCOMPARE(recentFigureTexts(withDrawnFigure(recentFiguresFrom(before).figures, figureDrawn)), after);
}

void TestRecentFigures::setting_data()
{
    QTest::addColumn<QByteArray>("file");  // the settings file as a user may have left it
    QTest::addColumn<QStringList>("figures");
    QTest::addColumn<int>("problems");

    QTest::newRow("no key") << QByteArray("[General]\nx=1\n") << QStringList() << 0;
    // One quoted text reads back as a QString, not a list, which readRecentFigures wraps into a
    // list of one.
    QTest::newRow("one text") << ("[figures]\nrecent=\"" + figure(4).toUtf8() + "\"\n") << figures({4}) << 0;
    // Quoted, since an INI file's ";" begins a comment.
    QTest::newRow("a list") << ("[figures]\nrecent=\"" + figure(4).toUtf8() + "\", \"" + figure(5).toUtf8() + "\"\n")
                            << figures({4, 5}) << 0;
    // Unquoted, the INI reader keeps only what comes before the first ;, which is no figure: none
    // kept, one sentence.
    QTest::newRow("unquoted: cut at the first ;")
        << ("[figures]\nrecent=" + figure(4).toUtf8() + "\n") << QStringList() << 1;
    // A @Variant value is neither text nor list, so it reaches readRecentFigures's last branch.
    QTest::newRow("a number") << QByteArray("[figures]\nrecent=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n") << QStringList()
                              << 1;
}

void TestRecentFigures::setting()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, figures);
    QFETCH(int, problems);
    // Each row writes its own file in a fresh temporary folder, so no row sees another's settings.
    QTemporaryDir folder;
    const QString path = folder.filePath("zorvane.conf");
    {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    RecentFigures read;
    {
        // Scoped so this QSettings is gone before the same file is opened and written below.
        const QSettings settings(path, QSettings::IniFormat);
        read = readRecentFigures(settings);
    }
    QCOMPARE(recentFigureTexts(read.figures), figures);
    QCOMPARE(read.problems.size(), problems);

    // Kept with a caption of commas, quotes and a line break, and read again.
    std::vector<OwnFigure> kept = read.figures;
    OwnFigure odd = *figureFromText(figure(9).toStdString()).figure;
    // Commas, quotes, an @ and a line break all need quoting or escaping in the INI form; reading
    // them back unchanged shows the write and the read agree.
    odd.caption = "a, \"b\", @c";
    odd.description = "Zeile 1\r\nZeile 2, mit ; und %";
    // For rows that read nothing, kept is odd alone, so the written list is never empty here.
    kept = withDrawnFigure(kept, odd);
    {
        QSettings settings(path, QSettings::IniFormat);
        writeRecentFigures(settings, kept);
    }
    const QSettings settings(path, QSettings::IniFormat);
    const RecentFigures again = readRecentFigures(settings);
    QVERIFY(again.problems.isEmpty());
    // Figures are compared, not texts, so caption and description must come back exactly.
    QVERIFY(again.figures == kept);
}

// No QCoreApplication is made; each QSettings here is given its file path.
QTEST_APPLESS_MAIN(TestRecentFigures)
#include "tst_recentfigures.moc"
