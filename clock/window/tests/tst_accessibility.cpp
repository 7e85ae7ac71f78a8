// velmora on the desktops its users have, headless: colours under the
// desktop's palette and under a dark one (what the window colours itself
// stays as it is, and every text that takes a colour from the palette stays
// legible against its ground), and a large desktop font (16 pt) and,
// registered once more, 144 dots per inch (its fonts are set in pixels, so
// the window looks exactly as at the desktop's default, and every text a tick
// can write fits its field).

#include "clockobjectnames.h"
#include "clocktesting.h"
#include "clockwindow.h"
#include "dayoverviewwindow.h"
#include "legiblepalette.h"
#include "organclock.h"
#include "rulers.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QToolTip>
#include <QtTest>

using namespace velmora;
using velmora::testing::qs;

namespace {

// A dark scheme as desktops ship it; its selection (white on a mid blue, 3.9:1)
// falls short of 4.5:1.
QPalette darkPalette()
{
    QPalette dark;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::ToolTipBase, QColor(25, 25, 25));
        dark.setColor(group, QPalette::ToolTipText, QColor(160, 160, 160));  // 6.9:1
        dark.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        dark.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    return dark;
}

// The ground a label's text lies on: its own when it fills it, else its parent's.
QColor groundOf(const QWidget *widget)
{
    while (widget->parentWidget() && !widget->autoFillBackground())
        widget = widget->parentWidget();
    return widget->palette().color(widget->backgroundRole());
}

struct TextColours {
    QString what;
    QColor text, ground;
};

// Every text of the window with the colours it is drawn in.
QList<TextColours> textsOf(const ClockWindow &window)
{
    QList<TextColours> texts;
    for (const QLineEdit *field : window.findChildren<QLineEdit *>()) {
        const QPalette::ColorGroup group = field->isEnabled() ? QPalette::Active : QPalette::Disabled;
        texts.append({field->objectName(), field->palette().color(group, QPalette::Text),
                      field->palette().color(group, QPalette::Base)});
        if (field->isEnabled())  // what is selected in it
            texts.append({field->objectName() + " selected", field->palette().color(group, QPalette::HighlightedText),
                          field->palette().color(group, QPalette::Highlight)});
    }
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->text().isEmpty())
            continue;  // a display image
        texts.append({label->text(), label->palette().color(label->foregroundRole()), groundOf(label)});
    }
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        texts.append({button->objectName(), button->palette().color(button->foregroundRole()), groundOf(button)});
    return texts;
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    // Under a palette.
    void contrastRatios_data();
    void contrastRatios();
    void legiblePaletteMendsOnlyWhatFallsShort();
    void windowUnderAPalette_data();
    void windowUnderAPalette();
    void menuOverviewAndAboutUnderAPalette_data();
    void menuOverviewAndAboutUnderAPalette();
    // At a large font.
    void fixedLookAtALargeFont();
    void everyTextFitsItsField_data();
    void everyTextFitsItsField();
    void everyLabelFitsItsBox_data();
    void everyLabelFitsItsBox();

private:
    void useDesktopFont(int points);

    QPalette m_desktop, m_desktopToolTips;
    QFont m_desktopFont;
};

void TestAccessibility::initTestCase()
{
    m_desktop = QApplication::palette();
    m_desktopToolTips = QToolTip::palette();
    m_desktopFont = QApplication::font();
}

void TestAccessibility::cleanup()
{
    QApplication::setPalette(m_desktop);
    QToolTip::setPalette(m_desktopToolTips);
    QApplication::setFont(m_desktopFont);
}

void TestAccessibility::contrastRatios_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("alike") << QColor(90, 40, 10) << QColor(90, 40, 10) << 1.0;
    QTest::newRow("the notice's dark grey")
        << QColor(64, 64, 64) << QColor(Qt::black) << 2.03;  // 0.0513 + 0.05 over 0.05
    QTest::newRow("Datum's light blue") << QColor(192, 192, 255) << QColor(Qt::black) << 12.23;
    QTest::newRow("#767676, the 4.5:1 grey") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
}

void TestAccessibility::contrastRatios()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(contrastRatio(a, b) - ratio) < 0.02, qPrintable(QString::number(contrastRatio(a, b))));
    QCOMPARE(contrastRatio(a, b), contrastRatio(b, a));
}

