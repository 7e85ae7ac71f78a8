#include <QTest>

#include "quotedtext.h"

using namespace velmora;

class TestQuotedText : public QObject
{
    Q_OBJECT

private slots:
    void printable_data();
    void printable();
};

void TestQuotedText::printable_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("mostBytes");  // -1: no limit
    QTest::addColumn<QByteArray>("shown");

    QTest::newRow("plain") << QByteArray("Olten") << -1 << QByteArray("Olten");
    QTest::newRow("umlauts and signs kept") << QByteArray("München – 52,52°") << -1 << QByteArray("München – 52,52°");
    QTest::newRow("escape sequence") << QByteArray("\x1b[2Jx") << -1 << QByteArray("\\x1b[2Jx");
    QTest::newRow("line feed and tab") << QByteArray("a\nb\tc") << -1 << QByteArray("a\\x0ab\\x09c");
    QTest::newRow("delete") << QByteArray("a\x7f") << -1 << QByteArray("a\\x7f");
    // U+009B, which some terminals take for the start of an escape sequence.
    QTest::newRow("C1 control") << QByteArray("a\xc2\x9b" "2J") << -1 << QByteArray("a\\xc2\\x9b2J");
    QTest::newRow("byte that is not UTF-8") << QByteArray("a\xff") << -1 << QByteArray("a\\xff");
    QTest::newRow("sequence cut short") << QByteArray("a\xc3") << -1 << QByteArray("a\\xc3");
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << -1 << QByteArray("\\xc0\\xaf");
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << -1 << QByteArray("\\xed\\xa0\\x80");
    QTest::newRow("backslash") << QByteArray("a\\x1b") << -1 << QByteArray("a\\\\x1b");
    QTest::newRow("cut") << QByteArray("abcdef") << 4 << QByteArray("abcd…");
    QTest::newRow("cut before a character that does not fit")
        << QByteArray("abcü") << 4 << QByteArray("abc…");
    QTest::newRow("fits exactly") << QByteArray("abü") << 4 << QByteArray("abü");
}

void TestQuotedText::printable()
{
    QFETCH(QByteArray, text);
    QFETCH(int, mostBytes);
    QFETCH(QByteArray, shown);
    const std::string out = mostBytes < 0 ? printableText(text.toStdString())
                                          : printableText(text.toStdString(), std::size_t(mostBytes));
    QCOMPARE(QByteArray::fromStdString(out), shown);
}

QTEST_APPLESS_MAIN(TestQuotedText)
#include "tst_quotedtext.moc"
