/*
 * Checks the SVG export end to end: drawEntry builds a FigurePicture from a catalogue entry,
 * svgDocument writes it out, and parse reads the result back with QXmlStreamReader into a
 * ParsedSvg. The parsed lines and dots are compared against what the same entry handed a
 * FigureRecorder when run through traced, with passes zeroed on both sides. Further tests cover
 * pictures built by hand with two scales, XML escaping of the caption and description, and the
 * rules fileNameForCaption uses to turn a caption into a file name.
 */
#include "figureexport.h"
#include "figurepicture.h"
#include "figures/figurecatalogue.h"
#include "recorder.h"

#include <QXmlStreamReader>
#include <QtTest>

using namespace zorvane;

namespace {

// What the figure hands the window, straight from the catalogue.
FigureRecorder traced(const char *entry, bool keepPrimitives = true)
{
    // Speed 0; keepPrimitives decides whether every segment and dot is stored or, when false, only
    // counted, as everyEntryKeepsWhatItDrew needs.
    FigureRecorder recorder(0, keepPrimitives);
    SteppingTimer timer;
    FigureContext context{recorder, timer, recorder};
    runFigure(entry, context);
    return recorder;
}

// What a reader of the SVG finds in it.
struct ParsedSvg {
    // Single values: for an element that appears more than once, the last occurrence wins.
    QString viewBox, width, title, desc, groundFill;
    // Lines read from the SVG carry no pass, so they are compared with recorded primitives whose
    // pass withoutPasses has set to 0.
    QList<Primitive> lines;  // pass left 0
    QList<Primitive> dots;
    QStringList transforms;
    // Empty when the document parsed and every coordinate read; otherwise the most recent problem
    // found.
    QString error;
};

// Reads a float so parsed coordinates compare equal with the float fields of Primitive; ok is set
// false when the text is not a number.
float number(const QStringView text, bool *ok)
{
    return text.toFloat(ok);
}

// Dots are written as path data "M x y h w" per dot.
void parseDots(const QString &data, QList<Primitive> &dots, QString &error)
{
    // Splitting on 'M' while skipping empty parts drops the piece before the first move; each
    // piece keeps the text before its 'h', which must be exactly two fields separated by one
    // space, so "M3 4h0.5" gives a dot at 3, 4.
    for (const QString &move : data.split(u'M', Qt::SkipEmptyParts)) {
        const QStringList parts = move.section(u'h', 0, 0).split(u' ');
        bool okX = false, okY = false;
        // With any other field count the flags stay false, so the piece is reported as bad instead
        // of read.
        const float x = parts.size() == 2 ? number(parts[0], &okX) : 0;
        const float y = parts.size() == 2 ? number(parts[1], &okY) : 0;
        if (!okX || !okY) {
            error = "bad dot " + move;
            return;
        }
        // The width after 'h' is not kept; only the position and kind are compared, with pass 0.
        dots << Primitive{Primitive::Kind::Dot, 0, x, y, 0, 0};
    }
}

// Visits start elements only, in document order, and records what each kind of element carries;
// unknown elements are ignored.
ParsedSvg parse(const std::string &svg)
{
    ParsedSvg parsed;
    QXmlStreamReader reader(QByteArray::fromStdString(svg));
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        const auto name = reader.name();
        if (name == u"svg") {
            // The root must be in the SVG namespace; a document without it still parses but is
            // flagged.
            if (reader.namespaceUri() != u"http://www.w3.org/2000/svg")
                parsed.error = "not in the SVG namespace";
            parsed.viewBox = a.value("viewBox").toString();
            parsed.width = a.value("width").toString();
        } else if (name == u"title") {
            // readElementText consumes the element up to its end tag, so its text is not visited
            // again.
            parsed.title = reader.readElementText();
        } else if (name == u"desc") {
            parsed.desc = reader.readElementText();
        } else if (name == u"rect") {
            parsed.groundFill = a.value("fill").toString();
        } else if (name == u"g" && a.hasAttribute("transform")) {
            parsed.transforms << a.value("transform").toString();
        } else if (name == u"line") {
            bool ok[4];
            parsed.lines << Primitive{Primitive::Kind::Segment,      0,
                                      number(a.value("x1"), &ok[0]), number(a.value("y1"), &ok[1]),
                                      number(a.value("x2"), &ok[2]), number(a.value("y2"), &ok[3])};
            // The line is appended even when a coordinate failed, but the error marks the whole
            // parse as bad.
            if (!(ok[0] && ok[1] && ok[2] && ok[3]))
                parsed.error = "bad line";
        } else if (name == u"path") {
            parseDots(a.value("d").toString(), parsed.dots, parsed.error);
        }
    }
    // A reader error replaces any earlier problem, since it may have stopped the walk early.
    if (reader.hasError())
        parsed.error = reader.errorString();
    return parsed;
}

