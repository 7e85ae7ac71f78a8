/*
 * Drives a ClockWindow through Qt Test's data-driven slots: each _data slot fills a table and its
 * partner slot runs once per row, reading the row with QFETCH. Most tests build a fresh window
 * and, where events or painting matter, show it and wait for exposure or activation. They then
 * feed it a fixed reading with refresh or a ClockFace with apply. What the window shows is read
 * back field by field through shownBy: a line edit's text, or for a display label the picture name
 * the window reports in shownValues. Expected values come from testing::ExpectedFields and from
 * the core's tick and shownAfter, so the window is held to the core's results. Pixel tests compare
 * grabbed widgets with SVG renders or with plain QLabels.
 */
#include "clockobjectnames.h"
#include "clocktesting.h"
#include "clockwindow.h"
#include "picturecatalogue.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>
#include <QtTest>

#include <optional>

using namespace velmora;
using velmora::testing::qs;

// QTEST_MAIN runs these private slots in declaration order; a slot with a _data twin runs once for
// each row its twin adds.
class TestClockWindow : public QObject {
    Q_OBJECT

private slots:
    void placeholdersBeforeTheFirstTick_data();
    void placeholdersBeforeTheFirstTick();
    void windowFrame();
    void staysUnmaximised_data();
    void staysUnmaximised();
    void controlPlaces_data();
    void controlPlaces();
    void labelGroup_data();
    void labelGroup();
    void fieldKinds();
    void fieldColours();
    void oneTick_data();
    void oneTick();
    void typingIsOverwrittenByTheNextTick_data();
    void typingIsOverwrittenByTheNextTick();
    void showsWhatTheCoreLeavesTickAfterTick();
    void showPictureDrawsTheArtwork();
    void showPictureIgnoresUnknownNames();
    void timerRefreshesTheWindow();
    void firstFrameShowsTheTime();
    void endeLooksLikeALabel();
    void endeClosesTheWindow_data();
    void endeClosesTheWindow();
    void quitKeysCloseTheWindow_data();
    void quitKeysCloseTheWindow();
    void focusFollowsTheWindowFromTopLeft();
    void accessibleNames_data();
    void accessibleNames();
    void picturesNameWhatTheyShow();
    void captionsNameTheirFields_data();
    void captionsNameTheirFields();
    void endeIsAButtonToAssistiveTools();

private:
    // Looks a line edit up by object name through control; the const char* is wrapped in
    // QLatin1String, so names must be plain ASCII.
    static QLineEdit *field(const ClockWindow &w, const char *name)
    {
        return control<QLineEdit>(w, QLatin1String(name));
    }
    static QLabel *display(const ClockWindow &w, const char *name) { return control<QLabel>(w, QLatin1String(name)); }
    static QString pictureOf(const ClockWindow &w, const char *name)
    {
        // The display call is kept only for its lookup of a QLabel by that name; the picture name
        // itself comes from the window's shownValues at fieldIndex(name), not from the label.
        display(w, name);  // there is such a display
        return qs(w.shownValues()[fieldIndex(name)]);
    }
    // The text of a text field, or the name of the picture a display image shows.
    static QString shownBy(const ClockWindow &w, std::string_view name)
    {
        // Line edits are tried first; any other name is treated as a display, and its name goes
        // back to Latin-1 for pictureOf.
        const QString objectName = qs(name);
        if (auto *f = w.findChild<QLineEdit *>(objectName))
            return f->text();
        return pictureOf(w, objectName.toLatin1());
    }
    // Reference rendering of a catalogue picture from the :/pictures resources, scaled over the
    // whole of size.
    static QImage render(const QString &picture, QSize size)
    {
        // Premultiplied ARGB32 is also the format the grabbed label is converted to in
        // showPictureDrawsTheArtwork, so pixels compare one to one; the black fill matches the
        // window's black palette under transparent parts of the artwork.
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        QSvgRenderer(QStringLiteral(":/pictures/%1.svg").arg(picture))
            .render(&painter, QRectF(QPointF(), QSizeF(size)));
        return image;
    }
};

void TestClockWindow::placeholdersBeforeTheFirstTick_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // One row per expected field, named after the field, pairing its object name with what it
    // shows before any tick.
    for (const testing::FieldShows &expected : testing::ExpectedFields)
        QTest::newRow(expected.field.data()) << qs(expected.field) << qs(expected.opening);
}

