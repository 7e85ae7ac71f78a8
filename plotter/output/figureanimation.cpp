/*
 * Runs a figure source to the end, recording every primitive and the counts at each pass end. It
 * then spreads those passes over timed frames, paints the frames onto one image, and encodes them
 * as a looping GIF. GrowthRecorder stands in for surface, panel and timer while the source runs,
 * so growFigure gets all it drew at once. paintFrames compares each frame with the one before only
 * where its new primitives can reach, and hands the changed rectangle to a sink. The sink in
 * gifBytes feeds GifWriter, which writes 256 greys with a transparent grey for unchanged pixels.
 * withSmallestPalette then re-encodes the result with only the greys that appeared.
 */
#include "figureanimation.h"

#include "figureimage.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include <gif_lib.h>

namespace zorvane {

namespace {

// Keeps what a figure draws, noting where each pass ends. Also its panel
// (speed 0: no pass pauses) and its timer, which the pause at speed 0 only reads.
class GrowthRecorder : public Surface, public FigurePanel, public PaceTimer {
public:
    // keepGoing is held by reference, so the function object must outlive the recorder; growFigure
    // keeps both within one call.
    GrowthRecorder(GrowingFigure &figure, const std::function<bool()> &keepGoing)
        : m_figure(figure), m_keepGoing(keepGoing)
    {
    }