// Works on copies, so the recorder's primitives keep their passes; only primitives of the given
// kind are returned, in recorded order.
QList<Primitive> withoutPasses(const std::vector<Primitive> &primitives, Primitive::Kind kind)
{
    QList<Primitive> out;
    for (Primitive p : primitives) {
        if (p.kind != kind)
            continue;
        p.pass = 0;
        out << p;
    }
    return out;
}

}  // namespace

class TestFigureExport : public QObject {
    Q_OBJECT
private slots:
    void v2HoldsItsSegments();
    void dotFigureHoldsItsDots();
    void everyEntryKeepsWhatItDrew();
    void notAFigure_data();
    void notAFigure();
    void layersUnderTwoScales();
    void textIsEscaped();
    void fileName_data();
    void fileName();
};

// v2 draws segments only: no dot paths and no transformed groups, a white ground, and the default
// width of 1000; the description's CR LF breaks come back as single LFs.
void TestFigureExport::v2HoldsItsSegments()
{
    const std::optional<FigurePicture> picture = drawEntry("v2");
    QVERIFY(picture);
    const ParsedSvg svg = parse(svgDocument(*picture));
    QVERIFY2(svg.error.isEmpty(), qPrintable(svg.error));
    QCOMPARE(svg.viewBox, QString("0 0 310 310"));
    QCOMPARE(svg.width, QString("1000"));
    QCOMPARE(svg.title, QString("Venus-Erde-Konj."));
    QCOMPARE(svg.desc, QString::fromUtf8("Die Orte der Erde-Venus- Konjunktionen werden fortlaufend durch Geraden "
                                         "verbunden. Dauer von 20 Konjunktionen = ca. 31 Jahre.\n"
                                         "Der Mittelwert dieser Konjunktionen beträgt 583,92 Tage.\n"
                                         "Max. 587,70\n"
                                         "Min. 579,83"));
    QCOMPARE(svg.groundFill, QString("#ffffff"));
    QVERIFY(svg.dots.isEmpty());
    QVERIFY(svg.transforms.isEmpty());
    // Exactly the floats the figure handed over, in order.
    const QList<Primitive> expected = withoutPasses(traced("v2").primitives, Primitive::Kind::Segment);
    // The count is pinned so that an empty trace cannot pass the comparison below.
    QCOMPARE(expected.size(), 21);
    QCOMPARE(svg.lines, expected);
}

// A width of 400 is passed, so width and viewBox differ here.
void TestFigureExport::dotFigureHoldsItsDots()
{
    const std::optional<FigurePicture> picture = drawEntry("me_geo");
    QVERIFY(picture);
    const ParsedSvg svg = parse(svgDocument(*picture, 400));
    QVERIFY2(svg.error.isEmpty(), qPrintable(svg.error));
    QCOMPARE(svg.viewBox, QString("0 0 500 500"));
    QCOMPARE(svg.width, QString("400"));
    QCOMPARE(svg.title, QString("Merkur geozentrisch"));
    QVERIFY(svg.lines.isEmpty());
    // Each dot is a square whose top-left corner is the dot: its stroke runs
    // half a width below it.
    QCOMPARE(svg.transforms, QStringList{"translate(0 0.25)"});
    const QList<Primitive> expected = withoutPasses(traced("me_geo").primitives, Primitive::Kind::Dot);
    // Pinned for the same reason as the 21 segments of v2.
    QCOMPARE(expected.size(), 3653);
    QCOMPARE(svg.dots, expected);
}

// For every entry the picture must keep the caption, the description, the last scale the figure
// set, a single layer, and exactly the segments and dots the recorder counted.
void TestFigureExport::everyEntryKeepsWhatItDrew()
{
    for (const MenuItem &item : menuItems()) {
        if (item.separator)
            continue;
        const std::string entry(item.name);
        const FigureRecorder recorder = traced(entry.c_str(), false);
        const std::optional<FigurePicture> picture = drawEntry(entry);
        QVERIFY2(picture, entry.c_str());
        QCOMPARE(picture->caption, std::string(item.caption));
        QCOMPARE(picture->description, recorder.description);
        // back() takes the final scale, so every entry must have set at least one.
        QCOMPARE(picture->scale(), recorder.scales.back());
        QCOMPARE(picture->layerCount(), size_t(1));
        QCOMPARE(long(picture->segmentCount()), recorder.segments);
        QCOMPARE(long(picture->dotCount()), recorder.dots);
    }
}

