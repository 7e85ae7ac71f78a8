#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

class QSvgRenderer;

namespace velmora {

// An SVG from the resources drawn into an image of `size` (device
// independent pixels) at `dpr`; a null image when the resources do not hold
// it. Only QImage and the renderer, so that it may run on any thread.
QImage renderSvg(const QString &path, QSize size, qreal dpr);
// The same from a renderer that has read its SVG, for more than one size.
QImage renderSvg(QSvgRenderer &renderer, QSize size, qreal dpr);

// Runs `work` on a thread of Qt's own pool and hands its result over. QPainter
// spreads a large fill over that pool's threads unless it already runs on one
// of them; before the first frame those threads are busy with the window, and
// waiting for them costs more than the fill itself.
template <typename Result>
std::future<Result> drawOnQtPool(std::function<Result()> work)
{
    auto promise = std::make_shared<std::promise<Result>>();
    std::future<Result> drawn = promise->get_future();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)] {
        try {
            promise->set_value(work());
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    return drawn;
}

// The program's icon, its sizes that the window system takes as the window
// opens drawn ahead on Qt's pool: drawn on the window's thread, they would
// come before its first frame. Every other size, mode and state comes from the
// SVG itself, read the first time one is asked.
class IconDrawnAhead : public QIconEngine {
public:
    // The sizes an X11 window's icon is given in when its icon is scalable.
    static constexpr int WindowSystemSizes[] = {16, 32, 64, 128};

    // Starts drawing WindowSystemSizes at `dpr` device pixels per pixel.
    IconDrawnAhead(const QString &svgPath, qreal dpr);

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;

private:
    struct Drawn {
        QSize shape;                 // the SVG's own size, for its aspect ratio
        std::vector<QImage> images;  // each at its size in device pixels, without a ratio of its own
    };
    IconDrawnAhead(const QString &svgPath, std::shared_future<Drawn> drawn);
    const QIcon &svg();

    QString m_path;
    std::shared_future<Drawn> m_drawn;  // shared by the clones
    std::optional<QIcon> m_svg;
};

}  // namespace velmora
