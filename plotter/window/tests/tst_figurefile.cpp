#include "figureexport.h"
#include "figurefile.h"
#include "figureimage.h"
#include "figurepicture.h"
#include "figures/figurecatalogue.h"
#include "recorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace zorvane;

namespace {

bool isInk(QRgb pixel)
{
    return qGray(pixel) < 128;
}

QStringList folderContents(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Files written by this process fail once they would grow past the limit,
// as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
        getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_before); }

private:
    rlimit m_before;
};

} // namespace

class TestFigureFile : public QObject {
    Q_OBJECT
private slots:
    void dotFigureInkWhereItsDotsAre();
    void linesGrowWithThePicture();
    void formatBySuffix_data();
    void formatBySuffix();
    void writesWholeFile();
    void failedWriteLeavesNoFile_data();
    void failedWriteLeavesNoFile();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
};

void TestFigureFile::dotFigureInkWhereItsDotsAre()
{
    const std::optional<FigurePicture> picture = drawEntry("me_geo");
    QVERIFY(picture);
    const QImage image = pictureImage(*picture, 1000);
    QCOMPARE(image.size(), QSize(1000, 1000));

    // Every dot the figure drew, straight from the catalogue, is ink at the
    // pixel its place falls in: 500 user units on 1000 pixels.
    FigureRecorder recorder;
    SteppingTimer timer;
    FigureContext context{recorder, timer, recorder};
    QVERIFY(runFigure("me_geo", context));
    QCOMPARE(recorder.dots, 3653);
    QImage expectedInk(image.size(), QImage::Format_Mono);
    expectedInk.fill(0);
    for (const Primitive &dot : recorder.primitives) {
        const QPoint pixel(int(dot.x1 * 2), int(dot.y1 * 2));
        QVERIFY2(isInk(image.pixel(pixel)), qPrintable(QString("dot at %1, %2").arg(dot.x1).arg(dot.y1)));
        expectedInk.setPixel(pixel, 1);
    }
    // And nothing else: no ink away from the dots.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y)))
                QVERIFY2(expectedInk.pixelIndex(x, y) == 1, qPrintable(QString("ink at %1, %2").arg(x).arg(y)));
    QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
}

void TestFigureFile::linesGrowWithThePicture()
{
    // A vertical line across the middle of a 100-unit square: as wide as a
    // pixel of a 1000-pixel picture, so 4 pixels at 4000, 2.5 at 2500 and 1
    // at 1000 or less. Smoothed, its width is the ink across it: a pixel
    // half covered is half grey.
    FigurePicture picture;
    picture.setScale(100);
    picture.addSegment(50, 10, 50, 90);
    for (const auto &[side, width] :
         {std::pair{400, 1.0}, std::pair{1000, 1.0}, std::pair{2500, 2.5}, std::pair{4000, 4.0}}) {
        const QImage image = pictureImage(picture, side);
        double ink = 0;
        int touched = 0;
        for (int x = 0; x < side; ++x) {
            ink += (255 - qGray(image.pixel(x, side / 2))) / 255.0;
            touched += qGray(image.pixel(x, side / 2)) < 255;
        }
        QVERIFY2(std::abs(ink - width) < 0.05, qPrintable(QString("%1 px: ink %2").arg(side).arg(ink)));
        QVERIFY(touched <= int(std::ceil(width)) + 1);
    }
}

void TestFigureFile::formatBySuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("format");  // -1 for none
    QTest::newRow("svg") << "/tmp/a.svg" << int(FigureFormat::Svg);
    QTest::newRow("PNG in capitals") << "Bahn.PNG" << int(FigureFormat::Png);
    QTest::newRow("jpeg") << "bahn.jpg" << -1;
    QTest::newRow("no suffix") << "svg" << -1;
    QTest::newRow("folder named .png") << "a.png/b" << -1;
}

void TestFigureFile::formatBySuffix()
{
    QFETCH(QString, path);
    QFETCH(int, format);
    const std::optional<FigureFormat> found = figureFormatOf(path);
    QCOMPARE(found ? int(*found) : -1, format);
}

void TestFigureFile::writesWholeFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("Venus-Erde-Konj.svg");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old and longer than the new content");
    old.close();

    QCOMPARE(writeWholeFile(path, "new"), QString());
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("new"));
    QCOMPARE(folderContents(folder.path()), QStringList{"Venus-Erde-Konj.svg"});
}

void TestFigureFile::failedWriteLeavesNoFile_data()
{
    QTest::addColumn<QString>("relativePath");  // in a folder holding a file "datei" and a folder "ordner"
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder gone") << "weg/bild.png" << "Den Ordner „%1/weg“ gibt es nicht.";
    QTest::newRow("folder is a file") << "datei/bild.svg" << "„%1/datei“ ist kein Ordner.";
    QTest::newRow("file is a folder") << "ordner" << "„%1/ordner“ ist ein Ordner.";
    QTest::newRow("no permission") << "gesperrt/bild.svg" << "Im Ordner „%1/gesperrt“ dürfen Sie keine Dateien anlegen.";
}

void TestFigureFile::failedWriteLeavesNoFile()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    QFile file(folder.filePath("datei"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir(folder.path()).mkdir("ordner"));
    QVERIFY(QDir(folder.path()).mkdir("gesperrt"));
    QVERIFY(QFile::setPermissions(folder.filePath("gesperrt"), QFile::ReadOwner | QFile::ExeOwner));
    if (relativePath.startsWith("gesperrt") && geteuid() == 0)
        QSKIP("root may write into any folder");
    const QStringList before = folderContents(folder.path());

    const QString problem = writeWholeFile(folder.filePath(relativePath), "<svg/>");
    QCOMPARE(problem, reason.arg(folder.path()));
    QCOMPARE(folderContents(folder.path()), before);
    QVERIFY(folderContents(folder.filePath("ordner")).isEmpty());
    QVERIFY(folderContents(folder.filePath("gesperrt")).isEmpty());
    QFile::setPermissions(folder.filePath("gesperrt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestFigureFile::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("limitBytes");
    const std::optional<FigurePicture> v1 = drawEntry("v1");
    QVERIFY(v1);
    // Written at once, and written from the file's buffer when it is committed.
    QTest::newRow("SVG of v1") << svgBytes(*v1) << 1000;
    QTest::newRow("a few bytes") << QByteArray(100, 'x') << 10;
}

void TestFigureFile::fullDiskKeepsTheOldFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, limitBytes);
    QTemporaryDir folder;
    const QString path = folder.filePath("Bahn.png");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    QString problem;
    {
        const FileSizeLimit limit{rlim_t(limitBytes)};
        problem = writeWholeFile(path, bytes);
    }
    QCOMPARE(problem, QString("Die Datei ließ sich nicht vollständig schreiben; vielleicht ist der Datenträger voll."));
    QCOMPARE(folderContents(folder.path()), QStringList{"Bahn.png"});
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
}

QTEST_MAIN(TestFigureFile)
#include "tst_figurefile.moc"
