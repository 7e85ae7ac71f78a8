#include "drawnahead.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

using namespace velmora;

namespace {

const QString IconPath = QStringLiteral(":/icons/velmora.svg");

QImage comparable(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The icon drawn ahead from a copy of the SVG, which is gone once it has been
// drawn; a null icon when the copy could not be made.
QIcon drawnFromAGoneSvg(qreal dpr)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("icon.svg"));
    if (!folder.isValid() || !QFile::copy(IconPath, path))
        return {};
    QIcon icon(new IconDrawnAhead(path, dpr));
    QThreadPool::globalInstance()->waitForDone();
    return icon;
}

}  // namespace

class TestDrawnAhead : public QObject {
    Q_OBJECT

private slots:
    void iconAsTheSvgDrawsIt_data();
    void iconAsTheSvgDrawsIt();
    void iconKeepsItsShape();
    void windowSystemSizesNeedNoSvgWhenAsked();
    void iconCopiesShareWhatWasDrawn();
    void drawsOnAThreadOfQtsPool();
    void missingSvgDrawsNothing();
};

// Every size, mode and state the icon gives matches the SVG's own icon pixel
// for pixel, whether it was drawn ahead or is drawn when asked.
void TestDrawnAhead::iconAsTheSvgDrawsIt_data()
{
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QIcon::Mode>("mode");

    for (const qreal dpr : {1.0, 1.5, 2.0})
        for (const int size : IconDrawnAhead::WindowSystemSizes)
            QTest::addRow("%d px at %.1f", size, dpr) << dpr << qRound(size * dpr) << QIcon::Normal;
    QTest::newRow("a size not drawn ahead") << 1.0 << 48 << QIcon::Normal;
    QTest::newRow("a mode not drawn ahead") << 1.0 << 32 << QIcon::Disabled;
}

void TestDrawnAhead::iconAsTheSvgDrawsIt()
{
    QFETCH(qreal, dpr);
    QFETCH(int, pixels);
    QFETCH(QIcon::Mode, mode);

    const QIcon ahead(new IconDrawnAhead(IconPath, dpr));
    const QIcon svg(IconPath);
    const QPixmap drawn = ahead.pixmap(QSize(pixels, pixels), 1.0, mode);
    QCOMPARE(drawn.size(), QSize(pixels, pixels));
    QCOMPARE(comparable(drawn), comparable(svg.pixmap(QSize(pixels, pixels), 1.0, mode)));
}

void TestDrawnAhead::iconKeepsItsShape()
{
    const QIcon ahead(new IconDrawnAhead(IconPath, 1.0));
    const QIcon svg(IconPath);
    for (const QSize asked : {QSize(64, 32), QSize(20, 90), QSize(128, 128)})
        QCOMPARE(ahead.actualSize(asked), svg.actualSize(asked));
    QVERIFY(!ahead.isNull());
}

// The sizes the window system takes come from what was drawn ahead: the SVG
// is gone by the time they are asked, and only the others miss it.
void TestDrawnAhead::windowSystemSizesNeedNoSvgWhenAsked()
{
    const QIcon ahead = drawnFromAGoneSvg(2.0);
    QVERIFY(!ahead.isNull());

    const QIcon svg(IconPath);
    for (const int size : IconDrawnAhead::WindowSystemSizes) {
        const QSize pixels(2 * size, 2 * size);
        QCOMPARE(comparable(ahead.pixmap(pixels, 1.0)), comparable(svg.pixmap(pixels, 1.0)));
    }
    QVERIFY(ahead.pixmap(QSize(48, 48), 1.0).isNull());
}

// A widget's icon is copied as it is handed on (the day overview, the panel
// symbol): a copy gives what was drawn for the first, without the SVG.
void TestDrawnAhead::iconCopiesShareWhatWasDrawn()
{
    const QIcon ahead = drawnFromAGoneSvg(1.0);
    QVERIFY(!ahead.isNull());
    QIcon copy = ahead;
    copy.detach();

    QCOMPARE(comparable(copy.pixmap(QSize(64, 64), 1.0)), comparable(QIcon(IconPath).pixmap(QSize(64, 64), 1.0)));
}

void TestDrawnAhead::drawsOnAThreadOfQtsPool()
{
    std::future<QThread *> ran = drawOnQtPool<QThread *>([] { return QThread::currentThread(); });
    QThread *thread = ran.get();
    QVERIFY(thread != QThread::currentThread());
    QVERIFY(QThreadPool::globalInstance()->contains(thread));
}

void TestDrawnAhead::missingSvgDrawsNothing()
{
    QVERIFY(renderSvg(QStringLiteral(":/pictures/none.svg"), QSize(20, 20), 1.0).isNull());
    const QImage drawn = renderSvg(IconPath, QSize(20, 10), 2.0);
    QCOMPARE(drawn.size(), QSize(40, 20));
    QCOMPARE(drawn.devicePixelRatio(), 2.0);
}

QTEST_MAIN(TestDrawnAhead)
#include "tst_drawnahead.moc"
