#pragma once
// The drawing area `plot`: black lines and pixels on white in a square user
// scale. It keeps every primitive it was given, in user units, so that a
// figure survives being covered, uncovered or resized: the picture is redrawn
// at the current size from what was kept.

#include <QImage>
#include <QWidget>

#include <memory>
#include <vector>

namespace zorvane {

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget *parent = nullptr);

    // size × size user units across and down, for what is added from now on.
    void setScale(float size);
    void clear();
    void addSegment(float x1, float y1, float x2, float y2);
    void addDot(float x, float y);
    // Draws what was added since into the picture and repaints at once.
    void showPending();

    float scale() const { return m_scale; }
    qsizetype segmentCount() const;
    qsizetype dotCount() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Segment {
        float x1, y1, x2, y2;
    };
    struct Dot {
        float x, y;
    };
    // Grows in fixed blocks: the largest figures keep close to a million
    // dots, which a growing vector would copy again and again.
    struct FreeBlock {
        void operator()(void *block) const;
    };
    static void *allocateBlock(size_t bytes);
    template <typename T>
    class Blocks {
    public:
        void push_back(const T &item)
        {
            if (m_next == m_end)
                grow();
            *m_next++ = item;
        }
        const T &operator[](size_t index) const { return block(index / BlockSize)[index % BlockSize]; }
        size_t size() const
        {
            return m_blocks.empty() ? 0 : (m_blocks.size() - 1) * BlockSize + size_t(m_next - block(m_blocks.size() - 1));
        }
        bool empty() const { return size() == 0; }

    private:
        static constexpr size_t BlockBytes = size_t(2) << 20;
        static constexpr size_t BlockSize = BlockBytes / sizeof(T);
        T *block(size_t i) const { return static_cast<T *>(m_blocks[i].get()); }
        void grow()
        {
            m_blocks.emplace_back(allocateBlock(BlockBytes));
            m_next = block(m_blocks.size() - 1);
            m_end = m_next + BlockSize;
        }
        std::vector<std::unique_ptr<void, FreeBlock>> m_blocks;
        T *m_next = nullptr;
        T *m_end = nullptr;
    };

    // What was drawn under one scale. A figure sets its scale before it
    // clears, so there is usually one; a scale set without clearing starts
    // another, and the earlier primitives keep their own.
    struct Layer {
        float scale;
        Blocks<Segment> segments;
        Blocks<Dot> dots;
    };
    // How far the backing image is drawn.
    struct Mark {
        size_t layer = 0, segments = 0, dots = 0;
    };

    void ensureImage();
    void drawPending();

    float m_scale;
    std::vector<Layer> m_layers;
    QImage m_image;  // device pixels, rebuilt from the layers when the size changes
    Mark m_drawn;
};

} // namespace zorvane
