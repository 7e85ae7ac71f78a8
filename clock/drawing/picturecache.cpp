/*
 * Keeps pictures as pixmaps keyed by name and device pixel ratio, drawing them on demand or taking
 * them from background batches. drawAhead starts one pool job per call for keys that are neither
 * kept nor pending. The first picture call whose key is pending waits for every batch and moves
 * all of their results into the cache.
 */
#include "picturecache.h"

#include "drawnahead.h"

namespace velmora {

namespace {

QString keyOf(const QString &name, qreal dpr)
{
    // The size is not part of the key, e.g. "Widder@2", so a picture asked again at another size
    // gets the pixmap kept from the first ask.
    return name + QLatin1Char('@') + QString::number(dpr);
}

// A catalogue picture at its size in the screen's pixels; a null image for
// a picture the resources do not hold.
QImage drawPicture(const QString &name, QSize size, qreal dpr)
{
    return renderSvg(QStringLiteral(":/pictures/%1.svg").arg(name), size, dpr);
}

}  // namespace

QPixmap PictureCache::picture(const QString &name, QSize size, qreal dpr)
{
    const QString key = keyOf(name, dpr);
    if (m_keysAhead.contains(key))
        takeWhatWasDrawnAhead();
    auto kept = m_kept.constFind(key);
    if (kept == m_kept.constEnd()) {
        QImage image = drawPicture(name, size, dpr);
        // A missing picture is not kept, so it is drawn again on each ask.
        if (image.isNull())
            return {};
        kept = m_kept.insert(key, QPixmap::fromImage(std::move(image)));
    }
    return *kept;
}

void PictureCache::drawAhead(const std::vector<Wanted> &pictures, qreal dpr)
{
    struct Job {
        QString name, key;
        QSize size;
    };
    std::vector<Job> jobs;
    for (const Wanted &wanted : pictures) {
        const QString key = keyOf(wanted.name, dpr);
        if (m_kept.contains(key) || m_keysAhead.contains(key))
            continue;
        m_keysAhead.insert(key);
        jobs.push_back({wanted.name, key, wanted.size});
    }
    if (jobs.empty())
        return;
    // The jobs are moved into the task and dpr is copied, so the pool thread reads no state of the
    // cache.
    m_drawingAhead.push_back(drawOnQtPool<std::vector<Drawn>>([jobs = std::move(jobs), dpr] {
        std::vector<Drawn> drawn;
        for (const Job &job : jobs)
            drawn.push_back({job.key, drawPicture(job.name, job.size, dpr)});
        return drawn;
    }));
}

void PictureCache::takeWhatWasDrawnAhead()
{
    for (std::future<std::vector<Drawn>> &drawing : m_drawingAhead)
        for (Drawn &picture : drawing.get())
            if (!picture.image.isNull())
                m_kept.insert(picture.key, QPixmap::fromImage(std::move(picture.image)));
    m_drawingAhead.clear();
    m_keysAhead.clear();
}

}  // namespace velmora
