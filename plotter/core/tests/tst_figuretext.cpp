// The text form of a figure of one's own: written and read back, refused with
// a sentence, and the values a dialog shows.

#include "figures/figurecatalogue.h"
#include "figures/figuretext.h"
#include "figures/ownfigurerun.h"
#include "recorder.h"

#include <QtTest>

using namespace zorvane;

namespace {

// Returns an empty string when the text reads as a figure and the problem sentence otherwise. A
// refusal case that unexpectedly reads therefore fails its contains check, because every expected
// fragment is non-empty.
QString problemOf(const std::string &text)
{
    const FigureReading reading = figureFromText(text);
    return reading.figure ? QString() : QString::fromStdString(reading.problem);
}

// A valid text for each kind, to be spoiled by the refusal cases.
const std::string Star = "konjunktion;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20";

}  // namespace

// Checks the text form of a figure in both directions. It covers every catalogue entry,
// hand-written texts with their canonical rewriting, refusal sentences and what they quote, and
// the key/value pairs a dialog edits.
class TestFigureText : public QObject {
    Q_OBJECT

private slots:
    void everyEntryDrawsItselfThroughItsText();
    void textReadsBack_data();
    void textReadsBack();
    void refusals_data();
    void refusals();
    void refusalsQuoteWhatATerminalShows_data();
    void refusalsQuoteWhatATerminalShows();
    void everyEntryReadsBackFromItsValues();
    void valuesAreTheTextsValues();
};

// An entry's parameters, written as text and read back, draw exactly the
// entry's figure: description, scale and every primitive in its pass.
void TestFigureText::everyEntryDrawsItselfThroughItsText()
{
    // Counts only real entries, skipping separators. The final comparison with 56 pins the
    // catalogue's size, so adding or removing an entry fails here until the number is changed.
    int entries = 0;
    for (const MenuItem &item : menuItems()) {
        if (item.separator)
            continue;
        ++entries;
        // Each entry must have parameters of its own. Its caption must also be the menu caption,
        // so the text form carries the same title.
        const auto own = entryFigure(item.name);
        QVERIFY2(own, item.name.data());
        QCOMPARE(own->caption, std::string(item.caption));
        // The entry's parameters make a round trip through the writer and the reader. Equality
        // with the original shows that no parameter is lost or rounded in the text.
        const std::string text = figureText(*own);
        const FigureReading reading = figureFromText(text);
        QVERIFY2(reading.figure, (std::string(item.name) + ": " + reading.problem + " in " + text).c_str());
        QVERIFY2(*reading.figure == *own, (std::string(item.name) + ": " + text).c_str());

        // The same entry is run twice, once through the catalogue and once as an own figure from
        // the read-back parameters. The two recordings must match in description, scales, passes
        // and every primitive.
        const RecordedRun entry = recordRun([&](FigureContext &context) { runFigure(item.name, context); });
        const RecordedRun drawn = recordRun([&](FigureContext &context) { runOwnFigure(*reading.figure, context); });
        // Without this guard, two empty runs would compare equal and prove nothing.
        QVERIFY(!entry.primitives.empty());
        QCOMPARE(drawn.description, entry.description);
        QCOMPARE(drawn.scales, entry.scales);
        QCOMPARE(drawn.passes, entry.passes);
        QVERIFY2(drawn.primitives == entry.primitives, item.name.data());
    }
    QCOMPARE(entries, 56);
    // A separator name and an unknown name both give no parameters.
    QVERIFY(!entryFigure("lin"));
    QVERIFY(!entryFigure("nothing"));
}

