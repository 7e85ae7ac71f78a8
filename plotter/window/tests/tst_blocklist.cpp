/*
 * Checks BlockList through its public interface: a default list is empty, items pushed past block
 * ends read back at their own index, and each block's first item sits on a blocks::BlockBytes
 * boundary.
 */
#include "blocklist.h"

#include <QtTest>

#include <cstdint>

using namespace zorvane;

namespace {

struct Dot {
    float x, y;
};

} // namespace

class TestBlockList : public QObject {
    Q_OBJECT
private slots:
    void emptyList();
    void acrossBlocks();
    void blocksAreHugePageAligned();
};

void TestBlockList::emptyList()
{
    const BlockList<Dot> list;
    QVERIFY(list.empty());
    QCOMPARE(list.size(), std::size_t(0));
}

void TestBlockList::acrossBlocks()
{
    // Two and a half blocks: every item where it was put, also on both sides
    // of each block's end.
    BlockList<Dot> list;
    // Two full blocks and half a third, so the last block is only partly filled.
    const std::size_t count = 2 * BlockList<Dot>::BlockSize + BlockList<Dot>::BlockSize / 2;
    for (std::size_t i = 0; i < count; ++i) {
        list.push_back(Dot{float(i), -float(i)});
        if (i + 1 == BlockList<Dot>::BlockSize)
            QCOMPARE(list.size(), BlockList<Dot>::BlockSize);
    }
    QVERIFY(!list.empty());
    QCOMPARE(list.size(), count);
    // Probes the first and last items and both sides of each of the two block ends, checking both
    // coordinates.
    for (std::size_t i : {std::size_t(0), BlockList<Dot>::BlockSize - 1, BlockList<Dot>::BlockSize,
                          2 * BlockList<Dot>::BlockSize - 1, 2 * BlockList<Dot>::BlockSize, count - 1}) {
        QCOMPARE(list[i].x, float(i));
        QCOMPARE(list[i].y, -float(i));
    }
    // The full sweep checks only x and names the first index that differs.
    for (std::size_t i = 0; i < count; ++i) {
        if (list[i].x != float(i))
            QFAIL(qPrintable(QString("item %1").arg(i)));
    }
}

void TestBlockList::blocksAreHugePageAligned()
{
    BlockList<Dot> list;
    // BlockSize plus one items force a second block, whose first item is index BlockSize.
    for (std::size_t i = 0; i <= BlockList<Dot>::BlockSize; ++i)
        list.push_back(Dot{});
    QCOMPARE(reinterpret_cast<std::uintptr_t>(&list[0]) % blocks::BlockBytes, std::uintptr_t(0));
    QCOMPARE(reinterpret_cast<std::uintptr_t>(&list[BlockList<Dot>::BlockSize]) % blocks::BlockBytes,
             std::uintptr_t(0));
}

QTEST_APPLESS_MAIN(TestBlockList)
#include "tst_blocklist.moc"