void TestAccessibility::legiblePaletteMendsOnlyWhatFallsShort()
{
    QPalette dark = darkPalette();
    dark.setColor(QPalette::Active, QPalette::WindowText, QColor(90, 90, 90));  // 1.9:1 on the window
    const QPalette mended = legiblePalette(dark);
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (const auto &[textRole, groundRole] : TextOnGround) {
            QVERIFY(contrastRatio(mended.color(group, textRole), mended.color(group, groundRole)) >= LegibleContrast);
            QCOMPARE(mended.color(group, groundRole) == dark.color(group, groundRole),
                     groundRole != QPalette::Highlight);
        }
    // A dim text brightens on its dark ground; the rest of the group keeps its colours.
    QVERIFY(mended.color(QPalette::Active, QPalette::WindowText).lightness() > 90);
    QCOMPARE(mended.color(QPalette::Inactive, QPalette::WindowText),
             dark.color(QPalette::Inactive, QPalette::WindowText));
    QCOMPARE(mended.color(QPalette::Active, QPalette::Text), dark.color(QPalette::Active, QPalette::Text));
    QCOMPARE(mended.color(QPalette::Active, QPalette::ToolTipText),
             dark.color(QPalette::Active, QPalette::ToolTipText));
    // A selection keeps its white text on a darker blue.
    QCOMPARE(mended.color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
    QVERIFY(mended.color(QPalette::Active, QPalette::Highlight).lightness()
            < dark.color(QPalette::Active, QPalette::Highlight).lightness());
    // Disabled texts are exempt.
    QCOMPARE(mended.color(QPalette::Disabled, QPalette::Text), dark.color(QPalette::Disabled, QPalette::Text));
    // Already legible: nothing moves.
    QCOMPARE(legiblePalette(mended), mended);
}

void TestAccessibility::windowUnderAPalette_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("desktop palette") << false;
    QTest::newRow("dark palette") << true;
}

void TestAccessibility::windowUnderAPalette()
{
    QFETCH(bool, dark);
    if (dark) {
        // As a dark desktop theme sets them, tooltips included.
        QApplication::setPalette(darkPalette());
        QToolTip::setPalette(darkPalette());
    }
    ClockWindow w;
    w.refresh(testing::tuesdayAfternoon());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // Colours the window fixes, whatever the palette.
    const QColor white(255, 255, 255), black(0, 0, 0);
    const QHash<QString, QPair<QColor, QColor>> fixed{
        {"TagesplanetTXT", {white, black}},
        {"FunktionTXT", {white, black}},
        {"PStundeTXT", {white, black}},
        {"StundenplanetTXT", {white, black}},
        {"Datum", {QColor(192, 192, 255), black}},
        {"Text1", {white, black}},
        {"Ende", {white, black}},
        {"© 2026 Velmora", {QColor(64, 64, 64), black}},
    };
    int fixedSeen = 0;
    for (const TextColours &text : textsOf(w)) {
        if (fixed.contains(text.what)) {
            ++fixedSeen;
            QCOMPARE(text.text, fixed[text.what].first);
            QCOMPARE(text.ground, fixed[text.what].second);
            if (text.what.startsWith(QStringLiteral("©")))
                continue;  // dark grey on black is the notice's own look
        } else if (!text.what.endsWith(QStringLiteral(" selected"))) {
            // The captions: white on the window's black.
            QCOMPARE(text.text, white);
            QCOMPARE(text.ground, black);
        }
        QVERIFY2(contrastRatio(text.text, text.ground) >= LegibleContrast,
                 qPrintable(QString("%1: %2 on %3, %4:1")
                                .arg(text.what, text.text.name(), text.ground.name())
                                .arg(contrastRatio(text.text, text.ground))));
    }
    QCOMPARE(fixedSeen, fixed.size());

    // The tooltip of Ende, as it pops up.
    auto *ende = control<QAbstractButton>(w, objectname::quitButton);
    QToolTip::showText(ende->mapToGlobal(QPoint(4, 4)), ende->toolTip(), ende);
    QWidget *tip = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            tip = widget;
    QVERIFY(tip);
    const QColor tipText = tip->palette().color(tip->foregroundRole());
    const QColor tipGround = tip->palette().color(tip->backgroundRole());
    QVERIFY2(contrastRatio(tipText, tipGround) >= LegibleContrast,
             qPrintable(QString("tooltip: %1 on %2").arg(tipText.name(), tipGround.name())));
    if (dark)
        QVERIFY(tipGround.lightness() < 128);  // the scheme's own dark tooltip, not a light one
    QToolTip::hideText();
}