void TestFigureText::textReadsBack_data()
{
    QTest::addColumn<QString>("text");
    // An empty canonical means figureText must write the text back unchanged.
    QTest::addColumn<QString>("canonical");  // what figureText writes for it; empty: the text itself

    QTest::newRow("star") << QString::fromStdString(Star) << QString();
    // A lowercase %3b is read, then written back as %3B, while %25 and %0D%0A stay escaped because
    // they stand for '%' and a line break.
    QTest::newRow("caption and description with breaks, ; and %")
        << u"konjunktion;T=Stern 100%25;B=Zeile 1%3B%0D%0AZeile 2: 583,92 Tage%3b mehr;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20"_qs
        << u"konjunktion;T=Stern 100%25;B=Zeile 1%3B%0D%0AZeile 2: 583,92 Tage%3B mehr;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20"_qs;
    // Keys may come in any order, and blanks around the text are dropped. The numbers 583.92137
    // and 1 are written back as Venus-Erde and Erde, so a value equal to a known named one is
    // written under its name.
    QTest::newRow("keys in another order, blanks around")
        << u"  konjunktion;N=20;n=1;P=583.92137;r=1;K=Erde;S=310\n"_qs << QString::fromStdString(Star);
    // A raw U+202E is written back as its UTF-8 bytes %E2%80%AE, so the written text never holds
    // the override itself.
    QTest::newRow("a right-to-left override written escaped")
        << u"konjunktion;T=Stern \u202E 8;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20"_qs
        << u"konjunktion;T=Stern %E2%80%AE 8;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20"_qs;
    QTest::newRow("umlauts kept") << u"konjunktion;T=Erdnähe;S=310;K=Mars;r=Mars;P=Venus-Erde;n=5;N=20;L=punkte"_qs
                                  << QString();
    // The fraction 365.256363/87.9692561 is written back as Merkur-Umlauf-K, while the plain 144.5
    // stays a number.
    QTest::newRow("a rate as a fraction, a number interval")
        << u"konjunktion;S=120;K=Merkur;r=365.256363/87.9692561;P=144.5;n=2;N=30;E=ja"_qs
        << u"konjunktion;S=120;K=Merkur;r=Merkur-Umlauf-K;P=144.5;n=2;N=30;E=ja"_qs;
    QTest::newRow("second loop")
        << u"konjunktion;S=460;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20;K2=Mars;r2=Mars;n2=5;N2=20"_qs << QString();
    QTest::newRow("geocentric as lines, factor")
        << u"geozentrisch;S=500;K=Merkur;r=Merkur-geo;G=365.256363;f=6;L=linien"_qs << QString();
    QTest::newRow("heliocentric, revolution bound")
        << u"heliozentrisch;S=1600;K=Jupiter;r=Jupiter-Umlauf;s=20;G=360/365.256363*4332.58926"_qs << QString();
    QTest::newRow("venus-erde by step and fixed bound")
        << u"venus-erde;S=310;K=Venus;r=Venus;s=6;G=5000;E=halb"_qs << QString();
    // A venus-erde step given as 360/365.256363*144.56622 is written back as the interval
    // P=Venus-Merkur instead of as s.
    QTest::newRow("venus-erde, step from an interval")
        << u"venus-erde;S=310;K=Venus;r=Venus;s=360/365.256363*144.56622;N=500;E=folgend"_qs
        << u"venus-erde;S=310;K=Venus;r=Venus;P=Venus-Merkur;N=500;E=folgend"_qs;
    QTest::newRow("venus-erde, another body")
        << u"venus-erde;S=600;K=Mars;r=0.25;P=400;N=300;E=folgend"_qs << QString();
    // Exponent forms are written out in plain decimals: -1e-3 becomes -0.001 and 2e3 becomes 2000.
    QTest::newRow("exponent and negative rate") << u"heliozentrisch;S=300;K=Pluto;r=-1e-3;s=0.5;G=2e3"_qs
                                                << u"heliozentrisch;S=300;K=Pluto;r=-0.001;s=0.5;G=2000"_qs;
}

void TestFigureText::textReadsBack()
{
    QFETCH(QString, text);
    QFETCH(QString, canonical);
    // The text is read, written and read again. The second reading must equal the first, so
    // canonical text is a fixed point of the round trip.
    const FigureReading reading = figureFromText(text.toStdString());
    QVERIFY2(reading.figure, reading.problem.c_str());
    const std::string written = figureText(*reading.figure);
    QCOMPARE(QString::fromStdString(written), canonical.isEmpty() ? text : canonical);
    const FigureReading again = figureFromText(written);
    QVERIFY2(again.figure, again.problem.c_str());
    QVERIFY(*again.figure == *reading.figure);
}