void TestClockWindow::placeholdersBeforeTheFirstTick()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    // Neither shown nor refreshed, so the window is checked as constructed, before its first tick.
    ClockWindow w;
    QCOMPARE(shownBy(w, name.toStdString()), shown);
}

void TestClockWindow::staysUnmaximised_data()
{
    // Both states a window frame may ask for.
    QTest::addColumn<Qt::WindowState>("asked");
    QTest::newRow("maximised") << Qt::WindowMaximized;
    QTest::newRow("full screen") << Qt::WindowFullScreen;
}

// Where a frame offers maximising all the same (Qt's own on Wayland), the
// window of fixed size keeps its size and state.
void TestClockWindow::staysUnmaximised()
{
    QFETCH(Qt::WindowState, asked);
    ClockWindow w;
    w.show();
    // The request is only meaningful once the platform window exists, hence the wait for exposure.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.setWindowState(asked);
    // Polled, because the window manager answers asynchronously; the state must fall back to
    // WindowNoState and the size must stay 755×464.
    QTRY_COMPARE(w.windowState(), Qt::WindowNoState);
    QCOMPARE(w.size(), QSize(755, 464));
}

void TestClockWindow::windowFrame()
{
    ClockWindow w;
    QCOMPARE(w.objectName(), QString("Form1"));
    QCOMPARE(w.windowTitle(), QString("  https://www.velmora.example      VELMORA "));
    QCOMPARE(w.size(), QSize(755, 464));
    // Equal minimum and maximum sizes make the window fixed in size.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QCOMPARE(w.pos(), QPoint(3, 22));
    QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
    // CustomizeWindowHint makes Qt use only the button hints that are set, so the absent minimise
    // and maximise hints take effect.
    QVERIFY(w.windowFlags() & Qt::CustomizeWindowHint);  // without it, the system's default buttons
    QVERIFY(!w.windowIcon().isNull());
    QCOMPARE(w.palette().color(QPalette::Window), QColor(0, 0, 0));

    // The clock's timer: a repeating 600 ms interval.
    auto *timer = control<QTimer>(w, objectname::timer);
    QCOMPARE(timer->interval(), 600);
    QVERIFY(!timer->isSingleShot());

    // Every control lies inside the window.
    for (QWidget *child : w.findChildren<QWidget *>())
        QVERIFY2(w.rect().contains(child->geometry()), qPrintable(child->objectName()));
}

void TestClockWindow::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    // Exact geometry (x, y, width, height) of each named control at construction.
    QTest::newRow("TagesplanetTXT") << "TagesplanetTXT" << QRect(48, 9, 201, 21);
    QTest::newRow("FunktionTXT") << "FunktionTXT" << QRect(351, 6, 193, 25);
    QTest::newRow("PStundeTXT") << "PStundeTXT" << QRect(4, 435, 25, 26);
    QTest::newRow("StundenplanetTXT") << "StundenplanetTXT" << QRect(82, 434, 233, 25);
    QTest::newRow("Datum") << "Datum" << QRect(336, 432, 73, 25);
    QTest::newRow("Text1") << "Text1" << QRect(412, 432, 90, 25);
    QTest::newRow("Ende") << "Ende" << QRect(701, 433, 49, 25);
    // Display images: their place, the size of the first picture.
    QTest::newRow("TPlanet") << "TPlanet" << QRect(8, 32, 200, 201);
    QTest::newRow("SPlanet") << "SPlanet" << QRect(6, 233, 200, 201);
    QTest::newRow("KREIS") << "KREIS" << QRect(208, 31, 380, 380);
    QTest::newRow("ENERGIE") << "ENERGIE" << QRect(600, 328, 130, 89);
    QTest::newRow("STierkreis") << "STierkreis" << QRect(600, 32, 130, 96);
    QTest::newRow("TTierkreis") << "TTierkreis" << QRect(600, 176, 134, 120);
}

void TestClockWindow::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    ClockWindow w;
    // Any widget kind: line edits, the Ende button and display labels share this check.
    QWidget *placed = control<QWidget>(w, name);
    QCOMPARE(placed->geometry(), place);
    // Only labels without text, the picture displays, are checked further: at construction they
    // carry no pixmap yet.
    if (auto *label = qobject_cast<QLabel *>(placed); label && label->text().isEmpty())
        QVERIFY(label->pixmap().isNull());  // drawn when the window is first shown, if the first tick keeps it
}

