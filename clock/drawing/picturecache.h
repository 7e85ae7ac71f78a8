#pragma once
// The clock's pictures as the screen shows them: each catalogue picture drawn
// from its SVG once per device pixel ratio and kept, and those a tick to come
// will show drawn ahead on a thread of Qt's pool, so that the first frame
// does not wait for them.

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>

#include <future>
#include <vector>

namespace velmora {

class PictureCache {
public:
    struct Wanted {
        QString name;  // in the catalogue
        QSize size;    // device-independent pixels
    };

    // The picture at `size` and `dpr`, drawn now unless it was drawn before or
    // ahead (waits for what is still being drawn ahead); a null pixmap for a
    // picture the resources do not hold.
    QPixmap picture(const QString &name, QSize size, qreal dpr);

    // Starts drawing those of `pictures` that are neither kept nor being drawn.
    void drawAhead(const std::vector<Wanted> &pictures, qreal dpr);

private:
    struct Drawn {
        QString key;  // as in m_kept
        QImage image;
    };
    // What was drawn ahead, kept as if drawn here.
    void takeWhatWasDrawnAhead();

    QHash<QString, QPixmap> m_kept;  // by picture name and device pixel ratio
    std::vector<std::future<std::vector<Drawn>>> m_drawingAhead;
    QSet<QString> m_keysAhead;  // drawn ahead or being drawn
};

}  // namespace velmora