void TestFigureText::refusals_data()
{
    QTest::addColumn<QString>("text");
    // Only a fragment is compared, so the rest of each sentence can change without breaking these
    // rows.
    QTest::addColumn<QString>("problem");  // a part of the sentence that says why

    // A text of blanks only counts as empty, so blanks are trimmed before the emptiness check.
    QTest::newRow("empty") << u"  "_qs << u"Der Text ist leer"_qs;
    QTest::newRow("unknown kind") << u"spirale;S=310"_qs << u"„spirale“ ist keine Figurenart"_qs;
    // Catalogue names are not kinds. The text form reads only a kind with its keys.
    QTest::newRow("an entry name") << u"v2"_qs << u"„v2“ ist keine Figurenart"_qs;
    QTest::newRow("field without =") << u"konjunktion;S310"_qs << u"„S310“ hat kein „=“"_qs;
    QTest::newRow("unknown key") << QString::fromStdString(Star + ";X=1") << u"„X“ ist kein Schlüssel"_qs;
    QTest::newRow("key twice") << QString::fromStdString(Star + ";S=400") << u"„S“ (Maßstab) steht zweimal"_qs;
    QTest::newRow("missing key") << u"konjunktion;S=310;K=Erde;r=Erde;n=1;N=20"_qs
                                 << u"Es fehlt „P“ (Konjunktionsintervall)"_qs;
    QTest::newRow("key of another kind") << QString::fromStdString(Star + ";G=5") << u"„G“ (Grenze) gehört nicht"_qs;
    QTest::newRow("bad escape") << u"konjunktion;T=50%;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20"_qs
                                << u"ohne zwei Hexziffern"_qs;
    QTest::newRow("unknown body") << u"konjunktion;S=310;K=Sonne;r=Erde;P=Venus-Erde;n=1;N=20"_qs
                                  << u"„Sonne“ ist als „K“ (Körper) nicht lesbar"_qs;
    QTest::newRow("rate not a number") << u"konjunktion;S=310;K=Erde;r=schnell;P=Venus-Erde;n=1;N=20"_qs
                                       << u"„schnell“ ist als „r“ (Rate) nicht lesbar"_qs;
    QTest::newRow("rate infinite") << u"konjunktion;S=310;K=Erde;r=inf;P=Venus-Erde;n=1;N=20"_qs
                                   << u"als „r“ (Rate) nicht lesbar"_qs;
    // 1/0 parses as a fraction, so it is refused by the range check on the rate, not as
    // unreadable.
    QTest::newRow("rate over zero") << u"konjunktion;S=310;K=Erde;r=1/0;P=Venus-Erde;n=1;N=20"_qs
                                    << u"Die Rate muss"_qs;
    QTest::newRow("rate too large") << u"konjunktion;S=310;K=Erde;r=1e6;P=Venus-Erde;n=1;N=20"_qs
                                    << u"Die Rate muss"_qs;
    QTest::newRow("canvas zero") << u"konjunktion;S=0;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20"_qs << u"Der Maßstab muss"_qs;
    // The scale must be a whole number that fits an int. Both 31.5 and 99999999999999 are
    // unreadable as S, not merely out of range.
    QTest::newRow("canvas not whole") << u"konjunktion;S=31.5;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20"_qs
                                      << u"als „S“ (Maßstab) nicht lesbar"_qs;
    QTest::newRow("canvas beyond int") << u"konjunktion;S=99999999999999;K=Erde;r=Erde;P=Venus-Erde;n=1;N=20"_qs
                                       << u"als „S“ (Maßstab) nicht lesbar"_qs;
    QTest::newRow("every 0th conjunction")
        << u"konjunktion;S=310;K=Erde;r=Erde;P=Venus-Erde;n=0;N=20"_qs << u"n muss eine ganze Zahl von 1 bis 1000"_qs;
    QTest::newRow("negative interval") << u"konjunktion;S=310;K=Erde;r=Erde;P=-5;n=1;N=20"_qs
                                       << u"Das Konjunktionsintervall muss"_qs;
    QTest::newRow("bound steps beyond the kind")
        << u"konjunktion;S=310;K=Erde;r=Erde;P=Venus-Erde;n=1;N=40000"_qs << u"Die Grenze in Schritten muss"_qs;
    QTest::newRow("half a second loop") << QString::fromStdString(Star + ";K2=Mars") << u"„K2“, „r2“, „n2“ und „N2“"_qs;
    QTest::newRow("zero step") << u"heliozentrisch;S=300;K=Mars;r=Mars;s=0;G=6000"_qs << u"Der Schritt muss"_qs;
    QTest::newRow("negative bound") << u"heliozentrisch;S=300;K=Mars;r=Mars;s=20;G=-1"_qs << u"Die Grenze muss"_qs;
    QTest::newRow("too many dots") << u"geozentrisch;S=500;K=Merkur;r=1;G=100001"_qs
                                   << u"mehr als 1 000 000 Linien oder Punkte"_qs;
    // A ratio of 1e300 to 1e-300 is far past any count of passes, and it must still give the same
    // limit sentence.
    QTest::newRow("billions of passes") << u"heliozentrisch;S=300;K=Mars;r=Mars;s=1e-300;G=1e300"_qs
                                        << u"mehr als 1 000 000 Linien oder Punkte"_qs;
    // 600000 steps of 1 are refused here, so the mark limit is reached before the count of steps
    // alone passes one million.
    QTest::newRow("lines as twice as many dots") << u"heliozentrisch;S=300;K=Mars;r=Mars;s=1;G=600000;L=punkte"_qs
                                                 << u"mehr als 1 000 000 Linien oder Punkte"_qs;
    QTest::newRow("venus-erde, no step") << u"venus-erde;S=310;K=Venus;r=Venus;N=20;E=halb"_qs
                                         << u"entweder „s“ (Schritt) oder „P“"_qs;
    QTest::newRow("venus-erde, zero steps")
        << u"venus-erde;S=310;K=Venus;r=Venus;s=6;N=0;E=halb"_qs << u"mindestens 1"_qs;
    QTest::newRow("venus-erde, bad Earth")
        << u"venus-erde;S=310;K=Venus;r=Venus;s=6;N=5;E=ganz"_qs << u"als „E“ (Erdort) nicht lesbar"_qs;
    QTest::newRow("bad marks") << QString::fromStdString(Star + ";L=kreise") << u"als „L“ (Linien oder Punkte)"_qs;
    QTest::newRow("caption with a line break")
        << QString::fromStdString(Star + ";T=a%0Ab") << u"Der Titel enthält ein Steuerzeichen"_qs;
    // 81 characters, one more than the caption allows.
    QTest::newRow("caption too long") << QString::fromStdString(Star + ";T=" + std::string(81, 'x'))
                                      << u"Der Titel hat mehr als 80 Zeichen"_qs;
    // The byte C3 must be followed by a continuation byte from 80 to BF, and 28 is not one, so the
    // description is invalid UTF-8.
    QTest::newRow("description not UTF-8")
        << QString::fromStdString(Star + ";B=%C3%28") << u"Die Beschreibung ist kein gültiger UTF-8-Text"_qs;
    // %1B is the escape control character. Descriptions refuse it just as captions refuse a line
    // break.
    QTest::newRow("description with escape")
        << QString::fromStdString(Star + ";B=%1B[2J") << u"Die Beschreibung enthält ein Steuerzeichen"_qs;
    // U+009B, which some terminals take for the start of an escape sequence.
    QTest::newRow("caption with a C1 control")
        << QString::fromStdString(Star + ";T=a%C2%9Bb") << u"Der Titel enthält ein Steuerzeichen"_qs;
}