void TestFigureExport::notAFigure_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("separator") << "lin";
    QTest::newRow("menu") << "v0";
    QTest::newRow("unknown") << "v99";
    QTest::newRow("empty") << "";
}

// A name that is no figure gives neither a picture nor a caption.
void TestFigureExport::notAFigure()
{
    QFETCH(QString, entry);
    QVERIFY(!drawEntry(entry.toStdString()));
    QVERIFY(!entryCaption(entry.toStdString()));
}

// Each setScale before drawing opens a new layer; the viewBox follows the last scale, 400, and the
// earlier layer is stretched by 400 / 200 = 2. The dot shift of 0.2 here and 0.25 at scale 500 for
// me_geo are both the scale divided by 2000.
void TestFigureExport::layersUnderTwoScales()
{
    // A layer drawn under an earlier scale is shown stretched to the last.
    FigurePicture picture;
    picture.setScale(200);
    picture.addSegment(1, 2, 3, 4);
    picture.setScale(400);
    picture.addDot(5, 6);
    QCOMPARE(picture.layerCount(), size_t(2));

    const ParsedSvg svg = parse(svgDocument(picture));
    QVERIFY2(svg.error.isEmpty(), qPrintable(svg.error));
    QCOMPARE(svg.viewBox, QString("0 0 400 400"));
    QCOMPARE(svg.transforms, (QStringList{"scale(2)", "translate(0 0.2)"}));
    QCOMPARE(svg.lines.size(), 1);
    QCOMPARE(svg.dots.size(), 1);
}

// The caption's '<' and '&' must survive the round trip, so the writer has to escape them; in the
// description CR LF becomes LF while quotes and the non-ASCII character pass through.
void TestFigureExport::textIsEscaped()
{
    FigurePicture picture;
    picture.caption = "<Bahn & Schleife>";
    picture.description = "erste Zeile\r\nzweite \"Zeile\" \xc3\xa4\r\n";
    picture.setScale(10);
    const ParsedSvg svg = parse(svgDocument(picture));
    QVERIFY2(svg.error.isEmpty(), qPrintable(svg.error));
    QCOMPARE(svg.title, QString("<Bahn & Schleife>"));
    QCOMPARE(svg.desc, QString::fromUtf8("erste Zeile\nzweite \"Zeile\" ä\n"));
}

// Rows for fileNameForCaption: path and reserved characters and control characters each become
// '_', umlauts and inner dots stay, leading and trailing blanks and dots are stripped, and a name
// with nothing left becomes "Figur".
void TestFigureExport::fileName_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("trailing dot") << "Venus-Erde-Konj."
                                  << "Venus-Erde-Konj";
    QTest::newRow("inner dot and underscore") << "Ju-Sa_Konj. Saturnbahn"
                                              << "Ju-Sa_Konj. Saturnbahn";
    QTest::newRow("umlauts") << "Größe über Erde"
                             << "Größe über Erde";
    QTest::newRow("slashes and colons") << "V/E\\K: 5?"
                                        << "V_E_K_ 5_";
    // Each of '"', '*', '<', '>' and '|' is replaced one for one: "a", b and c stay, giving
    // _a___b__c.
    QTest::newRow("quotes, stars, pipes") << "\"a\"*<b>|c"
                                          << "_a___b__c";
    QTest::newRow("control characters") << "a\tb\nc"
                                        << "a_b_c";
    QTest::newRow("hidden file") << " .. .bahn. "
                                 << "bahn";
    QTest::newRow("nothing left") << " . "
                                  << "Figur";
}

void TestFigureExport::fileName()
{
    QFETCH(QString, caption);
    QFETCH(QString, fileName);
    QCOMPARE(QString::fromStdString(fileNameForCaption(caption.toStdString())), fileName);
}

// Unlike the catalogue test, this one uses QTEST_MAIN, which builds main around an application
// object.
QTEST_MAIN(TestFigureExport)
#include "tst_figureexport.moc"