void TestClockWindow::labelGroup_data()
{
    // Nine captions share one object name and are told apart by an "index" property.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("Label1(0)") << 0 << "Tag:" << QPoint(13, 8);
    QTest::newRow("Label1(1)") << 1 << ". Stunde:" << QPoint(28, 435);
    QTest::newRow("Label1(2)") << 2 << "Funktionskreis:" << QPoint(240, 8);
    QTest::newRow("Label1(3)") << 3 << "(siderisch)" << QPoint(672, 16);
    QTest::newRow("Label1(4)") << 4 << "(tropisch)" << QPoint(680, 152);
    QTest::newRow("Label1(5)") << 5 << "Jahreszeit" << QPoint(608, 152);
    QTest::newRow("Label1(6)") << 6 << "Tierkreis" << QPoint(608, 16);
    QTest::newRow("Label1(7)") << 7 << "solare Stundenenergie" << QPoint(608, 296);
    // Caption 8 has no text to compare; only its place and its fit are checked.
    QTest::newRow("Label1(8)") << 8 << QString() << QPoint(548, 432);
}

void TestClockWindow::labelGroup()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(QPoint, place);
    ClockWindow w;
    const QList<QLabel *> group = w.findChildren<QLabel *>(objectname::caption);
    // Exactly nine labels carry the caption object name.
    QCOMPARE(group.size(), 9);
    QLabel *label = nullptr;
    // Each label with the index is taken in turn, so the last one found wins.
    for (QLabel *l : group)
        if (l->property("index").toInt() == index)
            label = l;
    QVERIFY(label);
    QCOMPARE(label->pos(), place);
    if (!caption.isEmpty())
        QCOMPARE(label->text(), caption);
    // Text must fit: nothing of a caption may be cut off by its own box.
    QVERIFY2(label->sizeHint().width() <= label->width() || label->wordWrap(), qPrintable(label->text()));
    // A wrapping caption must fit in height instead: the height it needs at its own width may not
    // exceed the height it has.
    if (label->wordWrap())
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
}

void TestClockWindow::fieldKinds()
{
    ClockWindow w;
    // Shown, so that key clicks and focus requests reach the fields.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QLineEdit *day = field(w, "TagesplanetTXT");
    QVERIFY(day->isReadOnly());
    // Typing into the read-only day field must leave its text as it was.
    const QString shown = day->text();
    QTest::keyClicks(day, "abc");
    QCOMPARE(day->text(), shown);

    for (const char *name : {"Datum", "Text1"}) {
        QLineEdit *f = field(w, name);
        // Datum and Text1 are disabled with NoFocus, so even an explicit setFocus must not give
        // them the focus.
        QVERIFY(!f->isEnabled());
        QCOMPARE(f->focusPolicy(), Qt::NoFocus);
        f->setFocus();
        QVERIFY(!f->hasFocus());
    }
    for (const char *name : {"FunktionTXT", "PStundeTXT", "StundenplanetTXT"}) {
        // The three hour fields accept typing; see typingIsOverwrittenByTheNextTick for what
        // becomes of it.
        QLineEdit *f = field(w, name);
        QVERIFY(f->isEnabled() && !f->isReadOnly());
    }
    // Only the horizontal bits are compared, so the vertical alignment is left free.
    QCOMPARE(field(w, "PStundeTXT")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(field(w, "FunktionTXT")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

// Colours as a person sees them: disabled fields keep light blue and white on black.
void TestClockWindow::fieldColours()
{
    ClockWindow w;
    // A fixed reading fills every field with text whose pixels can be sampled.
    w.refresh(testing::tuesdayAfternoon());
    // The brightest pixel of a control's text: anti-aliased glyphs on black blend
    // towards black, so its hue, not its exact value, names the text colour.
    auto hasColour = [](QWidget *control, QColor colour) {
        const QImage image = control->grab().toImage();
        QColor brightest(0, 0, 0);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() + c.green() + c.blue() > brightest.red() + brightest.green() + brightest.blue())
                    brightest = c;
            }
        // The scale is taken from blue, which is full in every colour checked here; the pixel must
        // reach at least 70 % of the colour's brightness.
        const double scale = double(brightest.blue()) / colour.blue();
        return scale > 0.7 && std::abs(brightest.red() - colour.red() * scale) < 12
               && std::abs(brightest.green() - colour.green() * scale) < 12;
    };
    QVERIFY(hasColour(field(w, "Datum"), QColor(192, 192, 255)));
    QVERIFY(!hasColour(field(w, "Datum"), QColor(255, 255, 255)));
    QVERIFY(hasColour(field(w, "Text1"), QColor(255, 255, 255)));
    QVERIFY(hasColour(field(w, "TagesplanetTXT"), QColor(255, 255, 255)));
    QVERIFY(hasColour(field(w, "FunktionTXT"), QColor(255, 255, 255)));
    // Black ground inside the frame too (the right end is past every text's end).
    for (const char *name : {"Datum", "Text1", "TagesplanetTXT", "FunktionTXT", "StundenplanetTXT", "PStundeTXT"}) {
        const QImage image = field(w, name)->grab().toImage();
        // The pixel 4 in from the bottom-right corner of each field must be pure black.
        QCOMPARE(image.pixelColor(image.width() - 4, image.height() - 4), QColor(0, 0, 0));
    }
    auto *ende = control<QAbstractButton>(w, objectname::quitButton);
    QCOMPARE(ende->toolTip(), QString("Beendet Kalender"));
    QCOMPARE(ende->text(), QString("Ende"));
    QVERIFY(hasColour(ende, QColor(255, 255, 255)));
}

void TestClockWindow::oneTick_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // The fields the Tuesday reading gives no fixed text show its date, formatted in the system
    // locale's short format, so the expected text follows the machine's locale.
    const QString date = QLocale::system().toString(testing::tuesdayAfternoon().date(), QLocale::ShortFormat);
    for (const testing::FieldShows &expected : testing::ExpectedFields)
        QTest::newRow(expected.field.data())
            << qs(expected.field) << (expected.tuesdayAfternoon ? qs(*expected.tuesdayAfternoon) : date);
}

