// The plotter's window icon as the program loads it: a square picture that
// fills its box at every size a desktop asks for, not a speck or a blank.

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

class TestIcon : public QObject {
    Q_OBJECT

private slots:
    void drawsAtEverySize_data();
    void drawsAtEverySize();
};

void TestIcon::drawsAtEverySize_data()
{
    QTest::addColumn<int>("pixels");
    for (int pixels : {16, 32, 64, 256})
        QTest::addRow("%d px", pixels) << pixels;
}

void TestIcon::drawsAtEverySize()
{
    QFETCH(int, pixels);
    QSvgRenderer renderer(QStringLiteral(":/icons/zorvane.svg"));
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize().width(), renderer.defaultSize().height());

    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();

    qint64 covered = 0;
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x)
            covered += qAlpha(image.pixel(x, y)) > 128;
    // Mostly opaque: the icon is a filled badge, not a thin outline.
    QVERIFY2(covered > qint64(pixels) * pixels * 2 / 5, qPrintable(QString::number(covered)));
}

QTEST_MAIN(TestIcon)
#include "tst_icon.moc"