void TestAccessibility::menuOverviewAndAboutUnderAPalette_data()
{
    windowUnderAPalette_data();
}

// They take the desktop's colours, made legible: every text role against its ground.
void TestAccessibility::menuOverviewAndAboutUnderAPalette()
{
    QFETCH(bool, dark);
    if (dark) {
        QApplication::setPalette(darkPalette());
        QToolTip::setPalette(darkPalette());
    }
    ClockWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.refresh(testing::tuesdayAfternoon());
    w.showDayOverview();
    w.showAbout();
    auto *menu = control<QMenu>(w, objectname::contextMenu);
    menu->popup(w.mapToGlobal(QPoint(100, 100)));  // last: a popup closes when another window opens
    auto *overview = control<DayOverviewWindow>(w, objectname::dayOverview);
    auto *about = control<QMessageBox>(w, objectname::aboutBox);
    QVERIFY(menu->isVisible() && overview->isVisible() && about->isVisible());

    const QList<QWidget *> widgets{menu, overview, overview->table(), overview->table()->horizontalHeader(), about};
    for (QWidget *widget : widgets)
        for (const auto &[textRole, groundRole] : TextOnGround) {
            const QColor text = widget->palette().color(QPalette::Active, textRole);
            const QColor ground = widget->palette().color(QPalette::Active, groundRole);
            QVERIFY2(contrastRatio(text, ground) >= LegibleContrast,
                     qPrintable(QString("%1, role %2: %3 on %4")
                                    .arg(widget->metaObject()->className())
                                    .arg(int(textRole))
                                    .arg(text.name(), ground.name())));
        }
    if (dark)  // the scheme's own colours, not a light default
        QVERIFY(overview->palette().color(QPalette::Base).lightness() < 128);

    // The running hour's row.
    const QModelIndex current = overview->table()->model()->index(*overview->model().currentRow(), 3);
    const QColor text = current.data(Qt::ForegroundRole).value<QColor>();
    const QColor ground = current.data(Qt::BackgroundRole).value<QColor>();
    QVERIFY2(contrastRatio(text, ground) >= LegibleContrast, qPrintable(text.name() + " on " + ground.name()));
    QVERIFY(ground != overview->palette().color(QPalette::Base));
    menu->close();
}

// As a desktop hands its font size to the program, before the window exists.
void TestAccessibility::useDesktopFont(int points)
{
    if (points == 0)
        return;
    QFont font = m_desktopFont;
    font.setPointSize(points);
    QApplication::setFont(font);
}

// The whole window, pixel for pixel, at the desktop's font and at 16 pt.
void TestAccessibility::fixedLookAtALargeFont()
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

void TestAccessibility::everyTextFitsItsField_data()
{
    QTest::addColumn<int>("points");
    QTest::newRow("desktop font") << 0;
    QTest::newRow("16 pt") << 16;
}

// Every text a tick can write shows in full within its fixed field.
void TestAccessibility::everyTextFitsItsField()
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
        auto *f = control<QLineEdit>(w, QLatin1String(name));
        f->setText(text);
        // The room a line edit leaves for its text: the style's content rectangle.
        QStyleOptionFrame option;
        option.initFrom(f);
        option.lineWidth = f->hasFrame() ? f->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, f) : 0;
        const QRect room =
            f->style()->subElementRect(QStyle::SE_LineEditContents, &option, f).marginsRemoved(f->textMargins());
        const int needed = f->fontMetrics().horizontalAdvance(text);
        QVERIFY2(
            needed <= room.width() - 4,  // the line edit keeps two pixels aside on each side
            qPrintable(QString("%1: \"%2\" needs %3 px, has %4").arg(name, text).arg(needed).arg(room.width() - 4)));
        QVERIFY2(f->fontMetrics().height() <= room.height(), name);
    }
}

void TestAccessibility::everyLabelFitsItsBox_data()
{
    everyTextFitsItsField_data();
}

// Captions, the notice and Ende.
void TestAccessibility::everyLabelFitsItsBox()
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
    boxes << control<QAbstractButton>(w, objectname::quitButton);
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
                                .arg(text)
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(box->width())
                                .arg(box->height())));
    }
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