void TestClockWindow::oneTick()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    ClockWindow w;
    w.refresh(testing::tuesdayAfternoon());
    QCOMPARE(shownBy(w, name.toStdString()), shown);
    // A display must also have taken the picture's catalogue size, converted from twips to whole
    // pixels with twipsToWholePixels.
    if (auto *d = w.findChild<QLabel *>(name)) {
        const PictureEntry *entry = findPicture(shown.toStdString());
        QVERIFY(entry);
        QCOMPARE(d->size(), QSize(twipsToWholePixels(entry->widthTwips), twipsToWholePixels(entry->heightTwips)));
    }
}

void TestClockWindow::typingIsOverwrittenByTheNextTick_data()
{
    QTest::addColumn<QString>("name");
    // True where a tick without a planetary hour writes the field (PStundeTXT is emptied), so the
    // typed text is lost at that tick.
    QTest::addColumn<bool>("writtenWithoutAnHour");
    QTest::newRow("FunktionTXT") << "FunktionTXT" << false;
    QTest::newRow("PStundeTXT") << "PStundeTXT" << true;  // emptied
    QTest::newRow("StundenplanetTXT") << "StundenplanetTXT" << false;
}

// Typed text is what the field shows: a tick that does not write the field
// keeps it, the next tick that writes the field replaces it.
void TestClockWindow::typingIsOverwrittenByTheNextTick()
{
    QFETCH(QString, name);
    QFETCH(bool, writtenWithoutAnHour);
    ClockWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.refresh(testing::tuesdayAfternoon());
    QLineEdit *f = field(w, name.toLatin1());
    // Tuesday's text, which the later refresh must restore.
    const QString shown = f->text();
    f->setFocus();
    QTest::keyClicks(f, "xyz");
    const QString typed = f->text();
    QVERIFY(typed.contains("xyz"));

    // A tick of the unknownMonth reading yields a face without a planetary hour (asserted in
    // showsWhatTheCoreLeavesTickAfterTick).
    w.apply(tick(testing::unknownMonth()));
    // The typed text survives exactly when that tick leaves the field alone.
    QCOMPARE(f->text() == typed, !writtenWithoutAnHour);
    // A tick with an hour writes every one of the three fields, replacing the typing with
    // Tuesday's text.
    w.refresh(testing::tuesdayAfternoon());
    QCOMPARE(f->text(), shown);
}