// A refusal quotes the text it could not read, and goes to standard error and
// the dialog: what it quotes is UTF-8 without control characters, bytes that
// are neither written as the text form writes them, and a long value is cut
// between characters.
void TestFigureText::refusalsQuoteWhatATerminalShows_data()
{
    // A byte array carries invalid UTF-8 to figureFromText unchanged, which a QString would not.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("quoted");

    // D0 starts a two-byte sequence, but the next D0 is not a continuation byte. The quote writes
    // both bytes as %D0%D0 instead of passing them on.
    QTest::newRow("a byte that is not UTF-8") << QByteArray("konjunktion;S=310;K=Erde;r=\xd0\xd0;P=Venus-Erde;n=1;N=20")
                                              << u"„%D0%D0“ ist als „r“ (Rate) nicht lesbar"_qs;
    QTest::newRow("a C1 control in a key")
        << QByteArray("konjunktion;\xc2\x9b[2J=1") << u"„%C2%9B[2J“ ist kein Schlüssel"_qs;
    // 39 letters and a two-byte ü: the quote ends after the letters and never holds half of the ü.
    QTest::newRow("a kind cut before its umlaut")
        << QByteArray(39, 'a') + "\xc3\xbc;S=310" << u"„"_qs + QString(39, u'a') + u"“ ist keine Figurenart"_qs;
    QTest::newRow("a value cut before its umlaut")
        << QByteArray("heliozentrisch;S=300;K=Mars;r=Mars;s=20;G=") + QByteArray(39, '9') + "\xc3\xbc"
        << u"„"_qs + QString(39, u'9') + u"“ ist als „G“ (Grenze) nicht lesbar"_qs;
    // Quoted raw, it would turn the rest of the sentence round.
    QTest::newRow("a right-to-left override in a value")
        << QByteArray("konjunktion;S=310;K=Erde\xe2\x80\xae;r=Erde;P=Venus-Erde;n=1;N=20")
        << u"„Erde%E2%80%AE“ ist als „K“ (Körper) nicht lesbar; erwartet wird"_qs;
    QTest::newRow("a right-to-left override in a kind") << QByteArray("\xe2\x80\xae"
                                                                      "noitknujnok;S=310")
                                                        << u"„%E2%80%AEnoitknujnok“ ist keine Figurenart"_qs;
}

