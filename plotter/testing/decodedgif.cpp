/*
 * Reads a GIF held in memory through giflib's callback reader and loads all its images at once. It
 * then draws them in order onto one picture that starts magenta, keeping a copy after each image
 * along with its rectangle and delay. It also notes the screen size, the global palette's size,
 * whether any image has its own palette, and whether an application block marks looping. On a read
 * failure it returns with only giflib's reason filled in.
 */
#include "decodedgif.h"

#include <algorithm>
#include <cstring>

#include <gif_lib.h>

namespace zorvane {

namespace {

// This is giflib's input callback, and UserData is the QByteArray handed to DGifOpen. Each call
// copies up to length bytes from its front and removes them, so near the end it returns fewer:
// with 4 bytes left and 10 asked it gives 4, then 0.
int readFromBytes(GifFileType *gif, GifByteType *into, int length)
{
    auto *rest = static_cast<QByteArray *>(gif->UserData);
    const int taken = std::min<int>(length, int(rest->size()));
    std::memcpy(into, rest->constData(), std::size_t(taken));
    rest->remove(0, taken);
    return taken;
}

}  // namespace

DecodedGif decodeGif(QByteArray bytes)
{
    DecodedGif result;
    int error = 0;
    // The bytes arrive by value, so the callback consumes this function's own copy.
    GifFileType *gif = DGifOpen(&bytes, readFromBytes, &error);
    if (!gif) {
        result.problem = QString::fromUtf8(GifErrorString(error));
        return result;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        result.problem = QString::fromUtf8(GifErrorString(gif->Error));
        // A failed slurp still leaves the handle open, so it is closed before returning.
        DGifCloseFile(gif, &error);
        return result;
    }
    result.width = gif->SWidth;
    result.height = gif->SHeight;
    result.globalColours = gif->SColorMap ? gif->SColorMap->ColorCount : 0;
    QImage shown(gif->SWidth, gif->SHeight, QImage::Format_RGB32);
    shown.fill(Qt::magenta);  // what no frame covers shows as a colour no figure has
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage &image = gif->SavedImages[i];
        for (int e = 0; e < image.ExtensionBlockCount; ++e)
            result.loops = result.loops || (i == 0 && image.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE);
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        // A frame without a palette of its own falls back to the global one.
        const ColorMapObject *palette = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc &desc = image.ImageDesc;
        result.localPalettes = result.localPalettes || desc.ColorMap;
        for (int y = 0; y < desc.Height; ++y) {
            for (int x = 0; x < desc.Width; ++x) {
                const int index = image.RasterBits[y * desc.Width + x];
                // Pixels of the transparent index are skipped, so they keep what earlier frames
                // drew there.
                if (index == control.TransparentColor)
                    continue;
                const GifColorType colour = palette->Colors[index];
                shown.setPixel(desc.Left + x, desc.Top + y, qRgb(colour.Red, colour.Green, colour.Blue));
            }
        }
        // The copy is taken after drawing, so frame i holds frames 0 to i laid over one another.
        result.frames.push_back(shown);
        result.areas.push_back(QRect(desc.Left, desc.Top, desc.Width, desc.Height));
        result.delays.push_back(control.DelayTime);
    }
    // The loop block sits before the first image.
    for (int e = 0; e < gif->ExtensionBlockCount; ++e)
        result.loops = result.loops || gif->ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE;
    DGifCloseFile(gif, &error);
    return result;
}

}  // namespace zorvane