// Field by field, the window shows what the core says the fields show after
// a tick with an hour and then one without.
void TestClockWindow::showsWhatTheCoreLeavesTickAfterTick()
{
    ClockWindow w;
    w.refresh(testing::tuesdayAfternoon());
    const ClockFace noHour = tick(testing::unknownMonth());
    QVERIFY(!noHour.planetaryHour);
    w.apply(noHour);
    // Expected values mirror the window's history: the opening values, then the Tuesday tick, then
    // the hourless tick, each folded in by shownAfter; a field the hourless tick leaves alone
    // keeps Tuesday's value.
    const FieldValues expected = shownAfter(noHour,
                                            shownAfter(tick(readingOf(testing::tuesdayAfternoon())), openingValues()));
    // ClockFields lists the fields in the index order of FieldValues.
    for (std::size_t i = 0; i < ClockFields.size(); ++i)
        QCOMPARE(shownBy(w, ClockFields[i].objectName), QString::fromStdString(expected[i]));
}

// The display shows the artwork unscaled from its top-left corner.
void TestClockWindow::showPictureDrawsTheArtwork()
{
    ClockWindow w;
    QLabel *d = display(w, "TPlanet");
    // True for a name found in the display's picture set.
    QVERIFY(w.ShowPicture(d, "hSonne"));
    QCOMPARE(pictureOf(w, "TPlanet"), QString("hSonne"));
    QCOMPARE(d->size(), QSize(200, 201));
    // Rendered for the screen's pixels, so that it stays sharp at a scale factor above 1.
    const qreal dpr = d->devicePixelRatioF();
    QCOMPARE(d->pixmap().devicePixelRatio(), dpr);
    QCOMPARE(d->pixmap().size(), QSize(200, 201) * dpr);
    // A grab carries the label's device pixel ratio; converting the format and resetting the ratio
    // to 1 lets it be compared pixel by pixel with a reference rendered at size × dpr, for example
    // 400×402 at a ratio of 2.
    QImage shown = d->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    shown.setDevicePixelRatio(1);
    const QImage expected = render("hSonne", QSize(200, 201) * dpr);
    QCOMPARE(shown.size(), expected.size());
    // A pixel counts as differing when any channel is more than 8 off, which leaves room for
    // antialiasing; no pixel may differ.
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor a = shown.pixelColor(x, y), b = expected.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) > 8 || std::abs(a.green() - b.green()) > 8
                || std::abs(a.blue() - b.blue()) > 8)
                ++differing;
        }
    QCOMPARE(differing, 0);
    // A different picture really looks different.
    QVERIFY(render("hSonne", QSize(200, 201)) != render("hMars", QSize(200, 201)));

    // The same picture again changes nothing.
    const qint64 before = d->pixmap().cacheKey();
    QVERIFY(w.ShowPicture(d, "hSonne"));
    QCOMPARE(d->pixmap().cacheKey(), before);
}

void TestClockWindow::showPictureIgnoresUnknownNames()
{
    ClockWindow w;
    QLabel *d = display(w, "KREIS");
    // At construction KREIS shows "Lunge" and has no pixmap yet.
    const qint64 before = d->pixmap().cacheKey();
    // An unknown name and a name from another display's set are both refused: false is returned,
    // and the shown name and the pixmap stay as they were.
    QVERIFY(!w.ShowPicture(d, "Pluto"));
    QVERIFY(!w.ShowPicture(d, "zPericard"));  // the wheel is Pericard, the energy picture zPerikard
    QCOMPARE(pictureOf(w, "KREIS"), QString("Lunge"));
    QCOMPARE(d->pixmap().cacheKey(), before);
    // The wheel's own spelling is accepted.
    QVERIFY(w.ShowPicture(d, "Pericard"));
}

void TestClockWindow::timerRefreshesTheWindow()
{
    ClockWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Showing the window starts the timer.
    QVERIFY(control<QTimer>(w, objectname::timer)->isActive());
    // Up to 10 s for the first tick to write "Olten" into Text1; the day and date fields must by
    // then show something other than "Text2".
    QTRY_COMPARE_WITH_TIMEOUT(field(w, "Text1")->text(), QString("Olten"), 10000);
    QVERIFY(field(w, "TagesplanetTXT")->text() != QString("Text2"));
    QVERIFY(field(w, "Datum")->text() != QString("Text2"));
}

