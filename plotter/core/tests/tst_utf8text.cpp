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

// Escapes are a percent sign and two upper-case hex digits per byte, and every byte that needs
// none is written as it came, so plain text and ordinary letters beyond ASCII pass unchanged.
void TestUtf8Text::escaped_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("escaped");

    QTest::newRow("plain") << QByteArray("Stern der Venus 8/13") << QByteArray("Stern der Venus 8/13");
    QTest::newRow("umlauts and a dash") << QByteArray("Erdnähe – groß") << QByteArray("Erdnähe – groß");
    // The form's own marks are escaped as well, so 100% becomes 100%25 and a written percent sign
    // can only start an escape.
    QTest::newRow("the form's own marks") << QByteArray("100% ; mehr") << QByteArray("100%25 %3B mehr");
    // Control bytes are escaped one byte at a time, while the printable bracket and digits between
    // them stay.
    QTest::newRow("escape and bell") << QByteArray("a\x1b[2J\x07") << QByteArray("a%1B[2J%07");
    QTest::newRow("line break and tab") << QByteArray("a\r\n\tb") << QByteArray("a%0D%0A%09b");
    // A control made of two bytes has both bytes escaped, not just the first.
    QTest::newRow("DEL and a C1 control") << QByteArray("a\x7f\xc2\x9b") << QByteArray("a%7F%C2%9B");
    // Bytes that make no character are escaped singly, and the letters around them stay as they
    // are.
    QTest::newRow("not UTF-8") << QByteArray("a\xd0\xd0z") << QByteArray("a%D0%D0z");
    QTest::newRow("cut short") << QByteArray("a\xe2\x80") << QByteArray("a%E2%80");
    // Only percent escapes are used, so a backslash and whatever follows it are written as given.
    QTest::newRow("a backslash stands") << QByteArray("a\\x1b") << QByteArray("a\\x1b");
    // A right-to-left override would show the rest of a sentence backwards.
    QTest::newRow("right-to-left override U+202E") << QByteArray("abc\xe2\x80\xae"
                                                                 "fed")
                                                   << QByteArray("abc%E2%80%AE"
                                                                 "fed");
    QTest::newRow("left-to-right and right-to-left marks U+200E U+200F")
        << QByteArray("\xe2\x80\x8e\xe2\x80\x8f") << QByteArray("%E2%80%8E%E2%80%8F");
    QTest::newRow("Arabic letter mark U+061C") << QByteArray("\xd8\x9c") << QByteArray("%D8%9C");
    QTest::newRow("embedding U+202A, pop U+202C") << QByteArray("\xe2\x80\xaa"
                                                                "x"
                                                                "\xe2\x80\xac")
                                                  << QByteArray("%E2%80%AA"
                                                                "x"
                                                                "%E2%80%AC");
    QTest::newRow("isolates U+2066 to U+2069") << QByteArray("\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9")
                                               << QByteArray("%E2%81%A6%E2%81%A7%E2%81%A8%E2%81%A9");
    // Their neighbours are ordinary characters: Arabic semicolon U+061B,
    // zero width joiner U+200D, narrow no-break space U+202F, U+2065 and
    // word joiner U+2060.
    QTest::newRow("neighbours of the ranges stand")
        << QByteArray("\xd8\x9b\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xa0")
        << QByteArray("\xd8\x9b\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xa0");
}

// escapedText must give exactly the expected bytes, and unescapedText must return a value equal to
// the original text, so every row's escaping is undone without loss.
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

// most counts bytes, not characters: in the last row a and both bytes of the umlaut make 3 bytes,
// so only z is dropped.
void TestUtf8Text::headKeepsCharactersWhole_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("most");
    QTest::addColumn<QByteArray>("head");

    QTest::newRow("short enough") << QByteArray("Erde") << 40 << QByteArray("Erde");
    QTest::newRow("cut between letters") << QByteArray("abcdef") << 3 << QByteArray("abc");
    // The two-byte character would need bytes 3 and 4, so a head of 3 bytes stops before it
    // instead of splitting it.
    QTest::newRow("an umlaut that does not fit") << QByteArray("ab\xc3\xbc") << 3 << QByteArray("ab");
    QTest::newRow("an override that does not fit") << QByteArray("a\xe2\x80\xae") << 3 << QByteArray("a");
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
