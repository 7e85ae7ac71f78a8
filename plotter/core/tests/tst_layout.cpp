/*
 * Checks layoutForInnerHeight, which places the plot and the speed controls from the window's
 * inner height in twips, and the conversion between twips and pixels at 15 twips to a pixel. The
 * data rows fix every height-dependent value exactly: the plot is as wide as the height and 120
 * less high, floored at zero, the description panel is four fifths of it, and one column of
 * controls starts 220 beyond it. A second test pins the tops and sizes that must not follow the
 * height.
 */
#include "layout.h"

#include <QtTest>

using namespace zorvane;

class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void followsInnerHeight_data();
    void followsInnerHeight();
    void keepsWhatItDoesNotName();
    void twipsToNearestPixel_data();
    void twipsToNearestPixel();
};

// Each row derives from the height h: plot height h − 120 but not below 0, panel h × 4 / 5, column
// h + 220, slow label h + 1950, value h + 950; for 6156 that gives 6036, 4924.8, 6376, 8106 and
// 7106.
void TestLayout::followsInnerHeight_data()
{
    QTest::addColumn<float>("innerHeight");
    QTest::addColumn<float>("plotHeight");
    QTest::addColumn<float>("panelHeight");
    QTest::addColumn<float>("columnLeft");  // Text1, Label3, Label1, hscZoom
    QTest::addColumn<float>("slowLeft");
    QTest::addColumn<float>("valueLeft");

    // The inner height at start: canvas 6156 × 6036, column at 6376.
    QTest::newRow("start, 6156") << 6156.0f << 6036.0f << 4924.8f << 6376.0f << 8106.0f << 7106.0f;
    // 410 logical pixels, the inner height the window really starts with.
    QTest::newRow("410 px, 6150") << 6150.0f << 6030.0f << 4920.0f << 6370.0f << 8100.0f << 7100.0f;
    QTest::newRow("taller, 9000") << 9000.0f << 8880.0f << 7200.0f << 9220.0f << 10950.0f << 9950.0f;
    // 124 × 4 / 5 rounds to 99.1999969 in floats; 124 × 0.8 gives 99.2000046.
    QTest::newRow("multiplied first, 124") << 124.0f << 4.0f << 99.2f << 344.0f << 2074.0f << 1074.0f;
    // At exactly 120 the plot height reaches zero, and the lower heights keep it at zero rather
    // than going negative.
    QTest::newRow("canvas just gone, 120") << 120.0f << 0.0f << 96.0f << 340.0f << 2070.0f << 1070.0f;
    QTest::newRow("below 120, 90") << 90.0f << 0.0f << 72.0f << 310.0f << 2040.0f << 1040.0f;
    QTest::newRow("minimised, 0") << 0.0f << 0.0f << 0.0f << 220.0f << 1950.0f << 950.0f;
}

void TestLayout::followsInnerHeight()
{
    QFETCH(float, innerHeight);
    QFETCH(float, plotHeight);
    QFETCH(float, panelHeight);
    QFETCH(float, columnLeft);
    QFETCH(float, slowLeft);
    QFETCH(float, valueLeft);

    const PlotLayout layout = layoutForInnerHeight(innerHeight);
    QCOMPARE(layout.plot.left, 120.0f);
    QCOMPARE(layout.plot.top, 0.0f);
    QCOMPARE(layout.plot.width, innerHeight);
    // Exact float equality: the arithmetic is fixed to 32-bit floats in this order.
    QVERIFY2(layout.plot.height == plotHeight, qPrintable(QString::number(layout.plot.height, 'g', 9)));
    QVERIFY2(layout.descriptionPanel.height == panelHeight,
             qPrintable(QString::number(layout.descriptionPanel.height, 'g', 9)));
    // Four controls share the column's left edge, while the slow label and the value keep their
    // own offsets from it, 1730 and 730 further along.
    QVERIFY(layout.descriptionPanel.left == columnLeft);
    QVERIFY(layout.speedCaption.left == columnLeft);
    QVERIFY(layout.fastLabel.left == columnLeft);
    QVERIFY(layout.speedBar.left == columnLeft);
    QVERIFY(layout.slowLabel.left == slowLeft);
    QVERIFY(layout.speedValue.left == valueLeft);
}

void TestLayout::keepsWhatItDoesNotName()
{
    // Two heights, so that nothing below can follow the height by accident.
    for (float innerHeight : {6156.0f, 9000.0f}) {
        const PlotLayout layout = layoutForInnerHeight(innerHeight);
        // Both heights expect the same numbers, so tying any of these to the height makes one of
        // the two passes fail.
        QCOMPARE(layout.descriptionPanel.top, 840.0f);
        QCOMPARE(layout.descriptionPanel.width, 2655.0f);
        QCOMPARE(layout.speedCaption.top, 0.0f);
        QCOMPARE(layout.speedCaption.width, 2175.0f);
        QCOMPARE(layout.speedCaption.height, 255.0f);
        QCOMPARE(layout.fastLabel.top, 240.0f);
        QCOMPARE(layout.fastLabel.width, 735.0f);
        QCOMPARE(layout.fastLabel.height, 255.0f);
        QCOMPARE(layout.slowLabel.top, 240.0f);
        QCOMPARE(layout.slowLabel.width, 615.0f);
        QCOMPARE(layout.slowLabel.height, 255.0f);
        QCOMPARE(layout.speedValue.top, 240.0f);
        QCOMPARE(layout.speedValue.width, 495.0f);
        QCOMPARE(layout.speedValue.height, 255.0f);
        QCOMPARE(layout.speedBar.top, 480.0f);
        QCOMPARE(layout.speedBar.width, 2655.0f);
        QCOMPARE(layout.speedBar.height, 255.0f);
    }
}

// Pixels are twips / 15 rounded to the nearest, halves up: 9432 / 15 = 628.8 gives 629, 7.5 / 15 =
// 0.5 gives 1, 7.4 / 15 gives 0.
void TestLayout::twipsToNearestPixel_data()
{
    QTest::addColumn<float>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("inner width at start") << 9432.0f << 629;   // 628.8
    QTest::newRow("inner height at start") << 6156.0f << 410;  // 410.4
    QTest::newRow("canvas height at start") << 6036.0f << 402;
    QTest::newRow("column at start") << 6376.0f << 425;        // 425.07
    QTest::newRow("panel height at start") << 4924.8f << 328;  // 328.32
    QTest::newRow("half a pixel rounds up") << 7.5f << 1;
    QTest::newRow("just under half") << 7.4f << 0;
    QTest::newRow("none") << 0.0f << 0;
}

void TestLayout::twipsToNearestPixel()
{
    QFETCH(float, twips);
    QFETCH(int, pixels);
    QCOMPARE(zorvane::twipsToNearestPixel(twips), pixels);
    // The way back is a plain multiplication by 15, so 410 pixels give 6150 twips, not the 6156
    // that went in.
    QCOMPARE(pixelsToTwips(pixels), float(pixels) * 15.0f);
}

QTEST_APPLESS_MAIN(TestLayout)
#include "tst_layout.moc"