// The first tick runs as the window is shown: its first frame shows the
// time, and no opening picture is drawn only to be replaced.
void TestClockWindow::firstFrameShowsTheTime()
{
    ClockWindow w;
    // Before showing, no picture display has a pixmap.
    for (const ClockField &f : ClockFields)
        if (f.kind == FieldKind::Picture)
            QVERIFY2(display(w, f.objectName.data())->pixmap().isNull(), f.objectName.data());

    // An event filter on the window that, at the first Paint event only, records what every field
    // shows and which displays still lack a pixmap; once shown is set, later events pass through
    // untouched. Returning false never blocks the paint.
    struct FirstFrame : QObject {
        ClockWindow *window;
        std::optional<FieldValues> shown;
        QStringList undrawn;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() != QEvent::Paint || shown)
                return false;
            shown.emplace();
            for (std::size_t i = 0; i < ClockFields.size(); ++i) {
                (*shown)[i] = shownBy(*window, ClockFields[i].objectName).toStdString();
                if (ClockFields[i].kind == FieldKind::Picture
                    && display(*window, ClockFields[i].objectName.data())->pixmap().isNull())
                    undrawn << qs(ClockFields[i].objectName);
            }
            return false;
        }
    } firstFrame;
    firstFrame.window = &w;
    w.installEventFilter(&firstFrame);
    // The core's values for the current time, taken just before and just after showing, bracket
    // the moment the window's first tick ran.
    const FieldValues before = shownAfter(tick(readingOf(QDateTime::currentDateTime())), openingValues());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const FieldValues after = shownAfter(tick(readingOf(QDateTime::currentDateTime())), openingValues());
    QTRY_VERIFY(firstFrame.shown);
    // Either tick's, should a minute have turned meanwhile.
    QVERIFY(*firstFrame.shown == before || *firstFrame.shown == after);
    QCOMPARE(firstFrame.undrawn, QStringList());
    // The first frame must differ from the opening values, so the tick ran before anything was
    // painted.
    QVERIFY(*firstFrame.shown != openingValues());
}

// Ende is a button drawn exactly as the label it was: the same pixels as a
// label with its text, font and colours.
void TestClockWindow::endeLooksLikeALabel()
{
    ClockWindow w;
    w.show();
    // Active rather than just exposed, so that focus can be given further down.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto *ende = control<QAbstractButton>(w, objectname::quitButton);
    // The window's default font, which Datum and Text1 show.
    QCOMPARE(ende->font(), field(w, "Datum")->font());
    QCOMPARE(ende->font(), field(w, "Text1")->font());
    // An 11-pixel font.
    QCOMPARE(ende->font().pixelSize(), 11);

    // A QLabel with Ende's text, font, palette, filled background, top-left alignment and size;
    // unfocused, Ende must grab to exactly the same image.
    QLabel label(ende->text());
    label.setFont(ende->font());
    label.setPalette(ende->palette());
    label.setAutoFillBackground(true);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.resize(ende->size());
    QCOMPARE(ende->grab().toImage(), label.grab().toImage());
    // With the focus it shows a focus frame, so that a keyboard user sees where Tab went.
    ende->setFocus(Qt::TabFocusReason);
    QVERIFY(ende->hasFocus());
    QVERIFY(ende->grab().toImage() != label.grab().toImage());
}

void TestClockWindow::endeClosesTheWindow_data()
{
    QTest::addColumn<int>("key");  // 0: a click
    // A zero key stands for a mouse click.
    QTest::newRow("click") << 0;
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestClockWindow::endeClosesTheWindow()
{
    QFETCH(int, key);
    ClockWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *ende = control<QAbstractButton>(w, objectname::quitButton);
    if (key == 0) {
        QTest::mouseClick(ende, Qt::LeftButton);
    } else {
        // Keys only reach Ende once it has the focus; Tab focus is the reason a keyboard user
        // would give it.
        ende->setFocus(Qt::TabFocusReason);
        QVERIFY(ende->hasFocus());
        QTest::keyClick(ende, Qt::Key(key));
    }
    // Checked at once, without polling: the click or key closes the window synchronously.
    QVERIFY(!w.isVisible());
}

void TestClockWindow::quitKeysCloseTheWindow_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QKeySequence>("keys");
    // Escape and Ctrl+Q are each tried from an editable field, from the read-only field and from
    // Ende.
    const QKeySequence escape(Qt::Key_Escape), ctrlQ(Qt::CTRL | Qt::Key_Q);
    QTest::newRow("Escape in an editable field") << "FunktionTXT" << escape;
    QTest::newRow("Escape in the read-only one") << "TagesplanetTXT" << escape;
    QTest::newRow("Escape on Ende") << "Ende" << escape;
    QTest::newRow("Ctrl+Q in an editable field") << "PStundeTXT" << ctrlQ;
    QTest::newRow("Ctrl+Q on Ende") << "Ende" << ctrlQ;
    // Plus each sequence the platform binds to QKeySequence::Quit, which may be none or several;
    // addRow puts the sequence into the row name.
    for (const QKeySequence &quit : QKeySequence::keyBindings(QKeySequence::Quit))
        QTest::addRow("the platform's quit keys %s", qPrintable(quit.toString())) << "StundenplanetTXT" << quit;
}

