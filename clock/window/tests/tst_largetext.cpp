// velmora at a large desktop font (16 pt) and, registered once more, at 144
// dots per inch: its fonts are set in pixels, so the window looks exactly as
// at the desktop's default, and every text a tick can write fits its field.

#include <QtTest>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionFrame>

#include "clocktesting.h"
#include "clockwindow.h"
#include "organclock.h"
#include "rulers.h"

using namespace velmora;
using velmora::testing::qs;

class TestLargeText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void fixedLookAtALargeFont();
    void everyTextFitsItsField_data();
    void everyTextFitsItsField();
    void everyLabelFitsItsBox_data();
    void everyLabelFitsItsBox();

private:
    void useDesktopFont(int points);

    QFont m_desktopFont;
};

void TestLargeText::initTestCase() { m_desktopFont = QApplication::font(); }

void TestLargeText::cleanup() { QApplication::setFont(m_desktopFont); }

// As a desktop hands its font size to the program, before the window exists.
void TestLargeText::useDesktopFont(int points)
{
    if (points == 0)
        return;
    QFont font = m_desktopFont;
    font.setPointSize(points);
    QApplication::setFont(font);
}

// The whole window, pixel for pixel, at the desktop's font and at 16 pt.
void TestLargeText::fixedLookAtALargeFont()
{
    QImage looks[2];
    for (const int points : {0, 16}) {
        useDesktopFont(points);
        ClockWindow w;
        w.refresh(testing::tuesdayAfternoon());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        looks[points ? 1 : 0] = w.grab().toImage();
    }
    QVERIFY(QApplication::font().pointSize() == 16);
    QCOMPARE(looks[1], looks[0]);
}

void TestLargeText::everyTextFitsItsField_data()
{
    QTest::addColumn<int>("points");
    QTest::newRow("desktop font") << 0;
    QTest::newRow("16 pt")        << 16;
}

// Every text a tick can write shows in full within its fixed field.
void TestLargeText::everyTextFitsItsField()
{
    QFETCH(int, points);
    useDesktopFont(points);
    ClockWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QList<QPair<const char *, QString>> texts;
    for (const auto &row : DayRulerTable)
        texts.append({"TagesplanetTXT", qs(row.planet) + qs(row.keyword)});
    for (const auto &row : HourRulerTable)
        for (const auto &cell : row.groups)
            texts.append({"StundenplanetTXT", qs(cell.planet) + qs(cell.keyword)});
    for (const auto &row : OrganClockTable) {
        texts.append({"FunktionTXT", qs(row.firstWords)});
        texts.append({"FunktionTXT", qs(row.secondWords)});
    }
    texts.append({"PStundeTXT", QStringLiteral("24")});
    texts.append({"Text1", QStringLiteral("Olten")});
    // The short date forms of a few locales, the longest month names included.
    for (const char *locale : {"C", "de_CH", "de_DE", "en_US", "fr_FR"})
        texts.append({"Datum", QLocale(QLatin1String(locale)).toString(QDate(2026, 12, 28), QLocale::ShortFormat)});

    for (const auto &[name, text] : texts) {
        auto *f = w.findChild<QLineEdit *>(QLatin1String(name));
        QVERIFY(f);
        f->setText(text);
        // The room a line edit leaves for its text: the style's content rectangle.
        QStyleOptionFrame option;
        option.initFrom(f);
        option.lineWidth = f->hasFrame() ? f->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, f) : 0;
        const QRect room = f->style()->subElementRect(QStyle::SE_LineEditContents, &option, f)
                               .marginsRemoved(f->textMargins());
        const int needed = f->fontMetrics().horizontalAdvance(text);
        QVERIFY2(needed <= room.width() - 4,  // the line edit keeps two pixels aside on each side
                 qPrintable(QString("%1: \"%2\" needs %3 px, has %4").arg(name, text).arg(needed).arg(room.width() - 4)));
        QVERIFY2(f->fontMetrics().height() <= room.height(), name);
    }
}

void TestLargeText::everyLabelFitsItsBox_data() { everyTextFitsItsField_data(); }

// Captions, the notice and Ende.
void TestLargeText::everyLabelFitsItsBox()
{
    QFETCH(int, points);
    useDesktopFont(points);
    ClockWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QList<QWidget *> boxes;
    for (QLabel *label : w.findChildren<QLabel *>())
        if (!label->text().isEmpty())
            boxes << label;
    boxes << w.findChild<QAbstractButton *>("Ende");
    QCOMPARE(boxes.size(), 10);
    for (QWidget *box : boxes) {
        const auto *label = qobject_cast<QLabel *>(box);
        const QString text = label ? label->text() : static_cast<QAbstractButton *>(box)->text();
        const QRect needed = label && label->wordWrap()
            ? box->fontMetrics().boundingRect(box->rect(), Qt::TextWordWrap, text)
            : box->fontMetrics().boundingRect(text);
        QVERIFY2(needed.width() <= box->width() && box->fontMetrics().height() <= box->height()
                     && needed.height() <= box->height(),
                 qPrintable(QString("\"%1\" needs %2 x %3, has %4 x %5")
                                .arg(text).arg(needed.width()).arg(needed.height()).arg(box->width()).arg(box->height())));
    }
}

QTEST_MAIN(TestLargeText)
#include "tst_largetext.moc"
