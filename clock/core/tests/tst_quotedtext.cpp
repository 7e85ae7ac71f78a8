/*
 * Checks printableText, which turns raw bytes into text a terminal or dialog can show as written.
 * Printable UTF-8 passes through unchanged, while control bytes, malformed, overlong or surrogate
 * UTF-8, C1 controls and bidirectional controls become \xNN escapes. An optional byte limit cuts
 * the result. Each data row feeds one call and compares the exact output bytes.
 */
#include "quotedtext.h"

#include <QTest>

using namespace velmora;

class TestQuotedText : public QObject {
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
    // Each escape is two lowercase hex digits per byte, so a line feed becomes \x0a rather than a
    // C-style \n.
    QTest::newRow("line feed and tab") << QByteArray("a\nb\tc") << -1 << QByteArray("a\\x0ab\\x09c");
    QTest::newRow("delete") << QByteArray("a\x7f") << -1 << QByteArray("a\\x7f");
    // U+009B, which some terminals take for the start of an escape sequence.
    QTest::newRow("C1 control") << QByteArray("a\xc2\x9b"
                                              "2J")
                                << -1 << QByteArray("a\\xc2\\x9b2J");
    QTest::newRow("byte that is not UTF-8") << QByteArray("a\xff") << -1 << QByteArray("a\\xff");
    QTest::newRow("sequence cut short") << QByteArray("a\xc3") << -1 << QByteArray("a\\xc3");
    // Every byte of an invalid sequence is escaped on its own instead of the sequence being
    // replaced as a whole.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << -1 << QByteArray("\\xc0\\xaf");
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << -1 << QByteArray("\\xed\\xa0\\x80");
    // The backslash itself is doubled, so input that already reads \x1b cannot be taken for an
    // escaped byte in the output.
    QTest::newRow("backslash") << QByteArray("a\\x1b") << -1 << QByteArray("a\\\\x1b");
    // Bidirectional controls reorder what a terminal or a dialog shows around
    // them: a place "Olten\u202egnp.exe" would read "Oltenexe.png".
    QTest::newRow("right-to-left override")
        << QByteArray("Olten\xe2\x80\xaegnp.exe") << -1 << QByteArray("Olten\\xe2\\x80\\xaegnp.exe");
    QTest::newRow("left-to-right mark") << QByteArray("a\xe2\x80\x8e") << -1 << QByteArray("a\\xe2\\x80\\x8e");
    QTest::newRow("right-to-left mark") << QByteArray("a\xe2\x80\x8f") << -1 << QByteArray("a\\xe2\\x80\\x8f");
    QTest::newRow("Arabic letter mark") << QByteArray("a\xd8\x9c") << -1 << QByteArray("a\\xd8\\x9c");
    QTest::newRow("left-to-right embedding") << QByteArray("\xe2\x80\xaa") << -1 << QByteArray("\\xe2\\x80\\xaa");
    QTest::newRow("pop directional formatting") << QByteArray("\xe2\x80\xac") << -1 << QByteArray("\\xe2\\x80\\xac");
    QTest::newRow("left-to-right isolate") << QByteArray("\xe2\x81\xa6") << -1 << QByteArray("\\xe2\\x81\\xa6");
    QTest::newRow("pop directional isolate") << QByteArray("\xe2\x81\xa9") << -1 << QByteArray("\\xe2\\x81\\xa9");
    // The code points just outside each range stay as they are: U+200D,
    // U+202F, U+2065, U+206A, U+061B.
    QTest::newRow("neighbours kept") << QByteArray("\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\xd8\x9b") << -1
                                     << QByteArray("\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\xd8\x9b");
    // The limit counts only the kept bytes: "abcd" uses all 4, and the ellipsis is added after
    // them, beyond the limit.
    QTest::newRow("cut") << QByteArray("abcdef") << 4 << QByteArray("abcd…");
    // ü takes two bytes in UTF-8, so "abcü" needs 5; the cut falls before the whole character,
    // never inside it.
    QTest::newRow("cut before a character that does not fit") << QByteArray("abcü") << 4 << QByteArray("abc…");
    // "abü" is exactly 4 bytes, so nothing is cut and no ellipsis is added.
    QTest::newRow("fits exactly") << QByteArray("abü") << 4 << QByteArray("abü");
}

void TestQuotedText::printable()
{
    QFETCH(QByteArray, text);
    QFETCH(int, mostBytes);
    QFETCH(QByteArray, shown);
    // A negative limit calls the one-argument overload, so the unlimited form is tested as well;
    // only non-negative limits reach the size_t cast.
    const std::string out = mostBytes < 0 ? printableText(text.toStdString())
                                          : printableText(text.toStdString(), std::size_t(mostBytes));
    QCOMPARE(QByteArray::fromStdString(out), shown);
}

QTEST_APPLESS_MAIN(TestQuotedText)
#include "tst_quotedtext.moc"