void TestClockWindow::quitKeysCloseTheWindow()
{
    QFETCH(QString, focus);
    QFETCH(QKeySequence, keys);
    ClockWindow w;
    w.show();
    // Active, so that the focus and the key events reach the target.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto *target = control<QWidget>(w, focus);
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(target->hasFocus());
    QTest::keySequence(target, keys);
    QVERIFY(!w.isVisible());
}

// Tab goes row by row, left to right: the two fields at the top, then the
// hour number, the hour ruler and Ende at the bottom; the disabled fields are
// passed over.
void TestClockWindow::focusFollowsTheWindowFromTopLeft()
{
    ClockWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Datum and Text1 are missing because they are disabled and NoFocus.
    const QStringList expected{"TagesplanetTXT", "FunktionTXT", "PStundeTXT", "StundenplanetTXT", "Ende"};
    field(w, "TagesplanetTXT")->setFocus(Qt::TabFocusReason);
    QStringList visited;
    QList<QRect> places;
    // Each step records the focused widget's name and place, then presses Tab.
    for (int i = 0; i < expected.size(); ++i) {
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        visited << focused->objectName();
        places << focused->geometry();
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    QCOMPARE(visited, expected);
    // After five Tabs the chain wraps to its start.
    QCOMPARE(QApplication::focusWidget()->objectName(), expected.first());  // round again
    for (int i = 1; i < places.size(); ++i) {
        // Two widgets share a row when their tops differ by less than the later one's height.
        // TagesplanetTXT (top 9) and FunktionTXT (top 6, height 25) differ by 3, so FunktionTXT
        // must start further right (351 > 48). PStundeTXT (top 435) is a new row and must start
        // below FunktionTXT's bottom, 6 + 25 − 1 = 30.
        const bool sameRow = std::abs(places[i].top() - places[i - 1].top()) < places[i].height();
        QVERIFY2(sameRow ? places[i].left() > places[i - 1].left() : places[i].top() > places[i - 1].bottom(),
                 qPrintable(visited[i]));
    }
    // Backtab from the first widget goes round to the last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), expected.last());
}

void TestClockWindow::accessibleNames_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spoken");
    // Two rows per field: what a screen reader says before any tick and after the Tuesday reading.
    for (const testing::FieldShows &expected : testing::ExpectedFields) {
        QTest::addRow("%s, opening", expected.field.data())
            << false << qs(expected.field) << qs(expected.spokenOpening);
        QTest::addRow("%s, Tuesday", expected.field.data()) << true << qs(expected.field) << qs(expected.spokenTuesday);
    }
}

// What a screen reader says of each field: its name, and a description that
// says more than the name.
void TestClockWindow::accessibleNames()
{
    QFETCH(bool, ticked);
    QFETCH(QString, name);
    QFETCH(QString, spoken);
    ClockWindow w;
    if (ticked)
        w.refresh(testing::tuesdayAfternoon());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control<QWidget>(w, name));
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), spoken);
    const QString description = accessible->text(QAccessible::Description);
    // The description must be longer than the name.
    QVERIFY(description.size() > spoken.size());
    // A picture is drawn, and so a graphic, from the first tick on (which
    // runs as the window is shown); never an empty one on the screen.
    if (ticked || w.findChild<QLineEdit *>(name))
        QCOMPARE(accessible->role(), w.findChild<QLineEdit *>(name) ? QAccessible::EditableText : QAccessible::Graphic);
}