    void setScale(float size) override { picture().setScale(size); }
    void clear() override { picture().clear(); }
    void segment(float x1, float y1, float x2, float y2) override { picture().addSegment(x1, y1, x2, y2); }
    void dot(float x, float y) override { picture().addDot(x, y); }
    bool endPass(Present) override
    {
        // Counts come from the last layer, the one reach() and the painting read. Each entry is
        // the total drawn up to that pass's end, not that pass's own share.
        const FigurePicture::Layer &layer = picture().layer(picture().layerCount() - 1);
        m_figure.passEnds.push_back({layer.segments().size(), layer.dots().size()});
        // With no keepGoing every pass runs; otherwise its false ends the figure after this pass.
        return !m_keepGoing || m_keepGoing();
    }
    void endFigure() override {}
    void showDescription(std::string_view text) override { picture().description.assign(text); }
    short speed() override { return 0; }
    float secondsSinceMidnight() override { return 0; }
    bool sleepUntilReading(float) override { return true; }

private:
    FigurePicture &picture() { return m_figure.picture; }
    // The GrowingFigure being filled, owned by the caller of growFigure.
    GrowingFigure &m_figure;
    const std::function<bool()> &m_keepGoing;
};

// The part of the figure that passes [from, to) drew.
PicturePart passesBetween(const GrowingFigure &figure, long from, long to)
{
    // A pass count of 0 means nothing drawn yet, so it maps to zero counts; n maps to the totals
    // after pass n-1 (from 0). Example: passes [2, 5) span from passEnds[1] to passEnds[4].
    const auto ending = [&figure](long passes) {
        return passes == 0 ? GrowingFigure::PassEnd{0, 0} : figure.passEnds[std::size_t(passes - 1)];
    };
    const GrowingFigure::PassEnd start = ending(from), end = ending(to);
    return {start.segments, end.segments, start.dots, end.dots};
}

// Where the part's primitives fall on an image of side pixels, widened by a
// line's width and a pixel each way for the line's caps and rounding.
QRect reach(const FigurePicture &picture, const PicturePart &part, int side, qreal lineWidth)
{
    const FigurePicture::Layer &layer = picture.layer(picture.layerCount() - 1);
    // Without a positive scale (NaN fails the comparison too) or with nothing new, there is no
    // area, and the caller passes the frame on with an empty changed rectangle.
    if (!(layer.scale() > 0.0f) || (part.segmentsFrom == part.segmentsTo && part.dotsFrom == part.dotsTo))
        return {};
    // Starting at the infinities lets the first point taken set all four bounds.
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    const auto take = [&](float x, float y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    for (std::size_t i = part.segmentsFrom; i < part.segmentsTo; ++i) {
        const DrawnSegment &s = layer.segments()[i];
        take(s.x1, s.y1);
        take(s.x2, s.y2);
    }
    for (std::size_t i = part.dotsFrom; i < part.dotsTo; ++i)
        take(layer.dots()[i].x, layer.dots()[i].y);
    // An image of side pixels spans the layer's scale in figure units. Example: side 400, scale 2,
    // lineWidth 1 gives toPixels 200 and margin 3; x from 0.5 to 1.0 then gives x0 = 97 and x1 =
    // 203.
    const double toPixels = double(side) / double(layer.scale());
    const double margin = lineWidth + 2;
    const double x0 = std::floor(left * toPixels - margin), x1 = std::ceil(right * toPixels + margin);
    const double y0 = std::floor(top * toPixels - margin), y1 = std::ceil(bottom * toPixels + margin);
    // A box wholly off the image changes no pixel. Otherwise the corners are clamped to 0..side-1,
    // and QRect(QPoint, QPoint) takes both corners as inclusive.
    if (!(x1 >= 0 && y1 >= 0 && x0 < side && y0 < side))
        return {};
    const auto clamp = [side](double v) { return int(std::clamp(v, 0.0, double(side - 1))); };
    return QRect(QPoint(clamp(x0), clamp(y0)), QPoint(clamp(x1), clamp(y1)));
}

// The smallest rectangle inside area where the image differs from before.
QRect changedWithin(const QImage &image, const QImage &before, const QRect &area)
{
    // left and right start crossed, one past each edge, and top stays -1 until some row differs,
    // which is how an unchanged area is told.
    int top = -1, bottom = -1, left = area.right() + 1, right = area.left() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *now = reinterpret_cast<const QRgb *>(image.constScanLine(y)) + area.left();
        // before holds only the area's pixels, so its rows and columns count from 0, while image's
        // are offset by the area's corner; both are read as 4-byte QRgb pixels.
        const auto *was = reinterpret_cast<const QRgb *>(before.constScanLine(y - area.top()));
        bool rowChanged = false;
        for (int x = 0; x < area.width(); ++x) {
            if (now[x] != was[x]) {
                rowChanged = true;
                left = std::min(left, area.left() + x);
                right = std::max(right, area.left() + x);
            }
        }
        if (rowChanged) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    if (top < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// giflib's output callback: it appends to the QByteArray given as user data when opening, and
// returns length to report every byte as written.
int writeToBytes(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

// The figures are black on white, with greys where they are smoothed: while
// the frames are written, the palette is the 256 greys, a pixel's index its
// grey, which any of its three channels holds.
inline int greyOf(QRgb pixel)
{
    // Masking the low byte of a QRgb reads its blue channel.
    return int(pixel & 0xff);
}

// Writes one GIF into a QByteArray. Call begin() once, then frame() for each frame in order, then
// end(). Between frames it keeps the grey used as transparent and the greys seen so far; later
// frames and withSmallestPalette depend on both. The first giflib error is kept for problem().
class GifWriter {
public:
    explicit GifWriter(QByteArray &bytes)
    {
        int error = 0;
        // On failure m_gif stays null and problem() is already set, which gifBytes checks before
        // calling begin().
        m_gif = EGifOpen(&bytes, writeToBytes, &error);
        if (!m_gif)
            m_problem = QString::fromUtf8(GifErrorString(error));
    }
    ~GifWriter()
    {
        // end() clears m_gif, so the file is closed here only when writing stopped or failed
        // before end().
        if (m_gif)
            EGifCloseFile(m_gif, nullptr);
    }
    GifWriter(const GifWriter &) = delete;
    GifWriter &operator=(const GifWriter &) = delete;

    // The global palette puts each grey at its own index, so an index written equals a pixel's
    // grey. The screen is side by side, with background index 255, white.
    bool begin(int side)
    {
        std::array<GifColorType, 256> greys{};
        for (int i = 0; i < 256; ++i)
            greys[std::size_t(i)] = GifColorType{GifByteType(i), GifByteType(i), GifByteType(i)};
        ColorMapObject *palette = GifMakeMapObject(256, greys.data());
        if (!palette)
            return fail(D_GIF_ERR_NOT_ENOUGH_MEM);
        // GIF89 is needed for the application and graphics-control extensions written below and in
        // frame().
        EGifSetGifVersion(m_gif, true);
        const bool described = EGifPutScreenDesc(m_gif, side, side, 8, 255, palette) == GIF_OK;
        // EGifPutScreenDesc keeps its own copy of the map, so this one is freed whether or not
        // that call succeeded.
        GifFreeMapObject(palette);
        if (!described)
            return fail();
        // Loop for ever.
        static constexpr char Application[] = "NETSCAPE2.0";
        static constexpr GifByteType Loop[] = {1, 0, 0};
        return check(EGifPutExtensionLeader(m_gif, APPLICATION_EXT_FUNC_CODE))
               && check(EGifPutExtensionBlock(m_gif, 11, Application)) && check(EGifPutExtensionBlock(m_gif, 3, Loop))
               && check(EGifPutExtensionTrailer(m_gif));
    }

    // The rectangle of the frame; where it has not changed since before,
    // transparent when a grey is left over for it.
    bool frame(const QImage &image, const QRect &changed, const QImage &before, bool wholeFrame, int delay)
    {
        QRect area = changed;
        if (area.isEmpty())
            area = QRect(0, 0, 1, 1);  // a frame must cover something; it changes nothing
        // Comparing needs the frame before's pixels, which the first frame and a frame with no
        // change lack; those are written as plain greys.
        const bool compare = !wholeFrame && !changed.isEmpty();
        // Reused across frames, resized to the rectangle: one index per pixel, row after row.
        m_indices.resize(std::size_t(area.width()) * std::size_t(area.height()));
        // One pass over the rectangle, the pixels that stayed written as the
        // transparent grey of the frame before, which a grey left over in
        // the first frame begins. Only where this frame uses that grey for a
        // pixel that changed, a second pass writes them with another.
        std::array<bool, 256> used{};
        const int kept = compare ? m_transparent : NO_TRANSPARENT_COLOR;
        indices(image, before, area, compare, kept, used);
        int transparent = kept;
        // A second pass is needed when there was no transparent grey yet, or when a changed pixel
        // now shows that grey, since one index cannot mean both. The lowest grey no changed pixel
        // uses takes over. Example: transparent grey 1, and changed pixels of greys 0, 1 and 255,
        // make grey 2 transparent.
        if (compare && (kept == NO_TRANSPARENT_COLOR || used[std::size_t(kept)])) {
            transparent = NO_TRANSPARENT_COLOR;
            for (int grey = 0; grey < 256; ++grey) {
                if (!used[std::size_t(grey)]) {
                    transparent = grey;
                    break;
                }
            }
            // Unchanged pixels: transparent, or, with no grey left over for it, their grey.
            indices(image, before, area, transparent != NO_TRANSPARENT_COLOR, transparent, used);
            // Later frames start from this grey, so it stays transparent until a changed pixel
            // needs it.
            m_transparent = transparent;
        }
        // The greys of every frame add up here; withSmallestPalette keeps just these.
        for (int grey = 0; grey < 256; ++grey)
            m_greysUsed[std::size_t(grey)] = m_greysUsed[std::size_t(grey)] || used[std::size_t(grey)];
        // After a whole frame every grey it shows is known, so the lowest grey it leaves out
        // becomes transparent for the next frame. Example: a frame of greys 0 and 255 only makes
        // grey 1 transparent; with all 256 used there is none.
        if (wholeFrame) {
            m_transparent = NO_TRANSPARENT_COLOR;
            for (int grey = 0; grey < 256 && m_transparent == NO_TRANSPARENT_COLOR; ++grey)
                if (!used[std::size_t(grey)])
                    m_transparent = grey;
        }
        GraphicsControlBlock control{};
        // Not disposing leaves each frame on the screen, so the next one covers only its changed
        // rectangle and its transparent pixels show the frame before.
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = delay;
        // transparent is the grey chosen above, or NO_TRANSPARENT_COLOR where nothing was compared
        // or no grey was free.
        control.TransparentColor = wholeFrame ? NO_TRANSPARENT_COLOR : transparent;
        m_anyTransparent = m_anyTransparent || control.TransparentColor != NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        // extension holds 4 bytes, the size of the control block EGifGCBToExtension writes.
        const size_t length = EGifGCBToExtension(&control, extension);
        if (!check(EGifPutExtension(m_gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension)))
            return false;
        // Placed at the rectangle's corner, not interlaced, and with no local palette, so the
        // global greys apply.
        if (!check(EGifPutImageDesc(m_gif, area.left(), area.top(), area.width(), area.height(), false, nullptr)))
            return false;
        // Rows follow one another in m_indices, each area.width() indices long.
        for (int row = 0; row < area.height(); ++row)
            if (!check(
                    EGifPutLine(m_gif, m_indices.data() + std::size_t(row) * std::size_t(area.width()), area.width())))
                return false;
        return true;
    }

    bool end()
    {
        int error = 0;
        GifFileType *gif = m_gif;
        // m_gif is cleared before closing, so the destructor never closes it again, even when
        // closing fails; fail() then reads only error.
        m_gif = nullptr;
        if (EGifCloseFile(gif, &error) != GIF_OK)
            return fail(error);
        return true;
    }

    QString problem() const { return m_problem; }
    // The greys that some frame shows, and whether some frame leaves pixels transparent.
    const std::array<bool, 256> &greysUsed() const { return m_greysUsed; }
    bool anyTransparent() const { return m_anyTransparent; }

private:
    // The rectangle's pixels as greys into m_indices; with compare, a pixel
    // the frame before (before, the rectangle's pixels) showed the same as
    // `same`. Notes in used the greys of the pixels written as greys.
    void indices(const QImage &image, const QImage &before, const QRect &area, bool compare, int same,
                 std::array<bool, 256> &used)
    {
        GifPixelType *out = m_indices.data();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto *now = reinterpret_cast<const QRgb *>(image.constScanLine(y)) + area.left();
            if (!compare) {
                for (int x = 0; x < area.width(); ++x) {
                    const int grey = greyOf(now[x]);
                    used[std::size_t(grey)] = true;
                    *out++ = GifPixelType(grey);
                }
                continue;
            }
            const auto *was = reinterpret_cast<const QRgb *>(before.constScanLine(y - area.top()));
            for (int x = 0; x < area.width(); ++x) {
                if (now[x] == was[x]) {
                    *out++ = GifPixelType(same);
                    continue;
                }
                const int grey = greyOf(now[x]);
                used[std::size_t(grey)] = true;
                *out++ = GifPixelType(grey);
            }
        }
    }

    // Turns a giflib status into success or a recorded failure, so steps chain with &&.
    bool check(int status) { return status == GIF_OK || fail(); }
    bool fail(int error = 0)
    {
        // Only the first problem is kept. Without an error code it takes the handle's own, while
        // there is still a handle.
        if (m_problem.isEmpty())
            m_problem = QString::fromUtf8(GifErrorString(error != 0 ? error : (m_gif ? m_gif->Error : 0)));
        return false;
    }

    GifFileType *m_gif = nullptr;
    QString m_problem;
    std::vector<GifPixelType> m_indices;
    int m_transparent = NO_TRANSPARENT_COLOR;  // the grey the last frame left transparent
    std::array<bool, 256> m_greysUsed{};
    bool m_anyTransparent = false;
};

// Where giflib reads from: the bytes GifWriter wrote, and how far reading has got.
struct ByteReader {
    const QByteArray &bytes;
    qsizetype at = 0;
};

int readFromBytes(GifFileType *gif, GifByteType *into, int length)
{
    auto *reader = static_cast<ByteReader *>(gif->UserData);
    // It gives at most what is left, so near the end fewer than length bytes come back, and at the
    // end none.
    const int taken = int(std::min<qsizetype>(length, reader->bytes.size() - reader->at));
    std::memcpy(into, reader->bytes.constData() + reader->at, std::size_t(taken));
    reader->at += taken;
    return taken;
}

// Copies a GIF of grey indices record by record, its pixels mapped to a
// palette of only the greys used and an entry for the transparent pixels:
// a figure in black and white then takes two bits a pixel instead of eight,
// which its compressed lines show. The frames are not held: the copy reads
// and writes one line at a time. Empty, with a reason, where giflib failed.
QByteArray withSmallestPalette(const QByteArray &written, const std::array<bool, 256> &greysUsed, bool anyTransparent,
                               QString &problem)
{
    // indexOf gives each used grey its place among the used greys, in ascending order.
    std::array<GifPixelType, 256> indexOf{};
    std::vector<GifColorType> colours;
    for (int grey = 0; grey < 256; ++grey) {
        if (greysUsed[std::size_t(grey)]) {
            indexOf[std::size_t(grey)] = GifPixelType(colours.size());
            colours.push_back(GifColorType{GifByteType(grey), GifByteType(grey), GifByteType(grey)});
        }
    }
    // The transparent entry follows the greys. Example: greys 0 and 255 with transparency take
    // indices 0, 1 and 2, so 3 colours.
    const int transparentIndex = int(colours.size());
    if (anyTransparent)
        colours.push_back(GifColorType{255, 255, 255});  // shown by no pixel
    // GifBitSize gives the bits for that many colours, 2 for 3. The table is padded with black to
    // 2^bits entries, the sizes a GIF palette can have, so 3 colours become 4.
    const int bits = GifBitSize(int(colours.size()));
    colours.resize(std::size_t(1) << bits, GifColorType{0, 0, 0});

    ByteReader reader{written};
    int error = 0;
    GifFileType *in = DGifOpen(&reader, readFromBytes, &error);
    if (!in) {
        problem = QString::fromUtf8(GifErrorString(error));
        return {};
    }
    QByteArray bytes;
    GifFileType *out = EGifOpen(&bytes, writeToBytes, &error);
    if (!out) {
        problem = QString::fromUtf8(GifErrorString(error));
        DGifCloseFile(in, nullptr);
        return {};
    }
    // Closes both files and takes the error of the side that failed; the caller returns the empty
    // result.
    const auto failed = [&](GifFileType *which) {
        problem = QString::fromUtf8(GifErrorString(which->Error));
        DGifCloseFile(in, nullptr);
        EGifCloseFile(out, nullptr);
        return QByteArray();
    };

    EGifSetGifVersion(out, true);
    ColorMapObject *palette = GifMakeMapObject(int(colours.size()), colours.data());
    if (!palette) {
        problem = QString::fromUtf8(GifErrorString(E_GIF_ERR_NOT_ENOUGH_MEM));
        DGifCloseFile(in, nullptr);
        EGifCloseFile(out, nullptr);
        return {};
    }
    // The background was written as grey 255; it takes white's new index where white is used, else
    // index 0.
    const int background = greysUsed[std::size_t(in->SBackGroundColor)] ? indexOf[std::size_t(in->SBackGroundColor)]
                                                                        : 0;
    const bool described = EGifPutScreenDesc(out, in->SWidth, in->SHeight, bits, background, palette) == GIF_OK;
    GifFreeMapObject(palette);
    if (!described)
        return failed(out);

    // One line buffer serves every image, as wide as the screen; each image lies within the
    // screen, since GifWriter placed it there.
    std::vector<GifPixelType> line(std::size_t(std::max(in->SWidth, 1)));
    int transparentGrey = NO_TRANSPARENT_COLOR;  // of the next image, from its control block
    // Records are copied in the order read until the terminator; a graphics control block comes
    // before the image it applies to.
    for (GifRecordType record = UNDEFINED_RECORD_TYPE; record != TERMINATE_RECORD_TYPE;) {
        if (DGifGetRecordType(in, &record) != GIF_OK)
            return failed(in);
        if (record == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(in) != GIF_OK)
                return failed(in);
            const GifImageDesc desc = in->Image;
            if (EGifPutImageDesc(out, desc.Left, desc.Top, desc.Width, desc.Height, false, nullptr) != GIF_OK)
                return failed(out);
            for (int row = 0; row < desc.Height; ++row) {
                if (DGifGetLine(in, line.data(), desc.Width) != GIF_OK)
                    return failed(in);
                for (int x = 0; x < desc.Width; ++x) {
                    GifPixelType &pixel = line[std::size_t(x)];
                    // transparentGrey is NO_TRANSPARENT_COLOR (-1) for an image without one, and
                    // no pixel value 0..255 equals it, so then each pixel only maps to its new
                    // index.
                    pixel = pixel == transparentGrey ? GifPixelType(transparentIndex) : indexOf[pixel];
                }
                if (EGifPutLine(out, line.data(), desc.Width) != GIF_OK)
                    return failed(out);
            }
            // A control block applies to the one image after it, so the next image starts without
            // a transparent grey.
            transparentGrey = NO_TRANSPARENT_COLOR;
        } else if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType *block = nullptr;
            if (DGifGetExtension(in, &code, &block) != GIF_OK)
                return failed(in);
            // Control blocks are rewritten with the transparent index moved to its new place;
            // block[0] is the sub-block's length, and the data follow it.
            if (code == GRAPHICS_EXT_FUNC_CODE && block) {
                GraphicsControlBlock control{};
                if (DGifExtensionToGCB(block[0], block + 1, &control) != GIF_OK)
                    return failed(in);
                transparentGrey = control.TransparentColor;
                if (control.TransparentColor != NO_TRANSPARENT_COLOR)
                    control.TransparentColor = transparentIndex;
                GifByteType extension[4];
                const size_t length = EGifGCBToExtension(&control, extension);
                if (EGifPutExtension(out, GRAPHICS_EXT_FUNC_CODE, int(length), extension) != GIF_OK)
                    return failed(out);
                // Any further sub-blocks of the control extension are read and dropped, so the
                // next record is read from the right place.
                while (block)
                    if (DGifGetExtensionNext(in, &block) != GIF_OK)
                        return failed(in);
                continue;
            }
            // Other extensions, the looping application block among them, are copied unchanged,
            // sub-block by sub-block.
            if (EGifPutExtensionLeader(out, code) != GIF_OK)
                return failed(out);
            while (block) {
                if (EGifPutExtensionBlock(out, block[0], block + 1) != GIF_OK)
                    return failed(out);
                if (DGifGetExtensionNext(in, &block) != GIF_OK)
                    return failed(in);
            }
            if (EGifPutExtensionTrailer(out) != GIF_OK)
                return failed(out);
        }
    }
    DGifCloseFile(in, nullptr);
    if (EGifCloseFile(out, &error) != GIF_OK) {
        problem = QString::fromUtf8(GifErrorString(error));
        return {};
    }
    return bytes;
}

}  // namespace

GrowingFigure growFigure(const FigureSource &source, const std::function<bool()> &keepGoing)
{
    GrowingFigure figure;
    GrowthRecorder recorder(figure, keepGoing);
    // The recorder is the figure's surface, panel and timer at once, all filling figure.
    FigureContext context{recorder, recorder, recorder};
    source.run(context);
    figure.picture.caption = source.caption();
    return figure;
}

AnimationPlan planAnimation(long passes, double seconds)
{
    AnimationPlan plan;
    // At most 25 frames per second of the duration, but never fewer than one, even for zero passes
    // or a duration under 1/25 s.
    const long mostFrames = std::max(1L, long(std::floor(seconds * AnimationFramesPerSecond)));
    const long frames = std::max(1L, std::min(passes, mostFrames));
    const double total = seconds * 100;
    long shown = 0;
    for (long k = 1; k <= frames; ++k) {
        // Evenly: frame k shows k/frames of the passes and ends at k/frames of the time.
        plan.passesShown.push_back(passes * k / frames);
        // Each delay is this frame's rounded end minus the one before it, so rounding never builds
        // up and the delays add up to round(seconds * 100). Example: 3 passes over 1 s give passes
        // shown 1, 2, 3, ends 33, 67, 100 and delays 33, 34, 33.
        const long end = std::lround(total * double(k) / double(frames));
        plan.delays.push_back(int(end - shown));
        shown = end;
    }
    // The hold goes onto the last frame only, so the finished figure stays longest; 33 above
    // becomes 333.
    plan.delays.back() += AnimationHoldCentiseconds;
    return plan;
}

bool paintFrames(const GrowingFigure &figure, int sidePixels, double seconds, const FrameSink &sink)
{
    // gifBytes calls planAnimation with the same values to count these frames.
    const AnimationPlan plan = planAnimation(long(figure.passEnds.size()), seconds);
    QImage image(sidePixels, sidePixels, QImage::Format_RGB32);
    // The image is never cleared between frames, so each frame adds only the passes since the one
    // before onto what is painted already.
    image.fill(Qt::white);
    const QRect whole(0, 0, sidePixels, sidePixels);
    long shown = 0;
    for (std::size_t k = 0; k < plan.passesShown.size(); ++k) {
        const PicturePart part = passesBetween(figure, shown, plan.passesShown[k]);
        shown = plan.passesShown[k];
        // The first frame is compared with nothing, so it is whole. Later ones are compared only
        // where the new primitives can reach, using the line width for this image size.
        const QRect reached = k == 0 ? whole : reach(figure.picture, part, sidePixels, pictureLineWidth(sidePixels));
        // Taken before painting, over exactly reached, so changedWithin can index it from 0.
        const QImage before = image.copy(reached);
        paintPartOntoImage(image, figure.picture, part);
        // An empty reach means nothing new can show, so the frame goes out with an empty changed
        // rectangle.
        const QRect changed = k == 0 ? whole : reached.isEmpty() ? QRect() : changedWithin(image, before, reached);
        // The frame before's pixels of the changed rectangle.
        const QImage beforeChanged = changed.isEmpty() || k == 0 ? QImage()
                                                                 : before.copy(changed.translated(-reached.topLeft()));
        // delays and passesShown come from one plan, so they have the same count.
        if (!sink(image, changed, beforeChanged, plan.delays[k]))
            return false;
    }
    return true;
}

QByteArray gifBytes(const GrowingFigure &figure, int sidePixels, double seconds, QString *problem,
                    const std::function<bool(double shareDone)> &progress)
{
    QByteArray bytes;
    GifWriter writer(bytes);
    bool first = true;
    bool stopped = false;
    // Only to measure progress: the same plan paintFrames makes, so frames equals the number of
    // sink calls.
    const double frames = double(planAnimation(long(figure.passEnds.size()), seconds).passesShown.size());
    double framesWritten = 0;
    // && stops at the first failure: an unopened writer, a failed begin(), a sink that returned
    // false, or a failed end(). end() is then never reached, and the writer's destructor closes
    // the file.
    const bool written = writer.problem().isEmpty() && writer.begin(sidePixels)
                         && paintFrames(
                             figure, sidePixels, seconds,
                             [&](const QImage &frame, const QRect &changed, const QImage &before, int delay) {
                                 // Only the first frame is written whole; first is cleared
                                 // whichever way writing it ends.
                                 const bool whole = first;
                                 first = false;
                                 if (!writer.frame(frame, changed, before, whole, delay))
                                     return false;
                                 // The share counts the frame just written; with 50 frames it is
                                 // 0.02 after the first and 1 after the last. Without a progress
                                 // callback nothing stops.
                                 stopped = progress && !progress(++framesWritten / frames);
                                 return !stopped;
                             })
                         && writer.end();
    // Stopping also leaves written false, so it is checked first; the caller gets empty bytes and
    // no problem.
    if (stopped)
        return {};
    if (!written) {
        if (problem)
            *problem = writer.problem();
        return {};
    }
    // Where every grey is used, the palette of the frames as written is the smallest.
    if (std::find(writer.greysUsed().begin(), writer.greysUsed().end(), false) == writer.greysUsed().end())
        return bytes;
    QString copyProblem;
    // Rewrites the finished bytes with only the greys used; when the copy fails the result is
    // empty and problem gets the copy's reason.
    QByteArray smaller = withSmallestPalette(bytes, writer.greysUsed(), writer.anyTransparent(), copyProblem);
    if (smaller.isEmpty() && problem)
        *problem = copyProblem;
    return smaller;
}

}  // namespace zorvane
