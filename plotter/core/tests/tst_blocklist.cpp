/*
 * Checks BlockList<Dot> with a plain two-float item. It covers empty and const use, indexing and
 * range-for across the ends of blocks, alignment of each block's first item, and reading on one
 * thread while another appends. Each case with data fills the list past at least one multiple of
 * BlockSize, since that is where one block ends and the next begins.
 */
#include "blocklist.h"

#include <QtTest>

#include <cstdint>
#include <thread>

using namespace zorvane;

namespace {

struct Dot {
    float x, y;
};

}  // namespace

class TestBlockList : public QObject {
    Q_OBJECT
private slots:
    void emptyList();
    void acrossBlocks();
    void blocksAreHugePageAligned();
    void walkedInOrder();
    void readWhileAnotherThreadAppends();
};

void TestBlockList::emptyList()
{
    // The list is const, so empty() and size() must be callable on a const list.
    const BlockList<Dot> list;
    QVERIFY(list.empty());
    QCOMPARE(list.size(), std::size_t(0));
}

void TestBlockList::acrossBlocks()
{
    // Two and a half blocks: every item where it was put, also on both sides
    // of each block's end.
    BlockList<Dot> list;
    const std::size_t count = 2 * BlockList<Dot>::BlockSize + BlockList<Dot>::BlockSize / 2;
    for (std::size_t i = 0; i < count; ++i) {
        list.push_back(Dot{float(i), -float(i)});
        if (i + 1 == BlockList<Dot>::BlockSize)
            QCOMPARE(list.size(), BlockList<Dot>::BlockSize);
    }
    QVERIFY(!list.empty());
    QCOMPARE(list.size(), count);
    // These are the first and last item of each full block and the last item of the half-filled
    // third.
    for (std::size_t i : {std::size_t(0), BlockList<Dot>::BlockSize - 1, BlockList<Dot>::BlockSize,
                          2 * BlockList<Dot>::BlockSize - 1, 2 * BlockList<Dot>::BlockSize, count - 1}) {
        QCOMPARE(list[i].x, float(i));
        QCOMPARE(list[i].y, -float(i));
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (list[i].x != float(i))
            QFAIL(qPrintable(QString("item %1").arg(i)));
    }
}

void TestBlockList::blocksAreHugePageAligned()
{
    BlockList<Dot> list;
    // BlockSize + 1 items means a second block exists, so its first item, at index BlockSize, can
    // be checked too.
    for (std::size_t i = 0; i <= BlockList<Dot>::BlockSize; ++i)
        list.push_back(Dot{});
    QCOMPARE(reinterpret_cast<std::uintptr_t>(&list[0]) % blocks::BlockBytes, std::uintptr_t(0));
    QCOMPARE(reinterpret_cast<std::uintptr_t>(&list[BlockList<Dot>::BlockSize]) % blocks::BlockBytes,
             std::uintptr_t(0));
}

void TestBlockList::walkedInOrder()
{
    BlockList<Dot> list;
    // Three past a full block, so the walk has to step from the first block into the second.
    const std::size_t count = BlockList<Dot>::BlockSize + 3;
    for (std::size_t i = 0; i < count; ++i)
        list.push_back(Dot{float(i), 0});
    std::size_t walked = 0;
    for (const Dot &dot : list) {
        if (dot.x != float(walked))
            QFAIL(qPrintable(QString("item %1").arg(walked)));
        ++walked;
    }
    QCOMPARE(walked, count);
}

void TestBlockList::readWhileAnotherThreadAppends()
{
    // A figure's thread appends while the window's thread reads everything
    // below the size it last saw, across the ends of blocks.
    BlockList<Dot> list;
    const std::size_t count = 3 * BlockList<Dot>::BlockSize + 17;
    std::thread figure([&list, count] {
        for (std::size_t i = 0; i < count; ++i)
            list.push_back(Dot{float(i), -float(i)});
    });
    std::size_t read = 0;
    std::size_t wrong = 0;
    // Busy-waits on size() and reads only items below it. Mismatches are counted rather than
    // failed at once, so the thread is always joined before any check can return; a joinable
    // std::thread destroyed on an early return would call std::terminate.
    while (read < count) {
        const std::size_t size = list.size();
        for (; read < size; ++read)
            wrong += list[read].x != float(read) || list[read].y != -float(read);
    }
    figure.join();
    QCOMPARE(wrong, std::size_t(0));
    QCOMPARE(list.size(), count);
}

// Runs without a QApplication, since no case needs an event loop.
QTEST_APPLESS_MAIN(TestBlockList)
#include "tst_blocklist.moc"