void TestFigureText::refusalsQuoteWhatATerminalShows()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, quoted);
    const FigureReading reading = figureFromText(text.toStdString());
    QVERIFY(!reading.figure);
    // A decode and re-encode that gives back the same bytes shows that the sentence was valid
    // UTF-8. Invalid bytes would come back as replacement characters.
    const QByteArray problem = QByteArray::fromStdString(reading.problem);
    const QString said = QString::fromUtf8(problem);
    QCOMPARE(said.toUtf8(), problem);  // UTF-8 throughout
    QVERIFY2(said.contains(quoted), qPrintable(u"said: "_qs + said));
}

void TestFigureText::refusals()
{
    QFETCH(QString, text);
    QFETCH(QString, problem);
    // The text goes through problemOf, so a text that unexpectedly reads yields an empty sentence
    // here.
    const QString said = problemOf(text.toStdString());
    QVERIFY2(said.contains(problem), qPrintable(u"said: "_qs + said));
}

// What the dialog's fields hold of an entry, read back, is the entry's figure.
void TestFigureText::everyEntryReadsBackFromItsValues()
{
    // Counted the same way as in the text test, so both tests cover all 56 entries.
    int entries = 0;
    for (const MenuItem &item : menuItems()) {
        if (item.separator)
            continue;
        ++entries;
        const std::optional<OwnFigure> figure = entryFigure(item.name);
        QVERIFY(figure);
        // figureValues gives the key/value pairs a dialog shows, and figureFromValues reads them
        // under the entry's kind. The result must be the entry again.
        const FigureReading reading = figureFromValues(figure->kind, figureValues(*figure));
        QVERIFY2(reading.figure, reading.problem.c_str());
        QVERIFY2(*reading.figure == *figure, item.name.data());
    }
    QCOMPARE(entries, 56);
}

// Values stand as typed: what the text form escapes is the form's business.
void TestFigureText::valuesAreTheTextsValues()
{
    OwnFigure figure = *figureFromText(Star).figure;
    // The caption holds '%' and ';', and the description holds CR LF, all characters that the text
    // form escapes.
    figure.caption = "100% Stern; hell";
    figure.description = "Zeile 1\r\nZeile 2";
    const std::vector<FigureValue> values = figureValues(figure);
    // Caption and description come first, as T and B, and keep their raw characters. Only
    // figureText escapes them, as the next check shows.
    QCOMPARE(values.front(), (FigureValue{"T", "100% Stern; hell"}));
    QCOMPARE(values.at(1), (FigureValue{"B", "Zeile 1\r\nZeile 2"}));
    QVERIFY(figureText(figure).starts_with("konjunktion;T=100%25 Stern%3B hell;B=Zeile 1%0D%0AZeile 2;S=310"));
    // Reading the raw values back gives the figure unchanged, so no escape is undone on text that
    // never had one.
    const FigureReading reading = figureFromValues(FigureKind::Conjunction, values);
    QVERIFY(reading.figure && *reading.figure == figure);
    // A key of no figure is refused, not read as another key's value.
    std::vector<FigureValue> stray = values;
    // Joined into text, the key S;K would split into S and K. It is refused as one key, and the
    // sentence quotes its ';' escaped as %3B.
    stray.push_back({"S;K", "Mars"});
    QCOMPARE(QString::fromStdString(figureFromValues(FigureKind::Conjunction, stray).problem),
             u"„S%3BK“ ist kein Schlüssel einer Figur."_qs);
}

// Runs the slots without creating an application object, since these tests need no event loop.
QTEST_APPLESS_MAIN(TestFigureText)
#include "tst_figuretext.moc"