// The name follows the picture through every set, from the core's names.
void TestClockWindow::picturesNameWhatTheyShow()
{
    ClockWindow w;
    QSet<QString> names;
    for (std::size_t i = 0; i < ClockFields.size(); ++i) {
        if (ClockFields[i].kind != FieldKind::Picture)
            continue;
        QLabel *d = display(w, ClockFields[i].objectName.data());
        // The caption is the part of the display's accessible name before the first ": ", taken
        // before any picture is shown.
        const QString caption = d->accessibleName().section(QStringLiteral(": "), 0, 0);
        for (const PictureEntry &entry : PictureCatalogue) {
            // Only the entries of this display's picture set; every picture field has one.
            if (entry.set != *ClockFields[i].pictures)
                continue;
            QVERIFY(w.ShowPicture(d, qs(entry.name)));
            const QString spoken = QAccessible::queryAccessibleInterface(d)->text(QAccessible::Name);
            QVERIFY2(spoken.startsWith(caption + QStringLiteral(": ")), qPrintable(spoken));
            // The word after the caption and its two-character ": " separator.
            const QString word = spoken.mid(caption.size() + 2);
            if (entry.name == NeutralOrganWheel) {
                // The wheel with no organ says why, not what.
                QCOMPARE(word, QStringLiteral("keine Planetenstunde"));
                names.insert(spoken);
                continue;
            }
            // No role prefix (hMars, zHerz, sStier) reaches the listener.
            QVERIFY2(!word.isEmpty() && word.front().isUpper() && !word.contains(QLatin1Char(' ')), qPrintable(spoken));
            names.insert(spoken);
        }
    }
    // Pericard and zPerikard both read "Perikard"; the day ruler's and the hour ruler's
    // pictures of a planet read alike, but under different captions.
    QVERIFY(names.contains("Funktionskreis: Perikard"));
    QVERIFY(names.contains("solare Stundenenergie: Perikard"));
    QVERIFY(names.contains("Tagesplanet: Merkur"));
    QVERIFY(names.contains("Jahreszeit tropisch: Löwe"));
    // The distinct spoken names must be as many as the catalogue's entries; two entries read alike
    // under one caption would lower the count.
    QCOMPARE(names.size(), int(PictureCatalogue.size()));
}

void TestClockWindow::captionsNameTheirFields_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("field");
    // Each caption index with the field it labels; STierkreis and TTierkreis each have two
    // captions.
    QTest::newRow("Tag:") << 0 << "TagesplanetTXT";
    QTest::newRow(". Stunde:") << 1 << "PStundeTXT";
    QTest::newRow("Funktionskreis:") << 2 << "FunktionTXT";
    QTest::newRow("(siderisch)") << 3 << "STierkreis";
    QTest::newRow("(tropisch)") << 4 << "TTierkreis";
    QTest::newRow("Jahreszeit") << 5 << "TTierkreis";
    QTest::newRow("Tierkreis") << 6 << "STierkreis";
    QTest::newRow("solare Stundenenergie") << 7 << "ENERGIE";
}

// Each caption is its field's buddy, and assistive tools see the field labelled by it.
void TestClockWindow::captionsNameTheirFields()
{
    QFETCH(int, index);
    QFETCH(QString, field);
    ClockWindow w;
    QLabel *caption = nullptr;
    // Among the labels with this index, the last one found is used.
    for (QLabel *label : w.findChildren<QLabel *>(objectname::caption))
        if (label->property("index").toInt() == index)
            caption = label;
    QVERIFY(caption);
    QWidget *target = control<QWidget>(w, field);
    QCOMPARE(caption->buddy(), target);
    QAccessibleInterface *captionInterface = QAccessible::queryAccessibleInterface(caption);
    bool labelled = false;
    // Any Label relation whose interface is the caption's counts; the pointers can be compared
    // because queryAccessibleInterface hands out one interface per object.
    for (const auto &[other, relation] : QAccessible::queryAccessibleInterface(target)->relations(QAccessible::Label))
        labelled = labelled || other == captionInterface;
    QVERIFY(labelled);
}

void TestClockWindow::endeIsAButtonToAssistiveTools()
{
    ClockWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QAccessibleInterface *ende = QAccessible::queryAccessibleInterface(control<QWidget>(w, objectname::quitButton));
    QCOMPARE(ende->role(), QAccessible::Button);
    QCOMPARE(ende->text(QAccessible::Name), QString("Ende"));
    QCOMPARE(ende->text(QAccessible::Description), QString("Beendet Kalender"));
    QVERIFY(ende->state().focusable);
    QVERIFY(ende->actionInterface());
    QVERIFY(ende->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Pressing through the accessibility action must close the window like a click; the window's
    // visibility is polled until it is hidden.
    ende->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!w.isVisible());
}

// QTEST_MAIN supplies main with a QApplication; the .moc include brings in the meta-object code
// for the Q_OBJECT class defined in this file.
QTEST_MAIN(TestClockWindow)
#include "tst_clockwindow.moc"
