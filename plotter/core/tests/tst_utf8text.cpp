// Outside text as a sentence quotes it and the text form writes it: what a
// terminal, a label or a clipboard could act on is escaped, all else stands.

#include "figures/utf8text.h"

#include <QtTest>

using namespace zorvane;

class TestUtf8Text : public QObject {
    Q_OBJECT

private slots:
    void escaped_data();
    void escaped();
    void headKeepsCharactersWhole_data();
    void headKeepsCharactersWhole();
};

void TestUtf8Text::escaped_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("escaped");

    QTest::newRow("plain") << QByteArray("Stern der Venus 8/13") << QByteArray("Stern der Venus 8/13");
    QTest::newRow("umlauts and a dash") << QByteArray("Erdnähe – groß") << QByteArray("Erdnähe – groß");
    QTest::newRow("the form's own marks") << QByteArray("100% ; mehr") << QByteArray("100%25 %3B mehr");
    QTest::newRow("escape and bell") << QByteArray("a\x1b[2J\x07") << QByteArray("a%1B[2J%07");
    QTest::newRow("line break and tab") << QByteArray("a\r\n\tb") << QByteArray("a%0D%0A%09b");
    QTest::newRow("DEL and a C1 control") << QByteArray("a\x7f\xc2\x9b") << QByteArray("a%7F%C2%9B");
    QTest::newRow("not UTF-8") << QByteArray("a\xd0\xd0z") << QByteArray("a%D0%D0z");
    QTest::newRow("cut short") << QByteArray("a\xe2\x80") << QByteArray("a%E2%80");
    QTest::newRow("a backslash stands") << QByteArray("a\\x1b") << QByteArray("a\\x1b");
}

void TestUtf8Text::escaped()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, escaped);
    const std::string written = escapedText(text.toStdString());
    QCOMPARE(QByteArray::fromStdString(written), escaped);
    const std::optional<std::string> read = unescapedText(written);
    QVERIFY(read);
    QCOMPARE(QByteArray::fromStdString(*read), text);
}

void TestUtf8Text::headKeepsCharactersWhole_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("most");
    QTest::addColumn<QByteArray>("head");

    QTest::newRow("short enough") << QByteArray("Erde") << 40 << QByteArray("Erde");
    QTest::newRow("cut between letters") << QByteArray("abcdef") << 3 << QByteArray("abc");
    QTest::newRow("an umlaut that does not fit") << QByteArray("ab\xc3\xbc") << 3 << QByteArray("ab");
    QTest::newRow("an umlaut that fits") << QByteArray("a\xc3\xbcz") << 3 << QByteArray("a\xc3\xbc");
}

void TestUtf8Text::headKeepsCharactersWhole()
{
    QFETCH(QByteArray, text);
    QFETCH(int, most);
    QFETCH(QByteArray, head);
    const std::string whole = text.toStdString();
    QCOMPARE(QByteArray::fromStdString(std::string(utf8Head(whole, std::size_t(most)))), head);
}

QTEST_APPLESS_MAIN(TestUtf8Text)
#include "tst_utf8text.moc"
